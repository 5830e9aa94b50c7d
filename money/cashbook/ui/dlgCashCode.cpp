/*
 * Runs the account-code editor: categories on the left, the items of the selected category on the
 * right, and a pop-up panel on each side for adding and editing. Selecting a category reloads the
 * items, and the tabs filter by kind and by use state. Both sides share one path for row buttons,
 * saving and deleting, steered by a CashCodeList that names the columns, texts and store calls.
 * What is being edited is kept in m_add and in widget tags: the name box carries the row's code,
 * the right count label the category shown. Store calls run between openConnection and CloseDB,
 * and the click handlers return at once while gBusy is set.
 */
#include "money/cashbook/ui/dlgCashCode.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "money/cashbook/CashCodeStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

const QString kModule = QStringLiteral("K0001");
const QString kCrLf = QStringLiteral("\r\n");
constexpr ColorRef kWhite = RGB(255, 255, 255);
constexpr ColorRef kMarkedRow = RGB(255, 255, 214);
constexpr ColorRef kNameBack = RGB(253, 241, 227);
constexpr double kPixelsPerChar = 8.4;
const QString kFocusTint = QStringLiteral("background-color: rgb(255, 224, 192);");

// The second OpenDB runs when the first one fails, so a false result means that two attempts have
// failed.
bool openConnection() {
    return OpenDB() || OpenDB();
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void critical(const QString& text, const QString& title) {
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
}

void information(const QString& text, const QString& title) {
    MsgBox(text, MsgIcon::Information, MsgButtons::Ok, title);
}

void fixedEditRefused() {
    critical(QStringLiteral("수정불가 : 시스템 기본 코드입니다. 수정 하실수가 없습니다.!!"),
             QStringLiteral("수정불가!!!"));
}

void fixedDeleteRefused() {
    critical(QStringLiteral("삭제불가 : 시스템 기본 코드입니다. 삭제하실수가 없습니다.!!"),
             QStringLiteral("삭제불가"));
}

} // namespace

// One of the two lists: which grid, its columns, its words in the messages, its store calls.
struct CashCodeList {
    // True for the items on the right, false for the categories on the left; the shared methods
    // pick grid, panel and reload by it.
    bool items;
    // Column numbers as the sheet counts them, from 1.
    int nameCol;
    int codeCol;
    int selCol;
    int editCol;
    int deleteCol;
    // The bare noun, used in titles and for the required-name check.
    QString what;
    // The noun with its object particle, since 계정분류 takes 를 and 계정과목 takes 을; a shared message
    // cannot add one fixed particle to both.
    QString object;
    // The noun with its subject particle, 가 or 이, for the duplicate message.
    QString subject;
    // Tells the built-in codes, which rowButton does not open for editing and deleteRow does not
    // delete.
    bool (*fixed)(int code);
    WriteResult (*remove)(int code);
    // Shown when remove answers InUse; it tells the user where the rows that block the deletion
    // can be found.
    QString inUse;
};

