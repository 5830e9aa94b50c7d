// Builds or upgrades a database from a folder of numbered SQL files ("0001_core.sql", ...), kept in
// the folder itself or in folders directly in it (db/shop/0001-0049/ ...). Each file runs once, in
// name order across them all, in one transaction, and is recorded in orv_migrations; a file is known
// by its number, so a renamed file does not run again, and a number found twice runs nothing.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct MigrationResult {
    bool ok = true;
    QStringList applied;  // files run by this call, in order
    QString failedFile;   // the file that failed, when one did
    QString message;      // the server's message for it
    QStringList warnings; // the server's warnings, each after its file's name ("0075_x.sql: ...")
};

MigrationResult ApplyMigrations(QSqlDatabase db, const QString& folder);

// Runs one SQL file (several statements) in one transaction.
MigrationResult RunSqlFile(QSqlDatabase db, const QString& file);
