// The repair list and the field dispatch list against the real server: periods, kinds, branches,
// the picked garage or customer, the totals row and its panels, the delete, the ways into the
// car and the editors, and a search of quotes and "%".
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "customers/ui/dlgSerchCustom.h"
#include "fleet/upkeep/RepairPicker.h"
#include "fleet/upkeep/ui/frmCarRepair3.h"
#include "fleet/upkeep/ui/frmCarRepair4.h"
#include "fleet/vehicles/ui/FleetOpeners.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>

namespace {

// Fixture for the repair and dispatch list tests. Each test inserts its own rows straight into the
// database, opens a form on them and reads back grid cells, labels and captured messages. Grid
// columns and rows are counted from 1 here. In the repair list the totals row counts as a row, so
// one repair gives rows() == 2, while the dispatch list has no such row.
class RepairListTest : public DbTest {
protected:
    // The dates in the tests depend on this clock. On 2026-12-18 a newly opened list covers
    // 2026-12-01 to 2026-12-31, and the rows placed on and just beyond those two days check its
    // edges. Moving the clock to another month changes nearly every expected count.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int gimpo = 0, jeju = 0, carA = 0, carB = 0;

    void SetUp() override {
        DbTest::SetUp();
        InstallFleetOpeners();
        // Rows that refer to others go first: repairs and dispatches before cars, cars before
        // branches and companies. Staff in Admin are not cleared here.
        for (const char* t : {"CarRepair3", "CarRepair4", "RentOrder", "Car", "AdminView", "Agent", "Company"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gimpo = branch(QStringLiteral("김포공항점"));
        jeju = branch(QStringLiteral("제주점"));
        carA = addCar(QStringLiteral("12가3456"), gimpo);
        // Code 0 makes addCar() store a null branch, so this car belongs to no branch and the list
        // shows it under the head office.
        carB = addCar(QStringLiteral("34나5678"), 0);
        // These are globals that outlive a single test. Code 0 in gAgentCd stands for a head
        // office user, and tests that switch to a branch rely on starting from it.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // The lists reach the customer and garage search only through this hook. Without it,
        // pressing Return in the code box would have no dialog to open in the pick test.
        SetRepairPickerOpener([](const QString& mode, PickTarget* target, const QString& start, QWidget* parent) {
            dlgSerchCustom::Run(mode, target, start, parent);
        });
    }
    void TearDown() override {
        // The opener and the session codes are put back before the base class tears down, so the
        // next test does not inherit a branch user or a staff code.
        SetRepairPickerOpener({});
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    int branch(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES (?, '0', now()) "
                                         "RETURNING AgentCd"),
                          {name})
            .toInt();
    }
    // An agent of 0 is bound as a typed null rather than as the number 0, so the car has no branch
    // at all instead of one with code 0.
    int addCar(const QString& no, int agent) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, AgentCd, RegDt) VALUES (?, '1', ?, now()) "
                                         "RETURNING CarID"),
                          {no, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // Typed nulls for binding: this one for absent dates and times, noCode() for absent integer
    // codes.
    static QVariant none() { return QVariant(QMetaType(QMetaType::QString)); }
    static QVariant noCode() { return QVariant(QMetaType(QMetaType::Int)); }
    // Inserts one repair and returns its key. The amounts are built to add up: RpAmt1 is total -
    // 5, and the fixed 2 and 3 make up the rest, so 3300 gives 3295 + 2 + 3. The customer's share
    // is always 4 + 5 = 9. The trailing codes come in the order branch, garage, customer, and each
    // is null unless given.
    int repair(int car, const char* kind, const QVariant& from, const QVariant& to, qint64 total = 0,
               const QVariant& agent = noCode(), const QVariant& corp = noCode(), const QVariant& cust = noCode()) {
        return shopScalar(QStringLiteral("INSERT INTO CarRepair3 (CarID, RpType, RpSDt, RpEDt, RpAmt1, RpAmt2, RpVat, "
                                         "TotalRpAmt, CustAmt1, CustAmt2, TotalCustAmt, RpCurKm, AgentCd, CorpCd, "
                                         "CustCd, AdminCd, RegDt) VALUES (?, ?, ?, ?, ?, 2, 3, ?, 4, 5, 9, 100, ?, ?, "
                                         "?, 0, '2026-12-05 10:00') RETURNING CarRpID"),
                          {car, QString::fromLatin1(kind), from, to, total - 5, total, agent, corp, cust})
            .toInt();
    }
    // Inserts one dispatch and returns its key. A null time means only the day is known, and a
    // null branch makes it a head office dispatch. The bound values follow the column order of the
    // statement, so area comes before agent although the parameters are the other way round.
    int dispatch(int car, const QString& day, const QVariant& time, const QVariant& agent = noCode(),
                 const QString& area = QStringLiteral("김포공항")) {
        return shopScalar(QStringLiteral("INSERT INTO CarRepair4 (CarID, MoveDt, MoveTime, MoveArea, AgentCd, AdminCd, "
                                         "RegDt) VALUES (?, ?, ?, ?, ?, 0, now()) RETURNING CarRpID"),
                          {car, day, time, area, agent})
            .toInt();
    }
    static int rows(ListScreen& f) { return f.grid()->sheet()->maxRows(); }
    static QString cell(ListScreen& f, int col, int row) { return GetCellText(f.grid(), col, row).trimmed(); }
    // Reads one column from row 1 down to count, which lets a test compare the sort order in one
    // go. Passing a count one short of rows() leaves out the totals row of the repair list.
    static QStringList column(ListScreen& f, int col, int count) {
        QStringList out;
        for (int r = 1; r <= count; ++r)
            out << cell(f, col, r);
        return out;
    }
    // Opens the form and then settles the row count, which the tests do before reading rows or
    // panels. A failed ASSERT_TRUE here returns from this helper only; the calling test goes on.
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    // Finds the label by its object name, PlMain_0, PlMain_1 and so on. The label must exist,
    // since the result of findChild is used without a check.
    static QString panel(QWidget& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Signs in as the given staff member with one row of rights. The insert names no columns and
    // has nine placeholders: the staff code, the module and one per flag, so flags must be exactly
    // seven characters long. Call it before the form is created, as both tests here do.
    void rights(const QString& module, int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        QVariantList p{adminCd, module};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), p);
        // The rights are read into the session from the row just inserted, which needs an open
        // connection. Inserting the row alone would leave the session with its earlier rights.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    int staff() {
        return shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, RegDt) "
                                         "VALUES ('박직원', 'park', '1', '0', now()) RETURNING AdminCd"))
            .toInt();
    }
};

