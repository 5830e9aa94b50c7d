/*
 * Sends a statement with its values straight to libpq and presents the answer as a QSqlQuery.
 * RunStatement() picks the way: without values, or without a libpq session, the Qt driver runs it;
 * otherwise a BoundResult numbers the placeholders, turns the values into text with PgParamsOf()
 * and sends both together. A BoundResult holds either the whole answer or, when streaming, one row
 * at a time, and cellValue() converts each cell when it is asked for. The session is shared with
 * the driver and takes one statement at a time, so an answer has to be read to its end before the
 * next one goes out.
 */
#include "core/db/PgStatement.h"

#include "core/db/BoundValue.h"
#include "core/db/PgHandle.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimeZone>
#include <QUuid>
#include <cmath>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

// The type OIDs the rows are converted by (the server's catalogue numbers).
enum : Oid {
    kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kRegProc = 24, kXid = 28, kCid = 29, kNumeric = 1700,
    kFloat4 = 700, kFloat8 = 701, kAbsTime = 702, kRelTime = 703, kDate = 1082, kTime = 1083, kTimeTz = 1266,
    kTimestamp = 1114, kTimestampTz = 1184, kVoid = 2278, kBytea = 17
};

// Used both for the fields record() declares and for choosing the conversion in cellValue(). A
// type not listed, such as uuid or json, is handed over as text.
QMetaType typeOf(Oid oid) {
    switch (oid) {
    case kBool:
        return QMetaType(QMetaType::Bool);
    case kInt8:
        return QMetaType(QMetaType::LongLong);
    case kInt2:
    case kInt4:
    case kVoid:
    case kRegProc:
    case kXid:
    case kCid:
        return QMetaType(QMetaType::Int);
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType(QMetaType::Double);
    case kAbsTime:
    case kRelTime:
    case kDate:
        return QMetaType(QMetaType::QDate);
    case kTime:
    case kTimeTz:
        return QMetaType(QMetaType::QTime);
    case kTimestamp:
    case kTimestampTz:
        return QMetaType(QMetaType::QDateTime);
    case kBytea:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// A value of the answer as the driver hands it over (types, Null, moments in local time).
QVariant cellValue(const PGresult* res, int row, int col, QSql::NumericalPrecisionPolicy policy) {
    const Oid oid = PQftype(res, col);
    const QMetaType type = typeOf(oid);
    // A Null still carries its column's type, so the caller gets a null date or a null number and
    // not an invalid variant.
    if (PQgetisnull(res, row, col))
        return QVariant(type, nullptr);
    const char* val = PQgetvalue(res, row, col);
    switch (type.id()) {
    case QMetaType::Bool:
        return QVariant(val[0] == 't');
    case QMetaType::QString:
        return QString::fromUtf8(val);
    case QMetaType::LongLong: {
        const QByteArray digits = QByteArray::fromRawData(val, int(qstrlen(val)));
        // Only a minus sign makes the value signed: "-5" comes out as qlonglong, "5" as
        // qulonglong, although the field is declared LongLong in both cases.
        return val[0] == '-' ? QVariant(digits.toLongLong()) : QVariant(digits.toULongLong());
    }
    case QMetaType::Int:
        return std::atoi(val);
    case QMetaType::Double: {
        // Kept as the server's text so that no digit is lost to a double; this concerns numeric
        // only, as the float columns are doubles on the server too.
        if (oid == kNumeric && policy == QSql::HighPrecision)
            return QString::fromLatin1(val);
        bool ok = false;
        double d = QByteArray::fromRawData(val, int(qstrlen(val))).toDouble(&ok);
        if (!ok) {
            if (qstricmp(val, "NaN") == 0)
                d = qQNaN();
            else if (qstricmp(val, "Infinity") == 0)
                d = qInf();
            else if (qstricmp(val, "-Infinity") == 0)
                d = -qInf();
            else
                return QVariant();
        }
        // The cast cuts towards zero, so a numeric 12.75 is handed over as 12.
        if (oid == kNumeric && policy == QSql::LowPrecisionInt64)
            return QVariant(qlonglong(d));
        if (oid == kNumeric && policy == QSql::LowPrecisionInt32)
            return QVariant(int(d));
        return QVariant(d);
    }
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(val), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(val), Qt::ISODate));
    case QMetaType::QDateTime: {
        QString text = QString::fromLatin1(val);
        // Too short to hold a full date, as with the server's "infinity" (8 characters); this also
        // keeps the index below from going negative.
        if (text.size() < 10)
            return QVariant(QDateTime());
        // The server shortens a whole-hour offset: in "2024-05-01 12:00:00+02" the third character
        // from the end is the sign, and ":00" completes it for the ISO parser. "+05:30" has a
        // colon there and stays as it is, and a text without an offset is read as local time.
        const QChar sign = text.at(text.size() - 3);
        if (sign == u'-' || sign == u'+')
            text += QLatin1String(":00");
        return QVariant(QDateTime::fromString(text, Qt::ISODate).toLocalTime());
    }
    case QMetaType::QByteArray: {
        size_t len = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &len);
        // The array copies the bytes, because the buffer belongs to libpq and is freed on the next
        // line.
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(len));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default:
        return QVariant();
    }
}

