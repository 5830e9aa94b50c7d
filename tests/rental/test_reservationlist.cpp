// The reservation list against the real server: status labels, counters, filters, the keyset walk,
// the commands (dispatch and delete with a second workstation racing), and the column view with its
// dialog; the office clock fixed, ZodUdir.ini in a settings folder of its own, messages captured.
#include "EventWaits.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "DialogScript.h"
#include "SecondDesk.h"
#include "TestClock.h"

#include "core/settings/AppPaths.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/IniFile.h"
#include "core/lists/ListPager.h"
#include "core/app/OpenForms.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "rental/lists/ui/ColumnView.h"
#include "rental/lists/ReservationLabels.h"
#include "rental/lists/ReservationListStore.h"
#include "rental/contract/save/OrderCarHold.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/dlgUpdateView.h"
#include "rental/lists/ui/frmOrder.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "printing/ui/dlgDotReportPrint.h"
#include "wiring/FeatureScreens.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

using L = ReservationLabel;

// Thursday 2026-12-17, 10:00 in Seoul.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), QTimeZone("Asia/Seoul"));

TEST(ReservationLabels, ByStateAndStartAtTen) {
    // The stamp has a fixed width and runs from year to minute, so comparing two stamps as text
    // compares their times.
    const QString now = MinuteStamp(kNow);
    ASSERT_EQ(now, QStringLiteral("202612171000"));
    // Only state "0" looks at the start: before the current minute is Over, from it to the end of
    // the day is Today, a later day is Waiting. An empty start sorts before every stamp and is
    // therefore Over. The other states have a fixed label whatever the start, and blanks around
    // the state are ignored.
    struct Case {
        const char* status;
        const char* start;
        L label;
    } cases[] = {
        {"0", "202612170959", L::Over},      {"0", "202612171000", L::Today},
        {"0", "202612172359", L::Today},     {"0", "202612180000", L::Waiting},
        {"0", "", L::Over},                  {"0", "202612172500", L::Today}, // an hour "25" still sorts as text
        {"9", "202612180000", L::Temporary}, {"1", "202612180000", L::Cancelled},
        {"5", "", L::Cancelled},             {"2", "202612180000", L::None},
        {" 0 ", "202612180900", L::Waiting},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelForRow(QString::fromLatin1(c.status), QString::fromLatin1(c.start), now), c.label)
            << c.status << " " << c.start;
    // The set holds the ids of cars out on a replacement. The label changes only when the row
    // shows a car number and its id is in the set: car 7 qualifies, an empty number does not, and
    // car 8 is not in the set.
    const QSet<QString> out{QStringLiteral("7")};
    EXPECT_EQ(LabelWithReplacement(L::Waiting, QStringLiteral("12가3456"), QStringLiteral("7"), out), L::Replacement);
    EXPECT_EQ(LabelWithReplacement(L::Waiting, QString(), QStringLiteral("7"), out), L::Waiting); // model only
    EXPECT_EQ(LabelWithReplacement(L::Cancelled, QStringLiteral("12가3456"), QStringLiteral("8"), out), L::Cancelled);
}

TEST(ReservationLabels, PicturesAreSmallAndDistinct) {
    // Pictures are compared as QImage, which compares pixels; QPixmap offers no comparison by
    // content.
    QList<QImage> seen;
    for (L l : {L::Over, L::Today, L::Waiting, L::Temporary, L::Cancelled, L::Replacement}) {
        const QPixmap p = LabelPicture(l);
        ASSERT_EQ(p.size(), QSize(42, 16));
        EXPECT_FALSE(seen.contains(p.toImage()));
        seen << p.toImage();
    }
    // No label means a null picture, not a blank one of 42 by 16.
    EXPECT_TRUE(LabelPicture(L::None).isNull());
    EXPECT_EQ(LabelWord(L::Temporary), QStringLiteral("가예약"));
}

// Each test writes its rows first and then opens a frmOrder, since the list reads the database
// when it is shown. Buttons are pressed by calling BtnFunc_Click with the command's number, and
// the messages that follow are read from msgs.
class ReservationListTest : public CarListTest {
protected:
    // A new folder for each test, so no test sees column settings that another one saved.
    QTemporaryDir home;
    // Held by pointer so that the clock can be stopped in SetUp and released in TearDown at a
    // chosen point, not with the fixture's own lifetime.
    std::unique_ptr<FixedClock> clock;

    void SetUp() override {
        CarListTest::SetUp();
        // Set before the settings are read, as the path of ZodUdir.ini depends on it.
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        clock = std::make_unique<FixedClock>(kNow);
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) "
                               "VALUES ('오르베사렌트카', '1', '1', now())"));
        // Setup is read into memory here, so it has to follow the INSERT. A test that changes the
        // Setup row later must call this again.
        ReadSetupData();
        // The dispatch stores this number in InAdminCd, where a test expects 0.
        gAdminCd = 0;
    }
    void TearDown() override {
        // These windows are reached through existing() and outlive the test that opened them; one
        // left over would be found by the next test as its own.
        if (dlgUpdateView* v = dlgUpdateView::existing())
            delete v;
        if (dlgUpdateOrderStep2* c = dlgUpdateOrderStep2::existing())
            delete c;
        if (dlgUpdateOrderStep1* w = dlgUpdateOrderStep1::existing())
            delete w;
        // Windows closed with a deferred delete go only when such events are delivered. Deliver
        // them now, while the clock and the settings folder are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Tests store lambdas here that refer to a local frmOrder, which is gone by now; the same
        // holds for the contract print below with its local text.
        SetOpenFormLookup({});
        frmOrder::setContractPrint({});
        clock.reset();
        qunsetenv("ORVESSA_HOME");
        CarListTest::TearDown();
    }
    // A reservation: start "YYYY-MM-DD HH:MM" (empty: none), its name, phone and branch.
    int reserve(int car, const QString& status, const QString& start, const QString& name = QStringLiteral("홍길동"),
                const QString& mobile = QString(), int agent = 0) {
        // Ending as it starts: reservations of one car on different minutes never hold it twice.
        const int id = addOrder(car, status, start, start);
        // addOrder does not take these fields, so they are filled in afterwards. Branch 0 is
        // stored as NULL, meaning no branch. RegDt is put a week before the stopped clock, so a
        // reservation counts as taken today only when a test moves it.
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderNm = ?, HTelNo = ?, OrderAgentCd = ?, "
                               "RegDt = '2026-12-10 09:00' WHERE OrderID = ?"),
                {name, mobile, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int)), id});
        return id;
    }
    // The ASSERT macros need a function returning void, and a failure here leaves only this
    // helper, not the calling test. The rows are counted at once so that a test can rely on the
    // grid's row numbers.
    static void shown(frmOrder& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static QString panel(frmOrder& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Counting comes first because maxRows is the loop's limit. Rows and columns start at 1.
    static QStringList column(frmOrder& f, int col) {
        f.countRows();
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), col, row).trimmed();
        return out;
    }
    // The field is the position in the combo box: 0 searches the name, 1 the phone, 2 the car
    // number and 5 the remark. Tab and date kind stay as they are.
    static void search(frmOrder& f, int field, const QString& text) {
        f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(field);
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        f.BtnSerch_Click();
        f.countRows();
    }
    // The list reacts to the tab widget's change, so choosing the tab that is already current
    // starts no new search.
    static void tab(frmOrder& f, int t) {
        f.findChild<QTabWidget*>()->setCurrentIndex(t);
        f.countRows();
    }
    // Row commands work on the active row, so a test selects it here before pressing the button.
    static void selectRow(frmOrder& f, int row) { f.grid()->setActiveCell(1, row); }
    // Gives a null value when the reservation no longer exists, which the delete test uses as
    // proof.
    QVariant status(int id) { return shopScalar(QStringLiteral("SELECT OrderStatus FROM RentOrder WHERE OrderID = ?"), {id}); }
    QString iniFile() const { return AppFile(QStringLiteral("ZodUdir.ini")); }
};