namespace {

// The values are matched to the fields by position, so a new field has to be added at the same
// place in both lists. kCrLf must stay defined above, as objects of one source file are
// initialised in the order of their definitions.
const CashCodeList kCategories{
    false, dlgCashCode::MstName, dlgCashCode::MstCode, dlgCashCode::MstSel, dlgCashCode::MstEdit,
    dlgCashCode::MstDelete, QStringLiteral("계정분류"), QStringLiteral("계정분류를"), QStringLiteral("계정분류가"),
    IsFixedCashCategory, DeleteCashCategory,
    QStringLiteral("삭제하실수 없습니다.!!! 해당계정분류에 등록된 하위 계정과목이 있습니다.") + kCrLf + kCrLf +
        QStringLiteral("오른쪽 리스트에서 확인하여 주십시오!!!")};
const CashCodeList kItems{
    true, dlgCashCode::SubName, dlgCashCode::SubCode, dlgCashCode::SubSel, dlgCashCode::SubEdit,
    dlgCashCode::SubDelete, QStringLiteral("계정과목"), QStringLiteral("계정과목을"), QStringLiteral("계정과목이"),
    IsFixedCashItem, DeleteCashItem,
    QStringLiteral("삭제하실수 없습니다.!!! 해당계정과목이 현금출납관리에 등록되어 있습니다.") + kCrLf + kCrLf +
        QStringLiteral("현금출납관리에서 확인하여 주십시오!!!")};

// The shared look of both grids; `cols` the headers and widths, buttons in the last two columns.
void initGrid(SpreadGrid* g, const QList<QPair<QString, double>>& cols, int nameCol,
              const QList<int>& hidden) {
    InitSpread(g);
    SpreadModel* s = g->sheet();
    s->setMaxCols(int(cols.size()));
    ClearSpread(g, true);
    s->setHeaderRowHeightPt(15);
    s->setRowHeightPt(16);
    g->setSelColors(ColorFromRef(kMarkedRow), Qt::black);
    // Widths are given in characters: 21.5 becomes 21.5 * 8.4 = 180.6, rounded to 181 pixels. A
    // width of 0 leaves the column's width alone, which is what the hidden columns pass.
    for (int i = 0; i < cols.size(); ++i) {
        s->setHeaderText(1, i + 1, cols[i].first);
        if (cols[i].second > 0)
            s->setColWidth(i + 1, qRound(cols[i].second * kPixelsPerChar));
    }
    // Row -1 stands for all rows, so the settings that follow apply to whole columns.
    s->setRow(-1);
    for (int c : hidden)
        HideCol(g, c);
    s->setCol(1);
    // The first column holds the picture with which markRow shows the selected row.
    s->setProp(Prop::CellType, Spread::Picture);
    s->setProp(Prop::HAlign, Spread::AlignCenter);
    SetCellColor(g, nameCol, -1, kNameBack, 0);
    const int last = int(cols.size());
    // The last two columns become the edit and delete buttons, in this order, so each header list
    // has to end with those two.
    for (int c : {last - 1, last}) {
        s->setRow(-1);
        s->setCol(c);
        s->setProp(Prop::CellType, Spread::Button);
        s->setProp(Prop::ButtonText, c == last - 1 ? QStringLiteral("수정") : QStringLiteral("삭제"));
        s->setProp(Prop::BackColor, ColorFromRef(kWhite));
    }
}

} // namespace

dlgCashCode::dlgCashCode(QWidget* parent) : CodeDialog(parent) {
    setObjectName(QStringLiteral("dlgCashCode"));
    setWindowTitle(QStringLiteral("계정과목 설정"));
    resize(760, 560);
    // The order matters: markTabs needs the tabs made by buildLayout, and the grid set-up needs
    // the grids made there.
    buildLayout();
    buildPanels();
    markTabs();
    BusyGuard busy(this);
    InitCashMstGrid();
    InitCashSubGrid();
    // Installed after both build steps, because findChildren sees the widgets that exist now; an
    // input added later would not get the Enter and focus handling of eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The window sees its keys before its controls.
    (new KeyMap(this))
        ->on(Qt::Key_F2, [this] { BtnMainFunc_Click(0); })
        .on(Qt::Key_F3, [this] { BtnMainFunc_Click(1); })
        .on(Qt::Key_Escape, [this] { BtnFunc_Click(1); })
        .shareWithAll();
}

