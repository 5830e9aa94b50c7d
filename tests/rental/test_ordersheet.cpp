// The order sheet and its layout 1 on the program's own templates: the cell maps, the amount rules,
// the renter, the variant hand-over, and the sheet as LibreOffice prints it.
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "rental/print/ui/OrderPrintButtons.h"
#include "rental/print/OrderSheet.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Prints rentals from a test shop database through PrintOrderSheet and reads the saved workbook
// back cell by cell. The fixture lays down one shop, car, clerk and renter; rental() adds a
// contract with optional column changes, and print() turns its id into a readable copy. Tests
// steer the layout through the global gInstall, so tear-down has to clear it again. Expected
// amounts are worked out from the default figures in rental(), and a change there shifts many
// tables. The last tests leave the fixture's data for the demo script, and check the printed page
// by way of a PDF.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
// The same folder feeds the print environment and the direct template reads, so a filled copy is
// compared with the very file it was made from.
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");

// Holds the ids of the base rows as members, so that a test can change the shared renter or point
// a contract elsewhere by a column update.
class OrderSheetTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env = std::make_unique<PrintTestEnv>(kReports);
        // Existing shop rows go first, so the one inserted next is the only source for the firm
        // name and telephone line. Its telephone is stored with blanks on both sides, while the
        // sheet is expected to show TEL)02-555-1234 without them.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, TelNo, FaxNo) VALUES ('오르베사렌터카', ' "
                               "02-555-1234 ', '02-555-1235')"));
        // Class, model and car are inserted in this order because each row needs the id of the one
        // before. The sheet's class and model cells are reached back along the same chain, from
        // the contract's car.
        const int cls =
            shopScalar(
                QStringLiteral(
                    "INSERT INTO BasicCode (BasicType, Value1) VALUES ('11', '중형') RETURNING BasicCd"))
                .toInt();
        const int model =
            shopScalar(QStringLiteral(
                           "INSERT INTO CarCode (CarSubNm, CarType) VALUES ('쏘나타', ?) RETURNING CarSubID"),
                       {cls})
                .toInt();
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, ChangeType, FuelType) "
                                        "VALUES ('12가3456', ?, '1', 0, 2) RETURNING CarID"),
                         {model})
                  .toInt();
        admin =
            shopScalar(
                QStringLiteral(
                    "INSERT INTO Admin (AdminNm, LoginID) VALUES ('김직원', 'sheetclerk') RETURNING AdminCd"))
                .toInt();
        // The two telephones differ in form on purpose: one has no hyphens and both must print as
        // stored in layout 0. Address2 starts with a blank, and the joined address must still have
        // a single blank before 2층.
        renter = shopScalar(QStringLiteral(
                                "INSERT INTO Customer (CustNm, TelNo, HPhoneNo, JuminNo, Address1, Address2) "
                                "VALUES ('홍길동', '01012345678', '010-9876-5432', '800101-1******', "
                                "'서울 강남구 테헤란로 1', ' 2층') RETURNING CustCd"))
                     .toInt();
    }
    // gInstall outlives the fixture, so a variant or firm name left set would change the layout in
    // the next test. The print environment is released before the base class takes down the
    // database part.
    void TearDown() override {
        env.reset();
        gInstall.printVariant.clear();
        gInstall.printFirmName.clear();
        DbTest::TearDown();
    }
    // A rental with the period of 1 May 2024; `set` gives further column values.
    int rental(const QString& set = {}, const QVariantList& params = {}) {
        // The defaults give a discount of 123456 - 104956 = 18500, which is not exactly 15 percent
        // of the standard amount (18518.4), so a discount computed from the rate would show up as
        // a wrong value. The total of 130000 is likewise no sum of the other amounts and must be
        // printed as stored. The counter is padded to five digits, making the first number
        // S2024050100001.
        const int id =
            shopScalar(
                QStringLiteral(
                    "INSERT INTO RentOrder (OrderNo, RegDt, CustCd, CarID, AdminCd, S_Dt, S_Time, S_Min, "
                    "E_Dt, E_Time, E_Min, "
                    "OrderPeriod, InArea, OutArea, OrderDeMoney, OrderMoney, OrderRate, OrderToTalAmt) "
                    "VALUES "
                    "(?, '2024-04-30 14:05:00', ?, ?, ?, '2024-05-01', '09', '30', '2024-05-03', '18', '00', "
                    "'2일 8시간 30분', '강남역 2번 출구', '본점', 123456, 104956, 15, 130000) RETURNING "
                    "OrderID"),
                {QStringLiteral("S20240501%1").arg(++made, 5, 10, QLatin1Char('0')), renter, car, admin})
                .toInt();
        // The text in set goes into the statement as it stands, so it must be valid SQL
        // assignments. The id is appended after the caller's parameters because its placeholder
        // comes last.
        if (!set.isEmpty()) {
            QVariantList p = params;
            p << id;
            shopSql(QStringLiteral("UPDATE RentOrder SET ") + set + QStringLiteral(" WHERE OrderID = ?"), p);
        }
        return id;
    }
    // Prints and reads the copy back; fails when none was opened.
    std::unique_ptr<SavedWorkbook> print(int id) {
        // Counting from the size before the call lets one test print several times; exactly one
        // new copy must be opened per call.
        const int before = int(env->opened().size());
        PrintOrderSheet(QString::number(id));
        // A print must leave neither the busy flag set nor the shared connection open, whichever
        // contract was printed.
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
        // ADD_FAILURE is used because FAIL returns without a value and cannot stand in a function
        // with a result. The caller gets a workbook with an empty path instead of a null pointer,
        // so its own checks can run without a crash.
        if (env->opened().size() != before + 1) {
            ADD_FAILURE() << "no copy was opened";
            return std::make_unique<SavedWorkbook>(QString());
        }
        return std::make_unique<SavedWorkbook>(env->opened().last().toLocalFile());
    }
    // Reads the unfilled template, so an expectation can follow the template's own text instead of
    // repeating it here.
    QString templateValue(const QString& file, const QString& ref) {
        SavedWorkbook t(kReports + QLatin1Char('/') + file);
        return t.value(kSheet, ref);
    }
    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    // GoogleTest builds a new fixture object for each test, so made starts at 0 and the first
    // contract of a test ends in 00001.
    int car = 0, admin = 0, renter = 0, made = 0;
};

