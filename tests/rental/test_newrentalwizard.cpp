// The new-rental wizard offscreen against the real server: its opening with the remembered choices,
// the period entry, the two views, and the confirm's hand-off into the contract window; messages
// captured, ZodUdir.ini in a settings folder of its own, the office clock fixed.
#include "tests/fleet/CarListTestHelpers.h"

#include "TestClock.h"
#include "TypeText.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/app/WidgetTag.h"
#include "rental/newrental/FreeCarSearch.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/newrental/RentalPeriodChecks.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTreeWidget>

namespace {

using K = OrderKey;

// Monday 2025-03-10, noon in Seoul: tomorrow is 2025-03-11.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0), QTimeZone("Asia/Seoul"));

// Drives the wizard as a user would: open() shows it, part() and setPeriod() fill the period, and
// cell(), caption() and captionColour() read back what a search left. SetUp gives it one Setup
// row, the fixed clock and a settings folder of its own, so the defaults a test expects (tomorrow,
// by-number view) depend on nothing outside the test. The confirm's result is looked up through
// dlgUpdateOrderStep2::existing().
class WizardTest : public CarListTest {
protected:
    QTemporaryDir home;
    // Held by pointer so that it can start after the base SetUp and end at a chosen point in
    // TearDown, once the windows are gone.
    std::unique_ptr<FixedClock> clock;
    // Turns null by itself when the window is destroyed; the tests take that as the proof that the
    // wizard has closed.
    QPointer<dlgUpdateOrderStep1> w;
    // Keeps a copy of gInstall and writes it back when the fixture is destroyed, so a test may
    // flip an installation switch without changing the next test.
    QScopedValueRollback<InstallSettings> installed{gInstall};