void dlgCashCode::buildLayout() {
    QFrame* titleBar = makeTitleBar(Named(new QLabel(QStringLiteral("계정과목설정"), this), QStringLiteral("LblTitle")),
                                    QStringLiteral("BtnTopFunc_1"));

    auto* line1 = new QLabel(QStringLiteral("현금출납관리에 사용되는 계정과목을 설정합니다."), this);
    line1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* line2 = new QLabel(
        QStringLiteral(
            "(왼쪽 : 계정과목을 분류를 설정, 오른쪽 : 계정분류의 하위항목(계정과목)을 설정합니다.)"),
        this);
    line2->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90);"));

    const QString useText[4] = {QStringLiteral("수입"), QStringLiteral("지출"), QStringLiteral("사용"),
                                QStringLiteral("사용안함")};
    QHBoxLayout* tabRows[2] = {new QHBoxLayout, new QHBoxLayout};
    // Tabs 0 and 1 choose the kind and go above the categories, 2 and 3 choose the use state and
    // go above the items (i / 2 picks the row). BtnUse_Click relies on the same numbers.
    for (int i = 0; i < 4; ++i) {
        tabRows[i / 2]->addLayout(makeTab(i, useText[i], i == 3 ? 70 : 54, &m_use[i]));
        connect(m_use[i].button, &QPushButton::clicked, this, [this, i] { BtnUse_Click(i); });
    }
    m_mainFunc[0] = MakeButton(QStringLiteral("BtnMainFunc_0"), QStringLiteral("추가하기(F2)"), this);
    m_mainFunc[1] = MakeButton(QStringLiteral("BtnMainFunc_1"), QStringLiteral("추가하기(F3)"), this);
    m_mainFunc[2] = MakeButton(QStringLiteral("BtnMainFunc_2"), QStringLiteral("새로고침"), this);
    // Hidden, but it keeps its index, so that the search button stays number 3 in
    // BtnMainFunc_Click.
    m_mainFunc[2]->hide();
    m_mainFunc[3] = MakeButton(QStringLiteral("BtnMainFunc_3"), QStringLiteral("검색"), this);
    m_search = Named(new QLineEdit(this), QStringLiteral("TxtSerch"));
    m_search->setMaxLength(100);
    LimitByteLen(m_search, 40);
    tabRows[0]->addStretch();
    tabRows[0]->addWidget(m_mainFunc[0]);
    tabRows[1]->addWidget(m_search, 1);
    tabRows[1]->addWidget(m_mainFunc[3]);
    tabRows[1]->addWidget(m_mainFunc[1]);
    for (int i = 0; i < 4; ++i)
        connect(m_mainFunc[i], &QPushButton::clicked, this, [this, i] { BtnMainFunc_Click(i); });

    for (int i = 0; i < 2; ++i) {
        m_count[i] = Named(new QLabel(this), QStringLiteral("lblTotalCnt_%1").arg(i));
        m_count[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_count[0]->setText(QStringLiteral("계정분류 : 총 0개"));
    m_mst = Named(new SpreadGrid(this), QStringLiteral("fpSpread"));
    m_sub = Named(new SpreadGrid(this), QStringLiteral("fpSpreadSub"));
    for (SpreadGrid* g : {m_mst, m_sub})
        g->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(223, 223, 223); }"));
    // Presses on the edit and delete buttons arrive through this signal and end in rowButton;
    // plain cell clicks come through clicked.
    connect(m_mst, &SpreadGrid::buttonClicked, this, &dlgCashCode::fpSpread_ButtonClicked);
    connect(m_sub, &SpreadGrid::buttonClicked, this, &dlgCashCode::fpSpreadSub_ButtonClicked);
    // The view counts from 0 and the sheet from 1: the index at row 0, column 2 is passed on as
    // column 3, row 1.
    connect(m_mst, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { fpSpread_Click(i.column() + 1, i.row() + 1); });
    connect(m_sub, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { fpSpreadSub_Click(i.column() + 1, i.row() + 1); });

    auto* left = new QVBoxLayout;
    left->addLayout(tabRows[0]);
    left->addWidget(m_count[0]);
    left->addWidget(m_mst, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(tabRows[1]);
    right->addWidget(m_count[1]);
    right->addWidget(m_sub, 1);
    auto* sides = new QHBoxLayout;
    sides->addLayout(left, 5);
    sides->addLayout(right, 7);

    auto* note1 = Named(
        new QLabel(QStringLiteral("※ 위쪽의 [추가하기] 버튼으로 계정분류와 계정과목을 추가하여 주십시오."),
                   this),
        QStringLiteral("Label3"));
    auto* note2 = Named(
        new QLabel(QStringLiteral("※ 대여소득관련은 기본 항목들은 수정 및 삭제가 되지 않습니다."), this),
        QStringLiteral("Label4"));
    note2->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    auto* closeBtn = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("닫기(ESC)"), this);
    closeBtn->setMinimumSize(80, 30);
    connect(closeBtn, &QPushButton::clicked, this, [this] { BtnFunc_Click(1); });
    auto* notes = new QVBoxLayout;
    notes->addWidget(note1);
    notes->addWidget(note2);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(notes, 1);
    bottom->addWidget(closeBtn, 0, Qt::AlignBottom);

    auto* body = new QVBoxLayout;
    body->addWidget(line1);
    body->addWidget(line2);
    body->addLayout(sides, 1);
    body->addLayout(bottom);
    layOut(titleBar, body);
}

