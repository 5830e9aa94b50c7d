// 전화번호관리 worked offscreen: the search's arguments and what they find (literal "%", "_" and
// quotes too), the summary over every row, the period from two years back, the record dialog's
// openings and its refresh of this list, the delete and its questions, a number another desk
// deleted meanwhile, the hand-off of the mobile numbers, a reversed period, and one window.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "SecondDesk.h"
#include "SmsTestEnv.h"
#include "TestDatabase.h"

#include "comms/SmsFileHandOff.h"
#include "comms/ui/dlgCIDNotCustomlist.h"
#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "comms/NotCustomStore.h"
#include "core/app/OpenForms.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "comms/SmsData.h"
#include "core/grid/SpreadModel.h"
#include "core/db/TypedNull.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "comms/ui/dlgCIDNotCustom.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The delete question and the failure message share this title; the completion message has one of
// its own.
const QString kTitle = QStringLiteral("전화번호 삭제");

// Each test registers numbers in CIDNotCustom with a chosen age, opens dlgCIDNotCustomlist, and
// works it through its handlers, buttons and keys. The results are read from the grid, the two
// summary panels, the captured messages and the table itself. Rows added behind the window's back
// appear only after it reads again, and several tests use this to prove that a refresh took place.
// Answers to questions are queued before the action, since the question is asked inside it.
class CidNotCustomListTest : public DbTest {
protected:
    MessageCapture msgs;

