// A reserved sending time: the hour and minute lists' items after the "00시" and "00분" that the
// lists already hold at index 0, the items chosen for the present time, and the time as picked,
// which each edition checks and hands its service its own way.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// "01시" to "23시", and "00분" to "55분" in steps of five.
QStringList ReserveHourItems();
QStringList ReserveMinuteItems();
// The hour of the time five minutes on (0 selects "00시"); and 1 + the minute ten minutes on / 5,
// which falls on the appended "00분" for minutes 50 to 54.
int ReserveHourIndex(const QDateTime& now);
int ReserveMinuteIndex(const QDateTime& now);

// The reserved send as picked: the date and the texts of the hour and minute items, whose first two
// characters are the number.
struct ReservedPick {
    QDate date;
    QString hourItem;
    QString minuteItem;
};
