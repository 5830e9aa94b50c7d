// The hourly timetable against the real server: its grid, car rows, tabs and filters, the bookings
// drawn as blocks with their tips, the contract opened from a cell, and the refresh by name.
#include "CarListTestHelpers.h"
#include "DialogScript.h"
#include "EventWaits.h"
#include "TestClock.h"

#include "core/files/Desktop.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "fleet/status/ui/frmCarCurOrderTime.h"
#include "core/app/FormRegistry.h"
#include "wiring/FeatureScreens.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Anchors the column arithmetic used throughout. With three days shown, the 15th takes columns 5
// to 28, the 16th 29 to 52 and the 17th 53 to 76, so hour h of day d (counted from 0) sits in
// column 5 + 24 * d + h.
const QDate kMonday(2024, 1, 15);

// Fixture that puts recorders behind the screen's two outlets: contracts it asks to open land in
// `opened` as ids, in call order, and status texts land in `status`. The helpers below fill the
// tables, bring the screen up and read its sheet by car, so a test books first, shows the screen,
// then checks cells.
class HourTimetableTest : public CarListTest {
protected:
    // Pins "now" to Monday 09:00, so the screen's first day is 2024-01-15 whenever the tests run.
    // It has to outlive the screens, which the tests create as locals.
    FixedClock clock{QDateTime(kMonday, QTime(9, 0))};
    QList<int> opened;
    QStringList status;

