// The long-term bill and its layout 1 on the program's own templates: header and lines, the bank
// account choice, the seal, the variant hand-over, and statements longer than the template.
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "printing/LongTermBill.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Puts a shop, a customer and a statement with its lines into the test database, prints the
// statement through PrintLongTermBill and reads the resulting workbook back cell by cell. The
// fixture's statement() and print() carry that path. Between them a test may change rows with SQL
// or set gInstall, whose variant picks the layout and its template. Expected addresses follow the
// line count, because lines beyond the template's own rows move everything under them down. The
// last test checks two helper rules without a database.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
// The workbook has this part only when a picture was placed, so its absence from names() shows
// that no seal was printed.
const QString kDrawing = QStringLiteral("xl/drawings/drawing1.xml");
// The templates come from the build output, so they must have been generated before these tests
// run.
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");

// Gives each test a fresh shop, customer, print environment and message record. The shop has two
// bank accounts, so that a statement's BankType has a real choice between 1 and 2.
class LongTermBillTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Made after the base has set up and released before the base tears down, so the
        // environment lives entirely inside the database's lifetime.
        env = std::make_unique<PrintTestEnv>(kReports);
        shopSql(QStringLiteral("DELETE FROM Setup"));
        // The blanks around RepreNm must not reach the print: the header test expects X19 to hold
        // the label and the bare name. Address1 and Address2 come out joined by one blank, as "A
        // B".
        shopSql(QStringLiteral(
            "INSERT INTO Setup (CompanyNm, OwnRegNo, RepreNm, ZipCode, Address1, Address2, BankNm1, AccountNo1, "
            "Despoiter1, BankNm2, AccountNo2, Despoiter2) VALUES ('오르베사렌터카', '123-45-67890', ' 김대표 ', "
            "'12345', 'A', 'B', '국민은행', '111-11-1111', '오르베사1', '신한은행', '222-22-2222', '오르베사2')"));
        // The ampersand must survive being written to and read from the sheet's XML, which J3 and
        // layout 1's E5 check.
        cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm) VALUES ('(주)한빛 & 물류') RETURNING CustCd"))
                   .toInt();
    }
    void TearDown() override {
        env.reset();
        // gInstall outlives the test. A variant left in it would make the next test print another
        // layout, and a firm name would replace the shop's name in the balance sentence.
        gInstall.printVariant.clear();
        gInstall.printFirmName.clear();
        DbTest::TearDown();
    }
    int statement(const QVariant& bankType, int lines, const QString& estDt = QStringLiteral("2010-03-15")) {
        const int est = shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstTaxNo, Remark, CustCd, BankType) "
                                                  "VALUES (?, 'T-0001', '3월분 청구', ?, ?) RETURNING EstCd"),
                                   {estDt, cust, bankType})
                            .toInt();
        // Stored out of order, so that the print must order by EstSeq.
        for (int n = lines; n >= 1; --n)
            shopSql(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, CarNo, CarNm, EstSDT, EstEDT, OUnit, "
                                   "OEtcAmt, OAmt, OVat, OTAmt, Remark) VALUES (?, ?, ?, '스타리아', '2010-02-15', "
                                   "?, 1000000, 50000, 954545, 95455, 1050000, ?)"),
                    {est, n, QStringLiteral("70허%1").arg(8800 + n),
                     n == 2 ? QVariant() : QVariant(QStringLiteral("2010-03-14")), QStringLiteral("%1개월차").arg(n)});
        return est;
    }
    // Prints and returns the one copy that was opened. It also checks what must hold after each
    // print: the busy flag is off and the shared connection is closed.
    std::unique_ptr<SavedWorkbook> print(int est) {
        const int before = int(env->opened().size());
        PrintLongTermBill(QString::number(est));
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
        // The list of opened files grows over the whole test, so only its growth by exactly one
        // proves that this call opened a copy.
        if (env->opened().size() != before + 1) {
            // A fatal assertion cannot be used in a function that returns a value. The failure is
            // recorded instead, and the caller gets a workbook on an empty path rather than a null
            // pointer to dereference.
            ADD_FAILURE() << "no copy was opened";
            return std::make_unique<SavedWorkbook>(QString());
        }
        return std::make_unique<SavedWorkbook>(env->opened().last().toLocalFile());
    }
    // Writes a plain red picture where the print looks for the seal. The folder is made first,
    // because QImage::save does not create it. Call this before print(), since the seal is placed
    // while printing.
    void putSeal() {
        QDir().mkpath(QFileInfo(SealImagePath()).absolutePath());
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(SealImagePath(), "JPG"));
    }
    // The node is only a handle into the workbook's parsed drawing, so the workbook must outlive
    // it. It tests false when there is no such anchor.
    static pugi::xml_node sealAnchor(SavedWorkbook& b) { return b.xml(kDrawing).child("xdr:oneCellAnchor"); }
    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    int cust = 0;
};

