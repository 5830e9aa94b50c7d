/*
 * Checks two fee screens against the database: one-way fees between branches, and the rates agreed
 * with insurers. Each fixture empties the tables concerned and inserts a small known set, active
 * and inactive entries mixed. The tests fill in combos or grid cells, call BtnSave_Click, and
 * compare stored rows, messages and the grid's own text. Grid rows and columns count from 1, and
 * the helpers depend on the rows standing in a known order: branches by key, insurers by name. The
 * last test calls the insurer type lookup and the settings reader directly, without a dialog.
 */
#include "CarCodeTestHelpers.h"

#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/models/InsuAmtStore.h"
#include "fleet/models/ui/dlgUpdateCarCodeAmtOneWay.h"
#include "fleet/models/ui/dlgUpdateInSuAmt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTemporaryDir>

namespace {

class OnewayTest : public CarCodeTest {
protected:
    // Keys of the three active branches. They are inserted in this order, so a, b and c are also
    // rows and columns 1, 2 and 3 of the matrix.
    int a = 0, b = 0, c = 0;
    void SetUp() override {
        CarCodeTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM RentCharge_Oneway"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        a = branch(QStringLiteral("김포공항점"), QStringLiteral("0"));
        b = branch(QStringLiteral("부산역점"), QStringLiteral("0"));
        c = branch(QStringLiteral("제주공항점"), QStringLiteral("0"));
        // Status 1 marks a branch that is not active; it must not add a row to the matrix.
        branch(QStringLiteral("대전역점"), QStringLiteral("1"));
    }
    int branch(const QString& name, const QString& status) {
        return shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES (?, ?) RETURNING AgentCd"),
                          {name, status})
            .toInt();
    }
    // Saves a fee as a user would, the first combo being the departure and the second the arrival.
    // For a key that is not in the list findData gives -1, which leaves the combo without a
    // selection; the refusal test uses key 0 for this.
    static void save(dlgUpdateCarCodeAmtOneWay& d, int dep, int arr, const QString& fee) {
        for (int i = 0; i < 2; ++i) {
            auto* cb = d.findChild<QComboBox*>(QStringLiteral("CBAgent_%1").arg(i + 1));
            cb->setCurrentIndex(cb->findData(i == 0 ? dep : arr));
        }
        d.findChild<QLineEdit*>(QStringLiteral("txtAmt"))->setText(fee);
        d.BtnSave_Click();
    }
    // The matrix cell of a pair, rows and columns in branch-key order.
    QString cell(dlgUpdateCarCodeAmtOneWay& d, int dep, int arr) {
        // The arrival picks the column and the departure the row, so cell(d, a, b) reads column 2,
        // row 1.
        const QList<int> order{a, b, c};
        return GetCellText(d.fpSpread(), int(order.indexOf(arr)) + 1, int(order.indexOf(dep)) + 1);
    }
};

