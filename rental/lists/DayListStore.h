// The statements of the day's dispatch and return list and of the rental list by rent type: their
// counters, their 37-column list over the filters (read in windows by key) and the car models of
// their model filter. The only place that speaks SQL for the two lists.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>

// The search kinds both lists offer (CbSerch): 0 name, 1 phone, 2 car number, 3 places,
// 4 contract number, 5 remark.
struct DayListSearch {
    int field = 0;
    QString text; // as typed; trimmed here
};

struct DispatchFilter {
    DayListSearch search;
    int tab = 0;          // 0 today's dispatches, 1 today's returns, 2 late dispatches, 3 late returns
    int state = 0;        // CbOrderType index: 0 every state of the tab, 1 reservations, 2 out on rent
    int days = 0;         // CbDays index: 0 none, 1 planned start, 2 planned return, 3 registered, 4 edited
    QDate from, to;       // whole days, both included
    QVariant carSubId;    // model; invalid for all
    QVariant agentItem;   // the car's branch chosen; invalid for all
    QVariant corpCd;      // the partner on the contract; invalid for all
    int agentCd = 0;      // the user's branch (the car's); 0 head office
    QDate today;          // the workstation's day (tabs 0 and 1)
    int hour = 0;         // the workstation's hour (tabs 2 and 3 against the server's day)
    QString dateStyle;    // StpType5
};
ListQuery DispatchListQuery(const DispatchFilter& f);

// The dispatch list's eight counters in panel order (전체배차 ... 반납지연). Each counts the rows its
// tab lists (today, hour and the user's branch of `f`; not the user's other filters): 전체배차,
// 배차예정 and 배차완료 tab 0 under each state choice, 배차지연 tab 2, 반납예정 tab 1, 반납지연 tab 3;
// 반납완료 the contracts returned today, 전체반납 반납예정 and 반납완료 together.
using DispatchCounters = std::array<qint64, 8>;
bool ReadDispatchCounters(const DispatchFilter& f, DispatchCounters* out);
// The counters from the answer of DispatchCountersSql (false without a row).
bool DispatchCountersFrom(DbRecordset rs, DispatchCounters* out);
// Its statement: seven counts (tab 0 under each state, tab 2, tab 1, returned today, tab 3).
QString DispatchCountersSql(const DispatchFilter& f, QVariantList* params);
QString DispatchCounterCaption(int panel, qint64 value);

// The rent-type list's six counters of the rentals out (전체, 임시, 일반, 중기, 장기, 보험대차).
using RentTypeCounters = std::array<qint64, 6>;
bool ReadRentTypeCounters(int agentCd, RentTypeCounters* out);
// The same in two parts: the statement, and the counters from its answer (false without a row).
SqlStatement RentTypeCountersStatement(int agentCd);
bool RentTypeCountersFrom(DbRecordset rs, RentTypeCounters* out);
QString RentTypeCounterCaption(int panel, qint64 value);

struct RentTypeFilter {
    DayListSearch search;
    int days = 0;        // CbDays index: 0 none, 1 dispatched, 2 returned, 3 planned start, 4 planned return,
                         // 5 registered, 6 edited
    QDate from, to;
    QVariant carSubId;
    QString state;       // "2", "3", "4"; empty for every state
    QString rentType;    // the tab's SgCheck
    QVariant agentItem;
    int agentCd = 0;
    QString dateStyle;
};
ListQuery RentTypeListQuery(const RentTypeFilter& f);
// The rent type ("4", "0", "2", "3", "1") of a tab, and the tab's word ("임시운행" ...).
QString RentTypeOfTab(int tab);

// Car models by name for the model filter: (CarSubID, trimmed CarSubNm).
bool ReadCarModels(QList<QPair<int, QString>>* out);
