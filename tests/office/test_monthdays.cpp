/*
 * Drives the schedule calendar against a test database, from the day cells and day list through
 * the entry dialog to the month printed into an Excel template. The fixture stores a few entries
 * around March 2026 under users 5, 7 and 0 and logs in as 5; a test then shows the form and works
 * it by key or handler, answering dialogs and messages by script. The login is global, so a test
 * that switches users shows a new form to see other cells. The print tests add a report folder, a
 * temp folder and a fixed time.
 */
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "office/ui/DayButton.h"
#include "office/ui/dlgUpdateMonth.h"
#include "office/ui/frmMonthDays.h"
#include "printing/XlsxTemplate.h"
#include "core/app/FormRegistry.h"
#include "wiring/FeatureScreens.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// The report templates are taken from the build tree, through a path macro set by the build; the
// tests copy or rewrite them into temporary folders.
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");

// March 2026 begins on a Sunday: day d lies on cell d - 1. Users 5 and 7 work in the office.
class MonthDaysTest : public DbTest {
protected:
    MessageCapture msgs;
    FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(10, 0))};
    int morning = 0;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        // Stored out of time order, 09:00 before 08:00, so the sorted cells and lists cannot come
        // from insertion order. Type 0 is shown as 전체, 1 as 개인 and 2 as 월간.
        add("2026-03-05", "09:00", "0", "아침회의", "차량 배차 회의", "참석 완료", 5);
        add("2026-03-05", "08:00", "2", "월간 보고서 제출", "본사 보고", "", 5);
        add("2026-03-05", "10:30", "1", "개인 약속", "치과", "", 5);
        // The CR LF in the content is expected back as a single line feed, both in the label and
        // in the printed sheet.
        add("2026-03-02", "14:00", "0", "회의", "첫줄\r\n둘째줄", "", 7);
        add("2026-03-01", "09:00", "0", "주말 당직", "사무실 당직", "", 7);
        // Two personal entries on one day, one under code 0 and one under user 5, so each of these
        // logins should see just its own.
        add("2026-03-20", "11:00", "1", "본사 점검", "built-in", "", 0);
        add("2026-03-20", "12:00", "1", "지점 방문", "user 5", "", 5);
        add("2026-04-02", "09:00", "0", "다음달 일정", "x", "", 5);
        morning = shopScalar(QStringLiteral("SELECT MonthID FROM DaysMonth WHERE SubJect = '아침회의'")).toInt();
        actAs(5, "111111");
    }
    void TearDown() override {
        gAdminCd = 0;
        DbTest::TearDown();
    }
    void add(const char* dt, const char* time, const char* type, const char* subject, const char* content,
             const char* result, int admin) {
        // NULLIF stores an empty result as NULL, so these entries also cover a missing result,
        // which the label shows as empty.
        shopSql(QStringLiteral("INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, MResult, "
                               "KnewType, AdminCd) VALUES (?, ?, ?, ?, ?, NULLIF(?, ''), '1', ?)"),
                {QString::fromUtf8(dt), QString::fromUtf8(time), QString::fromUtf8(type), QString::fromUtf8(subject),
                 QString::fromUtf8(content), QString::fromUtf8(result), admin});
    }
    // Rights on the schedule: read, sums, insert, update, delete, print.
    void actAs(int adminCd, const char* flags) {
        const QString f = QString::fromLatin1(flags);
        // Removing this user's row first lets a test call the helper again for the same user, as
        // the template test does to take the read right away and give it back.
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
        shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                               "IsDelete, IsPrint) VALUES (?, 'E0001', ?, ?, ?, ?, ?, ?)"),
                {adminCd, f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1), f.mid(5, 1)});
        gAdminCd = adminCd;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static void shown(frmMonthDays& f) {
        ASSERT_TRUE(ShowActivated(f));
    }
    static QStringList lines(frmMonthDays& f, int day) { return f.dayButton(day - 1)->lines(); }
    static QString text(frmMonthDays& f, const char* name) {
        return f.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // "구분|시간|제목" of each row of the day list.
    static QStringList rows(frmMonthDays& f) {
        QStringList out;
        SpreadGrid* g = f.dayList();
        for (int r = 1; r <= g->sheet()->maxRows(); ++r)
            out << GetCellText(g, 2, r) + u'|' + GetCellText(g, 4, r) + u'|' + GetCellText(g, 5, r);
        return out;
    }
    // Subject, content and result joined by slashes: "//" means that all three labels are empty.
    static QString detail(frmMonthDays& f) {
        return text(f, "PlContentSubject") + u'/' + text(f, "LblContent_0") + u'/' + text(f, "LblContent_1");
    }
    static bool bold(frmMonthDays& f, int day) { return f.dayButton(day - 1)->font().bold(); }
};