TEST_F(ReservationListTest, LabelsShowInTheSecondColumn) {
    const int c1 = addCar(QStringLiteral("12가0001"), sonata), c2 = addCar(QStringLiteral("12가0002"), k5);
    // With the clock at 10:00, a start one minute earlier is already late, while a start at this
    // very minute still belongs to today.
    reserve(c1, QStringLiteral("0"), QStringLiteral("2026-12-17 09:59"), QStringLiteral("지연"));
    reserve(c1, QStringLiteral("0"), QStringLiteral("2026-12-17 10:00"), QStringLiteral("당일"));
    reserve(c1, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"), QStringLiteral("예약"));
    reserve(c1, QStringLiteral("9"), QStringLiteral("2026-12-19 09:00"), QStringLiteral("가예약"));
    // A car out on a replacement is named only by a temporary contract, which holds no car.
    reserve(c2, QStringLiteral("9"), QStringLiteral("2026-12-20 09:00"), QStringLiteral("대차중"));
    const int byModel = reserve(c2, QStringLiteral("0"), QStringLiteral("2026-12-21 09:00"), QStringLiteral("모델만"));
    // A reservation by model has a model in RCarSubID and no car; addOrder needs a car, so it is
    // taken away afterwards.
    shopSql(QStringLiteral("UPDATE RentOrder SET RCarSubID = ?, CarID = NULL WHERE OrderID = ?"), {k5, byModel});
    // This order puts c2 out on a replacement. Its own state "2" keeps it off the list, so only
    // the label of the other row for c2 tells of it.
    addOrder(c2, QStringLiteral("2"), QStringLiteral("2026-12-16 09:00"), QString(), QStringLiteral("1"));
    frmOrder f;
    shown(f);
    // Checked with ASSERT because the expected labels below are matched by row number and would
    // mean nothing in another order.
    const QStringList names = column(f, 11);
    ASSERT_EQ(names, (QStringList{QStringLiteral("지연"), QStringLiteral("당일"), QStringLiteral("예약"),
                                  QStringLiteral("가예약"), QStringLiteral("대차중"), QStringLiteral("모델만")}));
    // Row 5 would be Temporary if c2 were not out. Row 6 was made with the same car but has none
    // now, so it stays Waiting.
    const L expected[] = {L::Over, L::Today, L::Waiting, L::Temporary, L::Replacement, L::Waiting};
    for (int row = 1; row <= 6; ++row) {
        const QVariant pic = f.grid()->sheet()->prop(2, row, Spread::Prop::Picture);
        ASSERT_TRUE(pic.canConvert<QPixmap>()) << row;
        EXPECT_EQ(pic.value<QPixmap>().toImage(), LabelPicture(expected[row - 1]).toImage()) << row;
    }
    EXPECT_EQ(GetCellText(f.grid(), 7, 6), QString()); // the model-only row shows no car
    EXPECT_EQ(GetCellText(f.grid(), 8, 1), QStringLiteral("2026-12-17 09:59"));
}

TEST_F(ReservationListTest, CountersFollowOnlyTheBranch) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // Two reservations in state "0", and one each in "9", "1" and "5"; two belong to gimpo, one to
    // jeju and two to no branch.
    const int a = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-17 15:00"), QStringLiteral("가"), {}, gimpo);
    reserve(car, QStringLiteral("9"), QStringLiteral("2026-12-17 16:00"), QStringLiteral("나"), {}, jeju);
    reserve(car, QStringLiteral("1"), QStringLiteral("2026-12-17 17:00"), QStringLiteral("다"));
    reserve(car, QStringLiteral("5"), QStringLiteral("2026-12-18 17:00"), QStringLiteral("라"));
    reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-19 17:00"), QStringLiteral("마"), {}, gimpo);
    // The only one registered on the clock's day, hence the single reservation of today in panel
    // 1.
    shopSql(QStringLiteral("UPDATE RentOrder SET RegDt = '2026-12-17 08:00' WHERE OrderID = ?"), {a});
    frmOrder f;
    shown(f);
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체예약 : 4 건")); // '5' is not counted
    EXPECT_EQ(panel(f, 1), QStringLiteral("금일예약 : 1 건"));
    EXPECT_EQ(panel(f, 2), QStringLiteral("임시예약 : 1 건"));
    EXPECT_EQ(panel(f, 3), QStringLiteral("예약현황 : 2 건"));
    EXPECT_EQ(panel(f, 4), QStringLiteral("취소현황 : 1 건"));
    // Counted by planned start, not by registration: the 15:00 and 16:00 reservations are to go
    // out today. The one at 17:00 is cancelled and left out.
    EXPECT_EQ(panel(f, 5), QStringLiteral("금일배차 : 2 건"));
    // A search without a hit and another tab change the rows, but the counters must keep their
    // numbers.
    search(f, 0, QStringLiteral("없는이름"));
    tab(f, 2);
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체예약 : 4 건"));

    // The branch is set before the second form is made, since the form fixes its branch box and
    // counters by it. Of the four counted reservations two are gimpo's, and one of those starts
    // today.
    gAgentCd = gimpo;
    frmOrder branch;
    shown(branch);
    EXPECT_EQ(panel(branch, 0), QStringLiteral("전체예약 : 2 건"));
    EXPECT_EQ(panel(branch, 5), QStringLiteral("금일배차 : 1 건"));
    auto* agent = branch.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    // Someone signed in at a branch cannot switch to another one's reservations.
    EXPECT_FALSE(agent->isEnabled());
    EXPECT_EQ(agent->currentData().toInt(), gimpo);
    EXPECT_EQ(column(branch, 11), (QStringList{QStringLiteral("가"), QStringLiteral("마")}));
}

