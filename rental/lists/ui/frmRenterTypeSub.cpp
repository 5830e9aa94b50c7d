/*
 * Sets up the window for the day's dispatches and returns, with one tab for each list and a second
 * pair for the late ones. The constructor gives the layout to RentDayList, adds the controls, and
 * calls Form_Load() once they are in place. Both the list and the counters are built from
 * filter(), which gathers the controls, the session's branch and the office clock afresh on each
 * call. A tab change renames the window and resets the date kind, so the next filter() starts
 * without one.
 */
#include "rental/lists/ui/frmRenterTypeSub.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/screens/StatusLine.h"
#include "rental/lists/ui/ColumnView.h"
#include "rental/lists/ui/RentColumns.h"
#include "rental/lists/DayListStore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

namespace {

// Goes both to the base class and to UseColView(), so the two must keep naming the same column
// view.
constexpr int kViewType = 3;
const QString kTitle = QStringLiteral("금일배차");
const QString kCarTypeFirst = QStringLiteral("  - 차량모델 - ");
const QString kAgentFirst = QStringLiteral("   - 영업소   - ");
const QString kCorpFirst = QStringLiteral("   - 거래처   - ");

// Turns a padded tab caption such as "       금일배차      " into "금일배차" for headings.
QString plainCaption(const QString& caption) {
    QString out = caption.trimmed();
    out.remove(QLatin1Char(' '));
    return out;
}

ListScreenSpec dispatchSpec() {
    ListScreenSpec s;
    // Equals the plain caption of the first tab, so the heading fits before tabChanged() has run.
    s.title = kTitle;
    s.panelText = kTitle;
    s.search.fields = ContractSearchFields();
    s.buttons = {{1, QStringLiteral("확인(F3)")},  {3, QStringLiteral("엑셀(F6)")},  {4, QStringLiteral("계 약 서")},
                 {9, QStringLiteral("청 구 서")},  {10, QStringLiteral("최 고 서")}, {7, QStringLiteral("문자발송")},
                 {11, QStringLiteral("보기설정")}, {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("       금일배차      "), QStringLiteral("       금일반납      "),
                       QStringLiteral("       배차지연      "), QStringLiteral("       반납지연      ")};
    s.summary.panels = 8;
    return s;
}

} // namespace

frmRenterTypeSub::frmRenterTypeSub(QWidget* parent)
    : RentDayList(dispatchSpec(), {QStringLiteral("frmRenterTypeSub"), kViewType}, &nLastRow, parent) {
    setObjectName(QStringLiteral("frmRenterTypeSub"));
    m_cbCarType = addCombo(QStringLiteral("CbCarType"), {kCarTypeFirst});
    addBranchCombo(kAgentFirst);
    m_cbCorp = addCombo(QStringLiteral("CbCorp"), {kCorpFirst});
    m_cbCorp->setMinimumWidth(110);
    // The numbers are stored with the entries, but filter() sends the position instead. Reordering
    // these entries therefore changes what the query receives.
    m_cbOrderType = addCombo(QStringLiteral("CbOrderType"),
                             {QStringLiteral("  - 운행상태  - "), QStringLiteral("접수"), QStringLiteral("운행중")},
                             {999, 0, 2});
    m_cbDays = addCombo(QStringLiteral("CbDays"),
                        {QStringLiteral("- 일시검색 -"), QStringLiteral("대여예정일"), QStringLiteral("반납예정일"),
                         QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    addDays(m_dtp);
    // Dispatches on the first line, returns on the second.
    arrangeCounters(8, 2, false);
    // The model, branch, partner and state search at once; the date kind and days wait for a search.
    for (QComboBox* cb : {m_cbCarType, m_cbAgent, m_cbCorp, m_cbOrderType})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    Form_Load();
}

void frmRenterTypeSub::UseColView() {
    UseColumnView(grid(), kViewType);
}

// The partner list is filled here as well, under the same heading the constructor gave it, since
// fillModelsAndBranches() is not handed that combo.
void frmRenterTypeSub::activateFilters() {
    fillModelsAndBranches(kCarTypeFirst, kAgentFirst);
    FillCorpCombo(m_cbCorp, QString(), kCorpFirst);
}

void frmRenterTypeSub::tabChanged(int tab) {
    // Four windows of one form side by side: each is headed by its tab, the panel as the caption.
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("TabControl"))) {
        setTitle(plainCaption(tabs->tabText(tab)));
        setPanelText(plainCaption(tabs->tabText(tab)));
    }
    // The date choice starts over on every tab, before the tab's search.
    BusyGuard busy(this);
    // Only the date kind goes back to its heading; the two day fields keep their values. The
    // change is made in code, so it emits no activated signal.
    m_cbDays->setCurrentIndex(0);
}

// The call that returns the SQL also fills st.params, so text and values come from one filter and
// must stay together.
QList<ListSideRead> frmRenterTypeSub::summaryReads() {
    SqlStatement st;
    st.sql = DispatchCountersSql(filter(), &st.params);
    return {counterRead(st, DispatchCountersFrom, DispatchCounterCaption)};
}

DispatchFilter frmRenterTypeSub::filter() const {
    DispatchFilter f;
    f.search = {searchField(), searchText()};
    f.tab = currentTab();
    // A position, not a code: 접수 gives 1 although its stored number is 0, and 운행중 gives 2. With
    // nothing selected, -1 becomes 0.
    f.state = qMax(0, m_cbOrderType->currentIndex());
    f.days = qMax(0, m_cbDays->currentIndex());
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    f.carSubId = chosen(m_cbCarType);
    f.agentItem = chosen(m_cbAgent);
    f.corpCd = chosen(m_cbCorp);
    f.agentCd = gAgentCd;
    // The clock is read once so that day and hour belong to the same moment. Two reads around
    // midnight could pair the old day with hour 0.
    const QDateTime now = OfficeNow();
    f.today = now.date();
    f.hour = now.time().hour();
    f.dateStyle = GetStpType5();
    return f;
}

ListQuery frmRenterTypeSub::listQuery() const {
    return DispatchListQuery(filter());
}
