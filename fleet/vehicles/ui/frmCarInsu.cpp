/*
 * Lists the cars' insurance, with tabs for coming expiries and open premiums. The constructor
 * builds the filters, rearranges the summary panels and calls Form_Load(); activateFilters() fills
 * the combos that come from the database. tabChanged() writes the period of an expiry tab into the
 * day filter, and listQuery() reads the filters together with the tab's index. summaryReads()
 * joins two separate reads, one for the fleet and one for the listed cars.
 */
#include "fleet/vehicles/ui/frmCarInsu.h"

#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "fleet/cars/CarFields.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/vehicles/PurchaseLists.h"
#include "widgets/inputs/ComboFillers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

using namespace PurchaseColors;

namespace {

// ColPlate and ColModel are places in initGrid()'s list; the unnamed hidden columns count too,
// which makes the model 6. ColKey lies beyond the 22 listed columns.
enum Col { ColPlate = 1, ColModel = 6, ColKey = 24 };

ListScreenSpec insuSpec() {
    ListScreenSpec s = PurchaseSpec(QStringLiteral("B0003"), QStringLiteral("차량 보험내역"),
                                    {QStringLiteral("차량번호"), QStringLiteral("모델명칭"),
                                     QStringLiteral("특약사항"), QStringLiteral("비고사항")},
                                    true);
    // The position of a tab is its meaning: tabChanged() and InsuFilter::tab both work with the
    // index, so captions cannot be reordered on their own.
    s.tabs.captions = {QStringLiteral("     전  체     "), QStringLiteral("  만기 2개월전  "),
                       QStringLiteral("  만기 1개월전  "), QStringLiteral("  당월만기/갱신대상  "),
                       QStringLiteral("  보험료 납입 대상  ")};
    s.summary.panels = 7;
    return s;
}

} // namespace

frmCarInsu::frmCarInsu(QWidget* parent)
    : PurchaseListScreen(
          insuSpec(),
          {QStringLiteral("frmCarInsu"), true, QStringLiteral("CarInsu"), ColKey, ColPlate, ColModel},
          parent) {
    setObjectName(QStringLiteral("frmCarInsu"));
    addDays({QStringLiteral("- 일시검색 -"), QStringLiteral("보험시작일"), QStringLiteral("보험종료일")});
    m_cbAgent = addCombo("CBAgent", {});
    m_cbInsurer = addCombo("CbInSuCorp", {});
    m_cbPayDt = addCombo("CbPayDt", {});
    // The caption takes index 0 and pushes each entry up by one, which listQuery() undoes.
    QStringList counts{QStringLiteral(" - 납입방법 - ")};
    counts << InsuCntEntries();
    m_cbInsuCnt = addCombo("CbInSuCnt", counts);
    for (QComboBox* cb : {m_cbAgent, m_cbInsurer, m_cbPayDt, m_cbInsuCnt}) {
        cb->setMinimumWidth(100);
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    }
    // The panels stand in four columns of two: the list's two, then the fleet's counts.
    if (auto* help = findChild<QWidget*>(QStringLiteral("PLHelpBar"))) {
        if (auto* grid = qobject_cast<QGridLayout*>(help->layout())) {
            for (int i = 0; i < 7; ++i) {
                if (auto* panel = findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))) {
                    grid->removeWidget(panel);
                    // Fills each column from top to bottom: panel 2 goes to row 0, column 1, panel
                    // 5 to row 1, column 2, and panel 6 stands alone in column 3.
                    grid->addWidget(panel, i % 2, i / 2);
                }
            }
            // The empty column 4 takes the spare width, so the panels stay together on the left.
            grid->setColumnStretch(3, 0);
            grid->setColumnStretch(4, 1);
        }
    }
    Form_Load();
}

void frmCarInsu::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    setCarColumns({{QStringLiteral("차량번호"), 10, c},
                   {QStringLiteral("대여여부"), 8, c, kYellow},
                   {QStringLiteral("구분/요금"), 8, c},
                   {QStringLiteral("분류"), 7, c},
                   {QString(), 10, l, 0, true},
                   {QStringLiteral("모델명"), 18, l, kBlue},
                   {QString(), 10, l, 0, true},
                   {QStringLiteral("소유"), 10, c},
                   {QStringLiteral("보험회사"), 10, l, kYellow},
                   {QStringLiteral("총보험료"), 9, l, kYellow},
                   {QStringLiteral("보험시작일"), 10, c, kBlue},
                   {QStringLiteral("보험종료일"), 10, c, kBlue},
                   {QStringLiteral("잔여일수"), 8, l, kCream},
                   {QStringLiteral("납입방법"), 8, c, kYellow},
                   {QStringLiteral("월납입일"), 8, c},
                   {QStringLiteral("납입개월"), 8, c, kBlue},
                   {QStringLiteral("납입금액"), 9, l, kBlue},
                   {QStringLiteral("잔여개월"), 8, l, kCream},
                   {QStringLiteral("잔여금액"), 9, l, kCream},
                   {QStringLiteral("특약사항"), 25},
                   {QStringLiteral("가입연령"), 11},
                   {QStringLiteral("가입내역"), 22, c}},
                  false, 6, {10, 13, 17, 18, 19});
}