    void SetUp() override {
        CarListTest::SetUp();
        // The variable belongs to the whole process, so it is set before a window opens and
        // removed again in TearDown.
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        clock = std::make_unique<FixedClock>(kNow);
        // The table is emptied first and read last: ReadSetupData must find exactly the row
        // inserted here. Its LongPayType '1' is what the thirty-day test relies on.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(
            QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType6, StpType2, LongPayType, RegDt) "
                           "VALUES ('오르베사렌트카', '0', '0', '2', '1', now())"));
        ReadSetupData();
        // There is no WHERE clause, so the whole CarCode table gets these amounts. The confirm
        // tests need a price other than 0.
        shopSql(QStringLiteral("UPDATE CarCode SET RentAmtT6 = 40000, RentAmtT12 = 50000, RentAmtD1 = 60000, "
                               "RentAmtD4 = 55000"));
    }
    // The windows go first, while the clock, the settings folder and the database still exist for
    // their destructors. The base TearDown comes last for the same reason.
    void TearDown() override {
        // Already null when the test closed the wizard itself.
        if (w)
            delete w.data();
        if (dlgUpdateOrderStep2* c = dlgUpdateOrderStep2::existing())
            delete c;
        // No event loop runs between the steps of a test, so a window that asked for deleteLater
        // lives on until its DeferredDelete event is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock.reset();
        qunsetenv("ORVESSA_HOME");
        gBusy = false;
        CarListTest::TearDown();
    }
    // Activation arrives as an event after show(), so the queue is run once before a test reads
    // the controls. The count check makes sure that the activation really came. The window is kept
    // in w, which the other helpers use.
    dlgUpdateOrderStep1* open() {
        w = dlgUpdateOrderStep1::instance();
        w->show();
        QApplication::processEvents(); // the first activation
        EXPECT_GE(w->activateCount(), 1);
        return w;
    }
    // Button 1 closes, button 0 confirms. The window is destroyed through a deferred delete, so w
    // turns null only after the flush; child() and part() need a new open() after this.
    void closeWizard() {
        w->BtnFunc_Click(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A missing
    // child is therefore reported by name but still returned as null, and the caller's next use of
    // it would crash.
    template <class T = QWidget> T* child(const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Maps the six period parts to two rows of boxes: 0 to 2 are the start's date, hour and
    // minute, 3 to 5 the end's. Part 4, for instance, is txtEDt_1, the end hour.
    QLineEdit* part(int i) {
        return child<QLineEdit>(i < 3 ? QStringLiteral("txtSDt_%1").arg(i)
                                      : QStringLiteral("txtEDt_%1").arg(i - 3));
    }
    SpreadGrid* grid() { return child<SpreadGrid>(QStringLiteral("fpSpread")); }
    // Column and row count from 1, as the sheet does; the grid's Qt model counts from 0.
    QString cell(int col, int row) { return grid()->sheet()->value(col, row).toString(); }
    // One label serves two purposes: the number of cars found, and the reason why CheckPeriod
    // refused the period. captionColour() tells them apart, dark blue for a count and red for a
    // refusal.
    QString caption() { return child<QLabel>(QStringLiteral("lblTotalCnt"))->text(); }
    QColor captionColour() {
        return child<QLabel>(QStringLiteral("lblTotalCnt"))->palette().color(QPalette::WindowText);
    }
    // Sets the six parts as typed and confirmed with Enter, then searches.
    void setPeriod(const QString& from, const QString& to) {
        // Cuts by position, so both arguments must have the form "2025-03-11 09:00": characters 0
        // to 9 are the date, 11 and 12 the hour, 14 and 15 the minute.
        const QString v[6] = {from.left(10), from.mid(11, 2), from.mid(14, 2),
                              to.left(10),   to.mid(11, 2),   to.mid(14, 2)};
        for (int i = 0; i < 6; ++i)
            part(i)->setText(v[i]);
        part(EndMinPart)->setFocus();
        QTest::keyClick(part(EndMinPart), Qt::Key_Return);
    }
    // Gives the row counted from 1, or 0 when the plate is not listed, so callers check for a
    // value above 0 before they use it.
    int rowOf(const QString& plate) {
        for (int r = 1; r <= grid()->sheet()->maxRows(); ++r) {
            if (cell(FcCarNo, r) == plate)
                return r;
        }
        return 0;
    }
    // Opening with WriteOnly truncates, so a second call starts from a fresh file. The LOGINID
    // entry is there to show that saving the wizard's choices leaves foreign entries alone. An
    // ASSERT here ends the helper, not the test that called it.
    void writeIni(const QString& rtype, const QString& rrtype) {
        QFile f(AppFile(QStringLiteral("ZodUdir.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Login]\nLOGINID=kim\n");
        f.close();
        SetIniValue(QStringLiteral("DB"), QStringLiteral("RTYPE"), rtype,
                    AppFile(QStringLiteral("ZodUdir.ini")));
        SetIniValue(QStringLiteral("DB"), QStringLiteral("RRTYPE"), rrtype,
                    AppFile(QStringLiteral("ZodUdir.ini")));
    }
};

// With no file to read, the by-number view and the immediate buffer are the fallback. The default
// period starts tomorrow at 09:00 and lasts one day, hence 2025-03-11 to 2025-03-12 and "1일 ".
TEST_F(WizardTest, OpensWithoutZodUdirAsByNumberAndImmediateAndLeavesNoFile) {
    addCar(QStringLiteral("20하0001"), sonata);
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("예약가능 차량선택"));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptType_1"))->isChecked());
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbTimeType"))->currentText(),
              QStringLiteral("반납후 즉시 출고가능"));
    EXPECT_EQ(part(StartDatePart)->text(), QStringLiteral("2025-03-11"));
    // A date box carries two values: its text is what the user sees and types, its tag the last
    // confirmed date. At opening they agree.
    EXPECT_EQ(GetTag(part(StartDatePart)), QStringLiteral("2025-03-11"));
    EXPECT_EQ(part(EndDatePart)->text(), QStringLiteral("2025-03-12"));
    EXPECT_EQ(part(StartHourPart)->text(), QStringLiteral("09"));
    EXPECT_EQ(part(EndMinPart)->text(), QStringLiteral("00"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Panel1"))->text(), QStringLiteral("1일 "));
    auto* hours = child<QTreeWidget>(QStringLiteral("TreeView_0"));
    // An hour's item index is the hour itself, 23 being "23 시". The minute list goes in steps of
    // ten, so its item 5 is "50 분".
    ASSERT_EQ(hours->topLevelItemCount(), 24);
    EXPECT_EQ(hours->topLevelItem(23)->text(0), QStringLiteral("23 시"));
    EXPECT_EQ(child<QTreeWidget>(QStringLiteral("TreeView_1"))->topLevelItem(5)->text(0),
              QStringLiteral("50 분"));
    auto* tabs = child<QTabBar>(QStringLiteral("TabControl"));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("   전 체   "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("  중형  "));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CBAgent"))->itemText(0),
              QStringLiteral("     --   영 업 소  --"));
    EXPECT_EQ(caption(), QStringLiteral("총 1대의 예약가능 차량"));
    EXPECT_EQ(captionColour(), QColor(0, 0, 64));
    closeWizard();
    // The choices are saved into an existing file only; closing must not create one.
    EXPECT_FALSE(QFile::exists(AppFile(QStringLiteral("ZodUdir.ini"))));
    // A second opening loads afresh.
    open();
    EXPECT_GE(w->activateCount(), 1);
}

// The stored RTYPE has blanks around it and must still be read as 0, the by-model view. Both
// choices are then changed, and closing has to write the new ones back.
TEST_F(WizardTest, RemembersTheViewAndTheBufferInAnExistingZodUdir) {
    writeIni(QStringLiteral(" 0 "), QStringLiteral("3"));
    open();
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptType_0"))->isChecked());
    EXPECT_EQ(grid()->sheet()->headerText(1, FcCount), QStringLiteral("대여가능"));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbTimeType"))->currentText(),
              QStringLiteral("반납후 24시간 경과후"));
    // Neither change is saved by the test itself; the two values read from the file below can only
    // have been written by the wizard.
    child<QComboBox>(QStringLiteral("CbTimeType"))->setCurrentIndex(1);
    child<QRadioButton>(QStringLiteral("OptType_1"))->setChecked(true);
    EXPECT_EQ(grid()->sheet()->headerText(1, FcCarNo), QStringLiteral("차량번호"));
    closeWizard();
    const QString ini = AppFile(QStringLiteral("ZodUdir.ini"));
    EXPECT_EQ(GetIniValue(QStringLiteral("DB"), QStringLiteral("RTYPE"), ini), QStringLiteral("1"));
    EXPECT_EQ(GetIniValue(QStringLiteral("DB"), QStringLiteral("RRTYPE"), ini), QStringLiteral("1"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), ini), QStringLiteral("kim"));

    // RRTYPE "3" gives way to the installation's switch.
    writeIni(QStringLiteral("1"), QStringLiteral("3"));
    // Set before open(), where the buffer is chosen. The file still says "3", which gave the
    // 24-hour entry above, yet the list must now stand on index 0.
    gInstall.immediateReadyDefault = true;
    open();
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbTimeType"))->currentIndex(), 0);
}

// Three cars are free, one at the user's branch, one at another and one without a branch, but the
// caption counts 1. The branch limit comes from gAgentCd and not from the CBAgent list, which is
// why it outlasts Clear.
TEST_F(WizardTest, ABranchUserSeesTheOwnBranchUnderItsHeadingUntilClear) {
    gAgentCd = gimpo;
    addCar(QStringLiteral("21하0001"), sonata, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("21하0002"), sonata, QStringLiteral("1"), jeju);
    addCar(QStringLiteral("21하0003"), sonata);
    open();
    auto* agent = child<QComboBox>(QStringLiteral("CBAgent"));
    EXPECT_EQ(agent->itemText(0), QStringLiteral("     --  영 업 소  --"));
    EXPECT_EQ(agent->currentText(), QStringLiteral("김포공항점"));
    EXPECT_EQ(caption(), QStringLiteral("총 1대의 예약가능 차량"));
    // Choosing another class searches at once; the sonata is not in it, so the count drops to 0.
    child<QComboBox>(QStringLiteral("CbCarType"))->setCurrentIndex(2);
    EXPECT_EQ(caption(), QStringLiteral("총 0대의 예약가능 차량"));
    child<QLineEdit>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("0001"));
    w->BtnClear_Click();
    EXPECT_EQ(agent->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbCarType"))->currentIndex(), 0);
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("TxtSerch"))->text().isEmpty());
    EXPECT_EQ(caption(), QStringLiteral("총 1대의 예약가능 차량")); // still only the own branch
}

