// The new-rental wizard's search: the cars in service that no reservation or rental occupies over
// the period widened by the ready-after-return buffer, one row per car or one row per model and
// branch with its count. The only place that speaks SQL for it; the rows come in the grid's sixteen
// columns.
#pragma once

#include "fleet/status/CarAvailability.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// Minutes added to the period's start and end for a ready-after-return choice (CbTimeType position;
// any other value adds none).
struct ReadyOffsets {
    int start = 0;
    int end = 0;
};
ReadyOffsets ReadyAfterReturn(int choice);

struct FreeCarFilter {
    RentPeriod period;   // Full
    int readyChoice = 0; // CbTimeType position
    bool byModel = false;
    int origin = 0;     // CbCarType: 1 domestic, 2 imported
    int gear = 0;       // CbType(0) position: the transmission code plus 1
    int fuel = 0;       // CbType(1) position: the fuel code plus 1
    QString tabCode;    // a vehicle class; empty for all
    QVariant agentItem; // the chosen branch; invalid for all
    int agentCd = 0;    // the session's branch; 0 head office
    QString plateText;  // trimmed; found anywhere in the plate, literally
    int excludeOrderId = 0; // the open contract being changed: its own booking leaves its car free
};

// A period the search can take: whole, and with its buffered window inside the years 1 to 9999.
bool SearchablePeriod(const RentPeriod& period);

// The statement with its values appended to `params`. `period` must be searchable.
QString FreeCarSql(const FreeCarFilter& f, QVariantList* params);
// Runs it into gRs on the open main connection; false when it failed (reported).
bool OpenFreeCars(const FreeCarFilter& f);

// Grid columns of both views.
enum FreeCarCol {
    FcKey = 1,
    FcClass,
    FcModel,
    FcCarNo,
    FcColor,
    FcGear,
    FcFuel,
    FcBranch,
    FcEquip,
    FcTerms,
    FcMile,
    FcRemainFuel,
    FcCarSub,
    FcMark,
    FcChosen,
    FcAgent,
    FcCount = FcEquip, // the by-model view's free count
    FcOneCar = FcCarNo // the by-model view's highest free car of the group
};
