/*
 * Drives dlgUpdateAdmin, the dialog that adds and edits staff members, against a test database and
 * checks the stored rows, messages and focus. A dialog built with true registers a new member: the
 * boxes are filled, the login id is checked and BtnFunc_Click(0) saves. One built with false first
 * loads a row through Sp_GetAdmin and then saves with the same call. The session globals are set
 * before a dialog is built, because its level and branch boxes already depend on them when it
 * opens.
 */
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/PasswordHash.h"
#include "core/settings/Session.h"
#include "office/ui/dlgUpdateAdmin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Starts from empty staff tables, two branches and an administrator session. The branch codes are
// generated by the database, so tests use these fields and not fixed numbers.
class StaffEditorTest : public DbTest {
protected:
    MessageCapture msgs;
    int gangnam = 0, suwon = 0; // two branches

    void SetUp() override {
        DbTest::SetUp();
        // AdminView rows carry an AdminCd and Admin rows an AgentCd, so the tables are emptied
        // from the dependent side, an order that also holds under foreign keys.
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        shopSql(QStringLiteral("DELETE FROM Admin"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        gangnam =
            shopScalar(QStringLiteral(
                           "INSERT INTO Agent (AgentNm, AgStatus) VALUES ('강남점', '0') RETURNING AgentCd"))
                .toInt();
        suwon =
            shopScalar(QStringLiteral(
                           "INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원점', '0') RETURNING AgentCd"))
                .toInt();
        session(0, QStringLiteral("0"), 0);
    }
    void TearDown() override {
        // The session lives in globals and would otherwise carry over into the next test.
        session(0, QString(), 0);
        gBusy = false;
        DbTest::TearDown();
    }
    // approve is the level as text, "0" for administrator and "1" for user. An agentCd of 0 makes
    // it a head-office session, and an adminCd of 0 stands for none of the members a test adds.
    static void session(int adminCd, const QString& approve, int agentCd) {
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("홍길동");
        gApprove = approve;
        gAgentCd = agentCd;
    }
    int member(const QString& name, const QString& login, const QString& approve, const QVariant& agent = {},
               const QString& password = QStringLiteral("old-secret")) {
        // Writes the row directly, without the dialog and its checks, and returns the generated
        // AdminCd. The password is hashed because CheckPassword later reads it as a hash. Without
        // an agent a typed null is bound, so AgentCd becomes Null and not 0.
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO Admin (AdminNm, LoginID, Passwd, Approve, UseType, AgentCd, RegDt) "
                       "VALUES (?, ?, ?, ?, '0', ?, getdate()) RETURNING AdminCd"),
                   {name, login, HashPassword(password), approve,
                    agent.isValid() ? agent : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // Finds line edits only. txtUpdate_14 is a QPlainTextEdit, so box(dlg, 14) would return null.
    static QLineEdit* box(QWidget& dlg, int i) {
        return dlg.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    static QComboBox* combo(QWidget& dlg, const char* name) {
        return dlg.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // Name, checked login id and the password twice, as a user fills a new member in.
    static void typeNew(dlgUpdateAdmin& dlg, const QString& name, const QString& login, const QString& pw) {
        // The id has to be in its box before the check runs, because a save is refused for an id
        // that was not checked. The check leaves one message in msgs, which callers either count
        // or clear.
        box(dlg, 1)->setText(name);
        box(dlg, 3)->setText(login);
        dlg.BtnLoginIDCheck_Click();
        box(dlg, 4)->setText(pw);
        box(dlg, 5)->setText(pw);
    }
    QVariant column(const QString& col, const QString& login) {
        // A column name cannot be bound as a parameter, so it is joined into the statement; the
        // login id is bound.
        return shopScalar(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM Admin WHERE LoginID = ?"),
                          {login});
    }
};

TEST_F(StaffEditorTest, ANewMemberGetsTheDefaultRightsOfTheLevel) {
    // A new member is expected to get one AdminView row for each AdminModule row.
    const int modules = shopScalar(QStringLiteral("SELECT count(*) FROM AdminModule")).toInt();
    // flags holds the seven rights in the order the query below joins them: level 0 gets all of
    // them, levels 1 and 2 get none.
    const struct {
        int level;
        const char* flags;
    } cases[] = {{0, "1111111"}, {1, "0000000"}, {2, "0000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        msgs.clear();
        // The rows of earlier rounds stay in the table, so each level needs its own login id. The
        // checks after the loop read member1.
        const QString login = QStringLiteral("member%1").arg(c.level);
        dlgUpdateAdmin dlg(true);
        int refreshed = 0;
        dlg.setRefresh([&] { ++refreshed; });
        // AdminCd is known only after the insert, so box 0 shows a fixed text until then.
        EXPECT_EQ(box(dlg, 0)->text(), QStringLiteral("자동생성"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("직원 등록"));
        typeNew(dlg, QStringLiteral("김철수"), login, QStringLiteral("s3cret"));
        combo(dlg, "CbApprove")->setCurrentIndex(c.level);
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 2); // the id check, then the completion
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 김철수를 등록 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("직원 등록완료"));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(refreshed, 1);
        const int code = column(QStringLiteral("AdminCd"), login).toInt();
        EXPECT_EQ(column(QStringLiteral("Approve"), login).toString(), QString::number(c.level));
        // DISTINCT folds equal rows into one, so a single string without a comma means that the
        // modules all got the same rights. One differing module would give something like
        // "0000000,1111111".
        QSqlQuery q =
            shopSql(QStringLiteral("SELECT count(*), string_agg(DISTINCT IsRead || IsReadSum || IsInsert || "
                                   "IsUpdate || IsDelete || IsPrint || IsEtcService, ',') "
                                   "FROM AdminView WHERE AdminCd = ?"),
                    {code});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), modules);
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.flags));
    }
    // The password is a hash of what was typed; optional boxes left empty are Null.
    const QString stored = column(QStringLiteral("Passwd"), QStringLiteral("member1")).toString();
    // The hash is tested through CheckPassword and not by comparing texts, so the test does not
    // depend on how the hash is formed.
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(CheckPassword(stored, QStringLiteral("s3cret")).ok);
    // All the conditions sit in the WHERE clause, so a count of 1 confirms them together. EditDt
    // is Null because the member has not been edited yet.
    EXPECT_EQ(shopScalar(
                  QStringLiteral("SELECT count(*) FROM Admin WHERE LoginID = 'member1' AND JuminNo IS NULL "
                                 "AND TelNo IS NULL AND Remark IS NULL AND AgentCd IS NULL AND UseType = '0' "
                                 "AND RegDt IS NOT NULL AND EditDt IS NULL"))
                  .toInt(),
              1);
}

TEST_F(StaffEditorTest, AFailedRightsInsertLeavesNoMember) {
    // CHECK (false) refuses every new AdminView row, while NOT VALID spares existing rows from
    // being checked. The save therefore fails at the rights, and the member must not remain
    // without them.
    shopSql(QStringLiteral("ALTER TABLE AdminView ADD CONSTRAINT probe_refuses CHECK (false) NOT VALID"));
    dlgUpdateAdmin dlg(true);
    int refreshed = 0;
    dlg.setRefresh([&] { ++refreshed; });
    typeNew(dlg, QStringLiteral("김철수"), QStringLiteral("kim"), QStringLiteral("s3cret"));
    // Drops the message of the id check, so the single one counted below comes from the save.
    msgs.clear();
    dlg.BtnFunc_Click(0);
    // Removed before the checks, so a failing ASSERT cannot leave the constraint behind for later
    // tests.
    shopSql(QStringLiteral("ALTER TABLE AdminView DROP CONSTRAINT probe_refuses"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 0);
    ASSERT_EQ(msgs.count(), 1); // the database error, and no completion
    EXPECT_FALSE(msgs.last().text.startsWith(QStringLiteral("정상적으로")));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The dialog keeps what was typed, so the user can try again.
    EXPECT_EQ(box(dlg, 1)->text(), QStringLiteral("김철수"));
    EXPECT_EQ(refreshed, 1); // the list is refreshed after every attempt
}

TEST_F(StaffEditorTest, TheChecksBeforeASave) {
    // This is the one row that may exist at the end, as each save below must be refused.
    member(QStringLiteral("기존"), QStringLiteral("Kim"), QStringLiteral("1"));
    // The first six fields are what is entered, the last three what the refused save must show and
    // which box gets the focus.
    struct Case {
        const char* name;
        const char* login;
        bool check;             // run the id check before the save
        const char* afterLogin; // the id typed after the check
        const char* pw1;
        const char* pw2;
        const char* text;
        const char* title;
        int focus;
    };
    // Some rows break two rules and so fix the order of the checks. The empty login id is also
    // unchecked, and an empty password also differs from its repeat, yet the message about the
    // required field wins. A repeat of one blank counts as empty. In the lee2 row the check passed
    // for lee, so changing the id afterwards makes it void.
    const Case cases[] = {
        {"", "lee", true, nullptr, "a", "a", "직원성명은(는) 필수항목입니다. 반드시 입력하여 주십시오.",
         "직원성명", 1},
        {"이영희", "", false, nullptr, "a", "a", "로그인ID은(는) 필수항목입니다. 반드시 입력하여 주십시오.",
         "로그인ID", 3},
        {"이영희", "lee", true, nullptr, "", "a", "비밀번호은(는) 필수항목입니다. 반드시 입력하여 주십시오.",
         "비밀번호", 4},
        {"이영희", "lee", true, nullptr, "a", " ",
         "비밀번호확인은(는) 필수항목입니다. 반드시 입력하여 주십시오.", "비밀번호확인", 5},
        {"이영희", "lee", false, nullptr, "a", "a",
         "로그인 ID 중복확인을 하지 않았습니다. 확인하여 주십시오.", "로그인 ID", 3},
        {"이영희", "lee", true, "lee2", "a", "a", "로그인 ID 중복확인을 하지 않았습니다. 확인하여 주십시오.",
         "로그인 ID", 3},
        {"이영희", "lee", true, nullptr, "abc", "abd",
         "비밀번호가 틀립니다. 비밀번호 확인을 다시 하여 주십시오.", "비밀번호", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row gets a new dialog, so a passed id check cannot carry over to the next one.
        dlgUpdateAdmin dlg(true);
        dlg.show();
        box(dlg, 1)->setText(QString::fromUtf8(c.name));
        box(dlg, 3)->setText(QString::fromUtf8(c.login));
        if (c.check)
            dlg.BtnLoginIDCheck_Click();
        if (c.afterLogin)
            box(dlg, 3)->setText(QString::fromUtf8(c.afterLogin));
        box(dlg, 4)->setText(QString::fromUtf8(c.pw1));
        box(dlg, 5)->setText(QString::fromUtf8(c.pw2));
        // The id check leaves a message of its own; clearing here means the count covers the save
        // alone.
        msgs.clear();
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(dlg.focusWidget(), box(dlg, c.focus));
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 1);
}

TEST_F(StaffEditorTest, TheLoginIdCheckIgnoresCase) {
    member(QStringLiteral("기존"), QStringLiteral("Kim"), QStringLiteral("1"));
    dlgUpdateAdmin dlg(true);
    dlg.show();
    // " KIM " must match the stored "Kim", so neither case nor the blanks around it make an id
    // different.
    box(dlg, 3)->setText(QStringLiteral(" KIM "));
    QTest::keyClick(box(dlg, 3), Qt::Key_Return); // Enter in the id box checks
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("로그인 ID 중복확인"));
    // An id that is taken is removed from the box, while the free one below stays and the focus
    // moves on to the password.
    EXPECT_TRUE(box(dlg, 3)->text().isEmpty());

    box(dlg, 3)->setText(QStringLiteral("park"));
    QTest::keyClick(box(dlg, 3), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("사용가능한 로그인 ID입니다. "));
    EXPECT_EQ(box(dlg, 3)->text(), QStringLiteral("park"));
    EXPECT_EQ(dlg.focusWidget(), box(dlg, 4));
}

TEST_F(StaffEditorTest, AnEditKeepsThePasswordUnlessANewOneIsTypedTwice) {
    const int code = member(QStringLiteral("김철수"), QStringLiteral("kim"), QStringLiteral("1"), gangnam);
    // Kept so that the first edit, which types no password, can be shown to leave the stored hash
    // untouched.
    const QString before = column(QStringLiteral("Passwd"), QStringLiteral("kim")).toString();
    {
        dlgUpdateAdmin dlg(false);
        ASSERT_TRUE(dlg.Sp_GetAdmin(code));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("직원 수정"));
        // The stored hash is not shown. An empty password box on an edit means that the password
        // stays.
        EXPECT_TRUE(box(dlg, 4)->text().isEmpty());
        EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("BtnLoginIDCheck"))->isEnabled());
        EXPECT_EQ(combo(dlg, "CBAgent")->currentText(), QStringLiteral("강남점"));
        // Entered as bare digits and stored with dashes: 01098765432 becomes 010-9876-5432.
        box(dlg, 7)->setText(QStringLiteral("01098765432"));
        dlg.BtnFunc_Click(0);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 김철수를 수정 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("직원 수정완료"));
    }
    EXPECT_EQ(column(QStringLiteral("Passwd"), QStringLiteral("kim")).toString(), before);
    EXPECT_EQ(column(QStringLiteral("HPhoneNo"), QStringLiteral("kim")).toString(),
              QStringLiteral("010-9876-5432"));
    EXPECT_EQ(column(QStringLiteral("AgentCd"), QStringLiteral("kim")).toInt(), gangnam);
    EXPECT_FALSE(column(QStringLiteral("EditDt"), QStringLiteral("kim")).isNull());
    {
        dlgUpdateAdmin dlg(false);
        ASSERT_TRUE(dlg.Sp_GetAdmin(code));
        // The check button is disabled on an edit, so a changed id cannot be confirmed and the
        // save is refused. Putting the loaded id back is enough to make the same dialog save.
        box(dlg, 3)->setText(QStringLiteral("kim2")); // the id of a member stays as it is
        dlg.BtnFunc_Click(0);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("로그인 ID 중복확인을 하지 않았습니다. 확인하여 주십시오."));
        box(dlg, 3)->setText(QStringLiteral("kim"));
        box(dlg, 4)->setText(QStringLiteral("new-one"));
        box(dlg, 5)->setText(QStringLiteral("new-one"));
        dlg.BtnFunc_Click(0);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    const QString after = column(QStringLiteral("Passwd"), QStringLiteral("kim")).toString();
    EXPECT_TRUE(IsPasswordHash(after));
    EXPECT_TRUE(CheckPassword(after, QStringLiteral("new-one")).ok);
    // The old password must stop working, which shows that the hash was replaced.
    EXPECT_FALSE(CheckPassword(after, QStringLiteral("old-secret")).ok);
}

