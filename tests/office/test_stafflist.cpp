/*
 * Drives the staff list form frmAdmin against a test database and checks what its grid, its
 * message boxes and the staff tables hold afterwards. The fixture empties the tables and inserts
 * two branches and five members who differ in level, status, branch and registration day. A test
 * sets the session if it needs another than the default, builds a form, loads it through shown(),
 * acts through widgets or button handlers, and reads the rows back with names() and rowOf(). The
 * session is a set of globals plus the rights loaded for them, shared by the whole process, so it
 * has to be set before the action under test and is reset in TearDown.
 */
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgUpdateAdminView.h"
#include "office/StaffStore.h"
#include "office/ui/dlgUpdateAdmin.h"
#include "office/ui/frmAdmin.h"
#include "core/app/FormRegistry.h"
#include "wiring/FeatureScreens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Grid columns counted from 1, as GetCellText takes them. The header and the model count from 0,
// hence the "- 1" where a test clicks a header section or builds a model index.
enum Col { ColCode = 1, ColBranch = 2, ColName = 3, ColJumin = 4, ColUse = 6, ColLevel = 7, ColAddress = 12 };

class StaffListTest : public DbTest {
protected:
    // Catches the message boxes the form raises, so a test can count them, read text and title,
    // and choose the answer.
    MessageCapture msgs;
    // Keys handed out by the database through RETURNING; tests use these fields and not fixed
    // numbers.
    int gangnam = 0, suwon = 0;
    int kim = 0, lee = 0, park = 0, choi = 0, jung = 0;

    // Deletes the referring rows first: AdminView names a member by AdminCd, and Admin a branch by
    // AgentCd. The branches are then inserted before the members, whose rows need the new branch
    // keys.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        shopSql(QStringLiteral("DELETE FROM Admin"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        gangnam = insert(
            QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('강남점', '0') RETURNING AgentCd"));
        suwon = insert(
            QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원점', '0') RETURNING AgentCd"));
        // The value lists below are positional. The fourth value is the level (Approve), the fifth
        // the status (UseType), and the last two are the branch key and the registration time.
        const QString add = QStringLiteral(
            "INSERT INTO Admin (AdminNm, JuminNo, LoginID, Approve, UseType, TelNo, HPhoneNo, ZipCode, "
            "Address1, "
            "Address2, AgentCd, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING AdminCd");
        // An invalid QVariant is bound as SQL NULL, which is not the same as an empty text.
        const QVariant null;
        // Taken from the office clock, because the day filter is tested against OfficeToday().
        const QDateTime now = OfficeNow();
        // Has no branch, so the list must show the head office text. The resident number and both
        // phones are stored with dashes.
        kim = insert(add, {"김관리", "800101-1234567", "kim", "0", "0", "02-555-1234", "010-1111-2222",
                           "06236", "서울 강남구", "2층", null, now});
        // The phone is stored without dashes, unlike the one above, so one search text has to find
        // both. Forty days back lies outside the current month, whatever today is.
        lee = insert(add, {"이사용", null, "lee", "1", "0", "0315551234", null, null, "수원시", null, suwon,
                           now.addDays(-40)});
        // The resident number has no dash here, yet it must come out in the same masked form as a
        // dashed one.
        park = insert(add, {"박배차", "9001011234567", "park", "2", "0", null, "010-3333-4444", null, null,
                            null, gangnam, now.addDays(-1)});
        choi = insert(add, {"최퇴사", null, "choi", "1", "1", null, null, null, null, null, gangnam, now});
        // Status 7 is neither of the two used above, which brings out the list's text and colour
        // for an unknown code.
        jung = insert(add, {"정코드", null, "jung", "1", "7", null, null, null, null, null, null, now});
        // Gives each member one rights row for each module, so session() can set a member's rights
        // with a plain UPDATE.
        shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd) SELECT a.AdminCd, m.ModuleCd "
                               "FROM Admin a CROSS JOIN AdminModule m"));
        // The default session is an administrator (level 0) with member key 0 and branch 0; with
        // branch 0 the list is not narrowed to one branch.
        session(0, QStringLiteral("0"), 0);
    }
    // The session globals and the SMS hand-off outlive the fixture, so they are put back for the
    // next test. session() opens the database and must therefore run before the base class takes
    // it down.
    void TearDown() override {
        session(0, QString(), 0);
        SetSmsHandOff({});
        DbTest::TearDown();
    }
    int insert(const QString& sql, const QVariantList& p = {}) { return shopScalar(sql, p).toInt(); }
    // Acts as a login: sets the globals, optionally rewrites the member's rights, then reloads
    // them. The rights text needs exactly seven characters, one for each column of the UPDATE in
    // its order, so "1111110" takes away IsEtcService alone. An empty text leaves the table as it
    // is. The same flags go to all modules of that member.
    static void session(int adminCd, const QString& approve, int agentCd, const QString& rights = {}) {
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("홍길동");
        gApprove = approve;
        gAgentCd = agentCd;
        if (!rights.isEmpty()) {
            QVariantList p;
            for (QChar c : rights)
                p << QString(c);
            // Bound last, as it fills the eighth placeholder, the one in the WHERE clause.
            p << adminCd;
            shopSql(
                QStringLiteral("UPDATE AdminView SET IsRead = ?, IsReadSum = ?, IsInsert = ?, IsUpdate = ?, "
                               "IsDelete = ?, IsPrint = ?, IsEtcService = ? WHERE AdminCd = ?"),
                p);
        }
        // LoadAdminView reads through the open connection and depends on the globals set above. A
        // failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static void shown(frmAdmin& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // Reads the name column from top to bottom, so comparing the result checks the order and the
    // number of rows as well as who is listed.
    static QStringList names(frmAdmin& f) {
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), ColName, row);
        return out;
    }
    // Gives the row counted from 1, or 0 when the name is absent, since indexOf returns -1 then.
    // In the starting list 이사용 has index 2 and so row 3. With equal names the first one counts.
    static int rowOf(frmAdmin& f, const QString& name) { return int(names(f).indexOf(name)) + 1; }
    // Works through the same widgets a user would. Only the field and the text are set; the tab,
    // status and day filters keep what an earlier step left in them.
    static void search(frmAdmin& f, int field, const QString& text) {
        f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(field);
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        f.BtnSerch_Click();
    }
};

