// The throwaway PostgreSQL server that bench/run.sh starts (scripts/testdb.sh writes its env file),
// and the plain connections the benchmarks make their databases with, outside the layer measured.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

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

// A value as an SQL literal of `type` ("NULL::type" for a null value).
QString SqlLiteral(const QVariant& v, const QString& type);
// A statement built for EXECUTE ... USING with its $1, $2 ... written in as `literals` (from $1), so
// that it runs raw and is planned per call as the function plans it.
QString WithLiterals(const QString& sql, const QStringList& literals);
