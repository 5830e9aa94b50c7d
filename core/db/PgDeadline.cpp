/*
 * Makes the connection attempt and runs statements through libpq's asynchronous calls, doing the
 * waiting itself in PgWaitReady(), which polls the socket for what is left of the deadline. The
 * deadline is a point in time handed down by reference, so PgAnswersWithin() spends one allowance
 * on connecting and asking together. An answer starts out as Failed and becomes Done or NoAnswer
 * only where that is established. After sessionLost a statement may still be under way on the
 * session, so it must not be given another.
 */
#include "core/db/PgDeadline.h"

#include "core/settings/InstallSettings.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {

// "?" placeholders as "$1", "$2", ...; none inside a quoted literal.
QByteArray numbered(const QString& sql) {
    // Works on the UTF-8 bytes, where a quote or question mark cannot turn up inside a longer
    // character. A doubled quote flips the flag twice and so stays in the literal: a = ? AND b =
    // 'it''s ?' becomes a = $1 with the literal untouched.
    QByteArray out;
    const QByteArray in = sql.toUtf8();
    bool quoted = false;
    int n = 0;
    for (char c : in) {
        if (c == '\'')
            quoted = !quoted;
        if (c == '?' && !quoted)
            out += '$' + QByteArray::number(++n);
        else
            out += c;
    }
    return out;
}

QString lastError(PGconn* conn) {
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

} // namespace

bool PgWaitReady(PGconn* conn, bool write, const QDeadlineTimer& until) {
    pollfd p{PQsocket(conn), short(write ? POLLOUT : POLLIN), 0};
    for (;;) {
        // Read afresh on each turn, so a signal that interrupts poll() does not restart the full
        // wait. A deadline without end gives -1, which poll() also takes as no limit.
        const qint64 left = until.remainingTime();
        if (left == 0)
            return false;
        const int got = poll(&p, 1, int(left));
        if (got > 0)
            return true;
        if (got == 0)
            return false;
        if (errno != EINTR)
            return true; // the next libpq call says what is wrong
    }
}

PGconn* PgConnectWithin(const char* const* keys, const char* const* values, const QDeadlineTimer& until,
                        PgDeadlineAnswer* failure) {
    PGconn* conn = PQconnectStartParams(keys, values, 0);
    if (!conn || PQstatus(conn) == CONNECTION_BAD) {
        failure->error = conn ? lastError(conn) : QStringLiteral("out of memory");
        PQfinish(conn);
        return nullptr;
    }
    // libpq wants the first wait to be for writing, before PQconnectPoll() has been called at all.
    PostgresPollingStatusType step = PGRES_POLLING_WRITING;
    while (step != PGRES_POLLING_OK) {
        if (step == PGRES_POLLING_FAILED) {
            failure->error = lastError(conn);
            PQfinish(conn);
            return nullptr;
        }
        // The socket is asked for again at each wait because libpq may change it while connecting,
        // as when a host has several addresses.
        if (!PgWaitReady(conn, step == PGRES_POLLING_WRITING, until)) {
            failure->outcome = PgDeadlineOutcome::NoAnswer;
            PQfinish(conn);
            return nullptr;
        }
        step = PQconnectPoll(conn);
    }
    return conn;
}

PgDeadlineAnswer PgAnswersWithin(const DbEndpoint& at, const QDeadlineTimer& until) {
    // These arrays own the text that values[] points into, so they must outlive the connecting.
    // The password alone is not trimmed, since spaces may belong to it.
    const QByteArray host = at.host.trimmed().toUtf8(), port = at.port.trimmed().toUtf8(),
                     name = at.name.trimmed().toUtf8(), user = at.user.trimmed().toUtf8(),
                     pass = at.password.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", nullptr};
    const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(),
                            pass.constData(), "UTF8", nullptr};
    PgDeadlineAnswer answer;
    PGconn* conn = PgConnectWithin(keys, values, until, &answer);
    if (!conn)
        return answer;
    answer = PgRunWithin(conn, QStringLiteral("SELECT 1"), {}, until);
    PQfinish(conn);
    return answer;
}

PgDeadlineAnswer PgRunWithin(PGconn* conn, const QString& sql, const QVariantList& params,
                             const QDeadlineTimer& until) {
    PgDeadlineAnswer answer;
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        answer.error = conn ? lastError(conn) : QStringLiteral("no session");
        answer.sessionLost = true;
        return answer;
    }
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(size_t(params.size()));
    for (const QVariant& v : params) {
        texts.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
        values.push_back(v.isNull() ? nullptr : texts.back().constData());
    }
    const QByteArray statement = numbered(sql);
    if (!PQsendQueryParams(conn, statement.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr,
                           0)) {
        answer.error = lastError(conn);
        answer.sessionLost = true;
        return answer;
    }
    for (;;) {
        const int flushed = PQflush(conn);
        if (flushed == 0)
            break;
        if (flushed < 0 || !PgWaitReady(conn, true, until)) {
            answer.outcome = flushed < 0 ? PgDeadlineOutcome::Failed : PgDeadlineOutcome::NoAnswer;
            answer.error = lastError(conn);
            answer.sessionLost = true;
            return answer;
        }
    }
    PGresult* last = nullptr;
    for (;;) {
        // PQgetResult() would wait without limit for an incomplete result, so it is called only
        // once PQisBusy() says no.
        while (PQisBusy(conn)) {
            if (!PgWaitReady(conn, false, until)) {
                // Whatever the server does with the statement now, this side has stopped waiting.
                if (last)
                    PQclear(last);
                answer.outcome = PgDeadlineOutcome::NoAnswer;
                answer.sessionLost = true;
                return answer;
            }
            if (!PQconsumeInput(conn)) {
                if (last)
                    PQclear(last);
                answer.error = lastError(conn);
                answer.sessionLost = true;
                return answer;
            }
        }
        // Only the null after the last result makes the session idle; stopping earlier would leave
        // it refusing the next statement.
        PGresult* r = PQgetResult(conn);
        if (!r)
            break;
        if (last)
            PQclear(last);
        last = r;
    }
    const ExecStatusType status = last ? PQresultStatus(last) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        answer.outcome = PgDeadlineOutcome::Done;
        for (int row = 0; row < PQntuples(last); ++row) {
            QStringList values;
            for (int col = 0; col < PQnfields(last); ++col)
                values << QString::fromUtf8(PQgetvalue(last, row, col), PQgetlength(last, row, col));
            answer.rows << values;
        }
    } else {
        answer.error = last ? QString::fromUtf8(PQresultErrorMessage(last)).trimmed() : lastError(conn);
        // A refused statement, such as a duplicate key, leaves the connection usable, so only a
        // broken link counts as lost.
        answer.sessionLost = PQstatus(conn) != CONNECTION_OK;
    }
    if (last)
        PQclear(last);
    return answer;
}
