// The monthly summary of issued statements: its one statement against the real server (lines,
// statements, cancelled rentals, payments per line, branches, odd dates) and the window's year,
// tabs, totals, summary line and the month's rentals.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "reports/ui/frmPrintMonthSum.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace {

class PrintMonthSumTest : public DbTest {
protected:
    MessageCapture msgs;
    int m_no = 0;
    int seoul = 0;
    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"EstimateSub", "EstimateMst", "OrderPayment", "RentOrder", "Car", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        seoul = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('서울점', '0', now()) "
                                          "RETURNING AgentCd"))
                    .toInt();
    }
    void TearDown() override {
        frmPrintMonthSum::setDrillOpener({});
        gAgentCd = 0;
        DbTest::TearDown();
    }
    void cars(int n) {
        shopSql(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, RegDt) SELECT '12가' || g, '1', now() "
                               "FROM generate_series(1, ?) AS g"),
                {n});
    }
    struct Order {
        const char* status = "3";
        const char* kind = "0";
        qint64 standard = 0, rent = 0, discount = 0;
        int agent = 0;
    };
    int order(const Order& o) {
        return shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, RegDt, S_Dt, S_Time, "
                                         "S_Min, E_Dt, E_Time, E_Min, OrderToTalAmt, OrderDeMoney, OrderMoney, "
                                         "OrderRateAmt, OrderAgentCd) VALUES (?, ?, ?, now(), '2024-01-01', '10', '00', "
                                         "'2024-01-03', '10', '00', 0, ?, ?, ?, ?) RETURNING OrderID"),
                          {QStringLiteral("S%1").arg(++m_no), QString::fromLatin1(o.status),
                           QString::fromLatin1(o.kind), o.standard, o.rent, o.discount,
                           o.agent ? QVariant(o.agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    void pay(int orderId, const char* item, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt) VALUES (?, ?, ?, '2024-01-05')"),
                {orderId, QString::fromLatin1(item), amount});
    }
    // A line's rental 0 leaves its OrderID empty.
    // `agent` is the branch that issued it (0: head office).
    int statement(const char* day, const QList<QPair<int, qint64>>& lines, int agent = 0) {
        const int est = shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo, AgentCd, RegDt) VALUES (?, 'E1', ?, "
                                                  "now()) RETURNING EstCd"),
                                   {QString::fromLatin1(day), agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))})
                            .toInt();
        int seq = 0;
        for (const auto& l : lines)
            shopSql(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, OTAmt) VALUES (?, ?, ?, ?)"),
                    {est, ++seq, l.first ? QVariant(l.first) : QVariant(QMetaType(QMetaType::Int)), l.second});
        return est;
    }
    QMap<int, PrintMonthSumRecord> read(int year, BranchChoice tab = {}, int user = 0) {
        PrintMonthSumQuery q;
        q.year = year;
        q.tab = tab;
        q.userAgentCd = user;
        QList<PrintMonthSumRecord> list;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadPrintMonthSum(q, &list));
        CloseDB();
        QMap<int, PrintMonthSumRecord> out;
        for (const PrintMonthSumRecord& r : list)
            out.insert(r.month, r);
        return out;
    }
    static qint64 v(const PrintMonthSumRecord& r, Measure m) { return r.figures.v[m]; }
};

