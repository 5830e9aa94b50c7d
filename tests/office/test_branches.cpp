/*
 * Drives the branch list and its editor the way a user does, through button handlers, tabs and
 * keys, then checks the grid, the captured messages and the rows in Agent. Each test starts from
 * the three branches that SetUp writes, two of them active and one stopped. Replies to message
 * boxes are queued in msgs before the click that raises them, and DialogScript stands in for the
 * user in the dialogs that open. Login and rights live in globals, so a test changes them through
 * session() before the form or the search that should notice.
 */
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "wiring/FeatureScreens.h"
#include "office/BranchStore.h"
#include "office/ui/dlgUpdateAgent.h"
#include "office/ui/frmAgent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Columns count from 1, as the grid's own cell functions do. The model's index() counts from 0, so
// a test that goes through it subtracts 1.
enum Col { ColCode = 1, ColStatus = 2, ColName = 3, ColAddress = 9 };

// Fixture for the branch tests. It empties Agent and AdminView itself, so the names, totals and
// positions the tests expect rest on its three rows alone, and it puts the session globals back
// afterwards.
class BranchTest : public DbTest {
protected:
    MessageCapture msgs;
    // Codes the database handed out on insert. They may differ from run to run, so tests compare
    // with these fields and not with fixed numbers.
    int gangnam = 0, suwon = 0, daejeon = 0;

