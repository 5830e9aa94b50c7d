// Table CarRepair2, the consumable exchanges: one row read and written for the exchange dialog, the
// delete of the exchange list, the next exchange's reading, and the statements of the exchange list
// (its cost sum through InspectionSumSql, the same column) and of the consumables-due list.
#pragma once

#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

struct ExchangeRow {
    int carRpId = 0;
    int carId = 0;
    int kind = 0;                                  // RpTypeCd, the consumable's BasicCd
    QString date;                                  // RpCycleDt as stored
    std::optional<qint64> cycle, km, next, amount; // RpCycle, RpSCnt, RpECnt, RpAmt
    QString remark;                                // empty for NULL
};

// On the open connection. Gone when no row has the key.
WriteResult ReadExchange(int carRpId, ExchangeRow* out);
// A new row first supersedes the car's rows of its consumable, in one transaction that locks the
// car's row first (Gone when the car is no longer there). An edit is one update that leaves CarID
// and RpStatus (Gone when the row was deleted elsewhere).
WriteResult SaveExchange(const ExchangeRow& row, bool add, int adminCd);
// The statements of a new row, in order: the car's lock, the superseding, the insert.
QList<std::pair<QString, QVariantList>> ExchangeAddStatements(const ExchangeRow& row, int adminCd);
WriteResult DeleteExchange(int carRpId);

// A box of km or won as typed: empty is none; separators go; a text that is no number gives false.
bool ReadExchangeNumber(const QString& text, std::optional<qint64>* value);
// The next exchange's box after a change of the cycle or km box: empty without a cycle; km plus
// cycle ("#,###,###") when both are filled; the box's own text while the km box is empty. A box
// that is no number keeps the box's text.
QString NextExchangeText(const QString& cycle, const QString& km, const QString& current);
// The default cycle in an entry of the consumable list: its last 15 characters, trimmed.
QString CycleOfEntry(const QString& entryText);

// The exchange list: field 0 car number, 1 memo; days 1 RpCycleDt, 2 RegDt, 3 EditDt.
struct ExchangeListFilter : UpkeepListFilter {
    int kind = -1; // RpTypeCd, -1 all
};
enum ExchangeListCol {
    ExColKey = 1,
    ExColCar = 2,
    ExColCarNo = 3,
    ExColKind = 7,
    ExColFirstNumber = 8,
    ExColAmount = 11,
    ExColCount = 16
};
ListQuery ExchangeListQuery(const ExchangeListFilter& f);

// The consumables-due list: one row per car in use, then per consumable shown a hidden column
// whose header holds the code and whose cell is "1" when the car is due for it, and its values.
struct ExchangeKind {
    int code = 0;
    QString name;
};
struct ExchangeDueFilter {
    QString text; // car number
    QVariant branch;
    int userAgentCd = 0;
    QList<ExchangeKind> kinds; // the all-kinds layout's columns, in order
    bool oneKind = false;      // the one-kind layout of kinds[0]
    // The remaining km at or below which a car is due; null marks nothing.
    QVariant threshold;
};
enum ExchangeDueCol {
    DueCarKey = 2,
    DueCarNo = 3,
    DueFixedCols = 7,
    // One-kind layout: the due mark (header: the code), the name, cycle, date, km, due reading,
    // remaining.
    DueOneMark = 8,
    DueOneRemain = 14,
    DueOneCols = 14
};
ListQuery ExchangeDueQuery(const ExchangeDueFilter& f);
// The threshold box read once for a search: empty, or a text that is no number ("-"), gives null.
QVariant ReadDueThreshold(const QString& text);
