/*
 * Writes the cash-book line of a payment, as a new row or over an existing one. The payment item
 * settles the account item and the sign, the cash type settles which amount column is filled, and
 * SetCashPayment binds the results into one statement. RETURNING hands back the line's key, which
 * also tells a rewritten line from one that was not there.
 */
#include "rental/payments/CashPosting.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "rental/payments/PaymentValues.h"

#include <QVariant>

namespace {

// A missing amount becomes a typed null, so the column is stored as NULL and not as 0.
QVariant amountOrNull(const std::optional<qint64>& amount) {
    return amount ? QVariant(*amount) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

// Item 5 gives 205. Item 1 gives 201, or 217 with the flag "1"; items 0 to 16 end at 216, so 217
// stays distinct.
int CashItemFor(int payType, const QString& sgFlag) {
    if (payType == 1 && sgFlag.trimmed() == QLatin1String("1"))
        return kCashItemInsuranceRent;
    return kCashItemBase + payType;
}

// An income of 50000 under item 13 is booked as -50000; an expense keeps its sign whatever the
// item.
CashAmounts CashAmountsFor(const QString& cashType, int payType, qint64 amount) {
    if (cashType == QLatin1String("0"))
        return {payType == kPayTypeClaimLoss ? -amount : amount, std::nullopt};
    return {std::nullopt, amount};
}

int SetCashPayment(const QString& nCashDt, const QString& nCashType, int nPayType, qint64 nAmt,
                   qint64 nTaxAmt, int nCashPayType, const QString& nTargetNm, const QString& nRemark,
                   int nOrderID, int nCashCd, bool nboolAdd, const QString& nSgFlag, WriteResult* outcome) {
    // The former state is put back at the end, so a caller that was already busy stays busy.
    const bool was = gBusy;
    gBusy = true;
    const CashAmounts amounts = CashAmountsFor(nCashType, nPayType, nAmt);
    // These seven values fill the first seven placeholders of both statements, so their order must
    // match both column lists.
    const QVariantList common = {nCashDt.trimmed(),
                                 nCashType,
                                 CashItemFor(nPayType, nSgFlag),
                                 amountOrNull(amounts.income),
                                 amountOrNull(amounts.expense),
                                 nTaxAmt,
                                 PaymentKeyOrNull(nCashPayType)};
    DbRecordset back;
    bool ran = false;
    int result = 0;
    if (nboolAdd) {
        QVariantList params = common;
        params << PaymentTextOrNull(nTargetNm) << PaymentTextOrNull(nRemark) << PaymentKeyOrNull(nOrderID) << PaymentKeyOrNull(gAgentCd)
               << PaymentKeyOrNull(gAdminCd);
        ran = ExecSQL(
            QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, CashOAmt, "
                           "TaxAmt, CashPayType, CashTargetNm, Remark, OrderID, AgentCd, AdminCd, RegDt) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate()) RETURNING CashCd"),
            params, &back);
        if (ran && back.recordCount() > 0)
            result = back.cell(0, 0).toInt();
    } else {
        QVariantList params = common;
        // The line keeps the branch that posted it, whoever edits the payment.
        params << PaymentTextOrNull(nRemark) << PaymentKeyOrNull(nOrderID) << PaymentKeyOrNull(gAdminCd) << nCashCd;
        ran = ExecSQL(
            QStringLiteral("UPDATE CashPayment SET CashDt = ?, CashType = ?, CashTypeCd = ?, CashIAmt = ?, "
                           "CashOAmt = ?, TaxAmt = ?, CashPayType = ?, Remark = ?, OrderID = ?, "
                           "UpdateAdminCd = ?, UpdateDt = getdate() WHERE CashCd = ? "
                           "RETURNING CashCd"),
            params, &back);
    }
    // An update that ran but returned no row found no line with that key, which is Gone and not
    // Failed.
    if (outcome)
        *outcome = !ran                     ? WriteResult::Failed
                   : back.recordCount() > 0 ? WriteResult::Done
                                            : WriteResult::Gone;
    gBusy = was;
    return result;
}