// Prefers the result's own message and falls back on the connection's, which is all there is when
// no result came. The SQL state goes both into the text, as in "(23505)" for a duplicate key, and
// into the native error code.
QSqlError statementError(PGconn* conn, const PGresult* res, const char* what) {
    QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn));
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(conn));
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const QString code = QString::fromLatin1(state ? state : "");
    if (!code.isEmpty())
        text += QStringLiteral("(%1)").arg(code);
    return QSqlError(QStringLiteral("QPSQL: ") + QLatin1String(what), text, QSqlError::StatementError, code);
}

// The rows of one statement sent with its values: one answer, or a row at a time as they arrive.
class BoundResult final : public QSqlResult {
public:
    // The mode is stored in the base class first because start() reads it back to decide whether
    // to stream.
    BoundResult(const QSqlDriver* driver, PGconn* conn, bool rowByRow) : QSqlResult(driver), m_conn(conn) {
        setForwardOnly(rowByRow);
    }
    ~BoundResult() override {
        // A result does not depend on its session, so it can be freed even after the connection
        // was closed; only reading the rest needs the session.
        PQclear(m_res);
        if (m_streaming)
            discard();
    }

    // Sends the statement and waits for its first result, leaving the query before the first row.
    // A wrong number of values is refused before anything is sent.
    bool start(const QString& sql, const QVariantList& params) {
        // What an earlier statement left unread goes first: libpq takes one statement at a time.
        while (PGresult* left = PQgetResult(m_conn))
            PQclear(left);
        int markers = 0;
        const QByteArray text = PositionalParams(sql, &markers).toUtf8();
        if (markers != params.size()) {
            // The server would take it for a broken protocol (08P01), which reads as a dropped link.
            setLastError(QSqlError(QStringLiteral("QPSQL: Unable to create query"),
                                   QStringLiteral("ERROR:  wrong number of parameters: the statement takes %1, "
                                                  "%2 given\n(42601)")
                                       .arg(markers)
                                       .arg(params.size()),
                                   QSqlError::StatementError, QStringLiteral("42601")));
            return false;
        }
        // The pointers given to libpq lead into this object's texts, so it must stay alive until
        // the send has returned.
        const PgParams values = PgParamsOf(m_conn, params);
        if (!PQsendQueryParams(m_conn, text.constData(), values.count(), nullptr, values.values.data(), nullptr,
                               nullptr, 0)) {
            setLastError(statementError(m_conn, nullptr, "Unable to send query"));
            return false;
        }
        // Single-row mode can only be asked for between the send and the first PQgetResult(). If
        // libpq declines, the result goes on as a whole answer and is no longer forward-only, so
        // that size() and jumps work.
        m_streaming = isForwardOnly() && PQsetSingleRowMode(m_conn) == 1;
        if (!m_streaming)
            setForwardOnly(false);
        m_res = PQgetResult(m_conn);
        // A whole answer is already in m_res, so the session is made idle at once and other
        // statements can run while the rows are being read.
        if (!m_streaming)
            discard();
        return takeFirst();
    }

protected:
    QVariant data(int i) override {
        if (!m_res || i < 0 || i >= PQnfields(m_res))
            return QVariant();
        // When streaming, m_res holds just the current row: at the fifth row at() is 4, but the
        // row to read is 0.
        return cellValue(m_res, m_streaming ? 0 : at(), i, numericalPrecisionPolicy());
    }
    bool isNull(int i) override { return m_res && PQgetisnull(m_res, m_streaming ? 0 : at(), i); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override {
        if (!isActive() || i < 0)
            return false;
        if (at() == i)
            return true;
        // Forward-only rows can be reached only by stepping on, so from row 4 a call for row 2
        // gives false, and one for row 7 makes three steps.
        if (isForwardOnly()) {
            bool ok = i > at();
            while (ok && i > at())
                ok = fetchNext();
            return ok;
        }
        if (i >= size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override {
        if (!isActive())
            return false;
        if (at() == 0)
            return true;
        if (isForwardOnly()) {
            // start() has already fetched the first row, so nothing is read from the session here.
            // An empty answer has no tuples and gives false.
            if (at() == QSql::BeforeFirstRow && m_res && PQntuples(m_res) > 0) {
                setAt(0);
                return true;
            }
            return false;
        }
        return fetch(0);
    }
    bool fetchLast() override {
        if (!isActive())
            return false;
        if (isForwardOnly()) {
            int i = at();
            if (i == QSql::AfterLastRow)
                return false;
            if (i == QSql::BeforeFirstRow)
                i = 0;
            while (fetchNext())
                ++i;
            setAt(i);
            return true;
        }
        // With no rows this asks for -1, which fetch() refuses.
        return fetch(size() - 1);
    }
    bool fetchNext() override {
        if (!isActive())
            return false;
        const int row = at();
        if (row == QSql::BeforeFirstRow)
            return fetchFirst();
        if (row == QSql::AfterLastRow)
            return false;
        if (!isForwardOnly()) {
            if (row + 1 >= size())
                return false;
            setAt(row + 1);
            return true;
        }
        // The stream has ended, or there was none to read; the session may by now be serving
        // another statement and must not be touched.
        if (!m_streaming)
            return false;
        // The previous row is freed before the next is taken, which keeps a read of any size down
        // to one row in this object.
        PQclear(m_res);
        m_res = PQgetResult(m_conn);
        const ExecStatusType status = m_res ? PQresultStatus(m_res) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE) {
            setAt(row + 1);
            return true;
        }
        // A good stream ends with an empty PGRES_TUPLES_OK. Anything else is a failure halfway
        // through; the caller sees false in both cases and has to look at lastError() to tell them
        // apart.
        if (status != PGRES_TUPLES_OK)
            setLastError(statementError(m_conn, m_res, "Unable to get result"));
        discard();
        m_streaming = false;
        return false;
    }
    // A forward-only read reports -1, since the number of rows is not known until the last has
    // arrived.
    int size() override { return !isForwardOnly() && m_res ? PQntuples(m_res) : -1; }
    // The count comes as text, "3" after an update of three rows; a command that has no count
    // gives an empty text and so 0.
    int numRowsAffected() override { return m_res ? QByteArray(PQcmdTuples(m_res)).toInt() : -1; }
    QSqlRecord record() const override {
        QSqlRecord rec;
        if (!isActive() || !isSelect() || !m_res)
            return rec;
        for (int i = 0; i < PQnfields(m_res); ++i) {
            QSqlField f(QString::fromUtf8(PQfname(m_res, i)), typeOf(PQftype(m_res, i)));
            rec.append(f);
        }
        return rec;
    }
    QVariant handle() const override { return QVariant::fromValue(static_cast<void*>(m_res)); }

private:
    // The first answer: rows, a statement's end, or its failure.
    bool takeFirst() {
        const ExecStatusType status = m_res ? PQresultStatus(m_res) : PGRES_FATAL_ERROR;
        const bool rows = status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE;
        if (rows || status == PGRES_COMMAND_OK) {
            setSelect(rows);
            setActive(true);
            setAt(QSql::BeforeFirstRow);
            // An empty answer or a plain command has no rows to follow, so the stream is closed
            // here and the session freed for the next statement.
            if (status != PGRES_SINGLE_TUPLE && m_streaming) {
                discard();
                m_streaming = false;
            }
            return true;
        }
        setSelect(false);
        setActive(false);
        setLastError(statementError(m_conn, m_res, "Unable to create query"));
        if (m_streaming) {
            discard();
            m_streaming = false;
        }
        return false;
    }
    // Reads the rest of the answer up to its end, so that the session takes the next statement;
    // nothing when the session went away meanwhile.
    void discard() {
        // The connection may have been closed or reopened while this result lived, and m_conn
        // would then point to a session that is gone. It is used only while the driver is open and
        // still names the same one.
        const QSqlDriver* d = driver();
        if (!d || !d->isOpen())
            return;
        const QVariant h = d->handle();
        if (!h.isValid() || *static_cast<PGconn* const*>(h.constData()) != m_conn)
            return;
        // This waits for whatever is still coming: a streamed read dropped after its first row
        // still receives all the others and throws them away.
        while (PGresult* r = PQgetResult(m_conn))
            PQclear(r);
    }

    // Borrowed from the driver, which closes it; this class does not.
    PGconn* m_conn;
    PGresult* m_res = nullptr;
    // True while the answer has not been read to its end, which also means that the session cannot
    // take another statement.
    bool m_streaming = false;
};

// A QVariant holding a null QString or an invalid date does not count as null itself, so the
// content is examined. An empty text that is not null remains a value.
bool isNullValue(const QVariant& v) {
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.constData() && static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid*>(v.constData())->isNull();
    default:
        return false;
    }
}

// A moment as the session reads it: its wall clock in the session's zone with that zone's offset,
// so that a column with a zone gets the instant and one without the office's clock.
QByteArray momentText(PGconn* conn, const QDateTime& moment) {
    // libpq keeps the zone the server last reported, so this costs no round trip.
    const char* zoneName = conn ? PQparameterStatus(conn, "TimeZone") : nullptr;
    const QTimeZone zone(zoneName ? QByteArray(zoneName) : QByteArray("UTC"));
    // A zone name Qt does not know falls back to UTC; the offset written is then +00:00 and the
    // instant is still right.
    const QDateTime there = zone.isValid() ? moment.toTimeZone(zone) : moment.toUTC();
    const int offset = there.offsetFromUtc();
    // The sign is written separately, so the parts are taken from the absolute value: -12600
    // seconds are 210 minutes, giving "-03:30".
    const int minutes = std::abs(offset) / 60;
    return there.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1() + (offset < 0 ? '-' : '+') +
           QByteArray::number(minutes / 60).rightJustified(2, '0') + ':' +
           QByteArray::number(minutes % 60).rightJustified(2, '0');
}

} // namespace