    // The base set-up comes first. ReadSetupData then reloads the settings held in memory, because
    // one test rewrites the Setup row and reads it in; without the reload its values could carry
    // over into the test that follows.
    void SetUp() override {
        CarListTest::SetUp();
        frmCarCurOrderTime::setOrderOpener([this](int id) { opened << id; });
        SetStatusSink([this](const QString& t) { status << t; });
        ReadSetupData();
    }
    void TearDown() override {
        // Both hooks hold lambdas that capture this fixture object, and the test framework
        // destroys the object after its test. They are emptied here so that no later screen calls
        // into a dead fixture.
        frmCarCurOrderTime::setOrderOpener({});
        SetStatusSink({});
        CarListTest::TearDown();
    }
    // A booking from "YYYY-MM-DD HH:MM" to another, returned at `out` when given.
    int book(int car, const QString& state, const QString& from, const QString& to, const QString& name,
             const QString& out = QString(), qint64 total = 0) {
        // Cuts the two texts by position and doesn't parse them: "2024-01-15 09:50" gives day
        // "2024-01-15", hour "09", minute "50". An impossible hour such as "25" therefore reaches
        // the table unchanged, which one test relies on. An empty `out` is stored as NULL, meaning
        // not returned. The result is the new OrderID.
        return shopScalar(QStringLiteral(
                              "INSERT INTO RentOrder (OrderStatus, CarID, SgCheck, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
                              "E_Min, OutDt, OrderNm, HTelNo, OrderNo, OrderToTalAmt, RegDt) VALUES (?, ?, '0', ?, ?, "
                              "?, ?, ?, ?, ?, ?, '010-1111-2222', ?, ?, now()) RETURNING OrderID"),
                          {QVariant(state), car, QVariant(from.left(10)), QVariant(from.mid(11, 2)),
                           QVariant(from.mid(14, 2)), QVariant(to.left(10)), QVariant(to.mid(11, 2)),
                           QVariant(to.mid(14, 2)),
                           out.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(out), QVariant(name),
                           QVariant(QStringLiteral("N-") + name), total})
            .toInt();
    }
    // Makes `adminCd` the current user with a fresh rights row and loads it into memory. `flags`
    // needs exactly seven characters, one for each placeholder after the branch code; another
    // length would not fit the statement. The user code is a global that stays set, so a test
    // calling this puts gAdminCd back to 0 at its end.
    static void grant(int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
        QVariantList p{adminCd};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', ?, ?, ?, ?, ?, ?, ?)"), p);
        // A failing ASSERT leaves this helper but not the calling test, which would then go on
        // with the rights loaded before.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // Activation has to have happened exactly once, so what a test reads next comes from a single
    // activation and not from a repeated one.
    static void shown(frmCarCurOrderTime& f) {
        f.resize(1200, 700);
        ASSERT_TRUE(ShowActivated(f));
        ASSERT_EQ(f.activateCount(), 1);
    }
    static void choose(frmCarCurOrderTime& f, const char* combo, int index) {
        // The combo is found by object name and the result is not checked, so a misspelt name
        // crashes here. Qt signals an index change only when the index differs, so choosing the
        // current entry again triggers nothing.
        f.findChild<QComboBox*>(QLatin1String(combo))->setCurrentIndex(index);
    }
    static SpreadModel& sheet(frmCarCurOrderTime& f) { return *f.grid()->sheet(); }
    // Reads column 4 from top to bottom, so the result shows the order of the rows as well as
    // which cars are present.
    static QStringList plates(frmCarCurOrderTime& f) {
        QStringList out;
        for (int r = 1; r <= sheet(f).maxRows(); ++r)
            out << sheet(f).text(4, r);
        return out;
    }
    // Matches on the car id kept as text in hidden column 1, because the plate column may carry a
    // mark such as "(수)". Returns 0 for a car without a row, which no real row can be since rows
    // count from 1.
    static int rowOf(frmCarCurOrderTime& f, int car) {
        for (int r = 1; r <= sheet(f).maxRows(); ++r)
            if (sheet(f).text(1, r) == QString::number(car))
                return r;
        return 0;
    }
    // Stands for pointing at a cell and pressing the first function button: the button works on
    // the active cell, so the cell must be set first. The contract found ends up in `opened`.
    void openAt(frmCarCurOrderTime& f, int col, int row) {
        f.grid()->setActiveCell(col, row);
        f.BtnFunc_Click(0);
    }
};

TEST_F(HourTimetableTest, GridGeometryFollowsDaysAndHours) {
    addCar(QStringLiteral("11가1111"), sonata);
    frmCarCurOrderTime f;
    shown(f);
    SpreadModel& s = sheet(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("시간별 대여현황"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2024년 01월 15일"));
    EXPECT_EQ(f.firstDay(), kMonday);
    // Four car columns and 3 * 24 hour columns make 76.
    EXPECT_EQ(s.maxCols(), 76);
    EXPECT_EQ(f.grid()->colsFrozen(), 4);
    EXPECT_EQ(s.colHeaderRows(), 2);
    EXPECT_EQ(s.headerText(1, 5), QStringLiteral("2024-01-15 (월)"));
    EXPECT_EQ(s.headerText(1, 29), QStringLiteral("2024-01-16 (화)"));
    EXPECT_EQ(s.headerText(1, 53), QStringLiteral("2024-01-17 (수)"));
    // Asking with a column inside the day's header, here 30, gives the whole span: it starts at 29
    // and covers 24 columns.
    EXPECT_EQ(s.headerSpanAt(1, 30).col, 29);
    EXPECT_EQ(s.headerSpanAt(1, 30).colCount, 24);
    EXPECT_EQ(s.headerSpanAt(2, 3).rowCount, 2);
    for (int d = 0; d < 3; ++d)
        for (int h = 0; h < 24; ++h) {
            const int col = 5 + 24 * d + h;
            EXPECT_EQ(s.headerText(2, col), QString::number(h));
            // Hours outside the chosen range keep their columns and are merely hidden, so the
            // column arithmetic holds whatever the range. Of each day's 24 columns, the 13 from
            // hour 7 to hour 19 stay visible.
            EXPECT_EQ(s.colHidden(col), h < 7 || h > 19) << col; // defaults 07시 to 19시
        }
    EXPECT_TRUE(s.colHidden(1));
    EXPECT_TRUE(s.colHidden(2));
    // The day separators on the column before each day's first hour.
    EXPECT_EQ(s.index(0, 27).data(SpreadModel::BorderRightRole).value<QPen>().color(), QColor(128, 128, 128));
    EXPECT_EQ(s.index(0, 3).data(SpreadModel::BorderRightRole).value<QPen>().color(), QColor(128, 128, 128));

    // The cases build on each other, since each leaves its combo as set. The fourth moves the
    // start to 06시, which is why the two after it still expect hour 6 as the first shown, and the
    // third restores three days for the rest. Reordering them changes the expected values.
    const struct {
        const char* combo;
        int index;
        int cols;
        int firstShown, lastShown; // hours
    } cases[] = {
        {"CbUnit", 3, 28, 7, 19},  // 1일
        {"CbUnit", 2, 52, 7, 19},  // 2일
        {"CbUnit", 0, 76, 7, 19},  // 단위 as 3일
        {"CbTime_0", 0, 76, 6, 19}, // 시작 as 06시
        {"CbTime_1", 0, 76, 6, 18}, // 마감 as 18시
        {"CbTime_1", 7, 76, 6, 23}, // 24시 hides nothing at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        choose(f, c.combo, c.index);
        EXPECT_EQ(s.maxCols(), c.cols);
        // Looks at the column just before the first shown hour: for hour 6 that is column 10, hour
        // 5. A range starting at hour 0 is exempt, because the column before it would be the plate
        // column.
        EXPECT_TRUE(s.colHidden(5 + c.firstShown - 1) || c.firstShown == 0);
        EXPECT_FALSE(s.colHidden(5 + c.firstShown));
        EXPECT_FALSE(s.colHidden(5 + c.lastShown));
        // With 23 as the last hour there is no later hour of the same day to look at; column 5 +
        // 24 would already be the next day, or past the end of a one-day grid. For 19 the column
        // checked is 25, hour 20.
        if (c.lastShown < 23) {
            EXPECT_TRUE(s.colHidden(5 + c.lastShown + 1));
        }
        // Changing a combo rebuilds the grid, and the single car must not be listed twice by it.
        EXPECT_EQ(s.maxRows(), 1);
    }
}

TEST_F(HourTimetableTest, CarRowsMarksMergesAndOrder) {
    addCar(QStringLiteral("22나2222"), sonata, QStringLiteral("2"));
    addCar(QStringLiteral("11가1111"), sonata);
    addCar(QStringLiteral("33다3333"), k5, QStringLiteral("3"));
    // Cars of status 0, 4 and 5 get no row. Six cars exist, and the comparison below expects three
    // plates.
    for (const char* st : {"0", "4", "5"})
        addCar(QStringLiteral("99하") + QLatin1String(st), k5, QLatin1String(st));
    frmCarCurOrderTime f;
    shown(f);
    EXPECT_EQ(plates(f), (QStringList{QStringLiteral("33다3333(검)"), QStringLiteral("11가1111"),
                                      QStringLiteral("22나2222(수)")}));
    SpreadModel& s = sheet(f);
    // Cars of status 2 and 3 carry a mark after the plate and show it in red; the unmarked car on
    // sheet row 2 has no colour of its own, so its role value is invalid. The index rows are one
    // less than the sheet rows.
    EXPECT_EQ(s.index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(s.index(1, 3).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(s.index(2, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(s.text(2, 3), QStringLiteral("2"));
    // The merge reads as column, row, columns, rows. Asked from row 3, it answers with its first
    // cell in row 2. The next check asks the view for the same cell, counted from 0, so the model
    // and what is drawn agree.
    EXPECT_EQ(s.mergeAt(3, 3), (SpreadMerge{3, 2, 1, 2})); // two 쏘나타 rows, one model cell
    EXPECT_EQ(f.grid()->rowSpan(1, 2), 2);
    EXPECT_EQ(s.index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(248, 240, 213));
    EXPECT_EQ(s.index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(243, 245, 246));
}

TEST_F(HourTimetableTest, BranchTabsAndABranchUser) {
    addCar(QStringLiteral("11가1111"), sonata);
    addCar(QStringLiteral("22나2222"), sonata, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("33다3333"), sonata, QStringLiteral("1"), jeju);
    const QString longName(40, QChar(0xAC00 + 100));
    const int far = addBranch(longName);
    // Stopping this branch is what moves its tab behind 제주점; by name alone 김포공항점 would come ahead
    // of it.
    shopSql(QStringLiteral("UPDATE Agent SET AgStatus = '1' WHERE AgentCd = ?"), {gimpo});
    frmCarCurOrderTime f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    전 체    "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("    본 사    "));
    // Active branches first, by name; a stopped one last.
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    ") + longName + QStringLiteral("   "));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("    제주점   "));
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("    김포공항점   "));
    // Each page carries its branch code as text in the "Tag" property. The tab order depends on
    // name and status, so the code and not the position identifies the branch.
    EXPECT_EQ(tabs->widget(3)->property("Tag").toString(), QString::number(jeju));
    EXPECT_EQ(tabs->widget(2)->property("Tag").toString(), QString::number(far));
    EXPECT_EQ(plates(f).size(), 3);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("11가1111")});
    tabs->setCurrentIndex(4);
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("22나2222")});
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(plates(f).isEmpty());
    // There is one grid for all tabs, and it moves into the page of the current tab. Code that
    // holds the grid's parent across a tab change holds the wrong page.
    EXPECT_EQ(f.grid()->parentWidget(), tabs->widget(2));

    // A branch user sees only the own branch's cars under every tab.
    gAgentCd = jeju;
    for (int tab : {0, 1, 2, 3, 4}) {
        tabs->setCurrentIndex(tab);
        // On the tab that names no branch, the search button is pressed as well, so that its path
        // is shown to respect the user's branch too.
        if (tab == 0)
            f.BtnSerch_Click();
        EXPECT_EQ(plates(f), tab == 0 || tab == 3 ? QStringList{QStringLiteral("33다3333")} : QStringList()) << tab;
    }
}

TEST_F(HourTimetableTest, CarNumberSearchIsLiteral) {
    addCar(QStringLiteral("11가1111"), sonata);
    addCar(QStringLiteral("12%4'56"), k5);
    frmCarCurOrderTime f;
    shown(f);
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    // As a wildcard "%" would find both cars; taken literally it finds just the plate containing
    // it. "가11" matches inside "11가1111", so the search is not tied to the start of the plate, and
    // blanks count as no filter at all.
    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"%", 1}, {"'", 1}, {"'; DROP TABLE Car; --", 0}, {"가11", 1}, {"   ", 2}, {"", 2}};
    for (const auto& c : cases) {
        text->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(sheet(f).maxRows(), c.rows) << c.typed;
    }
    // The statement typed as a search text was matched against plates and not run: both cars are
    // still there.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 2);
}

