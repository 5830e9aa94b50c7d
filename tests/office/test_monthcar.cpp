/*
 * Drives the car month calendar against a test database and reads back what its cells, day list
 * and detail labels show. The fixture seeds licence, insurance, rental, inspection and consumable
 * rows around February 2026, then each test shows the form, which loads the month and lists today,
 * and calls the handlers with the index a button would pass. Rows a test adds must be in place
 * before the form is shown, or a refresh must follow. The login code, the form's openers, its
 * printer source and the status sink outlive a form, so TearDown resets them.
 */
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "customers/ui/dlgUpdateCustomer.h"
#include "office/ui/DayButton.h"
#include "office/ui/frmMonthCar.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "wiring/FeatureScreens.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// February 2026 begins on a Sunday: day d lies on cell d - 1.
class MonthCarTest : public DbTest {
protected:
    MessageCapture msgs;
    FixedClock clock{QDateTime(QDate(2026, 2, 3), QTime(9, 0))};
    QStringList status; // the status lines written, in order
    int avante = 0, carA = 0, carB = 0, kim = 0, lee = 0;
    QMap<QString, int> orders; // by state

    void SetUp() override {
        DbTest::SetUp();
        SetStatusSink([this](const QString& t) { status << t; });
        // No rights rows and login code 0: the form still loads and lists without a refusal, so a
        // test is unrestricted until it calls actAs.
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        gAdminCd = 0;
        const int insurer =
            shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('12', '삼성화재') RETURNING BasicCd"))
                .toInt();
        const int oil =
            shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('20', '엔진오일') RETURNING BasicCd"))
                .toInt();
        avante = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, RegDt) VALUES ('아반떼', now()) RETURNING CarSubID"))
                     .toInt();
        // This car has a value in each insurance field, and its mileage of 52000 is past the 50000
        // at which the consumable below falls due.
        carA = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, Mile, InSuCorp, InSuEDt, InSuAmt, "
                                         "InSuRemark) VALUES ('12가3456', '1', ?, 52000, ?, '2026-02-20', 850000, '연납') "
                                         "RETURNING CarID"),
                          {avante, insurer})
                   .toInt();
        // No model, insurer, amount or remark: its cell line then ends after the plate, and its
        // detail is just "/2026-02-20", the empty insurer keeping its slash while the trailing
        // fields drop out.
        carB = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, Mile, InSuEDt) VALUES ('34나7890', '1', 1000, "
                                         "'2026-02-20') RETURNING CarID"))
                   .toInt();
        const QString customer =
            QStringLiteral("INSERT INTO Customer (CustNm, TelNo, HPhoneNo, LicenLimitDt) VALUES (?, ?, ?, ?) RETURNING CustCd");
        kim = shopScalar(customer, {QStringLiteral("김민준"), QStringLiteral("02-555-1234"), QStringLiteral("010-1111-2222"),
                                    QStringLiteral("2026-02-10")})
                  .toInt();
        lee = shopScalar(customer, {QStringLiteral("이서연"), QVariant(), QStringLiteral("010-3333-4444"),
                                    QStringLiteral("2026-02-10")})
                  .toInt();
        // Licence dates no calendar day matches.
        shopScalar(customer, {QStringLiteral("박지훈"), QVariant(), QVariant(), QStringLiteral("2026/02/10")});
        shopScalar(customer, {QStringLiteral("최유나"), QVariant(), QVariant(), QString()});
        // The rental out on a car of its own with carA's plate: it may not hold carA beside the
        // reservation.
        const int carOut = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, Mile) SELECT CarNo, "
                                                     "CarStatus, CarSubID, Mile FROM Car WHERE CarID = ? RETURNING CarID"),
                                      {carA})
                               .toInt();
        // Seven states are stored on the same dates, but only 0, 2, 3 and 9 are expected on the
        // calendar; 1, 4 and 5 are there to prove they are left out.
        for (const char* state : {"0", "1", "2", "3", "4", "5", "9"}) {
            const QString s = QString::fromLatin1(state);
            orders[s] = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CarID, CustCd, OrderNm, HTelNo, S_Dt, "
                                                  "S_Time, S_Min, E_Dt, E_Time, E_Min) VALUES (?, ?, ?, ?, '010-9999-0000', "
                                                  "'2026-02-05', '10', '30', '2026-02-07', '18', '00') RETURNING OrderID"),
                                   {s, s == u"2" ? carOut : carA, kim, QString(QStringLiteral("고객") + s)})
                            .toInt();
        }
        // A finished inspection still shows.
        shopSql(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpSDt, RpEDt, Remark) "
                               "VALUES (?, '1', 1, 1, '2025-02-12', '2026-02-12', '이상없음')"),
                {carA});
        // Due by mileage; not yet due; an exchange superseded long ago.
        const QString exchange = QStringLiteral(
            "INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt) VALUES (?, ?, "
            "'2025-06-01', ?, 10000, 40000, ?)");
        // Car A's mileage of 52000 has passed 50000, so this one shows; car B's 1000 is short of
        // 5000. The last row is passed too, 52000 against 100, but its RpStatus of 1 keeps it off.
        shopSql(exchange, {carA, QStringLiteral("0"), oil, 50000});
        shopSql(exchange, {carB, QStringLiteral("0"), oil, 5000});
        shopSql(exchange, {carA, QStringLiteral("1"), oil, 100});
    }
    // Lambdas installed during a test refer to its locals or to the fixture, and the hooks are
    // static or global; left in place they would be called by the next test with dangling
    // references. The sink goes before the base teardown, while the fixture is still whole.
    void TearDown() override {
        gAdminCd = 0;
        frmMonthCar::setOpeners({});
        frmMonthCar::setPrinterSource({});
        SetStatusSink({});
        DbTest::TearDown();
    }
    // The six flags are read, sums, insert, update, delete and print, in column order: "011111"
    // withholds reading, "111110" printing. The row is inserted without removing an earlier one,
    // so a second call for the same code would try to add a second row.
    void actAs(int adminCd, const char* flags) {
        const QString f = QString::fromLatin1(flags);
        shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                               "IsDelete, IsPrint) VALUES (?, 'E0000', ?, ?, ?, ?, ?, ?)"),
                {adminCd, f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1), f.mid(5, 1)});
        gAdminCd = adminCd;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static void shown(frmMonthCar& f) {
        ASSERT_TRUE(ShowActivated(f));
    }
    // Takes a day of the month, not a cell: subtracting 1 is right only for a month that begins on
    // a Sunday.
    static QStringList lines(frmMonthCar& f, int day) { return f.dayButton(day - 1)->lines(); }
    static int linesWith(frmMonthCar& f, const QString& part) {
        int n = 0;
        for (int i = 0; i < 42; ++i)
            for (const QString& l : f.dayButton(i)->lines())
                n += l.contains(part) ? 1 : 0;
        return n;
    }
    // The visible columns of the day list: 구분, 대상, 내용.
    static QStringList rows(frmMonthCar& f) {
        QStringList out;
        SpreadGrid* g = f.dayList();
        // Sheet rows count from 1 and GetCellText takes the column before the row; an empty list
        // has maxRows 0 and gives no entries.
        for (int r = 1; r <= g->sheet()->maxRows(); ++r)
            out << GetCellText(g, 3, r) + QLatin1Char('|') + GetCellText(g, 5, r) + QLatin1Char('|') +
                       GetCellText(g, 6, r);
        return out;
    }
    static QString text(frmMonthCar& f, const char* label) {
        return f.findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    // The status line counts the events the day list shows.
    void expectStatusCounts(frmMonthCar& f) {
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last(), StatusBarText(QStringLiteral("차량 일정관리"), rows(f).size()));
    }
};

