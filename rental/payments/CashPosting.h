// The cash-book line of a payment received on a rental: every payment has one income line in
// CashPayment, booked under the fixed rental-income items 200 to 217, and the payment row holds
// its key. The rules are plain functions; SetCashPayment writes the line on the caller's open
// connection (inside the caller's transaction, so that the line and the payment row go together).
#pragma once

#include "core/db/WriteResult.h"

#include <QString>
#include <optional>

// Account item 217 takes the rent of an insurance replacement.
constexpr int kCashItemBase = 200;
constexpr int kCashItemInsuranceRent = 217;
// Payment item 13, the loss on an insurer's claim, is booked with its sign reversed.
constexpr int kPayTypeClaimLoss = 13;

// The account item of payment item `payType` (0 to 16); `sgFlag` "1" marks an insurance replacement.
int CashItemFor(int payType, const QString& sgFlag);

// The two amount columns: income ("0") fills CashIAmt, anything else CashOAmt; the other stays Null.
struct CashAmounts {
    std::optional<qint64> income, expense;
    friend bool operator==(const CashAmounts&, const CashAmounts&) = default;
};
CashAmounts CashAmountsFor(const QString& cashType, int payType, qint64 amount);

// Inserts (nboolAdd) or rewrites (line nCashCd, keeping its branch and writer) the cash-book line
// of a payment. Returns the new
// line's key after an insert, 0 after an update or when the statement failed (the layer has
// reported it). `outcome`, when given: Done, Failed (reported) or Gone (no line nCashCd).
int SetCashPayment(const QString& nCashDt, const QString& nCashType, int nPayType, qint64 nAmt,
                   qint64 nTaxAmt, int nCashPayType, const QString& nTargetNm, const QString& nRemark,
                   int nOrderID, int nCashCd, bool nboolAdd, const QString& nSgFlag,
                   WriteResult* outcome = nullptr);