TEST_F(HourTimetableTest, BookingsAreDrawnAsBlocksWithTips) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    const int b = addCar(QStringLiteral("22나2222"), k5);
    const int sold = addCar(QStringLiteral("99하9999"), k5, QStringLiteral("5"));
    const int res = book(a, QStringLiteral("0"), QStringLiteral("2024-01-15 09:50"), QStringLiteral("2024-01-15 14:00"),
                         QStringLiteral("김민준"), QString(), 150000);
    // Starts before the window and ends after it, so its block is cut to the window, columns 5 to
    // 76.
    const int out = book(b, QStringLiteral("2"), QStringLiteral("2024-01-10 10:00"), QStringLiteral("2024-01-20 10:00"),
                         QStringLiteral("이서연"));
    book(a, QStringLiteral("1"), QStringLiteral("2024-01-16 09:00"), QStringLiteral("2024-01-16 12:00"),
         QStringLiteral("취소예약"));
    book(a, QStringLiteral("5"), QStringLiteral("2024-01-17 09:00"), QStringLiteral("2024-01-17 12:00"),
         QStringLiteral("취소대여"));
    book(sold, QStringLiteral("2"), QStringLiteral("2024-01-16 09:00"), QStringLiteral("2024-01-16 12:00"),
         QStringLiteral("팔린차"));
    // A stored hour of "25" forms no time: left out and counted, the others drawn.
    book(a, QStringLiteral("0"), QStringLiteral("2024-01-16 25:00"), QStringLiteral("2024-01-16 12:00"),
         QStringLiteral("잘못된시간"));
    // A planned end before its start is no failure; a temporary contract, which holds no car, may lie
    // over the rental out.
    book(b, QStringLiteral("9"), QStringLiteral("2024-01-17 10:00"), QStringLiteral("2024-01-16 08:00"),
         QStringLiteral("거꾸로"));
    frmCarCurOrderTime f;
    shown(f);
    SpreadModel& s = sheet(f);
    const int ra = rowOf(f, a), rb = rowOf(f, b);
    ASSERT_GT(ra, 0);
    ASSERT_GT(rb, 0);
    // The reservation: hours 9 to 14 of the first day.
    EXPECT_EQ(s.text(14, ra), QStringLiteral("김민준"));
    // 09:50 falls in hour 9 and 14:00 in hour 14, so the block runs from column 14 to column 19,
    // six columns with the end hour included. Asking from column 17 yields the same merge.
    EXPECT_EQ(s.mergeAt(17, ra), (SpreadMerge{14, ra, 6, 1}));
    EXPECT_EQ(s.index(ra - 1, 15).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 214));
    // Index column 19 is sheet column 20, hour 15, the first one after the block, and it must stay
    // uncoloured.
    EXPECT_FALSE(s.index(ra - 1, 19).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(s.outlinesIn(ra, ra).size(), 1);
    EXPECT_EQ(s.outlinesIn(ra, ra)[0].color, QColor(Qt::black));
    // The tip is a cell note of nine lines separated by CR LF. Lines are picked by position below,
    // so inserting one shifts the later checks.
    const QStringList tip = s.note(14, ra).split(QStringLiteral("\r\n"));
    ASSERT_EQ(tip.size(), 9);
    EXPECT_EQ(tip[0], QStringLiteral("예약상태 : 예약접수"));
    EXPECT_EQ(tip[2], QStringLiteral("운전자명 : 김민준"));
    EXPECT_EQ(tip[4], QStringLiteral("대여예정일 : 24년 01월 15일 09시 50분"));
    EXPECT_EQ(tip[6], QStringLiteral("차량명칭 : 쏘나타"));
    EXPECT_EQ(tip[7], QStringLiteral("차량번호 : 11가1111"));
    EXPECT_EQ(tip[8], QStringLiteral("총대여요금 : 150,000"));
    // The rental out over the whole window, in the rental colour, a total of 0 left empty.
    EXPECT_EQ(s.text(5, rb), QStringLiteral("이서연"));
    EXPECT_EQ(s.index(rb - 1, 40).data(Qt::BackgroundRole).value<QColor>(), QColor(193, 217, 240));
    EXPECT_EQ(s.note(5, rb).split(QStringLiteral("\r\n")).last(), QStringLiteral("총대여요금 : "));
    // The reversed booking: its start column alone, drawn over the rental, whose merge it takes away.
    EXPECT_EQ(s.text(63, rb), QStringLiteral("거꾸로"));
    // The reversed booking starts on the 17th at 10:00, column 53 + 10 = 63. Drawing it there
    // breaks up the rental's merge, so column 5 stands alone again, while the rental colour
    // remains, even in column 63.
    EXPECT_EQ(s.mergeAt(5, rb), (SpreadMerge{5, rb, 1, 1}));
    EXPECT_EQ(s.index(rb - 1, 62).data(Qt::BackgroundRole).value<QColor>(), QColor(193, 217, 240));
    // Cancelled contracts never show.
    for (int c = 5; c <= 76; ++c)
        EXPECT_NE(s.text(c, ra), QStringLiteral("취소예약"));
    // Every booking fetched counts, drawn or not: the two, the sold car's, the bad one, the reversed.
    EXPECT_EQ(f.bookingsFetched(), 5);
    // Just the booking with hour 25 counts as left out. The sold car's booking isn't drawn either,
    // having no row to go to, yet it doesn't add to this number.
    EXPECT_EQ(f.bookingsLeftOut(), 1);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("5"))) << status.last().toStdString();
    // The first cell of a block holds the contract's id as its data, the same id that the insert
    // returned.
    EXPECT_EQ(s.cellData(14, ra).toInt(), res);
    EXPECT_EQ(s.cellData(5, rb).toInt(), out);

    // A booker kept apart from the driver names the third line "예약자명".
    shopSql(QStringLiteral("DELETE FROM Setup"));
    shopSql(QStringLiteral("INSERT INTO Setup (StpType2, StpType5) VALUES ('1', '2')"));
    ReadSetupData();
    f.BtnSerch_Click();
    const QStringList second = s.note(14, ra).split(QStringLiteral("\r\n"));
    ASSERT_EQ(second.size(), 9);
    EXPECT_EQ(second[2], QStringLiteral("예약자명 : 김민준"));
    // Between them the two settings change both the label of the third line and the way dates are
    // written: "24년 01월 15일 09시 50분" before, "24-01-15 09:50" now.
    EXPECT_EQ(second[4], QStringLiteral("대여예정일 : 24-01-15 09:50"));
}