TEST_F(ReservationListTest, FiltersAndTabs) {
    const int car = addCar(QStringLiteral("12가0001"), sonata), other = addCar(QStringLiteral("34나5678"), bmw);
    // Each row carries something awkward to search for: a phone stored with dashes, one without, a
    // quote in a name, and a name with both LIKE wildcards.
    const int a = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-01 09:00"), QStringLiteral("김하나"),
                          QStringLiteral("010-1234-5678"));
    reserve(car, QStringLiteral("1"), QStringLiteral("2026-12-31 09:00"), QStringLiteral("O'Brien"),
            QStringLiteral("01098765432"));
    reserve(other, QStringLiteral("9"), QStringLiteral("2027-01-01 09:00"), QStringLiteral("100%_할인"), {}, gimpo);
    reserve(other, QStringLiteral("5"), QStringLiteral("2026-12-15 09:00"), QStringLiteral("취소됨"));
    shopSql(QStringLiteral("UPDATE RentOrder SET Remark = '일반' WHERE OrderID = ?"), {a});
    frmOrder f;
    shown(f);
    using SL = QStringList;
    EXPECT_EQ(column(f, 11), (SL{QStringLiteral("김하나"), QStringLiteral("100%_할인")})); // tab 1: '0', '9'
    // Tab 0 adds the cancelled state "1" but not "5", so the reservation of 12-15 is missing here
    // and appears only on tab 2.
    tab(f, 0);
    EXPECT_EQ(column(f, 11), (SL{QStringLiteral("김하나"), QStringLiteral("O'Brien"), QStringLiteral("100%_할인")}));
    // Phones match whichever side has the dashes. A quote, % and _ are searched as plain
    // characters; taken as wildcards, the last two would list all three rows. Text of blanks only
    // counts as no search.
    struct Case {
        int field;
        QString text;
        SL names;
    } cases[] = {
        {1, QStringLiteral("01012345678"), {QStringLiteral("김하나")}},
        {1, QStringLiteral("010-9876-5432"), {QStringLiteral("O'Brien")}},
        {0, QStringLiteral("'"), {QStringLiteral("O'Brien")}},
        {0, QStringLiteral("%"), {QStringLiteral("100%_할인")}},
        {0, QStringLiteral("_"), {QStringLiteral("100%_할인")}},
        {0, QString(200, QLatin1Char('x')), {}},
        {2, QStringLiteral("5678"), {QStringLiteral("100%_할인")}},
        {5, QStringLiteral("일반"), {QStringLiteral("김하나")}},
        {0, QStringLiteral("   "), {QStringLiteral("김하나"), QStringLiteral("O'Brien"), QStringLiteral("100%_할인")}},
    };
    for (const Case& c : cases) {
        search(f, c.field, c.text);
        EXPECT_EQ(column(f, 11), c.names) << c.field << " " << c.text.toStdString();
    }
    search(f, 0, QString());
    // Planned start from the 1st to the 31st: both ends included; reversed lists nothing.
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    // The entry is found by its data value, not its position, so reordering the box does not break
    // the test.
    days->setCurrentIndex(days->findData(1));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2026, 12, 1));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2026, 12, 31));
    f.BtnSerch_Click();
    EXPECT_EQ(column(f, 11), (SL{QStringLiteral("김하나"), QStringLiteral("O'Brien")}));
    // The upper end is still 2026-12-31, so the range now runs backwards.
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2027, 1, 2));
    f.BtnSerch_Click();
    EXPECT_TRUE(column(f, 11).isEmpty());
    // A tab change drops the date kind.
    tab(f, 2);
    EXPECT_EQ(days->currentData().toInt(), 999);
    // The date boxes still hold the reversed range, so any row here proves that it is no longer
    // applied. The rows come by start, 12-15 before 12-31.
    EXPECT_EQ(column(f, 11), (SL{QStringLiteral("취소됨"), QStringLiteral("O'Brien")}));
    tab(f, 0);
    auto* agent = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    // This entry picks reservations without a branch: gimpo's drops out and the two without one
    // remain.
    agent->setCurrentIndex(agent->findData(99999));
    f.BtnSerch_Click();
    EXPECT_EQ(column(f, 11), (SL{QStringLiteral("김하나"), QStringLiteral("O'Brien")}));
}

TEST_F(ReservationListTest, KeysetWindowsWalkTheWholeOrder) {
    // The cars have different branches, or none named here, because the list orders equal starts
    // by the car's branch and then by OrderID.
    const int cars[3] = {addCar(QStringLiteral("1"), sonata, QStringLiteral("1"), jeju),
                         addCar(QStringLiteral("2"), sonata, QStringLiteral("1"), gimpo), addCar(QStringLiteral("3"), k5)};
    const char* statuses[] = {"0", "1", "5", "9", "2"};
    for (int i = 0; i < 60; ++i) {
        // Day, hour and car all repeat every 15 rows: i = 7 and i = 22 would both be 12-12 09:00,
        // but 22 is a multiple of 11 and gets no start. Rows with equal starts are thus separated
        // only by OrderID, while the six rows without a start mix the cars.
        const QString start = i % 11 == 0 ? QString()
                                          : QStringLiteral("2026-12-%1 %2:00").arg(10 + i % 5).arg(8 + i % 3, 2, 10, QLatin1Char('0'));
        reserve(cars[i % 3], QString::fromLatin1(statuses[i % 5]), start);
    }
    for (int t = 0; t < 3; ++t) {
        ReservationFilter filter;
        filter.tab = t;
        // The unpaged statement gives the reference order; the pager gets the same query and must
        // arrive at the same ids.
        const ListQuery q = ReservationListQuery(filter);
        QList<int> whole;
        QSqlQuery all = shopSql(q.sql(), q.params);
        while (all.next())
            whole << all.value(0).toInt();
        // Makes sure there are at least three windows to walk, so the comparison cannot pass on a
        // short list.
        ASSERT_GT(whole.size(), 10);
        // Windows of four rows put many borders between rows with equal starts, where a key that
        // does not settle ties would skip or repeat a row.
        ListPager pager(q, 4);
        DbError error;
        ASSERT_TRUE(pager.start(&error));
        ASSERT_TRUE(pager.count(&error));
        ASSERT_EQ(pager.rowCount(), whole.size());
        QList<int> walked;
        for (int r = 0; r < pager.rowCount(); ++r)
            walked << pager.keyAt(r).toInt();
        EXPECT_EQ(walked, whole) << t;
    }
}