TEST_F(RepairListTest, OneRepairGivesItsRowAndTheTotalsRowWithTheSevenSums) {
    repair(carA, "1", "2026-12-02", "2026-12-04", 3300);
    frmCarRepair3 f;
    shown(f);
    ASSERT_EQ(rows(f), 2);
    EXPECT_EQ(cell(f, RepColCarNo, 1), QStringLiteral("12가3456"));
    EXPECT_EQ(cell(f, 5, 1), QStringLiteral("김포공항점"));
    EXPECT_EQ(cell(f, RepColKind, 1), QStringLiteral("사고수리"));
    EXPECT_EQ(cell(f, RepColTerm, 1), QStringLiteral("2026-12-02 ~ 2026-12-04"));
    EXPECT_EQ(cell(f, RepColKey, 2), QStringLiteral("--  합   계  --"));
    // The totals row is the last of the two. With a single repair each sum equals that repair's
    // own amount, here 3300 - 5 = 3295.
    EXPECT_EQ(column(f, 13, 2).last(), QStringLiteral("3,295"));
    for (int col : {14, 15, 16, 18, 19, 20})
        EXPECT_FALSE(cell(f, col, 2).isEmpty()) << col;
    EXPECT_EQ(cell(f, 16, 2), QStringLiteral("3,300"));
    EXPECT_EQ(cell(f, 20, 2), QStringLiteral("9"));
    EXPECT_TRUE(cell(f, RepColKm, 2).isEmpty()); // the odometer has no total
    EXPECT_EQ(panel(f, 0), QStringLiteral("정비내역 : 1 번"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("비용합계 : 3,300 원"));

    // The buttons on the totals row do nothing; the delete asks by the car and No searches again.
    DialogScript dialogs([](QDialog&) { return int(QDialog::Rejected); });
    f.grid()->setActiveCell(3, 2);
    for (int b : {0, 1, 2})
        f.BtnFunc_Click(b);
    // Model indexes count from 0, so row 1 here is the totals row that setActiveCell(3, 2) calls
    // row 2.
    emit f.grid()->doubleClicked(f.grid()->model()->index(1, 3));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(dialogs.opened().isEmpty());
    // Added behind the open list's back. It can only appear if the list searches again, so the
    // three rows expected after No (two repairs and the totals) prove the new search.
    repair(carB, "0", "2026-12-10", "2026-12-11");
    msgs.answer(MsgAnswer::No);
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 12가3456의 차량에 대한 정비내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("정비내역 삭제"));
    f.countRows();
    EXPECT_EQ(rows(f), 3);
    EXPECT_EQ(cell(f, 5, 1), QStringLiteral("본사")); // the later end first; a car without a branch
    // Yes deletes; a row already gone elsewhere says so.
    const QString key = cell(f, RepColKey, 1);
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    // Row 1 is now the second car's repair, because it ends on 12-11 and the first one on 12-04.
    // Deleting it leaves one repair and the totals row.
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 정비내역을 삭제 되었습니다."));
    f.countRows();
    EXPECT_EQ(rows(f), 2);
    // Empties the table while the list still shows a repair, so the next delete finds no row. Two
    // messages are then expected: the question and a critical one.
    shopSql(QStringLiteral("DELETE FROM CarRepair3"));
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    f.countRows();
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(panel(f, 0), QStringLiteral("정비내역 : 1 번")); // an empty search keeps the panels
    Q_UNUSED(key)
}

