/*
 * Drives the dialog that registers and edits a car model against the shop's database, and compares
 * the stored columns, the grids and the messages. The two tariff schemes set the grid layout when
 * a dialog is built, so schemes() comes before the constructor, or SetSpreadSendList() is called
 * after it. A load by Sp_GetCarCode() and a copy from the combo both fill the grid cells that the
 * save reads, hidden ones included. BtnFunc_Click(0) saves: it checks the input, may ask about a
 * second model of the same name, writes the row and calls the refresh function. Tests that follow
 * the focus need the window active first.
 */
#include "CarCodeTestHelpers.h"
#include "DialogScript.h"
#include "TypeText.h"
#include "tests/widgets/BasicCodeTestHelpers.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "fleet/models/ui/TariffGrid.h"
#include "fleet/models/ui/dlgUpdateCarCode.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// The inherited fixture supplies the classes, the model sm5 with its known amounts, and the
// message capture. The helpers here reach the dialog's widgets by object name, so renaming a
// widget breaks them.
class CarCodeDialogTest : public CarCodeTest {
protected:
    static QLineEdit* box(QWidget& d, const QString& name) { return d.findChild<QLineEdit*>(name); }
    static QComboBox* combo(QWidget& d, const QString& name) { return d.findChild<QComboBox*>(name); }
    // Chooses an entry by its class or model key and not by its position. A key that is not in the
    // combo gives index -1, which leaves nothing selected.
    static void select(QComboBox* cb, int code) { cb->setCurrentIndex(cb->findData(code)); }
    // What a user types into a cell: the grid takes it or refuses it.
    static bool type(TariffGrid* g, int col, int row, const QString& text) {
        // The tests count columns and rows from 1 like the grid, the model from 0. The result
        // tells whether the cell accepted the text.
        return g->sheet()->setData(g->sheet()->index(row - 1, col - 1), text, Qt::EditRole);
    }
    // Shown and active, so that the focus the tests follow is the window's.
    static void shown(QDialog& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Return is the key that moves on from field to field, in the boxes as in the grids.
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

// The layout follows the schemes: the first one shapes the rent grid and the second the insurance
// grid. The last lines change the schemes under an open dialog.
TEST_F(CarCodeDialogTest, ANewModelStartsEmptyWithGridsLaidOutByTheSchemes) {
    schemes(QStringLiteral("0"), QStringLiteral("3"));
    dlgUpdateCarCode d(true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("차종 등록"));
    // A new model has no key yet, so the box shows a caption in its place.
    EXPECT_EQ(box(d, QStringLiteral("txtUpdate_0"))->text(), QStringLiteral("자동생성"));
    EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("Option1_0"))->isChecked());
    EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("OptAmtType_0"))->isChecked());
    EXPECT_EQ(combo(d, QStringLiteral("CbType"))->currentText(), QStringLiteral(" ---- 차량분류 ----"));
    // The caption entry and three classes.
    EXPECT_EQ(combo(d, QStringLiteral("CbType"))->count(), 4);
    QComboBox* copy = combo(d, QStringLiteral("CbCarMoney"));
    EXPECT_EQ(copy->currentText(), QString(45, ' ') + QStringLiteral("-----  기존 차종 요금 불러오기  -----"));
    // Index 0 is the caption, so the models to copy from start at 1.
    EXPECT_EQ(copy->itemText(1), QStringLiteral("SM5"));

    SpreadModel* rent = d.rentGrid()->sheet();
    // Under this scheme columns 1 to 5 and 13 to 15 are hidden, which leaves 6 to 12 and 16 to 22.
    for (int c = 1; c <= 22; ++c)
        EXPECT_EQ(rent->colHidden(c), (c <= 5 || (c >= 13 && c <= 15))) << c;
    EXPECT_EQ(rent->headerText(1, 9), QStringLiteral("1일~2일"));
    EXPECT_EQ(rent->headerText(1, 12), QStringLiteral("7일이상"));
    EXPECT_EQ(rent->rowHeaderText(2), QStringLiteral("네비게이션"));
    SpreadModel* insu = d.insuGrid()->sheet();
    // Only columns 1 to 9 of the insurance grid are in use under its scheme.
    for (int c = 1; c <= 22; ++c)
        EXPECT_EQ(insu->colHidden(c), c >= 10) << c;
    EXPECT_EQ(insu->headerText(1, 8), QStringLiteral("12시간"));
    EXPECT_EQ(insu->rowHeaderText(1), QStringLiteral("보험대차"));
    // An untouched cell is empty and not 0; the save keeps that difference.
    EXPECT_EQ(d.rentGrid()->amountText(9, 1), QString());

    schemes(QStringLiteral("6"), QStringLiteral("0"));
    // Changing the settings does not touch an open dialog by itself. This call lays the same
    // sheets out again, so the `rent` pointer stays usable and column 1 becomes visible.
    d.SetSpreadSendList();
    EXPECT_EQ(rent->rowHeaderText(4), QStringLiteral("보험료"));
    EXPECT_FALSE(rent->colHidden(1));
    EXPECT_EQ(msgs.count(), 0);
}

