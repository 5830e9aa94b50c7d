/*
 * Drives the tax invoice editor dlgUpdateTax through its child widgets and public methods, then
 * compares what the form shows with what reaches the TaxMst and TaxSub tables. The fixture gives a
 * test one shop settings row, an empty invoice table, a clock fixed in March 2024 and a capture of
 * message boxes. Most tests open an editor, load a stored invoice or fill in a new one, press
 * save, and check message, dialog result and rows in turn. The last group runs extra database
 * connections against the same month, book and serial, to show that a number is stored once
 * whether the claim function or the unique index stops the loser.
 */
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "Stations.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "customers/ui/PickApply.h"
#include "money/tax/ui/dlgUpdateTax.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <barrier>
#include <thread>

namespace {

// Ten in the morning in Seoul is 01:00 UTC, so the calendar day is the same in both zones and a
// test date does not slip by one on a machine running in UTC.
QDateTime seoul(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(10, 0), QTimeZone("Asia/Seoul"));
}

// Widgets are found by object name, as group_index, so the tests depend on the form's naming and
// index layout and not on its members. GoogleTest builds a new fixture for each test, which gives
// a fresh clock and message capture, whereas the gAdminCd, gAgentCd and gBusy globals outlive a
// test and must be reset by hand.
class TaxEditorTest : public DbTest {
protected:
    // The default day decides what a new invoice proposes: book 2024/0003 and the next serial of
    // March 2024. Tests that need another day construct their own FixedClock.
    FixedClock march{seoul(2024, 3, 20)};
    MessageCapture msgs;

    // The base set-up comes first because the statements below already need the shop database.
    // Invoices are removed so that serial proposals start from a known state; a leftover March row
    // would shift them.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        // Address1 ends in a blank on purpose: the form joins the two address parts without adding
        // a separator, and the tests expect exactly one space between them.
        shopSql(QStringLiteral(
            "INSERT INTO Setup (OwnRegNo, CompanyNm, RepreNm, Address1, Address2, Uptae, JongMok) "
            "VALUES ('123-45-67890', '오르베사렌터카', '김대표', '서울시 강남구 ', '테헤란로 1', "
            "'서비스', '자동차임대')"));
        // User 0 and branch 0 stand for none here: an invoice saved with them gets NULL in AdminCd
        // and AgentCd. Tests about branches or editors set their own values after this.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    // The globals are put back here too, so a test that stopped early at an ASSERT does not hand
    // its user, branch or busy flag to the next one.
    void TearDown() override {
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        DbTest::TearDown();
    }

    // Looks the widget up by type and object name. A name that is not found is reported with its
    // text, but the null pointer is still returned and the callers use it at once, so a renamed
    // widget shows up as this message first.
    template <typename T = QLineEdit> static T* ctl(QWidget& d, const QString& name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QLineEdit* box(QWidget& d, const char* group, int i) {
        return ctl(d, QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(i));
    }
    // The line grid is one flat run of seven cells per row, so the index is row * 7 + column: 0
    // date, 1 item, 3 quantity, 4 unit price, 5 supply amount, 6 VAT. Cell 12, for example, is the
    // supply amount of the second row.
    static QLineEdit* cell(QWidget& d, int i) { return box(d, "TxtTax1", i); }
    static QString label(QWidget& d, const char* group, int i) {
        return ctl<QLabel>(d, QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(i))->text();
    }
    // Joins the boxes from left to right, both ends included. An empty box still contributes its
    // place, so four blank boxes read as ",,," and a digit in the wrong box cannot go unnoticed.
    static QString digits(QWidget& d, const char* group, int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << label(d, group, i);
        return out.join(QLatin1Char(','));
    }
    // Boxes 0 and 1 hold the two halves of the book number; the serial is spread over boxes 2 to
    // 7, one character each. A blank box simply shortens the result.
    static QString serialOf(QWidget& d) {
        QString s;
        for (int i = 2; i < 8; ++i)
            s += box(d, "TxtTaxIndex", i)->text();
        return s;
    }
    // A serial shorter than six characters leaves the remaining boxes empty, because mid() past
    // the end gives an empty string. It also overwrites whatever serial the editor proposed.
    static void setSerial(QWidget& d, const QString& book1, const QString& book2, const QString& serial) {
        box(d, "TxtTaxIndex", 0)->setText(book1);
        box(d, "TxtTaxIndex", 1)->setText(book2);
        for (int i = 0; i < 6; ++i)
            box(d, "TxtTaxIndex", i + 2)->setText(serial.mid(i, 1));
    }
    // A line typed as a user types it: "MMDD", item, quantity and unit price.
    static void typeLine(QWidget& d, int row, const QString& mmdd, const QString& item, const QString& qty,
                         const QString& price) {
        // The form reacts to these changes as they happen: the date cell reformats itself, and the
        // amounts are computed once quantity and unit price are both there. No separate call to
        // recalculate is needed afterwards.
        cell(d, row * 7)->setText(mmdd);
        cell(d, row * 7 + 1)->setText(item);
        cell(d, row * 7 + 3)->setText(qty);
        cell(d, row * 7 + 4)->setText(price);
    }
    // A new sales invoice of 2024-03-05 with a counterparty typed in and one line.
    static void fillSales(dlgUpdateTax& d, const QString& serial) {
        // The direction has to be set before the rest, since it fills in the shop's own block and
        // proposes book and serial. Called later, it would replace the numbers written by
        // setSerial below. For a sale the counterparty belongs in the LblOutPutTax block.
        d.SetShowTaxType(QStringLiteral("OUT"));
        ctl<QDateEdit>(d, QStringLiteral("DTPMakeDt"))->setDate(QDate(2024, 3, 5));
        box(d, "LblOutPutTax", 0)->setText(QStringLiteral("2208123456"));
        box(d, "LblOutPutTax", 1)->setText(QStringLiteral("한빛물류"));
        setSerial(d, QStringLiteral("2024"), QStringLiteral("0003"), serial);
        typeLine(d, 0, QStringLiteral("0305"), QStringLiteral("차량대여"), QStringLiteral("3"),
                 QStringLiteral("10000"));
    }
    // Writes an invoice straight into the table, past the editor and its number claim, and returns
    // the new TaxCd. The values are bound in the order of the column list, type, book, serial,
    // date, document number, which differs from the parameter order. An empty document number is
    // bound as NULL, so the row counts as one without it.
    int storeInvoice(const QString& type, const QString& date, const QString& book, const QString& serial,
                     const QString& eTaxNo = QString()) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO TaxMst (TMakeType, OwnRegNo, BookNo, IndexNo, TMakeDt, ETaxNo, "
                              "Tar_CorpNm) VALUES (?, '', ?, ?, ?, ?, '기존거래처') RETURNING TaxCd"),
                          {type, book, serial, date,
                           eTaxNo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(eTaxNo)})
            .toInt();
    }
    // The condition is pasted into the SQL text as it stands, so callers pass literal conditions;
    // without one the whole table is counted.
    int count(const QString& where = QStringLiteral("true")) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM TaxMst WHERE ") + where).toInt();
    }
};

// ---- amounts on the form --------------------------------------------------------------------

TEST_F(TaxEditorTest, TypedLinesFillAmountsDigitBoxesAndTotal) {
    dlgUpdateTax d(true);
    typeLine(d, 0, QStringLiteral("0305"), QStringLiteral("차량대여"), QStringLiteral("3"),
             QStringLiteral("10000"));
    // 3 times 10,000 gives a supply of 30,000 with 10 percent VAT of 3,000 on top, 33,000 in
    // total. The unit price also gets its thousands separator although it was entered without one.
    EXPECT_EQ(cell(d, 4)->text(), QStringLiteral("10,000"));
    EXPECT_EQ(cell(d, 5)->text(), QStringLiteral("30,000"));
    EXPECT_EQ(cell(d, 6)->text(), QStringLiteral("3,000"));
    // The supply has eleven digit boxes with the units in box 11, so the five digits of 30000 fill
    // boxes 7 to 11. Box 0 holds the number of blank ones, 11 - 5 = 6. The VAT has one box less
    // and keeps its units in box 10.
    EXPECT_EQ(digits(d, "LblTaxAmt", 7, 11), QStringLiteral("3,0,0,0,0"));
    EXPECT_EQ(label(d, "LblTaxAmt", 0), QStringLiteral("6"));
    EXPECT_EQ(digits(d, "LblTaxVatAmt", 7, 10), QStringLiteral("3,0,0,0"));
    EXPECT_EQ(ctl<QLabel>(d, QStringLiteral("LblTaxTotalAmt"))->text(), QStringLiteral("33,000"));

    // VAT included: every row is computed again at once.
    ctl<QRadioButton>(d, QStringLiteral("Option2_0"))->click();
    // The 30,000 now contains the VAT: 30,000 / 1.1 = 27,272.7, rounded to 27,273, and the VAT is
    // the remainder, 30,000 - 27,273 = 2,727. Taking the remainder keeps the two parts adding up
    // to the price.
    EXPECT_EQ(cell(d, 5)->text(), QStringLiteral("27,273"));
    EXPECT_EQ(cell(d, 6)->text(), QStringLiteral("2,727"));
    // Tax-exempt: no VAT anywhere, a lone 0 in the VAT's units.
    ctl<QRadioButton>(d, QStringLiteral("Option1_1"))->click();
    // With the VAT gone the supply is back at quantity times unit price. The VAT cell of the row
    // goes blank, while the digit boxes below show a zero, so the two are checked separately.
    EXPECT_EQ(cell(d, 5)->text(), QStringLiteral("30,000"));
    EXPECT_EQ(cell(d, 6)->text(), QString());
    EXPECT_EQ(label(d, "LblTaxVatAmt", 10), QStringLiteral("0"));

    // A quantity without a unit price: no amounts, also after a supply typed by hand.
    cell(d, 7 + 5)->setText(QStringLiteral("5,000"));
    // Entering the quantity triggers the calculation of the second row, which lacks a unit price.
    // The 5,000 written just before is therefore wiped and not kept as a manual amount.
    cell(d, 7 + 3)->setText(QStringLiteral("2"));
    EXPECT_EQ(cell(d, 7 + 5)->text(), QString());
    EXPECT_EQ(cell(d, 7 + 6)->text(), QString());
}