// Follows one period through its ways of entry: typed digits, pasted text, the check before a
// search, the calendar, the hour list and the today button. The steps build on each other's texts
// and tags, so their order matters.
TEST_F(WizardTest, PeriodEntryMasksChecksAndPicks) {
    open();
    QLineEdit* start = part(StartDatePart);
    start->setFocus();
    start->clear();
    // Eight bare digits are enough: the mask adds the hyphens, and the completed date passes the
    // focus on to the hour.
    TypeText(start, QStringLiteral("20250320"));
    EXPECT_EQ(start->text(), QStringLiteral("2025-03-20"));
    EXPECT_TRUE(part(StartHourPart)->hasFocus());
    EXPECT_EQ(GetTag(start), QStringLiteral("2025-03-11")); // confirmed only by the check
    TypeText(start, QStringLiteral("x"));                   // the key filter
    EXPECT_EQ(start->text(), QStringLiteral("2025-03-20"));

    // The 30th of February, typed or pasted; a pasted month 13.
    for (const QString& bad : {QStringLiteral("20250230"), QStringLiteral("2024/13/45")}) {
        // Cleared on each round so that a count of 1 proves one message per bad date; emptying the
        // box afterwards must not raise a second one.
        msgs.clear();
        start->setFocus();
        start->setText(bad);
        ASSERT_EQ(msgs.count(), 1) << bad.toStdString();
        EXPECT_EQ(msgs.last().title, QStringLiteral("잘못된 일시"));
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"));
        EXPECT_TRUE(start->text().isEmpty());
    }
    start->setText(QStringLiteral("2025-03-20"));

    // Each row spoils one part of a good period, 2025-03-20 10:00 to 2025-03-21 09:00. In the last
    // row the end falls on the start day at 09:00, an hour before the start: the date is possible
    // and the time is not, so the focus goes to the end hour.
    const struct {
        int part;
        const char* text;
        const char* message;
        bool emptied;
        int focus;
    } cases[] = {
        {StartHourPart, "9", "잘못된 대여시간!. 24시간제 (00~23시)의 형식으로 입력!", true, StartHourPart},
        {StartHourPart, "24", "잘못된 대여시간!. 24시간제 (00~23시)의 형식으로 입력!", true, StartHourPart},
        {StartHourPart, "ab", "잘못된 대여시간!. 24시간제 (00~23시)의 형식으로 입력!", true, StartHourPart},
        {EndDatePart, "2025-03-19", "잘못된 대여일시입니다. 다시 입력하여 주십시오!", true, EndDatePart},
        {StartMinPart, "05", "잘못된 대여(분)!. 00,10,20,30,40,50분의 형식으로 입력!", true, StartMinPart},
        {EndDatePart, "2025-03-20", "잘못된 반납일시입니다. 다시 입력하여 주십시오!", false, EndHourPart},
    };
    // The six parts are written again for each case, because a refusal may have emptied a box that
    // the next case needs.
    for (const auto& c : cases) {
        for (int i = 0; i < 6; ++i)
            part(i)->setText(QStringList{QStringLiteral("2025-03-20"), QStringLiteral("10"),
                                         QStringLiteral("00"), QStringLiteral("2025-03-21"),
                                         QStringLiteral("09"), QStringLiteral("00")}[i]);
        part(c.part)->setText(QString::fromUtf8(c.text));
        EXPECT_FALSE(w->CheckPeriod()) << c.text;
        EXPECT_EQ(caption(), QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(captionColour(), QColor(255, 0, 0));
        if (c.emptied) {
            EXPECT_TRUE(part(c.part)->text().isEmpty()) << c.text;
        }
        EXPECT_TRUE(part(c.focus)->hasFocus()) << c.text;
    }
    // With any minute allowed "05" passes and the confirmed dates follow the texts.
    part(EndDatePart)->setText(QStringLiteral("2025-03-21"));
    // Written again because the last case was refused at the end hour; the period has to be
    // complete before the check is expected to pass.
    part(EndHourPart)->setText(QStringLiteral("09"));
    part(StartMinPart)->setText(QStringLiteral("05"));
    // The same "05" was refused above as not being a multiple of ten. With the switch on, 10:05 to
    // 09:00 the next day passes, and only now do the tags leave their opening values.
    gInstall.anyMinutePeriod = true;
    EXPECT_TRUE(w->CheckPeriod());
    EXPECT_EQ(GetTag(start), QStringLiteral("2025-03-20"));
    EXPECT_EQ(GetTag(part(EndDatePart)), QStringLiteral("2025-03-21"));

    // A picked start day moves the end date to the day after; the end hour stays.
    part(EndDatePart)->setText(QStringLiteral("2025-04-30"));
    // Opens the calendar for the start side, which the day click below depends on. The click on 2
    // April replaces the end date of 30 April by 3 April, in the text and in the tag, with no
    // CheckPeriod in between.
    w->BtnSDt_Click(0);
    EXPECT_TRUE(child(QStringLiteral("PlMonthView"))->isVisible());
    w->MonthView_DateClick(QDate(2025, 4, 2));
    EXPECT_FALSE(child(QStringLiteral("PlMonthView"))->isVisible());
    EXPECT_EQ(start->text(), QStringLiteral("2025-04-02"));
    EXPECT_EQ(part(EndDatePart)->text(), QStringLiteral("2025-04-03"));
    EXPECT_EQ(GetTag(part(EndDatePart)), QStringLiteral("2025-04-03"));
    EXPECT_EQ(part(EndHourPart)->text(), QStringLiteral("09"));
    EXPECT_TRUE(part(StartHourPart)->hasFocus());
    // The hour list writes into the side it was opened for.
    w->BtnEDt_Click(1);
    // The handler is called directly and reads the list's current item, so the item has to be
    // selected first. Item 14 arrives in the box as "14".
    child<QTreeWidget>(QStringLiteral("TreeView_0"))
        ->setCurrentItem(child<QTreeWidget>(QStringLiteral("TreeView_0"))->topLevelItem(14));
    w->TreeView_Click(0);
    EXPECT_EQ(part(EndHourPart)->text(), QStringLiteral("14"));
    EXPECT_TRUE(part(EndMinPart)->hasFocus());
    // "금일" changes the text only.
    w->BtnEDt_Click(3);
    EXPECT_EQ(part(EndDatePart)->text(), QStringLiteral("2025-03-10"));
    // The tag keeps 2025-04-03 although the text now shows the clock's 2025-03-10, a day before
    // the start; a picked "today" is not confirmed until the period is checked.
    EXPECT_EQ(GetTag(part(EndDatePart)), QStringLiteral("2025-04-03"));
}

// "ab" cannot form a start time, so ShowFreeCars gives up with a message before it touches the
// grid: the row count stays and gBusy is released.
TEST_F(WizardTest, AnHourThatFormsNoTimeIsRefusedWithoutASearch) {
    addCar(QStringLiteral("22하0001"), sonata);
    open();
    const int rows = grid()->sheet()->maxRows();
    part(StartHourPart)->setText(QStringLiteral("ab"));
    w->ShowFreeCars();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("잘못된 대여기간입니다. 대여일시와 반납일시를 다시 확인하여 주십시오."));
    EXPECT_EQ(grid()->sheet()->maxRows(), rows);
    EXPECT_FALSE(gBusy);
    // The quotes and the percent sign must be matched as plain characters. No plate contains them,
    // so nothing is found, although the car is free in this period.
    child<QLineEdit>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("%' OR '1'='1"));
    part(StartHourPart)->setText(QStringLiteral("09"));
    w->ShowFreeCars();
    EXPECT_EQ(caption(), QStringLiteral("총 0대의 예약가능 차량"));
}