TEST_F(OnewayTest, AFeeBelongsToThePairWhicheverWayItIsSaved) {
    dlgUpdateCarCodeAmtOneWay d;
    d.Form_Activate();
    EXPECT_EQ(d.fpSpread()->sheet()->maxRows(), 4); // three active branches and the hidden code row
    EXPECT_EQ(d.fpSpread()->sheet()->headerText(1, 1), QStringLiteral("김포공항점"));
    save(d, a, b, QStringLiteral("30,000"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("편도배차 요금 설정완료!!!"));
    // The reverse direction overwrites the same row: the stored pair stays a, b and the fee goes
    // from 30000 to 45000.
    save(d, b, a, QStringLiteral("45,000"));
    // The window count puts the total number of rows on the row read, so one query proves both the
    // content and that no second row exists.
    QSqlQuery q = shopSql(QStringLiteral("SELECT SAgentCd, EAgentCd, OnewayAmt, count(*) OVER () FROM RentCharge_Oneway"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), a);
    EXPECT_EQ(q.value(1).toInt(), b);
    EXPECT_EQ(q.value(2).toLongLong(), 45000);
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(cell(d, a, b), QStringLiteral("45,000"));
    EXPECT_EQ(cell(d, b, a), QStringLiteral("45,000"));
    // A fee of 0 is a stored row that shows as empty cells.
    save(d, a, b, QStringLiteral("0"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT OnewayAmt FROM RentCharge_Oneway")).toInt(), 0);
    EXPECT_EQ(cell(d, a, b), QString());
    EXPECT_EQ(cell(d, b, a), QString());
    // A click on a cell puts its pair into the combos.
    save(d, c, c, QStringLiteral("5,000"));
    // Column 1 is arrival a and row 3 is departure c. No fee is stored for that pair, so the
    // combos must follow the position clicked and not the content of the cell.
    d.fpSpread_Click(1, 3);
    EXPECT_EQ(GetComboCode(d.findChild<QComboBox*>(QStringLiteral("CBAgent_1"))), QString::number(c));
    EXPECT_EQ(GetComboCode(d.findChild<QComboBox*>(QStringLiteral("CBAgent_2"))), QString::number(a));
    EXPECT_EQ(cell(d, c, c), QStringLiteral("5,000"));
}

TEST_F(OnewayTest, InputThatIsNoFeeOrNoPairIsRefused) {
    dlgUpdateCarCodeAmtOneWay d;
    d.Form_Activate();
    // Each entry has one fault, so the message tells which check caught it. The last three fees
    // consist of characters found in numbers, yet are no number themselves.
    const struct {
        int dep, arr;
        const char* fee;
        const char* message;
    } cases[] = {
        {a, b, "", "편도배차 요금은(는) 필수항목입니다. 반드시 입력하여 주십시오."},
        {0, b, "1,000", "출발영업소 : 출발영업소를 선택하여 주십시오.!"},
        {a, 0, "1,000", "도착영업소 : 도착영업소를 선택하여 주십시오.!"},
        {a, b, "-", "편도배차 요금 : 요금은 숫자로 입력하여 주십시오.!"},
        {a, b, ".", "편도배차 요금 : 요금은 숫자로 입력하여 주십시오.!"},
        {a, b, "1-2", "편도배차 요금 : 요금은 숫자로 입력하여 주십시오.!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fee);
        msgs.clear();
        save(d, k.dep, k.arr, QString::fromUtf8(k.fee));
        // Exactly one message means that the save stopped at the first refusal and reported no
        // completion after it.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(k.message));
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentCharge_Oneway")).toInt(), 0);
}

// Fixture for the insurer rates: four active insurers, plus an inactive insurer and an active
// garage that the grid has to leave out.
class InsuAmtTest : public CarCodeTest {
protected:
    int insurerType = 0, garageType = 0;
    // Keys in name order, which is the grid's row order: insurers[0] is row 1 and insurers[3] is
    // row 4.
    QList<int> insurers;
    void SetUp() override {
        CarCodeTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Insu_AMT"));
        shopSql(QStringLiteral("DELETE FROM Company"));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '01'"));
        // The garage type goes in first, so the lookup cannot find the insurer type merely by
        // taking the first row.
        garageType = type(QStringLiteral("정비공장"));
        insurerType = type(QStringLiteral("보험사"));
        insurers.clear();
        for (const char* name : {"가나손해보험", "다라화재", "마바해상보험", "사아보험"})
            insurers << partner(QString::fromUtf8(name), insurerType, QStringLiteral("1"));
        partner(QStringLiteral("정지된보험"), insurerType, QStringLiteral("0"));
        partner(QStringLiteral("강서정비"), garageType, QStringLiteral("1"));
    }
    void TearDown() override {
        // The trigger belongs to one test only; IF EXISTS lets the same clean-up run after the
        // others.
        shopSql(QStringLiteral("DROP TRIGGER IF EXISTS fail_fourth ON Insu_AMT"));
        CarCodeTest::TearDown();
    }
    int type(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('01', ?) RETURNING BasicCd"),
                          {name})
            .toInt();
    }
    int partner(const QString& name, int kind, const QString& status) {
        return shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, CorpType, CorpStatus) VALUES (?, ?, ?) "
                                         "RETURNING CorpCd"),
                          {name, kind, status})
            .toInt();
    }
    // Enters a value through the model with the edit role, without opening a cell editor. The
    // model counts from 0, the grid constants from 1, hence the two subtractions.
    static void type(dlgUpdateInSuAmt& d, int row, int col, const QVariant& v) {
        d.fpSpread()->sheet()->setData(d.fpSpread()->sheet()->index(row - 1, col - 1), v, Qt::EditRole);
    }
    static void tick(dlgUpdateInSuAmt& d, int row) {
        d.fpSpread()->sheet()->setData(d.fpSpread()->sheet()->index(row - 1, dlgUpdateInSuAmt::ColUse - 1), Qt::Checked,
                                       Qt::CheckStateRole);
    }
    // Gives one line per stored insurer: name, use flag, then the rates for 6 hours, 1 day and 15
    // days and more. An insurer with 10 and 100 in the first two reads 가나손해보험/1/10/100/0. Sorting
    // by name keeps comparisons independent of the order of the inserts.
    QStringList table() {
        QSqlQuery q = shopSql(QStringLiteral("SELECT c.CorpNm, i.IsUse, i.Amt_T6, i.Amt1, i.Amt15 FROM Insu_AMT i "
                                             "JOIN Company c ON c.CorpCd = i.InCorp ORDER BY c.CorpNm"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString());
        return out;
    }
};

TEST_F(InsuAmtTest, OnlyTickedInsurersAreStoredEmptyCellsAsZero) {
    dlgUpdateInSuAmt d;
    d.Form_Activate();
    SpreadModel* s = d.fpSpread()->sheet();
    ASSERT_EQ(s->maxRows(), 4); // active insurers only, by name
    // The row header holds only the first five characters of the name, and the refusal message
    // uses this short form too.
    EXPECT_EQ(s->rowHeaderText(1), QStringLiteral("가나손해보"));
    tick(d, 1);
    type(d, 1, dlgUpdateInSuAmt::ColFirstRate, 10);
    type(d, 1, dlgUpdateInSuAmt::ColFirstRate + 2, 100);
    // Row 3 is ticked but gets no rates: it is still stored, with 0 in place of the empty cells.
    tick(d, 3);
    d.BtnSave_Click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("설정완료! : 정상적으로 보험사별 요금을 설정하였습니다.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("보험대차 요금 설정완료!"));
    EXPECT_EQ(table(), (QStringList{"가나손해보험/1/10/100/0", "마바해상보험/1/0/0/0"}));

    // Reopened, the stored rows come back ticked.
    dlgUpdateInSuAmt again;
    again.Form_Activate();
    EXPECT_EQ(GetCellText(again.fpSpread(), dlgUpdateInSuAmt::ColUse, 1), QStringLiteral("1"));
    EXPECT_EQ(GetCellText(again.fpSpread(), dlgUpdateInSuAmt::ColUse, 2), QStringLiteral("0"));
    EXPECT_EQ(GetCellText(again.fpSpread(), dlgUpdateInSuAmt::ColFirstRate + 2, 1), QStringLiteral("100"));
}

TEST_F(InsuAmtTest, ARateOutsideAPercentageIsRefusedBeforeAnythingIsWritten) {
    // A row that exists beforehand shows whether a refused save touched the table.
    shopSql(QStringLiteral("INSERT INTO Insu_AMT (InCorp, IsUse, Amt_T6, RegDt) VALUES (?, '1', 5, now())"),
            {insurers[1]});
    const QStringList before = table();
    // The values lie just outside the range, 101 and -1, and further off. From the 1-day column
    // on, the offset is the number of days plus one: offset 5 is the column headed 4일.
    const struct {
        int col; // from the first rate column
        QVariant typed;
        const char* header;
    } refused[] = {
        {2, 150, "1일"}, {0, 101, "6시간"}, {16, -1, "15일~"}, {5, 99999999, "4일"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed.toString().toStdString());
        msgs.clear();
        dlgUpdateInSuAmt d;
        d.show();
        // Qt reports a focus widget only for an active window, so the dialog is shown and
        // activated before the focus is tested.
        QApplication::setActiveWindow(&d);
        d.findChild<QWidget*>(QStringLiteral("BtnSave"))->setFocus(); // as after a click on it
        tick(d, 1);
        type(d, 1, dlgUpdateInSuAmt::ColFirstRate + 1, 30); // a good rate before it is not stored either
        type(d, 1, dlgUpdateInSuAmt::ColFirstRate + c.col, c.typed);
        d.BtnSave_Click();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("보험사별 요금설정"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("0에서 100 사이"))) << msgs.last().text.toStdString();
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("(가나손해보, ") + QString::fromUtf8(c.header) +
                                              QLatin1Char(')')))
            << msgs.last().text.toStdString();
        EXPECT_EQ(d.fpSpread()->activeCol(), dlgUpdateInSuAmt::ColFirstRate + c.col);
        EXPECT_EQ(d.fpSpread()->activeRow(), 1);
        EXPECT_EQ(QApplication::focusWidget(), d.fpSpread()); // the correction is typed straight in
        EXPECT_EQ(table(), before);
        EXPECT_FALSE(gBusy);
    }
    // The edges are percentages.
    msgs.clear();
    dlgUpdateInSuAmt d;
    d.Form_Activate();
    tick(d, 1);
    type(d, 1, dlgUpdateInSuAmt::ColFirstRate, 0);
    type(d, 1, dlgUpdateInSuAmt::ColFirstRate + 2, 100);
    d.BtnSave_Click();
    EXPECT_EQ(msgs.last().title, QStringLiteral("보험대차 요금 설정완료!"));
    // The insurer stored beforehand is loaded ticked, so saving the grid keeps its rate of 5
    // beside the new row.
    EXPECT_EQ(table(), (QStringList{"가나손해보험/1/0/100/0", "다라화재/1/5/0/0"}));
}

