#include "callerid/CidCallDb.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"

#include <QDeadlineTimer>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {

// "?" placeholders as "$1", "$2", ...; none inside a quoted literal.
QByteArray numbered(const QString& sql) {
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

// Waits until the connection's socket can be read (or written); false at the deadline.
bool ready(PGconn* conn, bool write, const QDeadlineTimer& until) {
    pollfd p{PQsocket(conn), short(write ? POLLOUT : POLLIN), 0};
    for (;;) {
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

QString lastError(PGconn* conn) {
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

} // namespace

CidCallDb::~CidCallDb() {
    close();
}

int CidCallDb::backendPid() const {
    return m_conn ? PQbackendPID(m_conn) : 0;
}

void CidCallDb::close() {
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool CidCallDb::open(const QDeadlineTimer& until, Answer* answer) {
    const QByteArray host = CidDBServer().trimmed().toUtf8(), port = CidDBPort().trimmed().toUtf8(),
                     name = CidDBName().trimmed().toUtf8(), user = CidDBUser().trimmed().toUtf8(),
                     pass = CidDBPass().toUtf8(),
                     options = "-c statement_timeout=" + QByteArray::number(kStatementMs);
    // Each value in its own field: nothing of the argument line can change what the others say.
    const char* keys[] = {"host", "port", "dbname", "user", "password", "options", "application_name",
                          "client_encoding", nullptr};
    const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(),
                            pass.constData(), options.constData(),
                            CurrentCidProgram() == CidProgram::Halvex ? "Halvex" : "Morrab", "UTF8", nullptr};
    m_conn = PQconnectStartParams(keys, values, 0);
    if (!m_conn || PQstatus(m_conn) == CONNECTION_BAD) {
        answer->error = m_conn ? lastError(m_conn) : QStringLiteral("out of memory");
        close();
        return false;
    }
    PostgresPollingStatusType step = PGRES_POLLING_WRITING;
    while (step != PGRES_POLLING_OK) {
        if (step == PGRES_POLLING_FAILED) {
            answer->error = lastError(m_conn);
            close();
            return false;
        }
        if (!ready(m_conn, step == PGRES_POLLING_WRITING, until)) {
            answer->outcome = Outcome::NoAnswer;
            close();
            return false;
        }
        step = PQconnectPoll(m_conn);
    }
    return true;
}

CidCallDb::Answer CidCallDb::run(const QString& sql, const QVariantList& params) {
    Answer answer;
    const QDeadlineTimer until(m_deadlineMs);
    // A connection the server closed meanwhile is opened again.
    if (m_conn && PQstatus(m_conn) != CONNECTION_OK)
        close();
    if (!m_conn && !open(until, &answer))
        return answer;
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(size_t(params.size()));
    for (const QVariant& v : params) {
        texts.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
        values.push_back(v.isNull() ? nullptr : texts.back().constData());
    }
    const QByteArray statement = numbered(sql);
    if (!PQsendQueryParams(m_conn, statement.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr,
                           0)) {
        answer.error = lastError(m_conn);
        close();
        return answer;
    }
    for (;;) {
        const int flushed = PQflush(m_conn);
        if (flushed == 0)
            break;
        if (flushed < 0 || !ready(m_conn, true, until)) {
            answer.outcome = flushed < 0 ? Outcome::Failed : Outcome::NoAnswer;
            answer.error = lastError(m_conn);
            close();
            return answer;
        }
    }
    PGresult* last = nullptr;
    for (;;) {
        while (PQisBusy(m_conn)) {
            if (!ready(m_conn, false, until)) {
                // Whatever the server does with the statement now, this side has stopped waiting.
                if (last)
                    PQclear(last);
                answer.outcome = Outcome::NoAnswer;
                close();
                return answer;
            }
            if (!PQconsumeInput(m_conn)) {
                if (last)
                    PQclear(last);
                answer.error = lastError(m_conn);
                close();
                return answer;
            }
        }
        PGresult* r = PQgetResult(m_conn);
        if (!r)
            break;
        if (last)
            PQclear(last);
        last = r;
    }
    const ExecStatusType status = last ? PQresultStatus(last) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        answer.outcome = Outcome::Done;
        for (int row = 0; row < PQntuples(last); ++row) {
            QStringList values;
            for (int col = 0; col < PQnfields(last); ++col)
                values << QString::fromUtf8(PQgetvalue(last, row, col), PQgetlength(last, row, col));
            answer.rows << values;
        }
    } else {
        answer.error = last ? QString::fromUtf8(PQresultErrorMessage(last)).trimmed() : lastError(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            close();
    }
    if (last)
        PQclear(last);
    return answer;
}
