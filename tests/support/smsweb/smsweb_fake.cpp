// The SMS web service on loopback for trying Nerrow by hand: serves the description and accepts
// every call. Prints the address to set as SMSWEBHOST, then runs until it is ended.
//   orv_smsweb_fake [--refuse NUMBER,NUMBER...] [--delay MS]
// --refuse answers a send to those numbers with a refusal; --delay answers every call that late,
// so that a run can be watched and stopped.
#include "SmsWebFake.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    SmsWebFake fake;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--refuse")) {
            fake.refuseNumbers(args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts));
        } else if (args[i] == QLatin1String("--delay")) {
            LoopbackHttp::Route slow = SmsWebFake::answer(SmsWebFake::accepted(QStringLiteral("1000")));
            slow.delayMs = args[i + 1].toInt();
            fake.http().setRoute(SmsWebFake::endpointPath(), slow);
        }
    }
    std::printf("SMSWEBHOST=%s\n", fake.host().toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
