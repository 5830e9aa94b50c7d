/*
 * The tests drive the holiday dialog through its boxes, buttons and keys, then compare three
 * things: the rows in the Holiday table, the rows in the grid, and the messages the dialog raised.
 * A typical test puts rows in the table first, opens the dialog and waits for its list, fills the
 * date and name boxes, triggers a save or delete, and checks the result. The order matters,
 * because the dialog works from the list it read on opening; several tests change the table after
 * that to see how it copes. Rights come from AdminView rows and two globals, so these have to be
 * set before the dialog is built.
 */
#include "EventWaits.h"
#include "MessageCapture.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "office/HolidayStore.h"
#include "office/ui/dlgHoliday.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

class HolidayTest : public DbTest {
protected:
    MessageCapture msgs;
    // Today is fixed at 2026-02-03, the date the tests expect in the date box of a new dialog and
    // again after F3.
    FixedClock clock{QDateTime(QDate(2026, 2, 3), QTime(9, 0))};

    void SetUp() override {
        DbTest::SetUp();
        // Rows must not carry over between tests, since the checks compare the whole table and not
        // just the rows a test wrote.
        shopSql(QStringLiteral("DELETE FROM Holiday"));
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        // The user code is a global that outlives the fixture, so it is reset here and again in
        // TearDown; otherwise a user set by actAs would still be in force in the next test.
        gAdminCd = 0;
    }
    void TearDown() override {
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // A user whose rights on the holidays are the flags read, read-sum, insert, update, delete, print.
    void actAs(int adminCd, const char* flags) {
        // One character per right, by position: "111010" gives read, read-sum, insert and delete,
        // and withholds update (index 3) and print (index 5). A string shorter than six would bind
        // empty text for the missing rights.
        const QString f = QString::fromLatin1(flags);
        shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                               "IsDelete, IsPrint) VALUES (?, 'E0002', ?, ?, ?, ?, ?, ?)"),
                {adminCd, f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1), f.mid(5, 1)});
        // LoadAdminView takes no argument, so the globals and the AdminView row are both in place
        // before it is called, and the connection is open around it.
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("이사용");
        // ASSERT macros need a function returning void, and on failure they leave only this
        // helper, not the test that called it.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static void shown(dlgHoliday& d) {
        d.show();
        // The list is read by a call the showing queues: it has run once the queue has passed.
        ASSERT_TRUE(QueuePassed());
    }
    // Gives one "date name" string per grid row, the same form stored() uses, so the two lists can
    // be compared directly. Rows and columns count from 1 here: column 1 is the date, column 2 the
    // name.
    static QStringList listed(dlgHoliday& d) {
        QStringList out;
        for (int row = 1; row <= d.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(d.grid(), 1, row) + QLatin1Char(' ') + GetCellText(d.grid(), 2, row);
        return out;
    }
    static QStringList stored() {
        QStringList out;
        // Sorted by date so that the expected lists don't depend on the order of insertion; dates
        // written year first sort the same as text or as dates.
        QSqlQuery q = shopSql(QStringLiteral("SELECT HolidayDt, HolidayNm FROM Holiday ORDER BY HolidayDt"));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return out;
    }
    // What the messages said, for a failure's report.
    std::string said() const {
        QStringList texts;
        for (const MsgRequest& m : msgs.shown())
            texts << m.text;
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // Fills the boxes without saving. The widgets are found by object name, so a rename in the
    // dialog has to be repeated here and in the tests that look them up themselves.
    static void pick(dlgHoliday& d, const QDate& day, const QString& name) {
        d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->setDate(day);
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->setText(name);
    }
};

// May is saved before March, yet the list must show March first, so the order has to come from the
// date and not from the order of saving.
TEST_F(HolidayTest, SavesNewDatesInDateOrderAndRenamesAListedOne) {
    dlgHoliday d;
    shown(d);
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), QDate(2026, 2, 3));
    // The blanks around the name must be gone after saving, as the list check below shows; the
    // blank inside "어린이 날" further on must stay.
    pick(d, QDate(2026, 5, 5), QStringLiteral("  어린이날 "));
    // Button 0 saves; button 3, used in later tests, deletes.
    d.BtnFunc_Click(0);
    // Enter in the name box saves too.
    pick(d, QDate(2026, 3, 1), QStringLiteral("삼일절"));
    QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate")), Qt::Key_Return);
    EXPECT_EQ(listed(d), (QStringList{QStringLiteral("2026-03-01 삼일절"), QStringLiteral("2026-05-05 어린이날")}));
    // A listed date saved under another name is renamed; F2 saves.
    pick(d, QDate(2026, 5, 5), QStringLiteral("어린이 날"));
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-03-01 삼일절"), QStringLiteral("2026-05-05 어린이 날")}));
    EXPECT_EQ(listed(d), stored());
    // The boxes keep what was typed, and nothing was said.
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text(), QStringLiteral("어린이 날"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(HolidayTest, NamesAreStoredAsTypedAndAMissingOneIsSaid) {
    const QString missing = QStringLiteral("내용은(는) 필수항목입니다. 반드시 입력하여 주십시오.");
    // Each case gives the name typed, the rows expected afterwards and the message expected, where
    // an empty message means none. Three blanks count as a missing name just as a null string
    // does, while quotes and SQL text must be stored character for character.
    const struct {
        QString name;
        QStringList after;
        QString said;
    } cases[] = {
        {QStringLiteral("   "), {}, missing},
        {QString(), {}, missing},
        {QStringLiteral("''"), {QStringLiteral("2026-02-17 ''")}, {}},
        {QStringLiteral("설날'); DELETE FROM Holiday; --"), {QStringLiteral("2026-02-17 설날'); DELETE FROM Holiday; --")},
         {}},
    };
    for (const auto& c : cases) {
        shopSql(QStringLiteral("DELETE FROM Holiday"));
        msgs.clear();
        // A new dialog for each case, built after the table is emptied, so its list starts empty
        // and the save is of a new date.
        dlgHoliday d;
        shown(d);
        pick(d, QDate(2026, 2, 17), c.name);
        d.BtnFunc_Click(0);
        EXPECT_EQ(stored(), c.after) << c.name.toStdString();
        EXPECT_EQ(listed(d), c.after) << c.name.toStdString();
        if (c.said.isEmpty()) {
            EXPECT_EQ(msgs.count(), 0) << c.name.toStdString();
        } else {
            // Stops here unless there is exactly one message, so that last() below has something
            // to return.
            ASSERT_EQ(msgs.count(), 1) << c.name.toStdString();
            EXPECT_EQ(msgs.last().text, c.said);
            // The date stays as picked; only the name box is asked for.
            EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), QDate(2026, 2, 17));
            EXPECT_EQ(QApplication::focusWidget(), d.findChild<QLineEdit*>(QStringLiteral("txtUpdate")));
        }
    }
}

