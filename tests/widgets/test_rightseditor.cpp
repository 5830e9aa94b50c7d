/*
 * Drives the rights dialog against a test database and checks what it shows, what it saves and
 * what the running session then allows. The fixture stores a known set of rights for one member;
 * open loads them into the dialog, marks reads the grid back as a string, and stored and allStored
 * read the table. Edits stay in the grid until BtnFunc_Click(0), F2 or F12 saves them.
 * MessageCapture records the message boxes, so the tests can check their number and text.
 */
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgUpdateAdminView.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

constexpr int kUser = 7;

// Flag strings have seven characters in the order read, read sum, insert, update, delete, print,
// etc service, matching grid columns 4 to 10. Column 3 is the all mark and column 11 holds the
// module code. So "1111101" refuses printing and shows as ".vvvvv.v", the first dot being the
// missing all mark.
class RightsEditorTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        // Every module refused, but for a few rows that the cases need.
        shopSql(
            QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd) SELECT ?, ModuleCd FROM AdminModule"),
            {kUser});
        // One full row, one without print and one without delete; the remaining modules stay
        // refused. Z9999, added last, has rights but no AdminModule row, so the dialog must
        // neither list it nor change it.
        setRights(QStringLiteral("A0000"), QStringLiteral("1111111"));
        setRights(QStringLiteral("A0001"), QStringLiteral("1111101"));
        setRights(QStringLiteral("B0002"), QStringLiteral("1111011"));
        shopSql(
            QStringLiteral("INSERT INTO AdminView VALUES (?, 'Z9999', '1', '1', '1', '1', '1', '1', '1')"),
            {kUser});
        // Nobody is logged in by default. The test that checks the session's own rights sets this
        // to kUser itself.
        gAdminCd = 0;
    }
    void TearDown() override {
        gAdminCd = 0;
        // Reset here too, so a test that stops in the middle of a save cannot leave the next one
        // in a busy program.
        gBusy = false;
        DbTest::TearDown();
    }
    void setRights(const QString& module, const QString& flags) {
        QVariantList p;
        for (QChar c : flags)
            p << QString(c);
        // The parameters are bound by position: seven flags first, then the member and the module
        // for the WHERE clause.
        p << kUser << module;
        shopSql(
            QStringLiteral("UPDATE AdminView SET IsRead = ?, IsReadSum = ?, IsInsert = ?, IsUpdate = ?, "
                           "IsDelete = ?, IsPrint = ?, IsEtcService = ? WHERE AdminCd = ? AND ModuleCd = ?"),
            p);
    }
    QString stored(const QString& module) {
        return shopScalar(
                   QStringLiteral("SELECT IsRead || IsReadSum || IsInsert || IsUpdate || IsDelete || IsPrint "
                                  "|| IsEtcService FROM AdminView WHERE AdminCd = ? AND ModuleCd = ?"),
                   {kUser, module})
            .toString();
    }
    QString allStored() {
        // The rows are joined in module order, so two snapshots are equal exactly when the same
        // flags stand in the same sequence.
        return shopScalar(
                   QStringLiteral("SELECT string_agg(IsRead || IsReadSum || IsInsert || IsUpdate || IsDelete "
                                  "|| IsPrint || IsEtcService, ',' ORDER BY ModuleCd) FROM AdminView "
                                  "WHERE AdminCd = ?"),
                   {kUser})
            .toString();
    }
    static void open(dlgUpdateAdminView& dlg, int adminCd) {
        // The member's code is handed over twice, as the title's Tag property and as the argument,
        // so both must be set to the same value.
        dlg.PLTitle()->setProperty("Tag", QString::number(adminCd));
        dlg.ShowUserAdmin(adminCd);
    }
    // The marks of columns 3 to 10 of a row: "v" for the check mark, "." for none.
    static QString marks(dlgUpdateAdminView& dlg, int row) {
        auto* grid = dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
        QString out;
        for (int col = 3; col <= 10; ++col)
            out +=
                grid->sheet()->prop(col, row, Spread::Prop::Picture).value<QPixmap>().isNull() ? u'.' : u'v';
        return out;
    }
    // Returns 0 when the module is not listed. Row 0 is also the header row, so a result used for
    // a click should belong to a module known to be listed.
    static int rowOf(dlgUpdateAdminView& dlg, const QString& module) {
        auto* grid = dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
        for (int row = 1; row <= grid->sheet()->maxRows(); ++row) {
            if (GetCellText(grid, 11, row) == module)
                return row;
        }
        return 0;
    }
};

