// The periodic inspections of a car: the kinds and cycles of the inspection dialog, the due date
// that follows from an inspection day and a cycle, and the ten periods that a new car gets from
// its first registration (the first of two years for a small car, every other one year). The due
// date is one rule for both, so that they cannot drift apart.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct InspectionPeriod {
    int cycle = 1; // years
    QDate start, end;
    friend bool operator==(const InspectionPeriod&, const InspectionPeriod&) = default;
};

// The kinds (system code group "14"), by code; the code is the position in the dialog's list.
QStringList InspectionKindTexts();
// The cycles in the dialog's list order (not the code order: the month cycles 6-9 stand last, and
// the six to nine years carry the codes 10-13).
QStringList InspectionCycleTexts();
// The cycle code at a list position, and the position of a code; -1 for one that is none.
int InspectionCycleCode(int position);
int InspectionCyclePosition(int code);
// The months a cycle code adds (years as twelve months each); 0 for a code that is none.
int InspectionCycleMonths(int code);
// The cycle that choosing a kind selects; -1 keeps the cycle (차량만료 and unknown kinds).
int InspectionCycleForKind(int kind);

// The due date: the cycle added on the calendar (a day the month lacks becomes its last day), less
// one day. Invalid for an invalid day or a code that is none.
QDate InspectionDueDate(const QDate& day, int cycleCode);

// Which cars get a first period of two years: the save of a new car gives it to fewer than seven
// seats; the record's bulk registration to eight seats or fewer. A seat count that is empty or no
// number gets one year under either rule.
enum class FirstPeriodRule { BelowSevenSeats, UpToEightSeats };

// The ten periods from `firstReg`. Each ends on its due date and the next starts the day after.
QList<InspectionPeriod> AutomaticInspections(const QDate& firstReg, const QString& seats,
                                             FirstPeriodRule rule = FirstPeriodRule::BelowSevenSeats);
