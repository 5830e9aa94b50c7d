// The hour and minute lists of a reserved sending time: the items after the "00시" and "00분"
// that the lists already hold at index 0, and the items chosen for the present time.
#pragma once

#include <QDateTime>
#include <QStringList>

// "01시" to "23시", and "00분" to "55분" in steps of five.
QStringList ReserveHourItems();
QStringList ReserveMinuteItems();
// The hour of the time five minutes on (0 selects "00시"); and 1 + the minute ten minutes on / 5,
// which falls on the appended "00분" for minutes 50 to 54.
int ReserveHourIndex(const QDateTime& now);
int ReserveMinuteIndex(const QDateTime& now);