TEST_F(ReservationListTest, RowCommandsOnAnEmptyGridDoNothing) {
    frmOrder f;
    shown(f);
    // Among these are 1 open, 2 delete, 4 contract print and 6 dispatch. Each needs a row, and
    // without one it must end quietly, with neither a question nor an error.
    for (int i : {1, 2, 4, 6, 9})
        f.BtnFunc_Click(i);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ReservationListTest, DispatchStoresTheRentalOnlyWhileReserved) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"), QStringLiteral("홍길동"));
    // The model is emptied to show below that a dispatch does not fill it in.
    shopSql(QStringLiteral("UPDATE RentOrder SET RCarSubID = NULL WHERE OrderID = ?"), {id});
    const int byModel = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-19 09:00"), QStringLiteral("모델만"));
    shopSql(QStringLiteral("UPDATE RentOrder SET RCarSubID = ?, CarID = NULL WHERE OrderID = ?"), {sonata, byModel});
    gAdminCd = 0;
    frmOrder f;
    shown(f);
    // A reservation by model only cannot be dispatched here.
    selectRow(f, 2);
    // Only one message: the refusal comes before the question, so there is nothing to confirm.
    f.BtnFunc_Click(6);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("차량미지정 : 지정된 차량이 없습니다. 차량을 선택하신후 배차처리를 하시길 바랍니다."));
    EXPECT_EQ(status(byModel).toString(), QStringLiteral("0"));
    // No: nothing stored, the list searched again.
    msgs.clear();
    selectRow(f, 1);
    // Added behind the list's back; the row can appear only if the answer No also leads to a new
    // search.
    reserve(car, QStringLiteral("9"), QStringLiteral("2026-12-20 09:00"), QStringLiteral("다른창구"));
    // Without a prepared answer the question is confirmed, which is what the Yes part below relies
    // on.
    msgs.answer(MsgAnswer::No);
    f.BtnFunc_Click(6);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(column(f, 11).size(), 3); // searched again: the reservation taken meanwhile shows
    EXPECT_EQ(status(id).toString(), QStringLiteral("0"));
    // Yes.
    msgs.clear();
    // The search after No has rebuilt the list, so the row is chosen again before the next
    // command.
    selectRow(f, 1);
    f.BtnFunc_Click(6);
    // The question first, then the outcome.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("배차확인 : ★★★ 차량을 현재시각으로 배차처리 합니다.!!! ★★★\n\n\n차량번호 : 12가0001, 고객성명 : 홍길동님")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("배차완료"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("배차완료 : 정상적으로 배차 되었습니다.                  \n\n"
                                               "배차차량은 대여관리에서 관리됩니다.                  "));
    // The dispatch moves the state to "2" and records the stopped clock's minute and the signed-in
    // number. RCarSubID is still NULL.
    QSqlQuery r = shopSql(QStringLiteral("SELECT OrderStatus, RCarSubID, InDt, InAdminCd FROM RentOrder WHERE OrderID = ?"), {id});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("2"));
    EXPECT_TRUE(r.value(1).isNull());
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("2026-12-17 10:00"));
    EXPECT_EQ(r.value(3).toInt(), 0);
    EXPECT_EQ(column(f, 11), (QStringList{QStringLiteral("모델만"), QStringLiteral("다른창구")}));
}

TEST_F(ReservationListTest, ADispatchFromAnotherDeskIsNotOverwritten) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"));
    frmOrder f;
    shown(f);
    // The other workstation dispatches between the list's search and this one's Yes.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '2', InDt = '2026-12-17 09:59', InAdminCd = 7 "
                           "WHERE OrderID = ?"), {id});
    // The list still shows the reservation as open, so the question is asked as usual. Only the
    // store, which looks at the state in the database, finds that it has changed.
    f.BtnFunc_Click(6);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 배차처리"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("배차불가 : 이미 배차되었거나 취소된 예약건입니다. 목록을 다시 확인하여 주십시오."));
    // The other desk's 09:59 must survive; 10:00 here would mean that this desk had written over
    // it.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT InDt FROM RentOrder WHERE OrderID = ?"), {id}).toString(),
              QStringLiteral("2026-12-17 09:59"));
    // The refusal also searches again, and a reservation that is out no longer belongs on this
    // tab.
    EXPECT_TRUE(column(f, 11).isEmpty());
}

// A car out and overdue is busy for any period: neither a reservation for today nor a temporary
// contract puts it out again. A reservation due back before a later one of its car goes out.
TEST_F(ReservationListTest, TheDispatchNeverPutsACarOutTwice) {
    gInstall.clientClock = true; // the database's moment is the stopped clock
    // A guard rather than a last line, because a failed ASSERT leaves the test early and the flag
    // would stay on for the following tests.
    const auto clientClockOff = qScopeGuard([] { gInstall.clientClock = false; });
    const int out = addCar(QStringLiteral("67허3310"), sonata), reserved = addCar(QStringLiteral("12가0002"), k5);
    const int overdue =
        addOrder(out, QStringLiteral("2"), QStringLiteral("2026-12-10 09:00"), QStringLiteral("2026-12-16 09:00"));
    // A known number, since the refusal quotes the contract that keeps the car.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderNo = 'S2026121000001' WHERE OrderID = ?"), {overdue});
    const int today = reserve(out, QStringLiteral("0"), QStringLiteral("2026-12-17 11:00"), QStringLiteral("당일"));
    const int temporary = reserve(out, QStringLiteral("9"), QStringLiteral("2026-12-18 09:00"), QStringLiteral("임시"));
    const int early = reserve(reserved, QStringLiteral("0"), QStringLiteral("2026-12-18 10:00"), QStringLiteral("예약"));
    // reserve ends a booking at its start, so the end is moved to the 19th. That still lies well
    // before the car's next booking on 2027-01-05, and the dispatch may go ahead.
    shopSql(QStringLiteral("UPDATE RentOrder SET E_Dt = '2026-12-19' WHERE OrderID = ?"), {early});
    addOrder(reserved, QStringLiteral("0"), QStringLiteral("2027-01-05 09:00"), QStringLiteral("2027-01-06 09:00"));
    // Out and due back before its next booking, which is dispatched early: the car is not back yet.
    const int notBack = addCar(QStringLiteral("34나0003"), k5);
    const int rentedOn = addOrder(notBack, QStringLiteral("2"), QStringLiteral("2026-12-15 09:00"),
                                  QStringLiteral("2026-12-19 18:00"));
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderNo = 'S2026121500001' WHERE OrderID = ?"), {rentedOn});
    const int next = reserve(notBack, QStringLiteral("0"), QStringLiteral("2026-12-21 09:00"), QStringLiteral("다음"));
    // Opened only after all rows exist. By start they are 12-17 11:00, 12-18 09:00, 12-18 10:00,
    // 12-21 09:00 and 2027-01-05, which gives the row numbers used below.
    frmOrder f;
    shown(f);
    const QString overdueTold = QStringLiteral("차량이 아직 반납되지 않았습니다 (S2026121000001, 반납예정 2026-12-16 09:00)");
    const struct {
        int row, id;
        bool done;
        QString told;
    } rows[] = {{1, today, false, overdueTold},
                {2, temporary, false, overdueTold},
                {3, early, true, {}},
                // The dispatched one has left the list.
                {3, next, false, QStringLiteral("차량이 아직 반납되지 않았습니다 (S2026121500001, 반납예정 2026-12-19 18:00)")}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        msgs.clear();
        selectRow(f, r.row);
        f.BtnFunc_Click(6);
        // Both outcomes take two messages, since the car is checked only after the question is
        // confirmed.
        ASSERT_EQ(msgs.count(), 2);
        if (r.done) {
            EXPECT_EQ(msgs.last().title, QStringLiteral("배차완료"));
            EXPECT_EQ(status(r.id).toString(), QStringLiteral("2"));
            continue;
        }
        EXPECT_EQ(msgs.last().title, QStringLiteral("대여불가!!!"));
        EXPECT_EQ(msgs.last().text, r.told);
        // The refused rows keep different states, "0" and "9", so the check is only that none
        // became "2".
        EXPECT_NE(status(r.id).toString(), QStringLiteral("2"));
    }
    // The two contracts that were out from the start and the one dispatched here.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE OrderStatus = '2'")).toInt(), 3);
}