// A repair is listed when either its start or its end falls inside the period; mere overlap is not
// enough. Of the five rows three qualify, and with the totals row that makes four.
TEST_F(RepairListTest, TheRepairPeriodIsAStartOrAnEndInsideTheRangeAndTheTabsAreTheKinds) {
    repair(carA, "0", "2026-11-20", "2026-12-01");   // end on the first day
    repair(carA, "1", "2026-12-31", "2027-01-05");   // start on the last day
    repair(carA, "2", "2026-11-01", "2027-01-31");   // around the whole range: not listed
    repair(carB, "2", "2026-12-15", none());         // no end: by its start, after the dated ones
    repair(carB, "0", "2026-11-01", "2026-11-30");   // before
    frmCarRepair3 f;
    shown(f);
    ASSERT_EQ(rows(f), 4);
    // Sorted by end date, latest first, with the open repair last: 2027-01-05, 2026-12-01, then no
    // end. The start dates alone would give a different order.
    EXPECT_EQ(column(f, RepColTerm, 3), (QStringList{QStringLiteral("2026-12-31 ~ 2027-01-05"),
                                                     QStringLiteral("2026-11-20 ~ 2026-12-01"),
                                                     QStringLiteral("2026-12-15 ~")}));
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    // The first item of the box lifts the date limit, so all five repairs and the totals row
    // appear.
    days->setCurrentIndex(0);
    search(f);
    EXPECT_EQ(rows(f), 6);
    auto* tabs = f.findChild<QTabWidget*>();
    // Changing the tab searches by itself, hence no search() here. Tab 3 lists kind "2", one more
    // than the stored number: the repair around the whole range and the open one, plus the totals
    // row.
    tabs->setCurrentIndex(3);
    f.countRows();
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("    보험수리    "));
    EXPECT_EQ(column(f, RepColKind, 2), (QStringList{QStringLiteral("보험수리"), QStringLiteral("보험수리")}));
    // Quotes and "%" are searched literally.
    tabs->setCurrentIndex(0);
    // The quote would end a string literal if it were pasted into the statement. Zero rows with no
    // message show that it is treated as ordinary text.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("'%"));
    search(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(msgs.count(), 0);
}

