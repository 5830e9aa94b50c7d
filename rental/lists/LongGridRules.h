// The long-term list's year grid as values: each contract a block of three rows (monthly rent,
// rent paid, last payment day) under the twelve months of one year, its totals at the right, and
// the three total rows of the page. No widgets: the screen writes the sheet that this gives.
#pragma once

#include "rental/lists/LongListStore.h"

#include <QList>
#include <QString>
#include <array>

// One contract of the page, as the page function gives it.
struct LongContract {
    int orderId = 0;
    QString custCd, carNo, carSubNm, custNm, sDt, eDt, remark, carYear, officeNm, agentNm, hTelNo, payDt;
    qint64 orderMoney = 0;
};

namespace LongGrid {
constexpr int Cols = 24;   // 22 to 24 hidden and never written
constexpr int MonthCol = 7; // month m sits in column MonthCol + m
constexpr int SumCol = 20;
constexpr int RemarkCol = 21;
constexpr int EndlessMonth = 209901;
} // namespace LongGrid

// "#,###,###": 0 empty, a negative amount with a leading minus.
QString LongAmountText(qint64 amount);
// A cell's amount: empty or no number is 0.
qint64 LongAmountOf(const QString& text);
// The month of a day text as yyyymm: its first seven characters without "-" ("2024-11-15" gives
// 202411); 0 when they are no number.
int LongMonthKey(const QString& day);
// The end month of the row totals: the first six characters of the end day without "-";
// EndlessMonth when the contract has no end day.
int LongEndMonth(const QString& endDay);
// Whether the contract's rent falls in month `ym` (yyyymm): the start month not after it, the end
// month not before it; no end day runs on.
bool LongRentInMonth(const QString& startDay, const QString& endDay, int ym);
// The month (1 to 12) of a booked "YYYY-MM" in `year`; 0 for another year or no month.
int LongPaymentMonth(const QString& payMonth, int year);

struct LongBlock {
    int orderId = 0;
    // Texts of the three rows by column (index 1 to 21).
    std::array<std::array<QString, 22>, 3> cells;
    // Months (1 to 12) that received a payment: their amount and day in the payment colour.
    std::array<bool, 13> paid{};
};

struct LongSheet {
    QList<LongBlock> blocks;
    // The three total rows' month cells (index 1 to 12): rent, paid, rent less paid.
    std::array<std::array<QString, 13>, 3> totals;
};

LongSheet BuildLongSheet(const QList<LongContract>& contracts, const QList<LongPayment>& payments, int year);