// Another desk puts the car out on another contract while the dispatch runs: under the car's lock
// as the contract save does, or past it (a writer that takes no lock); the database's rule holds in
// both.
TEST_F(ReservationListTest, TheDispatchMeetsABookingOfAnotherDesk) {
    gInstall.clientClock = true;
    const auto clientClockOff = qScopeGuard([] { gInstall.clientClock = false; });
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"));
    shopSql(QStringLiteral("UPDATE RentOrder SET E_Dt = '2026-12-19' WHERE OrderID = ?"), {id});
    // Due back on 12-15, so its dates touch neither the clock's day nor the reservation. The car
    // is busy only because this contract is out and not returned.
    const int other = addOrder(car, QStringLiteral("9"), QStringLiteral("2026-12-10 09:00"), QStringLiteral("2026-12-15 09:00"));
    // The first statement takes the same row lock as the contract save, so the dispatch has to
    // wait for it before it looks at the car.
    const std::vector<SecondDesk::Statement> underLock{
        {CarRowLockSql(), {car}}, {QStringLiteral("UPDATE RentOrder SET OrderStatus = '2' WHERE OrderID = ?"), {other}}};
    // Without the lock, the dispatch can find the car free and be stopped only when it writes.
    const std::vector<SecondDesk::Statement> pastLock{
        {QStringLiteral("UPDATE RentOrder SET OrderStatus = '2' WHERE OrderID = ?"), {other}}};
    for (const auto& statements : {underLock, pastLock}) {
        SCOPED_TRACE(statements.size());
        // The round before committed this contract as out; the reservation itself needs no reset,
        // as each round must leave it at "0".
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '9' WHERE OrderID = ?"), {other});
        msgs.clear();
        // Starts with the outcome that must not occur, so a result that is never set fails the
        // test.
        DispatchResult result = DispatchResult::Done;
        {
            SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
            // The function is called directly, without the form, so the test opens and closes the
            // connection itself.
            ASSERT_TRUE(OpenDB());
            result = DispatchReservation(id, QDateTime(QDate(2026, 12, 17), QTime(10, 0)), 0);
            CloseDB();
            desk.finish();
            EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
            // Proves that the two really met. If they had simply run one after the other, the
            // result could be the same without testing the wait.
            EXPECT_TRUE(desk.sawWaiter());
        }
        EXPECT_EQ(result, DispatchResult::CarBusy);
        EXPECT_EQ(msgs.count(), 0); // the list tells it
        // Nothing of the refused dispatch may remain, while the other desk's change stands.
        EXPECT_EQ(status(id).toString(), QStringLiteral("0"));
        EXPECT_EQ(status(other).toString(), QStringLiteral("2"));
    }
}

TEST_F(ReservationListTest, DeleteRefusesPaymentsAndRowsChangedElsewhere) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"), QStringLiteral("홍길동"));
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderNo = 'R2026121800001' WHERE OrderID = ?"), {id});
    frmOrder f;
    shown(f);
    // A payment added on the other desk after the list was read.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', 0)"), {id});
    // Kept only for comparison: the same pager afterwards means that this refusal did not search
    // again.
    const ListPager* before = f.pager();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    // The question names the one reservation among the customer's.
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("삭제확인 : 홍길동님의 예약건을 삭제하시겠습니까.?\n\n"
                                                   "계약번호 : R2026121800001, 차량번호 : 12가0001\n"
                                                   "대여기간 : 2026-12-18 09:00 ~ 2026-12-18 09:00"));
    // The payment's amount is 0, so its mere existence blocks the delete.
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(f.pager(), before);
    EXPECT_EQ(status(id).toString(), QStringLiteral("0"));

    // Removed so that the next refusal can only come from the changed state.
    shopSql(QStringLiteral("DELETE FROM OrderPayment"));
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '2' WHERE OrderID = ?"), {id});
    msgs.clear();
    // The list was not searched again, so it still offers the row although the reservation is out
    // by now.
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("예약 삭제"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("대여중 : 대여중인 차량에 대해서는 삭제를 하실수가 없습니다. 다시 확인하여 주십시오."));
    EXPECT_EQ(status(id).toString(), QStringLiteral("2"));

    // The first reservation is out and off this tab, so after the search this one is the only row
    // and becomes the target of the command.
    const int other = reserve(car, QStringLiteral("9"), QStringLiteral("2026-12-19 09:00"), QStringLiteral("임시"));
    f.BtnSerch_Click();
    f.countRows();
    // Deleted by the other desk after the search; this desk's delete finds no row and must say so
    // instead of reporting success.
    shopSql(QStringLiteral("DELETE FROM RentOrder WHERE OrderID = ?"), {other});
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제 : 이미 삭제된 예약건입니다. 목록을 다시 확인하여 주십시오."));

    const int last = reserve(car, QStringLiteral("9"), QStringLiteral("2026-12-20 09:00"), QStringLiteral("삭제대상"));
    f.BtnSerch_Click();
    f.countRows();
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    // A null state means that the row itself is gone, not merely marked as cancelled.
    EXPECT_TRUE(status(last).isNull());
}

