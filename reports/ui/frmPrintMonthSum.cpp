/*
 * Shows a year of issued statements by month and opens the rentals behind one month. The
 * constructor sets the year and lays out the empty grid; ShowStatementSum then fills the month
 * rows and totals from the records that query() selects. Printing uses the same query(), so it
 * follows the year and tab chosen at that moment rather than the grid's contents. The drill-down
 * reads the month's order ids first and passes them on as the condition.
 */
#include "reports/ui/frmPrintMonthSum.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString kTitle = QStringLiteral("명세서 발행현황");
constexpr int kColCount = 40;
constexpr int kNoRentalCol = 40; // the lines that name no rental, after the rate
// Rows 1 to 12 are the months, so this row also serves as the upper bound when a month or a
// clicked line is checked.
constexpr int kTotalRow = 13;

} // namespace

frmPrintMonthSum::frmPrintMonthSum(QWidget* parent)
    : ReportOf(QStringLiteral("frmPrintMonthSum"), kTitle, parent) {
    setBranchesByStatus(true);
    ListFrame& f = m_frame.list;
    // A year back and on; the statement date alone decides, so there is no basis and no rate view.
    useYearMoves();
    m_frame.plMonth->setMaximumWidth(150);
    for (QRadioButton* opt : m_frame.optType)
        opt->hide();
    m_frame.chkRate->hide();
    // The search button keeps its size where the bar has nothing else to show.
    f.filterBar->insertStretch(f.filterBar->indexOf(f.btnSerch), 1);
    watchKeys();
    // Keeps the window marked busy until the constructor ends, while the year is shown and the
    // grid laid out.
    BusyGuard busy(this);
    m_year = OfficeToday().year();
    showYear(m_year);
    InitSumSpread();
}

PrintMonthSumQuery frmPrintMonthSum::query() const {
    PrintMonthSumQuery q;
    q.year = m_year;
    q.tab = chosenBranch();
    q.userAgentCd = gAgentCd;
    return q;
}

void frmPrintMonthSum::InitSumSpread() {
    SpreadGrid* g = grid();
    const GridLayout layout(this, kColCount, 13.5); // rows of 18 pixels
    SpreadModel* s = layout.sheet();
    s->setHeaderText(1, 1, QStringLiteral("/"));
    SetBilledHeaders(s);
    s->addHeaderSpan(1, kNoRentalCol, 2, 1);
    s->setHeaderText(1, kNoRentalCol, QStringLiteral("대여없는 청구"));
    g->setColWidthChars(kNoRentalCol, 11);
    SetColNum(g, kNoRentalCol);
    layout.showRows({kColCount, 0, 0, kNoRentalCol}, MonthRows(kTotalRow - 1));
    for (int c : {2, 3})
        HideCol(g, c);
    g->setColsFrozen(1);
}

void frmPrintMonthSum::ShowStatementSum() {
    const Reading reading(this);
    QList<PrintMonthSumRecord> records;
    if (!ReadPrintMonthSum(query(), &records))
        return;
    ReportRows* shown = shownRows();
    SalesFigures totals;
    qint64 noRental = 0;
    // Month 3 goes to index 2, the third row. A month outside 1 to 12 gets no row but still counts
    // in the totals, and a month without a record keeps its empty row.
    for (const PrintMonthSumRecord& r : std::as_const(records)) {
        if (shown && r.month >= 1 && r.month < kTotalRow) {
            ReportRow& line = shown->edit(r.month - 1);
            line.filled = true;
            line.figures = r.figures;
            line.rate = r.rate();
            line.extra = r.noRental;
        }
        totals.addExact(r.figures);
        noRental += r.noRental;
    }
    placeTotals(totals, noRental);
    SetStatusBarInfo(windowTitle(), records.size());
    showTotal(totals);
}

// The first two choices have fixed words; a branch is named by its tab's text, without the padding
// around it.
QString frmPrintMonthSum::branchCaption() const {
    switch (chosenBranch().kind) {
    case BranchChoice::All:
        return QStringLiteral("전체");
    case BranchChoice::HeadOffice:
        return QStringLiteral("본사");
    default:
        return m_frame.list.tabs->tabText(m_frame.list.tabs->currentIndex()).trimmed();
    }
}

// Returns true even when the print right is missing and nothing was printed.
bool frmPrintMonthSum::printReport() {
    if (CanPrint(module()))
        PrintMonthSumReport(query(), branchCaption());
    return true;
}

void frmPrintMonthSum::drillDown() {
    // The month the active row was laid out as: a header click may have sorted the rows.
    const int row = shownRows() ? shownRows()->lineAt(grid()->activeRow()) : 0;
    // Stops on the totals row, and on 0, which also stands for a grid without rows.
    if (row < 1 || row >= kTotalRow)
        return;
    QStringList ids;
    bool read = false;
    // The second OpenDB() runs only if the first fails. If both fail, read stays false and the
    // method ends without a message; the message below is for a read that worked but found no
    // rentals.
    if (OpenDB() || OpenDB())
        read = ReadMonthStatementOrders(m_year, row, chosenBranch(), gAgentCd, &ids);
    CloseDB();
    if (!read)
        return;
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("명세서 집계 : 해당월에 대여된 내역이 없습니다. 확인하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("대여 상세보기"));
        return;
    }
    openDrill(PrintMonthDrillTerms(ids, chosenBranch(), gAgentCd));
}