TEST_F(LongTermBillTest, HeaderLinesCountAndSeal) {
    putSeal();
    const int est = statement(QStringLiteral("1"), 3);
    // statement() leaves EstNo unset, so it is added here with blanks around it that J2 must not
    // show.
    shopSql(QStringLiteral("UPDATE EstimateMst SET EstNo = ' 제2010-0004호 ' WHERE EstCd = ?"), {est});
    // Y2 keeps the first seven digits, with a dash after the sixth, and masks the other six:
    // 900101-1******.
    shopSql(QStringLiteral("UPDATE Customer SET JuminNo = '9001011234567' WHERE CustCd = ?"), {cust});
    auto b = print(est);
    ASSERT_TRUE(b->ok());
    // The number, both registration numbers (the customer's masked as the lists show it), and "(인)"
    // beside the seal's cell rather than under it.
    const QMap<QString, QString> cells = {
        {"J2", "제2010-0004호"}, {"Y2", "900101-1******"}, {"X16", "123-45-67890"}, {"AE19", "(인)"}, {"AF18", ""},
        {"J3", "(주)한빛 & 물류"}, {"Y3", "T-0001"}, {"AE3", "2010-03-15"}, {"B15", "3월분 청구"},
        {"E17", "국민은행"}, {"E18", "111-11-1111"}, {"E19", "오르베사1"}, {"X17", "A B"},
        {"X18", "오르베사렌터카"}, {"X19", "대 표 자 김대표"}, {"I12", "3건 입니다."},
        {"B5", "1"}, {"B6", "2"}, {"B7", "3"}, {"D5", "70허8801"}, {"D7", "70허8803"}, {"E6", "스타리아"},
        {"L5", "2010-02-15 ~ 2010-03-14"}, {"L6", "2010-02-15 ~"}, {"V5", "1000000"}, {"Y5", "50000"},
        {"AA5", "954545"}, {"AD5", "95455"}, {"AF5", "1050000"}, {"B8", ""}, {"D8", ""}};
    for (auto it = cells.begin(); it != cells.end(); ++it)
        EXPECT_EQ(b->value(kSheet, it.key()), it.value()) << it.key().toStdString();
    // In a sheet's XML a cell without a "t" attribute holds a number, while text carries a type
    // there. A number stored as text would read the same through value().
    for (const char* ref : {"B5", "V5", "AF7"})
        EXPECT_STREQ(b->cell(kSheet, QString::fromLatin1(ref)).attribute("t").value(), "") << ref << " is a number";
    // The totals under the lines sum each column from the first line down to the row above them.
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("AF12")).child("f").text().get(),
                 "SUM(OFFSET(AF5,0,0,ROW()-ROW(AF5),1))");
    // Anchor positions count from zero, so row 17 and column 31 are the cell AF18. The size is in
    // EMU, 12700 to the point, so 45 points are 571500.
    const pugi::xml_node a = sealAnchor(*b);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.child("xdr:from").child("xdr:row").text().as_int(), 17);
    EXPECT_EQ(a.child("xdr:from").child("xdr:col").text().as_int(), 31);
    EXPECT_EQ(a.child("xdr:ext").attribute("cx").as_llong(), 45LL * 12700);
    EXPECT_EQ(a.child("xdr:ext").attribute("cy").as_llong(), 45LL * 12700);
    EXPECT_EQ(msgs.count(), 0);
}

