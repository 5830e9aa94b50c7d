/*
 * Exercises the way from the login window into a running session, against real shop and central
 * databases. The fixture empties the tables it uses, points the program's home at a temporary
 * folder and replaces the notice and caller-ID openers with recorders. A test adds staff and
 * settings, calls open() to build the main window with its login screen, and then types and
 * presses the button. The outcome is read from the session globals, the captured messages, the
 * open windows, the history rows and the ini file. A second fixture loads the demo data and logs
 * in with its accounts.
 */
#include "EventWaits.h"
#include "TypeText.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "ShellTestHelpers.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include "core/settings/AppVersion.h"
#include "core/db/DBConnect.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/db/Migrations.h"
#include "core/settings/OfficeClock.h"
#include "core/app/OpenForms.h"
#include "core/settings/PasswordHash.h"
#include "core/settings/SetupData.h"
#include "core/files/WebHelpers.h"
#include "shell/LoginService.h"
#include "shell/ProgramStart.h"
#include "shell/RibbonBar.h"
#include "shell/SessionStart.h"
#include "shell/StatusPanes.h"
#include "shell/DocPane.h"
#include "shell/frmMaininformation.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <ctime>

namespace {

// One text serves an unknown id, a wrong password and a level that the program does not know, so
// the user is not told which of them it was.
const QString kWrongLogin = QStringLiteral("인증되지 않은 사용자 이거나 틀린 아이디 또는 비밀번호 입니다.!");
const QString kCompany = QStringLiteral("오르베사렌트카");
// The ribbon tabs expected after a login; none is shown while the login screen is up.
const QList<int> kWorkingTabs{130, 131, 132, 133, 134, 135};

// Keeps the whole outer world of a login under the test's control. The session state lives in
// globals shared by the process, so both set-up and tear-down put it back.
class LoginTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(home.isValid());
        // The ini files and the Temp folder that these tests look for lie under this folder, so a
        // run leaves the user's own settings alone.
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        gInstall.pwHashOps = 1; // cheap hashes for the test's own staff
        gInstall.pwHashMemKb = 8;
        gInstall.noticeUrl = QStringLiteral("https://notice.example.com/");
        gLoggedIn = false;
        gAdminNm.clear();
        gApprove.clear();
        gAgentCd = 0;
        gLastAppVer.clear();
        // Drops the settings held in memory, which could still be those of an earlier test.
        ClearSetupData();
        // The suite's databases are shared by its tests: each starts from empty tables.
        for (const char* table : {"Setup", "AdminView", "Admin", "LoginHistory", "DaysMonth", "PopUpNotice"})
            shopSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        TestSql(crmDb(), QStringLiteral("DELETE FROM MakerNotice"));
        // The start setting '6' opens frmCarCurStatus after a login, which the session tests
        // expect.
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType0) VALUES (?, '6')"), {kCompany});
        // Swaps in a recorder for notice pages and keeps the former opener for the tear-down. The
        // recorder looks at the main window, so it may run only while w exists.
        previousIe = SetIeWindowOpener([this](const QUrl& u) {
            // The notice comes after the login window has gone.
            noticeOpenedWithLoginUp =
                noticeOpenedWithLoginUp || !OpenForms(*w, QStringLiteral("FrmLogin")).isEmpty();
            notices << u.toString();
        });
        previousCid = SetCidOpener([this](int type) { cidStarts << type; });
    }
    // The main window goes first, while the recorders are still in place; the former openers and
    // the global defaults follow.
    void TearDown() override {
        w.reset();
        SetIeWindowOpener(previousIe);
        SetCidOpener(previousCid);
        gLoggedIn = false;
        gAdminCd = 0;
        gBusy = false;
        gInstall = InstallSettings::defaults();
        ClearSetupData();
        DbTest::TearDown();
    }

    // The main window up, and the login screen after its first activation.
    FrmLogin* open() {
        // Destroys the former main window before the next one is built. A plain assignment would
        // construct the new one first, and two would exist for a moment.
        w.reset();
        w = std::make_unique<MDIForm1>();
        // The main window wires the screens' caller-ID opener; the test's counts over it.
        SetCidOpener([this](int type) { cidStarts << type; });
        // Replaces the handler for the program's end with one that does nothing.
        w->setEndHandler([] {});
        ShowAndActivate(*w);
        FrmLogin* form = loginForm();
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here and the callers assert on the pointer.
        EXPECT_NE(form, nullptr);
        if (form) {
            // The first activation fills the id box and sets the focus, so typing before it could
            // be overwritten.
            EXPECT_TRUE(QTest::qWaitFor([form] { return form->activateCount() > 0; }, 5000));
        }
        return form;
    }
    // Returns null once the login window has closed, which the tests take as the sign of a
    // completed login.
    FrmLogin* loginForm() const {
        const QList<QWidget*> forms = OpenForms(*w, QStringLiteral("FrmLogin"));
        return forms.isEmpty() ? nullptr : qobject_cast<FrmLogin*>(forms.first());
    }
    // Finds a control by its object name and type; a wrong name or type gives null.
    template <class T> T* control(FrmLogin* form, const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    // Fills the boxes without key events, then clicks. The click runs the login before it returns,
    // so results can be checked on the next line.
    void typeAndPress(FrmLogin* form, const QString& id, const QString& password) {
        control<QLineEdit>(form, "txtLoginID")->setText(id);
        control<QLineEdit>(form, "txtLoginPasswd")->setText(password);
        QTest::mouseClick(control<QToolButton>(form, "BtnLogin"), Qt::LeftButton);
    }
    // Adds a staff row and returns the code given by the database. The defaults describe someone
    // who can log in: level '1', useType '0' for still employed, and loginChk '1' for not logged
    // in. Mind that last flag: '0' is the value that marks a running session.
    int addStaff(const QString& id, const QString& password, const char* approve = "1",
                 const char* useType = "0", const char* loginChk = "1", int loginCnt = 0,
                 const QVariant& agentCd = QVariant()) {
        return shopScalar(
                   QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Passwd, Approve, UseType, LoginChk, "
                                  "LoginCnt, AgentCd) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING AdminCd"),
                   {QStringLiteral("홍길동"), id, HashPassword(password), QString::fromLatin1(approve),
                    QString::fromLatin1(useType), QString::fromLatin1(loginChk), loginCnt, agentCd})
            .toInt();
    }
    // Counts history rows of one kind: "IN" for a login, "OUT" for a session that was ended.
    int historyRows(const char* kind) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM LoginHistory WHERE LType = ?"),
                          {QString::fromLatin1(kind)})
            .toInt();
    }
    QString zodUdir() const { return home.filePath(QStringLiteral("ZodUdir.ini")); }
    // Adds a calendar entry. Type '0' is for everybody, while '1' and '2' are reminded to their
    // author as personal entries; knew '1' marks an entry as confirmed and keeps it out of the
    // reminder.
    void addEntry(const QDate& day, const char* time, const char* type, const char* subject, int author,
                  const char* knew = "0") {
        shopSql(QStringLiteral(
                    "INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, KnewType, "
                    "AdminCd) VALUES (?, ?, ?, ?, '내용', ?, ?)"),
                {day.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(time),
                 QString::fromLatin1(type), QString::fromUtf8(subject), QString::fromLatin1(knew), author});
    }

    QTemporaryDir home;
    MessageCapture msgs;
    std::unique_ptr<MDIForm1> w;
    QStringList notices;
    // Stays true once a notice has opened while the login window was still there, even if later
    // ones open in time.
    bool noticeOpenedWithLoginUp = false;
    // The order of the caller-ID starts: 0 is the server and 1 the client.
    QList<int> cidStarts;
    IeWindowOpener previousIe;
    CidOpener previousCid;
};

