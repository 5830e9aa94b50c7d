#include "rental/lists/ReservationListStore.h"

#include "core/text/ComboItem.h"
#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "rental/contract/save/OrderCarHold.h"

namespace {

QString stamp(const QString& dt, const QString& hh, const QString& mi, const QString& style) {
    // The start and return columns as the settings show them; an unknown style shows the first.
    const QString d = QStringLiteral("P.") + dt, h = QStringLiteral("P.") + hh, m = QStringLiteral("P.") + mi;
    if (style == u"1")
        return QStringLiteral("(right(%1, 10) || ' ' || %2 || ':' || %3)").arg(d, h, m);
    if (style == u"2")
        return QStringLiteral("(right(%1, 8) || ' ' || %2 || ':' || %3)").arg(d, h, m);
    return QStringLiteral("(right(left(%1, 4), 2) || '년 ' || substr(%1, 6, 2) || '월 ' || right(%1, 2) || "
                          "'일 ' || %2 || '시 ' || %3 || '분')")
        .arg(d, h, m);
}

// A reservation's payments and its claim gaps ("13"), as subqueries in the columns: the server
// runs those after the order and the limit, for the window's rows alone (joined, they would run for
// every row walked or sorted).
const char* const kPaidSum = "(SELECT sum(CASE WHEN Y.PayType <> '13' THEN Y.PaidAmt ELSE 0 END) "
                             "FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID)";
const char* const kGapSum = "(SELECT sum(CASE WHEN Y.PayType = '13' THEN Y.PaidAmt ELSE 0 END) "
                            "FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID)";

// The list's order; for a name's few candidates, the same values with the start day joined to an
// empty text, which no index serves, so that the planner sorts the candidates instead of walking
// the order's index.
const char* const kOrder = "P.S_Dt NULLS FIRST, P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, B.AgentCd NULLS FIRST, "
                           "P.OrderID";
const char* const kCandidatesOrder = "(P.S_Dt || '') NULLS FIRST, P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, "
                                     "B.AgentCd NULLS FIRST, P.OrderID";

// A name held by fewer reservations than this is looked up by its pairs of letters and its
// candidates sorted; a commoner one walks the order with the name as a filter, which fills a
// window within a few thousand rows.
constexpr int kFewCandidates = 3000;

// The states a tab shows, as a condition.
QString tabStates(int tab) {
    if (tab == 0)
        return QStringLiteral("P.OrderStatus IN ('0', '1', '9')");
    if (tab == 2)
        return QStringLiteral("P.OrderStatus IN ('1', '5')");
    return QStringLiteral("P.OrderStatus IN ('0', '9')");
}

// True when fewer than kFewCandidates reservations of the tab hold every pair of letters of the
// name. Failing, false: the walk, whose own read reports what went wrong.
bool fewCandidates(const QString& name, int tab) {
    DbRecordset rs;
    DbError error;
    if (!ListRead(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM RentOrder AS P "
                                 "WHERE dbo.func_Bigrams(lower(P.OrderNm)) @> dbo.func_Bigrams(lower(CAST(? AS text))) "
                                 "AND %1 LIMIT %2) AS C")
                      .arg(tabStates(tab))
                      .arg(kFewCandidates),
                  {name}, &rs, &error) ||
        rs.recordCount() == 0)
        return false;
    return rs.cell(0, 0).toInt() < kFewCandidates;
}

} // namespace