// The statement's account fills the bank box; one the shop does not have is refused with a message
// before any copy is written, in both layouts.
TEST_F(LongTermBillTest, TheBankTypeChoosesTheAccountAndAMissingOneIsRefused) {
    // Each row gives a BankType, an optional change to Setup and the bank expected in the box.
    // NULL, empty, 0 and 7 match no account, and an account number of blanks counts as missing. A
    // missing second account does not matter to a statement that uses the first.
    const struct {
        QVariant bankType;
        const char* setup;
        const char* bank; // nullptr: refused
    } cases[] = {{QStringLiteral("1"), "", "국민은행"},
                 {QStringLiteral("2"), "", "신한은행"},
                 {QStringLiteral(""), "", nullptr},
                 {QVariant(), "", nullptr},
                 {QStringLiteral("0"), "", nullptr},
                 {QStringLiteral("7"), "", nullptr},
                 {QStringLiteral("2"), "AccountNo2 = ' '", nullptr},
                 {QStringLiteral("1"), "AccountNo2 = NULL", "국민은행"}};
    // The empty variant prints the standard layout and VariantF prints layout 1, which keeps the
    // bank box at other addresses.
    for (const char* variant : {"", "VariantF"}) {
        gInstall.printVariant = QString::fromLatin1(variant);
        const QString bankCell = *variant ? QStringLiteral("B10") : QStringLiteral("E17");
        const QString numberCell = *variant ? QStringLiteral("B11") : QStringLiteral("E18");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(variant) + " " + c.bankType.toString().toStdString() + " " + c.setup);
            // Both numbers are put back for each case, because the case before may have blanked
            // one.
            shopSql(QStringLiteral("UPDATE Setup SET AccountNo1 = '111-11-1111', AccountNo2 = '222-22-2222'"));
            if (*c.setup)
                shopSql(QStringLiteral("UPDATE Setup SET ") + QString::fromLatin1(c.setup));
            const int est = statement(c.bankType, 1);
            // Messages pile up in the fixture, so they are cleared to make the counts below belong
            // to this case alone.
            msgs.clear();
            if (c.bank) {
                auto b = print(est);
                EXPECT_EQ(b->value(kSheet, bankCell), QString::fromUtf8(c.bank));
                // One side is made a std::string so that the text is compared and not two
                // pointers.
                EXPECT_EQ(b->value(kSheet, numberCell),
                          c.bank == std::string("국민은행") ? QStringLiteral("111-11-1111") : QStringLiteral("222-22-2222"));
                EXPECT_EQ(msgs.count(), 0);
                continue;
            }
            // Copies written and files opened are counted apart: a refusal after the copy was made
            // would leave opened() unchanged but still show in copies().
            const qsizetype before = env->opened().size(), copies = env->copies().size();
            PrintLongTermBill(QString::number(est));
            EXPECT_EQ(env->opened().size(), before);
            EXPECT_EQ(env->copies().size(), copies);
            EXPECT_FALSE(gBusy);
            EXPECT_FALSE(gConn.isOpen());
            // Fatal, because last() below needs a message to be there.
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().title, QStringLiteral("입금계좌"));
            EXPECT_EQ(msgs.last().text, QStringLiteral("입금계좌 : 거래명세서의 입금통장이 환경설정에 등록되어 있지 "
                                                       "않습니다. 거래명세서의 입금통장을 선택하신후 다시 출력하여 주십시오.!!!"));
        }
    }
}

// The first print has no seal file and the second has one but runs as VariantB; neither may
// contain a drawing. With RepreNm NULL the label in X19 still ends in its blank.
TEST_F(LongTermBillTest, NoSealForVariantBOrWithoutTheFileAndTheLabelKeepsItsBlank) {
    shopSql(QStringLiteral("UPDATE Setup SET RepreNm = NULL"));
    auto none = print(statement(QStringLiteral("1"), 1));
    EXPECT_FALSE(none->names().contains(kDrawing));
    EXPECT_EQ(none->value(kSheet, QStringLiteral("X19")), QStringLiteral("대 표 자 "));
    putSeal();
    gInstall.printVariant = QStringLiteral("VariantB");
    auto b = print(statement(QStringLiteral("1"), 1));
    EXPECT_FALSE(b->names().contains(kDrawing));
    EXPECT_EQ(msgs.count(), 0);
}

// The standard template has seven line rows, 5 to 11, so nine lines put in two more and everything
// below moves by two: the count from I12 to I14, the remark from B15 to B17, the bank from E17 to
// E19.
TEST_F(LongTermBillTest, NineLinesPushTheFooterDownUnchanged) {
    putSeal();
    auto b = print(statement(QStringLiteral("1"), 9));
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(b->value(kSheet, QStringLiteral("B%1").arg(4 + n)), QString::number(n));
        EXPECT_EQ(b->value(kSheet, QStringLiteral("D%1").arg(4 + n)), QStringLiteral("70허%1").arg(8800 + n));
    }
    EXPECT_EQ(b->value(kSheet, QStringLiteral("I14")), QStringLiteral("9건 입니다."));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("B17")), QStringLiteral("3월분 청구"));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("E19")), QStringLiteral("국민은행"));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("E21")), QStringLiteral("오르베사1"));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("X21")), QStringLiteral("대 표 자 김대표"));
    // The formula still starts at AA5 but now stands in row 14, so its height is 14 - 5 = 9 rows
    // and takes in the added lines.
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("AA14")).child("f").text().get(),
                 "SUM(OFFSET(AA5,0,0,ROW()-ROW(AA5),1))");
    // Zero-based row 19 is sheet row 20, so the seal has moved down two rows from 18 with its
    // cell.
    EXPECT_EQ(sealAnchor(*b).child("xdr:from").child("xdr:row").text().as_int(), 19);
}