QString PositionalParams(const QString& sql, int* count) {
    QString out;
    out.reserve(sql.size() + 16);
    // The quote character that ends the quoted text being copied, null outside one. In a = ? AND b
    // = 'x?' AND c = ? the middle mark is copied as it is and the others become $1 and $2, with a
    // count of 2.
    QChar closing;
    int n = 0;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            // A doubled quote closes the text and the second one opens it again at once, so the
            // scan stays in step.
            if (c == closing)
                closing = QChar();
            out += c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
        } else {
            if (c == u'\'' || c == u'"' || c == u'`')
                closing = c;
            out += c;
        }
    }
    if (count)
        *count = n;
    return out;
}

PgParams PgParamsOf(pg_conn* conn, const QVariantList& params) {
    PgParams out;
    out.texts.reserve(size_t(params.size()));
    out.values.reserve(size_t(params.size()));
    for (const QVariant& param : params) {
        const QVariant v = BoundValue(param);
        if (isNullValue(v)) {
            // A null QByteArray stands for Null until the pointers are set at the end.
            out.texts.emplace_back();
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            out.texts.emplace_back(v.toBool() ? "true" : "false");
            break;
        case QMetaType::QDate:
            out.texts.push_back(v.toDate().toString(Qt::ISODate).toLatin1());
            break;
        case QMetaType::QTime:
            out.texts.push_back(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1());
            break;
        case QMetaType::QDateTime:
            out.texts.push_back(momentText(conn, v.toDateTime()));
            break;
        case QMetaType::QByteArray:
            // The server's hex form for bytes: 01 FF is sent as \x01ff.
            out.texts.push_back("\\x" + v.toByteArray().toHex());
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            out.texts.push_back(std::isnan(d)   ? QByteArray("NaN")
                                : std::isinf(d) ? QByteArray(d < 0 ? "-Infinity" : "Infinity")
                                                : v.toString().toLatin1());
            break;
        }
        default:
            out.texts.push_back(v.toString().toUtf8());
            break;
        }
        // A text of its own, even when empty: only a Null has no value.
        if (out.texts.back().isNull())
            out.texts.back() = QByteArray("");
    }
    // Pointers are taken only once the texts are final, as a text replaced later would leave its
    // pointer behind.
    for (size_t i = 0; i < out.texts.size(); ++i)
        out.values.push_back(out.texts[i].isNull() ? nullptr : out.texts[i].constData());
    return out;
}

bool RunStatement(const QSqlDatabase& db, const QString& sql, const QVariantList& params, bool rowByRow,
                  QSqlQuery* query) {
    PGconn* conn = params.isEmpty() ? nullptr : PgConnOf(db);
    if (!conn) {
        // Without values the driver's own plain query is one round trip already.
        QSqlQuery q(db);
        // Must be set before the statement is executed to have its effect.
        q.setForwardOnly(rowByRow);
        bool ok;
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant& p : params)
                q.addBindValue(BoundValue(p));
            ok = ok && q.exec();
        }
        *query = std::move(q);
        return ok;
    }
    // The QSqlQuery takes ownership of the result, and does so after a failure too, so that the
    // caller finds the error in lastError().
    auto* result = new BoundResult(db.driver(), conn, rowByRow);
    const bool ok = result->start(sql, params);
    *query = QSqlQuery(result);
    return ok;
}
