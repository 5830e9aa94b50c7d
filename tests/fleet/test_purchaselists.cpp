// The cars on instalment and the cars paid in full against the real server: tabs, columns, totals,
// filters, the branch user, the rights and the two buttons.
#include "PurchaseListTestHelpers.h"
#include "DialogScript.h"
#include "SecondDesk.h"
#include "TestClock.h"

#include "core/lists/ListPager.h"
#include "core/app/WidgetTag.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/cars/CarFields.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/vehicles/ui/frmCarBuy.h"
#include "fleet/vehicles/ui/frmCarHarbu.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Opens the two purchase lists, frmCarHarbu for the cars on instalment and frmCarBuy for those
// paid in full, on rows written straight into the database, and compares tabs, grid columns and
// total panels with worked figures. A test first adds cars with harbuCar or addCar and payments
// with pay, and then shows a form, because the form reads its rows when it opens or searches.
// BuyType decides which list a car is on: '1' puts it on the instalment list, '0' on the other.
// Rows, rights or the branch in gAgentCd changed after that show up at the next search, tab change
// or countRows.
class PurchaseListTest : public PaidCarListTest {
protected:
    void SetUp() override {
        PaidCarListTest::SetUp();
        // Payments and dealers are cleared here as well as cars, so the totals and dealer names a
        // test reads come from its own rows.
        shopSql(QStringLiteral("DELETE FROM CarHarbu"));
        shopSql(QStringLiteral("DELETE FROM Company"));
    }
    void TearDown() override {
        // The cars go with the next set-up; their payments would hold them.
        shopSql(QStringLiteral("DELETE FROM CarHarbu"));
        PaidCarListTest::TearDown();
    }
    // A car on instalment from `start`, paying on `payDay`, term position `term` (-1 none).
    int harbuCar(const QString& no, const QString& start, int payDay, int term, qint64 principal, qint64 monthly,
                 int agent = 0) {
        // addCar makes an ordinary car; the update below turns it into one on instalment by
        // setting BuyType to '1' together with the terms.
        const int id = addCar(no, sonata, QStringLiteral("1"), agent);
        // An empty start and a negative term are bound as typed nulls, so the columns hold NULL
        // and not '' or -1. The term is a position and not a number of months: position 0 stands
        // for 12 months, 3 for 30.
        shopSql(QStringLiteral("UPDATE Car SET BuyType = '1', HarSDt = ?, BuyPayDay = ?, HarBuMonth = ?, "
                               "HarBuDeAmt = ?, BuyPayAmt = ? WHERE CarID = ?"),
                {start.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(start), payDay,
                 term < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(term), principal, monthly, id});
        return id;
    }
    // Enters payments numbered 1 to count, each with the same date and amount. The numbering
    // starts at 1 on every call, so a second call for the same car would repeat the numbers.
    void pay(int car, int count, qint64 amount = 500000) {
        for (int i = 1; i <= count; ++i)
            shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidAmt, RegDt) "
                                   "VALUES (?, '2026-01-10', ?, ?, now())"),
                    {car, i, amount});
    }
};

