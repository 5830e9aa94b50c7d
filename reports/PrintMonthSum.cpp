/*
 * Prints the statements issued in a year, month by month, into a workbook template, and finds the
 * rentals behind one month. PrintMonthSumJob ties the print together: its read step runs the
 * grouped statement into a shared list, and its fill step writes that list and the totals into
 * cells. For the drill-down, ReadMonthStatementOrders collects the rental keys of a month and
 * PrintMonthDrillTerms wraps them as terms. The SQL names its columns as the shared figure reader
 * expects them, so the names must change together.
 */
#include "reports/PrintMonthSum.h"

#include "core/db/DBConnect.h"
#include "reports/DaySumStore.h"
#include "reports/MonthSum.h"
#include "reports/RentSum.h"

#include <QDate>
#include <memory>

namespace {

// Four digits with leading zeros, so that year 987 gives "0987" and compares rightly with the text
// dates.
QString YearText(int year) { return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')); }

// The statement works in stages: R joins statements, lines and rentals, L decides what each line
// counts for, K keeps the chosen branches, and B sums the payments of the rentals left. With a
// live rental's line of 100,000, a line without a rental of 30,000 and 40,000 paid, the total is
// 130,000, the part apart 30,000 and the owed amount 60,000. A rental without a status counts as
// not live.
QString BuildStatement() {
    QString items, sums;
    // Both lists run over payment types 2 to 16. The first makes a column per type for each
    // rental, the second adds those columns up for the month. A type without payments is null in
    // the first, hence the coalesce in the second. The overall paid sum has no type filter, so it
    // also takes in types outside this range.
    for (int i = 2; i <= 16; ++i) {
        items += QStringLiteral(", sum(Y.PaidAmt) FILTER (WHERE Y.PayType = '%1') AS PaidAmt%1").arg(i);
        sums += QStringLiteral(", coalesce(sum(B.PaidAmt%1), 0)::bigint AS TPaidAmt%1").arg(i);
    }
    // These count lines, while TotalCnt counts distinct statements: one statement with three lines
    // of live rentals is 1 there and 3 here. Lines without a live rental have a null SgCheck and
    // fall into no kind.
    QString kinds;
    for (int k = 0; k <= 4; ++k)
        kinds += QStringLiteral(", count(*) FILTER (WHERE K.SgCheck = '%1') AS SgCheckCnt%1, "
                                "coalesce(sum(K.OTAmt) FILTER (WHERE K.SgCheck = '%1'), 0)::bigint AS SgCheckAmt%1")
                     .arg(k);
    // Every statement of the year's months counts as issued, with or without lines. A line that
    // names a live rental brings that rental's figures and is the rental's branch's; a line of a
    // cancelled rental is in no sum (its statement still issued); the other lines (no rental, one
    // that is gone) bill their amount under the statement's own branch, with no rental figures, and
    // are summed apart: no payment can reach them, so what is owed leaves them out. A month key
    // that is no month of a date drops out. The payments are summed once per rental and added per
    // line.
    return QStringLiteral(
               "WITH R AS (SELECT left(M.EstDt, 7) AS nMonth, M.EstCd, M.AgentCd, S.OTAmt, A.OrderID, A.OrderStatus, "
               "A.OrderAgentCd, A.SgCheck, A.OrderDeMoney, A.OrderMoney, A.OrderRateAmt, "
               "coalesce(A.OrderStatus NOT IN ('1', '5'), false) AS Live "
               "FROM EstimateMst AS M LEFT JOIN EstimateSub AS S ON S.EstCd = M.EstCd "
               "LEFT JOIN RentOrder AS A ON A.OrderID = S.OrderID "
               "WHERE M.EstDt >= ? AND M.EstDt < ? AND M.EstDt ~ '^[0-9]{4}-(0[1-9]|1[0-2])'), "
               "L AS MATERIALIZED (SELECT R.nMonth, R.EstCd, "
               "CASE WHEN R.OrderID IS NOT NULL AND NOT R.Live THEN 0 ELSE coalesce(R.OTAmt, 0) END AS OTAmt, "
               "CASE WHEN R.Live THEN R.OrderID END AS OrderID, CASE WHEN R.Live THEN R.SgCheck END AS SgCheck, "
               "CASE WHEN R.Live THEN R.OrderDeMoney END AS OrderDeMoney, "
               "CASE WHEN R.Live THEN R.OrderMoney END AS OrderMoney, "
               "CASE WHEN R.Live THEN R.OrderRateAmt END AS OrderRateAmt, "
               "CASE WHEN R.Live THEN R.OrderAgentCd ELSE R.AgentCd END AS Branch, "
               "CASE WHEN R.OrderID IS NULL THEN coalesce(R.OTAmt, 0) ELSE 0 END AS NoRentalAmt FROM R), "
               "K AS MATERIALIZED (SELECT * FROM L WHERE (?::int <> 1 OR L.Branch IS NULL) "
               "AND (?::int <> 2 OR L.Branch = ?::int) AND (?::int = 0 OR L.Branch = ?::int)), "
               "B AS (SELECT Y.OrderID, sum(Y.PaidAmt) AS pPaidAmt%1 FROM OrderPayment AS Y "
               "WHERE Y.OrderID IN (SELECT OrderID FROM K) GROUP BY Y.OrderID) "
               "SELECT K.nMonth, count(DISTINCT K.EstCd) AS TotalCnt, coalesce(sum(K.OTAmt), 0)::bigint AS TotalAmt%2, "
               "coalesce(sum(K.OrderDeMoney), 0)::bigint AS TotalDeAmt, "
               "coalesce(sum(K.OrderRateAmt), 0)::bigint AS RateAmt, "
               "coalesce(sum(K.OrderMoney), 0)::bigint AS TotalRentAmt%3, "
               "coalesce(sum(B.pPaidAmt), 0)::bigint AS TotalPayAmt, "
               "(coalesce(sum(K.OTAmt), 0) - sum(K.NoRentalAmt) - coalesce(sum(B.pPaidAmt), 0))::bigint AS "
               "TotalDelayAmt, sum(K.NoRentalAmt)::bigint AS NoRentalAmt, "
               "(SELECT count(*) FROM Car WHERE CarStatus = '1') AS CarCnt "
               "FROM K LEFT JOIN B ON B.OrderID = K.OrderID GROUP BY K.nMonth ORDER BY K.nMonth")
        .arg(items, kinds, sums);
}

} // namespace

QString PrintMonthSumStatement() {
    // Built on the first call and kept, as the text does not depend on the query.
    static const QString statement = BuildStatement();
    return statement;
}

// The placeholders are positional, so a value tested and then compared is passed twice: the tab
// for its two tests, the user's branch for its zero test and its comparison. The year goes in as a
// lower bound and an upper bound that is itself excluded.
QVariantList PrintMonthSumParams(const PrintMonthSumQuery& q) {
    const int tab = q.tab.kind == BranchChoice::HeadOffice ? 1 : q.tab.kind == BranchChoice::Branch ? 2 : 0;
    const int branch = q.tab.kind == BranchChoice::Branch ? q.tab.code : 0;
    const PrefixBounds year = BoundsOfPrefix(YearText(q.year));
    return {year.lower, year.upper, tab, tab, branch, q.userAgentCd, q.userAgentCd};
}

bool ReadPrintMonthSum(const PrintMonthSumQuery& q, QList<PrintMonthSumRecord>* out) {
    out->clear();
    // Declared before the statement opens and alive until the function returns, so it spans both
    // the query and the reading.
    const WithoutJit noJit;
    if (!OpenRs(PrintMonthSumStatement(), PrintMonthSumParams(q)))
        return false;
    // The columns are the same for the whole result, so they are looked up once before the loop.
    const SalesFigureColumns columns = FindSalesFigureColumns();
    const int noRental = gRs.fieldIndex(u"NoRentalAmt");
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        PrintMonthSumRecord rec;
        rec.month = MonthOfKey(gRs.text(u"nMonth"));
        if (rec.month == 0)
            continue;
        rec.figures = ReadSalesFigures(columns);
        rec.noRental = gRs.value(noRental).toLongLong();
        rec.cars = gRs.value(u"CarCnt").toLongLong();
        out->append(rec);
    }
    return true;
}

