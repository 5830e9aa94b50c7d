/*
 * Turns the filters of the payment list into 19 positional values and builds the SQL that takes
 * them: a page of rows, the anchor rows for paging and the totals. The three statements share one
 * argument list, so the totals and the pages answer to the same filter. PaymentListArgs comes
 * first, and the order in which it appends the values must match the casts in argList.
 */
#include "money/received/PaymentListStore.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/PageCall.h"

namespace {

// A null, or a value that does not read as a whole number, gives a database NULL, so that filter
// is off; the text "12" gives 12.
QVariant intOrNull(const QVariant& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return !v.isNull() && ok ? QVariant(n) : NullInt();
}

// The arguments as the functions take them: 14 texts, 2 whole numbers, a text, 2 whole numbers.
QString argList() {
    // Positions count from 0: 14 and 15 are method and item, 17 and 18 branch and collector; the
    // tab at 16 stays text.
    return CastArgList(kPaymentArgs, {14, 15, 17, 18});
}

} // namespace

QVariantList PaymentListArgs(const PaymentFilter& f) {
    QVariantList a;
    AppendSearchArgs(&a, ListQuery::searchText(f.text), f.field, 8);
    AppendPeriodArgs(&a, f.days, f.from, f.to, 3);
    a << intOrNull(f.method);
    // Position 0 is the combo's caption, so position 1 sends 0 and position 17 sends 16; anything
    // outside 1 to 17 sends NULL.
    a << (f.item >= 1 && f.item <= 17 ? QVariant(f.item - 1) : NullInt());
    a << (f.tab >= 1 && f.tab <= 4 ? QVariant(QString::number(f.tab)) : NullText());
    a << (f.userAgent != 0 ? QVariant(f.userAgent) : intOrNull(f.branch));
    a << intOrNull(f.collector);
    return a;
}

// The key after the payment day gives payments of the same day a fixed order, which the paging
// needs to resume at an exact row. PaymentAnchorsStatement names the same two columns in the same
// order.
ListQuery PaymentPageQuery(const QVariantList& args, const PageRequest& page) {
    // The page function's columns in its order; a resident number masked as every list shows it (a
    // business number stays whole).
    return PageCallQuery(
        QStringLiteral("SELECT p.OrderPayID, p.OrderID, p.Blank, p.RentTypeNm, p.PaidDt, p.CarSubNm, p.CarNo, "
                       "p.RentPeriod, p.RenterNm, p.PayTypeNm, p.PaidTypeNm, p.PaidAmt, "
                       "dbo.orv_masked_jumin(p.RegNo) AS RegNo, p.TelNo, p.HTelNo, p.TaxBookNo, p.GaCarNo, p.AgentNm, "
                       "p.Remark, p.RegAdminNm, p.RegDt, p.UpdateAdminNm, p.EditDt, p.CashCd, p.SgCheck, p.PayType "
                       "FROM sR_Payment_CTE(") +
            argList() + PageCallArgs() + QStringLiteral(") AS p"),
        args, page, QStringLiteral("p.PaidDt DESC, p.OrderPayID DESC"));
}

bool PaymentWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                         QVariantList* out) {
    return PageWindowParams(params, kPaymentArgs, PaymentPageQuery, from, forward, rows, out);
}

SqlStatement PaymentAnchorsStatement(const QVariantList& args, int every) {
    return PageAnchorsCall(QStringLiteral("PaidDt, OrderPayID"), QStringLiteral("sR_Payment_Anchors"),
                           argList(), args, every);
}

SqlStatement PaymentTotalsStatement(const QVariantList& args) {
    return {QStringLiteral("SELECT * FROM sGet_Payment_CTE(") + argList() + QLatin1Char(')'), args};
}

PaymentTotals PaymentTotalsFrom(const DbRecordset& rs) {
    PaymentTotals out;
    // An answer without a row leaves all the totals at zero.
    if (rs.recordCount() == 0)
        return out;
    out.total = rs.cell(0, 0).toLongLong();
    out.paidCnt = rs.cell(0, 1).toLongLong();
    out.paidAmt = rs.cell(0, 2).toLongLong();
    out.gapCnt = rs.cell(0, 3).toLongLong();
    out.gapAmt = rs.cell(0, 4).toLongLong();
    return out;
}

bool ReadPaymentTotals(const QVariantList& args, PaymentTotals* out, DbError* error) {
    return ReadListTotals(PaymentTotalsStatement(args), PaymentTotalsFrom, out, error);
}