TEST_F(StaffListTest, ShowsTheMembersWithTheirTextsAndColours) {
    frmAdmin f;
    shown(f);
    // Name order, not the order of insertion, in which 이사용 came second and 최퇴사 fourth.
    ASSERT_EQ(names(f), (QStringList{"김관리", "박배차", "이사용", "정코드", "최퇴사"}));
    SpreadGrid* g = f.grid();
    const int k = rowOf(f, "김관리"), p = rowOf(f, "박배차"), l = rowOf(f, "이사용"), j = rowOf(f, "정코드"),
              c = rowOf(f, "최퇴사");
    // Only the birth date part stays readable, and the dash is supplied where the stored number
    // has none.
    EXPECT_EQ(GetCellText(g, ColJumin, k), QStringLiteral("800101-*******"));
    EXPECT_EQ(GetCellText(g, ColJumin, p), QStringLiteral("900101-*******"));
    EXPECT_EQ(GetCellText(g, ColJumin, l), QString());
    EXPECT_EQ(GetCellText(g, ColBranch, k), QStringLiteral("본사"));
    EXPECT_EQ(GetCellText(g, ColBranch, l), QStringLiteral("수원점"));
    // The postcode goes in brackets and the two address lines are joined without a space. Without
    // a postcode, as in the next check, the brackets go too.
    EXPECT_EQ(GetCellText(g, ColAddress, k), QStringLiteral("(06236)서울 강남구2층"));
    EXPECT_EQ(GetCellText(g, ColAddress, l), QStringLiteral("수원시"));
    EXPECT_EQ(GetCellText(g, ColLevel, k), QStringLiteral("관리자"));
    EXPECT_EQ(GetCellText(g, ColLevel, p), QStringLiteral("배반차자"));
    EXPECT_EQ(GetCellText(g, ColUse, c), QStringLiteral("퇴사"));
    EXPECT_EQ(GetCellText(g, ColUse, j), QStringLiteral("코드에러"));
    auto fore = [g](int col, int row) {
        return g->sheet()->prop(col, row, Spread::Prop::ForeColor).value<QColor>();
    };
    EXPECT_EQ(fore(ColUse, c), QColor(255, 0, 0));
    EXPECT_EQ(fore(ColUse, j), QColor(0, 0, 255));
    EXPECT_EQ(fore(ColLevel, k), QColor(0, 0, 255));
    // Almost black, but a value of its own, so the exact comparison tells it from plain black.
    EXPECT_EQ(fore(ColLevel, l), QColor(0, 0, 1));
    EXPECT_TRUE(g->sheet()->colHidden(17) && g->sheet()->colHidden(18));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(),
              QStringLiteral("[관리자 권한] : 등록, 수정, 삭제, 검색, 출력등 전 권한 부여"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(StaffListTest, TabsFiltersAndSearches) {
    frmAdmin f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    // The expected rows by tab index: 0 takes everybody, 1 level 0, 2 level 1 and 3 level 2.
    const QStringList byTab[] = {{"김관리", "박배차", "이사용", "정코드", "최퇴사"},
                                 {"김관리"},
                                 {"이사용", "정코드", "최퇴사"},
                                 {"박배차"}};
    // Counting down makes each step a real change of tab, since setting the current index again
    // would emit no signal. It also ends on tab 0, which the checks below need.
    for (int t = 3; t >= 0; --t) {
        tabs->setCurrentIndex(t);
        EXPECT_EQ(names(f), byTab[t]) << "tab " << t;
    }
    auto* use = f.findChild<QComboBox*>(QStringLiteral("CbAdminUse"));
    // Picks the members who have left. 정코드 with status 7 must not slip in among them.
    use->setCurrentIndex(2);
    f.BtnSerch_Click();
    EXPECT_EQ(names(f), QStringList{"최퇴사"});
    // Clears the status filter, which would otherwise narrow the searches below; it takes effect
    // with the next click in search().
    use->setCurrentIndex(0);

    // The phone search takes dashes out on both sides and looks at both numbers.
    const struct {
        // Index in CbSerch. For field 3, "02-555-1234" becomes 025551234 and holds 5551234, and
        // "3333-44" becomes 333344, found in the mobile number 01033334444. The last case shows
        // that a blank text lists everybody.
        int field;
        const char* text;
        QStringList found;
    } searches[] = {
        {3, "5551234", {"김관리", "이사용"}},
        {3, "555-1234", {"김관리", "이사용"}},
        {3, "031-555", {"이사용"}},
        {3, "3333-44", {"박배차"}},
        {2, "900101", {"박배차"}},
        {6, "2층", {"김관리"}},
        {0, "  ", {"김관리", "박배차", "이사용", "정코드", "최퇴사"}},
    };
    for (const auto& s : searches) {
        search(f, s.field, QString::fromUtf8(s.text));
        EXPECT_EQ(names(f), s.found) << s.text;
    }
    // Kept out of the table because the text is a key known only at run time; field 1 searches the
    // member code.
    search(f, 1, QString::number(lee));
    EXPECT_EQ(names(f), QStringList{"이사용"});
}

TEST_F(StaffListTest, TheDayFilterTakesWholeDays) {
    frmAdmin f;
    shown(f);
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    auto* from = f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"));
    auto* to = f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"));
    const QDate today = OfficeToday();
    EXPECT_EQ(from->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(to->date(), today);
    // Index 1 filters by registration date, index 2 further down by date of editing.
    days->setCurrentIndex(1);
    from->setDate(today);
    f.BtnSerch_Click();
    // These three were registered at the current time of day, yet an end date of today includes
    // them, so the upper bound must cover the whole day and not stop at its midnight.
    EXPECT_EQ(names(f), (QStringList{"김관리", "정코드", "최퇴사"}));
    // The start moves before the end, so the range is never reversed on the way to a single day.
    from->setDate(today.addDays(-1));
    to->setDate(today.addDays(-1));
    f.BtnSerch_Click();
    EXPECT_EQ(names(f), QStringList{"박배차"});
    days->setCurrentIndex(2); // nobody has been edited
    f.BtnSerch_Click();
    EXPECT_TRUE(names(f).isEmpty());
}

// On a workstation whose clock zone is a day behind the office's, a member saved now is found by
// the registered-date search the list starts with (this month up to today).
TEST_F(StaffListTest, AMemberSavedNowIsFoundByTheSearchEndingToday) {
    // Holds until the end of the test, so both the save and the search run under the shifted
    // workstation clock.
    const WorkstationZone zone(kZoneBehindSeoul);
    // Without this office zone the workstation would not be a day behind, and the test would prove
    // nothing.
    ASSERT_EQ(gInstall.timeZone, QStringLiteral("Asia/Seoul"));
    StaffRecord r;
    r.adminNm = QStringLiteral("신입사원");
    r.loginId = QStringLiteral("newbie");
    r.approve = QStringLiteral("1");
    r.useType = QStringLiteral("0");
    int adminCd = 0;
    // InsertStaff works on the open connection, so the test opens it and closes it again before
    // the form does its own reading.
    ASSERT_TRUE(OpenDB());
    ASSERT_EQ(InsertStaff(r, QStringLiteral("pw-1234"), &adminCd), WriteResult::Done);
    CloseDB();

    frmAdmin f;
    shown(f);
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->date(), OfficeToday());
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(1);
    f.BtnSerch_Click();
    // Checks for the one name only, as members from SetUp registered today are in the range too.
    EXPECT_TRUE(names(f).contains(QStringLiteral("신입사원"))) << names(f).join(u' ').toStdString();
}

TEST_F(StaffListTest, ABranchSessionSeesOnlyItsBranch) {
    // The level comes from the argument, not from the member's stored 2, so only the branch limits
    // the list. 김관리 and 정코드 have no branch and 이사용 has another, which leaves two.
    session(park, QStringLiteral("0"), gangnam, QStringLiteral("1111111"));
    frmAdmin f;
    shown(f);
    EXPECT_EQ(names(f), (QStringList{"박배차", "최퇴사"}));
}

TEST_F(StaffListTest, AUserLevelSessionOpensOnlyItsOwnRecordAndNoRights) {
    // Branch 0 keeps the other members in the list, so the test can select a row that is not the
    // session's own. All seven rights are granted, which leaves the level as the cause of the
    // refusals.
    session(lee, QStringLiteral("1"), 0, QStringLiteral("1111111"));
    DialogScript dialogs(nullptr);
    frmAdmin f;
    shown(f);
    // The button handlers act on the active row, so the row is chosen before each click.
    f.grid()->setActiveCell(1, rowOf(f, "이사용"));
    f.BtnFunc_Click(1);
    EXPECT_EQ(dialogs.opened(), QStringList{"dlgUpdateAdmin"});
    EXPECT_EQ(msgs.count(), 0);

    f.grid()->setActiveCell(1, rowOf(f, "김관리"));
    // Edit, rights and delete in turn on somebody else's row. Each must add one message and open
    // no dialog, so the count of opened dialogs stays at one.
    f.BtnFunc_Click(1);
    f.BtnFunc_Click(6);
    f.BtnFunc_Click(2);
    EXPECT_EQ(dialogs.opened().size(), 1);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(
        msgs.shown()[0].text,
        QStringLiteral("현재 접속하신 사용자 : 홍길동님은 사용자권한 상태입니다. 사용하실 권한이 없습니다."));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("사용자권한"));
    EXPECT_EQ(msgs.shown()[1].text,
              QStringLiteral("관리자 권한만이 사용자 권한설정을 변경 하실수가 있습니다. "
                             "관리자에게 문의하시길 바랍니다."));
    EXPECT_EQ(msgs.shown()[2].title, QStringLiteral("사용자권한")); // nor delete another member
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin WHERE AdminCd = ?"), {kim}).toInt(), 1);
}

TEST_F(StaffListTest, AnAdministratorOpensTheEditorAndTheRightsOfAnyMember) {
    QString title, tag;
    // The script runs while a dialog is open and copies out what it shows, since its widgets may
    // be gone afterwards. Returning Rejected ends the dialog without accepting it.
    DialogScript dialogs([&](QDialog& d) {
        if (auto* rights = qobject_cast<dlgUpdateAdminView*>(&d)) {
            title = rights->PLTitle()->text();
            tag = rights->PLTitle()->property("Tag").toString();
        }
        if (auto* edit = qobject_cast<dlgUpdateAdmin*>(&d))
            title = edit->findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text();
        return int(QDialog::Rejected);
    });
    frmAdmin f;
    shown(f);
    f.grid()->setActiveCell(1, rowOf(f, "이사용"));
    f.BtnFunc_Click(6);
    EXPECT_EQ(title, QStringLiteral(" 사용자 권한설정    (이사용)"));
    // The tag carries the member key that the rights dialog works on; the title alone would not
    // prove that the right member was passed.
    EXPECT_EQ(tag, QString::number(lee));
    f.grid()->setActiveCell(1, rowOf(f, "박배차"));
    Q_EMIT f.grid()->doubleClicked(f.grid()->currentIndex()); // a double click edits
    EXPECT_EQ(title, QStringLiteral("박배차"));
    EXPECT_EQ(dialogs.opened(), (QStringList{"dlgUpdateAdminView", "dlgUpdateAdmin"}));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(StaffListTest, DeleteTakesTheRightsAlongButNeverTheSessionsOwnMember) {
    // The session belongs to a listed member with full rights, so only the rule about one's own
    // record can stop the first delete.
    session(kim, QStringLiteral("0"), 0, QStringLiteral("1111111"));
    frmAdmin f;
    shown(f);
    f.grid()->setActiveCell(1, rowOf(f, "김관리"));
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제 : 현재 접속하신 사용자는 삭제하실 수 없습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("직원 삭제"));

    f.grid()->setActiveCell(1, rowOf(f, "이사용"));
    // The No holds for one question: the first click ends at the confirmation and the second goes
    // through to the delete.
    msgs.answer(MsgAnswer::No);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 이사용을(를) 삭제하시겠습니까.?"));
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin WHERE AdminCd = ?"), {lee}).toInt(), 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM AdminView WHERE AdminCd = ?"), {lee}).toInt(),
              0);
    // The rights of another member must survive, which a delete without the member condition would
    // fail.
    EXPECT_GT(shopScalar(QStringLiteral("SELECT count(*) FROM AdminView WHERE AdminCd = ?"), {park}).toInt(),
              0);
    // Row 0 means the name is gone, so the list was read again after the delete.
    EXPECT_EQ(rowOf(f, "이사용"), 0);
}