void dlgCashCode::buildPanels() {
    const QString look =
        QStringLiteral("QGroupBox { background-color: rgb(240, 244, 250); border: 2px solid rgb(43, 87, "
                       "154); margin-top: 10px; "
                       "font-weight: bold; } QGroupBox::title { subcontrol-origin: margin; left: 10px; "
                       "padding: 0 4px; background-color: rgb(240, 244, 250); }");
    auto hint = [](const QString& text, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        l->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90); font-weight: normal;"));
        return l;
    };
    // Makes the pair of buttons of a panel, 0 to confirm and 1 to cancel, and hands that number to
    // the given method. The object names matter too: eventFilter looks up "BtnUpdateSubFunc_0" by
    // name.
    auto buttons = [this](QGroupBox* panel, const QString& name, auto slot) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (int i = 0; i < 2; ++i) {
            auto* b = MakeButton(name + QStringLiteral("_%1").arg(i),
                             i == 0 ? QStringLiteral("확인") : QStringLiteral("취소"), panel);
            connect(b, &QPushButton::clicked, this, [this, slot, i] { (this->*slot)(i); });
            row->addWidget(b);
        }
        return row;
    };

    m_mstPanel = Named(new QGroupBox(QStringLiteral("계정분류"), this), QStringLiteral("PlUpdateMst"));
    m_mstPanel->setStyleSheet(look);
    m_mstPanel->setAutoFillBackground(true);
    auto* mg = new QVBoxLayout(m_mstPanel);
    mg->setContentsMargins(12, 18, 12, 10);
    auto* prompt = new QLabel(QStringLiteral("계정분류를 입력하여 주십시오."), m_mstPanel);
    mg->addWidget(prompt);
    mg->addWidget(hint(QStringLiteral("(한글 25자/영문 50자)"), m_mstPanel));
    m_txtMst = Named(new QLineEdit(m_mstPanel), QStringLiteral("txtUpdateMst"));
    m_txtMst->setMaxLength(30);
    LimitByteLen(m_txtMst, 50);
    mg->addWidget(m_txtMst);
    mg->addLayout(
        buttons(m_mstPanel, QStringLiteral("BtnUpdateMstFunc"), &dlgCashCode::BtnUpdateMstFunc_Click));
    // The panel is in no layout; it floats over the grids at a fixed place, which is why it is
    // raised when opened.
    m_mstPanel->setGeometry(40, 150, 300, 150);
    // Without this call the panel would appear together with the dialog, as Qt shows child widgets
    // that were not hidden explicitly.
    m_mstPanel->hide();

    m_subPanel = Named(new QGroupBox(QStringLiteral("계정과목"), this), QStringLiteral("PlUpdateSub"));
    m_subPanel->setStyleSheet(look);
    m_subPanel->setAutoFillBackground(true);
    auto* sg = new QGridLayout(m_subPanel);
    sg->setContentsMargins(12, 18, 12, 10);
    sg->addWidget(new QLabel(QStringLiteral("계정과목을 입력하여 주십시오."), m_subPanel), 0, 0, 1, 3);
    sg->addWidget(hint(QStringLiteral("(한글 25자/영문 50자), (메모 : 한글 50자/영문 100자)"), m_subPanel), 1,
                  0, 1, 3);
    const QString labels[2] = {QStringLiteral("계정과목"), QStringLiteral("특이사항")};
    const int maxLen[2] = {40, 60};
    const int bytes[2] = {50, 100};
    for (int i = 0; i < 2; ++i) {
        m_txtSub[i] = Named(new QLineEdit(m_subPanel), QStringLiteral("txtUpdateSub_%1").arg(i));
        m_txtSub[i]->setMaxLength(maxLen[i]);
        LimitByteLen(m_txtSub[i], bytes[i]);
        sg->addWidget(new QLabel(labels[i], m_subPanel), 2 + i, 0);
        sg->addWidget(m_txtSub[i], 2 + i, 1, 1, 2);
    }
    // The index equals the stored use state, 1 in use and 0 not. Both buttons have the panel as
    // parent, so checking one clears the other.
    m_option[1] = Named(new QRadioButton(QStringLiteral("사용"), m_subPanel), QStringLiteral("Option1_1"));
    m_option[0] =
        Named(new QRadioButton(QStringLiteral("사용안함"), m_subPanel), QStringLiteral("Option1_0"));
    sg->addWidget(new QLabel(QStringLiteral("사용여부"), m_subPanel), 4, 0);
    sg->addWidget(m_option[1], 4, 1);
    sg->addWidget(m_option[0], 4, 2);
    sg->addLayout(
        buttons(m_subPanel, QStringLiteral("BtnUpdateSubFunc"), &dlgCashCode::BtnUpdateSubFunc_Click), 5, 0,
        1, 3);
    m_subPanel->setGeometry(360, 150, 370, 210);
    m_subPanel->hide();
}

