// The car picker against the real server: the free-car rule on the period index, the car mode's
// write into a contract window, the model mode's write into the vehicle record, and the cars tabs
// of the model and branch editors.
#include "CarListTestHelpers.h"
#include "DialogScript.h"

#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/app/WidgetTag.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/vehicles/CarPickTarget.h"
#include "fleet/vehicles/ui/dlgCarSelect.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/models/ui/dlgUpdateCarCode.h"
#include "office/ui/dlgUpdateAgent.h"
#include "wiring/FeatureScreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// A stand-in for the contract window: its period fields and what the picker wrote.
class ContractWindow : public QDialog, public CarPickTarget {
public:
    // Set by the test before the picker's Form_Activate, which asks for it through pickPeriod. The
    // picker gets a copy, so it can't alter the window's own fields.
    RentPeriodText period;
    PickedCarRow picked;
    QString branch, damagedModel, damagedKey;
    // The car id handed over for pricing; 0 means the picker never asked for a new price.
    int priced = 0;
    RentPeriodText pickPeriod() const override { return period; }
    void setPickedCar(const PickedCarRow& car) override { picked = car; }
    void selectPickedCarBranch(const QString& agentCd) override { branch = agentCd; }
    void SetRentAmtChange(int nCarID, const QString&) override { priced = nCarID; }
    void setDamagedCarModel(const QString& name, const QString& key) override {
        damagedModel = name;
        damagedKey = key;
    }
};

// Cuts fixed positions out of "yyyy-MM-dd HH:mm", so months, days and hours need two digits.
// "2024-05-10 10:00" as the start gives "2024-05-10", "10시" and "00". The unit is added to the
// start hour and the end minute alone, so the reader meets texts both with and without it.
RentPeriodText periodOf(const QString& from, const QString& to) {
    return {from.left(10), from.mid(11, 2) + QStringLiteral("시"), from.mid(14, 2), to.left(10),
            to.mid(11, 2), to.mid(14, 2) + QStringLiteral("분")};
}

class CarSelectTest : public CarListTest {
protected:
    // Returns the top-level nodes in display order, so comparing the list checks the sorting as
    // well as the content.
    static QStringList nodes(dlgCarSelect& d) {
        QStringList out;
        auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("TreeView"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0);
        return out;
    }
    // The cars free over the period, through the picker's own query.
    QStringList freeCars(const RentPeriodText& t) {
        // Takes the branch from gAgentCd at the time of the call, so a test can change the user's
        // branch between two calls and see the list change.
        CarPickFilter f;
        f.carMode = true;
        f.agentCd = gAgentCd;
        f.period = ReadRentPeriod(t);
        DbRecordset rows;
        // These checks are EXPECT because ASSERT can't be used in a function that returns a value,
        // and because CloseDB must still run after a failed read.
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadCarPickList(f, &rows));
        CloseDB();
        QStringList out;
        for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
            out << rows.text(u"CarNo");
        return out;
    }
};

