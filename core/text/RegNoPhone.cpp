/*
 * Checks registration numbers by weighted digit sums and turns numbers, amounts, months, dates and
 * paths into display text. The number formats share one path: strip the separators, pick a table
 * row by length and prefix, and lay the digits into its pattern. Nothing is kept between calls;
 * input that can't be read is either reported through ReportHelperError or shows in the result,
 * depending on the function.
 */
#include "core/text/RegNoPhone.h"

#include "core/text/CodeText.h"
#include "core/text/Decimal.h"
#include "core/app/HelperError.h"

#include <optional>

namespace {

constexpr int kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView text) {
    for (QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    // Empty text is not a number, so digitsAt gives nothing for a range past the end of the text.
    return !text.isEmpty();
}

// The number that `length` characters at `from` write, or nothing when one is not a digit.
std::optional<int> digitsAt(const QString& text, int from, int length) {
    const QStringView part = QStringView(text).mid(from, length);
    return allDigits(part) ? std::optional<int>(part.toInt()) : std::nullopt;
}

int weightedSum(const int (&digits)[13]) {
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits[i] * kWeights[i];
    return sum;
}

// Dashes and blanks around removed, then closing parentheses: what the number formats group.
QString bareNumber(const QString& text) {
    return QString(text).remove(u'-').trimmed().remove(u')');
}

struct Grouping {
    int length;
    const char16_t* prefix; // empty for any start
    const char16_t* pattern;
};

const Grouping kRegNoGroups[] = {
    {10, u"", u"000-00-00000"},
    {11, u"", u"000000-00000"},
    {12, u"", u"000000-000000"},
    {13, u"", u"000000-0000000"},
};

// The first fitting row wins, so a row with a prefix must stand before the open row of the same
// length. "0212345678" takes the "02" row and becomes 02-1234-5678; after the open row it would
// come out as 021-234-5678.
const Grouping kTelNoGroups[] = {
    {7, u"", u"000-0000"},        {8, u"", u"0000-0000"},       {9, u"", u"00-000-0000"},
    {10, u"02", u"00-0000-0000"}, {10, u"", u"000-000-0000"},   {11, u"0505", u"0000-000-0000"},
    {11, u"", u"000-0000-0000"},  {12, u"", u"0000-0000-0000"}, {14, u"", u"0000-0000-0000"},
};

// With no fitting row the text returns untouched, separators included. When the length fits but a
// character is no digit, LayIntoPattern hands back the bare text, without its dashes.
template <size_t N> QString grouped(const QString& text, const Grouping (&groups)[N]) {
    const QString bare = bareNumber(text);
    for (const Grouping& g : groups) {
        if (bare.size() == g.length && bare.startsWith(QStringView(g.prefix)))
            return LayIntoPattern(bare, g.pattern);
    }
    return text;
}

} // namespace

bool ChkJuminNo(const QString& number) {
    const QString n = QString(number).remove(u'-');
    if (n.size() != 13)
        return false;
    // The month, the day and the century digit decide before the rest is read.
    const std::optional<int> month = digitsAt(n, 2, 2), day = digitsAt(n, 4, 2), digit7 = digitsAt(n, 6, 1);
    if (!month || !day || !digit7) {
        ReportHelperError(HelperErr::TypeMismatch);
        return false;
    }
    if (*digit7 > 4 || *day > 31 || *month > 12)
        return false;
    int digits[13];
    for (int i = 0; i < 13; ++i) {
        if (!isDigit(n[i])) {
            ReportHelperError(HelperErr::TypeMismatch);
            return false;
        }
        digits[i] = n[i].unicode() - u'0';
    }
    // 11 minus the remainder runs from 1 to 11 and must end as one digit: remainder 1 gives 10 and
    // so 0, remainder 0 gives 11 and so 1.
    int check = 11 - weightedSum(digits) % 11;
    if (check > 9)
        check %= 10;
    return check == digits[12];
}

bool ChkForeignNo(const QString& number) {
    const QString n = QString(number).remove(u'-');
    if (n.size() != 13)
        return false;
    int digits[13];
    for (int i = 0; i < 13; ++i)
        digits[i] = isDigit(n[i]) ? n[i].unicode() - u'0' : 0;
    // The eighth and ninth digits, read as one number, must be even, and the twelfth digit must be
    // at least 6, before the check digit is computed.
    if ((digits[7] * 10 + digits[8]) % 2 != 0)
        return false;
    if (digits[11] < 6)
        return false;
    int x = 11 - weightedSum(digits) % 11;
    if (x > 9)
        x -= 10;
    // The foreigner check digit lies two further on, wrapped to one digit again: remainder 3 gives
    // 8, then 10, then 0.
    x += 2;
    if (x > 9)
        x -= 10;
    return x == digits[12];
}

