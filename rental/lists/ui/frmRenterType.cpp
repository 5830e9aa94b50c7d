/*
 * Sets up the list window that shows rentals of one type per tab and turns its controls into the
 * query behind the list. The constructor passes the fixed layout to RentDayList, adds the combos
 * and date fields, and calls Form_Load() last, when all of them exist. The overrides then supply
 * the base class: listQuery() reads the controls through filter(), while the counters are asked
 * with the session's branch alone.
 */
#include "rental/lists/ui/frmRenterType.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/lists/DayListStore.h"
#include "rental/lists/ui/RentColumns.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

namespace {

const QString kCarTypeFirst = QStringLiteral(" ---- 차량 모델 ----");
const QString kAgentFirst = QStringLiteral("  --- 영업소 --- ");

// Drops the padding and the spaces inside a caption before adding the suffix, so "        일  반
// " becomes "일반현황".
QString tabTitle(const QString& caption) {
    QString out = caption.trimmed();
    out.remove(QLatin1Char(' '));
    return out + QStringLiteral("현황");
}

// The setting chooses the label of the first search kind. Values other than "0" and "3", an empty
// one included, take the last label.
QString firstSearchKind() {
    const QString s = GetStpType2().trimmed();
    return s == u"0" ? QStringLiteral("운전자명") : s == u"3" ? QStringLiteral("운") : QStringLiteral("예약자명");
}

ListScreenSpec rentTypeSpec() {
    ListScreenSpec s;
    s.tabs.captions = {QStringLiteral("       임시운행      "), QStringLiteral("        일  반       "),
                       QStringLiteral("        중  기       "), QStringLiteral("        장  기       "),
                       QStringLiteral("       보험대차      ")};
    // Matches the first tab; tabChanged() replaces it when the tab changes.
    s.title = tabTitle(s.tabs.captions[0]);
    s.panelText = QStringLiteral("대여현황");
    s.search.fields = ContractSearchFields(firstSearchKind());
    s.buttons = {{1, QStringLiteral("확인(F3)")},  {3, QStringLiteral("엑셀(F6)")},  {4, QStringLiteral("계 약 서")},
                 {9, QStringLiteral("청 구 서")},  {10, QStringLiteral("최 고 서")}, {7, QStringLiteral("문자발송")},
                 {5, QStringLiteral("닫기(E)")}};
    s.summary.panels = 6;
    // Without the summary right the counters keep their captions and the list still reads.
    s.summary.rightPanelsOnly = true;
    return s;
}

} // namespace

// The base class receives the address of mLastRow before that member is initialised. Its
// constructor may keep the pointer, but a value written there would be overwritten by the member's
// initial 0.
frmRenterType::frmRenterType(QWidget* parent)
    : RentDayList(rentTypeSpec(), {QStringLiteral("frmRenterType"), 0}, &mLastRow, parent) {
    setObjectName(QStringLiteral("frmRenterType"));
    m_cbDays = addCombo(QStringLiteral("CbDays"),
                        {QStringLiteral("- 일시검색 -"), QStringLiteral("배차일시"), QStringLiteral("반납일시"),
                         QStringLiteral("대여예정일"), QStringLiteral("반납예정일"), QStringLiteral("등록일시"),
                         QStringLiteral("수정일시")});
    addDays(m_dtp);
    m_cbCarType = addCombo(QStringLiteral("CbCarType"), {kCarTypeFirst});
    // The numbers are the state codes stored with the entries. The heading's 999 never reaches the
    // query, because filter() skips position 0.
    m_cbOrderType = addCombo(QStringLiteral("CbOrderType"),
                             {QStringLiteral(" -- 운행상태 --"), QStringLiteral("운행중"), QStringLiteral("반납처리"),
                              QStringLiteral("대여완료")},
                             {999, 2, 3, 4});
    // Position 1 carries code 2, so filter() sends state "2" until another entry is picked.
    m_cbOrderType->setCurrentIndex(1);
    addBranchCombo(kAgentFirst);
    // In columns of two: the whole, then temporary and general, medium and long, replacements.
    arrangeCounters(6, 2, true);
    // QComboBox emits activated on a user's choice and not on a change made in code, so setting an
    // index here starts no search.
    for (QComboBox* cb : {m_cbCarType, m_cbOrderType, m_cbAgent})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    Form_Load();
}

void frmRenterType::activateFilters() {
    fillModelsAndBranches(kCarTypeFirst, kAgentFirst);
}

void frmRenterType::tabChanged(int tab) {
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("TabControl")))
        setTitle(tabTitle(tabs->tabText(tab)));
}

// Takes nothing from filter(): picking a model or a state changes the list's query but not the
// counters' statement.
QList<ListSideRead> frmRenterType::summaryReads() {
    return {counterRead(RentTypeCountersStatement(gAgentCd), RentTypeCountersFrom, RentTypeCounterCaption)};
}

RentTypeFilter frmRenterType::filter() const {
    RentTypeFilter f;
    f.search = {searchField(), searchText()};
    // currentIndex() is -1 when nothing is selected; that counts as position 0, the heading that
    // names no date.
    f.days = qMax(0, m_cbDays->currentIndex());
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    f.carSubId = chosen(m_cbCarType);
    if (m_cbOrderType->currentIndex() > 0)
        f.state = QString::number(m_cbOrderType->currentData().toInt());
    f.rentType = RentTypeOfTab(currentTab());
    // The branch picked in the combo and the session's own branch travel as separate values, so
    // neither replaces the other.
    f.agentItem = chosen(m_cbAgent);
    f.agentCd = gAgentCd;
    f.dateStyle = GetStpType5();
    return f;
}

ListQuery frmRenterType::listQuery() const {
    return RentTypeListQuery(filter());
}
