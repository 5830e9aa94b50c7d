/*
 * Checks how a user's rights are loaded from AdminView and what each Can... function answers for a
 * module code. A test writes rows with grant, then load sets the session's user and reads the
 * rights over a connection that it opens and closes. After that the checks answer from what was
 * loaded, without a connection. A refusal by a row shows a message for most rights, while a code
 * without a usable row is refused silently.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"

#include <functional>

namespace {

using Check = std::function<bool(const QString&)>;

// Ties a column of AdminView to the function that reads it and to the wording of its refusal.
struct RightCase {
    const char* column;
    Check check;
    const char* refusal; // empty: refused without a message
};

// The order must match the flags of grant: the character at position i sets the column of entry i,
// and ARefusedRightNamesTheUserAndTheScreen relies on it.
const RightCase kRights[] = {
    {"IsRead", CanRead, "[조회권한]"},
    {"IsReadSum", CanReadSum, ""},
    {"IsInsert", CanInsert, "[등록권한]"},
    {"IsUpdate", CanUpdate, "[수정권한]"},
    {"IsDelete", CanDelete, "[삭제권한]"},
    {"IsPrint", CanPrint, "[출력권한]"},
    {"IsEtcService", CanEtcService, "[부가서비스 사용권한]"},
};

// Each test starts with an empty AdminView, so the rights it sees come from its own grants.
class RightsTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM AdminView"));
    }
    // Takes one character per column, in the order of the column list. "1011111" grants everything
    // but IsReadSum. A string shorter than seven leaves the remaining columns with empty text, not
    // "0".
    void grant(int adminCd, const QString& moduleCd, const QString& flags) {
        shopSql(
            QStringLiteral(
                "INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, "
                "IsPrint, IsEtcService) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {adminCd, moduleCd, flags.mid(0, 1), flags.mid(1, 1), flags.mid(2, 1), flags.mid(3, 1),
             flags.mid(4, 1), flags.mid(5, 1), flags.mid(6, 1)});
    }
    // The user must be set before LoadAdminView, which reads the rows of gAdminCd. The ASSERT ends
    // only this helper, so a test goes on after a failed OpenDB.
    void load(int adminCd, const QString& name) {
        gAdminCd = adminCd;
        gAdminNm = name;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

// The list is exact and sorted, so a module added to or removed from the seed data must be changed
// here too. Both group names must hold more than blanks.
TEST_F(RightsTest, EveryCheckedModuleHasItsSeedRow) {
    QSqlQuery q =
        shopSql(QStringLiteral("SELECT ModuleCd, GroupNm, SubGroupNm FROM AdminModule ORDER BY ModuleCd"));
    QStringList codes;
    while (q.next()) {
        codes << q.value(0).toString();
        EXPECT_FALSE(q.value(1).toString().trimmed().isEmpty());
        EXPECT_FALSE(q.value(2).toString().trimmed().isEmpty());
    }
    EXPECT_EQ(codes.join(' '),
              QStringLiteral("A0000 A0001 A0002 A0003 B0000 B0001 B0002 B0003 B0004 B0005 B0006 B0007 "
                             "C0000 D0000 E0000 E0001 E0002 F0000 F0001 F0002 F0003 F0004 F0005 "
                             "F0006 G0000 H0000 K0000 K0001 K0003"));
}

// User 7 is loaded first with every right refused, to show that nothing of it remains for user 0.
// User 0 needs no rows and passes even for an unknown or empty code.
TEST_F(RightsTest, BuiltInLoginHoldsEveryRight) {
    grant(7, QStringLiteral("B0002"), QStringLiteral("0000000"));
    load(7, QStringLiteral("홍길동"));
    load(0, QStringLiteral("관리자"));
    for (const RightCase& r : kRights) {
        for (const QString& code : {QStringLiteral("B0002"), QStringLiteral("Z9999"), QString()}) {
            SCOPED_TRACE(r.column);
            EXPECT_TRUE(r.check(code));
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RightsTest, ARefusedRightNamesTheUserAndTheScreen) {
    for (int i = 0; i < int(std::size(kRights)); ++i) {
        const RightCase& r = kRights[i];
        SCOPED_TRACE(r.column);
        QString flags(7, QLatin1Char('1'));
        // Takes away one right per round: i = 2 gives "1101111", which refuses only IsInsert.
        flags[i] = QLatin1Char('0');
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        grant(7, QStringLiteral("B0002"), flags);
        load(7, QStringLiteral("홍길동"));
        // The capture lives through all rounds, so earlier messages must go before the checks are
        // counted.
        msgs.clear();
        // Runs all the checks, not just the refused one, so the single message below also proves
        // that the granted ones stay quiet.
        for (int j = 0; j < int(std::size(kRights)); ++j)
            EXPECT_EQ(kRights[j].check(QStringLiteral("B0002")), j != i) << kRights[j].column;
        if (*r.refusal == '\0') {
            EXPECT_EQ(msgs.count(), 0);
            continue;
        }
        // Stops here if nothing was captured, as the lines below read the last message.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("※ 해당 메뉴에 대한 사용권한이 없습니다.\r\n\r\n※ 접속자명 : "
                                 "홍길동\r\n\r\n※ 【 차량관리 】에 대한 ") +
                      QString::fromUtf8(r.refusal) +
                      QStringLiteral(
                          "이 없습니다. 시스템관리자에게 문의하십시오.\r\n\r\n"
                          "※ 권한설정은 [프로그램]-[사용자관리]-[권한설정] 메뉴에서 조정이 가능합니다.\r\n"
                          "※ 권한설정은 총괄관리자만이 수정을 하실수가 있습니다."));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
        EXPECT_EQ(msgs.last().title, QStringLiteral("Tarvano Ver3"));
    }
}

// Codes are compared exactly: a lower-case letter or a trailing blank makes a different code. The
// silence sets these apart from a row holding "0", which names the screen in a message.
TEST_F(RightsTest, CodesOutsideTheUsersListAreRefusedSilently) {
    grant(7, QStringLiteral("B0002"), QStringLiteral("1111111"));
    grant(7, QStringLiteral("Z0001"), QStringLiteral("1111111")); // no such module: drops out
    grant(8, QStringLiteral("C0000"), QStringLiteral("1111111")); // another user's row
    grant(7, QStringLiteral("D0000"), QStringLiteral("Y1 1111")); // anything but "0" grants
    load(7, QStringLiteral("홍길동"));
    for (const RightCase& r : kRights) {
        SCOPED_TRACE(r.column);
        for (const char* code : {"Z0001", "b0002", "B0002 ", "C0000", "K0003", ""})
            EXPECT_FALSE(r.check(QString::fromLatin1(code))) << code;
        EXPECT_TRUE(r.check(QStringLiteral("B0002")));
        EXPECT_TRUE(r.check(QStringLiteral("D0000")));
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RightsTest, AFailedReadLeavesNoRights) {
    grant(7, QStringLiteral("B0002"), QStringLiteral("1111111"));
    load(7, QStringLiteral("홍길동"));
    // Shows that the right was there, so the refusal below comes from the failed read. That read
    // must drop the old rights instead of leaving them in force.
    EXPECT_TRUE(CanRead(QStringLiteral("B0002")));
    LoadAdminView(); // the connection is closed: the read fails
    EXPECT_FALSE(CanRead(QStringLiteral("B0002")));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
