/*
 * Moves a group of customers, chosen by how often they rented, to another customer class in one
 * go. Picking a count reloads the grid and puts the selected mark on its rows; a double click then
 * flips single rows. The number of selected rows lives in the tag of the count label, which the
 * change button checks before it asks for confirmation. Saving collects the codes of the flagged
 * rows, writes the new class and reloads the list. The handlers do nothing while the busy flag is
 * set.
 */
#include "customers/ui/dlgUpdateCustomerLevel.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "customers/CustomerListStore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid columns count from 1. The flag holds "1" for a selected row and is hidden, as is the code
// used for saving; the mark column shows the flag as a picture.
enum Col { ColFlag = 1, ColMark = 2, ColCode = 3 };
const QString kTitle = QStringLiteral("고객구분 변경");

// ImgStatus: element 0 the mark of a row left out, element 1 of a selected row.
QPixmap statusPicture(int element) {
    if (element == 1)
        return CheckPicture();
    // Drawn once, on the first call, and then reused. It cannot be built at program start because
    // a QPixmap needs the running application object.
    static const QPixmap off = [] {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.drawRect(QRectF(2.5, 2.5, 9, 9));
        return p;
    }();
    return off;
}

// The English locale fixes the grouping whatever the system setting, so 1234 becomes "1,234".
QString formatted(int n) {
    return QLocale(QLocale::English).toString(n);
}

} // namespace

dlgUpdateCustomerLevel::dlgUpdateCustomerLevel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgUpdateCustomerLevel"));
    setWindowTitle(QStringLiteral("고객구분 및 등급관리"));
    resize(1110, 560);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MakeTitleBanner(QStringLiteral("고객구분 및 등급관리"), this));
    auto* hint = new QLabel(QStringLiteral("대여이용횟수에 따라 고객구분 및 등급을 변경 하실수가 있습니다.)"), this);
    outer->addWidget(hint);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("대여횟수"), this));
    m_cbCnt = new QComboBox(this);
    m_cbCnt->setObjectName(QStringLiteral("CbCnt"));
    // This heading takes index 0, so the rental count is the index minus one: index 1 means 0
    // rentals and index 51 means 50.
    m_cbCnt->addItem(QStringLiteral(" - 횟수 -"));
    for (int k = 0; k <= 50; ++k)
        m_cbCnt->addItem(QString::number(k) + QStringLiteral("회 이용"));
    m_cbCnt->setCurrentIndex(0);
    m_cbCnt->setMaxVisibleItems(20);
    row->addWidget(m_cbCnt);
    row->addWidget(new QLabel(QStringLiteral("  ▶  고객구분"), this));
    m_cbLevel = new QComboBox(this);
    m_cbLevel->setObjectName(QStringLiteral("CbLevel"));
    m_cbLevel->setMinimumWidth(150);
    row->addWidget(m_cbLevel);
    row->addWidget(new QLabel(QStringLiteral("(으)로 고객구분 및 등급을 변경합니다."), this));
    row->addStretch(1);
    m_btnExcel = MakeButton(QStringLiteral("BtnExcel"), QStringLiteral("고객구분 변경"), this);
    row->addWidget(m_btnExcel);
    outer->addLayout(row);

    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    outer->addWidget(m_grid, 1);
    m_lblCnt = new QLabel(QStringLiteral("총 0명의 고객이 선택 되었습니다."), this);
    m_lblCnt->setObjectName(QStringLiteral("lblCnt"));
    SetTag(m_lblCnt, QString());
    outer->addWidget(m_lblCnt);

    InitLevelGrid();
    // A failed open is tried once more. If both attempts fail the combo stays empty with index -1,
    // which BtnExcel_Click treats as no choice.
    if (OpenDB() || OpenDB())
        FillBasicCombo(m_cbLevel, QStringLiteral("15"), QString(), QStringLiteral("      --  고객구분  --"));
    CloseDB();
    m_cbLevel->setCurrentIndex(0);

    // activated fires only when the user picks an entry, including the same one again, so the
    // setCurrentIndex calls above start no query and picking an entry again reloads the list.
    connect(m_cbCnt, &QComboBox::activated, this, &dlgUpdateCustomerLevel::CbCnt_Click);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &dlgUpdateCustomerLevel::fpSpread_DblClick);
    connect(m_btnExcel, &QPushButton::clicked, this, &dlgUpdateCustomerLevel::BtnExcel_Click);
}

// Runs in the constructor and again before each query. Setting the rows to 0 removes the old list,
// so a failed read leaves an empty grid instead of customers for another count.
void dlgUpdateCustomerLevel::InitLevelGrid() {
    SpreadGrid* g = m_grid;
    InitSpread(g);
    SpreadModel* s = g->sheet();
    s->setMaxRows(0);
    s->setMaxCols(11);
    g->setColsFrozen(2);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setHeaderRowHeightPt(17);
    s->setRowHeightPt(17);
    const struct {
        const char16_t* caption;
        double width;
    } cols[] = {{u"", 0},         {u"선택", 5},      {u"고객번호", 8.5}, {u"고객성명", 16},
                {u"주민/사업", 12}, {u"전화번호", 11}, {u"", 0},          {u"고객구분", 10},
                {u"영업소", 10},    {u"포인트", 9.4},  {u"이용횟수", 9}};
    s->setRow(-1);
    for (int c = 1; c <= 11; ++c) {
        s->setHeaderText(1, c, QString::fromUtf16(cols[c - 1].caption));
        g->setColWidthChars(c, cols[c - 1].width);
    }
    for (int c : {int(ColMark), int(ColCode), 8, 9})
        SetColAlign(g, c, Spread::AlignCenter);
    SetCellColor(g, 4, -1, RGB(241, 243, 250), 0);
    SetCellColor(g, 8, -1, RGB(255, 255, 214), 0);
    SetCellColor(g, 10, -1, RGB(255, 255, 214), 0);
    SetCellColor(g, 11, -1, RGB(241, 243, 250), 0);
    SetColNum(g, 10);
    SetColNum(g, 11);
    // Hidden columns keep their data, and saving still reads the flag and the code from them.
    for (int c : {int(ColFlag), int(ColCode), 7})
        HideCol(g, c);
}