TEST_F(RightsEditorTest, ShowsOneRowPerListedModuleWithTheAllMarkOnlyForAFullRow) {
    dlgUpdateAdminView dlg;
    open(dlg, kUser);
    auto* grid = dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    const int modules = shopScalar(QStringLiteral("SELECT count(*) FROM AdminModule")).toInt();
    ASSERT_EQ(grid->sheet()->maxRows(), modules); // Z9999 has no module row
    EXPECT_EQ(rowOf(dlg, QStringLiteral("Z9999")), 0);
    EXPECT_EQ(marks(dlg, rowOf(dlg, QStringLiteral("A0000"))), QStringLiteral("vvvvvvvv"));
    EXPECT_EQ(marks(dlg, rowOf(dlg, QStringLiteral("A0001"))), QStringLiteral(".vvvvv.v"));
    EXPECT_EQ(marks(dlg, rowOf(dlg, QStringLiteral("C0000"))), QStringLiteral("........"));
    const int row = rowOf(dlg, QStringLiteral("A0000"));
    EXPECT_EQ(GetCellText(grid, 1, row), QStringLiteral("대여관리"));
    EXPECT_EQ(GetCellText(grid, 2, row), QStringLiteral("예약관리"));
    // Neighbouring groups alternate their shading by the code's first letter.
    auto back = [grid](int r) { return grid->sheet()->prop(5, r, Spread::Prop::BackColor).value<QColor>(); };
    EXPECT_EQ(back(rowOf(dlg, QStringLiteral("A0000"))), QColor(243, 245, 246));
    EXPECT_NE(back(rowOf(dlg, QStringLiteral("B0001"))), QColor(243, 245, 246));

    dlgUpdateAdminView none;
    open(none, 0);
    EXPECT_EQ(none.findChild<SpreadGrid*>(QStringLiteral("fpSpread"))->sheet()->maxRows(), 0);
    // Member 0 has no rows, so the save closes the dialog as accepted without a message.
    none.BtnFunc_Click(0); // nothing to write, and no completion message
    EXPECT_EQ(none.result(), QDialog::Accepted);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RightsEditorTest, DoubleClicksToggle) {
    struct Case {
        const char* module;
        int col;
        const char* after;
    };
    // Nothing is saved in this test, so each case starts from the rights stored by SetUp. Clearing
    // column 6 of A0000 gives "vvv.vvvv", with the all mark still set on a row that is no longer
    // full; granting column 9 of A0001 fills the row but leaves the all mark off.
    const Case cases[] = {
        {"A0000", 3, "........"}, // the all mark clears the row
        {"C0000", 3, "vvvvvvvv"}, // and fills an empty one
        {"A0001", 4, "..vvvv.v"}, // a right flips; the all mark stays as it was
        {"A0000", 6, "vvv.vvvv"}, {"A0001", 9, ".vvvvvvv"},
        {"A0000", 1, "vvvvvvvv"}, // the menu columns do nothing
        {"A0000", 2, "vvvvvvvv"}, {"A0000", 11, "vvvvvvvv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " col " + std::to_string(c.col));
        dlgUpdateAdminView dlg;
        open(dlg, kUser);
        const int row = rowOf(dlg, QString::fromLatin1(c.module));
        dlg.fpSpread_DblClick(c.col, row);
        EXPECT_EQ(marks(dlg, row), QString::fromLatin1(c.after));
        dlg.fpSpread_DblClick(c.col, 0); // the header row does nothing
        EXPECT_EQ(marks(dlg, row), QString::fromLatin1(c.after));
    }
}

TEST_F(RightsEditorTest, CheckAllAndSaveWritesEveryRowAndReloadsTheSessionsOwnRights) {
    gAdminCd = kUser;
    gAdminNm = QStringLiteral("홍길동");
    ASSERT_TRUE(OpenDB());
    // Loads the rights of gAdminCd into memory, as they stand before the edit, so the later
    // CanDelete checks can show that the save refreshed them.
    LoadAdminView();
    CloseDB();
    EXPECT_FALSE(CanDelete(QStringLiteral("B0002")));
    msgs.clear();

    dlgUpdateAdminView dlg;
    open(dlg, kUser);
    auto* check = dlg.findChild<QCheckBox*>(QStringLiteral("Check1"));
    check->click();
    // The caption names what the next click will do, so after granting everything it offers to
    // take everything away.
    EXPECT_EQ(check->text(), QStringLiteral("전체권한해제"));
    // Column 8 is the delete right, the fifth flag, so the save must store "1111011" for this
    // module.
    dlg.fpSpread_DblClick(8, rowOf(dlg, QStringLiteral("A0001"))); // one right taken back again
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_F12);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("권한설정이 정상적으로 완료되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("권한설정"));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("A0001")), QStringLiteral("1111011"));
    EXPECT_EQ(stored(QStringLiteral("K0003")), QStringLiteral("1111111"));
    // Granted in SetUp and not listed in the grid, so it keeps its flags. The second save below
    // clears the listed modules.
    EXPECT_EQ(stored(QStringLiteral("Z9999")), QStringLiteral("1111111"));
    EXPECT_TRUE(CanDelete(QStringLiteral("B0002"))); // at once, without a new login
    EXPECT_FALSE(CanDelete(QStringLiteral("A0001")));

    dlgUpdateAdminView off;
    open(off, kUser);
    check = off.findChild<QCheckBox*>(QStringLiteral("Check1"));
    check->click();
    // The first click grants everything and the second takes it all away, which brings the caption
    // back to its first text.
    check->click();
    EXPECT_EQ(check->text(), QStringLiteral("전체권한설정"));
    off.BtnFunc_Click(0);
    EXPECT_EQ(stored(QStringLiteral("A0000")), QStringLiteral("0000000"));
    EXPECT_EQ(stored(QStringLiteral("H0000")), QStringLiteral("0000000"));
}

// The added constraint accepts the stored rows, because D0000 has no read right yet, and fails
// only when the save tries to grant it. Rows written before that point must be undone with it.
TEST_F(RightsEditorTest, AFailureInTheMiddleOfTheSaveChangesNothing) {
    const QString before = allStored();
    // The database refuses one row in the middle of the list.
    shopSql(QStringLiteral("ALTER TABLE AdminView ADD CONSTRAINT probe_refuses "
                           "CHECK (ModuleCd <> 'D0000' OR IsRead = '0')"));
    dlgUpdateAdminView dlg;
    open(dlg, kUser);
    dlg.findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
    dlg.BtnFunc_Click(0);
    // Dropped before the checks, so a failed assertion cannot leave it on the table, and so that
    // only the missing row can stop the second save.
    shopSql(QStringLiteral("ALTER TABLE AdminView DROP CONSTRAINT probe_refuses"));
    EXPECT_EQ(allStored(), before);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, QStringLiteral("권한설정이 정상적으로 완료되었습니다."));
    EXPECT_NE(dlg.result(), QDialog::Accepted); // the edits stay on screen
    EXPECT_EQ(marks(dlg, rowOf(dlg, QStringLiteral("C0000"))), QStringLiteral("vvvvvvvv"));
    EXPECT_FALSE(gBusy);

    // The member was deleted at another workstation meanwhile: refused, nothing written.
    msgs.clear();
    // The dialog still lists K0003, but its stored row is gone and an update would match nothing.
    shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ? AND ModuleCd = 'K0003'"), {kUser});
    dlg.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("권한설정"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("확인 : ")));
    // A0001 still has its row, yet it keeps its old flags: one missing row refuses the save as a
    // whole.
    EXPECT_EQ(stored(QStringLiteral("A0001")), QStringLiteral("1111101"));
}