    // The base SetUp comes first because the SQL below needs its database. The rows differ on
    // purpose: 강남점 stores phones with dashes and registers now, 수원점 stores its phone without
    // dashes and registers three days ago, 대전점 is stopped (status 1), has no address and registers
    // forty days ago. The sorting, search and day filter tests depend on these differences.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        const QString add =
            QStringLiteral("INSERT INTO Agent (AgentNm, RePreNm, AgStatus, TelNo1, TelNo2, FaxNo1, "
                           "ZipCode, Address1, Address2, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "RETURNING AgentCd");
        const QVariant null;
        const QDateTime now = OfficeNow();
        gangnam = insert(add, {"강남점", "김지점", "0", "02-555-1234", "010-1111-2222", "02-777-8888",
                               "06236", "서울 강남구", "1층", now});
        suwon = insert(add, {"수원점", "이지점", "0", "0312221234", null, null, null, "경기 수원시", null,
                             now.addDays(-3)});
        daejeon = insert(
            add, {"대전점", null, "1", null, "010-9999-0000", null, null, null, null, now.addDays(-40)});
        session(0, 0);
    }
    // The globals outlive the test object, so the login is reset here while the database can still
    // be reached, before the base class tears down.
    void TearDown() override {
        session(0, 0);
        DbTest::TearDown();
    }
    // Works for statements that end in RETURNING: the single value that comes back is the new
    // row's code.
    int insert(const QString& sql, const QVariantList& p = {}) { return shopScalar(sql, p).toInt(); }
    // Logs in by setting the globals, then reloads the rights from AdminView. With a rights
    // string, the admin's old row is replaced first, so a second call for the same admin leaves
    // one row. Without one, AdminView stays as it is; admin 0 has no row there, and the tests
    // still list and delete under that login.
    static void session(int adminCd, int agentCd, const QString& rights = {}) {
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("홍길동");
        gApprove = QStringLiteral("0");
        gAgentCd = agentCd;
        if (!rights.isEmpty()) {
            shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
            QVariantList p{adminCd};
            // One character fills one rights column, so the string needs exactly seven: with the
            // admin code and 'C0000' that makes the nine values of the insert. "1011111" switches
            // off the second right alone.
            for (QChar c : rights)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'C0000', ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        // A failed ASSERT leaves only this helper, not the test that called it. LoadAdminView runs
        // between OpenDB and CloseDB because it reads over that connection.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // Activates the form before anything is read, since key presses and focus depend on it, and
    // then has the totals counted, which the summary checks read.
    static void shown(frmAgent& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // Names in grid order from row 1 up to and including maxRows, so a comparison checks the
    // sorting as well as the content. GetCellText takes the column before the row.
    static QStringList names(frmAgent& f) {
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), ColName, row);
        return out;
    }
    static QString summary(frmAgent& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    static QLineEdit* box(QWidget& dlg, int i) {
        return dlg.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    // The column name is pasted into the statement, as a placeholder can't stand for a name, so
    // callers pass fixed names only. The branch code is bound.
    QVariant column(const QString& col, int agentCd) {
        return shopScalar(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM Agent WHERE AgentCd = ?"),
                          {agentCd});
    }
};

TEST_F(BranchTest, StartsOnTheActiveTabWithTotalsOverEveryBranch) {
    frmAgent f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Both are active, so the address decides: 경기 수원시 sorts before 서울 강남구. By name alone 강남점 would
    // come first.
    EXPECT_EQ(names(f), (QStringList{"수원점", "강남점"})); // by status, address, name
    EXPECT_EQ(summary(f, 0), QStringLiteral("총 거 래 중 : 2 지점"));
    EXPECT_EQ(summary(f, 1), QStringLiteral("총 거래중지 : 1 지점"));
    // Postcode in brackets and the two address parts are joined with no blank between them.
    EXPECT_EQ(GetCellText(f.grid(), ColAddress, 2), QStringLiteral("(06236)서울 강남구1층"));
    tabs->setCurrentIndex(2);
    EXPECT_EQ(names(f), QStringList{"대전점"});
    EXPECT_EQ(GetCellText(f.grid(), ColStatus, 1), QStringLiteral("거래중지"));
    // Tab 2 holds only the stopped branch, so row 1 is 대전점 and red. After the change to tab 0, row
    // 1 is the active 수원점 and blue, because status sorts ahead of address.
    EXPECT_EQ(f.grid()->sheet()->prop(ColStatus, 1, Spread::Prop::ForeColor).value<QColor>(),
              QColor(255, 0, 0));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(names(f), (QStringList{"수원점", "강남점", "대전점"}));
    EXPECT_EQ(f.grid()->sheet()->prop(ColStatus, 1, Spread::Prop::ForeColor).value<QColor>(),
              QColor(0, 0, 255));
    EXPECT_EQ(msgs.count(), 0);

    // A branch session sees its own branch; the totals still count them all.
    session(0, suwon);
    // The form stays open on tab 0 while the login changes; the search itself takes up the new
    // branch code, which cuts three names down to one.
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(names(f), QStringList{"수원점"});
    EXPECT_EQ(summary(f, 0), QStringLiteral("총 거 래 중 : 2 지점"));

    // An empty table: totals without counts and an empty grid.
    shopSql(QStringLiteral("DELETE FROM Agent"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(summary(f, 0), QStringLiteral("총 거 래 중 :  지점"));
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
}

TEST_F(BranchTest, WithoutTheSummaryRightNothingIsListed) {
    // Seven flags with only the second off. The form still opens, with an empty grid and blank
    // totals and without a message, so the missing right is handled silently.
    session(9, 0, QStringLiteral("1011111"));
    frmAgent f;
    shown(f);
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
    EXPECT_TRUE(summary(f, 0).isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(BranchTest, SearchesAndTheDayFilter) {
    frmAgent f;
    shown(f);
    f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(0);
    auto* field = f.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    // The field number is the position in CbSerch: 0 searches the name, 1 the representative, 2
    // the phone numbers, 3 the address. Phones match by digits, so "031-222" becomes 031222 and is
    // found inside 0312221234, while "5551234" is found inside 02-555-1234. The digits 7778888
    // occur only in 강남점's fax number and so must find nothing.
    const struct {
        int field;
        const char* text;
        QStringList found;
    } cases[] = {
        {2, "031-222", {"수원점"}},   // typed with dashes, stored without
        {2, "5551234", {"강남점"}},   // typed without, stored with
        {2, "9999-0000", {"대전점"}}, // the mobile number too
        {2, "7778888", {}},           // but not the fax
        {0, "강남", {"강남점"}},      {1, "이지", {"수원점"}}, {3, "수원", {"수원점"}},
    };
    for (const auto& c : cases) {
        field->setCurrentIndex(c.field);
        text->setText(QString::fromUtf8(c.text));
        f.BtnSerch_Click();
        f.countRows();
        EXPECT_EQ(names(f), c.found) << c.text;
    }
    // The last case left 수원 in the box, which would narrow the day filter's result to one branch.
    text->clear();
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(1);
    const QDate today = OfficeToday();
    // The lower bound is inclusive: 수원점 registered exactly three days ago and stays. 강남점's
    // registration carries a time of day later than midnight today, so an upper bound at midnight
    // would lose it. 대전점, forty days back, drops out.
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(today.addDays(-3));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(today); // today's rows count whole
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(names(f), (QStringList{"수원점", "강남점"}));
}

TEST_F(BranchTest, DeleteAsksAndRefusesABranchThatStaffBelongTo) {
    shopSql(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, AgentCd) VALUES ('직원', 'staff', ?)"),
            {suwon});
    frmAgent f;
    shown(f);
    ASSERT_EQ(names(f), (QStringList{"수원점", "강남점"}));
    // setActiveCell takes the column first, then the row. Here both are 1, which is 수원점; further
    // down (1, 2) picks row 2, 강남점.
    f.grid()->setActiveCell(1, 1);
    msgs.answer(MsgAnswer::No);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 수원점을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("영업소 삭제"));
    EXPECT_EQ(names(f).size(), 2);

    // With staff: refused, naming what still uses it; the branch and its staff stay.
    msgs.clear();
    // No reply is queued this time, and the click still gets past the question. The two messages
    // are therefore the question and the refusal.
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("영업소 삭제 : 수원점으로 등록된 직원이 있습니다. 삭제 하실수 없습니다.\r\n\r\n"
                             "영업을 멈춘 영업소는 '거래중지'로 수정하시길 바랍니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제불가!"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(names(f), (QStringList{"수원점", "강남점"}));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Agent WHERE AgentCd = ?"), {suwon}).toInt(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AgentCd FROM Admin WHERE LoginID = 'staff'")).toInt(), suwon);

    // Without staff: deleted.
    f.grid()->setActiveCell(1, 2);
    msgs.clear();
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.shown().first().text, QStringLiteral("삭제확인 : 강남점을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(names(f), QStringList{"수원점"});

    // Once its staff have moved to another branch, it goes too.
    shopSql(QStringLiteral("UPDATE Admin SET AgentCd = NULL"));
    // The staff row now names no branch at all, and 수원점 is the only row left, so it stands in row
    // 1.
    f.grid()->setActiveCell(1, 1);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_TRUE(names(f).isEmpty());
}

// The delete statement itself leaves a branch alone that staff came to name after the list looked.
TEST_F(BranchTest, TheDeleteStatementRefusesABranchNamedSinceTheLook) {
    shopSql(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, AgentCd) VALUES ('직원', 'late', ?)"), {suwon});
    // DeleteBranch is called without the form, so the test has to open and close the connection
    // around it.
    ASSERT_TRUE(OpenDB());
    // Gone means here that the statement removed no row, not that the row is missing: the count at
    // the end still finds 수원점. The condition on staff sits in the statement itself, so no gap
    // remains between looking and deleting.
    EXPECT_EQ(DeleteBranch(suwon), WriteResult::Gone);
    EXPECT_EQ(DeleteBranch(gangnam), WriteResult::Done);
    CloseDB();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Agent WHERE AgentCd = ?"), {suwon}).toInt(), 1);
}

TEST_F(BranchTest, TheListOpensTheEditorAndTheSmsHandOff) {
    QString shown_name, caption;
    // Runs for each dialog that opens, reads its boxes while it exists and returns Rejected as its
    // result, so neither key press stores anything.
    DialogScript dialogs([&](QDialog& d) {
        shown_name = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text();
        caption = d.findChild<QLabel*>(QStringLiteral("Panel1"))->text();
        return int(QDialog::Rejected);
    });
    QList<SmsGridColumns> handed;
    // Replaces the program's receiver with one that records the column numbers. It holds a
    // reference to the local list, so it has to be taken out again before the test ends, or a
    // later hand-off would write to a list that is gone.
    SetSmsHandOff([&](const SmsRows&, const SmsGridColumns& c) { handed << c; });
    frmAgent f;
    shown(f);
    f.grid()->setActiveCell(1, 1);
    QTest::keyClick(f.grid(), Qt::Key_F3);
    EXPECT_EQ(shown_name, QStringLiteral("수원점"));
    EXPECT_EQ(caption, QStringLiteral("■ 영업소 수정"));
    QTest::keyClick(f.grid(), Qt::Key_F2);
    EXPECT_EQ(caption, QStringLiteral("■ 영업소 등록"));
    f.BtnFunc_Click(6);
    SetSmsHandOff({});
    ASSERT_EQ(handed.size(), 1);
    // Key and name must agree with ColCode (1) and ColName (3); a moved grid column needs the
    // hand-off changed too.
    EXPECT_EQ(handed[0].key, 1);
    EXPECT_EQ(handed[0].name, 3);
    EXPECT_EQ(handed[0].phone, 6);
    EXPECT_EQ(dialogs.opened(), (QStringList{"dlgUpdateAgent", "dlgUpdateAgent"}));
}

TEST_F(BranchTest, ASecondBranchOfTheSameNameIsAskedFor) {
    // No has to come before Yes, because both passes share one database: No leaves one 강남점, then
    // Yes makes it two. In the other order the first pass would spoil the count for the second.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        msgs.clear();
        dlgUpdateAgent dlg(true);
        int refreshed = 0;
        dlg.setRefresh([&] { ++refreshed; });
        // The blanks around the name must hide neither the duplicate nor the result: the count
        // below compares with the bare name, so the stored name has lost them.
        box(dlg, 1)->setText(QStringLiteral(" 강남점 "));
        msgs.answer(answer);
        dlg.BtnFunc_Click(0);
        EXPECT_EQ(msgs.shown()[0].text,
                  QStringLiteral("이미 등록된 동일한 영업소명이 있습니다. 그래도 등록을 계속하시겠습니까?"));
        EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("중복 영업소명 확인!!!"));
        EXPECT_EQ(msgs.shown()[0].buttons, MsgButtons::YesNo);
        const bool yes = answer == MsgAnswer::Yes;
        EXPECT_EQ(refreshed, yes ? 1 : 0);
        EXPECT_EQ(dlg.result() == QDialog::Accepted, yes);
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Agent WHERE AgentNm = '강남점'")).toInt(),
                  yes ? 2 : 1);
        if (yes) {
            ASSERT_EQ(msgs.count(), 2);
            EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로  강남점 를 등록 하였습니다."));
            EXPECT_EQ(msgs.last().title, QStringLiteral("영업소 등록완료"));
        }
    }
    // An edit to another branch's name asks nothing.
    msgs.clear();
    dlgUpdateAgent edit(false);
    // An editor built with false needs its row loaded before it can save.
    ASSERT_TRUE(edit.Sp_GetAgent(suwon));
    box(edit, 1)->setText(QStringLiteral("대전점"));
    edit.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("영업소 수정완료"));
}