TEST_F(CarSelectTest, TheFreeCarRuleToTheMinute) {
    // Both ends count as part of the period. An order that ends at 10:00 on the 10th or starts at
    // 18:00 on the 12th still blocks the car, while one minute further away frees it.
    const QString from = QStringLiteral("2024-05-10 10:00"), to = QStringLiteral("2024-05-12 18:00");
    struct Case {
        const char* what;
        const char* status;
        const char* start;
        const char* end; // "" none
        const char* sg;
        // True when the order must keep the car out of the list of free cars.
        bool hides;
    };
    // Status decides first: 1, 3, 4, 5 and 9 leave the car free even when the dates overlap.
    // Status 0 blocks by overlap, so a booking of 8 to 9 May is no obstacle. Status 2 with a past
    // end blocks whatever its dates, since the car has not come back. Without an end, the start
    // alone counts: 18:00 on the 12th blocks, 18:01 does not. An hour of 25 voids a reservation's
    // span but does not bring back a car that is out.
    const Case cases[] = {
        {"ends exactly at the start", "0", "2024-05-09 09:00", "2024-05-10 10:00", "0", true},
        {"ends a minute earlier", "0", "2024-05-09 09:00", "2024-05-10 09:59", "0", false},
        {"starts exactly at the end", "0", "2024-05-12 18:00", "2024-05-13 09:00", "0", true},
        {"starts a minute later", "0", "2024-05-12 18:01", "2024-05-13 09:00", "0", false},
        {"out and overdue, starting a minute later", "2", "2024-05-12 18:01", "2024-05-13 09:00", "0", true},
        {"lies inside", "2", "2024-05-11 09:00", "2024-05-11 18:00", "0", true},
        {"covers it", "0", "2024-05-01 09:00", "2024-05-20 09:00", "0", true},
        {"open replacement out", "2", "2023-01-01 09:00", "", "1", true},
        {"open replacement reserved", "0", "2023-01-01 09:00", "", "1", true},
        {"replacement with an end, never returned", "2", "2023-01-01 09:00", "2023-01-05 09:00", "1", true},
        {"replacement with an end, returned", "3", "2023-01-01 09:00", "2023-01-05 09:00", "1", false},
        {"out and overdue since the day before", "2", "2024-05-08 09:00", "2024-05-09 09:00", "0", true},
        {"reserved for the day before, never dispatched", "0", "2024-05-08 09:00", "2024-05-09 09:00", "0", false},
        {"open end starting inside", "0", "2024-05-11 09:00", "", "0", true},
        {"open end starting at the start", "2", "2024-05-10 10:00", "", "0", true},
        {"open end out since last month", "2", "2024-04-10 09:00", "", "3", true},
        {"open end reserved from a minute before", "0", "2024-05-10 09:59", "", "0", true},
        {"open end whose end forms no time", "2", "2024-04-10 09:00", "2024-05-20 25:00", "3", true},
        {"open end starting exactly at the end", "0", "2024-05-12 18:00", "", "0", true},
        {"open end starting a minute after the end", "2", "2024-05-12 18:01", "", "0", false},
        {"open end cancelled", "1", "2024-04-10 09:00", "", "0", false},
        {"open end returned", "3", "2024-04-10 09:00", "", "0", false},
        {"known by its end only, before the start", "0", "", "2024-05-09 10:00", "0", false},
        {"known by its end only, inside", "0", "", "2024-05-11 10:00", "0", true},
        {"cancelled reservation", "1", "2024-05-11 09:00", "2024-05-11 18:00", "0", false},
        {"returned", "3", "2024-05-11 09:00", "2024-05-11 18:00", "0", false},
        {"completed", "4", "2024-05-11 09:00", "2024-05-11 18:00", "0", false},
        {"rental cancelled", "5", "2024-05-11 09:00", "2024-05-11 18:00", "0", false},
        {"temporary", "9", "2024-05-11 09:00", "2024-05-11 18:00", "0", false},
        {"out with an hour of 25: out all the same", "2", "2024-05-11 25:00", "2024-05-11 26:00", "0", true},
        {"reserved with an hour of 25", "0", "2024-05-11 25:00", "2024-05-11 26:00", "0", false},
    };
    // The one car in play, so an empty list means that it was hidden and a filled one that it was
    // offered.
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its order to be the sole one; an order left from the case before could
        // hide the car and mask a wrong result.
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        addOrder(car, QLatin1String(c.status), QLatin1String(c.start), QLatin1String(c.end),
                 QLatin1String(c.sg));
        EXPECT_EQ(freeCars(periodOf(from, to)).isEmpty(), c.hides);
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CarSelectTest, TheContractLeftOutNeverBlocksItsOwnCar) {
    const RentPeriod asked =
        ReadRentPeriod(periodOf(QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-12 18:00")));
    // Tells whether the rule finds a busy car at all. That is enough here, because one car and one
    // order exist at a time. An order id of 0 leaves nothing out.
    auto busy = [&](int order, bool wholly) {
        BusyCarRule rule{asked};
        rule.excludeOrderId = order;
        rule.excludeWholly = wholly;
        QVariantList params;
        const QString sql = BusyCarsSql(rule, &params);
        return shopSql(sql, params).next();
    };
    const struct {
        const char* what;
        const char* status;
        const char* start;
        const char* end;
        const char* sg;
        bool leftOut, wholly; // busy when left out, plainly and wholly
    } cases[] = {
        {"a reservation over the period", "0", "2024-05-09 10:00", "2024-05-11 10:00", "0", false, false},
        {"an open-ended rental out", "2", "2024-04-01 10:00", "", "3", false, false},
        // The contract window's own open replacement still blocks; the save replacing it does not.
        {"an insurance replacement out without an end", "2", "2024-04-01 10:00", "", "1", true, false},
    };
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        const int order = addOrder(car, QLatin1String(c.status), QLatin1String(c.start), QLatin1String(c.end),
                                   QLatin1String(c.sg));
        // First the order must block when nothing is left out; otherwise the exclusions below
        // would prove nothing.
        EXPECT_TRUE(busy(0, false));
        EXPECT_EQ(busy(order, false), c.leftOut);
        // The replacement without an end is the row where the two exclusions differ: left out
        // plainly it still blocks, left out wholly it does not.
        EXPECT_EQ(busy(order, true), c.wholly);
        // No order has this id, as the table holds a single row. Excluding a different contract,
        // even wholly, must not free the car.
        EXPECT_TRUE(busy(order + 1, true));
    }
}

TEST_F(CarSelectTest, WithoutAWholePeriodOnlyCarsOutNowAreHidden) {
    const int out = addCar(QStringLiteral("11가1111"), sonata);
    const int booked = addCar(QStringLiteral("22나2222"), sonata);
    addCar(QStringLiteral("33다3333"), sonata, QStringLiteral("2")); // under repair: never listed
    // Out since 2020 and not returned, so this car is held both with and without a whole period.
    addOrder(out, QStringLiteral("2"), QStringLiteral("2020-01-01 09:00"),
             QStringLiteral("2020-01-02 09:00"));
    // Overlaps the asked period from 10:00 on 10 May to 09:00 on 11 May, but the car has not left
    // yet.
    addOrder(booked, QStringLiteral("0"), QStringLiteral("2024-05-10 09:00"),
             QStringLiteral("2024-05-11 09:00"));
    RentPeriodText t = periodOf(QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-12 18:00"));
    // One empty part makes the period incomplete, and overlaps can't be judged. The list then
    // drops the car that is out and keeps the booked one, although its booking falls on the same
    // days.
    t.eMin.clear();
    EXPECT_EQ(freeCars(t), QStringList{"22나2222"});
    // With the whole period the old rental, never returned, still holds its car; the reservation
    // holds its own by its overlap.
    EXPECT_TRUE(freeCars(periodOf(QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-12 18:00"))).isEmpty());
    // Once returned, the first car is offered for the whole period, while the second is still held
    // by its booking.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '3' WHERE CarID = ?"), {out});
    EXPECT_EQ(freeCars(periodOf(QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-12 18:00"))),
              QStringList{"11가1111"});
    // A branch user sees only the own branch's cars.
    const int branchCar = addCar(QStringLiteral("44라4444"), k5, QStringLiteral("1"), gimpo);
    Q_UNUSED(branchCar);
    // The period text is still the incomplete one, under which both earlier cars would qualify by
    // now. Their absence comes from the branch filter alone.
    gAgentCd = gimpo;
    EXPECT_EQ(freeCars(t), QStringList{"44라4444"});
}

TEST_F(CarSelectTest, PeriodTextsThatFormNoTimeAreInvalidAndReversedOnesSpan) {
    struct Case {
        RentPeriodText t;
        RentPeriod::Kind kind;
    };
    // A unit after the number is accepted, as in "10시". Hour 25, 30 February and minute 61 are
    // texts that form no time and give Invalid. An empty part gives Incomplete, but a single blank
    // is not empty and counts as Invalid.
    const Case cases[] = {
        {{"2024-05-10", "10시", "00분", "2024-05-12", "18", "00"}, RentPeriod::Full},
        {{"2024-05-10", "25", "00", "2024-05-12", "18", "00"}, RentPeriod::Invalid},
        {{"2024-02-30", "10", "00", "2024-05-12", "18", "00"}, RentPeriod::Invalid},
        {{"2024-05-10", "10", "00", "2024-05-12", "18", "61"}, RentPeriod::Invalid},
        {{"2024-05-10", "10", "00", "2024-05-12", "", "00"}, RentPeriod::Incomplete},
        {{"2024-05-10", " ", "00", "2024-05-12", "18", "00"}, RentPeriod::Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadRentPeriod(c.t).kind, c.kind) << c.t.sDt.toStdString() << c.t.sTime.toStdString();
    // Start and end are swapped when reversed: the 12th at 18:00 to the 10th at 10:00 becomes a
    // full period that begins on the 10th.
    const RentPeriod reversed = ReadRentPeriod({"2024-05-12", "18", "00", "2024-05-10", "10", "00"});
    EXPECT_EQ(reversed.kind, RentPeriod::Full);
    EXPECT_EQ(reversed.from, QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
}

TEST_F(CarSelectTest, TheSearchUsesThePeriodIndex) {
    QVariantList params;
    const QString busy =
        BusyCarsSql(BusyCarRule{ReadRentPeriod(
                        periodOf(QStringLiteral("2024-05-01 00:00"), QStringLiteral("2024-05-31 23:59")))},
                    &params);
    QString sql = busy;
    // Fills the first remaining question mark on each pass, so the parameters must come in
    // placeholder order. A value that itself held a question mark or a quote would break the
    // statement; the dates used here hold neither.
    for (const QVariant& p : params)
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + p.toString() + QLatin1Char('\''));
    // PostgreSQL would normally read such small tables from end to end. The setting makes that
    // costly rather than impossible, so a sequential scan left in the plan means that no index
    // could serve that step.
    shopSql(QStringLiteral("SET enable_seqscan = off"));
    QSqlQuery plan = shopSql(QStringLiteral("EXPLAIN ") + sql);
    QString text;
    while (plan.next())
        text += plan.value(0).toString() + QLatin1Char('\n');
    // The setting belongs to the session, so it is put back before other queries run on this
    // connection.
    shopSql(QStringLiteral("RESET enable_seqscan"));
    // The holds by their span, contracts without an end and rentals out included.
    EXPECT_TRUE(text.contains(QStringLiteral("rentorder_carhold"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Seq Scan"))) << text.toStdString();
}

TEST_F(CarSelectTest, CarModeWritesTheFreeCarIntoTheContractWindow) {
    const int car = addCar(QStringLiteral("12가3456"), sonata, QStringLiteral("1"), gimpo);
    const int busy = addCar(QStringLiteral("98하7654"), k5);
    // Ends exactly when the asked period starts, which still counts as an overlap, so this car
    // appears only when the full list is asked for.
    addOrder(busy, QStringLiteral("2"), QStringLiteral("2024-05-09 09:00"),
             QStringLiteral("2024-05-10 10:00"));
    // Edge values for the copy into the window: a missing fuel type must arrive as an empty name,
    // and the remark must arrive without its surrounding blanks.
    shopSql(
        QStringLiteral("UPDATE Car SET ChangeType = 0, FuelType = NULL, InSuRemark = ' 26세 ', Mile = 12345 "
                       "WHERE CarID = ?"),
        {car});
    ContractWindow w;
    w.period = periodOf(QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-12 18:00"));
    // A global switch, under which the window is also told the car's branch. The rollback restores
    // the old value even if the test leaves early.
    QScopedValueRollback<bool> sw(gInstall.pickedCarSetsBranch, true);
    dlgCarSelect d(&w);
    // The tag "Rent" puts the picker into car mode, so it has to be set before Form_Activate fills
    // the list. Without it the picker lists models.
    SetTag(d.findChild<QLabel*>(QStringLiteral("PLTitle")), QStringLiteral("Rent"));
    d.Form_Activate();
    EXPECT_EQ(nodes(d), QStringList{"쏘나타 (12가3456)"});
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("PlCount"))->text(),
              QStringLiteral("※ 1건이 검색되었습니다."));
    // Ticked, the box adds the busy car, and K5 sorts ahead of 쏘나타. It is unticked again below so
    // that the free car is the sole row when F2 takes one.
    d.findChild<QCheckBox*>(QStringLiteral("ChkFullCar"))->click();
    EXPECT_EQ(nodes(d), (QStringList{"K5 (98하7654)", "쏘나타 (12가3456)"}));
    d.findChild<QCheckBox*>(QStringLiteral("ChkFullCar"))->click();
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(w.picked.carId, car);
    EXPECT_EQ(w.picked.carNo, QStringLiteral("12가3456"));
    EXPECT_EQ(w.picked.carSubId, QString::number(sonata));
    EXPECT_EQ(w.picked.carSubNm, QStringLiteral("쏘나타"));
    EXPECT_EQ(w.picked.carTypeNm, QStringLiteral("중형"));
    EXPECT_EQ(w.picked.inSuRemark, QStringLiteral("26세"));
    EXPECT_EQ(w.picked.mile, 12345);
    EXPECT_TRUE(w.picked.fuelTypeNm.isEmpty());
    EXPECT_EQ(w.branch, QString::number(gimpo));
    EXPECT_EQ(w.priced, car);
}

TEST_F(CarSelectTest, ABadPeriodGivesAMessageAndAnEmptyList) {
    addCar(QStringLiteral("12가3456"), sonata);
    ContractWindow w;
    // Hour 25 forms no time, so the period is invalid. Nothing may be listed then, although the
    // car itself has no orders.
    w.period = periodOf(QStringLiteral("2024-05-10 25:00"), QStringLiteral("2024-05-12 18:00"));
    dlgCarSelect d(&w);
    SetTag(d.findChild<QLabel*>(QStringLiteral("PLTitle")), QStringLiteral("Rent"));
    d.Form_Activate();
    // ASSERT, because last() below needs a captured message to read.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량선택"));
    EXPECT_TRUE(nodes(d).isEmpty());
    // With no row to take, the button must leave the window's picked car untouched, at id 0.
    d.BtnFunc_Click(0);
    EXPECT_EQ(w.picked.carId, 0);
}

TEST_F(CarSelectTest, ModelModeWritesTheModelAndItsClassIntoTheRecord) {
    dlgUpdateCar record(true);
    {
        dlgCarSelect d(&record);
        d.Form_Activate();
        EXPECT_EQ(nodes(d), (QStringList{"BMW X3", "K5", "쏘나타"}));
        // The picker is not shown in this test, so isVisible would be false for any child.
        // isVisibleTo asks whether the box would appear if the picker were shown, which tests the
        // hiding itself.
        EXPECT_FALSE(d.findChild<QComboBox*>(QStringLiteral("CBAgent"))->isVisibleTo(&d));
        d.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("쏘나"));
        QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("TxtSerch")), Qt::Key_Return);
        EXPECT_EQ(nodes(d), QStringList{"쏘나타"});
        d.BtnFunc_Click(0);
    }
    auto* cls = record.findChild<QLineEdit*>(QStringLiteral("txtUpdateCar_0"));
    auto* model = record.findChild<QLineEdit*>(QStringLiteral("txtUpdateCar_1"));
    EXPECT_EQ(cls->text(), QStringLiteral("중형"));
    // The record needs the keys as well as the names: the class key goes into the first box's tag
    // and the model key into the second's.
    EXPECT_EQ(GetTag(cls), QString::number(mid));
    EXPECT_EQ(model->text(), QStringLiteral("쏘나타"));
    EXPECT_EQ(GetTag(model), QString::number(sonata));
}

TEST_F(CarSelectTest, AnotherCallerKeyOrNoRowWritesNothingAndTheModeEndsWithThePicker) {
    dlgUpdateCar record(true);
    auto* model = record.findChild<QLineEdit*>(QStringLiteral("txtUpdateCar_1"));
    {
        dlgCarSelect d(&record);
        // A key the picker does not act on. A model is listed and taken, so the dialog closes as
        // accepted, but nothing reaches the record.
        d.nFrm = QStringLiteral("XX");
        d.Form_Activate();
        d.BtnFunc_Click(0);
        EXPECT_EQ(d.result(), int(QDialog::Accepted)); // closed
        EXPECT_TRUE(model->text().isEmpty());
    }
    {
        dlgCarSelect d(&record);
        d.Form_Activate();
        d.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("없는 차종"));
        QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("TxtSerch")), Qt::Key_Return);
        EXPECT_TRUE(nodes(d).isEmpty());
        QTest::keyClick(&d, Qt::Key_F2);
        // Sent by hand with a null item, as no row is left to click. The handler must cope with
        // null, write nothing and leave the picker open.
        emit d.findChild<QTreeWidget*>(QStringLiteral("TreeView"))->itemDoubleClicked(nullptr, 0);
        EXPECT_TRUE(model->text().isEmpty());
        EXPECT_NE(d.result(), int(QDialog::Accepted));
    }
    // The contract window's damaged-car model ("SG"), then a new picker is in model mode again.
    ContractWindow w;
    {
        dlgCarSelect d(&w);
        // Set before Form_Activate. The first model in the list, BMW X3, is current without a
        // click, so the button hands its name and key to setDamagedCarModel.
        d.nFrm = QStringLiteral("SG");
        d.Form_Activate();
        d.BtnFunc_Click(0);
        EXPECT_EQ(w.damagedModel, QStringLiteral("BMW X3"));
        EXPECT_EQ(w.damagedKey, QString::number(bmw));
    }
    {
        // Here the record opens its picker itself. Car mode off and an empty nFrm show that the
        // "SG" of the picker before was not carried over.
        DialogScript script([&](QDialog& dlg) {
            auto& picker = static_cast<dlgCarSelect&>(dlg);
            EXPECT_FALSE(picker.carMode());
            EXPECT_TRUE(picker.nFrm.isEmpty());
            picker.Form_Activate();
            picker.BtnFunc_Click(0);
            return int(QDialog::Accepted);
        });
        record.BtnCarSelect_Click();
        EXPECT_EQ(script.opened(), QStringList{"dlgCarSelect"});
    }
    EXPECT_EQ(model->text(), QStringLiteral("BMW X3"));
}

TEST_F(CarSelectTest, CarsTabsNameTheLatestContractAsTheVehicleListDoes) {
    const int a = addCar(QStringLiteral("11가1111"), sonata, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("22나2222"), sonata, QStringLiteral("2"), gimpo);
    addCar(QStringLiteral("33다3333"), k5, QStringLiteral("1"), jeju);
    addOrder(a, QStringLiteral("2"), QStringLiteral("2024-05-01 09:00"), QStringLiteral("2024-06-01 09:00"));
    // Added after the rental but with earlier dates and cancelled. If the tab went by the order of
    // entry, the car would not read as out.
    addOrder(a, QStringLiteral("1"), QStringLiteral("2024-01-01 09:00"), QStringLiteral("2024-01-02 09:00"));
    dlgUpdateCarCode m(false);
    ASSERT_TRUE(m.Sp_GetCarCode(sonata));
    // Brings the cars tab to the front before its grid is read.
    m.findChild<QTabWidget*>()->setCurrentIndex(1);
    SpreadGrid* g = m.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    // Both cars of this model are listed, including the one whose status of 2 keeps it out of the
    // picker. The K5 must be missing.
    ASSERT_EQ(g->sheet()->maxRows(), 2);
    EXPECT_EQ(GetCellText(g, 1, 1), QStringLiteral("11가1111"));
    // The rental out, ending last, before a booking of an earlier day taken later and cancelled.
    EXPECT_EQ(GetCellText(g, 2, 1), QStringLiteral("출차중"));
    // GetCellText takes the column before the row, so this is the status of the second car, which
    // has no contract and reads as waiting.
    EXPECT_EQ(GetCellText(g, 2, 2), QStringLiteral("대기중"));
    EXPECT_EQ(GetCellText(g, 3, 1), QStringLiteral("중형"));
    EXPECT_EQ(GetCellText(g, 4, 1), QStringLiteral("쏘나타"));

    RegisterFeatureScreens(); // the program's wiring of the branch editor's cars tab
    dlgUpdateAgent b(false);
    ASSERT_TRUE(b.Sp_GetAgent(jeju));
    SpreadGrid* cars = b.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    // One car belongs to this branch. The two at the other branch must not appear, even though
    // they are in the same table.
    ASSERT_EQ(cars->sheet()->maxRows(), 1);
    EXPECT_EQ(GetCellText(cars, 1, 1), QStringLiteral("33다3333"));
    EXPECT_EQ(GetCellText(cars, 2, 1), QStringLiteral("대기중"));
    EXPECT_EQ(GetCellText(cars, 4, 1), QStringLiteral("K5"));
}

} // namespace
