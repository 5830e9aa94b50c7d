/*
 * Loads the demo shop script into the test database and checks the CarCode rows it leaves there.
 * The counts by CarAmtType, KorType and CarType are compared with fixed numbers. The scheme stored
 * in Setup then decides which tariff columns are visible, and no row may hold a null in one of
 * those.
 */
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "fleet/models/TariffLayout.h"

namespace {

class DemoModelsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

// The demo's models carry every tariff that the demo's scheme shows, in both grids.
TEST_F(DemoModelsTest, ModelsOverSeveralClassesWithFullTariffsForTheDemoScheme) {
    const QString scheme = shopScalar(QStringLiteral("SELECT StpType1 FROM Setup")).toString();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE CarAmtType = '0'")).toInt(), 13);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE CarAmtType = '1'")).toInt(), 2);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE KorType = '1'")).toInt(), 2);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(DISTINCT CarType) FROM CarCode WHERE CarType IS NOT NULL")).toInt(), 6);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE CarType IS NULL")).toInt(), 0);
    QStringList shown;
    for (const QString& column : TariffCellColumns()) {
        const TariffCell cell = TariffCellOf(column);
        // Each column is judged by the layout of its own grid. One that is hidden there under this
        // scheme may stay null, so it is left out.
        const TariffLayout l = TariffLayoutFor(
            cell.grid == TariffGridId::Rent ? TariffView::DialogRent : TariffView::DialogInsu, scheme);
        if (!l.isHidden(cell.col))
            shown << QStringLiteral("%1 IS NULL").arg(column);
    }
    // An empty list would leave the WHERE below without a condition. Columns A and B give "A IS
    // NULL OR B IS NULL", so a model counts once however many tariffs it lacks.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE ") + shown.join(QStringLiteral(" OR "))).toInt(), 0);
}

} // namespace