void frmCarInsu::activateFilters() {
    FillAgentCombo(m_cbAgent, QString(), QStringLiteral("  - 영업소 -"), false);
    FillBasicCombo(m_cbInsurer, QStringLiteral("12"), QString(), QStringLiteral("  - 보험사 -"));
    // Emptied first, since a second run would otherwise list the days twice.
    m_cbPayDt->clear();
    // The caption's data, 999, lies outside the days of a month and cannot be mistaken for one.
    m_cbPayDt->addItem(QStringLiteral("  - 납입일 -"), 999);
    QList<int> days;
    ReadInsuPayDays(&days);
    for (int d : days)
        m_cbPayDt->addItem(QString::number(d) + QStringLiteral("일"), d);
    m_cbPayDt->setCurrentIndex(0);
}

void frmCarInsu::tabChanged(int tab) {
    const QDate today = OfficeToday();
    // Indexed by tab, with slot 0 as a filler: tab 1 looks two months ahead, tab 2 one month, tab
    // 3 at the current month. The test below keeps tab 4 from reading past the end.
    static const int ahead[] = {0, 2, 1, 0};
    if (tab >= 1 && tab <= 3) {
        const auto range = MonthAhead(today, ahead[tab]);
        // Entry 2 is the insurance end date, after the caption and the start date, so the period
        // applies to expiry.
        m_cbDays->setCurrentIndex(2);
        m_dtp[0]->setDate(range.first);
        m_dtp[1]->setDate(range.second);
    }
    // The period can be edited on the first tab alone. Going back there unlocks the fields but
    // keeps the dates an expiry tab has set; tab 4 locks them as they stand.
    const bool free = tab == 0;
    m_cbDays->setEnabled(free);
    m_dtp[0]->setEnabled(free);
    m_dtp[1]->setEnabled(free);
}

ListQuery frmCarInsu::listQuery() const {
    InsuFilter f;
    fillFilter(&f);
    f.agentItem = chosen(m_cbAgent);
    f.insurerItem = chosen(m_cbInsurer);
    f.payDayItem = chosen(m_cbPayDt);
    // The caption gives -1 and the first payment method 0, so the value is the place in
    // InsuCntEntries().
    f.insuCnt = m_cbInsuCnt->currentIndex() - 1;
    f.tab = currentTab();
    f.today = OfficeToday();
    return InsuListQuery(f);
}

QList<ListSideRead> frmCarInsu::summaryReads() {
    // The fleet's counts follow the user's branch alone; the listed cars and premiums the list.
    return {{CarTotalsStatement(gAgentCd, OfficeToday()),
             [this](const DbRecordset& rs) {
                 CarTotals t;
                 if (!CarTotalsFrom(rs, &t))
                     return;
                 // An empty count turns into 0 here. The written return type makes a real QString
                 // even where Qt's string builder is switched on, whose result could refer to
                 // temporaries.
                 auto n = [](const QString& v) -> QString {
                     return Grouped(v.toLongLong()) + QStringLiteral(" 대");
                 };
                 setSummary(2, QStringLiteral("자차 포함  : ") + n(t.ownDamage));
                 setSummary(3, QStringLiteral("자차미포함 : ") + n(t.noOwnDamage));
                 setSummary(4, QStringLiteral("만 21세이상 : ") + n(t.age21));
                 setSummary(5, QStringLiteral("만 26세이상 : ") + n(t.age26));
                 setSummary(6, QStringLiteral("전 연령 : ") + n(t.allAges));
             }},
            {InsuTotalsStatement(listQuery()), [this](const DbRecordset& rs) {
                 InsuTotals t;
                 if (!InsuTotalsFrom(rs, &t))
                     return;
                 // Panels 0 and 1 belong to this read and 2 to 6 to the fleet's, so if one fails
                 // the other's panels are still filled.
                 setSummary(0, QStringLiteral("검색차량 : ") + Grouped(t.cars) + QStringLiteral(" 대"));
                 setSummary(1, QStringLiteral("총보험료 : ") + Grouped(t.premiums) + QStringLiteral(" 원"));
             }}};
}