TEST_F(BranchTest, TheEditorStoresWhatIsTyped) {
    RegisterFeatureScreens(); // the program's wiring of the cars tab
    {
        dlgUpdateAgent dlg(true);
        dlg.show();
        box(dlg, 1)->setText(QStringLiteral("  "));
        // F2 saves inside the editor, whereas in the list it opens a new one. It is pressed in
        // another box so that the focus has to move back to the name, which holds only blanks and
        // counts as missing.
        QTest::keyClick(box(dlg, 2), Qt::Key_F2);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("영업소명은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("영업소명"));
        EXPECT_EQ(dlg.focusWidget(), box(dlg, 1));
        EXPECT_EQ(dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread"))->sheet()->maxCols(), 7);
    }
    dlgUpdateAgent dlg(false);
    ASSERT_TRUE(dlg.Sp_GetAgent(gangnam));
    EXPECT_EQ(box(dlg, 0)->text(), QString::number(gangnam));
    EXPECT_EQ(box(dlg, 9)->text(), QStringLiteral("02-777-8888"));
    dlg.findChild<QComboBox*>(QStringLiteral("CbStatus"))->setCurrentIndex(1);
    // Emptied and blank boxes both end as Null, not as an empty text. The second fax number typed
    // as 0312345678 is stored as 031-234-5678, and the line break in the remark is kept.
    box(dlg, 2)->clear();
    box(dlg, 7)->setText(QStringLiteral("   "));
    box(dlg, 10)->setText(QStringLiteral("0312345678"));
    dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_8"))
        ->setPlainText(QStringLiteral("첫줄\n둘째줄"));
    dlg.BtnFunc_Click(0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(column(QStringLiteral("AgStatus"), gangnam).toString(), QStringLiteral("1"));
    EXPECT_TRUE(column(QStringLiteral("RePreNm"), gangnam).isNull());
    EXPECT_TRUE(column(QStringLiteral("Address2"), gangnam).isNull());
    EXPECT_EQ(column(QStringLiteral("FaxNo2"), gangnam).toString(), QStringLiteral("031-234-5678"));
    EXPECT_EQ(column(QStringLiteral("Remark"), gangnam).toString(), QStringLiteral("첫줄\n둘째줄"));
    EXPECT_FALSE(column(QStringLiteral("EditDt"), gangnam).isNull());

    dlgUpdateAgent again(false);
    ASSERT_TRUE(again.Sp_GetAgent(gangnam));
    // The editor words status 1 as 거래중단 while the list shows 거래중지 for the same stored value, so
    // the two texts can't be swapped in checks.
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("CbStatus"))->currentText(),
              QStringLiteral("거래중단"));
}

TEST_F(BranchTest, ABranchDeletedElsewhereIsNotReportedSaved) {
    dlgUpdateAgent dlg(false);
    int refreshed = 0;
    dlg.setRefresh([&] { ++refreshed; });
    ASSERT_TRUE(dlg.Sp_GetAgent(daejeon));
    // Plays another user who deletes the row between load and save. The save must say so, stay
    // unaccepted and not insert the row again, and it refreshes the list once so that the vanished
    // branch leaves it.
    shopSql(QStringLiteral("DELETE FROM Agent WHERE AgentCd = ?"), {daejeon});
    dlg.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("확인 : 해당 자료를 찾을 수 없습니다.")));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Agent WHERE AgentCd = ?"), {daejeon}).toInt(),
              0);
}

