/*
 * Reads, saves, deletes, lists and counts the rows of CarAccident. The insert, the update and the
 * single read take their columns from AccidentColumns(), so the values from AccidentValues fit the
 * places of the save without any mapping. Writes end in RETURNING, and the row that comes back
 * tells a change that happened from a record that is gone. The list query is composed separately:
 * its column list is written out by hand, and its filters are added only when set.
 */
#include "fleet/incidents/AccidentStore.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/stores/KeyedWrite.h"
#include "fleet/incidents/AccidentRecord.h"

namespace {

// A parameter's place: fault ratios are numeric, every other value goes as it is bound.
QString placeOf(const AccidentColumn& c) {
    // AccRateValue binds a ratio as text, and PostgreSQL does not turn a text parameter into
    // numeric by itself in an INSERT or UPDATE, hence the cast.
    return c.kind == AccKind::Rate ? QStringLiteral("?::numeric") : QStringLiteral("?");
}

QStringList columnNames(const char* prefix = "") {
    QStringList out;
    for (const AccidentColumn& c : AccidentColumns())
        out << QLatin1String(prefix) + QLatin1String(c.column);
    return out;
}

// The branch's name as the readers show it: the current one, "본사" without a branch.
const char kAgentName[] = "CASE WHEN A.AgentCd IS NULL THEN '본사' ELSE coalesce(G.AgentNm, '') END";

} // namespace

// Takes 46 parameters: the 45 values in table order, then the staff code for AdminCd. RegDt comes
// from the database's clock, so it has no place of its own.
QString AccidentInsertSql() {
    QStringList places;
    for (const AccidentColumn& c : AccidentColumns())
        places << placeOf(c);
    return QStringLiteral("INSERT INTO CarAccident (") + columnNames().join(QStringLiteral(", ")) +
           QStringLiteral(", AdminCd, RegDt) VALUES (") + places.join(QStringLiteral(", ")) +
           QStringLiteral(", ?, getdate()) RETURNING CarAcKey");
}