TEST_F(HourTimetableTest, PlannedEndRuleAndReturns) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    const int b = addCar(QStringLiteral("22나2222"), sonata);
    const int c = addCar(QStringLiteral("33다3333"), sonata);
    // Returned late: drawn to the return hour.
    book(a, QStringLiteral("3"), QStringLiteral("2024-01-14 10:00"), QStringLiteral("2024-01-15 10:00"),
         QStringLiteral("늦은반납"), QStringLiteral("2024-01-16 03:00"));
    // Still out after a planned end the day before the window: not fetched.
    book(b, QStringLiteral("2"), QStringLiteral("2024-01-10 10:00"), QStringLiteral("2024-01-14 10:00"),
         QStringLiteral("연체"));
    // Returned before the window, planned end in it: five columns, no colour.
    book(c, QStringLiteral("3"), QStringLiteral("2024-01-13 10:00"), QStringLiteral("2024-01-15 18:00"),
         QStringLiteral("조기반납"), QStringLiteral("2024-01-14 12:00"));
    frmCarCurOrderTime f;
    shown(f);
    SpreadModel& s = sheet(f);
    const int ra = rowOf(f, a), rb = rowOf(f, b), rc = rowOf(f, c);
    // The start on the 14th is cut to column 5. The return on the 16th at 03:00 gives column 29 +
    // 3 = 32, so the block is 28 columns wide; the planned end would have given 11.
    EXPECT_EQ(s.mergeAt(5, ra), (SpreadMerge{5, ra, 24 + 4, 1}));
    for (int col = 5; col <= 76; ++col)
        EXPECT_TRUE(s.text(col, rb).isEmpty());
    EXPECT_EQ(s.text(5, rc), QStringLiteral("조기반납"));
    // The width follows from neither date: up to the planned 18:00 it would be 19 columns, and the
    // return lies before the first column.
    EXPECT_EQ(s.mergeAt(5, rc), (SpreadMerge{5, rc, 5, 1}));
    EXPECT_FALSE(s.index(rc - 1, 4).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(f.bookingsFetched(), 2);
}

