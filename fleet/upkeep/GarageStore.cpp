#include "fleet/upkeep/GarageStore.h"

#include "core/db/DBConnect.h"
#include "core/text/AmountBound.h"
#include "core/text/CodeText.h"
#include "fleet/cars/CarRentState.h"
#include "fleet/upkeep/UpkeepSql.h"

namespace {

// The state of the car's latest contract by name, by the vehicle list's rule, "대기중" when it has
// none (as GetOrderStatusNm names a code it does not know).
QString newestState() {
    return QStringLiteral("coalesce(") + CarLatestRentStatusSql(QStringLiteral("P.CarID")) +
           QStringLiteral(", '대기중') AS RentStatusNm");
}

// The 17 columns of the grid, in its order.
const char* const kColumns =
    "SELECT P.CarNo, %1, "
    "(CASE WHEN B.KorType = '0' THEN '국산' ELSE '수입' END) AS KorTypeNm, "
    "(SELECT Value1 FROM BasicCode WHERE BasicCd = B.CarType) AS CarTypeNm, "
    "P.CarSubID, B.CarSubNm, P.AgentCd, "
    "(CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT AgentNm FROM Agent WHERE AgentCd = P.AgentCd) END) "
    "AS AgentNm, "
    "P.ParkNm, P.ParkAmt, P.ParkSDt, P.ParkEDt, "
    // Days from the server's today to the end; empty without an end or for a text that spells no day.
    "coalesce((dbo.orv_day(P.ParkEDt) - getdate()::date)::text, '') AS RemainDays, "
    "(CASE WHEN P.CarLocation IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = P.CarLocation) "
    "END) AS CarLocationNm, "
    "(SELECT AdminNm FROM Admin WHERE AdminCd = P.CarDriverCd) AS CarDriverNm, "
    "P.CarDriverRemark, P.CarID ";
const char* const kFrom = "FROM Car AS P INNER JOIN CarCode AS B ON (P.CarSubID = B.CarSubID)";

QString dayText(const QDate& d) {
    return d.toString(Qt::ISODate);
}

bool chosen(const QVariant& v) {
    return v.isValid() && !v.isNull();
}

} // namespace

ListQuery GarageListQuery(const GarageListFilter& f) {
    ListQuery q;
    q.select = QString::fromUtf8(kColumns).arg(newestState()) + QString::fromUtf8(kFrom);
    // The cars the list is about: insured, neither scrapped nor sold (the index's own conditions).
    q.add(QStringLiteral("P.InSuSDt IS NOT NULL AND P.InSuEDt IS NOT NULL"));
    q.add(QStringLiteral("P.CarStatus IN ('0', '1', '2', '3')"));
    AddUpkeepSearch(&q, f.text, f.field,
                    {QStringLiteral("P.CarNo"), QStringLiteral("B.CarSubNm"), QStringLiteral("P.ParkNm"),
                     QStringLiteral("P.CarDriverRemark")});
    if (f.days == 1 || f.days == 2) {
        // Both days whole; for a text that spells a day the text bounds say the same as its day in
        // the shop's byte-order collation and let the index read just the period.
        const QString col = f.days == 1 ? QStringLiteral("P.ParkSDt") : QStringLiteral("P.ParkEDt");
        const QVariantList range{dayText(f.from), dayText(f.to.addDays(1))};
        if (f.days == 2 && f.pastDue && f.today.isValid()) {
            // The period or any end up to today, one condition so that every other holds for both.
            const QDate afterToday = f.today.addDays(1);
            if (f.from <= afterToday) {
                // The two join into every end before the later of their bounds: one range.
                q.add(QStringLiteral("P.ParkEDt < ? AND dbo.orv_spells_day(P.ParkEDt)"),
                      {dayText(qMax(f.to.addDays(1), afterToday))});
            } else {
                q.add(QStringLiteral("((P.ParkEDt >= ? AND P.ParkEDt < ?) OR P.ParkEDt < ?) AND "
                                     "dbo.orv_spells_day(P.ParkEDt)"),
                      range + QVariantList{dayText(afterToday)});
            }
        } else {
            q.add(col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ? AND dbo.orv_spells_day(") + col +
                      QStringLiteral(")"),
                  range);
        }
    }
    if (chosen(f.branch))
        q.add(QStringLiteral("P.AgentCd = ?"), {f.branch.toInt()});
    if (chosen(f.location))
        q.add(QStringLiteral("P.CarLocation = ?"), {f.location.toInt()});
    if (chosen(f.driver))
        q.add(QStringLiteral("P.CarDriverCd = ?"), {f.driver.toInt()});
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.userAgentCd});
    q.order = QStringLiteral("P.ParkEDt NULLS FIRST, P.AgentCd NULLS FIRST, P.CarID");
    return q;
}