// Lists each rental once, even when several statements of the month name it. Lines without an
// existing rental drop out through the inner joins. False means the statement failed; a month or
// year out of range is no failure and gives true with an empty list.
bool ReadMonthStatementOrders(int year, int month, const BranchChoice& tab, int userAgentCd, QStringList* orderIds) {
    orderIds->clear();
    const QDate first(year, month, 1);
    if (!first.isValid() || year < 1 || year > 9999)
        return true;
    // The month as a range of its statement dates, on their index; the rentals of the tab's branch.
    const PrefixBounds range = BoundsOfPrefix(PeriodPrefix(year, month));
    const int kind = tab.kind == BranchChoice::HeadOffice ? 1 : tab.kind == BranchChoice::Branch ? 2 : 0;
    const int branch = tab.kind == BranchChoice::Branch ? tab.code : 0;
    if (!OpenRs(QStringLiteral("SELECT DISTINCT S.OrderID FROM EstimateMst AS M JOIN EstimateSub AS S ON S.EstCd = "
                               "M.EstCd JOIN RentOrder AS A ON A.OrderID = S.OrderID WHERE M.EstDt >= ? AND M.EstDt < ? "
                               "AND (?::int <> 1 OR A.OrderAgentCd IS NULL) AND (?::int <> 2 OR A.OrderAgentCd = ?::int) "
                               "AND (?::int = 0 OR A.OrderAgentCd = ?::int) ORDER BY S.OrderID"),
                {range.lower, range.upper, kind, kind, branch, userAgentCd, userAgentCd}))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *orderIds << gRs.text(u"OrderID").trimmed();
    return true;
}

