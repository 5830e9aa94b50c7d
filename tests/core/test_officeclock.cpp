// The office's clock: the installation's zone, whatever the workstation's, and CLIENTCLOCK.
#include "TestClock.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Checks which zone decides the office's date and time, by holding the instant and the
// workstation's zone still while gInstall is varied. The settings are global, so TearDown puts the
// defaults back for the next test. One test leaves the clock alone and compares with the system's,
// and the last follows the same clock into the text of an SQL statement.
class OfficeClockTest : public ::testing::Test {
protected:
    void TearDown() override { gInstall = InstallSettings::defaults(); }
};

TEST_F(OfficeClockTest, TheOfficeZoneDecidesTheDateWhateverTheWorkstationZone) {
    // Seoul is nine hours ahead of UTC, so 21:30 becomes 06:30 the next day, and 14:59:59 and
    // 15:00:00 fall on either side of its New Year. New York is on summer time by 10 March 2026,
    // four hours behind UTC, which puts 02:00 on the evening before.
    const struct {
        const char* instant; // UTC
        const char* officeZone;
        const char* workstationZone;
        bool clientClock;
        const char* expected; // the office's date and time
    } cases[] = {
        {"2026-03-09T21:30:00Z", "Asia/Seoul", "UTC", false, "2026-03-10 06:30:00"},
        {"2026-03-09T21:30:00Z", "Asia/Seoul", "America/Los_Angeles", false, "2026-03-10 06:30:00"},
        {"2026-12-31T14:59:59Z", "Asia/Seoul", "UTC", false, "2026-12-31 23:59:59"},
        {"2026-12-31T15:00:00Z", "Asia/Seoul", "UTC", false, "2027-01-01 00:00:00"},
        {"2026-03-10T02:00:00Z", "America/New_York", "Asia/Seoul", false, "2026-03-09 22:00:00"},
        // CLIENTCLOCK: the workstation's clock, as statements then carry it.
        {"2026-03-09T21:30:00Z", "Asia/Seoul", "UTC", true, "2026-03-09 21:30:00"},
        {"2026-03-09T21:30:00Z", "UTC", "Asia/Seoul", true, "2026-03-10 06:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.instant) + " " + c.officeZone + " " + c.workstationZone);
        // Named locals of the loop body: zone and clock stay in force through the checks and end
        // before the next case sets its own.
        const WorkstationZone zone(c.workstationZone);
        const FixedClock clock(QDateTime::fromString(QString::fromLatin1(c.instant), Qt::ISODate));
        gInstall.timeZone = QString::fromLatin1(c.officeZone);
        gInstall.clientClock = c.clientClock;
        const QDateTime expected =
            QDateTime::fromString(QString::fromLatin1(c.expected), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(OfficeNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(OfficeToday(), expected.date());
    }
}

TEST_F(OfficeClockTest, WithoutASourceItReadsTheSystemClock) {
    gInstall.timeZone = QStringLiteral("Asia/Seoul");
    // Cut to whole seconds and set one second back, so that now cannot fall before it. The 60
    // seconds above leave room for a slow machine.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 1);
    const QDateTime now = OfficeNow();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before.addSecs(60));
    EXPECT_EQ(now.timeZone().id(), QByteArray("Asia/Seoul"));
}

TEST_F(OfficeClockTest, ClientClockStatementsCarryTheWorkstationClock) {
    const WorkstationZone zone("UTC");
    const FixedClock clock(QDateTime::fromString(QStringLiteral("2026-03-09T21:30:07Z"), Qt::ISODate));
    gInstall.clientClock = true;
    // The call is replaced by a literal in workstation time, with milliseconds written out even
    // when they are zero.
    EXPECT_EQ(ApplyClientClock(QStringLiteral("SELECT getdate()")),
              QStringLiteral("SELECT CAST('2026-03-09 21:30:07.000' AS timestamp)"));
}

} // namespace
