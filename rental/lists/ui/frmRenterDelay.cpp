/*
 * Shows unpaid contracts as a paged list. The spec from delaySpec() gives the list frame its
 * captions, tabs and buttons, and the constructor adds the date and branch filters and hands over
 * the page source. From there filter() gathers the controls into a DelayFilter, DelayListArgs
 * turns it into the arguments, and countDelays reads the totals for the two panels. Opening a row
 * goes through showDetails(), whichever way it was asked for.
 */
#include "rental/lists/ui/frmRenterDelay.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/RentColumns.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {

// Grid columns counted from 1 in the order initGrid() lists them: 운전자명 is the fifth entry and 휴대번호
// the seventh. A column inserted ahead of them there must be followed by a change here.
enum Col { ColKey = 1, ColName = 5, ColMobile = 7 };
// BtnDoubleClick has no caption in the button list; screenButton() treats it like BtnDetails.
enum Btn { BtnDetails = 0, BtnDoubleClick = 1, BtnExcel = 3, BtnPrint = 4, BtnClose = 5, BtnSms = 6 };

const QString kModule = QStringLiteral("A0003");
const QString kTitle = QStringLiteral("미납현황");
const QString kAgentFirst = QStringLiteral("        -- 영 업 소 -- ");

ListScreenSpec delaySpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = kTitle;
    const QString name = RenterNameCaption();
    s.search.fields = {QStringLiteral("통합검색"), name,
                       QStringLiteral("전화번호"), QStringLiteral("조력자"),
                       QStringLiteral("차량번호"), QStringLiteral("계약번호"),
                       QStringLiteral("고객번호"), QStringLiteral("비고사항")};
    s.buttons = {{BtnDetails, QStringLiteral("대여내역")}, {BtnExcel, QStringLiteral("엑셀(F6)")},
                 {BtnPrint, QStringLiteral("인쇄(F7)")},   {BtnSms, QStringLiteral("문자발송")},
                 {BtnClose, QStringLiteral("닫기(E)")}};
    // The position of a caption is what filter() passes on through currentTab(), so the order is
    // part of the query and not just the look.
    s.tabs.captions = {QStringLiteral("    전 체    "), QStringLiteral("    일 반    "),
                       QStringLiteral("    중 기    "), QStringLiteral("    장 기    "),
                       QStringLiteral("    보 험    ")};
    // Paged: the totals right hides the two panels only. The first activation fills the branches.
    s.paging.on = true;
    s.paging.rows70 = 70; // "70건" shows as many rows as it says
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("대여 수정");
    s.deletion.nameCol = ColName;
    // These are the indexes screenButton() has a case for; Excel, print and close are not among
    // them.
    s.ownButtons = {BtnDetails, BtnDoubleClick, BtnSms};
    return s;
}

// The unpaid count and sum; without a totals row the panels keep what they show.
PageCountRead countDelays(const QVariantList& args) {
    return {DelayTotalsStatement(args), [](const DbRecordset& rs) {
                PageCount count;
                DelayTotals t;
                // Leaves the default PageCount, which has no counter texts.
                if (!DelayTotalsFrom(rs, &t))
                    return count;
                count.total = t.count;
                // Same order as the panels: the count goes to panel 0 and the sum to panel 1, as
                // in the start texts of the constructor.
                count.counters = {CounterText(QStringLiteral("미납건수 : "), t.count, QStringLiteral("건")),
                                  CounterText(QStringLiteral("미납금액 : "), t.amount, QStringLiteral("원"))};
                return count;
            }};
}

} // namespace

