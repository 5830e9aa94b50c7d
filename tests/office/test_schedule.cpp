/*
 * Checks how schedule entries are entered, changed and read back, from the date rule for monthly
 * entries up to the dialog and the DaysMonth table. Tests fill a dlgUpdateMonth through child
 * widgets found by object name, call BtnFunc_Click(0) to save, then compare the table's rows, the
 * captured message, the dialog's result and the refresh calls. Built with true the dialog makes a
 * new entry; built with false it edits the one that Sp_GetMonth loads. The fixture holds the clock
 * at May 1, 2024 and signs in user 5, who becomes the author of new rows.
 */
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "office/ScheduleRules.h"
#include "office/ScheduleStore.h"
#include "office/ui/dlgUpdateMonth.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

namespace {

const QColor kFocus(255, 224, 192);

TEST(ScheduleRules, MonthlyDatesStepWholeMonthsFromTheFirstAndStopAtTheEnd) {
    // Each date is counted from the first, not from the one before. January 31 plus one month is
    // cut to February 29, and plus two is March 31 again, where stepping on from February would
    // give March 29. The next date, April 30, lies past an end of April 1 and is dropped.
    const struct {
        QDate first, end;
        QList<QDate> want;
    } cases[] = {
        {QDate(2024, 1, 31), QDate(2024, 4, 1), {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)}},
        {QDate(2024, 1, 31), QDate(2024, 4, 30),
         {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30)}},
        {QDate(2023, 11, 30), QDate(2024, 3, 1), {QDate(2023, 11, 30), QDate(2023, 12, 30), QDate(2024, 1, 30), QDate(2024, 2, 29)}},
        // Within one month the first date is the entry, whatever day the end names.
        {QDate(2024, 5, 20), QDate(2024, 5, 10), {QDate(2024, 5, 20)}},
        {QDate(2024, 5, 10), QDate(2024, 4, 30), {}},
    };
    // The rule and the dialog differ on an end earlier in the same month: here May 20 to May 10
    // yields May 20, while the dialog refuses that pair and writes nothing.
    for (const auto& c : cases)
        EXPECT_EQ(Schedule::MonthlyDates(c.first, c.end), c.want) << c.first.toString().toStdString();
}

class ScheduleDialogTest : public DbTest {
protected:
    MessageCapture msgs;
    // As a member the clock is in place before a test builds its dialog, so the proposed dates are
    // fixed: a new entry whose date is left alone is stored under 2024-05-01.
    FixedClock clock{QDateTime(QDate(2024, 5, 1), QTime(9, 30))};

