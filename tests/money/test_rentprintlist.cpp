// The statement list offscreen: the month panels and the rights that gate them, both tabs and
// their searches, the branch, the delete and the statement print.
#include "EventWaits.h"
#include "RentPrintTestHelpers.h"

#include "money/partners/ui/dlgUpdateRentPrint.h"
#include "money/partners/ui/frmRentPrint.h"
#include "rental/picker/RentPickWriteBack.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// The fixture seeds three statements that the tests below count on. `a` (5 March) bills two cars
// at 1,200,000 for hanbit at gimpo, `b` (12 March) bills one car for park without naming a branch,
// and `feb` (26 February) belongs to hanbit at gimpo. Changing a date, amount or branch here
// shifts the expected order, panel sums and branch lists.
class RentPrintListTest : public RentPrintTest {
protected:
    QStringList printed;
    int a = 0, b = 0, feb = 0;

    void SetUp() override {
        RentPrintTest::SetUp();
        // The print hook is static and its lambda captures this fixture, so `TearDown` must clear
        // it before the object dies. `printed` collects the statement keys that would have gone to
        // the printer.
        dlgUpdateRentPrint::setStatementPrint([this](const QString& key) { printed << key; });
        a = addStatement(QStringLiteral("2024-03-05"), QStringLiteral("제2024-0002호"), hanbit,
                         {QStringLiteral("70허8800"), QStringLiteral("70허8801")}, gimpo, 1200000,
                         QStringLiteral("3월분 정산"));
        b = addStatement(QStringLiteral("2024-03-12"), QStringLiteral("제2024-0003호"), park, {QStringLiteral("12가3456")});
        feb = addStatement(QStringLiteral("2024-02-26"), QStringLiteral("제2024-0001호"), hanbit,
                           {QStringLiteral("70허8802")}, gimpo);
    }
    void TearDown() override {
        dlgUpdateRentPrint::setStatementPrint({});
        RentPrintTest::TearDown();
    }
    // The ASSERT returns from this helper alone, and the calling test goes on. `countRows()` runs
    // here and in `search()` before the grid is read.
    static void shown(frmRentPrint& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(frmRentPrint& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    // Rows are 1-based, and `GetCellText` takes the column before the row.
    static QStringList column(frmRentPrint& f, int col) {
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), col, row);
        return out;
    }
    static QString summary(frmRentPrint& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // The chosen field and text stay in the form, so a later plain `search()` still applies them
    // until another `find()` replaces them.
    static void find(frmRentPrint& f, int field, const QString& text) {
        f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(field);
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        search(f);
    }
    static QTabWidget* tabs(frmRentPrint& f) { return f.findChild<QTabWidget*>(QStringLiteral("TabControl")); }
};

TEST_F(RentPrintListTest, TheStatementsOfTheWindowWithTheMonthPanelsWhateverTheFilters) {
    frmRentPrint f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("거래명세서"));
    EXPECT_EQ(tabs(f)->tabText(0), QStringLiteral("       거래명세서      "));
    EXPECT_EQ(tabs(f)->tabText(1), QStringLiteral("       거래내역서       "));
    EXPECT_FALSE(f.findChild<QComboBox*>(QStringLiteral("CbOrderType"))->isEnabled());
    EXPECT_EQ(f.grid()->sheet()->maxCols(), 16);
    // Newest issue date first: 12 March, 5 March, 26 February.
    EXPECT_EQ(column(f, 3), (QStringList{"제2024-0003호", "제2024-0002호", "제2024-0001호"}));
    EXPECT_EQ(column(f, 5), (QStringList{"박태윤", "(주)한빛물류", "(주)한빛물류"}));
    // Row 2 is `a`, whose two lines of 1,200,000 add up to 2,400,000.
    EXPECT_EQ(GetCellText(f.grid(), 11, 2), QStringLiteral("2,400,000"));
    EXPECT_EQ(GetCellText(f.grid(), 13, 2), QStringLiteral("김등록"));
    EXPECT_EQ(summary(f, 0), QStringLiteral("03월 발행건수 : 2건"));
    // March holds `a` with 2,400,000 and `b` with one line at the helper's default of 110,000,
    // which gives 2,510,000. The February statement is in the list but not in this sum.
    EXPECT_EQ(summary(f, 1), QStringLiteral("03월 발행금액 : 2,510,000원"));
    EXPECT_EQ(msgs.count(), 0);