// The label shows the grouped number, but the tag stores plain digits because toInt rejects a
// separator: "1234" reads back, "1,234" would give 0.
void dlgUpdateCustomerLevel::setCount(int n) {
    m_lblCnt->setText(QStringLiteral("총 ") + formatted(n) + QStringLiteral("명의 고객이 선택 되었습니다."));
    SetTag(m_lblCnt, QString::number(n));
}

// The index argument is ignored; ShowLevelCustList reads the combo itself.
void dlgUpdateCustomerLevel::CbCnt_Click(int) {
    if (gBusy)
        return;
    BusyGuard busy(this);
    InitLevelGrid();
    if (OpenDB() || OpenDB())
        ShowLevelCustList();
    CloseDB();
}

void dlgUpdateCustomerLevel::ShowLevelCustList() {
    DbRecordset rows;
    if (!ReadLevelCustomers(m_cbCnt->currentIndex() - 1, &rows))
        return;
    // The count is taken before the recordset is moved into the grid, since a moved-from object
    // can no longer be relied on for it.
    const int n = rows.recordCount();
    m_grid->setRecordset(std::move(rows));
    // Row -1 addresses the whole column, so one call marks all the rows.
    if (n > 0)
        SetCellPict(m_grid, ColMark, -1, statusPicture(1));
    setCount(n);
}

void dlgUpdateCustomerLevel::fpSpread_DblClick() {
    if (gBusy)
        return;
    const int row = m_grid->activeRow();
    if (row < 1 || row > m_grid->sheet()->maxRows())
        return;
    int count = GetTag(m_lblCnt).toInt();
    // Any flag other than "1", including an empty one, counts as not selected, and the double
    // click then selects the row.
    const bool selected = GetCellText(m_grid, ColFlag, row).trimmed() == QLatin1String("1");
    m_grid->sheet()->setText(ColFlag, row, selected ? QStringLiteral("0") : QStringLiteral("1"));
    SetCellPict(m_grid, ColMark, row, statusPicture(selected ? 0 : 1));
    // The total is adjusted by one instead of recounting the grid: with 12 in the tag, deselecting
    // a row stores 11.
    count += selected ? -1 : 1;
    setCount(count);
}

void dlgUpdateCustomerLevel::BtnExcel_Click() {
    if (gBusy)
        return;
    const QString tag = GetTag(m_lblCnt).trimmed();
    // The row count is tested separately because InitLevelGrid empties the grid without touching
    // the tag.
    if (m_grid->sheet()->maxRows() == 0 || tag.isEmpty() || tag == QLatin1String("0")) {
        MsgBox(QStringLiteral("대상없음 : 고객구분을 변경하실 대상이 없습니다. 대상을 선택하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, kTitle);
        return;
    }
    // Index 0 is the heading and -1 an empty combo; neither names a class.
    if (m_cbLevel->currentIndex() <= 0) {
        MsgBox(QStringLiteral("고객구분 미선택 : 변경하실 고객구분을 선택하여 주십시오.!!!"), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        m_cbLevel->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("고객구분 변경 : 총 ") + formatted(tag.toInt()) +
                   QStringLiteral("명의 고객등급 및 구분을 변경 하시겠습니까?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("변경 확인")) != MsgAnswer::Yes)
        return;
    // The reload shows the customers as they are now stored. It works only because SaveCustLevels
    // has released its busy guard by then; otherwise CbCnt_Click would return at once.
    if (SaveCustLevels())
        CbCnt_Click(m_cbCnt->currentIndex());
}

bool dlgUpdateCustomerLevel::SaveCustLevels() {
    QList<int> keys;
    for (int r = 1; r <= m_grid->sheet()->maxRows(); ++r) {
        if (GetCellText(m_grid, ColFlag, r).trimmed() == QLatin1String("1"))
            keys << GetCellText(m_grid, ColCode, r).trimmed().toInt();
    }
    // Stays 0 when the database cannot be opened, so that case ends like a save that changed
    // nothing: false, and no completion message.
    int changed = 0;
    {
        // The inner block ends the busy state before the message box and the reload that follows.
        BusyGuard busy(this);
        // The class code comes from the entry's data, not from its position in the combo.
        if (OpenDB() || OpenDB())
            SetCustomerLevels(keys, m_cbLevel->currentData().toInt(), &changed);
        CloseDB();
    }
    if (changed < 1)
        return false;
    MsgBox(QStringLiteral("변경완료 : ") + formatted(changed) +
               QStringLiteral("명의 고객등급 및 구분이 정상적으로 변경완료 되었습니다."),
           MsgIcon::Information, MsgButtons::Ok, QStringLiteral("변경완료"));
    return true;
}