TEST_F(InsuAmtTest, AFailureAfterTheThirdInsertLeavesTheTableAsItWas) {
    dlgUpdateInSuAmt d;
    d.Form_Activate();
    tick(d, 2);
    type(d, 2, dlgUpdateInSuAmt::ColLastRate, 7);
    d.BtnSave_Click();
    const QStringList before = table();
    ASSERT_EQ(before, QStringList{"다라화재/1/0/0/7"});
    // The function raises only for the fourth insurer. RETURN NEW lets the other rows through, as
    // a BEFORE trigger that returned NULL would skip them silently.
    shopSql(QStringLiteral("CREATE OR REPLACE FUNCTION fail_fourth() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.InCorp = %1 THEN RAISE EXCEPTION 'forced'; END IF; RETURN NEW; END $$")
                .arg(insurers[3]));
    shopSql(QStringLiteral("CREATE TRIGGER fail_fourth BEFORE INSERT ON Insu_AMT FOR EACH ROW EXECUTE FUNCTION fail_fourth()"));
    // Rates become 10, 20, 30 and 40. Rows 1 to 3 can be inserted before row 4 fails, so an
    // unchanged table proves that the whole save is undone as one.
    for (int row = 1; row <= 4; ++row) {
        tick(d, row);
        type(d, row, dlgUpdateInSuAmt::ColFirstRate, row * 10);
    }
    // The first save left its completion message; without this the count below would include it.
    msgs.clear();
    d.BtnSave_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text.indexOf(QStringLiteral("forced")), -1);
    EXPECT_EQ(table(), before);
    // The grid keeps what was typed, for a second save.
    EXPECT_EQ(GetCellText(d.fpSpread(), dlgUpdateInSuAmt::ColFirstRate, 4), QStringLiteral("40"));
    EXPECT_FALSE(gBusy);
}

