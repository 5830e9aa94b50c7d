/*
 * Exercises the text message account and queue on the central database, partly through the
 * program's own calls and partly through direct SQL. Queueing spends one message from the shop's
 * account and cancelling a waiting one gives it back, so the tests compare the remaining count
 * with the stored rows after each step. Refusals must leave both untouched and, when they come
 * through the program, show one message to the user. The remaining tests cover reading the
 * account, the send list and its monthly sum, and the demo data.
 */
#include "CentralSmsDb.h"
#include "MessageCapture.h"
#include "Stations.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/OfficeClock.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>

namespace {

class CentralSms : public CentralSmsTest {
protected:
    MessageCapture msgs;

    // Queues one message the way a program does: its own action on the central database.
    bool queue(const SmsToQueue& m) {
        if (!OpenSMSDB())
            return false;
        // The result is kept in a variable so that the connection is closed after a refusal as
        // well as after a success.
        const bool ok = InsertSMS(m);
        CloseDB();
        return ok;
    }
    // Opens and closes the connection around one action, as queue() does. The key is narrowed to
    // int for CancelSMS, which the small keys of a test database fit.
    bool cancel(qint64 key) {
        if (!OpenSMSDB())
            return false;
        const bool ok = CancelSMS(int(key));
        CloseDB();
        return ok;
    }
    // The first number has blanks around it on purpose: the stored one is expected without them.
    // The empty last but one field means no sending time, and the closing "20" is what ends up in
    // tran_etc3.
    static SmsToQueue message(const QString& text = QStringLiteral("[보내는사람]입니다. 예약 확인 부탁드립니다.")) {
        return {QStringLiteral(" 010-2222-3333 "), QStringLiteral("02-555-1234"), text, QString(),
                QStringLiteral("김민준"), QString(), QStringLiteral("20")};
    }
};

TEST_F(CentralSms, AShopWithoutAnAccountReadsNothingLeft) {
    account(7);
    ASSERT_TRUE(GetSMSStatus());
    EXPECT_EQ(SmsAccountStatus().useCnt, 7);
    EXPECT_EQ(SmsAccountStatus().custNm, QStringLiteral("오르베사렌트카"));
    EXPECT_EQ(SmsAccountStatus().repreNm, QStringLiteral("김대표"));
    EXPECT_EQ(SmsAccountStatus().telNo, QStringLiteral("02-555-1234"));
    EXPECT_EQ(SmsAccountStatus().faxNo, QStringLiteral("02-555-1235"));
    EXPECT_EQ(SmsAccountStatus().unit, 20);

    // The account is gone since: the old count must not let a message through.
    smsSql(QStringLiteral("DELETE FROM SMSSetup"));
    // A missing account is an answer and not a failure: the read succeeds and clears what the
    // first read left behind.
    EXPECT_TRUE(GetSMSStatus());
    EXPECT_EQ(SmsAccountStatus().useCnt, 0);
    EXPECT_TRUE(SmsAccountStatus().telNo.isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CentralSms, AFailedReadIsReportedAndKeepsTheLastValues) {
    account(7);
    ASSERT_TRUE(GetSMSStatus());
    // Pointing the settings at a database that does not exist makes the next read fail, while the
    // 7 read before must survive.
    gInstall.sms.name = QStringLiteral("no_such_sms_database");
    EXPECT_FALSE(GetSMSStatus());
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(SmsAccountStatus().useCnt, 7);
}

TEST_F(CentralSms, QueuesWhatItIsGivenAndSpendsOneMessage) {
    const struct {
        const char* what;
        const char* name;
        const char* time;
        QVariant etc1;    // as stored
        QVariant reserve; // as stored, text
        const char* status;
        // The cases share one account that starts at 10, so each expected count depends on the
        // rows above it: 9 after the first, 5 after the fifth. A new case belongs at the end or
        // shifts the counts that follow.
        int leftAfter;
    } cases[] = {
        {"at once", "김민준", "", QStringLiteral("김민준"), QVariant(), "0", 9},
        {"a blank time is at once", " 이서연 ", "  ", QStringLiteral("이서연"), QVariant(), "0", 8},
        {"no name", "", "", QVariant(), QVariant(), "0", 7},
        {"a blank name", "   ", "", QVariant(), QVariant(), "0", 6},
        {"reserved", "박지훈", "2099-03-02 09:30", QStringLiteral("박지훈"), QStringLiteral("2099-03-02 09:30"), "1", 5},
    };
    account(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmsToQueue m = message();
        m.tranEtc1 = QString::fromUtf8(c.name);
        m.sendTime = QString::fromUtf8(c.time);
        ASSERT_TRUE(queue(m));
        QSqlQuery q = smsSql(QStringLiteral(
            "SELECT tran_id, tran_phone, tran_callback, tran_msg, tran_etc1, to_char(tran_reserve, 'YYYY-MM-DD HH24:MI'), "
            "tran_status, tran_etc2, tran_etc3 FROM SMSMsg ORDER BY tran_pr DESC LIMIT 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), kShopKey);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("010-2222-3333"));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("02-555-1234"));
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("[보내는사람]입니다. 예약 확인 부탁드립니다."));
        // Null is compared separately because toString() turns both a null and an empty text into
        // an empty string. A blank name has to be stored as NULL, not as "".
        EXPECT_EQ(q.value(4).isNull(), c.etc1.isNull());
        EXPECT_EQ(q.value(4).toString(), c.etc1.toString());
        EXPECT_EQ(q.value(5).isNull(), c.reserve.isNull());
        EXPECT_EQ(q.value(5).toString(), c.reserve.toString());
        EXPECT_EQ(q.value(6).toString(), QString::fromUtf8(c.status));
        EXPECT_TRUE(q.value(7).isNull());
        EXPECT_EQ(q.value(8).toString(), QStringLiteral("20"));
        EXPECT_EQ(left(), c.leftAfter);
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CentralSms, ATextOver160CharactersOrWithControlCharactersIsRefusedNotCut) {
    account(10);
    // The limit counts characters, not bytes: 160 Hangul syllables pass although they take 480
    // bytes in UTF-8, and 161 are refused whether Hangul or Latin.
    ASSERT_TRUE(queue(message(QString(160, QChar(u'가')))));
    // Line breaks and tabs are the control characters a text may hold; the escape character 0x1B
    // below is refused.
    ASSERT_TRUE(queue(message(QStringLiteral("첫 줄\r\n둘째 줄\t끝"))));
    EXPECT_EQ(left(), 8);
    const struct {
        QString text;
        QString phone;
        const char* says;
    } refused[] = {
        {QString(161, QChar(u'가')), {}, "160자"},
        {QString(161, QLatin1Char('a')), {}, "160자"},
        {QStringLiteral("예약 확인") + QChar(0x1B) + QStringLiteral("[2J"), {}, "제어문자"},
        {QStringLiteral("예약 확인"), QStringLiteral("010-2222-3333; 010-9999-0000"), "숫자와 -"},
        {QStringLiteral("예약 확인"), QStringLiteral("010-2222\n-3333"), "숫자와 -"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.says);
        msgs.clear();
        SmsToQueue m = message(r.text);
        // An empty phone in a case keeps the valid number from message(), so only the text can be
        // the reason for the refusal.
        if (!r.phone.isEmpty())
            m.sendNo = r.phone;
        EXPECT_FALSE(queue(m));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(r.says))) << msgs.last().text.toStdString();
        EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    }
    // Still the two accepted texts and 10 - 2 = 8 left: none of the refusals stored a row or spent
    // a message.
    EXPECT_EQ(messages(), 2);
    EXPECT_EQ(left(), 8);
}

TEST_F(CentralSms, NothingLeftRefusesAndTheCountNeverGoesBelowNothing) {
    account(0);
    EXPECT_FALSE(queue(message()));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("잔여건수")));
    // The refused call must not leave the program marked as busy.
    EXPECT_FALSE(gBusy);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(left(), 0);
    QSqlQuery q(TestConnection(smsDb()));
    // This update goes straight to the table, so it is the database that refuses a negative count,
    // whatever the caller does.
    EXPECT_FALSE(q.exec(QStringLiteral("UPDATE SMSAccount SET UseCnt = -1")));
}

