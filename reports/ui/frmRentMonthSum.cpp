/*
 * Shows a year of sales in twelve month rows with a totals row beneath, and opens the contracts
 * behind a month. SetMonthSumSpread lays out the rows without figures; Sp_ShowMonthSum then reads
 * the records and writes each into the row of its month, so the layout has to come first. The
 * records stay in m_records, where drillDown looks up whether the chosen month had one.
 */
#include "reports/ui/frmRentMonthSum.h"

#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

namespace {

const QString kTitle = QStringLiteral("월별 매출현황");
constexpr int kGapCol = 40;
constexpr int kColCount = 41;
// Counted from 1: months 1 to 12 take rows 1 to 12, so a month's number is also its row.
constexpr int kTotalRow = 13;

} // namespace

frmRentMonthSum::frmRentMonthSum(QWidget* parent)
    : ReportOf(QStringLiteral("frmRentMonthSum"), kTitle, parent) {
    setBranchesByStatus(true);
    useYearMoves();
    addBasis(QStringLiteral("청구월 기준"));
    addBasis(QStringLiteral("입금월 기준"));
    watchKeys();
    BusyGuard busy(this);
    m_year = OfficeToday().year();
    showYear(m_year);
    SetMonthSumSpread();
}

MonthBasis frmRentMonthSum::basis() const {
    return MonthBasis(checkedBasis(int(MonthBasis::Return)));
}

MonthSumQuery frmRentMonthSum::query() const {
    MonthSumQuery q;
    q.basis = basis();
    q.year = m_year;
    q.tab = chosenBranch();
    q.userAgentCd = gAgentCd;
    return q;
}

void frmRentMonthSum::SetMonthSumSpread() {
    SpreadGrid* g = grid();
    const GridLayout layout(this, kColCount, 13.5); // rows of 18 pixels
    SpreadModel* s = layout.sheet();
    s->setHeaderText(1, 1, QStringLiteral("/"));
    if (basis() == MonthBasis::Statement)
        SetBilledHeaders(s);
    s->addHeaderSpan(1, kGapCol, 2, 1);
    s->setHeaderText(1, kGapCol, QStringLiteral("운행시간"));
    g->setColWidthChars(kGapCol, 11);
    SetColAlign(g, kGapCol, Spread::AlignCenter);
    // The 0 stands where a report with codes names its key column: a month is found by its
    // position alone.
    layout.showRows({kColCount, 0, kGapCol}, MonthRows(kTotalRow - 1));
    for (int c : {2, 3, kColCount})
        HideCol(g, c);
    keepRateView();
    g->setColsFrozen(1);
    // The old records no longer match the new rows; until the next read drillDown counts no month
    // as filled.
    m_records.clear();
}

void frmRentMonthSum::Sp_ShowMonthSum() {
    const Reading reading(this);
    QList<MonthSumRecord> records;
    if (!ReadMonthSum(query(), &records))
        return;
    m_records = records;
    const SalesFigures totals = MonthSumTotals(records);
    if (ReportRows* shown = shownRows()) {
        for (const MonthSumRecord& r : std::as_const(records)) {
            // Month 1 goes to index 0 and month 12 to index 11; 0 would give index -1, and 13 the
            // totals row.
            if (r.month < 1 || r.month >= kTotalRow)
                continue;
            ReportRow& line = shown->edit(r.month - 1);
            line.filled = true;
            line.figures = r.figures;
            line.rate = r.rate();
            line.note = r.gap;
        }
    }
    placeTotals(totals);
    SetStatusBarInfo(windowTitle(), records.size());
    showTotal(totals);
}

void frmRentMonthSum::drillDown() {
    const MonthBasis b = basis();
    if (b == MonthBasis::Statement) {
        MsgBox(QStringLiteral("청구월 기준 : 청구현황은 발행하신 거래명세서 관리에서 확인이 가능합니다.!!!"),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("청구현황"));
        return;
    }
    if (b == MonthBasis::Payment) {
        refusePaidBasisDrill();
        return;
    }
    // The month the active row was laid out as: a header click may have sorted the rows.
    const int shown = grid()->activeRow();
    const int row = shownRows() ? shownRows()->lineAt(shown) : 0;
    bool filled = false;
    for (const MonthSumRecord& r : m_records)
        filled = filled || r.month == row;
    // The record is matched by month, the cell read by shown position: with March sorted to the
    // top, row is 3 and shown is 1.
    filled = filled && !grid()->sheet()->text(FirstMeasureCol, shown).trimmed().isEmpty();
    // Statement and Payment have returned above, so neither reaches this cast to DateBasis.
    const DrillCondition terms = MonthSumDrillTerms(DateBasis(int(b)), query().tab, gAgentCd, m_year, row, filled);
    if (!terms.isEmpty())
        openDrill(terms);
}
