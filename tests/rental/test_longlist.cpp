// The long-term list against the real server: the fifteen arguments, the counting and page
// functions (by row numbers and by seeking beside a page), the year grid of three rows per
// contract with its totals, and the screen's pages, year buttons and opening of a contract; the
// office clock fixed on 17 December 2026, messages captured.
#include "EventWaits.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "TestClock.h"

#include "core/files/Desktop.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/screens/ListScreen.h"
#include "core/db/Migrations.h"
#include "core/app/OpenForms.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "printing/XlsxParts.h"
#include "rental/lists/LongGridRules.h"
#include "rental/lists/LongListStore.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/frmRenterLong.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <QTimeZone>

namespace {

// The list screen takes its starting year from this clock, which is why the tests expect 2026
// without setting it.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), QTimeZone("Asia/Seoul"));

// Fills just the fields that the month and sum rules work on. An empty "to" means a contract
// without an end.
LongContract contractOf(int id, const char* from, const char* to, qint64 money) {
    LongContract c;
    c.orderId = id;
    c.sDt = QString::fromLatin1(from);
    c.eDt = QString::fromLatin1(to);
    c.orderMoney = money;
    return c;
}

QStringList monthRow(const LongBlock& b, int line) {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << b.cells[line][LongGrid::MonthCol + m];
    return out;
}

} // namespace

