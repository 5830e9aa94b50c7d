// The inspections-due list and the inspection history list against the real server: periods on
// date texts, the validity window and days left from the server, the filters, the branch user, the
// delete, the totals row and the summary panels, and the ways into the car and the dialog.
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
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM1.h"
#include "fleet/upkeep/ui/frmCarService.h"
#include "fleet/upkeep/ui/frmCarServiceTarget.h"
#include "fleet/vehicles/ui/FleetOpeners.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/SpreadPreview.h"
#include "widgets/grid/frmSpreadPrint.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>

namespace {

// Drives the due list and the history list as whole forms: rows go into the database by SQL, the
// form is shown, and the grid, labels and tables are read back. SetUp() empties the tables and
// adds two branches with one car each, so every row count in a test follows from its own add()
// calls. The forms also take state from the globals gAdminCd and gAgentCd, which must be set
// before the search they are to affect. Message boxes are recorded in msgs, while dialogs are
// handled by a DialogScript that has to exist before the call that opens them.
class InspectionListTest : public DbTest {
protected:
    // Fixes the client's day at 2026-12-18, from which the default period of 2026-11-01 to
    // 2027-01-31 follows. The server's current_date is not tied to this clock, so expected days
    // left are asked from the server and never written as constants.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int gimpo = 0, jeju = 0, carA = 0, carB = 0;