TEST_F(ReservationListTest, ColumnMaskRule) {
    frmOrder f;
    SpreadModel* s = f.grid()->sheet();
    // The mask has ten characters for 39 columns, and columns past its end are shown. The fixed
    // ones, 1 and 36 to 39, stay hidden whatever the mask says.
    ApplyColumnMask(f.grid(), QStringLiteral("1111111111"), ColumnViewOf(1).fixed);
    for (int col = 2; col <= 35; ++col)
        EXPECT_FALSE(s->colHidden(col)) << col;
    for (int col : {1, 36, 37, 38, 39})
        EXPECT_TRUE(s->colHidden(col)) << col;
    // Character n stands for column n, so the third one, "0", hides column 3. The mask is 39 long
    // and ends in "1", yet column 39 stays hidden because it is fixed.
    ApplyColumnMask(f.grid(), QStringLiteral("1101") + QString(35, QLatin1Char('1')), ColumnViewOf(1).fixed);
    EXPECT_TRUE(s->colHidden(3));
    EXPECT_TRUE(s->colHidden(39));
    // Column 3 was hidden by the mask before, so this also shows that a new mask brings columns
    // back.
    ApplyColumnMask(f.grid(), QStringLiteral("abc"), ColumnViewOf(1).fixed); // letters show
    EXPECT_FALSE(s->colHidden(3));
}

TEST_F(ReservationListTest, ColumnViewDialogSavesWithoutAFileAndTheListApplies) {
    // The save must create the file itself, so the test is worth nothing if one is already there.
    ASSERT_FALSE(QFile::exists(iniFile()));
    frmOrder f;
    // The dialog reaches the open list by its form name through this lookup. The lambda holds a
    // reference to the local form, so TearDown clears it.
    SetOpenFormLookup([&f](const QString& form) { return form == u"frmOrder" ? static_cast<QWidget*>(&f) : nullptr; });
    shown(f);
    f.BtnFunc_Click(10);
    dlgUpdateView* v = dlgUpdateView::existing();
    ASSERT_NE(v, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(v->nType, 1);
    // Boxes count from 0 and columns from 1: box i belongs to column i + 1. Box 0 is therefore the
    // hidden key column, and box 40 has no column in this list.
    auto box = [v](int i) { return v->findChild<QCheckBox*>(QStringLiteral("ChkView_%1").arg(i)); };
    EXPECT_TRUE(box(2)->isChecked());
    EXPECT_FALSE(box(0)->isChecked());
    EXPECT_TRUE(box(4)->isChecked());
    EXPECT_TRUE(box(40)->isHidden());
    box(4)->setChecked(false); // column 5, "분류"
    v->BtnFunc_Click(0);
    // The saved dialog is removed only now, and v must not be used after this until it is fetched
    // again. Without this step the next opening could find the old dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("보기설정 : 정상적으로 보기 설정이 완료 되었습니다."));
    const QString mask = GetIniValue(QStringLiteral("VIEW"), QStringLiteral("RENT1"), iniFile());
    // The stored mask has room for 60 columns, more than this list has. Position 4 is the box just
    // cleared, position 0 the column that never shows.
    ASSERT_EQ(mask.size(), 60);
    EXPECT_EQ(mask.at(0), QLatin1Char('0'));
    EXPECT_EQ(mask.at(2), QLatin1Char('1'));
    EXPECT_EQ(mask.at(4), QLatin1Char('0'));
    // The list that is already open follows the save without a new search.
    EXPECT_TRUE(f.grid()->sheet()->colHidden(5));
    // Reopened: a fresh dialog with the stored ticks.
    f.BtnFunc_Click(10);
    v = dlgUpdateView::existing();
    QApplication::processEvents();
    EXPECT_FALSE(v->findChild<QCheckBox*>(QStringLiteral("ChkView_4"))->isChecked());
    EXPECT_TRUE(v->findChild<QCheckBox*>(QStringLiteral("ChkView_5"))->isChecked());
    // A new list applies the stored mask at once.
    frmOrder again;
    // This form was never shown, so the mask is applied while the form is being built.
    EXPECT_TRUE(again.grid()->sheet()->colHidden(5));
}

TEST_F(ReservationListTest, NewReservationOpensTheWizardAndTheReplacementTheContractWindow) {
    frmOrder f;
    shown(f);
    bool wizard = false;
    // The script runs in place of a user when the modal wizard opens, looks at it and closes it
    // with Rejected, so that the button call below can return.
    DialogScript script([&](QDialog& d) {
        wizard = d.objectName() == u"dlgUpdateOrderStep1";
        auto* w = qobject_cast<dlgUpdateOrderStep1*>(&d);
        // w is null if another dialog came up; testing it first turns that into a failed check
        // instead of a crash.
        EXPECT_TRUE(w && w->pboolAdd && !w->nShowStep2);
        return int(QDialog::Rejected);
    });
    f.BtnFunc_Click(0);
    EXPECT_TRUE(wizard);

    // This window is not modal: the call returns while it is open, and it is fetched through
    // existing().
    f.BtnFunc_Click(8);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("보험대차 접수"));
    EXPECT_TRUE(w->pboolAdd);
    EXPECT_EQ(w->pStep, 2);
    EXPECT_EQ(w->pFrm, QStringLiteral("ORDER"));
    EXPECT_EQ(w->model()->text(OrderKey::rentType), QStringLiteral("1"));
    // A replacement is entered as already out, so the state list offers that one choice, with the
    // value "2".
    EXPECT_EQ(w->model()->items(OrderKey::status).size(), 1);
    EXPECT_EQ(w->model()->items(OrderKey::status).first().text, QStringLiteral("출차중"));
    EXPECT_EQ(w->model()->tag(OrderKey::status), QStringLiteral("2"));
    EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("OptRentType_0"))->isEnabled());
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("OptRentType_1"))->isEnabled());
    // Day and hour come from the stopped clock.
    EXPECT_EQ(w->model()->text(OrderKey::startDate), QStringLiteral("2026-12-17"));
    EXPECT_EQ(w->model()->text(OrderKey::startHour), QStringLiteral("10"));
    // A second press over the open window asks first; No keeps it.
    msgs.answer(MsgAnswer::No);
    f.BtnFunc_Click(8);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("새 대여건 : 열려 있는 대여건의 저장하지 않은 내용은 사라집니다. 계속 진행 하시겠습니까?"));
    // The same pointer means that the open contract was neither closed nor replaced.
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), w);
}

