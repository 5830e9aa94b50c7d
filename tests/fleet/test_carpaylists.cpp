// The two payment histories against the real server: the first search's month, the filters and
// tabs, a branch user, the totals over the whole result, the delete, the ways into the car and the
// payment dialog with the saved row active again, and the workbook's title.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/payments/ui/CarPayList.h"
#include "fleet/payments/CarPayStore.h"
#include "fleet/vehicles/ui/FleetOpeners.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <atomic>

namespace {

// Fixture behind every test here. SetUp leaves two branches, three insurers, three cars and empty
// payment tables. A test then inserts payments by SQL, opens a list form and reads its grid and
// panels. Because the rows are on the server before the form opens, the first search already finds
// them.
class CarPayListTest : public DbTest {
protected:
    // Fixes today at 5 March 2024, so the list's default period runs from 1 to 5 March. Payments
    // of 29 February and 6 March fall just outside it, and the date also ends the workbook names.
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    // Keys handed out by the database, filled anew by each SetUp; compare against these fields,
    // never against literal numbers.
    int gimpo = 0, jeju = 0;
    int carA = 0, carB = 0, carC = 0;
    // old is the insurer with IsUse '0'. Its name sorts before the other two and it is inserted
    // first, so its tab coming last can be due only to its being out of use.
    int samsung = 0, hyundai = 0, old = 0;
    int cash = 0;

    // The order matters: the base class first, then branches and codes, then the cars, whose rows
    // store the keys just returned.
    void SetUp() override {
        DbTest::SetUp();
        InstallFleetOpeners();
        for (const char* t : {"CarInSu", "CarHarbu"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The tab test compares the complete list of captions, so insurers already in the table
        // must go before the three below are made.
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType IN ('12', '13')"));
        gimpo = branch(QStringLiteral("김포공항점"));
        jeju = branch(QStringLiteral("제주점"));
        // Insurers: a stopped one made first, then two in use out of name order.
        old = code("12", QStringLiteral("가나화재"), "0");
        samsung = code("12", QStringLiteral("삼성화재"), "1");
        hyundai = code("12", QStringLiteral("현대해상"), "1");
        cash = code("03", QStringLiteral("현금"), "1");
        carA = addCar(QStringLiteral("12가3456"), gimpo, samsung);
        carB = addCar(QStringLiteral("34나5678"), jeju, hyundai);
        // No branch and no insurer: this car covers the head office's caption and a payment that
        // no insurer's tab lists.
        carC = addCar(QStringLiteral("56다7890"), 0, 0);
        // Session state is global and outlives a test. With gAgentCd at 0 the lists show every
        // branch; a branch's key there confines them to that branch.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    // The branch user's test leaves gAgentCd set, so it is put back here, even when that test
    // stops early.
    void TearDown() override {
        gAgentCd = 0;
        DbTest::TearDown();
    }
    int branch(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES (?, '0', now()) "
                                         "RETURNING AgentCd"),
                          {name})
            .toInt();
    }
    // Adds a row to the shared code table. The group tells what it is: "12" for the insurers, "03"
    // for the payment means that pay() uses.
    int code(const char* group, const QString& name, const char* inUse) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES (?, ?, ?) "
                                         "RETURNING BasicCd"),
                          {QString::fromLatin1(group), name, QString::fromLatin1(inUse)})
            .toInt();
    }
    // An agent or insurer of 0 is stored as a typed SQL NULL, not as key 0. HarBuCorp is NULL for
    // each car, so the instalment list has to show cars without a loan company too.
    int addCar(const QString& no, int agent, int insurer) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, AgentCd, InSuCorp, HarBuCorp, CarInsuCnt, "
                                         "InSuAmt, BuyType, RegDt) VALUES (?, '1', ?, ?, ?, 4, 1000000, '1', now()) "
                                         "RETURNING CarID"),
                          {no, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int)),
                           insurer ? QVariant(insurer) : QVariant(QMetaType(QMetaType::Int)),
                           QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // Writes a payment straight into the table, past the dialog and its checks, and returns its
    // key. The means is always cash, and an empty remark becomes NULL. Table and key column are
    // put into the text with arg() because identifiers cannot be bound as parameters.
    int pay(int car, const QString& day, qint64 amount, int count = 1, const char* table = "CarInSu",
            const QString& remark = {}) {
        // The two tables name their keys differently: InSuCd in CarInSu, HarCd in CarHarbu.
        const bool premium = QLatin1String(table) == QLatin1String("CarInSu");
        return shopScalar(QStringLiteral("INSERT INTO %1 (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, "
                                         "RegDt) VALUES (?, ?, ?, ?, ?, ?, 0, now()) RETURNING %2")
                              .arg(QLatin1String(table), premium ? QStringLiteral("InSuCd") : QStringLiteral("HarCd")),
                          {car, day, count, cash, amount, remark.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                           : QVariant(remark)})
            .toInt();
    }
    // Data rows are numbered from 1, so this is also the number of the last row.
    static int rows(ListScreen& f) { return f.grid()->sheet()->maxRows(); }
    static QString cell(ListScreen& f, int col, int row) { return GetCellText(f.grid(), col, row).trimmed(); }
    // Reads the column from top to bottom, so comparing the result checks the order of the rows as
    // well as their content.
    static QStringList column(ListScreen& f, int col) {
        QStringList out;
        for (int r = 1; r <= rows(f); ++r)
            out << cell(f, col, r);
        return out;
    }
    // Showing the form runs its first search. countRows() follows here and after each later
    // search, before rows or panels are read. A failed ASSERT leaves only this helper, not the
    // calling test.
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    // Panel 0 holds the number of payments, panel 1 the sum of their amounts.
    static QString panel(QWidget& f, int i) { return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text(); }
    static QTabWidget* tabs(QWidget& f) { return f.findChild<QTabWidget*>(); }
    // Changing the tab makes the form search by itself, so the search button is not pressed.
    // Choosing the tab already shown emits no signal and hence starts nothing.
    static void tab(ListScreen& f, int i) {
        tabs(f)->setCurrentIndex(i);
        f.countRows();
    }
};