TEST_F(InsuAmtTest, TheInsurerTypeFallsBackTo215Or315) {
    // The lookup is called without a dialog here, so the test opens the connection itself and
    // closes it when the lookups are done.
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(InsurerTypeCode(), QString::number(insurerType));
    // With no type of the expected name left, the lookup returns a fixed code, and the
    // installation switch decides which one.
    shopSql(QStringLiteral("UPDATE BasicCode SET Value1 = '손보사' WHERE BasicCd = ?"), {insurerType});
    EXPECT_EQ(InsurerTypeCode(), QStringLiteral("215"));
    {
        // The switch is a global. The rollback restores it at the end of the block, even on an
        // early return, so later tests see the old value.
        QScopedValueRollback<bool> alt(gInstall.altInsurerTypeCode, true);
        EXPECT_EQ(InsurerTypeCode(), QStringLiteral("315"));
    }
    CloseDB();
    // The switch is read from the installation settings file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    for (const char* v : {"1", "0"}) {
        // Opening for writing empties the file, so the second pass replaces the first. It must be
        // closed before loading, or the text could still sit in the buffer.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\nDBPASS=p\nAltInsurerTypeCode=") +
                v + "\n");
        f.close();
        // Starting from fresh defaults keeps the value read in the first pass out of the second.
        // The loader returns an empty optional on success.
        InstallSettings s = InstallSettings::defaults();
        EXPECT_FALSE(LoadInstallSettings(file, s).has_value());
        EXPECT_EQ(s.altInsurerTypeCode, QByteArray(v) == "1");
    }
}

} // namespace
