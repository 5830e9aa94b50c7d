// The order sheet's values built from the rental's columns: period texts, the foot line, the
// discount and the sums of flagged extra charges, the masked telephone.
#pragma once

#include "core/Decimal.h"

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

// The discount of the rent before discount at the rate, cut to hundreds; nullopt when either is
// empty (the cell keeps the template's content). A text that is no number sets *bad.
std::optional<qint64> OrderSheetDiscount(const QVariant& rate, const QVariant& rent, QString* bad);
// The sum of the extra-charge slots `first` to `last` whose flag is "1" and whose amount is given.
// A counted amount that is no number sets *bad.
Decimal FlaggedSlotSum(const DbRecordset& rs, int first, int last, QString* bad);
// The trimmed text of a slot's amount when its flag is "1"; nullopt otherwise.
std::optional<QString> FlaggedSlotAmount(const DbRecordset& rs, int slot);

// The telephone with its last nine characters replaced by "****"; nullopt when it is Null or
// shorter than nine characters.
std::optional<QString> MaskedTelNo(const QVariant& tel);

// A Decimal as the double a number cell takes.
double CellNumber(const Decimal& d);
