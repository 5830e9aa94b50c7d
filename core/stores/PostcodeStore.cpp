/*
 * Serves each search with its own connection, copies the rows out, releases the connection and
 * then turns the row count into the answer. The list holds rows only when the answer is Found.
 */
#include "core/stores/PostcodeStore.h"

#include "core/db/DBConnect.h"
#include "core/db/PgStatement.h"
#include "core/settings/InstallSettings.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// A LIKE pattern that finds the text as typed, '%' and '_' included.
QString containsPattern(const QString& text) {
    QString escaped = text;
    // The backslash has to go first, or it would double the ones just placed before '%' and '_'. A
    // typed 5% ends up as %5\%%.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

QString ZipRow::fullAddress() const { return QStringList{sido, gugun, dong, ri, bunji}.join(QLatin1Char(' ')); }

QString ZipRow::address() const { return QStringList{sido, gugun, dong, ri}.join(QLatin1Char(' ')); }

PostcodeSearch SearchPostcodes(const QString& text, QList<ZipRow>* rows) {
    rows->clear();
    DbConnection conn(QStringLiteral("postcode"));
    const DbEndpoint& at = gInstall.post;
    QSqlError openError;
    if (!conn.open(at.host, at.port, at.name, at.user, at.password, 30, &openError)) {
        ShowDBError(dbErrorFromConnect(openError));
        return PostcodeSearch::Failed;
    }
    PostcodeSearch result = PostcodeSearch::Found;
    {
        // The inner block ends the query's life before the connection is released.
        QSqlQuery q;
        if (!RunStatement(conn.database(),
                          QStringLiteral("SELECT SIDO, GUGUN, DONG, BUNJI, ZIPCODE, ri, AREACODE FROM ZIPCODE "
                                         "WHERE DONG ILIKE ? ORDER BY SEQ LIMIT ?"),
                          {containsPattern(text.trimmed()), kMaxPostcodeRows + 1}, true, &q)) {
            // The error is taken before `q` is emptied, and `q` is emptied by hand because it is
            // still in scope when the connection is released here.
            const DbError error = dbErrorFromStatement(q.lastError(), true);
            q = QSqlQuery();
            conn.release();
            ShowDBError(error);
            return PostcodeSearch::Failed;
        }
        while (q.next()) {
            // The values follow the field order of ZipRow, not the SELECT: ri is column 5 and
            // bunji column 3.
            rows->append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(5).toString(),
                          q.value(3).toString(), q.value(4).toString(), q.value(6).toString()});
        }
    }
    conn.release();
    // The statement asks for one row above the limit, so 32768 rows mean too many and 32767 are
    // still Found.
    if (rows->size() > kMaxPostcodeRows) {
        rows->clear();
        result = PostcodeSearch::TooMany;
    } else if (rows->isEmpty()) {
        result = PostcodeSearch::NotFound;
    }
    return result;
}
