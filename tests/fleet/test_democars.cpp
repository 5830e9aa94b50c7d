// The demo shop's fleet: cars of the demo models at the head office and the branches, each with its
// ten automatic inspections, and each loads into the record dialog as it is stored.
#include "DemoMoment.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/settings/Session.h"
#include "fleet/vehicles/ui/dlgCarSelect.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/payments/ui/CarPayList.h"
#include "core/grid/SpreadModel.h"
#include "fleet/vehicles/ui/frmCar.h"
#include "fleet/vehicles/ui/frmCarInsu.h"
#include "fleet/upkeep/GarageStore.h"
#include "fleet/upkeep/ui/frmCarLocation.h"
#include "widgets/grid/GridHelpers.h"
#include "fleet/status/ui/frmCarCurOrder.h"
#include "fleet/status/ui/frmCarCurOrderTime.h"
#include "fleet/status/ui/frmCarCurStatus.h"

#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

class DemoCarsTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // The suite's database keeps the demo from its first test.
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r =
            RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(DemoCarsTest, CarsAtTheHeadOfficeAndBranchesWithTheirInspections) {
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 18);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car WHERE CarSubID IS NULL OR CarNo IS NULL"))
                  .toInt(),
              0);
    EXPECT_GT(shopScalar(QStringLiteral("SELECT count(*) FROM Car WHERE AgentCd IS NULL")).toInt(), 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT AgentCd) FROM Car")).toInt(), 2);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(DISTINCT CarSubID) FROM Car")).toInt(), 12);
    // Ten rows a car; the first period two years under seven seats, one year from seven on.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car c WHERE (SELECT count(*) FROM CarRepair1 r "
                                        "WHERE r.CarID = c.CarID AND r.RpSeq = 0 AND r.RpType = 1) <> 10"))
                  .toInt(),
              0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1 r JOIN Car c ON c.CarID = r.CarID "
                                        "WHERE r.RpSDt = c.CarRegDt AND r.RpCycle <> CASE WHEN c.LimitNo < 7 "
                                        "THEN 2 ELSE 1 END"))
                  .toInt(),
              0);
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1 WHERE RpEDt <> to_char(RpSDt::date + "
                                  "make_interval(years => RpCycle) - interval '1 day', 'YYYY-MM-DD')"))
            .toInt(),
        0);
    // Every inspection's state is the one a save would settle it to.
    const QString states = QStringLiteral("SELECT string_agg(RpStatus, '' ORDER BY CarRpID) FROM CarRepair1");
    const QString before = shopScalar(states).toString();
    shopSql(QStringLiteral("SELECT dbo.orv_settle_inspections(K.CarID, K.RpType) FROM (SELECT DISTINCT CarID, "
                           "RpType FROM CarRepair1) AS K"));
    EXPECT_EQ(shopScalar(states).toString(), before);
    EXPECT_GT(before.count(QLatin1Char('1')), 0);
}

TEST_F(DemoCarsTest, EveryDemoCarLoadsIntoTheRecordDialog) {
    QSqlQuery cars = shopSql(QStringLiteral("SELECT CarID, CarNo FROM Car ORDER BY CarID"));
    const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS");
    bool first = true;
    while (cars.next()) {
        dlgUpdateCar d(false);
        ASSERT_TRUE(d.Sp_GetCar(cars.value(0).toInt())) << cars.value(1).toString().toStdString();
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_0"))->text(), cars.value(1).toString());
        EXPECT_FALSE(d.findChild<QLineEdit*>(QStringLiteral("txtUpdateCar_0"))->text().isEmpty());
        // The ten automatic inspections, and those entered at the counter for a few cars.
        const int inspections =
            shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1 WHERE CarID = ?"), {cars.value(0)}).toInt();
        EXPECT_GE(inspections, 10);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblRepairCnt"))->text(),
                  QStringLiteral("※ 점검내역 : %1회").arg(inspections));
        // With ORV_SCREENSHOTS set, the first car's four upper tabs are saved there to look at.
        if (first && !shots.isEmpty()) {
            d.show();
            auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("TabControl"));
            for (int t = 0; t < 4; ++t) {
                tabs->setCurrentIndex(t);
                ASSERT_TRUE(QueuePassed()); // the tab's layout before its picture
                d.grab().save(QDir(shots).filePath(QStringLiteral("dlgUpdateCar_tab%1.png").arg(t)));
            }
        }
        first = false;
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DemoCarsTest, TheGarageAndInsuranceListsShowEachCarsStateAsTheVehicleListDoes) {
    auto states = [](ListScreen& f, int carNoCol, int stateCol) {
        f.resize(1400, 800);
        EXPECT_TRUE(ShowActivated(f));
        f.countRows();
        QHash<QString, QString> out;
        for (int r = 1; r <= f.grid()->sheet()->maxRows(); ++r)
            out.insert(GetCellText(f.grid(), carNoCol, r).trimmed(), GetCellText(f.grid(), stateCol, r).trimmed());
        return out;
    };
    frmCar cars;
    const QHash<QString, QString> vehicle = states(cars, 4, 5);
    frmCarLocation garage;
    frmCarInsu insurance;
    const QHash<QString, QString> lists[2] = {states(garage, GarageColCarNo, GarageColRentState),
                                              states(insurance, 1, 2)};
    // A car out and a car booked ahead whose highest contract number is an older, finished rental.
    EXPECT_EQ(vehicle.value(QStringLiteral("23하5501")), QStringLiteral("출차중"));
    EXPECT_EQ(vehicle.value(QStringLiteral("12하3456")), QStringLiteral("예약접수"));
    int compared = 0;
    for (const QHash<QString, QString>& list : lists) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            const QString shown = vehicle.value(it.key());
            // The vehicle list shows "-" for a car out of service with nothing out, and nothing for
            // a car never rented, which the other lists call "대기중".
            if (shown == u"-")
                continue;
            EXPECT_EQ(it.value(), shown.isEmpty() ? QStringLiteral("대기중") : shown) << it.key().toStdString();
            ++compared;
        }
    }
    EXPECT_GT(compared, 10);
    EXPECT_TRUE(lists[0].contains(QStringLiteral("23하5501")) || lists[1].contains(QStringLiteral("23하5501")));
}

