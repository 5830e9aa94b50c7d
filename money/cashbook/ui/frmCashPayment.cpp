/*
 * Shows the cash book as a list with a totals row, and adds, edits and deletes its entries.
 * ListScreen supplies the frame, and the overrides here fill it in: listQuery turns tab, filters
 * and period into a query, tailRead sums that same query, rowRules colours the result. The filters
 * hang together: a tab change reloads the categories and empties the items, and choosing a
 * category reloads the items and searches. The category itself is not part of the query; only the
 * chosen item is. Entries that carry a rental order are not deleted here, and the user is sent to
 * the rental screen.
 */
#include "money/cashbook/ui/frmCashPayment.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "money/cashbook/CashBookRules.h"
#include "money/cashbook/CashBookStore.h"
#include "money/cashbook/CashCodeStore.h"
#include "money/cashbook/ui/dlgCashCode.h"
#include "money/cashbook/ui/dlgUpdateCash.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// These continue after the ids 0 to 5 used in cashSpec, and must also stand in its ownButtons;
// screenButton handles them.
enum Btn { BtnReport = 6, BtnCodes = 7 };

// rowRules knows the totals row by this prefix in the key column, where tailRead puts the balance
// label. The label has to begin with exactly these characters, the two spaces included, or the row
// loses its colour.
const QString kTailMark = QStringLiteral("  ▶");

ListScreenSpec cashSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("K0001");
    s.title = QStringLiteral("현금출납관리");
    s.panelText = QStringLiteral("현금출납관리 (렌트관련 비용은 자동 등록이 됩니다.)");
    s.search.fields = {QStringLiteral("내용"), QStringLiteral("대상"), QStringLiteral("수입금액"),
                       QStringLiteral("지출금액")};
    // The number is the button's id, not its position: close is 5 although it stands last.
    s.buttons = {{0, QStringLiteral("등록(F2)")},
                 {1, QStringLiteral("수정(F3)")},
                 {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},
                 {4, QStringLiteral("인쇄(F7)")},
                 {-1, {}},
                 {BtnReport, QStringLiteral("집계현황")},
                 {BtnCodes, QStringLiteral("계정과목")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("       전 체       "), QStringLiteral("       수 입       "),
                       QStringLiteral("       지 출       ")};
    s.tabs.start = 0;
    s.summary.rightGates = false;  // the totals row is the list's own, whatever the summary right
    s.search.activateOpens = true; // the filters' lists come with the first activation
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("현금출납 수정");
    s.deletion.title = QStringLiteral("현금출납 삭제");
    s.deletion.nameCol = CashColDate;
    s.deletion.ask = QStringLiteral("에 대한 현금출납내역을 삭제하시겠습니까.?");
    s.ownButtons = {BtnReport, BtnCodes};
    return s;
}

// One opener serves all instances of the screen. Being a function-local static it is built on
// first use, so it can be set before any screen exists; until then it is empty and has to be
// tested before a call.
std::function<void(QWidget*)>& reportOpener() {
    static std::function<void(QWidget*)> opener;
    return opener;
}

// Tabs are one ahead of the kind codes because tab 0 shows everything: tab 1 gives "0" for income,
// tab 2 gives "1" for expense, and tab 0 an empty text.
QString tabKind(int tab) {
    return tab == 1 ? QStringLiteral("0") : tab == 2 ? QStringLiteral("1") : QString();
}

} // namespace

void frmCashPayment::setReportOpener(std::function<void(QWidget*)> opener) {
    reportOpener() = std::move(opener);
}

frmCashPayment::frmCashPayment(QWidget* parent) : ListScreen(cashSpec(), parent) {
    setObjectName(QStringLiteral("frmCashPayment"));
    QHBoxLayout* bar = filterBar();
    auto combo = [&](const QString& name, const QString& first) {
        auto* cb = new QComboBox(this);
        cb->setObjectName(name);
        cb->addItem(first, 0);
        cb->setMinimumContentsLength(8);
        // Inserting at count - 1 keeps the bar's last element last and puts each new combo after
        // the one before: with 3 elements the combo takes index 2 and the last moves to 3.
        bar->insertWidget(bar->count() - 1, cb);
        return cb;
    };
    m_cbAgent = combo(QStringLiteral("CBAgent"), QStringLiteral(" - 영업소 -"));
    // Sets the "no branch chosen" line apart from the head office line, whose data is 0 when
    // activateFilters adds it.
    m_cbAgent->setItemData(0, 9999);
    m_cbCashType[0] = combo(QStringLiteral("CbCashType_0"), QStringLiteral(" - 계정분류 -"));
    m_cbCashType[1] = combo(QStringLiteral("CbCashType_1"), QStringLiteral("   - 계정과목 -"));
    m_cbPayType = combo(QStringLiteral("CbCashPayType"), QStringLiteral(" -결제방식-"));
    m_period.days = new QComboBox(this);
    m_period.days->setObjectName(QStringLiteral("CbDays"));
    m_period.days->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("출납일시"),
                        QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    m_period.days->setCurrentIndex(1);
    bar->insertWidget(bar->count() - 1, m_period.days);
    AddMonthPickers(this, bar, m_period.dtp, QStringLiteral("Label1"));
    // activated fires on the user's choice, not on setCurrentIndex, so refilling the lists starts
    // no search. The items are refilled before the search because listQuery reads the item combo.
    connect(m_cbCashType[0], &QComboBox::activated, this, [this] {
        if (gBusy)
            return;
        fillItems();
        BtnSerch_Click();
    });
    for (QComboBox* cb : {m_cbCashType[1], m_cbPayType, m_cbAgent})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // Called from this constructor, not the base's, so that virtual calls it makes reach the
    // overrides of this class.
    Form_Load();
    setSummary(0, QString());
    setSummary(
        1, QStringLiteral("[계정과목] : 수입, 지출에 대한 계정과목 설정,  [집계현황] : 계정과목별 집계 및 "
                          "계정과목별 세부내역"));
}