// The date identifies a holiday: changing it in the boxes and saving adds a second row with the
// same name instead of moving the clicked one. 2026-09-24 stays and 2026-09-25 joins it, making
// three rows with 2026-10-03.
TEST_F(HolidayTest, ARowClickedAndMovedAddsTheNewDateAndKeepsTheOld) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-09-24', '추석'), ('2026-10-03', '개천절')"));
    dlgHoliday d;
    shown(d);
    // Takes the grid's row number, counted from 1, so this is the earliest date.
    d.fpSpread_Click(1);
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), QDate(2026, 9, 24));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text(), QStringLiteral("추석"));
    d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->setDate(QDate(2026, 9, 25));
    d.BtnFunc_Click(0);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-09-24 추석"), QStringLiteral("2026-09-25 추석"),
                                     QStringLiteral("2026-10-03 개천절")}));
    // "신규" (F3) goes back to today with an empty name and writes nothing.
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), QDate(2026, 2, 3));
    EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text().isEmpty());
    EXPECT_EQ(stored().size(), 3);
}

// The boxes, not the active row, decide what is deleted. The cases leave the two in agreement or
// at odds, and check the question's text as well as the rows that remain.
TEST_F(HolidayTest, DeleteAsksForTheDateTheBoxesShowAndRemovesThatOne) {
    enum class Step { ClickFirst, CtrlEnd, PickFirst, PickUnlisted };
    const QString yearEnd = QStringLiteral("2027-12-27 대체공휴일");
    const QString newYear = QStringLiteral("2026-01-01 신정");
    const struct {
        const char* what;
        std::vector<Step> steps;
        MsgAnswer answer;
        QString asked; // the question's text, or the refusal's
        QStringList after;
    } cases[] = {
        {"a row clicked, then the last reached by Ctrl+End",
         {Step::ClickFirst, Step::CtrlEnd},
         MsgAnswer::Yes,
         QStringLiteral("삭제확인 : 2027-12-27 대체공휴일을(를) 공휴일에서 삭제하시겠습니까.?"),
         {newYear}},
        {"the last row active, the first date typed into the boxes",
         {Step::CtrlEnd, Step::PickFirst},
         MsgAnswer::Yes,
         QStringLiteral("삭제확인 : 2026-01-01 신정을(를) 공휴일에서 삭제하시겠습니까.?"),
         {yearEnd}},
        {"a clicked row, the question answered No",
         {Step::ClickFirst},
         MsgAnswer::No,
         QStringLiteral("삭제확인 : 2026-01-01 신정을(를) 공휴일에서 삭제하시겠습니까.?"),
         {newYear, yearEnd}},
        {"a date that is not listed",
         {Step::ClickFirst, Step::PickUnlisted},
         MsgAnswer::Ok,
         QStringLiteral("삭제확인 : 2026-03-01은(는) 등록된 공휴일이 아닙니다. 삭제하실 공휴일을 목록에서 선택하여 "
                        "주십시오."),
         {newYear, yearEnd}},
    };
    for (const auto& c : cases) {
        shopSql(QStringLiteral("DELETE FROM Holiday"));
        shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-01-01', '신정'), ('2027-12-27', '대체공휴일')"));
        msgs.clear();
        dlgHoliday d;
        shown(d);
        auto* box = d.findChild<QDateEdit*>(QStringLiteral("DTPicker"));
        for (Step step : c.steps) {
            switch (step) {
            case Step::ClickFirst:
                // A real click at the middle of the first cell. The model counts from 0, so index
                // (0, 0) is the grid's row 1, and visualRect gives viewport coordinates, which is
                // why the click goes to the viewport.
                QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {},
                                  d.grid()->visualRect(d.grid()->model()->index(0, 0)).center());
                break;
            case Step::CtrlEnd:
                d.grid()->setFocus();
                // Moves to the last row, 2027-12-27, by key alone, so the boxes have to follow the
                // keyboard as well as the mouse.
                QTest::keyClick(d.grid(), Qt::Key_End, Qt::ControlModifier);
                break;
            case Step::PickFirst:
                // Only the date is set, with the last row's name last shown in the boxes; the
                // question must still name 신정, which belongs to the date picked.
                box->setDate(QDate(2026, 1, 1));
                break;
            case Step::PickUnlisted:
                box->setDate(QDate(2026, 3, 1));
                break;
            }
        }
        // Set before the key press, because keyClick returns only after the dialog has handled the
        // key, question included.
        msgs.answer(c.answer);
        QTest::keyClick(&d, Qt::Key_F4);
        // One message in every case: after a Yes the row goes without a further notice, and an
        // unlisted date is refused without a question.
        ASSERT_EQ(msgs.count(), 1) << c.what << said();
        EXPECT_EQ(msgs.last().text, c.asked) << c.what;
        EXPECT_EQ(stored(), c.after) << c.what;
        EXPECT_EQ(listed(d), c.after) << c.what;
    }
}

