/*
 * Reads, sums and writes rows of CompanyTrade. TradeListQuery builds the list, ReadTrades runs it,
 * and SumTradeRows adds up the rows by column position. The writes turn the dialog's texts into
 * bound values through one helper, whose order both the INSERT and the UPDATE follow.
 * FirstBadTradeAmount belongs before a save, because the writes themselves store an unreadable
 * amount as Null.
 */
#include "money/partners/CompanyTradeStore.h"

#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "core/stores/KeyedWrite.h"
#include "money/partners/TradeAmounts.h"

namespace {

// SumTradeRows finds the amounts by position: UnitAmt must stay at index 4 and the other five
// directly behind it, up to DelayAmt at 9.
const QString kTradeColumns = QStringLiteral(
    "SELECT P.CTradeCd, to_char(P.TradeDt, 'YYYY-MM-DD') AS TradeDt, "
    "CASE WHEN P.TradeCd IS NULL THEN '' ELSE coalesce((SELECT B.Value1 FROM BasicCode AS B "
    "WHERE B.BasicCd = P.TradeCd LIMIT 1), '') END AS TradeCdNm, "
    "P.TradeRemark, P.UnitAmt, P.TCnt, P.TAmt, P.TVAmt, P.InAmt, P.DelayAmt, "
    "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.AdminCd) AS AdminNm, "
    "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
    "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
    "to_char(P.UpdateDt, 'YYYY-MM-DD HH24:MI:SS') AS UpdateDt "
    "FROM CompanyTrade AS P");

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// The Null carries the 64-bit type, so that it is bound as a number. A text that is no number ends
// as Null just like an empty one.
QVariant amountOrNull(const QString& text) {
    const std::optional<qint64> n = TradeBoxNumber(text);
    return n ? QVariant(*n) : QVariant(QMetaType::fromType<qint64>());
}

QVariant codeOrNull(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : NullInt();
}

// Nine values in the order of the statements: TradeDt, TradeCd, the six amounts, TradeRemark. A
// column added here must take the same place in InsertTrade and UpdateTrade.
QVariantList values(const TradeInput& in) {
    QVariantList p;
    p << (in.tradeDt.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QDate>())
                                          : QVariant(QDate::fromString(in.tradeDt.trimmed(), Qt::ISODate)))
      << codeOrNull(in.itemCd);
    for (const QString& a : in.amounts)
        p << amountOrNull(a);
    p << textOrNull(in.remark);
    return p;
}

} // namespace

ListQuery TradeListQuery(const TradeFilter& f) {
    ListQuery q;
    q.select = kTradeColumns;
    if (f.corpCd != 0)
        q.add(QStringLiteral("P.CorpCd = ?"), {f.corpCd});
    if (!f.text.trimmed().isEmpty())
        q.addContains({QStringLiteral("P.TradeRemark")}, f.text.trimmed());
    // Unlike the other filters, the day range is added every time, so `from` and `to` must be set.
    q.addDayRange(QStringLiteral("P.TradeDt"), f.from, f.to);
    if (f.itemCd != 0)
        q.add(QStringLiteral("P.TradeCd = ?"), {f.itemCd});
    q.order = QStringLiteral("P.TradeDt, P.CTradeCd");
    return q;
}

bool ReadTrades(const TradeFilter& f, DbRecordset* rows) {
    const ListQuery q = TradeListQuery(f);
    if (!OpenRs(q.sql(), q.params))
        return false;
    *rows = std::move(gRs);
    // After the move the content of gRs is unspecified; clearing it leaves the shared recordset
    // empty for the next reader.
    gRs.clear();
    return true;
}

// Takes rows laid out as ReadTrades gives them: k = 2 reads cell 6, TAmt. A row of ReadTrade does
// not fit, since TradeCd stands at index 2 there and moves the amounts up by one.
TradeSums SumTradeRows(const DbRecordset& rows) {
    TradeSums s;
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int k = 0; k < 6; ++k)
            s.sum[k] += rows.cell(r, 4 + k).toLongLong();
    return s;
}

WriteResult ReadTrade(int tradeCd, DbRecordset* row) {
    if (!OpenRs(QStringLiteral("SELECT P.CTradeCd, to_char(P.TradeDt, 'YYYY-MM-DD') AS TradeDt, P.TradeCd, "
                               "CASE WHEN P.TradeCd IS NULL THEN '' ELSE coalesce((SELECT B.Value1 FROM BasicCode "
                               "AS B WHERE B.BasicCd = P.TradeCd LIMIT 1), '') END AS TradeCdNm, "
                               "P.TradeRemark, P.UnitAmt, P.TCnt, P.TAmt, P.TVAmt, P.InAmt, P.DelayAmt "
                               "FROM CompanyTrade AS P WHERE P.CTradeCd = ?"),
                {tradeCd}))
        return WriteResult::Failed;
    if (gRs.recordCount() == 0)
        return WriteResult::Gone;
    *row = std::move(gRs);
    gRs.clear();
    row->moveFirst();
    return WriteResult::Done;
}

// Empty boxes pass, as they are stored as Null. With "12", "" and "x" in the first three boxes the
// answer is 2.
int FirstBadTradeAmount(const TradeInput& in) {
    for (int k = 0; k < 6; ++k)
        if (!in.amounts[k].trimmed().isEmpty() && !TradeBoxNumber(in.amounts[k]))
            return k;
    return -1;
}

WriteResult InsertTrade(const TradeInput& in, int adminCd, int* tradeCd) {
    QVariantList p{codeOrNull(in.corpCd)};
    // Streaming a list into a list appends its elements, so this makes 1 + 9 + 1 = 11 values for
    // the 11 marks; RegDt takes the server's time.
    p << values(in) << adminCd;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO CompanyTrade (CorpCd, TradeDt, TradeCd, UnitAmt, TCnt, TAmt, TVAmt, "
                                "InAmt, DelayAmt, TradeRemark, AdminCd, RegDt) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate()) RETURNING CTradeCd"),
                 p, &back))
        return WriteResult::Failed;
    back.moveFirst();
    if (tradeCd)
        *tradeCd = back.value(0).toInt();
    return WriteResult::Done;
}

WriteResult UpdateTrade(int tradeCd, const TradeInput& in, int adminCd) {
    QVariantList p = values(in);
    // The user and then the key follow the nine values, as in the statement. The partner in
    // `in.corpCd` is not written.
    p << adminCd << tradeCd;
    return RunKeyedWrite(
        QStringLiteral("UPDATE CompanyTrade SET TradeDt = ?, TradeCd = ?, UnitAmt = ?, TCnt = ?, TAmt = ?, "
                       "TVAmt = ?, InAmt = ?, DelayAmt = ?, TradeRemark = ?, UpdateAdminCd = ?, "
                       "UpdateDt = getdate() WHERE CTradeCd = ? RETURNING CTradeCd"),
        p);
}

WriteResult DeleteTrade(int tradeCd) {
    // RETURNING gives back the key of a deleted row and nothing when there was none, which is how
    // Gone is told from Done.
    return RunKeyedWrite(QStringLiteral("DELETE FROM CompanyTrade WHERE CTradeCd = ? RETURNING CTradeCd"),
                         {tradeCd});
}
