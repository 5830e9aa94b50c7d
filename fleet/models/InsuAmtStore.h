// The insurers' discount rates for insurance-replacement rentals (Insu_AMT) and the insurers they
// belong to (Company rows of the insurer type): the one place that speaks SQL for them. gConn open.
#pragma once

#include "fleet/models/InsuRateRule.h"

#include <QList>
#include <QString>
#include <QStringList>

// The 17 rates of one insurer, in column order: 6 hours, 12 hours, 1 to 14 days, 15 days or more.
constexpr int kInsuRateCount = 17;
QStringList InsuRateColumns();

struct Insurer {
    int corpCd = 0;
    QString corpNm;
};

struct InsuRates {
    int corpCd = 0;
    bool inUse = false;
    QList<int> rates; // kInsuRateCount whole percents
};

// The partner type of insurers: the first type of group "01" whose name holds "보험"; without one
// "215", or "315" where the installation sets AltInsurerTypeCode. A failed query falls back too.
QString InsurerTypeCode();
// The active partners of that type, by name.
bool ReadInsurers(const QString& typeCode, QList<Insurer>* out);
bool ReadInsuRates(QList<InsuRates>* out);
// A rate cell as stored: empty and "0" give 0, separators dropped; false for no whole number.
bool InsuRateValue(const QString& text, int* out);
// Replaces the whole table with these rows in one transaction: on a failure nothing changes.
bool SaveInsuRates(const QList<InsuRates>& rows);