TEST_F(PrintMonthSumTest, EveryStatementCountsAndLinesOfLiveRentalsBringTheirFigures) {
    cars(400);
    const int a = order({.kind = "1", .standard = 120000, .rent = 100000, .discount = 20000});
    const int b = order({.kind = "2", .standard = 50000, .rent = 50000});
    const int cancelled = order({.status = "5", .standard = 999});
    pay(a, "1", 300000);
    pay(a, "9", -10000);
    pay(a, "13", 5000);
    pay(a, "6", 7000);
    // March: the rental on two lines of one statement and again on a second; a cancelled line beside a
    // live one; a statement whose only line is cancelled, one whose line names no rental, one
    // without lines: each of them issued.
    statement("2024-03-02", {{a, 110000}, {a, 220000}, {cancelled, 99}});
    statement("2024-03-31", {{a, 170000}, {b, 0}});
    statement("2024-03-15", {{cancelled, 500}});
    statement("2024-03-16", {{0, 700}});
    statement("2024-03-17", {});
    // December's last day, the year before, a date that is no month and a month "13".
    statement("2024-12-31", {{b, 110000}});
    statement("2023-12-31", {{b, 1}});
    statement("2024-1", {{b, 2}});
    statement("2024-13-01", {{b, 3}});
    // June: a line naming a rental that is gone and one naming none; no payment reaches either.
    statement("2024-06-01", {{cancelled + 1000, 4000}, {0, 1000}});
    const auto year = read(2024);
    ASSERT_EQ(year.keys(), (QList<int>{3, 6, 12}));
    const PrintMonthSumRecord& m = year[3];
    EXPECT_EQ(v(m, MTotalCnt), 5);
    // What the lines bill, but a cancelled rental's; the line without a rental has no rental figures.
    EXPECT_EQ(v(m, MTotalAmt), 500700);
    EXPECT_EQ(v(m, MSettled), 500700);
    EXPECT_EQ(v(m, MInsureCnt), 3);
    EXPECT_EQ(v(m, MInsureAmt), 500000);
    EXPECT_EQ(v(m, MMediumCnt), 1);
    EXPECT_EQ(v(m, MMediumAmt), 0);
    EXPECT_EQ(v(m, MGeneralCnt), 0);
    // The rental's own figures once per line that names it.
    EXPECT_EQ(v(m, MStandard), 3 * 120000 + 50000);
    EXPECT_EQ(v(m, MDiscount), 3 * 20000);
    EXPECT_EQ(v(m, MRent), 3 * 100000 + 50000);
    EXPECT_EQ(v(m, MPaid9), -30000);
    EXPECT_EQ(v(m, MPaid13), 15000);
    EXPECT_EQ(v(m, MPaid6), 21000);
    EXPECT_EQ(v(m, MOther), 15000 + 21000);
    // Paid in counts every item, refunds and claim losses too.
    EXPECT_EQ(v(m, MPaidIn), 3 * (300000 - 10000 + 5000 + 7000));
    // What is owed is what a payment can reach: the line without a rental stands apart.
    EXPECT_EQ(m.noRental, 700);
    EXPECT_EQ(v(m, MOwed), 500700 - 700 - 3 * 302000);
    EXPECT_LT(v(m, MOwed), 0);
    const PrintMonthSumRecord& june = year[6];
    EXPECT_EQ(v(june, MTotalCnt), 1);
    EXPECT_EQ(v(june, MTotalAmt), 5000);
    EXPECT_EQ(june.noRental, 5000);
    EXPECT_EQ(v(june, MOwed), 0);
    EXPECT_EQ(year[12].noRental, 0);
    EXPECT_EQ(v(year[12], MOwed), 110000);
    EXPECT_EQ(m.rate(), QStringLiteral("1.30%"));
    EXPECT_EQ(v(year[12], MTotalAmt), 110000);
    EXPECT_EQ(v(year[12], MVat), 10000);
    EXPECT_EQ(read(2023).keys(), (QList<int>{12}));
    EXPECT_EQ(v(read(2023)[12], MTotalAmt), 1);
    EXPECT_TRUE(read(2025).isEmpty());
}

TEST_F(PrintMonthSumTest, BranchTabsRateAndWhatIsOwed) {
    cars(400);
    const int head = order({});
    const int branch = order({.agent = seoul});
    pay(head, "1", 450000);
    for (int i = 0; i < 4; ++i)
        statement("2024-05-10", {{head, 100000}});
    statement("2024-05-11", {{head, 100000}, {branch, 80000}});
    const auto all = read(2024);
    EXPECT_EQ(v(all[5], MTotalCnt), 5);
    EXPECT_EQ(all[5].rate(), QStringLiteral("1.30%"));
    const auto office = read(2024, {BranchChoice::HeadOffice});
    EXPECT_EQ(v(office[5], MTotalAmt), 500000);
    EXPECT_EQ(v(office[5], MOwed), 500000 - 5 * 450000);
    EXPECT_EQ(v(read(2024, {BranchChoice::Branch, seoul})[5], MTotalAmt), 80000);
    EXPECT_EQ(v(read(2024, {}, seoul)[5], MTotalCnt), 1);
    EXPECT_TRUE(read(2024, {BranchChoice::HeadOffice}, seoul).isEmpty());
    // A statement that bills no live rental is its issuing branch's.
    statement("2024-05-20", {{0, 30000}}, seoul);
    EXPECT_EQ(v(read(2024, {BranchChoice::Branch, seoul})[5], MTotalCnt), 2);
    EXPECT_EQ(v(read(2024, {BranchChoice::Branch, seoul})[5], MTotalAmt), 110000);
    EXPECT_EQ(read(2024, {BranchChoice::Branch, seoul})[5].noRental, 30000);
    EXPECT_EQ(v(read(2024, {BranchChoice::Branch, seoul})[5], MOwed), 80000);
    EXPECT_EQ(v(read(2024, {BranchChoice::HeadOffice})[5], MTotalCnt), 5);
    EXPECT_EQ(v(read(2024)[5], MTotalCnt), 6);
    // The month's rentals of the tab's branch, whatever their state; lines without one are skipped.
    const int cancelled = order({.status = "1"});
    statement("2024-05-31", {{cancelled, 1}, {0, 5}});
    const auto ids = [](int month, BranchChoice tab, int user) {
        QStringList out;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadMonthStatementOrders(2024, month, tab, user, &out));
        CloseDB();
        return out;
    };
    const auto keys = [](std::initializer_list<int> orders) {
        QList<int> sorted(orders);
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (int k : sorted)
            out << QString::number(k);
        return out;
    };
    EXPECT_EQ(ids(5, {}, 0), keys({head, branch, cancelled}));
    EXPECT_EQ(ids(5, {BranchChoice::HeadOffice}, 0), keys({head, cancelled}));
    EXPECT_EQ(ids(5, {BranchChoice::Branch, seoul}, 0), keys({branch}));
    EXPECT_EQ(ids(5, {}, seoul), keys({branch}));
    EXPECT_TRUE(ids(5, {BranchChoice::HeadOffice}, seoul).isEmpty());
    EXPECT_TRUE(ids(6, {}, 0).isEmpty());
}