TEST_F(CentralSms, EightDesksOnTheLastMessageQueueExactlyOne) {
    account(1);
    // Each desk calls the database function directly, at the same time as the others. An empty
    // string reports success and the error text a failure, so the returned list holds the desks
    // that were refused.
    const QStringList failed = RunStationsAtOnce(8, smsDb(), [](int i, QSqlQuery& q) {
        q.prepare(QStringLiteral("SELECT sI_SMS(?, ?, ?, ?, NULL, ?, NULL, '20')"));
        q.addBindValue(kShopKey);
        q.addBindValue(QStringLiteral("010-2222-%1").arg(1000 + i));
        q.addBindValue(QStringLiteral("02-555-1234"));
        q.addBindValue(QStringLiteral("환영합니다"));
        q.addBindValue(QStringLiteral("고객%1").arg(i));
        return q.exec() ? QString() : q.lastError().text();
    });
    // One message for eight desks leaves 8 - 1 = 7 refusals. Each must be about the remaining
    // count, so a desk failing for another reason, such as a lock error, does not pass as a proper
    // refusal.
    EXPECT_EQ(failed.size(), 7) << failed.join(QLatin1Char('\n')).toStdString();
    for (const QString& e : failed)
        EXPECT_TRUE(e.contains(QStringLiteral("잔여건수"))) << e.toStdString();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(left(), 0);
}

