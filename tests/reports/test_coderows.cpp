// The rows of the sales by code against the real server: each grouping's list of codes, the
// customers and staff members of a period by basis, the fixed payment items, the car captions, and
// the index from a key to its rows.
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "reports/CodeRows.h"

namespace {

// Expects ISO order such as 2026-03-01; text that doesn't fit the pattern gives an invalid QDate
// instead of an error.
QDate D(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

// Fixture for the tests that need the server. Each test starts from emptied tables, inserts its
// rows through the helpers, which hand back the generated key, and then calls read() to get the
// list under test. Expected keys are built from those returned numbers, since the server assigns
// them.
class CodeRowsTest : public DbTest {
protected:
    // Shared by admin() and order() to number LoginID and OrderNo, so that no two rows of a test
    // collide. GoogleTest builds a new fixture for each test, so it starts at 0 again.
    int m_no = 0;
    void SetUp() override {
        DbTest::SetUp();
        // Tables that hold another table's key come before that table: OrderPayment carries
        // OrderID, RentOrder carries CustCd and AdminCd, Car carries CarSubID. Keep that order
        // when adding one, so that no delete is held up by rows that still refer to it. The name
        // is joined into the text because a table name can't be a bound parameter.
        for (const char* t : {"OrderPayment", "RentOrder", "Car", "CarCode", "Agent", "Customer", "Admin"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Removes just the three types that the tests read back as Method (03), CarClass (11) and
        // Level (15); other basic codes stay in place.
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType IN ('03', '11', '15')"));
    }
    // Opens and closes the connection around each call, so a test can insert more rows between two
    // reads and see them in the second.
    CodeRowList read(CodeGroup g, CodeBasis basis = CodeBasis::Return, const char* month = "2026-03-01") {
        EXPECT_TRUE(OpenDB());
        // Must be the first day of a month. 2026-03-01 gives the period up to 2026-03-31, while
        // 2026-03-15 would run to 2026-04-14.
        const QDate first = D(month);
        CodeRowList list = ReadCodeRows(g, basis, first, first.addMonths(1).addDays(-1));
        CloseDB();
        return list;
    }
    // Keeps the order of the rows, so comparing the result with a list checks the sorting as well
    // as the contents.
    static QStringList captions(const CodeRowList& l) {
        QStringList out;
        for (const CodeRow& r : l.rows)
            out << r.caption;
        return out;
    }
    int customer(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm) VALUES (?) RETURNING CustCd"), {name}).toInt();
    }
    // With "0" the member is listed on the Paid basis without any contract; "1" marks one who has
    // left.
    int admin(const QString& name, const char* use = "0") {
        return shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, UseType) VALUES (?, ?, ?) RETURNING AdminCd"),
                          {name, QStringLiteral("u%1").arg(++m_no), QString::fromLatin1(use)})
            .toInt();
    }
    // Defaults describe a contract registered and dispatched in February and returned on 5 March,
    // so it falls in March by return alone. A test names just the fields that matter to it.
    struct Order {
        int cust = 0, admin = 0;
        const char* status = "3";
        const char* reg = "2026-02-20 10:00";
        const char* in = "2026-02-25 10:00";
        const char* out = "2026-03-05 10:00"; // "": not returned
        // A typed null, so the column is stored as Null unless a test gives a text.
        QVariant helper = QVariant(QMetaType(QMetaType::QString));
    };
    // Zero for cust or admin means not set and is bound as a Null integer; an empty out becomes
    // Null through nullif. Returns the OrderID, which a payment needs to refer to the contract.
    int order(const Order& o) {
        return shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, RegDt, InDt, OutDt, CustCd, AdminCd, "
                                         "GaCarNo) VALUES (?, ?, ?::timestamp, ?, nullif(?, ''), ?, ?, ?) RETURNING OrderID"),
                          {QStringLiteral("C%1").arg(++m_no), QString::fromLatin1(o.status), QString::fromLatin1(o.reg),
                           QString::fromLatin1(o.in), QString::fromLatin1(o.out),
                           o.cust ? QVariant(o.cust) : QVariant(QMetaType(QMetaType::Int)),
                           o.admin ? QVariant(o.admin) : QVariant(QMetaType(QMetaType::Int)), o.helper})
            .toInt();
    }
};

