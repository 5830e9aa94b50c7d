// The account-code editor against the real server: the fixed codes, the duplicate check on adding,
// the protection of categories and items still named, and the panel kept after a failed write.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TypeText.h"
#include "tests/money/CashTestHelpers.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/cashbook/ui/dlgCashCode.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives the code editor through its own handlers and key presses, then checks both the messages
// shown and the rows left in the tables. The helpers find the two grids by object name and their
// rows by cell text, so a test need not know where a code is listed. Order matters: the kind is
// chosen before a category is added or looked up, and a category is chosen before its items are,
// because the item grid follows the chosen category.
class CashCodeTest : public CashDbTest {
protected:
    MessageCapture msgs;

    static SpreadGrid* mst(dlgCashCode& d) { return d.findChild<SpreadGrid*>(QStringLiteral("fpSpread")); }
    static SpreadGrid* sub(dlgCashCode& d) { return d.findChild<SpreadGrid*>(QStringLiteral("fpSpreadSub")); }
    // Grid rows count from 1, and GetCellText takes the column before the row.
    static QStringList names(SpreadGrid* g, int col) {
        QStringList out;
        for (int r = 1; r <= g->sheet()->maxRows(); ++r)
            out << GetCellText(g, col, r);
        return out;
    }
    // indexOf gives -1 for a missing name, so the result is 0 when nothing matches and 1 for the
    // first row. Only chooseCategory() checks for that 0; other callers pass it on to the dialog.
    static int rowOf(SpreadGrid* g, int col, const QString& name) {
        return int(names(g, col).indexOf(name)) + 1;
    }
    // ASSERT macros need a function returning void. A failure ends this helper, not the test that
    // called it.
    static void opened(dlgCashCode& d) {
        ASSERT_TRUE(ShowActivated(d));
    }
    // Adds a category of the chosen kind through the panel.
    static void addCategory(dlgCashCode& d, const QString& name) {
        // Opens the category panel; the click after the text is set does the write. The new
        // category gets the kind last chosen with BtnUse_Click.
        d.BtnMainFunc_Click(0);
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdateMst"))->setText(name);
        d.BtnUpdateMstFunc_Click(0);
    }
    static void chooseCategory(dlgCashCode& d, const QString& name) {
        // Stops at a missing category instead of clicking row 0.
        const int row = rowOf(mst(d), dlgCashCode::MstName, name);
        ASSERT_GE(row, 1) << qPrintable(name);
        d.fpSpread_Click(dlgCashCode::MstName, row);
    }
    // `where` is raw SQL, so a caller can pass 'true' to count the whole table.
    static int mstCount(const QString& where) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM CashCodeMst WHERE ") + where).toInt();
    }
};

TEST_F(CashCodeTest, AFreshShopHoldsTheFixedCodesAndNewKeysNeverTakeThem) {
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CashType FROM CashCodeMst WHERE CashMstCd = 1")).toString(),
              QStringLiteral("0"));
    // BETWEEN includes both ends, so 200 to 217 makes 217 - 200 + 1 = 18 codes.
    EXPECT_EQ(shopScalar(
                  QStringLiteral("SELECT count(*) FROM CashCodeSub WHERE CashMstCd = 1 AND CashSubCd BETWEEN "
                                 "200 AND 217"))
                  .toInt(),
              18);
    dlgCashCode d;
    opened(d);
    d.BtnUse_Click(1);
    addCategory(d, QStringLiteral("차량유지비"));
    const int cat =
        shopScalar(QStringLiteral("SELECT CashMstCd FROM CashCodeMst WHERE CashMstNm = '차량유지비'"))
            .toInt();
    EXPECT_NE(cat, 1);
    // The item added next belongs to the chosen category, so the choice has to come before the
    // item panel is opened.
    chooseCategory(d, QStringLiteral("차량유지비"));
    d.BtnMainFunc_Click(1);
    d.findChild<QLineEdit*>(QStringLiteral("txtUpdateSub_0"))->setText(QStringLiteral("주유비"));
    d.BtnUpdateSubFunc_Click(0);
    const int item =
        shopScalar(QStringLiteral("SELECT CashSubCd FROM CashCodeSub WHERE CashSubNm = '주유비'")).toInt();
    // Only the range matters, not the exact key: a generated key inside 200 to 217 would make a
    // shop's own item look like a fixed one.
    EXPECT_TRUE(item < 200 || item > 217) << item;
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 계정과목을 등록 하였습니다.!"));
    // The label names the chosen category and its number of items, which shows that the list was
    // read again after the insert.
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblTotalCnt_1"))->text(),
              QStringLiteral("차량유지비 : 1개"));
}