TEST_F(ReservationListTest, AnOpenedReservationRefreshesTheListOnItsRow) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // The days run from 18 to 27, and the last four reservations start again at 18, so the first
    // four days hold two rows each. Row 12 is therefore the reservation of the 25th.
    for (int i = 0; i < 14; ++i)
        reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-%1 09:00").arg(18 + i % 10).arg(0),
                QStringLiteral("고객%1").arg(i, 2, 10, QLatin1Char('0')));
    frmOrder f;
    SetOpenFormLookup([&f](const QString& form) { return form == u"frmOrder" ? static_cast<QWidget*>(&f) : nullptr; });
    shown(f);
    selectRow(f, 12);
    const QString key = GetCellText(f.grid(), 1, 12);
    // Opening remembers the row in nLastRow, which the refresh after a save uses to return to it.
    f.BtnFunc_Click(1);
    EXPECT_EQ(f.nLastRow, 12);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("예약 접수"));
    EXPECT_EQ(w->model()->tag(OrderKey::orderKey), key);
    // An empty opener name stands for this list, whereas the replacement window carries "ORDER".
    EXPECT_TRUE(w->pFrm.isEmpty());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("BtnSelect_1"))->isEnabled());
    EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("OptRentType_1"))->isEnabled());
    // What the window's save does after it stored the contract.
    f.grid()->setActiveCell(1, 1);
    // Its start on the 31st puts it last, so row 12 remains the same reservation after the
    // refresh.
    reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-31 09:00"), QStringLiteral("나중"));
    EXPECT_TRUE(RefreshOrderOpener(w->pFrm));
    EXPECT_EQ(column(f, 11).size(), 15);
    // The active cell was moved to row 1 before, so only the remembered row can have brought it
    // back to 12.
    EXPECT_EQ(f.grid()->activeRow(), 12);
}

TEST_F(ReservationListTest, TheOtherDeskActsWhileTheQuestionIsOpen) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"), QStringLiteral("홍길동"));
    frmOrder f;
    shown(f);
    // The other workstation's statement runs on its own connection while this one's question shows.
    QString otherDesk;
    QList<MsgRequest> seen;
    // The handler runs the other desk's statement at the moment the question appears: after this
    // desk read its list and before it stores anything. Messages now go to seen, and msgs receives
    // none of them.
    const MsgHandler previous = SetMsgBoxHandler([&](const MsgRequest& r) {
        seen << r;
        if (r.buttons == MsgButtons::YesNo && !otherDesk.isEmpty()) {
            shopSql(otherDesk, {id});
            return MsgAnswer::Yes;
        }
        return MsgAnswer::Ok;
    });
    // The statement's only parameter is the reservation's id, which the handler binds.
    otherDesk = QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '0', 50000)");
    f.BtnFunc_Click(2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(status(id).toString(), QStringLiteral("0"));

    seen.clear();
    // The same moment for the dispatch: the other desk puts the car out while this one is still
    // being asked.
    otherDesk = QStringLiteral("UPDATE RentOrder SET OrderStatus = '2', InDt = '2026-12-17 09:58', InAdminCd = 7 "
                               "WHERE OrderID = ?");
    f.BtnFunc_Click(6);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen.last().text.startsWith(QStringLiteral("배차불가 : ")));
    EXPECT_EQ(seen.last().icon, MsgIcon::Critical);
    // Time and number are read together, so the check fails if either value of the other desk was
    // replaced.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT InDt || '/' || InAdminCd FROM RentOrder WHERE OrderID = ?"), {id}).toString(),
              QStringLiteral("2026-12-17 09:58/7"));
    // The handler refers to locals of this test, so the earlier one is put back before they go.
    SetMsgBoxHandler(previous);
}

TEST_F(ReservationListTest, BadStoredValuesStillList) {
    // A date form that does not exist; it takes effect only when Setup is read again.
    shopSql(QStringLiteral("UPDATE Setup SET StpType5 = '7'"));
    ReadSetupData();
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int bad = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"), QStringLiteral("시각오류"));
    // An hour that no clock shows, written directly to the table.
    shopSql(QStringLiteral("UPDATE RentOrder SET S_Time = '25' WHERE OrderID = ?"), {bad});
    reserve(car, QStringLiteral("0"), QString(), QStringLiteral("일자없음"));
    frmOrder f;
    shown(f);
    EXPECT_EQ(msgs.count(), 0);
    // A reservation without a start sorts before those with one, so it takes row 1.
    EXPECT_EQ(column(f, 11), (QStringList{QStringLiteral("일자없음"), QStringLiteral("시각오류")}));
    // The unknown form falls back to the first one, and the hour is shown as stored instead of
    // being rejected.
    EXPECT_EQ(GetCellText(f.grid(), 8, 2), QStringLiteral("26년 12월 18일 25시 00분")); // the first form
    EXPECT_EQ(GetCellText(f.grid(), 9, 2), QString());                        // no duration without a time
    // Row 1 has no start, and an empty start counts as late, just as in the label table.
    const QVariant pic = f.grid()->sheet()->prop(2, 1, Spread::Prop::Picture);
    ASSERT_TRUE(pic.canConvert<QPixmap>());
    EXPECT_EQ(pic.value<QPixmap>().toImage(), LabelPicture(ReservationLabel::Over).toImage());
}

TEST_F(ReservationListTest, WithTheDotFormTheContractCommandOpensThePrintSettings) {
    const int car = addCar(QStringLiteral("12가0002"), sonata);
    const int id = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"));
    // Connects the contract command to the real print screen. The handler is static on frmOrder,
    // so TearDown has to clear it.
    RegisterFeatureScreens(); // the program's wiring of the list's contract command
    frmOrder f;
    shown(f);
    QString shownFor;
    // Takes the place of running the dialog: it notes which order the print settings were opened
    // for and closes them at once. Any other dialog leaves shownFor empty, and the comparison
    // fails.
    const DialogRunner prev = SetDialogRunner([&shownFor](QDialog& d) {
        if (auto* dot = dynamic_cast<dlgDotReportPrint*>(&d))
            shownFor = dot->pOrderID();
        return int(QDialog::Rejected);
    });
    // Switched on only around the click, because the setting is global.
    gInstall.useDotContract = true;
    f.BtnFunc_Click(4);
    gInstall.useDotContract = false;
    SetDialogRunner(prev);
    EXPECT_EQ(shownFor, QString::number(id));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ReservationListTest, ContractPrintAndMessagesHandOverTheRows) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = reserve(car, QStringLiteral("0"), QStringLiteral("2026-12-18 09:00"), QStringLiteral("홍길동"),
                           QStringLiteral("010-1234-5678"));
    frmOrder f;
    shown(f);
    QString printed;
    // With a handler of the test's own, only the hand-over of the reservation's key is checked and
    // nothing is printed.
    frmOrder::setContractPrint([&](const QString& key, QWidget*) { printed = key; });
    f.BtnFunc_Click(4);
    EXPECT_EQ(printed, QString::number(id));
    SmsGridColumns cols;
    QStringList phones;
    // The rows arrive as a function that visits them one at a time, not as a finished list;
    // returning true asks for the next one.
    const SmsHandOff previous = SetSmsHandOff([&](const SmsRows& rows, const SmsGridColumns& c) {
        cols = c;
        rows([&](const SpreadRow& row, qint64, qint64) {
            phones << row.text(c.phone);
            return true;
        });
    });
    f.BtnFunc_Click(7);
    SetSmsHandOff(previous);
    // The receiver finds its values by these column numbers: 1 is the reservation's key, 11 the
    // name and 13 the phone. Columns start at 1, so 0 means that there is no column of ticks.
    EXPECT_EQ(cols.key, 1);
    EXPECT_EQ(cols.name, 11);
    EXPECT_EQ(cols.phone, 13);
    EXPECT_EQ(cols.check, 0);
    EXPECT_EQ(phones, QStringList{QStringLiteral("010-1234-5678")});
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace

