// The rentals that name a trading partner (the partner card's rentals tab): contracts whose
// insurer, garage or assisting partner is the partner's name, or whose renter is a customer with
// the partner's business number (a corporate customer), with their received and outstanding
// amounts, read in windows by key (core/lists/ListPager), and the one sum statement of the totals row.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QString>

struct PartnerRentFilter {
    QString name;          // the card's name; compared trimmed, case and trailing blanks aside
    QString regNo;         // the card's business number; compared without its dashes, empty: none
    int state = 0;         // CbOrderStatus: 0 all but cancelled, 5 "취소" ("1" and "5"), else its code
    QString stateCode;     // the item's code for the other items
    int days = 0;          // CbDays: 0 none, 1 RegDt, 2 S_Dt, 3 E_Dt, 4 InDt, 5 OutDt, 6 EditDt, 7 CancelDt
    QDate from, to;        // both days whole
    int field = 0;         // CbRentSerch: 0 name, 1 phone, 2 car number, 3 handover place, 4 damaged car, 5 remark
    QString text;          // trimmed; empty: no search
    QString periodForm;    // StpType5: "0", "1" or "2"; any other gives empty period texts
};

// The 24 grid columns in order, then the order's values; ordered by the planned start.
ListQuery PartnerRentQuery(const PartnerRentFilter& f);

// The contracts' count (first, as ListPager::setCount reads it) and the totals row's five sums
// (columns 10 to 14) over the same contracts, one statement.
SqlStatement PartnerRentTotalsStatement(const ListQuery& q);
struct PartnerRentTotals {
    qint64 rows = 0, total = 0, rent = 0, over = 0, paid = 0, due = 0;
};
bool PartnerRentTotalsFrom(DbRecordset rs, PartnerRentTotals* out);

// The period texts as the tab writes them for a form; for the contract's planned start and end
// ("YYYY-MM-DD", "HH", "MM") and its dispatch and return ("YYYY-MM-DD HH:MM").
QString PartnerRentPeriodSql(const QString& form);
QString PartnerRentRealPeriodSql(const QString& form);