    void SetUp() override {
        DbTest::SetUp();
        InstallFleetOpeners();
        // Rows that name a car go before Car, and cars before Agent, so no row is left pointing at
        // a deleted parent.
        for (const char* t : {"CarRepair1", "RentOrder", "Car", "AdminView", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gimpo = branch(QStringLiteral("김포공항점"));
        jeju = branch(QStringLiteral("제주점"));
        carA = addCar(QStringLiteral("11가1111"), gimpo);
        carB = addCar(QStringLiteral("22나2222"), jeju);
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    // The globals outlive the fixture. Without the reset a test that stops early could leave the
    // next one running as a branch user.
    void TearDown() override {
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
    // An agent of 0 is bound as an integer NULL, giving a car without a branch rather than one
    // pointing at branch 0.
    int addCar(const QString& no, int agent) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, AgentCd, RegDt) VALUES (?, '1', ?, now()) "
                                         "RETURNING CarID"),
                          {no, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // Stores kind in both RpSeq and RpType and keeps RpCycle at 1, whatever the two dates say. The
    // dates go in as given, so a test can store a text that is no date. Status "0" is the current
    // inspection and "1" a superseded one; regDt matters only to tests that search by registration
    // date.
    int add(int car, int kind, const QVariant& from, const QVariant& due, qint64 amount = 0,
            const QString& regDt = QStringLiteral("2026-12-01 09:00"), const QString& status = QStringLiteral("0")) {
        return shopScalar(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, "
                                         "RpEDt, RpAmt, RegDt) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?::timestamp) "
                                         "RETURNING CarRpID"),
                          {car, status, kind, kind, from, due, amount, regDt})
            .toInt();
    }
    static QVariant none() { return QVariant(QMetaType(QMetaType::QString)); }
    static int rows(ListScreen& f) { return f.grid()->sheet()->maxRows(); }
    // Takes the column before the row, with data rows counted from 1. Trimming keeps padding in a
    // cell out of the comparisons.
    static QString cell(ListScreen& f, int col, int row) { return GetCellText(f.grid(), col, row).trimmed(); }
    static QStringList column(ListScreen& f, int col, int count) {
        QStringList out;
        for (int r = 1; r <= count; ++r)
            out << cell(f, col, r);
        return out;
    }
    // ASSERT_TRUE needs a void function and on failure leaves only this helper, so the calling
    // test would still go on to its own checks.
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    static void setDates(QWidget& f, const QDate& a, const QDate& b) {
        f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(a);
        f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(b);
    }
    // The statement has seven placeholders after the fixed 'B0004', so flags must hold exactly
    // seven characters. gAdminCd is set before LoadAdminView() runs, and the load needs the
    // connection opened around it.
    void rights(int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        QVariantList p{adminCd};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0004', ?, ?, ?, ?, ?, ?, ?)"), p);
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

TEST_F(InspectionListTest, TheDueListTakesBothDaysAndShowsTheWindowFromTheServer) {
    add(carA, 1, "2025-12-01", "2026-12-01");                     // first day
    add(carA, 0, "2025-12-31", "2026-12-31");                     // last day
    add(carA, 1, "2026-01-01", "2027-01-01");                     // the day after
    add(carB, 1, "2025-12-20", "2026-12-20", 30000);              // the example
    add(carB, 1, "2024-12-20", "2026-12-20", 0, "2026-01-01", "1"); // superseded: due no more
    add(carB, 2, "2025-12-05", none());                           // no due date
    // Compared as plain text, this value and the next two would all fall between 2026-11-01 and
    // 2027-01-31. The count for the default period therefore shows that the list leaves out texts
    // that are not real dates.
    add(carB, 3, "2025-12-05", "2026-12-3x");                     // no date spelt
    add(carB, 3, "2025-12-05", "2026-12-32");
    add(carB, 3, "2025-12-05", "2026-13-01");
    frmCarServiceTarget f;
    shown(f);
    // The load: tab 1, previous month's first to next month's last, the kind picker disabled.
    EXPECT_EQ(f.findChild<QTabWidget*>()->currentIndex(), 1);
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->date(), QDate(2026, 11, 1));
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->date(), QDate(2027, 1, 31));
    EXPECT_FALSE(f.findChild<QComboBox*>(QStringLiteral("CbDays"))->isEnabled());
    // Four of the nine rows remain: due 2026-12-01, 2026-12-31, 2027-01-01 and the current one of
    // 2026-12-20. The superseded row, the one without a due date and the three malformed ones are
    // gone.
    EXPECT_EQ(rows(f), 4);

    setDates(f, QDate(2026, 12, 1), QDate(2026, 12, 31));
    search(f);
    // Narrowing to December drops only 2027-01-01; the rows due on the first and on the last day
    // both stay, so the period includes its two ends.
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(column(f, DueColCarNo, 3), (QStringList{QStringLiteral("11가1111"), QStringLiteral("11가1111"),
                                                      QStringLiteral("22나2222")}));
    // The due date 2026-12-20 less one month and plus one month. Days left count to the end of
    // this window, not to the due date itself.
    EXPECT_EQ(cell(f, DueColWindow, 3), QStringLiteral("2026-11-20 ~ 2027-01-20"));
    const int left = shopScalar(QStringLiteral("SELECT DATE '2027-01-20' - current_date")).toInt();
    EXPECT_EQ(cell(f, DueColRemain, 3), QString::number(left) + QStringLiteral("일"));
    EXPECT_EQ(cell(f, DueColAmount, 3), QStringLiteral("30,000"));
    // Within one car the days-left text descending, as text.
    const QString a1 = cell(f, DueColRemain, 1), a2 = cell(f, DueColRemain, 2);
    // The values are compared as strings, so "9일" ranks above "30일". A numeric comparison would
    // fail on days when the two counts differ in length.
    EXPECT_GE(a1, a2);
    EXPECT_EQ(cell(f, 5, 1), QStringLiteral("김포공항점"));
}

TEST_F(InspectionListTest, TheDueListFiltersByKindBranchAndTextAndTheTabSetsThePeriod) {
    // Odd kinds 1, 3 and 5 go to carA and even kinds 0, 2, 4 and 6 to carB. That is where the
    // later counts come from: 3 rows for the text "1111" and 4 for the 제주점 user.
    for (int kind = 0; kind <= 6; ++kind)
        add(kind % 2 ? carA : carB, kind, "2025-12-10", "2026-12-10");
    frmCarServiceTarget f;
    shown(f);
    EXPECT_EQ(rows(f), 7);
    auto* type = f.findChild<QComboBox*>(QStringLiteral("CbType"));
    for (int k = 1; k <= 5; ++k) {
        type->setCurrentIndex(k);
        search(f);
        ASSERT_EQ(rows(f), 1) << k;
        // One kind is worded differently in the picker and in the grid, so 기타검사 has to be matched
        // with 기타점검; the other four use the same text in both.
        EXPECT_EQ(cell(f, DueColKind, 1), type->itemText(k) == QStringLiteral("기타검사") ? QStringLiteral("기타점검")
                                                                                          : type->itemText(k));
    }
    type->setCurrentIndex(0);
    // Quotes and "%" are searched literally.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("'%"));
    search(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(msgs.count(), 0);
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("1111"));
    search(f);
    EXPECT_EQ(rows(f), 3);
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->clear();

    // A branch user sees the own branch whatever the branch picker says.
    gAgentCd = jeju;
    auto* agent = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    // The picker narrows the user's own branch instead of replacing it: 제주점 and 김포공항점 together
    // match no car, hence 0 rows, and index 0 brings the 4 back.
    agent->setCurrentIndex(agent->findData(gimpo));
    search(f);
    EXPECT_EQ(rows(f), 0);
    agent->setCurrentIndex(0);
    search(f);
    EXPECT_EQ(rows(f), 4);
    gAgentCd = 0;

    // Tab 0 keeps the dates; tab 1 sets them again.
    auto* tabs = f.findChild<QTabWidget*>();
    tabs->setCurrentIndex(0);
    // All seven rows are due on 2026-12-10, one day before this period. Zero rows prove that tab 0
    // searched with the dates entered here.
    setDates(f, QDate(2026, 12, 11), QDate(2026, 12, 31));
    search(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_TRUE(f.findChild<QComboBox*>(QStringLiteral("CbDays"))->isEnabled());
    tabs->setCurrentIndex(1);
    f.countRows();
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->date(), QDate(2026, 11, 1));
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->date(), QDate(2027, 1, 31));
    EXPECT_FALSE(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->isEnabled());
    EXPECT_EQ(rows(f), 7);
}

TEST_F(InspectionListTest, TheDueListDeletesAfterItsQuestionAndOpensTheCarAndTheDialog) {
    const int key = add(carA, 1, "2025-12-10", "2026-12-10");
    frmCarServiceTarget f;
    shown(f);
    ASSERT_EQ(rows(f), 1);
    // Added behind the open form, so the count can only rise from 1 to 2 if the list is searched
    // again after the answer No.
    add(carA, 2, "2025-12-11", "2026-12-11");
    msgs.answer(MsgAnswer::No);
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 정기검사검사에 점검내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("점검내역 삭제"));
    f.countRows();
    EXPECT_EQ(rows(f), 2); // No still searches again