TEST_F(CarPayListTest, TheFirstSearchListsThisMonthUpToTodayWithTheTotals) {
    // One payment lies just before the period and one just after it. Their odd amounts, 100 and
    // 400, would show in the sum, which must be 250,000 + 300,000 = 550,000.
    pay(carA, QStringLiteral("2024-02-29"), 100);
    pay(carA, QStringLiteral("2024-03-01"), 250000, 2);
    pay(carB, QStringLiteral("2024-03-05"), 300000, 1);
    pay(carC, QStringLiteral("2024-03-06"), 400);
    frmCarInSuPayList f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("보험료 납부관리"));
    shown(f);
    ASSERT_EQ(rows(f), 2);
    EXPECT_EQ(column(f, PayColPaidDt), (QStringList{QStringLiteral("2024-03-05"), QStringLiteral("2024-03-01")}));
    EXPECT_EQ(cell(f, PayColCarNo, 1), QStringLiteral("34나5678"));
    // Columns given by number: 6 is the insurer, 7 the payment means, 9 the amount and 10 the
    // branch.
    EXPECT_EQ(cell(f, 6, 1), QStringLiteral("현대해상"));
    EXPECT_EQ(cell(f, 7, 1), QStringLiteral("현금"));
    EXPECT_EQ(cell(f, 9, 2), QStringLiteral("250,000"));
    EXPECT_EQ(cell(f, 10, 2), QStringLiteral("김포공항점"));
    EXPECT_EQ(panel(f, 0), QStringLiteral("납입건수 : 2건"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("납입금액 : 550,000원"));
    EXPECT_TRUE(f.grid()->isColumnHidden(0));
    EXPECT_TRUE(f.grid()->isColumnHidden(1));
    EXPECT_EQ(f.grid()->colsFrozen(), 6);

    // No period: every payment; the head office's car shows "본사".
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
    search(f);
    ASSERT_EQ(rows(f), 4);
    // Newest first puts the payment of 6 March on row 1. It belongs to carC, whose AgentCd is
    // NULL.
    EXPECT_EQ(cell(f, 10, 1), QStringLiteral("본사"));
    EXPECT_EQ(panel(f, 0), QStringLiteral("납입건수 : 4건"));

    // An empty result: no rows, both totals 0, and the buttons say nothing.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("없는차량"));
    search(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(panel(f, 0), QStringLiteral("납입건수 : 0건"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("납입금액 : 0원"));
    DialogScript none({});
    // Buttons 0, 1 and 2 open the car, edit the payment and delete it. With no row to act on, they
    // must neither show a message nor open a dialog.
    for (int i : {0, 1, 2})
        f.BtnFunc_Click(i);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(none.opened().isEmpty());
}

TEST_F(CarPayListTest, TabsFiltersAndABranchUserNarrowTheList) {
    // The remark contains "0% 완" in its middle, so the later search also shows that a part of the
    // remark is enough.
    pay(carA, QStringLiteral("2024-03-02"), 1000, 1, "CarInSu", QStringLiteral("100% 완납"));
    pay(carB, QStringLiteral("2024-03-03"), 2000);
    pay(carC, QStringLiteral("2024-03-04"), 3000);
    frmCarInSuPayList f;
    shown(f);
    // Every insurer: those in use by name, then the stopped one.
    QStringList captions;
    for (int i = 0; i < tabs(f)->count(); ++i)
        captions << tabs(f)->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("     전 체     "), QStringLiteral("    삼성화재   "),
                                     QStringLiteral("    현대해상   "), QStringLiteral("    가나화재   ")}));
    EXPECT_EQ(rows(f), 3);
    tab(f, 1);
    EXPECT_EQ(column(f, PayColCarNo), QStringList{QStringLiteral("12가3456")});
    tab(f, 3);
    EXPECT_EQ(rows(f), 0); // the car without an insurer is on the first tab only
    tab(f, 0);
    // The remark's search takes "%" literally.
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(1);
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("0% 완"));
    search(f);
    EXPECT_EQ(column(f, PayColCarNo), QStringList{QStringLiteral("12가3456")});
    // A quote would end an SQL string if it were pasted into the statement. Here it has to give an
    // empty list, and the message count below shows that no error was reported.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("%'"));
    search(f);
    EXPECT_EQ(rows(f), 0);
    // Blanks alone count as no search text, so all three payments return.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("   "));
    search(f);
    EXPECT_EQ(rows(f), 3);
    QComboBox* agents = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    // The branch is picked by its caption, since its position in the box depends on the other
    // branches.
    agents->setCurrentIndex(agents->findText(QStringLiteral("제주점")));
    search(f);
    EXPECT_EQ(column(f, PayColCarNo), QStringList{QStringLiteral("34나5678")});
    EXPECT_EQ(msgs.count(), 0);

    // A user of the Gimpo branch sees its cars only, whatever the branch box says.
    gAgentCd = gimpo;
    frmCarInSuPayList g;
    shown(g);
    EXPECT_EQ(column(g, PayColCarNo), QStringList{QStringLiteral("12가3456")});
    QComboBox* own = g.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    // Index 0 stands for every branch, the widest choice the box offers; the list must still stay
    // within the user's own branch.
    own->setCurrentIndex(0);
    search(g);
    EXPECT_EQ(column(g, PayColCarNo), QStringList{QStringLiteral("12가3456")});
    EXPECT_EQ(panel(g, 0), QStringLiteral("납입건수 : 1건"));
}

