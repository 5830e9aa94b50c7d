/*
 * Reads the payment list and its totals through two database functions that share their leading
 * arguments, and deletes single payments. PaymentListArgs turns the screen's filter into those
 * arguments; ReadPaymentTotals uses them unchanged, while PaymentPageQuery adds five more that
 * choose the rows. PaymentWindowParams takes a finished parameter list and aims it at another
 * stretch of rows.
 */
#include "money/PaymentListStore.h"

#include "core/DBConnect.h"
#include "core/DbRecordset.h"
#include "widgets/ListScreen.h"

#include <climits>

namespace {

// A Null that keeps its type, so an unused text argument differs from an empty text.
QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant nullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}
// Zero stays 0; Null and text that is no whole number become a Null integer.
QVariant intOrNull(const QVariant& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return !v.isNull() && ok ? QVariant(n) : nullInt();
}

// The arguments as the functions take them: 14 texts, 2 whole numbers, a text, 2 whole numbers.
QString argList() {
    QStringList parts;
    for (int i = 0; i < kPaymentArgs; ++i) {
        // Counted from 0: 14 is the method, 15 the item, 17 the branch and 18 the collector. The
        // tab at 16 goes as text. This must stay in step with the order in PaymentListArgs.
        const bool number = i == 14 || i == 15 || i == 17 || i == 18;
        parts << (number ? QStringLiteral("CAST(? AS integer)") : QStringLiteral("CAST(? AS text)"));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QVariantList PaymentListArgs(const PaymentFilter& f) {
    QVariantList a;
    const QString text = ListQuery::withoutNul(f.text.trimmed());
    // Eight places, one for each search field, with the text in the chosen one: field 2 gives two
    // Nulls, the text, then five Nulls.
    for (int i = 0; i < 8; ++i)
        a << (!text.isEmpty() && f.field == i ? QVariant(text) : nullText());
    const QString from = f.from.toString(QStringLiteral("yyyyMMdd"));
    const QString to = f.to.toString(QStringLiteral("yyyyMMdd"));
    // Three from/to pairs, one for each kind of date. With days 2 the middle pair is filled; with
    // 0 all six are Null.
    for (int kind = 1; kind <= 3; ++kind) {
        a << (f.days == kind ? QVariant(from) : nullText());
        a << (f.days == kind ? QVariant(to) : nullText());
    }
    a << intOrNull(f.method);
    // The screen counts items from 1 and the function from 0, so 1 goes as 0 and 17 as 16.
    // Anything outside goes as Null.
    a << (f.item >= 1 && f.item <= 17 ? QVariant(f.item - 1) : nullInt());
    a << (f.tab >= 1 && f.tab <= 4 ? QVariant(QString::number(f.tab)) : nullText());
    // A user's own agent replaces whatever branch the filter holds.
    a << (f.userAgent != 0 ? QVariant(f.userAgent) : intOrNull(f.branch));
    a << intOrNull(f.collector);
    return a;
}

ListQuery PaymentPageQuery(const QVariantList& args, const PageRequest& page) {
    ListQuery q;
    q.select = QStringLiteral("SELECT p.* FROM sR_Payment_CTE(") + argList() +
               QStringLiteral(", CAST(? AS integer), CAST(? AS integer), CAST(? AS text), CAST(? AS integer), "
                              "CAST(? AS integer)) AS p");
    q.params = args;
    // Clamped as 64-bit values first, because the int casts below would otherwise cut off larger
    // row numbers.
    const qint64 first = qBound<qint64>(0, page.first, qint64(INT_MAX));
    const qint64 last = qBound<qint64>(-1, page.last, qint64(INT_MAX));
    q.params << int(first) << int(last);
    // Seeking needs a direction and both key values; otherwise Null, Null and 0 are sent.
    const bool seek = page.seekDir != 0 && page.seekFrom.size() == 2;
    q.params << (seek ? QVariant(page.seekFrom[0].toString()) : nullText());
    q.params << (seek ? page.seekFrom[1] : nullInt());
    q.params << (seek ? page.seekDir : 0);
    // OrderPayID settles the order of payments with an equal PaidDt, so rows keep their places
    // between pages.
    q.order = QStringLiteral("p.PaidDt DESC, p.OrderPayID DESC");
    return q;
}

bool PaymentWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                         QVariantList* out) {
    // An empty start is allowed going forward, where it means the top of the list; going backward
    // there must be a row to start from.
    if (params.size() != kPaymentArgs + 5 || rows <= 0 || (from.isEmpty() && !forward) ||
        (!from.isEmpty() && from.size() != 2))
        return false;
    // Asks for rows 1 to `rows`, counted from the seek position. The old five window values are
    // dropped and built anew.
    PageRequest page{1, rows, 0, {}};
    if (!from.isEmpty()) {
        page.seekDir = forward ? 1 : -1;
        page.seekFrom = from;
    }
    *out = PaymentPageQuery(params.mid(0, kPaymentArgs), page).params;
    return true;
}

bool ReadPaymentTotals(const QVariantList& args, PaymentTotals* out, DbError* error) {
    *out = {};
    DbRecordset rs;
    if (!ListRead(QStringLiteral("SELECT * FROM sGet_Payment_CTE(") + argList() + QLatin1Char(')'), args, &rs, error))
        return false;
    // No row counts as success, with the totals left at zero.
    if (rs.recordCount() == 0)
        return true;
    out->total = rs.cell(0, 0).toLongLong();
    out->paidCnt = rs.cell(0, 1).toLongLong();
    out->paidAmt = rs.cell(0, 2).toLongLong();
    out->gapCnt = rs.cell(0, 3).toLongLong();
    out->gapAmt = rs.cell(0, 4).toLongLong();
    return true;
}

WriteResult DeletePaymentWithCashLine(int orderPayId, const QVariant& cashCd) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // The cash-book line first, as the payment names it; then the payment. Both or neither.
    bool ok = false;
    // A Null or blank CashCd does not parse, so the payment is deleted without a cash line.
    const int cash = cashCd.toString().trimmed().toInt(&ok);
    if (ok && !ExecSQL(QStringLiteral("DELETE FROM CashPayment WHERE CashCd = ?"), {cash}))
        return WriteResult::Failed;
    DbRecordset back;
    // RETURNING gives back the deleted key, so an empty answer means the payment was not there.
    if (!ExecSQL(QStringLiteral("DELETE FROM OrderPayment WHERE OrderPayID = ? RETURNING OrderPayID"), {orderPayId},
                 &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone; // the transaction rolls back: a cash line is never left alone
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}