TEST_F(MonthCarTest, TheMonthsCellsCarryEveryCategorysEvents) {
    frmMonthCar f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("차량 일정관리"));
    EXPECT_EQ(text(f, "PlNowMonth"), QStringLiteral("2026년 02월 월간 차량일정"));
    EXPECT_EQ(text(f, "Panel1_13"), QStringLiteral("2026-02-03"));
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(f.findChild<QCheckBox*>(QStringLiteral("ChkView_%1").arg(k))->isChecked());
    EXPECT_EQ(lines(f, 10), (QStringList{QStringLiteral("10"), QStringLiteral("▣ 【고객보험】김민준"),
                                         QStringLiteral("▣ 【고객보험】이서연")}));
    EXPECT_EQ(lines(f, 20), (QStringList{QStringLiteral("20"), QStringLiteral("▣ 【차량보험】12가3456 (아반떼)"),
                                         QStringLiteral("▣ 【차량보험】34나7890")}));
    // Reserved, out, returned and temporary contracts, on their start and their return day.
    EXPECT_EQ(lines(f, 5).mid(1), QStringList(4, QStringLiteral("▣ 【대 여 일】12가3456 (아반떼)")));
    // mid(1) skips the day number. The rental in state 2 hangs on another car row, but with the
    // same plate and model, so the four lines are identical.
    EXPECT_EQ(lines(f, 7).mid(1), QStringList(4, QStringLiteral("▣ 【반 납 일】12가3456 (아반떼)")));
    EXPECT_EQ(lines(f, 12), (QStringList{QStringLiteral("12"), QStringLiteral("▣ 【정기점검】12가3456 (아반떼)")}));
    EXPECT_EQ(lines(f, 1), (QStringList{QStringLiteral("1"), QStringLiteral("▣ 【소 모 품】12가3456 (아반떼)")}));
    // Two licences, two insurance ends, four starts, four returns, one inspection and one
    // consumable make 14; the total rules out a stray line on a day not checked above.
    EXPECT_EQ(linesWith(f, QStringLiteral("▣")), 2 + 2 + 4 + 4 + 1 + 1);
    EXPECT_EQ(linesWith(f, QStringLiteral("박지훈")), 0);
    EXPECT_EQ(linesWith(f, QStringLiteral("최유나")), 0);

    // The consumable due lies on day 1 of every month shown, past or future.
    f.BtnMoveMonth_Click(1);
    // February 2026 has 28 days, so March begins on a Sunday as well and day 1 is still cell 0.
    EXPECT_EQ(lines(f, 1), (QStringList{QStringLiteral("1"), QStringLiteral("▣ 【소 모 품】12가3456 (아반떼)")}));
    EXPECT_EQ(linesWith(f, QStringLiteral("▣")), 1);
    // Button 1 went on to March 2026 and button 2 goes back a year, to March 2025. That month
    // begins on a Saturday, so the line is counted over the whole grid and not looked up by day.
    f.BtnMoveMonth_Click(2);
    EXPECT_EQ(f.monthTag(), QStringLiteral("2025-03"));
    EXPECT_EQ(linesWith(f, QStringLiteral("【소 모 품】")), 1);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
}