// With nType "DAY" the form has a tab for the whole list, one for the unpaid, and one for each pay
// day found among the cars; without it there is just the first.
TEST_F(PurchaseListTest, PayDayTabsListTheirDayAndSumTheMonthlyInstalments) {
    harbuCar(QStringLiteral("11가0005"), QStringLiteral("2026-01-05"), 5, 3, 30000000, 1000000);
    harbuCar(QStringLiteral("11가1005"), QStringLiteral("2025-11-05"), 5, 4, 36000000, 1100000);
    harbuCar(QStringLiteral("11가0025"), QStringLiteral("2026-02-25"), 25, 2, 24000000, 1200000);
    // This car is the one with pay day 10. Once its BuyType is '0' its row leaves the list, but
    // its day still gives a tab, which is what tab 3 checks below.
    const int paidOff = harbuCar(QStringLiteral("11가0010"), QStringLiteral("2024-01-10"), 10, 0, 12000000, 1000000);
    shopSql(QStringLiteral("UPDATE Car SET BuyType = '0' WHERE CarID = ?"), {paidOff});

    // Here nType is set as a Qt property, while later tests assign the member; both ways have to
    // reach the form before it is shown.
    frmCarHarbu f;
    f.setProperty("nType", QStringLiteral("DAY"));
    shown(f);
    EXPECT_EQ(captions(f), (QStringList{QStringLiteral("     전 체     "), QStringLiteral("      미 납     "),
                                        QStringLiteral("    05일 납입   "), QStringLiteral("    10일 납입   "),
                                        QStringLiteral("    25일 납입   ")}));
    // The whole list, the cars without a start first and then by start.
    EXPECT_EQ(column(f, 1), (QStringList{"11가1005", "11가0005", "11가0025"}));
    // 30,000,000 + 36,000,000 + 24,000,000 for the three cars still on instalment; the 12,000,000
    // of the paid-off car is not in the sum.
    EXPECT_EQ(panel(f, 0), QStringLiteral("할부총액 : 90,000,000 원"));
    EXPECT_EQ(panel(f, 3), QStringLiteral("월할부금 : 3,300,000 원"));
    // Tab 0 is the whole list and tab 1 the unpaid, so the pay days begin at 2, in rising order: 2
    // is the 5th, 3 the 10th, 4 the 25th.
    tab(f, 2);
    EXPECT_EQ(column(f, 1), (QStringList{"11가1005", "11가0005"}));
    // The panels sum the rows of the current tab: 1,000,000 + 1,100,000 for the two cars of the
    // 5th.
    EXPECT_EQ(panel(f, 3), QStringLiteral("월할부금 : 2,100,000 원"));
    tab(f, 3); // the paid-off car's day lists nothing
    EXPECT_TRUE(column(f, 1).isEmpty());
    EXPECT_EQ(panel(f, 0), QStringLiteral("할부총액 : 0 원"));

    frmCarHarbu plain;
    shown(plain);
    EXPECT_EQ(captions(plain), QStringList{QStringLiteral("     전 체     ")});
    EXPECT_EQ(column(plain, 1).size(), 3);
    // No payment has been entered, so what remains equals the sum of the principals.
    EXPECT_EQ(panel(plain, 2), QStringLiteral("잔여금액 : 90,000,000 원"));
}

TEST_F(PurchaseListTest, PaidAndRemainingFollowTheTermAndThePayments) {
    // Position 3 is 30 months. Seven payments of 1,000,000 leave 30 - 7 = 23 instalments and
    // 30,000,000 - 7,000,000 = 23,000,000.
    const int seven = harbuCar(QStringLiteral("11가0001"), QStringLiteral("2025-08-05"), 5, 3, 30000000, 1000000);
    pay(seven, 7, 1000000);
    harbuCar(QStringLiteral("11가0002"), QStringLiteral("2025-09-05"), 5, 9, 60000000, 1000000);
    // A car without a term counts as 60 months, yet the money it owes is its principal of
    // 10,000,000 and not 60 times the monthly amount.
    harbuCar(QStringLiteral("11가0003"), QStringLiteral("2025-10-05"), 5, -1, 10000000, 1000000);
    frmCarHarbu f;
    shown(f);
    ASSERT_EQ(column(f, 1), (QStringList{"11가0001", "11가0002", "11가0003"}));
    EXPECT_EQ(column(f, 5), (QStringList{"30", "60", "60"}));
    // A car without payments shows empty cells for count and sum, not a 0.
    EXPECT_EQ(column(f, 8), (QStringList{"7", "", ""}));
    EXPECT_EQ(column(f, 9), (QStringList{"7,000,000", "", ""}));
    // A new car without payments owes its whole term and principal.
    EXPECT_EQ(column(f, 10), (QStringList{"23", "60", "60"}));
    EXPECT_EQ(column(f, 11), (QStringList{"23,000,000", "60,000,000", "10,000,000"}));
    // The panels say what they sum: the money paid and what remains add up to the principals, in
    // either mode; the monthly instalments are a panel of their own.
    for (const char* mode : {"", "DAY"}) {
        // A new form for each mode, since nType has to be set before the form is shown.
        frmCarHarbu g;
        g.nType = QString::fromLatin1(mode);
        shown(g);
        // The four panels are compared as one list, so a failure prints them together. The
        // principals are 30, 60 and 10 million, 100 in all; 7 million paid leaves 93 million.
        EXPECT_EQ((QStringList{panel(g, 0), panel(g, 1), panel(g, 2), panel(g, 3)}),
                  (QStringList{QStringLiteral("할부총액 : 100,000,000 원"), QStringLiteral("납입금액 : 7,000,000 원"),
                               QStringLiteral("잔여금액 : 93,000,000 원"), QStringLiteral("월할부금 : 3,000,000 원")}))
            << mode;
    }
    EXPECT_EQ(GetCellText(f.grid(), 15, 1), QStringLiteral("본사"));
    // harbuCar stores a start but no end, so the period ends after the tilde.
    EXPECT_EQ(GetCellText(f.grid(), 12, 1), QStringLiteral("2025-08-05 ~ "));
}

