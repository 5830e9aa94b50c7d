/*
 * Shows sales by the lines of a period, with the kind of period chosen through setPType. m_kind
 * and m_period determine the caption, the grid's lines and the query, so they are set before the
 * grid is laid out. Sp_ShowDaySum reads the records, arranges them in m_rows in the order of the
 * laid-out lines and copies them to the grid. The drill-down later uses m_rows to tell whether a
 * line has figures.
 */
#include "reports/ui/frmRentDaybyDaySum.h"

#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace {


} // namespace

frmRentDaybyDaySum::frmRentDaybyDaySum(QWidget* parent)
    : ReportOf(QStringLiteral("frmRentDaybyDaySum"), DaySumTitle(DaySumKind::Daily), parent) {
    // Its export carries both header rows.
    setTwoHeaderRows(true);
    watchKeys();
    setPType(0);
}

// Types 0 to 3 map to a kind; others, such as -1 or 4, fall back to Daily. A call also resets the
// period to today, even if the kind stays the same.
void frmRentDaybyDaySum::setPType(int type) {
    BusyGuard busy(this);
    m_kind = type >= 0 && type <= 3 ? DaySumKind(type) : DaySumKind::Daily;
    setWindowTitle(DaySumTitle(m_kind));
    m_frame.list.panel1->setText(DaySumTitle(m_kind));
    const bool hourly = m_kind == DaySumKind::Hourly;
    m_frame.optType[0]->setEnabled(!hourly);
    // The first option is disabled for the hourly kind, so the third is checked in its place.
    // Going back to another kind enables the first again but leaves the third checked.
    if (hourly)
        m_frame.optType[2]->setChecked(true);
    m_period = OfficeToday();
    showPeriod();
    SetDaySumSpread();
}

void frmRentDaybyDaySum::showPeriod() {
    // The qualifier is needed: this class's showPeriod() without arguments hides the base method
    // of the same name.
    ReportWindow::showPeriod(PeriodCaption(m_kind, m_period), PeriodKey(m_kind, m_period));
}

DaySumQuery frmRentDaybyDaySum::query() const {
    DaySumQuery q;
    q.kind = m_kind;
    q.period = m_period;
    q.basis = DateBasis(checkedBasis(int(DateBasis::Return)));
    q.tab = chosenBranch();
    q.userAgentCd = gAgentCd;
    return q;
}

void frmRentDaybyDaySum::SetDaySumSpread() {
    SpreadGrid* g = grid();
    const GridLayout layout(this, RowKeyCol, 15); // rows of 20 pixels
    g->setColWidthChars(1, m_kind == DaySumKind::Weekly ? 24 : 9);
    const QList<DaySumLine> lines = DaySumLines(m_kind, m_period);
    std::vector<ReportRow> rows;
    // One more than the lines, leaving room for the totals row.
    rows.reserve(size_t(lines.size()) + 1);
    for (const DaySumLine& line : lines)
        rows.push_back({line.label, line.key, QString(), line.fore});
    layout.showRows({RowKeyCol, RowKeyCol}, std::move(rows));
    for (int c : {2, 3, RowKeyCol})
        HideCol(g, c);
    g->setColsFrozen(1);
    // The old figures belong to the previous lines. Once they are cleared, the drill-down treats
    // the lines as unfilled until the next read.
    m_rows.clear();
}

void frmRentDaybyDaySum::Sp_ShowDaySum() {
    const Reading reading(this);
    QList<DaySumRecord> records;
    if (!ReadDaySum(query(), &records))
        return;
    m_rows = DaySumRows(m_kind, m_period, records);
    const SalesFigures totals = DaySumTotals(m_rows);
    if (ReportRows* shown = shownRows()) {
        // The last grid row holds the totals and is left out: with 31 days the grid has 32 rows
        // and r stops at 30.
        for (int r = 0; r < m_rows.size() && r < shown->size() - 1; ++r) {
            if (!m_rows[r].filled)
                continue;
            ReportRow& line = shown->edit(r);
            line.filled = true;
            line.figures = m_rows[r].figures;
            line.rate = m_rows[r].rate();
        }
    }
    placeTotals(totals);
    SetStatusBarInfo(windowTitle(), records.size());
    showTotal(totals);
}

bool frmRentDaybyDaySum::movePeriod(int index) {
    const std::optional<QDate> moved = MovePeriod(m_kind, m_period, index);
    // Without a new date nothing has been changed yet, so the period and its caption stay as they
    // were.
    if (!moved)
        return false;
    BusyGuard busy(this);
    m_period = *moved;
    showPeriod();
    m_frame.list.tabs->setTabText(0,
                                  QStringLiteral("    ") + m_frame.plMonth->text() + QStringLiteral("    "));
    return true;
}

void frmRentDaybyDaySum::drillDown() {
    if (!CanRead(module()))
        return;
    // The line the active row was laid out as: a header click may have sorted the rows.
    const int row = shownRows() ? shownRows()->lineAt(grid()->activeRow()) : 0;
    const bool filled = row >= 1 && row <= m_rows.size() && m_rows[row - 1].filled;
    const DrillCondition terms = DaySumDrillTerms(m_kind, query().basis, query().tab, gAgentCd, m_period, row, filled);
    // Empty terms mean there is nothing to open for this line.
    if (!terms.isEmpty())
        openDrill(terms);
}
