// Nerrow's bulk send as a process of its own, for the tests that kill one midway: the shop
// database, the service and the key come from the environment, the rows are the hand-off file's
// records 1 to ORV_RUN_ROWS ("고객N", "010-5000-NNNN"), those the state beside the file marks as gone
// left out, and the run goes until its last row or until it is killed.
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/SmsBulkRun.h"
#include "sms/SmsRunState.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    gInstall = InstallSettings::defaults();
    gDBServer = env("ORV_RUN_DBHOST");
    gDBPort = env("ORV_RUN_DBPORT");
    gDBName = env("ORV_RUN_DBNAME");
    gDBUser = env("ORV_RUN_DBUSER");
    gDBPass = env("ORV_RUN_DBPASS");
    gInstall.shop = {gDBServer, gDBPort, gDBName, gDBUser, gDBPass};
    gInstall.secretKey = env("ORV_RUN_KEY");
    gInstall.smsWebHost = env("ORV_RUN_WEBHOST");
    gInstall.smsWebTimeoutSec = 30;
    gAdminCd = 7;
    gAdminNm = QStringLiteral("김직원");
    if (!LoadSMSSetup())
        return 2;
    const int count = env("ORV_RUN_ROWS").toInt();
    SmsRunState& state = HandOffRunState();
    if (!state.open(count, env("ORV_RUN_DATA"), env("ORV_RUN_STATE")))
        return 3;
    QList<BulkRecipient> rows;
    for (int i = 1; i <= count; ++i)
        rows << BulkRecipient{QStringLiteral("고객%1").arg(i), QStringLiteral("010-5000-%1").arg(i, 4, 10, QLatin1Char('0')),
                              state.went(i), i};
    const BulkOutcome out = SendBulkSMS(rows, QStringLiteral("안내"), {}, std::nullopt, count, {});
    std::printf("%d\n", out.done);
    return 0;
}