TEST(CodeRowsFixed, GroupingsPayItemsAndCarCaptions) {
    // Valid types run from 0 to 9, so the checks take the neighbours on both sides and one further
    // out.
    EXPECT_FALSE(CodeGroupOf(-1));
    EXPECT_FALSE(CodeGroupOf(10));
    EXPECT_FALSE(CodeGroupOf(12));
    const struct {
        int type;
        const char* module;
        const char* heading;
    } groups[] = {{0, "F0001", "영업소"}, {1, "F0002", "차종"},     {2, "F0003", "차량"},     {3, "F0004", "차량"},
                  {4, "F0005", "고객명"}, {5, "F0006", "고객구분"}, {6, "F0000", "수납방식"}, {7, "F0000", "입금항목"},
                  {8, "F0000", "직원명"}, {9, "F0000", "조력자"}};
    for (const auto& g : groups) {
        // Must be an ASSERT: the next lines dereference the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(CodeGroupOf(g.type)) << g.type;
        EXPECT_EQ(CodeGroupModule(*CodeGroupOf(g.type)), QString::fromLatin1(g.module)) << g.type;
        EXPECT_EQ(CodeGroupHeading(*CodeGroupOf(g.type)), QString::fromUtf8(g.heading)) << g.type;
    }
    const QList<CodeRow> items = PayItemRows();
    ASSERT_EQ(items.size(), 17);
    // The key is the item's position as text, so the order of the items is part of what is tested.
    EXPECT_EQ(items[0], (CodeRow{QStringLiteral("계약금"), QStringLiteral("0")}));
    EXPECT_EQ(items[8], (CodeRow{QStringLiteral("배/회차요금"), QStringLiteral("8")}));
    EXPECT_EQ(items[13], (CodeRow{QStringLiteral("청구손실비"), QStringLiteral("13")}));
    EXPECT_EQ(items[16], (CodeRow{QStringLiteral("기타요금"), QStringLiteral("16")}));
    // The model name is cut to its first three characters: 중형세단 LPG becomes 중형세. A shorter name
    // stays whole, and a missing one leaves empty brackets.
    EXPECT_EQ(CarCaption(QStringLiteral("12가3456"), QStringLiteral("중형세단 LPG")), QStringLiteral("12가3456(중형세)"));
    EXPECT_EQ(CarCaption(QStringLiteral("12가3456"), QStringLiteral("K5")), QStringLiteral("12가3456(K5)"));
    EXPECT_EQ(CarCaption(QStringLiteral("12가3456"), QString()), QStringLiteral("12가3456()"));
}

TEST(CodeRowsFixed, TheIndexGivesEveryRowOfAKeyAndNoneForAnUnknownKey) {
    const CodeRowIndex index({{QStringLiteral("본사"), QString()},
                              {QStringLiteral("a"), QStringLiteral("7")},
                              {QStringLiteral("b"), QStringLiteral("9")},
                              {QStringLiteral("a again"), QStringLiteral("7")}});
    EXPECT_EQ(index.rowsOf(QString()), QList<int>({0}));
    // Key 7 stands at positions 1 and 3, and both come back in row order.
    EXPECT_EQ(index.rowsOf(QStringLiteral("7")), QList<int>({1, 3}));
    EXPECT_EQ(index.rowsOf(QStringLiteral("9")), QList<int>({2}));
    EXPECT_TRUE(index.rowsOf(QStringLiteral("8")).isEmpty());
    // Keys are compared as they stand, without trimming.
    EXPECT_TRUE(index.rowsOf(QStringLiteral(" 7")).isEmpty());
    // The null key gets no special treatment: it finds a row just when the list holds one with
    // that key.
    EXPECT_TRUE(CodeRowIndex().rowsOf(QString()).isEmpty());
}

TEST_F(CodeRowsTest, EmptyTablesGiveNoRowsButTheHeadOfficeThePayItemsAndTheRowsOfNoCode) {
    const CodeRowList branches = read(CodeGroup::Branch);
    EXPECT_TRUE(branches.read);
    ASSERT_EQ(branches.rows.size(), 1);
    EXPECT_EQ(branches.rows[0], (CodeRow{QStringLiteral("본사"), QString()}));
    // gridRows() is one more than the rows, here 1 + 1, and 17 + 1 for the payment items below. A
    // list without rows gives 0, as the methods show.
    EXPECT_EQ(branches.gridRows(), 2);
    EXPECT_EQ(read(CodeGroup::Item).gridRows(), 18);
    const CodeRowList methods = read(CodeGroup::Method);
    EXPECT_TRUE(methods.read);
    EXPECT_EQ(methods.gridRows(), 0);
    // The contracts no code places have their row, keyed as a Null code reads.
    for (const auto& [g, caption] :
         {std::pair{CodeGroup::CarClass, "차량없음"}, {CodeGroup::CarModel, "차량없음"}, {CodeGroup::Car, "차량없음"},
          {CodeGroup::Customer, "고객없음"}, {CodeGroup::Level, "등급없음"}, {CodeGroup::Staff, "직원없음"},
          {CodeGroup::Helper, "조력자없음"}}) {
        // The std::pair on the first entry gives the braced list its element type; the entries
        // after it rely on that.
        const CodeRowList l = read(g);
        ASSERT_EQ(l.rows.size(), 1) << int(g);
        EXPECT_EQ(l.rows[0], (CodeRow{QString::fromUtf8(caption), QString()})) << int(g);
        EXPECT_EQ(l.gridRows(), 2) << int(g);
    }
    EXPECT_EQ(read(CodeGroup::Staff, CodeBasis::Paid).gridRows(), 2);
}

