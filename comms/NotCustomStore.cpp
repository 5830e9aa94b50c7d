/*
 * Builds and runs the statements that look up, save, list, count and delete entries of
 * CIDNotCustom. Single look-ups and saves go through OpenRs and read their answer from the shared
 * gRs, copying what they need before returning, so a caller must not count on an earlier result in
 * gRs. The list functions run nothing themselves: they hand out SQL with its values, and the order
 * and number of those values must match the placeholders. Blank texts become typed Nulls on the
 * way in, and results come back trimmed.
 */
#include "comms/NotCustomStore.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"

namespace {

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

QVariant sessionCode(int code) {
    return code == 0 ? NullInt() : QVariant(code);
}

// Unlike sessionCode, this keeps zero: "0" gives 0, while an empty text or "abc" gives Null.
QVariant lineCode(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NullInt();
    bool ok = false;
    const int n = t.toInt(&ok);
    // A line that ReadCidArgs read holds a number here; anything else cannot name a user.
    return ok ? QVariant(n) : NullInt();
}

// The values follow the field order of NotCustomRecord, since this fills the struct by position. A
// new field there needs its place here and its column in firstRow's SELECT.
NotCustomRecord recordOf(const DbRecordset& rs) {
    return {rs.text(u"CustNotCd").trimmed(), rs.text(u"CustNm").trimmed(),  rs.text(u"CustSNm").trimmed(),
            rs.text(u"PhoneNo1").trimmed(),  rs.text(u"PhoneNo2").trimmed(), rs.text(u"Remark").trimmed()};
}

// Takes the function's arguments in the order phone, code, branch. An empty return has two causes,
// and `failed` tells them apart: true when the query failed, false when no row matched.
std::optional<NotCustomRecord> firstRow(const QVariantList& params, bool* failed) {
    const bool ok = OpenRs(QStringLiteral("SELECT CustNotCd, CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark "
                                          "FROM sGet_CIDCheckNotCustom(?, ?, ?)"),
                           params);
    if (failed)
        *failed = !ok;
    if (!ok || gRs.recordCount() == 0)
        return std::nullopt;
    gRs.moveTo(0);
    return recordOf(gRs);
}

} // namespace

NotCustomSaver SessionNotCustomSaver() {
    return {sessionCode(gAdminCd), sessionCode(gAgentCd)};
}

NotCustomSaver LineNotCustomSaver(const QString& adminCd, const QString& agentCd) {
    return {lineCode(adminCd), lineCode(agentCd)};
}

SqlStatement NotCustomSaveCall(const NotCustomRecord& r, bool insert, const NotCustomSaver& saver) {
    // The placeholders are filled by position: the code first for an update, then five texts, user
    // and branch. That makes 7 values for the insert and 8 for the update, matching the question
    // marks below.
    QVariantList params;
    if (!insert)
        params << textOrNull(r.custNotCd);
    params << textOrNull(r.custNm) << textOrNull(r.custSNm) << textOrNull(r.phoneNo1) << textOrNull(r.phoneNo2)
           << textOrNull(r.remark) << (saver.adminCd.isNull() ? NullInt() : saver.adminCd)
           << (saver.agentCd.isNull() ? NullInt() : saver.agentCd);
    return {insert ? QStringLiteral("SELECT sI_CIDCheckNotCustom(?, ?, ?, ?, ?, ?, ?) AS Result")
                   : QStringLiteral("SELECT sU_CIDCheckNotCustom(?, ?, ?, ?, ?, ?, ?, ?) AS Result"),
            params};
}

WriteResult SaveNotCustom(const NotCustomRecord& record, bool insert, const NotCustomSaver& saver, QString* newCode) {
    const SqlStatement call = NotCustomSaveCall(record, insert, saver);
    if (!OpenRs(call.sql, call.params))
        return WriteResult::Failed;
    if (gRs.recordCount() == 0)
        return WriteResult::Failed;
    gRs.moveTo(0);
    // The two functions answer differently in the same column: the insert returns the new code as
    // text, the update a number that is above zero when a row was changed.
    if (insert) {
        if (newCode)
            *newCode = gRs.text(u"Result").trimmed();
        return WriteResult::Done;
    }
    return gRs.value(u"Result").toInt() > 0 ? WriteResult::Done : WriteResult::Gone;
}

std::optional<NotCustomRecord> GetNotCustom(const QString& code, const QVariant& agent, bool* failed) {
    // A blank code is answered without a query and counts as not found, so `failed` is cleared.
    if (code.trimmed().isEmpty()) {
        if (failed)
            *failed = false;
        return std::nullopt;
    }
    return firstRow({NullText(), code.trimmed(), agent.isNull() ? NullInt() : agent}, failed);
}

std::optional<NotCustomRecord> FindNotCustomByPhone(const QString& phone, bool* failed) {
    // The number goes out with just its outer blanks removed; matching by digits is left to the
    // database function.
    return firstRow({phone.trimmed(), NullText(), NullInt()}, failed);
}

SqlStatement NotCustomListCall(const QString& name, const QString& phone, const QString& remark, const QDate& from,
                               const QDate& to) {
    const QString day = QStringLiteral("yyyyMMdd");
    return {QStringLiteral("SELECT CustNotCd, CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark, RegDt "
                           "FROM sR_CIDNotCustom(?, ?, ?, ?, ?)"),
            {textOrNull(name), textOrNull(phone), textOrNull(remark), from.toString(day), to.toString(day)}};
}

