// The tariff engine against the shop database: the model row by key or through the car, the
// insurer's rates, the caller's connection left alone, the installation's switches.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/tariff/GetRentAmt.h"

#include <QScopedValueRollback>

namespace {

// Passed by every call, so no expected price depends on the weekday on which the tests run.
const QString kMonday = QStringLiteral("2024-01-15");

class GetRentAmtTest : public DbTest {
protected:
    // A new fixture object is built for each test, so the captured messages start out empty every
    // time.
    MessageCapture msgs;
    // Keys handed out by the database in SetUp; bare is the car that has no model.
    int model = 0, car = 0, bare = 0;

    void SetUp() override {
        DbTest::SetUp();
        // The tables are emptied first because tests count their rows: two cars and one model.
        shopSql(QStringLiteral("DELETE FROM Car"));
        shopSql(QStringLiteral("DELETE FROM CarCode"));
        shopSql(QStringLiteral("DELETE FROM Insu_AMT"));
        // Tests rely on the gaps as well: WeekRate1 is NULL and must come back as an empty text,
        // and periods whose column is not filled here must price 0.
        model = shopScalar(QStringLiteral(
                               "INSERT INTO CarCode (CarSubNm, RentAmtT6, RentAmtT12, RentAmtD1, RentAmtD4, NavAmtT6, "
                               "IN10AmtT6, IN30AmtT6, InsuRentAmtT6, InsuRentAmtD1, WeekRate0, WeekRate1) "
                               "VALUES ('쏘나타', 60000, 70000, 80000, 75000, 5000, 7000, 9000, 70000, 90000, 10, NULL) "
                               "RETURNING CarSubID"))
                    .toInt();
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus) VALUES ('12가3456', ?, '1') "
                                        "RETURNING CarID"),
                         {model})
                  .toInt();
        // Without a CarSubID no tariff can be reached through this car.
        bare = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus) VALUES ('34나5678', '1') RETURNING CarID"))
                   .toInt();
        // The rates are reductions in percent: Amt_T6 turns 70,000 into 56,000, and Amt2 turns two
        // days at 90,000 into 162,000.
        shopSql(QStringLiteral("INSERT INTO Insu_AMT (InCorp, Amt_T6, Amt2) VALUES (41, 20, 10)"));
        schemes(QStringLiteral("0"), QStringLiteral("0"));
        // The marker "old" tells an untouched side result from one the engine has emptied or
        // written.
        gRentAmt = gNavAmt = gIN10Amt = gIN30Amt = gWeekRate0 = gWeekRate1 = QStringLiteral("old");
    }
    void TearDown() override {
        // One test opens the caller's connection and leaves it open, so both connections are
        // closed before the base class clears up.
        CloseDB();
        CloseDB2();
        DbTest::TearDown();
    }
    // Replaces the single Setup row and reads it in again, since a changed row alone does not
    // reach settings that are already loaded. The first argument goes to StpType1, the second to
    // StpType6.
    static void schemes(const QString& rent, const QString& insu) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType6, RegDt) VALUES ('오르베사렌트카', ?, ?, now())"),
                {rent, insu});
        ReadSetupData();
    }
};

// 360 minutes are 6 hours, priced from RentAmtT6. The returned price has thousands separators,
// while the side results are plain digits. gRentAmt is emptied because scheme "0" hands on no hour
// part.
TEST_F(GetRentAmtTest, PricesTheModelByKeyOrThroughTheCar) {
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 360, 0, QString(), QString::number(model), QString(), kMonday),
              QStringLiteral("60,000"));
    EXPECT_EQ(gNavAmt, QStringLiteral("5000"));
    EXPECT_EQ(gIN10Amt, QStringLiteral("7000"));
    EXPECT_EQ(gIN30Amt, QStringLiteral("9000"));
    EXPECT_EQ(gWeekRate0, QStringLiteral("10"));
    EXPECT_EQ(gWeekRate1, QString());
    EXPECT_EQ(gRentAmt, QString());

    // An empty (blank) model key prices the car's model: 36 hours are T12 + D1.
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 36 * 60, car, QString(), QStringLiteral("  "), QString(), kMonday),
              QStringLiteral("150,000"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(GetRentAmtTest, LeavesTheCallersConnectionAndResultAsTheyWere) {
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT CarNo FROM Car ORDER BY CarID")));
    // Moving to the second row lets the checks below notice a result that was only rewound, not
    // just one that was replaced.
    gRs.moveNext();
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 24 * 60, car, QString(), QString(), QString(), kMonday),
              QStringLiteral("80,000"));
    EXPECT_TRUE(gConn.isOpen());
    // The second connection must not stay open after the call.
    EXPECT_FALSE(gConn2.isOpen());
    EXPECT_EQ(gRs.recordCount(), 2);
    EXPECT_EQ(gRs.position(), 1);
    EXPECT_EQ(gRs.text(u"CarNo"), QStringLiteral("34나5678"));
    // The caller's connection still answers.
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT count(*) AS n FROM CarCode")));
    EXPECT_EQ(gRs.value(u"n").toInt(), 1);
}