// Asks the SQL functions directly and passes the day as a parameter, so the result does not depend
// on the clock. The months per term position are computed in SQL by orv_harbu_months and in C++ by
// HarBuMonths; the loop in the middle fails if one is changed without the other.
TEST_F(PurchaseListTest, InstalmentsDueCountPayDaysFromTheStartThroughToday) {
    // The term is again a position: 0 caps the count at 12, and a null term caps it at 60. For the
    // start 2026-01-20 with pay day 10, January's day has already passed, so 2/10 and 3/10 are the
    // two due by 3/15.
    const struct {
        const char* start;
        QVariant payDay;
        QVariant term;
        const char* today;
        int due;
    } cases[] = {
        {"2026-01-10", 10, 0, "2026-03-15", 3},  // 1/10, 2/10, 3/10
        {"2026-01-10", 10, 0, "2026-03-09", 2},  // the third is not due yet
        {"2026-01-10", 10, 0, "2026-03-10", 3},  // due on the day
        {"2026-01-20", 10, 0, "2026-03-15", 2},  // the first pay day after the start is 2/10
        {"2026-01-20", 0, 0, "2026-03-15", 2},   // no pay day: the start's day, 1/20 and 2/20
        {"2026-01-31", 31, 0, "2026-02-28", 2},  // a 31st falls on February's last day
        {"2026-01-31", 31, 0, "2026-02-27", 1},
        {"2020-01-05", 5, 0, "2026-03-15", 12},  // never more than the term
        {"2020-01-05", 5, QVariant(), "2026-03-15", 60},
        {"2026-04-01", 1, 0, "2026-03-15", 0},   // not started
        {"2026-02-30", 5, 0, "2026-03-15", 0},   // no such day
        {"", 5, 0, "2026-03-15", 0},
    };
    // The term's months as the vehicle record and the payment dialog count them.
    for (const QVariant& pos : {QVariant(QMetaType(QMetaType::Int)), QVariant(-1), QVariant(0), QVariant(3),
                                QVariant(7), QVariant(8), QVariant(9)})
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT dbo.orv_harbu_months(?)"), {pos}).toInt(), HarBuMonths(pos))
            << pos.toString().toStdString();
    for (const auto& c : cases) {
        // The table writes a missing start as an empty text; it is sent as a NULL of text type,
        // the same way harbuCar stores it.
        const QVariant start = *c.start ? QVariant(QString::fromLatin1(c.start)) : QVariant(QMetaType(QMetaType::QString));
        // A default QVariant carries no type, so a missing term is replaced by a null integer
        // before it is bound.
        const QVariant term = c.term.isValid() ? c.term : QVariant(QMetaType(QMetaType::Int));
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT dbo.orv_instalments_due(?, ?, ?, ?::date)"),
                             {start, c.payDay, term, QString::fromLatin1(c.today)})
                      .toInt(),
                  c.due)
            << c.start << " " << c.today;
    }
}