TEST_F(LoginTest, RefusalsWithTheirMessages) {
    const QString pass = QStringLiteral("비번-1234");
    addStaff(QStringLiteral("hong"), pass);
    addStaff(QStringLiteral("left"), pass, "0", "1"); // retired comes before the level
    addStaff(QStringLiteral("driver"), pass, "2");
    addStaff(QStringLiteral("odd"), pass, "3");
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(msgs.count(), 0);

    // Blank input is turned down with the boxes left as typed, spaces included, and the focus on
    // the blank one. The other refusals empty both boxes and return to the id. "DRIVER" gets the
    // message for the staff row "driver", so the id is compared without regard to case.
    const struct {
        const char* id;
        QString password;
        QString text;
        MsgIcon icon;
        bool emptied;
        const char* focus;
    } cases[] = {
        {"   ", pass, QStringLiteral("로그인아이디를 입력하여 주십시오.!"), MsgIcon::Warning, false,
         "txtLoginID"},
        {"hong", QStringLiteral("   "), QStringLiteral("비밀번호를 입력하여 주십시오.!"), MsgIcon::Warning,
         false, "txtLoginPasswd"},
        {"hong", QStringLiteral("비번-12345"), kWrongLogin, MsgIcon::Warning, true, "txtLoginID"},
        {"nobody", pass, kWrongLogin, MsgIcon::Warning, true, "txtLoginID"},
        {"odd", pass, kWrongLogin, MsgIcon::Warning, true, "txtLoginID"},
        {"left", pass,
         QStringLiteral("퇴사자는 프로그램을 사용하실수가 없습니다. 관리자에게 문의하시길 바랍니다."),
         MsgIcon::Critical, true, "txtLoginID"},
        {"DRIVER", pass,
         QStringLiteral(
             "배반차 기록용 직원은 프로그램을 사용하실수가 없습니다. 관리자에게 문의하시길 바랍니다."),
         MsgIcon::Critical, true, "txtLoginID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        msgs.clear();
        typeAndPress(form, QString::fromLatin1(c.id), c.password);
        // Exactly one message: a refusal must not be followed by a second one.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, c.text);
        EXPECT_EQ(msgs.last().title, QStringLiteral("Tarvano Ver3"));
        EXPECT_EQ(msgs.last().icon, c.icon);
        EXPECT_EQ(control<QLineEdit>(form, "txtLoginID")->text().isEmpty(), c.emptied);
        EXPECT_EQ(control<QLineEdit>(form, "txtLoginPasswd")->text().isEmpty(), c.emptied);
        ASSERT_NE(form->focusWidget(), nullptr);
        EXPECT_EQ(form->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_FALSE(gLoggedIn);
    }
    EXPECT_EQ(loginForm(), form);
    EXPECT_TRUE(w->ribbon()->shownTabIds().isEmpty());
    EXPECT_EQ(historyRows("IN"), 0);
    // The shop connection is closed again after the refused attempts.
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(LoginTest, BadInputIsRefusedCleanlyAndNothingIsLogged) {
    const QString pass = QStringLiteral("pw-1234");
    const int hong = addStaff(QStringLiteral("hong"), pass);
    // The fields that a login could change, joined into one text and compared again at the end.
    const QString before =
        shopScalar(
            QStringLiteral("SELECT concat_ws('|', LoginChk, LoginCnt, Passwd) FROM Admin WHERE AdminCd = ?"),
            {hong})
            .toString();
    const QString longText(200, QLatin1Char('a'));
    // Each pair must be compared as plain text. The quotes must not reach the SQL as syntax, and
    // "hong%" and "h_ng" would find "hong" if the id were matched as a pattern. The right password
    // followed by a NUL character would pass if the text were cut at the NUL.
    const struct {
        QString id, password;
    } cases[] = {
        {longText, pass},
        {QStringLiteral("hong"), longText},
        {QStringLiteral("hong' OR '1'='1"), pass},
        {QStringLiteral("hong"), QStringLiteral("' OR '1'='1")},
        {QStringLiteral("' OR ''='"), QStringLiteral("' OR ''='")},
        {QStringLiteral("홍길동"), QStringLiteral("비밀번호")},
        {QStringLiteral("ho") + QChar(u'\0') + QStringLiteral("ng"), pass},
        {QStringLiteral("hong\x01"), pass},
        {QStringLiteral("ho\nng"), pass},
        {QStringLiteral("hong"), pass + QChar(u'\0')},
        {QStringLiteral("hong%"), pass},
        {QStringLiteral("h_ng"), pass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.left(30).toStdString() + " / " + c.password.left(30).toStdString());
        msgs.clear();
        // Called directly, since the boxes of the window would shorten the 200-character texts
        // before they got this far.
        EXPECT_EQ(CheckLogin(c.id, c.password).verdict, LoginVerdict::NotFound);
        EXPECT_EQ(msgs.count(), 0); // no database error on the way
        // The verdict is turned into its message separately, so the text can be checked without a
        // window.
        const std::optional<Refusal> refusal = RefusalOf(LoginVerdict::NotFound);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, kWrongLogin);
    }

    // Through the window: the boxes hold 20 characters at most, and the same refusal comes.
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    // The same pairs again in one window, which must stay usable after every refusal.
    for (const auto& c : cases) {
        msgs.clear();
        typeAndPress(form, c.id, c.password);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kWrongLogin);
    }
    EXPECT_FALSE(gLoggedIn);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM LoginHistory")).toInt(), 0);
    EXPECT_EQ(
        shopScalar(
            QStringLiteral("SELECT concat_ws('|', LoginChk, LoginCnt, Passwd) FROM Admin WHERE AdminCd = ?"),
            {hong})
            .toString(),
        before);
}

TEST_F(LoginTest, DuplicateSessionIsAskedFirst) {
    const QString pass = QStringLiteral("pw-1234");
    // The fifth argument '0' marks the id as already logged in, and 4 is its login count so far.
    const int hong = addStaff(QStringLiteral("hong"), pass, "1", "0", "0", 4);
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    const QString question = QStringLiteral(
        "동일아이디 접속 : hong는 현재 접속 되어 있는 상태이거나 비정상적인 종료가 발생했습니다. \r\n\r\n"
        "기존 접속을 해제 시키고 다시 로그인을 하시겠습니까?");

    // No: nothing changes, both boxes are emptied.
    msgs.answer(MsgAnswer::No);
    // The blanks around the id are gone in the question, so the id is trimmed before it is used.
    typeAndPress(form, QStringLiteral(" hong "), pass);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, question);
    EXPECT_EQ(msgs.last().title, QStringLiteral("동일아이디 접속"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Question);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(control<QLineEdit>(form, "txtLoginID")->text().isEmpty());
    EXPECT_FALSE(gLoggedIn);
    EXPECT_EQ(historyRows("OUT"), 0);

    // Yes: the other session's log-out row; the boxes keep their text for the next press.
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    typeAndPress(form, QStringLiteral("hong"), pass);
    ASSERT_EQ(msgs.count(), 1);
    // Yes only ends the other session: one OUT row and the flag back to '1'. The user is still not
    // logged in and has to press the button again.
    EXPECT_EQ(historyRows("OUT"), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LoginChk FROM Admin WHERE AdminCd = ?"), {hong}).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(control<QLineEdit>(form, "txtLoginID")->text(), QStringLiteral("hong"));
    EXPECT_EQ(control<QLineEdit>(form, "txtLoginPasswd")->text(), pass);
    EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("BtnLogin"));
    EXPECT_FALSE(gLoggedIn);
    EXPECT_EQ(loginForm(), form);

    // The flag now says free, so this press logs in. The stored count goes from 4 to 5 and the
    // flag back to '0', while the session keeps the 4.
    QTest::mouseClick(control<QToolButton>(form, "BtnLogin"), Qt::LeftButton);
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gAdminCd, hong);
    EXPECT_EQ(gLoginCnt, 4); // as read before this login
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LoginCnt FROM Admin WHERE AdminCd = ?"), {hong}).toInt(), 5);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LoginChk FROM Admin WHERE AdminCd = ?"), {hong}).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(historyRows("IN"), 1);
    EXPECT_EQ(loginForm(), nullptr);
}