TEST_F(CarPayListTest, TheTotalsCountAndSumTheWholeResultNotTheRowsHeld) {
    // The day is 1 + k % 4, so the rows spread over 1 to 4 March and all lie in the default
    // period: k = 700 gives 1 March, k = 3 gives 4 March. The sum is 700 × 1,000.
    shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                           "SELECT ?, '2024-03-0' || (1 + k % 4), k, ?, 1000, now() FROM generate_series(1, 700) AS k"),
            {carA, cash});
    frmCarHarbuPayList f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("할부관리"));
    shown(f);
    EXPECT_EQ(rows(f), 700);
    EXPECT_EQ(panel(f, 0), QStringLiteral("납입건수 : 700건"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("납입금액 : 700,000원"));
    // Column 6, the insurer in the premium list, is the loan company here.
    EXPECT_EQ(f.grid()->sheet()->headerText(1, 6), QStringLiteral("할부회사"));
}

// A long list counts with its totals' statement: one read gives the count and both panels, beside
// the far-jump anchors; a list held whole in its first window reads its totals alone.
TEST_F(CarPayListTest, ALongListsCountAndTotalsAreOneRead) {
    shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                           "SELECT ?, '2024-03-0' || (1 + k % 4), k, ?, 1000, now() FROM generate_series(1, 700) AS k"),
            {carA, cash});
    // One payment of another car: it brings the long list to 701 rows and 705,000, and is the
    // whole result when "34나" is searched.
    pay(carB, QStringLiteral("2024-03-02"), 5000, 1, "CarHarbu");
    frmCarHarbuPayList f;
    shown(f);
    // Atomic, so the hook may count from a thread other than the test's.
    std::atomic<int> sent{0};
    // Set after the form is shown, so the first search is not counted. Of a search's steps only
    // Sending is counted, which makes one per read.
    BackgroundRead::setStepHook([&](BackgroundRead::Step s) {
        if (s == BackgroundRead::Step::Sending)
            ++sent;
    });
    // The long list sends two reads, one for count and totals and one for the anchors; the short
    // one needs no anchors and sends one.
    const struct {
        const char* name;
        const char* car;
        int rows;
        int reads;
        const char* amount;
    } cases[] = {{"a long list", "", 701, 2, "705,000"}, {"a list held in its first window", "34나", 1, 1, "5,000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QString::fromUtf8(c.car));
        sent = 0;
        search(f);
        EXPECT_EQ(rows(f), c.rows);
        EXPECT_EQ(sent.load(), c.reads);
        EXPECT_EQ(panel(f, 0), QStringLiteral("납입건수 : %1건").arg(c.rows));
        EXPECT_EQ(panel(f, 1), QStringLiteral("납입금액 : ") + QString::fromUtf8(c.amount) + QStringLiteral("원"));
    }
    // The hook refers to the local counter and must be removed before that goes out of scope. The
    // loop checks with EXPECT, so a failed case still gets here.
    BackgroundRead::setStepHook({});
    EXPECT_EQ(msgs.count(), 0);
}

