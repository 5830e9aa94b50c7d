/*
 * Reads and writes a contract's payments together with their cash-book lines; insert and delete
 * also move the renter's points. Each writer opens a transaction and commits last, so a return on
 * the way leaves none of its changes behind. The readers work through the shared gRs, which the
 * next query replaces, so values are copied out before another one runs. A WriteResult keeps a
 * failed statement apart from a row that is no longer there.
 */
#include "rental/payments/PaymentStore.h"

#include "core/db/DBConnect.h"
#include "customers/CustomerStore.h"
#include "rental/payments/CashPosting.h"
#include "rental/payments/PaymentValues.h"

#include <QVariant>

// True means that the reading worked, not that something was found: found and hasCustomer tell
// that. The contract's fields are copied first because the customer query reuses gRs.
bool ReadPaymentContract(int orderId, PaymentContract* out) {
    *out = {};
    if (!OpenRs(QStringLiteral("SELECT CustCd, SgCheck, OrderNm FROM RentOrder WHERE OrderID = ?"),
                {orderId}))
        return false;
    if (gRs.atEnd())
        return true;
    out->found = true;
    out->custCd = gRs.value(u"CustCd").toInt();
    out->sgCheck = gRs.text(u"SgCheck").trimmed();
    out->orderNm = gRs.text(u"OrderNm");
    // 0 also covers a NULL customer code; the contract then counts as found, without a customer.
    if (out->custCd == 0)
        return true;
    // The points are fetched as text so that Decimal gets the exact digits and no floating-point
    // value comes between. A contract whose OrderStatus is NULL is not counted, since NOT IN does
    // not hold for NULL.
    if (!OpenRs(QStringLiteral("SELECT C.UsePoint::text AS UsePoint, C.CustNm, "
                               "(SELECT count(*) FROM RentOrder AS R WHERE R.CustCd = C.CustCd "
                               "AND R.OrderStatus NOT IN ('1', '5')) AS UseCnt "
                               "FROM Customer AS C WHERE C.CustCd = ?"),
                {out->custCd}))
        return false;
    if (gRs.atEnd())
        return true;
    out->hasCustomer = true;
    out->custNm = gRs.text(u"CustNm");
    // A NULL balance leaves usePoint unset, which CheckPointPayment takes as 0.
    if (!gRs.isNull(u"UsePoint"))
        out->usePoint = Decimal::fromText(gRs.text(u"UsePoint"));
    out->useCnt = gRs.value(u"UseCnt").toInt();
    return true;
}