TEST_F(StaffListTest, TheSmsButtonHandsOverCodeNameAndMobile) {
    QList<SmsGridColumns> handed;
    SetSmsHandOff([&](const SmsRows&, const SmsGridColumns& c) { handed << c; });
    frmAdmin f;
    shown(f);
    f.BtnFunc_Click(7);
    ASSERT_EQ(handed.size(), 1);
    // Column numbers of the grid, counted as in Col: 1 is the code and 3 the name. 0 lies outside
    // that count.
    EXPECT_EQ(handed[0].key, 1);
    EXPECT_EQ(handed[0].name, 3);
    EXPECT_EQ(handed[0].phone, 9);
    EXPECT_EQ(handed[0].check, 0);

    // Only IsEtcService is taken away. The form is already open, so the click must go by the
    // current session and not by the one it was opened under.
    session(lee, QStringLiteral("1"), 0, QStringLiteral("1111110"));
    f.BtnFunc_Click(7);
    EXPECT_EQ(handed.size(), 1);
    EXPECT_EQ(msgs.count(), 1); // the refusal

    SetSmsHandOff({});
    // Restores the administrator first; otherwise the click would be refused for the missing right
    // and never reach the empty hand-off.
    session(0, QStringLiteral("0"), 0);
    f.BtnFunc_Click(7); // until the SMS programs come, the button says so
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자발송"));
}