// Without a period the count and the totals come from the cars' payment totals: whatever narrows
// the cars, and after payments are changed and deleted, they say what the list holds.
TEST_F(CarPayListTest, WithoutAPeriodTheCountAndTotalsAgreeWithTheRowsListed) {
    pay(carA, QStringLiteral("2023-01-10"), 1000);
    const int edited = pay(carA, QStringLiteral("2024-03-02"), 2000, 2);
    const int gone = pay(carB, QStringLiteral("2022-07-07"), 40000);
    pay(carB, QStringLiteral("2024-03-03"), 300000);
    pay(carC, QStringLiteral("2021-05-05"), 5000000);
    // Changed and deleted after being inserted: totals that missed either step would still hold
    // 2,000 instead of 2,500, or the 40,000 that is gone. What remains is 1,000 + 2,500 + 300,000
    // + 5,000,000 = 5,303,500 in four rows.
    shopSql(QStringLiteral("UPDATE CarInSu SET PaidAmt = 2500 WHERE InSuCd = ?"), {edited});
    shopSql(QStringLiteral("DELETE FROM CarInSu WHERE InSuCd = ?"), {gone});
    frmCarInSuPayList f;
    shown(f);
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
    QComboBox* agents = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    QLineEdit* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    const struct {
        const char* name;
        int tab;
        const char* branch; // empty: every branch
        const char* car;    // the car number searched
        int rows;
    } cases[] = {
        {"every car", 0, "", "", 4},
        {"one branch", 0, "제주점", "", 1},
        {"one insurer's tab", 1, "", "", 2},
        {"a car number", 0, "", "56다", 1},
        {"no car", 0, "", "없는차량", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tab, branch and text are all set anew in each case, so nothing carries over from the one
        // before; the search that follows applies them together.
        tabs(f)->setCurrentIndex(c.tab);
        agents->setCurrentIndex(*c.branch ? agents->findText(QString::fromUtf8(c.branch)) : 0);
        text->setText(QString::fromUtf8(c.car));
        search(f);
        ASSERT_EQ(rows(f), c.rows);
        // The expected sum is added up from the cells themselves, so the panel is checked against
        // the rows listed rather than a constant. The separators come out first: "2,500" becomes
        // 2500.
        qint64 sum = 0;
        for (const QString& amount : column(f, PayColAmount))
            sum += QString(amount).remove(QLatin1Char(',')).toLongLong();
        EXPECT_EQ(panel(f, 0), QStringLiteral("납입건수 : %1건").arg(c.rows));
        // The English locale groups by commas as the panel does, whatever the machine's own
        // locale.
        EXPECT_EQ(panel(f, 1), QStringLiteral("납입금액 : ") + QLocale(QLocale::English).toString(sum) + QStringLiteral("원"));
        EXPECT_EQ(f.pager()->rowCount(), c.rows);
    }
}

// A long history on "- 일시검색 -" takes its far-jump anchors from the payments alone, in the
// list's order: the rows reached by a jump are those the list walks to.
TEST_F(CarPayListTest, AFarJumpInALongHistoryLandsOnTheRowsOfTheListsOrder) {
    // The day is 1 March 2024 less k / 3 in whole numbers: k 1 and 2 fall on 1 March, 3 to 5 on 29
    // February, and 3000 stands alone 1,000 days back. Even k go to carA and odd to carB, so the
    // cars alternate through the list. The amount is k itself.
    shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                           "SELECT CASE WHEN k % 2 = 0 THEN ?::integer ELSE ?::integer END, to_char(date '2024-03-01' - k / 3, 'YYYY-MM-DD'), "
                           "1, ?, k, now() FROM generate_series(1, 3000) AS k"),
            {carA, carB, cash});
    frmCarHarbuPayList f;
    shown(f);
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
    search(f);
    ASSERT_EQ(rows(f), 3000);
    // Without the anchors the checks below would not show that a jump uses them, so the test stops
    // here if they were not read.
    ASSERT_TRUE(f.pager()->anchorsRead());
    // Row 1501 is traced so: two rows for the first day, then three a day, put rows 1500 to 1502
    // on the day 500 back, 2022-10-18. The jumps go to the end, to the middle and back to the top.
    const struct {
        int row;
        const char* day;
    } cases[] = {{3000, "2021-06-05"}, {1501, "2022-10-18"}, {2, "2024-03-01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        f.grid()->setActiveCell(PayColPaidDt, c.row);
        EXPECT_EQ(cell(f, PayColPaidDt, c.row), QString::fromLatin1(c.day));
    }
    // Newest first, the key going down on one day.
    EXPECT_EQ(cell(f, 9, 1).remove(QLatin1Char(',')), QStringLiteral("2"));
    EXPECT_EQ(cell(f, 9, 3000).remove(QLatin1Char(',')), QStringLiteral("3000"));
}

