// Nerrow's start without a window: the seven-field line, the SMSSetup row copied into the program
// and shown through the counter's view, its own way of opening the shop database, its reporter.
#include "NerrowTestEnv.h"

#include "core/app/SideProgram.h"
#include "sms/SmsSendRules.h"

namespace {

const QChar S = kSideArgSeparator;

QString line(const QStringList& fields) {
    return fields.join(S);
}

// An eighth field is tolerated, fewer than seven are not. The two bad user codes are made by
// replacing the text 12 in a copy of the list; it occurs in the sixth field alone, so the other
// fields stay as they are. 99999999999 is all digits but far above what 32 bits hold.
TEST(NerrowLine, SevenFieldsTheSixthAWholeNumberWithinThirtyTwoBits) {
    const QStringList seven = {QStringLiteral("shop"), QStringLiteral("db.local"), QStringLiteral("5432"),
                               QStringLiteral("orv"), QString(), QStringLiteral("12"), QStringLiteral(" 홍 길동 ")};
    const struct {
        const char* name;
        QStringList arguments;
        bool taken;
    } cases[] = {
        {"no line", {}, false},
        {"blanks only", {QStringLiteral("   ")}, false},
        {"six fields", {line(seven.mid(0, 6))}, false},
        {"seven fields", {line(seven)}, true},
        {"Pellum's eight", {line(seven + QStringList{QStringLiteral("2148612341")})}, true},
        {"user code x", {line(QStringList(seven).replaceInStrings(QStringLiteral("12"), QStringLiteral("x")))}, false},
        {"user code past 32 bits",
         {line(QStringList(seven).replaceInStrings(QStringLiteral("12"), QStringLiteral("99999999999")))},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SideLogin> l = ReadNerrowLine(c.arguments, QStringLiteral("pw-from-env"));
        // Ends the test if a line is taken or refused wrongly; the refused ones have no fields to
        // look at and go on to the next case.
        ASSERT_EQ(l.has_value(), c.taken);
        if (!l)
            continue;
        EXPECT_EQ(l->dbName, QStringLiteral("shop"));
        EXPECT_EQ(l->adminCd, 12);
        // Blanks inside a field stay; the password is what the environment gave.
        EXPECT_EQ(l->adminNm, QStringLiteral(" 홍 길동 "));
        EXPECT_EQ(l->dbPass, QStringLiteral("pw-from-env"));
    }
}

// Zero is shown without any digit, just the words, while larger counts get a comma every three
// digits. The plain count text can also be negative.
TEST(NerrowCounter, FormattedAsTheLabelShowsIt) {
    EXPECT_EQ(RemainCntCaption(0), QStringLiteral("건 남았습니다."));
    EXPECT_EQ(RemainCntCaption(1234), QStringLiteral("1,234건 남았습니다."));
    EXPECT_EQ(RemainCntCaption(1234567), QStringLiteral("1,234,567건 남았습니다."));
    EXPECT_EQ(SmsCountText(-5), QStringLiteral("-5"));
}

using NerrowStartTest = NerrowTest;

TEST_F(NerrowStartTest, TheRowIsCopiedTrimmedAndTheCounterShown) {
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 1234, SMSOrgNm = '  오르베사  '"));
    // Starts at -1, a value the row doesn't hold, so a view that was never called can be told from
    // one that was called with a count.
    int shown = -1;
    SetRemainCntView([&](int count) { shown = count; });
    EXPECT_TRUE(LoadSMSSetup());
    EXPECT_EQ(gWebSms.remainCnt, 1234);
    EXPECT_EQ(shown, 1234);
    EXPECT_EQ(gWebSms.senderNm, QStringLiteral("오르베사"));
    EXPECT_EQ(gWebSms.svcId, QStringLiteral("orvshop"));
    // The loaded password is still in its protected form; loading does not put the readable one
    // into gWebSms.
    EXPECT_TRUE(IsProtectedSecret(gWebSms.svcPwd));
    EXPECT_EQ(gWebSms.chargePage, QStringLiteral("https://sms.example.kr/charge"));
    EXPECT_EQ(msgs.count(), 0);
}

// Without a row the load succeeds quietly: the earlier count of 100 and the earlier id stay, and
// the view isn't called. A row whose counter is NULL makes the load fail with one message, and
// again the view hears nothing.
TEST_F(NerrowStartTest, NoRowKeepsTheValuesAndANullCounterIsReported) {
    int shown = -1;
    SetRemainCntView([&](int count) { shown = count; });
    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    EXPECT_TRUE(LoadSMSSetup());
    EXPECT_EQ(gWebSms.remainCnt, 100);
    EXPECT_EQ(gWebSms.svcId, QStringLiteral("orvshop"));
    EXPECT_EQ(shown, -1);
    EXPECT_EQ(msgs.count(), 0);

    shopSql(QStringLiteral("INSERT INTO SMSSetup (SMSRemainCnt, SMSID) VALUES (NULL, 'other')"));
    EXPECT_FALSE(LoadSMSSetup());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral(" - 오류!!!"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("☞ : ")));
    EXPECT_EQ(shown, -1);
}

// The limit is read back from the server itself, which writes two minutes as "2min". The
// connection is then closed on purpose, so that the last check can show the reporter opening it
// again.
TEST_F(NerrowStartTest, TheOpenLimitsEachStatementAndTheReporterWordsByNumber) {
    ASSERT_TRUE(SmsOpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SHOW statement_timeout")));
    EXPECT_EQ(gRs.value(0).toString(), QStringLiteral("2min"));
    CloseDB();

    NerrowShowDBError(DbError{DbErr::Raised, QStringLiteral("서버의 말"), QString()});
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(msgs.last().text, QStringLiteral("☞ : 서버의 말"));
    // 91: the shop database opened again without a word.
    gBusy = true;
    // The message count stays at the one from the error before, so this error was handled
    // silently. The busy flag was set just above to show that the reporter takes it back.
    NerrowShowDBError(DbError{DbErr::ObjectNotSet, QStringLiteral("없음"), QString()});
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(gBusy);
    EXPECT_TRUE(gConn.isOpen());
}

} // namespace
