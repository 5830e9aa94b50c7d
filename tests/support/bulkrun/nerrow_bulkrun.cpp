// Nerrow's bulk send as a process of its own, for the tests that kill one midway: the shop
// database, the service and the key come from the environment, the rows are the recipients of the
// hand-off file ORV_RUN_DATA as Nerrow reads them, the unfinished runs are kept in the folder
// ORV_RUN_STATE; a run of this list found there is taken up as a clerk answering "only what did
// not go" would (its count printed first), and the run goes until its last row or until it is
// killed.
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/SmsBulkRun.h"
#include "sms/SmsRunState.h"
#include "sms/web/HandOffRecipients.h"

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
    const std::optional<HandOffFill> fill = ReadHandOffRecipients({}, env("ORV_RUN_DATA"));
    if (!fill)
        return 3;
    SmsRunState& state = HandOffRunState();
    state.setFolder(env("ORV_RUN_STATE"));
    QStringList numbers;
    for (const HandOffPlace& p : fill->places)
        numbers << p.number;
    const SmsRunState::ListMatch m = state.match(numbers);
    if (!m.run.isEmpty() && !state.adopt(m.run))
        return 4;
    const QList<bool> went = state.wentRows(numbers);
    QList<BulkRecipient> rows;
    for (qsizetype i = 0; i < fill->places.size(); ++i) {
        const HandOffPlace& p = fill->places[i];
        rows << BulkRecipient{p.name, p.number, went[i], p.record};
    }
    const BulkOutcome out = SendBulkSMS(rows, QStringLiteral("안내"), {}, std::nullopt, int(rows.size()), {});
    std::printf("%lld %d\n", static_cast<long long>(m.went), out.done);
    return 0;
}