TEST_F(HolidayTest, TheRowReachedByKeyIsTheRowTheBoxesShow) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-03-01', '삼일절'), ('2026-05-05', '어린이날'), "
                           "('2026-06-06', '현충일')"));
    dlgHoliday d;
    shown(d);
    d.grid()->setFocus();
    // The moves build on each other: Ctrl+End reaches row 3, Up goes from there to row 2, and
    // Ctrl+Home returns to row 1.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QDate date;
        QString name;
    } moves[] = {
        {Qt::Key_End, Qt::ControlModifier, QDate(2026, 6, 6), QStringLiteral("현충일")},
        {Qt::Key_Up, Qt::NoModifier, QDate(2026, 5, 5), QStringLiteral("어린이날")},
        {Qt::Key_Home, Qt::ControlModifier, QDate(2026, 3, 1), QStringLiteral("삼일절")},
    };
    for (const auto& m : moves) {
        QTest::keyClick(d.grid(), m.key, m.mods);
        EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), m.date);
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text(), m.name);
        // Both columns fit, so no move scrolls the dates' years out of sight.
        EXPECT_EQ(d.grid()->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(d.grid()->columnViewportPosition(0), 0);
    }
    // A saved date stays the active row, so a key moves on from it.
    pick(d, QDate(2026, 5, 5), QStringLiteral("어린이 날"));
    d.BtnFunc_Click(0);
    // The last key left row 1 active, so it is the save of 2026-05-05 that brought the active row
    // to 2.
    EXPECT_EQ(d.grid()->activeRow(), 2);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(HolidayTest, TheNameTakesFortyBytesOfTheKoreanCodePage) {
    dlgHoliday d;
    shown(d);
    auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"));
    box->setFocus();
    // Twenty-one syllables at two bytes each make 42 bytes, so the last one must be turned away
    // and the first 20, exactly 40 bytes, kept.
    const QString syllables = QStringLiteral("가나다라마바사아자차카타파하거너더러머버서");
    TypeText(box, syllables);
    EXPECT_EQ(box->text(), syllables.left(20));
    box->clear();
    // Latin letters take one byte each, so here 40 characters fit and the 41st is dropped. A limit
    // counted in characters could not satisfy both checks.
    TypeText(box, QString(41, QLatin1Char('a')));
    EXPECT_EQ(box->text(), QString(40, QLatin1Char('a')));
}

