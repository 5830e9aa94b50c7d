#include "core/db/DBConnect.h"
#include "core/db/DbRows.h"

#include "core/app/ErrorReport.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/db/PgHandle.h"
#include "core/db/PgStatement.h"
#include "core/files/ServerNotice.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"

#include <QCryptographicHash>
#include <QHash>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The main program's report; a side program sets its own with SetShowDBError.
void showMainDBError(const DbError& error);
DbErrorShower& errorShower() {
    static DbErrorShower shower = showMainDBError;
    return shower;
}
bool& dupLoginWatch() {
    static bool on = true;
    return on;
}

// The units below this layer report through ShowDBError too.
[[maybe_unused]] const bool kReportsThroughDb =
    (SetErrorReporter([](const DbError& e) { ShowDBError(e); }), true);

bool sessionAlive(const QSqlDatabase& db) {
    PGconn* conn = PgConnOf(db);
    return conn ? PQstatus(conn) == CONNECTION_OK : db.isOpen();
}

bool runOnAction(DbConnection& conn, const QString& sql, const QVariantList& params, bool rowByRow,
                 QSqlQuery* query, DbError* reopenFailed);

bool runQuery(DbConnection& conn, const QString& sql, const QVariantList& params, DbRecordset* out,
              const std::function<void(const QSqlQuery&)>& eachRow = {}) {
    if (!conn.isOpen()) {
        gErr = {DbErr::ObjectNotSet, QStringLiteral("연결이 열려 있지 않습니다."), QString()};
        ShowDBError();
        return false;
    }
    // The query goes before the error is reported: reporting closes the connection under it.
    bool ok;
    DbError error;
    {
        QSqlQuery query;
        ok = runOnAction(conn, sql, params, true, &query, &error);
        if (ok && eachRow) {
            while (query.next())
                eachRow(query);
            // A row that never came (the link broke while they streamed) fails the read.
            ok = !query.lastError().isValid();
        } else if (ok && out) {
            *out = query.isSelect() ? DbRecordset::readAll(query) : DbRecordset();
        }
        if (!ok && !error.isSet())
            error = dbErrorFromStatement(query.lastError(), sessionAlive(conn.database()));
    }
    if (!ok) {
        gErr = error;
        ShowDBError();
        return false;
    }
    return true;
}

// The query of runQuery without the report: the error comes back in `error`. Row by row, the driver
// takes each row as an answer of its own (a long read never holds its whole result twice); a read of
// a few hundred rows at most takes its answer whole, some microseconds a row less.
bool runSilent(DbConnection& conn, const QString& sql, const QVariantList& params, DbRecordset* out,
               DbError* error, bool rowByRow = true) {
    QSqlQuery query;
    DbError reopenFailed;
    const bool ok = runOnAction(conn, sql, params, rowByRow, &query, &reopenFailed);
    if (!ok)
        *error = reopenFailed.isSet()
                     ? reopenFailed
                     : dbErrorFromStatement(query.lastError(), sessionAlive(conn.database()));
    else if (out)
        *out = query.isSelect() ? DbRecordset::readAll(query) : DbRecordset();
    return ok;
}

bool openPair(DbConnection& conn, const DbEndpoint& at, int timeoutSec) {
    QSqlError error;
    if (!conn.open(at.host, at.port, at.name, at.user, at.password, timeoutSec, &error)) {
        gErr = dbErrorFromConnect(error);
        return false;
    }
    // The office's clock: getdate() and now() answer in the installation's time zone, and getdate()
    // on the server's clock whatever moment a login's or the environment's options held it at (only
    // the demo load holds it).
    bool ok;
    {
        QSqlQuery tz;
        ok = RunStatement(conn.database(),
                          QStringLiteral("select set_config('TimeZone', ?, false), "
                                         "set_config('orvessa.demo_now', '', false)"),
                          {gInstall.timeZone}, false, &tz);
        if (!ok)
            gErr = dbErrorFromStatement(tz.lastError(), true);
    }
    if (!ok)
        conn.release();
    else
        ServerNoticeReset();
    return ok;
}

DbEndpoint shopEndpoint() { return {gDBServer, gDBPort, gDBName, gDBUser, gDBPass}; }

