/*
 * Works with the central SMS database through its server functions: it reads the shop's account,
 * queues and cancels messages, and builds the statement for the send list. SmsShopKey() identifies
 * the shop in the account read, the queueing and the list. GetSMSStatus stores its result in one
 * record for the whole process, which SmsAccountStatus hands out by reference. GetSMSStatus opens
 * and closes the connection itself, while InsertSMS and CancelSMS go straight to ExecSQL.
 */
#include "core/CentralSms.h"

#include "core/CentralDb.h"
#include "core/DBConnect.h"
#include "core/MousePointer.h"
#include "core/Session.h"
#include "core/TypedNull.h"

namespace {

SmsAccount& account() {
    static SmsAccount kept;
    return kept;
}

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

} // namespace

const SmsAccount& SmsAccountStatus() {
    return account();
}

// Keeps the ASCII digits alone, so 123-45-67890 becomes 1234567890; a number without digits gives
// an empty key.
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
    // Filled locally first: a failed open or query has returned by now, so the account from an
    // earlier read stays.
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
    // The caller may already be busy, so success puts the earlier flag back instead of clearing
    // it.
    const bool wasBusy = gBusy;
    gBusy = true;
    ShowHourglass();
    const QString time = m.sendTime.trimmed();
    const bool ok = ExecSQL(QStringLiteral("SELECT sI_SMS(?, ?, ?, ?, CAST(? AS timestamp), ?, ?, ?)"),
                            {SmsShopKey(), m.sendNo.trimmed(), m.callBackNo.trimmed(), m.sendMsg.trimmed(),
                             time.isEmpty() ? NullText() : QVariant(time), textOrNull(m.tranEtc1),
                             textOrNull(m.tranEtc2), textOrNull(m.tranEtc3)});
    if (!ok)
        return false; // the report cleared the busy flag and the pointer
    RestorePointer();
    gBusy = wasBusy;
    return true;
}

bool CancelSMS(int key) {
    return ExecSQL(QStringLiteral("SELECT sD_SMS(?)"), {qint64(key)});
}

SqlStatement SendListStatement(const SendListFilter& f) {
    const QVariant text = textOrNull(f.text);
    // The search text goes to the chosen field's parameter and NULL to the others: Number with
    // "1234" sends NULL, "1234", NULL.
    const auto only = [&](SendListField field) { return f.field == field ? text : NullText(); };
    return {QStringLiteral("SELECT * FROM sR_SendList(?, ?, ?, ?, ?, ?, ?, ?)"),
            {SmsShopKey(), only(SendListField::Name), only(SendListField::Number), only(SendListField::Message),
             f.waitingOnly ? QVariant(QStringLiteral("1")) : NullText(), textOrNull(f.result), f.fromDay,
             f.toDay}};
}
