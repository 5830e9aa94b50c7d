/*
 * Checks a partner's rental contracts from the database rows up to what the office sees: the grid
 * on the company card, the message boxes, the printed statement and the Excel file. Most of the
 * tests write contracts and payments straight into the tables, open the card on the partner and
 * then compare grid cells with expected text. A search fills the grid in two steps, first the rows
 * and later the count and totals, so countRows() has to run before a test reads the finished list.
 * The tests share the global install settings and the loaded Setup data, which the fixture sets
 * before a test and puts back afterwards. The last test needs none of this and checks the rate
 * text alone.
 */
#include "CompanyTestHelpers.h"
#include "PrintTestEnv.h"
#include "WorkbookFixture.h"

#include "core/settings/InstallSettings.h"
#include "core/settings/SetupData.h"
#include "core/grid/SpreadModel.h"
#include "money/partners/ui/PartnerRentTab.h"
#include "money/partners/PartnerStatement.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The macro must expand to a string literal, because the path is joined to it by literal
// concatenation at compile time.
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");
// An xlsx file is a zip archive; this is the path of the worksheet part inside it whose cells the
// statement test reads.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// One RentOrder row in short form. A null pointer is stored as SQL NULL, while "" is stored as an
// empty text, and the tests rely on that difference.
struct Contract {
    const char* no;
    const char* status;
    // This field and the next two go to InSuCorp, InSuCarCorp and GaCarNo, the three columns in
    // which a contract can name the partner.
    const char* insurer;
    const char* garage;
    const char* helper;
    // True links the fixture's single car; false leaves CarID NULL, which should empty the car
    // columns of the grid.
    bool car;
    qint64 total;
    const char* tel;
    const char* mobile;
    // Despite the names, inDt is the dispatch and outDt the return. Both are passed on as text
    // exactly as written, so unpadded values such as "2024-5-1 9:3" can be tested too.
    const char* inDt;
    const char* outDt;
};

// Gives a test one partner named "Hanbit", one car and an empty contract table, with helpers to
// add contracts and payments and to work the card.
class PartnerRentalsTest : public CompanyTest {
protected:
    int partner = 0;
    int car = 0;
    // Copy of the global gInstall, taken before a test can change it.
    InstallSettings installBefore;
    // Owns the dialog and, through it, the tab and its grid; the tab pointer below is borrowed and
    // is valid only while this card lives.
    std::unique_ptr<dlgUpdateCompany> card;
    PartnerRentTab* tab = nullptr;

