#include "rental/lists/DayListStore.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"

#include <QLocale>

namespace {

// The date display option as one of the three styles the stamp function knows; any other value
// shows the first form.
QString styleLiteral(const QString& style) {
    const QString s = style.trimmed();
    return s == u"1" ? QStringLiteral("1") : s == u"2" ? QStringLiteral("2") : QStringLiteral("0");
}

QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A stored "YYYY-MM-DD HH:MM" as a time; NULL when it forms none.
QString stampTime(const QString& col) {
    return QStringLiteral("dbo.func_RentTime(left(%1, 10), substr(%1, 12, 2), substr(%1, 15, 2))").arg(col);
}

// The 37 columns both lists show, over the contract, its payments, its car and its model.
QString listSelect(const QString& style) {
    const QString st = styleLiteral(style);
    const auto stamp = [&st](const QString& d, const QString& h, const QString& m) {
        return QStringLiteral("dbo.func_RentStamp(%1, %2, %3, %4)").arg(d, h, m, st);
    };
    const auto stored = [&stamp](const QString& col) {
        return stamp(QStringLiteral("left(%1, 10)").arg(col), QStringLiteral("substr(%1, 12, 2)").arg(col),
                     QStringLiteral("substr(%1, 15, 2)").arg(col));
    };
    const QString noCar = QStringLiteral("CASE WHEN P.CarID IS NULL THEN '' ELSE %1 END");
    // A code's name as a look-up the planner runs on the code table's key, row by row of the window.
    const auto codeName = [](const char* group, const QString& code) {
        return QStringLiteral("(SELECT S.CodeNm FROM dbo.SysCode AS S WHERE S.CodeGroup = '%1' AND S.Code = btrim(%2::text))")
            .arg(QLatin1String(group), code);
    };
    return QStringLiteral("SELECT P.OrderID, ") + codeName("10", QStringLiteral("P.SgCheck")) +
           QStringLiteral(" AS SgCheckNm, P.OrderNo, ") + codeName("13", QStringLiteral("P.OrderStatus")) +
           QStringLiteral(" AS OrderStatusNm, ") +
           noCar.arg(QStringLiteral("(SELECT K.Value1 FROM BasicCode AS K WHERE K.BasicCd = D.CarType)")) +
           QStringLiteral(" AS CarTypeNm, ") + noCar.arg(QStringLiteral("D.CarSubNm")) + QStringLiteral(" AS CarSubIDNm, ") +
           noCar.arg(QStringLiteral("B.CarNo")) + QStringLiteral(" AS CarNo, ") +
           stamp(QStringLiteral("P.S_Dt"), QStringLiteral("P.S_Time"), QStringLiteral("P.S_Min")) +
           QStringLiteral(" AS StartDt, dbo.func_TimeTextShort(dbo.func_RentMinutes("
                          "dbo.func_RentTime(P.S_Dt, P.S_Time, P.S_Min), dbo.func_RentTime(P.E_Dt, P.E_Time, P.E_Min))) "
                          "AS PlanTime, ") +
           stamp(QStringLiteral("P.E_Dt"), QStringLiteral("P.E_Time"), QStringLiteral("P.E_Min")) +
           QStringLiteral(" AS EndDt, P.OrderNm, P.TelNo, P.HTelNo, ") + stored(QStringLiteral("P.InDt")) +
           QStringLiteral(" AS RealStartDt, dbo.func_TimeTextShort(dbo.func_RentMinutes(") +
           stampTime(QStringLiteral("P.InDt")) + QStringLiteral(", ") + stampTime(QStringLiteral("P.OutDt")) +
           QStringLiteral(")) AS RentTime, ") + stored(QStringLiteral("P.OutDt")) +
           QStringLiteral(
               " AS RealEndDt, P.InSuYear, P.InArea, P.OutArea, coalesce(P.OrderToTalAmt, 0) AS TotalAmt, "
               "P.OrderMoney, P.OverMoney, C.PaidToTalAmt, "
               "(coalesce(P.OrderToTalAmt, 0) - coalesce(C.PaidToTalAmt, 0) - coalesce(C.ChgGapAmt, 0)) AS DelayAmt, "
               "P.OrderRate, ") +
           noCar.arg(QStringLiteral("coalesce((SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = B.AgentCd), '본사')")) +
           QStringLiteral(" AS AgentNm, ") + noCar.arg(codeName("11", QStringLiteral("B.ChangeType"))) +
           QStringLiteral(" AS ChangeTypeNm, ") + noCar.arg(codeName("12", QStringLiteral("B.FuelType"))) +
           QStringLiteral(
               " AS FuelTypeNm, P.Remark, "
               "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.AdminCd) AS AdminNm, "
               "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
               "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
               "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt, "
               "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.CancelAdminCd) AS CancelAdminNm, "
               "to_char(P.CancelDt, 'YYYY-MM-DD HH24:MI:SS') AS CancelDt, P.CarID, P.SgCheck "
               "FROM RentOrder AS P "
               // The payments of the row only: a window of rows sums only its own contracts.
               "LEFT JOIN LATERAL (SELECT sum(CASE WHEN Y.PayType <> '13' THEN Y.PaidAmt ELSE 0 END) AS PaidToTalAmt, "
               "sum(CASE WHEN Y.PayType = '13' THEN Y.PaidAmt ELSE 0 END) AS ChgGapAmt "
               "FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID) AS C ON TRUE "
               "LEFT JOIN Car AS B ON P.CarID = B.CarID LEFT JOIN CarCode AS D ON B.CarSubID = D.CarSubID");
}

void addSearch(ListQuery& q, const DayListSearch& s) {
    const QString text = s.text.trimmed();
    if (text.isEmpty())
        return;
    switch (s.field) {
    case 0: q.addContains({QStringLiteral("P.OrderNm")}, text); break;
    case 1: q.addContainsDigits({QStringLiteral("P.TelNo"), QStringLiteral("P.HTelNo")}, text); break;
    case 2: q.addContains({QStringLiteral("B.CarNo")}, text); break;
    case 3: q.addContains({QStringLiteral("P.InArea"), QStringLiteral("P.OutArea")}, text); break;
    case 4: q.addContains({QStringLiteral("P.OrderNo")}, text); break;
    case 5: q.addContains({QStringLiteral("P.Remark")}, text); break;
    default: break;
    }
}

// A day kept as "YYYY-MM-DD" text lies within the days: text of one form compares as the days do.
void addTextDays(ListQuery& q, const QString& expr, const QDate& from, const QDate& to) {
    q.add(expr + QStringLiteral(" >= ? AND ") + expr + QStringLiteral(" < ?"), {dayText(from), dayText(to.addDays(1))});
}

// A period of registrations listed by planned start: no index walks it in that order, and a year of
// it is a hundred thousand contracts. A contract starts on or after the day it was registered, or
// before it (entered afterwards) or on no day: the first kind starts on the period's first day or
// later, so the start's index walks it from there; the others have an index of their own. The
// window's keys are read from the contract and its car alone, its payments and names after.
void readRegistrationsByStart(ListQuery& q, const QDate& from) {
    q.keyFrom = QStringLiteral("FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID");
    q.keyParts = {{QStringLiteral("(P.S_Dt IS NULL OR P.S_Dt < dbo.orv_stamp_day(P.RegDt))"), {}},
                  {QStringLiteral("P.S_Dt >= dbo.orv_stamp_day(P.RegDt) AND P.S_Dt >= ?"), {dayText(from)}}};
}

bool validItem(const QVariant& v) {
    return v.isValid() && !v.isNull();
}

QString caption(const char16_t* prefix, qint64 value) {
    return QString::fromUtf16(prefix) + QLocale(QLocale::English).toString(value) + QStringLiteral("건");
}

const char16_t* const kDispatchPrefixes[8] = {u"전체배차 : ", u"배차예정 : ", u"배차완료 : ", u"배차지연 : ",
                                              u"전체반납 : ", u"반납예정 : ", u"반납완료 : ", u"반납지연 : "};
const char16_t* const kRentTypePrefixes[6] = {u"전체운행 건수 : ", u"임시운행 건수 : ", u"일반운행 건수 : ",
                                              u"중기운행 건수 : ", u"장기운행 건수 : ", u"보험대차 건수 : "};

// The rows a tab of the day's list shows under the state choice (CbOrderType index), before the
// user's filters: the one condition of the list and of its counter. Tabs 0 and 1 take the
// workstation's day; the late tabs the server's day and the workstation's hour.
struct DayCondition {
    QString sql;
    QVariantList params;
};

DayCondition dispatchTab(int tab, int state, const QDate& today, int hour) {
    const QString hh = QStringLiteral("%1").arg(qBound(0, hour, 23), 2, 10, QLatin1Char('0'));
    switch (tab) {
    case 0: {
        const QString status = state == 1   ? QStringLiteral("P.OrderStatus = '0'")
                               : state == 2 ? QStringLiteral("P.OrderStatus = '2'")
                                            : QStringLiteral("P.OrderStatus IN ('0', '2')");
        // A day kept as "YYYY-MM-DD" text lies within the day: text of one form compares as days do.
        return {status + QStringLiteral(" AND P.S_Dt >= ? AND P.S_Dt < ?"), {dayText(today), dayText(today.addDays(1))}};
    }
    case 1:
        return {(state == 1 ? QStringLiteral("P.OrderStatus = '0'") : QStringLiteral("P.OrderStatus = '2'")) +
                    QStringLiteral(" AND P.E_Dt < ?"),
                {dayText(today.addDays(1))}};
    case 2:
        return {QStringLiteral("P.OrderStatus = '0' AND (P.S_Dt < to_char(getdate(), 'YYYY-MM-DD') OR "
                               "(P.S_Dt = to_char(getdate(), 'YYYY-MM-DD') AND P.S_Time <= ?))"),
                {hh}};
    case 3:
        return {QStringLiteral("P.OrderStatus = '2' AND (P.E_Dt < to_char(getdate(), 'YYYY-MM-DD') OR "
                               "(P.E_Dt = to_char(getdate(), 'YYYY-MM-DD') AND P.E_Time <= ?))"),
                {hh}};
    default:
        return {};
    }
}

} // namespace