    // The double-click and F2 open the vehicle record; F3 the dialog, locked, whose save refreshes.
    DialogScript dialogs([](QDialog& d) {
        if (auto* mm = qobject_cast<dlgUpdateCarMM1*>(&d)) {
            EXPECT_FALSE(d.findChild<QFrame*>(QStringLiteral("PLtxtBack1"))->isEnabled());
            EXPECT_EQ(mm->pFrm, QStringLiteral("Change1"));
            d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_2"))->setText(QStringLiteral("합격"));
            mm->BtnFunc_Click(0);
        }
        return d.result();
    });
    // The order within a car follows the days-left text and so changes with the server's date:
    // "9일" stands above "10일". The row is therefore found by its key and not assumed.
    const int row = cell(f, DueColKey, 1).toInt() == key ? 1 : 2;
    f.grid()->setActiveCell(3, row);
    // The model index takes row then column, the reverse of setActiveCell(3, row) above; both
    // point to the same cell.
    emit f.grid()->doubleClicked(f.grid()->model()->index(row, 3));
    f.BtnFunc_Click(1);
    f.countRows();
    EXPECT_EQ(dialogs.opened(), (QStringList{QStringLiteral("dlgUpdateCar"), QStringLiteral("dlgUpdateCarMM1")}));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Remark FROM CarRepair1 WHERE CarRpID = ?"), {key}),
              QStringLiteral("합격"));
    EXPECT_EQ(cell(f, 13, row), QStringLiteral("합격"));

    // A row deleted elsewhere: a failure, and the list is searched again.
    msgs.clear();
    shopSql(QStringLiteral("DELETE FROM CarRepair1 WHERE CarRpID = ?"), {key});
    f.grid()->setActiveCell(3, row);
    f.BtnFunc_Click(2);
    // Two messages are expected: the delete question first, then the critical one, because the row
    // was already gone when the delete ran.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    f.countRows();
    EXPECT_EQ(rows(f), 1);
}

