/*
 * Answers whether a contract's car is free over the contract's period, which contract holds it if
 * not, and which other cars could take its place. The queries start from ContractBusyRule, which
 * turns the model's fields into a period and an order to leave out; the shared SQL builders then
 * add their conditions and bound values. RecheckCarFree goes on to refresh the period text, rent
 * type, standard rent and charges when the car is free. The main reads share the global connection
 * and recordset, so values must be taken out of gRs before CloseDB.
 */
#include "rental/contract/CarRecheck.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/contract/OrderChargeRules.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/PeriodInputCheck.h"
#include "rental/tariff/RentTypeByLength.h"

#include <QScopedValueRollback>

namespace {

using K = OrderKey;

// Tries to open a second time when the first attempt fails; only two failures in a row count as
// failed.
bool openMain() {
    return OpenDB() || OpenDB();
}

// The engine's "#,###,##0" text as won; 0 for a text that is no amount.
qint64 wonOf(const QString& text) {
    // Commas go first because toLongLong refuses them: "120,000" becomes 120000.
    return QString(text).remove(QLatin1Char(',')).trimmed().toLongLong();
}

} // namespace

// Each period part is trimmed because ReadRentPeriod gets raw field texts. A blank order key turns
// into an excluded id of 0.
BusyCarRule ContractBusyRule(const OrderModel& m, int startOffset) {
    const PeriodFields f = ContractPeriod(m);
    auto trimmed = [](const QString& s) { return s.trimmed(); };
    BusyCarRule rule;
    rule.period = ReadRentPeriod({trimmed(f.startDate), trimmed(f.startHour), trimmed(f.startMin),
                                  trimmed(f.endDate), trimmed(f.endHour), trimmed(f.endMin)});
    rule.startOffset = startOffset;
    rule.excludeOrderId = m.tag(K::orderKey).trimmed().toInt();
    return rule;
}

// Folds the four outcomes into one flag, so a failed read or an unchecked contract also gives
// false; callers that must tell them apart use RecheckCarFree.
bool CheckCarFree(OrderModel& m) {
    return RecheckCarFree(m) == CarFreeResult::Free;
}

// Runs in three stages: preconditions that need no database, one query for the car, then the
// recalculation of the fields. The contract's fields are written only after the car has proved
// free, so every other outcome leaves them alone.
CarFreeResult RecheckCarFree(OrderModel& m, std::optional<CarHolder>* holder) {
    const QString carId = m.tag(K::model).trimmed();
    if (gBusy || carId.isEmpty())
        return CarFreeResult::NotChecked;
    const BusyCarRule rule = ContractBusyRule(m);
    const std::optional<qint64> minutes = PeriodMinutes(ContractPeriod(m));
    if (rule.period.kind != RentPeriod::Full || !minutes)
        return CarFreeResult::NotChecked;
    {
        // gBusy was false on entry, so the guard puts false back on each way out of this block,
        // early returns included.
        QScopedValueRollback<bool> busy(gBusy, true);
        if (!openMain())
            return CarFreeResult::Failed;
        QVariantList params{carId.toInt()};
        // The query asks for the car itself unless it is among the busy ones, so one row means
        // free and no row means busy. A car that has no Car row or no matching CarCode row also
        // gives no row and counts as busy. The car id is bound first, and BusyCarsSql appends its
        // values after it in placeholder order.
        const QString sql = QStringLiteral("SELECT P.CarID FROM Car AS P JOIN CarCode AS M ON M.CarSubID = "
                                           "P.CarSubID WHERE P.CarID = ? AND P.CarID NOT IN (") +
                            BusyCarsSql(rule, &params) + QStringLiteral(")");
        if (!OpenRs(sql, params))
            return CarFreeResult::Failed; // reported; the read closed the connection
        const bool free = !gRs.atEnd() && gRs.text(u"CarID").trimmed() == carId;
        // The holder is looked up before CloseDB because that read needs the connection still
        // open.
        if (!free && holder)
            *holder = ContractCarHolder(m);
        CloseDB();
        if (!free)
            return CarFreeResult::Busy;

        // GetTimeTextSec takes seconds, hence the factor of 60.
        m.setText(K::period, GetTimeTextSec(*minutes * 60));
        const int current = m.text(K::rentType).toInt();
        // An insurance replacement keeps its type whatever its length; other types are chosen
        // again from the minutes.
        if (current != RentInsurance) {
            const int type = RentTypeByLength(*minutes, current);
            gBusy = false; // the rent-type switch runs as a click would
            m.setText(K::rentType, QString::number(type));
            gBusy = true;
        }
        // The type is read back from the field after the switch, so the price follows what the
        // field now holds: "1" for an insurance replacement, "0" for the rest.
        const QString kind =
            m.text(K::rentType) == QString::number(RentInsurance) ? QStringLiteral("1") : QStringLiteral("0");
        // The pricer takes an int, so a longer period is capped instead of wrapping to a negative
        // length.
        const int length = int(qMin<qint64>(*minutes, std::numeric_limits<int>::max()));
        const qint64 rent = wonOf(GetRentAmt(kind, length, carId.toInt(), QString(), QString(),
                                             m.tag(K::insurer), m.text(K::startDate).trimmed()));
        // The text carries the formatted amount and the tag the plain number; both must change
        // together.
        m.setText(K::standardRent, FormatChargeAmt(rent));
        m.setTag(K::standardRent, QString::number(rent));
    }
    // Runs after the block has ended, when gBusy is false again, and after the standard rent is in
    // place.
    BtnAmtRate_Click(m);
    return CarFreeResult::Free;
}