// The first two cars differ just in their payments: two leave a car behind and three do not, so
// three instalments are due on the test's day. That day therefore lies from 3/10 to 4/9, and the
// last car, started on 2/10, owes two and has paid none.
TEST_F(PurchaseListTest, TheUnpaidTabListsTheCarsBehindWithTheirInstalments) {
    const int behind = harbuCar(QStringLiteral("11가0001"), QStringLiteral("2026-01-10"), 10, 0, 12000000, 1000000);
    pay(behind, 2);
    const int upToDate = harbuCar(QStringLiteral("11가0002"), QStringLiteral("2026-01-10"), 10, 0, 12000000, 1000000);
    pay(upToDate, 3);
    harbuCar(QStringLiteral("11가0003"), QStringLiteral("2026-04-10"), 10, 0, 12000000, 1000000); // not started
    harbuCar(QStringLiteral("11가0004"), QStringLiteral("2026-02-10"), 10, 0, 12000000, 1000000); // none paid
    frmCarHarbu f;
    f.nType = QStringLiteral("DAY");
    shown(f);
    tab(f, 1);
    EXPECT_EQ(column(f, 1), (QStringList{"11가0001", "11가0004"}));
}

// The same range, 1 to 31 March, is applied first to the start of the instalments and then to the
// time of entry, which carries a time of day.
TEST_F(PurchaseListTest, DateKindsTakeWholeDaysAndTheBranchUserSeesOnlyTheBranch) {
    harbuCar(QStringLiteral("11가0331"), QStringLiteral("2026-03-31"), 5, 0, 1000, 100);
    harbuCar(QStringLiteral("11가0401"), QStringLiteral("2026-04-01"), 5, 0, 1000, 100);
    // Starts in January, so the first search must leave this car out; entered in March, so the
    // second must find it.
    const int late = harbuCar(QStringLiteral("11가0002"), QStringLiteral("2026-01-01"), 5, 0, 1000, 100, gimpo);
    // One minute before midnight on the last day of the range still counts, while the car entered
    // at 00:00 on 1 April does not. A comparison with the bare end date would lose this row.
    shopSql(QStringLiteral("UPDATE Car SET RegDt = '2026-03-31 23:59:00' WHERE CarID = ?"), {late});
    shopSql(QStringLiteral("UPDATE Car SET RegDt = '2026-04-01 00:00:00' WHERE CarNo = '11가0401'"));
    frmCarHarbu f;
    shown(f);
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2026, 3, 1));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2026, 3, 31));
    days->setCurrentIndex(1); // start of the instalments
    search(f);
    EXPECT_EQ(column(f, 1), QStringList{"11가0331"});
    days->setCurrentIndex(3); // entered
    search(f);
    // The first car's entry time is not set in this test, so membership is checked here and not
    // the whole column.
    EXPECT_TRUE(column(f, 1).contains(QStringLiteral("11가0002")));
    EXPECT_FALSE(column(f, 1).contains(QStringLiteral("11가0401")));
    days->setCurrentIndex(0);
    // The branch is read at each search: the form was opened for the head office, and the same
    // form now lists one branch.
    gAgentCd = gimpo;
    search(f);
    EXPECT_EQ(column(f, 1), QStringList{"11가0002"});
    EXPECT_EQ(GetCellText(f.grid(), 15, 1), QStringLiteral("김포공항점"));
}