QString DispatchCountersSql(const DispatchFilter& f, QVariantList* outParams) {
    // Each counter counts what its tab lists under the same state choice, through the very
    // condition the list adds, so that a counter and its list cannot disagree. "반납완료" has no
    // tab: the contracts returned today.
    const DayCondition all = dispatchTab(0, 0, f.today, f.hour);
    const DayCondition planned = dispatchTab(0, 1, f.today, f.hour);
    const DayCondition out2 = dispatchTab(0, 2, f.today, f.hour);
    const DayCondition lateOut = dispatchTab(2, 0, f.today, f.hour);
    const DayCondition returns = dispatchTab(1, 0, f.today, f.hour);
    const DayCondition lateBack = dispatchTab(3, 0, f.today, f.hour);
    const DayCondition back{QStringLiteral("P.OrderStatus IN ('3', '4') AND left(P.OutDt, 10) = ?"), {dayText(f.today)}};
    const DayCondition* counted[] = {&all, &planned, &out2, &lateOut, &returns, &back, &lateBack};
    QString sql = QStringLiteral("SELECT ");
    QVariantList params;
    for (int i = 0; i < 7; ++i) {
        sql += QStringLiteral("count(*) FILTER (WHERE %1) AS N%2, ").arg(counted[i]->sql).arg(i);
        params << counted[i]->params;
    }
    sql.chop(2);
    // Only rows of one of the counted kinds are read (through the state and day indexes).
    sql += QStringLiteral(" FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID WHERE (");
    for (int i = 0; i < 7; ++i) {
        if (i == 1 || i == 2)
            continue; // within the first
        sql += (sql.endsWith(u'(') ? QString() : QStringLiteral(" OR ")) + QLatin1Char('(') + counted[i]->sql +
               QLatin1Char(')');
        params << counted[i]->params;
    }
    sql += QLatin1Char(')');
    // The user's branch as the list narrows it: by the car.
    if (f.agentCd != 0) {
        sql += QStringLiteral(" AND B.AgentCd = ?");
        params << f.agentCd;
    }
    *outParams = params;
    return sql;
}