// Without keys no terms are returned at all, since the branch terms alone would stand for far more
// than the month's contracts. Otherwise the keys come first and the branch limits after them.
DrillCondition PrintMonthDrillTerms(const QStringList& orderIds, const BranchChoice& tab, int userAgentCd) {
    if (orderIds.isEmpty())
        return {};
    DrillCondition terms{DrillTerm{DrillTerm::Orders, DateBasis::Registered, 0, orderIds}};
    if (tab.kind == BranchChoice::HeadOffice)
        terms.append(DrillTerm{DrillTerm::HeadOffice});
    else if (tab.kind == BranchChoice::Branch)
        terms.append(DrillTerm{DrillTerm::Branch, DateBasis::Registered, tab.code});
    if (userAgentCd != 0)
        terms.append(DrillTerm{DrillTerm::UserBranch, DateBasis::Registered, userAgentCd});
    return terms;
}

QString PrintMonthSumTitle(int year, const QString& branch) {
    return QStringLiteral("명세서 발행현황 (%1년, %2)").arg(YearText(year), branch.trimmed());
}

DocumentJob PrintMonthSumJob(const PrintMonthSumQuery& q, const QString& branch) {
    // Both steps hold this list, so it outlives this function and carries the records from read to
    // fill.
    auto records = std::make_shared<QList<PrintMonthSumRecord>>();
    DocumentJob job;
    job.templateFile = QStringLiteral("PrintMonthSum.xlsx");
    // A year without statements still counts as read, so the sheet is filled with zero totals;
    // only a failed statement gives Failed.
    job.read = [q, records] { return ReadPrintMonthSum(q, records.get()) ? ReadOutcome::Row : ReadOutcome::Failed; };
    job.fill = [q, branch, records](DocumentFill& f) {
        // Months are added to firstRow, so January lands in row 5 and December in row 16, right
        // above the totals in row 17. The measures start in column 2, followed by the rate and the
        // amount without a rental.
        constexpr int firstRow = 4, totalRow = 17, rateCol = 2 + MeasureCount, noRentalCol = rateCol + 1;
        // The title heads both pages.
        for (const char* ref : {"B1", "T1"})
            f.text(QString::fromLatin1(ref), PrintMonthSumTitle(q.year, branch));
        SalesFigures totals;
        qint64 noRental = 0;
        const auto write = [&f](int row, const SalesFigures& figures, const QString& rate, qint64 apart) {
            for (int m = 0; m < MeasureCount; ++m)
                f.number(CellRefText(row, 2 + m), double(figures.v[m]));
            f.text(CellRefText(row, rateCol), rate);
            f.number(CellRefText(row, noRentalCol), double(apart));
        };
        // The grouping gives one record per month, so no row is written twice. A month without a
        // record is not written and keeps what the template has there.
        for (const PrintMonthSumRecord& r : *records) {
            write(firstRow + r.month, r.figures, r.rate(), r.noRental);
            totals.addExact(r.figures);
            noRental += r.noRental;
        }
        // The rate is left blank, as the totals carry no count of cars to divide by.
        write(totalRow, totals, QString(), noRental);
    };
    return job;
}

void PrintMonthSumReport(const PrintMonthSumQuery& q, const QString& branch) {
    RunDocumentPrint(PrintMonthSumJob(q, branch));
}
