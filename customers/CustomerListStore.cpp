/*
 * Turns the list's filter into 19 positional arguments and feeds the same arguments to the page,
 * anchor and totals functions, so that rows and counts answer the same question. CustomerListArgs
 * must run first; its order has to match the casts in argList. The row actions and the level
 * dialog work on the tables directly, reading through the shared gRs, which each OpenRs refills,
 * or taking the written keys from RETURNING.
 */
#include "customers/CustomerListStore.h"

#include "core/db/DBConnect.h"
#include "core/lists/PageCall.h"
#include "core/stores/KeyedWrite.h"

namespace {

QVariant optionalInt(const QString& code) {
    bool ok = false;
    const int v = code.trimmed().toInt(&ok);
    return ok ? QVariant(v) : NullInt();
}

// The arguments as the functions take them: 16 texts, then 3 whole numbers.
QString argList() {
    // Positions count from 0: 16, 17 and 18 are the level, branch and service that
    // CustomerListArgs appends last.
    return CastArgList(kCustomerArgs, {16, 17, 18});
}

} // namespace

QVariantList CustomerListArgs(const CustomerFilter& f) {
    QVariantList a;
    AppendSearchArgs(&a, ListQuery::searchText(f.text), f.field, 8);
    AppendPeriodArgs(&a, f.days, f.from, f.to, 3);
    // The combo position is the reverse of the stored flag: 0 (members) asks for '1', 1
    // (withdrawn) for '0', the value WithdrawCustomer writes.
    a << (f.status == 0 ? QVariant(QStringLiteral("1")) : f.status == 1 ? QVariant(QStringLiteral("0")) : NullText());
    // Not filtered by this screen, but the Null must stay: it holds position 15, so that the three
    // whole numbers land on 16 to 18.
    a << NullText();
    a << optionalInt(f.level);
    const QVariant agent = optionalInt(f.agent);
    // 9999 and 99999 are list items that stand for no branch, so they switch the filter off as an
    // empty code does.
    a << (agent.isNull() || agent.toInt() == 9999 || agent.toInt() == 99999 ? NullInt() : agent);
    a << (f.service >= 1 && f.service <= 4 ? QVariant(f.service) : NullInt());
    return a;
}

ListQuery CustomerPageQuery(const QVariantList& args, const PageRequest& page) {
    // The page function's columns in its order; the resident number masked as every list shows it.
    return PageCallQuery(QStringLiteral(
                   "SELECT c.CustCd, c.SortDt, c.CustLevel, c.CusStatusNm, c.CustNm, "
                   "dbo.orv_masked_jumin(c.JuminNo) AS JuminNo, c.TelNo, c.HPhoneNo, c.OfficeNm, c.OwnRegNo, "
                   "c.CustLevelNm, c.Address, c.LicenTypeNm, c.LicenNo, c.LicenLimitDt, c.AgentNm, c.UsePoint, "
                   "c.UseCnt, c.LastRentDt, c.LicenissueDt, c.AptTestEndDt, c.EMail, c.OkSmsNm, c.OkMailNm, "
                   "c.LPayDtNm, c.LVatNm, c.Remark, c.RegAdminNm, c.RegDt, c.UpdateAdminNm, c.EditDt "
                   "FROM sR_Customer_CTE(") +
                             argList() + PageCallArgs(QStringLiteral("timestamp")) + QStringLiteral(") AS c"),
                         args, page, QStringLiteral("c.SortDt DESC NULLS LAST, c.CustCd DESC"));
}

bool CustomerWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                          QVariantList* out) {
    return PageWindowParams(params, kCustomerArgs, CustomerPageQuery, from, forward, rows, out);
}

SqlStatement CustomerAnchorsStatement(const QVariantList& args, int every) {
    // The same two order values as in CustomerPageQuery's sort; CustCd settles equal SortDt
    // values, so a row's place is definite.
    return PageAnchorsCall(QStringLiteral("SortDt, CustCd"), QStringLiteral("sR_Customer_Anchors"), argList(),
                           args, every);
}