// A sum of zero is drawn as a single 0 in the units box, which leaves 11 - 1 = 10 blanks. The
// total label and the stored tag stay empty, so an untouched form can be told from one whose
// amounts come to zero.
TEST_F(TaxEditorTest, EmptyRowsShowAZeroAndTenBlankColumns) {
    dlgUpdateTax d(true);
    d.SetTaxCalcu();
    EXPECT_EQ(label(d, "LblTaxAmt", 11), QStringLiteral("0"));
    EXPECT_EQ(label(d, "LblTaxAmt", 0), QStringLiteral("10"));
    EXPECT_EQ(ctl<QLabel>(d, QStringLiteral("LblTaxTotalAmt"))->text(), QString());
    EXPECT_EQ(GetTag(ctl<QLabel>(d, QStringLiteral("LblTaxAmt_1"))), QString());
}

// A date cell keeps two values: the short text for the eye and the full ISO date in its tag. Month
// 13 is no date, so 1345 stays visible as entered and the tag stays empty, and that is how a later
// save can tell a bad date from a good one.
TEST_F(TaxEditorTest, DateCellsKeyFiltersAndByteLimits) {
    dlgUpdateTax d(true);
    cell(d, 0)->setText(QStringLiteral("0315"));
    EXPECT_EQ(cell(d, 0)->text(), QStringLiteral("03-15"));
    EXPECT_EQ(GetTag(cell(d, 0)), QStringLiteral("2024-03-15"));
    cell(d, 7)->setText(QStringLiteral("1345"));
    EXPECT_EQ(cell(d, 7)->text(), QStringLiteral("1345"));
    EXPECT_EQ(GetTag(cell(d, 7)), QString());

    // Letters are refused where only digits go.
    TypeText(box(d, "LblInputTax", 0), QStringLiteral("abc12"));
    EXPECT_EQ(box(d, "LblInputTax", 0)->text(), QStringLiteral("12"));
    TypeText(cell(d, 3), QStringLiteral("1-2"));
    EXPECT_EQ(cell(d, 3)->text(), QStringLiteral("12"));
    // Thirty Hangul syllables are sixty bytes: a trade name takes eighty.
    const QString sixty = QString(30, QChar(0xD55C));
    box(d, "LblOutPutTax", 1)->setText(sixty);
    EXPECT_EQ(box(d, "LblOutPutTax", 1)->text(), sixty);
    // The item cell takes forty bytes: the typed character past them is lost.
    cell(d, 1)->setText(QString(21, QChar(0xD55C)));
    EXPECT_EQ(cell(d, 1)->text().size(), 20);
    box(d, "TxtTaxIndex", 2)->setText(QStringLiteral("12"));
    EXPECT_EQ(box(d, "TxtTaxIndex", 2)->text(), QStringLiteral("1"));
}

// Enter acts as the key that leads through the form, and on the last stop, the claim option, it
// saves. The row counts before and after that key press show that reaching the option does not
// save yet.
TEST_F(TaxEditorTest, EnterWalksTheFormAndTheClaimOptionSaves) {
    dlgUpdateTax d(true);
    fillSales(d, QStringLiteral("000001"));
    d.show();
    QTest::keyClick(box(d, "TxtTaxIndex", 6), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), box(d, "TxtTaxIndex", 7));
    QTest::keyClick(box(d, "TxtTaxIndex", 7), Qt::Key_Return);
    // After the last serial box the walk goes to the button for picking the counterparty,
    // BtnItemSelect_1 on a sale.
    EXPECT_EQ(d.focusWidget(), ctl<QPushButton>(d, QStringLiteral("BtnItemSelect_1")));
    // Enter in an item name whose line has no date yet takes the invoice's date.
    QTest::keyClick(cell(d, 8), Qt::Key_Return);
    EXPECT_EQ(cell(d, 7)->text(), QStringLiteral("03-05"));
    EXPECT_EQ(GetTag(cell(d, 7)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(d.focusWidget(), cell(d, 9));
    // Cell 27 is the VAT cell of the fourth and last row, 3 * 7 + 6, so Enter leaves the grid here
    // instead of going on to a next row.
    QTest::keyClick(cell(d, 27), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), box(d, "TxtTax", 1));
    QTest::keyClick(box(d, "TxtTax", 4), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), ctl<QRadioButton>(d, QStringLiteral("OptTaxType_1")));
    EXPECT_EQ(count(), 0);
    QTest::keyClick(ctl<QRadioButton>(d, QStringLiteral("OptTaxType_1")), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 등록"));
    EXPECT_EQ(count(), 1);
    // Two lines are stored: the one from fillSales and the second row, which holds nothing but the
    // date that Enter put in. A date alone makes a row count as a line.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM TaxSub")).toInt(), 2);
}

// ---- loading ----------------------------------------------------------------------------------

