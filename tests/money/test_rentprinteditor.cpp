// The statement editor offscreen on the test shop: start-up and numbering, the refusals, a rental
// picked through the picker's write-back, the row arithmetic, save, print and load.
#include "RentPrintTestHelpers.h"
#include "TypeText.h"

#include "core/settings/SetupData.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "money/partners/ui/dlgUpdateRentPrint.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/contract/ui/StatementRefresh.h"
#include "rental/payments/ui/dlgRentPaymentView.h"
#include "rental/picker/RentPickWriteBack.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QAbstractItemDelegate>
#include <QCalendarWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// Fixture that drives the real editor dialog with its two outside doors replaced. The print hook
// records the statement key it is given, and the picker hook records what the editor asked for and
// writes `picked` back through ApplyRentPick. A test therefore sets up a rental, calls
// BtnSelect_Click, and gets a filled grid row with no picker window opening; what the save or
// print did is then read from `msgs`, `printed` and the database.
class RentPrintEditorTest : public RentPrintTest {
protected:
    // Keys handed to the print hook, in order. Nothing clears the list between two dialogs of one
    // test, so counts add up unless the test clears it itself.
    QStringList printed;
    QDate pickIssue;
    QString pickName;
    // The row the next BtnSelect_Click delivers. A test that wants another rental must assign it
    // before the click.
    RentPickRow picked;

    void SetUp() override {
        RentPrintTest::SetUp();
        // Setup is emptied first so that the INSERT leaves a single company row. Its two account
        // numbers are what gives CbBank two entries.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, BankNm1, AccountNo1, Despoiter1, BankNm2, AccountNo2, "
                               "Despoiter2) VALUES ('오르베사렌터카', '국민은행', '111-11-1111', '오르베사', '신한은행', "
                               "'222-22-2222', '김대표')"));
        // Both hooks are static members of the dialog class and capture this fixture, so they
        // outlive a single dialog. TearDown has to replace them with empty ones, or they would
        // keep pointing at a destroyed fixture.
        dlgUpdateRentPrint::setStatementPrint([this](const QString& key) { printed << key; });
        // The picker as it writes back a chosen row.
        dlgUpdateRentPrint::setRentPickerOpener([this](dlgUpdateRentPrint* editor, const QDate& issue,
                                                       const QString& name) {
            pickIssue = issue;
            pickName = name;
            ApplyRentPick(QStringLiteral("dlgUpdateRentPrint"), editor, picked);
        });
        picked = rental(QStringLiteral("100,000"));
    }
    void TearDown() override {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        dlgUpdateRentPrint::setStatementPrint({});
        dlgUpdateRentPrint::setRentPickerOpener({});
        RentPrintTest::TearDown();
    }
    // A general rental of (주)한빛물류 as the picker's grid shows it.
    RentPickRow rental(const QString& total, const QString& orderId = QStringLiteral("501")) const {
        // The write-back reads the row by column position, so the indexes matter and unset columns
        // stay empty. Traced through the tests: 0 becomes the line's OrderID, 3 gives the period's
        // start, 4 goes to PLtxtBack_4, 6 is the car number cell, 7 the customer box and 20 the
        // customer key kept in that box's tag.
        QStringList c(29);
        c[0] = orderId;
        c[1] = QStringLiteral("일반");
        c[3] = QStringLiteral("2024-03-01일 ~2024-03-04일");
        c[4] = QStringLiteral("S2024030100012");
        c[5] = QStringLiteral("쏘나타");
        c[6] = QStringLiteral("12가3456");
        c[7] = QStringLiteral("(주)한빛물류");
        c[8] = QStringLiteral("02-3662-1200");
        c[9] = QStringLiteral("010-4411-2200");
        c[12] = total;
        c[13] = total;
        c[19] = QStringLiteral("0");
        c[20] = QString::number(hanbit);
        return RentPickRow{c};
    }
    // Finds a child by object name. ASSERT_NE cannot stand in a function that returns a value, so
    // a wrong name is reported by EXPECT_NE and null still goes back to the caller; pass only
    // names the dialog has.
    template <typename T = QLineEdit> static T* ctl(QWidget& d, const QString& name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QLineEdit* box(QWidget& d, int i) { return ctl(d, QStringLiteral("txtUpdate_%1").arg(i)); }
    static QString panel(QWidget& d, int i) { return ctl<QLabel>(d, QStringLiteral("PLtxtBack_%1").arg(i))->text(); }
    static SpreadGrid* grid(QWidget& d) { return ctl<SpreadGrid>(d, QStringLiteral("fpSpread")); }
    // Column comes before row, and both count from 1, as in `edit`.
    static QString cell(QWidget& d, int col, int row) { return GetCellText(grid(d), col, row); }
    // Writes straight into the model, turning the 1-based position into a 0-based index. This
    // triggers the row arithmetic but goes around the column's delegate, so the checks on typed
    // input do not run; tests of those checks call setModelData instead.
    static void edit(QWidget& d, int col, int row, const QString& text) {
        SpreadModel* s = grid(d)->sheet();
        s->setData(s->index(row - 1, col - 1), text, Qt::EditRole);
    }
    // The totals line as one string: row count, supply amount, tax and total, for example
    // "1|90,909|9,091|100,000".
    static QString panels(QWidget& d) {
        return QStringList{panel(d, 8), panel(d, 9), panel(d, 10), panel(d, 11)}.join(QLatin1Char('|'));
    }
};

