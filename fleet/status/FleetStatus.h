// What the fleet status sheet counts: its rows (head office and branches, or models), the one
// grouped statement over cars and contracts out on rent, the rate of cars out and the total row.
#pragma once

#include "core/text/Decimal.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

enum class FleetGrouping { Branch = 0, Model = 1 };

// The counted columns 3 to 16 of the sheet, in their order.
enum FleetCol {
    FleetTotal,      // 전체차량
    FleetOut,        // 운행중
    FleetIdle,       // 미운행: cars neither scrapped nor sold, less the contracts out
    FleetTemporary,  // 임시
    FleetGeneral,    // 일반
    FleetMedium,     // 중기
    FleetLong,       // 장기
    FleetInsurance,  // 보험
    FleetOutSum,     // 합계
    FleetRepair,     // 수리중
    FleetInspection, // 검사중
    FleetScrapped,   // 폐차
    FleetSold,       // 매각
    FleetWaiting,    // 대기
    FleetColCount
};
using FleetCounts = std::array<qint64, FleetColCount>;

struct FleetRow {
    QString label, key;
    std::optional<FleetCounts> counts; // none for a group without cars
};

// The rows before counting: "본사" (empty key) and the branches, active ones first and each group
// by name; or the models by domestic/imported and class. False after a failed read was reported.
bool ReadFleetRows(FleetGrouping grouping, QList<FleetRow>* out);

// The grouped statement; a branch user's cars alone when `branchUser`.
QString FleetStatusSql(FleetGrouping grouping, bool branchUser);
// Counts every group the statement returns into the rows whose key is its group (a Null group is
// the empty key). False after a failed read was reported.
bool ReadFleetCounts(FleetGrouping grouping, int userAgentCd, QList<FleetRow>* rows);

// Cars out against all cars in percent, to a tenth as the office rounds, then whole ("33%").
QString FleetRateText(const Decimal& percent);
QString FleetRateText(qint64 out, qint64 total);
// The sums of the filled rows.
FleetCounts FleetTotals(const QList<FleetRow>& rows);
// A summary label: "전체차량 : 12 대".
QString FleetLabelText(const QString& caption, qint64 value);
