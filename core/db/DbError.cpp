/*
 * Turns a QSqlError into a DbError, choosing its number from the message text for a failed connect
 * and from the SQL state for a failed statement. Both mappings shorten the server's text with one
 * helper, and the result can then be matched against a named constraint.
 */
#include "core/db/DbError.h"

#include <QSqlError>

namespace {

// The server's primary message: without the severity prefix and the context lines.
QString primaryMessage(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    for (const char* prefix : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (text.startsWith(QLatin1String(prefix))) {
            text = text.mid(int(qstrlen(prefix))).trimmed();
            break;
        }
    }
    const int eol = text.indexOf(QLatin1Char('\n'));
    if (eol >= 0)
        text.truncate(eol);
    // The driver appends its own tag in brackets.
    const int tag = text.lastIndexOf(QLatin1String("(QPSQL"));
    // A tag at position 0 stays, so this cut never empties the message.
    if (tag > 0)
        text = text.left(tag).trimmed();
    return text;
}

} // namespace

DbError dbErrorFromConnect(const QSqlError& error) {
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    // A refused login is the user's to fix; anything else means the server is not there.
    if (text.contains(QLatin1String("authentication failed")) || text.contains(QLatin1String("does not exist")) ||
        text.contains(QLatin1String("no password supplied")) || text.contains(QLatin1String("no pg_hba.conf entry"))) {
        QString msg = primaryMessage(error);
        // Keeps only what follows the first "failed: " (8 characters), dropping the lead-in before
        // it.
        const int failed = msg.indexOf(QLatin1String("failed: "));
        if (failed >= 0)
            msg = msg.mid(failed + 8);
        return {DbErr::LogonFailed, QStringLiteral("데이터베이스 로그인 실패: ") + msg, QString()};
    }
    return {DbErr::ServerUnreachable, primaryMessage(error), QString()};
}

DbError dbErrorFromStatement(const QSqlError& error, bool connectionAlive) {
    const QString state = error.nativeErrorCode();
    const QString msg = primaryMessage(error);
    // Tested first, so a lost session counts as Dropped whatever its state. 57P01 matches here,
    // while 57014 on a live session falls through to CommandFailed.
    if (!connectionAlive || state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return {DbErr::Dropped, msg, state};
    if (state == QLatin1String("P0001"))
        return {DbErr::Raised, msg, state};
    // Class 23 holds the constraint violations, such as 23505 for a duplicate key.
    if (state.startsWith(QLatin1String("23")))
        return {DbErr::IntegrityViolation, msg, state};
    return {DbErr::CommandFailed, state.isEmpty() ? msg : msg + QStringLiteral(" (SQLSTATE ") + state + QLatin1Char(')'),
            state};
}

bool RefusedByRule(const DbError& error, const char* sqlState, const char* rule) {
    // The state must match exactly; the name may stand anywhere in the message, in either case.
    return error.sqlState == QLatin1String(sqlState) &&
           error.description.contains(QLatin1String(rule), Qt::CaseInsensitive);
}