TEST_F(MonthDaysTest, TheMonthsEntriesStandOnTheDayCellsOfThoseWhoMaySeeThem) {
    frmMonthDays f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("스케줄관리"));
    EXPECT_EQ(text(f, "PlNowMonth"), QStringLiteral("2026년 03월 월간일정"));
    EXPECT_EQ(text(f, "Panel1_13"), QStringLiteral("2026년 03월 10일 화요일"));
    EXPECT_TRUE(bold(f, 10));
    EXPECT_FALSE(bold(f, 9));
    // Three entries of the day: four lines, by time, each subject cut to four characters.
    EXPECT_EQ(lines(f, 5), (QStringList{"5", "▣ 월간 보~", "▣ 아침회의~", "▣ 개인 약~"}));
    // The tilde is added even to a subject of two characters, so it does not prove that something
    // was cut.
    EXPECT_EQ(lines(f, 2), (QStringList{"2", "▣ 회의~"}));
    EXPECT_EQ(lines(f, 1), (QStringList{"1", "▣ 주말 당~"}));
    EXPECT_EQ(lines(f, 20), (QStringList{"20", "▣ 지점 방~"}));
    EXPECT_EQ(lines(f, 31), QStringList{"31"});

    // Another user sees the shared and monthly entries, not user 5's own.
    actAs(7, "111111");
    // A second form is shown because the cells were filled for the user logged in when the first
    // one loaded.
    frmMonthDays other;
    shown(other);
    EXPECT_EQ(lines(other, 5), (QStringList{"5", "▣ 월간 보~", "▣ 아침회의~"}));
    EXPECT_EQ(lines(other, 20), QStringList{"20"});
    // The built-in login sees the personal entries written under code 0.
    gAdminCd = 0;
    frmMonthDays builtIn;
    shown(builtIn);
    EXPECT_EQ(lines(builtIn, 20), (QStringList{"20", "▣ 본사 점~"}));

    // Without the read right the cells stay numbered and empty.
    actAs(7, "011111");
    msgs.clear();
    frmMonthDays refused;
    shown(refused);
    EXPECT_EQ(lines(refused, 5), QStringList{"5"});
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(MonthDaysTest, ADayListsItsEntriesWithTheirSubjectContentAndResult) {
    frmMonthDays f;
    shown(f);
    f.BtnDays_Click(4);
    EXPECT_TRUE(bold(f, 5));
    EXPECT_FALSE(bold(f, 10));
    EXPECT_EQ(rows(f), (QStringList{"월간|08:00|월간 보고서 제출", "전체|09:00|아침회의", "개인|10:30|개인 약속"}));
    SpreadGrid* g = f.dayList();
    for (int col : {1, 3, 6, 7})
        EXPECT_TRUE(g->sheet()->colHidden(col)) << col;
    EXPECT_EQ(detail(f), QStringLiteral("월간 보고서 제출/본사 보고/"));
    g->setActiveCell(2, 2);
    f.fpSpread_Click(2);
    EXPECT_EQ(detail(f), QStringLiteral("아침회의/차량 배차 회의/참석 완료"));
    f.BtnDays_Click(1);
    EXPECT_EQ(detail(f), QStringLiteral("회의/첫줄\n둘째줄/"));
    f.BtnDays_Click(2);
    EXPECT_EQ(rows(f), QStringList());
    EXPECT_EQ(detail(f), QStringLiteral("//"));
}