TEST_F(MonthCarTest, ADayListsItsEventsWithTheirDetails) {
    frmMonthCar f;
    shown(f);
    f.BtnDays_Click(9);
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("유효기간|김민준|02-555-1234/010-1111-2222/2026-02-10"),
                                    QStringLiteral("유효기간|이서연|/010-3333-4444/2026-02-10")}));
    expectStatusCounts(f);
    EXPECT_TRUE(status.last().contains(QStringLiteral("검색된 데이터는 2 건 입니다."))) << status.last().toStdString();
    EXPECT_EQ(text(f, "PlContentSubject"), QStringLiteral("유효기간 - 김민준"));
    EXPECT_EQ(text(f, "LblContent"), QStringLiteral("02-555-1234/010-1111-2222/2026-02-10"));
    f.dayList()->setActiveCell(3, 2);
    f.fpSpread_Click(2);
    EXPECT_EQ(text(f, "PlContentSubject"), QStringLiteral("유효기간 - 이서연"));

    f.BtnDays_Click(19);
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("차량보험|12가3456|삼성화재/2026-02-20/850000/연납"),
                                    QStringLiteral("차량보험|34나7890|/2026-02-20")}));
    f.BtnDays_Click(4);
    QStringList starts;
    // A start row gives the start time, renter, phone and return date; a return row mirrors it
    // with the return time and the start date, as 18:00 and 2026-02-05 below.
    for (const char* s : {"0", "2", "3", "9"})
        starts << QStringLiteral("차량대여|12가3456|10:30/고객%1/010-9999-0000/2026-02-07").arg(QLatin1String(s));
    EXPECT_EQ(rows(f), starts);
    expectStatusCounts(f);
    f.BtnDays_Click(6);
    EXPECT_EQ(rows(f).value(0), QStringLiteral("차량반납|12가3456|18:00/고객0/010-9999-0000/2026-02-05"));
    f.BtnDays_Click(11);
    EXPECT_EQ(rows(f), QStringList{QStringLiteral("정기검사|12가3456|정기검사/2026-02-12")});
    // The consumables list on day 1 only.
    f.BtnDays_Click(0);
    // The detail is the car's mileage and the mileage at which the part is due: 52000 against
    // 50000.
    EXPECT_EQ(rows(f), QStringList{QStringLiteral("엔진오일|12가3456|52000/50000")});
    f.BtnDays_Click(1);
    EXPECT_TRUE(rows(f).isEmpty());
    expectStatusCounts(f);
    EXPECT_TRUE(text(f, "PlContentSubject").isEmpty());
    EXPECT_TRUE(text(f, "LblContent").isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

// The calendar opens on today, its events already listed as a clicked day's are.
TEST_F(MonthCarTest, TodaysEventsAreListedOnOpening) {
    // Stored before the form is shown, as opening reads the month and lists today in one go; no
    // BtnDays_Click follows.
    shopSql(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo, LicenLimitDt) VALUES ('정하늘', '010-5555-6666', "
                           "'2026-02-03')"));
    frmMonthCar f;
    shown(f);
    EXPECT_EQ(text(f, "Panel1_13"), QStringLiteral("2026-02-03"));
    EXPECT_EQ(rows(f), QStringList{QStringLiteral("유효기간|정하늘|/010-5555-6666/2026-02-03")});
    expectStatusCounts(f);
    EXPECT_EQ(text(f, "PlContentSubject"), QStringLiteral("유효기간 - 정하늘"));
    EXPECT_EQ(msgs.count(), 0);
}