    // Searches narrow the list, never the panels.
    find(f, 0, QStringLiteral("태윤"));
    EXPECT_EQ(column(f, 3), QStringList{"제2024-0003호"});
    // Field 2 accepts a fragment typed with or without the hyphen: this one reaches park's
    // statement, and 3662-12 below reaches both of hanbit's.
    find(f, 2, QStringLiteral("0109876"));
    EXPECT_EQ(column(f, 3), QStringList{"제2024-0003호"});
    find(f, 2, QStringLiteral("3662-12"));
    EXPECT_EQ(column(f, 3), (QStringList{"제2024-0002호", "제2024-0001호"}));
    find(f, 5, QStringLiteral("정산"));
    EXPECT_EQ(column(f, 3), QStringList{"제2024-0002호"});
    find(f, 3, QStringLiteral("없는번호"));
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(summary(f, 0), QStringLiteral("03월 발행건수 : 2건"));
    // Blanks alone count as no search text, so the three statements return.
    find(f, 3, QStringLiteral("   "));
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 3);
    // The date window: both days included; "- 일시검색 -" none.
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 5));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 5));
    search(f);
    EXPECT_EQ(column(f, 3), QStringList{"제2024-0002호"});
    // Index 0 switches the window off although both date boxes still say 5 March.
    days->setCurrentIndex(0);
    search(f);
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 3);

    // A branch user: the branch's statements in the list and the panels.
    session(lee, gimpo);
    // The session changed while the form was open, so this search has to pick up the new branch.
    // `b` drops out of the list, and March falls from two statements to one.
    search(f);
    EXPECT_EQ(column(f, 3), (QStringList{"제2024-0002호", "제2024-0001호"}));
    EXPECT_EQ(summary(f, 0), QStringLiteral("03월 발행건수 : 1건"));
}

TEST_F(RentPrintListTest, TheLinesTabListsEveryLineOfAStatementThatBillsTheCar) {
    // Customer 0 leaves the statement without a customer. The statement tab skips it, while the
    // lines tab must still show its car.
    const int orphan = addStatement(QStringLiteral("2024-03-15"), QStringLiteral("제2024-0004호"), 0,
                                    {QStringLiteral("33나4444")});
    frmRentPrint f;
    shown(f);
    EXPECT_FALSE(column(f, 3).contains(QStringLiteral("제2024-0004호")));
    tabs(f)->setCurrentIndex(1);
    f.countRows();
    EXPECT_TRUE(f.findChild<QComboBox*>(QStringLiteral("CbOrderType"))->isEnabled());
    EXPECT_EQ(f.grid()->sheet()->maxCols(), 17);
    // Statements run newest first, and the lines inside one keep their stored order, so 8800 comes
    // before 8801 of the same statement.
    EXPECT_EQ(column(f, 5), (QStringList{"33나4444", "12가3456", "70허8800", "70허8801", "70허8802"}));
    EXPECT_EQ(GetCellText(f.grid(), 7, 1), QString()); // no customer: empty columns
    EXPECT_EQ(GetCellText(f.grid(), 1, 1), QString::number(orphan));
    EXPECT_EQ(GetCellText(f.grid(), 11, 3), QStringLiteral("2024-02-01~2024-02-29"));
    // Row 3 is the first line of `a`, so the amount is that line's 1,200,000 and not the
    // statement's 2,400,000.
    EXPECT_EQ(GetCellText(f.grid(), 16, 3), QStringLiteral("1,200,000"));
    find(f, 1, QStringLiteral("8801"));
    EXPECT_EQ(column(f, 5), (QStringList{"70허8800", "70허8801"}));
    // The rent kind of the lines.
    find(f, 1, QString());
    // One line is set to kind '0' straight in the table. Unlike the car search, the kind filter
    // works on the lines, and 일반 then leaves just this one.
    shopSql(QStringLiteral("UPDATE EstimateSub SET OrderType = '0' WHERE CarNo = '12가3456'"));
    auto* kind = f.findChild<QComboBox*>(QStringLiteral("CbOrderType"));
    kind->setCurrentIndex(kind->findText(QStringLiteral("일반")));
    search(f);
    EXPECT_EQ(column(f, 5), QStringList{"12가3456"});
}