TEST_F(LoginTest, UserLoginStartsTheSession) {
    const QString pass = QStringLiteral("pw-1234");
    const int other = addStaff(QStringLiteral("kim"), pass);
    // The last two arguments are a login count of 2 and branch 2, both of which must turn up in
    // the session globals.
    const int hong = addStaff(QStringLiteral("hong"), pass, "1", "0", "1", 2, 2);
    const QDate today = OfficeToday();
    // Seven entries, of which four are due. Someone else's personal entry, tomorrow's entry and
    // the confirmed one stay out, while an unconfirmed entry from three days ago still counts.
    // They are added out of date order, so the sorted list in the message does not come from the
    // order of insertion.
    addEntry(today.addDays(-3), "16:00", "0", "지난 정산", other);
    addEntry(today, "09:00", "0", "차량 점검", other);
    addEntry(today, "", "2", "월간 보고", hong);
    addEntry(today.addDays(-1), "14:30", "1", "보험사 통화", hong);
    addEntry(today, "08:00", "1", "다른 사람 일정", other);
    addEntry(today.addDays(1), "09:00", "0", "내일 일정", other);
    addEntry(today, "10:00", "0", "확인한 일정", other, "1");
    // A notice valid from today; its folder is appended to the notice address set in SetUp.
    TestSql(crmDb(),
            QStringLiteral("INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, FolderNm) "
                           "VALUES ('1', '11', '11', current_date, 'n1/')"));
    // The file already has a [Login] section with another key; the login has to add its own values
    // to it.
    WriteFileBytes(zodUdir(), "[Login]\nOWNREGNO=214-86-12341\n");

    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    // Must be ticked before the press, as the id is stored in the course of the login.
    control<QCheckBox>(form, "ChkLoginID")->setChecked(true);
    typeAndPress(form, QStringLiteral("hong"), pass);

    const auto day = [&](int offset) { return today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); };
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("업무일정 알림!!!"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    // Sorted by day and then by time as text, so today's entry with an empty time stands before
    // the one at 09:00. Type '2' is shown with the label for personal entries.
    EXPECT_EQ(
        msgs.last().text,
        QStringLiteral("총 4개의 확인되지 않은 일정이 있습니다.!!\r\n\r\n") +
            QStringLiteral("1. (전체일정) → 일시 : [%1]  시간 : [16:00]  제목 : [지난 정산]\r\n")
                .arg(day(-3)) +
            QStringLiteral("2. (개인일정) → 일시 : [%1]  시간 : [14:30]  제목 : [보험사 통화]\r\n")
                .arg(day(-1)) +
            QStringLiteral("3. (개인일정) → 일시 : [%1]  시간 : []  제목 : [월간 보고]\r\n").arg(day(0)) +
            QStringLiteral("4. (전체일정) → 일시 : [%1]  시간 : [09:00]  제목 : [차량 점검]\r\n")
                .arg(day(0)) +
            QStringLiteral("\r\n※ 상단 [보조.부가서비스]-[업무일정]에서 해당 일정을 확인하시길 바랍니다.!"));

    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gAdminCd, hong);
    EXPECT_EQ(gAdminNm, QStringLiteral("홍길동"));
    EXPECT_EQ(gApprove, QStringLiteral("1"));
    EXPECT_EQ(gAgentCd, 2);
    // The count as it stood before this login; the row in the table has already moved on to 3.
    EXPECT_EQ(gLoginCnt, 2);
    EXPECT_EQ(w->ribbon()->shownTabIds(), kWorkingTabs);
    EXPECT_EQ(w->statusPaneText(kPaneCompany), QStringLiteral(" ") + kCompany);
    EXPECT_EQ(OpenFormNames(*w), QStringList{QStringLiteral("frmCarCurStatus")});
    EXPECT_EQ(historyRows("IN"), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LoginCnt FROM Admin WHERE AdminCd = ?"), {hong}).toInt(), 3);
    EXPECT_EQ(notices, QStringList{QStringLiteral("https://notice.example.com/n1/")});
    // The notice must wait until the login window is gone, or its page would open beside a window
    // that is still closing.
    EXPECT_FALSE(noticeOpenedWithLoginUp);
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), zodUdir()),
              QStringLiteral("hong"));
    // SID '1' records that the id is to be remembered, next to the id itself.
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("SID"), zodUdir()), QStringLiteral("1"));
    EXPECT_TRUE(cidStarts.isEmpty()); // no CIDSetup.ini
    EXPECT_FALSE(gBusy);
    EXPECT_FALSE(gConn.isOpen());

    // The first command afterwards opens its screen normally.
    w->CommandBars_Execute(2002);
    // The start screen is no longer in the list: the command's screen has taken its place in the
    // work area.
    EXPECT_EQ(OpenFormNames(*w), QStringList{QStringLiteral("frmOrder")});
}