    // The table is emptied so that rows and summary counts are the test's own, and the session
    // globals are set because they outlive a single test.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    // A number registered `daysAgo` days before the server's today, at the given second of it.
    static QString add(const QString& name, const QString& phone, const QString& mobile, const QString& remark,
                       int daysAgo, int second = 0) {
        // The number is registered through the database function, which returns the new code.
        // Empty fields travel as typed NULLs and not as empty strings, so a missing telephone is
        // really missing.
        const QString code = shopScalar(QStringLiteral("SELECT sI_CIDCheckNotCustom(?, NULL, ?, ?, ?, NULL, NULL)"),
                                        {name, phone.isEmpty() ? NullText() : QVariant(phone),
                                         mobile.isEmpty() ? NullText() : QVariant(mobile),
                                         remark.isEmpty() ? NullText() : QVariant(remark)})
                                 .toString();
        // RegDt is overwritten after the insert so that the test decides order and period. It
        // counts from midnight of the server's day: daysAgo 0 with second 60 gives 00:01 today.
        // The casts give the bare parameters a type for the date arithmetic.
        shopSql(QStringLiteral("UPDATE CIDNotCustom SET RegDt = CAST(getdate() AS date) - CAST(? AS integer) + CAST(? AS integer) * interval '1 second' "
                               "WHERE CustNotCd = ?"),
                {daysAgo, second, code});
        return code;
    }
    // A fixed size gives the grid a real viewport, which the mouse clicks need. countRows()
    // follows the load before a test looks at rows or panels.
    static void shown(dlgCIDNotCustomlist& l) {
        l.resize(1100, 640);
        l.show();
        l.Form_Activate();
        l.countRows();
    }
    // Field 0 searches the telephone numbers, 1 the name and 2 the remark. The handler is called
    // directly, and the period boxes stay as they are.
    static void search(dlgCIDNotCustomlist& l, int field, const QString& text) {
        l.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(field);
        l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        l.BtnSerch_Click();
        l.countRows();
    }
    // Reads one column from top to bottom, rows counted from 1; column 1 holds the code and column
    // 2 the name. An empty grid gives an empty list, which is how "found nothing" is compared.
    static QStringList column(dlgCIDNotCustomlist& l, int col) {
        QStringList out;
        for (int r = 1; r <= l.grid()->sheet()->maxRows(); ++r)
            out << GetCellText(l.grid(), col, r);
        return out;
    }
    // Panel 0 holds the count of all numbers, panel 1 the count of those registered today.
    static QString panel(dlgCIDNotCustomlist& l, int i) {
        return l.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Edit and delete work on the active row, so a test has to choose it again whenever a refresh
    // may have moved the rows.
    static void activate(dlgCIDNotCustomlist& l, int row) { l.grid()->setActiveCell(2, row); }
};

// NotCustomListArgs is tested without a window or a query. Its five values are name, number,
// remark, first day and last day; at most one of the first three carries text and the others are
// NULL.
TEST_F(CidNotCustomListTest, TheSearchTextGoesToTheArgumentItsFieldNames) {
    const QDate from(2024, 1, 1), to(2025, 12, 31);
    struct Case {
        int field;
        const char* text;
        QVariantList args;
    };
    // Blanks around the text are cut, so two blanks count as no search at all and give NULL, and "
    // 김민준 " becomes the bare name. The dates travel as eight digits.
    const Case cases[] = {
        {0, "  ", {NullText(), NullText(), NullText(), "20240101", "20251231"}},
        {1, " 김민준 ", {"김민준", NullText(), NullText(), "20240101", "20251231"}},
        {0, "010-1234", {NullText(), "010-1234", NullText(), "20240101", "20251231"}},
        {2, "택배", {NullText(), NullText(), "택배", "20240101", "20251231"}},
    };
    for (const Case& c : cases) {
        const QVariantList args = NotCustomListArgs({QString::fromUtf8(c.text), c.field, from, to});
        // The size is asserted first because the loop below indexes five places.
        ASSERT_EQ(args.size(), 5) << c.text;
        for (int i = 0; i < 5; ++i) {
            // Being null is compared apart from the text: a null QVariant also converts to an
            // empty string, so the text alone could not tell NULL from "".
            EXPECT_EQ(args[i].isNull(), c.args[i].isNull()) << c.text << " argument " << i;
            if (!c.args[i].isNull()) {
                EXPECT_EQ(args[i].toString(), c.args[i].toString()) << c.text << " argument " << i;
            }
        }
    }
}

// 김민준 is the name of one record and part of another's remark, so a search in the wrong column
// returns the wrong person instead of merely nothing.
TEST_F(CidNotCustomListTest, EachFieldFindsItsOwnColumnAndWildcardsAndQuotesStandForThemselves) {
    add(QStringLiteral("김민준"), QStringLiteral("02-123-4567"), QString(), QStringLiteral("택배 기사"), 3);
    // This record alone holds "%", "_" and a quote. Taken as wildcards, the first two would match
    // other names as well.
    add(QStringLiteral("50%할인_점"), QStringLiteral("031-777-8888"), QStringLiteral("010-2222-3333"),
        QStringLiteral("it's 100%"), 2);
    add(QStringLiteral("이서연"), QString(), QStringLiteral("010-9999-0000"), QStringLiteral("김민준 소개"), 1);
    dlgCIDNotCustomlist l;
    shown(l);
    struct Case {
        int field;
        const char* text;
        QStringList names;
    };
    // The digits are compared without hyphens: 02-123-4567 becomes 021234567, which contains
    // 1234567. "%'" finds nothing because the remark has no such pair in a row, though as a
    // pattern it would match the quote in "it's". "abc" leaves no digits, and that must not turn
    // into an empty filter that lists everybody.
    const Case cases[] = {
        {0, "", {"이서연", "50%할인_점", "김민준"}},        // newest first
        {1, "김민준", {"김민준"}},                          // the name, not the remark that names him
        {0, "1234567", {"김민준"}},                         // the phone by its digits
        {0, "0109999", {"이서연"}},                         // in the mobile column too
        {2, "김민준", {"이서연"}},                          // the remark
        {1, "%", {"50%할인_점"}},
        {1, "_", {"50%할인_점"}},
        {2, "'", {"50%할인_점"}},
        {2, "%'", {}},
        {0, "abc", {}},                                      // no digits: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same window serves all the cases, so each search also has to replace what the one
        // before it left in the grid.
        search(l, c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(column(l, 2), c.names);
    }
    EXPECT_EQ(msgs.count(), 0);
}

// 900 days lie beyond two years, so the older number is outside the default period, yet the
// summary still counts it: one row listed, "2개" in the panel.
TEST_F(CidNotCustomListTest, ThePeriodStartsTwoYearsBackAndTheSummaryCountsEveryRow) {
    add(QStringLiteral("오래된 번호"), QStringLiteral("02-111-1111"), QString(), QString(), 900);
    add(QStringLiteral("지난주"), QStringLiteral("02-222-2222"), QString(), QString(), 7);
    dlgCIDNotCustomlist l;
    shown(l);
    const QDate today = OfficeToday();
    // Both ends are compared with the office clock's day, the later end being today and the
    // earlier one the same day two years before.
    EXPECT_EQ(l.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->date(), today.addYears(-2));
    EXPECT_EQ(l.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->date(), today);
    EXPECT_EQ(l.findChild<QComboBox*>(QStringLiteral("CbDays"))->currentText(), QStringLiteral("등록일시"));
    EXPECT_EQ(l.findChild<QTabWidget*>()->tabText(0), QStringLiteral("       전 체       "));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("전화번호관리"));
    EXPECT_EQ(column(l, 2), QStringList{QStringLiteral("지난주")});
    EXPECT_EQ(panel(l, 0), QStringLiteral("전체 전화번호 : 2개"));
    EXPECT_EQ(panel(l, 1), QStringLiteral("금일등록 번호 : 0개"));

    // Registered today through the record dialog's call: the list and the second panel show it;
    // a search that finds nothing still counts every row.
    add(QStringLiteral("오늘"), QStringLiteral("02-333-3333"), QString(), QString(), 0, 60);
    // The row was added directly in the database, so the window learns of it only by searching
    // again.
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(column(l, 2), (QStringList{QStringLiteral("오늘"), QStringLiteral("지난주")}));
    EXPECT_EQ(panel(l, 1), QStringLiteral("금일등록 번호 : 1개"));
    // The search empties the list but not the panels: they count the whole table, here 3 in all
    // and 1 of today, whatever the filter.
    search(l, 1, QStringLiteral("없는 이름"));
    EXPECT_EQ(l.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(panel(l, 0), QStringLiteral("전체 전화번호 : 3개"));
    EXPECT_EQ(panel(l, 1), QStringLiteral("금일등록 번호 : 1개"));
}

// Dividing g by 7 in whole numbers puts up to seven codes on one moment: 994 to 1000 all give 142,
// 993 gives 141. The added microsecond per step makes a position rounded to seconds or
// milliseconds miss or repeat rows where one window ends and the next begins.
TEST_F(CidNotCustomListTest, AThousandRowsReadInWindowsComeInTheirOrderOnce) {
    // Many at one second: the code breaks the tie, and the seek keeps microseconds.
    shopSql(QStringLiteral("INSERT INTO CIDNotCustom (CustNotCd, CustNm, PhoneNo1, RegDt) SELECT "
                           "'CID' || lpad(g::text, 10, '0'), '이름' || g, '02-100-' || lpad(g::text, 4, '0'), "
                           "CAST(getdate() AS date) - 1 + (g / 7) * interval '1.000001 second' "
                           "FROM generate_series(1, 1000) g"));
    dlgCIDNotCustomlist l;
    shown(l);
    ASSERT_EQ(l.grid()->sheet()->maxRows(), 1000);
    // Without this the test would prove little: a window of 1000 rows or more would never have to
    // continue from a last row.
    ASSERT_GT(1000, l.pager()->windowRows());
    const QStringList codes = column(l, 1);
    QStringList expected;
    for (int g = 1000; g >= 1; --g)
        expected << QStringLiteral("CID%1").arg(g, 10, 10, QLatin1Char('0'));
    // Newest first: the later second, then the higher code within it.
    QStringList byOrder = expected;
    // The number after "CID" is divided by 7 exactly as in the insert, and the later moment comes
    // first. Within one moment the texts are compared, which agrees with the numbers because the
    // codes are padded to equal length.
    std::stable_sort(byOrder.begin(), byOrder.end(), [](const QString& a, const QString& b) {
        const int ga = a.mid(3).toInt() / 7, gb = b.mid(3).toInt() / 7;
        return ga != gb ? ga > gb : a > b;
    });
    // Comparing whole lists catches a missing row, a doubled row and a wrong order at once.
    EXPECT_EQ(codes, byOrder);
}

TEST_F(CidNotCustomListTest, NewAndEditOpenTheRecordDialogAndItsSaveRefreshesThisList) {
    dlgCIDNotCustomlist l;
    shown(l);
    QString phoneBox;
    {
        // From an empty list the new number starts empty; its save lists it here.
        DialogScript script([&](QDialog& d) {
            // The cast holds because the button opens this dialog, which the check of opened()
            // confirms below. Box 0 is the name, 2 the telephone and 3 the mobile number.
            auto& dlg = static_cast<dlgCIDNotCustom&>(d);
            phoneBox = dlg.box(2)->text();
            dlg.box(0)->setText(QStringLiteral("박지호"));
            dlg.box(3)->setText(QStringLiteral("010-5555-6666"));
            // The save runs inside the script, while the list's click handler is still waiting for
            // the dialog to close.
            dlg.BtnSave_Click();
            return int(QDialog::Accepted);
        });
        l.findChild<QPushButton*>(QStringLiteral("BtnFunc_0"))->click();
        EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgCIDNotCustom")});
    }
    EXPECT_EQ(phoneBox, QString());
    // No search is made between the save and this check, so the row can only come from the refresh
    // that the record dialog causes.
    l.countRows();
    ASSERT_EQ(column(l, 2), QStringList{QStringLiteral("박지호")});
    // Added behind the window's back and a day old, so after the search it stands in row 2, below
    // the number registered today.
    add(QStringLiteral("김민준"), QStringLiteral("02-123-4567"), QString(), QString(), 1);
    l.BtnSerch_Click();
    l.countRows();
    activate(l, 2);
    {
        DialogScript script([&](QDialog& d) {
            phoneBox = static_cast<dlgCIDNotCustom&>(d).box(2)->text();
            return int(QDialog::Rejected);
        });
        // F2 on the grid edits the active row. The script closes the dialog without saving, so the
        // list stays as it is for the double click.
        QTest::keyClick(l.grid(), Qt::Key_F2);
        EXPECT_EQ(phoneBox, QStringLiteral("02-123-4567")); // the active row's telephone
        // The double click edits the active row.
        const QRect r = l.grid()->visualRect(l.grid()->model()->index(1, 1));
        // Model indexes count from 0, so (1, 1) is the second row, the same one F2 edited. A plain
        // click comes before the double click, as with a real mouse.
        QTest::mouseClick(l.grid()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(l.grid()->viewport(), Qt::LeftButton, {}, r.center());
        // One opening for F2 and one for the double click: the single click before it opens
        // nothing.
        EXPECT_EQ(script.opened().size(), 2);
    }
    EXPECT_EQ(phoneBox, QStringLiteral("02-123-4567"));
    EXPECT_EQ(msgs.count(), 1); // the dialog's own completion message
}

TEST_F(CidNotCustomListTest, TheDeleteAsksWithTheNumberRefreshesAfterNoAndSaysWhenDone) {
    // Two days old, so it stands below the other number; its empty telephone is needed for the
    // last part of the test.
    add(QStringLiteral("번호없음"), QString(), QString(), QString(), 2);
    const QString code = add(QStringLiteral("김민준"), QStringLiteral("02-123-4567"), QString(), QString(), 1);
    dlgCIDNotCustomlist l;
    shown(l);
    activate(l, 1);
    // No: nothing deleted, the list read again (it shows a number registered meanwhile).
    add(QStringLiteral("새 번호"), QStringLiteral("02-999-9999"), QString(), QString(), 0);
    // The answer is queued before the key is pressed, because the question comes up inside the
    // key's handling.
    msgs.answer(MsgAnswer::No);
    QTest::keyClick(l.grid(), Qt::Key_F4);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 02-123-4567을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, kTitle);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Question);
    l.countRows();
    // Three rows can only be seen if the list was read again after the No; without that it would
    // still show two.
    EXPECT_EQ(l.grid()->sheet()->maxRows(), 3);

    msgs.clear();
    // The number registered meanwhile is now in row 1, so 김민준 has moved from row 1 to row 2.
    activate(l, 2);
    // Checked before the click, so that a wrong order stops the test here instead of deleting
    // another record.
    ASSERT_EQ(GetCellText(l.grid(), 1, 2), code);
    // No answer is queued this time: the capture's own reply lets the delete go ahead.
    l.findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->click();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[1].text, QStringLiteral("삭제완료 : 정상적으로 해당 전화번호가 삭제 되었습니다."));
    EXPECT_EQ(msgs.shown()[1].title, QStringLiteral("삭제완료"));
    // The table is asked directly, since a row missing from the grid would not prove that the
    // record is gone.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom WHERE CustNotCd = ?"), {code}).toInt(), 0);
    l.countRows();
    EXPECT_EQ(column(l, 2), (QStringList{QStringLiteral("새 번호"), QStringLiteral("번호없음")}));