// Takes 47 parameters: the 45 values, the editing staff code, then the key. AdminCd and RegDt are
// left out, so who first registered the accident, and when, survives every edit.
QString AccidentUpdateSql() {
    QStringList sets;
    for (const AccidentColumn& c : AccidentColumns())
        sets << QLatin1String(c.column) + QStringLiteral(" = ") + placeOf(c);
    return QStringLiteral("UPDATE CarAccident SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(", UpdateAdminCd = ?, EditDt = getdate() WHERE CarAcKey = ? RETURNING CarAcKey");
}

WriteResult SaveAccident(const QVariantList& values, bool add, int key, int adminCd, int* newKey) {
    // The list is bound by position, so a wrong length would shift or starve the places. The list
    // that AccidentValues clears on a refused box is stopped here too.
    if (values.size() != AccidentColumns().size())
        return WriteResult::Failed;
    QVariantList params = values;
    // The staff code directly follows the values in both statements; the key is added after it for
    // the update only.
    params << adminCd;
    DbRecordset back;
    if (add) {
        if (!ExecSQL(AccidentInsertSql(), params, &back))
            return WriteResult::Failed;
        // `newKey` is written only when an insert returned its row; an update never touches it.
        if (newKey && back.recordCount() > 0)
            *newKey = back.cell(0, 0).toInt();
        return WriteResult::Done;
    }
    params << key;
    if (!ExecSQL(AccidentUpdateSql(), params, &back))
        return WriteResult::Failed;
    // An update that matches no row is no SQL error, so only the missing RETURNING row shows that
    // the accident was deleted meanwhile.
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

// `out` is filled only when the result is Done; on Gone or Failed it keeps what it held.
WriteResult ReadAccident(int key, AccidentStored* out) {
    // The branch's current name is called AgentName because the row's own AgentNm, the caption
    // saved with the accident, is selected as well. The joins are LEFT so that an accident without
    // a branch or an editor is still found.
    const QString sql =
        QStringLiteral("SELECT ") + columnNames("A.").join(QStringLiteral(", ")) + QStringLiteral(", ") +
        QString::fromUtf8(kAgentName) +
        QStringLiteral(" AS AgentName, "
                       "coalesce((SELECT trim(Value1) FROM BasicCode WHERE BasicCd = A.AcPaidType LIMIT 1), '') AS PaidTypeNm, "
                       "coalesce(to_char(A.RegDt, 'YYYY-MM-DD HH24:MI:SS'), '') AS RegText, "
                       "coalesce(to_char(A.EditDt, 'YYYY-MM-DD HH24:MI:SS'), '') AS EditText, "
                       "coalesce(R.AdminNm, '') AS RegName, coalesce(U.AdminNm, '') AS EditName "
                       "FROM CarAccident A LEFT JOIN Agent G ON G.AgentCd = A.AgentCd "
                       "LEFT JOIN Admin R ON R.AdminCd = A.AdminCd LEFT JOIN Admin U ON U.AdminCd = A.UpdateAdminCd "
                       "WHERE A.CarAcKey = ?");
    if (!OpenRs(sql, {key}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    // The answer sits in the shared gRs, which another query may replace, so everything is copied
    // out before returning. `values` keeps the order of AccidentColumns(), so AccidentColumnIndex
    // finds a column in it.
    AccidentStored r;
    for (const AccidentColumn& c : AccidentColumns())
        r.values << gRs.value(QString::fromLatin1(c.column));
    r.agentNm = gRs.text(u"AgentName").trimmed();
    r.paidTypeNm = gRs.text(u"PaidTypeNm").trimmed();
    r.regDt = gRs.text(u"RegText");
    r.editDt = gRs.text(u"EditText");
    r.adminNm = gRs.text(u"RegName").trimmed();
    r.updateAdminNm = gRs.text(u"EditName").trimmed();
    *out = r;
    return WriteResult::Done;
}

WriteResult DeleteAccident(int key) {
    // RETURNING yields the key of the deleted row; an answer without a row means there was nothing
    // left to delete.
    return RunKeyedWrite(QStringLiteral("DELETE FROM CarAccident WHERE CarAcKey = ? RETURNING CarAcKey"),
                         {key});
}

// The position of a name is the `field` of AccidentFilter. AccidentListQuery picks its column by
// that number, so a name added or moved here needs the same change in its `plain` table and in the
// cases 5 and 12.
QStringList AccidentSearchFields() {
    return {QStringLiteral("사고장소"),      QStringLiteral("사고내용"),       QStringLiteral("당사-차량번호"),
            QStringLiteral("당사-차량모델"), QStringLiteral("당사-고객성명"),  QStringLiteral("당사-전화번호"),
            QStringLiteral("당사-보험회사"), QStringLiteral("당사-접수번호"),  QStringLiteral("당사-정비공업사"),
            QStringLiteral("상대-차량번호"), QStringLiteral("상대-차량모델"),  QStringLiteral("상대-운전자명"),
            QStringLiteral("상대-전화번호"), QStringLiteral("상대-보험회사"),  QStringLiteral("상대-접수번호"),
            QStringLiteral("상대-정비공업사")};
}

// The search, the period, the status tab and the branch narrow the list together; each is skipped
// when it is not set.
ListQuery AccidentListQuery(const AccidentFilter& f) {
    ListQuery q;
    q.select = QStringLiteral(
                   "SELECT A.CarAcKey, A.OrderID, A.CustCd, A.AgentCd, "
                   "CASE A.AccStatus WHEN '0' THEN '접수' WHEN '1' THEN '완료' ELSE '보류' END AS AccStatusNm, "
                   "A.AccDt, replace(A.AccTime, '시:', '시 ') AS AccTime, A.AccArea, A.CarNo, A.CarNm, A.CustNm, ") +
               QString::fromUtf8(kAgentName) +
               QStringLiteral(
                   " AS AgentNm, A.TelNo, A.HTelNo, A.Damage1, A.Damage2, A.SgRate1, A.ExemptAmt1, A.InSuCorp, "
                   "A.InSuNo, A.InSuStaff, A.InSuStaffTelNo, A.InSuStaffFaxNo, A.InSuCarCorp, A.OtherCarNo, "
                   "A.OtherCarNm, A.OtherCustNm, A.OtherAgentNm, A.OtherTelNo, A.OtherHTelNo, A.OtherDamage1, "
                   "A.OtherDamage2, A.SgRate2, A.ExemptAmt2, A.OInSuCorp, A.OInSuNo, A.OInSuStaff, "
                   "A.OInSuStaffTelNo, A.OInSuStaffFaxNo, A.OInSuCarCorp, A.Remark, R.AdminNm, "
                   "to_char(A.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, U.AdminNm AS UpdateAdminNm, "
                   "to_char(A.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt "
                   "FROM CarAccident A LEFT JOIN Agent G ON G.AgentCd = A.AgentCd "
                   "LEFT JOIN Admin R ON R.AdminCd = A.AdminCd LEFT JOIN Admin U ON U.AdminCd = A.UpdateAdminCd");
    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        // Indexed by the search field. The two nullptr places, 5 and 12, are the phone searches,
        // which look in two columns each and are handled before the table is used.
        static const char* const plain[] = {"A.AccArea",   "A.Remark",     "A.CarNo",      "A.CarNm",
                                            "A.CustNm",    nullptr,        "A.InSuCorp",   "A.InSuNo",
                                            "A.InSuCarCorp", "A.OtherCarNo", "A.OtherCarNm", "A.OtherCustNm",
                                            nullptr,       "A.OInSuCorp",  "A.OInSuNo",    "A.OInSuCarCorp"};
        if (f.field == 5)
            q.addContainsDigits({QStringLiteral("A.TelNo"), QStringLiteral("A.HTelNo")}, text);
        else if (f.field == 12)
            q.addContainsDigits({QStringLiteral("A.OtherTelNo"), QStringLiteral("A.OtherHTelNo")}, text);
        else if (f.field >= 0 && f.field < 16 && plain[f.field])
            q.addContains({QLatin1String(plain[f.field])}, text);
    }
    // Both ends are needed: a period with only one valid date filters nothing.
    if (f.from.isValid() && f.to.isValid()) {
        // AccDt is stored as text, so its range is compared as text; RegDt and EditDt are
        // timestamps and take the other range.
        if (f.days == 1)
            q.addTextDayRange(QStringLiteral("A.AccDt"), f.from, f.to);
        else if (f.days == 2)
            q.addDayRange(QStringLiteral("A.RegDt"), f.from, f.to);
        else if (f.days == 3)
            q.addDayRange(QStringLiteral("A.EditDt"), f.from, f.to);
    }
    // Tab 1 asks for status '0', tab 2 for '1' and tab 3 for '2'; any other tab shows all.
    if (f.tab >= 1 && f.tab <= 3)
        q.add(QStringLiteral("A.AccStatus = ?"), {QString::number(f.tab - 1)});
    // Branch 0 sees every accident. For another branch, accidents without a branch drop out too,
    // since NULL equals nothing.
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("A.AgentCd = ?"), {f.userAgentCd});
    // Day and time sort as text, which follows the clock because the hour and minute are padded to
    // two digits. The key settles equal times, so the order stays the same from one query to the
    // next.
    q.order = QStringLiteral("A.AccDt DESC, A.AccTime DESC, A.CarAcKey DESC");
    return q;
}

// Counts the whole table in one pass, without the list's filters. A row with another status would
// count in the total alone.
QString AccidentCountsSql() {
    return QStringLiteral("SELECT count(*), count(*) FILTER (WHERE AccStatus = '0'), "
                          "count(*) FILTER (WHERE AccStatus = '1'), count(*) FILTER (WHERE AccStatus = '2') "
                          "FROM CarAccident");
}

AccidentCounts AccidentCountsOf(const DbRecordset& rs) {
    if (rs.recordCount() == 0)
        return {};
    // Relies on the column order of AccidentCountsSql: the total, then the statuses '0', '1' and
    // '2'.
    return {rs.cell(0, 0).toLongLong(), rs.cell(0, 1).toLongLong(), rs.cell(0, 2).toLongLong(),
            rs.cell(0, 3).toLongLong()};
}
