// The condition under which a report figure opens the list of the contracts behind it: typed terms,
// never SQL text. The drill-down list renders each kind of term as a fixed fragment with its
// values bound; later reports add their kinds of term.
#pragma once

#include "reports/DaySum.h"

#include <QList>
#include <QString>
#include <QStringList>

struct DrillTerm {
    enum Kind {
        HeadOffice, // contracts without a branch
        Branch,     // the chosen branch tab: `number`
        UserBranch, // the logged-in user's branch: `number`
        Day,        // the basis date on the day `values[0]` "YYYY-MM-DD"
        Days,       // the basis date on one of the days `values`
        Month,      // the basis date in the month `values[0]` "YYYY-MM"
        Hour,       // the basis time in the hour `number` (0 to 23)
        Weekdays,   // the basis date on one of the weekdays `values` (1 Sunday to 7 Saturday)
        Year,       // the basis date in the year `number`
        Car,        // the contract's car: key `number`
        Code,       // the code `number` on the column `column`
        Helper,     // the 조력자 text `values[0]`, exactly
        Orders,     // one of the contracts whose keys are `values`
        RentKind,   // the rent kind (SgCheck) `values[0]`
        NoCar,      // contracts without a known car and its model: the 차량없음 row
        NoLevel,    // contracts of a customer without a known level: the 등급없음 row
        NoCustomer, // contracts of no known customer: the 고객없음 row
        NoStaff,    // contracts without a payment, or with one no known staff member took (the list
                    // then shows those payments alone): the 직원없음 row
        NoHelper,   // contracts that name no 조력자: the 조력자없음 row
    };
    // The columns a code term may name: the car's class and model, the contract's car, customer
    // and the staff member who entered it; the customer's level, and a staff member who entered
    // one of the contract's payments (the list then shows that member's payments alone).
    enum Column { CarType, CarSubID, CarID, CustCd, AdminCd, CustLevel, PaidBy };
    Kind kind;
    DateBasis basis = DateBasis::Registered; // of the date terms
    int number = 0;
    QStringList values;
    Column column = CarType; // of a code term

    friend bool operator==(const DrillTerm& a, const DrillTerm& b) {
        return a.kind == b.kind && a.basis == b.basis && a.number == b.number && a.values == b.values &&
               a.column == b.column;
    }
};
using DrillCondition = QList<DrillTerm>;

// The branch tab: 0 every branch, 1 head office, a branch's code otherwise.
struct BranchChoice {
    enum { All, HeadOffice, Branch } kind = All;
    int code = 0;
};

// The terms of data row `row` of a period report: the tab, the user's branch (0: head office, who
// sees all), then the period of the row. Nothing (an empty list) for a row that is no data row or
// holds no figures (`rowFilled`), and for a week without days.
DrillCondition DaySumDrillTerms(DaySumKind kind, DateBasis basis, const BranchChoice& tab, int userAgentCd,
                                const QDate& period, int row, bool rowFilled);

// The terms of month row `row` (1 to 12) of the monthly report of `year` on a contract date basis:
// the tab, the user's branch, the month. Nothing for the totals row, a row without figures, or a
// month outside the years a date holds.
DrillCondition MonthSumDrillTerms(DateBasis basis, const BranchChoice& tab, int userAgentCd, int year, int row,
                                  bool rowFilled);

// What a by-code row counts beyond its code: the rent kind of the report's filter (SgCheck, empty
// for every kind).
void AddCountedTerms(DrillCondition* terms, const QString& rentKind);

// The terms written out for a person (the placeholder of the list shows them).
QString DescribeDrillCondition(const DrillCondition& terms);
