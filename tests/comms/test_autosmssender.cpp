/*
 * Checks what an automatic text message does between SendAutoSMS and the central message tables,
 * with the central sender installed in place of the previous one. The fixture writes a shop
 * settings row, loads it into the program's globals, and records message boxes and opened pages
 * instead of showing them. Each test then sets an account balance, sends, and compares the queued
 * rows, the remaining count, the warnings and the opened addresses. The central endpoint in
 * gInstall.sms is shared state: tests point its port at a refused one to tell a send that never
 * connects from one that fails to.
 */
#include "CentralSmsDb.h"
#include "MessageCapture.h"

#include "comms/AutoSmsSender.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"

#include <QTcpServer>
#include <QUrl>

namespace {

const QString kWarningTitle = QStringLiteral("경고 - 문자메세지 잔여건수 부족");

// The replaced sender and URL opener are process-wide, so the previous ones are kept here and put
// back in TearDown. The opener's lambda holds this fixture's pointer and must not outlive it.
class AutoSms : public CentralSmsTest {
protected:
    MessageCapture msgs;
    QList<QUrl> opened;
    AutoSmsSender previousSender;
    UrlOpener previousOpener;

    void SetUp() override {
        CentralSmsTest::SetUp();
        // Kinds 1 and 2 are turned on; kind 3 is not named here, and the first test relies on it
        // being off.
        switches(QStringLiteral("SMS_Auto1 = '1', SMS_Auto2 = '1'"));
        gInstall.smsJoinUrl = QStringLiteral("https://sms.example.kr/join");
        previousSender = SetAutoSmsSender(SendAutoSmsCentral);
        previousOpener = SetUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        SetAutoSmsSender(previousSender);
        SetUrlOpener(previousOpener);
        CentralSmsTest::TearDown();
    }
    // The settings row with these switches, loaded as the login loads it.
    void switches(const QString& assignments) {
        // Emptying the table first leaves exactly one row, which is why the UPDATE below needs no
        // WHERE.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌트카')"));
        shopSql(QStringLiteral("UPDATE Setup SET ") + assignments);
        // The switches take effect through what these two reads load, so changing the row alone
        // would not be enough.
        ReadSetupData();
        ReadSmsSetup();
    }
    // A port on which no server listens: every connection to it is refused.
    static QString deadPort() {
        // Listening without a port number lets the system pick a free one. The number is copied
        // into the result before the probe is destroyed, and its destruction closes the port
        // again.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return QString::number(probe.serverPort());
    }
    QStringList queued() {
        QStringList out;
        // Joining with || gives NULL if any part is NULL, so the nullable tran_etc1 is replaced by
        // a visible mark; otherwise one missing name would blank the whole line.
        QSqlQuery q = smsSql(QStringLiteral(
            "SELECT tran_phone || '|' || tran_callback || '|' || tran_msg || '|' || coalesce(tran_etc1, '(null)') "
            "|| '|' || tran_etc3 || '|' || tran_status FROM SMSMsg ORDER BY tran_pr"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(AutoSms, OnlyASwitchedOnKindToAMobileNumberReachesTheService) {
    const struct {
        const char* what;
        const char* phone;
        const char* kind;
        bool sent;
    } cases[] = {
        {"an unknown kind", "010-2222-3333", "9", false},
        {"a kind switched off", "010-2222-3333", "3", false},
        {"nine characters", "010123456", "1", false},
        {"a land line of twelve characters", "02-1234-5678", "1", false},
        {"a blank number", "   ", "2", false},
        {"ten characters", "0101234567", "1", true},
        {"blanks around a mobile number", " 010-2222-3333 ", "2", true},
    };
    account(10);
    const DbEndpoint central = gInstall.sms;
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What sends nothing opens no connection: the central server is out of reach, and the
        // shop's connection the caller holds stays as it is.
        gInstall.sms = central;
        // With the port dead, an attempt to connect would fail and show up as a message box, which
        // the count of zero below rules out.
        if (!c.sent)
            gInstall.sms.port = deadPort();
        ASSERT_TRUE(OpenDB());
        SendAutoSMS(QString::fromUtf8(c.phone), QStringLiteral("김민준"), QStringLiteral("환영합니다"),
                    QString::fromUtf8(c.kind));
        // A send that goes through is expected to leave the caller's shop connection closed, a
        // rejected one to leave it open.
        EXPECT_EQ(gConn.isOpen(), !c.sent);
        CloseDB();
        EXPECT_EQ(msgs.count(), 0);
        // The queue is not emptied between cases, so the expected number is a running total: 0
        // after the first five, then 1, then 2.
        sent += c.sent ? 1 : 0;
        EXPECT_EQ(messages(), sent);
    }
    EXPECT_EQ(queued(), (QStringList{QStringLiteral("0101234567|02-555-1234|환영합니다|김민준|20|0"),
                                     QStringLiteral("010-2222-3333|02-555-1234|환영합니다|김민준|20|0")}));
    // Ten messages minus the two accepted cases.
    EXPECT_EQ(left(), 8);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AutoSms, TheSenderPlaceholderReachesTheServiceAsWritten) {
    account(10);
    // The empty name is expected in the queue as NULL, shown as (null) below.
    SendAutoSMS(QStringLiteral("010-2222-3333"), QString(),
                QStringLiteral("[보내는사람]입니다. 님 회원가입이 완료되었습니다. -[보내는사람]"), QStringLiteral("1"));
    EXPECT_EQ(queued(),
              QStringList{QStringLiteral(
                  "010-2222-3333|02-555-1234|[보내는사람]입니다. 님 회원가입이 완료되었습니다. -[보내는사람]|(null)|20|0")});
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(AutoSms, NothingLeftWarnsAndOpensTheChargePage) {
    // 0 is an account with nothing left; -1 skips account() so that no account exists. Both must
    // end in the same warning.
    for (int count : {0, -1}) {
        SCOPED_TRACE(count);
        msgs.clear();
        opened.clear();
        smsSql(QStringLiteral("TRUNCATE SMSMsg, SMSPurchase, SMSAccount, SMSSetup"));
        if (count >= 0)
            account(count); // else the shop has not applied
        SendAutoSMS(QStringLiteral("010-2222-3333"), QStringLiteral("김민준"), QStringLiteral("환영합니다"),
                    QStringLiteral("1"));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, kWarningTitle);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("문자메시지 : 발송을 위한 잔여건수가 부족하거나 문자메시지 가입이 되지 않은 상태입니다."
                                 "\r\n\r\n추가 충전 후 다시 사용해 주시기 바랍니다.\r\n\r\n"
                                 "확인을 누르시면 가입 및 충전 페이지가 오픈이 됩니다.!!"));
        EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://sms.example.kr/join"))});
        EXPECT_EQ(messages(), 0);
    }
}

TEST_F(AutoSms, AStoppedCentralServerGivesTheLayersReportOnly) {
    const DbEndpoint central = gInstall.sms;
    // Whatever an earlier read found (no account, or messages left), a read that fails decides nothing.
    for (int earlier : {-1, 10}) {
        SCOPED_TRACE(earlier);
        msgs.clear();
        gInstall.sms = central;
        smsSql(QStringLiteral("TRUNCATE SMSMsg, SMSPurchase, SMSAccount, SMSSetup"));
        if (earlier >= 0)
            account(earlier);
        // A successful read comes first so that its result is in place when the next one fails; a
        // stale "no account" must not raise the charge warning, nor a stale 10 let the message
        // through.
        ASSERT_TRUE(GetSMSStatus());
        gInstall.sms.port = deadPort();
        SendAutoSMS(QStringLiteral("010-2222-3333"), QStringLiteral("김민준"), QStringLiteral("환영합니다"),
                    QStringLiteral("1"));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_NE(msgs.last().title, kWarningTitle);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(messages(), 0);
        // The failed path must also clear the busy flag.
        EXPECT_FALSE(gBusy);
    }
}

} // namespace
