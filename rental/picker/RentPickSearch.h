// The rental picker's search: the request checks, the default period and the one statement over
// the contracts, read in windows by key (core/lists/ListPager) in the order of the planned end, newest
// first. Every value from the window is a bound parameter.
#pragma once

#include "core/lists/ListQuery.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct RentPickFilter {
    QString from, to;         // txtDay(0), txtDay(1): "YYYY-MM-DD"
    QString fromTime, toTime; // their Tags: "HHMM" or empty
    QString word;             // TxtSerch
    QString custCd;           // TxtSerch's Tag: a customer key or empty
    int field = 0;            // CbSerch 0 name or car, 1 phone, 2 handover place, 3 number, 4 remark
    QString state;            // CbOrderType's item data: "" all, "2", "3", "4", "0"
    // A moment whose rentals come first: those that had their car on the road then (a traffic
    // violation's); invalid: none.
    QDateTime outAt;
};

// What a search request lacks, checked in this order; Ok when it may run.
enum class RentPickAsk { Ok, NoStart, NoEnd, NoWord, BadStart, BadEnd };
RentPickAsk CheckRentPickRequest(const RentPickFilter& f);

// The picker's period when it opens: the first day of the month 18 months back to the last day of
// this month.
QDate DefaultPickFrom(const QDate& today);
QDate DefaultPickTo(const QDate& today);

// The bounds the rentals must touch: the start day at its time, and the day after the end day at
// its time ("HHMM": the first two digits the hour, the last two the minutes; none or no time: 0:00).
// Invalid when the box holds no date.
QDateTime PickLowerBound(const QString& day, const QString& time);
QDateTime PickUpperBound(const QString& day, const QString& time);

// The 29 grid columns for the filter (see dlgSerchRentList). The request must have passed
// CheckRentPickRequest. With a search word, the list connection is asked whether the newest
// contracts hold a first window of matches; when they do not, the order is written so that the
// matches are read through their indexes and sorted (same rows, same order). With `outAt` the
// rentals out at that moment lead, each part in the list's order.
ListQuery RentPickQuery(const RentPickFilter& f);