    // A row without a number asks without one.
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    // After the delete, row 2 is the record without a telephone. The question then has nothing
    // before its particle, and it is still asked.
    activate(l, 2);
    l.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 을(를) 삭제하시겠습니까.?"));
    // A delete that was refused must leave the busy flag cleared just like one that was carried
    // out.
    EXPECT_FALSE(gBusy);
}

TEST_F(CidNotCustomListTest, ANumberDeletedMeanwhileAtAnotherDeskIsAFailure) {
    const QString code = add(QStringLiteral("김민준"), QStringLiteral("02-123-4567"), QString(), QString(), 1);
    dlgCIDNotCustomlist l;
    shown(l);
    ASSERT_EQ(l.grid()->sheet()->maxRows(), 1);
    {
        // A second session deletes the same record and then commits. sawWaiter() shows that the
        // window's own delete was held up by it, so the two really overlapped and did not merely
        // run one after the other.
        SecondDesk desk(shopDb(), {{QStringLiteral("DELETE FROM CIDNotCustom WHERE CustNotCd = ?"), {code}}},
                        SecondDesk::Then::Commit);
        l.BtnFunc_Click(2);
        // The other session has to be finished before its error and its waiter are read.
        desk.finish();
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        EXPECT_TRUE(desk.sawWaiter());
    }
    // The question comes first and then the failure. A delete that removes no row must not be
    // reported as completed.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[1].icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.shown()[1].title, kTitle);
    EXPECT_TRUE(msgs.shown()[1].text.contains(QStringLiteral("삭제되었을 수 있으니")));
    // The list is read again after the failure too, so the record that the other desk removed
    // disappears here.
    l.countRows();
    EXPECT_EQ(l.grid()->sheet()->maxRows(), 0);
    EXPECT_FALSE(gBusy);
}