namespace {

// The five filter values come first in each parameter list of the windowed list. This count must
// agree with NotCustomListArgs and with the casts in listCast.
constexpr int kListArgs = 5;

// The casts give each placeholder a type, so the server can resolve the function even when a value
// is Null.
const QString& listCast() {
    static const QString cast = QStringLiteral(
        "CAST(? AS text), CAST(? AS text), CAST(? AS text), CAST(? AS text), CAST(? AS text)");
    return cast;
}

} // namespace

QVariantList NotCustomListArgs(const NotCustomListFilter& f) {
    const QString day = QStringLiteral("yyyyMMdd");
    QVariantList a{NullText(), NullText(), NullText(), f.from.toString(day), f.to.toString(day)};
    const QString text = ListQuery::searchText(f.text);
    // The combo's order (phone, name, remark) is not the arguments' (name, phone, remark).
    static const int argOfField[3] = {1, 0, 2};
    // For field 0 and the text "0101", argOfField gives 1, so the values are Null, "0101", Null
    // and the two days. A field outside 0 to 2 leaves all three Null, which lists without a text
    // filter.
    if (!text.isEmpty() && f.field >= 0 && f.field < 3)
        a[argOfField[f.field]] = text;
    return a;
}

ListQuery NotCustomListQuery(const QVariantList& args) {
    ListQuery q;
    q.select = QStringLiteral("SELECT N.CustNotCd, N.CustNm, N.CustSNm, N.PhoneNo1, N.PhoneNo2, N.Remark, "
                              "to_char(N.RegDt, 'YYYY-MM-DD HH24:MI:SS') FROM sR_CIDNotCustom(") +
               listCast() + QStringLiteral(", CAST(? AS text), CAST(? AS text), CAST(? AS integer)) AS N");
    q.params = args;
    // Three places follow the five filters: the edge row's time key, its code and the row count.
    // They start as Null and NotCustomWindowParams fills them by index.
    q.params << NullText() << NullText() << NullInt();
    // The code settles the order of rows with the same registration time. An edge row is named by
    // these same two values, so a change of order must also be made in the window, count and
    // anchor calls.
    q.order = QStringLiteral("N.RegDtKey DESC, N.CustNotCd DESC");
    // The lambdas hold their own copy of the arguments, so they stay usable after this function
    // returns. `before` is either empty, sent as two Nulls, or exactly the time key and the code;
    // any other size is refused before the outputs are touched.
    q.counter = [args](const QVariantList& before, QString* sql, QVariantList* params) {
        if (args.size() != kListArgs || (!before.isEmpty() && before.size() != 2))
            return false;
        *sql = QStringLiteral("SELECT Cnt FROM sR_CIDNotCustom_Count(") + listCast() +
               QStringLiteral(", CAST(? AS text), CAST(? AS text))");
        *params = args;
        if (before.isEmpty())
            *params << NullText() << NullText();
        else
            *params << before[0].toString() << before[1].toString().trimmed();
        return true;
    };
    q.anchors = [args](int every, QString* sql, QVariantList* params) {
        // A step of zero or less is refused here and never reaches the database.
        if (args.size() != kListArgs || every <= 0)
            return false;
        *sql = QStringLiteral("SELECT RegDtKey, CustNotCd FROM sR_CIDNotCustom_Anchors(") + listCast() +
               QStringLiteral(", CAST(? AS integer))");
        *params = args;
        *params << every;
        return true;
    };
    return q;
}

// Expects the eight values of NotCustomListQuery and writes `out` only when all the sizes fit. An
// empty `from` leaves places 5 and 6 as they are in `params`. The sign of the last value carries
// the direction: 50 rows forward send 50, backward -50.
bool NotCustomWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                           QVariantList* out) {
    if (params.size() != kListArgs + 3 || rows <= 0 || (!from.isEmpty() && from.size() != 2))
        return false;
    *out = params;
    if (!from.isEmpty()) {
        (*out)[kListArgs] = from[0].toString();
        (*out)[kListArgs + 1] = from[1].toString().trimmed();
    }
    (*out)[kListArgs + 2] = forward ? rows : -rows;
    return true;
}

// The day is a half-open range, from midnight up to but not including the next midnight, so a time
// late in the evening still counts. NotCustomTotalsFrom reads the columns by position, total
// first.
SqlStatement NotCustomTotalsStatement() {
    // Today's numbers through the order's index; the total counts every row.
    return {QStringLiteral("SELECT (SELECT count(*) FROM CIDNotCustom) AS TCnt, "
                           "(SELECT count(*) FROM CIDNotCustom WHERE RegDt >= CAST(getdate() AS date) "
                           "AND RegDt < CAST(getdate() AS date) + 1) AS DCnt"),
            {}};
}

bool NotCustomTotalsFrom(const DbRecordset& rs, NotCustomTotals* out) {
    // Without a row, `out` keeps its earlier numbers.
    if (rs.recordCount() == 0)
        return false;
    out->total = rs.cell(0, 0).toLongLong();
    out->today = rs.cell(0, 1).toLongLong();
    return true;
}

WriteResult DeleteNotCustom(const QString& code) {
    DbRecordset back;
    // bpchar without a length: a longer text is compared whole, never cut to 13 characters.
    if (!ExecSQL(QStringLiteral("WITH gone AS (DELETE FROM CIDNotCustom WHERE CustNotCd = CAST(? AS bpchar) "
                                "RETURNING 1) SELECT count(*) AS Deleted FROM gone"),
                 {code.trimmed()}, &back))
        return WriteResult::Failed;
    // The count comes back as one row even when nothing was deleted, so zero in it, and not a
    // missing row, is the usual sign of Gone.
    return back.recordCount() > 0 && back.cell(0, 0).toInt() > 0 ? WriteResult::Done : WriteResult::Gone;
}