// Four cars of one model stand at two branches and at none, which makes three rows: 2, 1 and 1.
// The car without a branch is listed under "본사".
TEST_F(WizardTest, TheByModelViewCountsPerBranchWithHeadOfficeNamed) {
    addCar(QStringLiteral("23하0001"), k5, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("23하0002"), k5, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("23하0003"), k5, QStringLiteral("1"), jeju);
    addCar(QStringLiteral("23하0004"), k5);
    open();
    EXPECT_EQ(caption(), QStringLiteral("총 4대의 예약가능 차량"));
    child<QRadioButton>(QStringLiteral("OptType_0"))->setChecked(true);
    ASSERT_EQ(grid()->sheet()->maxRows(), 3);
    // Names and counts are collected first, since the test does not rely on the order of the rows.
    QStringList branches;
    int sum = 0;
    for (int r = 1; r <= 3; ++r) {
        branches << cell(FcBranch, r);
        sum += cell(FcCount, r).toInt();
    }
    EXPECT_TRUE(branches.contains(QStringLiteral("본사")));
    EXPECT_TRUE(branches.contains(QStringLiteral("김포공항점")));
    EXPECT_EQ(sum, 4);
    // The caption counts cars, not rows: still 4 with three rows shown.
    EXPECT_EQ(caption(), QStringLiteral("총 4대의 예약가능 차량"));
    EXPECT_TRUE(grid()->sheet()->colHidden(FcCarNo));
    EXPECT_FALSE(grid()->sheet()->colHidden(FcCount));
}

