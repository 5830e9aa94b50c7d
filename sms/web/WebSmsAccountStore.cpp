/*
 * Reads and saves the shop's SMSSetup row and books charges against the counter it holds, over the
 * shared connection. The form carries the password in clear: RowSecrets reveals it on the read and
 * ProtectSecret protects it on the save. Text from the charge boxes is grouped by
 * GroupWholeDigits, judged by CheckChargeEntry and parsed again by BookCharge, with
 * ReadWholeNumber as the parser behind both. CheckChargeEntry has to pass before BookCharge runs,
 * because booking narrows the count to int.
 */
#include "sms/web/WebSmsAccountStore.h"

#include "core/db/DBConnect.h"
#include "core/settings/SetupSecrets.h"

#include <QRegularExpression>
#include <limits>

AccountRead ReadWebSmsAccount(WebSmsAccountForm* out) {
    if (!OpenRs(QStringLiteral("SELECT SMSID, SMSPWD, SMSDNS, SMSOrgNm, SMSTelNo, SMSAuto1, SMSAuto2 FROM SMSSetup")))
        return AccountRead::Failed;
    if (gRs.recordCount() == 0)
        return AccountRead::NoRow;
    // Reads from the shared gRs, so every column has to be taken before anything opens another
    // recordset.
    auto text = [](const char16_t* column) { return gRs.value(column).toString().trimmed(); };
    RowSecrets secrets;
    out->id = text(u"SMSID");
    out->password = secrets.reveal(QStringLiteral("SMSPWD"), text(u"SMSPWD")).trimmed();
    out->domain = text(u"SMSDNS");
    out->telNo = text(u"SMSTelNo");
    out->orgNm = text(u"SMSOrgNm");
    out->auto1 = text(u"SMSAuto1") == QLatin1String("1");
    out->auto2 = text(u"SMSAuto2") == QLatin1String("1");
    secrets.report();
    return AccountRead::Read;
}

WriteResult SaveWebSmsAccount(const WebSmsAccountForm& form) {
    SecretError error = SecretError::None;
    // Protected before any SQL runs: if this fails, the row keeps its earlier values, password
    // included.
    const QString stored = ProtectSecret(form.password.trimmed(), &error);
    if (error != SecretError::None) {
        ReportSecretError(error, {QStringLiteral("SMSPWD")});
        return WriteResult::Failed;
    }
    const QString on = QStringLiteral("1"), off = QStringLiteral("0");
    DbRecordset touched;
    // There is no WHERE, so the statement relies on SMSSetup holding the shop's single row.
    // RETURNING 1 gives back one row per row updated, and none back means there was no account to
    // save into.
    if (!ExecSQL(QStringLiteral("UPDATE SMSSetup SET SMSID = ?, SMSPWD = ?, SMSDNS = ?, SMSTelNo = ?, SMSOrgNm = ?, "
                                "SMSAuto1 = ?, SMSAuto2 = ? RETURNING 1"),
                 {form.id.trimmed(), stored, form.domain.trimmed(), form.telNo.trimmed(), form.orgNm.trimmed(),
                  form.auto1 ? on : off, form.auto2 ? on : off},
                 &touched))
        return WriteResult::Failed;
    return touched.recordCount() == 0 ? WriteResult::Gone : WriteResult::Done;
}

QString NoWebSmsAccountText() {
    return QStringLiteral("이 매장에는 문자메시지 서비스 계정이 등록되어 있지 않아 저장하지 못했습니다.\r\n\r\n"
                          "문자메시지 서비스 가입 후 계정 등록을 요청하여 주십시오.");
}

std::optional<qint64> ReadWholeNumber(const QString& text) {
    // Group 1 is the sign, group 2 the digits. Commas must split exact thousands: "1,234" and
    // "1234.00" pass, "12,34" and "1.5" do not.
    static const QRegularExpression whole(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.0*)?$"));
    const QRegularExpressionMatch m = whole.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    // Digits beyond the range of qint64 clear ok and read as no number. The sign is applied
    // afterwards to a value that is never negative, so negating it cannot overflow.
    const qint64 n = m.captured(2).remove(QLatin1Char(',')).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -n : n;
}

BoxText GroupWholeDigits(const BoxText& box) {
    const QString& t = box.text;
    int start = 0;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+'))
        start = 1;
    int end = start;
    while (end < t.size() && (t[end].isDigit() || t[end] == u','))
        ++end;
    QString digits = t.mid(start, end - start);
    digits.remove(QLatin1Char(','));
    for (QChar c : digits) {
        if (!c.isDigit())
            return box;
    }
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits from it to the end are a multiple of three.
        // With 1234567 that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    const QString text = t.left(start) + grouped + t.mid(end);
    // Text that is already grouped returns the box as it came, caret included; a changed text puts
    // the caret at the end.
    if (text == t)
        return box;
    return {text, int(text.size())};
}

ChargeCheck CheckChargeEntry(const ChargeEntry& entry) {
    const std::optional<qint64> count = ReadWholeNumber(entry.count);
    // The count is held to the range of int because BookCharge binds it as one; the amount is
    // bound as qint64 and needs no such limit.
    if (!count || *count > std::numeric_limits<int>::max() || *count < std::numeric_limits<int>::min())
        return ChargeCheck::BadCount;
    if (!ReadWholeNumber(entry.amount))
        return ChargeCheck::BadAmount;
    return ChargeCheck::Ok;
}

QString ChargeCheckText(ChargeCheck check) {
    switch (check) {
    case ChargeCheck::BadCount:
        return QStringLiteral("올바른 충전건수를 입력하여 주십시오.!!!");
    case ChargeCheck::BadAmount:
        return QStringLiteral("올바른 충전금액을 입력하여 주십시오.!!!");
    case ChargeCheck::Ok:
        break;
    }
    return QString();
}

WriteResult BookCharge(const ChargeEntry& entry) {
    const std::optional<qint64> count = ReadWholeNumber(entry.count);
    const std::optional<qint64> amount = ReadWholeNumber(entry.amount);
    if (!count || !amount)
        return WriteResult::Failed;
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    if (!ExecSQL(QStringLiteral("INSERT INTO SMSCharge (ChargeDt, ChargeCnt, ChargeAmt, ChargeUnit, Remark, RegDt) "
                                "VALUES (?, ?, ?, ?, ?, getdate())"),
                 {entry.date.toString(QStringLiteral("yyyy-MM-dd")), int(*count), *amount, entry.unit.trimmed(),
                  entry.remark.trimmed()}))
        return WriteResult::Failed;
    // Raised on the server, on what the counter holds then: desks booking and sending at once add up.
    DbRecordset touched;
    // A Null counter counts as 0, so a charge of 50 makes it 50. A negative count, entered as a
    // correction, lowers the counter by the same statement.
    if (!ExecSQL(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = COALESCE(SMSRemainCnt, 0) + ? RETURNING 1"),
                 {int(*count)}, &touched))
        return WriteResult::Failed;
    // No account to raise: the charge is not booked either.
    if (touched.recordCount() == 0)
        return WriteResult::Gone;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}
