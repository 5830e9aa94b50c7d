/*
 * Computes the equipment text, a slot's box number and the calendar's opening date from the
 * arguments alone; CalendarStart sorts the slot's own text with heldIn, then falls back on a
 * related start date, today or the shown date.
 */
#include "fleet/vehicles/CarRecordRules.h"

namespace {

enum class Held { Empty, Date, Other };

// `date` is left alone for blank text and may be invalid with Other, so it counts only when the
// result is Date.
Held heldIn(const QString& text, QDate* date) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Held::Empty;
    *date = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return date->isValid() ? Held::Date : Held::Other;
}

} // namespace

QString ToggleEquipment(const QString& line, const QString& caption, bool ticked) {
    const QString entry = caption.trimmed() + QLatin1Char(',');
    if (ticked)
        return line + entry;
    QString out = line;
    out.remove(entry);
    return out;
}

int DateSlotBox(int slot) {
    static const int boxes[kDateSlots] = {9, 10, 12, 13, 17, 18, 24, 48, 49, 58};
    return slot >= 0 && slot < kDateSlots ? boxes[slot] : -1;
}

QDate CalendarStart(int slot, const DateSlotTexts& t, const QDate& today, const QDate& current) {
    QDate own, from;
    const Held held = heldIn(t.own, &own);
    switch (slot) {
    // Here the slot's own date is moved on as well: an end of 2024-03-01 opens at 2025-03-01.
    case 1:
        if (held == Held::Date)
            return own.addYears(1);
        if (held == Held::Empty && heldIn(t.insuranceStart, &from) == Held::Date)
            return from.addYears(1);
        return today;
    case 5:
        if (held == Held::Date)
            return own;
        if (held == Held::Other)
            return current;
        if (heldIn(t.instalmentStart, &from) != Held::Date)
            return today;
        // addMonths() stops at the month's last day: 2024-01-31 and a term of 1 give 2024-02-29.
        return t.instalmentMonths > 0 ? from.addMonths(t.instalmentMonths) : current;
    case 8:
        if (held == Held::Date)
            return own;
        if (held == Held::Other)
            return current;
        return heldIn(t.garageStart, &from) == Held::Date ? from.addYears(1) : today;
    case 9:
        return held == Held::Date ? own : held == Held::Empty ? today : current;
    default:
        return held == Held::Date ? own : today;
    }
}