// A statement without lines still prints its header, with the count left blank instead of zero. A
// statement whose customer is gone and an unknown key print nothing and say nothing.
TEST_F(LongTermBillTest, NoLinesUnknownOrBadKeysAndAStatementWithoutItsCustomer) {
    auto empty = print(statement(QStringLiteral("1"), 0));
    EXPECT_EQ(empty->value(kSheet, QStringLiteral("I12")), QString());
    EXPECT_EQ(empty->value(kSheet, QStringLiteral("B5")), QString());
    EXPECT_EQ(empty->value(kSheet, QStringLiteral("J3")), QStringLiteral("(주)한빛 & 물류"));

    const int orphan = statement(QStringLiteral("1"), 1);
    shopSql(QStringLiteral("UPDATE EstimateMst SET CustCd = 999999 WHERE EstCd = ?"), {orphan});
    const int before = int(env->opened().size());
    PrintLongTermBill(QString::number(orphan));
    PrintLongTermBill(QStringLiteral("987654"));
    EXPECT_EQ(msgs.count(), 0);
    // A key that is not a number must open no copy and must not reach the database as SQL.
    // Messages are checked before this call, so the test does not settle whether it gives one.
    PrintLongTermBill(QStringLiteral("12; DROP TABLE EstimateMst"));
    EXPECT_EQ(env->opened().size(), before);
    EXPECT_FALSE(gBusy);
    // The two statements made above are still there.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM EstimateMst")).toInt(), 2);
}

TEST_F(LongTermBillTest, VariantFPrintsLayout1WithoutTheStandardTemplate) {
    // This folder holds long01.xlsx and nothing else, so the print fails if layout 1 touches the
    // standard template on its way.
    QTemporaryDir reports;
    ASSERT_TRUE(QFile::copy(kReports + QStringLiteral("/long01.xlsx"), reports.filePath(QStringLiteral("long01.xlsx"))));
    SetReportsFolder(reports.path());
    gInstall.printVariant = QStringLiteral("VariantF");
    gInstall.printFirmName = QStringLiteral("오르베사");
    const int rental = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, CustCd, OrderMoney) VALUES "
                                                 "('L1', ?, 1200000) RETURNING OrderID"),
                                  {cust})
                           .toInt();
    const int est = statement(QStringLiteral("2"), 3);
    shopSql(QStringLiteral("UPDATE EstimateSub SET OrderID = ? WHERE EstCd = ? AND EstSeq = 1"), {rental, est});
    shopSql(QStringLiteral("UPDATE EstimateSub SET OrderID = 999999 WHERE EstCd = ? AND EstSeq = 2"), {est});
    shopSql(QStringLiteral("UPDATE EstimateSub SET OUnit = 0, OEtcAmt = NULL WHERE EstCd = ? AND EstSeq = 3"), {est});
    auto b = print(est);
    ASSERT_TRUE(b->ok());
    EXPECT_EQ(msgs.count(), 0);
    const QMap<QString, QString> cells = {
        {"P5", "123-45-67890"}, {"P6", "오르베사렌터카"}, {"P7", "(12345) A B"}, {"J6", "2010-03-15"},
        {"E5", "(주)한빛 & 물류"}, {"E7", "T-0001"}, {"B10", "신한은행"}, {"B11", "222-22-2222"},
        {"B12", "오르베사2"}, {"B29", "3월분 청구"},
        {"B15", QStringLiteral(" * [2010년 03월 15일] 기준 오르베사와 귀사 [(주)한빛 & 물류]와의 거래잔액은  [") +
                    QString(16, u' ') + QStringLiteral("]입니다.")},
        {"B19", "1"}, {"C19", "1개월차"}, {"D19", "70허8801"}, {"G19", "스타리아"},
        {"I19", "2010-02-15 ~ 2010-03-14"}, {"M19", "1200000"}, {"O19", "1050000"}, {"P19", "50000"},
        {"Q19", "954545"}, {"R19", "95455"}, {"M20", ""}, {"O21", ""}, {"P21", "0"}};
    for (auto it = cells.begin(); it != cells.end(); ++it)
        EXPECT_EQ(b->value(kSheet, it.key()), it.value()) << it.key().toStdString();
    // Amounts go in as numbers, which the template's won format groups.
    for (const char* ref : {"P19", "M19", "O19", "Q19", "R19"})
        EXPECT_STREQ(b->cell(kSheet, QString::fromLatin1(ref)).attribute("t").value(), "") << ref;
    // Row 28 follows the nine line rows 19 to 27. With three lines nothing is pushed down, so the
    // template's formula must stay as it was.
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("J28")).child("f").text().get(), "Q28+R28");
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("B19")).attribute("t").value(), "");
    EXPECT_FALSE(b->names().contains(kDrawing));
}