TEST_F(StaffEditorTest, TheLevelIsLockedWhereItMustNotChange) {
    // The two members the level rules single out: one at level 2, and one whose login id is "1".
    const int dispatch = member(QStringLiteral("박배차"), QStringLiteral("driver"), QStringLiteral("2"));
    const int one = member(QStringLiteral("일번"), QStringLiteral("1"), QStringLiteral("0"));
    struct Case {
        const char* approve;
        int adminCd;
        bool approveEnabled;
        bool nameEnabled;
        int level;
    };
    // An administrator cannot change the level of the level 2 member but can edit the name. For
    // login id "1" it is the reverse: the name is locked in both sessions, and the level is open
    // to an administrator only.
    const Case cases[] = {
        {"0", dispatch, false, true, 2}, {"0", one, true, false, 0}, {"1", one, false, false, 0}};
    for (const Case& c : cases) {
        session(0, QString::fromLatin1(c.approve), 0);
        dlgUpdateAdmin dlg(false);
        ASSERT_TRUE(dlg.Sp_GetAdmin(c.adminCd));
        EXPECT_EQ(combo(dlg, "CbApprove")->isEnabled(), c.approveEnabled);
        // The index in the level box equals the stored Approve value, so "2" selects index 2.
        EXPECT_EQ(combo(dlg, "CbApprove")->currentIndex(), c.level);
        EXPECT_EQ(box(dlg, 1)->isEnabled(), c.nameEnabled);
        EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->isVisibleTo(&dlg));
    }
    // A user-level session cannot give the administrator level to a new member.
    session(0, QStringLiteral("1"), 0);
    // The session is user level here, so the box must already stand at index 1 and be locked when
    // the dialog opens.
    dlgUpdateAdmin add(true);
    EXPECT_EQ(combo(add, "CbApprove")->currentIndex(), 1);
    EXPECT_FALSE(combo(add, "CbApprove")->isEnabled());
    // The rights button is shown on an edit but not here, where the member has no code yet.
    EXPECT_FALSE(add.findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->isVisibleTo(&add));
}

