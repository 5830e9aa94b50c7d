// Car models (table CarCode) for the model dialog, the model list and the copy of tariffs. The only
// place that speaks SQL for the table; the tariff column lists come from TariffBands.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The amounts of the 110 tariff cells (TariffCellColumns order; Null or a whole number) and the
// weekday and weekend rates (Null or a whole number).
struct CarTariffs {
    QVariantList cells;
    QVariant weekRate0, weekRate1;
};

struct CarModel {
    int carSubId = 0;
    QString korType = QStringLiteral("0");    // "0" domestic, "1" imported
    QString carAmtType = QStringLiteral("0"); // "0" general, "1" accident replacement
    QString carType;                          // BasicCd of group "11"; empty for none
    QString carSubNm, remark;
    CarTariffs tariffs;
};

// The model's row, texts trimmed; Gone when there is none. gConn open.
WriteResult ReadCarModel(int carSubId, CarModel* out);
// Only the tariffs and rates of a model (the copy combo); Gone when the model is no longer there.
WriteResult ReadCarTariffs(int carSubId, CarTariffs* out);
// Whether a model of this name is on file (blanks around it and case ignored).
bool CarModelNameExists(const QString& name, bool* exists);
// One statement each; texts trimmed, empty ones Null. The D8 columns, the pictures and RegDt of an
// existing row are never written.
WriteResult InsertCarModel(const CarModel& m);
WriteResult UpdateCarModel(const CarModel& m);
// One statement: deletes the model only while no car names it. InUse when a car does, Gone when the
// model was already deleted.
WriteResult DeleteCarModel(int carSubId);

// Every model for the copy combo and the lists' model filters, by name (the untrimmed names).
struct CarModelName {
    int carSubId = 0;
    QString name;
};
bool ReadCarModelNames(QList<CarModelName>* out);
// The models of one class (CarType) by name, for the contract list's model filter.
bool ReadClassModelNames(int carType, QList<CarModelName>* out);

// The car classes (code list "11") in code order: the class tabs of the pickers and the wizard. The
// code trimmed, the name as stored.
struct CarClass {
    QString code, name;
};
bool ReadCarClasses(QList<CarClass>* out);

// The four counts of the list's summary, over the whole table; empty (Null) when it is empty.
struct CarModelTotals {
    QString domestic, imported, general, accident;
};
bool ReadCarModelTotals(CarModelTotals* out);
// The same in two parts: the statement, and the totals from its answer (false without a row).
SqlStatement CarModelTotalsStatement();
bool CarModelTotalsFrom(DbRecordset rs, CarModelTotals* out);

struct CarModelFilter {
    QString text;    // trimmed search text, a pattern
    int field = 0;   // 0 model name, 1 remark
    QString tabCode; // a vehicle class; empty for all
    int korType = 0; // CbCarType: 0 all, 1 domestic, 2 imported
    int amtType = 0; // CbCarAmtType: 0 all, 1 general, 2 accident
};
// The model list's 57 columns, ordered by name and key.
ListQuery CarModelListQuery(const CarModelFilter& f);

// The model's name (trimmed); Gone when there is no such model.
WriteResult ReadCarModelName(int carSubId, QString* name);

// The server paths of the model's mobile and homepage pictures; empty for none.
struct CarImagePaths {
    QString mobile, homepage;
};
WriteResult ReadCarImagePaths(int carSubId, CarImagePaths* out);
// Both paths (empty ones Null) and EditDt; Gone when the model is no longer there.
WriteResult UpdateCarImagePaths(int carSubId, const CarImagePaths& paths);
