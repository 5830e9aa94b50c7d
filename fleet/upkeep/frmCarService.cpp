/*
 * Builds the screen that lists vehicle inspections, with a kind tab, a branch, a day kind and a
 * period as its filters. The constructor sets up the filter widgets before loading the form, and
 * listQuery turns their state into one InspectionListFilter. tailRead sums under the conditions of
 * that same query, and its single result feeds both the totals row and the two summary panels. The
 * totals row is known by the label in its key cell, which rowRules looks for to colour it. Opening
 * the car comes from the UpkeepList base through button 0.
 */
#include "fleet/upkeep/frmCarService.h"

#include "core/DBConnect.h"
#include "core/OfficeClock.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/SpreadModel.h"
#include "fleet/upkeep/InspectionStore.h"
#include "fleet/upkeep/UpkeepControls.h"
#include "widgets/ComboFillers.h"
#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <utility>

namespace {

const QString kModule = QStringLiteral("B0004");

ListScreenSpec serviceSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("차량 점검내역");
    s.searchFields = {QStringLiteral("차량번호"), QStringLiteral("메모사항")};
    s.buttons = {{0, QStringLiteral("차량정보")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    // The position of a tab is its meaning: listQuery sends the tab number less one as the
    // inspection kind, so a tab added or moved here shifts the kinds that are searched.
    s.tabs = {QStringLiteral("     전 체     "), QStringLiteral("    연장검사    "), QStringLiteral("    정기검사    "),
              QStringLiteral("    정밀검사    "), QStringLiteral("    정기점검    "), QStringLiteral("    기타점검    ")};
    s.startTab = 0;
    s.sumRightGates = true;
    s.sumRightPanelsOnly = true; // without the summary right the rows and the totals row still show
    s.activateOpens = true;
    s.summaryCount = 2;
    s.editTitle = QStringLiteral("정기점검 수정");
    s.deleteTitle = QStringLiteral("점검내역 삭제");
    s.nameCol = HistColKind;
    s.deleteAsk = QStringLiteral("검사에 점검내역을 삭제하시겠습니까.?");
    // Button 0 is the screen's own, handled in screenButton, and a double click on a row runs it
    // too.
    s.ownButtons = {0};
    return s;
}

// The English locale is fixed so that the grouping does not follow the machine's settings: 1234567
// gives "1,234,567".
QString grouped(qint64 n) {
    return QLocale(QLocale::English).toString(n);
}

} // namespace

// Both the text the user reads and the mark that tells the totals row from a record, so tailRead
// and rowRules must take it from here.
QString frmCarService::tailLabel() {
    return QStringLiteral("               --  합   계  -- ");
}

frmCarService::frmCarService(QWidget* parent)
    : UpkeepList(serviceSpec(), HistColCar, QStringLiteral("Change"), parent) {
    setObjectName(QStringLiteral("frmCarService"));
    QHBoxLayout* bar = filterBar();
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    m_cbAgent->setMinimumContentsLength(8);
    m_cbAgent->addItem(QStringLiteral(" ---  영업소 ---"));
    // Inserting at count() - 1 puts the widget before the bar's last item, so the filters stand
    // left to right in the order they are added.
    bar->insertWidget(bar->count() - 1, m_cbAgent);
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    // listQuery passes the index of the chosen item on as the day kind, so the order of these
    // items must stay in step with what the query expects.
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("검사일시"), QStringLiteral("다음예정일"),
                        QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    m_cbDays->setCurrentIndex(1);
    bar->insertWidget(bar->count() - 1, m_cbDays);
    const auto [from, to] = UpkeepMonth(OfficeToday());
    AddPeriodPickers(this, bar, from, to, m_dtp);
    // The activated signal comes from a choice by the user and not from a change made in code, so
    // refilling the combo does not start a search.
    connect(m_cbAgent, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // listQuery reads the combos and both date pickers without a null check, so they have to exist
    // before anything can search.
    Form_Load();
    doubleClickOpensCar();
    // These texts stay until a search finds rows, because showTotals returns early on an empty
    // result.
    setSummary(0, QStringLiteral("내역없음"));
    setSummary(1, QStringLiteral("내역없음"));
}

// The order of the entries fixes the column numbers that HistColKey, HistColCar and HistColAmount
// stand for, so an entry inserted here means changing those constants and the selected columns as
// well.
void frmCarService::initGrid() {
    setColumns({{QString(), 0, Spread::AlignLeft, 0, true},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("차량번호"), 12, Spread::AlignCenter},
                {QStringLiteral("모델명"), 18, Spread::AlignLeft, RGB(241, 243, 250)},
                {QStringLiteral("소유"), 8, Spread::AlignCenter},
                {QStringLiteral("검사항목"), 10, Spread::AlignCenter, RGB(252, 250, 243)},
                {QStringLiteral("검사주기"), 10, Spread::AlignCenter},
                {QStringLiteral("검사일"), 10, Spread::AlignCenter, RGB(255, 255, 214)},
                {QStringLiteral("다음예정일"), 10, Spread::AlignCenter, RGB(241, 243, 250)},
                {QStringLiteral("검사비용"), 10, Spread::AlignRight, RGB(232, 236, 243)},
                {QStringLiteral("검사결과"), 40},
                {QStringLiteral("등록자"), 9, Spread::AlignCenter},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, Spread::AlignCenter},
                {QStringLiteral("수정일시"), 18}},
               18, 20);
    SetColNum(grid(), HistColAmount);
    // The four are the two zero-width columns, the car number and the model, so the last two stay
    // in view while the rest scrolls sideways.
    grid()->setColsFrozen(4);
}