TEST_F(RentPrintEditorTest, ANewStatementStartsOnTodayWithTheYearsNextNumberAndRefusesWhatIsMissing) {
    // The highest number of 2024 is now 0003, so the editor must propose 0004.
    addStatement(QStringLiteral("2024-01-02"), QStringLiteral("제2024-0003호"), hanbit, {QStringLiteral("1")});
    // `true` opens the editor for a new statement; `false` is used together with Sp_GetRentPrint
    // to load a stored one.
    dlgUpdateRentPrint d(true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("거래명세서 발행"));
    EXPECT_EQ(box(d, 0)->text(), QStringLiteral("2024-03-20"));
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0004호"));
    EXPECT_EQ(ctl<QComboBox>(d, QStringLiteral("CbBank"))->currentIndex(), 0);
    EXPECT_EQ(grid(d)->sheet()->maxRows(), 0);
    EXPECT_EQ(grid(d)->sheet()->maxCols(), 13);

    // Cleared, the date keeps the number and is refused first; the customer next; then the empty grid.
    d.BtnDtCancel_Click();
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0004호"));
    // Argument 0 saves and 2 prints. Customer and grid are empty here too, so the single message
    // shows that the checks stop at the first one that fails.
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("발행일시은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("발행일시"));
    // A rental cannot be looked for without the date either.
    box(d, 4)->setText(QStringLiteral("한빛"));
    d.BtnSelect_Click();
    EXPECT_EQ(msgs.last().title, QStringLiteral("발행일시"));
    // The name is still empty because the picker hook was not reached: the date is checked before
    // the picker opens.
    EXPECT_TRUE(pickName.isEmpty());

    // A date of 2023 numbers within 2023.
    addStatement(QStringLiteral("2023-11-02"), QStringLiteral("제2023-0120호"), hanbit, {QStringLiteral("1")});
    d.BtnDtSelect_Click();
    auto* month = d.findChild<QCalendarWidget*>(QStringLiteral("MonthView"));
    ASSERT_NE(month, nullptr);
    // Emitting the calendar's own signal stands in for a mouse click on that day. The year of the
    // chosen date decides the number series: 2023 ends at 0120, so 0121 follows, whatever 2024
    // holds.
    Q_EMIT month->clicked(QDate(2023, 12, 28));
    EXPECT_EQ(box(d, 0)->text(), QStringLiteral("2023-12-28"));
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2023-0121호"));
    // isHidden tells whether the panel itself was hidden. isVisible would be false anyway, since
    // this test does not show the dialog.
    EXPECT_TRUE(ctl<QWidget>(d, QStringLiteral("PlMonthView"))->isHidden());
    d.BtnDtSelect_Click();
    d.btnMonthView_Click(0); // today
    EXPECT_EQ(box(d, 0)->text(), QStringLiteral("2024-03-20"));
    // Back in 2024 the proposal is 0004 again: proposing a number reserves nothing in the
    // database.
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0004호"));

    box(d, 4)->clear();
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("발행대상은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("발행대상"));
    d.BtnSelect_Click();
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("거래명세서를 발급하실 고객성명을 입력하신후 대여내역을 검색하여 주십시오.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서"));
    box(d, 4)->setText(QStringLiteral("(주)한빛물류"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("거래명세서 발행내역이 없습니다. 발행하실 내역을 추가 하신후 저장하여 주십시오.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("발행내역"));
    // The two statements are the ones added by hand above, so none of the refused saves stored
    // anything.
    EXPECT_EQ(statements(), 2);
}

TEST_F(RentPrintEditorTest, APickedRentalIsSplitToTheWonAndTheRowArithmeticFollowsTheCells) {
    dlgUpdateRentPrint d(true);
    box(d, 4)->setText(QStringLiteral("한빛"));
    d.BtnSelect_Click();
    // The picker is given the date from the date box and the name as typed, which may be just a
    // part of the customer's name.
    EXPECT_EQ(pickIssue, QDate(2024, 3, 20));
    EXPECT_EQ(pickName, QStringLiteral("한빛"));
    ASSERT_EQ(grid(d)->sheet()->maxRows(), 1);
    EXPECT_EQ(cell(d, 2, 1), QStringLiteral("12가3456"));
    EXPECT_EQ(cell(d, 4, 1), QStringLiteral("2024-03-01"));
    // The picked total includes 10% tax. 100,000 / 1.1 is 90,909.09, so the supply amount is
    // 90,909 and the tax is the remainder, 9,091; the two add up to the total to the won.
    EXPECT_EQ(cell(d, 8, 1), QStringLiteral("90,909"));
    EXPECT_EQ(cell(d, 9, 1), QStringLiteral("9,091"));
    EXPECT_EQ(cell(d, 10, 1), QStringLiteral("100,000"));
    EXPECT_EQ(box(d, 4)->text(), QStringLiteral("(주)한빛물류"));
    // The write-back replaces the typed part of the name with the full one and keeps the
    // customer's key in the box's tag.
    EXPECT_EQ(GetTag(box(d, 4)), QString::number(hanbit));
    EXPECT_EQ(panel(d, 4), QStringLiteral("S2024030100012"));
    EXPECT_EQ(panels(d), QStringLiteral("1|90,909|9,091|100,000"));

    // Column 6 is the rental amount and 7 the extra costs. Changing either rebuilds the total in
    // 10 and splits it again into 8 and 9: 100,000 + 10,000 = 110,000, split into 100,000 and
    // 10,000. Amounts are taken with or without thousands separators.
    edit(d, 6, 1, QStringLiteral("100000"));
    edit(d, 7, 1, QStringLiteral("10,000"));
    EXPECT_EQ(cell(d, 10, 1), QStringLiteral("110,000"));
    EXPECT_EQ(cell(d, 8, 1), QStringLiteral("100,000"));
    EXPECT_EQ(cell(d, 9, 1), QStringLiteral("10,000"));
    EXPECT_EQ(panels(d), QStringLiteral("1|100,000|10,000|110,000"));
    // A small amount shows the rounding: 6 / 1.1 is 5.45, so the supply amount is 5 and the tax
    // takes the remaining 1.
    edit(d, 6, 1, QStringLiteral("6"));
    edit(d, 7, 1, QString());
    EXPECT_EQ(cell(d, 8, 1) + QLatin1Char('/') + cell(d, 9, 1), QStringLiteral("5/1"));
    // Cleared: zero everywhere, the panels empty while the count shows the row.
    edit(d, 6, 1, QString());
    EXPECT_EQ(cell(d, 10, 1) + QLatin1Char('/') + cell(d, 8, 1) + QLatin1Char('/') + cell(d, 9, 1),
              QStringLiteral("0/0/0"));
    EXPECT_EQ(panels(d), QStringLiteral("1|||"));
    // A direct change of the total changes only that cell.
    edit(d, 10, 1, QStringLiteral("500"));
    EXPECT_EQ(cell(d, 8, 1), QStringLiteral("0"));
    EXPECT_EQ(panels(d), QStringLiteral("1|||"));

    // What an amount cell cannot hold is refused with a message; the cell keeps its value.
    QAbstractItemDelegate* cells = grid(d)->itemDelegateForColumn(6 - 1);
    ASSERT_NE(cells, nullptr);
    // One text that is no number, one with separators in the wrong places and one amount that is
    // too large. All three must give the same kind of message.
    for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("1,2,3"), QStringLiteral("100,000,000")}) {
        msgs.clear();
        QLineEdit editor;
        editor.setText(bad);
        // setModelData is the step a view runs when an editor is committed, so calling it with a
        // plain line edit exercises the delegate's check without opening an editor in the grid.
        cells->setModelData(&editor, grid(d)->sheet(), grid(d)->sheet()->index(0, 5));
        // Runs whatever the delegate left in the event queue, so that a message shown from there
        // is counted too.
        QApplication::processEvents();
        // The cell was cleared further up, so empty is the value it had before the refused input.
        EXPECT_EQ(cell(d, 6, 1), QString()) << bad.toStdString();
        ASSERT_EQ(msgs.count(), 1) << bad.toStdString();
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("금액입력 :")));
    }

    // "다시작성하기" empties the grid; the panels stay until the next row, and the save is refused.
    d.CommandButtonX1_Click();
    EXPECT_EQ(grid(d)->sheet()->maxRows(), 0);
    EXPECT_EQ(panel(d, 8), QStringLiteral("1"));
    msgs.clear();
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("발행내역"));
}

