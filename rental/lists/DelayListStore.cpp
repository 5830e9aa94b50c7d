/*
 * Turns the unpaid list's filter into one positional argument list and builds the page, anchor and
 * totals calls around it. The same list feeds all three, so rows, anchors and sums follow the same
 * filters. Its order and length must therefore match the casts and the database functions'
 * parameters.
 */
#include "rental/lists/DelayListStore.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/PageCall.h"

namespace {

// 17 texts, then the branch.
QString argList() {
    return CastArgList(kDelayArgs, {17});
}

} // namespace

// Eight search slots, four from/to pairs, the tab and the branch make 8 + 8 + 1 + 1 = 18 values,
// which must equal kDelayArgs.
QVariantList DelayListArgs(const DelayFilter& f) {
    QVariantList a;
    AppendSearchArgs(&a, ListQuery::searchText(f.text), f.field, 8);
    // A period with either end unset is no period: every pair stays NULL.
    AppendPeriodArgs(&a, f.from.isValid() && f.to.isValid() ? f.days : 0, f.from, f.to, 4);
    a << (f.tab >= 1 && f.tab <= 4 ? QVariant(QString::number(f.tab)) : NullText());
    // The user's own branch overrides the chosen one; without it, an unset or non-numeric choice
    // becomes NULL.
    if (f.agentCd != 0) {
        a << f.agentCd;
    } else {
        bool ok = false;
        const int item = f.agentItem.isValid() && !f.agentItem.isNull() ? f.agentItem.toInt(&ok) : 0;
        a << (ok ? QVariant(item) : NullInt());
    }
    return a;
}

ListQuery DelayPageQuery(const QVariantList& args, const PageRequest& page) {
    // OrderID breaks ties between equal SortKey values; the anchors name the same two columns in
    // the same order, so keep them in step.
    return PageCallQuery(
        QStringLiteral(
            "SELECT d.OrderID, d.OrderStatus, d.RentType, d.CustCd, d.OrderNm, d.TelNo, d.HTelNo, d.RentDt, "
            "d.RentTime, d.CarSubNm, d.CarNo, d.TotalAmt, d.OrderMoney, d.OverMoney, d.PaidAmt, d.DelayAmt, "
            "d.ChgGapAmt, d.OrderRate, dbo.orv_masked_jumin(d.JuminNo) AS JuminNo, d.Address, d.Remark, d.GaCarNo, d.AgentNm, d.RegAdminNm, "
            "d.RegDt, d.UpdateAdminNm, d.EditDt FROM sR_PayDelayAmt_CTE(") +
            argList() + PageCallArgs() + QStringLiteral(") AS d"),
        args, page, QStringLiteral("d.SortKey, d.OrderID"));
}

bool DelayWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                       QVariantList* out) {
    return PageWindowParams(params, kDelayArgs, DelayPageQuery, from, forward, rows, out);
}

SqlStatement DelayAnchorsStatement(const QVariantList& args, int every) {
    return PageAnchorsCall(QStringLiteral("SortKey, OrderID"), QStringLiteral("sR_PayDelayAmt_Anchors"),
                           argList(), args, every);
}

SqlStatement DelayTotalsStatement(const QVariantList& args) {
    return {QStringLiteral("SELECT TCnt, DelayTAmt FROM sGet_PayDelayAmt_CTE(") + argList() + QLatin1Char(')'), args};
}

bool DelayTotalsFrom(const DbRecordset& rs, DelayTotals* out) {
    *out = {};
    if (rs.recordCount() == 0)
        return false;
    out->count = rs.cell(0, 0).toLongLong();
    out->amount = rs.cell(0, 1).toLongLong();
    return true;
}

bool ReadDelayTotals(const QVariantList& args, DelayTotals* out, bool* gotRow, DbError* error) {
    *gotRow = false;
    // gotRow turns true only inside the callback, so zero totals from an answer without a row can
    // be told from real zeros.
    return ReadListTotals(
        DelayTotalsStatement(args),
        [gotRow](const DbRecordset& rs) {
            DelayTotals t;
            *gotRow = DelayTotalsFrom(rs, &t);
            return t;
        },
        out, error);
}