QString DigitsOnly(const QString& text) {
    QString out;
    for (QChar c : text.trimmed())
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString MaskedJumin(const QString& number) {
    const QString d = DigitsOnly(number);
    if (d.size() <= 10)
        return number;
    // The tail is six stars however many digits were typed, so the result shows no digit after the
    // seventh.
    return d.left(6) + u'-' + d.mid(6, 1) + QStringLiteral("******");
}

bool IsValidOwnRegNo(const QString& number) {
    const QString n = DigitsOnly(number);
    if (n.size() != 10)
        return false;
    static const int weights[9] = {1, 3, 7, 1, 3, 7, 1, 3, 5};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (n[i].unicode() - u'0') * weights[i];
    // The ninth digit's product counts with its tens digit once more.
    sum += (n[8].unicode() - u'0') * 5 / 10;
    // For 123456789 the products add up to 165 and the tens of 45 add 4, so 169 asks for the check
    // digit 1. The outer remainder turns 10 into 0 when the sum ends in 0.
    return (10 - sum % 10) % 10 == n[9].unicode() - u'0';
}

QString BizNoFormatQuestion(const QString& firstLine) {
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    return firstLine + twoBreaks + QStringLiteral("'사업자번호'의 값이 잘못 되었습니다.  사업자번호형식 오류") +
           twoBreaks + QStringLiteral("잘못된 사업자번호로 계속 등록을 진행하시겠습니까?");
}

QString LayIntoPattern(const QString& digits, QStringView pattern) {
    if (!allDigits(digits))
        return digits;
    const int places = int(pattern.count(u'0'));
    QString value = digits;
    // Leading zeros go first and come back as padding, so only significant digits can count as
    // extra. "0311234567" shrinks to nine digits and is padded to the ten places of
    // "000-000-0000": 031-123-4567. "12345" in "000-0" has one extra digit and gives "1234-5".
    while (value.size() > 1 && value.startsWith(u'0'))
        value.remove(0, 1);
    if (value.size() < places)
        value.prepend(QString(places - value.size(), u'0'));
    const int extra = int(value.size()) - places;
    QString out = value.left(extra);
    int next = extra;
    for (QChar p : pattern)
        out += p == u'0' ? value[next++] : p;
    return out;
}

QString FormatRegNo(const QString& text) {
    return grouped(text, kRegNoGroups);
}

QString FormatTelNo(const QString& text) {
    return grouped(text, kTelNoGroups);
}

QString FormatAmtStr(const QString& value, const QString& flag, bool* ok) {
    if (ok)
        *ok = true;
    // Only these exact texts take the short way. "0.0" is parsed, and with a flag it gives ""
    // because it rounds to 0, while "0" gives "0" with or without one.
    if (value.isEmpty() || value == u"0")
        return QStringLiteral("0");
    const std::optional<Decimal> number = Decimal::fromText(value);
    if (!number) {
        if (ok)
            *ok = false;
        return {};
    }
    if (flag.isEmpty())
        return number->toPlainText();
    const qint64 whole = number->rounded();
    return whole == 0 ? QString() : GroupThousands(whole);
}

QString FormatAmt(const QString& value, const QString& flag) {
    bool ok = true;
    const QString text = FormatAmtStr(value, flag, &ok);
    if (!ok)
        ReportHelperError(HelperErr::TypeMismatch);
    return text;
}

QString GetLastDay(QString& month, const QDate& today) {
    // The month is the caller's own string, so after the call it holds the month that was used.
    if (month == u"Now")
        month = today.toString(QStringLiteral("yyyy-MM"));
    // The year is the first four characters and the month the last two, so "2024-02" and "202402"
    // both give 29. Six characters at least keep the two from overlapping; a month such as 13
    // makes an invalid date and is reported.
    const QDate first =
        month.size() >= 6 && allDigits(QStringView(month).left(4)) && allDigits(QStringView(month).right(2))
            ? QDate(month.left(4).toInt(), month.right(2).toInt(), 1)
            : QDate();
    if (!first.isValid()) {
        ReportHelperError(HelperErr::TypeMismatch);
        return {};
    }
    return QStringLiteral("%1").arg(first.daysInMonth(), 2, 10, QLatin1Char('0'));
}

QString GetWeekNm(const QString& date) {
    const QString name = GetWeekDayNm(DateFromText(date));
    if (name.isEmpty())
        ReportHelperError(HelperErr::TypeMismatch);
    return name;
}

QString GetFileNm(const QString& path) {
    // A missing separator gives -1, so a bare file name starts at 0 and comes back whole.
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(slash + 1);
}
