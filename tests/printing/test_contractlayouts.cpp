// The firms' own contract layouts printed from the contract command: layout 10's period and tariff
// charges, layout 09's claim row, layout 07's written-out dates and amounts, layout 03's date parts
// and extra charges, and what every layout does with a missing rental, a rental without a car and
// stored values that are not what they should be.
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "printing/ContractLayouts.h"
#include "printing/XlsxTemplate.h"
#include "rental/print/ContractPrint.h"

#include <QDir>
#include <QFile>

namespace {

// Copies are read back by this part path, while SetUp marks the templates by sheet name, so both
// must lead to the same sheet in every template.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");
// What a marked template cell holds until a print writes it.
const QString kMark = QStringLiteral("틀");

// Each row pairs a print variant with its template and the cells SetUp fills with kMark. In these
// cells the two outcomes can be told apart: kMark still there means the print never wrote the
// cell, an empty value means it wrote a blank. A cell whose "left alone" case is to be tested must
// be listed here first.
const struct {
    const char* variant;
    const char* file;
    QStringList marked;
} kLayouts[] = {
    {"VariantH", "Contract10.xlsx", {"AP64", "AP69", "A19", "A25", "O19", "A43"}},
    {"VariantC", "Contract09.xlsx", {"M2", "N2", "Y2", "Z2", "V2", "U2", "A12", "A10", "A16"}},
    {"VariantG", "Contract07.xlsx", {"E6", "E10", "E12", "A8", "A6", "A10", "A16"}},
    {"VariantF",
     "Contract03.xlsx",
     {"W26", "W28", "W30", "W32", "W34", "W36", "W40", "W42", "W45", "C19", "C16", "C28"}},
};

// Fixture for all layouts. SetUp builds marked templates, one shop row, a priced car model, a car,
// a clerk and three customers; a test then calls rental() for a row with the deviations it needs,
// print() to run the command, and expectCells() on the saved copy.
class ContractLayoutTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env = std::make_unique<PrintTestEnv>();
        // The program's templates with a mark in the cells a print may leave as they are.
        for (const auto& l : kLayouts) {
            // The marked workbook is saved under the test environment's own Reports folder, so the
            // templates in the build folder stay unmarked for other tests.
            XlsxTemplate t;
            ASSERT_EQ(t.open(kReports + u'/' + QString::fromLatin1(l.file)), XlsxStatus::Ok);
            ASSERT_EQ(t.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
            for (const QString& ref : l.marked)
                t.setText(ref, kMark);
            ASSERT_EQ(t.saveAs(env->home() + QStringLiteral("/Reports/") + QString::fromLatin1(l.file)),
                      XlsxStatus::Ok);
        }
        // Leaves exactly one Setup row, which stpType6() relies on because its UPDATE has no
        // WHERE. ReadSetupData has to run after the insert, or the program would go on with the
        // settings it read before.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType6) VALUES ('오르베사렌터카', '0')"));
        ReadSetupData();
        // The amounts differ from column to column so that a printed charge shows which one it
        // came from: 45,000 a day can only be RentAmtD2, 61,000 only InsuRentAmtD1. RentAmtT10 is
        // 0 on purpose, which makes 8 and 11 remaining hours both print the 35,000 of RentAmtT12.
        model =
            shopScalar(
                QStringLiteral(
                    "INSERT INTO CarCode (CarSubNm, RentAmtD1, RentAmtD2, RentAmtD3, RentAmtD4, RentAmtD5, "
                    "RentAmtD6, RentAmtD7, RentAmtT6, RentAmtT10, RentAmtT12, InsuRentAmtD1, InsuRentAmtD2, "
                    "InsuRentAmtD3, InsuRentAmtD4, InsuRentAmtT6, InsuRentAmtT10, InsuRentAmtT12) VALUES "
                    "('더 뉴 쏘나타', 50000, 45000, 40000, 38000, 36000, 34000, 30000, 20000, 0, 35000, "
                    "61000, 62000, 63000, 64000, 21000, 26000, 31000) RETURNING CarSubID"))
                .toInt();
        car = shopScalar(
                  QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, FuelType, CarYear) VALUES "
                                 "('34나5678', ?, '1', 0, '2023') RETURNING CarID"),
                  {model})
                  .toInt();
        // The counter is static and outlives the fixture object, so each test in the process gets
        // a login id of its own.
        admin = shopScalar(QStringLiteral(
                               "INSERT INTO Admin (AdminNm, LoginID) VALUES ('김배차', ?) RETURNING AdminCd"),
                           {QStringLiteral("layoutclerk%1").arg(++suiteRuns)})
                    .toInt();
        renter = customer(QStringLiteral("홍길동"), QStringLiteral("800101-1234567"));
        driver = customer(QStringLiteral("이운전"), QStringLiteral("850505-1234567"));
        second = customer(QStringLiteral("박보조"), QStringLiteral("900909-2234567"));
    }
    // The variant is a process-wide setting and would carry over into the next test. The print
    // environment is torn down while the database fixture is still up, the reverse of the order in
    // SetUp.
    void TearDown() override {
        gInstall.printVariant.clear();
        env.reset();
        DbTest::TearDown();
    }
    // The blank after the telephone number and the one before the address detail are deliberate.
    // Layout 03 must print the number with its blank as stored, while the layouts that join two
    // values must end up with single blanks: "02-555-0101 / 010-2222-3333" and "서울 마포구 1 2층".
    int customer(const QString& name, const QVariant& jumin) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO Customer (CustNm, JuminNo, TelNo, HPhoneNo, Address1, Address2, "
                              "LicenNo, LicenType, LicenissueDt, LicenLimitDt) VALUES (?, ?, '02-555-0101 ', "
                              "'010-2222-3333', '서울 마포구 1', ' 2층', '11-22-333333-44', '1', "
                              "'2015-03-02', '2030-12-31') RETURNING CustCd"),
                          {name, jumin})
            .toInt();
    }
    // Inserts the standard rental, 2024-05-01 09:30 to 2024-05-03 09:30, which is exactly 2 days
    // and 0 hours, then applies the caller's changes. `set` is the raw text of an UPDATE's SET
    // list and `params` fills its question marks in order. OutDt, CurMile and InSuCGCarCd are not
    // in the insert, so a test that needs them sets them here. As a side effect lastOrderNo
    // becomes the number of this rental, so compare against it before making another.
    int rental(const QString& set = {}, const QVariantList& params = {}) {
        const int id =
            shopScalar(
                QStringLiteral(
                    "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, CustCd, DriCustCd, DriCustCdSub, "
                    "CarID, "
                    "InAdminCd, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, InDt, InArea, OutArea, "
                    "OrderPeriod, "
                    "OrderDeMoney, OrderMoney, OrderToTalAmt, OrderRate, OrderRateAmt, PreMile, InSuCorp, "
                    "InSuNo, InSuStaff, InSuStaffTelNo, InSuStaffFaxNo, InSuCarNm, PiCarNo, InSuCarCorp, "
                    "SgRate, SgAdminNm, Remark, OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, "
                    "OrderAddChk4, OrderAddChk5, OrderAddChk6, OrderAddChk7) VALUES (?, '1', '1', ?, ?, ?, "
                    "?, "
                    "?, '2024-05-01', '09', '30', '2024-05-03', '09', '30', '2024-05-01 09:40', '강남역', "
                    "'본점', '2일', 100000, 90000, 1234567, 10, 10000, 12345, '한빛화재', 'CL-2024-77', "
                    "'최담당', "
                    "'02-777-1234', '02-777-1235', '그랜저 IG 하이브리드', '12허3456', '오르베사공업사', "
                    "'30', "
                    "'2024-04-30', '흡연 금지', '0', '0', '0', '0', '0', '0', '0', '0') RETURNING OrderID"),
                {lastOrderNo = QStringLiteral("L20240501%1").arg(++made, 5, 10, QLatin1Char('0')), renter,
                 driver, second, car, admin})
                .toInt();
        // With no changes the statement would have an empty SET list and fail. The key is appended
        // after the caller's values because its question mark comes last.
        if (!set.isEmpty()) {
            QVariantList p = params;
            p << id;
            shopSql(QStringLiteral("UPDATE RentOrder SET ") + set + QStringLiteral(" WHERE OrderID = ?"), p);
        }
        return id;
    }
    // The scheme is read from the loaded settings, so changing the row alone would have no effect
    // until ReadSetupData runs again.
    void stpType6(const QString& scheme) {
        shopSql(QStringLiteral("UPDATE Setup SET StpType6 = ?"), {scheme});
        ReadSetupData();
    }
    // Prints through the contract command; nullptr when no copy was opened.
    std::unique_ptr<SavedWorkbook> print(const char* variant, int id) {
        gInstall.printVariant = QString::fromLatin1(variant);
        const qsizetype before = env->opened().size();
        PrintContract(QString::number(id));
        // These hold for every outcome, also for a missing rental or an error report: the command
        // must clear its busy flag and close its connection before it returns.
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
        // Exactly one more file must have been opened. Tests for a refused print rely on the
        // nullptr, and the others must assert the pointer before they use it.
        if (env->opened().size() != before + 1)
            return nullptr;
        return std::make_unique<SavedWorkbook>(env->opened().last().toLocalFile());
    }
    void expectCells(SavedWorkbook& wb, const QMap<QString, QString>& cells) {
        for (auto it = cells.begin(); it != cells.end(); ++it)
            EXPECT_EQ(wb.value(kSheet, it.key()).toStdString(), it.value().toStdString())
                << it.key().toStdString();
    }
    // In a worksheet part a cell without a "t" attribute is numeric by default, and text carries a
    // type such as a shared string. Comparing values alone would not notice a number that was
    // stored as text.
    bool isNumber(SavedWorkbook& wb, const QString& ref) {
        const pugi::xml_node c = wb.cell(kSheet, ref);
        return c && !c.attribute("t") && c.child("v");
    }
    // Held by pointer so that TearDown can destroy it before the database fixture goes down, not
    // only when the test object dies.
    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    int model = 0, car = 0, admin = 0, renter = 0, driver = 0, second = 0;
    QString lastOrderNo;
    static inline int made = 0, suiteRuns = 0;
};