SqlStatement GarageTotalsStatement(const ListQuery& q) {
    // ParkAmt is a number column: every fee stored is numeric, an empty one is Null and adds nothing.
    return UpkeepCountSumSql(q, QStringLiteral("P.ParkAmt"));
}

GarageTotals GarageTotalsOf(const DbRecordset& rs) {
    const auto [cars, fees] = UpkeepCountSumOf(rs);
    return {cars, fees};
}

WriteResult ReadGarageCar(int carId, GarageCar* out) {
    return ReadUpkeepRow(
        QStringLiteral(
            "SELECT B.CarID, B.CarNo, B.CarLongNo, B.CarColor, B.CarYear, "
            "(CASE WHEN B.AgentCd IS NULL THEN '' ELSE (SELECT AgentNm FROM Agent WHERE AgentCd = B.AgentCd) "
            "END) AS AgentNm, E.CarSubNm, B.ParkNm, B.ParkAmt, B.ParkSDt, B.ParkEDt, B.CarLocation, "
            "B.CarDriverCd, B.CarDriverRemark, "
            "(CASE WHEN B.CarLocation IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = "
            "B.CarLocation) END) AS CarLocationNm "
            "FROM Car AS B INNER JOIN CarCode AS E ON B.CarSubID = E.CarSubID WHERE B.CarID = ?"),
        {carId}, out, [](GarageCar& c) {
            c.carId = gRs.value(u"CarID").toInt();
            auto text = [](const char16_t* name) { return gRs.text(QStringView(name)).trimmed(); };
            c.carNo = text(u"CarNo");
            c.model = text(u"CarSubNm");
            c.year = text(u"CarYear");
            c.chassis = text(u"CarLongNo");
            c.colour = text(u"CarColor");
            c.branch = text(u"AgentNm");
            c.parkNm = gRs.value(u"ParkNm");
            c.parkAmt = gRs.value(u"ParkAmt");
            c.parkSDt = gRs.value(u"ParkSDt");
            c.parkEDt = gRs.value(u"ParkEDt");
            c.location = gRs.value(u"CarLocation");
            c.driver = gRs.value(u"CarDriverCd");
            c.remark = gRs.value(u"CarDriverRemark");
            c.locationNm = text(u"CarLocationNm");
        });
}

GarageFault CheckGarageContract(const QString& fee, const QString& start, const QString& end) {
    if (!fee.trimmed().isEmpty() && !ReadBoxAmount(fee, 0))
        return GarageFault::Fee;
    const QDate from = DateFromText(start.trimmed());
    const QDate to = DateFromText(end.trimmed());
    if (from.isValid() && to.isValid() && to < from)
        return GarageFault::EndBeforeStart;
    return GarageFault::None;
}

QString GarageFaultText(GarageFault fault) {
    switch (fault) {
    case GarageFault::Fee:
        return QStringLiteral("차고지금액 : ") + AmountBoxRangeText(0) +
               QStringLiteral(" 원 사이의 금액을 숫자로 입력하여 주십시오.");
    case GarageFault::EndBeforeStart:
        return QStringLiteral("계약종료일 : 계약종료일이 계약시작일보다 앞설 수 없습니다. 다시 확인하여 주십시오.");
    case GarageFault::None:
        break;
    }
    return {};
}

QString GarageFaultCaption(GarageFault fault) {
    return fault == GarageFault::Fee ? QStringLiteral("차고지금액") : QStringLiteral("계약종료일");
}

QStringList GarageColumns() {
    return {QStringLiteral("ParkNm"),      QStringLiteral("ParkAmt"),     QStringLiteral("ParkSDt"),
            QStringLiteral("ParkEDt"),     QStringLiteral("CarLocation"), QStringLiteral("CarDriverCd"),
            QStringLiteral("CarDriverRemark")};
}

WriteResult UpdateGarage(int carId, const QVariantList& values, int adminCd) {
    return UpdateUpkeepRow(QStringLiteral("UPDATE Car"), QStringLiteral("CarID"), GarageColumns(), values, adminCd,
                           carId);
}
