#include "fleet/HourTimetableStore.h"

#include "core/DBConnect.h"

namespace {

QVariant nullableText(const QString& t) {
    return t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

ListQuery HourCarQuery(const HourCarFilter& f) {
    ListQuery q;
    q.select = QStringLiteral("SELECT A.CarID, CarStatus, CarSubNm, CarNo FROM Car AS A "
                              "INNER JOIN CarCode AS B ON A.CarSubID = B.CarSubID");
    q.add(QStringLiteral("CarStatus NOT IN ('0','4','5')"));
    switch (f.tab) {
    case HourCarFilter::HeadOfficeTab:
        q.add(QStringLiteral("A.AgentCd IS NULL"));
        break;
    case HourCarFilter::BranchTab: {
        bool ok = false;
        const int code = f.branchCd.trimmed().toInt(&ok);
        if (ok)
            q.add(QStringLiteral("A.AgentCd = ?"), {code});
        else
            q.add(QStringLiteral("false"));
        break;
    }
    default:
        break;
    }
    if (f.searchCarNo && !f.carNo.trimmed().isEmpty())
        q.addContains({QStringLiteral("CarNo")}, f.carNo.trimmed());
    if (f.carType > 0)
        q.add(QStringLiteral("B.CarType = ?"), {f.carType});
    if (f.carSubId > 0)
        q.add(QStringLiteral("A.CarSubID = ?"), {f.carSubId});
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("A.AgentCd = ?"), {f.userAgentCd});
    q.order = QStringLiteral("CarSubNm, CarNo, A.CarID");
    return q;
}

bool ReadHourCars(const HourCarFilter& filter, QList<HourCar>* out) {
    out->clear();
    const ListQuery q = HourCarQuery(filter);
    if (!OpenRs(q.sql(), q.params))
        return false;
    out->reserve(gRs.recordCount());
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.text(u"CarID"), gRs.text(u"CarStatus"), gRs.text(u"CarSubNm"), gRs.text(u"CarNo")});
    return true;
}

QString HourBookingsSql() {
    // The planned days overlap the shown ones: the period range against the days as a half-open
    // range, on the index of drawable bookings. Bookings whose times form none have no range; their
    // date texts are compared instead, so that they are counted.
    static const QString columns = QStringLiteral(
        "SELECT OrderID, OrderStatus, CarID, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, "
        "(CASE WHEN OutDt IS NOT NULL THEN LEFT(OutDt, 10) ELSE E_Dt END) AS EE_Dt, "
        "(CASE WHEN OutDt IS NOT NULL THEN LEFT(RIGHT(OutDt, 5), 2) ELSE E_Time END) AS EE_Time, "
        "OrderNm, TelNo, HTelNo, dbo.func_GetSysCodeName('13', OrderStatus) AS OrderStatusNm, "
        "OrderToTalAmt, OrderNo FROM RentOrder WHERE OrderStatus NOT IN ('1','5') AND ");
    return columns +
           QStringLiteral("NOT RentPeriodOpen AND RentPeriod && tsrange(?::timestamp, ?::timestamp, '[)') "
                          "UNION ALL ") +
           columns +
           QStringLiteral("RentPeriodOpen AND S_Dt IS NOT NULL AND S_Time IS NOT NULL AND E_Dt IS NOT NULL "
                          "AND E_Time IS NOT NULL AND S_Dt <= ? AND E_Dt >= ? "
                          "ORDER BY CarID, S_Dt, S_Time, OrderID");
}

QVariantList HourBookingsParams(const QDate& firstDay, int days) {
    const QString from = firstDay.toString(QStringLiteral("yyyy-MM-dd"));
    const QDate w = firstDay.addDays(days);
    return {QVariant(from + QStringLiteral(" 00:00:00")),
            QVariant(w.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")),
            QVariant(w.toString(QStringLiteral("yyyy-MM-dd"))), QVariant(from)};
}

bool ReadHourBookings(const QDate& firstDay, int days, QList<HourBooking>* out) {
    out->clear();
    if (!OpenRs(HourBookingsSql(), HourBookingsParams(firstDay, days)))
        return false;
    out->reserve(gRs.recordCount());
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        HourBooking b;
        b.orderId = gRs.value(u"OrderID").toInt();
        b.carId = gRs.text(u"CarID").trimmed();
        b.status = gRs.text(u"OrderStatus");
        b.times = {gRs.text(u"S_Dt"), gRs.text(u"S_Time"), gRs.text(u"EE_Dt"), gRs.text(u"EE_Time")};
        HourTipFields& t = b.tip;
        t.statusNm = gRs.text(u"OrderStatusNm");
        t.orderNo = gRs.text(u"OrderNo");
        t.orderNm = gRs.text(u"OrderNm");
        t.telNo = gRs.text(u"TelNo");
        t.hTelNo = gRs.text(u"HTelNo");
        t.sDt = gRs.value(u"S_Dt").isNull() ? QString() : gRs.text(u"S_Dt");
        t.sTime = gRs.value(u"S_Time").isNull() ? QString() : gRs.text(u"S_Time");
        t.sMin = gRs.value(u"S_Min").isNull() ? QString() : gRs.text(u"S_Min");
        t.eDt = gRs.value(u"E_Dt").isNull() ? QString() : gRs.text(u"E_Dt");
        t.eTime = gRs.value(u"E_Time").isNull() ? QString() : gRs.text(u"E_Time");
        t.eMin = gRs.value(u"E_Min").isNull() ? QString() : gRs.text(u"E_Min");
        t.total = gRs.value(u"OrderToTalAmt").toLongLong();
        out->append(std::move(b));
    }
    return true;
}

bool ReadHourBranches(QList<HourBranch>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT AgentCd, AgentNm FROM Agent ORDER BY AgStatus, AgentNm, AgentCd")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.text(u"AgentCd").trimmed(), gRs.text(u"AgentNm")});
    return true;
}

bool FindHourOrder(const QString& carId, const QDate& day, int* orderId) {
    *orderId = 0;
    bool ok = false;
    const int car = carId.trimmed().toInt(&ok);
    if (!ok || !day.isValid())
        return true;
    if (!OpenRs(QStringLiteral("SELECT OrderID FROM RentOrder WHERE OrderStatus NOT IN ('1','5') "
                               "AND ? BETWEEN S_Dt AND E_Dt AND CarID = ? ORDER BY OrderID LIMIT 1"),
                {nullableText(day.toString(QStringLiteral("yyyy-MM-dd"))), car}))
        return false;
    gRs.moveFirst();
    if (!gRs.atEnd())
        *orderId = gRs.value(u"OrderID").toInt();
    return true;
}