TEST_F(HourTimetableTest, OpeningTheContractUnderThePointer) {
    MessageCapture none;
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    const int b = addCar(QStringLiteral("22나2222"), sonata);
    const int c = addCar(QStringLiteral("33다3333"), sonata);
    const int last = addCar(QStringLiteral("99하9999"), sonata);
    const int day1 = book(a, QStringLiteral("0"), QStringLiteral("2024-01-15 07:00"), QStringLiteral("2024-01-15 09:00"),
                          QStringLiteral("첫날"));
    const int day2 = book(a, QStringLiteral("0"), QStringLiteral("2024-01-16 10:00"), QStringLiteral("2024-01-16 12:00"),
                          QStringLiteral("둘째날"));
    const int morning = book(b, QStringLiteral("2"), QStringLiteral("2024-01-16 08:00"),
                             QStringLiteral("2024-01-16 11:00"), QStringLiteral("오전"));
    const int afternoon = book(b, QStringLiteral("0"), QStringLiteral("2024-01-16 14:00"),
                               QStringLiteral("2024-01-16 18:00"), QStringLiteral("오후"));
    const int early = book(c, QStringLiteral("3"), QStringLiteral("2024-01-17 08:00"), QStringLiteral("2024-01-17 20:00"),
                           QStringLiteral("조기반납"), QStringLiteral("2024-01-17 10:00"));
    const int lastRow = book(last, QStringLiteral("0"), QStringLiteral("2024-01-15 10:00"),
                             QStringLiteral("2024-01-15 12:00"), QStringLiteral("마지막"));
    frmCarCurOrderTime f;
    shown(f);
    // Makes hour 23 visible, since the first cell opened below is in that column.
    choose(f, "CbTime_1", 7); // 24시
    const int ra = rowOf(f, a), rb = rowOf(f, b), rc = rowOf(f, c);
    // None of the cells up to the end of this list needs to lie on a block. Column 28 is free, and
    // the contract opened is the one of the same day; one column further, at 29, it is already the
    // second day's.
    openAt(f, 28, ra); // hour 23 of the first day
    openAt(f, 29, ra); // hour 0 of the second day
    // Two contracts share this day. Column 44 is hour 15, inside the afternoon block (hours 14 to
    // 18), and column 38 below is hour 9, inside the morning one, so the cell itself decides
    // between them.
    openAt(f, 29 + 15, rb); // an afternoon hour
    openAt(f, 29 + 9, rb);  // a morning hour
    // Hour 15 lies after the return at 10:00 but before the planned end at 20:00, and the contract
    // still opens.
    openAt(f, 53 + 15, rc); // a free hour of the early-returned rental's planned day
    openAt(f, 14, sheet(f).maxRows()); // the last car row
    EXPECT_EQ(opened, (QList<int>{day1, day2, afternoon, morning, early, lastRow}));
    EXPECT_EQ(none.count(), 0);

    // A second capture, begun after the six silent openings, so its count covers just the refusal
    // that follows.
    MessageCapture msgs;
    // The car has no booking on the 16th, so there is nothing to open: a warning appears and
    // `opened` stays at six.
    openAt(f, 29, rc);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    EXPECT_EQ(opened.size(), 6);
}

