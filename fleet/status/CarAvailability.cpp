#include "fleet/status/CarAvailability.h"

#include <QDate>
#include <QTime>

namespace {

// The time of a date and two-digit hour and minute texts; invalid when they form none.
QDateTime timeOf(const QString& dt, const QString& hour, const QString& minute) {
    const QDate d = QDate::fromString(dt, QStringLiteral("yyyy-MM-dd"));
    bool okH = false, okM = false;
    const QString h = hour.left(2), m = minute.left(2);
    const int hh = h.size() == 2 && h[0].isDigit() && h[1].isDigit() ? h.toInt(&okH) : -1;
    const int mm = m.size() == 2 && m[0].isDigit() && m[1].isDigit() ? m.toInt(&okM) : -1;
    if (!d.isValid() || !okH || !okM)
        return {};
    const QTime t(hh, mm);
    return t.isValid() ? QDateTime(d, t) : QDateTime();
}

} // namespace

RentPeriod ReadRentPeriod(const RentPeriodText& t) {
    RentPeriod p;
    for (const QString* f : {&t.sDt, &t.sTime, &t.sMin, &t.eDt, &t.eTime, &t.eMin}) {
        if (f->isEmpty())
            return p;
    }
    const QDateTime s = timeOf(t.sDt, t.sTime, t.sMin);
    const QDateTime e = timeOf(t.eDt, t.eTime, t.eMin);
    if (!s.isValid() || !e.isValid()) {
        p.kind = RentPeriod::Invalid;
        return p;
    }
    p.kind = RentPeriod::Full;
    p.from = qMin(s, e);
    p.to = qMax(s, e);
    return p;
}

QDateTime BusyRuleStart() {
    return QDateTime(QDate(1, 1, 1), QTime(0, 0));
}

QDateTime BusyRuleEnd() {
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59));
}

QString RentalOutSpanSql(const QString& alias, const QString& now) {
    return QStringLiteral("dbo.orv_rental_out_span(%1.OrderStatus, %1.InDt, %1.OutDt, %1.S_Dt, %1.S_Time, %1.S_Min, "
                          "%1.E_Dt, %1.E_Time, %1.E_Min, %2)")
        .arg(alias, now);
}

namespace {

// The busy rule's subquery giving `column` of each contract it counts.
QString busySql(const BusyCarRule& rule, QVariantList* params, const QString& column) {
    auto leaveOut = [&](QString& sql, bool applies) {
        if (rule.excludeOrderId == 0 || !applies)
            return;
        sql += QStringLiteral(" AND R.OrderID <> ?");
        *params << rule.excludeOrderId;
    };
    // The open insurance replacement blocks whatever is asked.
    const QString select = QStringLiteral(" SELECT ") + column + QStringLiteral(" FROM RentOrder AS R WHERE ");
    QString sql = select.mid(1) +
                  QStringLiteral("R.OrderStatus = '2' AND R.CarID IS NOT NULL AND R.SgCheck = '1' AND R.E_Dt IS NULL");
    leaveOut(sql, rule.excludeWholly);
    if (rule.period.kind != RentPeriod::Full) {
        sql += QStringLiteral(" UNION") + select + QStringLiteral("R.OrderStatus = '2' AND R.CarID IS NOT NULL");
        leaveOut(sql, rule.excludeWholly);
        return sql;
    }
    // Both ends count, so touching periods overlap. A contract's hold (CarHold) runs from its start
    // on while it has no end.
    sql += QStringLiteral(" UNION") + select +
           QStringLiteral("R.OrderStatus IN ('0', '2') AND R.CarID IS NOT NULL "
                          "AND R.CarHold && tsrange(CAST(? AS timestamp), CAST(? AS timestamp), '[]')");
    // Wall-clock minutes: the offsets make no daylight-saving step.
    auto moved = [](const QDateTime& t, int minutes) {
        return QDateTime(t.date(), t.time(), Qt::UTC).addSecs(qint64(minutes) * 60);
    };
    const QDateTime a = moved(rule.period.from, rule.startOffset), b = moved(rule.period.to, rule.endOffset);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QString from = qMin(a, b).toString(format);
    const QString to = qMax(a, b).toString(format);
    *params << from << to;
    // A reservation known by its end only holds the point of that end.
    if (!rule.openCountsAtStart) {
        sql += QStringLiteral(
            " AND (NOT R.RentPeriodOpen OR upper_inf(R.CarHold) OR lower(R.CarHold) > CAST(? AS timestamp))");
        *params << from;
    }
    leaveOut(sql, true);
    // A rental out past its planned end and not returned: nobody knows when it comes back. The
    // moment is the database's, as every screen's "now" (the workstation's clock with CLIENTCLOCK).
    sql += QStringLiteral(" UNION") + select +
           QStringLiteral("R.OrderStatus = '2' AND R.CarID IS NOT NULL AND upper(R.CarHold) < getdate()");
    leaveOut(sql, true);
    return sql;
}

} // namespace

QString BusyCarsSql(const BusyCarRule& rule, QVariantList* params) {
    return busySql(rule, params, QStringLiteral("R.CarID"));
}

QString BusyOrdersSql(const BusyCarRule& rule, QVariantList* params) {
    return busySql(rule, params, QStringLiteral("R.OrderID"));
}
