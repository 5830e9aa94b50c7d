/*
 * Turns stored days, times, names and numbers into the Korean strings that go into letter cells.
 * The functions only build and return text, so they can be called in any order; what persists
 * between calls is the compiled patterns. Stored values are mostly trimmed first, so one made of
 * blanks counts as missing. A day or time that does not parse is passed through rather than
 * dropped, which keeps odd records visible on paper.
 */
#include "printing/LetterTexts.h"

#include "core/grid/PrintedText.h"

#include <QRegularExpression>

namespace {

// Pads to two digits: 5 gives "05", 12 stays "12".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// "2026-12-01 10:00", or the day alone when the hour is not stored.
QString periodEnd(const QString& day, const QString& hour, const QString& minute) {
    const QString d = day.trimmed(), h = hour.trimmed(), m = minute.trimmed();
    // A missing day wins over a stored hour: the result is then empty, and LetterPeriod treats
    // that side as open.
    if (d.isEmpty() || h.isEmpty())
        return d;
    // A missing minute counts as the full hour: "10" with no minute gives "10:00".
    return d + QLatin1Char(' ') + h + QLatin1Char(':') + (m.isEmpty() ? QStringLiteral("00") : m);
}

} // namespace

QString LetterDate(const QString& storedDay) {
    const QString t = storedDay.trimmed();
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The pattern checks the digits, QDate the calendar: "2024-02-30" fits the shape but is no
    // valid day, so it is returned as stored.
    const QDate d = shape.match(t).hasMatch() ? QDate::fromString(t, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!d.isValid())
        return t;
    return QStringLiteral("%1년 %2월 %3일").arg(d.year(), 4, 10, QLatin1Char('0')).arg(two(d.month()), two(d.day()));
}

QString LetterTime(const QString& storedTime) {
    const QString t = storedTime.trimmed();
    if (t.isEmpty())
        return {};
    // The colon is required, "시" and "분" are optional: "0930" does not match and comes back as "
    // 0930".
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})\\s*시?\\s*:\\s*(\\d{1,2})\\s*분?$"));
    const QRegularExpressionMatch m = shape.match(t);
    // The -1 of a failed match falls into the same range test that turns away "24:00".
    const int h = m.hasMatch() ? m.captured(1).toInt() : -1;
    const int min = m.hasMatch() ? m.captured(2).toInt() : -1;
    if (h < 0 || h > 23 || min < 0 || min > 59)
        return QLatin1Char(' ') + t;
    return QLatin1Char(' ') + two(h) + QStringLiteral("시 ") + two(min) + QStringLiteral("분");
}

// Expects a valid day; nothing here tests it.
QString LetterDayLong(const QDate& day) {
    return QStringLiteral("%1년  %2월  %3일").arg(day.year(), 4, 10, QLatin1Char('0')).arg(two(day.month()), two(day.day()));
}

// The kind is joined in, not passed through arg(), so a "%1" inside a name would print unchanged.
QString FineViolationSentence(const QString& kindName) {
    return QString(14, u' ') + QStringLiteral("2. 당사차량을 임차하여 운행하던 중 발생한 법규위반(") + kindName +
           QStringLiteral(")에 대하여 다음과 같이");
}

QString FineCompanyLine(const QString& address, const QString& tel, const QString& fax) {
    return address + QStringLiteral("  TEL)") + tel + QStringLiteral("  FAX)") + fax;
}

QString SenderNameLine(const QString& company, const QString& representative) {
    const QString c = company.trimmed(), r = representative.trimmed();
    if (r.isEmpty())
        return c;
    const QString signer = QStringLiteral("대표 ") + r;
    return c.isEmpty() ? signer : c + QStringLiteral("  ") + signer;
}

QString SenderAddressLine(const QString& address, const QString& tel) {
    const QString t = tel.trimmed();
    return JoinWords(address, t.isEmpty() ? QString() : QStringLiteral("(전화 ") + t + QLatin1Char(')'));
}

// The comparison is exact and case-sensitive after trimming. Fine01 and Fine05 have no branch
// because the last return already gives their form.
FineForm FineFormFor(const QString& templateName) {
    const QString n = templateName.trimmed();
    if (n == u"Fine02" || n == u"Fine03")
        return {FineLayout::Standard, true};
    if (n == u"Fine04")
        return {FineLayout::Fine04, false};
    if (n == u"Fine06")
        return {FineLayout::Fine06, true};
    if (n == u"Fine07")
        return {FineLayout::Fine07, true};
    if (n == u"Fine08")
        return {FineLayout::Fine08, true};
    return {FineLayout::Standard, false};
}

// Standard returns its cell even for forms without a seal, so the caller must also look at
// FineForm::seal.
QString FineSealCell(FineLayout layout) {
    switch (layout) {
    case FineLayout::Standard:
        return QStringLiteral("M38");
    case FineLayout::Fine06:
        return QStringLiteral("F25");
    case FineLayout::Fine07:
        return QStringLiteral("D33");
    case FineLayout::Fine08:
        return QStringLiteral("M35");
    case FineLayout::Fine04:
        break;
    }
    return {};
}

QString FineNoRenterText(const QString& ruleNo) {
    const QString no = ruleNo.trimmed();
    return QStringLiteral("공문 출력 : ") + (no.isEmpty() ? QString() : no + QStringLiteral(" ")) +
           QStringLiteral("위반내역에 임차인이 없습니다. 공문은 임차인을 통보하는 문서이므로, 위반 당시의 "
                          "대여내역을 찾아 임차인을 입력하신 후 출력하여 주십시오.");
}

QString LetterPeriod(const QString& startDay, const QString& startHour, const QString& startMinute,
                     const QString& endDay, const QString& endHour, const QString& endMinute) {
    const QString from = periodEnd(startDay, startHour, startMinute);
    const QString to = periodEnd(endDay, endHour, endMinute);
    if (from.isEmpty() && to.isEmpty())
        return {};
    // Trimming removes the blank at an open side: a missing end leaves "2026-12-01 10:00 ~", a
    // missing start "~ 2026-12-05 10:00".
    return QString(from + QStringLiteral(" ~ ") + to).trimmed();
}

bool IsPlainTemplateName(const QString& name) {
    const QString n = name.trimmed();
    // The leading dot test also covers "..", and an embedded null character is refused too.
    return !n.isEmpty() && !n.contains(u'/') && !n.contains(u'\\') && !n.startsWith(u'.') && !n.contains(QChar(0));
}

QString AccidentRatesLine(const QString& own, const QString& other) {
    return QStringLiteral("당사 : ") + own.trimmed() + QStringLiteral("%,  ") + QStringLiteral("상대 : ") +
           other.trimmed() + QStringLiteral("%,  ");
}
