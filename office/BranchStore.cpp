/*
 * Reads, writes and lists the rows of table Agent. The reading functions open the shared recordset
 * gRs and copy what they need out of it, since the next query replaces its rows. Insert and update
 * take their columns from one list and their values from one builder, paired by position. Update
 * and delete hand RunKeyedWrite a statement that returns the key, while the totals and list
 * statements are built apart from running them.
 */
#include "office/BranchStore.h"

#include "core/db/DBConnect.h"
#include "core/settings/BranchUses.h"
#include "core/stores/KeyedWrite.h"

namespace {

// Blank text becomes a typed NULL, not ''. The list query relies on this: a zip code stored as ''
// would show there as "()".
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Paired by position with columnValues(): a column added here needs its value at the same place
// there, or the values land in the wrong columns.
const char* const kColumns[] = {"AgentNm",  "RePreNm",  "AgStatus", "TelNo1", "TelNo2", "ZipCode",
                                "Address1", "Address2", "Remark",   "FaxNo1", "FaxNo2"};

QVariantList columnValues(const BranchRecord& r) {
    return {textOrNull(r.agentNm),
            textOrNull(r.rePreNm),
            r.agStatus == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"),
            textOrNull(r.telNo1),
            textOrNull(r.telNo2),
            textOrNull(r.zipCode),
            textOrNull(r.address1),
            textOrNull(r.address2),
            textOrNull(r.remark),
            textOrNull(r.faxNo1),
            textOrNull(r.faxNo2)};
}

} // namespace

