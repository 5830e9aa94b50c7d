/*
 * Runs one statement at a time over a private libpq connection, opening it on demand and dropping
 * it when the session is lost. One deadline, started at the beginning of a run, is handed first to
 * the opening and then to the statement.
 */
#include "callerid/CidCallDb.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"

#include <QDeadlineTimer>
#include <libpq-fe.h>

CidCallDb::~CidCallDb() {
    close();
}

int CidCallDb::backendPid() const {
    return m_conn ? PQbackendPID(m_conn) : 0;
}

// The pointer is cleared so that a second close, or the destructor after it, doesn't free the
// connection twice.
void CidCallDb::close() {
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool CidCallDb::open(const QDeadlineTimer& until, Answer* answer) {
    // These named byte arrays must outlive the connecting call, since `values` holds only pointers
    // into them.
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
    m_conn = PgConnectWithin(keys, values, until, answer);
    return m_conn != nullptr;
}

CidCallDb::Answer CidCallDb::run(const QString& sql, const QVariantList& params) {
    Answer answer;
    // With 300 ms, an opening that takes 120 leaves 180 for the statement.
    const QDeadlineTimer until(m_deadlineMs);
    // A connection the server closed meanwhile is opened again.
    if (m_conn && PQstatus(m_conn) != CONNECTION_OK)
        close();
    // The opening has already put its error into `answer`.
    if (!m_conn && !open(until, &answer))
        return answer;
    answer = PgRunWithin(m_conn, sql, params, until);
    if (answer.sessionLost)
        close();
    return answer;
}