// Follows typed values to their columns and back: an untouched cell becomes Null, a typed 0 stays
// 0, and "150,000" is stored as 150000. A second dialog then has to show the same cells again.
TEST_F(CarCodeDialogTest, CellsStoreNullZeroAndAmountsAndReadBack) {
    schemes(QStringLiteral("1"), QStringLiteral("4"));
    dlgUpdateCarCode d(true);
    shown(d);
    TypeText(box(d, QStringLiteral("txtUpdate_1")), QStringLiteral("쏘나타"));
    select(combo(d, QStringLiteral("CbType")), mid);
    d.findChild<QRadioButton*>(QStringLiteral("Option1_1"))->setChecked(true);
    // Typed on purpose: a zero entered by the user must not end up as Null like an empty cell.
    EXPECT_TRUE(type(d.rentGrid(), 9, 1, QStringLiteral("0")));
    EXPECT_TRUE(type(d.rentGrid(), 10, 1, QStringLiteral("150,000")));
    EXPECT_TRUE(type(d.rentGrid(), 2, 3, QStringLiteral("-5000"))); // a hidden cell keeps what it holds
    EXPECT_TRUE(type(d.insuGrid(), 22, 1, QStringLiteral("99999999")));
    // Text pasted into a cell, or an amount out of range, is refused and the cell stays.
    EXPECT_FALSE(type(d.rentGrid(), 11, 1, QStringLiteral("열두시")));
    // One more than the 99999999 accepted above.
    EXPECT_FALSE(type(d.rentGrid(), 11, 1, QStringLiteral("100000000")));
    TypeText(box(d, QStringLiteral("txtRentUpdate_0")), QStringLiteral("15"));
    int refreshed = 0;
    // The refresh function tells the opener to read its list again, so the tests count its calls:
    // once after a save and not at all after a refusal.
    d.setRefresh([&] { ++refreshed; });
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 쏘나타를 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차종 등록완료"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // The key is given by the server at the save, so it is looked up by the new name.
    const int id = shopScalar(QStringLiteral("SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘나타'")).toInt();
    QSqlQuery q = shopSql(QStringLiteral("SELECT RentAmtT1, RentAmtD1, RentAmtD2, IN10AmtT2, InsuRentAmtY3, RentAmtD8, "
                                         "WeekRate0, WeekRate1, KorType, CarAmtType, CarType, Remark, RegDt, EditDt "
                                         "FROM CarCode WHERE CarSubID = ?"),
                          {id});
    ASSERT_TRUE(q.next());
    // Rent column 1 was never typed in. RentAmtD8 below is Null as well, since it has no cell in
    // either grid.
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toLongLong(), 0);
    EXPECT_EQ(q.value(2).toLongLong(), 150000);
    // This value was typed into rent column 2, row 3, which is hidden under the scheme.
    EXPECT_EQ(q.value(3).toLongLong(), -5000);
    EXPECT_EQ(q.value(4).toLongLong(), 99999999);
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_EQ(q.value(6).toInt(), 15);
    EXPECT_TRUE(q.value(7).isNull());
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(10).toInt(), mid);
    EXPECT_TRUE(q.value(11).isNull());
    EXPECT_FALSE(q.value(12).isNull());
    // A new row has a registration time but no edit time yet; the latter is set by the first edit.
    EXPECT_TRUE(q.value(13).isNull());

    // Built with false for an existing model; Sp_GetCarCode() has to succeed before its fields
    // mean anything.
    dlgUpdateCarCode e(false);
    ASSERT_TRUE(e.Sp_GetCarCode(id));
    EXPECT_EQ(e.rentGrid()->amountText(1, 1), QString());
    EXPECT_EQ(GetCellText(e.rentGrid(), 9, 1), QStringLiteral("0"));
    EXPECT_EQ(GetCellText(e.rentGrid(), 10, 1), QStringLiteral("150,000"));
    EXPECT_EQ(GetCellText(e.rentGrid(), 2, 3), QStringLiteral("-5,000"));
    EXPECT_EQ(box(e, QStringLiteral("txtRentUpdate_0"))->text(), QStringLiteral("15"));
    EXPECT_EQ(box(e, QStringLiteral("txtRentUpdate_1"))->text(), QString());
    EXPECT_EQ(box(e, QStringLiteral("txtUpdate_0"))->text(), QString::number(id));
    EXPECT_TRUE(e.findChild<QRadioButton*>(QStringLiteral("Option1_1"))->isChecked());
    EXPECT_EQ(combo(e, QStringLiteral("CbType"))->currentData().toInt(), mid);
}

