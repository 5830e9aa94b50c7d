/*
 * Tests the code list used as a picker: it opens for a calling dialog, the user takes a row, and
 * the code goes into that dialog's text box or combo. FindCodeWriteBack turns the caller's id and
 * the code group into a target, and ShowPicker acts on it. The fixture swaps the dialog runner for
 * one that shows the picker, notes its rows, plays the test's user function and closes the picker
 * if it is still open. Each test therefore sets that function before it calls ShowPicker.
 */
#include "BasicCodeTestHelpers.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "widgets/inputs/CodePicker.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/app/DialogRunner.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"

#include <QComboBox>
#include <QDialog>

namespace {

// Blanks around the caller id are ignored, but its case counts: " dlgUpdateRule " is found and
// "dlgupdatecar" is not. A known caller with a group it has no place for gives Nothing and an
// empty target, just like an unknown caller.
TEST(CodeWriteBack, TheCallerIdAndForTwoCallersTheGroupNameTheTarget) {
    using K = CodeWriteBack::Kind;
    const struct {
        const char* caller;
        const char* group;
        K kind;
        const char* target;
    } cases[] = {
        {"dlgUpdateCar", "12", K::TextBox, "txtUpdate_7"},
        {"dlgUpdateCar", "13", K::TextBox, "txtUpdate_15"},
        {"dlgUpdateCar", "19", K::TextBox, "txtUpdate_25"},
        {"dlgUpdateCar", "16", K::TextBox, "txtUpdate_33"},
        {"dlgUpdateCar", "03", K::Nothing, ""},
        {" dlgUpdateRule ", "55", K::TextBox, "txtUpdate_11"},
        {"dlgUpdateRule", "20", K::Nothing, ""},
        {"dlgUpdatePayment", "12", K::TextBox, "txtUpdate_3"}, // one target whatever the group
        {"dlgUpdateCompanyTrade", "02", K::TextBox, "txtUpdate_0"},
        {"dlgUpdateCarCode", "11", K::BasicCombo, "CbType"},
        {"dlgUpdateCarMM2", "20", K::SomoCombo, "CbType"},
        {"dlgUpdateCarCodeAmtDiscount", "15", K::Nothing, ""},
        {"MDI", "03", K::Nothing, ""},
        {"dlgupdatecar", "12", K::Nothing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caller) + " " + c.group);
        const CodeWriteBack w = FindCodeWriteBack(QString::fromUtf8(c.caller), QString::fromUtf8(c.group));
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_EQ(w.target, QString::fromUtf8(c.target));
    }
}

// A caller dialog with code boxes that hold a code already.
class FakeCaller : public QDialog {
public:
    FakeCaller(const QString& name, const QList<int>& boxes) {
        setObjectName(name);
        for (int i : boxes) {
            auto* b = new QLineEdit(QStringLiteral("예전 %1").arg(i), this);
            b->setObjectName(QStringLiteral("txtUpdate_%1").arg(i));
            // The tag holds the code behind the visible name. Starting with 77 makes a box that
            // changed only its text, or only its code, fail the comparison.
            SetTag(b, QStringLiteral("77"));
        }
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("CbType"));
    }
    // Text and code joined by a bar, so that one comparison covers both: an untouched box 3 reads
    // "예전 3|77".
    QString box(int i) const {
        const auto* b = findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
        return b->text() + '|' + GetTag(b);
    }
    QComboBox* combo;
};

class CodePickerTest : public DbTest {
protected:
    MessageCapture msgs;
    // The runner that was set before this test, put back in TearDown. The replacement captures
    // this fixture and must not outlive it.
    DialogRunner previous;
    // What the user does in the picker; the runner shows it first (its first activation).
    std::function<void(dlgBasicCode&)> user;
    // True when the user's actions left the picker on screen, which means that nothing was picked.
    bool stayedOpen = false;
    QStringList listed;

    void SetUp() override {
        DbTest::SetUp();
        // The cast holds only because the picker is the one dialog these tests run through the
        // runner. The dialog is shown and not executed, so the test is never stuck in a modal
        // loop.
        previous = SetDialogRunner([this](QDialog& dialog) {
            auto& d = static_cast<dlgBasicCode&>(dialog);
            d.show();
            // Read before the user acts, so it holds what the picker opened with, including the
            // effect of a search text handed in.
            listed = GridNames(d);
            user(d);
            stayedOpen = d.isVisible();
            // Rejecting here gives a picker without a pick a definite result, and ShowPicker then
            // returns false.
            if (stayedOpen)
                d.reject();
            return d.result();
        });
    }
    void TearDown() override {
        SetDialogRunner(previous);
        DbTest::TearDown();
    }
    // The database numbers the code, and RETURNING hands that number back from the same statement
    // for later comparisons.
    int add(const QString& type, const QString& name, const QString& isUse = QStringLiteral("1")) {
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES (?, ?, ?) RETURNING BasicCd"),
                   {type, name, isUse})
            .toInt();
    }
};