// Leaves `out` untouched whenever it returns false, and uses its own recordset, so the rows in gRs
// stay as they are.
bool ReadCarHolder(int carId, const BusyCarRule& rule, bool anyOut, CarHolder* out) {
    if (carId <= 0 || rule.period.kind == RentPeriod::Invalid)
        return false;
    QVariantList params{carId};
    // An open end of the hold range comes back as an empty text instead of a date. Values are
    // bound in the order of the placeholders: the car, those of BusyOrdersSql, then the excluded
    // order when `anyOut` adds its condition.
    QString sql = QStringLiteral("SELECT H.OrderNo, H.OrderStatus = '2' AS IsOut, "
                                 "CASE WHEN lower_inf(H.CarHold) THEN '' "
                                 "ELSE to_char(lower(H.CarHold), 'YYYY-MM-DD HH24:MI') END AS HoldFrom, "
                                 "CASE WHEN upper_inf(H.CarHold) THEN '' "
                                 "ELSE to_char(upper(H.CarHold), 'YYYY-MM-DD HH24:MI') END AS HoldTo "
                                 "FROM RentOrder AS H WHERE H.CarID = ? AND (H.OrderID IN (") +
                  BusyOrdersSql(rule, &params) + QStringLiteral(")");
    if (anyOut) {
        sql += QStringLiteral(" OR (H.OrderStatus = '2' AND H.OrderID <> ?)");
        params << rule.excludeOrderId;
    }
    // Rentals out come first, then the earliest hold, with an open start before any dated one; the
    // order id settles ties, so the same contract is named each time.
    sql += QStringLiteral(") ORDER BY H.OrderStatus = '2' DESC, lower(H.CarHold) NULLS FIRST, H.OrderID LIMIT 1");
    DbRecordset rs;
    DbError failed;
    if (!ExecSQLQuiet(sql, params, &rs, &failed) || rs.recordCount() < 1)
        return false;
    rs.moveFirst();
    *out = {rs.text(u"OrderNo").trimmed(), rs.text(u"HoldFrom"), rs.text(u"HoldTo"), rs.value(u"IsOut").toBool()};
    return true;
}

// Needs an open gConn, as RecheckCarFree has when it calls this.
std::optional<CarHolder> ContractCarHolder(const OrderModel& m) {
    BusyCarRule rule = ContractBusyRule(m);
    if (rule.period.kind != RentPeriod::Full) {
        // A contract without an end holds its car from its start on.
        const PeriodFields f = ContractPeriod(m);
        rule.period = ReadRentPeriod({f.startDate.trimmed(), f.startHour.trimmed(), f.startMin.trimmed(),
                                      BusyRuleEnd().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("23"),
                                      QStringLiteral("59")});
        // Still not Full with a fixed end filled in: the period cannot be read, so no holder is
        // named.
        if (rule.period.kind != RentPeriod::Full)
            return std::nullopt;
    }
    // A contract being put out meets every other rental out on its car.
    const bool dispatching = m.tag(K::dispatchMark) == u"1" || m.tag(K::instantDispatchMark) == u"1";
    CarHolder h;
    if (!ReadCarHolder(m.tag(K::model).trimmed().toInt(), rule, dispatching, &h))
        return std::nullopt;
    return h;
}

void ShowCarBusy(const std::optional<CarHolder>& holder) {
    MsgBox(CarBusyText(holder), MsgIcon::Critical, MsgButtons::Ok, CarBusyTitle());
}