    void SetUp() override {
        CompanyTest::SetUp();
        installBefore = gInstall;
        // The payments go first because they refer to the contracts by OrderID.
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) "
                               "VALUES ('오르베사렌트카', '0', '0', now())"));
        // Has to follow the INSERT, since it loads the settings row that the period format and the
        // shop name depend on.
        ReadSetupData();
        partner = addCompany(QStringLiteral("Hanbit"), insurer);
        const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('아반떼') RETURNING "
                                                    "CarSubID"))
                              .toInt();
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus) VALUES ('12가3456', ?, '1') "
                                        "RETURNING CarID"),
                         {model})
                  .toInt();
    }
    void TearDown() override {
        // The card is destroyed while the settings and the base fixture are still in place; tab
        // dangles from here on.
        card.reset();
        gInstall = installBefore;
        ClearSetupData();
        CompanyTest::TearDown();
    }
    // Adds a contract starting at 09:30 on the given day of May 2024 and returns its OrderID. The
    // planned end is fixed at 3 May 18:00, so a day above 3 starts after its own end. The total
    // fills both OrderToTalAmt and OrderMoney, and the rate is 10.
    int contract(const Contract& c, int day) {
        // A null pointer becomes a NULL that still carries the string type; "" becomes an empty,
        // non-null string.
        auto t = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType::fromType<QString>()); };
        return shopScalar(
                   QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
                                  "E_Min, CarID, OrderNm, TelNo, HTelNo, InSuCorp, InSuCarCorp, GaCarNo, "
                                  "OrderToTalAmt, OrderMoney, OrderRate, InDt, OutDt, RegDt) VALUES (?, ?, ?, '09', '30', "
                                  "'2024-05-03', '18', '00', ?, '김고객', ?, ?, ?, ?, ?, ?, ?, 10, ?, ?, now()) "
                                  "RETURNING OrderID"),
                   {QString::fromLatin1(c.no), QString::fromLatin1(c.status),
                    QStringLiteral("2024-05-%1").arg(day, 2, 10, QLatin1Char('0')),
                    c.car ? QVariant(car) : QVariant(QMetaType::fromType<int>()), t(c.tel), t(c.mobile), t(c.insurer),
                    t(c.garage), t(c.helper), c.total, c.total, t(c.inDt), t(c.outDt)})
            .toInt();
    }
    // Type "13" is a claim loss, which the list keeps out of the amount received; the tests use
    // "1" for an ordinary payment.
    void pay(int orderId, const char* type, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, ?, ?)"),
                {orderId, QString::fromLatin1(type), amount});
    }
    // Loads the partner into a new card and shows its rentals tab with the count and totals in. A
    // second call replaces the earlier card, so changes made to the company row in between are
    // picked up.
    void openCard() {
        card = std::make_unique<dlgUpdateCompany>(false);
        ASSERT_TRUE(card->Sp_GetCompany(partner));
        card->show();
        tab = card->findChild<PartnerRentTab*>();
        ASSERT_NE(tab, nullptr);
        card->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        tab->countRows();
    }
    SpreadGrid* grid() { return tab->grid(); }
    // Contract numbers in grid order. Rows and columns count from 1 and the column comes first in
    // GetCellText; listRows() leaves out the totals row, which maxRows() includes.
    QStringList numbers() {
        QStringList out;
        for (int r = 1; r <= tab->listRows(); ++r)
            out << GetCellText(grid(), 1, r);
        return out;
    }
    // Searches the way a user does, with the Return key, and then takes in the count and totals so
    // that the caller can read the list at once.
    void search(int field, const QString& text) {
        tab->field()->setCurrentIndex(field);
        tab->search()->setText(text);
        QTest::keyClick(tab->search(), Qt::Key_Return);
        tab->countRows();
    }
};