TEST_F(StaffEditorTest, OnesOwnLevelChangesAtOnce) {
    const int me = member(QStringLiteral("김관리"), QStringLiteral("admin"), QStringLiteral("0"));
    // The session belongs to the member being edited, which is the case where a save also has to
    // update gApprove.
    session(me, QStringLiteral("0"), 0);
    dlgUpdateAdmin dlg(false);
    ASSERT_TRUE(dlg.Sp_GetAdmin(me));
    combo(dlg, "CbApprove")->setCurrentIndex(1);
    dlg.BtnFunc_Click(0);
    // The global follows the save without a new login, so later level checks in this session
    // already use "1".
    EXPECT_EQ(gApprove, QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("Approve"), QStringLiteral("admin")).toString(), QStringLiteral("1"));
}

TEST_F(StaffEditorTest, ABranchSessionAlwaysStoresItsOwnBranch) {
    const int me = member(QStringLiteral("지점장"), QStringLiteral("boss"), QStringLiteral("0"), gangnam);
    // This member has no branch at first, so the later edit shows the session's branch being added
    // and not just kept.
    const int headOffice = member(QStringLiteral("본사직원"), QStringLiteral("hq"), QStringLiteral("1"));
    session(me, QStringLiteral("0"), gangnam);
    {
        dlgUpdateAdmin dlg(true);
        QComboBox* agents = combo(dlg, "CBAgent");
        // Two branches exist, but a branch session is offered only its own; suwon must not be
        // found in the list.
        ASSERT_EQ(agents->count(), 2); // the first line and the own branch
        EXPECT_EQ(agents->itemText(0),
                  QStringLiteral("               ----  영업소 (영업소 직원만 선택) ----"));
        EXPECT_EQ(agents->currentIndex(), 0);
        EXPECT_EQ(agents->findData(suwon), -1);
        typeNew(dlg, QStringLiteral("신입"), QStringLiteral("new"), QStringLiteral("pw"));
        // Saved with the first line still selected, so no branch was chosen, and the row gets the
        // session's branch all the same.
        dlg.BtnFunc_Click(0);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(column(QStringLiteral("AgentCd"), QStringLiteral("new")).toInt(), gangnam);
    // Choosing the first line would clear the branch, but the session's own branch is stored over
    // it: boss keeps gangnam and hq, which had none, gets it.
    for (int code : {me, headOffice}) {
        dlgUpdateAdmin dlg(false);
        ASSERT_TRUE(dlg.Sp_GetAdmin(code));
        combo(dlg, "CBAgent")->setCurrentIndex(0);
        dlg.BtnFunc_Click(0);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(column(QStringLiteral("AgentCd"), QStringLiteral("boss")).toInt(), gangnam);
    EXPECT_EQ(column(QStringLiteral("AgentCd"), QStringLiteral("hq")).toInt(), gangnam);

    // A head-office session may choose a branch or none.
    session(0, QStringLiteral("0"), 0);
    dlgUpdateAdmin dlg(false);
    ASSERT_TRUE(dlg.Sp_GetAdmin(headOffice));
    EXPECT_EQ(combo(dlg, "CBAgent")->itemText(0), QStringLiteral("- 영업소 -"));
    // hq holds gangnam from the loop above, so a Null afterwards shows that a head-office session
    // really can remove a branch.
    combo(dlg, "CBAgent")->setCurrentIndex(0);
    dlg.BtnFunc_Click(0);
    EXPECT_TRUE(column(QStringLiteral("AgentCd"), QStringLiteral("hq")).isNull());
}

TEST_F(StaffEditorTest, AMemberDeletedElsewhereIsNotReportedSaved) {
    const int code = member(QStringLiteral("김철수"), QStringLiteral("kim"), QStringLiteral("1"));
    dlgUpdateAdmin dlg(false);
    int refreshed = 0;
    dlg.setRefresh([&] { ++refreshed; });
    ASSERT_TRUE(dlg.Sp_GetAdmin(code));
    // The row disappears between loading and saving, as when another user deletes it, so the save
    // finds nothing to update.
    shopSql(QStringLiteral("DELETE FROM Admin WHERE AdminCd = ?"), {code});
    dlg.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("확인 : 해당 자료를 찾을 수 없습니다.")));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The list is refreshed after the failed save too, which lets the deleted row drop out of it.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 0);

    dlgUpdateAdmin gone(false);
    EXPECT_FALSE(gone.Sp_GetAdmin(code)); // nothing to open
}