// The orders have no CarID. The cell line then names the renter with the model in brackets, the
// model alone when there is no renter, or the renter alone when there is no model.
TEST_F(MonthCarTest, AContractWithoutACarIsNamedByItsRenterOrModel) {
    const QString order = QStringLiteral("INSERT INTO RentOrder (OrderStatus, RCarSubID, OrderNm, S_Dt, S_Time, S_Min, "
                                         "E_Dt, E_Time, E_Min) VALUES ('0', ?, ?, '2026-02-14', '09', '00', "
                                         "'2026-02-16', '09', '00')");
    shopSql(order, {avante, QStringLiteral("정우성")});
    shopSql(order, {avante, QVariant()});
    shopSql(order, {QVariant(), QStringLiteral("한지민")});
    frmMonthCar f;
    shown(f);
    EXPECT_EQ(lines(f, 14), (QStringList{QStringLiteral("14"), QStringLiteral("▣ 【대 여 일】정우성 (아반떼)"),
                                         QStringLiteral("▣ 【대 여 일】아반떼"), QStringLiteral("▣ 【대 여 일】한지민")}));
    EXPECT_EQ(lines(f, 16).value(1), QStringLiteral("▣ 【반 납 일】정우성 (아반떼)"));
    f.BtnDays_Click(13);
    EXPECT_EQ(rows(f).value(0), QStringLiteral("차량대여|정우성|09:00/정우성/2026-02-16"));
}

TEST_F(MonthCarTest, ADayHoldingMoreThanFitsSaysHowManyAreLeftOut) {
    frmMonthCar f;
    f.resize(1200, 760);
    shown(f);
    const QStringList all = lines(f, 5); // the number and four rentals
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(f.dayButton(4)->shownLines(), all);
    // Smaller, the cell keeps its first lines and counts the rest on its last row.
    f.resize(700, 300);
    // The cells are laid out again through the event loop, so the test waits until fewer lines are
    // shown; reading at once could still give the old size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.dayButton(4)->shownLines().size() < all.size(); }));
    const QStringList shown = f.dayButton(4)->shownLines();
    ASSERT_GE(shown.size(), 1);
    EXPECT_EQ(shown.first().left(1), QStringLiteral("5"));
    if (shown.size() > 1) {
        EXPECT_EQ(shown.mid(0, shown.size() - 1), all.mid(0, shown.size() - 1));
        // The last row is taken by the counter, so with three rows shown two lines are kept and
        // the counter reads +3, five less two.
        EXPECT_EQ(shown.last(), QStringLiteral("+%1").arg(all.size() - (shown.size() - 1)));
    } else {
        // With room for one row the count joins the day number: all four rentals are left out.
        EXPECT_EQ(shown.first(), QStringLiteral("5 +4"));
    }
}