// All cases start at 09:30 on 2024-05-01. The remainder is rounded to whole hours with a half
// going to the even hour, so 6 h 30 min gives 6 but 7 h 30 min gives 8. A remainder that reaches
// 12 counts as another day: 11 h 30 min rounds to 12 and prints as 1 day 0 hours. When days or
// hours are 0 the count is still written, but the charge cell beside it is left alone.
TEST_F(ContractLayoutTest, Layout10CountsDaysAndRemainingHours) {
    const struct {
        const char* name;
        const char* eDt;
        const char* eTime;
        const char* eMin;
        int days, hours;
        QString ap64, ap69;
    } cases[] = {
        {"5 h 59 min", "2024-05-01", "15", "29", 0, 6, kMark, "20,000"},
        {"6 h 30 min", "2024-05-01", "16", "00", 0, 6, kMark, "20,000"},
        {"7 h 30 min", "2024-05-01", "17", "00", 0, 8, kMark, "35,000"},
        {"11 h 30 min", "2024-05-01", "21", "00", 1, 0, "50,000", kMark},
        {"1 day 11 h", "2024-05-02", "20", "30", 1, 11, "50,000", "35,000"},
        {"1 day 12 h", "2024-05-02", "21", "30", 2, 0, "100,000", kMark},
        {"no end", "", "", "", 0, 0, kMark, kMark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id =
            rental(QStringLiteral("E_Dt = ?, E_Time = ?, E_Min = ?"),
                   {QString::fromLatin1(c.eDt), QString::fromLatin1(c.eTime), QString::fromLatin1(c.eMin)});
        auto wb = print("VariantH", id);
        ASSERT_TRUE(wb);
        expectCells(*wb, {{"AB64", QString::number(c.days)},
                          {"AB69", QString::number(c.hours)},
                          {"AC74", QString::number(c.days)},
                          {"AG74", QString::number(c.hours)},
                          {"AP64", c.ap64},
                          {"AP69", c.ap69}});
        // The four counts must be numeric cells even when they are 0; the charges are compared as
        // grouped text instead.
        for (const char* ref : {"AB64", "AB69", "AC74", "AG74"})
            EXPECT_TRUE(isNumber(*wb, QString::fromLatin1(ref))) << ref;
    }
    EXPECT_EQ(msgs.count(), 0);
}

// The scheme decides which day rate a length of rental gets, and the rate is multiplied by the
// days: 10 days under scheme 1 is 10 x 30,000, 4 days under scheme 0 is 4 x 45,000, and 6 days
// under scheme 2 is 6 x 45,000. An insurance model key switches to the InsuRentAmt columns, where
// 2 days is 2 x 61,000.
TEST_F(ContractLayoutTest, Layout10PricesByTheSchemeAndTheRightTariff) {
    const int bare =
        shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('요금없음') RETURNING CarSubID"))
            .toInt();
    // A key far past the row just inserted, so that it names no model. The print then takes the
    // insurance amounts of the rental's own car model, giving 122,000 and not the 100,000 of the
    // ordinary tariff.
    const int gone = bare + 1000;
    // The minutes stay at the standard 30, so an end hour of 12 on 2024-05-03 means 2 days 3
    // hours. An unknown scheme and a model whose amounts are Null both write a blank, which is
    // different from leaving kMark in place.
    const struct {
        const char* name;
        const char* scheme;
        const char* eDt;
        const char* eTime;
        QVariant insuranceModel;
        QString ap64, ap69;
    } cases[] = {
        {"scheme 1, 10 days", "1", "2024-05-11", "09", {}, "300,000", kMark},
        {"scheme 0, 4 days", "0", "2024-05-05", "09", {}, "180,000", kMark},
        {"scheme 2, 6 days", "2", "2024-05-07", "09", {}, "270,000", kMark},
        {"scheme 3 has no rate", "3", "2024-05-03", "09", {}, "", kMark},
        {"8 h with no 10 h amount", "0", "2024-05-01", "17", {}, kMark, "35,000"},
        {"insurance model", "0", "2024-05-03", "12", model, "122,000", "21,000"},
        {"insurance model without a row", "0", "2024-05-03", "12", gone, "122,000", "21,000"},
        {"tariff amounts Null", "0", "2024-05-03", "12", bare, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stpType6(QString::fromLatin1(c.scheme));
        const int id = rental(QStringLiteral("E_Dt = ?, E_Time = ?, InSuCGCarCd = ?"),
                              {QString::fromLatin1(c.eDt), QString::fromLatin1(c.eTime), c.insuranceModel});
        auto wb = print("VariantH", id);
        ASSERT_TRUE(wb);
        expectCells(*wb, {{"AP64", c.ap64}, {"AP69", c.ap69}});
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ContractLayoutTest, Layout10RentalAndDriverCells) {
    shopSql(QStringLiteral("UPDATE Customer SET LicenissueDt = NULL, LicenType = '2' WHERE CustCd = ?"),
            {driver});
    // A starting mileage of 0 prints like a missing one, as the unit alone, and an empty name of
    // the insurer's clerk leaves only the "님" that would follow it.
    auto wb = print("VariantH", rental(QStringLiteral("InSuStaff = '', PreMile = 0")));
    ASSERT_TRUE(wb);
    expectCells(*wb, {{"AP6", lastOrderNo},
                      {"A13", "더 뉴 쏘나타"},
                      {"M13", "34나5678"},
                      {"AB13", "강남역"},
                      {"AP13", "2024-05-01 09:40"},
                      {"AB25", " Km"},
                      {"AL25", " Km"},
                      {"AU25", " Km"},
                      {"AF28", "12허3456"},
                      {"AT28", "한빛화재"},
                      {"AT35", "님"},
                      {"AP90", "1,234,567"},
                      {"A19", "이운전"},
                      {"O19", QString::number(driver)},
                      {"A25", "850505-1******"},
                      {"O25", QString(22, u' ') + QStringLiteral("2종 보통")},
                      {"A31", "11-22-333333-44"},
                      {"O31", "010-2222-3333"},
                      {"A37", "서울 마포구 1 2층"},
                      {"O37", "2030-12-31"},
                      {"A43", "박보조"},
                      {"O43", "900909-2******"}});

    // Returned: the distance driven; a driver with an issue date gets it before the class.
    wb = print("VariantH", rental(QStringLiteral("CurMile = 12845, DriCustCd = ?"), {second}));
    ASSERT_TRUE(wb);
    // The distance is 12,845 - 12,345 = 500. Without an issue date, as in the print before, 22
    // blanks stand in front of the licence class.
    expectCells(*wb, {{"AB25", "12,345 Km"},
                      {"AL25", "12,845 Km"},
                      {"AU25", "500 Km"},
                      {"O25", QStringLiteral("2015-03-02       1종 보통")},
                      {"A19", "박보조"}});

    // No driver: the block keeps the template's cells; the second driver still prints.
    wb = print("VariantH", rental(QStringLiteral("DriCustCd = NULL")));
    ASSERT_TRUE(wb);
    expectCells(*wb, {{"A19", kMark}, {"A25", kMark}, {"A43", "박보조"}});
}

// The claim car's name and the rented model's name are each split at the first blank over two
// cells. The second cell keeps that blank, so "A B C" becomes "A" and " B C". A name of one word
// leaves the second cell alone and an empty one leaves both.
TEST_F(ContractLayoutTest, Layout09ClaimRow) {
    const struct {
        const char* name;
        QVariant claimCar;
        QVariant carModel;
        QMap<QString, QString> cells;
    } cases[] = {
        {"three words",
         QStringLiteral("A B C"),
         QStringLiteral("더 뉴 쏘나타"),
         {{"M2", "A"}, {"N2", " B C"}, {"Y2", "더"}, {"Z2", " 뉴 쏘나타"}}},
        {"one word",
         QStringLiteral("그랜저"),
         QStringLiteral("쏘나타"),
         {{"M2", "그랜저"}, {"N2", kMark}, {"Y2", "쏘나타"}, {"Z2", kMark}}},
        {"empty", QString(), QString(), {{"M2", kMark}, {"N2", kMark}, {"Y2", kMark}, {"Z2", kMark}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This renames the fixture's shared model, and the last case leaves it without a name. The
        // full-row check after the loop therefore does not look at the two model name cells.
        shopSql(QStringLiteral("UPDATE CarCode SET CarSubNm = ? WHERE CarSubID = ?"), {c.carModel, model});
        auto wb = print("VariantC", rental(QStringLiteral("InSuCarNm = ?"), {c.claimCar}));
        ASSERT_TRUE(wb);
        expectCells(*wb, c.cells);
    }
    auto wb = print("VariantC", rental());
    ASSERT_TRUE(wb);
    expectCells(*wb, {{"C2", "2024-04-30"},
                      {"F2", "최담당님"},
                      {"O2", "12허3456"},
                      {"R2", "김배차"},
                      {"AA2", "2023"},
                      {"AB2", "34나5678"},
                      {"AQ2", "90,000"},
                      {"AU2", "1,234,567"},
                      {"AS2", "2024-04-30"},
                      {"BA2", "흡연 금지"},
                      {"U2", "홍길동"},
                      {"V2", "800101-1******"},
                      {"A10", "이운전"},
                      {"C12", "02-555-0101 / 010-2222-3333"},
                      {"C10", "서울 마포구 1 2층"},
                      {"X2", "서울 마포구 1 2층"},
                      {"A4", "오르베사렌터카"},
                      {"A16", "박보조"}});

    shopSql(QStringLiteral("UPDATE Customer SET JuminNo = NULL WHERE CustCd IN (?, ?)"), {renter, driver});
    wb = print("VariantC", rental(QStringLiteral("OrderMoney = 0, InSuStaff = NULL")));
    ASSERT_TRUE(wb);
    // A missing resident number is handled differently for the two people: the renter's cell V2 is
    // left alone, while the driver's cell A12 is written blank. An amount of 0 in AQ2 prints as a
    // blank.
    expectCells(*wb, {{"AQ2", ""}, {"F2", "님"}, {"V2", kMark}, {"A12", ""}, {"U2", "홍길동"}});
}

TEST_F(ContractLayoutTest, Layout07WritesDatesAndAmountsOut) {
    const struct {
        const char* sgCheck;
        QString e6;
    } types[] = {{"4", "단기대여"}, {"2", "장기대여"}, {"3", "장기대여"}, {"1", "보험대차"}, {"7", kMark}};
    // Codes 2 and 3 share one wording, and a code outside 1 to 4 leaves the template's text in
    // place.
    for (const auto& t : types) {
        SCOPED_TRACE(t.sgCheck);
        auto wb = print("VariantG", rental(QStringLiteral("SgCheck = ?"), {QString::fromLatin1(t.sgCheck)}));
        ASSERT_TRUE(wb);
        expectCells(*wb, {{"E6", t.e6}});
    }
    auto wb = print("VariantG", rental(QStringLiteral("OutDt = '2024-05-01 09:30', OrderDeMoney = 0")));
    ASSERT_TRUE(wb);
    // An amount of 0 prints only its unit, with the blank before it, and the print below expects
    // the same from a Null total.
    expectCells(*wb, {{"E10", "2024 년  05 월  01 일  09 시:30 분"},
                      {"E12", "2024 년  05 월  01 일  09 시:30 분"},
                      {"E30", " 원"},
                      {"E36", "1,234,567 원"},
                      {"E18", "12허3456"},
                      {"D46", "12,345 Km"},
                      {"H20", "최담당 02-777-1234"},
                      {"G3", lastOrderNo},
                      {"A6", "홍길동"},
                      {"C8", "02-555-0101 / 010-2222-3333"},
                      {"C6", "서울 마포구 1 2층"},
                      {"A10", "이운전"},
                      {"A14", "11-22-333333-44"},
                      {"A16", "박보조"}});

    wb = print("VariantG", rental(QStringLiteral("E_Dt = '', S_Dt = '', OrderToTalAmt = NULL")));
    ASSERT_TRUE(wb);
    // With no dates to write out, both date cells are left alone and do not show bare units,
    // unlike the date parts of layout 03.
    expectCells(*wb, {{"E10", kMark}, {"E12", kMark}, {"E36", " 원"}});
}

// The value of a charge's check field picks the cell for its amount: for charge 0, '1' goes to
// W30, '2' to W28 and '3' to neither. The cases list the cell that must stay untouched along with
// the written one, so an amount in the wrong place fails too. A chosen charge of 0 writes a blank
// over the mark.
TEST_F(ContractLayoutTest, Layout03SplitsDatesAndTicksExtraCharges) {
    const struct {
        const char* name;
        QString set;
        QMap<QString, QString> cells;
    } cases[] = {
        // Amounts go in as numbers; the template's won format groups them.
        {"delivery", "OrderAddChk0 = '1', OrderAddAmt0 = 11000", {{"W30", "11000"}, {"W28", kMark}}},
        {"collection", "OrderAddChk0 = '2', OrderAddAmt0 = 11000", {{"W28", "11000"}, {"W30", kMark}}},
        {"both ways", "OrderAddChk0 = '3', OrderAddAmt0 = 11000", {{"W28", kMark}, {"W30", kMark}}},
        {"excess", "OrderAddChk7 = '1', OrderAddAmt7 = 7000", {{"W34", "7000"}, {"W36", kMark}}},
        {"refund", "OrderAddChk7 = '2', OrderAddAmt7 = 7000", {{"W36", "7000"}, {"W34", kMark}}},
        {"cover B", "OrderAddChk1 = '2', OrderAddAmt1 = 15000", {{"W32", "15000"}}},
        {"chosen at 0", "OrderAddChk3 = '1', OrderAddAmt3 = 0", {{"W26", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto wb = print("VariantF", rental(c.set));
        ASSERT_TRUE(wb);
        expectCells(*wb, c.cells);
        // Only cells that received an amount are tested for being numeric; kMark is text and a
        // blank has no number.
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
            if (!it.value().isEmpty() && it.value() != kMark) {
                EXPECT_TRUE(isNumber(*wb, it.key())) << it.key().toStdString();
            }
    }
    // The hand-over date lies in another year and on another day than the rental's start, so Q17
    // and T17 show that row 17 comes from OutDt while Q9 comes from the start date.
    auto wb = print("VariantF", rental(QStringLiteral("OutDt = '2012-05-21 09:30'")));
    ASSERT_TRUE(wb);
    expectCells(*wb, {{"Q17", "2012 년"},
                      {"R17", "05 월"},
                      {"T17", "21 일"},
                      {"W17", "09 시"},
                      {"X17", "30 분"},
                      {"Q9", "2024 년"},
                      {"W9", "09 시"},
                      {"P22", "12,345 Km"},
                      {"Q22", " Km"},
                      {"Q24", "10%"},
                      {"W22", "100000"},
                      {"W24", "90000"},
                      {"W38", "1234567"},
                      {"C21", "서울 마포구 1 2층"},
                      {"V4", lastOrderNo},
                      {"B10", "더 뉴 쏘나타"},
                      {"P57", OfficeToday().toString(QStringLiteral("yyyy년 MM월 dd일"))},
                      {"C16", "홍길동"},
                      {"K16", QString::number(renter)},
                      {"L21", "02-555-0101 "},
                      {"C28", "이운전"},
                      {"K27", QString::number(driver)},
                      {"L31", "02-555-0101 "},
                      {"L32", "010-2222-3333"}});
    // The check of P57 above takes its expected text from the same clock as the print and would
    // pass on any day. This one ties it to the test clock's fixed date.
    EXPECT_EQ(wb->value(kSheet, QStringLiteral("P57")), QStringLiteral("2024년 05월 01일"));
    for (const char* ref : {"W22", "W24", "W38"})
        EXPECT_TRUE(isNumber(*wb, QString::fromLatin1(ref))) << ref;

    wb = print("VariantF", rental());
    ASSERT_TRUE(wb);
    // Without a hand-over date each part prints its unit after a blank, so the form can be filled
    // in by hand.
    expectCells(*wb, {{"Q17", " 년"}, {"R17", " 월"}, {"T17", " 일"}, {"W17", " 시"}, {"X17", " 분"}});
}

TEST_F(ContractLayoutTest, EveryLayoutEndsQuietlyWithoutARentalAndPrintsNoCar) {
    const QMap<QString, QStringList> carCells = {{"VariantH", {"A13", "M13"}},
                                                 {"VariantC", {"AB2"}},
                                                 {"VariantG", {"F6", "H6"}},
                                                 {"VariantF", {"B10", "L10"}}};
    for (const auto& l : kLayouts) {
        SCOPED_TRACE(l.variant);
        const QDir temp(env->home() + QStringLiteral("/Temp"));
        const qsizetype copies = temp.entryList(QDir::Files).size();
        // No rental has this key. Besides opening nothing, the command must leave no half-made
        // file in Temp and, by the count at the end, show no message.
        EXPECT_FALSE(print(l.variant, 987654));
        EXPECT_EQ(temp.entryList(QDir::Files).size(), copies);
        auto wb = print(l.variant, rental(QStringLiteral("CarID = NULL")));
        ASSERT_TRUE(wb);
        // These cells are not among the marked ones, so an empty value shows only that no car text
        // is on the page, not whether the print wrote there.
        for (const QString& ref : carCells.value(QString::fromLatin1(l.variant)))
            EXPECT_EQ(wb->value(kSheet, ref), QString()) << ref.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ContractLayoutTest, BadStoredValuesGiveACopyOrTheErrorReport) {
    // A one-digit hour is still a time: the copy is printed.
    auto wb = print("VariantH", rental(QStringLiteral("S_Time = '7', S_Min = '0', S_Dt = '2024-5-1'")));
    ASSERT_TRUE(wb);
    // From 07:00 on the first to 09:30 on the third is 2 days and 2 h 30 min, and the half hour
    // rounds to the even 2.
    expectCells(*wb, {{"AB64", "2"}, {"AB69", "2"}});
    EXPECT_EQ(msgs.count(), 0);

    // A start that is no time, and a day charge beyond the amount range: the error report, no copy.
    const QString temp = env->home() + QStringLiteral("/Temp");
    // Counted after the good copy above, so the comparison further down covers just the two failed
    // prints.
    const int before = int(QDir(temp).entryList(QDir::Files).size());
    EXPECT_FALSE(print("VariantH", rental(QStringLiteral("S_Dt = '2024-13-45'"))));
    // Must stop the test when nothing was shown, because last() on the next line needs a message.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    shopSql(QStringLiteral("UPDATE CarCode SET RentAmtD1 = 999999999999 WHERE CarSubID = ?"), {model});
    EXPECT_FALSE(print("VariantH", rental()));
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(int(QDir(temp).entryList(QDir::Files).size()), before);

    // A model key that names no model and no car model to fall back on: no charges.
    msgs.clear();
    wb = print("VariantH", rental(QStringLiteral("CarID = NULL, InSuCGCarCd = 999999")));
    ASSERT_TRUE(wb);
    // The day count does not depend on a tariff and is still written. Finding no model at all
    // leaves the charge cells alone, whereas a model with Null amounts blanks them.
    expectCells(*wb, {{"AP64", kMark}, {"AP69", kMark}, {"AB64", "2"}});
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
