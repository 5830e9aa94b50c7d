/*
 * Supplies the contract list with its rows, counters and search values, and deletes single
 * contracts. RentListArgs turns the filter into 35 positional values, which the row, count and
 * anchor functions all receive, each followed by a few values of its own. RentWindowParams later
 * rewrites three of those trailing values to move through the list. The positions are thus shared
 * by castList, RentListArgs, RentListQuery and RentWindowParams and have to change together.
 * Counters and search values are read through the shared recordset gRs.
 */
#include "rental/lists/RentListStore.h"

#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "core/db/DbRecordset.h"

#include <QLocale>

namespace {


// An unset choice and a value that is no number both become NULL, which leaves the filter off.
QVariant intOrNull(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return NullInt();
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? QVariant(n) : NullInt();
}

QVariant textOrNull(const QString& s) {
    const QString t = ListQuery::withoutNul(s.trimmed());
    return t.isEmpty() ? NullText() : QVariant(t);
}

// Counts positions from 1, while RentListArgs counts from 0: integers 25 to 28 and 33 to 35 here
// are a[24] to a[27] and a[32] to a[34] there.
QString castList() {
    QStringList parts;
    for (int i = 1; i <= kRentListArgs; ++i) {
        const bool number = (i >= 25 && i <= 28) || (i >= 33 && i <= 35);
        parts << (number ? QStringLiteral("CAST(? AS integer)") : QStringLiteral("CAST(? AS text)"));
    }
    return parts.join(QStringLiteral(", "));
}

// In the column order of RentCountersStatement, so one index serves the counter and its caption.
const char16_t* const kPrefixes[10] = {u"전체현황 : ", u"반납예정 : ", u"금일배차 : ", u"금일반납 : ", u"운 행 중 : ",
                                       u"반납처리 : ", u"대여완료 : ", u"대여취소 : ", u"미수건수 : ", u"미수금액 : "};

} // namespace

QVariantList RentListArgs(const RentListFilter& f) {
    QVariantList a;
    for (int i = 0; i < kRentListArgs; ++i)
        a << ((i >= 24 && i <= 27) || i >= 32 ? NullInt() : NullText());
    // The search text, cut as every list cuts it: the name's pairs and the strpos read it per row.
    const QString cut = ListQuery::searchText(f.text);
    const QVariant text = cut.isEmpty() ? NullText() : QVariant(cut);
    // The field number is itself the argument position, so one search text fills one of the first
    // 14 slots and the others stay NULL.
    if (f.field >= 0 && f.field < 14)
        a[f.field] = text;
    // Kinds 0 to 3 fill their pair of days as eight digits; kind 4 is not offered here.
    if (f.days >= 0 && f.days <= 3 && f.from.isValid() && f.to.isValid()) {
        // Kind 2, for example, fills a[18] and a[19].
        a[14 + 2 * f.days] = f.from.toString(QStringLiteral("yyyyMMdd"));
        a[15 + 2 * f.days] = f.to.toString(QStringLiteral("yyyyMMdd"));
    }
    a[24] = intOrNull(f.carType);
    a[25] = intOrNull(f.carSub);
    a[26] = intOrNull(f.outAdmin);
    a[27] = intOrNull(f.backAdmin);
    a[28] = textOrNull(f.insuCorp);
    a[29] = textOrNull(f.garage);
    a[30] = textOrNull(f.helper);
    if (f.rentType.isValid() && !f.rentType.isNull() && f.rentType.toInt() >= 0 && f.rentType.toInt() <= 4)
        a[31] = QString::number(f.rentType.toInt());
    // A user's own branch takes precedence over the combo's choice.
    a[32] = f.agentCd != 0 ? QVariant(f.agentCd) : intOrNull(f.agentItem);
    // A tab outside 0 to 4 is moved to the nearest valid one.
    a[33] = qBound(0, f.tab, 4);
    bool ok = false;
    const int style = f.dateStyle.trimmed().toInt(&ok);
    a[34] = ok ? QVariant(style) : NullInt();
    return a;
}

QVariant RentCounterAgent(int agentCd) {
    return agentCd != 0 ? QVariant(agentCd) : NullInt();
}

