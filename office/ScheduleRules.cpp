/*
 * Converts schedule values between their stored form, the editor's form and the printed sheet.
 * Codes and option numbers map both ways, with a fallback for values they do not know. Text is
 * stored with CRLF line breaks and edited with LF, and the byte count allows for that difference.
 */
#include "office/ScheduleRules.h"

#include "core/text/Cp949.h"

namespace Schedule {

QString TypeCode(int option) {
    return option == 0 ? QStringLiteral("0") : option == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

// Unknown or empty codes read as 2, the same fallback as in TypeCode().
int TypeOption(const QString& stored) {
    const QString t = stored.trimmed();
    return t == u"0" ? 0 : t == u"1" ? 1 : 2;
}

QString TypeName(const QString& stored) {
    const int option = TypeOption(stored);
    return option == 0 ? QStringLiteral("전체") : option == 1 ? QStringLiteral("개인") : QStringLiteral("월간");
}

QString KnewCode(int option) {
    return option == 0 ? QStringLiteral("0") : QStringLiteral("1");
}

int KnewOption(const QString& stored) {
    return stored.trimmed() == u"0" ? 0 : 1;
}

// Text that is no time reads as midnight.
QTime TimeOfStored(const QString& stored) {
    const QTime t = QTime::fromString(stored.trimmed(), QStringLiteral("hh:mm"));
    return t.isValid() ? t : QTime(0, 0);
}

QList<QDate> MonthlyDates(const QDate& first, const QDate& end) {
    QList<QDate> out;
    if (!first.isValid() || !end.isValid())
        return out;
    // An end in an earlier month makes this negative, and the list stays empty.
    const int months = (end.year() * 12 + end.month()) - (first.year() * 12 + first.month());
    for (int i = 0; i <= months; ++i) {
        // addMonths clamps to the month's last day and always counts from the first date, so a
        // short month never carries its day into the months after it.
        const QDate d = first.addMonths(i);
        // The first date is kept even if the end falls earlier in its month. From 2024-01-31 to
        // 2024-03-30 the list is January 31 and February 29, as March 31 passes the end.
        if (i > 0 && d > end)
            break;
        out << d;
    }
    return out;
}

QString StoredText(const QString& boxText) {
    QString t = boxText.trimmed();
    if (t.isEmpty())
        return QString();
    // All breaks are brought to LF before they are widened; widening at once would turn an
    // existing CRLF into CR CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString BoxTextOf(const QString& stored) {
    QString t = stored.trimmed();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

int StoredBytes(const QString& boxText) {
    QString t = boxText;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Each LF counts once more for the CR that storing adds.
    return Cp949ByteLen(t) + int(t.count(QLatin1Char('\n')));
}

QString DayLine(const QString& subject) {
    return QStringLiteral("▣ ") + subject.trimmed().left(4) + QLatin1Char('~');
}

QString SheetEntryText(const QString& subject, const QString& content) {
    QString c = content;
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The leading break puts each entry on a line of its own under the day number.
    return QStringLiteral("\n▣ ") + subject + QLatin1Char(':') + c;
}

int SheetRow(int cell) {
    // Each week takes five rows and each day four columns: cell 10 gives row 8 and column 13.
    return 3 + 5 * (cell / 7);
}

int SheetColumn(int cell) {
    return 1 + 4 * (cell % 7);
}

} // namespace Schedule