SqlStatement CustomerTotalsStatement(const QVariantList& args) {
    return {QStringLiteral("SELECT * FROM sGet_CustomerSUM_CTE(") + argList() + QLatin1Char(')'), args};
}

CustomerTotals CustomerTotalsFrom(const DbRecordset& rs) {
    CustomerTotals out;
    // No row leaves the zeros of a fresh CustomerTotals. Otherwise cells are read by position: the
    // total in column 0, the six counters in 1 to 6.
    if (rs.recordCount() == 0)
        return out;
    out.total = rs.cell(0, 0).toLongLong();
    for (int i = 0; i < 6; ++i)
        out.counters[i] = rs.cell(0, i + 1).toLongLong();
    return out;
}

bool ReadCustomerTotals(const QVariantList& args, CustomerTotals* out, DbError* error) {
    return ReadListTotals(CustomerTotalsStatement(args), CustomerTotalsFrom, out, error);
}

bool CustomerHasContracts(int custCd, bool* has) {
    if (!OpenRs(QStringLiteral("SELECT OrderID FROM RentOrder WHERE CustCd = ? LIMIT 1"), {custCd}))
        return false;
    *has = gRs.recordCount() > 0;
    return true;
}

WriteResult DeleteCustomer(int custCd) {
    return RunKeyedWrite(QStringLiteral("DELETE FROM Customer WHERE CustCd = ? RETURNING CustCd"), {custCd});
}

WriteResult WithdrawCustomer(int custCd) {
    DbRecordset back;
    // The row stays and only its status changes. One already withdrawn still matches and returns
    // Done; Gone means no row has this key.
    if (!ExecSQL(QStringLiteral("UPDATE Customer SET CusStatus = '0' WHERE CustCd = ? RETURNING CustCd"), {custCd},
                 &back))
        return WriteResult::Failed;
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

bool ReadLevelCustomers(int rentals, DbRecordset* rows) {
    QString sql = QStringLiteral(
        "SELECT 1 AS Chk, NULL AS Pic, P.CustCd, P.CustNm, dbo.orv_masked_jumin(P.JuminNo) AS JuminNo, "
        "P.TelNo, P.HPhoneNo, "
        "(SELECT Value1 FROM BasicCode WHERE BasicCd = P.CustLevel) AS CustLevelNm, "
        "(CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT AgentNm FROM Agent WHERE AgentCd = P.AgentCd) END) "
        "AS AgentNm, P.UsePoint, dbo.func_GetCustUseCnt(P.CustCd) AS UseCnt FROM Customer AS P");
    QVariantList params;
    // 0 is a real filter, customers without a counted rental, so only a negative number leaves the
    // WHERE out.
    if (rentals >= 0) {
        sql += QStringLiteral(" WHERE dbo.func_GetCustUseCnt(P.CustCd) = ?");
        params << rentals;
    }
    sql += QStringLiteral(" ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC");
    if (!OpenRs(sql, params))
        return false;
    *rows = gRs;
    return true;
}

WriteResult SetCustomerLevels(const QList<int>& custCds, int level, int* changed) {
    *changed = 0;
    // The keys travel as one array text: 3, 7 and 12 become "{3,7,12}". An empty list becomes
    // "{}", matches no row and ends as Gone.
    QStringList keys;
    keys.reserve(custCds.size());
    for (int k : custCds)
        keys << QString::number(k);
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("UPDATE Customer SET CustLevel = ? WHERE CustCd = ANY (CAST(? AS integer[])) "
                                "RETURNING CustCd"),
                 QVariantList{level, QString(QLatin1Char('{') + keys.join(QLatin1Char(',')) + QLatin1Char('}'))},
                 &back))
        return WriteResult::Failed;
    *changed = back.recordCount();
    // Keys that no longer exist are passed over: three asked and one deleted gives `changed` 2 and
    // still Done. A key listed twice counts once.
    return *changed > 0 ? WriteResult::Done : WriteResult::Gone;
}