TEST_F(TaxEditorTest, APurchaseInvoiceLoadsIntoTheSupplierBlock) {
    // The partner needs a real Company row because its generated key is written to CorpCd and must
    // come back as the tag of the pick button.
    const int corp =
        shopScalar(QStringLiteral("INSERT INTO Company (CorpNm) VALUES ('대한정비') RETURNING CorpCd"))
            .toInt();
    // PutTAmt is 999 although 1,234,000 + 123,400 would be 1,357,400. The mismatch proves that
    // loading shows the stored total and does not compute a new one over it.
    const int key =
        shopScalar(
            QStringLiteral(
                "INSERT INTO TaxMst (TMakeType, OwnRegNo, CorpCd, Tar_OwnRegNo, Tar_CorpNm, Tar_RePreNm, "
                "Tar_StraffNm, Tar_Email, BookNo, IndexNo, TMakeDt, TVatType, TPutType, TTaxType, PutAmt, "
                "PutVatAmt, PutTAmt, CashAmt1, CashAmt4, ETaxNo, Remark) VALUES ('0', '123-45-67890', ?, "
                "'214-86-12345', '대한정비', '박정비', '이담당', 'tax@daehan.kr', '20240003', '000017', "
                "'2024-03-05', '0', '0', '0', 1234000, 123400, 999, 0, 1500000, "
                "'ABCDEF0123456789ABCDEF0123456789', '정기점검') RETURNING TaxCd"),
            {corp})
            .toInt();
    shopSql(QStringLiteral(
                "INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TCnt, TDAmt, TPAmt, TVAmt) "
                "VALUES (?, 1, '2024-03-05', '엔진오일 교환', 2, 617000, 1234000, 123400)"),
            {key});
    dlgUpdateTax d(false);
    // The load is asserted because the checks that follow read a filled form and mean nothing
    // without one.
    ASSERT_TRUE(d.Sp_GetTax(key));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(d.taxType(), QStringLiteral("IN"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("세금계산서 수정"));
    EXPECT_EQ(ctl<QLabel>(d, QStringLiteral("LblKey"))->text(), QStringLiteral("(매입 계산서)"));
    EXPECT_EQ(ctl<QFrame>(d, QStringLiteral("PlTaxLine"))->property("borderColor").value<QColor>(),
              QColor(0, 0, 255));
    // On a purchase the partner is the supplier and stands in the LblInputTax block, while the
    // shop itself fills LblOutPutTax. The stored row has no name for the shop, so that text comes
    // from the settings.
    EXPECT_EQ(box(d, "LblInputTax", 1)->text(), QStringLiteral("대한정비"));
    EXPECT_EQ(box(d, "LblOutPutTax", 1)->text(), QStringLiteral("오르베사렌터카"));
    EXPECT_EQ(box(d, "LblOutPutTax", 3)->text(), QStringLiteral("서울시 강남구 테헤란로 1"));
    // isHidden() asks for the widget's own state. The dialog is not shown in this test, so
    // isVisible() would be false for both buttons and tell nothing apart.
    EXPECT_FALSE(ctl<QPushButton>(d, QStringLiteral("BtnItemSelect_0"))->isHidden());
    EXPECT_TRUE(ctl<QPushButton>(d, QStringLiteral("BtnItemSelect_1"))->isHidden());
    // The tag on the pick button holds the party's key, and the tag CORP on lblCustCorp says that
    // the key belongs to a partner and not to a customer. A save needs both to choose between
    // CorpCd and CustCd.
    EXPECT_EQ(GetTag(ctl<QPushButton>(d, QStringLiteral("BtnItemSelect_0"))), QString::number(corp));
    EXPECT_EQ(GetTag(ctl<QLabel>(d, QStringLiteral("lblCustCorp"))), QStringLiteral("CORP"));
    EXPECT_EQ(d.pickVisibleParty(), 0);
    // Digit boxes, count and tags; totals as stored even when they do not add up.
    EXPECT_EQ(digits(d, "LblTaxAmt", 5, 11), QStringLiteral("1,2,3,4,0,0,0"));
    EXPECT_EQ(digits(d, "LblTaxAmt", 1, 4), QStringLiteral(",,,"));
    EXPECT_EQ(label(d, "LblTaxAmt", 0), QStringLiteral("4"));
    EXPECT_EQ(GetTag(ctl<QLabel>(d, QStringLiteral("LblTaxAmt_1"))), QStringLiteral("1,234,000"));
    EXPECT_EQ(ctl<QLabel>(d, QStringLiteral("LblTaxTotalAmt"))->text(), QStringLiteral("999"));
    // The stored book 20240003 is cut after four characters into 2024 and 0003; a save joins the
    // two parts again.
    EXPECT_EQ(box(d, "TxtTaxIndex", 0)->text(), QStringLiteral("2024"));
    EXPECT_EQ(box(d, "TxtTaxIndex", 1)->text(), QStringLiteral("0003"));
    EXPECT_EQ(serialOf(d), QStringLiteral("000017"));
    // A stored zero in CashAmt1 is shown as 0 and not as a blank. TxtTax_1 and TxtTax_4 show
    // CashAmt1 and CashAmt4.
    EXPECT_EQ(box(d, "TxtTax", 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(box(d, "TxtTax", 4)->text(), QStringLiteral("1,500,000"));
    EXPECT_EQ(cell(d, 0)->text(), QStringLiteral("03-05"));
    EXPECT_EQ(GetTag(cell(d, 0)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(cell(d, 5)->text(), QStringLiteral("1,234,000"));
    EXPECT_EQ(cell(d, 7)->text(), QString());
    EXPECT_EQ(ctl(d, QStringLiteral("LblStaff"))->text(), QStringLiteral("이담당"));
    EXPECT_EQ(ctl(d, QStringLiteral("LblEmail"))->text(), QStringLiteral("tax@daehan.kr"));
    EXPECT_EQ(ctl(d, QStringLiteral("LblTelNo"))->text(), QString());
    // The document number is shown with a label in front of it. That label belongs to the display;
    // the edit test further down checks that the stored number comes out of a save unchanged.
    EXPECT_EQ(ctl(d, QStringLiteral("TxtETaxNo"))->text(),
              QStringLiteral("문서번호 : ABCDEF0123456789ABCDEF0123456789"));
    EXPECT_TRUE(ctl<QRadioButton>(d, QStringLiteral("Option2_0"))->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>(d, QStringLiteral("OptTaxType_0"))->isChecked());
    EXPECT_FALSE(ctl<QPushButton>(d, QStringLiteral("BtnFuncPrint"))->isHidden());
}

// Three editors in separate scopes: a good load, a key that does not exist, and a load while the
// program is busy. The last two both return false, but only the missing key brings a message.
TEST_F(TaxEditorTest, ASalesInvoiceOfACustomerAndAFailedLoad) {
    const int key = storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-05"),
                                 QStringLiteral("20240003"), QStringLiteral("000001"));
    shopSql(QStringLiteral("UPDATE TaxMst SET CustCd = 77 WHERE TaxCd = ?"), {key});
    {
        dlgUpdateTax d(false);
        ASSERT_TRUE(d.Sp_GetTax(key));
        EXPECT_EQ(ctl<QLabel>(d, QStringLiteral("LblKey"))->text(), QStringLiteral("(매출 계산서)"));
        EXPECT_EQ(ctl<QFrame>(d, QStringLiteral("PlTaxLine"))->property("borderColor").value<QColor>(),
                  QColor(255, 0, 0));
        EXPECT_EQ(box(d, "LblOutPutTax", 1)->text(), QStringLiteral("기존거래처"));
        EXPECT_EQ(GetTag(ctl<QPushButton>(d, QStringLiteral("BtnItemSelect_1"))), QStringLiteral("77"));
        // No tag here means that the key 77 on the pick button is a customer's, the counterpart of
        // the CORP tag on a partner's invoice.
        EXPECT_EQ(GetTag(ctl<QLabel>(d, QStringLiteral("lblCustCorp"))), QString());
        EXPECT_EQ(ctl(d, QStringLiteral("TxtETaxNo"))->text(), QString());
    }
    {
        dlgUpdateTax d(false);
        // The offset leads well past the only row in the table, so the load finds nothing. The
        // print button stays hidden, as there is no stored invoice to print.
        EXPECT_FALSE(d.Sp_GetTax(key + 1000));
        EXPECT_EQ(msgs.count(), 1);
        EXPECT_TRUE(ctl<QPushButton>(d, QStringLiteral("BtnFuncPrint"))->isHidden());
    }
    {
        msgs.clear();
        dlgUpdateTax d(false);
        // A raised busy flag makes the load give up before it touches the form: false is returned,
        // no box opens and the party name stays empty. The flag is lowered before the checks so
        // that it is not left standing while they run.
        gBusy = true;
        EXPECT_FALSE(d.Sp_GetTax(key));
        gBusy = false;
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_EQ(box(d, "LblOutPutTax", 1)->text(), QString());
    }
}

// ---- new-invoice defaults -------------------------------------------------------------------

TEST_F(TaxEditorTest, NewInvoiceProposesTheMonthsBookAndNextSerial) {
    const struct {
        const char* name;
        QStringList stored; // type:date:serial
        QString want;
    } cases[] = {
        {"empty month", {QStringLiteral("1:2024-02-10:000007")}, QStringLiteral("000001")},
        {"both directions count",
         {QStringLiteral("0:2024-03-02:000009"), QStringLiteral("1:2024-03-04:000004")},
         QStringLiteral("000010")},
        {"a hand-typed serial",
         {QStringLiteral("1:2024-03-02:000120"), QStringLiteral("1:2024-03-03:000002")},
         QStringLiteral("000121")},
        {"a serial that is no number is skipped",
         {QStringLiteral("1:2024-03-02:00A123"), QStringLiteral("1:2024-03-03:000005")},
         QStringLiteral("000006")},
    };
    for (const auto& c : cases) {
        // The fixture empties the table once per test, not once per case, so the rows of the case
        // before have to go or they would raise the next proposal.
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        for (const QString& s : c.stored) {
            const QStringList p = s.split(QLatin1Char(':'));
            storeInvoice(p[0], p[1], QStringLiteral("20240003"), p[2]);
        }
        dlgUpdateTax d(true);
        d.SetShowTaxType(QStringLiteral("OUT"));
        EXPECT_EQ(box(d, "TxtTaxIndex", 0)->text(), QStringLiteral("2024")) << c.name;
        EXPECT_EQ(box(d, "TxtTaxIndex", 1)->text(), QStringLiteral("0003")) << c.name;
        EXPECT_EQ(serialOf(d), c.want) << c.name;
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Direction decides which block belongs to the shop: LblOutPutTax on a purchase, LblInputTax on a
// sale. The opposite block stays empty for the counterparty, and pickVisibleParty() gives 0 for a
// purchase and 1 for a sale. An empty direction is treated as a sale.
TEST_F(TaxEditorTest, NewInvoiceDirectionAndTheShopsBlock) {
    dlgUpdateTax in(true);
    in.SetShowTaxType(QStringLiteral("IN"));
    EXPECT_EQ(ctl<QLabel>(in, QStringLiteral("LblKey"))->text(), QStringLiteral("(매입 계산서)"));
    EXPECT_EQ(box(in, "LblOutPutTax", 0)->text(), QStringLiteral("123-45-67890"));
    EXPECT_EQ(box(in, "LblOutPutTax", 3)->text(), QStringLiteral("서울시 강남구 테헤란로 1"));
    EXPECT_EQ(box(in, "LblInputTax", 0)->text(), QString());
    EXPECT_EQ(in.pickVisibleParty(), 0);
    dlgUpdateTax other(true);
    other.SetShowTaxType(QString());
    EXPECT_EQ(ctl<QLabel>(other, QStringLiteral("LblKey"))->text(), QStringLiteral("(매출 계산서)"));
    EXPECT_EQ(box(other, "LblInputTax", 1)->text(), QStringLiteral("오르베사렌터카"));
    EXPECT_EQ(other.pickVisibleParty(), 1);
    EXPECT_EQ(other.windowTitle(), QStringLiteral("세금계산서 발행"));
}

// Without settings there is nothing to fill the shop's block with, so it stays empty and both pick
// buttons remain in view. The serial is still proposed, as it depends on the stored invoices
// alone.
TEST_F(TaxEditorTest, WithoutASettingsRowTheMessageComesOnce) {
    shopSql(QStringLiteral("DELETE FROM Setup"));
    dlgUpdateTax d(true);
    d.SetShowTaxType(QStringLiteral("OUT"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("환경설정에 귀사의 정보를 입력하신후 세금계산서를 발행하시길 바랍니다.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서"));
    EXPECT_EQ(box(d, "LblInputTax", 0)->text(), QString());
    EXPECT_FALSE(ctl<QPushButton>(d, QStringLiteral("BtnItemSelect_0"))->isHidden());
    EXPECT_FALSE(ctl<QPushButton>(d, QStringLiteral("BtnItemSelect_1"))->isHidden());
    EXPECT_EQ(serialOf(d), QStringLiteral("000001"));
}

// Book and serial are proposed when the editor opens, not when it saves. Opened on March 31 it
// proposes 20240003/000005, one above the stored 000004, and keeps that even though clock and date
// of issue have moved on to April 1. An empty April would otherwise have led to 000001.
TEST_F(TaxEditorTest, AnEditorOpenedOnTheLastDayKeepsItsProposal) {
    storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-10"), QStringLiteral("20240003"),
                 QStringLiteral("000004"));
    // Held by pointer so that the editor outlives the inner scope, which limits the March 31 clock
    // to opening it.
    std::unique_ptr<dlgUpdateTax> d;
    {
        FixedClock clock(seoul(2024, 3, 31));
        d = std::make_unique<dlgUpdateTax>(true);
        d->SetShowTaxType(QStringLiteral("OUT"));
    }
    FixedClock clock(seoul(2024, 4, 1));
    ctl<QDateEdit>(*d, QStringLiteral("DTPMakeDt"))->setDate(QDate(2024, 4, 1));
    box(*d, "LblOutPutTax", 0)->setText(QStringLiteral("2208123456"));
    typeLine(*d, 0, QStringLiteral("0401"), QStringLiteral("차량대여"), QStringLiteral("1"),
             QStringLiteral("50000"));
    d->BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT BookNo || '/' || IndexNo FROM TaxMst WHERE TMakeDt = '2024-04-01'"))
            .toString(),
        QStringLiteral("20240003/000005"));
}

// ---- saving ------------------------------------------------------------------------------------

TEST_F(TaxEditorTest, TheChecksFireInTheirOrder) {
    dlgUpdateTax d(true);
    d.show();
    // The empty form also lacks invoice lines, yet only the missing supplier is reported: the
    // first check that fails ends the save.
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("공급자가 없습니다. 공급자를 선택 또는 기재를 하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("공급자"));
    fillSales(d, QStringLiteral("000001"));
    // One blank box, the fourth digit of the serial, is enough for the number to count as missing.
    // The focus then goes to the start of the book number and not to the blank box.
    box(d, "TxtTaxIndex", 5)->clear();
    msgs.clear();
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("책번호 및 일련번호가 없습니다. 확인하여 주십시오."));
    EXPECT_EQ(d.focusWidget(), box(d, "TxtTaxIndex", 0));
    // Putting the digit back lets the save get past the number check, so the next press can only
    // stop at the undated line.
    box(d, "TxtTaxIndex", 5)->setText(QStringLiteral("0"));
    cell(d, 0)->clear();
    msgs.clear();
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("발행내역"));
    EXPECT_EQ(d.focusWidget(), cell(d, 0));
    EXPECT_EQ(count(), 0);
}

TEST_F(TaxEditorTest, ANewInvoiceIsStoredWithItsLinesInOrder) {
    gAdminCd = 0;
    gAgentCd = 0;
    dlgUpdateTax d(true);
    fillSales(d, QStringLiteral("000001"));
    cell(d, 1)->setText(QStringLiteral("차량대여"));
    // This is the third row of the grid, with the undated second row in between. It is stored with
    // TaxSortIndex 2: lines are numbered as they are written, without a gap for the row left out.
    typeLine(d, 2, QStringLiteral("0306"), QString(), QStringLiteral("1"), QStringLiteral("5000"));
    cell(d, 7 + 1)->setText(QStringLiteral("날짜 없는 줄")); // line 2 without a date is left out
    box(d, "TxtTax", 1)->setText(QStringLiteral("38500"));
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("2024-03-05일자의 세금계산서를 정상적으로 등록하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 등록"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    QSqlQuery m = shopSql(QStringLiteral(
        "SELECT TaxCd, TMakeType, OwnRegNo, Self_CorpNm, Tar_CorpNm, Tar_RePreNm, BookNo, IndexNo, PutAmt, "
        "PutVatAmt, PutTAmt, CashAmt1, CashAmt2, AgentCd, AdminCd, CorpCd, CustCd, ETaxNo, Tar_HTelNo FROM "
        "TaxMst"));
    ASSERT_TRUE(m.next());
    // The key generated by the insert is put into the tag of LblKey, which links the open form to
    // its stored row.
    EXPECT_EQ(GetTag(ctl<QLabel>(d, QStringLiteral("LblKey"))), m.value(0).toString());
    EXPECT_EQ(m.value(1).toString(), QStringLiteral("1"));
    EXPECT_EQ(m.value(2).toString(), QStringLiteral("123-45-67890"));
    EXPECT_EQ(m.value(3).toString(), QStringLiteral("오르베사렌터카"));
    EXPECT_EQ(m.value(4).toString(), QStringLiteral("한빛물류"));
    EXPECT_TRUE(m.value(5).isNull());
    EXPECT_EQ(m.value(6).toString(), QStringLiteral("20240003"));
    EXPECT_EQ(m.value(7).toString(), QStringLiteral("000001"));
    // 30,000 from the first line and 5,000 from the third make 35,000, with 3,500 VAT and 38,500
    // in total. The undated row adds nothing.
    EXPECT_EQ(m.value(8).toLongLong(), 35000);
    EXPECT_EQ(m.value(9).toLongLong(), 3500);
    EXPECT_EQ(m.value(10).toLongLong(), 38500);
    EXPECT_EQ(m.value(11).toLongLong(), 38500);
    // An amount box left blank is stored as 0, whereas blank text, such as the representative
    // above, becomes NULL.
    EXPECT_EQ(m.value(12).toLongLong(), 0);
    // Columns 13 to 18 are branch, user, partner, customer, document number and telephone. The
    // counterparty was typed and not picked, so neither key is set, and user and branch 0 are
    // stored as NULL instead of 0, which would point at no row.
    for (int c : {13, 14, 15, 16, 17, 18})
        EXPECT_TRUE(m.value(c).isNull()) << c;
    QSqlQuery lines = shopSql(QStringLiteral("SELECT TaxSortIndex, TaxSubDt, TaxSubDtNm, TCnt, TPAmt, TVAmt, "
                                             "TStand FROM TaxSub ORDER BY TaxSortIndex"));
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toInt(), 1);
    EXPECT_EQ(lines.value(1).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(lines.value(4).toInt(), 30000);
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toInt(), 2);
    EXPECT_EQ(lines.value(1).toString(), QStringLiteral("2024-03-06"));
    EXPECT_TRUE(lines.value(2).isNull());
    EXPECT_EQ(lines.value(3).toInt(), 1);
    EXPECT_EQ(lines.value(5).toInt(), 500);
    EXPECT_TRUE(lines.value(6).isNull());
    EXPECT_FALSE(lines.next());
}

// Branch and first user are fixed when the invoice is created. A later save by user 9 at head
// office writes UpdateAdminCd and leaves AgentCd and AdminCd alone; taking them from the session
// again would move the invoice out of its branch.
TEST_F(TaxEditorTest, ABranchUserIsStoredWithBranchAndUserAndAnEditKeepsThem) {
    const int branch =
        shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원점', '0') "
                                  "RETURNING AgentCd"))
            .toInt();
    gAgentCd = branch;
    gAdminCd = 7;
    dlgUpdateTax d(true);
    fillSales(d, QStringLiteral("000001"));
    d.BtnTax_Click();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AgentCd FROM TaxMst")).toInt(), branch);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM TaxMst")).toInt(), 7);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM TaxSub")).toInt(), 7);

    // Corrected at head office, it stays the branch's invoice.
    const int key = shopScalar(QStringLiteral("SELECT TaxCd FROM TaxMst")).toInt();
    msgs.clear();
    gAgentCd = 0;
    gAdminCd = 9;
    dlgUpdateTax edit(false);
    ASSERT_TRUE(edit.Sp_GetTax(key));
    edit.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 수정"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AgentCd FROM TaxMst")).toInt(), branch);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM TaxMst")).toInt(), 7);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT UpdateAdminCd FROM TaxMst")).toInt(), 9);
}