TEST_F(CodeRowsTest, CodeListsComeWithTheirCaptionsKeysAndOrder) {
    for (const char* name : {"제주점", "김포공항점"})
        shopSql(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES (?, '0')"), {QString::fromUtf8(name)});
    const CodeRowList branches = read(CodeGroup::Branch);
    // The head office is fixed at the top and the branches follow by name. Sorted with them, 본사
    // would fall between 김포공항점 and 제주점.
    EXPECT_EQ(captions(branches), QStringList({"본사", "김포공항점", "제주점"}));
    EXPECT_EQ(branches.rows[1].key,
              shopScalar(QStringLiteral("SELECT AgentCd::text FROM Agent WHERE AgentNm = '김포공항점'")).toString());

    const int sedan = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType) VALUES "
                                                "('중형세단 LPG', 2, '0') RETURNING CarSubID"))
                          .toInt();
    const int k5 = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType) VALUES ('K5', 1, '0') "
                                             "RETURNING CarSubID"))
                       .toInt();
    shopSql(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType) VALUES ('BMW 520d', 1, '1')"));
    // KorType decides first: BMW 520d comes last although its CarType is lower than the sedan's
    // and its name would sort before K5.
    EXPECT_EQ(captions(read(CodeGroup::CarModel)), QStringList({"K5", "중형세단 LPG", "BMW 520d", "차량없음"}));
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID) VALUES ('12가3456', ?) RETURNING CarID"),
                               {sedan})
                        .toInt();
    shopSql(QStringLiteral("INSERT INTO Car (CarNo, CarSubID) VALUES ('34나1111', ?)"), {k5});
    shopSql(QStringLiteral("INSERT INTO Car (CarNo) VALUES ('56다2222')")); // no model: no row
    const CodeRowList cars = read(CodeGroup::Car);
    ASSERT_EQ(cars.rows.size(), 3);
    EXPECT_EQ(cars.rows[0], (CodeRow{QStringLiteral("12가3456(중형세)"), QString::number(car)}));
    EXPECT_EQ(cars.rows[1].caption, QStringLiteral("34나1111(K5)"));
    EXPECT_EQ(cars.rows[2], (CodeRow{QStringLiteral("차량없음"), QString()}));

    for (const auto& [type, name] : {std::pair{"11", "소형"}, {"15", "VIP"}, {"15", "일반"}, {"03", "카드"}})
        shopSql(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES (?, ?)"),
                {QString::fromLatin1(type), QString::fromUtf8(name)});
    EXPECT_EQ(captions(read(CodeGroup::CarClass)), QStringList({"소형", "차량없음"}));
    EXPECT_EQ(captions(read(CodeGroup::Level)), QStringList({"VIP", "일반", "등급없음"}));
    EXPECT_EQ(captions(read(CodeGroup::Method)), QStringList({"카드"}));
    // Three rows, counting the one for no level, plus one.
    EXPECT_EQ(read(CodeGroup::Level).gridRows(), 4);
}

TEST_F(CodeRowsTest, CustomersOfTheMonthByBasisCancelledOnesIncluded) {
    const int kim = customer(QStringLiteral("김고객"));
    const int lee = customer(QStringLiteral("이고객"));
    const int park = customer(QStringLiteral("박고객"));
    const int choi = customer(QStringLiteral("최고객"));
    const int nameless = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm) VALUES (NULL) RETURNING CustCd")).toInt();
    order({.cust = kim});                                                  // returned in March
    order({.cust = lee, .out = ""});                                       // not returned
    order({.cust = park, .out = "2026-04-01 09:00"});                      // returned in April
    order({.cust = choi, .status = "5", .reg = "2026-03-02 09:00"});       // cancelled, still listed
    // Dispatched late on the last day, so it shows that the period covers the whole of 31 March
    // and doesn't stop at its midnight.
    order({.cust = nameless, .in = "2026-03-31 23:00", .out = ""});
    order({.cust = kim, .reg = "2026-03-10 10:00", .in = "2026-03-10 11:00"}); // listed once
    const CodeRowList back = read(CodeGroup::Customer, CodeBasis::Return);
    // Both of 김고객's contracts keep the default return of 5 March, yet give one row. 최고객 counts
    // through the same default date.
    EXPECT_EQ(captions(back), QStringList({"김고객", "최고객", "고객없음"}));
    EXPECT_EQ(back.rows[0].key, QString::number(kim));
    EXPECT_EQ(captions(read(CodeGroup::Customer, CodeBasis::Registered)), QStringList({"김고객", "최고객", "고객없음"}));
    // Dispatch goes by InDt: 10 March and 31 March fall in the period, while the others keep 25
    // February.
    const CodeRowList out = read(CodeGroup::Customer, CodeBasis::Dispatch);
    ASSERT_EQ(out.rows.size(), 3);
    EXPECT_EQ(out.rows[0].caption, QStringLiteral("김고객"));
    // The key tells this row from the one for no customer, whose key is null.
    EXPECT_EQ(out.rows[1], (CodeRow{QString(), QString::number(nameless)})); // a customer without a name
    // Another month, another list.
    EXPECT_EQ(captions(read(CodeGroup::Customer, CodeBasis::Return, "2026-04-01")), QStringList({"박고객", "고객없음"}));
}

