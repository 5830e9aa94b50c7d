// A side program's stand-in, copied into a folder under the name of the program it stands for
// (Pellum, Nerrow). It reads its start as a side program does (the password out of the environment
// first), holds the program's running name and records what it found: its arguments, the password,
// what is left of it in its environment, and the hand-off file. The record goes beside it
// (<name>.record.json, whole) and, when ORV_STANDIN_REPORT names a local server, to that server,
// which ends it by sending "end" or by going away. A connection to the running name that sends
// "end" ends it too.
#include "core/settings/AppPaths.h"
#include "core/app/SideProgram.h"
#include "comms/SmsData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <cstdlib>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void endOnWord(QLocalSocket* socket) {
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        if (socket->readAll().contains("end"))
            QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char* argv[]) {
    const QString password = TakeSidePassword();
    QCoreApplication app(argc, argv);
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    QLocalServer running;
    const bool held = HoldSideProgramName(&running, name);
    QObject::connect(&running, &QLocalServer::newConnection, &running, [&running] {
        while (QLocalSocket* s = running.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            endOnWord(s);
        }
    });

    QJsonObject record;
    record[QStringLiteral("program")] = name;
    record[QStringLiteral("pid")] = qint64(QCoreApplication::applicationPid());
    record[QStringLiteral("held")] = held;
    QJsonArray args;
    for (const QString& a : QCoreApplication::arguments().mid(1))
        args.append(a);
    record[QStringLiteral("arguments")] = args;
    record[QStringLiteral("password")] = password;
    record[QStringLiteral("passwordVariableLeft")] = std::getenv(kSidePasswordVariable) != nullptr;
    const QByteArray environ = readAll(QStringLiteral("/proc/self/environ"));
    record[QStringLiteral("passwordInEnviron")] = !password.isEmpty() && environ.contains(password.toUtf8());
    const QFileInfo data(SmsDataPath());
    record[QStringLiteral("smsDataFound")] = data.isFile();
    record[QStringLiteral("smsData")] = QString::fromLatin1(readAll(SmsDataPath()).toBase64());
    record[QStringLiteral("smsDataPermissions")] = int(data.permissions());
    const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Compact);

    QSaveFile out(QDir(ProgramDir()).filePath(name + QStringLiteral(".record.json")));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(json);
        out.commit();
    }

    QLocalSocket report;
    const QString reportName = qEnvironmentVariable("ORV_STANDIN_REPORT");
    if (!reportName.isEmpty()) {
        report.connectToServer(reportName);
        if (!report.waitForConnected(10000))
            return 2;
        endOnWord(&report);
        QObject::connect(&report, &QLocalSocket::disconnected, &app, &QCoreApplication::quit);
        report.write(json + '\n');
        report.flush();
    }
    const int rc = app.exec();
    // The running name is let go before the report's link ends, so that whoever saw the link end
    // finds the name free.
    running.close();
    return rc;
}