// Changes one cell and compares the whole row before and after, so a column that the save loses or
// shifts is caught whether it is visible or not.
TEST_F(CarCodeDialogTest, AnEditSavesHiddenCellsAsLoadedAndNeverTouchesD8) {
    schemes(QStringLiteral("9"), QStringLiteral("4"));
    // Not const, because the last entry is taken off further down.
    QStringList before = stored(sm5);
    dlgUpdateCarCode d(false);
    ASSERT_TRUE(d.Sp_GetCarCode(sm5));
    EXPECT_EQ(combo(d, QStringLiteral("CbType"))->currentData().toInt(), mid);
    EXPECT_EQ(box(d, QStringLiteral("txtRentUpdate_0"))->text(), QStringLiteral("10"));
    EXPECT_EQ(box(d, QStringLiteral("txtRentUpdate_1"))->text(), QString()); // a rate of 0 shows empty
    EXPECT_TRUE(d.rentGrid()->sheet()->colHidden(2));
    shown(d);
    ASSERT_TRUE(type(d.rentGrid(), 9, 1, QStringLiteral("55,000")));
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 SM5를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차종 수정완료"));
    QStringList after = stored(sm5);
    // The position is found by name, so the check survives a change in the column order.
    const int d1 = int(AllTariffColumns().indexOf(QStringLiteral("RentAmtD1")));
    EXPECT_EQ(after[d1], QStringLiteral("55000"));
    // The one intended difference is levelled out here, so that the remaining lists can be
    // compared as a whole.
    after[d1] = before[d1];
    // A rate of 0 loads as an empty box and is stored as Null.
    EXPECT_EQ(before.takeLast(), QStringLiteral("0"));
    // The weekend rate is the last entry of the list. It is taken off both sides because 0 turned
    // into Null.
    EXPECT_EQ(after.takeLast(), QString());
    EXPECT_EQ(after, before); // every other cell, the hidden ones, the weekday rate and D8 (777) as they were
    EXPECT_FALSE(shopScalar(QStringLiteral("SELECT EditDt FROM CarCode WHERE CarSubID = ?"), {sm5}).isNull());
}