// Whoever took a payment that the figures count has a row too, so that no payment is left out.
TEST_F(CodeRowsTest, StaffOnThePaymentBasisEveryWorkingMemberOtherwiseWhoRegisteredAContractOrTookItsPayment) {
    const int han = admin(QStringLiteral("한직원"));
    admin(QStringLiteral("가직원"));
    const int gone = admin(QStringLiteral("퇴사자"), "1");
    const int na = admin(QStringLiteral("나직원"));
    const int march = order({.admin = han});
    order({.admin = na, .out = "2026-04-02 10:00"});
    // 가직원 has no contract and is still listed; 퇴사자 is missing as long as no payment carries that
    // number.
    EXPECT_EQ(captions(read(CodeGroup::Staff, CodeBasis::Paid)), QStringList({"가직원", "나직원", "한직원", "직원없음"}));
    const CodeRowList back = read(CodeGroup::Staff, CodeBasis::Return);
    ASSERT_EQ(back.rows.size(), 2);
    EXPECT_EQ(back.rows[0], (CodeRow{QStringLiteral("한직원"), QString::number(han)}));
    EXPECT_EQ(captions(read(CodeGroup::Staff, CodeBasis::Return, "2026-04-01")), QStringList({"나직원", "직원없음"}));
    // The member who has left took a payment of March's contract, in March.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, AdminCd, PaidDt) VALUES "
                           "(?, '1', 1000, ?, '2026-03-20')"),
            {march, gone});
    // On the return basis the payment brings its taker in through the contract, which was returned
    // in March.
    EXPECT_EQ(captions(read(CodeGroup::Staff, CodeBasis::Return)), QStringList({"퇴사자", "한직원", "직원없음"}));
    EXPECT_EQ(captions(read(CodeGroup::Staff, CodeBasis::Paid)),
              QStringList({"가직원", "나직원", "퇴사자", "한직원", "직원없음"}));
    // The payment is dated 20 March, so in April the member who left drops out again.
    EXPECT_EQ(captions(read(CodeGroup::Staff, CodeBasis::Paid, "2026-04-01")),
              QStringList({"가직원", "나직원", "한직원", "직원없음"}));
}

TEST_F(CodeRowsTest, HelpersAreEachStoredTextOnceAsItStands) {
    const QString longText(100, QChar(u'가')); // the longest text the column holds
    // Covers a quote, a percent sign, a trailing space, a repeated text, the full length and a
    // null. With the order below, eight contracts give five distinct texts.
    for (const QString& h : {QStringLiteral("O'Neil"), QStringLiteral("50%"), QStringLiteral("김기사 "),
                             QStringLiteral("김기사"), QStringLiteral("O'Neil"), longText, QString()})
        order({.helper = h});
    order({}); // none
    CodeRowList helpers = read(CodeGroup::Helper);
    // takeLast() on an empty list is undefined, so the test has to stop here if nothing came back.
    ASSERT_FALSE(helpers.rows.isEmpty());
    // Taken off first, because its caption differs from its key and would fail the loop below.
    EXPECT_EQ(helpers.rows.takeLast(), (CodeRow{QStringLiteral("조력자없음"), QString()}));
    QStringList keys;
    for (const CodeRow& r : helpers.rows) {
        EXPECT_EQ(r.caption, r.key);
        keys << r.key;
    }
    // Both sides are sorted here, so the test settles which helpers appear and how often, but not
    // their order.
    keys.sort();
    QStringList want{QStringLiteral("50%"), QStringLiteral("O'Neil"), QStringLiteral("김기사"), QStringLiteral("김기사 "),
                     longText};
    want.sort();
    EXPECT_EQ(keys, want);
}

} // namespace
