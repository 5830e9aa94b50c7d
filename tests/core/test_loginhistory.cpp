/*
 * Checks the login history: the cleaning of names and addresses, and what WriteLoginHistory()
 * stores for the user in gAdminCd. It writes over the connection that OpenDB() opened, so each
 * call stands between OpenDB() and CloseDB(). The results are then read back with separate
 * statements from LoginHistory and from the user's row in Admin.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/AppVersion.h"
#include "core/db/DBConnect.h"
#include "core/settings/LoginHistory.h"
#include "core/settings/Session.h"

namespace {

TEST(LoginHistoryText, NamesAndAddressAreCleaned) {
    const struct {
        const char* in;
        const char* out;
    } names[] = {{"PC-01.OFFICE", "PC01OFFICE"}, {"kim", "kim"}, {"  ", "NOT"}, {"", "NOT"},
                 {"a;b\tc<td>d\r\ne@f&g~h%i`j,k'l", "abcdefghijkl"}, {" 홍길동 ", "홍길동"}};
    // The long case shows that a tag goes as a whole: <td> leaves no t or d behind, while the
    // letters around it stay. A name with nothing left becomes NOT.
    for (const auto& c : names) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CleanLoginName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    EXPECT_EQ(CleanLoginAddress(QStringLiteral(" 192.168.0.7 ")), QStringLiteral("192.168.0.7"));
    EXPECT_EQ(CleanLoginAddress(QStringLiteral("10.0.0.1'%!")), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(CleanLoginAddress(QString()), QStringLiteral("NOT"));
}

class LoginHistoryTest : public DbTest {};

TEST_F(LoginHistoryTest, InAndOutRowsAndTheUsersMarks) {
    // LoginCnt starts as NULL, which has to count as 0 for the first login to make it 1. LoginChk
    // starts at '1', goes to '0' on login and back on logout; a logout leaves the count alone.
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, LoginChk, LoginCnt) VALUES (3, '이영희', 'lee', '1', NULL)"));
    MessageCapture msgs;
    gAdminCd = 3;
    ASSERT_TRUE(OpenDB());
    WriteLoginHistory(LoginIn);
    CloseDB();
    QSqlQuery admin = shopSql(QStringLiteral("SELECT LoginChk, LoginCnt FROM Admin WHERE AdminCd = 3"));
    ASSERT_TRUE(admin.next());
    EXPECT_EQ(admin.value(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(admin.value(1).toInt(), 1);

    ASSERT_TRUE(OpenDB());
    WriteLoginHistory(LoginOut);
    CloseDB();
    admin = shopSql(QStringLiteral("SELECT LoginChk, LoginCnt FROM Admin WHERE AdminCd = 3"));
    ASSERT_TRUE(admin.next());
    EXPECT_EQ(admin.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(admin.value(1).toInt(), 1);

    ASSERT_TRUE(OpenDB());
    WriteLoginHistory(LoginIn);
    CloseDB();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LoginCnt FROM Admin WHERE AdminCd = 3")).toInt(), 2);

    QSqlQuery rows = shopSql(QStringLiteral("SELECT AdminCd, LType, IPAddress, AppVer, Remark, RegDt FROM LoginHistory "
                                            "ORDER BY LoginHistoryID"));
    QStringList kinds;
    while (rows.next()) {
        kinds << rows.value(1).toString();
        EXPECT_EQ(rows.value(0).toInt(), 3);
        EXPECT_FALSE(rows.value(2).toString().isEmpty());
        EXPECT_EQ(rows.value(3).toString(), AppVersionText());
        // Cleaning takes hyphens out of both names, so the one between them is the only one in the
        // remark.
        EXPECT_EQ(rows.value(4).toString(), CleanLoginName(GetPcName()) + '-' + CleanLoginName(GetWinUserName()));
        EXPECT_FALSE(rows.value(5).isNull());
    }
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("IN")}));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LoginHistoryTest, BuiltInLoginGetsRowsButNoMarks) {
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, LoginChk, LoginCnt) VALUES (1, 'a', 'a', '1', 5)"));
    // User 0 has no row in Admin: the history row is still written, and the count of user 1 must
    // stay at 5.
    gAdminCd = 0;
    ASSERT_TRUE(OpenDB());
    WriteLoginHistory(LoginIn);
    CloseDB();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM LoginHistory WHERE AdminCd = 0 AND LType = 'IN'")).toInt(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LoginCnt FROM Admin")).toInt(), 5);
}

} // namespace