TEST_F(RentPrintListTest, TheRightsGateThePanelsAndTheListAsTheyStand) {
    // In the rights string the first digit is the read right and the second the totals right.
    // Without the totals right the form also leaves the list empty, even though reading is
    // granted.
    session(lee, 0, QStringLiteral("1011111")); // no totals right: nothing, silently
    {
        frmRentPrint f;
        shown(f);
        EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
        EXPECT_EQ(summary(f, 0), QString());
        EXPECT_EQ(msgs.count(), 0);
    }
    session(lee, 0, QStringLiteral("0111111")); // totals but no read: the panels and the refusal
    frmRentPrint f;
    shown(f);
    // Letting the queue run first makes the empty grid below meaningful; checked earlier, it could
    // pass merely because a read was still pending.
    ASSERT_TRUE(QueuePassed()); // no late read fills the list
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(summary(f, 0), QStringLiteral("03월 발행건수 : 2건"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("[조회권한]")));
}

TEST_F(RentPrintListTest, TheDeleteAsksByTheIssueDateAndTakesTheWholeStatement) {
    frmRentPrint f;
    shown(f);
    tabs(f)->setCurrentIndex(1);
    f.countRows();
    // `indexOf` counts from 0 and the grid from 1. The lines stand as 3456, 8800, 8801, 8802, so
    // 8801 has index 2 and row 3.
    const int row = int(column(f, 5).indexOf(QStringLiteral("70허8801"))) + 1;
    f.grid()->setActiveCell(5, row);
    // The answer is set before the click because the question is put and answered inside
    // `BtnFunc_Click`.
    msgs.answer(MsgAnswer::No);
    // Added elsewhere meanwhile: a No still searches again.
    addStatement(QStringLiteral("2024-03-18"), QStringLiteral("제2024-0005호"), park, {QStringLiteral("55다5555")});
    f.BtnFunc_Click(2);
    f.countRows();
    ASSERT_EQ(msgs.count(), 1);
    // A row of the lines tab shows one line: the question names the whole statement as stored.
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 2024-03-05일에 발행된 명세서 내역 (발행번호 제2024-0002호, 고객 "
                                               "(주)한빛물류, 총합계 2,400,000원)을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서 삭제"));
    EXPECT_TRUE(column(f, 5).contains(QStringLiteral("55다5555")));
    EXPECT_EQ(statements(), 4);

    // The refresh put the line of 18 March on top, so 8801 moved from row 3 to row 4 and has to be
    // looked up again.
    f.grid()->setActiveCell(5, int(column(f, 5).indexOf(QStringLiteral("70허8801"))) + 1);
    msgs.answer(MsgAnswer::Yes);
    f.BtnFunc_Click(2);
    f.countRows();
    // Three messages in total: the question answered No, the question answered Yes, and the
    // completion notice.
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 거래명세서가 삭제 되었습니다."));
    EXPECT_EQ(lines(a), 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM EstimateMst WHERE EstCd = ?"), {a}).toInt(), 0);
    // The active row was 8801, yet its sibling 8800 is gone too, because the delete works on the
    // whole statement.
    EXPECT_FALSE(column(f, 5).contains(QStringLiteral("70허8800")));
}

