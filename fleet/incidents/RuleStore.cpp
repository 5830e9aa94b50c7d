/*
 * Reads, checks, writes, deletes and lists the rows of CarRule. Single reads go through OpenRs and
 * leave their result in the shared gRs, so each must take its cells before the next OpenRs.
 * SaveRule ties the rest together in one transaction: it locks and weighs the rental, locks the
 * issue number, counts duplicates and then runs the statement from RuleWriteStatement. The list
 * side only builds SQL and parameters, and its column order is a contract with RuleListCol and
 * RuleCountsOf.
 */
#include "fleet/incidents/RuleStore.h"

#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "core/stores/KeyedWrite.h"
#include "fleet/incidents/RuleValues.h"
#include "fleet/status/CarAvailability.h"

// The names of the codes come from subqueries wrapped in coalesce, so a notice whose code is NULL
// or unknown is still read, with an empty name. `out` is written only on Done; after Failed or
// Gone it holds what it held before.
WriteResult ReadRule(int ruleKey, RuleRow* out) {
    if (!OpenRs(QStringLiteral(
                    "SELECT R.RuleKey, R.RuleStatus, R.OrderID, R.RuleDt, R.RuleTime, R.RuleBCd, R.RuleNo, R.RCarNo, "
                    "R.RCarNm, R.RuleCorp, R.RuleArea, R.RuleCorpTelNo, R.RuleCorpFaxNo, R.RuleLimitDt, R.RuleReqAmt, "
                    "R.PreRuleReqAmt, R.RuleInAmt, R.RuleInName, R.RulePayAmt, R.RuleProCd, R.RulePayType, "
                    "R.RuleAdminCd, R.RuleProDt, R.Remark, R.RuleInPaidDt, R.RuleNabuDt, R.RS_Dt, R.RE_Dt, R.RCustNm, "
                    "R.RAgentNm, R.RJuminNo, R.RTelNo, R.RAddress, "
                    "coalesce((SELECT Value1 FROM BasicCode WHERE BasicCd = R.RuleBCd), '') AS RuleBNm, "
                    "coalesce((SELECT Value1 FROM BasicCode WHERE BasicCd = R.RuleProCd), '') AS RuleProCdNm, "
                    "coalesce((SELECT Value1 FROM BasicCode WHERE BasicCd = R.RulePayType), '') AS RulePayTypeNm "
                    "FROM CarRule AS R WHERE R.RuleKey = ?"),
                {ruleKey}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    auto t = [](const char16_t* col) { return gRs.text(QStringView(col)).trimmed(); };
    // NULL and 0 stay apart here: an amount not entered comes back as nullopt, while a stored 0
    // comes back as 0.
    auto amount = [](const char16_t* col) -> std::optional<qint64> {
        const QVariant v = gRs.value(QStringView(col));
        if (v.isNull())
            return std::nullopt;
        return v.toLongLong();
    };
    RuleRow r;
    r.ruleKey = gRs.value(u"RuleKey").toInt();
    r.status = t(u"RuleStatus");
    r.orderId = t(u"OrderID");
    r.ruleDt = t(u"RuleDt");
    r.ruleTime = t(u"RuleTime");
    r.bCd = t(u"RuleBCd");
    r.bNm = t(u"RuleBNm");
    r.proCd = t(u"RuleProCd");
    r.proNm = t(u"RuleProCdNm");
    r.payType = t(u"RulePayType");
    r.payTypeNm = t(u"RulePayTypeNm");
    r.adminCd = t(u"RuleAdminCd");
    r.ruleNo = t(u"RuleNo");
    r.corp = t(u"RuleCorp");
    r.area = t(u"RuleArea");
    r.corpTel = t(u"RuleCorpTelNo");
    r.corpFax = t(u"RuleCorpFaxNo");
    r.limitDt = t(u"RuleLimitDt");
    r.proDt = t(u"RuleProDt");
    r.remark = t(u"Remark");
    r.inName = t(u"RuleInName");
    r.inPaidDt = t(u"RuleInPaidDt");
    r.nabuDt = t(u"RuleNabuDt");
    r.reqAmt = amount(u"RuleReqAmt");
    r.preReqAmt = amount(u"PreRuleReqAmt");
    r.inAmt = amount(u"RuleInAmt");
    r.payAmt = amount(u"RulePayAmt");
    r.sDt = t(u"RS_Dt");
    r.eDt = t(u"RE_Dt");
    r.carNo = t(u"RCarNo");
    r.carNm = t(u"RCarNm");
    r.custNm = t(u"RCustNm");
    r.agentNm = t(u"RAgentNm");
    r.juminNo = t(u"RJuminNo");
    r.telNo = t(u"RTelNo");
    r.address = t(u"RAddress");
    *out = r;
    return WriteResult::Done;
}

// The number is only read here and nothing reserves it, so two desks may be offered the same one;
// SaveRule settles that under its lock.
bool NextRuleNo(const QString& ruleDt, QString* out) {
    if (!OpenRs(QStringLiteral("SELECT dbo.NextRuleNo(?) AS RuleNo"), {ruleDt.trimmed()}) || gRs.atEnd())
        return false;
    *out = gRs.text(u"RuleNo");
    return true;
}

// Key 0 leaves no notice out in SaveRule's insert, where the new row has no key yet. An update
// passes its own key, or its own row would count as a duplicate. Callers must test for -1 before
// they take the result as a count.
int CountRuleNo(const QString& ruleNo, int exceptKey) {
    if (!OpenRs(QStringLiteral("SELECT count(*) AS Cnt FROM CarRule WHERE RuleNo = ? AND RuleKey <> ?"),
                {ruleNo.trimmed(), exceptKey}) ||
        gRs.atEnd())
        return -1;
    return gRs.value(u"Cnt").toInt();
}

// The first hash sets these locks apart from other uses of advisory locks, the second stands for
// the number. Two numbers with the same hash merely wait for each other. The trim matches
// CountRuleNo, so the text locked is the text counted.
std::pair<QString, QVariantList> RuleNumberLock(const QString& ruleNo) {
    return {QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('CarRule.RuleNo'), hashtext(?))"),
            {ruleNo.trimmed()}};
}

// The parameters must follow the question marks exactly, so both lists grow in one pass over the
// columns. RegDt and EditDt take getdate() and add no parameter: RuleStatus and EditDt alone would
// give "RuleStatus = ?, EditDt = getdate()" with one value. The column names go into the SQL as
// text and come from the fixed lists in RuleValues.
std::pair<QString, QVariantList> RuleWriteStatement(const QHash<QString, QVariant>& values, bool add, int ruleKey) {
    const QStringList& cols = add ? RuleInsertColumns() : RuleUpdateColumns();
    QVariantList params;
    QStringList parts;
    for (const QString& c : cols) {
        const bool serverTime = c == QLatin1String("RegDt") || c == QLatin1String("EditDt");
        if (!serverTime)
            params << values.value(c);
        if (add)
            parts << (serverTime ? QStringLiteral("getdate()") : QStringLiteral("?"));
        else
            parts << c + (serverTime ? QStringLiteral(" = getdate()") : QStringLiteral(" = ?"));
    }
    if (add)
        return {QStringLiteral("INSERT INTO CarRule (") + cols.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (") + parts.join(QStringLiteral(", ")) +
                    QStringLiteral(") RETURNING RuleKey"),
                params};
    // The key's question mark stands in the WHERE clause after all the SET parts, so its value
    // must be last.
    params << ruleKey;
    return {QStringLiteral("UPDATE CarRule SET ") + parts.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE RuleKey = ? RETURNING RuleKey"),
            params};
}

// The database decides whether the span covers the moment, on its own timestamps; the bounds
// copied to `out` are cut to the minute and serve the comparison and the texts in RuleRental. A
// NULL moment or a NULL span makes the test NULL, which coalesce turns into false.
bool ReadRuleRental(int orderId, const QDateTime& moment, bool lock, RuleRentalSpan* out) {
    *out = {};
    // The moment as a timestamp without a zone, as the span's bounds are; Null when there is none.
    const QVariant at = moment.isValid() ? QVariant(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                         : NullText();
    const QString span = RentalOutSpanSql(QStringLiteral("R"), QStringLiteral("getdate()"));
    // The moment's placeholder comes before the order's in the text, and the parameters keep that
    // order. The lock names R, the one table row that the save depends on.
    const QString sql = QStringLiteral(
        "SELECT R.OrderNo, S.Span IS NOT NULL AS IsOut, R.OrderStatus = '2' AS StillOut, "
        "to_char(lower(S.Span), 'YYYY-MM-DD HH24:MI') AS FromAt, to_char(upper(S.Span), 'YYYY-MM-DD HH24:MI') AS ToAt, "
        "to_char(dbo.func_RentTime(R.E_Dt, R.E_Time, R.E_Min), 'YYYY-MM-DD HH24:MI') AS PlannedEnd, "
        "to_char(dbo.func_RentTime(R.S_Dt, R.S_Time, R.S_Min), 'YYYY-MM-DD HH24:MI') AS PlannedStart, "
        "coalesce(S.Span @> CAST(? AS timestamp), false) AS Covers "
        "FROM RentOrder AS R CROSS JOIN LATERAL (SELECT %1 AS Span) AS S WHERE R.OrderID = ?")
        .arg(span) + (lock ? QStringLiteral(" FOR SHARE OF R") : QString());
    if (!OpenRs(sql, {at, orderId}))
        return false;
    // A missing contract is a successful read: `out` was reset above, so found stays false and
    // FitRuleRental answers Gone.
    if (gRs.atEnd())
        return true;
    // A bound that is NULL in the database arrives as empty text and becomes an invalid QDateTime,
    // which the header defines as no bound on that side.
    auto when = [](const char16_t* col) {
        return QDateTime::fromString(gRs.text(QStringView(col)).trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    out->found = true;
    out->orderNo = gRs.text(u"OrderNo").trimmed();
    out->out = gRs.value(u"IsOut").toBool();
    // The status alone is not enough: a rental without a span does not count as still out, so
    // stillOut implies out.
    out->stillOut = out->out && gRs.value(u"StillOut").toBool();
    if (out->out) {
        out->from = when(u"FromAt");
        out->to = when(u"ToAt");
    }
    if (out->stillOut)
        out->plannedEnd = when(u"PlannedEnd");
    if (!out->out)
        out->plannedStart = when(u"PlannedStart");
    out->covers = gRs.value(u"Covers").toBool();
    return true;
}

// Failed has two meanings, told apart by `refused`: if numberTaken is false and rental is Fits,
// the database failed; otherwise the save was turned down. It is cleared first so that an earlier
// refusal cannot be mistaken for this one.
WriteResult SaveRule(const QHash<QString, QVariant>& values, bool add, int ruleKey, bool duplicateAgreed,
                     RuleSaveRefusal* refused) {
    *refused = {};
    if (!add && ruleKey <= 0)
        return WriteResult::Gone;
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // The rental as stored now, held until the notice is: the letter names its renter.
    const QVariant order = values.value(QStringLiteral("OrderID"));
    // A notice without a rental skips the whole check and may be saved without a usable date or
    // time; with a rental, a missing moment is refused as NoMoment.
    if (!order.isNull() && order.isValid()) {
        const QDateTime moment = RuleMomentOfColumns(values.value(QStringLiteral("RuleDt")).toString(),
                                                     values.value(QStringLiteral("RuleTime")).toString());
        RuleRentalSpan span;
        // The lock is asked for here so that the rental weighed is still the same when the notice
        // is committed.
        if (!ReadRuleRental(order.toInt(), moment, true, &span))
            return WriteResult::Failed;
        const RuleRentalFit fit = FitRuleRental(moment, span);
        if (fit != RuleRentalFit::Fits) {
            refused->rental = fit;
            refused->moment = moment;
            refused->span = span;
            return WriteResult::Failed;
        }
    }
    const QString ruleNo = values.value(QStringLiteral("RuleNo")).toString().trimmed();
    if (!ruleNo.isEmpty()) {
        // The lock must come before the count. The other way round, two desks could both count 0
        // and then both write the number. It is taken even when the duplicate was agreed to, so
        // that another desk's count waits for this write.
        const auto lock = RuleNumberLock(ruleNo);
        if (!ExecSQL(lock.first, lock.second))
            return WriteResult::Failed;
        if (!duplicateAgreed) {
            const int others = CountRuleNo(ruleNo, add ? 0 : ruleKey);
            if (others < 0)
                return WriteResult::Failed;
            if (others > 0) {
                refused->numberTaken = true;
                return WriteResult::Failed;
            }
        }
    }
    const auto st = RuleWriteStatement(values, add, ruleKey);
    DbRecordset back;
    if (!ExecSQL(st.first, st.second, &back))
        return WriteResult::Failed;
    // The statement returns the key of the row it wrote, so an empty result means that the UPDATE
    // met no row.
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

WriteResult DeleteRule(int ruleKey) {
    return RunKeyedWrite(QStringLiteral("DELETE FROM CarRule WHERE RuleKey = ? RETURNING RuleKey"),
                         {ruleKey});
}

namespace {

// RuleListFilter::field indexes this array and RuleSearchCaptions alike, so both must keep one
// order: 1 is 발행번호 and searches R.RuleNo.
const char* const kSearchColumns[] = {"R.RCarNo",     "R.RuleNo",  "R.RuleCorp", "R.RuleArea", "R.RuleInName",
                                      "R.RCustNm",    "R.RTelNo",  "R.RJuminNo", "R.Remark"};

QString codeName(const char* column) {
    return QStringLiteral("coalesce((SELECT Value1 FROM BasicCode WHERE BasicCd = R.%1), '')")
        .arg(QLatin1String(column));
}

QString staffName(const char* column) {
    return QStringLiteral("(SELECT AdminNm FROM Admin WHERE AdminCd = R.%1)").arg(QLatin1String(column));
}

// Adds no condition for an invalid variant, for text that is not a number, or for 9999, so such a
// filter leaves the list unrestricted by that column.
void addCode(ListQuery* q, const char* column, const QVariant& code) {
    bool ok = false;
    const int c = code.toInt(&ok);
    if (code.isValid() && ok && c != 9999)
        q->add(QStringLiteral("R.%1 = ?").arg(QLatin1String(column)), {c});
}

} // namespace

const QStringList& RuleSearchCaptions() {
    static const QStringList captions = {
        QStringLiteral("차량번호"), QStringLiteral("발행번호"), QStringLiteral("발행기관"),
        QStringLiteral("위반장소"), QStringLiteral("입금자명"), QStringLiteral("고객성명"),
        QStringLiteral("전화번호"), QStringLiteral("주민번호"), QStringLiteral("비고사항")};
    return captions;
}

// The select order must match RuleListCol, which counts from 1: RCarNo is ninth and RuleColCarNo
// is 9. A column added or moved here shifts those after it, and the blank third column holds its
// place for the same reason.
ListQuery RuleListQuery(const RuleListFilter& f) {
    ListQuery q;
    q.select = QStringLiteral(
                   "SELECT R.RuleKey, R.OrderID, '' AS Blank, "
                   "CASE R.RuleStatus WHEN '0' THEN '접수' WHEN '1' THEN '처리' ELSE '미결' END AS StatusNm, "
                   "R.RuleDt, replace(R.RuleTime, '시:', '시 ') AS RuleTime, ") +
               codeName("RuleBCd") +
               QStringLiteral(" AS RuleBNm, R.RuleNo, R.RCarNo, R.RCarNm, R.RCustNm, R.RAgentNm, dbo.orv_masked_jumin(R.RJuminNo) AS RJuminNo, "
                              "R.RTelNo, R.RAddress, R.RuleCorp, R.RuleCorpTelNo, R.RuleCorpFaxNo, R.RuleArea, "
                              "R.RuleLimitDt, R.RuleReqAmt, R.PreRuleReqAmt, ") +
               staffName("RuleAdminCd") + QStringLiteral(" AS RuleAdminNm, R.RuleProDt, ") + codeName("RuleProCd") +
               QStringLiteral(" AS RuleProNm, R.RuleInPaidDt, R.RuleInAmt, R.RuleInName, R.RuleNabuDt, R.RulePayAmt, ") +
               codeName("RulePayType") + QStringLiteral(" AS RulePayTypeNm, R.Remark, ") + staffName("RegAdminCd") +
               QStringLiteral(" AS RegAdminNm, to_char(R.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, ") +
               staffName("UpdateAdminCd") +
               QStringLiteral(" AS UpdateAdminNm, to_char(R.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt "
                              "FROM CarRule AS R");
    const QString t = f.text.trimmed();
    if (!t.isEmpty() && f.field >= 0 && f.field < int(std::size(kSearchColumns)))
        q.addContains({QLatin1String(kSearchColumns[f.field])}, t);
    // The entries stand in the order of the day kinds 1 to 5 that RuleListFilter names.
    q.addDayKind(f.days,
                 {{QStringLiteral("R.RuleDt"), true},
                  {QStringLiteral("R.RuleLimitDt"), true},
                  {QStringLiteral("R.RuleProDt"), true},
                  {QStringLiteral("R.RegDt")},
                  {QStringLiteral("R.EditDt")}},
                 f.from, f.to);
    // The tabs are one ahead of the stored states, since 0 means all: tab 3 asks for status '2'.
    if (f.tab >= 1 && f.tab <= 3)
        q.add(QStringLiteral("R.RuleStatus = ?"), {QString::number(f.tab - 1)});
    addCode(&q, "RuleBCd", f.ruleType);
    addCode(&q, "RuleProCd", f.proType);
    addCode(&q, "RuleAdminCd", f.admin);
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("R.RAgentCd = ?"), {f.userAgentCd});
    // The key comes last to give notices of the same date and time a fixed order between reads.
    q.order = QStringLiteral("R.RuleDt DESC, R.RuleTime DESC, R.RuleKey DESC");
    return q;
}

// One scan gives all four figures. The total also counts rows whose status is NULL or something
// else, so it can exceed the sum of the three.
QString RuleCountsSql() {
    return QStringLiteral("SELECT count(*) AS AllCnt, count(*) FILTER (WHERE RuleStatus = '0') AS Cnt0, "
                          "count(*) FILTER (WHERE RuleStatus = '1') AS Cnt1, "
                          "count(*) FILTER (WHERE RuleStatus = '2') AS Cnt2 FROM CarRule");
}

RuleCounts RuleCountsOf(const DbRecordset& rs) {
    if (rs.recordCount() == 0)
        return {};
    // Cells are taken by position, so the order in RuleCountsSql and the order of the fields in
    // RuleCounts must change together.
    return {rs.cell(0, 0).toLongLong(), rs.cell(0, 1).toLongLong(), rs.cell(0, 2).toLongLong(),
            rs.cell(0, 3).toLongLong()};
}
