/*
 * Reads what the hour timetable needs: cars under a filter, bookings that overlap a span of days,
 * branches, and the booking of one car on one day. The larger statements and their parameters are
 * built apart from the readers that run them. The readers share the global recordset gRs, so each
 * copies its rows out before another statement is opened. A list reader empties its output first,
 * so a statement that cannot be opened gives false and an empty list.
 */
#include "fleet/HourTimetableStore.h"

#include "core/DBConnect.h"

#include <iterator>

namespace {

// A null QString becomes a typed null value, while an empty one stays an empty text.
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
        // A branch code that is no number gets the condition false, so that a bad code finds no
        // cars instead of dropping the branch condition.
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
    // Zero or less means no restriction by type or model; for userAgentCd only zero does.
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
    // The fields in the order of the statement: CarID, CarStatus, CarSubNm, CarNo.
    auto text = [](int f) {
        const QVariant v = gRs.value(f);
        return v.isNull() ? QString() : v.toString();
    };
    out->reserve(gRs.recordCount());
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({text(0), text(1), text(2), text(3)});
    return true;
}

// A set OutDt replaces the planned end in EE_Dt and EE_Time: its first ten characters are the
// date, and the hour is the first two of its last five, so a text ending in 14:30 gives 14. The
// overlap itself is still tested on the planned period.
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

// Fills the four placeholders in statement order: range start, range end, last day, first day. The
// day at firstDay + days is included: from the 1st with days = 6, w is the 7th and the half-open
// range ends as the 8th begins, so seven days are covered.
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
    // The enum and names must keep the same order: EEDt is 9, and names[9] is EE_Dt. The field
    // positions are looked up once here, so the loop does not search by name for each row.
    enum F { Id, Status, Car, SDt, STime, SMin, EDt, ETime, EMin, EEDt, EETime, Nm, Tel, HTel, StatusNm, Total, No };
    static const char16_t* const names[] = {u"OrderID", u"OrderStatus", u"CarID", u"S_Dt", u"S_Time", u"S_Min",
                                            u"E_Dt", u"E_Time", u"E_Min", u"EE_Dt", u"EE_Time", u"OrderNm",
                                            u"TelNo", u"HTelNo", u"OrderStatusNm", u"OrderToTalAmt", u"OrderNo"};
    int at[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i)
        at[i] = gRs.fieldIndex(QStringView(names[i]));
    // A Null prints as the empty text; the planned times keep Null apart for the display forms.
    auto text = [&](F f) {
        const QVariant v = gRs.value(at[f]);
        return v.isNull() ? QString() : v.toString();
    };
    out->reserve(gRs.recordCount());
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        HourBooking b;
        b.orderId = gRs.value(at[Id]).toInt();
        b.carId = text(Car).trimmed();
        b.status = text(Status);
        // times takes the EE_ end, which follows OutDt, while the tip below keeps the planned end.
        b.times = {text(SDt), text(STime), text(EEDt), text(EETime)};
        HourTipFields& t = b.tip;
        t.statusNm = text(StatusNm);
        t.orderNo = text(No);
        t.orderNm = text(Nm);
        t.telNo = text(Tel);
        t.hTelNo = text(HTel);
        t.sDt = text(SDt);
        t.sTime = text(STime);
        t.sMin = text(SMin);
        t.eDt = text(EDt);
        t.eTime = text(ETime);
        t.eMin = text(EMin);
        t.total = gRs.value(at[Total]).toLongLong();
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

// False means that the read failed. True with orderId 0 means no match, or a car key or day that
// cannot be searched, which skips the database. The first and last planned days both count, and of
// several matches the lowest OrderID is taken.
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
