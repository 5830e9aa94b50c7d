#include "core/settings/OfficeClock.h"

#include "core/settings/InstallSettings.h"

#include <QTimeZone>

namespace {

QDateTime systemInstant() {
    return QDateTime::currentDateTimeUtc();
}

ClockSource& source() {
    static ClockSource s = systemInstant;
    return s;
}

QTimeZone officeZone() {
    const QTimeZone zone(gInstall.timeZone.toUtf8());
    // A zone the workstation does not know leaves its own: better than a fixed offset guessed here.
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

} // namespace

QDateTime OfficeNow() {
    if (gInstall.clientClock)
        return WorkstationNow();
    return source()().toTimeZone(officeZone());
}

QDate OfficeToday() {
    return OfficeNow().date();
}

QDateTime WorkstationNow() {
    return source()().toLocalTime();
}

ClockSource SetClockSource(ClockSource s) {
    ClockSource previous = source();
    source() = s ? std::move(s) : ClockSource(systemInstant);
    return previous;
}
