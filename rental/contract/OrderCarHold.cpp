#include "rental/contract/OrderCarHold.h"

#include "core/DBConnect.h"
#include "rental/contract/OrderFields.h"
#include "rental/contract/OrderModel.h"

namespace {

using K = OrderKey;

// The state the save writes: a dispatch stores the contract as out.
bool leavesHeld(const OrderModel& m) {
    const QString state = m.tag(K::status).trimmed();
    return state == u"0" || state == u"2" || m.tag(K::instantDispatchMark) == u"1" ||
           m.tag(K::dispatchMark) == u"1";
}

} // namespace

// As the rule counts a contract: an insurance replacement out without an end for all time, one
// known by its start only from that start on, any other by its period.
bool ReadHeldCar(int orderId, HeldCar* out, bool* found) {
    *out = {};
    DbRecordset rs;
    if (!ExecSQL(QStringLiteral(
                     "SELECT CarID, OrderStatus IN ('0', '2') AND CarID IS NOT NULL AS Holds, "
                     "OrderStatus = '2' AND SgCheck = '1' AND E_Dt IS NULL AS Always, "
                     "RentPeriodOpen AND dbo.func_RentTime(S_Dt, S_Time, S_Min) IS NOT NULL AS FromStart, "
                     "to_char(lower(RentPeriod), 'YYYY-MM-DD HH24:MI') AS PeriodFrom, "
                     "to_char(upper(RentPeriod), 'YYYY-MM-DD HH24:MI') AS PeriodTo "
                     "FROM RentOrder WHERE OrderID = ?"),
                 {orderId}, &rs))
        return false;
    *found = rs.recordCount() > 0;
    if (!*found)
        return true;
    rs.moveFirst();
    if (!rs.value(u"Holds").toBool())
        return true;
    out->carId = rs.value(u"CarID").toInt();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const QDateTime from = QDateTime::fromString(rs.text(u"PeriodFrom"), format);
    const QDateTime to = QDateTime::fromString(rs.text(u"PeriodTo"), format);
    RentPeriod& p = out->period;
    if (rs.value(u"Always").toBool()) {
        p = {RentPeriod::Full, BusyRuleStart(), BusyRuleEnd()};
    } else if (from.isValid() && rs.value(u"FromStart").toBool()) {
        p = {RentPeriod::Full, from, BusyRuleEnd()};
    } else if (from.isValid() && to.isValid()) {
        p = {RentPeriod::Full, from, to};
    }
    return true;
}

QString CarRowLockSql() {
    return QStringLiteral("SELECT CarID FROM Car WHERE CarID = ? FOR UPDATE");
}

bool HeldCar::sameAs(const HeldCar& o) const {
    if (carId != o.carId || period.kind != o.period.kind)
        return false;
    return period.kind != RentPeriod::Full || (period.from == o.period.from && period.to == o.period.to);
}

bool OrderCarHold::lockCar(int carId) {
    if (carId <= 0 || carId == m_locked)
        return true;
    if (!ExecSQL(CarRowLockSql(), {carId}))
        return false;
    m_locked = carId;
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
    return !ok || !leavesHeld(m) || lockCar(carId);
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
