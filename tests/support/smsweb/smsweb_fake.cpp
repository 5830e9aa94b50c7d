// The SMS web service on loopback for trying Nerrow by hand: serves the description and accepts
// every call. Prints the address to set as SMSWEBHOST, then runs until it is ended.
#include "SmsWebFake.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    SmsWebFake fake;
    std::printf("SMSWEBHOST=%s\n", fake.host().toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