TEST_F(RentPrintListTest, TheStatementPrintNeedsARowAndAnEditorsSaveRefreshesTheList) {
    frmRentPrint f;
    shown(f);
    f.grid()->setActiveCell(2, 2);
    f.BtnFunc_Click(4);
    EXPECT_EQ(printed, QStringList{QString::number(a)});

    // An editor opened from the list saves and every open list shows the new statement.
    {
        // The editor opens in add mode while `f` stays alive, so the save has an open list to
        // refresh.
        dlgUpdateRentPrint d(true);
        // Stands in for the rental picker: it builds a 29-cell pick row and hands it to the editor
        // through `ApplyRentPick`, without showing a window.
        dlgUpdateRentPrint::setRentPickerOpener([this](dlgUpdateRentPrint* editor, const QDate&, const QString&) {
            QStringList c(29);
            c[0] = QStringLiteral("9");
            c[3] = QStringLiteral("2024-03-01일 ~2024-03-04일");
            c[6] = QStringLiteral("99하9999");
            c[7] = QStringLiteral("박태윤");
            c[12] = c[13] = QStringLiteral("50,000");
            c[20] = QString::number(park);
            ApplyRentPick(QStringLiteral("dlgUpdateRentPrint"), editor, RentPickRow{c});
        });
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_4"))->setText(QStringLiteral("박태윤"));
        d.BtnSelect_Click();
        d.BtnFunc_Click(0);
        // The hook is cleared before the ASSERT, so a failed save cannot leave it set for later
        // tests.
        dlgUpdateRentPrint::setRentPickerOpener({});
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    // No search is made on `f` here; the fourth row must come from the editor's save. Its number
    // follows the greatest stored one, 0003, and becomes 0004.
    f.countRows();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 4);
    EXPECT_EQ(GetCellText(f.grid(), 3, 1), QStringLiteral("제2024-0004호"));

    shopSql(QStringLiteral("DELETE FROM EstimateSub"));
    shopSql(QStringLiteral("DELETE FROM EstimateMst"));
    search(f);
    // Earlier messages are dropped so that the count below covers the print attempt alone.
    msgs.clear();
    f.BtnFunc_Click(4);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래명세서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서 출력"));
    // Still the one print from the start of the test: with no row to print, the hook is not
    // called.
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(RentPrintListTest, AHeadOfficeEditLeavesTheStatementInItsBranchsList) {
    // Read before the edit, to prove later that the registration time survives it.
    const QVariant regDt = shopScalar(QStringLiteral("SELECT RegDt FROM EstimateMst WHERE EstCd = ?"), {a});
    // Head office corrects the branch's statement at its desk.
    session(lee, 0);
    {
        dlgUpdateRentPrint d(false);
        ASSERT_TRUE(d.Sp_GetRentPrint(a));
        d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_3"))->setPlainText(QStringLiteral("3월분 정산 (본사 확인)"));
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("거래명세서 수정완료"));
    }
    QSqlQuery h = shopSql(QStringLiteral("SELECT AgentCd, AdminCd, UpdateAdminCd, RegDt, Remark FROM EstimateMst "
                                         "WHERE EstCd = ?"),
                          {a});
    ASSERT_TRUE(h.next());
    // The branch and the registering user stay as they were, although the session that saved had
    // branch 0. The editing user goes to `UpdateAdminCd` alone.
    EXPECT_EQ(h.value(0).toInt(), gimpo);
    EXPECT_EQ(h.value(1).toInt(), kim);
    EXPECT_EQ(h.value(2).toInt(), lee);
    EXPECT_EQ(h.value(3), regDt);
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("3월분 정산 (본사 확인)"));

    // The branch's desk still lists it, and its month panels count it.
    session(kim, gimpo);
    frmRentPrint f;
    shown(f);
    // The branch still sees `a` after the head office edit. Had the save written the editor's
    // branch, this list would hold just the February statement.
    EXPECT_EQ(column(f, 3), (QStringList{QStringLiteral("제2024-0002호"), QStringLiteral("제2024-0001호")}));
}

} // namespace