void dlgCashCode::markTabs() {
    for (int i = 0; i < 4; ++i) {
        // Each comparison pairs the first tab of a row with its value and the second with anything
        // else. With m_kind "1", tab 0 gives true == false and stays plain, while tab 1 gives
        // false == false and is marked.
        const bool chosen =
            i < 2 ? (i == 0) == (m_kind == QLatin1String("0")) : (i == 2) == (m_isUse == QLatin1String("1"));
        m_use[i].mark(chosen,
                      QStringLiteral("background-color: white; border: 1px solid rgb(160, 160, 160); font-weight: bold;"),
                      QStringLiteral("background-color: rgb(247, 247, 247); border: none;"));
    }
}

// The headers must stand in the order of the Mst column numbers. The code column is hidden, yet
// edit, delete and reload read the category's code from it.
void dlgCashCode::InitCashMstGrid() {
    initGrid(m_mst,
             {{QStringLiteral("선택"), 4},
              {QString(), 0},
              {QStringLiteral("계정분류"), 21.5},
              {QStringLiteral("수정"), 4},
              {QStringLiteral("삭제"), 4}},
             MstName, {MstCode});
}

// The code and the use state are hidden columns: openSubPanel reads both back from the row when an
// item is edited.
void dlgCashCode::InitCashSubGrid() {
    initGrid(m_sub,
             {{QStringLiteral("선택"), 4},
              {QString(), 0},
              {QStringLiteral("계정과목"), 15.1},
              {QStringLiteral("특이사항"), 10.5},
              {QStringLiteral("사용여부"), 0},
              {QStringLiteral("수정"), 4},
              {QStringLiteral("삭제"), 4}},
             SubName, {SubCode, SubIsUse});
}

// The first read takes place here, as the constructor builds the window and its empty grids
// without touching the database.
bool dlgCashCode::firstActivation() {
    reloadCategories();
    return true;
}

// Fills the left grid and then selects its first row as a click would, which loads the items of
// that category as well. The connection has to be open.
void dlgCashCode::ShowCashMstList() {
    QList<CashCategory> rows;
    {
        // The guard ends with this block, before fpSpread_Click below, since that method returns
        // at once while gBusy is set.
        BusyGuard busy(this);
        ReadCashCategories(m_kind, &rows);
        SpreadModel* s = m_mst->sheet();
        s->setMaxRows(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            s->setText(MstCode, r + 1, rows[r].cashMstCd);
            s->setText(MstName, r + 1, rows[r].cashMstNm);
        }
    }
    m_count[0]->setText(QStringLiteral("계정분류 : 총 %1개").arg(rows.size()));
    if (rows.isEmpty())
        return;
    m_mst->setFocus();
    m_mst->setActiveCell(MstCode, 1);
    // The code column is neither the edit nor the delete column, so this click goes on to
    // reloadItems.
    fpSpread_Click(MstCode, 1);
}

// Fills the right grid for one category under the current use state and search text. The caller
// opens the connection and has made the category's row the active one, because the label takes its
// name from there.
void dlgCashCode::ShowCashSubList(int nMstCd) {
    if (m_mst->sheet()->maxRows() == 0)
        return;
    QList<CashItem> rows;
    {
        BusyGuard busy(this);
        ReadCashItems(nMstCd, m_isUse, m_search->text(), &rows);
        SpreadModel* s = m_sub->sheet();
        s->setMaxRows(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            s->setText(SubCode, r + 1, rows[r].cashSubCd);
            s->setText(SubName, r + 1, rows[r].cashSubNm);
            s->setText(SubRemark, r + 1, rows[r].remark);
            s->setText(SubIsUse, r + 1, rows[r].isUse);
        }
    }
    const int active = qMax(1, m_mst->activeRow());
    m_count[1]->setText(GetCellText(m_mst, MstName, active).trimmed() +
                        QStringLiteral(" : %1개").arg(rows.size()));
    // Remembers which category the items belong to; a new item is saved under this code, not under
    // the row active at that time.
    SetTag(m_count[1], QString::number(nMstCd));
    // With nothing to select, the focus goes to the search box so that another text can be typed
    // at once.
    if (rows.isEmpty()) {
        m_search->setFocus();
        return;
    }
    m_sub->setFocus();
    m_sub->setActiveCell(SubCode, 1);
    markRow(m_sub, SubSel, 1);
}

// Gives 0 while the label has no tag, since an empty text converts to 0; saveItem takes that as no
// category.
int dlgCashCode::currentCategory() const {
    return GetTag(m_count[1]).trimmed().toInt();
}

// isHidden looks at the panel's own state, whereas isVisible would also be false whenever the
// dialog itself is not on screen.
bool dlgCashCode::mstPanelOpen() const {
    return !m_mstPanel->isHidden();
}