// The branch filter goes by the branch stored on the repair, not by the car's own. The first car
// belongs to Gimpo, yet its repair entered at Jeju is what a Jeju user sees, and choosing Gimpo
// lists only the second car.
TEST_F(RepairListTest, ABranchUserSeesTheRepairsEnteredThereAndThePickFiltersByItsKind) {
    const int corp = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, CorpStatus, RegDt) VALUES "
                                               "('강서모터스 \"100%\"', '1', now()) RETURNING CorpCd"))
                         .toInt();
    repair(carA, "0", "2026-12-02", "2026-12-03", 0, jeju, corp);
    repair(carA, "0", "2026-12-02", "2026-12-03", 0, noCode(), noCode(), corp); // a customer of the same code
    repair(carB, "0", "2026-12-02", "2026-12-03", 0, gimpo);
    frmCarRepair3 f;
    shown(f);
    EXPECT_EQ(rows(f), 4);
    gAgentCd = jeju;
    search(f);
    EXPECT_EQ(rows(f), 2);
    gAgentCd = 0;
    auto* agent = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    agent->setCurrentIndex(agent->findData(gimpo));
    search(f);
    ASSERT_EQ(rows(f), 2);
    EXPECT_EQ(cell(f, RepColCarNo, 1), QStringLiteral("34나5678"));
    agent->setCurrentIndex(0);

    // A garage picked in the list's mode fills the box and does not search.
    QString mode;
    // Plays the user inside the search dialog: activate, search, select the first row, confirm.
    // The cast assumes that the search dialog is the only one opened while this script is alive.
    DialogScript script([&](QDialog& dlg) {
        auto& picker = static_cast<dlgSerchCustom&>(dlg);
        mode = picker.nType;
        picker.Form_Activate();
        picker.BtnSerch_Click();
        picker.grid()->setActiveCell(2, 1);
        picker.BtnFunc_Click(0);
        return picker.result();
    });
    auto* code = f.findChild<QLineEdit*>(QStringLiteral("txtCodeSerch"));
    code->setText(QStringLiteral("강서"));
    const int before = rows(f);
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(mode, QStringLiteral("CarRp3_FacSerch"));
    EXPECT_EQ(code->text(), QStringLiteral("강서모터스 \"100%\""));
    // The box shows the garage's name, while its code is kept in the tag.
    EXPECT_EQ(GetTag(code), QString::number(corp));
    EXPECT_EQ(rows(f), before); // not searched yet
    search(f);
    // One repair and the totals row. The other repair of the same car carries this number as a
    // customer code and must not match while garages are selected.
    ASSERT_EQ(rows(f), 2);
    EXPECT_EQ(cell(f, 11, 1), QStringLiteral("강서모터스 \"100%\""));
    // Switching to customers empties the pick: the garage's code never filters the customers.
    f.findChild<QComboBox*>(QStringLiteral("CbType"))->setCurrentIndex(1);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(GetTag(code).isEmpty());
    search(f);
    EXPECT_EQ(rows(f), 4);
}

TEST_F(RepairListTest, TheEditOpensTheEditorWhoseSaveSearchesAgainAndTheCarOpensWithoutARight) {
    const int key = repair(carA, "0", "2026-12-02", "2026-12-03", 100);
    const int park = staff();
    rights(QStringLiteral("B0004"), park, QStringLiteral("1011111")); // no summary right
    // The script serves two dialogs. In the repair editor it changes the remark and saves through
    // the form's own button handler, called by name. The vehicle record is left untouched and just
    // hands back its current result.
    DialogScript dialogs([](QDialog& d) {
        if (d.objectName() == QStringLiteral("dlgUpdateRepair3")) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("정비내역 수정"));
            d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_13"))->setPlainText(QStringLiteral("재점검"));
            QMetaObject::invokeMethod(&d, "BtnFunc_Click", Q_ARG(int, 0));
        }
        return d.result();
    });
    frmCarRepair3 f;
    shown(f);
    ASSERT_EQ(rows(f), 2);
    // isHidden() tells that the label was hidden explicitly, which is how the missing summary
    // right shows.
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->isHidden());
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(1);
    f.countRows();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Remark FROM CarRepair3 WHERE CarRpID = ?"), {key}),
              QStringLiteral("재점검"));
    // No search() was called after the edit, so the new remark in the grid comes from the list's
    // own search after the save.
    EXPECT_EQ(cell(f, 22, 1), QStringLiteral("재점검"));
    // The vehicle record opens without a right of the list (none under B0002 either).
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(0);
    EXPECT_EQ(dialogs.opened(), (QStringList{QStringLiteral("dlgUpdateRepair3"), QStringLiteral("dlgUpdateCar")}));
}

