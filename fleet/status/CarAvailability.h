// Which cars are busy over a period: the one availability rule of the suite, built as a subquery
// over RentOrder's hold range (an overlap test on the GiST index of the rule that no two holds of
// one car overlap). The car picker uses it as it stands; the new-rental wizard's ready-after-return
// minutes and the re-check's own contract are options of the same rule.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

// The six period fields of a contract window: date "YYYY-MM-DD", hour and minute texts of which
// only the first two characters count (a unit mark may follow).
struct RentPeriodText {
    QString sDt, sTime, sMin, eDt, eTime, eMin;
};

// The period asked for.
struct RentPeriod {
    enum Kind {
        Incomplete, // a field is empty: only the cars out now are busy
        Full,       // start and end form times
        Invalid,    // every field is filled but they form no time
    };
    Kind kind = Incomplete;
    QDateTime from, to; // Full: the start and the end, to >= from
};

// Reads the fields (none trimmed: a blank is not empty). A start or end that forms no time gives
// Invalid; an end before the start is read as the span between the two.
RentPeriod ReadRentPeriod(const RentPeriodText& t);

struct BusyCarRule {
    RentPeriod period;
    // Minutes added to the asked start and end before the test (the wizard's ready-after-return
    // buffer: a negative start offset opens the window earlier); the contracts' own times take none.
    int startOffset = 0;
    int endOffset = 0;
    // A contract known by one end counts when that end lies in the window, its start included (the
    // wizard), instead of only after the start (the picker).
    bool openCountsAtStart = false;
    // A contract that never makes its own car busy over a period (the open contract being moved);
    // 0 for none. An insurance replacement out without an end date still blocks, unless
    // `excludeWholly` (the save, which replaces that very row).
    int excludeOrderId = 0;
    bool excludeWholly = false;
};

// "SELECT CarID FROM RentOrder ..." giving the car of every contract that makes its car busy
// (never Null), its values appended to `params`:
// - an insurance replacement out on rent without an end date, for any period;
// - with a whole period, a reservation or a rental out whose hold touches or overlaps it to the
//   minute (one that ends exactly at the asked start, or starts exactly at the asked end, counts):
//   a reservation or a rental out holds its car over its period, from its start on while it has no
//   end; a reservation known by its end only counts when that end lies after the asked start, up to
//   its end (or from the start on, with `openCountsAtStart`); with offsets the asked window is the
//   period moved by them (an inverted window is taken between its two ends);
// - with a whole period, a rental out whose planned end has passed when the rule is asked (the
//   database's getdate()) and that is not returned, for any period: it is overdue;
// - without a whole period, every rental out now.
// Other states never make a car busy. `period` must not be Invalid.
QString BusyCarsSql(const BusyCarRule& rule, QVariantList* params);
// The same rule giving the OrderID of every contract it counts, to name the one that holds a car.
QString BusyOrdersSql(const BusyCarRule& rule, QVariantList* params);

// When the contract of the RentOrder row `alias` had its car on the road (dbo.orv_rental_out_span, a
// tsrange or Null): from its dispatch to its return; one still out to its planned end or `now` (an
// SQL expression: getdate() in a statement), whichever is later, and on while it has no planned end,
// as the hold above keeps its car busy; Null for one never dispatched. A traffic-violation notice
// belongs to the contract whose span holds its moment.
QString RentalOutSpanSql(const QString& alias, const QString& now);

// The earliest and the latest time the rule compares: a period asked from a start on, or for all
// time, is taken between them.
QDateTime BusyRuleStart();
QDateTime BusyRuleEnd();