TEST(LongGridRules, AmountsMonthsAndBookedMonths) {
    // Zero becomes an empty text, and an empty text reads back as 0 below, so a blank cell and no
    // amount are the same thing.
    EXPECT_EQ(LongAmountText(0), QString());
    EXPECT_EQ(LongAmountText(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(LongAmountText(-50000), QStringLiteral("-50,000"));
    EXPECT_EQ(LongAmountOf(QStringLiteral("-1,500")), -1500);
    EXPECT_EQ(LongAmountOf(QString()), 0);
    // ym is year times 100 plus month. The first and the last month count whole, whatever the day:
    // from 15 November 2025 to 14 February 2026 the rent falls in 202511 through 202602. Without
    // an end it runs on.
    struct Case {
        const char* from;
        const char* to;
        int ym;
        bool rent;
    } cases[] = {
        {"2025-11-15", "2026-02-14", 202510, false}, {"2025-11-15", "2026-02-14", 202511, true},
        {"2025-11-15", "2026-02-14", 202512, true},  {"2025-11-15", "2026-02-14", 202601, true},
        {"2025-11-15", "2026-02-14", 202602, true},  {"2025-11-15", "2026-02-14", 202603, false},
        {"2026-03-10", "", 202602, false},           {"2026-03-10", "", 202603, true},
        {"2026-03-10", "", 203012, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LongRentInMonth(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.ym), c.rent)
            << c.from << " " << c.to << " " << c.ym;
    // A contract without an end gets January 2099 as its end month, so ordinary comparisons of
    // year and month need no special case for it.
    EXPECT_EQ(LongEndMonth(QString()), 209901);
    EXPECT_EQ(LongEndMonth(QStringLiteral("2026-02-14")), 202602);
    // Returns the month 1 to 12 if the text is written as YYYY-MM and lies in the asked year.
    // Another year, month 00 or 13, or a month of one digit gives 0, which callers can take as
    // "not in this grid".
    EXPECT_EQ(LongPaymentMonth(QStringLiteral("2024-05"), 2024), 5);
    EXPECT_EQ(LongPaymentMonth(QStringLiteral("2024-13"), 2024), 0);
    EXPECT_EQ(LongPaymentMonth(QStringLiteral("2024-00"), 2024), 0);
    EXPECT_EQ(LongPaymentMonth(QStringLiteral("2023-05"), 2024), 0);
    EXPECT_EQ(LongPaymentMonth(QStringLiteral("2024-5"), 2024), 0);
}

TEST(LongGridRules, RentFollowsTheYearAcrossItsEnd) {
    const QList<LongContract> one{contractOf(7, "2025-11-15", "2026-02-14", 500000)};
    // One contract seen from three years: 2025 has its November and December, 2026 its January and
    // February, and in 2027 its block is still built but has no rent.
    const LongSheet y25 = BuildLongSheet(one, {}, 2025);
    const LongSheet y26 = BuildLongSheet(one, {}, 2026);
    const LongSheet y27 = BuildLongSheet(one, {}, 2027);
    const QString r = QStringLiteral("500,000");
    EXPECT_EQ(monthRow(y25.blocks[0], 0),
              QStringList({"", "", "", "", "", "", "", "", "", "", r, r}));
    EXPECT_EQ(monthRow(y26.blocks[0], 0), QStringList({r, r, "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(monthRow(y27.blocks[0], 0), QStringList(12, QString()));
    // The block's fixed cells: the key on all three rows, the captions of column 7.
    const LongBlock& b = y26.blocks[0];
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(b.cells[line][1], QStringLiteral("7"));
    EXPECT_EQ(b.cells[0][7], QStringLiteral("월대여료"));
    EXPECT_EQ(b.cells[1][7], QStringLiteral("입금액"));
    EXPECT_EQ(b.cells[2][7], QStringLiteral("입금일"));
    // Unpaid: the owed amount negative in the block, positive in the page's last total row.
    EXPECT_EQ(b.cells[0][LongGrid::SumCol], QStringLiteral("1,000,000"));
    EXPECT_EQ(b.cells[1][LongGrid::SumCol], QString());
    // January and February make 2 x 500,000, and nothing is paid.
    EXPECT_EQ(b.cells[2][LongGrid::SumCol], QStringLiteral("-1,000,000"));
    // The page totals are indexed by the month itself, without MonthCol. March has neither rent
    // nor payment, so its total is blank instead of 0.
    EXPECT_EQ(y26.totals[2][1], r);
    EXPECT_EQ(y26.totals[2][2], r);
    EXPECT_EQ(y26.totals[2][3], QString());
}

TEST(LongGridRules, PaymentsShowWhereBookedAndCountUpToTheEndMonth) {
    // Three situations: no end, an end within the year, and a short contract that is paid in full.
    const QList<LongContract> page{contractOf(1, "2026-03-10", "", 300000),
                                   contractOf(2, "2026-01-05", "2026-06-04", 200000),
                                   contractOf(3, "2026-01-01", "2026-02-28", 100000)};
    const QList<LongPayment> pays{
        {1, QStringLiteral("2026-02"), QStringLiteral("2026-02-25"), 300000}, // before the start
        {1, QStringLiteral("2026-03"), QStringLiteral("2026-03-10"), 300000},
        {2, QStringLiteral("2026-08"), QStringLiteral("2026-08-01"), 200000}, // after the end month
        {2, QStringLiteral("2026-04"), QStringLiteral("2026-04-03"), 0},      // only other pay items
        {2, QStringLiteral("2026-13"), QStringLiteral("2026-05-01"), 999},    // no month
        {3, QStringLiteral("2026-01"), QStringLiteral("2026-01-01"), 100000},
        {3, QStringLiteral("2026-02"), QStringLiteral("2026-02-01"), 100000},
    };
    const LongSheet s = BuildLongSheet(page, pays, 2026);
    const LongBlock& a = s.blocks[0];
    EXPECT_EQ(a.cells[1][LongGrid::MonthCol + 2], QStringLiteral("300,000"));
    EXPECT_EQ(a.cells[2][LongGrid::MonthCol + 2], QStringLiteral("2026-02-25"));
    // The paid flag follows the payment, not the rent: February lies before this contract's start
    // and is marked all the same.
    EXPECT_TRUE(a.paid[2]);
    // No end: every month from March counts; the payment before the start counts too.
    EXPECT_EQ(a.cells[0][LongGrid::SumCol], QStringLiteral("3,000,000"));
    EXPECT_EQ(a.cells[1][LongGrid::SumCol], QStringLiteral("600,000"));
    // March to December are ten months at 300,000, so 3,000,000 less the two payments of 300,000
    // leaves 2,400,000 owed.
    EXPECT_EQ(a.cells[2][LongGrid::SumCol], QStringLiteral("-2,400,000"));

    const LongBlock& b = s.blocks[1];
    EXPECT_EQ(b.cells[1][LongGrid::MonthCol + 8], QStringLiteral("200,000"));
    // January to June, six months at 200,000. The payment booked in August shows in its month cell
    // but is left out of this contract's paid sum.
    EXPECT_EQ(b.cells[0][LongGrid::SumCol], QStringLiteral("1,200,000"));
    EXPECT_EQ(b.cells[1][LongGrid::SumCol], QString()); // August lies after the end month
    // A booked amount of 0 leaves the amount cell blank, yet its day is shown and the month still
    // counts as marked.
    EXPECT_EQ(b.cells[1][LongGrid::MonthCol + 4], QString());
    EXPECT_EQ(b.cells[2][LongGrid::MonthCol + 4], QStringLiteral("2026-04-03"));
    EXPECT_TRUE(b.paid[4]);
    // The payment booked in month 13 must not land in some month's cell, nor may it slip into the
    // neighbouring sum column.
    for (int m = 1; m <= 12; ++m)
        EXPECT_NE(b.cells[1][LongGrid::MonthCol + m], QStringLiteral("999"));

    // Settled for the year: the third line of the totals is empty.
    EXPECT_EQ(s.blocks[2].cells[2][LongGrid::SumCol], QString());

    // The page's totals per month: rent, paid, rent less paid.
    EXPECT_EQ(s.totals[0][3], QStringLiteral("500,000"));
    // March: the first two contracts owe 300,000 + 200,000 and the third has ended; one payment of
    // 300,000 leaves 200,000.
    EXPECT_EQ(s.totals[1][3], QStringLiteral("300,000"));
    EXPECT_EQ(s.totals[2][3], QStringLiteral("200,000"));
    EXPECT_EQ(s.totals[0][8], QStringLiteral("300,000"));
    // The page total takes in the August payment that the contract's own sum leaves out, because
    // it adds up the month column as shown: 300,000 rent less 200,000 leaves 100,000.
    EXPECT_EQ(s.totals[1][8], QStringLiteral("200,000"));
    EXPECT_EQ(s.totals[2][8], QStringLiteral("100,000"));
    // February: rent 200,000 + 100,000, paid 300,000 + 100,000. The sign here is the reverse of a
    // block's third line, where owed money is negative.
    EXPECT_EQ(s.totals[2][2], QStringLiteral("-100,000")); // paid ahead of the rent
}

// Pins the order of the fifteen arguments. They are passed by position, so two swapped places
// would search the wrong field without an error.
TEST(LongListArgs, OneTableOfCases) {
    struct Case {
        const char* what;
        int field;
        const char* text;
        int position; // 1-based; 0: no search argument
    } cases[] = {
        {"name", 0, " 홍길동 ", 1}, {"car no", 1, "12가", 3},     {"contract no", 2, "R-1", 5},
        {"phone", 3, "010-12", 2},  {"resident no", 4, "8001", 7}, {"remark", 5, "월말", 8},
        {"blank text", 3, "   ", 0},
    };
    // The search field's index is not the argument's place: index 1 goes to place 3 and index 3 to
    // place 2. Places 4 and 6 stay null in these cases.
    for (const Case& c : cases) {
        LongListFilter f;
        f.field = c.field;
        f.text = QString::fromUtf8(c.text);
        f.year = 2026;
        const QVariantList a = LongListArgs(f);
        // ASSERT and not EXPECT, because the indexing below relies on the full length.
        ASSERT_EQ(a.size(), kLongArgs) << c.what;
        for (int i = 1; i <= 8; ++i) {
            if (i == c.position)
                EXPECT_EQ(a[i - 1].toString(), QString::fromUtf8(c.text).trimmed()) << c.what;
            else
                EXPECT_TRUE(a[i - 1].isNull()) << c.what << " position " << i;
        }
        // The year travels as text in place 9, while the tab in place 15 is a number, 1 unless
        // set.
        EXPECT_EQ(a[8], QVariant(QStringLiteral("2026"))) << c.what;
        EXPECT_TRUE(a[9].isNull() && a[10].isNull() && a[11].isNull() && a[12].isNull() && a[13].isNull()) << c.what;
        EXPECT_EQ(a[14], QVariant(1)) << c.what;
    }
    LongListFilter branchUser;
    // The user's own branch wins over the one picked in the box: 3 is sent, not 7.
    branchUser.agentCd = 3;
    branchUser.agentItem = 7;
    EXPECT_EQ(LongListArgs(branchUser)[13], QVariant(3));
    LongListFilter head;
    // 99999 is the head office item and is passed on as that number; the server function tells it
    // from a real branch.
    head.agentItem = 99999;
    head.carSub = 4;
    // The customer type is text in the filter and becomes a number in the arguments, to suit the
    // integer parameter.
    head.custType = QStringLiteral("12");
    head.payDay = 25;
    head.tab = 0;
    const QVariantList a = LongListArgs(head);
    EXPECT_EQ(a[13], QVariant(99999));
    EXPECT_EQ(a[10], QVariant(4));
    EXPECT_EQ(a[11], QVariant(12));
    EXPECT_EQ(a[12], QVariant(25));
    EXPECT_EQ(a[14], QVariant(0));
}

// Fixture for the long-term list. Contracts and payments are stored by the helpers; the queries
// are then checked on their own through countOf() and keysOf(), and the screen through shown() and
// blockKeys(), so that both ways can be compared on the same keys.
class LongListTest : public CarListTest {
protected:
    QTemporaryDir home;
    std::unique_ptr<FixedClock> clock;
    QStringList statusLines;
    int car = 0;

    // The Setup row is stored before ReadSetupData and the clock fixed before a form is built.
    // Customers and payments are cleared, so sums and counts come from the test's own rows.
    void SetUp() override {
        CarListTest::SetUp();
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        clock = std::make_unique<FixedClock>(kNow);
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) "
                               "VALUES ('오르베사렌트카', '1', '1', now())"));
        ReadSetupData();
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM Customer"));
        // The sink holds this fixture's pointer, so TearDown must empty it before the object goes.
        SetStatusSink([this](const QString& line) { statusLines << line; });
        car = addCar(QStringLiteral("12가3456"), sonata);
    }
    // The contract window goes first, together with deletions still pending, and after it the
    // lookup and the sink, which refer to objects of the test.
    void TearDown() override {
        if (dlgUpdateOrderStep2* c = dlgUpdateOrderStep2::existing())
            delete c;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetOpenFormLookup({});
        SetStatusSink({});
        clock.reset();
        qunsetenv("ORVESSA_HOME");
        CarListTest::TearDown();
    }
    // A pay day or level of 0 is stored as null, meaning none. The new key comes back from the
    // INSERT itself through RETURNING.
    int customer(const QString& name, int payDay = 0, int level = 0, const QString& phone = QString()) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, LPayDt, CustLevel, HPhoneNo, CusStatus, RegDt) "
                                         "VALUES (?, ?, ?, ?, '1', now()) RETURNING CustCd"),
                          {name, payDay ? QVariant(payDay) : QVariant(QMetaType(QMetaType::Int)),
                           level ? QVariant(level) : QVariant(QMetaType(QMetaType::Int)), phone})
            .toInt();
    }
    // A long-term contract from one day to another (empty: no end), its monthly rent and renter.
    int longContract(const QString& from, const QString& to, qint64 money, int cust = 0,
                     const QString& status = QStringLiteral("2"), const QString& type = QStringLiteral("3"),
                     int agent = 0) {
        // The time is added to a given end only; an empty end has to stay empty, or it would no
        // longer read as "no end". By default the contract has status "2", on rent, and type "3".
        const int id = addOrder(car, status, from + QStringLiteral(" 09:00"),
                                to.isEmpty() ? QString() : to + QStringLiteral(" 09:00"), type);
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderMoney = ?, CustCd = ?, OrderNm = '임차인', "
                               "OrderAgentCd = ? WHERE OrderID = ?"),
                {money, cust ? QVariant(cust) : QVariant(QMetaType(QMetaType::Int)),
                 agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int)), id});
        return id;
    }
    // month is the month the payment is booked for and day the day it was made. Both are stored as
    // given, so that a test can store values that are no dates. Type "1" counts as rent; type "5"
    // in the year grid test shows its day but no amount.
    void pay(int id, const QString& month, const QString& day, qint64 amount, const QString& type = "1") {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, LReqMonth, PaidDt, PayType, PaidAmt) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {id, month, day, type, amount});
    }
    // Sixty-one contracts on rent, starting on different days (two on each day but one).
    QList<int> sixtyOne() {
        QList<int> ids;
        // i / 2 puts two contracts on each of the first thirty days, and the last one (i = 60)
        // alone on 31 January. The pairs give the ties that the order by key has to break.
        for (int i = 0; i < 61; ++i)
            ids << longContract(QDate(2026, 1, 1).addDays(i / 2).toString(Qt::ISODate), QString(), 100000);
        return ids;
    }
    // Runs a page query as it stands and keeps the order of its rows. The contract key must be the
    // first column.
    static QList<int> keysOf(const ListQuery& q) {
        QList<int> keys;
        QSqlQuery all = shopSql(q.sql(), q.params);
        while (all.next())
            keys << all.value(0).toInt();
        return keys;
    }
    // Picks the sort value and key of the first or the last row, the pair a seek starts from. With
    // last false the first row is kept while the loop runs on; a query without rows gives an empty
    // list.
    static QVariantList edgeOf(const ListQuery& q, bool last) {
        QSqlQuery all = shopSql(q.sql(), q.params);
        QVariantList edge;
        while (all.next()) {
            if (edge.isEmpty() || last)
                edge = {all.value(QStringLiteral("SortDt")).toString(), all.value(0).toInt()};
        }
        return edge;
    }
    // Builds the call with one placeholder per argument. The casts matter because many arguments
    // are null and a null alone does not tell the server its type: places 1 to 10 are text, 11 to
    // 15 integer.
    static qint64 countOf(const QVariantList& args) {
        QString sql = QStringLiteral("SELECT TCnt FROM sGet_RentOrder_Long_CTE(");
        for (int i = 0; i < kLongArgs; ++i)
            sql += (i ? QStringLiteral(", ") : QString()) +
                   (i < 10 ? QStringLiteral("CAST(? AS text)") : QStringLiteral("CAST(? AS integer)"));
        return shopScalar(sql + QLatin1Char(')'), args).toLongLong();
    }
    static void shown(frmRenterLong& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // Reads one key per block of three rows and stops before the three total rows. With 93 rows
    // the last block read starts at 88 (88 + 3 <= 93), while row 91 is left out, which makes 30
    // keys.
    static QList<int> blockKeys(frmRenterLong& f) {
        QList<int> keys;
        const int rows = f.grid()->sheet()->maxRows();
        for (int row = 1; row + 3 <= rows; row += 3)
            keys << GetCellText(f.grid(), 1, row).toInt();
        return keys;
    }
    // Button 0 goes to the previous page and button 1 to the next.
    static QPushButton* move(frmRenterLong& f, int i) {
        return f.findChild<QPushButton*>(QStringLiteral("cmdMovePage_%1").arg(i));
    }
};