TEST_F(MonthDaysTest, EditOpensTheSelectedEntryOnly) {
    frmMonthDays f;
    shown(f);
    QString loaded;
    DialogScript script([&](QDialog& d) {
        loaded = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text();
        return int(QDialog::Rejected);
    });
    // The month's load leaves the list empty: F3 does nothing.
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(msgs.count(), 0);
    f.BtnDays_Click(4);
    // An invalid index leaves rows in the list but none selected, which has to give the message
    // and not open the first row.
    f.dayList()->setCurrentIndex(QModelIndex());
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("일정 수정"));
    EXPECT_TRUE(script.opened().isEmpty());
    f.dayList()->setActiveCell(2, 2);
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(script.opened(), QStringList{"dlgUpdateMonth"});
    EXPECT_EQ(loaded, QStringLiteral("아침회의"));
    // An entry deleted elsewhere meanwhile never opens as an empty dialog.
    shopSql(QStringLiteral("DELETE FROM DaysMonth WHERE MonthID = ?"), {morning});
    QTest::keyClick(&f, Qt::Key_F3);
    // Still one dialog in all: the entry is looked up again before the dialog opens, and the
    // missing one gives a message instead.
    EXPECT_EQ(script.opened().size(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("찾을 수 없습니다")));
}

// The list's own click shows the row it lands on, and its double-click edits that entry.
TEST_F(MonthDaysTest, TheListsClickShowsARowAndItsDoubleClickEditsIt) {
    frmMonthDays f;
    shown(f);
    QString loaded;
    DialogScript script([&](QDialog& d) {
        loaded = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text();
        return int(QDialog::Rejected);
    });
    f.BtnDays_Click(4);
    SpreadGrid* g = f.dayList();
    EXPECT_EQ(detail(f), QStringLiteral("월간 보고서 제출/본사 보고/"));
    // Moving the active row shows nothing by itself: the click does.
    g->setActiveCell(2, 2);
    EXPECT_EQ(detail(f), QStringLiteral("월간 보고서 제출/본사 보고/"));
    // Model indexes count from 0 and sheet rows from 1, so index row 1 is sheet row 2. Emitting
    // the view's own signals proves they are connected to the form's handlers.
    emit g->clicked(g->model()->index(1, 2));
    EXPECT_EQ(detail(f), QStringLiteral("아침회의/차량 배차 회의/참석 완료"));
    emit g->doubleClicked(g->model()->index(1, 2));
    EXPECT_EQ(script.opened(), QStringList{"dlgUpdateMonth"});
    EXPECT_EQ(loaded, QStringLiteral("아침회의"));
}

TEST_F(MonthDaysTest, DeleteAsksWithTheSubjectAndRemovesTheEntryEverywhere) {
    frmMonthDays f;
    shown(f);
    f.BtnDays_Click(4);
    f.dayList()->setActiveCell(2, 2);
    // The answer is set before the key, since the question is asked and answered inside the key
    // handling.
    msgs.answer(MsgAnswer::No);
    QTest::keyClick(&f, Qt::Key_F4);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 아침회의에 대한 일정을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("일정 삭제"));
    EXPECT_EQ(rows(f).size(), 3);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM DaysMonth WHERE MonthID = ?"), {morning}).toInt(), 1);

    msgs.clear();
    f.BtnFunc_Click(2);
    // No answer was set this time and the delete goes through: the question and the completion
    // notice make two messages.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM DaysMonth WHERE MonthID = ?"), {morning}).toInt(), 0);
    EXPECT_EQ(rows(f), (QStringList{"월간|08:00|월간 보고서 제출", "개인|10:30|개인 약속"}));
    EXPECT_EQ(lines(f, 5), (QStringList{"5", "▣ 월간 보~", "▣ 개인 약~"}));

    // One deleted at another desk meanwhile: said so, and the calendar shows what is left.
    f.dayList()->setActiveCell(2, 1);
    // This is the entry of row 1, just made active, so the user confirms the delete of a row that
    // no longer exists.
    shopSql(QStringLiteral("DELETE FROM DaysMonth WHERE SubJect = '월간 보고서 제출'"));
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("일정 삭제"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("찾을 수 없습니다")));
    EXPECT_EQ(rows(f), (QStringList{"개인|10:30|개인 약속"}));
    EXPECT_EQ(lines(f, 5), (QStringList{"5", "▣ 개인 약~"}));

    // Without the delete right nothing is asked.
    actAs(5, "111101");
    msgs.clear();
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.count(), 1);
    // The one message has to be the refusal and not the question, which would show Yes and No.
    EXPECT_NE(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(rows(f).size(), 1);
}

