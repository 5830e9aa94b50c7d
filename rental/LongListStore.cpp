/*
 * Builds the queries of the long-rental list and reads its totals, monthly payments, car models
 * and payment days. LongListArgs lays out the filter as kLongArgs values by position, shared by
 * the page and totals queries; LongPageQuery appends five paging values, which LongWindowParams
 * recalculates for a move from a given row. Totals and payments are read into local record sets,
 * while the model and payment-day readers go through the shared gRs and so replace what it held.
 */
#include "rental/LongListStore.h"

#include "core/DBConnect.h"
#include "core/DbRecordset.h"
#include "widgets/ListScreen.h"

#include <QStringList>
#include <climits>

namespace {

QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant nullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}
// Accepts a number or its text, with spaces around it. Invalid, null or non-numeric input becomes
// a typed null, while 0 stays 0.
QVariant intOrNull(const QVariant& v) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return v.isValid() && !v.isNull() && ok ? QVariant(n) : nullInt();
}

// Ten texts, then five whole numbers.
QString argList() {
    QStringList parts;
    for (int i = 0; i < kLongArgs; ++i)
        parts << (i < 10 ? QStringLiteral("CAST(? AS text)") : QStringLiteral("CAST(? AS integer)"));
    return parts.join(QStringLiteral(", "));
}

// The search field of each combo position and its argument position (from 0).
constexpr int kFieldArg[] = {0, 2, 4, 1, 6, 7};

} // namespace

// Positions 0 to 9 are texts and 10 to 14 whole numbers. Positions 3, 5 and 9 are never filled
// here but must be present, because everything after them is bound by position.
QVariantList LongListArgs(const LongListFilter& f) {
    QVariantList a;
    for (int i = 0; i < 10; ++i)
        a << nullText();
    const QString text = ListQuery::withoutNul(f.text.trimmed());
    // The combo position is translated by the table, not used directly: field 2 goes to argument 4
    // and field 3 to argument 1. A field outside the table sets no search.
    if (!text.isEmpty() && f.field >= 0 && f.field < int(std::size(kFieldArg)))
        a[kFieldArg[f.field]] = text;
    // Padded to four digits because the argument is text: 987 becomes "0987".
    a[8] = QString::number(f.year).rightJustified(4, QLatin1Char('0'));
    a << intOrNull(f.carSub) << intOrNull(f.custType) << intOrNull(f.payDay);
    // A nonzero agentCd overrides the chosen item.
    a << (f.agentCd != 0 ? QVariant(f.agentCd) : intOrNull(f.agentItem));
    a << f.tab;
    return a;
}

ListQuery LongPageQuery(const QVariantList& args, const PageRequest& page) {
    ListQuery q;
    q.select = QStringLiteral("SELECT c.* FROM sR_RentOrder_Long(") + argList() +
               QStringLiteral(", CAST(? AS integer), CAST(? AS integer), CAST(? AS text), CAST(? AS integer), "
                              "CAST(? AS integer)) AS c");
    q.params = args;
    q.params << int(qBound<qint64>(0, page.first, qint64(INT_MAX)))
             << int(qBound<qint64>(-1, page.last, qint64(INT_MAX)));
    // A seek needs a direction and exactly two values; otherwise both are sent as nulls with
    // direction 0, and the row bounds alone choose the page.
    const bool seek = page.seekDir != 0 && page.seekFrom.size() == 2;
    q.params << (seek ? QVariant(page.seekFrom[0].toString()) : nullText());
    q.params << (seek ? page.seekFrom[1] : nullInt());
    q.params << (seek ? page.seekDir : 0);
    q.order = QStringLiteral("c.SortDt DESC, c.OrderID DESC");
    return q;
}

// Keeps the first kLongArgs values and rebuilds the last five, so the filter stays the same while
// scrolling. With 30 rows forward from a pair they become 1, 30, the pair and 1; without a pair,
// only forward is allowed.
bool LongWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                      QVariantList* out) {
    if (params.size() != kLongArgs + 5 || rows <= 0 || (from.isEmpty() && !forward) ||
        (!from.isEmpty() && from.size() != 2))
        return false;
    PageRequest page{1, rows, 0, {}};
    if (!from.isEmpty()) {
        page.seekDir = forward ? 1 : -1;
        page.seekFrom = from;
    }
    *out = LongPageQuery(params.mid(0, kLongArgs), page).params;
    return true;
}

bool ReadLongTotals(const QVariantList& args, LongTotals* out, DbError* error) {
    *out = {};
    DbRecordset rs;
    // The columns are read by position, so the function must return the count first and the order
    // money second.
    if (!ListRead(QStringLiteral("SELECT * FROM sGet_RentOrder_Long_CTE(") + argList() + QLatin1Char(')'), args, &rs,
                  error))
        return false;
    if (rs.recordCount() > 0) {
        out->count = rs.cell(0, 0).toLongLong();
        out->orderMoney = rs.cell(0, 1).toLongLong();
    }
    return true;
}

bool ReadLongPayments(const QList<int>& orderIds, int year, QList<LongPayment>* out, DbError* error) {
    out->clear();
    // With no contracts on the page there is nothing to ask, and the empty list counts as success.
    if (orderIds.isEmpty())
        return true;
    // The ids become one array text such as {3,7,12}, so the statement keeps a single parameter
    // however many contracts there are.
    QStringList ids;
    for (int id : orderIds)
        ids << QString::number(id);
    DbRecordset rs;
    // Gives one row per contract and month. Only PayType '1' adds to the sum, but the latest
    // PaidDt is taken over all types, so a month with other types alone still appears, with amount
    // 0.
    const QString sql = QStringLiteral(
        "SELECT OrderID, left(LReqMonth, 7) AS PayMonth, max(PaidDt) AS PPaidDt, "
        "coalesce(sum(CASE WHEN PayType = '1' THEN coalesce(PaidAmt, 0) ELSE 0 END), 0)::bigint AS TPaidAmt "
        "FROM OrderPayment WHERE OrderID = ANY (CAST(? AS integer[])) AND LReqMonth IS NOT NULL "
        "AND left(LReqMonth, 4) = ? AND dbo.orv_ymd(replace(PaidDt, '-', '')) IS NOT NULL "
        "GROUP BY left(LReqMonth, 7), OrderID ORDER BY OrderID, PayMonth");
    const QVariantList params{QString(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')),
                              QString::number(year).rightJustified(4, QLatin1Char('0'))};
    if (!ListRead(sql, params, &rs, error))
        return false;
    for (int r = 0; r < rs.recordCount(); ++r)
        out->append({rs.cell(r, 0).toInt(), rs.cell(r, 1).toString(), rs.cell(r, 2).toString(),
                     rs.cell(r, 3).toLongLong()});
    return true;
}

bool ReadLongModels(QList<QPair<int, QString>>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY CarSubNm, CarSubID")))
        return false;
    // The loop walks the shared gRs, so nothing inside it may open another query there.
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.text(u"CarSubID").toInt(), gRs.text(u"CarSubNm").trimmed()});
    return true;
}

bool ReadLongPayDays(QList<int>* out) {
    out->clear();
    // Grouping lists each payment day once, however many customers share it; null and 0 are left
    // out.
    if (!OpenRs(QStringLiteral("SELECT LPayDt FROM Customer WHERE CusStatus = '1' AND LPayDt IS NOT NULL AND "
                               "LPayDt <> 0 GROUP BY LPayDt ORDER BY LPayDt")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append(gRs.text(u"LPayDt").trimmed().toInt());
    return true;
}