// A1 matches in other letter case, B2 in spite of trailing blanks, and C3 names the partner twice
// yet takes one row. D4 must stay out: a leading blank or a longer name is not a match. E5 and F6
// do name the partner, but their statuses 5 and 1 are not in the list's first view.
TEST_F(PartnerRentalsTest, ContractsNamingThePartnerInAnyOfTheThreeFieldsAreListedOnce) {
    const int a = contract({"A1", "4", "HANBIT", nullptr, nullptr, true, 300000, "010-1234-5678", nullptr,
                            "2024-05-01 09:30", "2024-05-03 18:10"},
                           1);
    const int b = contract({"B2", "2", nullptr, "hanbit  ", nullptr, false, 100000, nullptr, "0101234999",
                            "2024-5-1 9:3", nullptr},
                           2);
    contract({"C3", "3", "Hanbit", nullptr, "Hanbit", true, 50000, "02-555-0000", nullptr, nullptr, "2024-5-1 9:3"}, 3);
    contract({"D4", "4", " Hanbit", "Hanbit Motors", nullptr, true, 10, nullptr, nullptr, nullptr, nullptr}, 4);
    contract({"E5", "5", nullptr, nullptr, "HANBIT", true, 10, nullptr, nullptr, nullptr, nullptr}, 5);
    contract({"F6", "1", "Hanbit", nullptr, nullptr, true, 10, nullptr, nullptr, nullptr, nullptr}, 6);
    pay(a, "1", 200000);
    pay(a, "13", 50000);
    pay(b, "13", 30000);
    // An open-ended rental (no planned end yet).
    shopSql(QStringLiteral("UPDATE RentOrder SET E_Dt = NULL, E_Time = NULL, E_Min = NULL WHERE OrderID = ?"), {b});
    openCard();
    ASSERT_EQ(numbers(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}));
    // The contract with a car, its periods in the office's form "0", its payments apart from the loss.
    EXPECT_EQ(GetCellText(grid(), 4, 1), QStringLiteral("아반떼"));
    EXPECT_EQ(GetCellText(grid(), 5, 1), QStringLiteral("12가3456"));
    EXPECT_EQ(GetCellText(grid(), 6, 1), QStringLiteral("24년 05월 01일 09시 30분 ~  24년 05월 03일 18시 00분"));
    EXPECT_EQ(GetCellText(grid(), 9, 1), QStringLiteral("24년 05월 01일 09시 30분 ~  24년 05월 03일 18시 10분"));
    // Column 13 is the money received and column 14 what is still open: 300,000 - 200,000 - 50,000
    // loss = 50,000.
    EXPECT_EQ(GetCellText(grid(), 13, 1), QStringLiteral("200,000"));
    EXPECT_EQ(GetCellText(grid(), 14, 1), QStringLiteral("50,000"));
    EXPECT_EQ(GetCellText(grid(), 16, 1), QStringLiteral("본사"));
    // Only a claim loss: nothing received, the total less the loss; no car: empty car columns; a
    // contract not returned has no dispatch-to-return text.
    EXPECT_EQ(GetCellText(grid(), 13, 2), QStringLiteral("0"));
    EXPECT_EQ(GetCellText(grid(), 14, 2), QStringLiteral("70,000"));
    for (int col : {3, 4, 5, 16})
        EXPECT_EQ(GetCellText(grid(), col, 2), QString()) << col;
    EXPECT_EQ(GetCellText(grid(), 9, 2), QString());
    EXPECT_EQ(GetCellText(grid(), 6, 2), QStringLiteral("24년 05월 02일 09시 30분 ~  "));
    // The totals row under them.
    ASSERT_EQ(grid()->sheet()->maxRows(), 4);
    EXPECT_EQ(grid()->sheet()->text(1, 4), QStringLiteral("                                 --  합   계  --"));
    // The label spans columns 1 to 9, so the first sum stands in column 10.
    EXPECT_EQ(grid()->sheet()->mergeAt(1, 4).colCount, 9);
    EXPECT_EQ(grid()->sheet()->prop(1, 4, Spread::Prop::HAlign).toInt(), 0); // read from the left
    // 300,000 + 100,000 + 50,000. The open amounts add up in the same way: 50,000 + 70,000 +
    // 50,000 = 170,000.
    EXPECT_EQ(GetCellText(grid(), 10, 4), QStringLiteral("450,000"));
    EXPECT_EQ(GetCellText(grid(), 13, 4), QStringLiteral("200,000"));
    EXPECT_EQ(GetCellText(grid(), 14, 4), QStringLiteral("170,000"));
    // The rows show before the count and the totals, which come off the screen's thread.
    tab->BtnRentFunc_Click(0);
    // These two checks must come before countRows(), which completes the list and adds the fourth
    // row.
    EXPECT_FALSE(tab->settled());
    EXPECT_EQ(grid()->sheet()->maxRows(), 3);
    tab->countRows();
    EXPECT_EQ(grid()->sheet()->maxRows(), 4);
    EXPECT_EQ(GetCellText(grid(), 10, 4), QStringLiteral("450,000"));

    // Choices of the state box against the contracts expected. State 0 comes last because the
    // searches further down need the full list of three.
    const struct {
        int state;
        QStringList rows;
    } states[] = {{5, {QStringLiteral("E5"), QStringLiteral("F6")}},
                  {1, {QStringLiteral("B2")}},
                  {0, {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        tab->state()->setCurrentIndex(s.state);
        tab->BtnRentFunc_Click(0);
        tab->countRows();
        EXPECT_EQ(numbers(), s.rows);
    }
    // Phone searches ignore dashes on both sides: "010-1234" finds the telephone 010-1234-5678 and
    // the mobile 0101234999. "가34" is a part of the car number, so B2, which has no car, drops
    // out. "%" is an ordinary character and not a wildcard, so it finds nothing.
    const struct {
        int field;
        const char* text;
        QStringList rows;
    } searches[] = {{1, "010-1234", {QStringLiteral("A1"), QStringLiteral("B2")}},
                    {1, "0101234", {QStringLiteral("A1"), QStringLiteral("B2")}},
                    {2, "가34", {QStringLiteral("A1"), QStringLiteral("C3")}},
                    {0, "%", {}},
                    {0, "김고", {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.text);
        search(s.field, QString::fromUtf8(s.text));
        EXPECT_EQ(numbers(), s.rows);
    }
    // No contracts: no totals row.
    EXPECT_EQ(grid()->sheet()->maxRows(), 4);
    // With no match the grid must be empty, without a totals row showing zeros.
    search(0, QStringLiteral("없는이름"));
    EXPECT_EQ(grid()->sheet()->maxRows(), 0);
    // A name emptied on the card names nothing, not the contracts without a partner.
    contract({"G7", "4", "", nullptr, nullptr, true, 10, nullptr, nullptr, nullptr, nullptr}, 7);
    // Blanks alone count as an empty name; G7, whose insurer is an empty text, must not match it.
    card->findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("  "));
    search(0, QString());
    EXPECT_EQ(grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(msgs.count(), 0);
}

// A rental also belongs to the partner when its customer has the card's business number, with or
// without dashes on either side. H1 and H2 match by OwnRegNo and H6 by JuminNo. H5 matches by
// number and by name but is listed once, and it is the one left when the card has no number.
TEST_F(PartnerRentalsTest, ACorporateCustomerWithTheCardsBusinessNumberIsThePartner) {
    const QString customer =
        QStringLiteral("INSERT INTO Customer (CustNm, OwnRegNo) VALUES (?, ?) RETURNING CustCd");
    const int same = shopScalar(customer, {QStringLiteral("한빛(주)"), QStringLiteral("1234567891")}).toInt();
    const int dashed = shopScalar(customer, {QStringLiteral("한빛 지점"), QStringLiteral("123-45-67891")}).toInt();
    const int other = shopScalar(customer, {QStringLiteral("새솔"), QStringLiteral("2208162517")}).toInt();
    // A customer without a number: H4 guards against a NULL here being matched with a NULL on the
    // card.
    const int none = shopScalar(customer, {QStringLiteral("개인"), QVariant(QMetaType::fromType<QString>())}).toInt();
    // The customer dialog keeps a company's business number in 주민/사업번호, its 법인번호 apart.
    const int byJumin = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, OwnRegNo) "
                                                  "VALUES ('한빛물류', '123-45-67891', '110111-1174818') RETURNING CustCd"))
                            .toInt();
    const int person = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo) "
                                                 "VALUES ('홍길동', '900101-1234568') RETURNING CustCd"))
                           .toInt();
    const struct {
        const char* no;
        int cust;
        const char* insurer;
    } rentals[] = {{"H1", same, nullptr},   {"H2", dashed, nullptr},  {"H3", other, nullptr}, {"H4", none, nullptr},
                   {"H5", same, "Hanbit"}, {"H6", byJumin, nullptr}, {"H7", person, nullptr}};
    int day = 1;
    for (const auto& r : rentals) {
        const int id = contract({r.no, "4", r.insurer, nullptr, nullptr, true, 1000, nullptr, nullptr, nullptr, nullptr},
                                day++);
        // contract() leaves CustCd unset, so the customer is linked afterwards.
        shopSql(QStringLiteral("UPDATE RentOrder SET CustCd = ? WHERE OrderID = ?"), {r.cust, id});
    }
    const struct {
        QVariant regNo; // the card's
        QStringList rows;
    } cases[] = {
        {QStringLiteral("123-45-67891"), {"H1", "H2", "H5", "H6"}},
        {QStringLiteral("1234567891"), {"H1", "H2", "H5", "H6"}},
        {QVariant(QMetaType::fromType<QString>()), {"H5"}}, // no number: no customer's rentals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regNo.toString().toStdString());
        shopSql(QStringLiteral("UPDATE Company SET OwnRegNo = ? WHERE CorpCd = ?"), {c.regNo, partner});
        // A fresh card per case, so that the number just written to Company is the one used.
        openCard();
        EXPECT_EQ(numbers(), c.rows);
    }
}