namespace {

// A common name walks the order, a rare one sorts its few candidates; either way the list's rows
// in the list's order, window by window, as the plain statement without the pairs of letters gives.
TEST_F(ReservationListTest, NameSearchPlansGiveTheListsRows) {
    // Of 8000 reservations, each 499th is a "박서연": 16 rows, against 7984 for "김민준". Even g take
    // the first car's copies and odd g the second's, at position 1 + g / 2, which reaches 4001 for
    // g = 8000; that is why 4001 copies of each are made. The state follows g % 5, so the rare
    // name has 9 rows on tab 0 and 6 on each of the others.
    const int cars[2] = {addCar(QStringLiteral("1"), sonata, QStringLiteral("1"), jeju), addCar(QStringLiteral("2"), k5)};
    // More reservations named "김민준" than the candidates sorted; a few "박서연"; repeated starts,
    // some without one, both cars (their branches order ties), every state.
    shopSql(QStringLiteral("WITH ") + twinCars(cars[0], 4001, "a") + QStringLiteral(", ") +
                twinCars(cars[1], 4001, "b") +
                QStringLiteral(" INSERT INTO RentOrder (OrderStatus, CarID, SgCheck, S_Dt, S_Time, S_Min, OrderNm, RegDt) "
                           "SELECT (ARRAY['0', '9', '1', '5', '2'])[1 + g % 5], CASE WHEN g % 2 = 0 THEN a.ids[1 + g / 2] ELSE b.ids[1 + g / 2] END, '0', "
                           "CASE WHEN g % 97 = 0 THEN NULL ELSE to_char(date '2026-01-01' + g / 40, 'YYYY-MM-DD') END, "
                           "lpad((g % 3 + 8)::text, 2, '0'), '00', "
                           "CASE WHEN g % 499 = 0 THEN '박서연' ELSE '김민준' END, now() "
                           "FROM generate_series(1, 8000) AS g, a, b"),
            {cars[0], cars[1]});
    // Payments on a third of the orders, in two kinds and with amounts that differ from row to
    // row, so the rows do not all look alike.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) "
                           "SELECT OrderID, CASE WHEN OrderID % 2 = 0 THEN '13' ELSE '01' END, OrderID FROM RentOrder "
                           "WHERE OrderID % 3 = 0"));
    // Gives PostgreSQL's planner current statistics for the rows just loaded, instead of leaving
    // it to plan without them.
    shopSql(QStringLiteral("ANALYZE RentOrder"));
    for (const QString& name : {QStringLiteral("민준"), QStringLiteral("서연"), QStringLiteral("없는이름")}) {
        for (int t = 0; t < 3; ++t) {
            ReservationFilter f;
            f.tab = t;
            f.text = name;
            const ListQuery q = ReservationListQuery(f);
            // The rare and the absent name carry a concatenation in their order, which keeps an
            // ordinary index on the column from supplying it, so the candidates are sorted. The
            // common name must have the bare columns, which let the statement walk the order.
            EXPECT_EQ(q.order.contains(QStringLiteral("|| ''")), name != u"민준") << name.toStdString() << " " << t;
            // The plain statement: the name alone, the list's order.
            ListQuery plain = q;
            // The copy keeps the selected columns and the joins. Conditions and parameters are
            // emptied together, because the values have to match the placeholders of the
            // conditions added next.
            plain.conditions.clear();
            plain.params.clear();
            plain.addContains({QStringLiteral("P.OrderNm")}, name);
            plain.add(t == 0 ? QStringLiteral("P.OrderStatus IN ('0', '1', '9')")
                             : t == 2 ? QStringLiteral("P.OrderStatus IN ('1', '5')") : QStringLiteral("P.OrderStatus IN ('0', '9')"));
            // The list's full order, written out here because the query's own may be the altered
            // form. OrderID comes last and settles every tie.
            plain.order = QStringLiteral("P.S_Dt NULLS FIRST, P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, "
                                         "B.AgentCd NULLS FIRST, P.OrderID");
            QList<QStringList> whole;
            QSqlQuery all = shopSql(plain.sql(), plain.params);
            while (all.next()) {
                QStringList row;
                // QSqlQuery counts its columns from 0 and SpreadRow from 1, so 0 to 38 here and 1
                // to 39 below are the same columns.
                for (int c = 0; c < 39; ++c)
                    row << all.value(c).toString();
                whole << row;
            }
            // Guards the comparison: the absent name must really have no rows, and the common one
            // needs more than 200 so that it fills several windows of 64.
            if (name == u"없는이름")
                EXPECT_TRUE(whole.isEmpty());
            else
                EXPECT_GT(whole.size(), name == u"민준" ? 200 : 1) << name.toStdString() << " " << t;
            // The list's own query, read window by window, against the rows that the plain
            // statement gave in one go.
            ListPager pager(q, 64);
            DbError error;
            ASSERT_TRUE(pager.start(&error));
            ASSERT_TRUE(pager.count(&error));
            ASSERT_EQ(pager.rowCount(), whole.size()) << name.toStdString() << " " << t;
            for (int r = 0; r < pager.rowCount(); ++r) {
                const SpreadRow read = pager.row(r);
                QStringList row;
                for (int c = 1; c <= 39; ++c)
                    row << read.value(c).toString();
                // Stops at the first row that differs; after one shifted row, thousands of others
                // would be reported as well.
                ASSERT_EQ(row, whole[r]) << name.toStdString() << " " << t << " row " << r;
            }
        }
    }
}

} // namespace
