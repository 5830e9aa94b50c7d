/*
 * Supplies the long-term list with its data through SQL functions and a few direct queries.
 * LongListArgs turns the screen's filter into one positional list of fifteen values, and the page,
 * anchor and totals statements all take that same list, so they describe the same contracts.
 * ReadLongPayments then fetches the payments for the contracts of a page. The two filter lists are
 * read through the shared recordset gRs, the rest through recordsets of their own.
 */
#include "rental/lists/LongListStore.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/PageCall.h"

#include <QStringList>

namespace {

// Accepts numbers held as text too, blanks around them included. Anything that is no whole number
// switches the filter off instead of failing.
QVariant intOrNull(const QVariant& v) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return v.isValid() && !v.isNull() && ok ? QVariant(n) : NullInt();
}

// Ten texts, then five whole numbers.
QString argList() {
    // The positions count from 0 and must agree with the order in which LongListArgs appends its
    // values.
    return CastArgList(kLongArgs, {10, 11, 12, 13, 14});
}

// The search field of each combo position and its argument position (from 0).
constexpr int kFieldArg[] = {0, 2, 4, 1, 6, 7};

} // namespace

// Positions 0 to 9 are texts that start as NULL, so a filter that is not set stays off. Positions
// 10 to 14 are appended in the order model, customer type, billing day, branch, tab; swapping two
// of them would still run but filter by the wrong thing.
QVariantList LongListArgs(const LongListFilter& f) {
    QVariantList a;
    for (int i = 0; i < 10; ++i)
        a << NullText();
    const QString text = ListQuery::searchText(f.text);
    // An unknown field drops the search text altogether. Field 3, for example, writes to position
    // 1.
    if (!text.isEmpty() && f.field >= 0 && f.field < int(std::size(kFieldArg)))
        a[kFieldArg[f.field]] = text;
    a[8] = QString::number(f.year).rightJustified(4, QLatin1Char('0'));
    a << intOrNull(f.carSub) << intOrNull(f.custType) << intOrNull(f.payDay);
    // A branch user's own branch overrides the combo; only head office, with code 0, can choose.
    a << (f.agentCd != 0 ? QVariant(f.agentCd) : intOrNull(f.agentItem));
    a << f.tab;
    return a;
}

// The filter values come first and the page's own arguments after them. The order names the same
// two keys, SortDt and OrderID, that LongAnchorsStatement selects.
ListQuery LongPageQuery(const QVariantList& args, const PageRequest& page) {
    return PageCallQuery(QStringLiteral("SELECT c.* FROM sR_RentOrder_Long(") + argList() + PageCallArgs() +
                             QStringLiteral(") AS c"),
                         args, page, QStringLiteral("c.SortDt DESC, c.OrderID DESC"));
}

bool LongWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                      QVariantList* out) {
    return PageWindowParams(params, kLongArgs, LongPageQuery, from, forward, rows, out);
}

SqlStatement LongAnchorsStatement(const QVariantList& args, int every) {
    return PageAnchorsCall(QStringLiteral("SortDt, OrderID"), QStringLiteral("sR_RentOrder_Long_Anchors"),
                           argList(), args, every);
}

// Takes the filter arguments alone, as the count does not depend on the page.
SqlStatement LongTotalsStatement(const QVariantList& args) {
    return {QStringLiteral("SELECT * FROM sGet_RentOrder_Long_CTE(") + argList() + QLatin1Char(')'), args};
}

// Reads by position: count first, then the sum of rents. An answer without rows leaves both at 0.
LongTotals LongTotalsFrom(const DbRecordset& rs) {
    LongTotals out;
    if (rs.recordCount() > 0) {
        out.count = rs.cell(0, 0).toLongLong();
        out.orderMoney = rs.cell(0, 1).toLongLong();
    }
    return out;
}

bool ReadLongTotals(const QVariantList& args, LongTotals* out, DbError* error) {
    return ReadListTotals(LongTotalsStatement(args), LongTotalsFrom, out, error);
}

// The list is emptied first, so after a failure the caller holds no payments rather than those of
// an earlier page.
bool ReadLongPayments(const QList<int>& orderIds, int year, QList<LongPayment>* out, DbError* error) {
    out->clear();
    if (orderIds.isEmpty())
        return true;
    QStringList ids;
    for (int id : orderIds)
        ids << QString::number(id);
    DbRecordset rs;
    // The sum takes pay type '1' alone, but the latest day is taken over all pay types, so a month
    // with other items only comes back with a day and an amount of 0.
    const QString sql = QStringLiteral(
        "SELECT OrderID, left(LReqMonth, 7) AS PayMonth, max(PaidDt) AS PPaidDt, "
        "coalesce(sum(CASE WHEN PayType = '1' THEN coalesce(PaidAmt, 0) ELSE 0 END), 0)::bigint AS TPaidAmt "
        "FROM OrderPayment WHERE OrderID = ANY (CAST(? AS integer[])) AND LReqMonth IS NOT NULL "
        "AND left(LReqMonth, 4) = ? AND dbo.orv_ymd(replace(PaidDt, '-', '')) IS NOT NULL "
        "GROUP BY left(LReqMonth, 7), OrderID ORDER BY OrderID, PayMonth");
    // The ids travel as one array text such as "{12,15,20}", so the statement has a single
    // placeholder however many contracts there are. The year is padded to four digits because it
    // is compared with the first four characters of a text.
    const QVariantList params{QString(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')),
                              QString::number(year).rightJustified(4, QLatin1Char('0'))};
    if (!ListRead(sql, params, &rs, error))
        return false;
    for (int r = 0; r < rs.recordCount(); ++r)
        out->append({rs.cell(r, 0).toInt(), rs.cell(r, 1).toString(), rs.cell(r, 2).toString(),
                     rs.cell(r, 3).toLongLong()});
    return true;
}

// CarSubID follows the name in the order so that models with equal names keep a fixed sequence.
bool ReadLongModels(QList<QPair<int, QString>>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY CarSubNm, CarSubID")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.text(u"CarSubID").toInt(), gRs.text(u"CarSubNm").trimmed()});
    return true;
}

// Grouping gives one entry for a day that many customers share; NULL and 0 mean that no day is set
// and are left out.
bool ReadLongPayDays(QList<int>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT LPayDt FROM Customer WHERE CusStatus = '1' AND LPayDt IS NOT NULL AND "
                               "LPayDt <> 0 GROUP BY LPayDt ORDER BY LPayDt")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append(gRs.text(u"LPayDt").trimmed().toInt());
    return true;
}