TEST_F(CodePickerTest, APickGoesIntoTheCallersBoxForItsGroup) {
    add(QStringLiteral("12"), QStringLiteral("삼성화재"));
    const int hd = add(QStringLiteral("12"), QStringLiteral("현대해상"));
    FakeCaller car(QStringLiteral("dlgUpdateCar"), {7, 15, 25, 33});
    user = [](dlgBasicCode& d) {
        // Row 2 is 현대해상, which follows 삼성화재 both by name and by order of entry. Picking it shows
        // that the active row is used and not simply the first.
        CodeGrid(d)->setActiveCell(dlgBasicCode::ColName, 2);
        Key(CodeGrid(d), Qt::Key_F12);
    };
    EXPECT_TRUE(dlgBasicCode::ShowPicker(&car, QStringLiteral("dlgUpdateCar"), QStringLiteral("12")));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(car.box(7), QStringLiteral("현대해상|") + QString::number(hd));
    // Group 12 belongs to box 7. The boxes for the car dialog's other groups keep both their text
    // and their code.
    for (int other : {15, 25, 33})
        EXPECT_EQ(car.box(other), QStringLiteral("예전 %1|77").arg(other));

    // The search box starts with the caller's text; Enter in the grid picks too.
    const int card = add(QStringLiteral("03"), QStringLiteral("신용카드"));
    FakeCaller payment(QStringLiteral("dlgUpdatePayment"), {3});
    user = [](dlgBasicCode& d) { Key(CodeGrid(d), Qt::Key_Return); };
    // The blanks around the id must not hide the caller. The search text 카드 leaves a single row,
    // so Enter needs no move in the grid first.
    EXPECT_TRUE(dlgBasicCode::ShowPicker(&payment, QStringLiteral(" dlgUpdatePayment "), QStringLiteral("03"),
                                         QStringLiteral("카드")));
    EXPECT_EQ(listed, QStringList{QStringLiteral("신용카드")});
    EXPECT_EQ(payment.box(3), QStringLiteral("신용카드|") + QString::number(card));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CodePickerTest, TheMainWindowAndUnknownCallersGetNothingButThePickerCloses) {
    add(QStringLiteral("03"), QStringLiteral("현금"));
    FakeCaller payment(QStringLiteral("dlgUpdatePayment"), {3});
    user = [](dlgBasicCode& d) { ClickCell(CodeGrid(d), dlgBasicCode::ColName, 1, true); };
    for (const char* id : {"MDI", "dlgUpdateSomething"}) {
        SCOPED_TRACE(id);
        // True reports that a row was picked, not that the caller received it: these ids have no
        // target, so the box stays as it was.
        EXPECT_TRUE(dlgBasicCode::ShowPicker(&payment, QString::fromUtf8(id), QStringLiteral("03")));
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(payment.box(3), QStringLiteral("예전 3|77"));
    }
    // No caller id, or nothing listed: the picker stays open and picks nothing.
    user = [](dlgBasicCode& d) { Click(d, QStringLiteral("BtnFunc_0")); };
    EXPECT_FALSE(dlgBasicCode::ShowPicker(&payment, QStringLiteral("  "), QStringLiteral("03")));
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(
        dlgBasicCode::ShowPicker(&payment, QStringLiteral("dlgUpdatePayment"), QStringLiteral("05")));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(payment.box(3), QStringLiteral("예전 3|77"));
}

TEST_F(CodePickerTest, ACodeAddedInThePickerRefillsTheCallersCombo) {
    add(QStringLiteral("11"), QStringLiteral("중형"));
    FakeCaller model(QStringLiteral("dlgUpdateCarCode"), {});
    user = [](dlgBasicCode& d) {
        // The user adds a code without leaving the picker: F2 starts a new entry, the name is
        // typed, and the update button saves it.
        Key(&d, Qt::Key_F2);
        TypeText(Child<QLineEdit>(&d, QStringLiteral("txtUpdate_0")), QStringLiteral("SUV"));
        Click(d, QStringLiteral("BtnUpdateFunc_0"));
        // The row is looked up by name, because the place of the new code in the grid depends on
        // the sorting.
        CodeGrid(d)->setActiveCell(dlgBasicCode::ColName, GridRowOf(d, QStringLiteral("SUV")));
        Click(d, QStringLiteral("BtnFunc_0"));
    };
    EXPECT_TRUE(dlgBasicCode::ShowPicker(&model, QStringLiteral("dlgUpdateCarCode"), QStringLiteral("11")));
    const int suv = shopScalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE Value1 = 'SUV'")).toInt();
    QComboBox* cb = model.combo;
    // The heading item, 중형 and the new SUV. The combo was empty before, so all three come from the
    // refill.
    ASSERT_EQ(cb->count(), 3);
    EXPECT_EQ(cb->itemText(0), QStringLiteral(" ---- 차량분류 ----"));
    EXPECT_EQ(cb->currentText(), QStringLiteral("SUV"));
    EXPECT_EQ(GetComboCode(cb), QString::number(suv));
    // The refill must not leave the global busy flag set behind it.
    EXPECT_FALSE(gBusy);

    // The consumables combo is refilled with those in use, the first one selected.
    add(QStringLiteral("20"), QStringLiteral("타이어"), QStringLiteral("0"));
    const int oil = add(QStringLiteral("20"), QStringLiteral("엔진오일"));
    add(QStringLiteral("20"), QStringLiteral("와이퍼"));
    FakeCaller upkeep(QStringLiteral("dlgUpdateCarMM2"), {});
    user = [](dlgBasicCode& d) {
        CodeGrid(d)->setActiveCell(dlgBasicCode::ColName, 2);
        Key(&d, Qt::Key_F12);
    };
    EXPECT_TRUE(dlgBasicCode::ShowPicker(&upkeep, QStringLiteral("dlgUpdateCarMM2"), QStringLiteral("20")));
    // Three codes exist in the group, but 타이어 is stored with IsUse 0. The two others remain, and
    // there is no heading item, so index 0 is already a real code.
    EXPECT_EQ(upkeep.combo->count(), 2);
    EXPECT_EQ(upkeep.combo->currentIndex(), 0);
    EXPECT_EQ(GetComboCode(upkeep.combo), QString::number(oil));
    EXPECT_EQ(msgs.count(), 1); // the saved message only
}

} // namespace