// "저장(F2)" saves on F2, wherever the focus is; F12 keeps saving.
TEST_F(RightsEditorTest, F2AndF12Save) {
    const struct {
        Qt::Key key;
        bool onGrid;
    } cases[] = {{Qt::Key_F2, false}, {Qt::Key_F2, true}, {Qt::Key_F12, false}, {Qt::Key_F12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.key)) + (c.onGrid ? " on the grid" : " on the dialog"));
        // The pass before saved this row as fully granted. Without the reset, the double click on
        // the all mark would clear the row instead of filling it.
        setRights(QStringLiteral("C0000"), QStringLiteral("0000000"));
        msgs.clear();
        dlgUpdateAdminView dlg;
        open(dlg, kUser);
        dlg.show();
        dlg.fpSpread_DblClick(3, rowOf(dlg, QStringLiteral("C0000")));
        auto* grid = dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
        // The casts give both branches of the conditional one type, since the two pointer types do
        // not convert to each other.
        QTest::keyClick(c.onGrid ? static_cast<QWidget*>(grid) : static_cast<QWidget*>(&dlg), c.key);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("권한설정이 정상적으로 완료되었습니다."));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(stored(QStringLiteral("C0000")), QStringLiteral("1111111")); // the row granted whole
    }
}

TEST_F(RightsEditorTest, EscClosesWithoutSaving) {
    dlgUpdateAdminView dlg;
    open(dlg, kUser);
    dlg.show();
    // Fills the row on screen only, so the unchanged "0000000" below proves that Esc dropped a
    // real edit, and did so without asking.
    dlg.fpSpread_DblClick(3, rowOf(dlg, QStringLiteral("C0000")));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(stored(QStringLiteral("C0000")), QStringLiteral("0000000"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
