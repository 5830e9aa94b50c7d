// How an editor opens the rental picker: its mode and presets in one value, the picker run
// modally over the caller, the pick written back into the caller (which implements the mode's
// interface of core/stores/RentPickTargets.h).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;

struct RentPickerPreset {
    QString tag;              // the mode: "", "CarAcc", "TAX1".."TAX4", "dlgUpdateRentPrint"
    QDate from, to;           // the period; invalid: the picker's default
    QString fromTime, toTime; // the day boxes' Tags, "HHMM"
    QString word;             // TxtSerch
    QString custCd;           // TxtSerch's Tag: only this customer's rentals
    int field = -1;           // CbSerch; -1 leaves the first entry
    bool searchFirst = false; // search before the window shows
    QDateTime outAt;          // the rentals out at this moment first; invalid: none
};

// The presets of the four editors.
// The violation's: 38 months either side of its day; with the car's number, that car's rentals
// searched at once, those out at the violation's moment first.
RentPickerPreset RulePickPreset(const QDate& offence, const QString& timeHHMM, const QString& carNo);
RentPickerPreset AccidentPickPreset(const QDate& accident, const QString& timeHHMM, const QString& carNo);
RentPickerPreset TaxLinePickPreset(int line, const QString& custCd, const QDate& today);
RentPickerPreset StatementPickPreset(const QDate& statement, const QString& custNm);

// Runs the picker for `caller` and returns the dialog's result.
int RunRentPicker(QWidget* caller, const RentPickerPreset& preset);