// The 35 filter values are followed by four more: sort key, OrderID, row count and today, at
// positions 35 to 38. The first three start as NULL and are what RentWindowParams replaces. Today
// is passed in so that rows, count and anchors agree on the day.
ListQuery RentListQuery(const QVariantList& args, const QDate& today) {
    ListQuery q;
    q.select = QStringLiteral(
                   "SELECT R.OrderID, R.RentTypeWord, R.OrderNo, R.OrderStatusNm, R.CarTypeNm, R.CarSubNm, R.CarNo, "
                   "R.StartDt, R.OrderPeriod, R.EndDt, R.OrderNm, R.TelNo, R.HTelNo, R.InDtText, R.RentTimeText, "
                   "R.OutDtText, R.InSuYear, R.InArea, R.OutArea, R.TotalAmt, R.OrderMoney, R.OverMoney, R.PaidAmt, "
                   "R.DelayAmt, R.ChgGapAmt, R.OrderRate, R.AgentNm, R.GaCarNo, R.PiCarNo, R.InSuCorp, R.InSuNo, "
                   "R.InSuStaff, R.InSuCarCorp, R.InSuStaffTelNo, R.InSuStaffFaxNo, R.InSuCarNm, R.SgRate, "
                   "R.SgInPayDt, R.SgAdminNm, R.ChangeTypeNm, R.FuelTypeNm, R.Remark, dbo.orv_masked_jumin(R.JuminNo) AS JuminNo, R.Address, "
                   "R.UseTxt1, R.UseTxt2, R.RegAdminNm, R.RegDt, R.UpdateAdminNm, R.EditDt, R.OrderStatus, "
                   "R.SgCheck, R.PaidMark FROM sR_RentOrder(") +
               castList() +
               QStringLiteral(", CAST(? AS text), CAST(? AS integer), CAST(? AS integer), CAST(? AS date)) AS R");
    q.params = args;
    q.params << NullText() << NullInt() << NullInt() << today;
    // The two sort keys are the same pair that the anchors select and that a window starts from.
    q.order = QStringLiteral("R.SortKey DESC, R.OrderID DESC");
    // The count and the anchors under the same 35 arguments, on the tables alone.
    q.counter = [args, today](const QVariantList& before, QString* sql, QVariantList* params) {
        // `before` is either empty, for the whole list, or the pair of sort key and OrderID of one
        // row. Any other size is refused before the outputs are touched.
        if (args.size() != kRentListArgs || (!before.isEmpty() && before.size() != 2))
            return false;
        *sql = QStringLiteral("SELECT Cnt FROM sR_RentOrder_Count(") + castList() +
               QStringLiteral(", CAST(? AS text), CAST(? AS integer), CAST(? AS date))");
        *params = args;
        if (before.isEmpty())
            *params << NullText() << NullInt();
        else
            *params << (before[0].isNull() ? QString() : before[0].toString()) << before[1].toInt();
        *params << today;
        return true;
    };
    q.anchors = [args, today](int every, QString* sql, QVariantList* params) {
        // A step of 0 or less cannot space out anchors and is refused.
        if (args.size() != kRentListArgs || every <= 0)
            return false;
        *sql = QStringLiteral("SELECT SortKey, OrderID FROM sR_RentOrder_Anchors(") + castList() +
               QStringLiteral(", CAST(? AS integer), CAST(? AS date))");
        *params = args;
        *params << every << today;
        return true;
    };
    return q;
}

// `params` must be the full list of 39 values from RentListQuery. With `from` empty, the two key
// positions keep what `params` holds, which is NULL in a fresh query.
bool RentWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                      QVariantList* out) {
    if (params.size() != kRentListArgs + 4 || rows <= 0 || (!from.isEmpty() && from.size() != 2))
        return false;
    *out = params;
    if (!from.isEmpty()) {
        (*out)[kRentListArgs] = from[0].isNull() ? QVariant(QString()) : QVariant(from[0].toString());
        (*out)[kRentListArgs + 1] = from[1].toInt();
    }
    (*out)[kRentListArgs + 2] = forward ? rows : -rows;
    return true;
}