TEST_F(CashCodeTest, AddingChecksTheTrimmedNameOfTheKindRenamingDoesNot) {
    dlgCashCode d;
    opened(d);
    d.BtnUse_Click(1);
    addCategory(d, QStringLiteral("차량유지비"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 계정분류를 등록 하였습니다.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("계정분류 등록"));
    // The second name differs only by outer blanks, and the message quotes it without them, so the
    // name is trimmed before it is compared.
    for (const QString& again : {QStringLiteral("차량유지비"), QStringLiteral(" 차량유지비 ")}) {
        addCategory(d, again);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral(
                      "중복등록 : 이미 등록된 [차량유지비] 라는 계정분류가 있습니다. 확인하여 주십시오.!"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("중복등록"));
        // A refused duplicate closes the panel, whereas a write that fails on the server leaves it
        // open.
        EXPECT_FALSE(d.mstPanelOpen());
    }
    addCategory(d, QStringLiteral("Fuel"));
    addCategory(d, QStringLiteral("FUEL"));
    // The comparison ignores case: 'FUEL' was refused because 'Fuel' exists, so one row remains.
    EXPECT_EQ(mstCount(QStringLiteral("lower(CashMstNm) = 'fuel'")), 1);
    EXPECT_EQ(mstCount(QStringLiteral("CashMstNm = '차량유지비'")), 1);
    // The same name under "수입" is another kind's.
    d.BtnUse_Click(0);
    addCategory(d, QStringLiteral("차량유지비"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 계정분류를 등록 하였습니다.!"));
    // One row for each kind, since the duplicate check looks only within the chosen kind.
    EXPECT_EQ(mstCount(QStringLiteral("CashMstNm = '차량유지비'")), 2);
    // Renaming to a name that exists is accepted.
    d.BtnUse_Click(1);
    // Fuel was added under kind 1, so that kind has to be listed again before its row can be
    // found.
    const int row = rowOf(mst(d), dlgCashCode::MstName, QStringLiteral("Fuel"));
    d.fpSpread_ButtonClicked(dlgCashCode::MstEdit, row);
    ASSERT_TRUE(d.mstPanelOpen());
    d.findChild<QLineEdit*>(QStringLiteral("txtUpdateMst"))->setText(QStringLiteral("차량유지비"));
    d.BtnUpdateMstFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 계정분류를 수정 하였습니다.!"));
    // The renamed row and the first one. The third row of that name is of kind 0 and is left out
    // by the CashType condition.
    EXPECT_EQ(mstCount(QStringLiteral("CashMstNm = '차량유지비' AND CashType = '1'")), 2);
}

TEST_F(CashCodeTest, FixedAndStillNamedCodesAreRefused) {
    // Kind 0 is what the dialog lists on opening, as this test finds the category without choosing
    // a kind.
    const int unused = InsertCategory(QStringLiteral("0"), QStringLiteral("잡수입"));
    InsertItem(unused, QStringLiteral("폐지판매"), QStringLiteral("0"));
    const int used = InsertItem(unused, QStringLiteral("이자수입"));
    // This booking is what later blocks the deletion of the second item; the first item has none.
    CashRow r;
    r.item = used;
    InsertCash(r);

    dlgCashCode d;
    opened(d);
    // Each case holds an action and the complete list of messages it must cause. Deleting asks
    // first and refuses after the answer, so it has two texts; editing a fixed code is refused at
    // once with one.
    const struct {
        const char* what;
        std::function<void()> act;
        QStringList texts;
    } cases[] = {
        {"edit category 1",
         [&] {
             chooseCategory(d, QStringLiteral("대여소득"));
             d.fpSpread_ButtonClicked(dlgCashCode::MstEdit,
                                      rowOf(mst(d), dlgCashCode::MstName, QStringLiteral("대여소득")));
         },
         {QStringLiteral("수정불가 : 시스템 기본 코드입니다. 수정 하실수가 없습니다.!!")}},
        {"delete item 205",
         [&] {
             // The item grid shows the items of the chosen category only, so the fixed category is
             // chosen before code 205 is looked up.
             chooseCategory(d, QStringLiteral("대여소득"));
             d.fpSpreadSub_ButtonClicked(dlgCashCode::SubDelete,
                                         rowOf(sub(d), dlgCashCode::SubCode, QStringLiteral("205")));
         },
         {QStringLiteral("삭제확인 : 네비게이션을(를) 삭제하시겠습니까.?"),
          QStringLiteral("삭제불가 : 시스템 기본 코드입니다. 삭제하실수가 없습니다.!!")}},
        {"edit item 201",
         [&] {
             chooseCategory(d, QStringLiteral("대여소득"));
             d.fpSpreadSub_ButtonClicked(dlgCashCode::SubEdit,
                                         rowOf(sub(d), dlgCashCode::SubCode, QStringLiteral("201")));
         },
         {QStringLiteral("수정불가 : 시스템 기본 코드입니다. 수정 하실수가 없습니다.!!")}},
        {"delete a category of unused items",
         [&] {
             // The refusal names the category's items as the obstacle, not the cash book.
             d.fpSpread_ButtonClicked(dlgCashCode::MstDelete,
                                      rowOf(mst(d), dlgCashCode::MstName, QStringLiteral("잡수입")));
         },
         {QStringLiteral("삭제확인 : 잡수입을(를) 삭제하시겠습니까.?"),
          QStringLiteral("삭제하실수 없습니다.!!! 해당계정분류에 등록된 하위 계정과목이 있습니다.\r\n\r\n"
                         "오른쪽 리스트에서 확인하여 주십시오!!!")}},
        {"delete an item in the cash book",
         [&] {
             chooseCategory(d, QStringLiteral("잡수입"));
             d.fpSpreadSub_ButtonClicked(dlgCashCode::SubDelete,
                                         rowOf(sub(d), dlgCashCode::SubName, QStringLiteral("이자수입")));
         },
         {QStringLiteral("삭제확인 : 이자수입을(를) 삭제하시겠습니까.?"),
          QStringLiteral("삭제하실수 없습니다.!!! 해당계정과목이 현금출납관리에 등록되어 있습니다.\r\n\r\n"
                         "현금출납관리에서 확인하여 주십시오!!!")}},
    };
    for (const auto& c : cases) {
        // Without this, the texts of the case before would be compared as well.
        msgs.clear();
        c.act();
        QStringList texts;
        for (const MsgRequest& m : msgs.shown())
            texts << m.text;
        // Comparing whole lists also catches an extra, missing or reordered message.
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_FALSE(d.mstPanelOpen()) << c.what;
        EXPECT_FALSE(d.subPanelOpen()) << c.what;
    }
    // The 18 fixed items and the two inserted above. With the count of two categories below, this
    // shows that none of the refused actions removed a row.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CashCodeSub")).toInt(), 20);
    EXPECT_EQ(mstCount(QStringLiteral("true")), 2);
}

TEST_F(CashCodeTest, AnEntryBookedAfterTheListWasReadKeepsItsItem) {
    const int cat = InsertCategory(QStringLiteral("1"), QStringLiteral("운영비"));
    const int item = InsertItem(cat, QStringLiteral("소모품"));
    dlgCashCode d;
    opened(d);
    d.BtnUse_Click(1);
    chooseCategory(d, QStringLiteral("운영비"));
    // Proves that the grid was filled while the item was still unused, which is the state the next
    // step makes stale.
    ASSERT_EQ(names(sub(d), dlgCashCode::SubName), QStringList{QStringLiteral("소모품")});
    // Another workstation books an entry to the item now.
    CashRow r;
    r.type = QStringLiteral("1");
    r.item = item;
    InsertCash(r);
    msgs.clear();
    d.fpSpreadSub_ButtonClicked(dlgCashCode::SubDelete, 1);
    // The question and then the refusal: the use of the item is checked against the table when
    // deleting, not taken from the list read earlier.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("현금출납관리에 등록되어 있습니다")));
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT count(*) FROM CashCodeSub WHERE CashSubCd = ?"), {item}).toInt(),
        1);
    // And an unused item goes, in one statement.
    shopSql(QStringLiteral("DELETE FROM CashPayment"));
    msgs.clear();
    // The refused item is still in row 1, so the same click works again without reopening the
    // dialog.
    d.fpSpreadSub_ButtonClicked(dlgCashCode::SubDelete, 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT count(*) FROM CashCodeSub WHERE CashSubCd = ?"), {item}).toInt(),
        0);
}

TEST_F(CashCodeTest, PanelsToggleKeepTheirInputAfterAFailedWriteAndCutLongNames) {
    dlgCashCode d;
    opened(d);
    // The keys go to the dialog itself, and the same key opens and closes its panel: F2 for
    // categories, F3 for items.
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_TRUE(d.mstPanelOpen());
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_FALSE(d.mstPanelOpen());
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_TRUE(d.subPanelOpen());
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_FALSE(d.subPanelOpen());

    // 26 syllables: the box keeps 25 (50 bytes).
    d.BtnMainFunc_Click(0);
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtUpdateMst"));
    name->setFocus();
    // The limit counts bytes, two for each syllable: 26 syllables would need 52, so the last one
    // is dropped. A limit of 50 characters would have let all 26 through.
    TypeText(name, QString(26, QChar(0xAC00)));
    EXPECT_EQ(name->text(), QString(25, QChar(0xAC00)));

    // A write the server refuses: reported, and the panel stays with what was typed.
    shopSql(QStringLiteral("CREATE FUNCTION refuse_cash_code() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    // Raising an exception before the insert makes the server reject it, so the dialog meets a
    // real database error.
    shopSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CashCodeMst FOR EACH ROW EXECUTE FUNCTION "
                           "refuse_cash_code()"));
    name->setText(QStringLiteral("광고선전비"));
    msgs.clear();
    d.BtnUpdateMstFunc_Click(0);
    // Dropped before the assertions, because a failing ASSERT leaves the test and the trigger
    // would go on refusing inserts in later tests. The trigger goes before the function it depends
    // on.
    shopSql(QStringLiteral("DROP TRIGGER refuse ON CashCodeMst"));
    shopSql(QStringLiteral("DROP FUNCTION refuse_cash_code()"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(d.mstPanelOpen());
    EXPECT_EQ(name->text(), QStringLiteral("광고선전비"));
    // The typed name is still in the box but not in the table, so the user can try again without
    // retyping.
    EXPECT_EQ(mstCount(QStringLiteral("CashMstNm = '광고선전비'")), 0);
}

} // namespace