// The range has the same day at both ends and must still include contracts starting or dispatched
// at 09:30 that day, so the time of day may not count against the upper bound.
TEST_F(PartnerRentalsTest, TheDateKindsCompareWholeDays) {
    contract({"A1", "4", "Hanbit", nullptr, nullptr, true, 1, nullptr, nullptr, "2024-05-01 09:30", nullptr}, 1);
    contract({"B2", "4", "Hanbit", nullptr, nullptr, true, 1, nullptr, nullptr, "2024-05-02 09:30", nullptr}, 2);
    openCard();
    tab->dayKind()->setCurrentIndex(2); // the planned start
    tab->day(0)->setDate(QDate(2024, 5, 1));
    tab->day(1)->setDate(QDate(2024, 5, 1));
    tab->BtnRentFunc_Click(0);
    tab->countRows();
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("A1")});
    // The box now selects by InDt, and a range of 2 May leaves B2, dispatched on 2 May at 09:30.
    tab->dayKind()->setCurrentIndex(4); // dispatch
    tab->day(0)->setDate(QDate(2024, 5, 2));
    tab->day(1)->setDate(QDate(2024, 5, 2));
    tab->BtnRentFunc_Click(0);
    tab->countRows();
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("B2")});
}

// Button 2 prints the statement of the active row. The test goes from the refusal, through the
// totals row, to one printed copy per contract, and finally checks that the template itself is
// unchanged.
TEST_F(PartnerRentalsTest, TheStatementIsRefusedWithoutItsLayoutAndPrintsACopyWithIt) {
    contract({"A1", "4", "Hanbit", nullptr, nullptr, true, 300000, nullptr, nullptr, nullptr, nullptr}, 1);
    contract({"B2", "4", "Hanbit", nullptr, nullptr, false, 100000, nullptr, nullptr, nullptr, nullptr}, 2);
    openCard();
    ASSERT_EQ(tab->listRows(), 2);
    gInstall.usePartnerStatement = false;
    // The refusal text names this site, so a recognizable value is set; TearDown restores
    // gInstall.
    gInstall.makerSiteName = QStringLiteral("테스트사이트");
    grid()->setActiveCell(1, 1);
    tab->BtnRentFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래명세서 출력 : 해당 업체에 대한 거래명세서 양식이 없습니다.\r\n\r\n"
                                               "거래명세서 양식을 제공하신 업체만 출력이 됩니다.\r\n\r\n"
                                               "자세한 사항은 테스트사이트에게 문의하시길 바랍니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서 출력"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);

    gInstall.usePartnerStatement = true;
    // Created before the template path is asked for, so that the path is resolved in the test's
    // report setup.
    PrintTestEnv env(kReports);
    const QString templ = TemplatePath(kPartnerStatementTemplate);
    // Reads the file anew at each call, so the digests from before and after printing can be
    // compared.
    auto hash = [&templ] {
        QFile f(templ);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = hash();
    // ReadSetupData() is not called again, so the statement has to show this row as it stands when
    // printing. Address1 ends in a blank, and cell R11 expects exactly one blank between the two
    // address parts.
    shopSql(QStringLiteral("UPDATE Setup SET OwnRegNo = '214-86-12341', Address1 = '서울특별시 강남구 테헤란로 123 ', "
                           "Address2 = '1층', TelNo = '02-555-1234'"));
    // Drops the refusal, so that the count of 0 at the end covers the printing alone.
    msgs.clear();
    // The totals row prints nothing.
    grid()->setActiveCell(1, 3);
    tab->BtnRentFunc_Click(2);
    EXPECT_TRUE(env.opened().isEmpty());
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        grid()->setActiveCell(1, row);
        tab->BtnRentFunc_Click(2);
        // Rows 1 and 2 are printed in turn and nothing was opened before, so the number of opened
        // files equals the row number.
        ASSERT_EQ(env.opened().size(), row);
        SavedWorkbook book(env.opened().last().toLocalFile());
        ASSERT_TRUE(book.ok());
        // What is opened is a copy in the temporary folder.
        EXPECT_TRUE(env.opened().last().toLocalFile().startsWith(env.temp()));
        // The rate carries its "%"; the shop issues the statement.
        EXPECT_EQ(book.value(kSheet, QStringLiteral("F9")), GetCellText(grid(), 15, row) + u'%');
        EXPECT_EQ(book.value(kSheet, QStringLiteral("L15")), GetCellText(grid(), 15, row) + u'%');
        EXPECT_EQ(book.value(kSheet, QStringLiteral("R9")), QStringLiteral("오르베사렌트카"));
        EXPECT_EQ(book.value(kSheet, QStringLiteral("R10")), QStringLiteral("214-86-12341"));
        EXPECT_EQ(book.value(kSheet, QStringLiteral("R11")), QStringLiteral("서울특별시 강남구 테헤란로 123 1층"));
        EXPECT_EQ(book.value(kSheet, QStringLiteral("R12")), QStringLiteral("02-555-1234"));
        EXPECT_EQ(book.value(kSheet, QStringLiteral("C11")), QStringLiteral("Hanbit"));
        // The same date is expected on both copies, although B2 starts on 2 May.
        EXPECT_EQ(book.value(kSheet, QStringLiteral("F10")), QStringLiteral("2024년 05월 01일"));
        EXPECT_EQ(book.value(kSheet, QStringLiteral("G18")), row == 1 ? QStringLiteral("300,000")
                                                                     : QStringLiteral("100,000"));
        // The brackets stay even when the contract has no car.
        EXPECT_EQ(book.value(kSheet, QStringLiteral("G29")), row == 1 ? QStringLiteral("(12가3456)") : QStringLiteral("()"));
        EXPECT_EQ(book.value(kSheet, QStringLiteral("T39")), GetCellText(grid(), 6, row));
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(hash(), before);
}