TEST_F(PurchaseListTest, TheLastInstalmentPaidInFullTakesTheCarOffTheListAtTheRefresh) {
    const int car = harbuCar(QStringLiteral("12가3456"), QStringLiteral("2025-03-05"), 5, 0, 12000000, 1000000);
    // Position 0 is a term of 12, so after eleven payments the next one completes it.
    pay(car, 11);
    // The payment method is a code-list row; its key is needed for the tag of the method box in
    // the dialog.
    const int cash = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('03', '계좌이체') "
                                               "RETURNING BasicCd"))
                         .toInt();
    frmCarHarbu f;
    shown(f);
    QString name, caption, pFrm, key;
    // The script acts on the dialog while the button call below is still running. What it reads is
    // copied into locals and checked after that call has returned.
    DialogScript script([&](QDialog& d) {
        name = d.objectName();
        // If some other dialog opens, the cast gives null and the script rejects it; the check of
        // the name below then reports which one it was.
        auto* dlg = qobject_cast<CarPayDialog*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        caption = d.findChild<QLabel*>(QStringLiteral("PLCarNm"))->text();
        pFrm = dlg->pFrm;
        key = dlg->pHarCd;
        auto* method = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_3"));
        method->setText(QStringLiteral("계좌이체"));
        // The box shows the method's name and its tag carries the key, so both are set, as a
        // choice by hand would leave them.
        SetTag(method, QString::number(cash));
        dlg->BtnFunc_Click(0); // the twelfth of twelve: the question, answered Yes
        return d.result();
    });
    f.BtnFunc_Click(0);
    EXPECT_EQ(name, QStringLiteral("dlgUpdateHarPay"));
    EXPECT_EQ(caption, QStringLiteral("12가3456  (쏘나타)"));
    EXPECT_EQ(pFrm, QStringLiteral("frmCarHarbu"));
    EXPECT_EQ(key, QString::number(car));
    // The save has written the twelfth payment and also moved the car from '1' to '0'.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarHarbu WHERE CarID = ?"), {car}).toInt(), 12);
    // The open grid loses the row when the form reads its list again.
    f.countRows();
    EXPECT_TRUE(column(f, 1).isEmpty());
    // On an empty grid neither button opens anything.
    DialogScript none({});
    f.BtnFunc_Click(0);
    f.BtnFunc_Click(1);
    EXPECT_TRUE(none.opened().isEmpty());
    // And the paid-off car is on the list of the cars paid in full at its next search.
    frmCarBuy buy;
    shown(buy);
    EXPECT_EQ(column(buy, 1), QStringList{"12가3456"});
}