TEST_F(CarCodeDialogTest, ACopyOverwritesEveryCellAndBothRates) {
    schemes(QStringLiteral("0"), QStringLiteral("0"));
    dlgUpdateCarCode d(true);
    shown(d);
    const QStringList cells = TariffCellColumns();
    // A cell that the copied model holds Null for, typed first: the copy empties it.
    const int nullIndex = 3;
    // Cell 3 is one of those that the fixture leaves Null in sm5, by the same pattern as the loop
    // below: every seventh index starting from 3.
    const TariffCell nullCell = TariffCellOf(cells[nullIndex]);
    ASSERT_TRUE(type(d.rentGrid(), nullCell.col, nullCell.row, QStringLiteral("1234")));
    // Typed before the copy, to see that the copied model's rate of 0 clears it.
    TypeText(box(d, QStringLiteral("txtRentUpdate_1")), QStringLiteral("7"));
    TypeText(box(d, QStringLiteral("txtUpdate_1")), QStringLiteral("SM5 신형"));
    // Choosing a model in this combo starts the copy at once.
    select(combo(d, QStringLiteral("CbCarMoney")), sm5);
    for (int i = 0; i < cells.size(); ++i) {
        const TariffCell cell = TariffCellOf(cells[i]);
        TariffGrid* g = cell.grid == TariffGridId::Rent ? d.rentGrid() : d.insuGrid();
        // sm5 holds (i + 1) * 1000 in cell i, or Null where i % 7 is 3. So cell 0 gives 1000, cell
        // 3 stays empty and cell 4 gives 5000; a cell mapped to the wrong column shows a wrong
        // amount.
        EXPECT_EQ(g->amountText(cell.col, cell.row), i % 7 == 3 ? QString() : QString::number((i + 1) * 1000))
            << cells[i].toStdString();
    }
    EXPECT_EQ(box(d, QStringLiteral("txtRentUpdate_0"))->text(), QStringLiteral("10"));
    EXPECT_EQ(box(d, QStringLiteral("txtRentUpdate_1"))->text(), QString());
    EXPECT_EQ(box(d, QStringLiteral("txtUpdate_1"))->text(), QStringLiteral("SM5 신형")); // the rest stays
    // The class is not copied, so it has to be chosen before the save below can pass.
    EXPECT_EQ(combo(d, QStringLiteral("CbType"))->currentIndex(), 0);

    // Saved, the new model holds the copied amounts in all 110 cells, hidden ones included.
    select(combo(d, QStringLiteral("CbType")), mid);
    d.BtnFunc_Click(0);
    const int id = shopScalar(QStringLiteral("SELECT CarSubID FROM CarCode WHERE CarSubNm = 'SM5 신형'")).toInt();
    QStringList copied = stored(id), original = stored(sm5);
    // RentAmtD8 is on neither grid, so the copy does not carry it. The new row has Null there, and
    // the value is levelled out before the two rows are compared.
    const int d8 = int(AllTariffColumns().indexOf(QStringLiteral("RentAmtD8")));
    EXPECT_EQ(copied[d8], QString());
    copied[d8] = original[d8];
    EXPECT_EQ(original.takeLast(), QStringLiteral("0"));
    EXPECT_EQ(copied.takeLast(), QString()); // the weekend rate of 0 copied as an empty box
    EXPECT_EQ(copied, original);
}

