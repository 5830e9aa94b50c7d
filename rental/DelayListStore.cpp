/*
 * Prepares the arguments and queries of the delayed-payment list: a page of rows, a window before
 * or after a given row, and the totals. DelayListArgs turns the filter into kDelayArgs values
 * bound by position, and the page and totals functions take them in the same order. DelayPageQuery
 * adds five paging values, the only ones DelayWindowParams recalculates. A changed argument
 * therefore has to be changed in argList() and in both SQL functions.
 */
#include "rental/DelayListStore.h"

#include "core/DBConnect.h"
#include "core/DbRecordset.h"
#include "widgets/ListScreen.h"

#include <climits>

namespace {

// A null that keeps its text type, so an unused filter still holds its place in the argument list.
QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant nullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}

// 17 texts, then the branch.
QString argList() {
    QStringList parts;
    for (int i = 0; i < kDelayArgs; ++i)
        parts << (i < 17 ? QStringLiteral("CAST(? AS text)") : QStringLiteral("CAST(? AS integer)"));
    return parts.join(QStringLiteral(", "));
}

} // namespace

QVariantList DelayListArgs(const DelayFilter& f) {
    QVariantList a;
    const QString text = ListQuery::withoutNul(f.text.trimmed());
    // Fills at most one of positions 0 to 7; blank text or a field outside that range leaves all
    // eight null.
    for (int i = 0; i < 8; ++i)
        a << (!text.isEmpty() && f.field == i ? QVariant(text) : nullText());
    const QString from = f.from.toString(QStringLiteral("yyyyMMdd"));
    const QString to = f.to.toString(QStringLiteral("yyyyMMdd"));
    // Each date kind owns a pair from position 8 on: kind 3 fills 12 and 13. Both dates must be
    // valid, otherwise the pair stays null.
    for (int kind = 1; kind <= 4; ++kind) {
        const bool on = f.days == kind && f.from.isValid() && f.to.isValid();
        a << (on ? QVariant(from) : nullText());
        a << (on ? QVariant(to) : nullText());
    }
    a << (f.tab >= 1 && f.tab <= 4 ? QVariant(QString::number(f.tab)) : nullText());
    // A nonzero agentCd wins over the chosen item. Without one, ok stays false for a missing or
    // non-numeric item, which yields a typed null.
    if (f.agentCd != 0) {
        a << f.agentCd;
    } else {
        bool ok = false;
        const int item = f.agentItem.isValid() && !f.agentItem.isNull() ? f.agentItem.toInt(&ok) : 0;
        a << (ok ? QVariant(item) : nullInt());
    }
    return a;
}

ListQuery DelayPageQuery(const QVariantList& args, const PageRequest& page) {
    ListQuery q;
    q.select = QStringLiteral(
                   "SELECT d.OrderID, d.OrderStatus, d.RentType, d.CustCd, d.OrderNm, d.TelNo, d.HTelNo, d.RentDt, "
                   "d.RentTime, d.CarSubNm, d.CarNo, d.TotalAmt, d.OrderMoney, d.OverMoney, d.PaidAmt, d.DelayAmt, "
                   "d.ChgGapAmt, d.OrderRate, d.JuminNo, d.Address, d.Remark, d.GaCarNo, d.AgentNm, d.RegAdminNm, "
                   "d.RegDt, d.UpdateAdminNm, d.EditDt FROM sR_PayDelayAmt_CTE(") +
               argList() +
               QStringLiteral(", CAST(? AS integer), CAST(? AS integer), CAST(? AS text), CAST(? AS integer), "
                              "CAST(? AS integer)) AS d");
    q.params = args;
    // Clamped while still 64-bit, so the later narrowing to int cannot overflow.
    const qint64 first = qBound<qint64>(0, page.first, qint64(INT_MAX));
    const qint64 last = qBound<qint64>(-1, page.last, qint64(INT_MAX));
    q.params << int(first) << int(last);
    const bool seek = page.seekDir != 0 && page.seekFrom.size() == 2;
    q.params << (seek && !page.seekFrom[0].isNull() ? QVariant(page.seekFrom[0].toString()) : nullText());
    q.params << (seek ? QVariant(page.seekFrom[1].toInt()) : nullInt());
    q.params << (seek ? page.seekDir : 0);
    // OrderID settles ties on SortKey, so rows with equal keys keep a fixed order between pages.
    q.order = QStringLiteral("d.SortKey, d.OrderID");
    return q;
}

// Going backward needs a starting pair; going forward without one starts at the top. With 50 rows
// backward the five paging values are 1, 50, the pair and -1.
bool DelayWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                       QVariantList* out) {
    if (params.size() != kDelayArgs + 5 || rows <= 0 || (from.isEmpty() && !forward) ||
        (!from.isEmpty() && from.size() != 2))
        return false;
    PageRequest page{1, rows, 0, {}};
    if (!from.isEmpty()) {
        page.seekDir = forward ? 1 : -1;
        page.seekFrom = from;
    }
    *out = DelayPageQuery(params.mid(0, kDelayArgs), page).params;
    return true;
}

// False means the read failed. A read without a row returns true with gotRow false and the totals
// at zero.
bool ReadDelayTotals(const QVariantList& args, DelayTotals* out, bool* gotRow, DbError* error) {
    *out = {};
    *gotRow = false;
    DbRecordset rs;
    if (!ListRead(QStringLiteral("SELECT TCnt, DelayTAmt FROM sGet_PayDelayAmt_CTE(") + argList() + QLatin1Char(')'),
                  args, &rs, error))
        return false;
    if (rs.recordCount() == 0)
        return true;
    *gotRow = true;
    out->count = rs.cell(0, 0).toLongLong();
    out->amount = rs.cell(0, 1).toLongLong();
    return true;
}