// Unlike repairs, a dispatch has a single day, and both ends of the period count. Three of the
// four rows fall in December; the one on 2027-01-01 does not.
TEST_F(RepairListTest, TheDispatchListTakesBothDaysAndShowsHeadOfficeRowsToHeadOfficeOnly) {
    dispatch(carA, QStringLiteral("2026-12-01"), QStringLiteral("09:00"));          // first day, head office
    dispatch(carA, QStringLiteral("2026-12-31"), none(), jeju);                     // last day, no time
    dispatch(carA, QStringLiteral("2026-12-31"), QStringLiteral("18:30"), jeju);
    dispatch(carB, QStringLiteral("2027-01-01"), QStringLiteral("08:00"), jeju);    // the day after
    frmCarRepair4 f;
    shown(f);
    ASSERT_EQ(rows(f), 3);
    // Latest day first, and within a day the row with a time comes before the one without,
    // although it was inserted later.
    EXPECT_EQ(column(f, DisColMove, 3), (QStringList{QStringLiteral("2026-12-31 18:30"), QStringLiteral("2026-12-31"),
                                                     QStringLiteral("2026-12-01 09:00")}));
    EXPECT_EQ(panel(f, 0), QStringLiteral("현장출동 : 3 번"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("현장출동은 보험가입기간을 기준으로 카운팅을 합니다."));
    gAgentCd = jeju;
    // The two Jeju rows remain. The dispatch without a branch disappears for a branch user.
    search(f);
    EXPECT_EQ(rows(f), 2);
    gAgentCd = 0;
    auto* agent = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    agent->setCurrentIndex(agent->findData(jeju));
    search(f);
    EXPECT_EQ(rows(f), 2); // the head office's dispatch only on the first item
    agent->setCurrentIndex(0);
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(1);
    // The blanks around the word are ignored and a part of the area is enough, so this finds all
    // four rows at 김포공항 once the date limit is lifted.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("  김포  "));
    search(f);
    EXPECT_EQ(rows(f), 4);

    // The delete asks by the car; No still searches again.
    msgs.answer(MsgAnswer::No);
    // Without a date limit the first row is the dispatch of 2027-01-01, which is why the question
    // names the second car.
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("삭제확인 : 34나5678의 차량에 대한 현장출동 내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("현장출동 삭제"));
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("없는 곳"));
    search(f);
    EXPECT_EQ(rows(f), 0);
    // An empty search updates this panel to 0, whereas the repair list keeps its former figures.
    EXPECT_EQ(panel(f, 0), QStringLiteral("현장출동 : 0 번"));
}

TEST_F(RepairListTest, WithNoDispatchesTheButtonsSayNothingButAMissingRightIsRefused) {
    const int park = staff();
    rights(QStringLiteral("B0007"), park, QStringLiteral("1000000"));
    DialogScript dialogs([](QDialog&) { return int(QDialog::Rejected); });
    frmCarRepair4 f;
    shown(f);
    ASSERT_EQ(rows(f), 0);
    // Drops whatever opening the form may have reported, so the counts below belong to the buttons
    // alone.
    msgs.clear();
    f.BtnFunc_Click(0);
    EXPECT_EQ(msgs.count(), 0);
    // The right is checked before the selected row: even with an empty grid the refusal appears,
    // while button 0 stays silent.
    f.BtnFunc_Click(1); // no update right: the refusal
    EXPECT_EQ(msgs.count(), 1);
    f.BtnFunc_Click(2); // nor delete
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(dialogs.opened().isEmpty());
}

} // namespace
