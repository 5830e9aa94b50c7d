#include "rental/contract/save/OrderCarHold.h"

#include "core/db/DBConnect.h"
#include "rental/contract/OrderFields.h"
#include "rental/contract/OrderModel.h"

namespace {

using K = OrderKey;

// The state the save writes: a dispatch stores the contract as out. A temporary contract holds no
// car, but the car it names must be free when it is given one.
bool namesHeldCar(const OrderModel& m) {
    const QString state = m.tag(K::status).trimmed();
    return state == u"0" || state == u"2" || state == u"9" || m.tag(K::instantDispatchMark) == u"1" ||
           m.tag(K::dispatchMark) == u"1";
}

} // namespace

// As the rule counts a contract (CarHold); a temporary contract as the reservation it would be.
bool ReadHeldCar(int orderId, HeldCar* out, bool* found) {
    *out = {};
    DbRecordset rs;
    if (!ExecSQL(QStringLiteral(
                     "SELECT H.CarID, H.OrderStatus IN ('0', '2') AS Holds, H.OrderStatus = '2' AS IsOut, "
                     "H.Hold IS NOT NULL AS Spans, "
                     "lower_inf(H.Hold) AS FromAll, upper_inf(H.Hold) AS ToAll, "
                     "to_char(lower(H.Hold), 'YYYY-MM-DD HH24:MI') AS HoldFrom, "
                     "to_char(upper(H.Hold), 'YYYY-MM-DD HH24:MI') AS HoldTo "
                     "FROM (SELECT CarID, OrderStatus, CASE WHEN OrderStatus = '9' THEN dbo.func_CarHold('0', "
                     "SgCheck, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min) ELSE CarHold END AS Hold "
                     "FROM RentOrder WHERE OrderID = ?) AS H"),
                 {orderId}, &rs))
        return false;
    *found = rs.recordCount() > 0;
    if (!*found)
        return true;
    rs.moveFirst();
    if (rs.isNull(u"CarID") || !rs.value(u"Spans").toBool())
        return true;
    out->carId = rs.value(u"CarID").toInt();
    out->holds = rs.value(u"Holds").toBool();
    out->out = rs.value(u"IsOut").toBool();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const QDateTime from =
        rs.value(u"FromAll").toBool() ? BusyRuleStart() : QDateTime::fromString(rs.text(u"HoldFrom"), format);
    const QDateTime to =
        rs.value(u"ToAll").toBool() ? BusyRuleEnd() : QDateTime::fromString(rs.text(u"HoldTo"), format);
    if (from.isValid() && to.isValid())
        out->period = {RentPeriod::Full, from, to};
    return true;
}

bool IsCarHoldClash(const DbError& error) {
    return RefusedByRule(error, "23P01", "rentorder_carhold_excl") ||
           RefusedByRule(error, "23505", "rentorder_oneout");
}

QString CarRowLockSql() {
    return QStringLiteral("SELECT CarID, Mile FROM Car WHERE CarID = ? FOR UPDATE");
}

bool HeldCar::sameAs(const HeldCar& o) const {
    if (carId != o.carId || holds != o.holds || out != o.out || period.kind != o.period.kind)
        return false;
    return period.kind != RentPeriod::Full || (period.from == o.period.from && period.to == o.period.to);
}

bool OrderCarHold::lockCar(int carId) {
    if (carId <= 0 || carId == m_locked)
        return true;
    DbRecordset rs;
    if (!ExecSQL(CarRowLockSql(), {carId}, &rs))
        return false;
    m_locked = carId;
    m_mile.reset();
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        bool ok = false;
        const qint64 mile = rs.text(u"Mile").trimmed().toLongLong(&ok);
        if (ok)
            m_mile = mile;
    }
    return true;
}

bool OrderCarHold::lock(const OrderModel& m, int orderId) {
    m_stored = false;
    m_before = {};
    if (orderId > 0 && !ReadHeldCar(orderId, &m_before, &m_stored))
        return false;
    bool ok = false;
    const int carId = m.tag(K::model).trimmed().toInt(&ok);
    // Locked before the contract row is written: the row's reference to the car takes a share lock
    // on it, and two saves that both held that share would wait for each other here.
    return !ok || !namesHeldCar(m) || lockCar(carId);
}

bool OrderCarHold::lockStored(int orderId) {
    m_stored = false;
    m_before = {};
    return ReadHeldCar(orderId, &m_before, &m_stored) && lockCar(m_before.carId);
}

CarFreeResult OrderCarHold::recheck(int orderId) {
    HeldCar after;
    bool found = false;
    if (!ReadHeldCar(orderId, &after, &found))
        return CarFreeResult::Failed;
    if (!found || after.carId == 0 || after.period.kind != RentPeriod::Full)
        return CarFreeResult::Free;
    // An edit that leaves the booking as it was (a remark, a payment) is no new booking.
    if (m_stored && m_before.sameAs(after))
        return CarFreeResult::Free;
    if (!lockCar(after.carId))
        return CarFreeResult::Failed;
    BusyCarRule rule;
    rule.period = after.period;
    rule.excludeOrderId = orderId;
    rule.excludeWholly = true;
    QVariantList params{after.carId};
    const QString sql = QStringLiteral("SELECT CAST(? AS integer) IN (") + BusyCarsSql(rule, &params) +
                        QStringLiteral(") AS Busy");
    DbRecordset rs;
    if (!ExecSQL(sql, params, &rs) || rs.recordCount() < 1)
        return CarFreeResult::Failed;
    rs.moveFirst();
    return rs.value(u"Busy").toBool() ? CarFreeResult::Busy : CarFreeResult::Free;
}