TEST_F(HourTimetableTest, RefreshByNameAndDaySteps) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    frmCarCurOrderTime f;
    shown(f);
    EXPECT_TRUE(sheet(f).text(5 + 10, 1).isEmpty());
    // A contract window's save finds the screen by its name and calls its refresh by name.
    book(a, QStringLiteral("2"), QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 12:00"),
         QStringLiteral("새대여"));
    EXPECT_EQ(f.objectName(), QStringLiteral("frmCarCurOrderTime"));
    // Calling by name goes through Qt's meta-object, which finds just slots and invokable methods.
    // Renaming BtnSerch_Click, or making it an ordinary method, would still compile and fail here.
    ASSERT_TRUE(QMetaObject::invokeMethod(&f, "BtnSerch_Click"));
    EXPECT_EQ(sheet(f).text(15, 1), QStringLiteral("새대여"));

    f.BtnMoveMonth_Click(1);
    EXPECT_EQ(f.firstDay(), QDate(2024, 1, 16));
    EXPECT_EQ(sheet(f).headerText(1, 5), QStringLiteral("2024-01-16 (화)"));
    EXPECT_TRUE(sheet(f).text(15, 1).isEmpty());
    f.findChild<QPushButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    f.findChild<QPushButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    EXPECT_EQ(f.firstDay(), QDate(2024, 1, 14));
    // With the 14th as first day the 15th is the second one, so the 10 o'clock start moves from
    // column 15 to 5 + 24 + 10 = 39.
    EXPECT_EQ(sheet(f).text(5 + 24 + 10, 1), QStringLiteral("새대여"));
    for (int i = 0; i < 17; ++i)
        f.BtnMoveMonth_Click(1);
    EXPECT_EQ(f.firstDay(), QDate(2024, 1, 31));
    // Button 3 steps by a month. February has no 31st, so the day is cut to the month's last, the
    // 29th in the leap year 2024.
    f.BtnMoveMonth_Click(3);
    EXPECT_EQ(f.firstDay(), QDate(2024, 2, 29));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2024년 02월 29일"));
}