// What an action session is opened for: the endpoint, the libpq options and the office's zone.
// Another shop, a changed setting or time zone opens a new session.
QByteArray sessionKey(const DbEndpoint& at, int timeoutSec) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& part : {at.host, at.port, at.name, at.user, at.password, DbConnectOptions(timeoutSec),
                                gInstall.timeZone}) {
        digest.addData(part.toUtf8());
        digest.addData(QByteArrayView("\0", 1));
    }
    return digest.result();
}

// What each action connection was last taken for, so that a session found gone by the action's
// first statement is opened again for the same.
struct ActionTarget {
    DbEndpoint at;
    int timeoutSec = 0;
};
QHash<QString, ActionTarget>& actionTargets() {
    static QHash<QString, ActionTarget> targets;
    return targets;
}

StatementSeen& statementSeen() {
    static StatementSeen seen;
    return seen;
}

// A statement of the action. The first one on a kept session also confirms that the session is
// there, instead of a round trip of its own before it (a session whose end reached the desk while it
// was parked is opened again before the action, by unpark). A first statement that finds the session
// gone runs once more on a new session only when it is a transaction's start, which stores nothing:
// any other may have run before the session ended under it, and fails as a dropped session does.
// A failed reopening comes back in `reopenFailed`.
bool runOnAction(DbConnection& conn, const QString& sql, const QVariantList& params, bool rowByRow,
                 QSqlQuery* query, DbError* reopenFailed) {
    const bool first = conn.takeUnconfirmed();
    if (statementSeen() && (&conn == &gConn || &conn == &gConn2))
        statementSeen()(sql, params);
    if (RunStatement(conn.database(), sql, params, rowByRow, query))
        return true;
    const auto target = actionTargets().constFind(conn.name());
    if (!first || target == actionTargets().cend())
        return false;
    const bool gone = !sessionAlive(conn.database()) ||
                      query->lastError().nativeErrorCode().startsWith(QLatin1String("57P"));
    if (!gone || !sql.trimmed().startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive))
        return false;
    *query = QSqlQuery();
    conn.release();
    if (!openPair(conn, target->at, target->timeoutSec)) {
        *reopenFailed = gErr;
        return false;
    }
    conn.keep(sessionKey(target->at, target->timeoutSec));
    return RunStatement(conn.database(), sql, params, rowByRow, query);
}

// Takes the action connection for `at`: its kept session when that was opened for the same and
// shows no end, else a new one, kept in its turn. An action that never ended ends here.
bool takeAction(DbConnection& conn, const DbEndpoint& at, int timeoutSec) {
    if (conn.isOpen())
        conn.park();
    actionTargets()[conn.name()] = {at, timeoutSec};
    const QByteArray key = sessionKey(at, timeoutSec);
    if (conn.unpark(key)) {
        ServerNoticeReset();
    } else {
        if (!openPair(conn, at, timeoutSec))
            return false;
        conn.keep(key); // not kept: the action's end closes it, as before
    }
    conn.beginAction();
    return true;
}

ProgramEndHandler& endHandler() {
    static ProgramEndHandler h = [] {
        // Ends at once, as the watchdog requires: no closing question, no log-out row.
        std::fflush(nullptr);
        std::_Exit(0);
    };
    return h;
}

} // namespace