// The month in question is that of the date of issue: a February invoice with the very same book
// and serial does not block one in March. Within the month purchases and sales share one series,
// so the sale saved first refuses both directions in the loop.
TEST_F(TaxEditorTest, NumbersAreUniqueWithinAMonthOfIssue) {
    storeInvoice(QStringLiteral("0"), QStringLiteral("2024-02-20"), QStringLiteral("20240003"),
                 QStringLiteral("000001"));
    {
        dlgUpdateTax d(true);
        fillSales(d, QStringLiteral("000001"));
        d.BtnTax_Click();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 등록")); // another month: accepted
    }
    // The refusal offers the month's next free serial; declined, nothing is written.
    for (const QString& type : {QStringLiteral("IN"), QStringLiteral("OUT")}) {
        msgs.clear();
        dlgUpdateTax d(true);
        fillSales(d, QStringLiteral("000001"));
        // Switching the direction proposes a new serial and moves the shop's block, so the
        // supplier and the already used number 000001 have to be entered again.
        if (type == u"IN") {
            d.SetShowTaxType(type);
            box(d, "LblInputTax", 0)->setText(QStringLiteral("2148612345"));
            setSerial(d, QStringLiteral("2024"), QStringLiteral("0003"), QStringLiteral("000001"));
        }
        // The answer must be in place before the press, because the question is asked in the
        // middle of the save.
        msgs.answer(MsgAnswer::No);
        d.BtnTax_Click();
        ASSERT_EQ(msgs.count(), 1) << type.toStdString();
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다.\r\n\r\n2024년 "
                                 "03월의 다음 일련번호는 000002 입니다. 이 번호로 "
                                 "발행하시겠습니까?"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서"));
        EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(cell(d, 1)->text(), QStringLiteral("차량대여")); // the input stays
        EXPECT_EQ(serialOf(d), QStringLiteral("000001"));
    }
    // The February invoice and the one saved in the first block; the two declined attempts added
    // nothing.
    EXPECT_EQ(count(), 2);
}

