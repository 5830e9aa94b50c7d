/*
 * Turns the list's filter into a query over TaxMst and reads the count and sums that go with it.
 * TaxListQuery fills one ListQuery with the columns, the conditions with their values, and the
 * order. TaxListSumsStatement then takes over that query's FROM part, WHERE text and parameters
 * and puts aggregates in place of the columns, so the totals cover the same rows as the list.
 * Column names come from fixed tables, picked by index.
 */
#include "money/tax/TaxListQuery.h"

#include "core/db/DBConnect.h"
#include "core/lists/PageCall.h"

namespace {

// CbSerch's fields in item order.
const char* const kSearchColumns[] = {"A.Tar_CorpNm", "A.Tar_OwnRegNo", "A.Tar_StraffNm", "A.Tar_Email",
                                      "A.BookNo",     "A.IndexNo",      "A.ETaxNo",       "A.Remark"};
// Paired by index with the types array in TaxListQuery; the two must change together.
const char* const kTypeColumns[] = {"A.TTaxType", "A.TVatType", "A.TPutType"};

// The columns stand in the order that TaxCol counts from 1: TaxNo is 1, ETaxNo 14, TaxCd 24. A
// column added or moved here needs that enum changed too.
const QString kSelect = QStringLiteral(
    "SELECT TaxNoText(A.BookNo, A.IndexNo) AS TaxNo, "
    "dbo.func_GetTaxCodeName('77', A.E_Tax_Status) AS E_Tax_StatusNm, 0 AS TaxKind, A.TMakeDt, "
    "A.Tar_CorpNm, dbo.orv_masked_jumin(A.Tar_OwnRegNo) AS Tar_OwnRegNo, A.Tar_RePreNm, NULL AS Blank, "
    "A.Tar_HTelNo, "
    "A.PutAmt, A.PutVatAmt, A.PutTAmt, "
    "CASE WHEN A.TPutType = '0' THEN '청구' ELSE '영수' END AS TPutTypeNm, A.ETaxNo, "
    "CASE WHEN A.AgentCd IS NULL THEN '본사' ELSE (SELECT G.AgentNm FROM Agent G WHERE G.AgentCd = "
    "A.AgentCd) "
    "END AS AgentNm, A.Tar_StraffNm, A.Tar_Email, A.Remark, "
    "(SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = A.AdminCd) AS AdminNm, "
    "to_char(A.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDtText, "
    "(SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = A.UpdateAdminCd) AS UpdateAdminNm, "
    "to_char(A.UpdateDt, 'YYYY-MM-DD HH24:MI:SS') AS UpdateDtText, A.TMakeType, A.TaxCd "
    "FROM TaxMst A");

} // namespace

ListQuery TaxListQuery(const TaxListFilter& f) {
    ListQuery q;
    q.select = kSelect;
    const QString text = f.text.trimmed();
    // An index outside the table adds no text condition instead of reading past the array.
    if (!text.isEmpty() && f.field >= 0 && f.field < int(std::size(kSearchColumns)))
        q.addContains({QString::fromLatin1(kSearchColumns[f.field])}, text);
    const int types[3] = {f.taxType, f.vatType, f.putType};
    for (int i = 0; i < 3; ++i) {
        // A taxType of 2 binds "1" to A.TTaxType; 0 adds nothing.
        if (types[i] > 0)
            q.add(QString::fromLatin1(kTypeColumns[i]) + QStringLiteral(" = ?"),
                  {QString::number(types[i] - 1)});
    }
    // The upper bound is the day after `to`, itself excluded: 2024-03-01 to 2024-03-31 binds
    // 2024-03-01 and 2024-04-01.
    if (f.days == 1) {
        // The issue day is "YYYY-MM-DD" text: bounds of the same form compare as the dates they spell.
        q.add(QStringLiteral("A.TMakeDt >= ? AND A.TMakeDt < ?"),
              {f.from.toString(QStringLiteral("yyyy-MM-dd")),
               f.to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
    } else if (f.days == 2) {
        q.addDayRange(QStringLiteral("A.RegDt"), f.from, f.to);
    } else if (f.days == 3) {
        q.addDayRange(QStringLiteral("A.UpdateDt"), f.from, f.to);
    }
    q.add(QStringLiteral("A.TMakeType = ?"), {QString::number(f.tab == 0 ? 0 : 1)});
    // The key comes last so that invoices equal in issue day and registration time keep a fixed
    // order.
    q.order = QStringLiteral("A.TMakeDt DESC, A.RegDt DESC, A.TaxCd DESC");
    return q;
}

SqlStatement TaxListSumsStatement(const ListQuery& q) {
    // Without matching rows sum() gives Null; coalesce makes it 0.
    return {QStringLiteral("SELECT count(*) AS Cnt, coalesce(sum(A.PutAmt), 0)::bigint AS PutAmt, "
                           "coalesce(sum(A.PutVatAmt), 0)::bigint AS PutVatAmt, "
                           "coalesce(sum(A.PutTAmt), 0)::bigint AS PutTAmt ") +
                q.fromPart() + q.whereText(),
            q.params};
}

TaxListSums TaxListSumsFrom(DbRecordset rs) {
    TaxListSums out;
    rs.moveFirst();
    if (rs.atEnd())
        return out;
    out.count = rs.value(u"Cnt").toLongLong();
    out.putAmt = rs.value(u"PutAmt").toLongLong();
    out.vatAmt = rs.value(u"PutVatAmt").toLongLong();
    out.totalAmt = rs.value(u"PutTAmt").toLongLong();
    return out;
}

bool ReadTaxListSums(const ListQuery& q, TaxListSums* out, DbError* error) {
    return ReadListTotals(TaxListSumsStatement(q), TaxListSumsFrom, out, error);
}
