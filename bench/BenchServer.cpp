/*
 * Reads the address of the benchmark server into gServer and opens plain connections to it.
 * ReadBenchServer must run first, since ConnectTo takes everything but the database name from
 * gServer. The last two functions turn values and placeholders into SQL text for statements run
 * raw.
 */
#include "BenchServer.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

BenchServer gServer;

namespace {

// The "=" belongs to the match, so a key does not match a longer one that begins with it; the
// first matching line wins, and a missing key gives an empty string.
QString envValue(const QString& text, const QString& key) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}

} // namespace

bool ReadBenchServer(const QString& envFile) {
    QFile f(envFile);
    if (envFile.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    const QString env = QString::fromUtf8(f.readAll());
    // Filled by position: host, port, user, password, as BenchServer declares them.
    gServer = {envValue(env, QStringLiteral("ORV_TEST_PGHOST")), envValue(env, QStringLiteral("ORV_TEST_PGPORT")),
               envValue(env, QStringLiteral("ORV_TEST_PGUSER")), envValue(env, QStringLiteral("ORV_TEST_PGPASS"))};
    return true;
}

// The handle is returned even when opening failed, so callers check isOpen(); they also remove the
// name when done.
QSqlDatabase ConnectTo(const QString& name, const QString& dbName) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(gServer.host);
    db.setPort(gServer.port.toInt());
    db.setUserName(gServer.user);
    db.setPassword(gServer.password);
    db.setDatabaseName(dbName);
    if (!db.open())
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(db.lastError().text()));
    return db;
}

bool AdminSql(const QString& dbName, const QString& sql) {
    const QString conn = QStringLiteral("bench_admin_") + dbName;
    // The inner block ends the query and the handle before removeDatabase, which needs every user
    // of the connection gone.
    bool ok = false;
    {
        QSqlDatabase db = ConnectTo(conn, dbName);
        if (db.isOpen()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

QString SqlLiteral(const QVariant& v, const QString& type) {
    if (v.isNull() || !v.isValid())
        return QStringLiteral("NULL::") + type;
    QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("'::") + type;
}

// Matches whole numbers in one pass, so $1 does not hit the start of $10, and a "$2" inside an
// inserted literal stays as it is. A number without a literal becomes NULL.
QString WithLiterals(const QString& sql, const QStringList& literals) {
    static const QRegularExpression placeholder(QStringLiteral("\\$(\\d+)"));
    QString out;
    qsizetype last = 0;
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.captured(1).toInt();
        out += sql.mid(last, m.capturedStart() - last) + literals.value(n - 1, QStringLiteral("NULL"));
        last = m.capturedEnd();
    }
    return out + sql.mid(last);
}