TEST_F(InspectionListTest, AnInspectionStoredFromTheCarsRecordDropsItsOldRowFromTheDueList) {
    // Due on 2026-11-01: its window closed on 2026-12-01, days ago by the server's clock.
    add(carA, 1, "2025-11-02", "2026-11-01");
    frmCarServiceTarget f;
    shown(f);
    // The due date is the first day of the default period, so the row is listed although its
    // window has ended by the fixed clock's day. Rows are chosen by due date, not by window.
    ASSERT_EQ(rows(f), 1);
    const int left = shopScalar(QStringLiteral("SELECT DATE '2026-12-01' - current_date")).toInt();
    EXPECT_EQ(cell(f, DueColRemain, 1), QString::number(left) + QStringLiteral("일"));
    // 차량정보, then 등록 on the record's inspection tab: the new 정기검사 is saved as it opens.
    QString kind, cycle;
    // The script is entered a second time while the first call still runs: the click in the car's
    // record opens the inspection dialog, which is saved and closed before the record is rejected.
    // Kind and cycle are copied out because the dialog's boxes are not at hand after it closes.
    DialogScript dialogs([&](QDialog& d) {
        if (auto* mm = qobject_cast<dlgUpdateCarMM1*>(&d)) {
            kind = mm->kindBox()->currentText();
            cycle = mm->cycleBox()->currentText();
            mm->BtnFunc_Click(0);
        } else if (d.objectName() == QLatin1String("dlgUpdateCar")) {
            d.findChild<QPushButton*>(QStringLiteral("BtnRepairFunc_0"))->click();
            d.reject(); // the record itself closes unsaved
        }
        return d.result();
    });
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(0);
    EXPECT_EQ(dialogs.opened(), (QStringList{QStringLiteral("dlgUpdateCar"), QStringLiteral("dlgUpdateCarMM1")}));
    EXPECT_EQ(kind, QStringLiteral("정기검사"));
    EXPECT_EQ(cycle, QStringLiteral("1년 주기"));
    // The list read again when the inspection was stored, and F5 finds the old row no more.
    f.countRows();
    EXPECT_EQ(rows(f), 0);
    search(f);
    EXPECT_EQ(rows(f), 0);
    // The old inspection is kept with status 1. The new one runs from the clock's day: 2026-12-18
    // plus one year less one day is 2027-12-17, beyond the period's end on 2027-01-31, so the list
    // shows neither.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(RpStatus || ' ' || RpEDt, ', ' ORDER BY CarRpID) "
                                        "FROM CarRepair1")),
              QStringLiteral("1 2026-11-01, 0 2027-12-17"));
}