bool dlgCashCode::subPanelOpen() const {
    return !m_subPanel->isHidden();
}

// Reads the categories again. Because ShowCashMstList selects the first row, the items are
// reloaded too, and an earlier selection further down is not kept.
void dlgCashCode::reloadCategories() {
    InitCashMstGrid();
    openConnection();
    ShowCashMstList();
    CloseDB();
}

// Reads the items of the active category again. The use state and the search text stay in force,
// so an item just saved as not in use disappears from the list while the in-use tab is chosen.
void dlgCashCode::reloadItems() {
    InitCashSubGrid();
    const int row = m_mst->activeRow();
    if (m_mst->sheet()->maxRows() == 0 || row < 1)
        return;
    const QString code = GetCellText(m_mst, MstCode, row).trimmed();
    // A row without a code would turn into category 0, so it is not looked up.
    if (code.isEmpty())
        return;
    openConnection();
    ShowCashSubList(code.toInt());
    CloseDB();
}

void dlgCashCode::SearchCashSub() {
    reloadItems();
}

// Resets colours and pictures of the whole grid before marking the row, so it need not know which
// row was marked before.
void dlgCashCode::markRow(SpreadGrid* grid, int selCol, int row) {
    if (row < 1 || row > grid->sheet()->maxRows())
        return;
    SetCellColor(grid, -1, -1, kWhite, 0);
    SetCellColor(grid, -1, row, kMarkedRow, 0);
    SetCellPict(grid, selCol, -1, QPixmap());
    SetCellPict(grid, selCol, row, SelectPicture());
}

void dlgCashCode::fpSpread_Click(int col, int row) {
    if (gBusy || row < 1 || row > m_mst->sheet()->maxRows())
        return;
    // The active cell has to be set before reloadItems, which takes the category from the active
    // row.
    m_mst->setActiveCell(col, row);
    markRow(m_mst, MstSel, row);
    // The two button columns leave the items as they are; their presses are handled by rowButton.
    if (col != MstEdit && col != MstDelete)
        reloadItems();
}

void dlgCashCode::fpSpreadSub_Click(int col, int row) {
    if (gBusy || row < 1 || row > m_sub->sheet()->maxRows())
        return;
    m_sub->setActiveCell(col, row);
    markRow(m_sub, SubSel, row);
}

void dlgCashCode::BtnUse_Click(int index) {
    if (gBusy || index < 0 || index > 3)
        return;
    // The use state runs against the tab numbers: tab 2 stands for "1" and tab 3 for "0", whereas
    // for the kind tab 0 is "0" and tab 1 is "1".
    if (index < 2)
        m_kind = index == 0 ? QStringLiteral("0") : QStringLiteral("1");
    else
        m_isUse = index == 2 ? QStringLiteral("1") : QStringLiteral("0");
    markTabs();
    // Another kind means other categories and with them other items; another use state changes the
    // items alone.
    if (index < 2)
        reloadCategories();
    else
        reloadItems();
}

// Serves the buttons as well as F2 and F3. Cases 0 and 1 toggle, so a second press closes the
// panel without saving.
void dlgCashCode::BtnMainFunc_Click(int index) {
    if (gBusy)
        return;
    switch (index) {
    case 0:
        if (mstPanelOpen())
            m_mstPanel->hide();
        else
            openMstPanel(true, 0);
        break;
    case 1:
        if (subPanelOpen())
            m_subPanel->hide();
        else
            openSubPanel(true, 0);
        break;
    case 2:
        reloadCategories();
        break;
    case 3:
        reloadItems();
        break;
    default:
        break;
    }
}

// Prepares the category panel. For an edit the tag receives the row's code, which saveCategory
// hands to UpdateCashCategory; for a new category it is emptied. The row is not read when adding,
// so callers pass 0.
void dlgCashCode::openMstPanel(bool add, int row) {
    m_add = add;
    SetTag(m_txtMst, add ? QString() : GetCellText(m_mst, MstCode, row).trimmed());
    m_txtMst->setText(add ? QString() : GetCellText(m_mst, MstName, row).trimmed());
    m_mstPanel->show();
    m_mstPanel->raise();
    m_txtMst->setFocus();
}