TEST_F(DemoCarsTest, TheVehicleListShowsEveryStatusAndBothCovers) {
    frmCar f;
    f.resize(1400, 800);
    ASSERT_TRUE(ShowActivated(f));
    f.countRows(); // the panels follow the first window
    // Every status, both own-damage states and the three age counts have cars.
    for (int i = 4; i <= 14; ++i) {
        const QString text = f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
        EXPECT_FALSE(text.contains(QStringLiteral(": 0 대"))) << text.toStdString();
    }
    EXPECT_EQ(f.grid()->sheet()->maxRows(), shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt());
    const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS");
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCar.png")));
    // The picker over the demo models.
    dlgUpdateCar record(true);
    dlgCarSelect picker(&record);
    picker.show();
    picker.Form_Activate();
    ASSERT_TRUE(Activated(picker));
    EXPECT_GE(picker.findChild<QTreeWidget*>(QStringLiteral("TreeView"))->topLevelItemCount(), 12);
    if (!shots.isEmpty())
        picker.grab().save(QDir(shots).filePath(QStringLiteral("dlgCarSelect.png")));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DemoCarsTest, TheHourlyTimetableShowsBookingsOnMostCars) {
    // The timetable starts on the office's day: the demo's, past a midnight too.
    const QDateTime made = DemoMadeAt(shopDb());
    const FixedClock clock(made);
    frmCarCurOrderTime f;
    f.resize(1200, 700);
    ASSERT_TRUE(ShowActivated(f));
    const SpreadModel& s = *f.grid()->sheet();
    ASSERT_GE(s.maxRows(), 10);
    int withBlocks = 0;
    for (int r = 1; r <= s.maxRows(); ++r) {
        for (int c = 5; c <= s.maxCols(); ++c) {
            if (s.cellData(c, r).isValid()) {
                ++withBlocks;
                break;
            }
        }
    }
    EXPECT_GE(withBlocks * 10, s.maxRows() * 6) << withBlocks << " of " << s.maxRows();
    EXPECT_EQ(f.bookingsLeftOut(), 0);
    EXPECT_EQ(msgs.count(), 0);
    // The early return shows as its narrow block: five merged columns from the first hour.
    const int early = shopScalar(QStringLiteral("SELECT CarID FROM RentOrder WHERE OrderStatus = '3' AND "
                                                "LEFT(OutDt, 10) < E_Dt AND E_Dt >= ?"),
                                 {made.date().toString(QStringLiteral("yyyy-MM-dd"))})
                          .toInt();
    ASSERT_GT(early, 0);
    int row = 0;
    for (int r = 1; r <= s.maxRows(); ++r)
        if (s.text(1, r) == QString::number(early))
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(s.mergeAt(5, row), (SpreadMerge{5, row, 5, 1}));
}

TEST_F(DemoCarsTest, TheDayCalendarAndTheStatusSheetOverTheDemoFleet) {
    const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS");
    frmCarCurOrder f;
    f.resize(1280, 720);
    ASSERT_TRUE(ShowActivated(f));
    const SpreadModel& s = *f.grid()->sheet();
    ASSERT_GE(s.maxRows(), 10);
    EXPECT_EQ(s.maxCols(), 724);
    EXPECT_EQ(f.bookingsLeftOut(), 0);
    EXPECT_EQ(msgs.count(), 0);
    // Bookings beyond the timetable's three days, and the medium-term rentals in their colour.
    int late = 0, medium = 0;
    for (int r = 1; r <= s.maxRows(); ++r)
        for (const DayBand& b : f.dayBands().bandsOf(r))
            late += b.first >= 5 + 24 * 5;
    for (int r = 1; r <= s.maxRows(); ++r)
        medium += s.index(r - 1, 5 + 24 * 10 - 1).data(Qt::BackgroundRole).value<QColor>() == QColor(234, 233, 191);
    EXPECT_GE(late, 5);
    EXPECT_GE(medium, 2);
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCarCurOrder.png")));

    for (int type : {0, 1}) {
        frmCarCurStatus st;
        st.setProperty("gType", type);
        st.resize(1100, 500);
        ASSERT_TRUE(ShowActivated(st));
        const SpreadModel& t = *st.grid()->sheet();
        ASSERT_GE(t.maxRows(), 3) << type;
        // Every demo car has a branch or model row, so the total counts them all.
        EXPECT_EQ(t.text(3, t.maxRows()), shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toString()) << type;
        EXPECT_EQ(msgs.count(), 0);
        if (!shots.isEmpty())
            st.grab().save(QDir(shots).filePath(QStringLiteral("frmCarCurStatus_%1.png").arg(type)));
    }
}

} // namespace