TEST_F(LongListTest, PagesByNumberAndBySeekHoldExactlyTheCount) {
    const QList<int> ids = sixtyOne();
    longContract(QStringLiteral("2026-05-01"), QString(), 1, 0, QStringLiteral("2"), QStringLiteral("0")); // general
    longContract(QStringLiteral("2026-05-01"), QString(), 1, 0, QStringLiteral("5"));                   // cancelled
    LongListFilter f;
    f.year = 2026;
    f.tab = 0;
    // Tab 0 covers the different states, but the general and the cancelled contract just added
    // stay out even there, hence 61.
    const QVariantList args = LongListArgs(f);
    EXPECT_EQ(countOf(args), 61);
    QList<int> byNumber;
    QList<QList<int>> pages;
    for (int p = 0; p < 3; ++p) {
        // A page request holds the first and last row, the seek direction and the edge row.
        // Direction 0 cuts the page by row numbers: 1 to 30, 31 to 60, 61 to 90.
        pages << keysOf(LongPageQuery(args, PageRequest{p * 30 + 1, (p + 1) * 30, 0, {}}));
        byNumber << pages.last();
    }
    EXPECT_EQ(pages[0].size(), 30);
    EXPECT_EQ(pages[2].size(), 1);
    ASSERT_EQ(byNumber.size(), 61);
    // Equal sets together with the size of 61 show that the pages neither lose a contract nor
    // repeat one.
    EXPECT_EQ(QSet<int>(byNumber.begin(), byNumber.end()), QSet<int>(ids.begin(), ids.end()));
    // Newest start first, the key breaking ties.
    EXPECT_EQ(byNumber.first(), ids.last());
    // ids[60] starts alone on 31 January; ids[59] and ids[58] share 30 January, so the higher key
    // comes first.
    EXPECT_EQ(byNumber[1], ids[59]);
    EXPECT_EQ(byNumber[2], ids[58]) << "a tie is ordered by the key, newest first";

    // Next from the last row of page 1 and previous from the first row of page 3 give page 2.
    const QVariantList end1 = edgeOf(LongPageQuery(args, PageRequest{1, 30, 0, {}}), true);
    EXPECT_EQ(keysOf(LongPageQuery(args, PageRequest{31, 60, 1, end1})), pages[1]);
    const QVariantList start3 = edgeOf(LongPageQuery(args, PageRequest{61, 90, 0, {}}), false);
    EXPECT_EQ(keysOf(LongPageQuery(args, PageRequest{31, 60, -1, start3})), pages[1]);
    // A page function asked for nothing gives nothing.
    EXPECT_TRUE(keysOf(LongPageQuery(args, PageRequest{1, 0, 0, {}})).isEmpty());
}

