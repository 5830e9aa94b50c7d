// The office's clock: the one "now" of every screen. Nothing else reads the workstation clock.
//
// The database session runs in the installation's time zone (TIMEZONE), so getdate() there is the
// office's time; screens take their dates from here to agree with it, whatever zone the
// workstation's own clock is set to. With CLIENTCLOCK on, statements carry the workstation's clock
// in place of getdate(), and the office's time is then that clock as well.
#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

// The office's current date and time, in its time zone.
QDateTime OfficeNow();
// The office's today: the date of OfficeNow().
QDate OfficeToday();
// The workstation's clock in the workstation's own zone, as CLIENTCLOCK writes it into statements.
QDateTime WorkstationNow();

// The instant the clock reads (in any time zone); tests put a fixed one in. An empty source restores
// the system clock; the previous source comes back.
using ClockSource = std::function<QDateTime()>;
ClockSource SetClockSource(ClockSource source);
