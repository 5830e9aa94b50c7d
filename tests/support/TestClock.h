// The office clock stopped at a fixed instant, and the workstation's own clock zone, for tests of
// "today". Both put the previous state back when they go out of scope.
#pragma once

#include "core/settings/OfficeClock.h"

#include <QByteArray>
#include <QDateTime>
#include <cstdlib>
#include <ctime>

class FixedClock {
public:
    explicit FixedClock(const QDateTime& instant)
        : m_previous(SetClockSource([instant] { return instant; })) {}
    ~FixedClock() { SetClockSource(m_previous); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    ClockSource m_previous;
};

// Sets the process's TZ, as a workstation set to another zone has it.
class WorkstationZone {
public:
    explicit WorkstationZone(const char* tz) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
        qputenv("TZ", tz);
        tzset();
    }
    ~WorkstationZone() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    WorkstationZone(const WorkstationZone&) = delete;
    WorkstationZone& operator=(const WorkstationZone&) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

// A zone 23 hours behind UTC: its date is always before the date in Asia/Seoul.
inline constexpr const char* kZoneBehindSeoul = "WST+23";