// The columns must stand in the order of the CashCol numbers, which count from 1. The first and
// the last have width 0 and no heading.
void frmCashPayment::initGrid() {
    const ColorRef lilac = RGB(0xF1, 0xF3, 0xFA);
    setColumns({{QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("구분"), 8, Spread::AlignCenter, RGB(0xFF, 0xFF, 0xD6)},
                {QStringLiteral("일시"), 10, Spread::AlignCenter, lilac, false, QStringLiteral("P.CashDt")},
                {QStringLiteral("분류"), 11, Spread::AlignCenter, RGB(0xFC, 0xFA, 0xF3)},
                {QStringLiteral("계정과목"), 15, Spread::AlignLeft, RGB(0xFA, 0xFA, 0xFA)},
                {QStringLiteral("내용"), 35},
                {QStringLiteral("수입금액"), 10, Spread::AlignRight},
                {QStringLiteral("지출금액"), 10, Spread::AlignRight},
                {QStringLiteral("부가세"), 9, Spread::AlignRight},
                {QStringLiteral("결제방식"), 10, Spread::AlignCenter, lilac},
                {QStringLiteral("거래대상"), 18},
                {QStringLiteral("영업소"), 10, Spread::AlignCenter},
                {QStringLiteral("등록자"), 9, Spread::AlignCenter},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, Spread::AlignCenter},
                {QStringLiteral("수정일시"), 18},
                {QString(), 0, Spread::AlignLeft, 0, true}},
               18, 20);
    for (int col : {int(CashColIncome), int(CashColExpense), int(CashColTax)})
        SetColNum(grid(), col);
    // Blue for income and red for expense, the same pair rowRules gives the kind column.
    SetCellColor(grid(), CashColIncome, -1, 0, RGB(0, 0, 255));
    SetCellColor(grid(), CashColExpense, -1, 0, RGB(255, 0, 0));
    // The first five columns, up to the account item, stay in view while the rest scrolls
    // sideways.
    grid()->setColsFrozen(5);
}

// Index 0 of each combo is its heading line, so it means no restriction, whatever data the line
// carries.
ListQuery frmCashPayment::listQuery() const {
    CashListFilter f;
    takeSearch(&f, m_period.days, m_period.dtp);
    f.tab = currentTab();
    f.itemCd = m_cbCashType[1]->currentIndex() > 0 ? m_cbCashType[1]->currentData().toInt() : 0;
    f.payTypeCd = m_cbPayType->currentIndex() > 0 ? m_cbPayType->currentData().toInt() : 0;
    const int agent = m_cbAgent->currentIndex();
    // Head office is recognised by being the last line and is passed as -1. With a heading, two
    // branches and head office the count is 4: index 3 gives -1, index 1 the first branch's code,
    // and index 0 leaves the filter's default.
    if (agent > 0)
        f.branch = agent == m_cbAgent->count() - 1 ? -1 : m_cbAgent->currentData().toInt();
    f.userAgentCd = gAgentCd;
    return CashListQuery(f);
}

// The order matters: the red rule for the kind column has no condition, and the blue one for
// income comes after it to override it.
QList<SpreadRowRule> frmCashPayment::rowRules() const {
    const auto isTail = [](const SpreadRow& row) { return row.text(CashColKey).startsWith(kTailMark); };
    SpreadRowRule kind;
    kind.col = CashColKind;
    kind.fore = RGB(255, 0, 0);
    SpreadRowRule tail;
    tail.col = -1;
    tail.when = isTail;
    tail.back = RGB(0xCC, 0xFF, 0xCC);
    return {kind, SpreadRowRule::textIs(CashColKind, CashColKind, QStringLiteral("수입"), 0, RGB(0, 0, 255)),
            tail};
}

// The list index is the column number less one. The balance is income minus expense, without the
// tax: 500,000 in and 320,000 out hand 180,000 to CashBalanceLabel.
ListTailRead frmCashPayment::tailRead(const ListQuery& q) {
    return {CashSumsStatement(q), [](const DbRecordset& rs) {
                const CashSums sums = CashSumsFrom(rs);
                QVariantList values(CashColCount);
                values[CashColKey - 1] = CashBalanceLabel(sums.income - sums.expense);
                values[CashColIncome - 1] = sums.income;
                values[CashColExpense - 1] = sums.expense;
                values[CashColTax - 1] = sums.tax;
                return ListTailRow{values, 6};
            }};
}

