// The rental contract on the program's own templates: the variants' cells and templates, the renter
// with its masks, the car-condition picture, missing rows and Null columns, and the contract
// window's "계약서" and "상태등록" buttons.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "printing/CarCondition.h"
#include "printing/ui/dlgCarImgStatus.h"
#include "printing/dlgPrintContractCarImg.h"
#include "rental/print/ContractPrint.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/print/ui/OrderPrintButtons.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "wiring/FeatureScreens.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

// An xlsx file is a zip package; this is the part that holds the cells of its first sheet.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
// The templates are read from the build tree. The macro has to be a string literal, since it is
// joined to the path at compile time.
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");
const QString kJumin = QStringLiteral("800101-1234567");
const QString kMaskedJumin = QStringLiteral("800101-1******");

// SetUp stores a shop, a car, a clerk and a renter; rental() adds a contract that refers to them,
// and print() prints it and reads the resulting workbook back. The expectations are thus made on
// the cells of the saved file, not on values inside the program. To vary a case, a test changes
// the rental through rental(), or the shop and customer rows by SQL before printing.
class ContractPrintTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env = std::make_unique<PrintTestEnv>(kReports);
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral(
            "INSERT INTO Setup (CompanyNm, Address1, Address2, TelNo, FaxNo, Homepage, BankNm1, AccountNo1, "
            "Despoiter1, BankNm2, AccountNo2, Despoiter2) VALUES ('오르베사렌터카', '서울 강남구 테헤란로 10', "
            "'2층', '02-555-1234', '02-555-1235', 'www.orvessa.kr', '국민', '123-45-678', '오르베사', '신한', "
            "'987-65-432', '김대표')"));
        const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('아반떼') RETURNING "
                                                    "CarSubID"))
                              .toInt();
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, FuelType) VALUES ('12가3456', "
                                        "?, '1', 2) RETURNING CarID"),
                         {model})
                  .toInt();
        admin = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('이배차', 'contractclerk') "
                                          "RETURNING AdminCd"))
                    .toInt();
        // The name holds an ampersand and angle brackets to prove that it is escaped in the XML of
        // the sheet. The second address starts with a blank, and the joined address must still
        // show a single space between the two.
        renter = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, TelNo, HPhoneNo, JuminNo, Address1, "
                                           "Address2, LicenNo, LicenType, LicenLimitDt) VALUES ('홍길동 & <형>', "
                                           "'02-1234-5678', '010-9876-5432', ?, '부산 해운대구 1', ' 3층', "
                                           "'11-22-333333-44', '2', '2030-12-31') RETURNING CustCd"),
                            {kJumin})
                     .toInt();
    }
    void TearDown() override {
        // The variant is a global that the print reads, so it is emptied to let the next test
        // start from the standard layout.
        gInstall.printVariant.clear();
        env.reset();
        DbTest::TearDown();
    }
    // Stores a contract and returns its OrderID. The number is C20240501 and a five-digit counter,
    // so the first rental of a test is C2024050100001; the counter starts again with each test's
    // new fixture. The argument set is the text of an UPDATE's SET clause, run after the insert to
    // override the defaults.
    int rental(const QString& set = {}, const QVariantList& params = {}) {
        const int id = shopScalar(
                           QStringLiteral(
                               "INSERT INTO RentOrder (OrderNo, CustCd, CarID, InAdminCd, OrderNm, S_Dt, S_Time, "
                               "S_Min, E_Dt, E_Time, E_Min, OutDt, InArea, OutArea, Remark, OrderPeriod, "
                               "OrderToTalAmt, OrderMoney, InSuCorp, InSuCarCorp, PreOil, PreMile, CarImgStatus) "
                               "VALUES (?, ?, ?, ?, '홍길동', '2024-05-01', '09', '30', '2024-05-03', "
                               "'18', '00', '2024-05-03 17:45', '강남역', '본점', '흡연 금지', '2일 8시간', 110000, 98000, "
                               "'한빛화재', '오르베사공업사', 50, 12345, ?) RETURNING OrderID"),
                           {QStringLiteral("C20240501%1").arg(++made, 5, 10, QLatin1Char('0')), renter, car, admin, QString(QStringLiteral("1") + QString(40, u'0') + QStringLiteral("1"))})
                           .toInt();
        if (!set.isEmpty()) {
            QVariantList p = params;
            // The id fills the last placeholder, the one in the WHERE clause, so it must follow
            // the caller's own parameters.
            p << id;
            shopSql(QStringLiteral("UPDATE RentOrder SET ") + set + QStringLiteral(" WHERE OrderID = ?"), p);
        }
        // Two payments of 65,000 together against a total of 110,000 leave 45,000 open, the figure
        // VariantE expects in CB53; its CB57 shows the 60,000 alone.
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '0', 60000), "
                               "(?, '13', 5000)"),
                {id, id});
        return id;
    }
    // Prints and opens the copy that came out, checking at each call that the busy flag and the
    // connection are released. An ASSERT cannot be used in a function that returns a value, so a
    // missing copy is reported with ADD_FAILURE and a workbook without a path is returned; callers
    // then get an object, not a null pointer.
    std::unique_ptr<SavedWorkbook> print(int id) {
        const int before = int(env->opened().size());
        PrintContract(QString::number(id));
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
        if (env->opened().size() != before + 1) {
            ADD_FAILURE() << "no copy was opened";
            return std::make_unique<SavedWorkbook>(QString());
        }
        return std::make_unique<SavedWorkbook>(env->opened().last().toLocalFile());
    }
    // A pointer, so that it can be built in SetUp after the database and released in TearDown
    // before it.
    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    int car = 0, admin = 0, renter = 0, made = 0;
};