TEST_F(StaffListTest, TheRibbonCommandOpensTheList) {
    // CreateForm finds a form by its registered name, so registration has to come first.
    RegisterFeatureScreens();
    std::unique_ptr<QWidget> admin(CreateForm(QStringLiteral("frmAdmin")));
    EXPECT_NE(qobject_cast<frmAdmin*>(admin.get()), nullptr);
    EXPECT_EQ(admin->windowTitle(), QStringLiteral("직원관리"));
}

} // namespace

namespace {

// Search texts are literal: "%" and "_" match themselves, and no input breaks the statement.
TEST_F(StaffListTest, SearchTextIsTakenLiterally) {
    // The C++ literal's double backslash is stored as one, and the doubled quote in SQL as one,
    // giving 역\슬래시 and 오'닐.
    shopSql(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, TelNo) VALUES "
                           "('할인100%', 'p1', '1', '0', '02-100-2000'), ('김_철수', 'p2', '1', '0', NULL), "
                           "('역\\슬래시', 'p3', '1', '0', NULL), ('오''닐', 'p4', '1', '0', NULL)"));
    frmAdmin f;
    shown(f);
    // Read as a pattern, "%" would match all nine members instead of one. The cases after the
    // DELETE text also show that the table is still filled: "100-2" becomes 1002 and is found in
    // 021002000.
    const struct {
        int field;
        QString text;
        QStringList found;
    } cases[] = {
        {0, QStringLiteral("%"), {"할인100%"}},
        {0, QStringLiteral("_"), {"김_철수"}},
        {0, QStringLiteral("\\"), {"역\\슬래시"}},
        {0, QStringLiteral("'"), {"오'닐"}},
        {0, QStringLiteral("김") + QChar(0) + QStringLiteral("관"), {"김관리"}}, // the NUL is dropped
        {0, QString(200, QChar(0xAC00)), {}},
        {0, QStringLiteral("\"); DELETE FROM Admin; --"), {}},
        {3, QStringLiteral("%"), {}},
        {3, QStringLiteral("100-2"), {"할인100%"}},
        {1, QStringLiteral("_"), {}},
    };
    for (const auto& c : cases) {
        search(f, c.field, c.text);
        EXPECT_EQ(names(f), c.found) << c.text.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
}