// Twelve lines on nine line rows: three rows go in, and the totals and the remark move down whole.
// Without a firm name set the sentence names the shop.
TEST_F(LongTermBillTest, Layout1TwelveLinesPushTheTotalsAndTheRemarkDownAndNoPostcode) {
    // The totals go from row 28 to 31 and the remark from 29 to 32. The formula in Q31 then covers
    // 31 - 19 = 12 rows, one for each line.
    gInstall.printVariant = QStringLiteral("VariantF");
    shopSql(QStringLiteral("UPDATE Setup SET ZipCode = NULL"));
    // The empty date leaves empty brackets in the sentence, and without a postcode P7 has no
    // parentheses before the address.
    auto b = print(statement(QStringLiteral("1"), 12, QString()));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("P7")), QStringLiteral("A B"));
    EXPECT_TRUE(b->value(kSheet, QStringLiteral("B15")).startsWith(QStringLiteral(" * [] 기준 오르베사렌터카와 귀사 [")));
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(b->value(kSheet, QStringLiteral("B%1").arg(18 + n)), QString::number(n));
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("Q31")).child("f").text().get(),
                 "SUM(OFFSET(Q19,0,0,ROW()-ROW(Q19),1))");
    EXPECT_EQ(b->value(kSheet, QStringLiteral("B32")), QStringLiteral("3월분 청구"));
}

TEST_F(LongTermBillTest, TheDemoStatementPrintsItsThreeLines) {
    shopSql(QStringLiteral("DELETE FROM Setup")); // the demo brings its own shop
    // The script runs on the program's shared connection. It is closed before the result is
    // asserted, so a failing script does not leave it open, and print() expects it closed
    // afterwards.
    ASSERT_TRUE(OpenDB());
    const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
    CloseDB();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const int est = shopScalar(QStringLiteral("SELECT EstCd FROM EstimateMst WHERE EstCnt = 3")).toInt();
    auto b = print(est);
    EXPECT_EQ(b->value(kSheet, QStringLiteral("J3")), QStringLiteral("(주)한빛물류"));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("I12")), QStringLiteral("3건 입니다."));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("B7")), QStringLiteral("3"));
    // The bank is read from the demo's own Setup row, so the check follows the demo data if its
    // bank changes.
    EXPECT_EQ(b->value(kSheet, QStringLiteral("E17")),
              shopScalar(QStringLiteral("SELECT BankNm1 FROM Setup")).toString().trimmed());
    EXPECT_EQ(msgs.count(), 0);
}

// Needs no fixture, as both helpers work on their arguments alone. The customer's name is trimmed
// inside the brackets. Extra rows are the lines beyond the template's rows and never negative: 9
// lines on 7 rows need 2, while 3 or 7 lines need none.
TEST(LongTermBillRules, BalanceSentenceAndExtraRows) {
    EXPECT_EQ(BalanceConfirmationLine(QStringLiteral("2010-03-15"), QStringLiteral("가나"), QStringLiteral(" 다라 ")),
              QStringLiteral(" * [2010년 03월 15일] 기준 가나와 귀사 [다라]와의 거래잔액은  [                ]입니다."));
    EXPECT_EQ(ExtraBillRows(3, 7), 0);
    EXPECT_EQ(ExtraBillRows(7, 7), 0);
    EXPECT_EQ(ExtraBillRows(9, 7), 2);
    EXPECT_EQ(ExtraBillRows(12, 10), 2);
}

} // namespace