namespace {

// The demo's car payments and a dispatch outside an insurance period, as the record shows them.
TEST_F(DemoCarsTest, CarPaymentsAndADispatchBeforeTheInsurancePeriod) {
    EXPECT_GT(shopScalar(QStringLiteral("SELECT count(DISTINCT CarID) FROM CarHarbu")).toInt(), 0);
    EXPECT_GT(shopScalar(QStringLiteral("SELECT count(DISTINCT CarID) FROM CarInSu")).toInt(), 0);
    // Every payment names a car and a day.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM (SELECT CarID, PaidDt FROM CarHarbu UNION ALL "
                                        "SELECT CarID, PaidDt FROM CarInSu) p WHERE dbo.orv_day(PaidDt) IS NULL "
                                        "OR CarID NOT IN (SELECT CarID FROM Car)"))
                  .toInt(),
              0);
    const int carId = shopScalar(QStringLiteral("SELECT D.CarID FROM CarRepair4 D JOIN Car C ON C.CarID = D.CarID "
                                                "WHERE D.MoveDt < C.InSuSDt ORDER BY D.CarID LIMIT 1"))
                          .toInt();
    ASSERT_GT(carId, 0);
    const int inPeriod = shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair4 D JOIN Car C ON C.CarID = D.CarID "
                                                   "WHERE D.CarID = ? AND D.MoveDt BETWEEN C.InSuSDt AND C.InSuEDt"),
                                    {carId})
                             .toInt();
    dlgUpdateCar d(false);
    ASSERT_TRUE(d.Sp_GetCar(carId));
    d.findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(4);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("PLMoveCar_0"))->text(), QString::number(inPeriod));
    EXPECT_GT(inPeriod, 0);

    const int paying = shopScalar(QStringLiteral("SELECT CarID FROM CarHarbu ORDER BY CarID LIMIT 1")).toInt();
    dlgUpdateCar p(false);
    ASSERT_TRUE(p.Sp_GetCar(paying));
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("PlHarPayInFor_0"))->text(),
              shopScalar(QStringLiteral("SELECT count(*) FROM CarHarbu WHERE CarID = ?"), {paying}).toString());
    EXPECT_EQ(msgs.count(), 0);
}

// The demo's payment histories: this month's payments listed, and the dialog's proposals for the
// car at 7 of 30 instalments, the premium half paid and the premium paid at once. The office's clock
// stays at the demo's making, so that the list opens on the month it paid in.
TEST_F(DemoCarsTest, PaymentHistoriesAndTheProposalsOfTheDemoCars) {
    const FixedClock clock(DemoMadeAt(shopDb()));
    frmCarHarbuPayList list;
    ASSERT_TRUE(ShowActivated(list));
    list.countRows();
    EXPECT_GE(list.grid()->sheet()->maxRows(), 2);
    const int seventh = shopScalar(QStringLiteral("SELECT C.CarID FROM Car C WHERE C.BuyPayAmt = 520000 AND C.HarBuMonth = 3 "
                                                  "AND (SELECT count(*) FROM CarHarbu H WHERE H.CarID = C.CarID) = 7"))
                            .toInt();
    const int half = shopScalar(QStringLiteral("SELECT C.CarID FROM Car C WHERE C.CarInsuCnt = 4 AND C.InSuAmt = 1440000"))
                         .toInt();
    const int once = shopScalar(QStringLiteral("SELECT C.CarID FROM Car C WHERE C.CarInsuCnt = 0 AND C.InSuAmt = 980000"))
                         .toInt();
    struct Case {
        CarPayKind kind;
        int car;
        const char* selected;
        const char* amount;
    };
    for (const Case& c : {Case{CarPayKind::Instalment, seventh, "8회차", "520,000"},
                          Case{CarPayKind::Premium, half, "3회차", "360,000"},
                          Case{CarPayKind::Premium, once, "일시불", ""}}) {
        ASSERT_GT(c.car, 0);
        std::unique_ptr<CarPayDialog> d;
        if (c.kind == CarPayKind::Premium)
            d = std::make_unique<dlgUpdateInSuPay>(true);
        else
            d = std::make_unique<dlgUpdateHarPay>(true);
        ASSERT_TRUE(d->SetPaidCnt(QString::number(c.car)));
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CbPayType"))->currentText(), QString::fromUtf8(c.selected));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text(), QString::fromUtf8(c.amount));
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {seventh}).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