TEST_F(BranchTest, EnterMovesThroughTheFieldsInTheirOrder) {
    DialogScript dialogs(nullptr);
    dlgUpdateAgent dlg(true);
    dlg.show();
    // Tab order as the user sees it, not by number: the fax boxes 9 and 10 come before the
    // postcode in box 5. Eight names give seven steps; the postcode's own step follows separately
    // because it opens a dialog.
    const char* order[] = {"txtUpdate_1", "CbStatus", "txtUpdate_2", "txtUpdate_3", "txtUpdate_4",
                           "txtUpdate_9", "txtUpdate_10", "txtUpdate_5"};
    auto widget = [&](const char* name) { return dlg.findChild<QWidget*>(QString::fromLatin1(name)); };
    for (int i = 0; i + 1 < int(std::size(order)); ++i) {
        // Focus is set anew for each step, so one wrong jump fails once and doesn't shift the
        // steps after it.
        widget(order[i])->setFocus();
        QTest::keyClick(widget(order[i]), Qt::Key_Return);
        EXPECT_EQ(dlg.focusWidget(), widget(order[i + 1])) << order[i];
    }
    QTest::keyClick(widget("txtUpdate_5"), Qt::Key_Return); // the postcode opens the search
    EXPECT_EQ(dialogs.opened(), QStringList{"dlgAddressSerch"});
    EXPECT_EQ(dlg.focusWidget(), widget("txtUpdate_7"));
    QTest::keyClick(widget("txtUpdate_7"), Qt::Key_Return);
    EXPECT_EQ(dlg.focusWidget(), widget("txtUpdate_8"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace

namespace {

TEST_F(BranchTest, SearchTextIsTakenLiterally) {
    shopSql(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, Remark) VALUES ('50%점', '0', 'a_b'), "
                           "('밑_줄점', '0', NULL)"));
    frmAgent f;
    shown(f);
    f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(0);
    auto* field = f.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    const struct {
        int field;
        QString text;
        QStringList found;
    } cases[] = {
        {0, QStringLiteral("%"), {"50%점"}},
        {0, QStringLiteral("_"), {"밑_줄점"}},
        {0, QStringLiteral("\\"), {}},
        {0, QStringLiteral("'"), {}},
        {0, QStringLiteral("강") + QChar(0) + QStringLiteral("남"), {"강남점"}},
        {0, QString(200, QLatin1Char('x')), {}},
        {4, QStringLiteral("_"), {"50%점"}},
        {2, QStringLiteral("_"), {}},
    };
    for (const auto& c : cases) {
        field->setCurrentIndex(c.field);
        text->setText(c.text);
        f.BtnSerch_Click();
        f.countRows();
        EXPECT_EQ(names(f), c.found) << c.text.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(BranchTest, TheStoppedBranchIsRedByRule) {
    frmAgent f;
    shown(f);
    f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(0);
    // indexOf counts from 0 and gives -1 when the name is missing, so adding 1 yields the grid
    // row, or 0 for not found, which the next check stops.
    const int row = int(names(f).indexOf(QStringLiteral("대전점"))) + 1;
    ASSERT_GT(row, 0);
    SpreadModel* s = f.grid()->sheet();
    // Reads the colours through the model's roles, as a view does when it paints, and not through
    // prop(). For grid row r the model row is r - 1.
    for (int r = 1; r <= s->maxRows(); ++r)
        EXPECT_EQ(s->data(s->index(r - 1, ColStatus - 1), Qt::ForegroundRole).value<QColor>(),
                  r == row ? QColor(255, 0, 0) : QColor(0, 0, 255));
    EXPECT_EQ(s->data(s->index(row - 1, ColStatus - 1), Qt::BackgroundRole).value<QColor>(), QColor(253, 241, 227));
}

} // namespace
