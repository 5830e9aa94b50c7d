/*
 * Talks to the central SMS database through the program's shared connection gConn and recordset
 * gRs. GetSMSStatus opens and closes that connection itself, while queueing, cancelling and the
 * quiet count work on one that the caller has opened. The last account read is kept in a single
 * static value that SmsAccountStatus hands out. Single messages go through InsertSMS, long runs
 * through SmsQueueStatement, and both build their values with queueParams.
 */
#include "comms/CentralSms.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/app/MousePointer.h"
#include "core/db/PgHandle.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"

#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace {

// Built on first use and kept until the program ends, so a reference from SmsAccountStatus stays
// valid and shows the values of later reads.
SmsAccount& account() {
    static SmsAccount kept;
    return kept;
}

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

const QString kQueueSql = QStringLiteral("SELECT sI_SMS(?, ?, ?, ?, CAST(? AS timestamp), ?, ?, ?)");

// The order must match the eight placeholders of kQueueSql. The fifth is cast to a timestamp,
// which an empty text would fail, so an empty time goes as Null.
QVariantList queueParams(const SmsToQueue& m) {
    const QString time = m.sendTime.trimmed();
    return {SmsShopKey(), m.sendNo.trimmed(), m.callBackNo.trimmed(), m.sendMsg.trimmed(),
            time.isEmpty() ? NullText() : QVariant(time), textOrNull(m.tranEtc1), textOrNull(m.tranEtc2),
            textOrNull(m.tranEtc3)};
}

} // namespace

const SmsAccount& SmsAccountStatus() {
    return account();
}

// Keeps ASCII digits only: "12-3 4" gives "1234". Other scripts' digits are dropped, which
// QChar::isDigit would let through.
QString SmsShopKey() {
    QString digits;
    for (const QChar c : gOwnRegNo) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

bool GetSMSStatus() {
    if (!OpenSMSDB() && !OpenSMSDB())
        return false;
    if (!OpenRs(QStringLiteral("SELECT CustNm, RepreNm, TelNo, FaxNo, SUnit, UseCnt FROM sGet_SetupStatus(?)"),
                {SmsShopKey()}))
        return false; // reported; the layer closed the connection
    // The read fills a fresh value and replaces the kept account only at the end, so a failed read
    // leaves the old one alone and an answer without rows sets everything back to the start
    // values.
    SmsAccount read;
    if (gRs.recordCount() > 0) {
        gRs.moveFirst();
        read.custNm = gRs.text(u"CustNm").trimmed();
        read.repreNm = gRs.text(u"RepreNm").trimmed();
        read.telNo = gRs.text(u"TelNo").trimmed();
        read.faxNo = gRs.text(u"FaxNo").trimmed();
        read.unit = gRs.value(u"SUnit").toInt();
        read.useCnt = gRs.value(u"UseCnt").toInt();
    }
    // A shop without an account has nothing left, whatever an earlier read found.
    account() = read;
    CloseDB();
    return true;
}

bool InsertSMS(const SmsToQueue& m) {
    // The earlier flag is put back instead of false, so a caller that was already busy stays busy
    // after the call.
    const bool wasBusy = gBusy;
    gBusy = true;
    ShowHourglass();
    const bool ok = ExecSQL(kQueueSql, queueParams(m));
    if (!ok)
        return false; // the report cleared the busy flag and the pointer
    RestorePointer();
    gBusy = wasBusy;
    return true;
}

SmsQueueStatement::SmsQueueStatement() = default;
SmsQueueStatement::~SmsQueueStatement() = default;

// Once m_failed is set each call returns Lost at once, the start value of QueueResult, so a broken
// run gives one report and not one per message.
QueueResult SmsQueueStatement::queue(const SmsToQueue& m) {
    QueueResult out;
    if (m_failed)
        return out;
    if (!gConn.isOpen()) {
        m_failed = true;
        ShowDBError({DbErr::ObjectNotSet, QStringLiteral("연결이 열려 있지 않습니다."), QString()});
        return out;
    }
    const QSqlDatabase db = gConn.database();
    bool ok = true;
    // The first call prepares the statement and later ones only bind and execute. It belongs to
    // the connection open at that moment, so the object cannot serve a second one.
    if (!m_query) {
        m_query = std::make_unique<QSqlQuery>(db);
        m_query->setForwardOnly(true);
        ok = m_query->prepare(kQueueSql);
    }
    if (ok) {
        const QVariantList params = queueParams(m);
        for (int i = 0; i < params.size(); ++i)
            m_query->bindValue(i, BoundValue(params[i]));
        ok = m_query->exec();
    }
    if (ok) {
        // Releases the result but keeps the statement prepared, ready for the next message.
        m_query->finish();
        out.end = QueueEnd::Queued;
        return out;
    }
    // libpq knows whether the link still stands; without a native handle Qt's own open flag has to
    // do.
    PGconn* pg = PgConnOf(db);
    const bool alive = pg ? PQstatus(pg) == CONNECTION_OK : db.isOpen();
    // Must be read before m_query is reset below, since the error text lives in the query.
    const DbError error = dbErrorFromStatement(m_query->lastError(), alive);
    // Only an error raised by the service on a living connection counts as a refusal. Any other
    // failure ends the run, even when the connection is still up.
    if (alive && error.number == DbErr::Raised) {
        // The service said no to this message alone; the statement stays prepared for the next.
        m_query->finish();
        out.end = QueueEnd::Refused;
        out.why = error.description;
        return out;
    }
    // The report closes the connection, which must hold no query by then.
    m_query.reset();
    m_failed = true;
    gErr = error;
    ShowDBError();
    return out;
}

std::optional<int> SmsMessagesLeft() {
    DbRecordset left;
    DbError error;
    if (!ExecSQLQuiet(QStringLiteral("SELECT UseCnt FROM sGet_SetupStatus(?)"), {SmsShopKey()}, &left, &error))
        return std::nullopt;
    // No row means no account, an answer of 0; nullopt is kept for a read that failed.
    if (left.recordCount() == 0)
        return 0;
    left.moveFirst();
    return left.value(u"UseCnt").toInt();
}

bool CancelSMS(int key) {
    return ExecSQL(QStringLiteral("SELECT sD_SMS(?)"), {qint64(key)});
}

SqlStatement SendListStatement(const SendListFilter& f) {
    const QVariant text = textOrNull(f.text);
    // Puts the text into the place of the chosen field and Null into the other two: field Number
    // with "010" gives Null, "010", Null.
    const auto only = [&](SendListField field) { return f.field == field ? text : NullText(); };
    return {QStringLiteral("SELECT * FROM sR_SendList(?, ?, ?, ?, ?, ?, ?, ?)"),
            {SmsShopKey(), only(SendListField::Name), only(SendListField::Number), only(SendListField::Message),
             f.waitingOnly ? QVariant(QStringLiteral("1")) : NullText(), textOrNull(f.result), f.fromDay,
             f.toDay}};
}