// Serials of digits are one number whatever their leading zeros; the claim and the look before an
// issue agree.
TEST_F(TaxEditorTest, SerialsCompareAsNumbers) {
    // The fixtures lie in 2031 with one serial lacking a book, one inside book 20310001 and one
    // that is not a number. The checks below pass month and book explicitly, so the fixture's
    // clock plays no part.
    const int first =
        storeInvoice(QStringLiteral("1"), QStringLiteral("2031-01-10"), QString(), QStringLiteral("000001"));
    const int second = storeInvoice(QStringLiteral("0"), QStringLiteral("2031-01-11"),
                                    QStringLiteral("20310001"), QStringLiteral("000120"));
    storeInvoice(QStringLiteral("1"), QStringLiteral("2031-01-12"), QString(), QStringLiteral("A-7"));
    // storeInvoice binds the book as text, so an empty one is turned into NULL here to match the
    // NULL that the cases without a book pass to the claim.
    shopSql(QStringLiteral("UPDATE TaxMst SET BookNo = NULL WHERE BookNo = ''"));
    // Blanks around a serial and its leading zeros do not count, so " 1 " and 01 both meet the
    // stored 000001. A serial that is not all digits is compared as text, which makes A-7 and A-07
    // two different ones. A missing book is a series of its own: serial 1 is taken without a book
    // but free in 20310001.
    const struct {
        const char* month;
        QVariant book;
        const char* serial;
        bool taken;
    } cases[] = {
        {"2031-01", QVariant(), "1", true},
        {"2031-01", QVariant(), "01", true},
        {"2031-01", QVariant(), "000001", true},
        {"2031-01", QVariant(), " 1 ", true},
        {"2031-01", QVariant(), "10", false},
        {"2031-01", QVariant(), "000002", false},
        {"2031-02", QVariant(), "1", false},
        {"2031-01", QStringLiteral("20310001"), "1", false},
        {"2031-01", QStringLiteral("20310001"), "120", true},
        {"2031-01", QStringLiteral("20310001"), "0000120", true},
        {"2031-01", QVariant(), "A-7", true},
        {"2031-01", QVariant(), "A-07", false},
        {"2031-01", QVariant(), "0", false},
    };
    ASSERT_TRUE(OpenDB());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + c.book.toString().toStdString() + " [" + c.serial + "]");
        const QVariant book = c.book.isValid() ? c.book : QVariant(QMetaType(QMetaType::QString));
        // The claim answers the reverse question, true when the number is free, hence the
        // negation. Both ways of asking get the same input, because a difference would let the
        // form promise a number that the save refuses.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT TaxClaimNumber(?, ?, ?)"),
                             {QLatin1String(c.month), book, QLatin1String(c.serial)})
                      .toBool(),
                  !c.taken);
        // Starting from the opposite of the expected value makes the check fail if the call
        // returns true without writing its result.
        bool taken = !c.taken;
        ASSERT_TRUE(
            ReadTaxNumberTaken(QLatin1String(c.month), c.book.toString(), QLatin1String(c.serial), &taken));
        EXPECT_EQ(taken, c.taken);
    }
    // An edited invoice does not hold its own numbers against itself, in whatever form they come.
    for (const int editing : {first, second}) {
        const bool own = editing == first;
        bool taken = own;
        EXPECT_EQ(
            shopScalar(QStringLiteral("SELECT TaxClaimNumber('2031-01', NULL, '01', ?)"), {editing}).toBool(),
            own);
        ASSERT_TRUE(
            ReadTaxNumberTaken(QStringLiteral("2031-01"), QString(), QStringLiteral("01"), &taken, editing));
        EXPECT_EQ(taken, !own);
    }
    CloseDB();
    EXPECT_EQ(msgs.count(), 0);
}