TEST_F(OrderSheetTest, TheCellMapAndAmountRules) {
    // The whole map must stay the first case, since it expects order number 00001. The discount is
    // standard less rent, and is blank at zero: with OrderMoney=123456 nothing is left, while a
    // missing rate alone still gives 18500. E21 sums the flagged slots from 3 on: 10000 + 5000 =
    // 15000, where slot 4 with flag 0 and its 999 stays out and a Null amount adds nothing. Flags
    // 2 and 3 count as set too. A zero in slot 0 leaves E19 blank, but a zero in slot 1 prints 0.
    const struct {
        const char* name;
        QString set;
        QVariantList params;
        QMap<QString, QString> cells; // ref -> value read back ("" an empty cell)
        QStringList numbers;          // refs that must be number cells
    } cases[] = {
        {"the whole map",
         {},
         {},
         {{"E2", "2024년 05월 01일"},
          {"B4", "2024-04-30 14:05"},
          {"E4", "S2024050100001"},
          {"B12", "중형"},
          {"E12", "쏘나타"},
          {"B13", "12가3456"},
          {"E13", "자동/LPG"},
          {"B14", "2024년 05월 01일 09:30 ~ 2024년 05월 03일 18:00 (2일 8시간 30분)"},
          {"B15", "강남역 2번 출구"},
          {"B16", "본점"},
          {"B19", "123456"},
          {"B21", "15"},
          {"C21", "18500"},
          {"E21", "0"},
          {"B22", "130000"},
          {"A24", "오르베사렌터카"},
          {"A25", "TEL)02-555-1234  FAX)02-555-1235"},
          {"B7", "홍길동"},
          {"B8", "01012345678"},
          {"B9", "서울 강남구 테헤란로 1 2층"},
          {"E7", "800101-1******"},
          {"E8", "010-9876-5432"},
          {"E19", ""},
          {"B20", ""},
          {"E20", ""}},
         {"C21", "E21", "B19", "B22"}},
        {"slots 3 and 5 flagged",
         "OrderAddChk3='1', OrderAddAmt3=10000, OrderAddChk4='0', OrderAddAmt4=999, "
         "OrderAddChk5='1', OrderAddAmt5=5000, OrderAddChk6='1', OrderAddAmt6=NULL",
         {},
         {{"E21", "15000"}},
         {"E21"}},
        {"slot 0 of nothing, slot 1 of 0",
         "OrderAddChk0='1', OrderAddAmt0=0, OrderAddChk1='1', OrderAddAmt1=0",
         {},
         {{"E19", ""}, {"B20", "0"}},
         {"B20"}},
        {"slots 0 to 2 written",
         "OrderAddChk0='1', OrderAddAmt0=12000, OrderAddChk1='1', OrderAddAmt1=3000, "
         "OrderAddChk2='1', OrderAddAmt2=2000",
         {},
         {{"E19", "12,000"}, {"B20", "3000"}, {"E20", "2000"}},
         {"B20", "E20"}},
        {"slot items past the first", "OrderAddChk0='3', OrderAddAmt0=20000, OrderAddChk1='2', OrderAddAmt1=5000, "
         "OrderAddChk4='1', OrderAddAmt4=7000",
         {},
         {{"E19", "20,000"}, {"B20", "5000"}, {"E21", "7000"}},
         {"B20", "E21"}},
        {"no rate", "OrderRate=NULL, OrderMoney=123456", {}, {{"B21", ""}, {"C21", ""}}, {}},
        {"no rate, a rent typed below the standard", "OrderRate=NULL", {}, {{"B21", ""}, {"C21", "18500"}}, {"C21"}},
        {"no renter", "CustCd=0", {}, {{"B7", ""}, {"B8", ""}, {"B9", ""}, {"E7", ""}, {"E8", ""}}, {}},
        {"no car", "CarID=NULL", {}, {{"B12", ""}, {"E12", ""}, {"B13", ""}, {"E13", "/"}}, {}},
    };
    // A new contract is inserted per case, so column changes from one case do not carry over to
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto saved = print(rental(c.set, c.params));
        // Stops here when the copy cannot be read; otherwise each cell below would add a failure
        // of its own and hide the cause.
        ASSERT_TRUE(saved->ok());
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it) {
            EXPECT_EQ(saved->value(kSheet, it.key()), it.value()) << it.key().toStdString();
            // Every cell of the map keeps its template style.
            SavedWorkbook tpl(kReports + QStringLiteral("/Order0.xlsx"));
            // The s attribute is the cell's index into the workbook's style list. Filling a cell
            // must keep it, or borders and number formats of the template are lost.
            EXPECT_EQ(saved->cell(kSheet, it.key()).attribute("s").as_int(),
                      tpl.cell(kSheet, it.key()).attribute("s").as_int())
                << it.key().toStdString();
        }
        // In sheet XML a cell without a t attribute is numeric, while text cells carry a type. E19
        // is left out of these lists because its amount is written as text with a thousands comma,
        // such as 12,000.
        for (const QString& ref : c.numbers)
            EXPECT_STREQ(saved->cell(kSheet, ref).attribute("t").value(), "")
                << ref.toStdString() << " is a number";
    }
    // Missing renters, cars and rates are ordinary input for the sheet and must not raise a
    // message.
    EXPECT_EQ(msgs.count(), 0);
}