// A workstation on UTC at 21:30 is already at 06:30 of the next day in the office (Asia/Seoul):
// the reminder goes by the office's day.
TEST_F(LoginTest, TheReminderTakesTheOfficesToday) {
    const QString pass = QStringLiteral("pw-1234");
    const int hong = addStaff(QStringLiteral("hong"), pass);
    // On the workstation's own date, 9 March, neither entry would be due and no message would
    // come. The office's 10 March brings in the first entry and leaves out the one of the 11th.
    const WorkstationZone zone("UTC");
    const FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(21, 30), Qt::UTC));
    gInstall.timeZone = QStringLiteral("Asia/Seoul");
    addEntry(QDate(2026, 3, 10), "09:00", "0", "오늘 차량 점검", hong);
    addEntry(QDate(2026, 3, 11), "10:00", "0", "내일 일정", hong);

    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    typeAndPress(form, QStringLiteral("hong"), pass);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("업무일정 알림!!!"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("총 1개의 확인되지 않은 일정이 있습니다.!!\r\n\r\n"
                             "1. (전체일정) → 일시 : [2026-03-10]  시간 : [09:00]  제목 : [오늘 차량 점검]\r\n"
                             "\r\n※ 상단 [보조.부가서비스]-[업무일정]에서 해당 일정을 확인하시길 바랍니다.!"));
    EXPECT_TRUE(gLoggedIn);
}

