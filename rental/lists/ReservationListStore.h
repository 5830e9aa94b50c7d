// The reservation list's statements: its counters, its list over the filters, the immediate
// dispatch and the delete of a reservation. The only place that speaks SQL for the list.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "rental/contract/CarRecheck.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

// The six counters as counts; they follow only the user's branch (agentCd > 0).
struct ReservationCounters {
    qint64 total = 0, today = 0, temporary = 0, reserved = 0, cancelled = 0, startToday = 0;
};
bool ReadReservationCounters(int agentCd, const QDate& today, ReservationCounters* out);
// The same in two parts: the statement, and the counters from its answer (false without a row).
SqlStatement ReservationCountersStatement(int agentCd, const QDate& today);
bool ReservationCountersFrom(DbRecordset rs, ReservationCounters* out);

struct ReservationFilter {
    QString text;         // trimmed search text, matched literally
    int field = 0;        // CbSerch: 0 name, 1 phone, 2 car number, 3 places, 4 contract number, 5 remark
    int days = 999;       // CbDays item data: 0 registered, 1 planned start, 2 edited, 3 cancelled, 999 none
    QDate from, to;       // whole days, both included
    QVariant carSubId;    // CbCarType item data; invalid for all
    QString rentKind;     // CbOrderType code ("4", "0", "2", "3"); empty for all
    QVariant agentItem;   // CBAgent item data; invalid for all, 99999 head office
    int agentCd = 0;      // the session's branch; 0 head office
    int tab = 1;          // 0 all, 1 taken, 2 cancelled
    QString dateStyle;    // StpType5: "0", "1" or "2"; any other value counts as "0"
};
// The list's 39 columns, ordered by planned start (NULLs first), the car's branch and the key. A
// name search asks the server how many reservations hold the name's pairs of letters: few are
// found through their index and sorted, many are left to the walk of the order.
ListQuery ReservationListQuery(const ReservationFilter& f);

// Cars out on an insurance replacement now (their keys as text).
bool ReadReplacementCars(QSet<QString>* cars);

// The immediate dispatch: the reservation becomes a rental out at `now` by `adminCd`, only while it
// is still a reservation ("0" or "9") and its car is free over its period (never while the car is
// out on another contract and overdue), under the car's lock. Done, Refused (no row in those
// states), CarBusy (nothing changed; the contract that keeps the car in `holder` when it is found)
// or Failed (reported).
enum class DispatchResult { Done, Refused, CarBusy, Failed };
DispatchResult DispatchReservation(int orderId, const QDateTime& now, int adminCd,
                                   std::optional<CarHolder>* holder = nullptr);

// The delete: one statement that deletes the reservation only while it has no payment and is in a
// state the list shows; when nothing was deleted the reason is read back.
enum class ReservationDelete { Done, Paid, Dispatched, Gone, Failed };
ReservationDelete DeleteReservation(int orderId);
