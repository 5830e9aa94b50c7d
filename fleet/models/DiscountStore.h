// The discount rates of customer levels (RentCharge_CustLevel) and of date periods
// (RentCharge_Discount): the one place that speaks SQL for both tables. gConn open.
#pragma once

#include "core/db/WriteResult.h"

#include <QList>
#include <QString>

struct LevelRateRow {
    int key = 0;
    int level = 0;
    QString levelNm, rate, adminNm, regDt, updateAdminNm, editDt;
};

struct PeriodDiscountRow {
    int key = 0;
    QString remark, period, rate, regDt, status; // period "YYYY-MM-DD ~ YYYY-MM-DD"
};

// A rate as the level save stores it: the typed number brought down to the whole number at or
// below it ("1.5" 1, "-.5" -1). False for a text that is no number ("-", ".", "1-2", "/").
bool LevelRateValue(const QString& text, int* out);
// A period rate as typed: false for a text that is no number; `out` the number's plain text.
bool PeriodRateValue(const QString& text, QString* out);

// Every level row by key, with the level's and the users' names.
bool ReadLevelRates(QList<LevelRateRow>* out);
// Active rows first, then by first and last day.
bool ReadPeriodDiscounts(QList<PeriodDiscountRow>* out);

// One statement: inserts the level's row, or changes the rate of the row it already has (its
// registration stays). The user is gAdminCd, Null for the built-in login.
WriteResult SaveLevelRate(int level, int rate);
// Whether an active period with exactly these days is on file.
bool ActivePeriodExists(const QString& firstDay, const QString& lastDay, bool* exists);
// Registers an active period; days "YYYY-MM-DD", the rate as PeriodRateValue gave it.
WriteResult InsertPeriodDiscount(const QString& firstDay, const QString& lastDay, const QString& rate,
                                 const QString& remark);
// Gone when the row was no longer there.
WriteResult DeleteLevelRate(int key);
WriteResult ReleasePeriodDiscount(int key);