TEST_F(LoginTest, StartScreenOfTheSetting) {
    const QString pass = QStringLiteral("pw-1234");
    addStaff(QStringLiteral("hong"), pass);
    // '5' and an empty setting open no start screen, and the login must succeed all the same.
    const struct {
        const char* setting;
        QStringList forms;
    } cases[] = {{"0", {QStringLiteral("frmMaininformation")}},
                 {"4", {QStringLiteral("frmMonthDays")}},
                 {"5", {}},
                 {"", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        shopSql(QStringLiteral("UPDATE Setup SET StpType0 = ?"), {QString::fromLatin1(c.setting)});
        // The round before left the flag at '0', which would bring up the question about a running
        // session instead of a login.
        shopSql(QStringLiteral("UPDATE Admin SET LoginChk = '1'"));
        FrmLogin* form = open();
        ASSERT_NE(form, nullptr);
        typeAndPress(form, QStringLiteral("hong"), pass);
        EXPECT_TRUE(gLoggedIn);
        EXPECT_EQ(OpenFormNames(*w), c.forms);
        // The global would otherwise still be true from this round, and the next check would prove
        // nothing.
        gLoggedIn = false;
    }
}

// The login set up in the installation settings has no staff row. It gets administrator code 0,
// level '0' and no branch, and leaves out what belongs to a staff member: the reminder, the
// notice, the history row and the remembered id. The ribbon, the start screen and the caller-ID
// start are the same as for others.
TEST_F(LoginTest, BuiltInLoginFromTheInstallationSettings) {
    const QString secret = QStringLiteral("설치-관리자 9");
    gInstall.masterLogin = QStringLiteral("Master");
    gInstall.masterPassHash = HashPassword(secret);
    // This entry and the notice below would both be shown to a staff member, so their absence is
    // the result of the built-in login and not of empty tables.
    addEntry(OfficeToday(), "09:00", "0", "차량 점검", 1);
    TestSql(crmDb(),
            QStringLiteral("INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, FolderNm) "
                           "VALUES ('1', '11', '11', current_date, 'n1/')"));
    WriteFileBytes(zodUdir(), "[Login]\nLOGINID=hong\n");
    // The value has blanks around it and must still be read as 1.
    WriteFileBytes(home.filePath(QStringLiteral("CIDSetup.ini")), "[CID]\nCIDCS= 1 \nCIDOPEN=1\n");
    // A branch left in the global from before; the login has to set it to 0.
    gAgentCd = 5;

    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    typeAndPress(form, QStringLiteral(" Master "), secret);
    EXPECT_EQ(msgs.count(), 0); // neither reminder nor anything else
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gAdminCd, 0);
    EXPECT_EQ(gAdminNm, QStringLiteral("Master"));
    EXPECT_EQ(gApprove, QStringLiteral("0"));
    EXPECT_EQ(gAgentCd, 0);
    EXPECT_EQ(w->ribbon()->shownTabIds(), kWorkingTabs);
    EXPECT_EQ(w->statusPaneText(kPaneCompany), QStringLiteral(" ") + kCompany);
    EXPECT_EQ(OpenFormNames(*w), QStringList{QStringLiteral("frmCarCurStatus")});
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM LoginHistory")).toInt(), 0);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("SID"), zodUdir()), QString());

    // The caller-ID server at once; the client and the received-calls list from the main window's
    // timer, after the login window has gone.
    EXPECT_EQ(cidStarts, QList<int>{0});
    auto* timer = w->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    // Read before the timer is restarted, because start(0) replaces the interval.
    EXPECT_EQ(timer->interval(), 2000);
    // Fires on the next pass of the event loop, which spares the test the two seconds.
    timer->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cidStarts.size() == 2; }, 5000));
    EXPECT_EQ(cidStarts, (QList<int>{0, 1}));
    // The list is a window of its own beside the start screen, not in the work area.
    EXPECT_EQ(OpenFormNames(*w), QStringList{QStringLiteral("frmCarCurStatus")});
    ASSERT_NE(FindOpenForm(QStringLiteral("dlgCIDList")), nullptr);
    EXPECT_TRUE(FindOpenForm(QStringLiteral("dlgCIDList"))->isWindow());
    // A single shot: the client and the list are not started a second time.
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(gBusy);
}