// Every amount the total holds is on a line: rent less discount, the extra charges and the overtime
// or refund of a return add up to the total.
TEST_F(OrderSheetTest, TheLinesAddUpToTheTotalAfterAReturn) {
    // Slot 7 goes to E22 with a caption that follows its flag: 1 gives 초과요금, 2 gives 환불요금, and
    // unset gives the combined caption with an empty amount. Overtime adds up as 162000 - 16200 +
    // 32400 = 178200, a refund as 130000 + 10000 - 65000 = 75000. In the third case the discount
    // is 100000 - 92000 = 8000, though 10 percent would be 10000. Without a tariff the rent itself
    // stands in B19, so no discount appears.
    const struct {
        const char* name;
        QString set;
        QMap<QString, QString> cells;
    } cases[] = {
        {"overtime after a return",
         "OrderDeMoney=162000, OrderRate=10, OrderMoney=145800, OrderAddChk7='1', OrderAddAmt7=32400, "
         "OverMoney=32400, OrderToTalAmt=178200",
         {{"B19", "162000"}, {"C21", "16200"}, {"D22", "초과요금"}, {"E22", "32400"}, {"B22", "178200"}}},
        {"a refund and a delivery",
         "OrderDeMoney=130000, OrderRate=NULL, OrderMoney=130000, OrderAddChk0='1', OrderAddAmt0=10000, "
         "OrderAddChk7='2', OrderAddAmt7=-65000, OrderToTalAmt=75000",
         {{"C21", ""}, {"E19", "10,000"}, {"D22", "환불요금"}, {"E22", "-65000"}, {"B22", "75000"}}},
        {"an hour part outside the discount",
         "OrderDeMoney=100000, OrderRate=10, OrderMoney=92000, OrderToTalAmt=92000",
         {{"C21", "8000"}, {"D22", "초과/환불요금"}, {"E22", ""}, {"B22", "92000"}}},
        {"a rent without a tariff", "OrderDeMoney=NULL, OrderRate=NULL, OrderMoney=70000, OrderToTalAmt=70000",
         {{"B19", "70000"}, {"C21", ""}, {"B22", "70000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto saved = print(rental(c.set));
        ASSERT_TRUE(saved->ok());
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
            EXPECT_EQ(saved->value(kSheet, it.key()), it.value()) << it.key().toStdString();
        // The comma has to go because E19 is text such as 10,000. An empty cell converts to 0, so
        // blank lines drop out of the sum.
        auto amount = [&](const char* ref) {
            return saved->value(kSheet, QString::fromLatin1(ref)).remove(u',').toLongLong();
        };
        // The sum also catches an amount printed twice: if slot 7 were counted in E21 as well as
        // E22, the first case would come to 210600 instead of 178200.
        EXPECT_EQ(amount("B19") - amount("C21") + amount("E19") + amount("B20") + amount("E20") + amount("E21") +
                      amount("E22"),
                  amount("B22"));
    }

    // Layout 1 puts the rent after discount, and the overtime or refund beside the other charges.
    gInstall.printVariant = QStringLiteral("VariantB");
    // Uses the overtime case again, so the rent must read 162000 - 16200 = 145800 with no separate
    // discount line needed to reach the total.
    auto saved = print(rental(cases[0].set));
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("D14")), QStringLiteral("145800"));
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("K17")), QStringLiteral("초과요금"));
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("M17")), QStringLiteral("32400"));
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("D18")), QStringLiteral("178200"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(OrderSheetTest, ARenterWithoutNumbersKeepsThoseCellsAsTheTemplateHasThem) {
    shopSql(QStringLiteral("UPDATE Customer SET JuminNo=NULL, TelNo=NULL, HPhoneNo=NULL, Address1=NULL, "
                           "Address2=NULL WHERE CustCd=?"),
            {renter});
    auto saved = print(rental());
    // These three cells are left untouched when the customer has no value, unlike the address,
    // which is written even when both of its parts are Null and so comes out empty.
    for (const char* ref : {"E7", "B8", "E8"})
        EXPECT_EQ(saved->value(kSheet, QString::fromLatin1(ref)),
                  templateValue(QStringLiteral("Order0.xlsx"), QString::fromLatin1(ref)));
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("B9")), QString());
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("B7")), QStringLiteral("홍길동"));
}

