/*
 * Checks the date, hour and minute texts of a rental period and reports the first fault with its
 * message, the part to empty and the part to focus. CheckPeriodParts() and CheckConfirmParts()
 * each own a table of checks, which runChecks() walks in order over trimmed copies of the texts.
 * If no row fails, checkOrder() compares the two moments through PeriodMinutes(). The confirm is
 * stricter: it also refuses a time that cannot be formed and a period that is too long.
 */
#include "rental/newrental/RentalPeriodChecks.h"

#include "core/text/CodeText.h"

#include <QRegularExpression>
#include <QStringList>
#include <iterator>

namespace {

struct Parts {
    QString t[6];
};

// runChecks() indexes t with the part constants, so this order must agree with their values.
Parts trimmed(const PeriodFields& f) {
    return {{f.startDate.trimmed(), f.startHour.trimmed(), f.startMin.trimmed(), f.endDate.trimmed(),
             f.endHour.trimmed(), f.endMin.trimmed()}};
}

// The pattern fixes the width and the calendar test the day: "2024-02-30" has the right form but
// is no date. The fixed width also lets runChecks() compare dates as text.
bool realDay(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return form.match(text).hasMatch() && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// Needs two digits: "07" passes, while "7" and "24" fail.
bool hourText(const QString& text) {
    return text.size() == 2 && text[0].isDigit() && text[1].isDigit() && text.toInt() <= 23;
}

bool tenMinuteText(const QString& text) {
    static const QStringList steps{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                   QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")};
    return steps.contains(text);
}

// One check of a table: the part it reads, the test and what it reports.
struct Check {
    int part;
    // Returns true when the text is at fault, hence the negated helpers below.
    bool (*fails)(const QString& text);
    const char16_t* message;
    const char16_t* title;
    // A part to clear, or -1 to leave the input as it stands.
    int emptied;
    int focus;
};

bool empty(const QString& t) {
    return t.isEmpty();
}
bool notTen(const QString& t) {
    return t.size() != 10;
}
bool notDay(const QString& t) {
    return !realDay(t);
}
bool notHour(const QString& t) {
    return !hourText(t);
}
// runChecks() recognises the ten-minute rows by this function's address. A row that used another
// function for the same test would still run when any minute is allowed.
bool notStep(const QString& t) {
    return !tenMinuteText(t);
}

PeriodFault fault(const QString& message, const QString& title, int emptied, int focus) {
    return {false, message, title, emptied, focus};
}

// Runs the table up to the date order (rows before `orderAt`), the date order, then the rest.
PeriodFault runChecks(const Parts& p, const Check* checks, int count, int orderAt, const PeriodFault& order,
                      bool anyMinute) {
    // The first failing row ends the walk, so the order of a table decides which of several faults
    // is reported.
    for (int i = 0; i < count; ++i) {
        // Reached once the rows before orderAt have passed, so both dates are real yyyy-MM-dd
        // texts and text order is date order. Equal dates go on; their times are compared in
        // checkOrder().
        if (i == orderAt && p.t[StartDatePart] > p.t[EndDatePart])
            return order;
        const Check& c = checks[i];
        const bool minuteStep = c.fails == notStep;
        // Skips just the ten-minute rows; an empty minute is still refused by its own row.
        if (minuteStep && anyMinute)
            continue;
        if (c.fails(p.t[c.part]))
            return fault(QString::fromUtf16(c.message), QString::fromUtf16(c.title), c.emptied, c.focus);
    }
    // A default PeriodFault means no fault: the callers go on only while its ok is true.
    return {};
}

// The end must come after the start, and the caption must carry the length.
PeriodFault checkOrder(const PeriodFields& f, const QString& endMessage, bool refuseLong) {
    const std::optional<qint64> minutes = PeriodMinutes(f);
    if (!minutes)
        return {}; // a minute beyond 59 (any minute allowed): the search refuses it
    // Equal moments fail too: 10:00 to 10:00 on one day gives 0 minutes.
    if (*minutes <= 0)
        return fault(endMessage, QStringLiteral("반납일시"), EndHourPart, EndHourPart);
    // A period of exactly kLongestPeriodMinutes is accepted; one minute more is refused.
    if (refuseLong && *minutes > kLongestPeriodMinutes)
        return fault(QStringLiteral("대여기간이 너무 깁니다. 반납일시를 다시 선택하여 주십시오!"),
                     QStringLiteral("반납일시"), -1, EndDatePart);
    return {};
}

} // namespace

// Rows that find wrong text name that part to be emptied, while rows that find it missing pass -1,
// as there is nothing to clear. With anyMinute set, a minute such as 75 gets through here, because
// checkOrder() reports no fault when no time can be formed.
PeriodFault CheckPeriodParts(const PeriodFields& f, bool anyMinute) {
    static const Check checks[] = {
        {StartDatePart, empty, u"대여일시를 입력하여 주십시오!", u"", -1, StartDatePart},
        {EndDatePart, empty, u"반납일시를 입력하여 주십시오!", u"", -1, EndDatePart},
        {StartDatePart, notTen, u"잘못된 대여일시입니다. 다시 입력하여 주십시오!", u"", StartDatePart,
         StartDatePart},
        {EndDatePart, notTen, u"잘못된 반납일시입니다. 다시 입력하여 주십시오!", u"", EndDatePart,
         EndDatePart},
        {StartDatePart, notDay, u"잘못된 대여일시입니다. 다시 입력하여 주십시오!", u"", StartDatePart,
         StartDatePart},
        {EndDatePart, notDay, u"잘못된 반납일시입니다. 다시 입력하여 주십시오!", u"", EndDatePart,
         EndDatePart},
        {StartHourPart, empty, u"대여시간를 입력하여 주십시오!", u"", -1, StartHourPart},
        {StartMinPart, empty, u"대여시간(분)를 입력하여 주십시오!", u"", -1, StartMinPart},
        {EndHourPart, empty, u"반납시간를 입력하여 주십시오!", u"", -1, EndHourPart},
        {EndMinPart, empty, u"반납시간(분)를 입력하여 주십시오!", u"", -1, EndMinPart},
        {StartHourPart, notHour, u"잘못된 대여시간!. 24시간제 (00~23시)의 형식으로 입력!", u"", StartHourPart,
         StartHourPart},
        {EndHourPart, notHour, u"잘못된 반납시간!. 24시간제 (00~23시)의 형식으로 입력!", u"", EndHourPart,
         EndHourPart},
        {StartMinPart, notStep, u"잘못된 대여(분)!. 00,10,20,30,40,50분의 형식으로 입력!", u"", StartMinPart,
         StartMinPart},
        {EndMinPart, notStep, u"잘못된 반납(분)!. 00,10,20,30,40,50분의 형식으로 입력!", u"", EndMinPart,
         EndMinPart},
    };
    // The date order names the start but empties and focuses the end date.
    const PeriodFault order = fault(QStringLiteral("잘못된 대여일시입니다. 다시 입력하여 주십시오!"),
                                    QString(), EndDatePart, EndDatePart);
    // The 6 counts the date rows at the head of the table. Adding or removing a date row means
    // changing it, or the dates would be compared before they are checked.
    const PeriodFault r = runChecks(trimmed(f), checks, int(std::size(checks)), 6, order, anyMinute);
    if (!r.ok)
        return r;
    // Passes false, so a very long period is accepted at this stage and refused at the confirm.
    return checkOrder(f, QStringLiteral("잘못된 반납일시입니다. 다시 입력하여 주십시오!"), false);
}

// Follows the same sequence as CheckPeriodParts(), but its table and its date-order fault empty
// nothing and focus the part to choose again.
PeriodFault CheckConfirmParts(const PeriodFields& f, bool anyMinute) {
    static const Check checks[] = {
        {StartDatePart, empty, u"대여일시를 선택하여 주십시오!", u"대여일시", -1, StartDatePart},
        {EndDatePart, empty, u"반납일시를 선택하여 주십시오!", u"반납일시", -1, EndDatePart},
        {StartDatePart, notTen, u"잘못된 대여일시입니다. 다시 선택하여 주십시오!", u"대여일시", -1,
         StartDatePart},
        {EndDatePart, notTen, u"잘못된 반납일시입니다. 다시 선택하여 주십시오!", u"반납일시", -1,
         EndDatePart},
        {StartDatePart, notDay, u"잘못된 대여일시입니다. 다시 선택하여 주십시오!", u"대여일시", -1,
         StartDatePart},
        {EndDatePart, notDay, u"잘못된 반납일시입니다. 다시 선택하여 주십시오!", u"반납일시", -1,
         EndDatePart},
        {StartHourPart, empty, u"대여시간를 선택하여 주십시오!", u"대여시간", -1, StartHourPart},
        {StartMinPart, empty, u"대여시간(분)를 선택하여 주십시오!", u"대여시간(분)", -1, StartMinPart},
        {EndHourPart, empty, u"반납시간를 선택하여 주십시오!", u"반납시간", -1, EndHourPart},
        {EndMinPart, empty, u"반납시간(분)를 선택하여 주십시오!", u"반납시간(분)", -1, EndMinPart},
        {StartHourPart, notHour, u"잘못된 대여시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!",
         u"대여시간", -1, StartHourPart},
        {EndHourPart, notHour, u"잘못된 반납시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!",
         u"반납시간", -1, EndHourPart},
        {StartMinPart, notStep,
         u"잘못된 대여시간(분)입니다. 00,10,20,30,40,50분의 형식으로 입력하여 주십시오.!", u"대여시간(분)",
         -1, StartMinPart},
        {EndMinPart, notStep,
         u"잘못된 반납시간(분)입니다. 00,10,20,30,40,50분의 형식으로 입력하여 주십시오.!", u"반납시간(분)",
         -1, EndMinPart},
    };
    const PeriodFault order = fault(QStringLiteral("잘못된 대여일시입니다. 다시 선택하여 주십시오!"),
                                    QStringLiteral("대여일시"), -1, StartDatePart);
    const PeriodFault r = runChecks(trimmed(f), checks, int(std::size(checks)), 6, order, anyMinute);
    if (!r.ok)
        return r;
    // A minute beyond 59 forms no time: refused here, since the confirm must price the period.
    if (!PeriodMinutes(f)) {
        // Measures the start against itself, so a missing result can come from the start alone.
        // With start minute 75 the start is blamed, even if the end is wrong too; otherwise the
        // fault lies with the end.
        const bool startBad =
            !PeriodMinutes({f.startDate, f.startHour, f.startMin, f.startDate, f.startHour, f.startMin});
        // Borrows the texts of rows 12 and 13, counted from 0, which are the two ten-minute rows.
        // Inserting or moving rows above them would show the wrong message.
        return startBad ? fault(QString::fromUtf16(checks[12].message), QString::fromUtf16(checks[12].title),
                                -1, StartMinPart)
                        : fault(QString::fromUtf16(checks[13].message), QString::fromUtf16(checks[13].title),
                                -1, EndMinPart);
    }
    return checkOrder(f, QStringLiteral("잘못된 반납일시입니다. 다시 선택하여 주십시오!"), true);
}

// Without dashes both sides are yyyyMMdd, so text order is date order: "20240305" is before
// "20240306", and today itself is not past. An empty date sorts before any valid day and counts as
// past.
bool IsPastDay(const QString& date, const QDate& today) {
    return QString(date.trimmed()).remove(QLatin1Char('-')) < today.toString(QStringLiteral("yyyyMMdd"));
}
