// Nerrow on the suite's shop database against the SMS web service faked on loopback: the shop's
// account row (password protected under a key made for the run), the program's reporter, the
// boxes recorded, the service's address and a short time limit.
#pragma once

#include "MessageCapture.h"
#include "SmsWebFake.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/files/ServerNotice.h"
#include "core/settings/Session.h"
#include "core/settings/SetupSecrets.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/SmsWebService.h"

#include <QRandomGenerator>

// Each test starts with a fresh key, one seeded SMSSetup row and an empty SMSCharge, and the
// account is loaded only once these are in place. The helpers then look at both ends of a send:
// the counters and the yearly log in the shop database, and the boxes and requests recorded on the
// program's side. TearDown lets go of the service, the connection and the callbacks before the
// base fixture ends its own part.
class NerrowTest : public DbTest {
protected:
    MessageCapture msgs;
    SmsWebFake fake;
    static constexpr const char* kPassword = "s3cret-pw";

    void SetUp() override {
        DbTest::SetUp();
        InstallNerrowErrorReporter();
        ServerNoticeReset();
        QByteArray key(32, Qt::Uninitialized);
        // Eight 32-bit words are exactly the 32 bytes allocated above, so no byte of the
        // uninitialized key stays unset.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
        gInstall.secretKey = QString::fromLatin1(key.toBase64());
        gInstall.smsWebHost = fake.host();
        gInstall.smsWebTimeoutSec = 2;
        gAdminCd = 7;
        gAdminNm = QStringLiteral("김직원");
        gBusy = false;
        shopSql(QStringLiteral("DELETE FROM SMSSetup"));
        shopSql(QStringLiteral("DELETE FROM SMSCharge"));
        SecretError error = SecretError::None;
        shopSql(QStringLiteral("INSERT INTO SMSSetup (SMSRemainCnt, SMSID, SMSPWD, SMSDNS, SMSTelNo, SMSOrgNm, "
                               "SMSAuto1, SMSAuto2, SMSWeb1, SMSWeb2) VALUES (100, 'orvshop', ?, 'orvessa.co.kr', "
                               "'02-555-1234', '오르베사렌트카', '1', NULL, 'https://sms.example.kr/join', "
                               "'https://sms.example.kr/charge')"),
                {ProtectSecret(QString::fromLatin1(kPassword), &error)});
        // The global outlives a test, so it is emptied before the seeded row is loaded into it.
        gWebSms = WebSmsAccount();
        LoadSMSSetup();
    }
    void TearDown() override {
        ReleaseWebService();
        CloseDB();
        SetRemainCntView({});
        SetShowDBError({});
        DbTest::TearDown();
    }
    static int remainCnt() { return shopScalar(QStringLiteral("SELECT SMSRemainCnt FROM SMSSetup")).toInt(); }
    static int logRows(int year) {
        // to_regclass gives NULL for an unknown table instead of an error, so a year without a log
        // gives -1 and an empty log gives 0.
        const QVariant exists = shopScalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                                           {QStringLiteral("smslog_%1").arg(year)});
        if (!exists.toBool())
            return -1;
        return shopScalar(QStringLiteral("SELECT count(*) FROM smslog_%1").arg(year)).toInt();
    }
    // No box, request or message may carry the password.
    void expectPasswordNowhereButTheBody() {
        const QString pw = QString::fromLatin1(kPassword);
        for (const MsgRequest& m : msgs.shown())
            EXPECT_FALSE(m.text.contains(pw) || m.title.contains(pw));
        // Only path and head are searched; the body is where the password may stand.
        for (const LoopbackHttp::Request& r : fake.http().received()) {
            EXPECT_FALSE(r.path.contains(pw));
            EXPECT_FALSE(QString::fromUtf8(r.head).contains(pw));
        }
    }
};