TEST_F(InspectionListTest, TheMonthListSaysItsWindowAndPrintsOnOneLandscapePage) {
    for (int i = 0; i < 7; ++i)
        add(i % 2 ? carA : carB, i, QStringLiteral("2025-12-%1").arg(10 + i), QStringLiteral("2026-12-%1").arg(10 + i));
    frmCarServiceTarget f;
    shown(f);
    ASSERT_EQ(rows(f), 7);
    // The tab and the help line say the period and the window as the list computes them.
    EXPECT_EQ(f.findChild<QTabWidget*>()->tabText(1).trimmed(), QStringLiteral("당월기준(전월~익월)"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_1"))->text().trimmed(),
              QStringLiteral("검사 유효기간은 만료일을 기준으로 앞,뒤 1개월 기간으로 표기가 됩니다."));
    int pages = 0, orientation = 0;
    // Page count and orientation are read while the preview is open. Both start at 0, so the page
    // check fails if the preview never appears.
    DialogScript dialogs([&](QDialog& d) {
        if (auto* preview = qobject_cast<frmSpreadPrint*>(&d)) {
            pages = preview->preview()->pageCount();
            orientation = f.grid()->printSettings().orientation;
        }
        return QDialog::Rejected;
    });
    f.BtnFunc_Click(4);
    EXPECT_EQ(dialogs.opened(), QStringList{QStringLiteral("frmSpreadPrint")});
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(orientation, SpreadPrintSettings::Landscape);
}

TEST_F(InspectionListTest, TheHistoryListEndsWithItsTotalsRowAndChoosesItsDate) {
    add(carA, 0, "2026-12-01", "2028-11-30", 10000, "2026-11-30 09:00");
    // Registered 30 seconds before midnight on the month's last day, so a search by registration
    // date must cover that day to its end.
    add(carA, 1, "2026-12-31", "2027-12-30", 20000, "2026-12-31 23:59:30");
    add(carB, 2, "2026-11-30", "2027-11-29", 5000, "2026-12-02 10:00");
    add(carB, 5, "2026-12-15", "2027-12-14", 0, "2026-12-15 10:00", "1");
    add(carB, 3, "2026-12-3x", "2027-12-14", 700, "2026-12-16 10:00");
    frmCarService f;
    shown(f);
    // The current month by inspection date: three rows and the totals row.
    ASSERT_EQ(rows(f), 4);
    EXPECT_EQ(column(f, 8, 3), (QStringList{QStringLiteral("2026-12-31"), QStringLiteral("2026-12-15"),
                                            QStringLiteral("2026-12-01")}));
    EXPECT_EQ(cell(f, HistColKey, 4), QStringLiteral("--  합   계  --"));
    // Printed and exported without the hidden columns, the label stands in the car number's cell.
    EXPECT_EQ(cell(f, HistColCarNo, 4), QStringLiteral("--  합   계  --"));
    EXPECT_EQ(cell(f, HistColAmount, 4), QStringLiteral("30,000"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(), QStringLiteral("검사내역 : 3 번"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_1"))->text(), QStringLiteral("비용합계 : 30,000 원"));

    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    struct Case {
        int days;
        int rows;
        qint64 sum;
    };
    // Index 0 sets no date limit: 5 rows, 35,700. Index 3 goes by registration date and drops only
    // the row registered on 2026-11-30: 20,000 + 5,000 + 0 + 700 = 25,700. The malformed
    // inspection date does no harm there.
    for (const Case& c : {Case{0, 5, 35700}, Case{2, 0, 0}, Case{3, 4, 25700}, Case{4, 0, 0}}) {
        days->setCurrentIndex(c.days);
        search(f);
        // The totals row is added only to a result that has rows, so 4 found rows make 5 and none
        // make 0.
        ASSERT_EQ(rows(f), c.rows ? c.rows + 1 : 0) << c.days;
        if (c.rows) {
            EXPECT_EQ(cell(f, HistColAmount, c.rows + 1), QLocale(QLocale::English).toString(c.sum)) << c.days;
        }
    }
    // An empty result keeps the panels of the last search that found rows.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(), QStringLiteral("검사내역 : 4 번"));

    // Tabs 1 to 5 are the codes 0 to 4; kind 5 only under "전 체".
    days->setCurrentIndex(0);
    auto* tabs = f.findChild<QTabWidget*>();
    for (int t = 1; t <= 5; ++t) {
        tabs->setCurrentIndex(t);
        f.countRows();
        // Each of the kinds 0 to 3 has one row plus the totals row. Tab 5 asks for kind 4, which
        // was never stored.
        ASSERT_EQ(rows(f), t <= 4 ? 2 : 0) << t;
        if (rows(f) > 0) {
            EXPECT_EQ(cell(f, HistColKind, 1), tabs->tabText(t).trimmed()) << t;
        }
    }
}

TEST_F(InspectionListTest, WithoutTheSummaryRightThePanelsHideAndTheTotalsRowDoesNothing) {
    add(carA, 0, "2026-12-01", "2028-11-30", 10000);
    const int staff = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, RegDt) "
                                                "VALUES ('박직원', 'park', '1', '0', now()) RETURNING AdminCd"))
                          .toInt();
    rights(staff, QStringLiteral("1011111"));
    // Rejects whatever opens, so a dialog raised by mistake is recorded in opened() instead of
    // holding up the test.
    DialogScript dialogs([](QDialog&) { return int(QDialog::Rejected); });
    frmCarService f;
    shown(f);
    ASSERT_EQ(rows(f), 2);
    // The missing right hides the two panels only; the totals row still shows its sum.
    EXPECT_EQ(cell(f, HistColAmount, 2), QStringLiteral("10,000"));
    // isHidden() reads the label's own state, while isVisible() would also be false under a parent
    // that is not shown.
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->isHidden());
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PlMain_1"))->isHidden());
    f.grid()->setActiveCell(3, 2);
    for (int b : {0, 1, 2})
        f.BtnFunc_Click(b);
    emit f.grid()->doubleClicked(f.grid()->model()->index(2, 3));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(dialogs.opened().isEmpty());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(), 1);
    // The row's own delete names its kind.
    msgs.answer(MsgAnswer::No);
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 연장검사검사에 점검내역을 삭제하시겠습니까.?"));
}

} // namespace