TEST_F(CidNotCustomListTest, TheSmsButtonHandsTheMobileNumbersOver) {
    SmsTestEnv env;
    // Two of the three numbers have a mobile; the one with a landline only must be missing from
    // what is handed over.
    add(QStringLiteral("김민준"), QStringLiteral("02-123-4567"), QStringLiteral("010-1111-2222"), QString(), 3);
    add(QStringLiteral("유선만"), QStringLiteral("031-555-6666"), QString(), QString(), 2);
    add(QStringLiteral("이서연"), QString(), QStringLiteral("011-333-4444"), QString(), 1);
    dlgCIDNotCustomlist l;
    shown(l);
    // Setting an empty hand-off returns the present one, which is kept and put back after the
    // click so that later tests do not inherit the installed one.
    const SmsHandOff before = SetSmsHandOff({});
    InstallSmsHandOffs();
    l.findChild<QPushButton*>(QStringLiteral("BtnFunc_6"))->click();
    SetSmsHandOff(before);
    // The loop also passes with no message at all; it only demands that whatever is said concerns
    // the update of the program.
    for (const MsgRequest& m : msgs.shown())
        EXPECT_EQ(m.title, QStringLiteral("프로그램 UPDATE")) << m.text.toStdString(); // no SMS program here
    // The data is read after the click, so it has been written even where no SMS program can be
    // started.
    SmsDataReader reader;
    ASSERT_TRUE(reader.open());
    QStringList read;
    SmsDataFields f;
    // Only the first three letters of the code are compared, because its number comes from the
    // database. The order is that of the list, newest first.
    while (reader.next(&f))
        read << f.custCd().left(3) + QLatin1Char(' ') + f.custNm() + QLatin1Char(' ') + f.hPhoneNo();
    EXPECT_EQ(read, (QStringList{QStringLiteral("CID 이서연 011-333-4444"), QStringLiteral("CID 김민준 010-1111-2222")}));
}