// The count and sum per car that the lists read follow every write of the payments, also two
// desks paying for one car at once.
TEST_F(PurchaseListTest, ThePaymentTotalsFollowEveryWriteAlsoOfTwoDesksAtOnce) {
    const int a = harbuCar(QStringLiteral("11가0001"), QStringLiteral("2025-03-05"), 5, 0, 12000000, 1000000);
    const int b = harbuCar(QStringLiteral("11가0002"), QStringLiteral("2025-03-05"), 5, 0, 12000000, 1000000);
    // Gives the stored totals as one text, "CarID:count:sum" in order of car. Rows with both
    // values at 0 are left out, because a car without payments has no group in the text it is
    // compared with.
    auto totals = [this](const char* table) {
        return shopScalar(QStringLiteral("SELECT string_agg(CarID || ':' || TCnt || ':' || TAmt, ',' ORDER BY CarID) "
                                         "FROM %1 WHERE TCnt <> 0 OR TAmt <> 0").arg(QLatin1String(table)))
            .toString();
    };
    // Builds the same text from the payment rows themselves. Without the coalesce, a car with
    // nothing but a NULL amount would have a NULL sum, its text would be NULL, and string_agg
    // would skip it.
    auto summed = [this](const char* table) {
        return shopScalar(QStringLiteral("SELECT string_agg(CarID || ':' || n || ':' || s, ',' ORDER BY CarID) FROM "
                                         "(SELECT CarID, count(*) AS n, coalesce(sum(PaidAmt), 0) AS s FROM %1 "
                                         "GROUP BY CarID) AS t").arg(QLatin1String(table)))
            .toString();
    };
    // After the next statements car a keeps payment 2 at 700,000, as 3 moved to b and 1 was
    // deleted. Car b has the NULL amount and the moved 1,000,000, so the texts read 1:700000 and
    // 2:1000000.
    pay(a, 3, 1000000);
    shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidAmt) VALUES (?, '2026-01-01', NULL)"), {b});
    shopSql(QStringLiteral("UPDATE CarHarbu SET PaidAmt = 700000 WHERE CarID = ? AND PaidCount = 2"), {a});
    shopSql(QStringLiteral("UPDATE CarHarbu SET CarID = ? WHERE CarID = ? AND PaidCount = 3"), {b, a});
    shopSql(QStringLiteral("DELETE FROM CarHarbu WHERE CarID = ? AND PaidCount = 1"), {a});
    EXPECT_EQ(totals("CarHarbuTotal"), summed("CarHarbu"));
    // The insurance payments keep their totals in a table of their own, which has to follow its
    // writes too.
    shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidAmt) VALUES (?, '2026-01-01', 250000)"), {a});
    EXPECT_EQ(totals("CarInSuTotal"), summed("CarInSu"));
    {
        // The other desk holds its payment uncommitted while this one enters another for the same
        // car. They are different payment rows, but both change that car's totals, so the second
        // has to wait; sawWaiter shows that the two did meet.
        SecondDesk desk(shopDb(),
                        {{QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidAmt) VALUES (?, '2026-02-01', 1000000)"),
                          {a}}},
                        SecondDesk::Then::Commit);
        shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidAmt) VALUES (?, '2026-02-02', 1000000)"), {a});
        desk.finish();
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        EXPECT_TRUE(desk.sawWaiter());
    }
    EXPECT_EQ(totals("CarHarbuTotal"), summed("CarHarbu"));
    frmCarHarbu f;
    shown(f);
    // Both desks' payments have arrived: car a has 1 + 2 = 3 payments and 700,000 + 2 × 1,000,000
    // = 2,700,000.
    EXPECT_EQ(column(f, 8), (QStringList{"3", "2"}));
    EXPECT_EQ(column(f, 9), (QStringList{"2,700,000", "1,000,000"}));
}

TEST_F(PurchaseListTest, TheVehicleButtonOpensTheCarForAnEdit) {
    harbuCar(QStringLiteral("12가3456"), QStringLiteral("2025-03-05"), 5, 0, 12000000, 1000000);
    frmCarHarbu f;
    shown(f);
    QString title, panelTitle, pFrm;
    // Rejecting the dialog ends the button call without saving; its texts are copied first,
    // because they are compared after the call.
    DialogScript script([&](QDialog& d) {
        title = d.windowTitle();
        if (auto* p = d.findChild<QLabel*>(QStringLiteral("PLTitle")))
            panelTitle = p->text();
        if (auto* car = qobject_cast<dlgUpdateCar*>(&d))
            pFrm = car->pFrm;
        return int(QDialog::Rejected);
    });
    f.BtnFunc_Click(1);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateCar")});
    EXPECT_EQ(title, QStringLiteral("차량 수정"));
    EXPECT_EQ(panelTitle, QStringLiteral("■ 차량 수정"));
    // The vehicle dialog gets "CarHarbu", while the payment dialog gets "frmCarHarbu" from the
    // same form; the two texts are not interchangeable.
    EXPECT_EQ(pFrm, QStringLiteral("CarHarbu"));
}

