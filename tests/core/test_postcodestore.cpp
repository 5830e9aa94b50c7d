/*
 * Checks the postcode search by part of a place name: what it finds, how a row reads as an
 * address, and what is reported when the database refuses the login. SearchPostcodes connects with
 * the endpoint in gInstall.post and fills a list the caller owns.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/stores/PostcodeStore.h"

namespace {

// One database serves the whole suite, as the tests only search it.
class PostcodeStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = new TestDatabase(QStringLiteral("orv_tpl_post"), QStringLiteral("post")); }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    // Set before each test because one of them overwrites the password.
    void SetUp() override { gInstall.post = s_db->endpoint(); }
    static TestDatabase* s_db;
};
TestDatabase* PostcodeStoreTest::s_db = nullptr;

TEST_F(PostcodeStoreTest, PartOfANameFindsEveryPlaceContainingIt) {
    QList<ZipRow> rows;
    // The spaces around the typed text do not count.
    ASSERT_EQ(SearchPostcodes(QStringLiteral(" 역삼 "), &rows), PostcodeSearch::Found);
    ASSERT_EQ(rows.size(), 3);
    for (const ZipRow& r : rows)
        EXPECT_TRUE(r.dong.contains(QStringLiteral("역삼")));
    // The address ends in a space here, so two stand before 635~648.
    EXPECT_EQ(rows[0].fullAddress(), QStringLiteral("서울특별시 강남구 역삼1동  635~648"));
    EXPECT_EQ(rows[0].address(), QStringLiteral("서울특별시 강남구 역삼1동 "));
    EXPECT_EQ(rows[0].zipcode, QStringLiteral("06234"));
    EXPECT_EQ(rows[0].areacode, QStringLiteral("02"));

    ASSERT_EQ(SearchPostcodes(QStringLiteral("오포"), &rows), PostcodeSearch::Found);
    // The list held three rows before: a search replaces them and does not append.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].address(), QStringLiteral("경기도 광주시 오포읍 신현리"));
}

// As a LIKE pattern, "%" would match every row; NotFound shows it is searched for as a character.
TEST_F(PostcodeStoreTest, WildcardsAreTakenLiterally) {
    QList<ZipRow> rows;
    EXPECT_EQ(SearchPostcodes(QStringLiteral("%"), &rows), PostcodeSearch::NotFound);
    EXPECT_EQ(SearchPostcodes(QStringLiteral("_"), &rows), PostcodeSearch::NotFound);
    EXPECT_EQ(SearchPostcodes(QStringLiteral("'; DROP TABLE ZIPCODE; --"), &rows), PostcodeSearch::NotFound);
    EXPECT_EQ(SearchPostcodes(QStringLiteral("1.2.3"), &rows), PostcodeSearch::Found);
    EXPECT_FALSE(rows.isEmpty());
}

TEST_F(PostcodeStoreTest, UnreachableDatabaseIsReported) {
    gInstall.post.password = QStringLiteral("wrong-pass");
    MessageCapture msgs;
    QList<ZipRow> rows;
    EXPECT_EQ(SearchPostcodes(QStringLiteral("역삼"), &rows), PostcodeSearch::Failed);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("wrong-pass")));
    EXPECT_TRUE(rows.isEmpty());
}

} // namespace