// A staff member may bear the built-in name. When the password does not fit the installation's
// hash, the login goes on to the staff table and is logged there like any other.
TEST_F(LoginTest, BuiltInNameWithAnotherPasswordIsAnOrdinaryLogin) {
    gInstall.masterLogin = QStringLiteral("Master");
    gInstall.masterPassHash = HashPassword(QStringLiteral("설치-관리자 9"));
    const int staff = addStaff(QStringLiteral("Master"), QStringLiteral("staff-pass"));
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    typeAndPress(form, QStringLiteral("Master"), QStringLiteral("staff-pass"));
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gAdminCd, staff);
    EXPECT_EQ(historyRows("IN"), 1);

    // With no hash set the built-in login is off altogether.
    gLoggedIn = false;
    gInstall.masterPassHash.clear();
    // The password that fitted the hash before now finds nothing, as the staff row of that name
    // has a different one.
    EXPECT_EQ(CheckLogin(QStringLiteral("Master"), QStringLiteral("설치-관리자 9")).verdict,
              LoginVerdict::NotFound);
}

TEST_F(LoginTest, FirstActivationFillsTheWindow) {
    // The section is in capitals here and the value has blanks around it; the id must still be
    // found and trimmed.
    WriteFileBytes(zodUdir(), "[LOGIN]\nLOGINID= hong \n");
    // A published version other than the running one brings up the advice to update. It has to be
    // set before open(), which shows the message on first activation.
    gLastAppVer = QStringLiteral("3.0.0.999");
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("프로그램 로그인"));
    EXPECT_EQ(control<QLabel>(form, "lblVersion")->text(), QStringLiteral("Version : ") + AppVersionText());
    EXPECT_EQ(control<QLineEdit>(form, "txtLoginID")->text(), QStringLiteral("hong"));
    EXPECT_TRUE(control<QCheckBox>(form, "ChkLoginID")->isChecked());
    // With the id filled in from the file, the focus goes straight to the password.
    EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("txtLoginPasswd"));
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("Temp"))).exists());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("최신 업데이트 권장"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral(
                  "수동 업데이트 권장 :  현재 사용하시는 프로그램은 최신 버젼의 프로그램이 아닙니다.\r\n\r\n"
                  "바탕화면에 있는 'Tarva수동업데이트'를 실행하시길 바랍니다."));

    // Typing limits: 20 characters, and 20 bytes of the Korean code page.
    QLineEdit* id = control<QLineEdit>(form, "txtLoginID");
    id->clear();
    // Eleven syllables of two bytes each make 22 bytes, so the eleventh is refused and ten remain.
    // The 25 Latin letters further down stop at 20, where both limits meet.
    TypeText(id, QStringLiteral("가나다라마바사아자차카"));
    EXPECT_EQ(id->text(), QStringLiteral("가나다라마바사아자차"));
    id->clear();
    TypeText(id, QString(25, QLatin1Char('x')));
    EXPECT_EQ(id->text(), QString(20, QLatin1Char('x')));

    // Enter moves from the id to the password; Enter there runs the login.
    id->setText(QStringLiteral("hong"));
    id->setFocus();
    // The first Enter must only move the focus. The password box is empty, so the message after
    // the second Enter shows that the login was really run.
    QTest::keyClick(id, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("txtLoginPasswd"));
    msgs.clear();
    QTest::keyClick(control<QLineEdit>(form, "txtLoginPasswd"), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("비밀번호를 입력하여 주십시오.!"));
}