bool ReadDispatchCounters(const DispatchFilter& f, DispatchCounters* out) {
    QVariantList params;
    const QString sql = DispatchCountersSql(f, &params);
    return OpenRs(sql, params) && DispatchCountersFrom(gRs, out);
}

bool DispatchCountersFrom(DbRecordset rs, DispatchCounters* out) {
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    const auto countOf = [&rs](const char16_t* field) { return rs.text(field).trimmed().toLongLong(); };
    const qint64 n0 = countOf(u"N0"), n1 = countOf(u"N1"), n2 = countOf(u"N2"), n3 = countOf(u"N3");
    const qint64 n4 = countOf(u"N4"), n5 = countOf(u"N5"), n6 = countOf(u"N6");
    *out = {n0, n1, n2, n3, n4 + n5, n4, n5, n6};
    return true;
}

QString DispatchCounterCaption(int panel, qint64 value) {
    return panel >= 0 && panel < 8 ? caption(kDispatchPrefixes[panel], value) : QString();
}

ListQuery DispatchListQuery(const DispatchFilter& f) {
    ListQuery q;
    q.select = listSelect(f.dateStyle);
    addSearch(q, f.search);
    // Tabs 0 and 1 drop their day (and state) rule while a date kind is chosen; the late tabs keep it.
    if (f.days == 0 || f.tab >= 2) {
        const DayCondition c = dispatchTab(f.tab, f.state, f.today, f.hour);
        if (!c.sql.isEmpty())
            q.add(c.sql, c.params);
    }
    switch (f.days) {
    case 1: addTextDays(q, QStringLiteral("P.S_Dt"), f.from, f.to); break;
    case 2: addTextDays(q, QStringLiteral("P.E_Dt"), f.from, f.to); break;
    case 3:
        q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to);
        readRegistrationsByStart(q, f.from);
        break;
    case 4: q.addDayRange(QStringLiteral("P.EditDt"), f.from, f.to); break;
    default: break;
    }
    if (validItem(f.carSubId))
        q.add(QStringLiteral("B.CarSubID = ?"), {f.carSubId.toInt()});
    if (validItem(f.agentItem))
        q.add(QStringLiteral("B.AgentCd = ?"), {f.agentItem.toInt()});
    if (validItem(f.corpCd))
        q.add(QStringLiteral("P.InSuJoCd = ?"), {f.corpCd.toInt()});
    if (f.agentCd != 0)
        q.add(QStringLiteral("B.AgentCd = ?"), {f.agentCd});
    q.order = f.tab == 1 || f.tab == 3
                  ? QStringLiteral("P.E_Dt NULLS FIRST, P.E_Time NULLS FIRST, P.E_Min NULLS FIRST, "
                                   "B.AgentCd NULLS FIRST, P.OrderID")
                  : QStringLiteral("P.S_Dt NULLS FIRST, P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, "
                                   "B.AgentCd NULLS FIRST, P.OrderID");
    return q;
}

