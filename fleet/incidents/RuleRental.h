// The rental a traffic-violation notice names, as its save weighs it: the notice belongs to the
// rental that had the car on the road at the violation's moment (RentalOutSpanSql), so that the
// letter to the authority never names a renter who did not have the car then. Plain functions over
// what the store reads, so that the rule and its refusal are tested without a screen.
#pragma once

#include <QDateTime>
#include <QString>

// The named rental as stored, read with the moment (ReadRuleRental).
struct RuleRentalSpan {
    bool found = false;  // the contract is there
    QString orderNo;
    bool out = false;    // it was dispatched: the bounds below hold
    bool stillOut = false;
    QDateTime from, to;  // the span's bounds; invalid: none on that side
    QDateTime plannedEnd; // of a rental still out; invalid: none
    QDateTime plannedStart; // of one never dispatched, for the refusal
    bool covers = false; // the moment lies within the span, both ends counted
};

enum class RuleRentalFit {
    Fits,     // the moment lies within the rental's time on the road
    NoMoment, // the notice has no violation date to weigh
    Gone,     // the named contract is not there
    NeverOut, // the contract never had the car out (a reservation)
    Before,   // the moment lies before the dispatch
    After,    // or after the return (for one still out: after its planned end and now)
};

// The violation's moment: the date text "YYYY-MM-DD" at the two time lists' hour and minute ("09시",
// "30분"); invalid when the date spells no day or the times no time.
QDateTime RuleMoment(const QString& ruleDt, const QString& hour, const QString& minute);
// The same from the stored columns (RuleDt, RuleTime "09시:30분").
QDateTime RuleMomentOfColumns(const QString& ruleDt, const QString& ruleTime);

RuleRentalFit FitRuleRental(const QDateTime& moment, const RuleRentalSpan& span);

// The refusal of a save whose moment does not fit, with both moments; empty for Fits.
QString RuleRentalRefusal(RuleRentalFit fit, const QDateTime& moment, const RuleRentalSpan& span);
QString RuleRentalRefusalTitle();
