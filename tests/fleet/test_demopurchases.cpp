// The purchase and insurance lists on the demo shop, as a clerk opens them: the pay-day tabs, the
// paid-off car, the renewals of this month and the ended insurance.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/DBConnect.h"
#include "core/Migrations.h"
#include "core/Session.h"
#include "fleet/vehicles/ui/frmCarBuy.h"
#include "fleet/vehicles/ui/frmCarHarbu.h"
#include "fleet/vehicles/ui/frmCarInsu.h"
#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

class DemoPurchasesTest : public DbTest {
protected:
    MessageCapture msgs;
    const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS");

    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    void shown(ListScreen& f, const QString& name) {
        f.resize(1366, 700);
        f.show();
        QTest::qWait(20);
        f.countRows();
        QTest::qWait(20);
        if (!shots.isEmpty())
            f.grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
    }
    static QStringList plates(ListScreen& f) {
        f.countRows();
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), 1, row);
        return out;
    }
    static void tab(ListScreen& f, int i) {
        f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(i);
        f.countRows();
    }
};

TEST_F(DemoPurchasesTest, ThePayDayTabsAndThePaidOffCar) {
    frmCarHarbu f;
    f.nType = QStringLiteral("DAY");
    shown(f, QStringLiteral("frmCarHarbu"));
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    ASSERT_TRUE(captions.contains(QStringLiteral("    05일 납입   ")));
    ASSERT_TRUE(captions.contains(QStringLiteral("    25일 납입   ")));
    const int ten = int(captions.indexOf(QStringLiteral("    10일 납입   ")));
    ASSERT_GT(ten, 1);
    // The car paid up to date is not behind; a car on the 25th is.
    tab(f, 1);
    EXPECT_FALSE(plates(f).contains(QStringLiteral("67허3310")));
    EXPECT_TRUE(plates(f).contains(QStringLiteral("90하4411")));
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCarHarbu_unpaid.png")));
    tab(f, ten);
    EXPECT_FALSE(plates(f).contains(QStringLiteral("89호1234")));

    frmCarBuy buy;
    shown(buy, QStringLiteral("frmCarBuy"));
    EXPECT_TRUE(plates(buy).contains(QStringLiteral("89호1234")));
    EXPECT_FALSE(plates(buy).contains(QStringLiteral("67허3310")));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DemoPurchasesTest, RenewalsOfThisMonthAndTheMonthsAhead) {
    frmCarInsu f;
    shown(f, QStringLiteral("frmCarInsu"));
    EXPECT_GE(plates(f).size(), 20);
    tab(f, 3);
    EXPECT_TRUE(plates(f).contains(QStringLiteral("51호2290")));
    EXPECT_TRUE(plates(f).contains(QStringLiteral("12하3456"))); // ended five days ago
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCarInsu_renew.png")));
    tab(f, 2);
    EXPECT_TRUE(plates(f).contains(QStringLiteral("78하9002")));
    tab(f, 1);
    EXPECT_TRUE(plates(f).contains(QStringLiteral("15호5200")));
    tab(f, 4);
    EXPECT_FALSE(plates(f).isEmpty());
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCarInsu_open.png")));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