TEST_F(LoginTest, AnUnreachableDatabaseIsToldOncePerActionAndKeepsWhatWasTyped) {
    QTcpServer closed;
    // Port 0 asks the system for a free port. Its number is read while the server still listens,
    // as it is lost on closing; afterwards nothing answers there and connecting fails.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    gDBPort = QString::number(closed.serverPort());
    // The central database gets the same dead port, since the published version is read from there
    // and the login uses the shop.
    gInstall.master.port = gDBPort;
    closed.close();
    // The start reads the published version, then the login window probes the shop: one message.
    ReadLastAppVer();
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    // Two connections have failed by now, but the user is told once.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("데이터베이스서버 상태를 확인하여 주십시오")));
    EXPECT_EQ(control<QLineEdit>(form, "txtLoginID")->text(), QString());
    EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("txtLoginID"));

    // Each login attempt says it once, never that the id or password is wrong, and keeps the id.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        msgs.clear();
        typeAndPress(form, QStringLiteral("hong"), QStringLiteral("pw"));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("데이터베이스서버 상태를 확인하여 주십시오")));
        EXPECT_EQ(control<QLineEdit>(form, "txtLoginID")->text(), QStringLiteral("hong"));
        EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("txtLoginPasswd"));
        EXPECT_FALSE(gLoggedIn);
    }
    // A verdict of its own, so that a lost connection is not reported as a wrong id or password.
    EXPECT_EQ(CheckLogin(QStringLiteral("hong"), QStringLiteral("pw")).verdict, LoginVerdict::NoDatabase);
}