TEST_F(CentralSms, OnlyAWaitingMessageIsCancelledAndGivesItsMessageBack) {
    account(10);
    SmsToQueue sent = message();
    SmsToQueue reserved = message();
    reserved.sendTime = QStringLiteral("2099-03-02 09:30");
    SmsToQueue due = reserved;
    // The && runs the calls from left to right, so the keys rise in this order: sent, reserved,
    // due. The lookups below depend on that.
    ASSERT_TRUE(queue(sent) && queue(reserved) && queue(due));
    const qint64 sentKey = smsScalar(QStringLiteral("SELECT min(tran_pr) FROM SMSMsg")).toLongLong();
    const qint64 dueKey = smsScalar(QStringLiteral("SELECT max(tran_pr) FROM SMSMsg")).toLongLong();
    // The reserved message was queued just before the due one, so its key is one lower.
    const qint64 waitingKey = dueKey - 1;
    // Its time has come meanwhile: the service sent it.
    smsSql(QStringLiteral("UPDATE SMSMsg SET tran_date = localtimestamp - interval '1 minute' WHERE tran_pr = ?"),
           {dueKey});
    // Three messages queued from 10 leave 7; moving the time of one does not change the count.
    EXPECT_EQ(left(), 7);

    // Three keys that cannot be cancelled: one sent at once, one whose reserved time has passed,
    // and one that does not exist.
    for (qint64 key : {sentKey, dueKey, qint64(99999)}) {
        SCOPED_TRACE(key);
        msgs.clear();
        EXPECT_FALSE(cancel(key));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("예약중인 메시지만")));
    }
    EXPECT_EQ(left(), 7);
    // Only tran_date was changed, yet the message now reads as sent. The month is taken from the
    // same one minute earlier as the update, so a run just after midnight on the first of a month
    // still asks for the month the message is in.
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT tran_status || tran_statusNm FROM sGet_SMS(?, "
                                       "to_char(localtimestamp - interval '1 minute', 'YYYYMM'))"),
                        {dueKey})
                  .toString(),
              QStringLiteral("0전송완료"));

    msgs.clear();
    EXPECT_TRUE(cancel(waitingKey));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(left(), 8);
    // The cancelled row is gone from the queue, so two of the three remain, and the count went
    // from 7 back to 8.
    EXPECT_EQ(messages(), 2);
    // Cancelled twice: the second finds nothing to give back.
    EXPECT_FALSE(cancel(waitingKey));
    EXPECT_EQ(left(), 8);
}