TEST_F(PurchaseListTest, WithoutTheSummaryRightTheRowsShowAndTheTotalsHide) {
    harbuCar(QStringLiteral("12가3456"), QStringLiteral("2025-03-05"), 5, 0, 12000000, 1000000);
    // The first car goes to the paid-in-full list and the second stays on instalment, so each form
    // has one row to show.
    shopSql(QStringLiteral("UPDATE Car SET BuyType = '0' WHERE CarNo = '12가3456'"));
    harbuCar(QStringLiteral("12가0001"), QStringLiteral("2025-03-05"), 5, 0, 12000000, 1000000);
    staff("B0005", QStringLiteral("1000000"));
    QStringList status;
    // The sink writes into the local list, so it is taken off again below, before that list goes
    // out of scope.
    SetStatusSink([&](const QString& line) { status << line; });
    frmCarHarbu f;
    shown(f);
    EXPECT_EQ(column(f, 1), QStringList{"12가0001"});
    EXPECT_TRUE(status.isEmpty()) << status.join(QLatin1Char('\n')).toStdString(); // the line keeps its text
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->isHidden()) << i;
    frmCarBuy buy;
    shown(buy);
    EXPECT_EQ(column(buy, 1), QStringList{"12가3456"});
    // isHidden asks whether the label itself was hidden, so the answer does not depend on its
    // window.
    EXPECT_TRUE(buy.findChild<QLabel*>(QStringLiteral("PlMain_0"))->isHidden());
    // The paid-in-full list still tells its rows on the status line.
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("[ 완납차량현황 ]"))) << status.last().toStdString();
    SetStatusSink({});
    // Without the insert right the pay button opens nothing.
    DialogScript script({});
    f.BtnFunc_Click(0);
    EXPECT_TRUE(script.opened().isEmpty());
}

TEST_F(PurchaseListTest, BadInputFindsRowsOrNoneWithoutAnError) {
    // The car number holds a quote, a percent sign and an underscore, which have a meaning in SQL
    // text or in a LIKE pattern.
    const int odd = harbuCar(QStringLiteral("11가'%_"), QStringLiteral("2026-01-10"), 0, 0, 1000, 100);
    harbuCar(QStringLiteral("11가0031"), QStringLiteral("2026-01-31"), 31, 0, 1000, 100);
    // A car without a branch has to stay on the list; an inner join to the branches would drop it.
    shopSql(QStringLiteral("UPDATE Car SET AgentCd = NULL WHERE CarID = ?"), {odd});
    shopSql(QStringLiteral("UPDATE Agent SET AgentNm = 'A&B점' WHERE AgentCd = ?"), {jeju});
    frmCarHarbu f;
    f.nType = QStringLiteral("DAY");
    shown(f);
    EXPECT_EQ(captions(f).last(), QStringLiteral("    31일 납입   "));
    // As wildcards, % and _ would find both cars; taken literally they find just the odd one.
    // Three spaces count as no search text and list both.
    const struct {
        QString text;
        QStringList found;
    } cases[] = {{QStringLiteral("'"), {"11가'%_"}},
                 {QStringLiteral("%"), {"11가'%_"}},
                 {QStringLiteral("_"), {"11가'%_"}},
                 {QString(100, QLatin1Char('x')), {}},
                 {QStringLiteral("   "), {"11가'%_", "11가0031"}}};
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    for (const auto& c : cases) {
        text->setText(c.text);
        search(f);
        EXPECT_EQ(column(f, 1), c.found) << c.text.toStdString();
    }
    text->clear();
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(1);
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2026, 3, 1));
    // The range now ends before it starts; that gives an empty list and no message.
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2026, 1, 1));
    search(f);
    EXPECT_TRUE(column(f, 1).isEmpty());
    frmCarBuy buy;
    shown(buy);
    EXPECT_TRUE(captions(buy).contains(QStringLiteral("    A&&B점   "))); // shown as "A&B점"
    // The tab is looked up by its caption, since its position depends on the branches in the
    // table. The ampersand is doubled there because Qt takes a single one as the mark of a
    // shortcut key.
    tab(buy, int(captions(buy).indexOf(QStringLiteral("    A&&B점   "))));
    EXPECT_TRUE(column(buy, 1).isEmpty());
    EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
}