// The left join keeps a payment whose PaidType has no BasicCode row; an inner join would report it
// as Gone.
WriteResult ReadPayment(int orderPayId, PaymentRecord* out) {
    *out = {};
    if (!OpenRs(
            QStringLiteral("SELECT P.OrderPayID, P.OrderID, P.PaidDt, P.PayType, P.CashCd, P.LReqMonth, "
                           "P.PaidType, B.Value1 AS PaidTypeNm, P.PaidAmt, P.Remark, P.TaxBookNo, P.AdminCd, "
                           "P.UpdateAdminCd FROM OrderPayment AS P "
                           "LEFT JOIN BasicCode AS B ON B.BasicCd = P.PaidType WHERE P.OrderPayID = ?"),
            {orderPayId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    out->orderPayId = gRs.value(u"OrderPayID").toInt();
    out->orderId = gRs.value(u"OrderID").toInt();
    out->paidDt = gRs.text(u"PaidDt");
    out->payType = gRs.text(u"PayType").trimmed();
    out->cashCd = gRs.value(u"CashCd").toInt();
    out->lReqMonth = gRs.text(u"LReqMonth");
    out->paidType = gRs.value(u"PaidType").toInt();
    out->paidTypeNm = gRs.text(u"PaidTypeNm");
    // A NULL amount leaves the field at its initial value and is not turned into a paid 0.
    if (!gRs.isNull(u"PaidAmt"))
        out->paidAmt = gRs.value(u"PaidAmt").toLongLong();
    out->remark = gRs.text(u"Remark");
    out->taxBookNo = gRs.text(u"TaxBookNo");
    out->adminCd = gRs.value(u"AdminCd").toInt();
    out->updateAdminCd = gRs.value(u"UpdateAdminCd").toInt();
    return WriteResult::Done;
}

// The cash-book line comes first because the payment row stores its key. Then come the row, the
// points and the commit.
WriteResult InsertPayment(const PaymentInput& in, int* orderPayId) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    WriteResult posted = WriteResult::Failed;
    const int cashCd = SetCashPayment(in.paidDt, QStringLiteral("0"), in.payType, in.amount, 0, in.paidType,
                                      in.targetNm, in.remark, in.orderId, 0, true, in.sgFlag, &posted);
    if (posted != WriteResult::Done || cashCd == 0)
        return WriteResult::Failed;
    // The row is written only while its contract is there; a contract deleted meanwhile leaves
    // nothing behind (the transaction takes the cash-book line back).
    DbRecordset back;
    // OrderID comes from the SELECT, so its value is bound last, for the WHERE. The month keeps
    // the first seven characters: 2024-03-15 is stored as 2024-03.
    if (!ExecSQL(
            QStringLiteral("INSERT INTO OrderPayment (OrderID, CashCd, LReqMonth, PaidDt, PayType, PaidType, "
                           "PaidAmt, Remark, TaxBookNo, AdminCd, RegDt) "
                           "SELECT OrderID, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate() FROM RentOrder "
                           "WHERE OrderID = ? RETURNING OrderPayID"),
            {cashCd, in.lReqMonth.left(7), in.paidDt, QString::number(in.payType), PaymentKeyOrNull(in.paidType),
             in.amount, PaymentTextOrNull(in.remark), PaymentTextOrNull(in.taxBookNo), PaymentKeyOrNull(in.adminCd), in.orderId},
            &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    // The amount is added with its sign turned: a payment of 30000 changes the balance by -30000.
    // Without a customer there is no balance to change.
    if (in.paidType == kPointPaymentCd && in.custCd != 0 &&
        !AddCustomerPoints(in.custCd, Decimal::fromUnits(-in.amount, 0)))
        return WriteResult::Failed;
    if (!tx.commit())
        return WriteResult::Failed;
    // The key is handed over after the commit, so the caller does not get the key of a row that
    // was rolled back.
    if (orderPayId)
        *orderPayId = back.cell(0, 0).toInt();
    return WriteResult::Done;
}

// Rewrites the cash-book line and then the payment row, both or neither. A payment with cashCd 0
// has no line, and that step is skipped.
WriteResult UpdatePayment(const PaymentInput& in) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    if (in.cashCd != 0) {
        WriteResult posted = WriteResult::Failed;
        SetCashPayment(in.paidDt, QStringLiteral("0"), in.payType, in.amount, 0, in.paidType, in.targetNm,
                       in.remark, in.orderId, in.cashCd, false, in.sgFlag, &posted);
        // A missing line is passed on as Gone before the payment row is touched.
        if (posted != WriteResult::Done)
            return posted;
    }
    DbRecordset back;
    if (!ExecSQL(
            QStringLiteral("UPDATE OrderPayment SET LReqMonth = ?, PaidDt = ?, PayType = ?, PaidType = ?, "
                           "PaidAmt = ?, Remark = ?, TaxBookNo = ?, AdminCd = ?, UpdateAdminCd = ?, "
                           "EditDt = getdate() WHERE OrderPayID = ? RETURNING OrderPayID"),
            {in.lReqMonth.left(7), in.paidDt, QString::number(in.payType), PaymentKeyOrNull(in.paidType), in.amount,
             PaymentTextOrNull(in.remark), PaymentTextOrNull(in.taxBookNo), PaymentKeyOrNull(in.adminCd), PaymentKeyOrNull(in.editorCd),
             in.orderPayId},
            &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

// Removes the cash-book line and the payment row, and gives points back. If the payment row is
// already gone, the return without a commit also restores the line deleted just before.
WriteResult DeletePayment(int orderPayId, int cashCd) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // The number of deleted lines is not looked at, so a line that no longer exists does not stop
    // the payment's deletion.
    if (cashCd != 0 && !ExecSQL(QStringLiteral("DELETE FROM CashPayment WHERE CashCd = ?"), {cashCd}))
        return WriteResult::Failed;
    DbRecordset back;
    // RETURNING supplies the type, amount and renter of the row being deleted; they could not be
    // read from it afterwards.
    if (!ExecSQL(QStringLiteral("DELETE FROM OrderPayment AS P WHERE P.OrderPayID = ? "
                                "RETURNING P.PaidType, P.PaidAmt, "
                                "(SELECT R.CustCd FROM RentOrder AS R WHERE R.OrderID = P.OrderID) AS CustCd"),
                 {orderPayId}, &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    back.moveFirst();
    // Points spent on the payment go back to the renter.
    const int renter = back.value(u"CustCd").toInt();
    // The opposite of InsertPayment: a points payment of 30000 adds 30000. The amount is the
    // stored one, not one passed in by the caller.
    if (back.value(u"PaidType").toInt() == kPointPaymentCd && !back.isNull(u"PaidAmt") && renter != 0 &&
        !AddCustomerPoints(renter, Decimal::fromUnits(back.value(u"PaidAmt").toLongLong(), 0)))
        return WriteResult::Failed;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

// Lists the latest payments first; OrderPayID settles the order within one date. The left joins
// keep payments without a matching code or staff row.
bool ReadPaymentView(int orderId, DbRecordset* out) {
    if (!OpenRs(QStringLiteral(
                    "SELECT P.OrderPayID, P.PaidDt, dbo.func_GetSysCodeName('16', P.PayType) AS PayTypeNm, "
                    "B.Value1 AS PaidTypeNm, P.PaidAmt, P.Remark, A.AdminNm, "
                    "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, P.CashCd "
                    "FROM OrderPayment AS P LEFT JOIN BasicCode AS B ON B.BasicCd = P.PaidType "
                    "LEFT JOIN Admin AS A ON A.AdminCd = P.AdminCd WHERE P.OrderID = ? "
                    "ORDER BY P.PaidDt DESC, P.OrderPayID DESC"),
                {orderId}))
        return false;
    *out = gRs;
    return true;
}

// Joining text with NULL gives NULL, so without coalesce one missing date would blank the whole
// period; with it, a line lacking its end shows "2024-03-01 ~ ". The inner join leaves out lines
// that have no statement head.
bool ReadStatementLines(int orderId, DbRecordset* out) {
    if (!OpenRs(QStringLiteral("SELECT S.EstSeq, left(M.EstDt, 7) AS EstMonth, M.EstNo, S.CarNo, S.CarNm, "
                               "coalesce(S.EstSDT, '') || ' ~ ' || coalesce(S.EstEDT, '') AS EstPeriod, "
                               "S.OUnit, S.OAmt, S.OVat, S.OTAmt, S.Remark "
                               "FROM EstimateSub AS S INNER JOIN EstimateMst AS M ON M.EstCd = S.EstCd "
                               "WHERE S.OrderID = ? ORDER BY S.RegDt DESC, S.EstSeq DESC"),
                {orderId}))
        return false;
    *out = gRs;
    return true;
}