// The count and the page come from two server functions with the same arguments. A condition
// changed in one of them alone would make the counter and the pages disagree, so each case asks
// both.
TEST_F(LongListTest, CountAndPageAgreeForEveryFilter) {
    const int hong = customer(QStringLiteral("홍길동"), 25, 0, QStringLiteral("010-1234-5678"));
    const int kim = customer(QStringLiteral("김철수"), 10);
    longContract(QStringLiteral("2026-02-01"), QString(), 500000, hong);
    // This contract began in 2025 and reaches into 2026, so it belongs to both years; the next one
    // ended in 2024 and shows up just in the case that asks for that year.
    longContract(QStringLiteral("2025-11-15"), QStringLiteral("2026-02-14"), 400000, kim, QStringLiteral("3"));
    longContract(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), 300000, kim, QStringLiteral("4"));
    // Type "2" belongs to the long-term list as well as "3". This contract has no customer and is
    // the one at a branch.
    longContract(QStringLiteral("2026-06-01"), QString(), 250000, 0, QStringLiteral("2"), QStringLiteral("2"), gimpo);
    const int remarked = longContract(QStringLiteral("2026-07-01"), QString(), 200000, kim);
    shopSql(QStringLiteral("UPDATE RentOrder SET Remark = '할인 10% 적용' WHERE OrderID = ?"), {remarked});
    struct Case {
        const char* what;
        std::function<void(LongListFilter&)> set;
        qint64 count;
    };
    // For 2026 there are four contracts: three on rent and one done. The name is found through the
    // customer, as OrderNm reads the same on all of them. Billing day 10 gives two, since that
    // customer's third contract ended in 2024. The car is a Sonata, so the K5 filter finds none.
    const Case cases[] = {
        {"every state", [](LongListFilter& f) { f.tab = 0; }, 4},
        {"on rent", [](LongListFilter&) {}, 3},
        {"done", [](LongListFilter& f) { f.tab = 2; }, 1},
        {"another year", [](LongListFilter& f) { f.tab = 0; f.year = 2024; }, 1},
        {"name", [](LongListFilter& f) { f.tab = 0; f.text = QStringLiteral("홍길"); }, 1},
        {"phone with dashes", [](LongListFilter& f) { f.tab = 0; f.field = 3; f.text = QStringLiteral("1234-56"); }, 1},
        {"percent literally", [](LongListFilter& f) { f.tab = 0; f.field = 5; f.text = QStringLiteral("%"); }, 1},
        {"quote", [](LongListFilter& f) { f.tab = 0; f.text = QStringLiteral("O'Brien"); }, 0},
        {"billing day", [](LongListFilter& f) { f.tab = 0; f.payDay = 10; }, 2},
        {"branch", [this](LongListFilter& f) { f.tab = 0; f.agentItem = gimpo; }, 1},
        {"head office", [](LongListFilter& f) { f.tab = 0; f.agentItem = 99999; }, 3},
        {"model", [this](LongListFilter& f) { f.tab = 0; f.carSub = k5; }, 0},
    };
    for (const Case& c : cases) {
        LongListFilter f;
        f.year = 2026;
        c.set(f);
        const QVariantList args = LongListArgs(f);
        EXPECT_EQ(countOf(args), c.count) << c.what;
        // The range up to 1000 is far wider than the data, so the page holds everything that
        // matches.
        EXPECT_EQ(keysOf(LongPageQuery(args, PageRequest{1, 1000, 0, {}})).size(), c.count) << c.what;
    }
    LongTotals t;
    DbError error;
    LongListFilter all;
    all.year = 2026;
    all.tab = 0;
    ASSERT_TRUE(ReadLongTotals(LongListArgs(all), &t, &error));
    EXPECT_EQ(t.count, 4);
    // 1,350,000. The 300,000 of the contract that ended in 2024 must not be in it.
    EXPECT_EQ(t.orderMoney, 500000 + 400000 + 250000 + 200000);
}