SqlStatement RentTypeCountersStatement(int agentCd) {
    QString sql = QStringLiteral(
        "SELECT count(*) AS TotalCnt, "
        "coalesce(sum(CASE WHEN SgCheck = '0' THEN 1 ELSE 0 END), 0) AS Order0, "
        "coalesce(sum(CASE WHEN SgCheck = '1' THEN 1 ELSE 0 END), 0) AS Order1, "
        "coalesce(sum(CASE WHEN SgCheck = '2' THEN 1 ELSE 0 END), 0) AS Order2, "
        "coalesce(sum(CASE WHEN SgCheck = '3' THEN 1 ELSE 0 END), 0) AS Order3, "
        "coalesce(sum(CASE WHEN SgCheck = '4' THEN 1 ELSE 0 END), 0) AS Order4 "
        "FROM RentOrder WHERE OrderStatus = '2'");
    QVariantList params;
    if (agentCd != 0) {
        sql += QStringLiteral(" AND OrderAgentCd = ?");
        params << agentCd;
    }
    return {sql, params};
}

bool RentTypeCountersFrom(DbRecordset rs, RentTypeCounters* out) {
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    const auto countOf = [&rs](const char16_t* field) { return rs.text(field).trimmed().toLongLong(); };
    *out = {countOf(u"TotalCnt"), countOf(u"Order4"), countOf(u"Order0"),
            countOf(u"Order2"),   countOf(u"Order3"), countOf(u"Order1")};
    return true;
}