// The demo shop that the run command loads: a demo member logs in and lands on the start page.
class DemoLoginTest : public LoginTest {
protected:
    void SetUp() override {
        // The demo's entries are dated by the office's clock; the workstation stands in the same office.
        qputenv("TZ", "Asia/Seoul");
        // The C library takes up a changed TZ only when told to.
        tzset();
        LoginTest::SetUp();
        // The row made by the base set-up has to go, since the demo script brings its own
        // settings.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        ASSERT_TRUE(OpenDB());
        const MigrationResult shop =
            RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        // Closed before the result is checked, so that a failed script does not leave the
        // connection open. The same connection object is then used for the central database.
        CloseDB();
        ASSERT_TRUE(shop.ok) << shop.message.toStdString();
        const DbEndpoint crm = gInstall.master;
        ASSERT_TRUE(OpenDBAt(crm.host, crm.port, crm.name, crm.user, crm.password, 10));
        const MigrationResult central =
            RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/quilcrm.sql"));
        CloseDB();
        ASSERT_TRUE(central.ok) << central.message.toStdString();
    }
};

TEST_F(DemoLoginTest, TheDemoAdministratorLandsOnTheStartPage) {
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    // The demo's driver account has the right password but a level that may not use the program,
    // so it is refused with the critical message.
    typeAndPress(form, QStringLiteral("driver"), QStringLiteral("demo-driver"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);

    msgs.clear();
    typeAndPress(form, QStringLiteral("admin"), QStringLiteral("demo-admin"));
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gAdminNm, QStringLiteral("김관리"));
    EXPECT_EQ(OpenFormNames(*w), QStringList{QStringLiteral("frmMaininformation")});
    EXPECT_EQ(w->statusPaneText(kPaneCompany), QStringLiteral(" ") + kCompany);
    ASSERT_EQ(msgs.count(), 1);
    const QString reminder = msgs.last().text;
    // The demo data holds three unconfirmed entries that are due for this user; each subject is
    // looked for separately, so their order does not matter.
    EXPECT_TRUE(reminder.startsWith(QStringLiteral("총 3개의 확인되지 않은 일정이 있습니다.!!")))
        << reminder.toStdString();
    for (const char* subject : {"아침 차량 점검 회의", "보험사 미수금 확인", "부산역점 정기 정산"})
        EXPECT_TRUE(reminder.contains(QString::fromUtf8(subject))) << subject;
    EXPECT_EQ(notices, QStringList{QStringLiteral("https://notice.example.com/welcome.html")});
}

// The demo's day on the start page: pick-ups, returns, inspections and free cars.
TEST_F(DemoLoginTest, TheStartPageShowsTheDemoDay) {
    FrmLogin* form = open();
    ASSERT_NE(form, nullptr);
    typeAndPress(form, QStringLiteral("admin"), QStringLiteral("demo-admin"));
    ASSERT_TRUE(gLoggedIn);
    // Lets queued work of the start page run before its panes are read.
    QCoreApplication::processEvents();
    auto* page = qobject_cast<frmMaininformation*>(w->childWindows()->find(QStringLiteral("frmMaininformation")));
    ASSERT_NE(page, nullptr);
    // At least one row in each of these panes is enough, so the demo data can grow without
    // breaking the test.
    for (int id : {3, 4, 5, 6})
        EXPECT_GE(page->pane(id)->grid()->sheet()->maxRows(), 1) << id;
    // Saves a picture of the page when the variable names a folder; in an ordinary run this is
    // skipped.
    const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS");
    if (!shots.isEmpty()) {
        w->resize(1366, 768);
        ASSERT_TRUE(QueuePassed()); // the new size laid out before the picture
        w->grab().save(QDir(shots).filePath(QStringLiteral("frmMaininformation.png")));
    }
}

} // namespace