TEST_F(PrintMonthSumTest, TheWindowShowsMonthsMovesAndOpensAMonthsRentals) {
    FixedClock clock{QDateTime(QDate(2009, 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    cars(10);
    const int a = order({.kind = "4", .rent = 90000});
    const int b = order({.agent = seoul});
    pay(a, "1", 450000);
    statement("2009-03-05", {{a, 500000}});
    statement("2009-12-31", {{b, 110000}});
    statement("2009-07-01", {{0, 1000}});
    QList<DrillCondition> drilled;
    frmPrintMonthSum::setDrillOpener([&](const DrillCondition& terms, QWidget*) { drilled << terms; });
    frmPrintMonthSum f;
    f.resize(1300, 700);
    ASSERT_TRUE(ShowActivated(f));
    ASSERT_EQ(f.activateCount(), 1);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    auto* year = f.findChild<QLabel*>(QStringLiteral("PlMonth"));
    auto* summary = f.findChild<QLabel*>(QStringLiteral("PlMain_0"));
    SpreadModel* s = f.grid()->sheet();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("명세서 발행현황"));
    EXPECT_EQ(year->text(), QStringLiteral("2009년"));
    EXPECT_EQ(GetTag(year), QStringLiteral("2009"));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("    본 사    "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    서울점   "));
    EXPECT_EQ(s->maxCols(), 40);
    EXPECT_EQ(s->maxRows(), 13);
    EXPECT_EQ(s->headerText(1, 4), QStringLiteral("총 청구현황"));
    EXPECT_EQ(s->headerText(1, 6), QStringLiteral("임시 현황"));
    EXPECT_EQ(s->headerText(1, 8), QStringLiteral("일반 청구현황"));
    EXPECT_EQ(s->headerText(1, 39), QStringLiteral("운행율"));
    EXPECT_EQ(s->headerText(1, 40), QStringLiteral("대여없는 청구"));
    EXPECT_FALSE(s->colHidden(40));
    EXPECT_EQ(s->text(1, 3), QStringLiteral("3월"));
    EXPECT_EQ(s->text(1, 13), QStringLiteral(" -  합계  -"));
    EXPECT_EQ(s->text(5, 3), QStringLiteral("500,000"));
    EXPECT_EQ(s->text(7, 3), QStringLiteral("500,000"));
    EXPECT_EQ(s->text(37, 3), QStringLiteral("50,000"));
    EXPECT_EQ(s->text(39, 3), QStringLiteral("10.00%"));
    EXPECT_EQ(s->text(38, 12), QStringLiteral("10,000"));
    // July's statement bills no rental and is issued all the same; no payment can reach it, so it
    // stands apart and nothing of it is owed.
    EXPECT_EQ(s->text(4, 7), QStringLiteral("1"));
    EXPECT_EQ(s->text(5, 7), QStringLiteral("1,000"));
    EXPECT_EQ(s->text(40, 7), QStringLiteral("1,000"));
    EXPECT_EQ(s->text(37, 7), QStringLiteral("0"));
    EXPECT_EQ(s->text(40, 3), QStringLiteral("0"));
    EXPECT_EQ(s->text(40, 13), QStringLiteral("1,000"));
    EXPECT_EQ(s->text(37, 13), QStringLiteral("160,000"));
    EXPECT_EQ(s->text(5, 13), QStringLiteral("611,000"));
    EXPECT_EQ(s->text(39, 13), QString());
    EXPECT_EQ(summary->text(), QStringLiteral("검색조건 : 2009년의 총 매출합계 : 611,000원"));
    using T = DrillTerm;
    f.grid()->setActiveCell(4, 3);
    f.BtnFunc_Click(0);
    ASSERT_EQ(drilled.size(), 1);
    EXPECT_EQ(drilled[0], (DrillCondition{T{T::Orders, DateBasis::Registered, 0, {QString::number(a)}}}));
    // The branch's tab shows December alone, and its months list the branch's rentals alone.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(s->text(5, 3), QString());
    EXPECT_EQ(s->text(5, 12), QStringLiteral("110,000"));
    f.grid()->setActiveCell(4, 12);
    f.BtnFunc_Click(0);
    ASSERT_EQ(drilled.size(), 2);
    EXPECT_EQ(drilled[1], (DrillCondition{T{T::Orders, DateBasis::Registered, 0, {QString::number(b)}},
                                          T{T::Branch, DateBasis::Registered, seoul}}));
    // A branch user's list keeps to the branch.
    gAgentCd = seoul;
    f.BtnFunc_Click(0);
    gAgentCd = 0;
    ASSERT_EQ(drilled.size(), 3);
    EXPECT_EQ(drilled[2], (DrillCondition{T{T::Orders, DateBasis::Registered, 0, {QString::number(b)}},
                                          T{T::Branch, DateBasis::Registered, seoul},
                                          T{T::UserBranch, DateBasis::Registered, seoul}}));
    // The totals row opens nothing; on the branch's tab March bills none of its rentals, and a month
    // whose lines bill no rental and an empty month say so.
    f.grid()->setActiveCell(4, 13);
    f.BtnFunc_Click(0);
    EXPECT_TRUE(msgs.shown().isEmpty());
    for (int row : {3, 7, 8}) {
        f.grid()->setActiveCell(4, row);
        f.BtnFunc_Click(0);
    }
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, QStringLiteral("명세서 집계 : 해당월에 대여된 내역이 없습니다. 확인하여 주십시오.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 상세보기"));
    EXPECT_EQ(drilled.size(), 3);
    // A year back keeps the tab and names the year on the first tab; a year without statements.
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    EXPECT_EQ(year->text(), QStringLiteral("2008년"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    2008년도    "));
    EXPECT_EQ(tabs->currentIndex(), 2);
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(s->text(5, r), QString()) << r;
    EXPECT_EQ(s->maxRows(), 13);
    EXPECT_FALSE(gBusy);
}

// "인쇄(F7)" prints the year as a report of its own: titled with the year and the tab, each month's
// figures in its row, the totals below, read afresh for the chosen tab.
TEST_F(PrintMonthSumTest, ThePrintIsAReportTitledByYearAndTab) {
    FixedClock clock{QDateTime(QDate(2009, 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    cars(10);
    const int a = order({.kind = "4", .rent = 90000});
    const int b = order({.agent = seoul});
    pay(a, "1", 450000);
    statement("2009-03-05", {{a, 500000}});
    statement("2009-12-31", {{b, 110000}});
    statement("2009-07-01", {{0, 1000}}); // no rental: billed, owed by none
    frmPrintMonthSum f;
    f.resize(1300, 700);
    ASSERT_TRUE(ShowActivated(f));
    ASSERT_EQ(f.activateCount(), 1);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    PrintTestEnv env(QStringLiteral(ORV_BINARY_DIR "/apps/Reports"));
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const struct {
        int tab;
        const char* title;
        QMap<QString, QString> cells; // the month rows 5 to 16, the totals row 17
    } cases[] = {
        {0, "명세서 발행현황 (2009년, 전체)",
         {{"B7", "1"}, {"C7", "500000"}, {"E7", "500000"}, {"AI7", "50000"}, {"AK7", "10.00%"}, {"AL7", "0"},
          {"C11", "1000"}, {"AI11", "0"}, {"AL11", "1000"}, {"AJ16", "10000"}, {"B8", ""}, {"C17", "611000"},
          {"AI17", "160000"}, {"AK17", ""}, {"AL17", "1000"}}},
        {2, "명세서 발행현황 (2009년, 서울점)", {{"C7", ""}, {"C16", "110000"}, {"C17", "110000"}}},
        {1, "명세서 발행현황 (2009년, 본사)", {{"C7", "500000"}, {"C16", ""}, {"C17", "501000"}, {"AL17", "1000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        tabs->setCurrentIndex(c.tab);
        const qsizetype before = env.opened().size();
        f.BtnFunc_Click(4);
        ASSERT_EQ(env.opened().size(), before + 1);
        SavedWorkbook book(env.opened().last().toLocalFile());
        ASSERT_TRUE(book.ok());
        EXPECT_EQ(book.value(sheet, QStringLiteral("B1")), QString::fromUtf8(c.title));
        EXPECT_EQ(book.value(sheet, QStringLiteral("T1")), QString::fromUtf8(c.title));
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
            EXPECT_EQ(book.value(sheet, it.key()), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
}

} // namespace