// Kind "1" takes the InsuRentAmt columns of the car's model and lowers them by the insurer's
// percentage. A missing or unknown insurer leaves the full price.
TEST_F(GetRentAmtTest, ReducesAnInsuranceRentalByTheInsurersRate) {
    const auto insu = [&](int minutes, const QString& corp) {
        return GetRentAmt(QStringLiteral("1"), minutes, car, QString(), QString(), corp, kMonday);
    };
    EXPECT_EQ(insu(360, QStringLiteral("41")), QStringLiteral("56,000")); // 80 % of 70,000
    EXPECT_EQ(insu(2 * 24 * 60, QStringLiteral("41")), QStringLiteral("162,000")); // D1 x 2, less 10 %
    EXPECT_EQ(insu(420, QStringLiteral("41")), QStringLiteral("0")); // 7 hours: T10, which is empty
    EXPECT_EQ(insu(360, QString()), QStringLiteral("70,000"));
    EXPECT_EQ(insu(360, QStringLiteral("77")), QStringLiteral("70,000")); // no rates on file
    // An insurance rental empties the side results, so the "old" from SetUp must be gone.
    EXPECT_TRUE(gNavAmt.isEmpty());
    EXPECT_TRUE(gWeekRate0.isEmpty());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// A key that is not blank wins over the car: although this car has a priced model, a key without a
// model gives 0 and does not fall back to it.
TEST_F(GetRentAmtTest, AModelOrCarWithoutATariffPricesZero) {
    const QString keys[] = {QStringLiteral("99999"), QStringLiteral("abc"), QStringLiteral("1; DELETE FROM Car")};
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        // Set again in each pass; otherwise the value emptied by the first key would satisfy the
        // check for the others.
        gWeekRate0 = QStringLiteral("old");
        EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 360, car, QString(), key, QString(), kMonday), QStringLiteral("0"));
        // An unfound model writes "0" into the amounts but empties the week rates.
        EXPECT_EQ(gNavAmt, QStringLiteral("0"));
        EXPECT_EQ(gIN30Amt, QStringLiteral("0"));
        EXPECT_TRUE(gWeekRate0.isEmpty());
    }
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 360, bare, QString(), QString(), QString(), kMonday), QStringLiteral("0"));
    // Kind "3" prices 0 even for a car with a tariff, and unlike an unfound model it leaves the
    // amounts empty instead of "0".
    EXPECT_EQ(GetRentAmt(QStringLiteral("3"), 360, car, QString(), QString(), QString(), kMonday), QStringLiteral("0"));
    EXPECT_TRUE(gNavAmt.isEmpty());
    // Both cars are still there, so the text of the last key was not run as a statement.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 2);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// After a zero period the side results still belong to an earlier call, so a caller cannot take
// them as results of this one.
TEST_F(GetRentAmtTest, AZeroPeriodReadsNothingAndKeepsTheSideResults) {
    const int minutes = 0;
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), minutes, car, QString(), QString(), QString(), kMonday), QStringLiteral("0"));
    EXPECT_EQ(gNavAmt, QStringLiteral("old"));
    EXPECT_EQ(gWeekRate1, QStringLiteral("old"));
    EXPECT_FALSE(gConn2.isOpen());
}

TEST_F(GetRentAmtTest, FollowsTheSchemesAndSwitchesOfTheInstallation) {
    schemes(QStringLiteral("4"), QStringLiteral("0"));
    // Scheme "4", 1 day 6 hours: T6 + D1, the hour part handed on.
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 30 * 60, car, QString(), QString(), QString(), kMonday),
              QStringLiteral("140,000"));
    EXPECT_EQ(gRentAmt, QStringLiteral("60000"));

    // Under scheme "0", 37 hours are 1 day and 13 hours. The 13 hours count as a second day, 2 x
    // 80,000, unless keepLongHours prices them as T12: 80,000 + 70,000.
    schemes(QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 37 * 60, car, QString(), QString(), QString(), kMonday),
              QStringLiteral("160,000")); // D1 x 2
    // gInstall is shared by all tests; the rollback restores the switch even when a check fails.
    QScopedValueRollback<bool> keep(gInstall.keepLongHours, true);
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 37 * 60, car, QString(), QString(), QString(), kMonday),
              QStringLiteral("150,000")); // T12 + D1
}

TEST_F(GetRentAmtTest, AnAmountBeyondTheRangeIsReportedAndPricesZero) {
    // 27 days at 100,000,000 make 2,700,000,000, more than the 2,147,483,647 a signed 32-bit
    // number holds.
    shopSql(QStringLiteral("UPDATE CarCode SET RentAmtD4 = 100000000 WHERE CarSubID = ?"), {model});
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), 27 * 24 * 60, car, QString(), QString(), QString(), kMonday),
              QStringLiteral("0"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("오버플로")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("Tarvano Ver3 - 오류!!!"));
    // The busy flag has to be released on the error path too.
    EXPECT_FALSE(gBusy);

    // Seventy years are beyond every band: 0 without a message.
    msgs.clear();
    // 36,792,000 minutes fit an int, though the same span in seconds would not.
    const int seventyYears = 70 * 365 * 24 * 60;
    EXPECT_EQ(GetRentAmt(QStringLiteral("0"), seventyYears, car, QString(), QString(), QString(), kMonday),
              QStringLiteral("0"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