TEST_F(LongListTest, ScreenPagesThroughSixtyOneContracts) {
    sixtyOne();
    frmRenterLong f;
    // No count shows for a search not yet run.
    for (const char* name : {"PlMain_0", "SBar"})
        EXPECT_FALSE(f.findChild<QLabel*>(QLatin1String(name))->text().contains(QStringLiteral("0건"))) << name;
    shown(f);
    // The first activation shows the first page with its counter, on "대여중" and "30건", the
    // filter lists filled.
    EXPECT_EQ(f.activateCount(), 1);
    EXPECT_EQ(f.findChild<QTabWidget*>()->currentIndex(), 1);
    auto* size = f.findChild<QComboBox*>(QStringLiteral("cbViewCount"));
    EXPECT_EQ(size->currentText(), QStringLiteral("30건"));
    // The sizes are not even steps: the first two items are 30 and 60 and the third is 70. The
    // page size has to come from the item's data and cannot be worked out from its index.
    EXPECT_EQ(size->itemData(2).toInt(), 70);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2026년"));
    EXPECT_GT(f.findChild<QComboBox*>(QStringLiteral("CbCarType"))->count(), 1);
    // 61 contracts at 30 a page make two full pages and one with a single contract.
    EXPECT_EQ(f.pageCount(), 3);
    // 30 blocks of three rows and the three total rows. The status label below counts these grid
    // rows, while the panel counts contracts and sums the whole search: 61 x 100,000.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 93);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(),
              QStringLiteral("장기현황 : 61건 / 월대여료 ; 6,100,000원"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("SBar"))->text(), QStringLiteral(" ▷ 검색된 자료는 : 93건"));

    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(f.pageCount(), 3);
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 93);
    EXPECT_FALSE(move(f, 0)->isEnabled());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(),
              QStringLiteral("장기현황 : 61건 / 월대여료 ; 6,100,000원"));
    // Collects the keys page by page while stepping forward, to be held against the same pages cut
    // by row numbers.
    QList<QList<int>> walked{blockKeys(f)};
    f.cmdMovePage_Click(1);
    f.countRows();
    walked << blockKeys(f);
    f.cmdMovePage_Click(1);
    f.countRows();
    walked << blockKeys(f);
    // Pages count from 0, so this is the third. Its request reaches to row 90 although there are
    // only 61, and its grid has one block and the totals: 6 rows.
    EXPECT_EQ(f.shownPage(), 2);
    EXPECT_EQ(f.pageRequest().last, 90);
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 6);
    EXPECT_FALSE(move(f, 1)->isEnabled());
    EXPECT_TRUE(move(f, 0)->isEnabled());
    f.cmdMovePage_Click(0);
    f.countRows();
    EXPECT_EQ(blockKeys(f), walked[1]);
    // Stepping back is a seek before the first row of the page just left, not a count from the
    // start.
    EXPECT_EQ(f.pageRequest().seekDir, -1);

    // The pages that counting rows gives.
    LongListFilter lf = f.filter();
    const QVariantList args = LongListArgs(lf);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(walked[p], keysOf(LongPageQuery(args, PageRequest{p * 30 + 1, (p + 1) * 30, 0, {}}))) << p;
    // A far page seeks from the anchors: the last contract of every full page.
    EXPECT_EQ(f.pageAnchors(), 2);
    // Back to the first page, so that the jump to the third passes over a page and can't be a
    // plain step from its neighbour.
    f.cbPage_Click(0);
    f.countRows();
    f.cbPage_Click(2);
    f.countRows();
    EXPECT_EQ(f.pageRequest().seekDir, 1);
    EXPECT_EQ(blockKeys(f), walked[2]);

    // "전체": one page, rows 1 to the count; a change of size goes back to page 1.
    size->setCurrentIndex(6);
    f.cbViewCount_Click(6);
    f.countRows();
    EXPECT_EQ(f.pageCount(), 1);
    EXPECT_EQ(f.pageRequest().first, 1);
    EXPECT_EQ(f.pageRequest().last, std::numeric_limits<int>::max()); // every row there is
    // 61 blocks and the totals, 186 rows on the one page.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 61 * 3 + 3);
    // Asks for a page that does not exist; the screen stays on the first.
    f.cbPage_Click(1);
    f.countRows();
    EXPECT_EQ(f.shownPage(), 0) << "one page only";
    size->setCurrentIndex(0);
    f.cbViewCount_Click(0);
    f.countRows();
    f.cbPage_Click(2);
    f.countRows();
    EXPECT_EQ(f.shownPage(), 2);
    // The screen stands on the third page of 30 when the size becomes 60. Page 2 would not exist
    // at that size, so the change starts again with rows 1 to 60.
    size->setCurrentIndex(1);
    f.cbViewCount_Click(1);
    f.countRows();
    EXPECT_EQ(f.shownPage(), 0);
    EXPECT_EQ(f.pageRequest().first, 1);
    EXPECT_EQ(f.pageRequest().last, 60);

    // A year step and back keeps the page chosen.
    size->setCurrentIndex(0);
    f.cbViewCount_Click(0);
    f.countRows();
    f.cbPage_Click(1);
    f.countRows();
    const QList<int> second = blockKeys(f);
    // Button 1 goes a year forward and 0 a year back. The contracts have no end, so 2027 has the
    // same 61 and the page remains valid.
    f.BtnMoveMonth_Click(1);
    EXPECT_EQ(f.shownPage(), 1) << "the contracts run on into the next year";
    f.BtnMoveMonth_Click(0);
    EXPECT_EQ(f.shownPage(), 1);
    EXPECT_EQ(blockKeys(f), second);
    // A search that leaves fewer pages than the page shown shows the first.
    f.cbPage_Click(2);
    f.countRows();
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("임차인"));
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(0);
    // Renames the 40 oldest contracts behind the screen's back. The search for the old name then
    // finds 61 - 40 = 21, which fit on one page while the third is still shown.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderNm = '다른이' WHERE OrderID IN (SELECT OrderID FROM RentOrder "
                           "ORDER BY OrderID LIMIT 40)"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(f.pageCount(), 1);
    EXPECT_EQ(f.shownPage(), 0);
    EXPECT_FALSE(move(f, 0)->isEnabled());
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 21 * 3 + 3);
}