// Two clerks opened the editor on one proposal. The other clerk's save holds the month while this
// one saves: this save waits, is refused, is offered the month's next free serial and stores it.
TEST_F(TaxEditorTest, TwoClerksOnOneProposalTheSecondIsOfferedTheNextFreeSerial) {
    storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-02"), QStringLiteral("20240003"),
                 QStringLiteral("000004"));
    dlgUpdateTax d(true);
    d.SetShowTaxType(QStringLiteral("OUT"));
    ASSERT_EQ(serialOf(d), QStringLiteral("000005"));
    // serialOf(d) is read before fillSales runs, so the proposal 000005 is passed on and written
    // back unchanged.
    fillSales(d, serialOf(d));

    const TestServer& s = TestServer::get();
    const QString db = shopDb();
    // Two meeting points with the other thread: first both sides are ready, then the other
    // transaction holds the month. Without the second one this save could start first and would
    // not have to wait.
    std::barrier step(2);
    QString error;
    std::thread other([&] {
        // A Qt database connection may only be used in the thread that created it, so the clerk
        // opens one of its own under a separate name. The inner scope makes sure that connection
        // and query objects are gone before removeDatabase() is called.
        const QString name = QStringLiteral("tax_other_clerk");
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            c.setHostName(s.host);
            c.setPort(s.port.toInt());
            c.setUserName(s.user);
            c.setPassword(s.password);
            c.setDatabaseName(db);
            // Failures are collected in ok instead of leaving the thread. Both meeting points are
            // thus reached in either case, and the main thread does not hang at the barrier.
            bool ok = c.open();
            QSqlQuery q(c);
            step.arrive_and_wait();
            ok = ok && q.exec(QStringLiteral("BEGIN")) &&
                 q.exec(QStringLiteral("SELECT TaxClaimNumber('2024-03', '20240003', '000005')")) &&
                 q.next() && q.value(0).toBool() &&
                 q.exec(QStringLiteral("INSERT INTO TaxMst (TMakeType, OwnRegNo, BookNo, IndexNo, TMakeDt) "
                                       "VALUES ('0', '', '20240003', '000005', '2024-03-19')"));
            step.arrive_and_wait(); // the month is held: this clerk saves now
            // Keeps the claim open long enough to measure. The check below asks for 300 of these
            // 400 milliseconds, which leaves room for the time between the barrier and the start
            // of the timer.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ok = ok && q.exec(QStringLiteral("COMMIT"));
            if (!ok)
                error = q.lastError().text() + c.lastError().text() + QStringLiteral(" failed");
            q = QSqlQuery();
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    step.arrive_and_wait();
    step.arrive_and_wait();
    QElapsedTimer waited;
    waited.start();
    d.BtnTax_Click();
    const qint64 ms = waited.elapsed();
    // The thread writes error, so it has to be joined before that string is read and before the
    // locals it refers to go out of scope.
    other.join();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_GE(ms, 300); // the save waited for the other clerk's month

    // Two boxes in order: the offer of 000006, as 000005 is now committed by the other clerk, and
    // the success message after the offer was accepted.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.shown()[0].text.contains(QStringLiteral("다음 일련번호는 000006 입니다")))
        << msgs.shown()[0].text.toStdString();
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 등록"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(serialOf(d), QStringLiteral("000006"));
    EXPECT_EQ(count(QStringLiteral("IndexNo = '000005'")), 1);
    EXPECT_EQ(count(QStringLiteral("IndexNo = '000006' AND Tar_CorpNm = '한빛물류' AND TMakeType = '1'")), 1);
}

// The offered serial can be taken too before the answer: the save is refused again and offers the
// one after it. An invoice without its leading zeros is refused as the same serial.
TEST_F(TaxEditorTest, AnOfferTakenMeanwhileIsOfferedAgain) {
    storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-02"), QStringLiteral("20240003"),
                 QStringLiteral("7"));
    QList<MsgRequest> shown;
    const MsgHandler old = SetMsgBoxHandler([&](const MsgRequest& m) {
        shown << m;
        // Only the first question triggers the extra invoice. Storing on each question would try
        // the same number again and the exchange would not come to its end.
        if (m.buttons == MsgButtons::YesNo && shown.size() == 1)
            storeInvoice(QStringLiteral("0"), QStringLiteral("2024-03-03"), QStringLiteral("20240003"),
                         QStringLiteral("000008"));
        return m.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    });
    dlgUpdateTax d(true);
    fillSales(d, QStringLiteral("000007"));
    d.BtnTax_Click();
    // The handler refers to the local list shown, so the old one is put back before the first
    // ASSERT that could leave the function.
    SetMsgBoxHandler(old);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("다음 일련번호는 000008 입니다")));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("다음 일련번호는 000009 입니다")));
    EXPECT_EQ(shown[2].title, QStringLiteral("세금계산서 등록"));
    EXPECT_EQ(serialOf(d), QStringLiteral("000009"));
    EXPECT_EQ(count(QStringLiteral("IndexNo = '000009' AND Tar_CorpNm = '한빛물류'")), 1);
    // The bare 7, the 000008 stored during the question and the 000009 from the editor.
    EXPECT_EQ(count(), 3);
}

// Another invoice of the month and book holds 000001; this one keeps its own 000002.
TEST_F(TaxEditorTest, AnEditKeepingItsNumbersRewritesItsLinesAndKeepsTheSendingState) {
    storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-02"), QStringLiteral("20240003"),
                 QStringLiteral("000001"));
    const int key =
        storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-03"), QStringLiteral("20240003"),
                     QStringLiteral("000002"), QStringLiteral("DOC00000000000000000000000000042"));
    shopSql(
        QStringLiteral("UPDATE TaxMst SET E_Tax_Status = '3', Tar_OwnRegNo = '2208123456' WHERE TaxCd = ?"),
        {key});
    shopSql(QStringLiteral("INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm) VALUES (?, 1, "
                           "'2024-03-03', '옛 내역'), (?, 2, '2024-03-03', '지울 내역')"),
            {key, key});
    gAdminCd = 9;
    // The saved number is the invoice's own, so the claim must leave this row out of its search;
    // otherwise no invoice could be saved again under the number it has.
    dlgUpdateTax d(false);
    ASSERT_TRUE(d.Sp_GetTax(key));
    box(d, "LblInputTax", 0)->setText(QStringLiteral("1234567890"));
    setSerial(d, QStringLiteral("2024"), QStringLiteral("0003"), QStringLiteral("000002"));
    // Emptying the second row removes its date, and a row without a date is not written. The save
    // replaces the stored lines with those on the form, so the old second line disappears from
    // TaxSub.
    typeLine(d, 1, QString(), QString(), QString(), QString());
    cell(d, 7)->clear();
    cell(d, 1)->setText(QStringLiteral("새 내역"));
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("2024-03-03일자의 세금계산서를 정상적으로 수정하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 수정"));
    QSqlQuery m =
        shopSql(QStringLiteral("SELECT IndexNo, ETaxNo, E_Tax_Status, UpdateAdminCd, UpdateDt IS NOT NULL, "
                               "AdminCd FROM TaxMst WHERE TaxCd = ?"),
                {key});
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toString(), QStringLiteral("000002"));
    // The number is stored bare, without the label that the form puts in front of it. The sending
    // state is kept as well, though the form was saved with other contents.
    EXPECT_EQ(m.value(1).toString(), QStringLiteral("DOC00000000000000000000000000042"));
    EXPECT_EQ(m.value(2).toString(), QStringLiteral("3"));
    EXPECT_EQ(m.value(3).toInt(), 9);
    EXPECT_TRUE(m.value(4).toBool());
    // The invoice was stored without a user, and the edit by user 9 does not fill that gap: only
    // UpdateAdminCd takes the editor's number.
    EXPECT_TRUE(m.value(5).isNull());
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT string_agg(TaxSubDtNm, ',') FROM TaxSub WHERE TaxCd = ?"), {key})
            .toString(),
        QStringLiteral("새 내역"));
}

// An edit is held to the numbers of its month and book as a new invoice is, whatever the direction
// of the invoice that holds them; refused, it keeps every box as typed and points at the serial.
TEST_F(TaxEditorTest, AnEditTakesOnlyNumbersNoOtherInvoiceOfItsMonthAndBookHolds) {
    // The holder of 000001 is a purchase while the edited invoice is a sale, so a refusal here
    // also shows that direction makes no difference.
    storeInvoice(QStringLiteral("0"), QStringLiteral("2024-03-02"), QStringLiteral("20240003"),
                 QStringLiteral("000001"));
    const int key = storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-03"),
                                 QStringLiteral("20240003"), QStringLiteral("000002"));
    shopSql(QStringLiteral("UPDATE TaxMst SET Tar_OwnRegNo = '2208123456' WHERE TaxCd = ?"), {key});
    // The refused cases stand first because they expect the stored row still in its original
    // state. The accepted ones change it: the third case moves it to book 0004, and the fourth
    // loads that row and moves it to April.
    const struct {
        QDate day;
        const char* book;
        const char* serial;
        bool refused;
    } cases[] = {
        {QDate(2024, 3, 3), "0003", "000001", true},
        {QDate(2024, 3, 28), "0003", "000001", true}, // another day of the month
        {QDate(2024, 3, 3), "0004", "000001", false}, // another book
        {QDate(2024, 4, 3), "0003", "000001", false}, // another month
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.book + " " + c.serial);
        msgs.clear();
        dlgUpdateTax d(false);
        d.show();
        ASSERT_TRUE(d.Sp_GetTax(key));
        box(d, "LblInputTax", 0)->setText(QStringLiteral("1234567890"));
        ctl<QDateEdit>(d, QStringLiteral("DTPMakeDt"))->setDate(c.day);
        setSerial(d, QStringLiteral("2024"), QLatin1String(c.book), QLatin1String(c.serial));
        typeLine(d, 0, QStringLiteral("0303"), QStringLiteral("고친 내역"), QStringLiteral("1"),
                 QStringLiteral("100"));
        box(d, "TxtTax", 0)->setText(QStringLiteral("고친 비고"));
        d.BtnTax_Click();
        ASSERT_EQ(msgs.count(), 1);
        // Number, date and remark are read as one string so that a partly written edit would show.
        // coalesce is needed because joining a NULL remark with || would make the whole string
        // NULL.
        const QString stored =
            shopScalar(QStringLiteral("SELECT BookNo || '/' || IndexNo || '/' || TMakeDt || '/' || "
                                      "coalesce(Remark, '') FROM TaxMst WHERE TaxCd = ?"),
                       {key})
                .toString();
        if (!c.refused) {
            EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 수정"));
            EXPECT_EQ(stored,
                      QStringLiteral("2024%1/%2/%3/고친 비고")
                          .arg(QLatin1String(c.book), QLatin1String(c.serial), c.day.toString(Qt::ISODate)));
            continue;
        }
        // Unlike a new invoice, an edit is not offered the next free serial: the box has an OK
        // button only, and the focus goes to the first serial digit for the clerk to correct.
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다. 확인하여 주십시오.!"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.focusWidget(), box(d, "TxtTaxIndex", 2));
        EXPECT_EQ(serialOf(d), QLatin1String(c.serial));
        EXPECT_EQ(box(d, "TxtTaxIndex", 1)->text(), QLatin1String(c.book));
        EXPECT_EQ(ctl<QDateEdit>(d, QStringLiteral("DTPMakeDt"))->date(), c.day);
        EXPECT_EQ(cell(d, 1)->text(), QStringLiteral("고친 내역"));
        EXPECT_EQ(box(d, "TxtTax", 0)->text(), QStringLiteral("고친 비고"));
        EXPECT_EQ(stored, QStringLiteral("20240003/000002/2024-03-03/"));
    }
}

