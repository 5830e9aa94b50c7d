// Table CarRepair4, the field dispatches: one row read and written for the dispatch editor, the
// delete of the list and the statement of the field dispatch list.
#pragma once

#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"
#include "fleet/upkeep/CarHeaderStore.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QDate>
#include <QString>
#include <QVariant>

struct DispatchRow : UpkeepAuditNames {
    int carRpId = 0;
    int carId = 0;
    QString moveDt, moveTime, moveArea, remark;
    CarHeaderInfo car;
};
// A time as the save takes it: empty, or "HH:MM" of a real time of day.
bool IsMoveTimeText(const QString& text);
WriteResult ReadDispatch(int carRpId, DispatchRow* out);
WriteResult SaveCarRepair4(const DispatchRow& row, bool add, int adminCd, int agentCd);
WriteResult DeleteDispatch(int carRpId);

// The field dispatch list: field 0 car number, 1 place, 2 content; days 1 MoveDt, 2 RegDt,
// 3 EditDt.
using DispatchListFilter = UpkeepListFilter;
enum DispatchListCol {
    DisColKey = 1,
    DisColCar = 2,
    DisColCarNo = 3,
    DisColMove = 8,
    DisColCount = 14
};
ListQuery DispatchListQuery(const DispatchListFilter& f);