// The checks run in a fixed order: the name, then the class, then the question about an equal
// name. Each step below repairs just the input that stopped the one before.
TEST_F(CarCodeDialogTest, TheSaveChecksNameClassAndAsksBeforeASecondName) {
    dlgUpdateCarCode d(true);
    shown(d);
    int refreshed = 0;
    d.setRefresh([&] { ++refreshed; });
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("모델명칭은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("모델명칭"));

    // Enough to pass the name check; the missing class stops the save before the duplicate is
    // looked for.
    TypeText(box(d, QStringLiteral("txtUpdate_1")), QStringLiteral(" sm5 "));
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("필수항목 : 차량분류는 필수항목입니다. 반드시 선택하여 주십시오.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량분류"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);

    // "sm5" is "SM5": the question comes; No keeps the dialog as it was and stores nothing.
    select(combo(d, QStringLiteral("CbType")), small);
    // Set before the click, as the question is asked during the save.
    msgs.answer(MsgAnswer::No);
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("이미 등록된 동일한 차량 모델명칭이 있습니다. 그래도 등록을 계속하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("중복차량모델명 확인!!!"));
    // The one row is sm5 from the fixture.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode")).toInt(), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(refreshed, 0);
    // The look-up for an equal name needs the connection, and answering No must still close it.
    EXPECT_FALSE(gConn.isOpen());

    // Yes stores a second model of that name, trimmed; the message shows the name as typed.
    msgs.answer(MsgAnswer::Yes);
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로  sm5 를 등록 하였습니다."));
    // The exact spelling is compared, so the existing "SM5" is not counted.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE CarSubNm = 'sm5'")).toInt(), 1);
    EXPECT_EQ(refreshed, 1);

    // An edit that takes another model's name asks nothing.
    const int k5 = addModel(QStringLiteral("K5"), mid, QStringLiteral("0"), QStringLiteral("0"));
    dlgUpdateCarCode e(false);
    ASSERT_TRUE(e.Sp_GetCarCode(k5));
    shown(e);
    box(e, QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("SM5"));
    msgs.clear();
    e.BtnFunc_Click(0);
    // A single message, the completion, means that no question was asked.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차종 수정완료"));
}

// Separates two guards: what typing lets into a box, and what the save checks for itself.
TEST_F(CarCodeDialogTest, BadInputIsRefusedOrStoredExactlyAndNothingHalfWritten) {
    dlgUpdateCarCode d(true);
    shown(d);
    QLineEdit* name = box(d, QStringLiteral("txtUpdate_1"));
    // 250 bytes of the Korean code page: 125 Hangul syllables, the 126th is taken back.
    TypeText(name, QString(126, QChar(0xAC00)));
    // Each syllable takes two bytes in that code page, so 125 fill the 250 bytes.
    EXPECT_EQ(name->text().size(), 125);
    // Quotes and a percent sign have to be stored as plain text; the query at the end compares the
    // whole name.
    name->setText(QStringLiteral("O'Neil's 카니발 100%"));
    select(combo(d, QStringLiteral("CbType")), suv);
    QLineEdit* rate = box(d, QStringLiteral("txtRentUpdate_0"));
    TypeText(rate, QStringLiteral("a+1.2"));
    EXPECT_EQ(rate->text(), QStringLiteral("12")); // letters refused, the point reformatted away
    // setText() gets past the check on typed keys, so the save itself has to refuse the lone sign.
    rate->setText(QStringLiteral("-"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("주중 할인율"));
    // Still just the fixture's model: the refusal came before anything was written.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode")).toInt(), 1);
    EXPECT_TRUE(d.isVisible());
    // The same dialog must be usable after the refusal, with the rest of the input still in place.
    rate->setText(QStringLiteral("5"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차종 등록완료"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE CarSubNm = ?"),
                         {QStringLiteral("O'Neil's 카니발 100%")})
                  .toInt(),
              1);
}

// An update that finds no row must not count as a save. The dialog stays open with the typed name,
// and the opener is not told to refresh.
TEST_F(CarCodeDialogTest, AModelDeletedMeanwhileIsAFailureAndTheInputStays) {
    dlgUpdateCarCode d(false);
    ASSERT_TRUE(d.Sp_GetCarCode(sm5));
    shown(d);
    box(d, QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("SM5 개정"));
    shopSql(QStringLiteral("DELETE FROM CarCode WHERE CarSubID = ?"), {sm5}); // another workstation
    int refreshed = 0;
    d.setRefresh([&] { ++refreshed; });
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    // Only one word of the message is checked, enough to show that it speaks of a deletion.
    EXPECT_NE(msgs.last().text.indexOf(QStringLiteral("삭제")), -1) << msgs.last().text.toStdString();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(box(d, QStringLiteral("txtUpdate_1"))->text(), QStringLiteral("SM5 개정"));
    EXPECT_EQ(refreshed, 0);

    // A model that is not there does not open at all.
    dlgUpdateCarCode missing(false);
    msgs.clear();
    EXPECT_FALSE(missing.Sp_GetCarCode(sm5));
    // One message for the missing model; a second report of the same failure would show here.
    EXPECT_EQ(msgs.count(), 1);
    // Nor does one whose read fails (reported by the layer).
    shopSql(QStringLiteral("ALTER TABLE CarCode RENAME COLUMN NavAmtT1 TO NavAmtT1x"));
    // Added after the rename, so the row exists and only the read of its amounts can fail.
    const int k3 = addModel(QStringLiteral("K3"), small, QStringLiteral("0"), QStringLiteral("0"));
    dlgUpdateCarCode broken(false);
    msgs.clear();
    EXPECT_FALSE(broken.Sp_GetCarCode(k3));
    EXPECT_EQ(msgs.count(), 1);
    // Undoes the rename; without it every later read of that column would fail. The checks above
    // are EXPECT, so this line is reached even when they do not hold.
    shopSql(QStringLiteral("ALTER TABLE CarCode RENAME COLUMN NavAmtT1x TO NavAmtT1"));
}

// Picks a class through the code list opened from the dialog, then checks that the combo was
// filled again and stands on the picked class.
TEST_F(CarCodeDialogTest, AClassPickedInTheCodeListRefillsTheCombo) {
    const int van = addClass(QStringLiteral("승합"));
    dlgUpdateCarCode d(true);
    shown(d);
    // Must exist before the click, because it acts on the dialog opened during that call. The cast
    // relies on that dialog being the code list, which opened() confirms afterwards.
    DialogScript script([](QDialog& dialog) {
        auto& p = static_cast<dlgBasicCode&>(dialog);
        p.show();
        p.Form_Activate();
        CodeGrid(p)->setActiveCell(dlgBasicCode::ColName, GridRowOf(p, QStringLiteral("승합")));
        p.BtnFunc_Click(0);
        return p.result();
    });
    d.BtnCodeAdd_Click();
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgBasicCode")});
    QComboBox* cb = combo(d, QStringLiteral("CbType"));
    EXPECT_EQ(cb->currentData().toInt(), van);
    EXPECT_EQ(cb->itemText(0), QStringLiteral(" ---- 차량분류 ----"));
    // The caption and four classes: the refill replaces the entries and does not append to them.
    EXPECT_EQ(cb->count(), 5);
    EXPECT_EQ(msgs.count(), 0);
}

// Follows the focus and the active cell through a run of Return keys, so the window has to be
// active throughout.
TEST_F(CarCodeDialogTest, EnterWalksTheBandsAndTheBoxes) {
    schemes(QStringLiteral("4"), QStringLiteral("4"));
    dlgUpdateCarCode d(true);
    shown(d);
    d.activateWindow();
    TariffGrid* rent = d.rentGrid();
    rent->setFocus();
    // Column 22 is the last one, so Return goes on to the first column of the next row under this
    // scheme.
    rent->setActiveCell(22, 1);
    enter(rent);
    EXPECT_EQ(rent->activeCol(), 1);
    EXPECT_EQ(rent->activeRow(), 2);
    // Enter in the last band of the insurance grid's visible ones stays; the name box goes to the copy combo.
    d.insuGrid()->setActiveCell(15, 1);
    enter(d.insuGrid());
    // In the insurance grid the active cell stays in column 15 and does not move on to the columns
    // behind it.
    EXPECT_EQ(d.insuGrid()->activeCol(), 15);
    QLineEdit* name = box(d, QStringLiteral("txtUpdate_1"));
    name->setFocus();
    enter(name);
    EXPECT_EQ(QApplication::focusWidget(), combo(d, QStringLiteral("CbCarMoney")));
    enter(combo(d, QStringLiteral("CbCarMoney")));
    EXPECT_EQ(QApplication::focusWidget(), rent);
    enter(combo(d, QStringLiteral("CbType")));
    EXPECT_EQ(QApplication::focusWidget(), name);

    schemes(QStringLiteral("1"), QStringLiteral("4"));
    // A new dialog, because the layout and with it the way of the Return key are taken from the
    // schemes when it is built.
    dlgUpdateCarCode other(true);
    shown(other);
    other.rentGrid()->setActiveCell(22, 1);
    enter(other.rentGrid());
    // Under scheme "1" the same key leaves the cell at column 22, row 1, where scheme "4" went on
    // to row 2.
    EXPECT_EQ(other.rentGrid()->activeCol(), 22);
    EXPECT_EQ(other.rentGrid()->activeRow(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
