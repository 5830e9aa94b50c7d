// The tariff picker's list: one row per car model with its tariffs in the picker's 57 columns, and
// the class tabs. The only place that speaks SQL for the picker.
#pragma once

#include <QString>
#include <QVariantList>

struct TariffPickFilter {
    QString classCd; // a vehicle class (group "11"); empty for every class
    int origin = 0;  // 0 all, 1 domestic, 2 imported
    QString search;  // found anywhere in the model name, literally; blank for none
};

// The statement, its values appended to `params`.
QString TariffPickSql(const TariffPickFilter& f, QVariantList* params);
// Runs it into gRs on the open main connection; false when it failed (reported).
bool OpenTariffPickList(const TariffPickFilter& f);

// The picker's grid columns.
enum TariffPickCol {
    TpKey = 1,
    TpKind,
    TpClass,
    TpModel,
    TpRentFirst, // 5: RentAmt T1 .. Y3
    TpRentLast = 26,
    TpWeekRate0,
    TpWeekRate1,
    TpNavD1,
    TpBlank = 32,
    TpInsuFirst, // 33: InsuRentAmt T1 .. Y3
    TpInsuLast = 54,
    TpRemark,
    TpRegDt,
    TpEditDt,
    TpColumns = TpEditDt
};
static_assert(TpRentFirst == 5 && TpNavD1 == 29 && TpInsuFirst == 33 && TpColumns == 57);