void dlgCashCode::openSubPanel(bool add, int row) {
    m_add = add;
    SetTag(m_txtSub[0], add ? QString() : GetCellText(m_sub, SubCode, row).trimmed());
    m_txtSub[0]->setText(add ? QString() : GetCellText(m_sub, SubName, row).trimmed());
    m_txtSub[1]->setText(add ? QString() : GetCellText(m_sub, SubRemark, row).trimmed());
    // A new item starts as in use. For an existing one, any state other than "0" counts as in use,
    // a blank one included.
    const bool inUse = add || GetCellText(m_sub, SubIsUse, row).trimmed() != QLatin1String("0");
    m_option[1]->setChecked(inUse);
    m_option[0]->setChecked(!inUse);
    m_subPanel->show();
    m_subPanel->raise();
    m_txtSub[0]->setFocus();
}

void dlgCashCode::fpSpread_ButtonClicked(int col, int row) {
    rowButton(kCategories, col, row);
}

void dlgCashCode::fpSpreadSub_ButtonClicked(int col, int row) {
    rowButton(kItems, col, row);
}

// Handles the edit and delete buttons of both grids; a press in another column does no more than
// select the row.
void dlgCashCode::rowButton(const CashCodeList& list, int col, int row) {
    SpreadGrid* grid = list.items ? m_sub : m_mst;
    QGroupBox* panel = list.items ? m_subPanel : m_mstPanel;
    if (gBusy || row < 1 || row > grid->sheet()->maxRows())
        return;
    // The button's row becomes the selected one; the items shown stay.
    grid->setActiveCell(col, row);
    markRow(grid, list.selCol, row);
    if (col == list.editCol) {
        // An open panel is closed first, whichever row's button was pressed; editing another row
        // takes a second press.
        if (!panel->isHidden()) {
            panel->hide();
            return;
        }
        // Fixed codes are stopped before the panel opens, so nothing can be typed for them.
        if (list.fixed(GetCellText(grid, list.codeCol, row).trimmed().toInt())) {
            fixedEditRefused();
            return;
        }
        if (list.items)
            openSubPanel(false, row);
        else
            openMstPanel(false, row);
    } else if (col == list.deleteCol) {
        deleteRow(list, row);
    }
}

void dlgCashCode::BtnUpdateMstFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 1)
        m_mstPanel->hide();
    else
        saveCategory();
}

void dlgCashCode::BtnUpdateSubFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 1)
        m_subPanel->hide();
    else
        saveItem();
}

void dlgCashCode::saveCategory() {
    // The function passed here runs inside saveRow, once rights, name and connection are settled.
    // A new category gets the kind of the chosen tab.
    saveRow(kCategories, m_txtMst, true, [this](const QString& name) {
        return m_add ? InsertCashCategory(m_kind, name) : UpdateCashCategory(GetTag(m_txtMst).toInt(), name);
    });
}

void dlgCashCode::saveItem() {
    // Code 0 means that no category has been shown yet; saveRow then stops before writing.
    const int category = currentCategory();
    saveRow(kItems, m_txtSub[0], category != 0, [this, category](const QString& name) {
        // The item counts as in use unless the "not in use" button is checked.
        const bool inUse = !m_option[0]->isChecked();
        return m_add ? InsertCashItem(category, name, m_txtSub[1]->text(), inUse)
                     : UpdateCashItem(GetTag(m_txtSub[0]).toInt(), name, m_txtSub[1]->text(), inUse);
    });
}

// Common path of both saves: rights, required name, connection, write, message. Apart from the
// missing right, which closes the panel, a stop before the write leaves it open with the typed
// text.
void dlgCashCode::saveRow(const CashCodeList& list, QLineEdit* nameBox, bool ready,
                          const std::function<WriteResult(const QString&)>& write) {
    if (!(m_add ? CanInsert(kModule) : CanUpdate(kModule))) {
        (list.items ? m_subPanel : m_mstPanel)->hide();
        return;
    }
    // The name is checked before ready, so a blank name is dealt with first even when no category
    // is shown.
    if (!CheckRequired(nameBox, list.what) || !ready)
        return;
    // The trimmed name is both what gets written and what the duplicate message quotes.
    const QString name = nameBox->text().trimmed();
    if (!openConnection()) {
        CloseDB();
        return;
    }
    WriteResult r;
    {
        BusyGuard busy(this);
        r = write(name);
    }
    // Closed before reportSave, so that no connection stays open while a message box waits for its
    // answer.
    CloseDB();
    reportSave(r, list, name);
}

