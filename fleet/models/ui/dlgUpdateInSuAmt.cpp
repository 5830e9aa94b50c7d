/*
 * Shows one grid row per insurer, with a tick and 17 rate columns, and stores the ticked rows.
 * When the dialog is shown, Form_Activate reads the insurers, lays the grid out again, writes
 * their rows and has ShowInsuAmt fill in the stored rates. The hidden insurer code in each row
 * ties the grid to the stored records, on loading as on saving. The save checks the ticked rows
 * before it opens the database, so a refused entry leaves the stored rates untouched.
 */
#include "fleet/models/ui/dlgUpdateInSuAmt.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "fleet/models/InsuAmtStore.h"
#include "fleet/models/ui/RateActivation.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr ColorRef kLight = RGB(249, 249, 249);
constexpr ColorRef kEvenRow = RGB(247, 247, 247);
constexpr ColorRef kUseCol = RGB(247, 252, 241);

// Captions for ColFirstRate to ColLastRate in column order: 2 for hours, 14 for days and 1
// open-ended make 17, matching columns 4 to 20. InitInsuAmtGrid indexes this list by column, so a
// rate column added to the enum needs a caption here too.
QStringList rateCaptions() {
    QStringList c{QStringLiteral("6시간"), QStringLiteral("12시간")};
    for (int d = 1; d <= 14; ++d)
        c << QStringLiteral("%1일").arg(d);
    c << QStringLiteral("15일~");
    return c;
}

} // namespace

dlgUpdateInSuAmt::dlgUpdateInSuAmt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgUpdateInSuAmt"));
    setWindowTitle(QStringLiteral("보험사별 할인율 설정"));
    auto* title = MakeTitleBanner(QStringLiteral("보험사별 할인율 설정"), this);
    auto* section = MakeSectionHeading(QStringLiteral("1. 보험사별 할인율"), this);
    auto* noteLabel = new QLabel(
        QStringLiteral("※ 보험사별 요금을 설정하실 경우 기존 요금에 자동으로 할인율이 설정됩니다. "), this);
    noteLabel->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));
    auto* save = MakeButton(QStringLiteral("BtnSave"), QStringLiteral("저장"), this);
    auto* excel = MakeButton(QStringLiteral("BtnExcel"), QStringLiteral("엑셀변환"), this);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Enter walks the rates (an open editor takes its own keys).
    (new KeyMap(this))
        ->on(Qt::Key_Escape, [this] { reject(); })
        .noDefaultButton()
        .onEnter(m_grid, [this] { enterWalk(); });

    auto* head = new QHBoxLayout;
    head->addWidget(section);
    head->addStretch();
    head->addWidget(save);
    head->addWidget(excel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    layout->addWidget(noteLabel);
    connect(save, &QPushButton::clicked, this, &dlgUpdateInSuAmt::BtnSave_Click);
    connect(excel, &QPushButton::clicked, this, &dlgUpdateInSuAmt::BtnExcel_Click);
    {
        BusyGuard busy(this);
        InitInsuAmtGrid();
    }
    resize(1100, 480);
}

// Runs in the constructor and again at each reload, so it sets the row and column counts itself;
// Form_Activate may have left both at 0.
void dlgUpdateInSuAmt::InitInsuAmtGrid() {
    m_grid->setUpdatesEnabled(false);
    InitSpread(m_grid);
    m_grid->setOperationMode(Spread::ModeNormal);
    m_grid->setUserColAction(0);
    m_grid->setSelColors(ColorFromRef(RGB(195, 221, 248)), ColorFromRef(RGB(0, 0, 255)));
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(ColLastRate);
    s->setMaxRows(1);
    s->setHeaderRowHeightPt(18);
    s->setRowHeightPt(20.8);
    m_grid->verticalHeader()->setFixedWidth(int(7.5 * m_grid->fontMetrics().averageCharWidth()) + 12);
    s->setHeaderText(1, ColUse, QStringLiteral("사용"));
    const QStringList captions = rateCaptions();
    for (int c = ColFirstRate; c <= ColLastRate; ++c)
        s->setHeaderText(1, c, captions[c - ColFirstRate]);
    for (int c = ColUse; c <= ColLastRate; ++c)
        m_grid->setColWidthChars(c, 6);
    SetCellAmt2(m_grid, -1, -1);
    // Row and column -1 address the whole sheet: all cells are unlocked first, then the two hidden
    // columns are locked below. The other order would undo those locks.
    s->setRow(-1);
    s->setCol(-1);
    s->setProp(Spread::Prop::Lock, false);
    s->setCol(ColUse);
    s->setProp(Spread::Prop::CellType, Spread::CheckBox);
    s->setProp(Spread::Prop::HAlign, Spread::AlignCenter);
    s->setRow(-1);
    // ColCorp stays in the sheet though the user can't see it, because the save and ShowInsuAmt
    // read the insurer's code from it.
    for (int c : {ColCorp, ColBlank}) {
        s->setCol(c);
        s->setProp(Spread::Prop::CellType, Spread::StaticText);
        s->setProp(Spread::Prop::Lock, true);
        HideCol(m_grid, c);
    }
    for (int r : {1, 3}) {
        if (r <= s->maxRows())
            SetCellColor(m_grid, -1, r, kLight, 0);
    }
    m_grid->setUpdatesEnabled(true);
}

void dlgUpdateInSuAmt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