// *out is written only when the result is Done; Failed and Gone leave it as it was.
WriteResult ReadBranch(int agentCd, BranchRecord* out) {
    if (!OpenRs(
            QStringLiteral("SELECT AgentCd, AgentNm, RePreNm, AgStatus, ZipCode, Address1, Address2, FaxNo1, "
                           "FaxNo2, TelNo1, TelNo2, Remark, RegDt, EditDt FROM Agent WHERE AgentCd = ?"),
            {agentCd}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    // The braces below fill BranchRecord in the order its fields are declared, which is not the
    // order of the SELECT. Columns are fetched by name, so only the struct's order matters here.
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    *out = BranchRecord{gRs.value(u"AgentCd").toInt(),
                        t(u"AgentNm"),
                        t(u"RePreNm"),
                        t(u"AgStatus"),
                        t(u"TelNo1"),
                        t(u"TelNo2"),
                        t(u"FaxNo1"),
                        t(u"FaxNo2"),
                        t(u"ZipCode"),
                        t(u"Address1"),
                        t(u"Address2"),
                        t(u"Remark")};
    return WriteResult::Done;
}

// *exists is set only when the query ran; on false it must not be read.
bool BranchNameExists(const QString& name, bool* exists) {
    if (!OpenRs(QStringLiteral("SELECT AgentCd FROM Agent WHERE lower(trim(AgentNm)) = lower(?)"),
                {name.trimmed()}))
        return false;
    *exists = gRs.recordCount() > 0;
    return true;
}

// r.agentCd is ignored, as the new key comes from RETURNING. One mark is made per name, eleven
// here, and RegDt is set by the database's clock.
WriteResult InsertBranch(const BranchRecord& r, int* agentCd) {
    QStringList names;
    for (const char* c : kColumns)
        names << QLatin1String(c);
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO Agent (") + names.join(QStringLiteral(", ")) +
                     QStringLiteral(", RegDt) VALUES (") +
                     QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                     QStringLiteral(", getdate()) RETURNING AgentCd"),
                 columnValues(r), &back))
        return WriteResult::Failed;
    // A caller that has no use for the new key may pass null.
    if (agentCd)
        *agentCd = back.cell(0, 0).toInt();
    return WriteResult::Done;
}

WriteResult UpdateBranch(const BranchRecord& r) {
    QStringList sets;
    for (const char* c : kColumns)
        sets << QLatin1String(c) + QStringLiteral(" = ?");
    QVariantList params = columnValues(r);
    // The key goes last because its mark stands in the WHERE, after those of the SET list.
    params << r.agentCd;
    return RunKeyedWrite(QStringLiteral("UPDATE Agent SET ") + sets.join(QStringLiteral(", ")) +
                             QStringLiteral(", EditDt = getdate() WHERE AgentCd = ? RETURNING AgentCd"),
                         params);
}

WriteResult DeleteBranch(int agentCd) {
    // One statement: a branch that any listed column names is left alone (tables and columns come
    // from the fixed list, never from input).
    QString sql = QStringLiteral("DELETE FROM Agent WHERE AgentCd = ?");
    QVariantList params{agentCd};
    for (const BranchUse& use : BranchUses()) {
        // Each use adds one condition and one mark, so two uses make three parameters, all of them
        // the branch's key.
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(use.table, use.column);
        params << agentCd;
    }
    // The statement returns no key both when the branch is absent and when a use holds it.
    return RunKeyedWrite(sql + QStringLiteral(" RETURNING AgentCd"), params);
}

// A status that is NULL or neither '0' nor '1' counts in neither sum, so the two need not add up
// to the number of rows.
SqlStatement BranchTotalsStatement() {
    return {QStringLiteral("SELECT sum(CASE WHEN AgStatus = '0' THEN 1 ELSE 0 END) AS Active, "
                           "sum(CASE WHEN AgStatus = '1' THEN 1 ELSE 0 END) AS Stopped FROM Agent"),
            {}};
}

bool BranchTotalsFrom(DbRecordset rs, BranchTotals* out) {
    rs.moveFirst();
    // An aggregate without GROUP BY gives one row even over an empty table, with NULL sums, so an
    // empty table does not end here.
    if (rs.atEnd())
        return false;
    *out = {rs.text(u"Active"), rs.text(u"Stopped")};
    return true;
}

bool ReadBranchTotals(BranchTotals* out) {
    return OpenRs(BranchTotalsStatement().sql) && BranchTotalsFrom(gRs, out);
}

ListQuery BranchListQuery(const BranchFilter& f) {
    ListQuery q;
    // Joining text to NULL gives NULL in SQL, so each part of the address is guarded; otherwise
    // one missing part would blank the whole.
    q.select = QStringLiteral(
        "SELECT AgentCd, CASE AgStatus WHEN '0' THEN '거래중' WHEN '1' THEN '거래중지' ELSE '코드에러' END "
        "AS StatusNm, "
        "AgentNm, RePreNm, TelNo1, TelNo2, FaxNo1, FaxNo2, "
        "CASE WHEN ZipCode IS NULL THEN '' ELSE '(' || ZipCode || ')' END || coalesce(Address1, '') || "
        "coalesce(Address2, '') AS Address, Remark, "
        "to_char(RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, to_char(EditDt, 'YYYY-MM-DD HH24:MI:SS') AS "
        "EditDt, "
        "AgStatus FROM Agent");
    // The groups stand in the order of f.field, 0 to 4; moving one changes what a search choice
    // means.
    q.addSearch(f.field,
                {{{QStringLiteral("AgentNm")}},
                 {{QStringLiteral("RePreNm")}},
                 {{QStringLiteral("TelNo1"), QStringLiteral("TelNo2")}, true},
                 {{QStringLiteral("Address1"), QStringLiteral("Address2")}},
                 {{QStringLiteral("Remark")}}},
                f.text);
    if (f.days == 1)
        q.addDayRange(QStringLiteral("RegDt"), f.from, f.to);
    else if (f.days == 2)
        q.addDayRange(QStringLiteral("EditDt"), f.from, f.to);
    // The tab is one above the stored code: tab 1 asks for '0', tab 2 for '1'. Other tabs add no
    // condition.
    if (f.tab == 1 || f.tab == 2)
        q.add(QStringLiteral("AgStatus = ?"), {QString::number(f.tab - 1)});
    if (f.agentCd != 0)
        q.add(QStringLiteral("AgentCd = ?"), {f.agentCd});
    // AgentCd comes last so that branches alike in status, address and name keep a fixed order.
    q.order = QStringLiteral("AgStatus NULLS FIRST, Address1 NULLS FIRST, AgentNm NULLS FIRST, AgentCd");
    return q;
}