void dlgCashCode::reportSave(WriteResult r, const CashCodeList& list, const QString& name) {
    QGroupBox* panel = list.items ? m_subPanel : m_mstPanel;
    const QString verb = m_add ? QStringLiteral("등록") : QStringLiteral("수정");
    // Done and Gone both reload, as the list on screen no longer matches the table; a duplicate
    // name changed nothing, so the list stays.
    switch (r) {
    case WriteResult::Done:
        panel->hide();
        information(QStringLiteral("정상적으로 ") + list.object + QStringLiteral(" ") + verb +
                        QStringLiteral(" 하였습니다.!"),
                    list.what + QStringLiteral(" ") + verb);
        reload(list);
        break;
    case WriteResult::InUse:
        critical(QStringLiteral("중복등록 : 이미 등록된 [") + name + QStringLiteral("] 라는 ") + list.subject +
                     QStringLiteral(" 있습니다. 확인하여 주십시오.!"),
                 QStringLiteral("중복등록"));
        panel->hide();
        break;
    case WriteResult::Gone:
        ShowRecordGone(list.what + QStringLiteral(" ") + verb);
        panel->hide();
        reload(list);
        break;
    case WriteResult::Failed:
    case WriteResult::Changed:
        break; // reported; the panel keeps what was typed
    }
}

void dlgCashCode::reload(const CashCodeList& list) {
    if (list.items)
        reloadItems();
    else
        reloadCategories();
}

// Asks for confirmation before it looks at the code, so for a fixed code the refusal follows the
// user's yes. The store's own answer then decides between the in-use message, the success message
// and the notice that the row is gone.
void dlgCashCode::deleteRow(const CashCodeList& list, int row) {
    if (!CanDelete(kModule))
        return;
    SpreadGrid* grid = list.items ? m_sub : m_mst;
    const QString name = GetCellText(grid, list.nameCol, row).trimmed();
    if (name.isEmpty()) {
        critical(QStringLiteral("삭제확인 : 삭제를 하실 항목을 선택하여 주십시오.!"),
                 list.what + QStringLiteral(" 삭제"));
        return;
    }
    if (MsgBox(QStringLiteral("삭제확인 : ") + name + QStringLiteral("을(를) 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("항목 삭제")) != MsgAnswer::Yes)
        return;
    const int code = GetCellText(grid, list.codeCol, row).trimmed().toInt();
    if (list.fixed(code)) {
        fixedDeleteRefused();
        return;
    }
    openConnection();
    WriteResult r;
    {
        BusyGuard busy(this);
        r = list.remove(code);
    }
    CloseDB();
    // Nothing was deleted, so the list is left alone and the selected row stays.
    if (r == WriteResult::InUse) {
        critical(list.inUse, QStringLiteral("삭제 불가!!!"));
        return;
    }
    if (r == WriteResult::Done)
        information(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), QStringLiteral("삭제완료"));
    else if (r == WriteResult::Gone)
        ShowRecordGone(list.what + QStringLiteral(" 삭제"));
    // Reached after a failure too, so the list shows what the table really holds.
    reload(list);
}

void dlgCashCode::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    // The qualified name calls QDialog's version directly, past any override of reject in between.
    if (index == 1)
        QDialog::reject();
}

// Sees the events of the child widgets before they do: tints the two item boxes while they have
// the focus and gives Enter a meaning for each input. Returning true ends an event here; false
// lets it go on to its widget.
bool dlgCashCode::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        if (watched == m_txtSub[0] || watched == m_txtSub[1])
            static_cast<QWidget*>(watched)->setStyleSheet(e->type() == QEvent::FocusIn ? kFocusTint
                                                                                       : QString());
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    // While gBusy is set, Enter starts no save or search and is passed on like other keys.
    if (!isEnter(key) || gBusy)
        return false;
    if (watched == m_txtMst) {
        saveCategory();
        // Enter is used up here; passed on, it would reach the dialog, where QDialog presses the
        // default button if there is one.
        return true;
    }
    // In the item panel Enter walks from the name to the remark and on to the confirm button, so
    // unlike in the category panel it does not save straight from the name.
    if (watched == m_txtSub[0]) {
        m_txtSub[1]->setFocus();
        m_txtSub[1]->selectAll();
        return true;
    }
    if (watched == m_txtSub[1]) {
        // The lookup result is used unchecked, so this text has to match the object name given in
        // buildPanels.
        findChild<QPushButton*>(QStringLiteral("BtnUpdateSubFunc_0"))->setFocus();
        return true;
    }
    if (watched == m_search) {
        SearchCashSub();
        return true;
    }
    return false;
}