TEST_F(CarPayListTest, TheDeleteAsksByTheDayAndTouchesOnlyTheRow) {
    pay(carA, QStringLiteral("2024-03-01"), 1000, 1, "CarHarbu");
    const int key = pay(carA, QStringLiteral("2024-03-05"), 1000, 2, "CarHarbu");
    // Given a value other than the '1' from addCar, so the check at the end shows that deleting a
    // payment leaves the car's BuyType alone.
    shopSql(QStringLiteral("UPDATE Car SET BuyType = '0' WHERE CarID = ?"), {carA});
    frmCarHarbuPayList f;
    shown(f);
    // The buttons act on the active row. Row 1 is the newer payment, 5 March, whose date the
    // question must name.
    f.grid()->setActiveCell(3, 1);
    msgs.answer(MsgAnswer::No);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 2024-03-05에 납부하신 할부금 납입내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 삭제"));
    EXPECT_EQ(rows(f), 2);
    f.grid()->setActiveCell(3, 1);
    // No answer is queued this time, and the deletion goes through. The count rises from 1 to 3:
    // the question again, then the report.
    f.BtnFunc_Click(2);
    f.countRows();
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, QStringLiteral("납입내역 삭제 : 정상적으로 납입내역이 삭제 되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
    EXPECT_EQ(rows(f), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarHarbu WHERE HarCd = ?"), {key}).toInt(), 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT PaidCount FROM CarHarbu")).toInt(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {carA}).toString(),
              QStringLiteral("0"));

    // Deleted at another desk meanwhile: said so, never "삭제완료".
    msgs.clear();
    f.grid()->setActiveCell(3, 1);
    // Removed behind the form's back while its grid still shows the row. The question is still
    // asked; the second message must be something other than success, and the list must come back
    // empty.
    shopSql(QStringLiteral("DELETE FROM CarHarbu"));
    f.BtnFunc_Click(2);
    f.countRows();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_NE(msgs.last().title, QStringLiteral("삭제완료"));
    EXPECT_EQ(rows(f), 0);
}

