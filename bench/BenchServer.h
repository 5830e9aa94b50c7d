// The throwaway PostgreSQL server that bench/run.sh starts (scripts/testdb.sh writes its env file),
// and the plain connections the benchmarks make their databases with, outside the layer measured.
#pragma once

#include <QSqlDatabase>
#include <QString>

struct BenchServer {
    QString host, port, user, password;
};
extern BenchServer gServer;

// Fills gServer from the env file; false (after a line on stderr) when the file cannot be read.
bool ReadBenchServer(const QString& envFile);
// A named connection of the server to `dbName`, opened (a failure is written to stderr).
QSqlDatabase ConnectTo(const QString& name, const QString& dbName);
// Runs one statement on a connection of its own to `dbName`; false after writing the error.
bool AdminSql(const QString& dbName, const QString& sql);