TEST_F(RentPrintEditorTest, PeriodCellsTakeDatesOnlyAndNoEndBeforeTheStart) {
    dlgUpdateRentPrint d(true);
    box(d, 4)->setText(QStringLiteral("한빛"));
    d.BtnSelect_Click();
    ASSERT_EQ(grid(d)->sheet()->maxRows(), 1);
    // Puts a known end after the start, so the cases below begin from a valid period.
    edit(d, 5, 1, QStringLiteral("2024-03-04"));
    const QString notADay = QStringLiteral(" : 날짜를 YYYY-MM-DD 형식으로 입력하여 주십시오.");
    // The cases run in order on the same grid row, and each starts from the period the one before
    // it left; moving one changes what the later ones expect. A refusal must leave both cells as
    // they were. Month 13 and a date without dashes are no dates, blanks around a date are
    // trimmed, and an end equal to the start is accepted.
    const struct {
        int col;
        const char* typed;
        const char* refusal; // empty: taken
        const char* start;   // the cells after it
        const char* end;
    } cases[] = {
        {5, "2024-03-10", "", "2024-03-01", "2024-03-10"},
        {5, "2024-02-28", "대여종료 : 대여종료일이 대여시작일보다 앞설 수 없습니다. 다시 확인하여 주십시오.", "2024-03-01",
         "2024-03-10"},
        {4, "2024-03-20", "대여시작 : 대여시작일이 대여종료일보다 늦을 수 없습니다. 다시 확인하여 주십시오.", "2024-03-01",
         "2024-03-10"},
        {4, "abc", "대여시작", "2024-03-01", "2024-03-10"},
        {4, "2024-13-01", "대여시작", "2024-03-01", "2024-03-10"},
        {5, "20240310", "대여종료", "2024-03-01", "2024-03-10"},
        {4, " 2024-03-02 ", "", "2024-03-02", "2024-03-10"},
        {5, "2024-03-02", "", "2024-03-02", "2024-03-02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        msgs.clear();
        QLineEdit editor;
        editor.setText(QString::fromUtf8(c.typed));
        // Goes through the delegate, unlike `edit`, because the date check and the comparison with
        // the other end of the period are made when the input is committed.
        grid(d)->itemDelegateForColumn(c.col - 1)->setModelData(&editor, grid(d)->sheet(),
                                                                grid(d)->sheet()->index(0, c.col - 1));
        QApplication::processEvents();
        const QString refusal = QString::fromUtf8(c.refusal);
        if (refusal.isEmpty()) {
            EXPECT_EQ(msgs.count(), 0);
        } else {
            ASSERT_EQ(msgs.count(), 1);
            // A refusal written with blanks is the whole message. One without blanks is just the
            // cell's caption, and the shared text about the date format is added: "대여시작" becomes
            // "대여시작 : 날짜를 YYYY-MM-DD ...".
            EXPECT_EQ(msgs.last().text, refusal.contains(u' ') ? refusal : refusal + notADay);
            EXPECT_EQ(msgs.last().title, QStringLiteral("대여기간"));
        }
        EXPECT_EQ(cell(d, 4, 1), QString::fromUtf8(c.start));
        EXPECT_EQ(cell(d, 5, 1), QString::fromUtf8(c.end));
    }
    // A period that reached the grid past the cells' check is refused by the save.
    edit(d, 5, 1, QStringLiteral("2024-02-01"));
    msgs.clear();
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("발행내역 : 1번째 줄의 대여종료 : 대여종료일이 대여시작일보다 앞설 수 없습니다. "
                                               "다시 확인하여 주십시오."));
    EXPECT_EQ(statements(), 0);
}