    void SetUp() override {
        DbTest::SetUp();
        // Stored as the author of a new entry, hence the 5 that ends the expected rows.
        gAdminCd = 5;
    }
    void TearDown() override {
        gAdminCd = 0;
        DbTest::TearDown();
    }
    template <class T>
    static T* at(QWidget& d, const QString& name) {
        // The type counts as well as the name, so a widget of another class is reported as
        // missing. EXPECT is used because ASSERT cannot leave a function that returns a value.
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Boxes 1, 2 and 3 are subject, content and result. A result left out is empty, which the
    // dialog stores as NULL.
    static void fill(dlgUpdateMonth& d, const QString& subject, const QString& content, const QString& result = {}) {
        at<QLineEdit>(d, QStringLiteral("txtUpdate_1"))->setText(subject);
        at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_2"))->setPlainText(content);
        at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_3"))->setPlainText(result);
    }
    // Writes past the dialog, so a test chooses the author and the values freely, and returns the
    // new MonthID for Sp_GetMonth. A result not given goes in as NULL.
    int addRow(const QString& dt, const QString& type, const QString& subject, int admin, const QString& time = "10:00",
               const QVariant& result = QVariant()) {
        return shopScalar(QStringLiteral("INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, "
                                         "MResult, KnewType, AdminCd) VALUES (?, ?, ?, ?, '내용', ?, '1', ?) "
                                         "RETURNING MonthID"),
                          {dt, time, type, subject, result, admin})
            .toInt();
    }
    // "date|type|subject|result|author" of every row, by date.
    QStringList rows() {
        QStringList out;
        // coalesce keeps NULL apart from an empty text; once joined into a line the two would look
        // alike.
        QSqlQuery q = shopSql(QStringLiteral("SELECT MonthDt, MonthType, SubJect, coalesce(MResult, '<null>'), AdminCd "
                                             "FROM DaysMonth ORDER BY MonthDt, MonthID"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    // Reads as the user passed in, not as gAdminCd, so one test can compare what an author and a
    // colleague see on the same day.
    QList<ScheduleRow> visible(const QString& day, int adminCd) {
        QList<ScheduleRow> out;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadScheduleRows(day, false, adminCd, &out));
        CloseDB();
        return out;
    }
};

TEST_F(ScheduleDialogTest, ANewMonthlyEntryWritesOneRowPerMonthUpToItsEnd) {
    const struct {
        QDate first, end;   // an invalid end: the one the dialog proposes is kept
        QStringList dates;  // empty: refused with the end's box named, nothing written, the dialog stays
    } cases[] = {
        {QDate(2024, 1, 31), QDate(2024, 4, 1), {"2024-01-31", "2024-02-29", "2024-03-31"}},
        // A start after today moves the proposed end along with it.
        {QDate(2024, 6, 15), QDate(), {"2024-06-15"}},
        {QDate(2024, 5, 20), QDate(2024, 5, 20), {"2024-05-20"}},
        // An end before the start, in its month or an earlier one.
        {QDate(2024, 5, 20), QDate(2024, 5, 10), {}},
        {QDate(2024, 5, 10), QDate(2024, 4, 30), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toString().toStdString());
        // The cases share one table and one message capture; without this the rows and the message
        // count of one would spill into the next.
        shopSql(QStringLiteral("DELETE FROM DaysMonth"));
        msgs.clear();
        dlgUpdateMonth d(true);
        int refreshed = 0;
        d.setRefresh([&] { ++refreshed; });
        auto* panel = at<QFrame>(d, QStringLiteral("PlMonth"));
        auto* end = at<QDateEdit>(d, QStringLiteral("DTPMonthDt_2"));
        // isHidden and not isVisible, because the dialog is never shown here, and a child of an
        // unshown window is not visible whatever its own state.
        EXPECT_TRUE(panel->isHidden());
        at<QDateEdit>(d, QStringLiteral("DTPMonthDt_0"))->setDate(c.first);
        // Moving the start past the proposed end has to pull that end along. A start of June 15
        // must leave an end no earlier than June 15, which lets the case without an end of its own
        // save its row.
        EXPECT_GE(end->date(), c.first);
        at<QRadioButton>(d, QStringLiteral("OptType_2"))->click();
        EXPECT_FALSE(panel->isHidden());
        if (c.end.isValid())
            end->setDate(c.end);
        fill(d, QStringLiteral("월말 정산"), QStringLiteral("지점별 매출 마감"));
        d.BtnFunc_Click(0);
        QStringList want;
        // Type 2 is the monthly option and the result was left empty.
        for (const QString& dt : c.dates)
            want << dt + QStringLiteral("|2|월말 정산|<null>|5");
        EXPECT_EQ(rows(), want);
        ASSERT_EQ(msgs.count(), 1);
        if (c.dates.isEmpty()) {
            EXPECT_EQ(msgs.last().title, QStringLiteral("월간일정 기한"));
            EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("월간일정 기한 : ")));
            // Rejected is 0, which is also the result of a QDialog that has not been closed, so
            // this says that the dialog never accepted.
            EXPECT_EQ(d.result(), int(QDialog::Rejected));
            EXPECT_EQ(refreshed, 0);
            EXPECT_EQ(end->date(), c.end); // the typed end stays for the correction
            continue;
        }
        // The message names the last date written, not the end that was typed: for January 31 to
        // April 1 that is 2024-03-31.
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 ") + c.dates.last() +
                                        QStringLiteral("에 대한 일정을 등록 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("일정 등록완료"));
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        // One refresh for the whole save, even where it wrote three rows.
        EXPECT_EQ(refreshed, 1);
    }
}

TEST_F(ScheduleDialogTest, AFailureOnTheThirdMonthLeavesNoMonthWritten) {
    // The trigger refuses March 31 alone and lets January 31 and February 29 through. The empty
    // table afterwards shows that the months of an entry are written together or not at all.
    shopSql(QStringLiteral("CREATE FUNCTION fail_march() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.MonthDt = '2024-03-31' THEN RAISE EXCEPTION 'no space left'; END IF; RETURN NEW; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER fail_march BEFORE INSERT ON DaysMonth FOR EACH ROW EXECUTE FUNCTION fail_march()"));
    dlgUpdateMonth d(true);
    int refreshed = 0;
    d.setRefresh([&] { ++refreshed; });
    at<QDateEdit>(d, QStringLiteral("DTPMonthDt_0"))->setDate(QDate(2024, 1, 31));
    at<QRadioButton>(d, QStringLiteral("OptType_2"))->click();
    at<QDateEdit>(d, QStringLiteral("DTPMonthDt_2"))->setDate(QDate(2024, 4, 1));
    fill(d, QStringLiteral("월말 정산"), QStringLiteral("마감"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(rows(), QStringList());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("no space left")));
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(refreshed, 0);
    // The typed text is kept and the busy flag is down again, so the same dialog can save a second
    // time.
    EXPECT_EQ(at<QLineEdit>(d, QStringLiteral("txtUpdate_1"))->text(), QStringLiteral("월말 정산"));
    EXPECT_FALSE(gBusy);
    // Saved again once the server takes it, every month is written once.
    shopSql(QStringLiteral("DROP TRIGGER fail_march ON DaysMonth"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(ScheduleDialogTest, AnEditChangesItsRowOnlyAndKeepsItsAuthor) {
    const int jan = addRow(QStringLiteral("2024-01-31"), QStringLiteral("2"), QStringLiteral("월말 정산"), 5);
    const int feb = addRow(QStringLiteral("2024-02-29"), QStringLiteral("2"), QStringLiteral("월말 정산"), 5,
                           QStringLiteral("10:00"), QStringLiteral("완료"));
    addRow(QStringLiteral("2024-03-31"), QStringLiteral("2"), QStringLiteral("월말 정산"), 5);
    // The rows belong to user 5 and from here on user 7 works, so an edit that stored the
    // signed-in user as author would show a 7.
    gAdminCd = 7;
    {
        dlgUpdateMonth d(false);
        ASSERT_TRUE(d.Sp_GetMonth(feb));
        // An edit says so in its captions; a new entry's dialog says 등록.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("스케줄관리 - 일정 수정"));
        EXPECT_TRUE(at<QLabel>(d, QStringLiteral("PLTitle"))->text().startsWith(QStringLiteral("■ 업무스케줄 수정")));
        dlgUpdateMonth fresh(true);
        EXPECT_EQ(fresh.windowTitle(), QStringLiteral("스케줄관리"));
        EXPECT_TRUE(at<QLabel>(fresh, QStringLiteral("PLTitle"))->text().startsWith(QStringLiteral("■ 업무스케줄 등록")));
        EXPECT_TRUE(at<QRadioButton>(d, QStringLiteral("OptType_2"))->isChecked());
        // An edit concerns one row, so the end date stays hidden although the entry is a monthly
        // one.
        EXPECT_TRUE(at<QFrame>(d, QStringLiteral("PlMonth"))->isHidden());
        EXPECT_EQ(at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_3"))->toPlainText(), QStringLiteral("완료"));
        EXPECT_EQ(at<QDateEdit>(d, QStringLiteral("DTPMonthDt_0"))->date(), QDate(2024, 2, 29));
        at<QLineEdit>(d, QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("2월 정산"));
        // A cleared result has to become NULL and not an empty text; rows() tells the two apart.
        at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_3"))->clear();
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 2024-02-29에 대한 일정을 수정 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("일정 수정완료"));
    }
    // The neighbours share type, author and the old subject with the edited row and still keep
    // their values, so the save must go by the row's own MonthID.
    EXPECT_EQ(rows(), (QStringList{"2024-01-31|2|월말 정산|<null>|5", "2024-02-29|2|2월 정산|<null>|5",
                                   "2024-03-31|2|월말 정산|<null>|5"}));
    dlgUpdateMonth again(false);
    ASSERT_TRUE(again.Sp_GetMonth(feb));
    EXPECT_EQ(at<QPlainTextEdit>(again, QStringLiteral("txtUpdate_3"))->toPlainText(), QString());

    // A shared entry made personal by another user stays its author's and leaves the others' lists.
    const int shared = addRow(QStringLiteral("2024-05-02"), QStringLiteral("0"), QStringLiteral("차량 점검"), 5);
    EXPECT_EQ(visible(QStringLiteral("2024-05-02"), 7).size(), 1);
    {
        dlgUpdateMonth d(false);
        ASSERT_TRUE(d.Sp_GetMonth(shared));
        at<QRadioButton>(d, QStringLiteral("OptType_1"))->click();
        d.BtnFunc_Click(0);
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT MonthType || '/' || AdminCd FROM DaysMonth WHERE MonthID = ?"), {shared})
                  .toString(),
              QStringLiteral("1/5"));
    EXPECT_TRUE(visible(QStringLiteral("2024-05-02"), 7).isEmpty());
    EXPECT_EQ(visible(QStringLiteral("2024-05-02"), 5).size(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM DaysMonth WHERE MonthID = ?"), {jan}).toInt(), 5);
}

TEST_F(ScheduleDialogTest, RequiredFieldsAndWhatTheBoxesTake) {
    {
        dlgUpdateMonth d(true);
        // Blanks do not count as input: a subject of three spaces is refused, and so is a content
        // of nothing but blank lines. The message's title names the field.
        fill(d, QStringLiteral("   "), QStringLiteral("내용"));
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("제목은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("제목"));
        fill(d, QStringLiteral("제목"), QStringLiteral("\n  \n"));
        d.BtnFunc_Click(0);
        EXPECT_EQ(msgs.last().title, QStringLiteral("내용"));
        EXPECT_EQ(rows(), QStringList());
    }
    // Quotes and line breaks go in and come back as typed; a content of exactly 255 bytes, its line
    // break counted as stored (CR LF), is taken whole and a further character is not.
    dlgUpdateMonth d(true);
    d.show();
    auto* subject = at<QLineEdit>(d, QStringLiteral("txtUpdate_1"));
    auto* content = at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_2"));
    subject->setFocus();
    // Typed key by key, because the limit works on input: of 26 syllables the last is turned away
    // and the first 25 stay.
    TypeText(subject, QString(26, QChar(u'가')));
    EXPECT_EQ(subject->text(), QString(25, QChar(u'가')));
    // A Hangul syllable counts two bytes, so 120 of them make 240; the line break adds 2, the two
    // quotes, the q and the blank 4, and the nine letters 9, together 255. Counting the break as
    // one byte would leave room for the x typed below.
    const QString full = QString(120, QChar(u'나')) + QStringLiteral("\n'q\" ") + QStringLiteral("abcdefghi");
    ASSERT_EQ(Schedule::StoredBytes(full), 255);
    content->setPlainText(full);
    content->setFocus();
    content->moveCursor(QTextCursor::End);
    TypeText(content, QStringLiteral("x"));
    EXPECT_EQ(content->toPlainText(), full);
    // Quotes, a semicolon and a double hyphen would upset a statement pieced together from
    // strings; they have to reach the table character for character.
    subject->setText(QStringLiteral("O'Brien \"견적\" ; --"));
    at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_3"))->setPlainText(QStringLiteral("첫째\n둘째 'x'"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(d.result(), int(QDialog::Accepted));
    QSqlQuery q = shopSql(QStringLiteral("SELECT MonthID, SubJect, MContent, MResult FROM DaysMonth"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("O'Brien \"견적\" ; --"));
    // Line breaks are LF in the box and CR LF in the table, and loading turns them back, so box
    // text and column text must not be compared directly.
    EXPECT_EQ(q.value(2).toString(), QString(full).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("첫째\r\n둘째 'x'"));
    dlgUpdateMonth back(false);
    ASSERT_TRUE(back.Sp_GetMonth(q.value(0).toInt()));
    EXPECT_EQ(at<QPlainTextEdit>(back, QStringLiteral("txtUpdate_2"))->toPlainText(), full);
    EXPECT_EQ(at<QPlainTextEdit>(back, QStringLiteral("txtUpdate_3"))->toPlainText(), QStringLiteral("첫째\n둘째 'x'"));
}

TEST_F(ScheduleDialogTest, StoredValuesTheDialogWouldNotWriteStillLoad) {
    // Goes straight into the table with values the dialog does not write. Type 7 falls to the
    // monthly option, and 25:99, which is no time of day, becomes 00:00 instead of stopping the
    // load. The author is user 3, yet user 5 can load the row by its id.
    const int id = shopScalar(QStringLiteral("INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, "
                                             "KnewType, AdminCd) VALUES ('2024-05-03', '25:99', '7', '이관 자료', 'x', "
                                             "'0', 3) RETURNING MonthID"))
                       .toInt();
    dlgUpdateMonth d(false);
    ASSERT_TRUE(d.Sp_GetMonth(id));
    EXPECT_TRUE(at<QRadioButton>(d, QStringLiteral("OptType_2"))->isChecked());
    EXPECT_TRUE(at<QRadioButton>(d, QStringLiteral("OptAlType_0"))->isChecked());
    EXPECT_EQ(at<QTimeEdit>(d, QStringLiteral("DTPMonthDt_1"))->time(), QTime(0, 0));
    EXPECT_TRUE(at<QFrame>(d, QStringLiteral("PlMonth"))->isHidden());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ScheduleDialogTest, AnEntryGoneOrChangedElsewhereIsNeverReportedSaved) {
    dlgUpdateMonth missing(false);
    // With no such row the load returns false and says so itself, so a caller needs no message of
    // its own.
    EXPECT_FALSE(missing.Sp_GetMonth(999999));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("찾을 수 없습니다")));

    const int id = addRow(QStringLiteral("2024-05-02"), QStringLiteral("0"), QStringLiteral("차량 점검"), 5);
    {
        dlgUpdateMonth d(false);
        int refreshed = 0;
        d.setRefresh([&] { ++refreshed; });
        ASSERT_TRUE(d.Sp_GetMonth(id));
        at<QLineEdit>(d, QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("점검 연기"));
        // Stands for a change made at another desk between load and save. The dialog has to notice
        // that the row no longer holds what it loaded and ask before overwriting it. The answer is
        // set beforehand because the question comes up inside BtnFunc_Click.
        shopSql(QStringLiteral("UPDATE DaysMonth SET SubJect = '다른 책상' WHERE MonthID = ?"), {id});
        msgs.clear();
        msgs.answer(MsgAnswer::No);
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT SubJect FROM DaysMonth WHERE MonthID = ?"), {id}).toString(),
                  QStringLiteral("다른 책상"));
        EXPECT_EQ(refreshed, 0);
        msgs.clear();
    }
    const int other = addRow(QStringLiteral("2024-05-02"), QStringLiteral("0"), QStringLiteral("세차"), 5);
    dlgUpdateMonth d(false);
    int refreshed = 0;
    d.setRefresh([&] { ++refreshed; });
    ASSERT_TRUE(d.Sp_GetMonth(other));
    shopSql(QStringLiteral("DELETE FROM DaysMonth WHERE MonthID = ?"), {other});
    // With the row gone there is nothing left to overwrite, so the user gets the not-found message
    // where the changed row brought a question. The refresh runs although nothing was saved.
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("찾을 수 없습니다")));
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(refreshed, 1); // the calendar shows the day without it
    EXPECT_EQ(at<QLineEdit>(d, QStringLiteral("txtUpdate_1"))->text(), QStringLiteral("세차"));
    EXPECT_EQ(rows(), QStringList{"2024-05-02|0|다른 책상|<null>|5"});
}

TEST_F(ScheduleDialogTest, EnterMovesOnAndTheFocusedBoxTurnsOrange) {
    dlgUpdateMonth d(true);
    d.show();
    // Keyboard focus belongs to the active window; until the dialog is that one, focusWidget does
    // not follow setFocus and the moves below cannot be checked.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* subject = at<QLineEdit>(d, QStringLiteral("txtUpdate_1"));
    auto* content = at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_2"));
    // The last move has to stay last: it leaves the focus in txtUpdate_2, which the checks after
    // the loop rely on.
    const struct {
        const char* from;
        const char* to;
    } moves[] = {{"DTPMonthDt_0", "DTPMonthDt_1"}, {"DTPMonthDt_1", "OptType_0"}, {"OptType_1", "txtUpdate_1"},
                 {"OptAlType_0", "BtnFunc_0"},     {"txtUpdate_1", "txtUpdate_2"}};
    // Saving trims the outer blanks, as the row at the end holds the bare subject. The blank that
    // ends the content shows where the selection stops, since the selected text comes without it.
    subject->setText(QStringLiteral("  회의  "));
    content->setPlainText(QStringLiteral("오전 회의 "));
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from);
        auto* from = at<QWidget>(d, QString::fromLatin1(m.from));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), at<QWidget>(d, QString::fromLatin1(m.to)));
    }
    // The content box took the focus with its text selected; Enter there adds a line at the end.
    EXPECT_EQ(content->textCursor().selectedText(), QStringLiteral("오전 회의"));
    auto colour = [&](const char* name, QPalette::ColorRole role) {
        return at<QWidget>(d, QString::fromLatin1(name))->palette().color(role);
    };
    EXPECT_EQ(colour("txtUpdate_2", QPalette::Base), kFocus);
    EXPECT_EQ(colour("PLtxtBack_2", QPalette::Window), kFocus);
    EXPECT_EQ(colour("txtUpdate_1", QPalette::Base), QColor(Qt::white));
    QTextCursor c = content->textCursor();
    // With the cursor at the very start an ordinary Enter would break the line there. The box adds
    // the break at the end instead and puts the cursor behind it.
    c.setPosition(0);
    content->setTextCursor(c);
    QTest::keyClick(content, Qt::Key_Return);
    EXPECT_EQ(content->toPlainText(), QStringLiteral("오전 회의 \n"));
    EXPECT_EQ(content->textCursor().position(), int(content->toPlainText().size()));

    // The end date shows with the monthly option and hides when its calendar closes.
    auto* panel = at<QFrame>(d, QStringLiteral("PlMonth"));
    at<QRadioButton>(d, QStringLiteral("OptType_2"))->click();
    EXPECT_TRUE(panel->isVisible());
    at<QRadioButton>(d, QStringLiteral("OptType_0"))->click();
    // Choosing another option does not take the end date away; it goes when the calendar below
    // closes.
    EXPECT_TRUE(panel->isVisible());
    // The calendar widget's window is the popup that holds it. Showing and hiding it directly has
    // the effect of a user opening and closing the calendar.
    QWidget* popup = at<QDateEdit>(d, QStringLiteral("DTPMonthDt_2"))->calendarWidget()->window();
    popup->show();
    popup->hide();
    EXPECT_FALSE(panel->isVisible());

    // F2 saves from any box.
    QTest::keyClick(content, Qt::Key_F2);
    // Type 0 comes from the option clicked last, so the monthly choice made in between leaves no
    // trace and a single row is written.
    EXPECT_EQ(rows(), (QStringList{"2024-05-01|0|회의|<null>|5"}));
}

} // namespace