ListQuery frmCarService::listQuery() const {
    InspectionListFilter f;
    f.text = searchText();
    f.field = searchField();
    // Tab 0 (all) gives -1, tab 1 gives 0, and so on up to tab 5, which gives 4.
    f.kind = currentTab() - 1;
    // Item 0 is the combo's heading and no branch, so the filter's branch then keeps its default.
    if (m_cbAgent->currentIndex() > 0)
        f.branch = m_cbAgent->currentData();
    f.userAgentCd = gAgentCd;
    f.days = m_cbDays->currentIndex();
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    return InspectionListQuery(f);
}

QList<SpreadRowRule> frmCarService::rowRules() const {
    SpreadRowRule tail;
    tail.col = -1;
    // A record's key is a number, as deleteRecord's conversion shows, so the label cannot match a
    // record's row.
    tail.when = [](const SpreadRow& row) { return row.text(HistColKey) == tailLabel(); };
    tail.back = RGB(204, 255, 204);
    return {tail};
}

ListTailRead frmCarService::tailRead(const ListQuery& q) {
    const InspectionSumStatement st = InspectionSumSql(q);
    return {{st.sql, st.params}, [this](const DbRecordset& rs) {
                // One statement gives the totals row and the panels' count and total.
                const InspectionTotals totals = InspectionTotalsOf(rs);
                showTotals(totals);
                // The list counts from 0 and the HistCol constants from 1, hence the - 1 in both
                // assignments below.
                QVariantList values(HistColCount);
                values[HistColKey - 1] = tailLabel();
                values[HistColAmount - 1] = totals.amount;
                return ListTailRow{values, 6};
            }};
}

void frmCarService::afterFill() {
    // Without the summary right the panels hide; the rows and the totals row still show.
    if (!CanReadSum(kModule)) {
        // Nothing here shows the panels again, so once hidden they stay so through later searches.
        for (int i = 0; i < 2; ++i) {
            if (QWidget* p = findChild<QWidget*>(QStringLiteral("PlMain_%1").arg(i)))
                p->hide();
        }
    }
}

void frmCarService::showTotals(const InspectionTotals& totals) {
    // The panels show the last search that found rows; an empty one leaves them as they were.
    if (!CanReadSum(kModule) || totals.count <= 0)
        return;
    setSummary(0, QStringLiteral("검사내역 : ") + grouped(totals.count) + QStringLiteral(" 번"));
    setSummary(1, QStringLiteral("비용합계 : ") + grouped(totals.amount) + QStringLiteral(" 원"));
}

WriteResult frmCarService::deleteRecord(const QString& key) {
    return DeleteInspection(key.toInt());
}

void frmCarService::screenButton(int index) {
    if (index == 0)
        openCar();
}

// Until this runs the combo holds just its heading, so a search before it is not narrowed by a
// chosen branch.
void frmCarService::activateFilters() {
    FillAgentCombo(m_cbAgent, QString(), QStringLiteral(" ---  영업소 ---"), false);
}
