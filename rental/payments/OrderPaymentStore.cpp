/*
 * Reads a contract's payment rows and billed total through the shared recordset gRs, touching the
 * caller's output only after the query has succeeded.
 */
#include "rental/payments/OrderPaymentStore.h"

#include "core/db/DBConnect.h"

bool ReadOrderPayments(int orderId, QList<PaymentRow>* rows) {
    if (!OpenRs(QStringLiteral("SELECT * FROM sGet_OrderPayment_Only(?)"), {orderId}))
        return false;
    DbRecordset rs = gRs;
    rows->clear();
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        PaymentRow r;
        r.orderPayId = rs.value(u"OrderPayID").toInt();
        r.paidDt = rs.text(u"PaidDt");
        r.payTypeNm = rs.text(u"PayTypeNm");
        r.paidTypeNm = rs.text(u"PaidTypeNm");
        r.paidAmt = rs.value(u"PaidAmt").toLongLong();
        r.taxBookNo = rs.text(u"TaxBookNo");
        r.remark = rs.text(u"Remark");
        r.adminNm = rs.text(u"AdminNm");
        r.regDt = rs.text(u"RegDt");
        r.cashCd = rs.value(u"CashCd").toInt();
        rows->append(r);
    }
    return true;
}

bool ReadClaimedAmount(int orderId, qint64* claimed) {
    if (!OpenRs(
            QStringLiteral("SELECT COALESCE(SUM(OTAmt), 0) AS ClaimAmt FROM EstimateSub WHERE OrderID = ?"),
            {orderId}))
        return false;
    DbRecordset rs = gRs;
    // A SUM without GROUP BY yields one row even when no line matches, and COALESCE turns its NULL
    // into 0, so no test for an empty result is needed.
    rs.moveFirst();
    *claimed = rs.value(u"ClaimAmt").toLongLong();
    return true;
}
