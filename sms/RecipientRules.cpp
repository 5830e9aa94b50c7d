/*
 * Decides which numbers can be sent to, reduces them to comparable keys and turns sheet rows into
 * recipients. The import repairs a number that lost its zero, then puts it to the same check as
 * every other number, so both paths accept the same forms. Nothing is kept between calls.
 */
#include "sms/RecipientRules.h"

#include "core/app/SmsHandOff.h"

// The first fault found is the one reported, so the order of the tests decides the reason: "02-12"
// is NotMobile, not TooShort.
NumberFault CheckRecipientNumber(const QString& number, bool take013) {
    const QString n = number.trimmed();
    if (n.isEmpty())
        return NumberFault::Empty;
    for (const QChar c : n) {
        if (c != QLatin1Char('-') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return NumberFault::NotDigits;
    }
    static const QStringList prefixes = {QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
                                         QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019")};
    const QString prefix = n.left(3);
    if (!prefixes.contains(prefix) && !(take013 && prefix == QLatin1String("013")))
        return NumberFault::NotMobile;
    // Hyphens count toward the length: "0111234567" has the minimum 10 characters, "010-1234-5678"
    // the maximum 13.
    if (n.size() < kMinNumberChars)
        return NumberFault::TooShort;
    if (n.size() > kMaxNumberChars)
        return NumberFault::TooLong;
    return NumberFault::None;
}

QString NumberFaultText(NumberFault fault) {
    switch (fault) {
    case NumberFault::None: break;
    case NumberFault::Empty: return QStringLiteral("번호 없음");
    case NumberFault::NotDigits: return QStringLiteral("숫자와 - 외의 글자");
    case NumberFault::NotMobile: return QStringLiteral("휴대전화 번호 아님");
    case NumberFault::TooShort: return QStringLiteral("번호가 짧음");
    case NumberFault::TooLong: return QStringLiteral("번호가 김");
    }
    return {};
}

QString RecipientNumberKey(const QString& phone) {
    QString key = phone.trimmed();
    key.remove(QLatin1Char('-'));
    key.remove(QLatin1Char('/'));
    key.remove(QLatin1Char('.'));
    return key;
}

QString RecipientRowNumber(int n) {
    // The second modulo keeps negative input in 0 to 99: 100 gives "00", 101 gives "01", -1 gives
    // "99".
    return QStringLiteral("%1").arg(((n % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

namespace {

// A mobile number typed into a spreadsheet as a number loses its leading zero (1012345678): a cell
// of digits alone that is a mobile number once the zero is put back is read with it.
QString sheetPhone(const QString& cell) {
    const QString t = cell.trimmed();
    // Nine or ten digits become ten or eleven with the zero back: 111234567 is read as 0111234567.
    if (t.size() < 9 || t.size() > 10 || !t.startsWith(QLatin1Char('1')))
        return t;
    for (const QChar c : t) {
        // isDigit() also accepts digits of other scripts; the second test leaves ASCII only.
        if (!c.isDigit() || c.unicode() > 127)
            return t;
    }
    const QString back = QLatin1Char('0') + t;
    return IsSendableNumber(back) ? back : t;
}

} // namespace

RecipientImport ImportRecipientRows(const QList<QStringList>& rows, const ImportProgress& progress) {
    RecipientImport out;
    // value(0) gives an empty string for a row without cells, so such a row ends the list too.
    while (out.read < rows.size() && !rows[out.read].value(0).trimmed().isEmpty())
        ++out.read;
    // Nothing has been weighed yet: taken is empty and dropped is 0, while read holds the full
    // count.
    if (out.tooMany())
        return out;
    out.taken.reserve(out.read);
    for (int i = 0; i < out.read; ++i) {
        const QStringList& row = rows[i];
        const QString phone = sheetPhone(row.value(1));
        if (IsSendableNumber(phone))
            out.taken.append({row.value(0).trimmed(), phone});
        else
            ++out.dropped;
        if (progress)
            progress(i + 1, out.read, int(out.taken.size()), out.dropped);
    }
    return out;
}