TEST_F(TaxEditorTest, AnInvoiceDeletedMeanwhileIsNotReportedAsSaved) {
    const int key = storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-03"),
                                 QStringLiteral("20240003"), QStringLiteral("000002"));
    shopSql(QStringLiteral("UPDATE TaxMst SET Tar_OwnRegNo = '2208123456' WHERE TaxCd = ?"), {key});
    dlgUpdateTax d(false);
    ASSERT_TRUE(d.Sp_GetTax(key));
    box(d, "LblInputTax", 0)->setText(QStringLiteral("1234567890"));
    typeLine(d, 0, QStringLiteral("0303"), QStringLiteral("대여"), QStringLiteral("1"),
             QStringLiteral("100"));
    // The invoice is deleted after the editor has loaded it, so the save has a key that no longer
    // matches a row. It must neither report success nor bring the invoice back by inserting it,
    // hence the count of 0 at the end.
    shopSql(QStringLiteral("SELECT sD_TAX(?)"), {key});
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("정상적으로"))) << msgs.last().text.toStdString();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(count(), 0);
}

TEST_F(TaxEditorTest, AFailedLineLeavesTheStoredInvoiceAsItWas) {
    const int key = storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-03"),
                                 QStringLiteral("20240003"), QStringLiteral("000002"));
    shopSql(
        QStringLiteral("UPDATE TaxMst SET Tar_OwnRegNo = '2208123456', Remark = '원래 비고' WHERE TaxCd = ?"),
        {key});
    shopSql(QStringLiteral("INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm) VALUES (?, 1, "
                           "'2024-03-03', '원래 내역')"),
            {key});
    // The trigger lets the first two lines through and fails at the third. By then the save has
    // already reached the lines, so the old remark and old line can only survive if the whole save
    // is one transaction that is rolled back.
    shopSql(QStringLiteral(
        "CREATE FUNCTION fail_third() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.TaxSortIndex = 3 THEN RAISE EXCEPTION 'third line refused'; END IF; RETURN NEW; "
        "END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER fail_third BEFORE INSERT ON TaxSub FOR EACH ROW EXECUTE FUNCTION "
                           "fail_third()"));
    dlgUpdateTax d(false);
    ASSERT_TRUE(d.Sp_GetTax(key));
    box(d, "LblInputTax", 0)->setText(QStringLiteral("1234567890"));
    box(d, "TxtTax", 0)->setText(QStringLiteral("바뀐 비고"));
    for (int row = 0; row < 4; ++row)
        typeLine(d, row, QStringLiteral("0303"), QStringLiteral("내역 %1").arg(row + 1), QStringLiteral("1"),
                 QStringLiteral("1000"));
    d.BtnTax_Click();
    // Dropped before the checks, since the second press below has to succeed and an ASSERT might
    // leave the function earlier.
    shopSql(QStringLiteral("DROP TRIGGER fail_third ON TaxSub"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("third line refused")))
        << msgs.last().text.toStdString();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(box(d, "TxtTax", 0)->text(), QStringLiteral("바뀐 비고"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Remark FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("원래 비고"));
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT string_agg(TaxSubDtNm, ',') FROM TaxSub WHERE TaxCd = ?"), {key})
            .toString(),
        QStringLiteral("원래 내역"));
    // The same press after the cause is gone saves all four lines.
    msgs.clear();
    // The refused save left the dialog usable with its input and its link to the stored row, so
    // pressing again is enough and nothing has to be loaded anew.
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 수정"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM TaxSub WHERE TaxCd = ?"), {key}).toInt(), 4);
}

// The cells are set with setText, past the key filter, as pasted or programmatic text would be.
// The refusal names the line, here the first. 3,000,000,000 is more than the 2,147,483,647 that a
// signed 32-bit integer can hold, so it is refused rather than stored as some other number.
TEST_F(TaxEditorTest, BadInputIsRefusedAndNothingIsWritten) {
    const struct {
        const char* name;
        int cell;
        QString text;
        QString title;
    } cases[] = {
        {"quantity 1-2", 3, QStringLiteral("1-2"), QStringLiteral("발행내역")},
        {"unit price beyond 32 bits", 4, QStringLiteral("3,000,000,000"), QStringLiteral("발행내역")},
        {"date cell 1345", 0, QStringLiteral("1345"), QStringLiteral("발행내역")},
    };
    for (const auto& c : cases) {
        msgs.clear();
        dlgUpdateTax d(true);
        fillSales(d, QStringLiteral("000001"));
        // fillSales left 2024-03-05 in the tag of the date cell. It is emptied so that the case
        // starts without a valid date behind the text 1345.
        if (c.cell == 0)
            SetTag(cell(d, 0), QString());
        cell(d, c.cell)->setText(c.text);
        d.BtnTax_Click();
        ASSERT_EQ(msgs.count(), 1) << c.name;
        EXPECT_EQ(msgs.last().title, c.title) << c.name;
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("1번째 내역")))
            << c.name << msgs.last().text.toStdString();
        EXPECT_NE(d.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(count(), 0) << c.name;
    }
    // A 60-byte trade name is stored whole.
    msgs.clear();
    dlgUpdateTax d(true);
    fillSales(d, QStringLiteral("000001"));
    const QString sixty = QString(30, QChar(0xD55C));
    box(d, "LblOutPutTax", 1)->setText(sixty);
    d.BtnTax_Click();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Tar_CorpNm FROM TaxMst")).toString(), sixty);
}

TEST_F(TaxEditorTest, APartnerPickedIntoThePurchaseBlockIsStoredAsPartner) {
    const int corp =
        shopScalar(QStringLiteral("INSERT INTO Company (CorpNm) VALUES ('강서모터스') RETURNING CorpCd"))
            .toInt();
    dlgUpdateTax d(true);
    d.SetShowTaxType(QStringLiteral("IN"));
    // The picker's partner row, columns counted from 1: key, name, registration number,
    // representative, address in two parts, telephone.
    QStringList cells(21);
    // The indexes are written as column minus one, so the numbers can be compared directly with
    // the picker's columns, which start at 1.
    cells[1 - 1] = QString::number(corp);
    cells[4 - 1] = QStringLiteral("강서모터스");
    cells[5 - 1] = QStringLiteral("109-86-45678");
    cells[6 - 1] = QStringLiteral("정정비");
    cells[9 - 1] = QStringLiteral("서울특별시 강서구");
    cells[10 - 1] = QStringLiteral("공항대로 200");
    cells[16 - 1] = QStringLiteral("02-2662-1234");
    ASSERT_TRUE(ApplyPick(QStringLiteral("TAX"), &d, PickRow{cells}, false));
    EXPECT_EQ(box(d, "LblInputTax", 1)->text(), QStringLiteral("강서모터스"));
    setSerial(d, QStringLiteral("2024"), QStringLiteral("0003"), QStringLiteral("000001"));
    typeLine(d, 0, QStringLiteral("0305"), QStringLiteral("엔진오일"), QStringLiteral("1"),
             QStringLiteral("65000"));
    d.BtnTax_Click();
    ASSERT_EQ(msgs.count(), 1);
    QSqlQuery m =
        shopSql(QStringLiteral("SELECT TMakeType, CorpCd, CustCd, Tar_CorpNm, Self_CorpNm, Tar_HTelNo, "
                               "OwnRegNo FROM TaxMst"));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toString(), QStringLiteral("0"));
    // The key from the picked row ends up in CorpCd and CustCd stays NULL, so the pick recorded
    // which kind of party it was and not just its texts. OwnRegNo is the shop's own number on a
    // purchase too.
    EXPECT_EQ(m.value(1).toInt(), corp);
    EXPECT_TRUE(m.value(2).isNull());
    EXPECT_EQ(m.value(3).toString(), QStringLiteral("강서모터스"));
    EXPECT_EQ(m.value(4).toString(), QStringLiteral("오르베사렌터카"));
    EXPECT_EQ(m.value(5).toString(), QStringLiteral("02-2662-1234"));
    EXPECT_EQ(m.value(6).toString(), QStringLiteral("123-45-67890"));
}