TEST_F(RentPrintEditorTest, TheSaveStoresTheStatementSaysSoAndDrawsTheNumberAgain) {
    dlgUpdateRentPrint d(true);
    // The number is proposed when the dialog opens, so another desk can take it before this one
    // saves.
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0001호"));
    box(d, 4)->setText(QStringLiteral("한빛"));
    d.BtnSelect_Click();
    // A second pick adds a row instead of replacing the first. The order id differs so that the
    // stored lines can be told apart.
    picked = rental(QStringLiteral("1,200,000"), QStringLiteral("502"));
    d.BtnSelect_Click();
    // The blanks around the tax invoice number must be gone in EstTaxNo below.
    box(d, 2)->setText(QStringLiteral("  20240320-001  "));
    // Meanwhile another desk stored the proposal: the save draws the next one, names it and shows it.
    addStatement(QStringLiteral("2024-03-19"), QStringLiteral("제2024-0001호"), park, {QStringLiteral("1")});
    d.BtnFunc_Click(0);
    // Success and the changed number are told in one message, not two.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 거래명세서를 발행 하였습니다.\r\n\r\n발행번호 : 제2024-0001호은(는) "
                                               "다른 곳에서 먼저 발행되어 이 거래명세서는 발행번호 제2024-0002호(으)로 "
                                               "저장되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서 등록완료"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0002호"));
    const int key = d.statementKey().toInt();
    ASSERT_GT(key, 0);
    QSqlQuery h = shopSql(QStringLiteral("SELECT EstNo, EstTaxNo, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt FROM "
                                         "EstimateMst WHERE EstCd = ?"),
                          {key});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("제2024-0002호"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("20240320-001"));
    EXPECT_EQ(h.value(2).toInt(), hanbit);
    EXPECT_EQ(h.value(3).toInt(), 2);
    // The header holds the sums of the rows: 90,909 + 1,090,909 supply and 9,091 + 109,091 tax,
    // together the 1,300,000 of the two totals.
    EXPECT_EQ(h.value(4).toLongLong(), 90909 + 1090909);
    EXPECT_EQ(h.value(5).toLongLong(), 9091 + 109091);
    EXPECT_EQ(h.value(6).toLongLong(), 1300000);
    // Folds the lines into one string so that sequence, order id and amount are compared together.
    // EstSeq counts from 1 in grid order, and the amounts are stored without separators.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(EstSeq || ':' || OrderID || ':' || OTAmt, ',' ORDER BY "
                                        "EstSeq) FROM EstimateSub WHERE EstCd = ?"),
                         {key})
                  .toString(),
              QStringLiteral("1:501:100000,2:502:1200000"));
}