TEST_F(MonthCarTest, UntickingACategoryRemovesItsLinesAndLeavesTheDayList) {
    frmMonthCar f;
    shown(f);
    f.BtnDays_Click(4);
    const QStringList before = rows(f);
    ASSERT_EQ(before.size(), 4);
    // Box 2 covers the rental starts only. click() emits the clicked signal as a user's click
    // does, which setChecked() would not.
    auto* box = f.findChild<QCheckBox*>(QStringLiteral("ChkView_2"));
    box->click();
    EXPECT_EQ(linesWith(f, QStringLiteral("【대 여 일】")), 0);
    EXPECT_EQ(linesWith(f, QStringLiteral("【반 납 일】")), 4);
    EXPECT_EQ(rows(f), before);
    // The next click on the day lists without it.
    f.BtnDays_Click(4);
    EXPECT_TRUE(rows(f).isEmpty());
    box->click();
    EXPECT_EQ(linesWith(f, QStringLiteral("【대 여 일】")), 4);
}

TEST_F(MonthCarTest, AnEventOpensItsRecordAndASaveThereRebuildsTheMonth) {
    QStringList opened;
    std::function<void()> carRefresh;
    // The openers come in the order customer, car, order; the order one gets only the key, without
    // a refresh or a parent.
    frmMonthCar::setOpeners({[&](int key, std::function<void()>, QWidget*) { opened << QStringLiteral("CUSTOM %1").arg(key); },
                             [&](int key, std::function<void()> refresh, QWidget*) {
                                 opened << QStringLiteral("CAR %1").arg(key);
                                 carRefresh = std::move(refresh);
                             },
                             [&](int key) { opened << QStringLiteral("ORDER %1").arg(key); }});
    frmMonthCar f;
    shown(f);
    // Nothing listed: "처리", F3 and a double-click do nothing.
    f.BtnFunc_Click(0);
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_TRUE(opened.isEmpty());

    f.BtnDays_Click(9);
    f.BtnFunc_Click(0);
    f.BtnDays_Click(4);
    QTest::keyClick(&f, Qt::Key_F3);
    f.BtnDays_Click(6);
    f.BtnFunc_Click(0);
    f.BtnDays_Click(19);
    f.BtnFunc_Click(0);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("CUSTOM %1").arg(kim), QStringLiteral("ORDER %1").arg(orders["0"]),
                                   QStringLiteral("ORDER %1").arg(orders["0"]), QStringLiteral("CAR %1").arg(carA)}));
    // The car saved with another insurance end: the cells are rebuilt and the day opened is read
    // again, its chosen row kept.
    ASSERT_EQ(rows(f).size(), 2);
    f.dayList()->setActiveCell(3, 2);
    f.fpSpread_Click(2);
    shopSql(QStringLiteral("UPDATE Car SET InSuEDt = '2026-02-25' WHERE CarID = ?"), {carA});
    // Car B changes too, so the refreshed list proves that the rows were read again and not merely
    // that car A's was dropped.
    shopSql(QStringLiteral("UPDATE Car SET InSuRemark = '월납' WHERE CarID = ?"), {carB});
    ASSERT_TRUE(carRefresh);
    carRefresh();
    EXPECT_EQ(lines(f, 20), (QStringList{QStringLiteral("20"), QStringLiteral("▣ 【차량보험】34나7890")}));
    EXPECT_EQ(lines(f, 25).value(1), QStringLiteral("▣ 【차량보험】12가3456 (아반떼)"));
    EXPECT_EQ(rows(f), QStringList{QStringLiteral("차량보험|34나7890|/2026-02-20/월납")});
    // Car B has moved from row 2 to row 1 with car A's row gone, and the labels still describe it.
    EXPECT_EQ(text(f, "PlContentSubject"), QStringLiteral("차량보험 - 34나7890"));
    EXPECT_FALSE(gBusy);
}

