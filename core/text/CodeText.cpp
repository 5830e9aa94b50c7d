/*
 * Turns codes, dates and durations into display text and reads dates and birth numbers back out of
 * text. The overloads that take a text first make a QDate or whole seconds of it and then share
 * the path of the typed ones, so both word a value alike. A duration text that is no number is
 * reported; a bad date or birth number just gives an empty, invalid, zero or false result.
 */
#include "core/text/CodeText.h"

#include "core/text/Decimal.h"
#include "core/app/HelperError.h"
#include "core/settings/InstallSettings.h"

#include <QRegularExpression>

namespace {

struct CodeName {
    const char16_t* code;
    const char16_t* name;
};

const CodeName kOrderStatus[] = {
    {u"0", u"예약접수"}, {u"1", u"예약취소"}, {u"2", u"출차중"},   {u"3", u"반납처리"},
    {u"4", u"대여완료"}, {u"5", u"대여취소"}, {u"9", u"임시예약"},
};
const char16_t* const kOtherStatus = u"대기중";

// Sunday first, as QDate::dayOfWeek() % 7 counts.
const char16_t* const kWeekDays[] = {u"일요일", u"월요일", u"화요일", u"수요일",
                                     u"목요일", u"금요일", u"토요일"};

struct Duration {
    qint64 days, hours, minutes, seconds;
};

// Each unit keeps what the next larger one leaves: 93784 seconds are 1563 minutes or 26 hours,
// hence 1 day, 2 hours, 3 minutes and 4 seconds.
Duration split(qint64 total) {
    const qint64 minutes = total / 60;
    const qint64 hours = minutes / 60;
    return {hours / 24, hours % 24, minutes % 60, total % 60};
}

// Leaving out values below 1 also makes a negative total come out empty, since division toward
// zero leaves none of its parts positive.
QString part(qint64 value, const char16_t* unit) {
    return value > 0 ? QString::number(value) + QString::fromUtf16(unit) : QString();
}

QString secText(qint64 total) {
    Duration d = split(total);
    // 1 day and 2 hours become 26 hours here; shortText does not look at this setting and keeps
    // its days.
    if (gInstall.noDayPart && d.days > 0) {
        d.hours += 24 * d.days;
        d.days = 0;
    }
    return part(d.days, u"일 ") + part(d.hours, u"시 ") + part(d.minutes, u"분 ") + part(d.seconds, u"초");
}

QString shortText(qint64 total) {
    const Duration d = split(total);
    if (d.days > 0)
        return part(d.days, u"일 ") + part(d.hours, u"시 ");
    // Seconds are dropped, so a total under 60 gives an empty text.
    return part(d.hours, u"시 ") + part(d.minutes, u"분 ");
}

// Whole seconds of a text, or nothing (reported) when it is no number.
std::optional<qint64> secondsOf(const QString& text) {
    const std::optional<Decimal> value = Decimal::fromText(text);
    if (!value) {
        ReportHelperError(HelperErr::TypeMismatch);
        return std::nullopt;
    }
    return value->rounded();
}

// The century of a birth year by the digit after the birth date; 0 when that digit says nothing.
int centuryOf(QChar digit7) {
    static const struct {
        const char16_t* digits;
        int century;
    } kCenturies[] = {{u"1256", 1900}, {u"3478", 2000}, {u"90", 1800}};
    for (const auto& c : kCenturies) {
        if (QStringView(c.digits).contains(digit7))
            return c.century;
    }
    return 0;
}

} // namespace

QString GetOrderStatusNm(const QString& code) {
    // The code is not trimmed, so one with blanks around it finds no entry and gets kOtherStatus,
    // as an unlisted code does.
    for (const CodeName& s : kOrderStatus) {
        if (code == QStringView(s.code))
            return QString::fromUtf16(s.name);
    }
    return QString::fromUtf16(kOtherStatus);
}

QString GetWeekDayNm(const QDate& day) {
    return day.isValid() ? QString::fromUtf16(kWeekDays[day.dayOfWeek() % 7]) : QString();
}

QString GetWeekDayNm(const QString& day) {
    return GetWeekDayNm(DateFromText(day));
}

QString DateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate DateFromText(const QString& text) {
    // The \2 asks for the first separator again, so 2024-05/01 is refused. A time is matched by
    // its form only and then dropped.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})([-/.])(\\d{2})\\2(\\d{2})( \\d{1,2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    // The pattern checks digits, not the calendar: 2023-02-30 matches, and QDate makes it invalid.
    return QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

QString GetTimeTextSec(qint64 seconds) {
    return secText(seconds);
}

QString GetTimeTextSec(const QString& seconds) {
    const std::optional<qint64> total = secondsOf(seconds);
    return total ? secText(*total) : QString();
}

QString GetTimeTextShort(qint64 seconds) {
    return shortText(seconds);
}

QString GetTimeTextShort(const QString& seconds) {
    const std::optional<qint64> total = secondsOf(seconds);
    return total ? shortText(*total) : QString();
}

int GetAgeFromJumin(QString& number, const QDate& today) {
    const QString trimmed = number.trimmed();
    static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}"));
    if (!sixDigits.match(trimmed).hasMatch())
        return 0;
    QStringView rest = QStringView(trimmed).mid(6);
    if (rest.startsWith(u'-'))
        rest = rest.mid(1);
    // The digit counts with or without the hyphen: 050301-3 and 0503013 both give 2000 and so the
    // year 2005.
    int century = rest.isEmpty() ? 0 : centuryOf(rest.front());
    // Here 05 is read as 2005 and 50 as 1950.
    if (century == 0)
        century = trimmed.startsWith(u'0') ? 2000 : 1900; // no such digit: the older two-way guess

    const int year = century + trimmed.left(2).toInt();
    const int month = trimmed.mid(2, 2).toInt();
    const int day = trimmed.mid(4, 2).toInt();
    // `number` is rewritten before the date is checked, so 051340-3 comes back as 2005-13-40 along
    // with the age 0.
    number = QStringLiteral("%1-%2-%3").arg(year).arg(trimmed.mid(2, 2), trimmed.mid(4, 2));

    if (!QDate(year, month, day).isValid())
        return 0;
    QDate birthday(today.year(), month, day);
    if (!birthday.isValid())
        birthday = QDate(today.year(), 2, 28); // born on 29 February, in a common year
    return today > birthday ? today.year() - year : today.year() - year - 1;
}

bool IsDateTextOk(const QString& text) {
    const QString t = text.trimmed();
    // The length test turns away a date with a time behind it, which DateFromText alone would
    // accept.
    return t.isEmpty() || (t.size() == 10 && DateFromText(t).isValid());
}
