// What the start page's panes read and how they judge their rows: the day and month windows, the
// statements of the pick-ups, returns, inspections and free-cars panes, the count text and the
// day marks. No widgets; every value of a statement is bound.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QDate>
#include <QString>
#include <QVariantList>

// The days the pick-ups and returns panes cover, from today: the trimmed setting plus one, rounded
// half to even; 1 for an empty setting. A setting that is no number counts as empty (today only);
// the window never covers less than today.
int PaneDayCount(const QString& stpTypeToDay);

// The inspections pane's window: the first day of last month to the last day of next month.
struct MonthWindow {
    QDate first, last;
};
MonthWindow PaneMonthWindow(const QDate& today);

// "(1,234건)"; empty for no rows.
QString PaneCountText(int rows);

// The colour of the car number and period cells by the row's day ("YYYY-MM-DD", trimmed): red up
// to today, blue tomorrow, none (0) otherwise.
ColorRef PaneDayMark(const QString& day, const QDate& today);

struct PaneStatement {
    QString sql;
    QVariantList params;
};

// The pick-ups (reservations and temporary contracts starting within the window) and the returns
// (rentals out due back before the window ends, overdue ones included): the nineteen grid columns
// in order, then the day that marks the row. A branch user (agentCd not 0) sees only the cars of
// the branch.
enum class OrderPaneKind { PickUps, Returns };
PaneStatement OrderPaneStatement(OrderPaneKind kind, const QDate& today, int dayCount, int agentCd);

// The open inspection items of the cars in use due within the window: the ten grid columns in
// order. Days left count from the server's date.
PaneStatement InspectionPaneStatement(const MonthWindow& window, int agentCd);

// The free cars: the function without an argument for head office, with the branch otherwise.
PaneStatement FreeCarPaneStatement(int agentCd);

// The consumables of the cars in use whose next exchange falls due within 300 km of the car's
// reading, or is past: per car and consumable, the ten grid columns in order (the distance as
// "-300 남음" or "1,250 초과주행"). A car without a reading is never listed.
PaneStatement ConsumablePaneStatement(int agentCd);

// The cars in use whose insurance ends within 30 days of the server's date, or has ended: the nine
// grid columns in order (the days left as "12일 남음"). A car needs a start and an end date and its
// model row.
PaneStatement InsurancePaneStatement(int agentCd);

// The boards' panes' window: the same day a year before today (29 February gives 28 February) up
// to the end of today.
struct DayWindow {
    QDate from; // included
    QDate to;   // excluded: tomorrow
};
DayWindow PaneYearWindow(const QDate& today);

// The notices of the window, newest first: G_Id, the hours since written, the mark column, the
// number and the subject. A branch user sees the branch's notices only.
PaneStatement NoticePaneStatement(const DayWindow& window, int agentCd);
// The free board's posts of the window, newest thread first and a thread's posts by step: G_Key,
// G_Id, G_Step, G_Depth, the hours, an empty column, the number, the two mark columns and the
// subject.
PaneStatement FreeBoardPaneStatement(const DayWindow& window, int agentCd);