// With the connection closed or the insurer read failed, the grid stays as it was. The layout is
// reset before the rows are written, since InitInsuAmtGrid cuts the sheet to one row.
void dlgUpdateInSuAmt::Form_Activate() {
    ActivateRates(this, [this] {
        const QString type = InsurerTypeCode();
        QList<Insurer> insurers;
        if (gConn.isOpen() && ReadInsurers(type, &insurers)) {
            InitInsuAmtGrid();
            SpreadModel* s = m_grid->sheet();
            if (insurers.isEmpty()) {
                // Without insurers the sheet is emptied, as the layout alone would leave one blank
                // row.
                s->setMaxRows(0);
                s->setMaxCols(0);
            } else {
                s->setMaxRows(int(insurers.size()));
                for (int i = 0; i < insurers.size(); ++i) {
                    const int row = i + 1;
                    s->setRowHeaderText(row, insurers[i].corpNm.left(5));
                    s->setText(ColCorp, row, QString::number(insurers[i].corpCd));
                    s->setText(ColUse, row, false);
                    if (row % 2 == 0)
                        SetCellColor(m_grid, -1, row, kEvenRow, 0);
                }
                SetCellColor(m_grid, ColUse, -1, kUseCol, 0);
                ShowInsuAmt();
            }
        }
    });
}

// Lays the stored records over the rows already there, matching insurer codes as text. A stored
// insurer that isn't in the grid is passed over, and a row without a record is not touched, so the
// insurer rows must be written first.
void dlgUpdateInSuAmt::ShowInsuAmt() {
    QList<InsuRates> stored;
    if (!ReadInsuRates(&stored))
        return;
    SpreadModel* s = m_grid->sheet();
    for (const InsuRates& r : stored) {
        for (int row = 1; row <= s->maxRows(); ++row) {
            if (s->value(ColCorp, row).toString().trimmed() != QString::number(r.corpCd))
                continue;
            s->setText(ColUse, row, r.inUse);
            // A record with fewer rates than kInsuRateCount fills only the columns it has, and a
            // longer one is cut off there.
            for (int i = 0; i < kInsuRateCount && i < r.rates.size(); ++i)
                s->setText(ColFirstRate + i, row, qint64(r.rates[i]));
            break;
        }
    }
}

// Collects the ticked rows and hands them to SaveInsuRates as one list. The first bad cell ends
// the save with a message naming its row and column; unticked rows are neither checked nor passed
// on.
void dlgUpdateInSuAmt::BtnSave_Click() {
    if (gBusy)
        return;
    SpreadModel* s = m_grid->sheet();
    QList<InsuRates> rows;
    for (int row = 1; row <= s->maxRows(); ++row) {
        if (GetCellText(m_grid, ColUse, row).trimmed() != QLatin1String("1"))
            continue;
        InsuRates r{s->value(ColCorp, row).toInt(), true, {}};
        for (int c = ColFirstRate; c <= ColLastRate; ++c) {
            // The cell in error takes the focus, so that the user types the correction straight in.
            auto refuse = [&](const QString& text) {
                MsgBox(text + QStringLiteral(" (") + s->rowHeaderText(row) + QStringLiteral(", ") +
                           s->headerText(1, c) + QLatin1Char(')'),
                       MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("보험사별 요금설정"));
                m_grid->setActiveCell(c, row);
                m_grid->setFocus(Qt::OtherFocusReason);
            };
            int rate = 0;
            if (!InsuRateValue(s->value(c, row).toString(), &rate)) {
                refuse(QStringLiteral("보험사별 요금 : 요금은 숫자로 입력하여 주십시오.!"));
                return;
            }
            if (!InsuRateIsPercent(rate)) {
                refuse(QStringLiteral("보험사별 할인율 : 할인율은 0에서 100 사이의 숫자(%)로 입력하여 주십시오.!"));
                return;
            }
            r.rates << rate;
        }
        rows << r;
    }
    BusyGuard busy(this);
    // OpenDB gets a second try before the save is given up.
    if (!OpenDB() && !OpenDB())
        return;
    // Nothing ticked empties the table and says nothing, as before; a failure keeps the grid as typed.
    if (SaveInsuRates(rows) && !rows.isEmpty()) {
        ShowInsuAmt();
        MsgBox(QStringLiteral("설정완료! : 정상적으로 보험사별 요금을 설정하였습니다.!"),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("보험대차 요금 설정완료!"));
    }
    CloseDB();
}

void dlgUpdateInSuAmt::BtnExcel_Click() {
    if (gBusy)
        return;
    ExportSpreadToExcel(m_grid, this, QStringLiteral("보험사별 요금설정"), false);
}

// The qMax calls bring a start left of the rates to column 3, so the first step lands on 4. From
// column 20 of row 2 the walk goes to column 4 of row 3; on the last rate of the last row the new
// row exceeds maxRows and the active cell stays put.
void dlgUpdateInSuAmt::enterWalk() {
    const SpreadModel* s = m_grid->sheet();
    int col = qMax(ColFirstRate - 1, m_grid->activeCol());
    int row = qMax(1, m_grid->activeRow());
    // Takes up to three steps to pass over hidden columns.
    for (int step = 0; step < 3; ++step) {
        if (col >= ColLastRate) {
            col = ColFirstRate;
            ++row;
        } else {
            ++col;
        }
        if (!s->colHidden(col))
            break;
    }
    if (row <= s->maxRows())
        m_grid->setActiveCell(col, row);
}

