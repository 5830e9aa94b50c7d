// A dialog's key map: keys reach the dialog's actions whichever box lets them go, a control's own
// keys come before its handling, nothing runs while the program is busy, and the keys the map does
// not name go on as they always did.
#include "QStringPrint.h"

#include "core/text/KeyMap.h"
#include "core/settings/Session.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A grid that says whether it edits a cell.
struct Grid : QTableWidget {
    Grid(QWidget* parent) : QTableWidget(2, 2, parent) {}
    // QAbstractItemView keeps state() and EditingState protected, so only a subclass can tell the
    // tests whether an editor is open.
    bool editing() const { return state() == EditingState; }
};

// Each map action adds one to its counter, so a test can tell a key that ran once from one that
// ran twice or not at all.
struct Probe : QDialog {
    QLineEdit* search = new QLineEdit(this);
    QLineEdit* other = new QLineEdit(this);
    Grid* shared = new Grid(this);
    Grid* own = new Grid(this);
    QListWidget* list = new QListWidget(this);
    QPushButton* ok = new QPushButton(QStringLiteral("확인"), this);
    int saved = 0, closed = 0, searched = 0, picked = 0, okClicks = 0;

    // With defaultButton true the map leaves the dialog's default button alone; with false it
    // calls noDefaultButton().
    explicit Probe(bool defaultButton) {
        auto* v = new QVBoxLayout(this);
        // The casts give the braced list one element type, which the range-for needs to deduce it.
        for (QWidget* w : {static_cast<QWidget*>(search), static_cast<QWidget*>(other),
                           static_cast<QWidget*>(shared), static_cast<QWidget*>(own), static_cast<QWidget*>(list),
                           static_cast<QWidget*>(ok)})
            v->addWidget(w);
        list->addItems({QStringLiteral("가"), QStringLiteral("나")});
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, [this] { ++okClicks; });
        for (Grid* t : {shared, own}) {
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    t->setItem(r, c, new QTableWidgetItem(QStringLiteral("x")));
            // F2 edits the current cell, so both grids need one before a key is sent.
            t->setCurrentCell(0, 0);
        }
        // The dialog is the map's parent, so the map lives as long as the counters its actions
        // change through this. Enter and typed text in the list share picked.
        auto* keys = new KeyMap(this);
        keys->on(Qt::Key_F2, [this] { ++saved; })
            .on(Qt::Key_Escape, [this] { ++closed; })
            .onEnter(search, [this] { ++searched; })
            .onEnter(list, [this] { ++picked; })
            .onText(list, [this] { ++picked; })
            .shareWith({shared});
        if (!defaultButton)
            keys->noDefaultButton();
    }
};

// Returns void because ASSERT_TRUE leaves the function with a plain return.
void shown(Probe& d) {
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
}

TEST(KeyMap, TheDialogsKeysRunTheirActionsUnlessBusy) {
    Probe d(false);
    shown(d);
    QTest::keyClick(d.other, Qt::Key_F2);
    QTest::keyClick(d.other, Qt::Key_Escape);
    EXPECT_EQ(d.saved, 1);
    EXPECT_EQ(d.closed, 1);
    EXPECT_TRUE(d.isVisible()) << "Esc is the map's, not the dialog's own reject";
    {
        // The rollback restores gBusy at the end of the block, so later tests don't start busy.
        const QScopedValueRollback busy(gBusy, true);
        QTest::keyClick(d.other, Qt::Key_F2);
        QTest::keyClick(d.other, Qt::Key_Escape);
        QTest::keyClick(d.search, Qt::Key_Return);
    }
    // Still 1 from the presses before the busy block.
    EXPECT_EQ(d.saved, 1);
    EXPECT_EQ(d.closed, 1);
    EXPECT_EQ(d.searched, 0);
    EXPECT_TRUE(d.isVisible()) << "a busy Esc is taken, and closes nothing";
}

TEST(KeyMap, AControlsOwnKeysComeFirstAndOthersGoOn) {
    Probe d(false);
    shown(d);
    QTest::keyClick(d.search, Qt::Key_Return);
    // Key_Return is the main key and Key_Enter the keypad's; one onEnter entry answers both, hence
    // 2.
    QTest::keyClick(d.search, Qt::Key_Enter);
    EXPECT_EQ(d.searched, 2);
    QTest::keyClicks(d.other, QStringLiteral("ab"));
    EXPECT_EQ(d.other->text(), QStringLiteral("ab"));
    QTest::keyClick(d.other, Qt::Key_Return);
    EXPECT_EQ(d.okClicks, 0) << "Enter presses no default button";
    // Enter in the other box leaves the search count at 2: the entry belongs to its control, not
    // to the whole dialog.
    EXPECT_EQ(d.searched, 2);

    // A picker's list picks on Enter and on a typed letter; moving in it picks nothing.
    QTest::keyClick(d.list, Qt::Key_Down);
    EXPECT_EQ(d.picked, 0);
    QTest::keyClick(d.list, Qt::Key_A);
    QTest::keyClick(d.list, Qt::Key_Return);
    // One for the letter and one for Return; Down carries no text and added nothing.
    EXPECT_EQ(d.picked, 2);
}

TEST(KeyMap, ASharingGridPassesF2ToTheDialogInsteadOfEditing) {
    Probe d(false);
    shown(d);
    QTest::keyClick(d.own, Qt::Key_F2);
    // The edit in the unshared grid used up F2, so the 1 expected below comes from the shared grid
    // alone.
    EXPECT_EQ(d.saved, 0);
    EXPECT_TRUE(d.own->editing()) << "a grid that does not share edits on F2";
    QTest::keyClick(d.shared, Qt::Key_F2);
    EXPECT_EQ(d.saved, 1);
    EXPECT_FALSE(d.shared->editing());
}

TEST(KeyMap, WithoutNoDefaultButtonEnterStillPressesIt) {
    Probe d(true);
    shown(d);
    QTest::keyClick(d.other, Qt::Key_Return);
    EXPECT_EQ(d.okClicks, 1);
    QTest::keyClick(d.search, Qt::Key_Return);
    // The count stays at 1 from the press in the other box, while searched goes from 0 to 1.
    EXPECT_EQ(d.okClicks, 1) << "the search box's Enter is its own";
    EXPECT_EQ(d.searched, 1);
}

} // namespace