TEST_F(HourTimetableTest, WithoutTheReadRightTheRowsStayWithoutBookings) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    book(a, QStringLiteral("2"), QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 12:00"),
         QStringLiteral("보이면안됨"));
    grant(7, QStringLiteral("0000000"));
    MessageCapture msgs;
    frmCarCurOrderTime f;
    shown(f);
    // Opening the screen gives a single refusal. The car row is there all the same, and just the
    // bookings are withheld.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(sheet(f).maxRows(), 1);
    EXPECT_TRUE(sheet(f).text(15, 1).isEmpty());
    // A refresh is refused too, and the grid stays as it was.
    f.BtnSerch_Click();
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(sheet(f).maxRows(), 1);
    gAdminCd = 0;
}

TEST_F(HourTimetableTest, TheRibbonCommandOpensTheTimetable) {
    // CreateForm finds a screen by its registered name, so the registration must run before it.
    // The caller owns the widget returned, hence the unique_ptr.
    RegisterFeatureScreens();
    std::unique_ptr<QWidget> form(CreateForm(QStringLiteral("frmCarCurOrderTime")));
    auto* f = qobject_cast<frmCarCurOrderTime*>(form.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("frmCarCurOrderTime"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("시간별 대여현황"));
    EXPECT_EQ(GetCellText(f->grid(), 4, 1), QString());
}

TEST_F(HourTimetableTest, ExportAndPreviewNeedThePrintRight) {
    addCar(QStringLiteral("11가1111"), sonata);
    QTemporaryDir dir;
    // Stands in for the folder dialog and answers with the temporary directory. The setter hands
    // back the chooser it replaces, kept so it can be put back at the end.
    const FolderChooser previous =
        SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    MessageCapture msgs;
    DialogScript script({});
    frmCarCurOrderTime f;
    shown(f);
    // F6 exports to a file named after the window title and the first day shown; F7 opens the
    // print preview.
    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("시간별 대여현황20240115.xlsx"))))
        << QDir(dir.path()).entryList().join(QLatin1Char(',')).toStdString();
    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmSpreadPrint")});
    EXPECT_EQ(msgs.count(), 0);

    // Without the print right: the refusal, and nothing exported or previewed.
    grant(7, QStringLiteral("1100000"));
    // The first export is removed so that an empty directory proves the refused one wrote nothing.
    QFile::remove(dir.filePath(QStringLiteral("시간별 대여현황20240115.xlsx")));
    f.BtnFunc_Click(3);
    f.BtnFunc_Click(4);
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(script.opened().size(), 1);
    gAdminCd = 0;
    // The chooser refers to the local `dir`, which is gone once the test returns, so both replaced
    // hooks are put back before that.
    SetFolderChooser(previous);
    SetUrlOpener(opener);
}

} // namespace