// The number was registered yesterday: the reversed period has to hide it, and the corrected one
// has to bring it back.
TEST_F(CidNotCustomListTest, AReversedPeriodIsSaidAndTheWindowWorksOn) {
    add(QStringLiteral("김민준"), QStringLiteral("02-123-4567"), QString(), QString(), 1);
    dlgCIDNotCustomlist l;
    shown(l);
    const QDate today = OfficeToday();
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(today);
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(today.addDays(-5));
    l.BtnSerch_Click();
    l.countRows();
    // One warning for the one search. Changing the two dates one after the other says nothing,
    // although the period is reversed from the second change on.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("검색기간")));
    // The row from the first load is gone as well, so the list does not keep results that no
    // longer belong to the dates shown.
    EXPECT_EQ(l.grid()->sheet()->maxRows(), 0);
    // From five days ago until today, which includes yesterday's number.
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(today);
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(today.addDays(-5));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(l.grid()->sheet()->maxRows(), 1);
    // Still the one message from before: the refused search left nothing behind that blocks or
    // warns again.
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(CidNotCustomListTest, ShowingItTwiceBringsTheOneWindowForward) {
    auto lists = [] {
        // topLevelWidgets() also returns hidden windows, hence the test of isVisible(). A
        // minimized window still counts as visible. Each match adds 1.
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == QStringLiteral("dlgCIDNotCustomlist") && w->isVisible();
        return n;
    };
    QWidget owner;
    ShowCidNotCustomList(&owner);
    ASSERT_EQ(lists(), 1);
    auto* list = qobject_cast<dlgCIDNotCustomlist*>(FindOpenForm(QStringLiteral("dlgCIDNotCustomlist")));
    ASSERT_NE(list, nullptr);
    // It is a window of its own even though an owner was passed, and not a part embedded in the
    // owner.
    EXPECT_TRUE(list->isWindow());
    // Minimized first, so that the second call has something to undo: it has to restore the
    // window, not merely avoid making another.
    list->showMinimized();
    ShowCidNotCustomList(&owner);
    EXPECT_EQ(lists(), 1);
    EXPECT_FALSE(list->isMinimized());
    list->countRows();
    // Closing it here also keeps the window from being found open by a later test.
    list->close();
    EXPECT_EQ(lists(), 0);
}

} // namespace
