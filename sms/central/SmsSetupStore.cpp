/*
 * Reads and saves the shop's row of SMS settings on the central database, and holds the setup
 * page's input rules and wording. Reading and saving each open the connection, run one statement
 * keyed by the shop and close it again. Both tell a missing row from a failure, because a shop
 * that has not applied for the service has no row.
 */
#include "sms/central/SmsSetupStore.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "sms/SmsSendRules.h"

#include <QDate>

namespace {

bool openCentral() {
    return OpenSMSDB() || OpenSMSDB();
}

// A field left blank or holding only spaces is stored as NULL, not as an empty string.
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// A date value is put into one fixed form; a value of another type is taken as its trimmed text,
// and null gives an empty text.
QString dayText(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString().trimmed();
}

} // namespace

SetupRead ReadSmsSetup(SmsSetupRow* row) {
    *row = SmsSetupRow();
    if (!openCentral())
        return SetupRead::Failed;
    if (!OpenRs(QStringLiteral("SELECT CustNm, TelNo, FaxNo, CurChargeDt, RegDt FROM SMSSetup WHERE OrgCode = ?"),
                {SmsShopKey()}))
        return SetupRead::Failed;
    // Kept in a local because the answer is needed after CloseDB.
    const bool found = gRs.recordCount() > 0;
    if (found) {
        gRs.moveFirst();
        row->regDt = dayText(gRs.value(u"RegDt"));
        row->custNm = gRs.text(u"CustNm").trimmed();
        row->telNo = gRs.text(u"TelNo").trimmed();
        row->faxNo = gRs.text(u"FaxNo").trimmed();
        row->curChargeDt = dayText(gRs.value(u"CurChargeDt"));
    }
    CloseDB();
    return found ? SetupRead::Found : SetupRead::NoRow;
}

SetupSave SaveSmsSetup(const QString& custNm, const QString& telNo, const QString& faxNo) {
    if (!openCentral())
        return SetupSave::Failed;
    DbRecordset changed;
    // The row answers for itself: a shop that has not applied has none, and nothing is written.
    if (!ExecSQL(QStringLiteral("UPDATE SMSSetup SET CustNm = ?, TelNo = ?, FaxNo = ? WHERE OrgCode = ? "
                                "RETURNING OrgCode"),
                 {textOrNull(custNm), textOrNull(telNo), textOrNull(faxNo), SmsShopKey()}, &changed))
        return SetupSave::Failed;
    CloseDB();
    // RETURNING gives one row for each row updated, so an empty result means that the shop has
    // none.
    return changed.recordCount() > 0 ? SetupSave::Saved : SetupSave::NoRow;
}

// Refuses the control characters 0x00 to 0x1F, tab and line breaks among them, and 0x7F to 0x9F.
// An empty name passes.
bool IsSendableName(const QString& name) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            return false;
    }
    return true;
}

QString NameNotSendableText() {
    return QStringLiteral("회신명칭 : 문자메시지로 보낼 수 없는 제어문자가 있습니다. 확인하여 주십시오.");
}

// Text that grouping leaves alone goes on with the box's own state; regrouped text gets its new
// length as the second value instead. The byte limit comes last in both cases, so whatever
// grouping adds counts towards kSetupTelBytes.
BoxText SetupTelNoText(const BoxText& box) {
    const QString grouped = SmsGroupTelNo(box.text);
    if (grouped == box.text)
        return LimitByteLen(box, kSetupTelBytes);
    return LimitByteLen(BoxText{grouped, int(grouped.size())}, kSetupTelBytes);
}

QString NotAppliedText(const QString& supportTel) {
    return QStringLiteral("※ 문자메시지 서비스를 신청하지 않았습니다. 고객센터 ") + supportTel.trimmed();
}

QString ApplyLineText(const QString& supportTel) {
    return QStringLiteral("※ 문자메시지 가입신청은 ") + supportTel.trimmed() + QStringLiteral("로 문의하여 주십시오.");
}

QString SetupSavedText() {
    return QStringLiteral("환경설정 : 정상적으로 문자메시지 환경설정을 완료하였습니다.");
}
