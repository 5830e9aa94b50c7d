/*
 * Checks how combo boxes are filled from the shop database, on two levels. BuildCombo is tested
 * alone, turning a layout, rows and a stored code into items and a selected index; the Fill
 * functions are then tested on a real combo with rows inserted by each test. The rule behind most
 * checks is that a stored code moves up to the front of the rows and is selected, and that a code
 * without a row usually gets an item of its own, so that saving a record again does not lose it.
 * The fixture adds three branches and opens the connection that the fillers query; two tests close
 * it to make a query fail.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"

#include <QComboBox>

namespace {

// Copies text and data of each item in order, so that one comparison covers the names, the codes
// and the sorting.
QList<ComboItem> items(const QComboBox& c) {
    QList<ComboItem> out;
    for (int i = 0; i < c.count(); ++i)
        out << ComboItem{c.itemText(i), c.itemData(i).toInt()};
    return out;
}

// The codes do not rise with the names, so a list sorted by code instead of left in row order
// would be noticed.
const QList<ComboItem> kRows = {
    {QStringLiteral("가"), 3}, {QStringLiteral("나"), 1}, {QStringLiteral("다"), 2}};

// The stored code is trimmed and matched against the rows. With " 2 " the row 다 moves up, giving
// first item, 다, 가, 나, head office, and index 1. Without a first item the match lands at index 0
// instead. Text that is no number selects the first item.
TEST(BuildCombo, PlacesAndSelectsTheStoredCode) {
    ComboLayout branch;
    branch.firstText = QStringLiteral("- 영업소 -");
    // In this layout "0" means that nothing is stored. Without this entry it would be treated like
    // any unknown code and get an item of its own.
    branch.noneCodes = {QStringLiteral("0")};
    // Extras follow the rows and stay there even when selected: 99999 gives index 4, after the
    // first item and three rows, and nothing moves up.
    branch.extras = {{QStringLiteral("   ※ 본사 ※"), kComboHeadOffice}};
    ComboLayout somo;
    // With no first item there is nothing neutral to select, so the first row is taken when no
    // code is stored, and the index is -1 when there are no rows either.
    somo.hasFirst = false;
    const ComboItem first{QStringLiteral("- 영업소 -"), kComboNone};
    const ComboItem head{QStringLiteral("   ※ 본사 ※"), kComboHeadOffice};
    // Supplies the text for a stored code that no row has: code 7 becomes the item "옛 7".
    const auto kept = [](int code) { return QStringLiteral("옛 %1").arg(code); };
    const struct {
        const char* name;
        const ComboLayout& layout;
        QList<ComboItem> rows;
        // Whether the query worked. A failed one leaves the first item alone, without extras and
        // without keeping the stored code, unlike a query that worked but found no rows.
        bool ok;
        const char* selected;
        ComboContent expected;
    } cases[] = {
        {"none", branch, kRows, true, "", {{first, kRows[0], kRows[1], kRows[2], head}, 0}},
        {"first item's data", branch, kRows, true, "9999", {{first, kRows[0], kRows[1], kRows[2], head}, 0}},
        {"head office code", branch, kRows, true, "0", {{first, kRows[0], kRows[1], kRows[2], head}, 0}},
        {"match moves up", branch, kRows, true, " 2 ", {{first, kRows[2], kRows[0], kRows[1], head}, 1}},
        {"fixed item", branch, kRows, true, "99999", {{first, kRows[0], kRows[1], kRows[2], head}, 4}},
        {"unknown code is kept",
         branch,
         kRows,
         true,
         "7",
         {{first, {QStringLiteral("옛 7"), 7}, kRows[0], kRows[1], kRows[2], head}, 1}},
        {"kept without rows", branch, {}, true, "7", {{first, {QStringLiteral("옛 7"), 7}, head}, 1}},
        {"no rows", branch, {}, true, "", {{first, head}, 0}},
        {"failed query", branch, {}, false, "2", {{first}, 0}},
        {"no number", branch, kRows, true, "x", {{first, kRows[0], kRows[1], kRows[2], head}, 0}},
        {"without first item", somo, kRows, true, "1", {{kRows[1], kRows[0], kRows[2]}, 0}},
        {"without first item, none", somo, kRows, true, "", {{kRows[0], kRows[1], kRows[2]}, 0}},
        {"without first item, kept",
         somo,
         kRows,
         true,
         "9",
         {{{QStringLiteral("옛 9"), 9}, kRows[0], kRows[1], kRows[2]}, 0}},
        {"without first item, empty", somo, {}, true, "", {{}, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildCombo(c.layout, c.rows, c.ok, QString::fromUtf8(c.selected), kept), c.expected);
    }
}

class ComboFillersTest : public DbTest {
protected:
    MessageCapture msgs;
    QComboBox combo;
    int gimpo = 0, busan = 0, closed = 0;
    void SetUp() override {
        DbTest::SetUp();
        // With 0 the fillers list all branches, as for a user of the head office. A test that
        // needs a branch user sets the branch's code itself.
        gAgentCd = 0;
        // 강남점 has status '1', a stopped branch. It would come first by name, so its place at the
        // end of the list shows that the status is sorted first.
        shopSql(QStringLiteral(
            "INSERT INTO Agent (AgentNm, AgStatus) VALUES ('김포공항점', '0'), ('부산역점', '0'), "
            "('강남점', '1')"));
        gimpo = shopScalar(QStringLiteral("SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'")).toInt();
        busan = shopScalar(QStringLiteral("SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'")).toInt();
        closed = shopScalar(QStringLiteral("SELECT AgentCd FROM Agent WHERE AgentNm = '강남점'")).toInt();
        // A fatal failure in SetUp keeps the test body from running, so a missing connection is
        // not mistaken for wrong combo contents.
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        // The value is global, and a branch code left behind would narrow the lists of tests that
        // run later.
        gAgentCd = 0;
        DbTest::TearDown();
    }
};

TEST_F(ComboFillersTest, ABranchUserSeesOnlyTheOwnBranch) {
    gAgentCd = busan;
    // The empty third argument asks for the default heading, and the last one adds the head office
    // item at the end.
    FillAgentCombo(&combo, QString::number(busan), QString(), true);
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("- 영업소 -"), kComboNone},
                                              {QStringLiteral("부산역점"), busan},
                                              {QStringLiteral("   ※ 본사 ※"), kComboHeadOffice}}));
    EXPECT_EQ(combo.currentIndex(), 1);

    // A record of another branch keeps its branch when the user reopens and saves it.
    FillAgentCombo(&combo, QString::number(gimpo), QStringLiteral("  전체  "), false);
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("  전체  "), kComboNone},
                                              {QStringLiteral("김포공항점"), gimpo},
                                              {QStringLiteral("부산역점"), busan}}));
    // 김포공항점 is outside what this user may list, yet it appears with its name and not only its
    // number, because it is the stored branch.
    EXPECT_EQ(GetComboCode(&combo), QString::number(gimpo));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ComboFillersTest, TheHeadOfficeSeesEveryBranchAndTheHeadOfficeItemLast) {
    // Blanks count as no heading, so the default one is used, and the stored "0" selects no
    // branch.
    FillAgentCombo(&combo, QStringLiteral("0"), QStringLiteral("   "), true);
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("- 영업소 -"), kComboNone},
                                              {QStringLiteral("김포공항점"), gimpo},
                                              {QStringLiteral("부산역점"), busan},
                                              {QStringLiteral("강남점"), closed}, // stopped branches last
                                              {QStringLiteral("   ※ 본사 ※"), kComboHeadOffice}}));
    EXPECT_EQ(combo.currentIndex(), 0);
    // The first item does not read as an empty code: it comes back as "9999", which the fillers in
    // turn accept as nothing stored.
    EXPECT_EQ(GetComboCode(&combo), QStringLiteral("9999"));
}

TEST_F(ComboFillersTest, AStaffMemberWhoIsGoneIsKept) {
    shopSql(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, UseType) VALUES ('한퇴사', 'gone', '1'), "
                           "('김직원', 'kim', '0'), ('박직원', 'park', '0')"));
    const int left = shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID = 'gone'")).toInt();
    const int park = shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID = 'park'")).toInt();
    const int kim = shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID = 'kim'")).toInt();
    // 한퇴사 is marked '1' in UseType and is listed only because the record refers to it. The two
    // others follow by name.
    FillAdminCombo(&combo, QString::number(left), QString());
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("-  직 원  -"), kComboNone},
                                              {QStringLiteral("한퇴사"), left},
                                              {QStringLiteral("김직원"), kim},
                                              {QStringLiteral("박직원"), park}}));
    EXPECT_EQ(combo.currentIndex(), 1);

    // Deleted since the record was saved: its code stays, shown as the code.
    shopSql(QStringLiteral("DELETE FROM Admin WHERE AdminCd = ?"), {left});
    FillAdminCombo(&combo, QString::number(left), QString());
    // With the row deleted there is no name left to show, so the number serves as the text. The
    // count stays at 4: heading, kept code and two staff members.
    EXPECT_EQ(combo.itemText(1), QString::number(left));
    EXPECT_EQ(GetComboCode(&combo), QString::number(left));
    EXPECT_EQ(combo.count(), 4);
}

TEST_F(ComboFillersTest, CarModelsByClassAndNameKeepAModelNoRowHas) {
    // Existing models would mix into the exact lists and counts checked below.
    shopSql(QStringLiteral("DELETE FROM CarCode"));
    const auto model = [](const char* name, const QVariant& type) {
        return shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType) VALUES (?, ?) RETURNING CarSubID"),
                          {QString::fromUtf8(name), type})
            .toInt();
    };
    // A QVariant built from a type alone is null, so 미분류 is stored without a class.
    const int sonata = model("쏘나타", 2000), avante = model("아반떼", 1000), k5 = model("K5", 2000),
              morning = model("모닝", 1000), nameless = model("미분류", QVariant(QMetaType(QMetaType::Int)));
    FillCarSubCombo(&combo, QString::number(k5), QString());
    // K5 is the stored model and moves up. The others go by class and then by name: no class, then
    // 1000 with 모닝 and 아반떼, then 2000 with 쏘나타.
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("-  차종명칭  -"), kComboNone},
                                              {QStringLiteral("K5"), k5},
                                              {QStringLiteral("미분류"), nameless},
                                              {QStringLiteral("모닝"), morning},
                                              {QStringLiteral("아반떼"), avante},
                                              {QStringLiteral("쏘나타"), sonata}}));
    EXPECT_EQ(combo.currentIndex(), 1);

    // A stored model that no row has is an item of its own, selected; none selects the first item.
    FillCarSubCombo(&combo, QStringLiteral("424242"), QStringLiteral("  -- 전체 --"));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("  -- 전체 --"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("424242"));
    EXPECT_EQ(GetComboCode(&combo), QStringLiteral("424242"));
    // The heading, the kept number and five models.
    EXPECT_EQ(combo.count(), 7);
    FillCarSubCombo(&combo, QString(), QString());
    EXPECT_EQ(combo.currentIndex(), 0);
    // With nothing stored no row moves up, so the model without a class leads the list again.
    EXPECT_EQ(combo.itemText(1), QStringLiteral("미분류"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ComboFillersTest, CodeCombosListOneGroupInUseFirst) {
    shopSql(QStringLiteral(
        "INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) VALUES "
        "('11', '중형', NULL, '1'), ('11', '경차', NULL, '0'), ('11', '대형', NULL, '1'), "
        "('12', '삼성화재', NULL, '1'), "
        "('20', '엔진오일', '5,000', '1'), ('20', '타이어', '40,000', '0'), ('20', '와이퍼', NULL, '1')"));
    const auto cd = [this](const char* name) {
        return shopScalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE Value1 = ?"),
                          {QString::fromUtf8(name)})
            .toInt();
    };
    // 경차 is not in use but is the stored code, so it stands ahead of 대형 and 중형. The insurer from
    // group 12 must not appear.
    FillBasicCombo(&combo, QStringLiteral("11"), QString::number(cd("경차")),
                   QStringLiteral("  --  일반대여시  --"));
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("  --  일반대여시  --"), kComboNone},
                                              {QStringLiteral("경차"), cd("경차")},
                                              {QStringLiteral("대형"), cd("대형")},
                                              {QStringLiteral("중형"), cd("중형")}}));
    EXPECT_EQ(combo.currentIndex(), 1);
    // Both arguments fall back here: "9999" stands for nothing stored, and a blank heading gives
    // the default.
    FillBasicCombo(&combo, QStringLiteral("11"), QStringLiteral("9999"), QStringLiteral(" "));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("- 기초코드 -"));
    EXPECT_EQ(combo.currentIndex(), 0);

    // Name and price share one item text, with 50 blanks in between. A code without a price keeps
    // the blanks at its end, as 와이퍼 shows.
    const QString pad(50, QLatin1Char(' '));
    FillSomoCombo(&combo, QString::number(cd("타이어")), QString());
    EXPECT_EQ(items(combo),
              (QList<ComboItem>{{QStringLiteral("타이어") + pad + QStringLiteral("40,000"), cd("타이어")},
                                {QStringLiteral("엔진오일") + pad + QStringLiteral("5,000"), cd("엔진오일")},
                                {QStringLiteral("와이퍼") + pad, cd("와이퍼")}}));
    EXPECT_EQ(combo.currentIndex(), 0);
    // The last argument narrows the list to codes in use, which drops 타이어; the empty one above
    // listed all three. This combo has no heading, so with nothing stored the first code is the
    // current one.
    FillSomoCombo(&combo, QString(), QStringLiteral("1"));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentData().toInt(), cd("엔진오일"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ComboFillersTest, AFailedQueryLeavesTheFirstItemOnly) {
    // The closed connection makes the query fail. The stored code 3 is then not kept as an item,
    // which matches the failed query case of BuildCombo.
    CloseDB();
    FillAdminCombo(&combo, QStringLiteral("3"), QString());
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("-  직 원  -"), kComboNone}}));
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(ComboFillersTest, DiscountsListTheLevelsRatesThenTheWeekRatesAlsoAfterAFailure) {
    const int normal = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', '일반고객') "
                                                 "RETURNING BasicCd")).toInt();
    const int vip = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', 'VIP고객') "
                                              "RETURNING BasicCd")).toInt();
    // This level gets no row in the rate table below, so it never appears in the combo.
    const int unrated = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', '법인고객') "
                                                  "RETURNING BasicCd")).toInt();
    shopSql(QStringLiteral("INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate) VALUES (?, 3), (?, 10)"), {normal, vip});
    // The week rates are global settings. They are saved here and put back at the end, so that
    // other tests see their own values.
    const QString oldRate0 = gWeekRate0, oldRate1 = gWeekRate1;
    gWeekRate0 = QString();
    gWeekRate1 = QString();
    // Both week rates are empty, so neither the weekday nor the weekend entry is added.
    FillDiscountCombo(&combo, QString(), QString());
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("- 할인 -"), kComboNone},
                                              {QStringLiteral("일반고객"), 3},
                                              {QStringLiteral("VIP고객"), 10}}));
    EXPECT_EQ(combo.currentIndex(), 0);
    gWeekRate0 = QStringLiteral("10");
    // The stored value is the number of the customer level, while the item data is the rate. VIP고객
    // and the weekday entry both carry 10 here, so the data alone would not tell which of them is
    // selected.
    FillDiscountCombo(&combo, QString::number(vip), QStringLiteral(" - 할인 -"));
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral(" - 할인 -"), kComboNone},
                                              {QStringLiteral("VIP고객"), 10},
                                              {QStringLiteral("일반고객"), 3},
                                              {QStringLiteral("주중 할인"), 10}}));
    EXPECT_EQ(combo.currentIndex(), 1);
    // A level without a row keeps the first item: the item data is a rate, there is no code to keep.
    gWeekRate1 = QStringLiteral("5");
    FillDiscountCombo(&combo, QString::number(unrated), QStringLiteral(" - 할인 -"));
    // The heading, two rated levels and both week entries.
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.itemText(4), QStringLiteral("주말 할인"));
    // A failed query still offers the weekday and weekend entries.
    CloseDB();
    // The week entries come from the settings and not from the query, so they survive the failure.
    // The stored level cannot be found, and the heading is selected.
    FillDiscountCombo(&combo, QString::number(vip), QString());
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("- 할인 -"), kComboNone},
                                              {QStringLiteral("주중 할인"), 10},
                                              {QStringLiteral("주말 할인"), 5}}));
    EXPECT_EQ(combo.currentIndex(), 0);
    gWeekRate0 = oldRate0;
    gWeekRate1 = oldRate1;
}

TEST_F(ComboFillersTest, PartnersInTableOrderKeepAPartnerNoRowHas) {
    const int a = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm) VALUES ('현대해상화재보험') RETURNING CorpCd")).toInt();
    const int b = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm) VALUES ('강서모터스') RETURNING CorpCd")).toInt();
    FillCorpCombo(&combo, QString(), QString());
    // By name 강서모터스 would come first; the expected order is the one in which the partners were
    // entered.
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("- 거래처 -"), kComboNone},
                                              {QStringLiteral("현대해상화재보험"), a},
                                              {QStringLiteral("강서모터스"), b}}));
    EXPECT_EQ(combo.currentIndex(), 0);
    FillCorpCombo(&combo, QString::number(b), QString());
    EXPECT_EQ(combo.currentData().toInt(), b);
    // A partner deleted since stays selected under its number.
    FillCorpCombo(&combo, QStringLiteral("99999"), QString());
    EXPECT_EQ(combo.currentData().toInt(), 99999);
    EXPECT_EQ(combo.currentText(), QStringLiteral("99999"));
    // The heading, the kept number and two partners.
    EXPECT_EQ(combo.count(), 4);
}

} // namespace

TEST_F(ComboFillersTest, CashItemsOfOneKindByNameTheStoredItemFirst) {
    // CashType '1' marks expenses and '0' income. The items entered here are all expenses; the
    // income items in the lists below are fixed ones that this test does not insert.
    const int fuelCat = shopScalar(QStringLiteral("INSERT INTO CashCodeMst (CashType, CashMstNm) "
                                                  "VALUES ('1', '차량유지비') RETURNING CashMstCd"))
                            .toInt();
    const auto item = [](int cat, const char* name, const char* isUse) {
        return shopScalar(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubNm, IsUse) "
                                         "VALUES (?, ?, ?) RETURNING CashSubCd"),
                          {cat, QString::fromUtf8(name), QString::fromUtf8(isUse)})
            .toInt();
    };
    const int fuel = item(fuelCat, "주유비", "1"), wash = item(fuelCat, "세차비", "0"),
              tyre = item(fuelCat, "타이어", "1");

    // Expense items by name, one not in use among them.
    FillCashSubCombo(&combo, QString(), QString(), QStringLiteral("1"));
    // 세차비 was stored with IsUse 0 and is still listed, in its place by name and without being
    // moved behind the others.
    EXPECT_EQ(items(combo), (QList<ComboItem>{{QStringLiteral("- 계정과목 -"), kComboNone},
                                              {QStringLiteral("세차비"), wash},
                                              {QStringLiteral("주유비"), fuel},
                                              {QStringLiteral("타이어"), tyre}}));
    EXPECT_EQ(combo.currentIndex(), 0);

    // The fixed income items; the stored one comes right after the first item, selected.
    FillCashSubCombo(&combo, QStringLiteral("213"), QStringLiteral("  전체  "), QStringLiteral("0"));
    // The heading and 18 fixed income items. The stored item 213 only changes place, so it does
    // not add to the count.
    ASSERT_EQ(combo.count(), 19);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("  전체  "));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("청구손실비"));
    EXPECT_EQ(GetComboCode(&combo), QStringLiteral("213"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("계약금"));
    EXPECT_EQ(combo.itemData(2).toInt(), 200);

    // Both kinds together in one name order; "9999" selects none.
    FillCashSubCombo(&combo, QStringLiteral("9999"), QString(), QString());
    // The heading, 18 income items and the three expense items entered above.
    ASSERT_EQ(combo.count(), 22);
    EXPECT_EQ(combo.currentIndex(), 0);
    QStringList names;
    for (int i = 1; i < combo.count(); ++i)
        names << combo.itemText(i);
    // 세차비 is an expense, and the two names around it are not among those entered here. Its place
    // between them shows that the kinds are merged into one order and not listed one after the
    // other.
    const int at = int(names.indexOf(QStringLiteral("세차비")));
    EXPECT_GT(at, names.indexOf(QStringLiteral("사고보상금")));
    EXPECT_LT(at, names.indexOf(QStringLiteral("수리비용")));

    // An entry booked to an item of the other kind keeps its item; an item gone keeps its code.
    FillCashSubCombo(&combo, QString::number(fuel), QString(), QStringLiteral("0"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("주유비"));
    EXPECT_EQ(GetComboCode(&combo), QString::number(fuel));
    // No item of either kind has this code, so the number itself becomes the text and reads back
    // unchanged.
    FillCashSubCombo(&combo, QStringLiteral("4242"), QString(), QStringLiteral("1"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("4242"));
    EXPECT_EQ(GetComboCode(&combo), QStringLiteral("4242"));
    EXPECT_EQ(msgs.count(), 0);
}
