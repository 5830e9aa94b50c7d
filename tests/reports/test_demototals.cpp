// The sales reports of the demo shop against its rows: for every grouping, month and basis a by-code
// report's total is the period report's (a contract without a car, a customer or a 조력자 in its
// grouping's row of none; the staff count a contract once per member who took its payments), and
// every row's list of contracts holds the row's count and sums. The expected figures are read from
// the tables by statements of the test's own, never written down: the demo's prices change with it.
#include "DemoMoment.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "reports/CodeSumStore.h"
#include "reports/DaySumStore.h"
#include "reports/PrintMonthSum.h"
#include "reports/RentSum.h"
#include "reports/RentSumListStore.h"

#include <QSqlQuery>
#include <ostream>

namespace {

// The figures a row and its list share.
struct Sums {
    qint64 count = 0, amount = 0, rent = 0, paid = 0, owed = 0;
    friend bool operator==(const Sums&, const Sums&) = default;
    Sums operator-(const Sums& o) const {
        return {count - o.count, amount - o.amount, rent - o.rent, paid - o.paid, owed - o.owed};
    }
    Sums& operator+=(const Sums& o) {
        count += o.count, amount += o.amount, rent += o.rent, paid += o.paid, owed += o.owed;
        return *this;
    }
    friend std::ostream& operator<<(std::ostream& os, const Sums& s) {
        return os << s.count << " contracts, " << s.amount << " total, " << s.rent << " rent, " << s.paid << " paid, "
                  << s.owed << " owed";
    }
};

Sums Of(const SalesFigures& f) {
    return {f.v[MTotalCnt], f.v[MTotalAmt], f.v[MRent], f.v[MPaidIn], f.v[MOwed]};
}

// What a by-code grouping leaves out of the period: a branch that names no branch, a car whose
// model names no class; everything else has its row (the contracts no code places, their row of none).
QString LeftOut(CodeGroup g) {
    switch (g) {
    case CodeGroup::Branch:
        return QStringLiteral("A.OrderAgentCd IS NOT NULL AND A.OrderAgentCd NOT IN (SELECT AgentCd FROM Agent)");
    case CodeGroup::CarClass:
        return QStringLiteral("EXISTS (SELECT 1 FROM Car AS B JOIN CarCode AS D ON D.CarSubID = B.CarSubID WHERE "
                              "B.CarID = A.CarID) AND NOT EXISTS (SELECT 1 FROM Car AS B JOIN CarCode AS D ON "
                              "D.CarSubID = B.CarSubID JOIN BasicCode AS K ON K.BasicType = '11' AND K.BasicCd = "
                              "D.CarType WHERE B.CarID = A.CarID)");
    default: return QStringLiteral("false");
    }
}

QString DayOf(DateBasis basis) {
    switch (basis) {
    case DateBasis::Registered: return QStringLiteral("to_char(A.RegDt, 'YYYY-MM-DD')");
    case DateBasis::Dispatch: return QStringLiteral("left(A.InDt, 10)");
    case DateBasis::Return: break;
    }
    return QStringLiteral("left(A.OutDt, 10)");
}

// The rows of a monthly report's grouping, in the daily report's numbering.
CodeGroup RowsOf(SumGroup g) {
    switch (g) {
    case SumGroup::Customer: return CodeGroup::Customer;
    case SumGroup::Car: return CodeGroup::Car;
    default: return CodeGroup(int(g));
    }
}

class DemoTotalsTest : public DbTest {
protected:
    int m_year = 0;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // The year that holds most of the demo's contracts: in a year's first days that is the last one.
        m_year = shopScalar(QStringLiteral("SELECT extract(year FROM RegDt)::int FROM RentOrder GROUP BY 1 "
                                           "ORDER BY count(*) DESC, 1 DESC LIMIT 1"))
                     .toInt();
        ASSERT_GT(m_year, 2000);
    }
    // The live contracts whose basis day lies in the days `first` to `last` and that `where` holds.
    static Sums contracts(DateBasis basis, const QDate& first, const QDate& last, const QString& where) {
        QSqlQuery q = shopSql(
            QStringLiteral("WITH A AS (SELECT A.OrderID, A.OrderToTalAmt, A.OrderMoney FROM RentOrder AS A WHERE "
                           "A.OrderStatus NOT IN ('1', '5') AND ") +
                DayOf(basis) + QStringLiteral(" BETWEEN ? AND ? AND (") + where +
                QStringLiteral(")) SELECT count(*), coalesce(sum(OrderToTalAmt), 0), coalesce(sum(OrderMoney), 0), "
                               "(SELECT coalesce(sum(PaidAmt), 0) FROM OrderPayment WHERE PayType <> '13' AND OrderID "
                               "IN (SELECT OrderID FROM A)), coalesce(sum(OrderToTalAmt), 0) - (SELECT "
                               "coalesce(sum(PaidAmt), 0) FROM OrderPayment WHERE OrderID IN (SELECT OrderID FROM A)) "
                               "FROM A"),
            {first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
        EXPECT_TRUE(q.next());
        return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                q.value(4).toLongLong()};
    }
    // The staff rows' sums over the live contracts of the period: a contract once per member who
    // took its payments (its payments of no known member as one more), once when it has none.
    static Sums staffRows(DateBasis basis, const QDate& first, const QDate& last) {
        QSqlQuery q = shopSql(
            QStringLiteral("WITH A AS (SELECT A.OrderID, A.OrderToTalAmt, A.OrderMoney, greatest(1, (SELECT "
                           "count(DISTINCT coalesce(M.AdminCd, -1)) FROM OrderPayment AS Y LEFT JOIN Admin AS M ON "
                           "M.AdminCd = Y.AdminCd WHERE Y.OrderID = A.OrderID)) AS N FROM RentOrder AS A WHERE "
                           "A.OrderStatus NOT IN ('1', '5') AND ") +
                DayOf(basis) +
                QStringLiteral(" BETWEEN ? AND ?) SELECT coalesce(sum(N), 0), coalesce(sum(N * OrderToTalAmt), 0), "
                               "coalesce(sum(N * OrderMoney), 0), (SELECT coalesce(sum(PaidAmt), 0) FROM OrderPayment "
                               "WHERE PayType <> '13' AND OrderID IN (SELECT OrderID FROM A)), coalesce(sum(N * "
                               "OrderToTalAmt), 0) - (SELECT coalesce(sum(PaidAmt), 0) FROM OrderPayment WHERE "
                               "OrderID IN (SELECT OrderID FROM A)) FROM A"),
            {first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
        EXPECT_TRUE(q.next());
        return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                q.value(4).toLongLong()};
    }
    // The period report of the days `first` to `last` (whole months), month by month.
    static Sums period(DateBasis basis, const QDate& first, const QDate& last) {
        Sums sum;
        for (QDate m = first; m <= last; m = m.addMonths(1)) {
            DaySumQuery q;
            q.basis = basis;
            q.period = m;
            QList<DaySumRecord> days;
            EXPECT_TRUE(ReadDaySum(q, &days));
            for (const DaySumRecord& d : days)
                sum += Of(d.figures);
        }
        return sum;
    }
    // The count and sums of the list that `terms` open.
    static Sums listed(const DrillCondition& terms) {
        RentSumFilter f;
        f.terms = terms;
        const ListQuery q = RentSumListQuery(f);
        const qint64 count =
            shopScalar(QStringLiteral("SELECT count(*) FROM (") + q.sql() + QStringLiteral(") AS L"), q.params).toLongLong();
        const SqlStatement st = RentSumTotalsStatement(q, terms);
        QSqlQuery t = shopSql(st.sql, st.params);
        EXPECT_TRUE(t.next());
        return {count, t.value(0).toLongLong(), t.value(1).toLongLong(), t.value(3).toLongLong(), t.value(4).toLongLong()};
    }
    static DateBasis On(int basis) { return DateBasis(basis); }
};

const CodeGroup kGroups[] = {CodeGroup::Branch,   CodeGroup::CarClass, CodeGroup::CarModel, CodeGroup::Car,
                             CodeGroup::Customer, CodeGroup::Level,    CodeGroup::Staff,    CodeGroup::Helper};

TEST_F(DemoTotalsTest, EveryDailyReportByCodeAddsUpToThePeriodAndEachRowToItsList) {
    int drilled = 0;
    ASSERT_TRUE(OpenDB());
    for (int month = 1; month <= 12; ++month) {
        const QDate first(m_year, month, 1), last = first.addDays(first.daysInMonth() - 1);
        for (int basis = 0; basis < 3; ++basis) {
            const Sums whole = period(On(basis), first, last);
            // The period report is the month's contracts as the tables hold them.
            EXPECT_EQ(whole, contracts(On(basis), first, last, QStringLiteral("true"))) << month << " basis " << basis;
            for (CodeGroup g : kGroups) {
                const CodeRowList rows = ReadCodeRows(g, CodeBasis(basis), first, last);
                ASSERT_TRUE(rows.read);
                for (const char* kind : {"", "0"}) {
                    CodeSumQuery q;
                    q.group = g;
                    q.basis = CodeBasis(basis);
                    q.first = first;
                    q.last = last;
                    q.kind = QString::fromLatin1(kind);
                    QList<CodeSumRecord> records;
                    ASSERT_TRUE(ReadCodeSum(q, &records));
                    const QList<CodeSumRow> figures = CodeSumRows(rows.rows, records);
                    const QString what = QStringLiteral("%1-%2 basis %3 grouping %4 kind '%5'")
                                             .arg(m_year).arg(month).arg(basis).arg(int(g)).arg(QLatin1String(kind));
                    if (g == CodeGroup::Staff && !*kind) {
                        EXPECT_EQ(Of(CodeSumTotals(figures)), staffRows(On(basis), first, last)) << qPrintable(what);
                    } else if (!*kind) {
                        EXPECT_EQ(Of(CodeSumTotals(figures)), whole - contracts(On(basis), first, last, LeftOut(g)))
                            << qPrintable(what);
                    }
                    const QList<CodeTab> tabs = CodeSumTabs(first, false);
                    for (int r = 0; r < figures.size(); ++r) {
                        if (!figures[r].filled)
                            continue;
                        const CodeSumDrill d = CodeSumDrillFor(g, CodeBasis(basis), 0, first, 0, tabs[0], rows.rows[r],
                                                               true, q.kind);
                        ASSERT_EQ(d.what, CodeSumDrill::Open) << qPrintable(what);
                        EXPECT_EQ(listed(d.terms), Of(figures[r].figures))
                            << qPrintable(what) << " row " << qPrintable(rows.rows[r].caption);
                        ++drilled;
                    }
                }
            }
        }
    }
    CloseDB();
    EXPECT_GT(drilled, 100);
}

TEST_F(DemoTotalsTest, EveryMonthlyReportByGroupingAddsUpToThePeriodAndEachRowToItsList) {
    int drilled = 0;
    ASSERT_TRUE(OpenDB());
    for (SumGroup g : {SumGroup::Branch, SumGroup::CarClass, SumGroup::CarModel, SumGroup::Customer, SumGroup::Car,
                       SumGroup::Level, SumGroup::Staff, SumGroup::Helper}) {
        const CodeGroup rowsOf = RowsOf(g);
        for (int basis = 0; basis < 3; ++basis) {
            const CodeRowList rows =
                ReadCodeRows(rowsOf, CodeBasis(basis), QDate(m_year, 1, 1), QDate(m_year, 12, 31));
            ASSERT_TRUE(rows.read);
            const CodeRowIndex index(rows.rows);
            for (int month = 0; month <= 12; ++month) {
                const QDate first(m_year, month ? month : 1, 1);
                const QDate last = month ? first.addDays(first.daysInMonth() - 1) : QDate(m_year, 12, 31);
                for (const char* kind : {"", "0"}) {
                    RentSumQuery q;
                    q.group = g;
                    q.basis = SumBasis(basis);
                    q.year = m_year;
                    q.month = month;
                    q.rentKind = QString::fromLatin1(kind);
                    QList<RentSumRecord> records;
                    ASSERT_TRUE(ReadRentSum(q, &records));
                    const QString what = QStringLiteral("%1-%2 basis %3 grouping %4 kind '%5'")
                                             .arg(m_year).arg(month).arg(basis).arg(int(g)).arg(QLatin1String(kind));
                    Sums total;
                    for (const RentSumRecord& rec : records) {
                        const QList<int>& at = index.rowsOf(rec.key);
                        if (at.isEmpty())
                            continue;
                        total += Of(rec.figures);
                        const RentSumDrill d =
                            RentSumDrillTerms(q, rec.key, QString::number(rec.figures.v[MTotalCnt]), false);
                        ASSERT_EQ(d.outcome, RentSumDrill::Terms) << qPrintable(what);
                        EXPECT_EQ(listed(d.terms), Of(rec.figures)) << qPrintable(what) << " key " << qPrintable(rec.key);
                        ++drilled;
                    }
                    if (g == SumGroup::Staff && !*kind) {
                        EXPECT_EQ(total, staffRows(On(basis), first, last)) << qPrintable(what);
                    } else if (!*kind) {
                        EXPECT_EQ(total, period(On(basis), first, last) -
                                             contracts(On(basis), first, last, LeftOut(rowsOf)))
                            << qPrintable(what);
                    }
                }
            }
        }
    }
    CloseDB();
    EXPECT_GT(drilled, 100);
}

// The statements of each month as issued, under the branch that billed each line (the rental's,
// or the statement's own where a line bills no live rental), what is owed of them and what no
// payment can reach, and the month's rentals of the tab: in the year of the demo's latest
// statement that bills a live rental.
TEST_F(DemoTotalsTest, TheStatementSummaryCountsEveryStatementAndListsTheTabsRentals) {
    const int year = DemoLatestBilledStatement(shopDb()).date().year();
    QList<BranchChoice> tabs{{BranchChoice::All}, {BranchChoice::HeadOffice}};
    QSqlQuery agents = shopSql(QStringLiteral("SELECT AgentCd FROM Agent ORDER BY AgentCd"));
    while (agents.next())
        tabs.append({BranchChoice::Branch, agents.value(0).toInt()});
    const QString lines = QStringLiteral(
        "SELECT M.EstCd, left(M.EstDt, 7) AS Month, CASE WHEN R.OrderID IS NOT NULL AND R.OrderStatus IN ('1', '5') "
        "THEN 0 ELSE coalesce(S.OTAmt, 0) END AS Amt, CASE WHEN R.OrderStatus NOT IN ('1', '5') THEN R.OrderAgentCd "
        "ELSE M.AgentCd END AS Branch, CASE WHEN R.OrderID IS NULL THEN coalesce(S.OTAmt, 0) ELSE 0 END AS NoRental, "
        "CASE WHEN R.OrderStatus NOT IN ('1', '5') THEN coalesce(S.OTAmt, 0) - (SELECT coalesce(sum(Y.PaidAmt), 0) "
        "FROM OrderPayment AS Y WHERE Y.OrderID = R.OrderID) ELSE 0 END AS Owed "
        "FROM EstimateMst AS M LEFT JOIN EstimateSub AS S ON S.EstCd = M.EstCd "
        "LEFT JOIN RentOrder AS R ON R.OrderID = S.OrderID");
    const QString tabTerm = QStringLiteral(" AND (?::int <> 1 OR L.Branch IS NULL) AND (?::int <> 2 OR L.Branch = ?::int)");
    int months = 0;
    for (const BranchChoice& tab : tabs) {
        const int kind = tab.kind == BranchChoice::HeadOffice ? 1 : tab.kind == BranchChoice::Branch ? 2 : 0;
        PrintMonthSumQuery q;
        q.year = year;
        q.tab = tab;
        QList<PrintMonthSumRecord> records;
        ASSERT_TRUE(OpenDB());
        ASSERT_TRUE(ReadPrintMonthSum(q, &records));
        CloseDB();
        QMap<int, PrintMonthSumRecord> byMonth;
        for (const PrintMonthSumRecord& r : records)
            byMonth.insert(r.month, r);
        for (int month = 1; month <= 12; ++month) {
            const QString key = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
            QSqlQuery want = shopSql(QStringLiteral("SELECT count(DISTINCT L.EstCd), coalesce(sum(L.Amt), 0), "
                                                    "coalesce(sum(L.NoRental), 0), coalesce(sum(L.Owed), 0) FROM (") +
                                         lines + QStringLiteral(") AS L WHERE L.Month = ?") + tabTerm,
                                     {key, kind, kind, tab.code});
            ASSERT_TRUE(want.next());
            const PrintMonthSumRecord got = byMonth.value(month);
            EXPECT_EQ(got.figures.v[MTotalCnt], want.value(0).toLongLong()) << qPrintable(key) << " tab " << kind << tab.code;
            EXPECT_EQ(got.figures.v[MTotalAmt], want.value(1).toLongLong()) << qPrintable(key) << " tab " << kind << tab.code;
            // Owed is what the live rentals' lines bill less their payments; the lines without a
            // rental stand apart.
            EXPECT_EQ(got.noRental, want.value(2).toLongLong()) << qPrintable(key) << " tab " << kind << tab.code;
            EXPECT_EQ(got.figures.v[MOwed], want.value(3).toLongLong()) << qPrintable(key) << " tab " << kind << tab.code;
            // The month's list: the live rentals its lines bill in the tab's branch.
            QStringList ids;
            ASSERT_TRUE(OpenDB());
            ASSERT_TRUE(ReadMonthStatementOrders(year, month, tab, 0, &ids));
            CloseDB();
            const qint64 rentals =
                shopScalar(QStringLiteral("SELECT count(DISTINCT R.OrderID) FROM EstimateMst AS M JOIN EstimateSub AS S "
                                          "ON S.EstCd = M.EstCd JOIN RentOrder AS R ON R.OrderID = S.OrderID WHERE "
                                          "left(M.EstDt, 7) = ? AND R.OrderStatus NOT IN ('1', '5') AND (?::int <> 1 OR "
                                          "R.OrderAgentCd IS NULL) AND (?::int <> 2 OR R.OrderAgentCd = ?::int)"),
                           {key, kind, kind, tab.code})
                    .toLongLong();
            const DrillCondition terms = PrintMonthDrillTerms(ids, tab, 0);
            EXPECT_EQ(terms.isEmpty() ? 0 : listed(terms).count, rentals) << qPrintable(key) << " tab " << kind << tab.code;
            months += got.figures.v[MTotalCnt] > 0;
        }
    }
    EXPECT_GT(months, 0);
}

// The early return whose refund is paid back under 환불요금: its day's row reads rent less refund.
TEST_F(DemoTotalsTest, TheDayOfAnEarlyReturnShowsItsRefundAndAddsUpToItsTotal) {
    QSqlQuery c = shopSql(QStringLiteral("SELECT left(OutDt, 10), OverMoney, OrderMoney, OrderToTalAmt FROM RentOrder "
                                         "WHERE OverMoney < 0 AND OrderStatus NOT IN ('1', '5') AND OutDt IS NOT NULL "
                                         "ORDER BY OrderID LIMIT 1"));
    ASSERT_TRUE(c.next());
    const QDate day = QDate::fromString(c.value(0).toString(), Qt::ISODate);
    DaySumQuery q;
    q.basis = DateBasis::Return;
    q.period = day;
    QList<DaySumRecord> days;
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(ReadDaySum(q, &days));
    CloseDB();
    const auto row = std::find_if(days.begin(), days.end(), [&](const DaySumRecord& d) { return d.day == day.toString(Qt::ISODate); });
    ASSERT_NE(row, days.end());
    const SalesFigures& f = row->figures;
    EXPECT_LT(f.v[MPaid9], 0);
    EXPECT_EQ(f.v[MRent] + f.v[MPaid10] + f.v[MPaid9] + f.v[MOther], f.v[MTotalAmt]);
}

} // namespace