// The member colours are rules over each row, so they hold for rows read later and after a sort.
TEST_F(StaffListTest, RowColoursFollowTheRowsThroughAHeaderSort) {
    frmAdmin f;
    shown(f);
    SpreadGrid* g = f.grid();
    // Reads the colour from the model's foreground role, which is what a view paints with, using
    // indexes from 0. The first test reads the cell property instead.
    auto fore = [g](int col, int row) {
        return g->sheet()->data(g->sheet()->index(row - 1, col - 1), Qt::ForegroundRole).value<QColor>();
    };
    // 직원성명 sorts on the server, descending on the second click.
    emit g->horizontalHeader()->sectionClicked(ColName - 1);
    emit g->horizontalHeader()->sectionClicked(ColName - 1);
    ASSERT_EQ(names(f), (QStringList{"최퇴사", "정코드", "이사용", "박배차", "김관리"}));
    // Row 1 held 김관리 before the sort and now holds 최퇴사. Colours tied to row numbers would fail
    // here.
    EXPECT_EQ(fore(ColUse, 1), QColor(255, 0, 0));
    EXPECT_EQ(fore(ColUse, 2), QColor(0, 0, 255));
    EXPECT_EQ(fore(ColLevel, 5), QColor(0, 0, 255));
    EXPECT_EQ(fore(ColLevel, 3), QColor(0, 0, 1));
    // 소속 is not ordered by an index: a click leaves the list as it is.
    emit g->horizontalHeader()->sectionClicked(ColBranch - 1);
    EXPECT_EQ(names(f), (QStringList{"최퇴사", "정코드", "이사용", "박배차", "김관리"}));
    // The refused click must not change the remembered sort column either.
    EXPECT_EQ(f.sortCol(), ColName);
}

} // namespace
