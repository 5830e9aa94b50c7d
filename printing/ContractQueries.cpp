/*
 * Builds the SQL text for the contract reads and joins a party's address; nothing here runs a
 * query or keeps a row. The rental row carries customer codes, the party statement takes one such
 * code as its parameter, and PartyAddress works on the row which that statement returns.
 */
#include "printing/ContractQueries.h"

#include "core/db/DbRecordset.h"
#include "core/grid/PrintedText.h"

// The fixed parts are static, so they are set up once and each call only joins them. Car columns
// guarded by P.CarID IS NULL come back as empty text for a rental without a car; unguarded ones
// such as B.CarSubID are Null there.
QString ContractRecordSql(const QString& extraColumns) {
    static const QString columns = QStringLiteral(
        "SELECT P.OrderID, P.OrderNo, P.OrderStatus, P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, P.E_Min, "
        "P.CarID, "
        "(CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = D.CarType) "
        "END) "
        "AS CarTypeNm, "
        "(CASE WHEN P.CarID IS NULL THEN '' ELSE D.CarSubNm END) AS CarSubIDNm, B.CarSubID, "
        "(CASE WHEN P.CarID IS NULL THEN '' ELSE B.CarNo END) AS CarNo, "
        "dbo.func_GetSysCodeName('11', B.ChangeType::text) AS ChangeTypeNm, "
        "dbo.func_GetSysCodeName('12', B.FuelType::text) AS FuelTypeNm, "
        "(CASE WHEN P.CarID IS NULL THEN '' WHEN B.AgentCd IS NULL THEN '본사' "
        "ELSE (SELECT AgentNm FROM Agent WHERE AgentCd = B.AgentCd) END) AS AgentNm, "
        "P.InArea, P.OutArea, P.CustCd, P.DriCustCd, P.DriCustCdSub, P.OrderNm, P.TelNo, P.HTelNo, "
        "B.InSuRemark, "
        "P.SgCheck, P.GaCarNo, P.PiCarNo, P.InSuCorp, P.InSuNo, P.InSuStaff, P.InSuCarCorp, "
        "P.InSuStaffTelNo, "
        "P.InSuStaffFaxNo, P.InSuCarNm, P.SgArea, P.SgAdminNm, P.SgRate, P.InSuInPaySuNo, P.SgInPayDt, "
        "P.OrderPeriod, P.OrderDeMoney, P.PreMile, P.CurMile, P.OrderToTalAmt, "
        "COALESCE(P.OrderToTalAmt, 0) AS TotalAmt, "
        "COALESCE(P.OrderToTalAmt, 0) - COALESCE(S.PaidToTalAmt, 0) - COALESCE(S.ChgGapAmt, 0) AS DelayAmt, "
        "COALESCE(S.PaidToTalAmt, 0) AS PaidAAmt, "
        "P.OrderAddChk0, P.OrderAddChk1, P.OrderAddChk2, P.OrderAddChk3, P.OrderAddChk4, P.OrderAddChk5, "
        "P.OrderAddChk6, P.OrderAddChk7, P.OrderAddAmt0, P.OrderAddAmt1, P.OrderAddAmt2, P.OrderAddAmt3, "
        "P.OrderAddAmt4, P.OrderAddAmt5, P.OrderAddAmt6, P.OrderAddAmt7, "
        "P.InAdminCd, (SELECT AdminNm FROM Admin WHERE AdminCd = P.InAdminCd) AS InAdminNm, "
        "P.OutAdminCd, (SELECT AdminNm FROM Admin WHERE AdminCd = P.OutAdminCd) AS OutAdminNm, "
        "(SELECT AdminNm FROM Admin WHERE AdminCd = P.AdminCd) AS AdminNm, "
        "(SELECT AdminNm FROM Admin WHERE AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
        "P.OrderMoneyType, P.OrderRate, P.OrderRateNm, P.OrderMoney, P.InSuYear, P.InDt, P.OutDt, "
        "P.OverTime, "
        "P.OverMoney, P.Remark, P.CancelAdminCd, P.CancelDt, P.RegDt, P.EditDt, "
        "Z.CompanyNm AS C_CompanyNm, Z.Address1 AS C_Address1, Z.Address2 AS C_Address2, Z.TelNo AS C_TelNo, "
        "Z.FaxNo AS C_FaxNo, Z.Homepage AS C_Homepage, Z.Despoiter1 AS C_Despoiter1, Z.BankNm1 AS C_BankNm1, "
        "Z.AccountNo1 AS C_AccountNo1, Z.Despoiter2 AS C_Despoiter2, Z.BankNm2 AS C_BankNm2, "
        "Z.AccountNo2 AS C_AccountNo2, Z.RepreNm AS C_RepreNm");
    // Payments are summed per OrderID before the join, so several payments still leave one row per
    // rental, and LIMIT 1 does the same for Setup. LEFT JOIN keeps a rental that has no car or
    // payment. IS DISTINCT FROM also counts a Null PayType as paid, which <> would drop. With a
    // total of 100000, 60000 paid and 5000 under type '13', PaidAAmt is 60000 and DelayAmt 35000.
    static const QString from = QStringLiteral(
        "FROM RentOrder AS P "
        "LEFT JOIN (SELECT OrderID, SUM(CASE WHEN PayType IS DISTINCT FROM '13' THEN PaidAmt END) AS "
        "PaidToTalAmt, "
        "SUM(CASE WHEN PayType = '13' THEN PaidAmt END) AS ChgGapAmt FROM OrderPayment GROUP BY OrderID) AS "
        "S "
        "ON S.OrderID = P.OrderID "
        "LEFT JOIN Car AS B ON P.CarID = B.CarID LEFT JOIN CarCode AS D ON B.CarSubID = D.CarSubID "
        "LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 "
        "WHERE P.OrderID = ?");
    // Without this branch an empty list would leave a comma right before FROM. The extra columns
    // go in as raw SQL without a leading comma, and a ? among them would come before the key's and
    // shift the binding.
    if (extraColumns.isEmpty())
        return QString(columns + u' ' + from);
    return QString(columns + QStringLiteral(", ") + extraColumns + u' ' + from);
}

// The parameter is a customer code, not the rental's key. A LicenType that is Null or outside '0'
// to '2' gives an empty name.
QString ContractPartySql() {
    return QStringLiteral(
        "SELECT CustCd, CustNm, dbo.orv_masked_jumin(JuminNo) AS JuminNo, TelNo, HPhoneNo, LicenissueDt, "
        "Address1, Address2, LicenNo, LicenLimitDt, InsuAge, "
        "(CASE LicenType WHEN '0' THEN '1종 대형' WHEN '1' THEN '1종 보통' WHEN '2' THEN '2종 보통' ELSE '' "
        "END) "
        "AS LicenTypeNm FROM Customer WHERE CustCd = ?");
}

QString PartyAddress(const DbRecordset& party) {
    return JoinAddress(party.text(u"Address1"), party.text(u"Address2"));
}