SqlStatement ReservationCountersStatement(int agentCd, const QDate& today) {
    // Each counter on an index of its own: the states counted on (OrderStatus, OrderAgentCd) alone,
    // the day's registrations on RegDt, the day's starts on the reservations' start index (S_Dt is
    // "YYYY-MM-DD" text), instead of one pass over every reservation.
    const QString branch = agentCd > 0 ? QStringLiteral(" AND OrderAgentCd = ?") : QString();
    const QString sql =
        QStringLiteral("SELECT coalesce(sum(n), 0) AS TotalCnt, "
                       "(SELECT count(*) FROM RentOrder WHERE RegDt >= ? AND RegDt < ? "
                       "AND OrderStatus IN ('0', '1', '9')%1) AS MonthCnt, "
                       "coalesce(sum(n) FILTER (WHERE s = '0'), 0) AS Order0, "
                       "coalesce(sum(n) FILTER (WHERE s = '1'), 0) AS Order1, "
                       "coalesce(sum(n) FILTER (WHERE s = '9'), 0) AS Order9, "
                       "(SELECT count(*) FROM RentOrder WHERE OrderStatus IN ('0', '9') AND S_Dt = ?%1) AS OrderToday "
                       "FROM (SELECT OrderStatus AS s, count(*) AS n FROM RentOrder "
                       "WHERE OrderStatus IN ('0', '1', '9')%1 GROUP BY OrderStatus) AS S")
            .arg(branch);
    QVariantList params{today, today.addDays(1)};
    if (agentCd > 0)
        params << agentCd;
    params << today.toString(QStringLiteral("yyyy-MM-dd"));
    if (agentCd > 0)
        params << agentCd << agentCd;
    return {sql, params};
}

bool ReservationCountersFrom(DbRecordset rs, ReservationCounters* out) {
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    out->total = rs.text(u"TotalCnt").toLongLong();
    out->today = rs.text(u"MonthCnt").toLongLong();
    out->reserved = rs.text(u"Order0").toLongLong();
    out->cancelled = rs.text(u"Order1").toLongLong();
    out->temporary = rs.text(u"Order9").toLongLong();
    out->startToday = rs.text(u"OrderToday").toLongLong();
    return true;
}

bool ReadReservationCounters(int agentCd, const QDate& today, ReservationCounters* out) {
    const SqlStatement st = ReservationCountersStatement(agentCd, today);
    return OpenRs(st.sql, st.params) && ReservationCountersFrom(gRs, out);
}