TEST_F(MonthDaysTest, AMonthStepEmptiesTheListAndANewEntryProposesTheSelectedDay) {
    frmMonthDays f;
    shown(f);
    f.BtnDays_Click(4);
    f.dayList()->setActiveCell(2, 2);
    f.fpSpread_Click(2);
    f.BtnMoveMonth_Click(1);
    EXPECT_EQ(text(f, "PlNowMonth"), QStringLiteral("2026년 04월 월간일정"));
    EXPECT_EQ(rows(f), QStringList());
    // A month step clears the list but leaves the labels and the selected day as they were, which
    // is why the new entry below still proposes 5 March.
    EXPECT_EQ(detail(f), QStringLiteral("아침회의/차량 배차 회의/참석 완료"));
    // April 1 falls on cell 3 and April 2 on cell 4; lines() takes one off, so the argument is 5.
    EXPECT_EQ(lines(f, 2 + 3), (QStringList{"2", "▣ 다음달 ~"})); // April 2026 begins on a Wednesday
    QDate proposed;
    DialogScript propose([&](QDialog& d) {
        proposed = d.findChild<QDateEdit*>(QStringLiteral("DTPMonthDt_0"))->date();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_EQ(proposed, QDate(2026, 3, 5));
}

TEST_F(MonthDaysTest, ASaveInTheDialogRewritesTheMonthAndListsTheDayAgain) {
    frmMonthDays f;
    shown(f);
    f.BtnDays_Click(11);
    ASSERT_EQ(rows(f), QStringList());
    f.BtnDays_Click(4);
    // The entry dialog saved, and then left without a save: the list shows the day as it stands.
    DialogScript save([&](QDialog& d) {
        // Date and type are left as the dialog proposes them, and the checks show what that gives:
        // the selected 5 March and type 전체.
        d.findChild<QTimeEdit*>(QStringLiteral("DTPMonthDt_1"))->setTime(QTime(10, 0));
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("세차 점검"));
        d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_2"))->setPlainText(QStringLiteral("주간 세차"));
        d.findChild<QPushButton*>(QStringLiteral("BtnFunc_0"))->click();
        // Clicking save ends the dialog with its own result, which is passed on unchanged.
        return d.result();
    });
    f.BtnFunc_Click(0);
    EXPECT_EQ(save.opened(), QStringList{"dlgUpdateMonth"});
    EXPECT_EQ(msgs.last().title, QStringLiteral("일정 등록완료"));
    const QStringList day = {"월간|08:00|월간 보고서 제출", "전체|09:00|아침회의", "전체|10:00|세차 점검",
                             "개인|10:30|개인 약속"};
    EXPECT_EQ(rows(f), day);
    EXPECT_EQ(lines(f, 5).size(), 5);
    EXPECT_TRUE(lines(f, 5).contains(QStringLiteral("▣ 세차 점~")));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM DaysMonth WHERE SubJect = '세차 점검'")).toInt(), 5);

    f.dayList()->setActiveCell(2, 2);
    DialogScript leave([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(leave.opened(), QStringList{"dlgUpdateMonth"});
    EXPECT_EQ(rows(f), day);
}

TEST_F(MonthDaysTest, TodaysEntriesAreListedAtOnceUnderAHeaderOfOneForm) {
    add("2026-03-10", "15:00", "0", "보험 갱신", "삼성화재", "", 7);
    // User 7's personal entry on the same day must stay out of user 5's list on opening.
    add("2026-03-10", "09:30", "1", "개인 면담", "", "", 7);
    frmMonthDays f;
    shown(f);
    EXPECT_EQ(rows(f), QStringList{"전체|15:00|보험 갱신"});
    EXPECT_EQ(detail(f), QStringLiteral("보험 갱신/삼성화재/"));
    // A clicked day is named as today was, with its weekday.
    const struct {
        int cell;
        const char* header;
    } days[] = {{4, "2026년 03월 05일 목요일"}, {0, "2026년 03월 01일 일요일"}, {9, "2026년 03월 10일 화요일"}};
    // Cell index plus one is the day, so cell 4 gives 5 March in both the header and
    // selectedDay().
    for (const auto& d : days) {
        f.BtnDays_Click(d.cell);
        EXPECT_EQ(text(f, "Panel1_13"), QString::fromUtf8(d.header));
        EXPECT_EQ(f.selectedDay(), QDate(2026, 3, d.cell + 1).toString(Qt::ISODate));
    }
    // Without the read right: one refusal, nothing listed.
    actAs(5, "011111");
    msgs.clear();
    frmMonthDays refused;
    shown(refused);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(rows(refused), QStringList());
}

TEST_F(MonthDaysTest, TheProgramOpensTheCalendarByItsName) {
    RegisterFeatureScreens();
    // Creation by name needs the registration above. The unique_ptr owns the returned widget.
    std::unique_ptr<QWidget> w(CreateForm(QStringLiteral("frmMonthDays")));
    EXPECT_NE(qobject_cast<frmMonthDays*>(w.get()), nullptr);
}

class MonthSheetTest : public MonthDaysTest {
protected:
    // The print's surroundings keep the calendar's day.
    static QDateTime now() { return QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone("Asia/Seoul")); }
    QString sheetOf(const QString& copy, const QString& ref) {
        SavedWorkbook wb(copy);
        EXPECT_TRUE(wb.ok());
        return wb.value(QStringLiteral("xl/worksheets/sheet1.xml"), ref);
    }
};

TEST_F(MonthSheetTest, TheMonthGoesIntoItsDayBoxesWithTheEntriesOfEveryWeekday) {
    // A template whose boxes of days outside the month hold something: the sheet clears them.
    QTemporaryDir reports;
    {
        XlsxTemplate t;
        ASSERT_EQ(t.open(kReports + QStringLiteral("/Month.xlsx")), XlsxStatus::Ok);
        ASSERT_EQ(t.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
        // The day boxes start at A3 and repeat every four columns and every five rows. March 1 is
        // A3, the 5th Q3, and the 31st, cell 30, is week 4 and weekday 2 counted from 0, giving
        // I23. So M23 is the box right after the month and Y28 the last of the six weeks.
        t.setText(QStringLiteral("M23"), QStringLiteral("old"));
        t.setText(QStringLiteral("Y28"), QStringLiteral("old"));
        ASSERT_EQ(t.saveAs(reports.filePath(QStringLiteral("Month.xlsx"))), XlsxStatus::Ok);
    }
    PrintTestEnv env(reports.path(), now());
    frmMonthDays f;
    shown(f);
    QTest::keyClick(&f, Qt::Key_F7);
    // On failure the last message is printed with the assertion, as it tells why no copy was
    // opened; the count guards against reading from an empty list.
    ASSERT_EQ(env.opened().size(), 1) << (msgs.count() ? msgs.last().text.toStdString() : "");
    const QString copy = env.opened().last().toLocalFile();
    // Named after the print time, year to second: 2026-03-10 10:00:00.
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("20260310100000.xlsx"));
    EXPECT_EQ(sheetOf(copy, "A1"), QStringLiteral("2026년 03월  월간 일정표"));
    EXPECT_EQ(sheetOf(copy, "A3"), QStringLiteral("1\n▣ 주말 당직:사무실 당직"));
    EXPECT_EQ(sheetOf(copy, "E3"), QStringLiteral("2\n▣ 회의:첫줄\n둘째줄"));
    // The sheet holds the whole subject and content in time order, unlike the cut text of the
    // cells; the result is left off.
    EXPECT_EQ(sheetOf(copy, "Q3"), QStringLiteral("5\n▣ 월간 보고서 제출:본사 보고\n▣ 아침회의:차량 배차 회의\n▣ 개인 약속:치과"));
    EXPECT_EQ(sheetOf(copy, "I23"), QStringLiteral("31"));
    EXPECT_EQ(sheetOf(copy, "M23"), QString());
    EXPECT_EQ(sheetOf(copy, "Y28"), QString());
    EXPECT_FALSE(gBusy);

    // Another user's sheet leaves user 5's personal entry off.
    actAs(7, "111111");
    frmMonthDays other;
    shown(other);
    // The fixed time gives the second print the same file name, so the first copy is removed to be
    // sure the sheet read below is new.
    QFile::remove(copy);
    other.BtnFunc_Click(4);
    ASSERT_EQ(env.opened().size(), 2);
    EXPECT_EQ(sheetOf(env.opened().last().toLocalFile(), "Q3"),
              QStringLiteral("5\n▣ 월간 보고서 제출:본사 보고\n▣ 아침회의:차량 배차 회의"));
}

TEST_F(MonthSheetTest, RefusedMissingOrBrokenTemplatesWriteNothing) {
    QTemporaryDir reports;
    PrintTestEnv env(reports.path(), now());
    frmMonthDays f;
    shown(f);

    // Without the read right: the refusal only.
    actAs(5, "011111");
    msgs.clear();
    f.BtnFunc_Click(4);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(env.opened().isEmpty());
    actAs(5, "111111");

    // No template: its message, and no connection tried (the server is out of reach).
    const QString port = gDBPort;
    // A kept connection would hide an attempt to connect. With it released and the port set to 1,
    // trying the database first would fail and give a message other than the template's.
    ReleaseKeptDB();
    gDBPort = QStringLiteral("1");
    msgs.clear();
    f.BtnFunc_Click(4);
    // Put back before the assertions, since a failing one would leave the wrong port to the tests
    // that follow.
    gDBPort = port;
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));

    // A template whose sheet was renamed: the sheet message and no copy.
    ASSERT_TRUE(WriteZip(reports.filePath(QStringLiteral("Month.xlsx")), FixtureParts(QStringLiteral("월간"))));
    msgs.clear();
    f.BtnFunc_Click(4);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
    EXPECT_TRUE(env.copies().isEmpty());
    EXPECT_FALSE(gBusy);

    // A copy that cannot be written (no Temp folder to write into): the file message, nothing
    // opened, the calendar free again.
    QFile::remove(reports.filePath(QStringLiteral("Month.xlsx")));
    // QFile::copy does not overwrite an existing file, which is why the renamed template is
    // removed first.
    ASSERT_TRUE(QFile::copy(kReports + QStringLiteral("/Month.xlsx"), reports.filePath(QStringLiteral("Month.xlsx"))));
    ASSERT_TRUE(QDir(env.temp()).removeRecursively());
    // A plain file under the folder's name keeps the Temp folder from being made again, whatever
    // rights the account running the test has.
    QFile blocker(env.temp());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    msgs.clear();
    f.BtnFunc_Click(4);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 열려져 있는 파일상태!!!"));
    EXPECT_TRUE(env.opened().isEmpty());
    EXPECT_FALSE(gBusy);
    // The form has to be usable after the failed print: a click still lists the three entries of 5
    // March.
    f.BtnDays_Click(4);
    EXPECT_EQ(rows(f).size(), 3);
}

} // namespace