// Checks the grid cell by cell on one full page: where rent and payments land, the colours, the
// merged cells and the change of year. Month m stands in column 7 + m and the year's sum in column
// 20.
TEST_F(LongListTest, TheYearGridOfAPage) {
    const int cust = customer(QStringLiteral("홍길동"), 25);
    const int across = longContract(QStringLiteral("2025-11-15"), QStringLiteral("2026-02-14"), 500000, cust);
    const int open = longContract(QStringLiteral("2026-03-10"), QString(), 300000, cust);
    pay(open, QStringLiteral("2026-03"), QStringLiteral("2026-03-10"), 300000);
    pay(open, QStringLiteral("2026-04"), QStringLiteral("2026-04-11"), 50000, QStringLiteral("5"));
    // Bad stored values: no month 13 and no day "abcd" reach the grid, and nothing fails.
    pay(open, QStringLiteral("2026-13"), QStringLiteral("2026-05-01"), 70000);
    pay(open, QStringLiteral("2026-06"), QStringLiteral("abcd"), 80000);
    // Fills the page to exactly 30 contracts, so the grid has 93 rows. They start in 2024 and
    // therefore sort behind the two contracts under test.
    for (int i = 0; i < 28; ++i)
        longContract(QStringLiteral("2024-06-01"), QString(), 10000);
    frmRenterLong f;
    shown(f);
    // Drops the lines from the first load, so that the last one comes from this search.
    statusLines.clear();
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(msgs.count(), 0);
    SpreadGrid* g = f.grid();
    ASSERT_EQ(g->sheet()->maxRows(), 93);
    ASSERT_FALSE(statusLines.isEmpty());
    // The status line counts the 90 contract rows, while the label on the screen also counts the
    // three total rows.
    EXPECT_EQ(statusLines.last(), StatusBarText(QStringLiteral("장기관리"), 90));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("SBar"))->text(), QStringLiteral(" ▷ 검색된 자료는 : 93건"));
    EXPECT_EQ(GetCellText(g, 1, 91), QStringLiteral("총 대여료"));
    EXPECT_EQ(GetCellText(g, 1, 92), QStringLiteral("총 입금액"));
    EXPECT_EQ(GetCellText(g, 1, 93), QStringLiteral("총 미수액"));

    // The newest start first: the open contract's block, then the one across the year's start.
    ASSERT_EQ(GetCellText(g, 1, 1).toInt(), open);
    EXPECT_EQ(GetCellText(g, 1, 3).toInt(), open);
    EXPECT_EQ(GetCellText(g, 6, 3), QStringLiteral("매월 25일"));
    EXPECT_EQ(GetCellText(g, 7 + 3, 2), QStringLiteral("300,000"));
    EXPECT_EQ(GetCellText(g, 7 + 3, 3), QStringLiteral("2026-03-10"));
    EXPECT_EQ(g->sheet()->prop(7 + 3, 2, Spread::Prop::ForeColor).value<QColor>(), QColor(35, 91, 217));
    // The payment of type "5" counts no rent: the amount stays blank although its day is shown in
    // the row below.
    EXPECT_EQ(GetCellText(g, 7 + 4, 2), QString());
    EXPECT_EQ(GetCellText(g, 7 + 4, 3), QStringLiteral("2026-04-11"));
    EXPECT_EQ(GetCellText(g, 7 + 6, 3), QString());
    // Ten months from March make 3,000,000; the one payment that counts is 300,000. The 80,000
    // with the unreadable day and the 70,000 of month 13 do not lower the debt.
    EXPECT_EQ(GetCellText(g, 20, 3), QStringLiteral("-2,700,000"));
    EXPECT_EQ(g->sheet()->prop(20, 3, Spread::Prop::ForeColor).value<QColor>(), QColor(255, 0, 0));
    ASSERT_EQ(GetCellText(g, 1, 4).toInt(), across);
    // Columns 8 and 9 are January and February, the last two months of the contract; March in
    // column 10 is blank.
    EXPECT_EQ(GetCellText(g, 8, 4), QStringLiteral("500,000"));
    EXPECT_EQ(GetCellText(g, 9, 4), QStringLiteral("500,000"));
    EXPECT_EQ(GetCellText(g, 10, 4), QString());
    // Equal car numbers merge over a block.
    EXPECT_GE(g->sheet()->mergeAt(3, 1).rowCount, 3);

    // A year back and forth reloads the same page.
    const QList<int> before = blockKeys(f);
    // For 2025 the grid is rebuilt: the contract from March 2026 is gone, and the one from
    // November 2025 moves up to the first block.
    f.BtnMoveMonth_Click(0);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2025년"));
    // The contract that starts in 2026 is not of 2025; the one across the year's start leads.
    ASSERT_EQ(GetCellText(g, 1, 1).toInt(), across);
    EXPECT_EQ(GetCellText(g, 7 + 11, 1), QStringLiteral("500,000")) << "November of the first year";
    EXPECT_EQ(GetCellText(g, 7 + 1, 1), QString());
    f.BtnMoveMonth_Click(1);
    EXPECT_EQ(f.year(), 2026);
    EXPECT_EQ(blockKeys(f), before);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LongListTest, NothingMatchingLeavesAnEmptyGrid) {
    longContract(QStringLiteral("2026-03-10"), QString(), 300000);
    frmRenterLong f;
    shown(f);
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("없는고객"));
    statusLines.clear();
    f.BtnSerch_Click();
    f.countRows();
    // Without a match the total rows are left out too, so the grid has 0 rows and not 3.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
    EXPECT_TRUE(statusLines.isEmpty());
    // The page count does not fall below 1, even with nothing to show.
    EXPECT_EQ(f.pageCount(), 1);
    // The buttons on an empty grid do nothing and say nothing.
    f.BtnFunc_Click(0);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
}