TEST_F(CentralSms, TheSendListTakesAnEmptyTextAsThreeNulls) {
    // The service stamps messages with the server's day, the office's today.
    const QString today = OfficeToday().toString(QStringLiteral("yyyyMMdd"));
    for (SendListField field : {SendListField::Name, SendListField::Number, SendListField::Message}) {
        const SqlStatement empty = SendListStatement({field, QStringLiteral("  "), false, QString(), today, today});
        // Slot 0 holds the shop key and slots 1 to 3 belong to the three search fields, the chosen
        // one at int(field) + 1. A blank search must leave all three null.
        ASSERT_EQ(empty.params.size(), 8);
        EXPECT_EQ(empty.params[0].toString(), kShopKey);
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(empty.params[i].isNull()) << i;
        const SqlStatement typed = SendListStatement({field, QStringLiteral(" 김 "), false, QString(), today, today});
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(typed.params[i].isNull(), i != int(field) + 1) << i;
        EXPECT_EQ(typed.params[int(field) + 1].toString(), QStringLiteral("김"));
    }

    account(10);
    SmsToQueue reserved = message();
    reserved.sendTime = QStringLiteral("2099-03-02 09:30");
    ASSERT_TRUE(queue(message()) && queue(reserved));
    // Runs the send list as the program does and joins columns 1, 2 and 5 of each row with a bar,
    // for example "0|예약중|김민준". A failed open or query gives an empty list.
    const auto read = [&](const SendListFilter& f) {
        const SqlStatement s = SendListStatement(f);
        QStringList rows;
        if (!OpenSMSDB() || !OpenRs(s.sql, s.params))
            return rows;
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
            rows << gRs.value(1).toString() + QLatin1Char('|') + gRs.value(2).toString() + QLatin1Char('|') +
                        gRs.value(5).toString();
        CloseDB();
        return rows;
    };
    // Every message of the period: a waiting one selectable (0), a sent one not (2).
    EXPECT_EQ(read({SendListField::Name, QString(), false, QString(), today, QStringLiteral("20991231")}),
              (QStringList{QStringLiteral("0|예약중|김민준"), QStringLiteral("2|전송완료|김민준")}));
    // With the flag set, only the message still waiting is listed.
    EXPECT_EQ(read({SendListField::Message, QString(), true, QString(), today, QStringLiteral("20991231")}),
              QStringList{QStringLiteral("0|예약중|김민준")});
    EXPECT_EQ(read({SendListField::Name, QStringLiteral("이서연"), false, QString(), today, QStringLiteral("20991231")}),
              QStringList());
    // The period ends today, so the message reserved for 2099 drops out and only the sent one is
    // left.
    EXPECT_EQ(read({SendListField::Name, QString(), false, QStringLiteral("1"), today, today}),
              QStringList{QStringLiteral("2|전송완료|김민준")});
    // The month's sum counts the one sent this month.
    QSqlQuery sum = smsSql(QStringLiteral("SELECT TCnt, YCnt, NCnt FROM sR_SendSum(?, ?)"), {kShopKey, today.left(6)});
    ASSERT_TRUE(sum.next());
    // today.left(6) cuts a day such as 20240301 down to its month, 202403. The message reserved
    // for 2099 is not in that month, so the total is 1.
    EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(sum.value(0).toInt()).arg(sum.value(1).toInt()).arg(sum.value(2).toInt()),
              QStringLiteral("1|1|0"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CentralSms, TheDemoShopsAccountIsKeptUnderItsRegistrationNumber) {
    const MigrationResult r = RunSqlFile(TestConnection(smsDb()), QStringLiteral(ORV_SOURCE_DIR "/db/demo/sms.sql"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The demo shop's settings row names the shop the account is kept under.
    QFile shop(QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
    ASSERT_TRUE(shop.open(QIODevice::ReadOnly));
    // section(…, 1, 1) keeps the text between the first INSERT INTO Setup and the next, if there
    // is one, so the pattern cannot match the VALUES of a table that comes earlier in the script.
    const QString setup = QString::fromUtf8(shop.readAll()).section(QStringLiteral("INSERT INTO Setup"), 1, 1);
    const QRegularExpressionMatch regNo = QRegularExpression(QStringLiteral("VALUES \\(\\s*'([0-9-]+)'")).match(setup);
    ASSERT_TRUE(regNo.hasMatch());
    // SmsShopKey() draws on this global, so it has to be set before the account is read.
    gOwnRegNo = regNo.captured(1);
    EXPECT_EQ(SmsShopKey(), kShopKey);

    ASSERT_TRUE(GetSMSStatus());
    // Three purchases (1,000 messages) less the 310 messages of its history.
    EXPECT_EQ(SmsAccountStatus().useCnt, 690);
    EXPECT_EQ(SmsAccountStatus().custNm, QStringLiteral("오르베사렌트카"));
    EXPECT_EQ(SmsAccountStatus().telNo, QStringLiteral("02-555-1234"));
    ASSERT_TRUE(OpenSMSDB());
    // The nine filters are all NULL, so the whole list of purchases comes back.
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT * FROM sR_SMSChargeList(?, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                      "NULL, NULL)"),
                       {kShopKey}));
    ASSERT_EQ(gRs.recordCount(), 3);
    gRs.moveFirst();
    EXPECT_EQ(gRs.fieldCount(), 11);
    EXPECT_EQ(gRs.value(2).toInt(), 500);
    CloseDB();
}

} // namespace