TEST_F(MonthCarTest, TheProgramsOpenersShowTheEditorsUnderTheirCaptions) {
    RegisterFeatureScreens();
    frmMonthCar f;
    shown(f);
    QStringList titles;
    // The script answers a modal dialog as it opens: here it notes the captions and rejects. The
    // customer and contract editors are fetched through their static accessors instead and closed
    // by the test.
    DialogScript script([&](QDialog& d) {
        titles << d.objectName() + QLatin1Char(' ') + d.windowTitle() + QLatin1Char(' ') +
                      d.findChild<QLabel*>(QStringLiteral("PLTitle"))->text();
        return int(QDialog::Rejected);
    });
    f.BtnDays_Click(19);
    f.BtnFunc_Click(0);
    EXPECT_EQ(titles, QStringList{QStringLiteral("dlgUpdateCar 차량 수정 ■ 차량 수정")});

    f.BtnDays_Click(9);
    f.BtnFunc_Click(0);
    dlgUpdateCustomer* customer = dlgUpdateCustomer::instance();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->windowTitle(), QStringLiteral("고객 수정"));
    EXPECT_EQ(customer->pFrm, QStringLiteral("Month"));
    EXPECT_EQ(customer->custCd(), kim);
    customer->close();

    f.BtnDays_Click(4);
    f.BtnFunc_Click(0);
    dlgUpdateOrderStep2* contract = dlgUpdateOrderStep2::existing();
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->windowTitle(), QStringLiteral("대여 상세보기"));
    EXPECT_EQ(contract->pFrm, QStringLiteral("Month"));
    EXPECT_EQ(contract->pStep, 1);
    contract->close();
}

TEST_F(MonthCarTest, WithoutTheReadRightTheCellsHoldNumbersOnly) {
    actAs(6, "011111");
    frmMonthCar f;
    shown(f);
    // Opening both fills the cells and lists today, yet the refusal comes once; a click on a day
    // is refused separately, which makes two.
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(linesWith(f, QStringLiteral("▣")), 0);
    EXPECT_EQ(lines(f, 10), QStringList{QStringLiteral("10")});
    f.BtnDays_Click(9);
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(rows(f).isEmpty());
    // The editors' refresh asks no right.
    f.SetAllMonthDate();
    EXPECT_EQ(linesWith(f, QStringLiteral("【고객보험】")), 2);
    EXPECT_FALSE(gBusy);
}

TEST_F(MonthCarTest, TheDayListGoesToExcelAndTheMonthPrintsAsOnePicture) {
    QTemporaryDir dir;
    int chosen = 0;
    // Answers in place of the folder dialog, which would block the test. The setters return the
    // previous hook, put back at the end; the URL opener is replaced likewise, so no viewer
    // starts.
    const FolderChooser oldChooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) {
        ++chosen;
        return dir.path();
    });
    const UrlOpener oldOpener = SetUrlOpener([](const QUrl&) { return true; });
    const QString pdf = dir.filePath(QStringLiteral("month.pdf"));
    int printers = 0;
    // Each call counts as one print attempt and hands over a printer that writes a PDF file, so
    // the result can be inspected without a device.
    frmMonthCar::setPrinterSource([&] {
        ++printers;
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    frmMonthCar f;
    f.resize(1200, 760);
    shown(f);
    // An empty list exports nothing.
    f.BtnFunc_Click(1);
    EXPECT_EQ(chosen, 0);
    f.BtnDays_Click(9);
    // F6 is the same export as function 1. The file name comes from the listed day, 2026-02-10,
    // and today's date.
    QTest::keyClick(&f, Qt::Key_F6);
    const QString file = dir.filePath(ExportFileName(QStringLiteral("2026-02-10"), QDate(2026, 2, 3)));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    SavedWorkbook book(file);
    const QByteArray sheet = book.part(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("김민준").toUtf8()));

    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_EQ(printers, 1);
    QProcess list;
    // pdfimages, from Poppler, has to be on the path; if it cannot start, waitForFinished returns
    // false and the assertion stops the test.
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(list.waitForFinished(20000));
    const QStringList out = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two heading lines, then one line per picture, all on page 1.
    ASSERT_EQ(out.size(), 3) << out.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(out[2].simplified().section(QLatin1Char(' '), 0, 0), QStringLiteral("1"));

    // Without the print right nothing is exported, previewed or printed.
    chosen = 0;
    printers = 0;
    actAs(6, "111110");
    msgs.clear();
    // A preview that opened in spite of the refusal would be closed and recorded here instead of
    // waiting for a user.
    DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
    f.BtnFunc_Click(1);
    f.BtnFunc_Click(2);
    f.BtnFunc_Click(4);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(printers, 0);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(msgs.count(), 3);
    SetFolderChooser(oldChooser);
    SetUrlOpener(oldOpener);
}

} // namespace