// Calls the print function directly with seven texts and no card. The fixture workbook put in the
// template's place lacks the expected sheet, so there must be one message, nothing opened and no
// copy left behind.
TEST_F(PartnerRentalsTest, ATemplateWithoutItsSheetGivesTheSheetBoxAndNoCopy) {
    PrintTestEnv env;
    ASSERT_TRUE(WriteZip(TemplatePath(kPartnerStatementTemplate), FixtureParts()));
    PrintPartnerStatement({QStringLiteral("10"), QStringLiteral("Hanbit & 'Co'"), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("아반떼"), QString(), QString()});
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
    EXPECT_TRUE(env.copies().isEmpty());
    EXPECT_TRUE(env.opened().isEmpty());
}

// The partner is renamed before the card opens. The apostrophe and "&" have to survive both the
// search, where the contract matches in lower case, and the file name.
TEST_F(PartnerRentalsTest, TheExcelFileIsNamedByTheUntrimmedName) {
    shopSql(QStringLiteral("UPDATE Company SET CorpNm = 'Han''bit & Co' WHERE CorpCd = ?"), {partner});
    contract({"A1", "4", "han'bit & co", nullptr, nullptr, true, 1, nullptr, nullptr, nullptr, nullptr}, 1);
    PrintTestEnv env;
    QTemporaryDir out;
    // Stands in for the folder dialog and returns the temporary folder. The lambda holds a
    // reference to a local, so it must be replaced before the test ends.
    const FolderChooser before = SetFolderChooser([&out](QWidget*, const QString&, const QString&) { return out.path(); });
    openCard();
    EXPECT_EQ(tab->listRows(), 1);
    tab->BtnRentFunc_Click(1);
    // Put back ahead of the ASSERT below, which could otherwise leave the test with the chooser
    // still pointing at the destroyed folder object.
    SetFolderChooser(before);
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("Han'bit & Co-대여내역"))) << files.first().toStdString();
}

} // namespace

// Blanks around the rate are trimmed and a "%" is added unless it is already there: " 10 " and
// "10%" fit the same form. An empty rate stays empty and does not become a lone "%".
TEST(PartnerStatementRate, TheRateCarriesItsPercentOnce) {
    const struct {
        const char* shown;
        const char* printed;
    } cases[] = {{"0", "0%"}, {" 10 ", "10%"}, {"12.5", "12.5%"}, {"10%", "10%"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PartnerRateText(QString::fromUtf8(c.shown)), QString::fromUtf8(c.printed)) << c.shown;
}