TEST_F(PurchaseListTest, ThePaidInFullListHasEveryBranchTabAndThePurchaseColumns) {
    // A stopped branch without cars still gets its tab, the last one here.
    shopSql(QStringLiteral("UPDATE Agent SET AgStatus = '1' WHERE AgentCd = ?"), {jeju}); // stopped, no cars
    const int dealer = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm) VALUES ('현대자동차 강서대리점') "
                                                 "RETURNING CorpCd"))
                           .toInt();
    const int head = addCar(QStringLiteral("11가0001"), sonata);
    const int branch = addCar(QStringLiteral("11가0002"), bmw, QStringLiteral("1"), gimpo);
    const int undated = addCar(QStringLiteral("11가0003"), k5);
    const int onCredit = addCar(QStringLiteral("11가0004"), k5);
    shopSql(QStringLiteral("UPDATE Car SET BuyDt = '2026-02-01', CarBuyAgent = ?, ChangeType = 1, FuelType = 1, "
                           "BuyAmt = 25000000 WHERE CarID = ?"),
            {dealer, head});
    shopSql(QStringLiteral("UPDATE Car SET BuyDt = '2026-03-01' WHERE CarID = ?"), {branch});
    // The fourth car has no purchase date either, but it is on instalment and so has to be missing
    // from the column below.
    shopSql(QStringLiteral("UPDATE Car SET BuyType = '1' WHERE CarID = ?"), {onCredit});
    Q_UNUSED(undated)
    frmCarBuy f;
    shown(f);
    EXPECT_EQ(captions(f), (QStringList{QStringLiteral("     전 체     "), QStringLiteral("     본 사     "),
                                        QStringLiteral("    김포공항점   "), QStringLiteral("    제주점   ")}));
    // The latest purchase first, a car without one last; never a car on instalment.
    EXPECT_EQ(column(f, 1), (QStringList{"11가0002", "11가0001", "11가0003"}));
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 3 대"));
    // The cell is addressed by column and then row. Row 2 is the head office's Sonata, as the
    // branch car bought a month later stands above it.
    EXPECT_EQ(GetCellText(f.grid(), 3, 2), QStringLiteral("국산/일반"));
    EXPECT_EQ(GetCellText(f.grid(), 3, 1), QStringLiteral("수입/일반"));
    EXPECT_EQ(GetCellText(f.grid(), 7, 1), QStringLiteral("김포공항점"));
    EXPECT_EQ(GetCellText(f.grid(), 18, 2), QStringLiteral("완납"));
    EXPECT_EQ(GetCellText(f.grid(), 19, 2), QStringLiteral("현대자동차 강서대리점"));
    EXPECT_EQ(GetCellText(f.grid(), 21, 2), QStringLiteral("25,000,000"));
    // Transmission and fuel are system codes, not code-list entries.
    EXPECT_EQ(GetCellText(f.grid(), 9, 2), QStringLiteral("수동"));
    EXPECT_EQ(GetCellText(f.grid(), 10, 2), QStringLiteral("경유"));
    tab(f, 1);
    EXPECT_EQ(column(f, 1), (QStringList{"11가0001", "11가0003"}));
    tab(f, 2);
    EXPECT_EQ(column(f, 1), QStringList{"11가0002"});
    tab(f, 3);
    EXPECT_TRUE(column(f, 1).isEmpty());
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 0 대"));
    // A branch user: the own cars on the all tab, nothing on the head office's.
    gAgentCd = gimpo;
    // Changing the tab searches again, so the form picks up the new gAgentCd without being
    // reopened.
    tab(f, 0);
    EXPECT_EQ(column(f, 1), QStringList{"11가0002"});
    // Tab and branch both narrow the list, and no car belongs to the head office and to this
    // branch at once.
    tab(f, 1);
    EXPECT_TRUE(column(f, 1).isEmpty());
}

} // namespace