// ---- two workstations at once -------------------------------------------------------------------

// Two desks edit two invoices to one serial at one moment. Through the save's claim one is stored
// and the other finds it taken; a writer that passes by the claim is stopped by the unique index.
TEST_F(TaxEditorTest, TwoDesksEditingTwoInvoicesToOneSerialStoreOne) {
    for (const bool claim : {true, false}) {
        SCOPED_TRACE(claim ? "through the claim" : "past the claim");
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        // One sale and one purchase with different serials, both about to become 000009. Direction
        // does not separate them, for the claim or for the index.
        const int keys[2] = {storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-03"),
                                          QStringLiteral("20240003"), QStringLiteral("000003")),
                             storeInvoice(QStringLiteral("0"), QStringLiteral("2024-03-04"),
                                          QStringLiteral("20240003"), QStringLiteral("000004"))};
        // One int per station: the threads write to separate elements, which needs no lock. With
        // vector<bool> neighbouring elements could share a byte and the writes would race.
        std::vector<int> stored(2, 0);
        const QStringList errors = RunStationsAtOnce(2, shopDb(), [&](int i, QSqlQuery& q) {
            auto failed = [&q] {
                // The error is copied before ROLLBACK runs, because the next exec() on the same
                // query replaces lastError().
                const QString e = q.lastError().nativeErrorCode() + u' ' + q.lastError().text();
                q.exec(QStringLiteral("ROLLBACK"));
                return e;
            };
            if (!q.exec(QStringLiteral("BEGIN")))
                return failed();
            if (claim) {
                // The claim asks for a bare 9 while the update writes 000009, so the test also
                // relies on both being the same serial. The last argument leaves the station's own
                // invoice out of the search.
                q.prepare(QStringLiteral("SELECT TaxClaimNumber('2024-03', '20240003', '9', ?)"));
                q.addBindValue(keys[i]);
                if (!q.exec() || !q.next())
                    return failed();
                // A refused claim is a normal outcome and returns an empty text, so it does not
                // appear among the errors.
                if (!q.value(0).toBool())
                    return q.exec(QStringLiteral("ROLLBACK")) ? QString() : failed();
            }
            q.prepare(QStringLiteral("UPDATE TaxMst SET IndexNo = '000009' WHERE TaxCd = ?"));
            q.addBindValue(keys[i]);
            if (!q.exec() || !q.exec(QStringLiteral("COMMIT")))
                return failed();
            stored[size_t(i)] = 1;
            return QString();
        });
        EXPECT_EQ(stored[0] + stored[1], 1);
        EXPECT_EQ(count(QStringLiteral("IndexNo = '000009'")), 1);
        if (claim) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("\n")).toStdString();
        } else {
            // Without the claim both updates reach the index. The later one waits for the first to
            // commit and then fails with 23505, PostgreSQL's code for a unique violation, and the
            // index name tells this failure from other unique keys.
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(QStringLiteral("23505"))) << errors[0].toStdString();
            EXPECT_TRUE(errors[0].contains(QStringLiteral("taxmst_month_book_serial")))
                << errors[0].toStdString();
        }
    }
}

// The editor's save meets another desk's edit of another invoice to the same serial: it waits for
// that desk and is refused with the message a new invoice gets, whether the other desk claimed the
// number or the unique index alone stops this save; the server's own words never reach the clerk.
TEST_F(TaxEditorTest, AnEditMeetingAnotherDesksSaveOfItsSerialIsRefusedWithTheMessage) {
    for (const bool claim : {true, false}) {
        SCOPED_TRACE(claim ? "the other desk claimed the number" : "the other desk passed by the claim");
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        // Both rounds run in one test on one fixture, so messages and rows of the first are
        // removed before the second starts.
        msgs.clear();
        const int other = storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-02"),
                                       QStringLiteral("20240003"), QStringLiteral("000003"));
        const int key = storeInvoice(QStringLiteral("1"), QStringLiteral("2024-03-03"),
                                     QStringLiteral("20240003"), QStringLiteral("000004"));
        shopSql(QStringLiteral("UPDATE TaxMst SET Tar_OwnRegNo = '2208123456' WHERE TaxCd = ?"), {key});
        dlgUpdateTax d(false);
        d.show();
        ASSERT_TRUE(d.Sp_GetTax(key));
        box(d, "LblInputTax", 0)->setText(QStringLiteral("1234567890"));
        setSerial(d, QStringLiteral("2024"), QStringLiteral("0003"), QStringLiteral("000009"));
        typeLine(d, 0, QStringLiteral("0303"), QStringLiteral("고친 내역"), QStringLiteral("1"),
                 QStringLiteral("100"));

        // With the claim the editor is held up in its own claim; without it, its claim can pass
        // and the save is held up at the unique index. The clerk must see the same message either
        // way, so the same checks follow both.
        std::vector<SecondDesk::Statement> statements;
        if (claim)
            statements.push_back(
                {QStringLiteral("SELECT TaxClaimNumber('2024-03', '20240003', '000009', ?)"), {other}});
        statements.push_back(
            {QStringLiteral("UPDATE TaxMst SET IndexNo = '000009' WHERE TaxCd = ?"), {other}});
        SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
        d.BtnTax_Click();
        desk.finish();
        ASSERT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        // Proves that the two saves really overlapped. Had the editor started after the commit, it
        // would have been refused without waiting and the test would have shown nothing about the
        // race.
        EXPECT_TRUE(desk.sawWaiter());

        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다. 확인하여 주십시오.!"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서"));
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.focusWidget(), box(d, "TxtTaxIndex", 2));
        EXPECT_EQ(serialOf(d), QStringLiteral("000009"));
        EXPECT_EQ(cell(d, 1)->text(), QStringLiteral("고친 내역"));
        EXPECT_EQ(count(QStringLiteral("IndexNo = '000009'")), 1);
        // The refused edit left its own row alone, still under 000004, while the form goes on
        // showing the 000009 that was typed.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT IndexNo FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
                  QStringLiteral("000004"));
    }
}

// The claim holds the month until its transaction ends, so the stations pass one after another:
// the first finds 000042 free and inserts it, and the other fifteen find it taken. No error may
// occur, since a unique violation would mean that two claims had been granted.
TEST_F(TaxEditorTest, SixteenStationsSavingOneNewNumberStoreExactlyOne) {
    constexpr int kStations = 16;
    std::vector<int> claimed(kStations, 0);
    const QStringList errors = RunStationsAtOnce(kStations, shopDb(), [&](int i, QSqlQuery& q) {
        // The save's own claim, then its insert, in one transaction.
        if (!q.exec(QStringLiteral("BEGIN")))
            return q.lastError().text();
        q.prepare(QStringLiteral("SELECT TaxClaimNumber(?, ?, ?)"));
        q.addBindValue(QStringLiteral("2024-03"));
        q.addBindValue(QStringLiteral("20240003"));
        q.addBindValue(QStringLiteral("000042"));
        if (!q.exec() || !q.next())
            return q.lastError().text();
        claimed[size_t(i)] = q.value(0).toBool() ? 1 : 0;
        if (claimed[size_t(i)]) {
            q.prepare(QStringLiteral("INSERT INTO TaxMst (TMakeType, OwnRegNo, BookNo, IndexNo, TMakeDt) "
                                     "VALUES (?, '', '20240003', '000042', '2024-03-15')"));
            // Odd stations store a purchase and even ones a sale, so the single winner does not
            // depend on all of them having the same direction.
            q.addBindValue(i % 2 ? QStringLiteral("0") : QStringLiteral("1"));
            if (!q.exec())
                return q.lastError().text();
        }
        // Refused stations commit as well. They have written nothing, but the commit ends their
        // transaction and frees the month for the next one.
        return q.exec(QStringLiteral("COMMIT")) ? QString() : q.lastError().text();
    });
    const int stored = int(std::count(claimed.begin(), claimed.end(), 1));
    const int refused = kStations - stored;
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(refused, kStations - 1);
    EXPECT_EQ(count(QStringLiteral("IndexNo = '000042'")), 1);
}

} // namespace