// An edit has to be loaded before the dialog runs. If that fails the function returns and the
// dialog, a local object, is gone without having been shown.
void frmCashPayment::openEditor(bool add, const QString& key) {
    dlgUpdateCash dlg(add, this);
    if (!add) {
        dlg.setCaptions(QStringLiteral("현금출납 수정"));
        if (!dlg.Sp_GetCashPayment(key.toInt()))
            return;
    }
    runEditor(dlg);
}

void frmCashPayment::showRentalRefusal() {
    MsgBox(QStringLiteral("대여소득은 대여관리창에서 삭제를 하여 주십시오.!!!\r\n\r\n"
                          "대여관리창에서 삭제시 현금출납장에서 자동 삭제처리 됩니다.!!!"),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("대여소득"));
}

// A filled order cell marks an entry that came from a rental; it is refused before anything is
// asked or deleted. The key is not used: the active row decides, or row 1 when no row is active.
bool frmCashPayment::confirmDelete(const QString&) {
    const int row = grid()->activeRow();
    if (GetCellText(grid(), CashColOrder, row >= 1 ? row : 1).trimmed().isEmpty())
        return true;
    showRentalRefusal();
    return false;
}

WriteResult frmCashPayment::deleteRecord(const QString& key) {
    return DeleteCashEntry(key.toInt());
}

// Gives the same answer as confirmDelete, since such an entry is removed through its rental.
void frmCashPayment::showInUse(const QString&) {
    showRentalRefusal();
}

void frmCashPayment::screenButton(int index) {
    if (index == BtnReport) {
        // Without a registered opener the button does nothing.
        if (reportOpener())
            reportOpener()(this);
    } else if (index == BtnCodes) {
        dlgCashCode dlg(this);
        RunDialog(dlg);
    }
}

// Opens no connection itself, unlike fillItems and tabChanged, so the caller must have one open. A
// list that cannot be read keeps just its heading line.
void frmCashPayment::activateFilters() {
    fillCategories(QString(), true);
    m_cbCashType[1]->clear();
    m_cbCashType[1]->addItem(QStringLiteral("   - 계정과목 -"), 0);
    QList<CashPayMethod> methods;
    m_cbPayType->clear();
    m_cbPayType->addItem(QStringLiteral(" -결제방식-"), 0);
    if (ReadCashPayMethods(&methods)) {
        for (const CashPayMethod& m : methods)
            m_cbPayType->addItem(m.name, m.basicCd);
    }
    FillAgentCombo(m_cbAgent, QString(), QStringLiteral(" - 영업소 -"), false);
    // The list has just been filled anew, so the mark set in the constructor is put back. Head
    // office must be added after the branches, because listQuery goes by its last position.
    m_cbAgent->setItemData(0, 9999);
    m_cbAgent->addItem(QStringLiteral("본사"), 0);
    m_cbAgent->setCurrentIndex(0);
}

// The caller opens the connection. The combo ends on its heading line even when the read fails, so
// no earlier choice survives.
void frmCashPayment::fillCategories(const QString& kind, bool byKind) {
    m_cbCashType[0]->clear();
    m_cbCashType[0]->addItem(QStringLiteral(" - 계정분류 -"), 0);
    QList<CashCategory> rows;
    if (ReadCashCategoryFilter(kind, byKind, &rows)) {
        for (const CashCategory& c : rows)
            m_cbCashType[0]->addItem(c.cashMstNm.trimmed(), c.cashMstCd);
    }
    m_cbCashType[0]->setCurrentIndex(0);
}

// With no category chosen the connection is not even opened and only the heading remains.
// Otherwise the items are those of the category, narrowed to the kind of the current tab.
void frmCashPayment::fillItems() {
    BusyGuard busy(this);
    m_cbCashType[1]->clear();
    m_cbCashType[1]->addItem(QStringLiteral("   - 계정과목 -"), 0);
    if (m_cbCashType[0]->currentIndex() > 0 && (OpenDB() || OpenDB())) {
        QList<CashItem> rows;
        if (ReadCashItemFilter(m_cbCashType[0]->currentData().toInt(), tabKind(currentTab()), &rows)) {
            for (const CashItem& i : rows)
                m_cbCashType[1]->addItem(i.cashSubNm.trimmed(), i.cashSubCd);
        }
    }
    CloseDB();
    m_cbCashType[1]->setCurrentIndex(0);
}

// The items go together with the categories: an item left over from the previous tab would still
// be read by listQuery and restrict the new list.
void frmCashPayment::tabChanged(int tab) {
    BusyGuard busy(this);
    m_cbCashType[1]->clear();
    m_cbCashType[1]->addItem(QStringLiteral("   - 계정과목 -"), 0);
    if (OpenDB() || OpenDB())
        fillCategories(tabKind(tab), false);
    CloseDB();
}