TEST_F(HolidayTest, TheRightsGovernListingSavingAndDeleting) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-12-25', '성탄절')"));
    actAs(8, "111010"); // reads, may not update, may delete
    {
        dlgHoliday d;
        shown(d);
        EXPECT_EQ(listed(d), QStringList{QStringLiteral("2026-12-25 성탄절")});
        EXPECT_EQ(msgs.count(), 0);
        pick(d, QDate(2026, 1, 1), QStringLiteral("신정"));
        // The date is new and the insert flag is on, yet the save is refused with one message:
        // without the update right nothing is written.
        d.BtnFunc_Click(0);
        EXPECT_EQ(msgs.count(), 1);
        EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-12-25 성탄절")});
    }
    msgs.clear();
    // Removes the first user's rights, leaving the row added next as the only one in the table.
    shopSql(QStringLiteral("DELETE FROM AdminView"));
    actAs(9, "011111"); // no read right
    dlgHoliday d;
    shown(d);
    // The message comes from opening the dialog, before any button is pressed, and the list stays
    // empty although the table holds a row.
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 0);
    d.BtnFunc_Click(3); // nothing listed: nothing deleted
    EXPECT_EQ(stored().size(), 1);
}

// Another desk changes the same date after this desk has read its list. The write here must be
// refused, the other desk's row must survive, and a second attempt must succeed once the dialog
// shows that row.
TEST_F(HolidayTest, AWriteOverWhatAnotherDeskStoredSinceTheListIsRefused) {
    enum class Act { Save, Delete };
    // Only the start of the message, so it is compared with startsWith.
    const QString refused = QStringLiteral(
        "수정확인 : 이 창을 연 뒤에 다른 곳에서 이 자료를 수정하였습니다. 다른 곳에서 저장한 내용을 덮어쓰지 않도록 "
        "저장하지 않았습니다.");
    const struct {
        const char* what;
        QString before;   // the row this desk lists ('' none)
        QString other;    // what the other desk writes meanwhile
        Act act;
        QString stored;   // the row after the refusal
    } cases[] = {
        {"renamed at both desks", QStringLiteral("INSERT INTO Holiday VALUES ('2026-05-24', '석가탄신일')"),
         QStringLiteral("UPDATE Holiday SET HolidayNm = '부처님 오신 날' WHERE HolidayDt = '2026-05-24'"), Act::Save,
         QStringLiteral("2026-05-24 부처님 오신 날")},
        {"added at both desks", {},
         QStringLiteral("INSERT INTO Holiday VALUES ('2026-05-24', '부처님 오신 날')"), Act::Save,
         QStringLiteral("2026-05-24 부처님 오신 날")},
        {"renamed there, deleted here", QStringLiteral("INSERT INTO Holiday VALUES ('2026-05-24', '석가탄신일')"),
         QStringLiteral("UPDATE Holiday SET HolidayNm = '부처님 오신 날' WHERE HolidayDt = '2026-05-24'"), Act::Delete,
         QStringLiteral("2026-05-24 부처님 오신 날")},
    };
    for (const auto& c : cases) {
        shopSql(QStringLiteral("DELETE FROM Holiday"));
        // The case added at both desks starts from an empty table, so this desk believes the date
        // is new.
        if (!c.before.isEmpty())
            shopSql(c.before);
        msgs.clear();
        dlgHoliday d;
        shown(d);
        pick(d, QDate(2026, 5, 24), QStringLiteral("석가탄신일 (음력 4.8)"));
        {
            // The other desk writes and holds its transaction; this desk's write waits for it.
            SecondDesk desk(shopDb(), {{c.other, {}}}, SecondDesk::Then::Commit);
            // Every question is answered Yes: the delete's, and the offer to show the stored row.
            d.BtnFunc_Click(c.act == Act::Save ? 0 : 3);
            // The other desk is finished before its error and its sighting of a waiting write are
            // read, and before the table is checked.
            desk.finish();
            EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
            // Proves that the two writes overlapped, so the case covers waiting on an open
            // transaction and not just one write after another.
            EXPECT_TRUE(desk.sawWaiter()) << c.what;
        }
        EXPECT_EQ(stored(), QStringList{c.stored}) << c.what;
        // The delete case raises its question before the refusal, so the number of messages
        // differs between cases and only the last one is compared.
        ASSERT_FALSE(msgs.shown().isEmpty()) << c.what;
        EXPECT_TRUE(msgs.last().text.startsWith(refused)) << c.what << msgs.last().text.toStdString();
        // Asked to, the dialog shows the stored row; saved now, the name is this desk's.
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text(), QStringLiteral("부처님 오신 날"))
            << c.what;
        EXPECT_EQ(listed(d), stored()) << c.what;
        pick(d, QDate(2026, 5, 24), QStringLiteral("석가탄신일"));
        msgs.clear();
        // The same dialog saves again. It now knows the other desk's row, so nothing conflicts and
        // the write passes without a message.
        d.BtnFunc_Click(0);
        EXPECT_EQ(msgs.count(), 0) << c.what;
        EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-05-24 석가탄신일")}) << c.what;
    }
}

TEST_F(HolidayTest, ADateDeletedElsewhereIsSaidAndSavedAgainAsNew) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-10-09', '한글날')"));
    dlgHoliday d;
    shown(d);
    d.fpSpread_Click(1);
    // Removes the row behind the open dialog, whose list still shows it.
    shopSql(QStringLiteral("DELETE FROM Holiday"));
    d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->setText(QStringLiteral("한글 날"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1) << said();
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("다른 곳에서 이미 삭제되었을 수 있으니")));
    EXPECT_TRUE(stored().isEmpty());
    // The refusal also refreshes the list, so the vanished date is no longer shown.
    EXPECT_TRUE(listed(d).isEmpty());
    // The boxes still hold 2026-10-09 and the new name. With the date no longer listed, the same
    // button now inserts it as a new holiday.
    d.BtnFunc_Click(0);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-10-09 한글 날")});
}

} // namespace