// Three messages: a general one without a holder, one for a car still out with its expected
// return, and one for an overlapping hold with its span. The number brings its own ", ", so
// leaving it out leaves no stray comma.
QString CarBusyText(const std::optional<CarHolder>& holder) {
    if (!holder)
        return QStringLiteral("대여불가! : 변경된 일시 또는 시간에 해당 차량에 대한 대여가 불가능합니다. (중복 예약)");
    // A contract stored without a number is named by its period alone.
    const QString no = holder->orderNo.isEmpty() ? QString() : holder->orderNo + QStringLiteral(", ");
    // An open end reads "미정". Both values go into one arg call, so a percent sign within the
    // number is not taken for a placeholder.
    if (holder->out)
        return QStringLiteral("차량이 아직 반납되지 않았습니다 (%1반납예정 %2)")
            .arg(no, holder->to.isEmpty() ? QStringLiteral("미정") : holder->to);
    return QStringLiteral("대여불가! : 같은 기간에 이 차량을 잡은 계약이 있습니다 (%1%2 ~ %3)")
        .arg(no, holder->from, holder->to);
}

QString CarBusyTitle() {
    return QStringLiteral("대여불가!!!");
}

// The list is emptied first, so a failure does not leave cars from an earlier call in it.
bool ReadFreeCarTree(const OrderModel& m, int agentCd, QList<FreeCarNode>* out) {
    out->clear();
    const BusyCarRule rule = ContractBusyRule(m, -1);
    if (rule.period.kind != RentPeriod::Full)
        return false;
    if (!openMain())
        return false;
    // The tag of the carNo field is what gets matched against CarSubID, the model, not a single
    // car.
    QVariantList params{m.tag(K::carNo).trimmed().toInt()};
    QString sql =
        QStringLiteral("SELECT P.CarID, P.CarNo, dbo.func_GetSysCodeName('12', P.FuelType) AS FuelTypeNm, "
                       "dbo.func_GetSysCodeName('11', P.ChangeType) AS ChangeTypeNm "
                       "FROM Car AS P JOIN CarCode AS M ON M.CarSubID = P.CarSubID "
                       "WHERE P.CarSubID = ? AND P.CarStatus = '1'");
    // The branch condition must be added before BusyCarsSql appends its values, or the
    // placeholders and values would no longer line up.
    if (agentCd != 0) {
        sql += QStringLiteral(" AND P.AgentCd = ?");
        params << agentCd;
    }
    sql += QStringLiteral(" AND P.CarID NOT IN (") + BusyCarsSql(rule, &params) +
           QStringLiteral(") ORDER BY P.CarNo NULLS FIRST, P.CarID");
    const bool read = OpenRs(sql, params);
    if (read) {
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
            auto t = [](const char16_t* c) { return gRs.text(QString::fromUtf16(c)).trimmed(); };
            // The "M" prefix is part of the node key: car 57 becomes "M57", so a reader must drop
            // it to get the id.
            out->append({QStringLiteral("M") + t(u"CarID"), t(u"CarNo") + QStringLiteral(" (") +
                                                                t(u"FuelTypeNm") + QStringLiteral("/") +
                                                                t(u"ChangeTypeNm") + QStringLiteral(")")});
        }
    }
    CloseDB();
    return read;
}

// `out` is filled only when the car is found. A blank or non-numeric mileage or fuel level becomes
// 0.
bool ReadTreeCar(int carId, TreeCarReading* out) {
    if (!openMain())
        return false;
    const bool read = OpenRs(QStringLiteral("SELECT P.Mile, P.RemainFuel, P.AgentCd, P.InSuRemark, "
                                            "dbo.func_GetSysCodeName('11', P.ChangeType) AS ChangeTypeNm, "
                                            "dbo.func_GetSysCodeName('12', P.FuelType) AS FuelTypeNm "
                                            "FROM Car AS P WHERE P.CarID = ?"),
                             {carId});
    if (!read)
        return false;
    // Found is settled and the fields are copied before CloseDB, and a missing car still reaches
    // that close.
    const bool found = !gRs.atEnd();
    if (found) {
        auto t = [](const char16_t* c) { return gRs.text(QString::fromUtf16(c)).trimmed(); };
        out->mile = t(u"Mile").toLongLong();
        out->remainFuel = t(u"RemainFuel").toLongLong();
        out->agentCd = t(u"AgentCd");
        out->inSuRemark = t(u"InSuRemark");
        out->changeTypeNm = t(u"ChangeTypeNm");
        out->fuelTypeNm = t(u"FuelTypeNm");
    }
    CloseDB();
    return found;
}