TEST_F(RentPrintEditorTest, TooLongInputIsCutToItsBytesAndQuotesAreStoredAsTyped) {
    dlgUpdateRentPrint d(true);
    box(d, 1)->setText(QString(21, QLatin1Char('7')));
    EXPECT_EQ(box(d, 1)->text(), QString(20, QLatin1Char('7')));
    // Lengths are counted in bytes with two per Hangul syllable: 6 for the three syllables plus 15
    // digits is 21, one over the limit of 20, so the last digit goes.
    box(d, 2)->setText(QStringLiteral("계산서") + QString(15, QLatin1Char('1'))); // 21 bytes
    EXPECT_EQ(box(d, 2)->text(), QStringLiteral("계산서") + QString(14, QLatin1Char('1')));
    auto* remark = d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_3"));
    remark->setPlainText(QString(249, QLatin1Char('x')));
    // setPlainText leaves the cursor at the start; without this move the typed letters would go in
    // front. With 249 bytes present, "y" fills the remark to its limit of 250 and "z" is dropped.
    remark->moveCursor(QTextCursor::End);
    TypeText(remark, QStringLiteral("yz"));
    EXPECT_EQ(remark->toPlainText(), QString(249, QLatin1Char('x')) + QLatin1Char('y'));
    // Sixteen syllables make 32 bytes; the customer box takes 30, so one whole syllable is cut and
    // not half of one.
    box(d, 4)->setText(QString(16, QChar(u'한'))); // 32 bytes
    EXPECT_EQ(box(d, 4)->text(), QString(15, QChar(u'한')));

    d.BtnSelect_Click();
    // Pasted into the text of an SQL command, the quote would end the literal early. Reading the
    // same remark back and finding one stored line shows that the values arrive as plain data.
    const QString quoted = QStringLiteral("O'Neil \"큰\"; DROP TABLE EstimateSub; --");
    remark->setPlainText(quoted);
    // A number typed by hand is stored as it stands instead of the proposed one.
    box(d, 1)->setText(QStringLiteral("제'1'호"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    QSqlQuery h = shopSql(QStringLiteral("SELECT EstNo, Remark FROM EstimateMst WHERE EstCd = ?"), {d.statementKey()});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("제'1'호"));
    EXPECT_EQ(h.value(1).toString(), quoted);
    EXPECT_EQ(lines(d.statementKey().toInt()), 1);
}

TEST_F(RentPrintEditorTest, PrintingANewStatementAnsweredNoLeavesNothingAndYesKeepsIt) {
    {
        dlgUpdateRentPrint d(true);
        box(d, 4)->setText(QStringLiteral("한빛"));
        d.BtnSelect_Click();
        // The answer has to be set before the click, because the question is asked and answered
        // inside BtnFunc_Click.
        msgs.answer(MsgAnswer::No);
        d.BtnFunc_Click(2);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서"));
        EXPECT_TRUE(msgs.last().text.startsWith(
            QStringLiteral("거래명세서 출력 : 거래명세서를 출력하신후 저장 하시겠습니까?\r\n\r\n[예] : ")));
        // The print hook ran although the answer was No; what No decides is whether the statement
        // remains, and neither header nor lines do.
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(statements(), 0);
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM EstimateSub")).toInt(), 0);
    }
    msgs.clear();
    dlgUpdateRentPrint d(true);
    // The first number of the year is proposed again, as the unsaved statement left no trace in
    // the numbering.
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0001호"));
    box(d, 4)->setText(QStringLiteral("한빛"));
    d.BtnSelect_Click();
    msgs.answer(MsgAnswer::Yes);
    d.BtnFunc_Click(2);
    EXPECT_EQ(msgs.count(), 1); // the question only
    // Two in total: the print answered No above is still in the list.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.last(), d.statementKey());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(statements(), 1);
    EXPECT_EQ(lines(d.statementKey().toInt()), 1);
}

TEST_F(RentPrintEditorTest, AStoredStatementLoadsAsStoredPrintsItsChangeSilentlyAndStaysOpen) {
    const int key = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0001호"), hanbit,
                                 {QStringLiteral("70허8800"), QStringLiteral("70허8801")});
    // The stored total is made to disagree with the lines on purpose. If the panel shows 999, it
    // came from the header; adding up the two lines of 110,000 would show 220,000.
    shopSql(QStringLiteral("UPDATE EstimateMst SET EstToTalAmt = 999, BankType = '1', Remark = '2월분' WHERE EstCd = ?"),
            {key});
    dlgUpdateRentPrint d(false);
    ASSERT_TRUE(d.Sp_GetRentPrint(key));
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0001호"));
    EXPECT_EQ(box(d, 4)->text(), QStringLiteral("(주)한빛물류"));
    EXPECT_EQ(panel(d, 6), QStringLiteral("02-3662-1200"));
    EXPECT_EQ(panel(d, 11), QStringLiteral("999"));
    // BankType '1' is the first account, which is item 0 of the box.
    EXPECT_EQ(ctl<QComboBox>(d, QStringLiteral("CbBank"))->currentIndex(), 0);
    EXPECT_TRUE(ctl<QLabel>(d, QStringLiteral("LblRegDt_0"))->text().startsWith(QStringLiteral("(등록자 : 김등록), 등록일시 : ")));
    EXPECT_TRUE(ctl<QLabel>(d, QStringLiteral("LblRegDt_1"))->text().isEmpty());
    ASSERT_EQ(grid(d)->sheet()->maxRows(), 2);
    EXPECT_EQ(cell(d, 2, 2), QStringLiteral("70허8801"));
    EXPECT_EQ(cell(d, 10, 1), QStringLiteral("110,000"));
    EXPECT_EQ(cell(d, 7, 1), QString()); // no extra costs stored: an empty cell, not 0
    EXPECT_EQ(cell(d, 11, 1), QString());
    // The loaded number is not renumbered by a picked date.
    d.BtnDtSelect_Click();
    d.btnMonthView_Click(0);
    // The date itself does follow the calendar; just the number of a stored statement stays.
    EXPECT_EQ(box(d, 0)->text(), QStringLiteral("2024-03-20"));
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("제2024-0001호"));

    d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_3"))->setPlainText(QStringLiteral("3월분"));
    // For a stored statement, printing first saves the changed remark and then prints, with no
    // question asked. The dialog is not accepted, so it stays open for further work.
    d.BtnFunc_Click(2);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(printed, QStringList{QString::number(key)});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Remark FROM EstimateMst WHERE EstCd = ?"), {key}).toString(),
              QStringLiteral("3월분"));
    // The same dialog saves again afterwards: its own print is no change from elsewhere.
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    // A stored statement is reported as changed, where a new one is reported as issued.
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 거래명세서를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서 수정완료"));
}