TEST_F(StaffEditorTest, RightsButtonAndPostcodeSearch) {
    const int code = member(QStringLiteral("김철수"), QStringLiteral("kim"), QStringLiteral("1"));
    // Answers each dialog it is asked to run with Rejected and lists them in opened(), so neither
    // the rights dialog nor the postcode search waits for a user.
    DialogScript dialogs([](QDialog&) { return int(QDialog::Rejected); });
    // In a user-level session the button only gives a message. The list of opened dialogs is
    // compared at the end and has a single rights dialog, so this click must not have opened one.
    session(0, QStringLiteral("1"), 0);
    {
        dlgUpdateAdmin dlg(false);
        ASSERT_TRUE(dlg.Sp_GetAdmin(code));
        dlg.BtnFunc_Click(2);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("관리자 권한만이 사용자 권한설정을 변경 하실수가 있습니다. 관리자에게 "
                                 "문의하시길 바랍니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("권한설정"));
    }
    session(0, QStringLiteral("0"), 0);
    dlgUpdateAdmin dlg(false);
    ASSERT_TRUE(dlg.Sp_GetAdmin(code));
    dlg.show();
    dlg.BtnFunc_Click(2);
    QTest::keyClick(box(dlg, 9), Qt::Key_Return); // Enter in the position opens the postcode search
    EXPECT_EQ(dialogs.opened(),
              (QStringList{QStringLiteral("dlgUpdateAdminView"), QStringLiteral("dlgAddressSerch")}));
    // The focus goes on to box 12 even though the search was cancelled.
    EXPECT_EQ(dlg.focusWidget(), box(dlg, 12));
}

TEST_F(StaffEditorTest, EnterMovesThroughTheFieldsInTheirOrder) {
    for (const char* approve : {"0", "1"}) {
        session(0, QString::fromLatin1(approve), 0);
        dlgUpdateAdmin dlg(true);
        dlg.show();
        // The expected path is put together for each level, because the locked level box drops out
        // of it in a user-level session.
        QStringList order = {"txtUpdate_1", "txtUpdate_2", "txtUpdate_3", "txtUpdate_4", "txtUpdate_5",
                             "txtUpdate_6", "txtUpdate_7", "txtUpdate_8", "txtUpdate_9"};
        order << QStringList{"txtUpdate_10", "txtUpdate_11", "txtUpdate_12", "txtUpdate_13", "CbAdminUse"};
        // A user-level session's level box is locked: Enter passes it by.
        order << (approve == QLatin1String("0") ? QStringList{"CbApprove", "CBAgent", "txtUpdate_14"}
                                                 : QStringList{"CBAgent", "txtUpdate_14"});
        // Looks up plain QWidget pointers, as the path mixes line edits, combo boxes and a text
        // box.
        auto widget = [&](const QString& name) { return dlg.findChild<QWidget*>(name); };
        for (int i = 0; i + 1 < order.size(); ++i) {
            // These two boxes are skipped as starting points only. The steps from box 2 and box 8
            // still check that Enter arrives at them.
            if (order[i] == QLatin1String("txtUpdate_3") || order[i] == QLatin1String("txtUpdate_9"))
                continue; // the id box checks, the position opens the postcode search
            widget(order[i])->setFocus();
            QTest::keyClick(widget(order[i]), Qt::Key_Return);
            EXPECT_EQ(dlg.focusWidget(), widget(order[i + 1])) << order[i].toStdString();
        }
        // The memo is the end of the path and keeps Enter for itself, as a line break in the text.
        auto* memo = dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_14"));
        memo->setPlainText(QStringLiteral("첫줄"));
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("첫줄\n"));
    }
    // Holds because the id box was skipped: Enter there would run the check and give a message.
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
