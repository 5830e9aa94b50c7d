/*
 * Each read runs one query through OpenRs, answers Failed when that fails, and otherwise tells
 * Done from Gone by whether a row came. The two record reads hand the caller a copy of gRs, while
 * the text read takes its single column straight from it.
 */
#include "rental/contract/RentOrderStore.h"

#include "core/db/DBConnect.h"

WriteResult ReadRentOrder(int orderId, DbRecordset* row) {
    if (!OpenRs(QStringLiteral("SELECT * FROM sGet_RentOrder_Only(?)"), {orderId}))
        return WriteResult::Failed;
    *row = gRs;
    row->moveFirst();
    // On Gone the caller's record has already been overwritten with the empty result, so `*row`
    // holds a contract only after Done.
    return row->recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

WriteResult ReadOrderParty(int custCd, bool withUseCnt, DbRecordset* row) {
    QString sql =
        QStringLiteral("SELECT C.xmin::text AS RowVer, C.CustCd, C.CustNm, C.JuminNo, C.TelNo, C.HPhoneNo, "
                       "C.LicenType, C.LicenNo, C.LicenLimitDt, C.LicenissueDt, C.AptTestEndDt, C.ZipCode, "
                       "C.Address1, C.Address2, C.InsuAge");
    // Spliced in between the column list and FROM, which is why the text starts with its own
    // comma.
    if (withUseCnt)
        sql += QStringLiteral(", (SELECT count(*) FROM RentOrder AS R WHERE R.CustCd = C.CustCd "
                              "AND R.OrderStatus NOT IN ('1', '5')) AS UseCnt");
    sql += QStringLiteral(" FROM Customer AS C WHERE C.CustCd = ?");
    if (!OpenRs(sql, {custCd}))
        return WriteResult::Failed;
    *row = gRs;
    row->moveFirst();
    return row->recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

WriteResult ReadOrderUseTxt1(int orderId, QString* useTxt1) {
    if (!OpenRs(QStringLiteral("SELECT UseTxt1 FROM RentOrder WHERE OrderID = ?"), {orderId}))
        return WriteResult::Failed;
    // `*useTxt1` keeps its old value on Failed and Gone.
    if (gRs.atEnd())
        return WriteResult::Gone;
    *useTxt1 = gRs.isNull(u"UseTxt1") ? QString() : gRs.text(u"UseTxt1");
    return WriteResult::Done;
}
