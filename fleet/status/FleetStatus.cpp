/*
 * Builds the fleet sheet in two steps: ReadFleetRows lists the groups with their keys, then
 * ReadFleetCounts runs the one grouped statement and fills in the counts by matching keys. Both
 * read through the shared recordset gRs, so each result is used up before another query is opened.
 * Rates, totals and labels are then worked out from the counts without the database. A group the
 * statement doesn't return keeps its counts unset, which FleetTotals skips.
 */
#include "fleet/status/FleetStatus.h"

#include "core/text/AmountRound.h"
#include "core/db/DBConnect.h"
#include "fleet/status/HourTimetableStore.h"

// The head office row goes in before the branches are read, so after a failed branch read `out`
// still holds that one row.
bool ReadFleetRows(FleetGrouping grouping, QList<FleetRow>* out) {
    out->clear();
    if (grouping == FleetGrouping::Branch) {
        QList<HourBranch> branches;
        out->append({QStringLiteral("본사"), QString(), std::nullopt});
        if (!ReadHourBranches(&branches))
            return false;
        for (const HourBranch& b : branches)
            out->append({b.name, b.code, std::nullopt});
        return true;
    }
    if (!OpenRs(QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY KorType, CarType, CarSubID")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.text(u"CarSubNm"), gRs.text(u"CarSubID").trimmed(), std::nullopt});
    return true;
}

// The inner query adds up contracts per car before the join, so each car joins at most one row and
// COUNT(*) counts cars. Joining the contracts directly would count a car with two of them twice.
// The rent columns do count contracts: such a car adds 1 to ToTalCnt and 2 to ToTalRentType.
QString FleetStatusSql(FleetGrouping grouping, bool branchUser) {
    const QString group = grouping == FleetGrouping::Branch ? QStringLiteral("P.AgentCd") : QStringLiteral("P.CarSubID");
    auto state = [](const char* code) {
        return QStringLiteral("COALESCE(SUM(CASE WHEN P.CarStatus = '%1' THEN 1 ELSE 0 END), 0)").arg(QLatin1String(code));
    };
    // The five sums can be added without a COALESCE each: they come from the same joined row, so
    // they are Null together when no car of the group has a contract, and the outer COALESCE makes
    // that 0.
    const QString outSum = QStringLiteral("COALESCE(SUM(R.RentType0) + SUM(R.RentType1) + SUM(R.RentType2) + "
                                          "SUM(R.RentType3) + SUM(R.RentType4), 0)");
    QString sql = QStringLiteral("SELECT ") + group + QStringLiteral(" AS GroupKey, COUNT(*) AS ToTalCnt");
    for (const char* c : {"0", "1", "2", "3", "4", "5"})
        sql += QStringLiteral(", ") + state(c) + QStringLiteral(" AS CarStatus") + QLatin1String(c);
    // A car whose status is Null fails NOT IN as well, so it is in ToTalCnt but not here.
    sql += QStringLiteral(", COALESCE(SUM(CASE WHEN P.CarStatus NOT IN ('4','5') THEN 1 ELSE 0 END), 0) AS CarTCnt");
    for (int k = 0; k < 5; ++k)
        sql += QStringLiteral(", COALESCE(SUM(R.RentType%1), 0) AS RentType%1").arg(k);
    sql += QStringLiteral(", ") + outSum + QStringLiteral(" AS ToTalRentType");
    sql += QStringLiteral(" FROM Car AS P LEFT JOIN (SELECT A.CarID");
    for (int k = 0; k < 5; ++k)
        sql += QStringLiteral(", COALESCE(SUM(CASE WHEN A.SgCheck = '%1' THEN 1 ELSE 0 END), 0) AS RentType%1").arg(k);
    sql += QStringLiteral(" FROM RentOrder AS A INNER JOIN Car AS B ON A.CarID = B.CarID "
                          "WHERE B.CarStatus = '1' AND A.OrderStatus = '2' GROUP BY A.CarID) AS R ON P.CarID = R.CarID "
                          "WHERE 1 = 1");
    // The placeholder appears only for a branch user; ReadFleetCounts binds a value under the same
    // condition, and the two must stay in step.
    if (branchUser)
        sql += QStringLiteral(" AND P.AgentCd = ?");
    sql += QStringLiteral(" GROUP BY ") + group;
    return sql;
}

// `rows` must already hold the groups from ReadFleetRows: a returned group that matches no row is
// dropped, and a row with no returned group is left as it was.
bool ReadFleetCounts(FleetGrouping grouping, int userAgentCd, QList<FleetRow>* rows) {
    QVariantList params;
    if (userAgentCd != 0)
        params << userAgentCd;
    if (!OpenRs(FleetStatusSql(grouping, userAgentCd != 0), params))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        const QString key = gRs.text(u"GroupKey").trimmed();
        auto n = [](const char16_t* field) { return gRs.value(QStringView(field)).toLongLong(); };
        FleetCounts c{};
        c[FleetTotal] = n(u"ToTalCnt");
        c[FleetOut] = c[FleetOutSum] = n(u"ToTalRentType");
        // With 10 cars, 1 of them scrapped and 3 contracts out, this is 9 - 3 = 6. Cars under
        // repair, at inspection or waiting are among the 6.
        c[FleetIdle] = n(u"CarTCnt") - c[FleetOut];
        c[FleetTemporary] = n(u"RentType4");
        c[FleetGeneral] = n(u"RentType0");
        c[FleetMedium] = n(u"RentType2");
        c[FleetLong] = n(u"RentType3");
        c[FleetInsurance] = n(u"RentType1");
        c[FleetRepair] = n(u"CarStatus2");
        c[FleetInspection] = n(u"CarStatus3");
        c[FleetScrapped] = n(u"CarStatus4");
        c[FleetSold] = n(u"CarStatus5");
        c[FleetWaiting] = n(u"CarStatus0");
        for (FleetRow& row : *rows)
            if (row.key.trimmed() == key)
                row.counts = c;
    }
    return true;
}

QString FleetRateText(const Decimal& percent) {
    // To a tenth first, then whole with halves going up.
    const Decimal tenth = RoundTenth(percent);
    // `unit` is 1 in the tenth's own scale. Adding half of it before the division rounds: 33.5
    // held as 335 with unit 10 gives (670 + 10) / 20 = 34. The negative branch rounds the
    // magnitude and puts the sign back, because integer division cuts toward zero.
    const qint64 unit = PowerOfTen(tenth.scale());
    qint64 whole = tenth.units() >= 0 ? (2 * tenth.units() + unit) / (2 * unit)
                                      : -((-2 * tenth.units() + unit) / (2 * unit));
    return QString::number(whole) + QLatin1Char('%');
}

QString FleetRateText(qint64 out, qint64 total) {
    // Keeps the division below from a zero total; a group without cars shows no rate rather than
    // 0%.
    if (total <= 0)
        return QString();
    // Four decimals are more than the rounding to a tenth looks at.
    return FleetRateText(Decimal::fromUnits(out * 1000000 / total, 4));
}

FleetCounts FleetTotals(const QList<FleetRow>& rows) {
    FleetCounts sum{};
    for (const FleetRow& row : rows)
        if (row.counts)
            for (int c = 0; c < FleetColCount; ++c)
                sum[c] += (*row.counts)[c];
    return sum;
}

QString FleetLabelText(const QString& caption, qint64 value) {
    return caption + QStringLiteral(" : ") + GroupThousands(value) + QStringLiteral(" 대");
}