TEST_F(CarPayListTest, AnEditOpensThePaymentAndTheSavedRowIsActiveAgain) {
    for (int d = 1; d <= 5; ++d)
        pay(carA, QStringLiteral("2024-03-0%1").arg(d), 1000 * d, d);
    frmCarInSuPayList f;
    shown(f);
    ASSERT_EQ(rows(f), 5);
    // The key is kept to recognise the payment once its new date has moved it to another row.
    const QString third = cell(f, PayColKey, 3);
    // The script has to exist before the button is pressed: it handles the dialog while
    // BtnFunc_Click is still running. A dialog of another class makes the reference cast throw.
    DialogScript script([&](QDialog& dlg) {
        auto& d = dynamic_cast<CarPayDialog&>(dlg);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("보험료 납부수정"));
        EXPECT_EQ(d.pFrm, QStringLiteral("frmCarInSuPayList"));
        EXPECT_FALSE(d.pboolAdd);
        // Despite its name, pHarCd carries the key of the car here, not that of the payment.
        EXPECT_EQ(d.pHarCd, QString::number(carA));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("PLCarNm"))->text(), QStringLiteral("12가3456 ()"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_0"))->text(), QStringLiteral("2024-03-03"));
        // The payment moves to the last row of the list.
        d.BtnDtSelect_Click(0);
        d.MonthView_DateClick(QDate(2024, 3, 1));
        d.BtnFunc_Click(0);
        return d.result();
    });
    f.grid()->setActiveCell(3, 3);
    f.BtnFunc_Click(1);
    f.countRows();
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateInSuPay")});
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 수정완료"));
    // The days now run 5, 4, 2, 1, 1. Within 1 March the higher key comes first, so the moved
    // payment is on row 4, above the first one.
    EXPECT_EQ(cell(f, PayColKey, 4), third); // after the older payment of the same day
    // The row number stays active, not the payment: row 3 now holds the payment of 2 March.
    EXPECT_EQ(f.grid()->activeRow(), 3);
    EXPECT_NE(cell(f, PayColKey, 3), third);
}

TEST_F(CarPayListTest, TheCarButtonOpensTheRecordAndTheWorkbooksTakeTheFormCaption) {
    pay(carA, QStringLiteral("2024-03-02"), 1000, 1, "CarHarbu");
    pay(carB, QStringLiteral("2024-03-02"), 1000, 1, "CarInSu");
    frmCarHarbuPayList h;
    shown(h);
    QString frm;
    DialogScript script([&](QDialog& dlg) {
        // The record must be that of the row's car, and pFrm must name the list that opened it.
        // Rejected closes the dialog without saving.
        auto& car = dynamic_cast<dlgUpdateCar&>(dlg);
        frm = car.pFrm;
        EXPECT_EQ(car.windowTitle(), QStringLiteral("차량 수정"));
        EXPECT_EQ(car.carId(), carA);
        return int(QDialog::Rejected);
    });
    h.BtnFunc_Click(0);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateCar")});
    EXPECT_EQ(frm, QStringLiteral("frmCarHarbuPayList"));

    QTemporaryDir dir;
    // The export would otherwise ask for a folder and open the finished file. Both hooks are
    // replaced and the previous ones kept, to be put back at the end since they are shared by the
    // whole program.
    const FolderChooser folders = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    h.BtnFunc_Click(3);
    frmCarInSuPayList p;
    shown(p);
    p.BtnFunc_Click(3);
    // The name is the form's caption followed by the fixed clock's date. If the file is missing,
    // the folder's content is printed with the failure.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("할부관리20240305.xlsx"))))
        << QDir(dir.path()).entryList().join(u',').toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("보험료 납부관리20240305.xlsx"))));
    SetFolderChooser(folders);
    SetUrlOpener(opener);
}

} // namespace
