// The order sheet's values built from the rental's columns: period texts, the foot line, the
// discount and the sums of charged extra charges, the masked telephone.
#pragma once

#include "core/text/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

class DbRecordset;

// "YYYY년 MM월 DD일", cut from a stored "YYYY-MM-DD" by character position.
QString SheetDateText(const QString& ymd);
// "2026-12-12 16:40": a time of the database as the sheets print it, never in the locale's form.
QString SheetDateTime(const QDateTime& at);
// "2024년 05월 01일 09:30 ~ 2024년 05월 03일 18:00 (2일 8시간)"
QString OrderSheetPeriod(const DbRecordset& rs);
// "2024년 05월 01일 09시 30분~2024년 05월 03일 18시 00분 (2일 8시간)"
QString OrderSheetPeriodLayout1(const DbRecordset& rs);
// "TEL)02-123-4567  FAX)02-123-4568"
QString TelFaxLine(const DbRecordset& rs);

// The discount line: what the total took off the rent, the rent before discount less the rent,
// when both are stored (so that the lines add up to the total whatever rounding, hour part or
// typed rent made the rent); else the rent before discount at the rate, cut to hundreds. nullopt
// when there is nothing to show (the cell keeps the template's content). A text that is no number
// sets *bad.
std::optional<qint64> OrderSheetDiscount(const QVariant& rate, const QVariant& rentBefore, const QVariant& rent,
                                         QString* bad);
// The rent line: the rent before discount, or the rent itself when no rent before discount is
// stored (a rent typed without a tariff).
QVariant OrderSheetRent(const DbRecordset& rs);
// Whether an extra-charge slot is charged: any item chosen in its list (the stored position above
// 0), as the total counts it.
bool SlotCharged(const DbRecordset& rs, int slot);
// The sum of the charged slots `first` to `last` whose amount is given. A counted amount that is
// no number sets *bad.
Decimal ChargedSlotSum(const DbRecordset& rs, int first, int last, QString* bad);
// The trimmed text of a charged slot's amount; nullopt when the slot is not charged.
std::optional<QString> ChargedSlotAmount(const DbRecordset& rs, int slot);
// The caption of the overtime slot 7 by its item: "초과요금" or "환불요금".
QString OverSlotCaption(const DbRecordset& rs);

// The telephone with its last nine characters replaced by "****"; nullopt when it is Null or
// shorter than nine characters.
std::optional<QString> MaskedTelNo(const QVariant& tel);

// A Decimal as the double a number cell takes.
double CellNumber(const Decimal& d);