// The key is sent to an edit box, not to the window, so it has to reach the closing code from
// there. No contract may come out of it.
TEST_F(WizardTest, EscClosesFromAnyControl) {
    open();
    part(StartHourPart)->setFocus();
    QTest::keyClick(part(StartHourPart), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
}

// Adds one car with known details and follows it through the confirm: mark() selects its row,
// BtnFunc_Click(0) confirms, and contract() gives the window whose model is then compared field by
// field.
class WizardConfirmTest : public WizardTest {
protected:
    // The car's id, needed to price it and to recognise it in the contract's tags.
    int car = 0;
    void SetUp() override {
        WizardTest::SetUp();
        car = addCar(QStringLiteral("30하1234"), sonata, QStringLiteral("1"), gimpo);
        // Values that can be recognised in the contract: the remark returns as the special terms
        // and 45 as the starting fuel.
        shopSql(QStringLiteral("UPDATE Car SET ChangeType = 0, FuelType = 1, InSuRemark = '만 26세 이상', "
                               "RemainFuel = 45 WHERE CarID = ?"),
                {car});
    }
    // Must follow the search that lists the plate. A failed ASSERT leaves this helper only, so the
    // test would go on with nothing marked.
    void mark(const QString& plate) {
        const int r = rowOf(plate);
        ASSERT_GT(r, 0);
        w->markRow(r);
    }
    // Asks the tariff function itself, so the tests prove that the right minutes and date reach it
    // and that its result lands in the right fields, not that the tariff is correct. The result
    // carries thousands separators.
    QString price(int minutes, const QString& start) {
        return GetRentAmt(QStringLiteral("0"), minutes, car, QString(), QString::number(sonata), QString(),
                          start);
    }
    // Null as long as no contract window is open, which lets a test prove that a refused confirm
    // opened none.
    dlgUpdateOrderStep2* contract() { return dlgUpdateOrderStep2::existing(); }
};

// The clock stands at 10 March, so 9 March is past. The answer is queued before the click because
// the question is raised and answered inside it. No keeps the wizard open and puts the focus on
// the date to correct.
TEST_F(WizardConfirmTest, APastStartAsksAndNoReturnsToTheStartDate) {
    open();
    part(StartDatePart)->setText(QStringLiteral("2025-03-09"));
    msgs.answer(MsgAnswer::No);
    w->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(
        msgs.last().text,
        QStringLiteral(
            "과거일시 : 선택하신 대여예정일이 현재일시보다 과거일시입니다. 그래도 계속 진행 하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("과거 대여예정일"));
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(part(StartDatePart)->hasFocus());
    EXPECT_FALSE(w.isNull());
    EXPECT_EQ(contract(), nullptr);
}

// From 11 March 09:00 to 10 April 09:00 is 30 x 1440 = 43200 minutes, which gives rent type 2; ten
// minutes less gives type 0. With LongPayType '1' the type 2 price shows as the standard rent,
// while rent and total stay "0".
TEST_F(WizardConfirmTest, ThirtyDaysAreMediumTermAndLongPayTypeKeepsTheRentOutOfTheFields) {
    const struct {
        const char* end;
        int minutes;
        int rentType;
        bool rentInFields;
    } cases[] = {{"2025-04-10 09:00", 43200, 2, false}, {"2025-04-10 08:50", 43190, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        open();
        // The row is marked after this, because the search is what fills the grid for the new
        // period.
        setPeriod(QStringLiteral("2025-03-11 09:00"), QString::fromUtf8(c.end));
        mark(QStringLiteral("30하1234"));
        w->BtnFunc_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        ASSERT_NE(contract(), nullptr);
        EXPECT_TRUE(contract()->isVisible());
        const OrderModel& m = *contract()->model();
        const QString priced = price(c.minutes, QStringLiteral("2025-03-11"));
        // Tags hold plain digits and texts the separators, so both forms of the price are needed
        // below.
        const QString plain = QString(priced).remove(QLatin1Char(','));
        // A price of 0 would make the two cases look alike, since "0" is what the rent fields of
        // the first one must show.
        EXPECT_NE(plain, QStringLiteral("0"));
        EXPECT_EQ(m.text(K::rentType), QString::number(c.rentType));
        EXPECT_EQ(m.tag(K::standardRent), plain);
        EXPECT_EQ(m.text(K::standardRent), priced);
        EXPECT_EQ(m.text(K::rent), c.rentInFields ? priced : QStringLiteral("0"));
        EXPECT_EQ(m.tag(K::rent), c.rentInFields ? plain : QStringLiteral("0"));
        EXPECT_EQ(m.text(K::total), c.rentInFields ? priced : QStringLiteral("0"));
        EXPECT_EQ(m.text(K::carNo), QStringLiteral("30하1234"));
        // The tags are crossed: the model field carries the car's id, the plate field the model's
        // code. Code that looks up either has to keep to this.
        EXPECT_EQ(m.tag(K::model), QString::number(car));
        EXPECT_EQ(m.tag(K::carNo), QString::number(sonata));
        EXPECT_EQ(m.text(K::model), QStringLiteral("쏘나타"));
        EXPECT_EQ(m.text(K::carClass), QStringLiteral("중형"));
        EXPECT_EQ(m.text(K::fuelGear), QStringLiteral("자동  /  경유"));
        EXPECT_EQ(m.text(K::specialTerms), QStringLiteral("만 26세 이상"));
        EXPECT_EQ(m.text(K::startMile), QStringLiteral("12,345"));
        EXPECT_EQ(m.text(K::startFuel), QStringLiteral("45"));
        EXPECT_EQ(m.text(K::registered), QStringLiteral("2025-03-10"));
        EXPECT_EQ(m.text(K::startDate), QStringLiteral("2025-03-11"));
        EXPECT_EQ(m.text(K::endMin), QString::fromUtf8(c.end).mid(14, 2));
        // 43190 minutes are 29 days (41760) and 1430 minutes more, that is 23 hours and 50
        // minutes.
        EXPECT_EQ(m.text(K::period),
                  c.minutes == 43200 ? QStringLiteral("30일 ") : QStringLiteral("29일 23시 50분 "));
        EXPECT_EQ(m.tag(K::branch), QString::number(gimpo));
        ASSERT_EQ(m.items(K::status).size(), 1);
        EXPECT_EQ(m.text(K::status), QStringLiteral("예약접수"));
        EXPECT_EQ(m.tag(K::status), QStringLiteral("0"));
        EXPECT_TRUE(contract()->pboolAdd);
        EXPECT_EQ(contract()->pStep, 0);
        // Without this the next round would find an open contract and be asked whether to replace
        // it; the check after the loop expects no message. The reference m ends with the window.
        delete contract();
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Confirming without a marked row is allowed: the period goes over, the car and price fields stay
// empty, and the contract becomes a temporary one with status 9 and rent type 4.
TEST_F(WizardConfirmTest, NothingMarkedOpensATemporaryContractWithoutACar) {
    open();
    // Rules out that the car is missing merely because the grid was empty.
    EXPECT_GT(grid()->sheet()->maxRows(), 0);
    w->BtnFunc_Click(0);
    ASSERT_NE(contract(), nullptr);
    const OrderModel& m = *contract()->model();
    EXPECT_EQ(m.text(K::status), QStringLiteral("임시"));
    EXPECT_EQ(m.tag(K::status), QStringLiteral("9"));
    EXPECT_EQ(m.text(K::rentType), QStringLiteral("4"));
    EXPECT_TRUE(m.text(K::carNo).isEmpty());
    EXPECT_TRUE(m.tag(K::model).isEmpty());
    EXPECT_TRUE(m.text(K::standardRent).isEmpty());
    EXPECT_EQ(m.text(K::startDate), QStringLiteral("2025-03-11"));
    EXPECT_EQ(m.text(K::period), QStringLiteral("1일 "));
    EXPECT_TRUE(contract()->pboolAdd);
}

// The wizard, opened on behalf of a contract, must change that same window and not replace it.
// Car, period, rent and discount rate are renewed, while the status, its list and the renter's
// name survive.
TEST_F(WizardConfirmTest, UnderResetTheOpenContractTakesTheCarPeriodAndRentAndAppliesTheRateAgain) {
    shopSql(QStringLiteral("INSERT INTO RentCharge_Discount (RDStatus, DisSDt, DisEDt, DiscountRate) "
                           "VALUES ('0', '2025-03-01', '2025-03-31', 7)"));
    dlgUpdateOrderStep2* open2 = dlgUpdateOrderStep2::instance();
    open2->pboolAdd = false;
    open2->pStep = 1;
    open2->show();
    QApplication::processEvents();
    // A copy for the comparison after the confirm. More than one entry tells this list from the
    // single entry that a new rental gets.
    const QList<ComboItem> statuses = open2->model()->items(K::status);
    ASSERT_GT(statuses.size(), 1);
    open2->model()->choose(K::status, 2);
    open2->model()->setText(K::renterName, QStringLiteral("홍길동"));

    w = dlgUpdateOrderStep1::instance();
    // The mode and the period are in place before show(), so the first activation already finds
    // them. The contract must receive 2025-03-12, not the default 2025-03-11.
    SetTag(w, QStringLiteral("RESET"));
    w->nShowStep2 = true;
    for (int i = 0; i < 6; ++i)
        part(i)->setText(QStringList{QStringLiteral("2025-03-12"), QStringLiteral("10"), QStringLiteral("00"),
                                     QStringLiteral("2025-03-14"), QStringLiteral("10"),
                                     QStringLiteral("00")}[i]);
    // Setting a text does not confirm a date, so the tags are written by hand to match.
    SetTag(part(StartDatePart), QStringLiteral("2025-03-12"));
    SetTag(part(EndDatePart), QStringLiteral("2025-03-14"));
    w->show();
    QApplication::processEvents();
    mark(QStringLiteral("30하1234"));
    w->BtnFunc_Click(0);
    EXPECT_TRUE(msgs.shown().isEmpty()); // no question: this window asked for it
    ASSERT_EQ(contract(), open2);
    const OrderModel& m = *open2->model();
    EXPECT_EQ(m.items(K::status), statuses);
    EXPECT_EQ(m.position(K::status), 2);
    EXPECT_FALSE(open2->pboolAdd);
    EXPECT_EQ(open2->pStep, 0);
    EXPECT_EQ(m.text(K::renterName), QStringLiteral("홍길동"));
    EXPECT_EQ(m.text(K::carNo), QStringLiteral("30하1234"));
    EXPECT_EQ(m.text(K::startDate), QStringLiteral("2025-03-12"));
    EXPECT_EQ(m.text(K::period), QStringLiteral("2일 "));
    // Two full days are 2880 minutes; the price must have been asked for the new period.
    EXPECT_EQ(m.tag(K::standardRent),
              QString(price(2 * 24 * 60, QStringLiteral("2025-03-12"))).remove(QLatin1Char(',')));
    EXPECT_EQ(m.text(K::discountRate), QStringLiteral("7")); // the period discount applied again
}

// Runs the same confirm twice, first answered No and then Yes. After No both windows and the typed
// name are untouched; after Yes the old contract is gone and a fresh one holds the marked car.
TEST_F(WizardConfirmTest, ANewRentalAsksBeforeReplacingAnOpenContract) {
    dlgUpdateOrderStep2* other = dlgUpdateOrderStep2::instance();
    other->pboolAdd = false;
    other->pStep = 1;
    other->show();
    QApplication::processEvents();
    other->model()->setText(K::renterName, QStringLiteral("김철수"));
    // A comparison of addresses would not do, as the new window might be created where the old one
    // was. The guarded pointer shows that the old one was really destroyed.
    QPointer<dlgUpdateOrderStep2> before(other);

    open();
    mark(QStringLiteral("30하1234"));
    msgs.answer(MsgAnswer::No);
    w->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral(
                  "새 대여건 : 열려 있는 대여건의 저장하지 않은 내용은 사라집니다. 계속 진행 하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("새 대여건"));
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(contract(), other);
    EXPECT_EQ(other->model()->text(K::renterName), QStringLiteral("김철수"));
    EXPECT_FALSE(other->pboolAdd);

    msgs.answer(MsgAnswer::Yes);
    // The row is not marked again: the mark has to survive the refused confirm.
    w->BtnFunc_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(contract(), nullptr);
    EXPECT_TRUE(contract()->model()->text(K::renterName).isEmpty());
    EXPECT_EQ(contract()->model()->text(K::carNo), QStringLiteral("30하1234"));
    EXPECT_TRUE(contract()->pboolAdd);
    EXPECT_TRUE(contract()->isVisible());
}

// The two shortcuts differ in what they take along: F2 confirms whatever is marked, here nothing,
// so the contract is temporary, while a double click brings its own row.
TEST_F(WizardConfirmTest, F2OrADoubleClickOnARowConfirmsWithThatRow) {
    addCar(QStringLiteral("31하0001"), k5);
    open();
    QTest::keyClick(child<QComboBox>(QStringLiteral("CbCarType")), Qt::Key_F2);
    ASSERT_NE(contract(), nullptr);
    EXPECT_EQ(contract()->model()->text(K::status), QStringLiteral("임시"));
    delete contract();

    open();
    SpreadGrid* g = grid();
    const int r = rowOf(QStringLiteral("31하0001"));
    ASSERT_GT(r, 0);
    // The signal is emitted directly, so no mouse position is needed. Sheet rows and columns count
    // from 1 and model indexes from 0, hence the two subtractions.
    emit g->doubleClicked(g->model()->index(r - 1, FcModel - 1));
    ASSERT_NE(contract(), nullptr);
    EXPECT_EQ(contract()->model()->text(K::carNo), QStringLiteral("31하0001"));
    EXPECT_EQ(contract()->model()->text(K::model), QStringLiteral("K5"));
}

// 14:00 to 09:00 on the same day. The start lies after the clock's time, so the question about a
// past start does not come first and one message is expected. Here the refusal is a message box,
// not the red caption.
TEST_F(WizardConfirmTest, AnEndNotAfterTheStartIsRefusedInTheConfirm) {
    open();
    for (int i = 0; i < 6; ++i)
        part(i)->setText(QStringList{QStringLiteral("2025-03-12"), QStringLiteral("14"), QStringLiteral("00"),
                                     QStringLiteral("2025-03-12"), QStringLiteral("09"),
                                     QStringLiteral("00")}[i]);
    w->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("잘못된 반납일시입니다. 다시 선택하여 주십시오!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("반납일시"));
    EXPECT_TRUE(part(EndHourPart)->text().isEmpty());
    EXPECT_TRUE(part(EndHourPart)->hasFocus());
    EXPECT_EQ(contract(), nullptr);
    EXPECT_FALSE(w.isNull());
}

} // namespace