TEST_F(ContractPrintTest, VariantsFillTheirTemplatesAndCells) {
    // Cells of the shop's particulars that a variant without them leaves as its template has them.
    const QStringList shopCells = {"A9", "A13", "A15", "AA9", "AA13", "AA15"};
    const QStringList contactCells = {"AA9", "AA13", "AA15"};
    // What is expected of each variant: cells by value, cells that must equal those of the
    // template, and whether the car picture is there. The first case also shows the reconciling of
    // the amounts: a rent of 98,000 against a total of 110,000 gives an adjustment line of 12,000.
    const struct {
        const char* variant;
        const char* templ;
        QMap<QString, QString> cells;
        QStringList untouched;
        bool picture;
    } cases[] = {
        {"",
         "Contract05.xlsx",
         {{"CC9", "이배차"}, {"I17", "아반떼"}, {"AQ17", "12가3456"}, {"AX17", ""}, {"M3", "C2024050100001"},
          {"BY5", "C2024050100001"}, {"BQ47", "대여요금"}, {"CB47", "98000"}, {"BQ48", "조정금액"},
          {"CB48", "12000"}, {"CB46", ""},
          {"CC17", "강남역"}, {"W45", "2024"}, {"AD45", "05"}, {"AI45", "01"}, {"AN45", "09"}, {"AS45", "30"},
          {"W49", "2024"}, {"AI49", "03"}, {"AN49", "18"}, {"W53", "2024"}, {"AD53", "05"}, {"AI53", "03"},
          {"AN53", "17"}, {"AS53", "45"}, {"I57", "본점"}, {"AB57", "흡연 금지"}, {"AV69", "오르베사공업사"},
          {"M61", "한빛화재"}, {"M69", "2일 8시간"}, {"CB49", "110000"}, {"CB53", ""}, {"A118", ""},
          {"A9", "오르베사렌터카"}, {"A13", "서울 강남구 테헤란로 10"}, {"A15", "2층"}, {"AA9", "02-555-1234"},
          {"AA13", "Fax.02-555-1235"}, {"AA15", "www.orvessa.kr"}, {"S21", "홍길동 & <형>"},
          {"AX21", kMaskedJumin}, {"CC21", "010-9876-5432"}, {"M6", "02-****"}, {"S29", "부산 해운대구 1 3층"},
          {"S25", "11-22-333333-44"}, {"AX25", "2종 보통"}, {"BF25", "2030-12-31"}},
         {},
         true},
        {"VariantJ",
         "Contract05.xlsx",
         {{"M3", "C2024050100002"}, {"BY5", "C2024050100002"}, {"AX17", "12가3456"}, {"AQ17", ""},
          {"S57", "오르베사공업사"}, {"AV69", "오르베사공업사"}},
         {},
         true},
        {"VariantK",
         "Contract05.xlsx",
         {{"BY5", "C2024050100003"}, {"M3", "C2024050100003"},
          {"A118", "입금계좌 국민 123-45-678 오르베사,  신한 987-65-432 김대표 "}},
         {},
         false},
        {"VariantD", "Contract01.xlsx", {{"I57", ""}, {"CB49", "110000"}}, shopCells, true},
        {"VariantE",
         "Contract02.xlsx",
         {{"I57", "본점"}, {"AB57", "흡연 금지"}, {"AV69", "오르베사공업사"}, {"CB53", "45000"}, {"CB57", "60000"}},
         shopCells,
         true},
        // Without the shop's contact cells, but with its name and address.
        {"VariantB",
         "Contract05.xlsx",
         {{"I57", ""}, {"S21", "홍길동 & <형>"}, {"A9", "오르베사렌터카"}, {"A13", "서울 강남구 테헤란로 10"},
          {"A15", "2층"}},
         contactCells,
         true},
    };
    // The cases share one rental counter, so the contract numbers expected above depend on their
    // order: the third case must find C2024050100003. Add new cases at the end, or renumber the
    // ones after them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        gInstall.printVariant = QString::fromLatin1(c.variant);
        const int id = rental();
        auto saved = print(id);
        ASSERT_TRUE(saved->ok());
        // The template is opened as it is in the Reports folder, to serve as the measure for the
        // cells the print must leave alone.
        SavedWorkbook tpl(kReports + QLatin1Char('/') + QString::fromLatin1(c.templ));
        ASSERT_TRUE(tpl.ok());
        // The copy is of the variant's template: a cell only that template carries.
        EXPECT_EQ(saved->value(kSheet, QStringLiteral("BQ53")), tpl.value(kSheet, QStringLiteral("BQ53")));
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
            EXPECT_EQ(saved->value(kSheet, it.key()), it.value()) << it.key().toStdString();
        for (const QString& ref : c.untouched)
            EXPECT_EQ(saved->value(kSheet, ref), tpl.value(kSheet, ref)) << ref.toStdString();
        // In a sheet's XML a cell without a t attribute is a number, and pugixml gives an empty
        // string for an attribute that is absent. A text such as "98000" would pass the comparison
        // of values above and fail here.
        for (const char* ref : {"CB47", "CB48", "CB49"})
            EXPECT_STREQ(saved->cell(kSheet, QString::fromLatin1(ref)).attribute("t").value(), "") << ref << " a number";
        EXPECT_EQ(saved->names().contains(QStringLiteral("xl/drawings/drawing1.xml")), c.picture);
        // The picture is written to a file on its way into the workbook, and that file must be
        // gone after the print.
        EXPECT_FALSE(QFile::exists(dlgPrintContractCarImg::PicturePath(id)));
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Every amount the total holds stands on a line of the contract, in every layout, and the printed
// parts add up to the printed total.
TEST_F(ContractPrintTest, ThePrintedPartsAddUpToTheTotalInEveryLayout) {
    // Cell amounts as printed: numbers, grouped texts, "57,000 원".
    const auto won = [](QString text) {
        return text.remove(u',').remove(QStringLiteral("원")).trimmed().toLongLong();
    };
    // Lists cell references down a column: CB from 41 to 48 gives CB41, CB42 and on to CB48. A
    // step of 2 suits forms whose lines take two rows.
    const auto rows = [](const char* column, int first, int last, int step = 1) {
        QStringList refs;
        for (int r = first; r <= last; r += step)
            refs << QString::fromLatin1(column) + QString::number(r);
        return refs;
    };
    // Swaps the column letters and keeps the row, so CB41 becomes BQ41, the cell with the caption
    // of that amount.
    const auto beside = [](const QStringList& refs, const char* column) {
        QStringList out;
        for (const QString& ref : refs) {
            QString row = ref;
            while (!row.isEmpty() && row.front().isLetter())
                row.remove(0, 1);
            out << QString::fromLatin1(column) + row;
        }
        return out;
    };
    const QStringList standardParts = rows("CB", 41, 48);
    // The rows of this form are not evenly spaced, so the first ten are written out. W38 is
    // missing on purpose: it is the total, and adding it would count the money twice.
    const QStringList layout03Parts = QStringList{"W24", "W26", "W28", "W30", "W32", "W34", "W36", "W40", "W42",
                                                  "W45"} + rows("W", 47, 55, 2);
    // Where each layout puts its amounts, their captions and the total. A new layout needs all its
    // amount cells listed, since the sum of the parts is compared with the total.
    const struct {
        const char* variant;
        QStringList parts;
        QStringList captions; // where the parts' names are; empty where the form names its boxes
        QString total;
    } layouts[] = {
        {"", standardParts, beside(standardParts, "BQ"), "CB49"},
        {"VariantA", standardParts, beside(standardParts, "BQ"), "CB49"},
        {"VariantD", standardParts, beside(standardParts, "BQ"), "CB49"},
        {"VariantE", standardParts, beside(standardParts, "BQ"), "CB49"},
        {"VariantK", standardParts, beside(standardParts, "BQ"), "CB49"},
        {"VariantH", rows("AP", 97, 111, 2), rows("A", 97, 111, 2), "AP90"},
        {"VariantC", rows("D", 31, 38), rows("A", 31, 38), "AU2"},
        {"VariantG", QStringList{"E30"} + rows("E", 31, 35) + rows("H", 31, 35),
         QStringList{"D30"} + rows("D", 31, 35) + rows("G", 31, 35), "E36"},
        {"VariantF", layout03Parts, {}, "W38"},
    };
    // Rentals whose stored amounts have to be split into lines. The first is 60,000 less 3,000
    // plus 34,200, which makes 91,200. In the second the rent of 90,000 and the five charges come
    // to 112,340, so a total of 113,000 needs an adjustment of 660. In the third the rent and
    // charges make 126,000, leaving 500; that is eleven lines for the eight rows of the standard
    // form.
    const struct {
        const char* name;
        QString set;
        qint64 total;
        QMap<QString, qint64> lines; // by caption, where the layout names its parts
    } rentals[] = {
        // 60,000 less 5 %, and the overtime of the return.
        {"discount and overtime",
         "OrderDeMoney = 60000, OrderRate = 5, OrderMoney = 57000, OrderAddChk7 = '1', OrderAddAmt7 = 34200, "
         "OverMoney = 34200, OrderToTalAmt = 91200",
         91200,
         {{"할인 (5%)", -3000}, {"초과요금", 34200}}},
        // Every slot a layout has a box for and some it has none for, a refund, and a total
        // rounded up past its parts.
        {"many charges and a rounded total",
         "OrderDeMoney = 100000, OrderRate = 10, OrderMoney = 90000, OrderAddChk0 = '3', OrderAddAmt0 = 20000, "
         "OrderAddChk1 = '1', OrderAddAmt1 = 15000, OrderAddChk2 = '1', OrderAddAmt2 = 5000, "
         "OrderAddChk4 = '1', OrderAddAmt4 = 12340, OrderAddChk7 = '2', OrderAddAmt7 = -30000, "
         "OrderToTalAmt = 113000",
         113000,
         {{"할인 (10%)", -10000}, {"배/회차요금", 20000}, {"네비게이션", 5000}, {"환불요금", -30000},
          {"조정금액", 660}}},
        // More lines than a form has rows: the last row takes the rest together.
        {"every slot charged",
         "OrderDeMoney = 100000, OrderRate = 10, OrderMoney = 90000, OrderAddChk0 = '1', OrderAddAmt0 = 1000, "
         "OrderAddChk1 = '1', OrderAddAmt1 = 2000, OrderAddChk2 = '1', OrderAddAmt2 = 3000, OrderAddChk3 = '1', "
         "OrderAddAmt3 = 4000, OrderAddChk4 = '1', OrderAddAmt4 = 5000, OrderAddChk5 = '1', OrderAddAmt5 = 6000, "
         "OrderAddChk6 = '1', OrderAddAmt6 = 7000, OrderAddChk7 = '1', OrderAddAmt7 = 8000, "
         "OrderToTalAmt = 126500",
         126500,
         {{"할인 (10%)", -10000}}},
    };
    for (const auto& l : layouts) {
        gInstall.printVariant = QString::fromLatin1(l.variant);
        for (const auto& r : rentals) {
            SCOPED_TRACE(std::string(l.variant) + " " + r.name);
            // A fresh rental for each pairing of layout and amounts, so no charge is carried over
            // from the pairing before.
            auto saved = print(rental(r.set));
            ASSERT_TRUE(saved->ok());
            qint64 sum = 0;
            QMap<QString, qint64> named;
            for (int i = 0; i < l.parts.size(); ++i) {
                const qint64 part = won(saved->value(kSheet, l.parts[i]));
                sum += part;
                // Rows without an amount are left out, as their captions may be empty and would
                // share one key.
                if (!l.captions.isEmpty() && part != 0)
                    named.insert(saved->value(kSheet, l.captions[i]), part);
            }
            EXPECT_EQ(won(saved->value(kSheet, l.total)), r.total);
            // The total cell and the sum of the parts are each held against the stored total, so
            // two wrong figures that happen to agree do not pass.
            EXPECT_EQ(sum, r.total);
            for (auto it = r.lines.begin(); it != r.lines.end(); ++it)
                if (!l.captions.isEmpty()) {
                    // A caption that was not printed gives 0 here, and since none of the expected
                    // amounts is 0, a missing line fails as well.
                    EXPECT_EQ(named.value(it.key()), it.value()) << it.key().toStdString();
                }
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

// An account the shop has not entered leaves no comma behind on the bank line.
TEST_F(ContractPrintTest, TheBankLineNamesTheAccountsThatAreSet) {
    // This layout carries the bank line, in A118.
    gInstall.printVariant = QStringLiteral("VariantK");
    const struct {
        const char* set;
        const char* line;
    } cases[] = {
        {"BankNm2 = NULL, AccountNo2 = '', Despoiter2 = NULL", "입금계좌 국민 123-45-678 오르베사 "},
        {"BankNm1 = NULL, AccountNo1 = NULL, Despoiter1 = NULL", "입금계좌 신한 987-65-432 김대표 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Both accounts are put back first, because each case removes one of them and would
        // otherwise start from what the case before left. The cases use NULL as well as an empty
        // text for a value that is not set.
        shopSql(QStringLiteral("UPDATE Setup SET BankNm1 = '국민', AccountNo1 = '123-45-678', Despoiter1 = '오르베사', "
                               "BankNm2 = '신한', AccountNo2 = '987-65-432', Despoiter2 = '김대표'"));
        shopSql(QStringLiteral("UPDATE Setup SET ") + QString::fromLatin1(c.set));
        auto saved = print(rental());
        // The expected line is Korean and has to be read as UTF-8; the SET clause above is plain
        // ASCII. The blank at the end belongs to the line.
        EXPECT_EQ(saved->value(kSheet, QStringLiteral("A118")), QString::fromUtf8(c.line));
    }
    EXPECT_EQ(msgs.count(), 0);
}

// A contract leaves the shop: the renter's resident number prints masked, however it was typed, with
// nothing to ask; a business number prints whole.
TEST_F(ContractPrintTest, TheRegistrationNumberPrintsMaskedInEveryVariant) {
    // The second number is the first without its hyphen, and it prints with the hyphen put in
    // before the masking. The third is a business number and keeps its digits.
    const struct {
        const char* stored;
        const char* printed;
    } numbers[] = {{"800101-1234567", "800101-1******"}, {"8001011234567", "800101-1******"},
                   {"131-81-29197", "131-81-29197"}};
    for (const char* variant : {"", "VariantA", "VariantB", "VariantK"}) {
        gInstall.printVariant = QString::fromLatin1(variant);
        for (const auto& n : numbers) {
            SCOPED_TRACE(std::string(variant) + " " + n.stored);
            // The number is changed on the one customer all the rentals refer to, so it must be
            // written before the print.
            shopSql(QStringLiteral("UPDATE Customer SET JuminNo = ? WHERE CustCd = ?"), {QString::fromLatin1(n.stored), renter});
            msgs.clear();
            auto saved = print(rental());
            EXPECT_EQ(msgs.count(), 0);
            EXPECT_EQ(saved->value(kSheet, QStringLiteral("AX21")), QString::fromLatin1(n.printed));
        }
    }
    gInstall.printVariant = QStringLiteral("VariantA");
    auto saved = print(rental());
    // The signature line is expected with the name stored on the rental, not the one from the
    // customer row, which has the ampersand and the brackets.
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("BG112")), QStringLiteral("임   차   인           홍길동          (인)"));
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("A9")), QStringLiteral("오르베사렌터카"));
}

TEST_F(ContractPrintTest, RenterCellsFollowTheirLengthRules) {
    // Which numbers are printed depends on their length. A telephone number of 13 characters keeps
    // its prefix and is starred, one of 8 leaves the cell empty; a mobile number of 7 characters
    // and a registration number of 8 are left out too. License type 0 and the type 2 of the
    // fixture print as different texts.
    const struct {
        const char* name;
        QString set;
        QVariantList params;
        QMap<QString, QString> cells;
    } cases[] = {
        {"13 characters", "TelNo = '010-1234-5678', HPhoneNo = '010-111', JuminNo = '12345678'", {},
         {{"M6", "010-****"}, {"CC21", ""}, {"AX21", ""}}},
        {"8 characters", "TelNo = '555-1234', LicenType = '0', LicenNo = NULL", {},
         {{"M6", ""}, {"AX25", "1종 대형"}, {"S25", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes add up on the same customer: the second case still has the mobile and
        // registration numbers of the first, so it checks just the cells its own columns decide.
        shopSql(QStringLiteral("UPDATE Customer SET ") + c.set + QStringLiteral(" WHERE CustCd = ?"), {renter});
        auto saved = print(rental());
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
            EXPECT_EQ(saved->value(kSheet, it.key()), it.value()) << it.key().toStdString();
    }
    // Neither code leads to a customer. The contract must still be printed, with the renter's
    // cells empty.
    for (const char* set : {"CustCd = 0", "CustCd = 999999"}) {
        SCOPED_TRACE(set);
        auto saved = print(rental(QString::fromLatin1(set)));
        for (const char* ref : {"S21", "M6", "S29", "AX21", "CC21", "S25", "AX25", "BF25"})
            EXPECT_EQ(saved->value(kSheet, QString::fromLatin1(ref)), QString()) << ref;
    }
}

// The paper of a car let out before its planned start shows the moment it went out.
TEST_F(ContractPrintTest, AnEarlyDispatchPrintsTheMomentTheCarWentOut) {
    // The planned start is 09:30 on 1 May. A car out at 20:05 the evening before prints that
    // moment; one out at 10:15 on the day is later than planned, and the planned time stays.
    const struct {
        const char* inDt;
        const char* day;
        const char* hour;
        const char* minute;
    } cases[] = {{"2024-04-30 20:05", "30", "20", "05"}, {"2024-05-01 10:15", "01", "09", "30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inDt);
        // The moment fills the placeholder in the SET clause, ahead of the id that rental()
        // appends.
        auto saved = print(rental(QStringLiteral("InDt = ?"), {QString::fromLatin1(c.inDt)}));
        ASSERT_TRUE(saved->ok());
        EXPECT_EQ(saved->value(kSheet, QStringLiteral("AI45")), QLatin1String(c.day));
        EXPECT_EQ(saved->value(kSheet, QStringLiteral("AN45")), QLatin1String(c.hour));
        EXPECT_EQ(saved->value(kSheet, QStringLiteral("AS45")), QLatin1String(c.minute));
        EXPECT_EQ(saved->value(kSheet, QStringLiteral("AN49")), QStringLiteral("18")); // the planned return stays
    }
}

TEST_F(ContractPrintTest, NoCarNoReturnNullsAndTheMissingRental) {
    // Four columns are emptied at once: the car takes its two cells with it, the return its five
    // date and time cells, the insurer its one, while the missing total prints as 0.
    auto saved = print(rental(QStringLiteral("CarID = NULL, OutDt = NULL, OrderToTalAmt = NULL, InSuCorp = NULL")));
    for (const char* ref : {"I17", "AQ17", "W53", "AD53", "AI53", "AN53", "AS53", "M61"})
        EXPECT_EQ(saved->value(kSheet, QString::fromLatin1(ref)), QString()) << ref;
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("CB49")), QStringLiteral("0"));
    // Without a stored total the rent stands alone: nothing to reconcile it with.
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("BQ48")), QStringLiteral("대여요금"));
    // The lines stand at the foot of the block. With rent and adjustment the rent is in row 47, as
    // in the variants test; alone it moves down to row 48.
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("CB48")), QStringLiteral("98000"));
    EXPECT_EQ(saved->value(kSheet, QStringLiteral("BQ47")), QString());
    // The same marks are stored on the rental printed next, which has a car and does get a
    // picture.
    EXPECT_FALSE(saved->names().contains(QStringLiteral("xl/drawings/drawing1.xml")));

    // The picture: at B83, 240 x 220 points, and its file gone from Temp.
    const int id = rental();
    auto withPicture = print(id);
    const pugi::xml_node a = withPicture->xml(QStringLiteral("xl/drawings/drawing1.xml")).child("xdr:oneCellAnchor");
    // Anchors count rows and columns from 0, so B83 is row 82 and column 1.
    EXPECT_EQ(a.child("xdr:from").child("xdr:row").text().as_int(), 82);
    EXPECT_EQ(a.child("xdr:from").child("xdr:col").text().as_int(), 1);
    // Drawing sizes are in EMU, 12,700 to the point: 240 points are 3,048,000.
    EXPECT_EQ(a.child("xdr:ext").attribute("cx").as_llong(), 240LL * 12700);
    EXPECT_EQ(a.child("xdr:ext").attribute("cy").as_llong(), 220LL * 12700);
    EXPECT_FALSE(QFile::exists(dlgPrintContractCarImg::PicturePath(id)));
    // Looks for PNG files under other names too, not just the path checked above.
    EXPECT_EQ(QDir(env->temp()).entryList({QStringLiteral("*.png")}, QDir::Files), QStringList());
    // The placed picture is the print drawing of the stored marks, fuel and odometer, pixel for pixel.
    CarSheetState want;
    // The same string of 42 characters that rental() stores. The other values follow from its
    // defaults: fuel type 2 gives tick 1, a fuel level of 50 makes the bar 810 twips, and 12345 on
    // the odometer is shown grouped.
    want.marks = ParseCarMarks(QString(QStringLiteral("1") + QString(40, u'0') + QStringLiteral("1")));
    want.fuelTick = 1;
    want.barTwips = 810;
    want.odometer = QStringLiteral("12,345Km");
    const QImage placed = QImage::fromData(withPicture->part(QStringLiteral("xl/media/image1.png")));
    // QImage compares the pixel format along with the pixels, so the decoded PNG is brought to the
    // format of the drawing first.
    EXPECT_EQ(placed.convertToFormat(QImage::Format_RGB32), RenderCarSheet(CarSheet::Print, want));

    const int gone = rental();
    shopSql(QStringLiteral("DELETE FROM RentOrder WHERE OrderID = ?"), {gone});
    const qsizetype opened = env->opened().size();
    // Called directly, because print() would report a failure when no copy is opened, and that is
    // the right outcome here.
    PrintContract(QString::number(gone));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여내역 없음"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("계약서 출력 : 대여 접수된 내역이 없습니다. 해당 대여건을 "
                                               "삭제하셨거나 접수된 내역이 없는 사항입니다."));
    EXPECT_EQ(env->opened().size(), opened);
    // Leaving early with a message must release the flag and the connection just as a finished
    // print does.
    EXPECT_FALSE(gBusy);
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(ContractPrintTest, TheContractWindowPrintsAndOpensTheMarks) {
    // Both registrations have to come before the clicks: they connect the window's buttons with
    // the marks dialog and the print.
    RegisterFeatureScreens(); // the program's wiring of the marks dialog
    InstallOrderPrintButtons();
    // A contract not stored yet has nothing to print.
    dlgUpdateOrderStep2* fresh = dlgUpdateOrderStep2::instance();
    fresh->findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("계약서 출력"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("계약서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"));
    EXPECT_TRUE(env->opened().isEmpty());
    // Closed, and the message cleared, so that what follows starts from the stored contract.
    fresh->close();
    msgs.clear();
    // A level other than the default 50, so that the bar in the dialog is seen to come from this
    // contract.
    const int id = rental(QStringLiteral("PreOil = 30"));
    shopSql(QStringLiteral("UPDATE Car SET FuelType = 2 WHERE CarID = ?"), {car});
    ASSERT_TRUE(OpenStoredOrder(id, QStringLiteral("frmRentList")));
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_TRUE(w);
    // The dialog's state is copied into these while it is open and checked after the click has
    // returned. The optionals start empty, so a script that did not run fails the checks instead
    // of passing on a default.
    QString caption, tag;
    std::optional<int> tick;
    std::optional<double> bar;
    {
        DialogScript script([&](QDialog& d) {
            auto& dlg = static_cast<dlgCarImgStatus&>(d);
            caption = d.findChild<QLabel*>(QStringLiteral("lblOrderNo"))->text();
            tag = GetTag(d.findChild<QLabel*>(QStringLiteral("lblOrderNo")));
            tick = dlg.sheet().fuelTick;
            bar = dlg.sheet().barTwips;
            // Rejected, so the dialog is left as if cancelled.
            return int(QDialog::Rejected);
        });
        w->findChild<QPushButton*>(QStringLiteral("BtnCarInsert"))->click();
        EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgCarImgStatus")});
    }
    EXPECT_EQ(caption, QStringLiteral("계약번호 : C2024050100001"));
    // The label shows the contract number, while its tag holds the OrderID of the stored row.
    EXPECT_EQ(tag, QString::number(id));
    EXPECT_EQ(tick, 1);
    // Must stop the test when there is no bar, since the next check dereferences it.
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(*bar, 342.0); // 30 % of the dialog's 1140 twips

    const qsizetype before = env->opened().size();
    w->findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->click();
    // Counted from just before the click, so the copy read below is the one this button made.
    ASSERT_EQ(env->opened().size(), before + 1);
    SavedWorkbook saved(env->opened().last().toLocalFile());
    EXPECT_EQ(saved.value(kSheet, QStringLiteral("AQ17")), QStringLiteral("12가3456"));
    w->close();
}

} // namespace