bool DbConnection::isOpen() const {
    return !m_parked && QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

bool DbConnection::keep(const QByteArray& key) {
    m_key.clear();
    m_reset.clear();
    PGconn* c = QSqlDatabase::contains(m_name) ? PgConnOf(database()) : nullptr;
    if (!c)
        return false;
    // The settings made when the session was opened (the driver's, the office's zone) come back
    // after RESET ALL; anything an action set goes. Prepared statements and cached plans stay: the
    // driver deallocates its own, and a plan is no state an action sees.
    PGresult* r = PQexec(c, "SELECT name, setting FROM pg_settings WHERE source = 'session' ORDER BY name");
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    QByteArray restore;
    for (int i = 0; ok && i < PQntuples(r); ++i) {
        char* name = PQescapeLiteral(c, PQgetvalue(r, i, 0), size_t(PQgetlength(r, i, 0)));
        char* value = PQescapeLiteral(c, PQgetvalue(r, i, 1), size_t(PQgetlength(r, i, 1)));
        if (name && value)
            restore += (restore.isEmpty() ? "SELECT " : ", ") + QByteArray("set_config(") + name + ", " + value +
                       ", false)";
        PQfreemem(name);
        PQfreemem(value);
    }
    PQclear(r);
    if (!ok)
        return false;
    m_reset = "CLOSE ALL; UNLISTEN *; SELECT pg_advisory_unlock_all(); DISCARD TEMP; DISCARD SEQUENCES; "
              "SET SESSION AUTHORIZATION DEFAULT; RESET ALL";
    if (!restore.isEmpty())
        m_reset += "; " + restore;
    m_key = key;
    return true;
}

void DbConnection::park() {
    if (m_parked || !QSqlDatabase::contains(m_name))
        return;
    PGconn* c = m_reset.isEmpty() ? nullptr : PgConnOf(database());
    bool kept = c && PQstatus(c) == CONNECTION_OK;
    if (kept) {
        // A statement still running (rows not read to the end) leaves the session to no one.
        const PGTransactionStatusType state = PQtransactionStatus(c);
        kept = state == PQTRANS_IDLE || state == PQTRANS_INTRANS || state == PQTRANS_INERROR;
        if (kept) {
            const QByteArray sql = (state == PQTRANS_IDLE ? QByteArray() : QByteArray("ROLLBACK; ")) + m_reset;
            PGresult* r = PQexec(c, sql.constData());
            const ExecStatusType status = PQresultStatus(r);
            PQclear(r);
            kept = (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) && PQtransactionStatus(c) == PQTRANS_IDLE;
        }
    }
    if (kept)
        m_parked = true;
    else
        release();
}

namespace {

// The server's farewell (a FATAL message) read while the session was parked.
struct Farewell {
    PQnoticeReceiver previous = nullptr;
    bool heard = false;
    static void receive(void* arg, const PGresult* r) {
        auto* f = static_cast<Farewell*>(arg);
        const char* severity = PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
        if (severity && (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0))
            f->heard = true;
        if (f->previous)
            f->previous(nullptr, r);
    }
};

} // namespace

bool DbConnection::unpark(const QByteArray& key) {
    if (!m_parked)
        return false;
    PGconn* c = PgConnOf(database());
    // What the server sent meanwhile shows a session it ended (its farewell, the closed socket, a
    // link the keepalives found dead) without a round trip; the action's first statement answers
    // for the rest (runOnAction).
    bool alive = key == m_key && c && PQstatus(c) == CONNECTION_OK;
    if (alive) {
        Farewell farewell;
        farewell.previous = PQsetNoticeReceiver(c, &Farewell::receive, &farewell);
        alive = PQconsumeInput(c) == 1;
        // Parsing what came (notifications, a farewell) hands the farewell to the receiver.
        while (PGnotify* n = PQnotifies(c))
            PQfreemem(n);
        PQsetNoticeReceiver(c, farewell.previous, nullptr);
        alive = alive && !farewell.heard && PQstatus(c) == CONNECTION_OK &&
                PQtransactionStatus(c) == PQTRANS_IDLE;
    }
    if (!alive) {
        release();
        return false;
    }
    m_parked = false;
    m_unconfirmed = true;
    return true;
}

QSqlDatabase DbConnection::database() const { return QSqlDatabase::database(m_name, false); }

bool DbConnection::open(const QString& host, const QString& port, const QString& dbName, const QString& user,
                        const QString& password, int connectTimeoutSec, QSqlError* error) {
    release();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(host);
    if (!port.isEmpty())
        db.setPort(port.toInt());
    db.setDatabaseName(dbName);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(DbConnectOptions(connectTimeoutSec));
    if (db.open())
        return true;
    if (error)
        *error = db.lastError();
    db = QSqlDatabase();
    release();
    return false;
}

void DbConnection::release() {
    m_parked = false;
    m_unconfirmed = false;
    m_key.clear();
    m_reset.clear();
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QString DbConnectOptions(int connectTimeoutSec) {
    // A silent network (packets dropped, not refused) would otherwise hold a connect or a query
    // for as long as the system's keepalive takes, about two hours.
    const int limit = qMax(2, gInstall.dbTimeoutSec);
    const int connect = connectTimeoutSec > 0 ? qMin(connectTimeoutSec, limit) : limit;
    const int idle = qMax(1, limit / 2);
    const int interval = qMax(1, (limit - idle) / 3);
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%3;"
                          "keepalives_count=3;tcp_user_timeout=%4")
        .arg(connect)
        .arg(idle)
        .arg(interval)
        .arg(limit * 1000);
}

bool OpenDBAt(const QString& host, const QString& port, const QString& dbName, const QString& user,
              const QString& password, int connectTimeoutSec) {
    gRs.clear();
    if (!takeAction(gConn, {host, port, dbName, user, password}, connectTimeoutSec)) {
        ShowDBError();
        return false;
    }
    return true;
}

bool OpenDB() {
    ShowHourglass();
    gRs.clear();
    const bool ok = takeAction(gConn, shopEndpoint(), 0);
    RestorePointer();
    if (!ok) {
        ShowDBError();
        return false;
    }
    if (dupLoginWatch() && ++gOpenCount >= 50)
        CheckDupLogin();
    return true;
}

void CloseDB() {
    gRs.clear();
    gConn.park();
}

bool OpenRs(const QString& sql, const QVariantList& params) {
    gRs.clear();
    return runQuery(gConn, ApplyClientClock(sql), params, &gRs);
}

bool ReadEachRow(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row) {
    gRs.clear();
    return runQuery(gConn, ApplyClientClock(sql), params, nullptr, row);
}

QString ClientClockLiteral() {
    // Typed as getdate() answers, so that a function around it (to_char) knows what it gets.
    return QStringLiteral("CAST('") + WorkstationNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(".000' AS timestamp)");
}

QString ApplyClientClock(const QString& sql) {
    if (!gInstall.clientClock || !sql.contains(QLatin1String("getdate()")))
        return sql;
    QString out = sql;
    return out.replace(QLatin1String("getdate()"), ClientClockLiteral(), Qt::CaseSensitive);
}

bool ExecSQL(const QString& sql, const QVariantList& params, DbRecordset* returned) {
    return runQuery(gConn, ApplyClientClock(sql), params, returned);
}

bool ExecSQLQuiet(const QString& sql, const QVariantList& params, DbRecordset* returned, DbError* error) {
    if (!gConn.isOpen()) {
        *error = {DbErr::ObjectNotSet, QStringLiteral("연결이 열려 있지 않습니다."), QString()};
    } else if (runSilent(gConn, ApplyClientClock(sql), params, returned, error)) {
        return true;
    }
    gErr = *error;
    return false;
}

bool ListRead(const QString& sql, const QVariantList& params, DbRecordset* out, DbError* error) {
    return ListRead(ListLink{}, sql, params, out, error);
}

namespace {

bool listRead(const ListLink& link, const QString& sql, const QVariantList& params, DbRecordset* out,
              DbError* error, bool rowByRow) {
    DbConnection& kept = *link.conn;
    DbError failed;
    // The endpoint each kept connection was opened for: a session pointed elsewhere (another shop)
    // reopens it.
    static QHash<QString, DbEndpoint> opened;
    DbEndpoint& openedFor = opened[kept.name()];
    const DbEndpoint at = link.endpoint ? link.endpoint() : shopEndpoint();
    const bool same = openedFor.host == at.host && openedFor.port == at.port && openedFor.name == at.name &&
                      openedFor.user == at.user && openedFor.password == at.password;
    bool fresh = false;
    if (!kept.isOpen() || !same) {
        openedFor = at;
        if (!openPair(kept, at, 0)) {
            *error = gErr;
            return false;
        }
        fresh = true;
    }
    if (runSilent(kept, sql, params, out, &failed, rowByRow))
        return true;
    // A kept session that the server ended (a restart, an idle timeout) is opened once more for
    // the same read, outside a transaction; any other failure is the caller's to report.
    const bool dropped = !sessionAlive(kept.database());
    const bool inTransaction = [&kept] {
        PGconn* c = PgConnOf(kept.database());
        return c && PQtransactionStatus(c) != PQTRANS_IDLE && PQtransactionStatus(c) != PQTRANS_UNKNOWN;
    }();
    kept.release();
    if (dropped && !fresh && !inTransaction && !sql.startsWith(QLatin1String("FETCH")) &&
        !sql.startsWith(QLatin1String("COMMIT")) && !sql.startsWith(QLatin1String("ROLLBACK"))) {
        if (!openPair(kept, at, 0)) {
            *error = gErr;
            return false;
        }
        if (runSilent(kept, sql, params, out, &failed, rowByRow))
            return true;
        kept.release();
    }
    *error = failed;
    return false;
}

} // namespace

bool ListRead(const ListLink& link, const QString& sql, const QVariantList& params, DbRecordset* out,
              DbError* error) {
    return listRead(link, sql, params, out, error, true);
}

bool ListReadBounded(const ListLink& link, const QString& sql, const QVariantList& params, DbRecordset* out,
                     DbError* error) {
    return listRead(link, sql, params, out, error, false);
}

bool ListExec(const QString& sql, DbError* error) {
    return ListRead(sql, {}, nullptr, error);
}

bool ListExec(const ListLink& link, const QString& sql, DbError* error) {
    return ListRead(link, sql, {}, nullptr, error);
}

bool ListDeclareCursor(const QString& cursor, const QString& sql, const QVariantList& params, DbError* error) {
    return ListDeclareCursor(ListLink{}, cursor, sql, params, error);
}

bool ListDeclareCursor(const ListLink& link, const QString& cursor, const QString& sql, const QVariantList& params,
                       DbError* error) {
    DbConnection& kept = *link.conn;
    PGconn* conn = kept.isOpen() ? PgConnOf(kept.database()) : nullptr;
    if (!conn) {
        *error = {DbErr::ObjectNotSet, QStringLiteral("연결이 열려 있지 않습니다."), QString()};
        return false;
    }
    // Bound as every other statement binds its values.
    const QByteArray statement =
        (QStringLiteral("DECLARE ") + cursor + QStringLiteral(" NO SCROLL CURSOR FOR ") + PositionalParams(sql)).toUtf8();
    const PgParams values = PgParamsOf(conn, params);
    PGresult* res =
        PQexecParams(conn, statement.constData(), values.count(), nullptr, values.values.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok) {
        const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        const QSqlError e(QString(), QString::fromUtf8(PQresultErrorMessage(res)).trimmed(),
                          QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
        *error = dbErrorFromStatement(e, PQstatus(conn) == CONNECTION_OK);
    }
    PQclear(res);
    if (!ok)
        kept.release();
    return ok;
}

void CloseListConn() {
    gListConn.release();
}

bool OpenDB2() {
    gRs2.clear();
    if (!takeAction(gConn2, shopEndpoint(), 0)) {
        ShowDBError();
        return false;
    }
    return true;
}

void CloseDB2() {
    gRs2.clear();
    gConn2.park();
}

bool OpenRs2(const QString& sql, const QVariantList& params) {
    gRs2.clear();
    return runQuery(gConn2, ApplyClientClock(sql), params, &gRs2);
}

void ReleaseKeptDB() {
    gRs.clear();
    gRs2.clear();
    gConn.release();
    gConn2.release();
}

void ShowDBError() { ShowDBError(gErr); }

void ShowDBError(const DbError& error) {
    errorShower()(error);
}

DbErrorShower SetShowDBError(DbErrorShower shower) {
    DbErrorShower previous = errorShower();
    errorShower() = shower ? std::move(shower) : DbErrorShower(showMainDBError);
    return previous;
}

StatementSeen SetStatementSeen(StatementSeen seen) {
    return std::exchange(statementSeen(), std::move(seen));
}

void SetDupLoginWatch(bool on) {
    dupLoginWatch() = on;
}

namespace {

void showMainDBError(const DbError& error) {
    RestorePointer();
    gBusy = false;
    const long n = error.number;
    if (n == DbErr::None || n == DbErr::ObjectNotSet)
        return;
    CloseDB();
    CloseDB2();
    if (n == DbErr::Dropped || n == DbErr::RpcInvalidMethod || n == DbErr::RpcDisconnected)
        return;

    const QString title = gProductTitle + QStringLiteral(" - 오류!!!");
    const QString mark = QStringLiteral("☞ : ");
    if (n == DbErr::Raised) {
        MsgBox(mark + error.description, MsgIcon::Information, MsgButtons::Ok, title);
    } else if (n == DbErr::IntegrityViolation) {
        MsgBox(mark + error.description + kCrLf + kCrLf + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류"),
               MsgIcon::Critical, MsgButtons::Ok, title);
    } else if (n == DbErr::ServerUnreachable || n == DbErr::LogonFailed) {
        // A failed connection is told once per action, not once per attempt.
        const QString text = n == DbErr::ServerUnreachable
                                 ? QString(QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!") + kCrLf +
                                           kCrLf + QStringLiteral("★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다."))
                                 : QString(mark + error.description + kCrLf + kCrLf +
                                           QStringLiteral("☞ 에러번호 : ") + QString::number(n));
        if (!ServerNoticeDue(text))
            return;
        MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
        ServerNoticeShown(text);
    } else {
        MsgBox(mark + error.description + kCrLf + kCrLf + QStringLiteral("☞ 에러번호 : ") + QString::number(n),
               MsgIcon::Critical, MsgButtons::Ok, title);
    }
}

} // namespace

void CheckDupLogin() {
    // Every step ignores its own failure: the watchdog never stops the action that ran it.
    const bool read = OpenRs(QStringLiteral("SELECT LoginChk, LoginCnt FROM Admin WHERE AdminCd=?"), {gAdminCd});
    bool duplicate = false;
    if (read && !gRs.atEnd() && !gRs.isNull(u"LoginCnt")) {
        const qlonglong count = gRs.value(u"LoginCnt").toLongLong();
        duplicate = count > 0 && count != qlonglong(gLoginCnt) + 1 && gRs.text(u"LoginChk") == QLatin1String("0");
    }
    gOpenCount = 0;
    if (!duplicate)
        return;
    CloseDB();
    CloseDB2();
    MsgBox(QStringLiteral("동일 아이디 중복접속 : 동일한 아이디로 접속을 시도 했습니다. 프로그램을 종료합니다."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("프로그램 종료"));
    EndProgram();
}

ProgramEndHandler SetProgramEndHandler(ProgramEndHandler handler) {
    ProgramEndHandler previous = endHandler();
    if (handler)
        endHandler() = std::move(handler);
    return previous;
}

void EndProgram() {
    endHandler()();
}

namespace {

PGconn* shopSession() {
    return gConn.isOpen() ? PgConnOf(gConn.database()) : nullptr;
}

// Runs a statement of the transaction's own bookkeeping on its session and action only: the
// rollback of a transaction whose connection was replaced or taken by a later action meanwhile must
// not end another one.
void runOnSession(void* session, int pid, quint64 action, const QString& sql) {
    PGconn* now = shopSession();
    if (!session || now != session || PQbackendPID(now) != pid || gConn.action() != action)
        return;
    if (statementSeen())
        statementSeen()(sql, {});
    QSqlQuery q(gConn.database());
    q.exec(sql);
}

int gSavepoints = 0;

} // namespace

DbTransaction::DbTransaction() {
    PGconn* session = shopSession();
    if (!session) {
        gErr = {DbErr::ObjectNotSet, QString(), QString()};
        return;
    }
    if (PQtransactionStatus(session) == PQTRANS_INTRANS) {
        m_savepoint = QStringLiteral("orv_part_%1").arg(++gSavepoints);
        m_started = ExecSQL(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        m_started = ExecSQL(QStringLiteral("BEGIN"));
    }
    // The BEGIN may have run on a new session (the kept one was found gone).
    session = shopSession();
    m_started = m_started && session;
    if (m_started) {
        m_session = session;
        m_pid = PQbackendPID(session);
        m_action = gConn.action();
    }
}

DbTransaction::~DbTransaction() {
    if (!m_started || m_done)
        return;
    if (nested()) {
        runOnSession(m_session, m_pid, m_action, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        runOnSession(m_session, m_pid, m_action, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    } else {
        runOnSession(m_session, m_pid, m_action, QStringLiteral("ROLLBACK"));
    }
}

bool DbTransaction::commit() {
    if (!m_started || m_done)
        return false;
    m_done = true;
    if (nested())
        return ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    // The id is read before the COMMIT goes out: when its answer is lost, the server can still
    // tell whether this transaction was stored.
    DbRecordset id;
    if (!ExecSQL(QStringLiteral("SELECT pg_current_xact_id()::text AS Xid"), {}, &id) || id.recordCount() < 1)
        return false;
    id.moveFirst();
    const InDoubtCommit pending{id.text(u"Xid").trimmed(), m_pid};
    gErr = {};
    if (ExecSQL(QStringLiteral("COMMIT")))
        return true;
    if (gErr.number == DbErr::Dropped)
        m_inDoubt = pending;
    return false;
}