// A numeric key that matches no contract ends quietly, while text that is no number ends in one
// error message. Both ways must release the busy flag and open no copy.
TEST_F(OrderSheetTest, AnUnknownKeyPrintsNothingAndSaysNothingAndABadKeyIsReported) {
    PrintOrderSheet(QStringLiteral("987654"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(env->opened().isEmpty());
    EXPECT_FALSE(gBusy);
    EXPECT_FALSE(gConn.isOpen());

    // The markup characters make the key unusable as a number. Besides nothing being opened, no
    // copy may have been made by the time the error is raised.
    PrintOrderSheet(QStringLiteral("12<&>"));
    // Must be a fatal check, because the next line reads the last message and needs one to exist.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("에러번호 : 13")));
    EXPECT_TRUE(env->opened().isEmpty());
    EXPECT_TRUE(env->copies().isEmpty());
    EXPECT_FALSE(gBusy);
}

// The firm name holds <, > and &, which must be escaped in the sheet's XML and read back
// unchanged.
TEST_F(OrderSheetTest, LayoutOneForVariantB) {
    gInstall.printVariant = QStringLiteral("VariantB");
    gInstall.printFirmName = QStringLiteral("한빛렌터카 <본점> & 지점");
    // Here too the whole map comes first because of its order number. The telephone is masked: the
    // expected values match dropping the last nine characters and adding four stars, so
    // 01012345678 gives 01****, 010-1234-5678 gives 010-****, and the eight characters of 555-1234
    // give an empty cell. D17 sums slots 2 and 4, 3000 + 7000 = 10000, while slots 0 and 6 have
    // cells of their own, D15 and D16.
    const struct {
        const char* name;
        QString set;
        QString tel;
        QMap<QString, QString> cells;
    } cases[] = {
        {"the whole map",
         {},
         QStringLiteral("01012345678"),
         {{"M4", "S2024050100001"},
          {"D9", "쏘나타   -   중형"},
          {"D10", "2024년 05월 01일 09시 30분~2024년 05월 03일 18시 00분 (2일 8시간 30분)"},
          {"D11", "강남역 2번 출구"},
          {"M11", "본점"},
          {"D14", "104956"},
          {"D15", ""},
          {"D16", ""},
          {"D17", "0"},
          {"D18", "130000"},
          {"D20", "본점"},
          {"M20", "김직원"},
          {"A23", "한빛렌터카 <본점> & 지점"},
          {"D21", "TEL)02-555-1234  FAX)02-555-1235"},
          {"D6", "홍길동"},
          {"M6", "01****"}}},
        {"slots 2 and 4, never 0 and 6",
         "OrderAddChk0='1', OrderAddAmt0=50000, OrderAddChk2='1', OrderAddAmt2=3000, OrderAddChk4='1', "
         "OrderAddAmt4=7000, OrderAddChk6='1', OrderAddAmt6=900",
         QStringLiteral("010-1234-5678"),
         {{"D15", "50,000"}, {"D16", "900"}, {"D17", "10000"}, {"M6", "010-****"}}},
        {"a short telephone", {}, QStringLiteral("555-1234"), {{"M6", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one renter, so the telephone is set anew before each print and does not
        // depend on what the case before left.
        shopSql(QStringLiteral("UPDATE Customer SET TelNo=? WHERE CustCd=?"), {c.tel, renter});
        auto saved = print(rental(c.set));
        ASSERT_TRUE(saved->ok());
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
            EXPECT_EQ(saved->value(kSheet, it.key()), it.value()) << it.key().toStdString();
        // Holds for the zero sum as well: D17 is a number cell in all the cases.
        EXPECT_STREQ(saved->cell(kSheet, QStringLiteral("D17")).attribute("t").value(), "");
        // The registration time in one fixed form, whatever the workstation's language.
        EXPECT_EQ(saved->value(kSheet, QStringLiteral("D4")), QStringLiteral("2024-04-30 14:05"));
    }
    // No firm name set: the shop's own name.
    gInstall.printFirmName.clear();
    // The variant is still VariantB here, so A23 is read from layout 1 with just the firm name
    // changed.
    auto saved = print(rental());
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("A23")), QStringLiteral("오르베사렌터카"));
    EXPECT_EQ(msgs.count(), 0);
}

// A missing template for the chosen variant must end in a message, not in a contract printed on
// the other layout.
TEST_F(OrderSheetTest, VariantBWithoutItsTemplateSaysSoThoughOrder0Exists) {
    QTemporaryDir only0;
    ASSERT_TRUE(QFile::copy(kReports + QStringLiteral("/Order0.xlsx"),
                            only0.filePath(QStringLiteral("Order0.xlsx"))));
    // The old folder is kept and put back before the first check after printing. A fatal check
    // leaves the test at once, and later tests would then look for templates in a temporary folder
    // that has been deleted.
    const QString previous = SetReportsFolder(only0.path());
    gInstall.printVariant = QStringLiteral("VariantB");
    PrintOrderSheet(QString::number(rental()));
    SetReportsFolder(previous);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
    EXPECT_TRUE(env->opened().isEmpty());
}

// The first click has no order number and must stop with a message; the second has a stored
// contract behind it and must print.
TEST_F(OrderSheetTest, TheContractWindowsButtonPrintsTheStoredContractOnly) {
    InstallOrderPrintButtons();
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::instance();
    ASSERT_TRUE(w);
    // The window comes from instance() and may hold earlier input, so the number is blanked
    // explicitly.
    w->model()->setText(OrderKey::orderNo, QString());
    w->BtnFunc_Click(5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("예약서 출력"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("예약서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"));
    EXPECT_TRUE(env->opened().isEmpty());

    // As the first contract of this test it gets the number S2024050100001, which is the text set
    // in the window next. The database id goes in as the tag of the key field.
    const int id = rental();
    w->model()->setText(OrderKey::orderNo, QStringLiteral("S2024050100001"));
    w->model()->setTag(OrderKey::orderKey, QString::number(id));
    w->BtnFunc_Click(5);
    // The count still being 1 shows that the second click added no message to the one from the
    // first.
    EXPECT_EQ(msgs.count(), 1);
    ASSERT_EQ(env->opened().size(), 1);
    SavedWorkbook saved(env->opened().first().toLocalFile());
    EXPECT_EQ(saved.value(kSheet, QStringLiteral("E4")), QStringLiteral("S2024050100001"));
    w->close();
}

// The demo shop's family reservation prints with its discount and charges.
class DemoOrderSheetTest : public DbTest {
protected:
    // Runs the demo script into the test database over the program's own connection, which
    // therefore has to be open for the script.
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(OpenDB());
        const MigrationResult r =
            RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        // Closed before the result is checked, so that a failed script does not leave the
        // connection open when the fatal check returns.
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

// Adds up as 330000 less 10 percent, 33000, plus the charges 20000 and 30000, which gives 347000.
// The shop name is the demo script's own and is spelled differently from the one in the other
// fixture.
TEST_F(DemoOrderSheetTest, TheFamilyReservationShowsItsDiscountAndCharges) {
    PrintTestEnv env(kReports);
    MessageCapture msgs;
    // The id is assigned by the database, so the reservation is found by its remark. If the demo
    // data loses that remark, the conversion gives 0 and the check below stops the test before
    // printing.
    const int id =
        shopScalar(QStringLiteral("SELECT OrderID FROM RentOrder WHERE Remark = '가족 여행 (7인승 희망)'"))
            .toInt();
    ASSERT_GT(id, 0);
    PrintOrderSheet(QString::number(id));
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_EQ(env.opened().size(), 1);
    SavedWorkbook saved(env.opened().first().toLocalFile());
    // Again E19 is expected with its comma, being text, while the other amounts are read as plain
    // digits from number cells.
    const struct {
        const char* ref;
        const char* value;
    } cells[] = {{"B7", "류지우"},  {"B19", "330000"},         {"B21", "10"},
                 {"C21", "33000"},  {"E19", "20,000"},         {"E21", "30000"},
                 {"B22", "347000"}, {"A24", "오르베사렌트카"}, {"B12", ""}};
    for (const auto& c : cells)
        EXPECT_EQ(saved.value(kSheet, QString::fromLatin1(c.ref)), QString::fromUtf8(c.value)) << c.ref;
}

// LibreOffice, as a user's spreadsheet program, prints the filled sheet with the template's formats.
TEST_F(OrderSheetTest, LibreOfficePrintsTheFilledSheet) {
    auto saved = print(rental());
    ASSERT_TRUE(saved->ok());
    const QString copy = env->opened().last().toLocalFile();
    // A profile folder of its own keeps soffice from meeting the lock or settings of another
    // instance run by the same user. Both folders are declared before the process, so they are
    // removed after it is gone.
    QTemporaryDir profile, outDir;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                   QStringLiteral("--outdir"), outDir.path(), copy});
    // Waiting for the start separately tells a program that is not installed from a conversion
    // that fails.
    ASSERT_TRUE(soffice.waitForStarted(30000))
        << "soffice is part of the test set-up (libreoffice-calc-nogui)";
    // Allows four minutes, then kills the process before failing so that it does not run on past
    // the test.
    if (!soffice.waitForFinished(240000)) {
        soffice.kill();
        FAIL() << "soffice did not finish in time";
    }
    // soffice names its output after the input with the extension replaced; completeBaseName drops
    // just the last extension, so a name with further dots still matches.
    const QString pdf = outDir.filePath(QFileInfo(copy).completeBaseName() + QStringLiteral(".pdf"));
    // The PDF itself is the proof of success here, and the error output is shown when there is
    // none.
    ASSERT_TRUE(QFile::exists(pdf)) << soffice.readAllStandardError().toStdString();
    QProcess text;
    // The dash as output name makes pdftotext write the text to standard output, where it is read
    // as UTF-8.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("홍길동"))) << shown.toStdString();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("2024년 05월 01일 09:30 ~ 2024년 05월 03일 18:00 (2일 8시간 30분)")))
        << shown.toStdString();
    // The cell holds the plain number 18500, so the comma on the page can come only from the
    // number format that the template gave the cell.
    EXPECT_TRUE(shown.contains(QStringLiteral("18,500"))) << shown.toStdString();
}

} // namespace
