/*
 * Checks the month calendar at two levels: the plain functions that lay out cells, step months,
 * build tags, trim lines and give colours, and the form that draws a month. The form tests drive
 * ProbeCalendar, whose overrides record which month or day the form asked to load. Today comes
 * from a FixedClock that has to exist before the calendar, since the constructor already draws the
 * current month. Steps and clicks are made by calling the form's handlers, and results are read
 * from captions, colours and tags. The fixture empties the holiday and rights tables, so a test
 * sees only the rows it adds.
 */
#include "EventWaits.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "office/ui/DayButton.h"
#include "office/MonthCalendar.h"
#include "office/ui/MonthCalendarForm.h"

#include <QLabel>
#include <QTest>

using namespace MonthCalendar;

namespace {

TEST(MonthCalendarRules, CellsOfAMonth) {
    const struct {
        QDate month;
        int first, last;
    } cases[] = {
        {QDate(2026, 2, 1), 0, 27},  // begins on a Sunday, 28 days
        {QDate(2026, 8, 1), 6, 36},  // begins on a Saturday, 31 days: the sixth row holds 30 and 31
        {QDate(2024, 2, 1), 4, 32},  // a leap February from a Thursday
        {QDate(2026, 3, 1), 0, 30},
    };
    for (const auto& c : cases) {
        const MonthCells cells = CellsOfMonth(c.month);
        for (int i = 0; i < kCells; ++i) {
            // A cell's number is its index less the first cell plus one, and 0 marks a cell
            // outside the month. For August 2026 cell 36 gives 36 - 6 + 1 = 31, while cells 5 and
            // 37 must give 0.
            const int want = i >= c.first && i <= c.last ? i - c.first + 1 : 0;
            EXPECT_EQ(cells.day[i], want) << c.month.toString().toStdString() << " cell " << i;
        }
    }
}

TEST(MonthCalendarRules, MonthSteps) {
    // Index 0 is a month back, 1 a month forward, 2 a year back and 3 a year forward. A step that
    // would leave the years 1 to 9999 returns the month it was given.
    const struct {
        QDate from;
        int index;
        QDate to;
    } cases[] = {
        {QDate(2026, 12, 1), 1, QDate(2027, 1, 1)},  {QDate(2026, 1, 1), 0, QDate(2025, 12, 1)},
        {QDate(2026, 2, 1), 2, QDate(2025, 2, 1)},   {QDate(2026, 2, 1), 3, QDate(2027, 2, 1)},
        {QDate(9999, 12, 1), 1, QDate(9999, 12, 1)}, {QDate(9999, 3, 1), 3, QDate(9999, 3, 1)},
        {QDate(1, 1, 1), 0, QDate(1, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepMonth(c.from, c.index), c.to) << c.from.toString().toStdString() << " " << c.index;
    // From tag to month and back across a year's end. A slash in place of the hyphen gives an
    // invalid date, and a one-digit day is padded to two, so day tags compare in date order as
    // text.
    EXPECT_EQ(MonthTag(StepMonth(MonthOfTag(QStringLiteral("2026-12")), 1)), QStringLiteral("2027-01"));
    EXPECT_EQ(MonthCaption(QDate(2027, 1, 1)), QStringLiteral("2027년 01월"));
    EXPECT_FALSE(MonthOfTag(QStringLiteral("2026/02")).isValid());
    EXPECT_EQ(DayTag(QStringLiteral("2026-02"), QStringLiteral("5")), QStringLiteral("2026-02-05"));
}

TEST(MonthCalendarRules, APrefixRangeHoldsExactlyTheTextsThatBeginWithIt) {
    const PrefixRange r = RangeOfPrefix(QStringLiteral("2026-12"));
    // The range is half open: lower belongs to it, upper does not. A shorter text sorts first, so
    // 2026-1 falls below the lower bound 2026-12.
    const auto inside = [&](const QString& t) { return t >= r.lower && t < r.upper; };
    EXPECT_TRUE(inside(QStringLiteral("2026-12-01")));
    EXPECT_TRUE(inside(QStringLiteral("2026-12-31")));
    EXPECT_FALSE(inside(QStringLiteral("2026-13-01")));
    // A slash sorts after a hyphen, so this text lies above everything that starts with 2026- and
    // must be kept out by the upper bound.
    EXPECT_FALSE(inside(QStringLiteral("2026/12/10")));
    EXPECT_FALSE(inside(QStringLiteral("2026-1")));
    EXPECT_FALSE(inside(QStringLiteral("2027-01-01")));
    EXPECT_TRUE(inside(QStringLiteral("2026-12")));
}

TEST(MonthCalendarRules, ACellTooSmallForItsLinesCountsTheOnesLeftOut) {
    // The day number stays in each case, and the count of items left out takes a row of its own.
    // Four rows therefore hold the number, two items and +2. With one row the count joins the
    // number, and zero rows are treated as one.
    const QStringList five = {"5", "▣ a", "▣ b", "▣ c", "▣ d"};
    const struct {
        int rows;
        QStringList want;
    } cases[] = {
        {9, five},
        {5, five},
        {4, {"5", "▣ a", "▣ b", "+2"}},
        {2, {"5", "+4"}},
        {1, {"5 +4"}},
        {0, {"5 +4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittingLines(five, c.rows), c.want) << c.rows;
    // Where no item is left out no count is added, even at zero rows.
    EXPECT_EQ(FittingLines({"7"}, 0), QStringList{"7"});
    EXPECT_EQ(FittingLines({}, 3), QStringList());
}

TEST(MonthCalendarRules, TheColoursAreTheirRedGreenBlueValues) {
    // A colour reference keeps red in its lowest byte and blue in its third, the reverse of the
    // usual RRGGBB notation. The Saturday blue of 192 is therefore 0xC00000, the value read from a
    // button further down; with the bytes swapped it would be red.
    const struct {
        Paint what;
        QColor colour;
    } cases[] = {
        {Paint::MonthText, QColor(0, 0, 192)},    {Paint::SundayText, QColor(0, 255, 0)},
        {Paint::SaturdayText, QColor(0, 0, 192)}, {Paint::HolidayText, QColor(0, 255, 0)},
        {Paint::SundayHead, QColor(255, 0, 0)},   {Paint::Shaded, QColor(192, 192, 192)},
        {Paint::Plain, QColor(255, 255, 255)},    {Paint::Border, QColor(128, 128, 128)},
        {Paint::BarBack, QColor(172, 168, 153)},  {Paint::HeaderText, QColor(0, 0, 192)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorFromRef(PaintOf(c.what)), c.colour) << int(c.what);
}

// A calendar that records what the grid asks of its screen.
class ProbeCalendar : public MonthCalendarForm {
public:
    // E0000 is the module code that the rights test denies, and the last text follows the month in
    // the PlNowMonth label.
    ProbeCalendar()
        : MonthCalendarForm({QStringLiteral("frmProbe"), QStringLiteral("시험 달력"), QStringLiteral("E0000"),
                             QStringLiteral(" 월간 시험")},
                            nullptr) {
        // Draws the month without calling loadMonth: after one step the tests find a single entry
        // in months.
        SetDays();
    }
    QStringList months, days;

protected:
    void loadMonth(const QString& month) override {
        months << month;
        appendDayLine(0, QStringLiteral("item"));
    }
    void loadDay(const QString& day) override { days << day; }
};

class MonthGridTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        // With no rights rows and user 0 the loaders run without a message, so a test that wants a
        // refusal has to add a row and load it.
        shopSql(QStringLiteral("DELETE FROM Holiday"));
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        gAdminCd = 0;
    }
    void TearDown() override {
        // gAdminCd is global and outlives the fixture; a user left in it would carry over into the
        // tests that run next.
        gAdminCd = 0;
        DbTest::TearDown();
    }
    static QString caption(ProbeCalendar& c, int cell) { return c.dayButton(cell)->text(); }
    static ColorRef back(ProbeCalendar& c, int cell) { return c.dayButton(cell)->backColor(); }
    // Lists every cell that is not white, so a test states the whole set, and a cell left grey by
    // an earlier month or click fails it.
    static QList<int> shaded(ProbeCalendar& c) {
        QList<int> out;
        for (int i = 0; i < kCells; ++i)
            if (back(c, i) != 0xFFFFFF)
                out << i;
        return out;
    }
    static QString label(ProbeCalendar& c, const char* name) {
        return c.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

TEST_F(MonthGridTest, NumbersTheMonthAndShadesTodaysNumberInEveryMonth) {
    FixedClock clock(QDateTime(QDate(2026, 2, 15), QTime(10, 0)));
    ProbeCalendar c;
    EXPECT_EQ(c.monthTag(), QStringLiteral("2026-02"));
    EXPECT_EQ(label(c, "PlMonth"), QStringLiteral("2026년 02월"));
    EXPECT_EQ(label(c, "PlNowMonth"), QStringLiteral("2026년 02월 월간 시험"));
    EXPECT_EQ(c.selectedDay(), QStringLiteral("2026-02-15"));
    EXPECT_EQ(GetTag(c.dayButton(0)), QStringLiteral("1"));
    EXPECT_EQ(caption(c, 27), QStringLiteral("28"));
    EXPECT_TRUE(caption(c, 28).isEmpty());
    // February starts in cell 0, so the 15th is cell 14. The shading goes by day number, which is
    // why the same number is grey in months other than the current one.
    EXPECT_EQ(shaded(c), QList<int>{14});
    // Sunday and Saturday columns, and the others in the button text colour.
    EXPECT_EQ(c.dayButton(7)->foreColor(), 0x00FF00u);
    EXPECT_EQ(c.dayButton(13)->foreColor(), 0xC00000u);
    EXPECT_TRUE(c.dayButton(9)->hasSystemForeColor());

    // A click on a cell outside the month does nothing.
    c.BtnDays_Click(30);
    EXPECT_EQ(c.selectedDay(), QStringLiteral("2026-02-15"));
    EXPECT_TRUE(c.days.isEmpty());

    // A month forward: March 2026 begins on a Sunday too; its 15th is shaded, the loader ran.
    c.BtnMoveMonth_Click(1);
    EXPECT_EQ(c.monthTag(), QStringLiteral("2026-03"));
    EXPECT_EQ(shaded(c), QList<int>{14});
    EXPECT_EQ(c.months, QStringList{QStringLiteral("2026-03")});
    EXPECT_EQ(caption(c, 0), QStringLiteral("1\r\nitem"));
    // August 2026 (a year back and five months on) begins on a Saturday.
    for (int k = 0; k < 5; ++k)
        c.BtnMoveMonth_Click(1);
    // Five steps on from March. The 1st sits in cell 6, so the 15th moves to 6 + 14 = 20 and the
    // 31st lands in cell 36.
    EXPECT_EQ(c.monthTag(), QStringLiteral("2026-08"));
    EXPECT_TRUE(caption(c, 5).isEmpty());
    EXPECT_EQ(caption(c, 6).left(1), QStringLiteral("1"));
    EXPECT_EQ(caption(c, 36), QStringLiteral("31"));
    EXPECT_EQ(shaded(c), QList<int>{20});
    EXPECT_FALSE(gBusy);
}

TEST_F(MonthGridTest, AClickShadesOnlyItsCellAndTheDayStaysThroughMonthSteps) {
    FixedClock clock(QDateTime(QDate(2026, 1, 15), QTime(10, 0)));
    ProbeCalendar c;
    // January 2026 begins on a Thursday: the 31st lies on cell 34.
    c.BtnDays_Click(34);
    // Before the click the 15th was grey, in cell 4 + 14 = 18; the click has to clear that as well
    // as shade 34.
    EXPECT_EQ(shaded(c), QList<int>{34});
    EXPECT_EQ(c.selectedDay(), QStringLiteral("2026-01-31"));
    EXPECT_EQ(c.dayHeader()->text(), QStringLiteral("2026-01-31"));
    EXPECT_EQ(c.days, QStringList{QStringLiteral("2026-01-31")});
    // February has no cell 34: it is empty and white, and the selected day is kept.
    c.BtnMoveMonth_Click(1);
    EXPECT_TRUE(caption(c, 34).isEmpty());
    // The step shades today's number again while the selected day still names January 31, so
    // shading and selection can differ.
    EXPECT_EQ(shaded(c), QList<int>{14});
    EXPECT_EQ(c.selectedDay(), QStringLiteral("2026-01-31"));
    // A step from December shows January of the next year; a year step keeps the month.
    for (int k = 0; k < 10; ++k)
        c.BtnMoveMonth_Click(1);
    EXPECT_EQ(c.monthTag(), QStringLiteral("2026-12"));
    c.BtnMoveMonth_Click(1);
    EXPECT_EQ(c.monthTag(), QStringLiteral("2027-01"));
    c.BtnMoveMonth_Click(2);
    EXPECT_EQ(c.monthTag(), QStringLiteral("2026-01"));
    EXPECT_EQ(label(c, "PlNowMonth"), QStringLiteral("2026년 01월 월간 시험"));
}

TEST_F(MonthGridTest, HolidaysAreNamedOnTheirDayOnly) {
    // The rows go in before the calendar is built, because its constructor draws the holidays
    // along with the numbers.
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-03-05', '시험휴일'), ('2026-01-31', '말일휴일'), "
                           "('2026-03-31', '삼월말일')"));
    FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    ProbeCalendar c;
    // March 2026 begins on a Sunday: the 5th is cell 4, today, so grey as well.
    EXPECT_EQ(caption(c, 4), QStringLiteral("5 시험휴일"));
    EXPECT_EQ(c.dayButton(4)->foreColor(), 0x00FF00u);
    EXPECT_EQ(back(c, 4), 0xC0C0C0u);
    // The name goes into the caption only. The tag stays the bare number, the form in which DayTag
    // takes its day.
    EXPECT_EQ(GetTag(c.dayButton(4)), QStringLiteral("5"));
    EXPECT_EQ(caption(c, 30), QStringLiteral("31 삼월말일"));
    // A holiday of the 31st shows on day 31 of its month and nowhere in a shorter one.
    c.BtnMoveMonth_Click(0);
    c.BtnMoveMonth_Click(0);
    EXPECT_EQ(c.monthTag(), QStringLiteral("2026-01"));
    // The name of March 5 also contains the text counted here, so one left over from March would
    // raise the count to 2.
    int named = 0;
    for (int i = 0; i < kCells; ++i)
        named += caption(c, i).contains(QStringLiteral("휴일")) ? 1 : 0;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(caption(c, 34), QStringLiteral("31 말일휴일"));
    c.BtnMoveMonth_Click(1);
    // The loader's own line has no blank in it, so a blank in a caption can only stand between the
    // number and a holiday's name.
    for (int i = 0; i < kCells; ++i)
        EXPECT_FALSE(caption(c, i).contains(QLatin1Char(' '))) << i;
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(MonthGridTest, WithoutTheReadRightTheCellsShowNumbersAndHolidaysOnly) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-02-17', '설날')"));
    shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead) VALUES (5, 'E0000', '0')"));
    gAdminCd = 5;
    // The rights are loaded after the insert and inside an open connection, so the refusal is in
    // force before the calendar steps.
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    FixedClock clock(QDateTime(QDate(2026, 1, 10), QTime(10, 0)));
    ProbeCalendar c;
    c.BtnMoveMonth_Click(1);
    // One message for one step: building the calendar brought none. The holiday is still drawn, so
    // the refusal holds back the loader and not the grid.
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(c.months.isEmpty());
    EXPECT_EQ(caption(c, 16), QStringLiteral("17 설날"));
    c.BtnDays_Click(3);
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(c.days.isEmpty());
    // The refused click still selects its day; only loadDay is held back.
    EXPECT_EQ(c.selectedDay(), QStringLiteral("2026-02-04"));
    EXPECT_FALSE(gBusy);
}

TEST_F(MonthGridTest, AWindowNarrowerThanTheDayColumnStaysUsable) {
    FixedClock clock(QDateTime(QDate(2026, 2, 15), QTime(10, 0)));
    ProbeCalendar c;
    c.resize(120, 90);
    ASSERT_TRUE(ShowActivated(c));
    // Shrunk once it is shown, so that a live layout goes through the change. The click and the
    // drawing wait for the queue, or they would meet the old layout.
    c.resize(40, 30);
    ASSERT_TRUE(QueuePassed()); // the resize and the layout it asks for
    c.BtnDays_Click(3);
    EXPECT_EQ(c.selectedDay(), QStringLiteral("2026-02-04"));
    // grab draws the area with its buttons into a pixmap, which puts the painting through the tiny
    // size too.
    EXPECT_FALSE(c.monthArea()->grab().isNull());
}

} // namespace
