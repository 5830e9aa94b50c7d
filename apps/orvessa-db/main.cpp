// Creates or upgrades one database from a folder of numbered SQL files, or runs one SQL file.
//   orvessa-db migrate FOLDER   |   orvessa-db run FILE
// The connection comes from PGHOST, PGPORT, PGDATABASE, PGUSER and PGPASSWORD, so that no
// password appears on a command line.
#include "core/Migrations.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("migrate") && args[1] != QLatin1String("run"))) {
        std::fprintf(stderr, "usage: orvessa-db migrate FOLDER | run FILE\n");
        return 2;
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