frmRenterDelay::frmRenterDelay(QWidget* parent) : RentRowList(delaySpec(), parent) {
    setObjectName(QStringLiteral("frmRenterDelay"));
    // The lambda calls filter() when a page is asked for, not here. It has to, because the combos
    // and date pickers are created further down.
    setPageSource({[this] { return DelayListArgs(filter()); }, DelayPageQuery, DelayWindowParams, countDelays,
                   DelayAnchorsStatement});
    setWindowTitle(kTitle);
    QHBoxLayout* bar = filterBar();
    // Inserts before the last item of the bar, so that item stays at the end and the widgets stand
    // in the order they are put.
    auto put = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("대여일시"), QStringLiteral("반납일시"),
                        QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    put(m_cbDays);
    const QDate today = OfficeToday();
    // Both ends start on the office's today, a period of one day.
    AddPeriodPickers(this, bar, today, today, m_dtp);
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    m_cbAgent->setMinimumWidth(120);
    m_cbAgent->addItem(kAgentFirst);
    put(m_cbAgent);
    // Qt emits activated only when the user picks an entry, so filling the combo from code starts
    // no search.
    connect(m_cbAgent, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // Comes after the filter widgets, since activateFilters() and filter() use them directly.
    Form_Load();
    setSummary(0, QStringLiteral("미납건수 : 0건"));
    setSummary(1, QStringLiteral("미납금액 : 0원"));
}

void frmRenterDelay::activateFilters() {
    // A session branch of 0 is passed as an empty text, not as "0".
    FillAgentCombo(m_cbAgent, gAgentCd != 0 ? QString::number(gAgentCd) : QString(), kAgentFirst, true);
}

void frmRenterDelay::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    const int h = RentHidden;
    const int m = RentMoney;
    QList<RentColumn> cols = {
        {QStringLiteral("예약번호"), 8, l, 0, h}, {QStringLiteral("상태"), 6, l, 0, h}, {QStringLiteral("구분"), 6, l, 0, h},
        {QStringLiteral("고객번호"), 8, l, 0, h}, {QStringLiteral("운전자명"), 15, l, kRentYellow},
        {QStringLiteral("전화번호"), 12}, {QStringLiteral("휴대번호"), 12}, {QStringLiteral("대여기간"), 22, c},
        {QStringLiteral("사용기간"), 13, c}, {QStringLiteral("차량모델"), 14}, {QStringLiteral("차량번호"), 10, c},
        {QStringLiteral("총정산액"), 9, l, kRentGreen, m}, {QStringLiteral("대여요금"), 8, l, 0, m},
        {QStringLiteral("초과요금"), 8, l, 0, m}, {QStringLiteral("입금금액"), 9, l, kRentYellow, m, RGB(0, 0, 255)},
        {QStringLiteral("미수금액"), 9, l, kRentYellow, m, RGB(255, 0, 0)}, {QStringLiteral("청구손실"), 8, l, kRentGreen, m},
        {QStringLiteral("할인율"), 6, c}, {QStringLiteral("주민(사업)"), 12}, {QStringLiteral("고객주소"), 35},
        {QStringLiteral("비고사항"), 35}, {QStringLiteral("조력자"), 15}, {QStringLiteral("영업소"), 10, c}};
    // Appended last so that the columns above keep their numbers, on which ColName and ColMobile
    // depend.
    cols << StampColumns(false);
    layColumns(cols, 16, 18, 0);
}

DelayFilter frmRenterDelay::filter() const {
    DelayFilter f;
    f.field = searchField();
    f.text = searchText();
    // currentIndex() is -1 when nothing is selected; that counts as entry 0, the heading that
    // names no date kind.
    f.days = qMax(0, m_cbDays->currentIndex());
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    f.tab = currentTab();
    // Entry 0 is the heading, so agentItem keeps its default there. The session's own branch goes
    // along separately in agentCd, whatever the combo shows.
    if (m_cbAgent->currentIndex() > 0)
        f.agentItem = m_cbAgent->currentData();
    f.agentCd = gAgentCd;
    return f;
}

// Both arguments are ignored: the contract is the one showDetails() finds in the grid, also when
// an add is asked for.
void frmRenterDelay::openEditor(bool, const QString&) {
    showDetails();
}

void frmRenterDelay::showDetails() {
    // An empty key means there is no contract to open, so the method ends without opening a
    // window.
    const QString key = keyOrRefuse(QStringLiteral("대여 수정"), QStringLiteral("수정확인 : 수정할 대여내역을 선택하여 주십시오."), true);
    if (key.isEmpty())
        return;
    OpenStoredOrderTitled(key.toInt(), QStringLiteral("RENTDELAY"), QStringLiteral("대여 상세보기"));
}

void frmRenterDelay::screenButton(int index) {
    if (gBusy)
        return;
    switch (index) {
    case BtnDetails:
    case BtnDoubleClick:
        showDetails();
        break;
    case BtnSms:
        sendRowsToSms(ColName, ColMobile);
        break;
    default:
        break;
    }
}