// The day goes in as yyyy-MM-dd text, since this function takes text where the list's functions
// take a date.
SqlStatement RentCountersStatement(const QVariant& agent, const QDate& today) {
    return {QStringLiteral("SELECT TotalCnt, OrderToday, MonthCnt0, MonthCnt1, Order2, Order3, Order4, Order5, "
                           "DelayCnt, DelayAmt FROM sGet_RentOrderSum(CAST(? AS integer), CAST(? AS text))"),
            {agent, today.toString(QStringLiteral("yyyy-MM-dd"))}};
}

// Without a row, the caller's counters keep their earlier values.
bool RentCountersFrom(const DbRecordset& rs, RentCounters* out) {
    if (rs.recordCount() == 0)
        return false;
    for (int i = 0; i < 10; ++i)
        (*out)[size_t(i)] = rs.cell(0, i).toLongLong();
    return true;
}

bool ReadRentCounters(const QVariant& agent, const QDate& today, RentCounters* out) {
    const SqlStatement st = RentCountersStatement(agent, today);
    // gRs is read only if the statement succeeded; otherwise it would not hold this answer.
    return OpenRs(st.sql, st.params) && RentCountersFrom(gRs, out);
}

// Panel 9 is an amount and the others are counts: 1500000 gives "미수금액 : 1,500,000 원", and 12 on
// panel 1 gives "반납예정 : 12 건".
QString RentCounterCaption(int panel, qint64 value) {
    if (panel < 0 || panel > 9)
        return QString();
    return QString::fromUtf16(kPrefixes[panel]) + QLocale(QLocale::English).toString(value) +
           (panel == 9 ? QStringLiteral(" 원") : QStringLiteral(" 건"));
}

// Offers the distinct stored values of fields 4, 5 and 6; for another field it returns false
// without a query.
bool ReadSubSearchValues(int index, QStringList* out) {
    const char* col = index == 4 ? "InSuCorp" : index == 5 ? "InSuCarCorp" : index == 6 ? "GaCarNo" : nullptr;
    if (!col)
        return false;
    // The column's name is one of three fixed names, never input.
    const QString c = QLatin1String(col);
    if (!OpenRs(QStringLiteral("SELECT btrim(%1) AS V FROM RentOrder WHERE %1 IS NOT NULL AND btrim(%1) <> '' "
                               "GROUP BY btrim(%1) ORDER BY 1").arg(c)))
        return false;
    // Cleared only after the query succeeded, so a failure leaves the caller's list as it was.
    out->clear();
    for (; !gRs.atEnd(); gRs.moveNext())
        *out << gRs.text(u"V");
    return true;
}

// The conditions sit inside the DELETE itself, so there is no separate check that could be
// outdated by the time the row goes. A contract in state '2' or '3', or one with payments, is
// kept. The coalesce lets a contract without a state be deleted, since NULL NOT IN (...) would not
// be true.
ContractDelete DeleteContract(int orderId) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("WITH gone AS (DELETE FROM RentOrder AS R WHERE R.OrderID = ? "
                                "AND coalesce(R.OrderStatus, '') NOT IN ('2', '3') "
                                "AND NOT EXISTS (SELECT 1 FROM OrderPayment AS Y WHERE Y.OrderID = R.OrderID) "
                                "RETURNING R.OrderID) SELECT count(*) AS Deleted FROM gone"),
                 {orderId}, &back))
        return ContractDelete::Failed;
    if (back.recordCount() > 0 && back.cell(0, 0).toInt() > 0)
        return ContractDelete::Done;
    // Nothing was deleted, so this second query only finds out why.
    if (!OpenRs(QStringLiteral("SELECT (SELECT count(*) FROM OrderPayment WHERE OrderID = ?) AS Paid, "
                               "(SELECT count(*) FROM RentOrder WHERE OrderID = ? AND coalesce(OrderStatus, '') NOT IN ('2', '3')) "
                               "AS Deletable, (SELECT count(*) FROM RentOrder WHERE OrderID = ?) AS Kept"),
                {orderId, orderId, orderId}) ||
        gRs.atEnd())
        return ContractDelete::Failed;
    // The order of the tests decides the answer: a missing contract also counts 0 as deletable, so
    // Gone must be tested before Active. A contract that is both in state '2' or '3' and has
    // payments is reported as Active.
    if (gRs.text(u"Kept").toInt() == 0)
        return ContractDelete::Gone;
    if (gRs.text(u"Deletable").toInt() == 0)
        return ContractDelete::Active;
    return ContractDelete::Paid;
}