TEST_F(RentPrintEditorTest, ALoadThatFindsNoCustomerOrAnUnknownAccountStillBehaves) {
    const int orphan = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0001호"), 0,
                                    {QStringLiteral("70허8800")});
    {
        dlgUpdateRentPrint d(false);
        // With customer key 0 there is no customer to load, and the load reports this by returning
        // false; callers have to check it before using the dialog.
        EXPECT_FALSE(d.Sp_GetRentPrint(orphan));
    }
    const int key = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0002호"), hanbit,
                                 {QStringLiteral("70허8800")});
    // No account has the number 7, so the load must leave the account box without a selection
    // instead of falling back to the first one. The edit date and editor fill the second label,
    // which stays empty for a statement that was not changed since.
    shopSql(QStringLiteral("UPDATE EstimateMst SET BankType = '7', EditDt = getdate(), UpdateAdminCd = ? WHERE EstCd = ?"),
            {lee, key});
    msgs.clear();
    dlgUpdateRentPrint d(false);
    ASSERT_TRUE(d.Sp_GetRentPrint(key));
    EXPECT_EQ(ctl<QComboBox>(d, QStringLiteral("CbBank"))->currentIndex(), -1);
    EXPECT_TRUE(ctl<QLabel>(d, QStringLiteral("LblRegDt_1"))->text().startsWith(QStringLiteral("(수정자 : 이수정), 수정일시 : ")));
    EXPECT_EQ(grid(d)->sheet()->maxRows(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

// The account box offers the accounts the shop has; a print without one says so and neither stores
// nor prints.
TEST_F(RentPrintEditorTest, TheAccountsOfferedAreTheShopsAndAPrintWithoutOneIsRefused) {
    // Two different refusals: accounts are offered but none is selected, or the shop has no
    // account at all and must enter one in the settings first.
    const QString noneChosen = QStringLiteral("입금계좌 : 거래명세서에 출력하실 입금통장을 선택하여 주십시오.!!!");
    const QString noneSet = QStringLiteral(
        "입금계좌 : 환경설정에 등록된 입금계좌가 없습니다. 환경설정에서 입금계좌를 등록하신후 출력하여 주십시오.!!!");
    // A blank, an empty and a NULL account number all count as no account. The items keep their
    // own number, so position and BankType can differ: with the first account missing, "입금통장 2" is
    // item 0 and BankType '2' selects it, while BankType '1' finds no item and gives -1.
    const struct {
        const char* setup;   // the shop's accounts
        QStringList items;   // what CbBank offers
        const char* stored;  // the loaded statement's BankType
        int chosen;          // the item it selects
        const char* refusal; // the print's message, or none
    } cases[] = {
        {"", {"입금통장 1", "입금통장 2"}, "2", 1, nullptr},
        {"AccountNo1 = ' '", {"입금통장 2"}, "2", 0, nullptr},
        {"AccountNo1 = ' '", {"입금통장 2"}, "1", -1, "chosen"},
        {"AccountNo1 = NULL, AccountNo2 = ''", {}, "1", -1, "set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + " / " + c.stored);
        // Restores both accounts before each case, so a case does not inherit the missing accounts
        // of the one before.
        shopSql(QStringLiteral("UPDATE Setup SET AccountNo1 = '111-11-1111', AccountNo2 = '222-22-2222'"));
        if (*c.setup)
            shopSql(QStringLiteral("UPDATE Setup SET ") + QString::fromLatin1(c.setup));
        const int key = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0009호"), hanbit,
                                     {QStringLiteral("70허8800")});
        shopSql(QStringLiteral("UPDATE EstimateMst SET BankType = ?, Remark = '보관' WHERE EstCd = ?"),
                {QString::fromLatin1(c.stored), key});
        msgs.clear();
        printed.clear();
        dlgUpdateRentPrint d(false);
        ASSERT_TRUE(d.Sp_GetRentPrint(key));
        auto* bank = ctl<QComboBox>(d, QStringLiteral("CbBank"));
        QStringList items;
        for (int i = 0; i < bank->count(); ++i)
            items << bank->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(bank->currentIndex(), c.chosen);
        // The changed remark shows whether the print stored anything: "고침" in the table means it
        // did, "보관" that it stopped before the save.
        d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_3"))->setPlainText(QStringLiteral("고침"));
        d.BtnFunc_Click(2);
        const QString remark =
            shopScalar(QStringLiteral("SELECT Remark FROM EstimateMst WHERE EstCd = ?"), {key}).toString();
        if (!c.refusal) {
            EXPECT_EQ(msgs.count(), 0);
            EXPECT_EQ(printed, QStringList{QString::number(key)});
            EXPECT_EQ(remark, QStringLiteral("고침"));
            continue;
        }
        ASSERT_EQ(msgs.count(), 1);
        // qstrcmp compares the text; == on two char pointers would compare addresses.
        EXPECT_EQ(msgs.last().text, qstrcmp(c.refusal, "set") == 0 ? noneSet : noneChosen);
        EXPECT_EQ(msgs.last().title, QStringLiteral("입금계좌"));
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_EQ(remark, QStringLiteral("보관")) << "nothing is stored before the account is chosen";
        shopSql(QStringLiteral("DELETE FROM EstimateSub WHERE EstCd = ?"), {key});
        shopSql(QStringLiteral("DELETE FROM EstimateMst WHERE EstCd = ?"), {key});
    }
}

TEST_F(RentPrintEditorTest, ASaveFromThePaymentsViewReloadsItAndTheLongTermContractsBilledAmount) {
    shopSql(QStringLiteral("DELETE FROM Setup"));
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, LongPayType) VALUES ('오르베사렌터카', '2', '1')"));
    // The settings are read into memory, so a change made by SQL takes effect after this call. The
    // same is done at the end, once the row is deleted, to keep these settings from staying in
    // force.
    ReadSetupData();
    const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('스타리아') RETURNING CarSubID")).toInt();
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, ChangeType, FuelType) VALUES "
                                              "('70허8899', ?, 0, 0) RETURNING CarID"),
                               {model})
                        .toInt();
    // A contract of three months at 1,200,000 each, 3,600,000 in all. Its key links the contract
    // window, the payments view and the statement line below.
    const int order = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, "
                                                "S_Min, E_Dt, E_Time, E_Min, CarID, CustCd, OrderNm, TelNo, HTelNo, "
                                                "OrderMoney, OrderToTalAmt, OrderAddChk0, OrderAddChk1, OrderAddChk2, "
                                                "OrderAddChk3, OrderAddChk4, OrderAddChk5, OrderAddChk6, OrderAddChk7, "
                                                "AdminCd, RegDt) VALUES ('L2024030100001', '2', '3', '2024-03-01', "
                                                "'09', '00', '2024-06-01', '09', '00', ?, ?, '(주)한빛물류', "
                                                "'02-3662-1200', '010-4411-2200', 1200000, 3600000, '0', '0', '0', "
                                                "'0', '0', '0', '0', '0', ?, '2024-03-01 09:00') RETURNING OrderID"),
                                 {car, hanbit, kim})
                          .toInt();
    ASSERT_TRUE(OpenStoredOrder(order, QStringLiteral("frmRenter")));
    QApplication::processEvents();
    dlgUpdateOrderStep2* window = dlgUpdateOrderStep2::existing();
    ASSERT_NE(window, nullptr);
    // Declared before the editor, which uses it as parent and holds a reference to it in the
    // refresh callback. The inner block destroys the editor first, so the callback cannot outlive
    // the view and the view does not delete a child that lives on the stack.
    dlgRentPaymentView view;
    view.Sp_GetPaymentView(order);
    view.TabControl_Click(1);

    {
        dlgUpdateRentPrint d(true, &view);
        d.pFrm = QStringLiteral("dlgRentPaymentView");
        // Supplies the customer name: no box is filled here, and BtnSelect_Click refuses to search
        // without one.
        d.setRenter(QStringLiteral("(주)한빛물류"), QStringLiteral("L2024030100001"));
        // The editor reaches the view through this callback, which is what the two checks after
        // the block depend on.
        d.setViewRefresh([&view] { RefreshAfterViewStatement(&view); });
        // Uses the real contract's key instead of the default 501, so the stored line belongs to
        // the contract both windows show.
        picked = rental(QStringLiteral("1,200,000"), QString::number(order));
        d.BtnSelect_Click();
        d.BtnFunc_Click(0);
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    // Both windows were opened before the save, so the amount and the single grid row show that
    // they were loaded again.
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("txtUpdate_58"))->text(), QStringLiteral("1,200,000"));
    EXPECT_EQ(view.findChild<SpreadGrid*>(QStringLiteral("fpSpread"))->sheet()->maxRows(), 1);
    // The contract window was opened by OpenStoredOrder and is not a local of this test, so it is
    // deleted here, before the settings are taken away.
    delete window;
    shopSql(QStringLiteral("DELETE FROM Setup"));
    ReadSetupData();
}

} // namespace
