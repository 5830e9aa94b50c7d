/*
 * Counts, trims and groups what the send page holds, and decides whether a send may go ahead. Text
 * is measured in CP949 bytes after its line breaks are brought to one form, and the typing limit
 * uses the same measure as the sent message. The gates and checks return an enum, and a separate
 * function turns it into Korean text. The functions keep no state, so the caller sets the order:
 * GateBeforeChecks, CheckSendPage, GateAfterChecks.
 */
#include "sms/SmsSendRules.h"

#include "core/text/Cp949.h"
#include "core/text/RegNoPhone.h"

#include <QLocale>
#include <QStringList>

namespace {

const QString kGap = QStringLiteral("\r\n\r\n");
const QString kOpensCharge = QStringLiteral("확인을 누르시면 충전 페이지가 오픈이 됩니다.!!");

// The text with its line breaks as `lineBreak`, whatever form they came in.
QString withBreaks(QString text, const QString& lineBreak) {
    // CR LF must become LF before lone CRs do, or one CR LF would turn into two breaks.
    // "a\r\nb\rc" becomes "a\nb\nc", and only then takes the wanted form.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lineBreak != QLatin1String("\n"))
        text.replace(QLatin1Char('\n'), lineBreak);
    return text;
}

} // namespace

// "가나" and a line break count 2 + 2 + 1 = 5 here but 6 in SmsMessageBytes. Text of blanks alone is
// 0 here, though SmsMessageBytes still counts its spaces.
int SmsCounterBytes(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    return Cp949ByteLen(withBreaks(text, QStringLiteral("\n")));
}

int SmsMessageBytes(const QString& text) {
    return Cp949ByteLen(withBreaks(text, QStringLiteral("\r\n")));
}

BoxText LimitSmsMessage(const BoxText& box, int limit) {
    BoxText out = box;
    // With a limit of 5, "가나다" (6 bytes) and the caret at 3 give "가나" (4 bytes) and the caret at
    // 2. Text after the caret is never touched, so the result can still exceed the limit once the
    // caret reaches 0.
    while (out.caret > 0 && SmsMessageBytes(out.text) > limit) {
        out.text.remove(out.caret - 1, 1);
        --out.caret;
    }
    return out;
}

QString SmsGroupTelNo(const QString& text) {
    QString bare = text.trimmed();
    bare.remove(QLatin1Char('-'));
    bare.remove(QLatin1Char(')'));
    bool digits = !bare.isEmpty();
    for (const QChar c : bare)
        digits = digits && c.isDigit() && c.unicode() < 128;
    // This program's copy has no 0505 rule.
    return digits && bare.size() == 11 ? LayIntoPattern(bare, u"000-0000-0000") : FormatTelNo(text);
}

QString SmsFormatTelNo(const QString& text) {
    const QString grouped = SmsGroupTelNo(text);
    // 13 is the length of a grouped mobile number: 11 digits and two dashes.
    return LimitByteLen(BoxText{grouped, int(grouped.size())}, 13).text;
}

// The first failing check decides the answer, so a page with several faults reports one at a time.
SendCheck CheckSendPage(const QString& message, const QString& sender, int recipients) {
    if (message.trimmed().isEmpty())
        return SendCheck::NoMessage;
    if (sender.trimmed().isEmpty())
        return SendCheck::NoSender;
    // The box groups the number as it is typed: a 7-digit number reads "555-1234", eight characters
    // with its dash, and is still too short. The digits count.
    QString bare = sender.trimmed();
    bare.remove(QLatin1Char('-'));
    bare.remove(QLatin1Char(')'));
    if (bare.size() < 8)
        return SendCheck::ShortSender;
    if (recipients <= 0)
        return SendCheck::NoRecipients;
    return SendCheck::Passed;
}

QString SendCheckText(SendCheck check) {
    switch (check) {
    case SendCheck::NoMessage:
        return QStringLiteral("발송문구 : 문자메시지 내용을 입력하여 주십시오.");
    case SendCheck::NoSender:
        return QStringLiteral("회신번호 : 문자메시지를 보내는 사람번호를 입력하여 주십시오.");
    case SendCheck::ShortSender:
        return QStringLiteral("회신번호 : 올바른 보내는 사람번호를 입력하여 주십시오.");
    case SendCheck::NoRecipients:
        return QStringLiteral("수신번호 : 문자메시지를 받는사람 번호를 입력하여 주십시오.");
    // Passed has no text: the result is a null string.
    case SendCheck::Passed:
        break;
    }
    return QString();
}

CreditGate GateBeforeChecks(int left) {
    return left <= 0 ? CreditGate::NoneLeft : CreditGate::Go;
}

// Having exactly as many left as recipients is enough: 5 left for 5 goes, 5 left for 6 is TooFew.
CreditGate GateAfterChecks(int left, int recipients) {
    return left < recipients ? CreditGate::TooFew : CreditGate::Go;
}

QString CreditGateText(CreditGate gate) {
    switch (gate) {
    case CreditGate::NoneLeft:
        return QStringLiteral("문자발송 : 문자메시지 발송가능 건수가 없습니다. 충전 하신후 다시 사용하여 주십시오.!") +
               kGap + kOpensCharge;
    case CreditGate::TooFew:
        return QStringLiteral("문자메시지 발송을 위한 발송 잔여건수가 부족합니다. 추가 충전 후 사용하여 주십시오.") +
               kGap + QStringLiteral("충전 하신후 정상적인 문자메시지 발송을 위해 재실행하여 사용해 주시기 바랍니다.") +
               kGap + kOpensCharge;
    case CreditGate::Go:
        break;
    }
    return QString();
}

QString CreditGateTitle(CreditGate gate) {
    return gate == CreditGate::TooFew ? QStringLiteral("경고 - 문자메시지 잔여건수 부족") : QStringLiteral("문자메시지");
}

QString NoCreditAtStartText() {
    return QStringLiteral("문자메시지 발송가능 건수가 없습니다. 충전하여 주십시오.!!!") + kGap +
           QStringLiteral("만약 충전을 하셨다면 요금현황에서 충전내역을 등록하시길 바랍니다.") + kGap + kOpensCharge;
}

// The English locale is fixed so that 1234 reads "1,234" whatever the system's locale is.
QString SmsCountText(qint64 n) {
    return n == 0 ? QString() : QLocale(QLocale::English).toString(n);
}

QString SmsLeftCaption(int left) {
    return QLocale(QLocale::English).toString(left) + QStringLiteral("건 남았습니다.");
}

SendTick SendTickOf(const QString& cell) {
    const QString t = cell.trimmed();
    if (t == u"0")
        return SendTick::Unticked;
    if (t == u"1")
        return SendTick::Ticked;
    // "2", an empty cell and unknown text all end here, so an unreadable state cannot be ticked.
    return SendTick::Fixed;
}

// QSet has no fixed order, so the keys may come in any order; an empty set gives an empty text.
QString SendTickKeysText(const QSet<qint64>& keys) {
    QStringList out;
    out.reserve(keys.size());
    for (const qint64 k : keys)
        out << QString::number(k);
    return out.join(QLatin1Char(','));
}
