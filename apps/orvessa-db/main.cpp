// Creates or upgrades one database from a folder of numbered SQL files, or runs one SQL file, or
// puts the demo's file server into the shop's settings row.
//   orvessa-db migrate FOLDER   |   orvessa-db run FILE
//   orvessa-db demo-file-server SETTINGS HOST PORT USER [PREVIOUS-PORT]
// The connection comes from PGHOST, PGPORT, PGDATABASE, PGUSER and PGPASSWORD, and the file
// server's password from ORVESSA_FTPPASS, so that no password appears on a command line. The file
// server is written only over none or the demo's own (exit 0); a server the shop set is kept
// (exit 3), and without a settings row nothing is written (exit 4).
#include "core/files/DemoFileServer.h"
#include "core/settings/InstallSettings.h"
#include "core/db/Migrations.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool demoServer = args.size() >= 6 && args.size() <= 7 && args[1] == QLatin1String("demo-file-server");
    if (!demoServer && (args.size() != 3 || (args[1] != QLatin1String("migrate") && args[1] != QLatin1String("run")))) {
        std::fprintf(stderr, "usage: orvessa-db migrate FOLDER | run FILE | "
                             "demo-file-server SETTINGS HOST PORT USER [PREVIOUS-PORT]\n");
        return 2;
    }
    if (demoServer) {
        // The key of the stored secrets is the installation's, read from its settings file.
        if (const auto bad = LoadInstallSettings(args[2], gInstall)) {
            std::fprintf(stderr, "%s\n", qPrintable(bad->message));
            return 1;
        }
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    db.setHostName(qEnvironmentVariable("PGHOST"));
    db.setPort(qEnvironmentVariableIntValue("PGPORT"));
    db.setDatabaseName(qEnvironmentVariable("PGDATABASE"));
    db.setUserName(qEnvironmentVariable("PGUSER"));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "cannot connect to %s: %s\n", qPrintable(db.databaseName()),
                     qPrintable(db.lastError().text()));
        return 1;
    }
    if (demoServer) {
        const DemoFileServer demo{args[3], args[4], args[5], qEnvironmentVariable("ORVESSA_FTPPASS"),
                                  args.size() > 6 ? args[6] : QString()};
        QString error;
        switch (FillDemoFileServer(db, demo, &error)) {
        case DemoServerFill::Filled: return 0;
        case DemoServerFill::Kept: return 3;
        case DemoServerFill::NoRow: return 4;
        case DemoServerFill::Failed: break;
        }
        std::fprintf(stderr, "the file server of the settings row was not written: %s\n", qPrintable(error));
        return 1;
    }
    const MigrationResult r = args[1] == QLatin1String("migrate") ? ApplyMigrations(db, args[2]) : RunSqlFile(db, args[2]);
    for (const QString& f : r.applied)
        std::printf("  applied %s\n", qPrintable(f));
    for (const QString& w : r.warnings)
        std::fprintf(stderr, "  warning %s\n", qPrintable(w));
    if (!r.ok) {
        std::fprintf(stderr, "%s failed: %s\n", r.failedFile.isEmpty() ? "migration" : qPrintable(r.failedFile),
                     qPrintable(r.message));
        return 1;
    }
    if (r.applied.isEmpty())
        std::printf("  %s is up to date\n", qPrintable(db.databaseName()));
    return 0;
}