TEST_F(LongListTest, OpensTheContractOfAnyRowAndRefreshesOnThatRow) {
    for (int i = 0; i < 4; ++i)
        longContract(QStringLiteral("2026-0%1-01").arg(i + 1), QString(), 100000);
    frmRenterLong f;
    SetOpenFormLookup([&f](const QString& form) { return form == u"frmRenterLong" ? static_cast<QWidget*>(&f) : nullptr; });
    shown(f);
    f.BtnSerch_Click();
    f.countRows();
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 15);
    // A total row opens nothing.
    f.grid()->setActiveCell(1, 14);
    // Rows 13 to 15 are the totals. Their first column holds a caption instead of a contract key,
    // so there is nothing to open.
    f.BtnFunc_Click(0);
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
    EXPECT_EQ(msgs.count(), 0);
    // The third row of the second block opens the second contract.
    f.grid()->setActiveCell(5, 6);
    // Row 6 is the last line of the block in rows 4 to 6. The key stands on all three lines, so
    // each of them leads to the contract.
    const int key = GetCellText(f.grid(), 1, 6).toInt();
    f.BtnFunc_Click(0);
    // The row clicked is remembered, not the first row of its block; the refresh below goes back
    // to exactly this row.
    EXPECT_EQ(f.OpenedRow, 6);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("대여정보 상세보기"));
    EXPECT_EQ(w->pFrm, QStringLiteral("frmRenterLong"));
    EXPECT_EQ(w->model()->tag(OrderKey::orderKey).toInt(), key);
    // The save's refresh reloads the page with that row active.
    f.grid()->setActiveCell(1, 1);
    EXPECT_TRUE(RefreshOrderOpener(QStringLiteral("frmRenterLong")));
    EXPECT_EQ(f.grid()->activeRow(), 6);
}

TEST_F(LongListTest, BranchUserAndHeadOfficeItem) {
    longContract(QStringLiteral("2026-03-10"), QString(), 300000, 0, QStringLiteral("2"), QStringLiteral("3"), gimpo);
    longContract(QStringLiteral("2026-04-10"), QString(), 300000, 0, QStringLiteral("2"), QStringLiteral("3"), jeju);
    longContract(QStringLiteral("2026-05-10"), QString(), 300000);
    {
        // The first form lives in a block of its own and is gone before the user's branch changes.
        frmRenterLong f;
        shown(f);
        auto* agent = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
        ASSERT_GE(agent->count(), 4);
        EXPECT_EQ(agent->itemText(agent->count() - 1), QStringLiteral("   ※ 본사 ※"));
        agent->setCurrentIndex(agent->count() - 1);
        f.BtnSerch_Click();
        f.countRows();
        // One block and the totals: the contract stored without a branch is the one that counts as
        // head office.
        EXPECT_EQ(f.grid()->sheet()->maxRows(), 6);
        EXPECT_EQ(GetCellText(f.grid(), 4, 3), QStringLiteral("본사"));
    }
    // Set before the form is built, as for a user of that branch signing in. No item is picked,
    // and still just the Jeju contract is listed.
    gAgentCd = jeju;
    frmRenterLong f;
    shown(f);
    f.BtnSerch_Click();
    f.countRows();
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 6);
    EXPECT_EQ(GetCellText(f.grid(), 4, 3), QStringLiteral("제주점"));
}