ListQuery ReservationListQuery(const ReservationFilter& f) {
    ListQuery q;
    const QString style = f.dateStyle;
    q.select =
        QStringLiteral("SELECT P.OrderID, '' AS Label, P.OrderNo, "
                       "dbo.func_GetSysCodeName('13', P.OrderStatus) AS OrderStatusNm, "
                       "(CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT K.Value1 FROM BasicCode AS K "
                       "WHERE K.BasicCd = D.CarType) END) AS CarTypeNm, "
                       "(CASE WHEN P.CarID IS NULL THEN '' ELSE D.CarSubNm END) AS CarSubIDNm, "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' ELSE B.CarNo END) AS CarNo, ") +
        stamp(QStringLiteral("S_Dt"), QStringLiteral("S_Time"), QStringLiteral("S_Min"), style) +
        QStringLiteral(" AS StartDt, "
                       "dbo.func_GetDayFormat(extract(epoch FROM dbo.func_RentTime(P.E_Dt, P.E_Time, P.E_Min) - "
                       "dbo.func_RentTime(P.S_Dt, P.S_Time, P.S_Min))::bigint) AS PeriodText, ") +
        stamp(QStringLiteral("E_Dt"), QStringLiteral("E_Time"), QStringLiteral("E_Min"), style) +
        QStringLiteral(" AS EndDt, P.OrderNm, P.TelNo, P.HTelNo, "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' ELSE B.InSuRemark END) AS InSuRemark, "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' ELSE P.InSuYear::text END) AS InSuYear, "
                       "P.InArea, P.OutArea, coalesce(P.OrderToTalAmt, 0) AS TotalAmt, P.OrderMoney, P.OverMoney, "
                       "%1 AS PaidToTalAmt, (coalesce(P.OrderToTalAmt, 0) - coalesce(%1, 0) - coalesce(%2, 0)) "
                       "AS DelayAmt, %2 AS ChgGapAmt, P.OrderRate, P.Remark, "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' ELSE dbo.func_GetSysCodeName('11', B.ChangeType) "
                       "END) AS ChangeTypeNm, "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' ELSE dbo.func_GetSysCodeName('12', B.FuelType) "
                       "END) AS FuelTypeNm, P.GaCarNo, "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' ELSE (CASE WHEN P.OrderAgentCd IS NULL THEN "
                       "'본사' ELSE (SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = P.OrderAgentCd) END) END) "
                       "AS AgentNm, "
                       "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.AdminCd) AS AdminNm, "
                       "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
                       "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
                       "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt, "
                       "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.CancelAdminCd) AS CancelAdminNm, "
                       "to_char(P.CancelDt, 'YYYY-MM-DD HH24:MI:SS') AS CancelDt, "
                       "P.CarID, P.SgCheck, P.OrderStatus, "
                       "(replace(coalesce(P.S_Dt, ''), '-', '') || coalesce(P.S_Time, '') || coalesce(P.S_Min, '')) "
                       "AS SSDT "
                       "FROM RentOrder AS P "
                       "LEFT JOIN Car AS B ON P.CarID = B.CarID LEFT JOIN CarCode AS D ON B.CarSubID = D.CarSubID")
            .arg(QLatin1String(kPaidSum), QLatin1String(kGapSum));

    bool candidates = false;
    if (!f.text.isEmpty()) {
        switch (f.field) {
        case 0: {
            q.addContains({QStringLiteral("P.OrderNm")}, f.text);
            // A name of few reservations: its pairs of letters, for the index that finds the names
            // that hold them. A common one is left to the walk of the order.
            const QString name = ListQuery::searchText(f.text);
            candidates = name.size() >= 2 && fewCandidates(name, f.tab);
            if (candidates)
                q.add(QStringLiteral("dbo.func_Bigrams(lower(P.OrderNm)) @> dbo.func_Bigrams(lower(CAST(? AS text)))"),
                      {name});
            break;
        }
        case 1: q.addContainsDigits({QStringLiteral("P.TelNo"), QStringLiteral("P.HTelNo")}, f.text); break;
        case 2: q.addContains({QStringLiteral("B.CarNo")}, f.text); break;
        case 3: q.addContains({QStringLiteral("P.InArea"), QStringLiteral("P.OutArea")}, f.text); break;
        case 4: q.addContains({QStringLiteral("P.OrderNo")}, f.text); break;
        case 5: q.addContains({QStringLiteral("P.Remark")}, f.text); break;
        default: break;
        }
    }
    switch (f.days) {
    case 0: q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to); break;
    case 1:
        // The stored start day is "YYYY-MM-DD" text, which orders as the days do.
        q.add(QStringLiteral("P.S_Dt >= ? AND P.S_Dt < ?"),
              {f.from.toString(QStringLiteral("yyyy-MM-dd")), f.to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
        break;
    case 2: q.addDayRange(QStringLiteral("P.EditDt"), f.from, f.to); break;
    case 3: q.addDayRange(QStringLiteral("P.CancelDt"), f.from, f.to); break;
    default: break;
    }
    if (f.carSubId.isValid() && !f.carSubId.isNull())
        q.add(QStringLiteral("B.CarSubID = ?"), {f.carSubId.toInt()});
    if (!f.rentKind.isEmpty())
        q.add(QStringLiteral("P.SgCheck = ?"), {f.rentKind});
    if (f.agentItem.isValid() && !f.agentItem.isNull()) {
        if (f.agentItem.toInt() == kComboHeadOffice)
            q.add(QStringLiteral("P.OrderAgentCd IS NULL"));
        else
            q.add(QStringLiteral("P.OrderAgentCd = ?"), {f.agentItem.toInt()});
    }
    if (f.agentCd != 0)
        q.add(QStringLiteral("P.OrderAgentCd = ?"), {f.agentCd});
    q.add(tabStates(f.tab));
    q.order = QLatin1String(candidates ? kCandidatesOrder : kOrder);
    return q;
}

bool ReadReplacementCars(QSet<QString>* cars) {
    if (!OpenRs(QStringLiteral("SELECT DISTINCT CarID FROM RentOrder WHERE OrderStatus = '2' AND CarID IS NOT NULL "
                               "AND SgCheck = '1'")))
        return false;
    cars->clear();
    for (; !gRs.atEnd(); gRs.moveNext())
        cars->insert(gRs.text(u"CarID").trimmed());
    return true;
}

DispatchResult DispatchReservation(int orderId, const QDateTime& now, int adminCd,
                                   std::optional<CarHolder>* holder) {
    DispatchResult result = DispatchResult::Failed;
    {
        // As the contract save gives a car: the car's lock, then the busy rule with the row out.
        DbTransaction tx;
        OrderCarHold hold;
        if (!tx.started() || !hold.lockStored(orderId))
            return DispatchResult::Failed;
        DbRecordset back;
        DbError failed;
        if (!ExecSQLQuiet(QStringLiteral("UPDATE RentOrder SET OrderStatus = '2', RCarSubID = NULL, InDt = ?, "
                                         "InAdminCd = ? WHERE OrderID = ? AND OrderStatus IN ('0', '9') "
                                         "RETURNING OrderID"),
                          {now.toString(QStringLiteral("yyyy-MM-dd HH:mm")), adminCd, orderId}, &back, &failed)) {
            if (!IsCarHoldClash(failed)) {
                ShowDBError(failed);
                return DispatchResult::Failed;
            }
            result = DispatchResult::CarBusy;
        } else if (back.recordCount() < 1) {
            return DispatchResult::Refused;
        } else {
            switch (hold.recheck(orderId)) {
            case CarFreeResult::Busy: result = DispatchResult::CarBusy; break;
            case CarFreeResult::Free: return tx.commit() ? DispatchResult::Done : DispatchResult::Failed;
            default: return DispatchResult::Failed;
            }
        }
    }
    // Rolled back: the reservation as it is stored, against the contracts that keep its car.
    if (holder) {
        HeldCar held;
        bool found = false;
        CarHolder h;
        if (ReadHeldCar(orderId, &held, &found) && found && held.period.kind == RentPeriod::Full) {
            BusyCarRule rule;
            rule.period = held.period;
            rule.excludeOrderId = orderId;
            rule.excludeWholly = true;
            if (ReadCarHolder(held.carId, rule, true, &h))
                *holder = h;
        }
    }
    return result;
}

ReservationDelete DeleteReservation(int orderId) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("WITH gone AS (DELETE FROM RentOrder AS R WHERE R.OrderID = ? "
                                "AND R.OrderStatus IN ('0', '1', '5', '9') "
                                "AND NOT EXISTS (SELECT 1 FROM OrderPayment AS Y WHERE Y.OrderID = R.OrderID) "
                                "RETURNING R.OrderID) SELECT count(*) AS Deleted FROM gone"),
                 {orderId}, &back))
        return ReservationDelete::Failed;
    if (back.recordCount() > 0 && back.cell(0, 0).toInt() > 0)
        return ReservationDelete::Done;
    // Nothing deleted: say why.
    if (!OpenRs(QStringLiteral("SELECT (SELECT count(*) FROM OrderPayment WHERE OrderID = ?) AS Paid, "
                               "(SELECT count(*) FROM RentOrder WHERE OrderID = ?) AS Kept"),
                {orderId, orderId}) ||
        gRs.atEnd())
        return ReservationDelete::Failed;
    if (gRs.text(u"Kept").toInt() == 0)
        return ReservationDelete::Gone;
    return gRs.text(u"Paid").toInt() > 0 ? ReservationDelete::Paid : ReservationDelete::Dispatched;
}
