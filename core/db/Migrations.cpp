#include "core/db/Migrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include "core/db/PgHandle.h"
#include <libpq-fe.h>

// The scripts hold several statements and function bodies: they go to libpq whole (PQexec), on the
// session that Qt opened, so that the server parses them exactly as psql would.
namespace {

class Session {
public:
    // The server's warnings while the session runs go to `warnings`, each after the name that
    // `setFile` gave last, so that a script can report what it left undone without failing.
    Session(PGconn* conn, QStringList* warnings) : m_conn(conn), m_warnings(warnings) {
        m_previous = PQsetNoticeReceiver(m_conn, &Session::receive, this);
    }
    ~Session() { PQsetNoticeReceiver(m_conn, m_previous, nullptr); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void setFile(const QString& name) { m_file = name; }

    bool exec(const QByteArray& sql, const QList<QByteArray>& params = {}) {
        std::vector<const char*> values;
        for (const QByteArray& p : params)
            values.push_back(p.constData());
        PGresult* res = params.isEmpty()
                            ? PQexec(m_conn, sql.constData())
                            : PQexecParams(m_conn, sql.constData(), int(values.size()), nullptr, values.data(),
                                           nullptr, nullptr, 0);
        const ExecStatusType st = PQresultStatus(res);
        const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
        if (!ok)
            m_error = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
        if (ok && st == PGRES_TUPLES_OK) {
            m_rows.clear();
            for (int r = 0; r < PQntuples(res); ++r)
                m_rows << QString::fromUtf8(PQgetvalue(res, r, 0));
        }
        PQclear(res);
        return ok;
    }
    const QString& error() const { return m_error; }
    const QStringList& rows() const { return m_rows; }

private:
    static void receive(void* arg, const PGresult* res) {
        auto* self = static_cast<Session*>(arg);
        const QString severity = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_SEVERITY_NONLOCALIZED));
        if (severity != QLatin1String("WARNING"))
            return;
        const QString text = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        *self->m_warnings << (self->m_file.isEmpty() ? text : self->m_file + QStringLiteral(": ") + text);
    }

    PGconn* m_conn;
    QStringList* m_warnings;
    PQnoticeReceiver m_previous = nullptr;
    QString m_file;
    QString m_error;
    QStringList m_rows;
};

bool readScript(const QString& path, QByteArray* out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *out = f.readAll();
    return true;
}

// What identifies a script: its number ("0053" of "0053_x.sql"), so that a renamed file keeps the
// record of its earlier name; a name without a number is its own key.
QString migrationKey(const QString& name) {
    int digits = 0;
    while (digits < name.size() && name.at(digits).isDigit())
        ++digits;
    return digits > 0 ? name.left(digits) : name;
}

// The scripts of a folder and of the folders directly in it (db/shop's rooms), in name order,
// wherever each lies. A number (or name) found twice is the empty map and `*twice` the second file.
QMap<QString, QString> migrationFiles(const QString& folder, QString* twice) {
    QMap<QString, QString> files;
    QSet<QString> keys;
    QStringList dirs{folder};
    const QDir top(folder);
    for (const QString& room : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        dirs << top.filePath(room);
    for (const QString& d : dirs) {
        const QDir dir(d);
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            if (keys.contains(migrationKey(name))) {
                *twice = name;
                return {};
            }
            keys.insert(migrationKey(name));
            files.insert(name, dir.filePath(name));
        }
    }
    return files;
}

// The run stopped at `file` (empty: before any file) for `message`.
void fail(MigrationResult* r, const QString& file, const QString& message) {
    r->ok = false;
    r->failedFile = file;
    r->message = message;
}

MigrationResult noSession() {
    MigrationResult r;
    fail(&r, QString(), QStringLiteral("no open PostgreSQL session"));
    return r;
}

} // namespace

MigrationResult RunSqlFile(QSqlDatabase db, const QString& file) {
    PGconn* conn = PgConnOf(db);
    if (!conn)
        return noSession();
    const QString name = QFileInfo(file).fileName();
    MigrationResult r;
    Session s(conn, &r.warnings);
    s.setFile(name);
    QByteArray sql;
    if (!readScript(file, &sql)) {
        fail(&r, name, QStringLiteral("cannot read the file"));
    } else if (!s.exec("BEGIN") || !s.exec(sql) || !s.exec("COMMIT")) {
        const QString error = s.error();
        s.exec("ROLLBACK");
        fail(&r, name, error);
    } else {
        r.applied << name;
    }
    return r;
}

MigrationResult ApplyMigrations(QSqlDatabase db, const QString& folder) {
    PGconn* conn = PgConnOf(db);
    if (!conn)
        return noSession();
    MigrationResult r;
    Session s(conn, &r.warnings);
    // Two workstations upgrading at once take turns.
    if (!s.exec("SET client_min_messages = warning") || !s.exec("SELECT pg_advisory_lock(72810331)") ||
        !s.exec("CREATE TABLE IF NOT EXISTS orv_migrations (filename text PRIMARY KEY, "
                "applied_at timestamptz NOT NULL DEFAULT now())") ||
        !s.exec("SELECT filename FROM orv_migrations")) {
        fail(&r, QString(), s.error());
        return r;
    }
    QSet<QString> done;
    for (const QString& recorded : s.rows())
        done.insert(migrationKey(recorded));

    QString twice;
    const QMap<QString, QString> files = migrationFiles(folder, &twice);
    if (!twice.isEmpty()) {
        s.exec("SELECT pg_advisory_unlock(72810331)");
        fail(&r, twice, QStringLiteral("two files are numbered %1").arg(migrationKey(twice)));
        return r;
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString& name = it.key();
        if (done.contains(migrationKey(name)))
            continue;
        s.setFile(name);
        QByteArray sql;
        bool ok = readScript(it.value(), &sql);
        QString error = ok ? QString() : QStringLiteral("cannot read the file");
        if (ok) {
            ok = s.exec("BEGIN") && s.exec(sql) &&
                 s.exec("INSERT INTO orv_migrations (filename) VALUES ($1)", {name.toUtf8()}) && s.exec("COMMIT");
            if (!ok)
                error = s.error();
        }
        if (!ok) {
            s.exec("ROLLBACK");
            fail(&r, name, error);
            break;
        }
        r.applied << name;
    }
    s.exec("SELECT pg_advisory_unlock(72810331)");
    return r;
}
