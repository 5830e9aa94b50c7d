/*
 * Turns an inspection day and a cycle code into a due date and chains ten such periods from a
 * first registration. One cycle table ties list position, code and months together, and the cycle
 * lookups go through it. AutomaticInspections takes each end from InspectionDueDate, so a change
 * to that rule moves the automatic periods too.
 */
#include "fleet/cars/CarCheckups.h"

#include "fleet/cars/CarFields.h"

namespace {

// Cycle codes by list position, with the months each adds.
struct CycleRow {
    int code;
    int months;
    const char* text;
};
// Position and code part at position 6: code 10 (72 months) stands there, while code 6 (1 month)
// stands at position 10.
constexpr CycleRow kCycles[] = {
    {0, 6, "6개월 주기"},    {1, 12, "1년 주기"},     {2, 24, "2년 주기"},     {3, 36, "3년 주기"},
    {4, 48, "4년 주기"},     {5, 60, "5년 주기"},     {10, 72, "6년 주기"},    {11, 84, "7년 주기"},
    {12, 96, "8년 주기"},    {13, 108, "9년 주기"},   {6, 1, "1개월 주기"},    {7, 3, "3개월 주기"},
    {8, 5, "5개월 주기"},    {9, 9, "9개월 주기"},
};
constexpr int kCycleCount = int(sizeof(kCycles) / sizeof(kCycles[0]));

} // namespace

QStringList InspectionKindTexts() {
    return {QStringLiteral("연장검사"), QStringLiteral("정기검사"), QStringLiteral("정밀검사"),
            QStringLiteral("정기점검"), QStringLiteral("기타점검"), QStringLiteral("종합검사"),
            QStringLiteral("차량만료")};
}

QStringList InspectionCycleTexts() {
    QStringList out;
    for (const CycleRow& c : kCycles)
        out << QString::fromUtf8(c.text);
    return out;
}

int InspectionCycleCode(int position) {
    return position >= 0 && position < kCycleCount ? kCycles[position].code : -1;
}

int InspectionCyclePosition(int code) {
    for (int i = 0; i < kCycleCount; ++i) {
        if (kCycles[i].code == code)
            return i;
    }
    return -1;
}

int InspectionCycleMonths(int code) {
    const int pos = InspectionCyclePosition(code);
    return pos < 0 ? 0 : kCycles[pos].months;
}

int InspectionCycleForKind(int kind) {
    switch (kind) {
    case 1:
    case 2:
        return 1; // 1년 주기
    case 0:
    case 3:
    case 4:
    case 5:
        return 2; // 2년 주기
    default:
        return -1;
    }
}

QDate InspectionDueDate(const QDate& day, int cycleCode) {
    const int months = InspectionCycleMonths(cycleCode);
    if (!day.isValid() || months == 0)
        return {};
    // QDate::addMonths gives the month's last day for a day the month lacks.
    return day.addMonths(months).addDays(-1);
}

QList<InspectionPeriod> AutomaticInspections(const QDate& firstReg, const QString& seats, FirstPeriodRule rule) {
    const std::optional<Decimal> n = seats.trimmed().isEmpty() ? std::nullopt : ReadNumber(seats);
    // The second rule rounds up, so 8.2 seats count as 9 and miss the two years. A blank or
    // unreadable count leaves n empty and the car not small.
    const bool small = n && (rule == FirstPeriodRule::BelowSevenSeats ? n->rounded() < 7 : n->ceil() <= 8);
    QList<InspectionPeriod> out;
    QDate start = firstReg;
    // An invalid first registration gives an empty list. For a small car from 2024-03-15 the first
    // period ends 2026-03-14 and the second runs from 2026-03-15 to 2027-03-14.
    for (int k = 1; k <= 10 && start.isValid(); ++k) {
        const int cycle = small && k == 1 ? 2 : 1; // years, which are the cycle codes 1 and 2
        const QDate end = InspectionDueDate(start, cycle);
        out << InspectionPeriod{cycle, start, end};
        start = end.addDays(1);
    }
    return out;
}
