// Rules of the vehicle record's equipment line and date panel, apart from the widgets.
#pragma once

#include "core/text/CodeText.h"

#include <QDate>
#include <QString>

// The equipment line after a box was ticked (its trimmed caption and "," appended) or unticked
// (every exact occurrence of caption + "," removed).
QString ToggleEquipment(const QString& line, const QString& caption, bool ticked);

// The ten date slots of the panel: 0 insurance start, 1 insurance end, 2 purchase, 3 release,
// 4 instalment start, 5 instalment end, 6 first registration, 7 garage start, 8 garage end,
// 9 the car's expiry.
constexpr int kDateSlots = 10;
// The date box (txtUpdate index) of a slot.
int DateSlotBox(int slot);

// What the calendar opens at, from the slot's own text and the texts it proposes from.
struct DateSlotTexts {
    QString own;
    QString insuranceStart;   // txtUpdate(9)
    QString instalmentStart;  // txtUpdate(17)
    int instalmentMonths = 0; // the chosen term of CbHarBuCnt; 0 when none is chosen
    QString garageStart;      // txtUpdate(48)
};
// `current` is the date the calendar shows (kept when the rule leaves it unchanged).
QDate CalendarStart(int slot, const DateSlotTexts& t, const QDate& today, const QDate& current);