bool ReadRentTypeCounters(int agentCd, RentTypeCounters* out) {
    const SqlStatement st = RentTypeCountersStatement(agentCd);
    return OpenRs(st.sql, st.params) && RentTypeCountersFrom(gRs, out);
}

QString RentTypeCounterCaption(int panel, qint64 value) {
    return panel >= 0 && panel < 6 ? caption(kRentTypePrefixes[panel], value) : QString();
}

QString RentTypeOfTab(int tab) {
    static const char* const kTypes[] = {"4", "0", "2", "3", "1"};
    return tab >= 0 && tab < 5 ? QLatin1String(kTypes[tab]) : QString();
}

ListQuery RentTypeListQuery(const RentTypeFilter& f) {
    ListQuery q;
    q.select = listSelect(f.dateStyle);
    addSearch(q, f.search);
    switch (f.days) {
    case 1: addTextDays(q, QStringLiteral("left(P.InDt, 10)"), f.from, f.to); break;
    case 2: addTextDays(q, QStringLiteral("left(P.OutDt, 10)"), f.from, f.to); break;
    case 3: addTextDays(q, QStringLiteral("P.S_Dt"), f.from, f.to); break;
    case 4: addTextDays(q, QStringLiteral("P.E_Dt"), f.from, f.to); break;
    case 5:
        q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to);
        readRegistrationsByStart(q, f.from);
        break;
    case 6: q.addDayRange(QStringLiteral("P.EditDt"), f.from, f.to); break;
    default: break;
    }
    if (validItem(f.carSubId))
        q.add(QStringLiteral("B.CarSubID = ?"), {f.carSubId.toInt()});
    if (!f.state.isEmpty())
        q.add(QStringLiteral("P.OrderStatus = ?"), {f.state});
    q.add(QStringLiteral("P.SgCheck = ?"), {f.rentType});
    if (validItem(f.agentItem))
        q.add(QStringLiteral("B.AgentCd = ?"), {f.agentItem.toInt()});
    if (f.agentCd != 0)
        q.add(QStringLiteral("B.AgentCd = ?"), {f.agentCd});
    q.order = QStringLiteral("P.S_Dt NULLS FIRST, P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, P.OrderID");
    return q;
}

bool ReadCarModels(QList<QPair<int, QString>>* out) {
    if (!OpenRs(QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY CarSubNm, CarSubID")))
        return false;
    out->clear();
    for (; !gRs.atEnd(); gRs.moveNext())
        *out << qMakePair(gRs.text(u"CarSubID").toInt(), gRs.text(u"CarSubNm").trimmed());
    return true;
}