// Works on the demo shop rather than on rows of its own, so it builds on DbTest without the car
// list fixture. No clock is fixed here: the dates come from the server.
class LongListDemoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // An existing Agent row means that the shop is filled already; running the demo file again
        // would add its rows to it.
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        // Closed before the result is checked, since a failing ASSERT leaves SetUp at once and
        // would keep the connection open.
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(LongListDemoTest, FiveCompaniesPayMonthByMonthAndOneIsBehind) {
    // Year and month are taken from the server's clock, so the test doesn't depend on the day it
    // runs.
    const int year = shopScalar(QStringLiteral("SELECT extract(year FROM getdate())::int")).toInt();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE CarID IN (SELECT CarID FROM Car "
                                        "WHERE CarNo LIKE '70허882%') AND SgCheck IN ('2', '3')"))
                  .toInt(),
              5);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM OrderPayment WHERE LReqMonth IS NOT NULL")).toInt(), 30);
    // Over this year and the last, only the contract three months behind owes rent already billed.
    QSet<QString> owing;
    // Last year is included because the months of arrears may reach back across New Year.
    for (int y : {year - 1, year}) {
        LongListFilter f;
        f.year = y;
        f.tab = 0;
        QSqlQuery page = shopSql(LongPageQuery(LongListArgs(f), PageRequest{1, 100, 0, {}}).sql(),
                                 LongPageQuery(LongListArgs(f), PageRequest{1, 100, 0, {}}).params);
        QList<LongContract> contracts;
        QList<int> ids;
        while (page.next()) {
            // The page holds other long-term contracts too; the five companies are told apart by
            // their car numbers.
            if (!page.value(QStringLiteral("CarNo")).toString().startsWith(QStringLiteral("70허882")))
                continue;
            LongContract c;
            c.orderId = page.value(0).toInt();
            c.sDt = page.value(QStringLiteral("S_Dt")).toString();
            c.remark = page.value(QStringLiteral("Remark")).toString();
            // Only the months billed so far: the year's end is this month at the latest.
            const QString eDt = page.value(QStringLiteral("E_Dt")).toString();
            // The cut is one month before the server's now. On 20 May 2026 it gives 2026-04-20, so
            // April is the last month whose rent is counted.
            const QString now = shopScalar(QStringLiteral("SELECT to_char(getdate() - interval '1 month', 'YYYY-MM-DD')"))
                                    .toString();
            // Dates written as YYYY-MM-DD sort as text in date order, so a plain comparison is
            // enough. No end or a later one is cut back to this day; an earlier end stays.
            c.eDt = eDt.isEmpty() || eDt > now ? now : eDt;
            c.orderMoney = page.value(QStringLiteral("OrderMoney")).toLongLong();
            contracts << c;
            ids << c.orderId;
        }
        ASSERT_TRUE(OpenDB());
        QList<LongPayment> pays;
        DbError error;
        ASSERT_TRUE(ReadLongPayments(ids, y, &pays, &error));
        CloseDB();
        const LongSheet s = BuildLongSheet(contracts, pays, y);
        for (int i = 0; i < contracts.size(); ++i) {
            // A leading minus on the block's third line means rent is owed. The remarks go into a
            // set, so a contract behind in both years is listed once.
            if (s.blocks[i].cells[2][LongGrid::SumCol].startsWith(QLatin1Char('-')))
                owing << contracts[i].remark;
        }
    }
    EXPECT_EQ(owing, QSet<QString>({QStringLiteral("현장 소장용, 3개월 미납: 독촉 전화 요망")}));
}

TEST_F(LongListTest, RightsOfTheList) {
    longContract(QStringLiteral("2026-03-10"), QString(), 300000);
    const int user = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, RegDt) VALUES ('직원', 'long1', now()) "
                                               "RETURNING AdminCd"))
                         .toInt();
    // Replaces the user's rights for A0002 and loads them anew. Seven flags are needed to fill the
    // placeholders after the user's key. In these cases the first is the right to read and the
    // second the right to the summary.
    auto grant = [user](const char* flags) {
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {user});
        QVariantList p{user};
        for (const char* c = flags; *c; ++c)
            p << QString(QLatin1Char(*c));
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0002', ?, ?, ?, ?, ?, ?, ?)"), p);
        gAdminCd = user;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    };
    // Built and shown before the first grant, so the checks below show that a search goes by the
    // rights of the moment, not by those at opening.
    frmRenterLong f;
    shown(f);
    // Read without the summary: the list, the summary panel hidden without a word.
    grant("1000000");
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 6);
    // Unlike the insurance list, whose panels keep their texts, this screen hides the summary.
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->isVisible());
    EXPECT_EQ(msgs.count(), 0);
    // Excel and preview ask for the print right.
    f.BtnFunc_Click(3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("장기대여/입금관리")));
    // No read right: the refusal, and the grid stays as it was.
    grant("0000000");
    msgs.clear();
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(msgs.count(), 1);
    // The refusal comes before the grid is touched, so the rows of the last permitted search
    // remain.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 6);
    grant("1100000");
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->isVisible());
    // The user is a global; setting it back keeps later tests from running with these rights.
    gAdminCd = 0;
}

TEST_F(LongListTest, ExcelWritesTheBlocksAndTheTotalRows) {
    const int id = longContract(QStringLiteral("2026-03-10"), QString(), 300000);
    pay(id, QStringLiteral("2026-03"), QStringLiteral("2026-03-10"), 300000);
    QTemporaryDir out;
    // The folder dialog and the opening of the finished file are replaced, so the export runs
    // without a person and writes into the temporary folder. Both setters return the previous
    // function.
    const FolderChooser chooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    frmRenterLong f;
    shown(f);
    f.BtnSerch_Click();
    f.countRows();
    f.BtnFunc_Click(3);
    // Put back right after the export and before the first ASSERT. An early exit would otherwise
    // leave a chooser that refers to the local folder.
    SetFolderChooser(chooser);
    SetUrlOpener(opener);
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    // Exactly one file must be there before files[0] is used.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("장기관리")));
    XlsxParts::Package pkg;
    QString detail;
    ASSERT_TRUE(pkg.load(QDir(out.path()).filePath(files[0]), &detail)) << detail.toStdString();
    // A cell's text can stand in the shared strings or in the sheet itself, so both parts are
    // searched as one text.
    const QString text = QString::fromUtf8(pkg.bytes(QStringLiteral("xl/sharedStrings.xml")) +
                                           pkg.bytes(QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const char* word : {"월대여료", "입금일", "총 미수액", "2026-03-10", "12가3456"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    EXPECT_EQ(msgs.count(), 0);
}
