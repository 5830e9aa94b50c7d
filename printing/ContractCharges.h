// What a rental's total holds, line by line, as every printed contract shows it: the rent before
// discount, the discount it took off, each charged extra-charge slot under its name, and what the
// stored total holds beyond those (its rounding up, or a total typed by hand). The lines add up to
// the total, whatever wrote it.
#pragma once

#include <QList>
#include <QString>
#include <optional>

class DbRecordset;

struct ChargeLine {
    QString caption;
    qint64 amount = 0; // won; a discount is negative
    bool rent = false; // the rent's own line, before any discount
};

// The lines of the contract record's total (`OrderToTalAmt`), in the contract window's order:
// "기본요금" and "할인 (10%)" when a discount took something off the standard rent, else
// "대여요금"; each charged slot; "조정금액" for the rest of a stored total. A line of 0 won is left
// out. A stored amount that is no number sets *bad and gives no lines.
QList<ChargeLine> ContractChargeLines(const DbRecordset& rs, QString* bad);

// The same for a print: a stored amount that is no number fails it.
QList<ChargeLine> PrintedChargeLines(const DbRecordset& rs);

// Whether an extra-charge slot counts in the total (an item chosen in its list), and its name on
// a line: the contract window's, slot 7 by its item ("초과요금", "환불요금").
bool ChargedSlot(const DbRecordset& rs, int slot);
QString ChargeSlotCaption(const DbRecordset& rs, int slot);

// At most `rows` lines: beyond them the last row takes the rest together ("그 밖의 요금"), so
// that the rows still add up to the total.
QList<ChargeLine> FitChargeLines(QList<ChargeLine> lines, int rows);

// The line of what `total` holds beyond the amounts a layout printed as its parts; nullopt when
// they add up.
std::optional<ChargeLine> RestOfTotal(qint64 total, qint64 printed);
