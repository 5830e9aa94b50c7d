/*
 * Lists the cars on instalment with four money totals, optionally split into pay-day tabs. The
 * constructor builds the filters and calls Form_Load(); activateFilters() later makes the tabs and
 * fills the branch and lender combos. Each tab carries a text code that listQuery() turns into an
 * unpaid or a pay-day filter. summaryReads() totals that same query, so the panels follow the tab
 * and the combos.
 */
#include "fleet/vehicles/ui/frmCarHarbu.h"

#include "core/settings/OfficeClock.h"
#include "fleet/vehicles/PurchaseLists.h"
#include "widgets/inputs/ComboFillers.h"

#include <QComboBox>

using namespace PurchaseColors;

namespace {

// ColPlate and ColModel are places in initGrid()'s list. ColKey lies beyond its 19 columns and
// depends on what setCarColumns() puts after them.
enum Col { ColPlate = 1, ColModel = 3, ColKey = 25 };

const QString kAllTab = QStringLiteral("     전 체     ");
const QString kUnpaidTab = QStringLiteral("      미 납     ");
// Shares the tab codes with the pay days, so it must never look like a number; listQuery()
// compares against it before it reads a day.
const QString kUnpaidTag = QStringLiteral("UNPAID");

// 할부총액, 납입금액, 잔여금액, 월할부금.
constexpr int kPanels = 4;

ListScreenSpec harbuSpec() {
    ListScreenSpec s = PurchaseSpec(
        QStringLiteral("B0005"), QStringLiteral("할부차량현황"),
        {QStringLiteral("차량번호"), QStringLiteral("모델명칭"), QStringLiteral("비고사항")}, true);
    s.summary.rightPanelsOnly = true; // the rows show without the summary right; the totals hide
    s.summary.statusWithRight = true; // and the status line keeps its text
    // The same constant goes to the base constructor, and summaryReads() writes panels 0 to 3; a
    // further total needs both.
    s.summary.panels = kPanels;
    return s;
}

} // namespace

frmCarHarbu::frmCarHarbu(QWidget* parent)
    : PurchaseListScreen(harbuSpec(),
                         {QStringLiteral("frmCarHarbu"), false, QStringLiteral("CarHarbu"), ColKey, ColPlate,
                          ColModel, kPanels},
                         parent) {
    setObjectName(QStringLiteral("frmCarHarbu"));
    addDays({QStringLiteral("- 일시검색 -"), QStringLiteral("할부시작일"), QStringLiteral("할부종료일"),
             QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    m_cbAgent = addCombo("CBAgent", {});
    m_cbAgent->setMinimumWidth(110);
    m_cbLender = addCombo("CbInSuCorp", {});
    m_cbLender->setMinimumWidth(110);
    // Qt emits activated only when the user picks an entry, so filling the combos in
    // activateFilters() starts no search.
    for (QComboBox* cb : {m_cbAgent, m_cbLender})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // nType is still empty here, because a caller can set it only on the finished object. Nothing
    // in this constructor may depend on the mode.
    Form_Load();
}

void frmCarHarbu::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    // The positions at the end cover the money columns, the remaining months, the rate and the
    // fee; they follow the order of this list.
    setCarColumns({{QStringLiteral("차량번호"), 10, c},
                   {QStringLiteral("분류"), 7, c},
                   {QStringLiteral("모델명"), 18, l, kBlue},
                   {QStringLiteral("할부원금"), 10, l, kYellow},
                   {QStringLiteral("할부개월"), 8, c},
                   {QStringLiteral("월지급일"), 8, c, kCream},
                   {QStringLiteral("월할부금"), 10, l, kYellow},
                   {QStringLiteral("납입개월"), 9, c, kBlue},
                   {QStringLiteral("납입금액"), 9, l, kBlue},
                   {QStringLiteral("잔여개월"), 8, l, kCream},
                   {QStringLiteral("잔여금액"), 8, l, kCream},
                   {QStringLiteral("할부기간"), 18, c},
                   {QStringLiteral("금리"), 6},
                   {QStringLiteral("수수료"), 6},
                   {QStringLiteral("소유"), 10, c},
                   {QStringLiteral("할부회사"), 10},
                   {QStringLiteral("전화번호"), 11},
                   {QStringLiteral("담당자"), 11},
                   {QStringLiteral("보증인"), 11}},
                  true, 3, {4, 7, 9, 10, 11, 13, 14});
}

void frmCarHarbu::activateFilters() {
    QList<QPair<QString, QString>> tabs{{kAllTab, QString()}};
    // Outside pay-day mode the whole list is the single tab, and its empty code sets neither
    // filter in listQuery().
    if (payDayMode()) {
        tabs << qMakePair(kUnpaidTab, kUnpaidTag);
        QStringList days;
        ReadPayDays(&days);
        for (const QString& d : days)
            tabs << qMakePair(QStringLiteral("    ") + d + QStringLiteral("일 납입   "), d);
    }
    replaceTabs(tabs);
    FillAgentCombo(m_cbAgent, QString(), QStringLiteral("-- 영업소 --"), false);
    FillBasicCombo(m_cbLender, QStringLiteral("13"), QString(), QStringLiteral(" - 할부사 -"));
}

ListQuery frmCarHarbu::listQuery() const {
    HarbuFilter f;
    fillFilter(&f);
    f.agentItem = chosen(m_cbAgent);
    f.lenderItem = chosen(m_cbLender);
    f.today = OfficeToday();
    const QString tag = currentTabCode();
    if (payDayMode() && tag == kUnpaidTag) {
        f.unpaid = true;
    } else if (payDayMode() && !tag.isEmpty()) {
        bool ok = false;
        // Reads up to two leading characters: "05" gives 5 and "25" gives 25. A code that is no
        // number leaves payDay unset, so the list is not narrowed by day.
        const int day = tag.left(2).toInt(&ok);
        if (ok)
            f.payDay = day;
    }
    return HarbuListQuery(f);
}

QList<ListSideRead> frmCarHarbu::summaryReads() {
    // The paid and the remaining money are parts of the principals; what the listed cars pay a
    // month (on a pay-day tab, what falls due that day) is a panel of its own, named so.
    return {{HarbuTotalsStatement(listQuery()), [this](const DbRecordset& rs) {
                 HarbuTotals t;
                 // On a failed read the four panels keep their text, rather than showing
                 // half-filled totals.
                 if (!HarbuTotalsFrom(rs, &t))
                     return;
                 setSummary(0, QStringLiteral("할부총액 : ") + Grouped(t.principal) + QStringLiteral(" 원"));
                 setSummary(1, QStringLiteral("납입금액 : ") + Grouped(t.paid) + QStringLiteral(" 원"));
                 setSummary(2, QStringLiteral("잔여금액 : ") + Grouped(t.remaining) + QStringLiteral(" 원"));
                 setSummary(3, QStringLiteral("월할부금 : ") + Grouped(t.monthly) + QStringLiteral(" 원"));
             }}};
}
