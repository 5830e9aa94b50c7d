// The start page's board panes and the maker's notice window: the year's window, the marks, one
// read per load, the double-click into the board's reading view; the central notice list, its
// pages, the load limit and the seen flag.
#include "LoopbackHttp.h"
#include "MessageCapture.h"
#include "ShellTestHelpers.h"
#include "TestDatabase.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/stores/PopupNoticeStore.h"
#include "core/settings/Session.h"
#include "office/ui/BoardForm.h"
#include "office/BoardMarks.h"
#include "shell/BoardPanes.h"
#include "shell/StartPaneQueries.h"
#include "shell/frmNotice.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {

// Each test starts with both board tables empty and gAgentCd at 0, so row counts, row numbers and
// keys can be checked exactly. The insert helpers return the new key for comparison with what the
// grid shows.
class BoardPaneTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Board_Board1"));
        shopSql(QStringLiteral("DELETE FROM Board_Notice"));
        // gAgentCd is a global that narrows the notices to one branch. A value left by an earlier
        // test would hide rows here; 0 shows the notices of all branches.
        gAgentCd = 0;
    }
    // A notice dated `regDt` (an SQL expression).
    static int notice(const QString& subject, const QString& regDt, const QVariant& agent = QVariant()) {
        // Only regDt is pasted into the SQL, so the database works out the date from its own
        // clock; subject and agent are bound. The default QVariant binds NULL as the branch. Keys
        // start at 1 in the emptied table and rise in the order of the calls.
        return shopScalar(QStringLiteral("INSERT INTO Board_Notice (G_Id, AgentCd, Subject, Contents, RegDt) SELECT "
                                         "coalesce(max(G_Id), 0) + 1, ?, ?, '내용', %1 FROM Board_Notice RETURNING G_Id")
                              .arg(regDt),
                          {agent, subject})
            .toInt();
    }
    // With thread 0 the post starts a thread and its G_Id is its own key; otherwise it joins the
    // thread given. On the empty table post(0, 1, 0, ...) gets G_Key 1 and G_Id 1, and post(1, 2,
    // 1, ...) then gets G_Key 2 and G_Id 1. The thread is bound twice because the CASE has two
    // placeholders for it.
    static int post(int thread, int step, int depth, const QString& subject, const QString& regDt) {
        return shopScalar(QStringLiteral("INSERT INTO Board_Board1 (G_Key, G_Id, G_Step, G_Depth, Subject, Contents, "
                                         "RegDt) SELECT k, CASE WHEN ? = 0 THEN k ELSE ? END, ?, ?, ?, '내용', %1 FROM "
                                         "(SELECT coalesce(max(G_Key), 0) + 1 AS k FROM Board_Board1) n RETURNING G_Key")
                              .arg(regDt),
                          {thread, thread, step, depth, subject})
            .toInt();
    }
    // The text of one column from top to bottom, without padding. Rows count from 1, so a grid
    // with no rows gives an empty list.
    static QStringList column(DocPane& pane, int col) {
        QStringList out;
        for (int r = 1; r <= pane.grid()->sheet()->maxRows(); ++r)
            out << GetCellText(pane.grid(), col, r).trimmed();
        return out;
    }
    // Compares pictures by identity, not by pixels: two pixmaps have the same cacheKey only while
    // they share their data. A cell without a picture gives 0, the key of a null pixmap.
    static qint64 pict(DocPane& pane, int col, int row) {
        return qvariant_cast<QPixmap>(pane.grid()->sheet()->cellLook(col, row).picture).cacheKey();
    }
};

TEST_F(BoardPaneTest, TheNoticesOfTheLastYearOnceAPaneLoad) {
    // With nothing to list the count label stays empty instead of showing a count of zero.
    DocPane1 empty;
    empty.FormActivate();
    EXPECT_EQ(empty.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(empty.countLabel()->text(), QString());

    // Six notices, of which four belong in the window: the one dated exactly a year ago is still
    // in, while the one a day older and the one dated tomorrow are out.
    const int yearAgo = notice(QStringLiteral("일년 전"), QStringLiteral("(current_date - interval '1 year')::timestamp"));
    notice(QStringLiteral("하루 더 전"), QStringLiteral("(current_date - interval '1 year' - interval '1 day')::timestamp"));
    notice(QStringLiteral("내일"), QStringLiteral("(current_date + 1)::timestamp"));
    // Cutting the time to the full hour keeps the two ages on either side of 48 hours whenever the
    // test runs. At 10:59 this notice is 47 hours 59 minutes old and the next one 48 hours 59
    // minutes.
    const int fresh = notice(QStringLiteral("47시간"), QStringLiteral("date_trunc('hour', localtimestamp) - interval '47 hours'"));
    const int older = notice(QStringLiteral("48시간"), QStringLiteral("date_trunc('hour', localtimestamp) - interval '48 hours'"));
    const int branch = notice(QStringLiteral("수원 공지"), QStringLiteral("localtimestamp"), 7);
    DocPane1 pane;
    pane.FormActivate();
    // The inserts got keys 1 to 6, so the expected column is 6, 5, 4, 1. The order is by key, not
    // by date: the 48-hour notice stands above the newer 47-hour one because it was inserted
    // later.
    EXPECT_EQ(column(pane, 1), (QStringList{QString::number(branch), QString::number(older), QString::number(fresh),
                                            QString::number(yearAgo)}));
    EXPECT_EQ(pane.countLabel()->text(), QStringLiteral("(4건)"));
    // Row 2 is the 48-hour notice and row 3 the 47-hour one, so the new mark ends between those
    // two ages.
    EXPECT_EQ(pict(pane, 3, 2), BoardMarkPicture(BoardMark::Bullet).cacheKey());
    EXPECT_EQ(pict(pane, 3, 3), BoardMarkPicture(BoardMark::New).cacheKey());
    // A second activation reads nothing new.
    notice(QStringLiteral("새 공지"), QStringLiteral("localtimestamp"));
    pane.FormActivate();
    // Calling the load directly is held to the same single read: the notice just added lies in the
    // window, yet the count stays at 4.
    pane.CallData();
    EXPECT_EQ(pane.grid()->sheet()->maxRows(), 4);
    // A branch user: the branch's own only.
    gAgentCd = 7;
    // A new pane is needed, as the first has done its one read. Notices with no branch are left
    // out too, so only the one inserted with branch 7 remains.
    DocPane1 seven;
    seven.FormActivate();
    EXPECT_EQ(column(seven, 5), QStringList{QStringLiteral("수원 공지")});
    gAgentCd = 0;
    // 2027 has no 29 February, so the window that ends on the leap day starts on the 28th.
    EXPECT_EQ(PaneYearWindow(QDate(2028, 2, 29)).from, QDate(2027, 2, 28));
}

TEST_F(BoardPaneTest, AThreadShowsInStepOrderWithItsMarks) {
    // The first thread gets keys 1 to 3 with G_Id 1, the second keys 4 and 5 with G_Id 4. The
    // later thread is listed first, and inside a thread the posts follow G_Step upwards.
    const int first = post(0, 1, 0, QStringLiteral("첫 글"), QStringLiteral("localtimestamp - interval '3 days'"));
    post(first, 2, 1, QStringLiteral("답글 1"), QStringLiteral("localtimestamp - interval '2 days'"));
    post(first, 3, 1, QStringLiteral("답글 2"), QStringLiteral("localtimestamp"));
    const int other = post(0, 1, 0, QStringLiteral("다른 글"), QStringLiteral("localtimestamp - interval '1 hour'"));
    post(other, 2, 2, QStringLiteral("깊은 답글"), QStringLiteral("localtimestamp"));
    DocPane2 pane;
    pane.FormActivate();
    EXPECT_EQ(column(pane, 10), (QStringList{QStringLiteral("다른 글"), QStringLiteral("깊은 답글"), QStringLiteral("첫 글"),
                                             QStringLiteral("답글 1"), QStringLiteral("답글 2")}));
    // Row 2 is a reply of depth 2 and still carries the first-post mark; the reply mark appears
    // here on the two posts of depth 1 only.
    const qint64 q = BoardMarkPicture(BoardMark::FirstPost).cacheKey();
    const qint64 reply = BoardMarkPicture(BoardMark::Reply).cacheKey();
    EXPECT_EQ((QList<qint64>{pict(pane, 9, 1), pict(pane, 9, 2), pict(pane, 9, 3), pict(pane, 9, 4), pict(pane, 9, 5)}),
              (QList<qint64>{q, q, q, reply, reply}));
    // Column 8 marks age: row 3 is the post of three days ago, row 5 the reply written just now.
    EXPECT_EQ(pict(pane, 8, 3), BoardMarkPicture(BoardMark::Bullet).cacheKey());
    EXPECT_EQ(pict(pane, 8, 5), BoardMarkPicture(BoardMark::New).cacheKey());
}

TEST_F(BoardPaneTest, TheSubjectsHeaderStandsInsideThePane) {
    notice(QStringLiteral("배차 공지"), QStringLiteral("localtimestamp"));
    DocPane1 notices;
    DocPane2 board;
    // The header's middle, from the first column it spans to its last.
    auto middle = [](DocPane& pane, int first, int last) {
        // The result is an offset from the left edge of the first column, so callers add that
        // column's position again. A span from 100 to 400 gives (100 + 400) / 2 - 100 = 150. Grid
        // columns count from 1 and header sections from 0, hence the - 1.
        QHeaderView* h = pane.grid()->horizontalHeader();
        const int from = h->sectionViewportPosition(first - 1);
        return (from + h->sectionViewportPosition(last - 1) + h->sectionSize(last - 1)) / 2 - from;
    };
    // The casts give both list elements one pointer type, which the loop needs to deduce the list.
    // The events are processed before measuring, so that pending layout work is done.
    for (BoardPane* pane : {static_cast<BoardPane*>(&notices), static_cast<BoardPane*>(&board)}) {
        pane->resize(420, 220);
        pane->show();
        pane->FormActivate();
        QCoreApplication::processEvents();
    }
    QHeaderView* h = notices.grid()->horizontalHeader();
    // Section 4 is column 5, the subject. The middle of its header must fall between the left and
    // right edges of the visible area at a pane width of 420.
    EXPECT_GT(h->sectionViewportPosition(4) + middle(notices, 5, 5), 0);
    EXPECT_LT(h->sectionViewportPosition(4) + middle(notices, 5, 5), notices.grid()->viewport()->width());
    h = board.grid()->horizontalHeader();
    EXPECT_LT(h->sectionViewportPosition(7) + middle(board, 8, 10), board.grid()->viewport()->width());
    // The subjects still read whole.
    EXPECT_EQ(GetCellText(notices.grid(), 5, 1).trimmed(), QStringLiteral("배차 공지"));
}

// The pane stands alone and is given no reference to the main window, yet the board must open
// among that window's child forms.
TEST_F(BoardPaneTest, ADoubleClickOpensTheBoardsReadingView) {
    const int key = notice(QStringLiteral("배차 공지"), QStringLiteral("localtimestamp"));
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    w.CommandBars_Execute(0);
    DocPane1 pane;
    pane.FormActivate();
    // The column comes first, then the row. The double-click handler takes no position, so the
    // active cell set here tells it which notice is meant.
    pane.grid()->setActiveCell(5, 1);
    pane.fpSpread_DblClick();
    // The board may open only after the handler returns, so the test waits for it; the size check
    // below then proves that one click opened one window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !OpenForms(w, QStringLiteral("frmBoardNotice")).isEmpty(); }));
    const QList<QWidget*> open = OpenForms(w, QStringLiteral("frmBoardNotice"));
    ASSERT_EQ(open.size(), 1);
    auto* board = qobject_cast<frmBoardNotice*>(open.first());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->postPanelShown());
    EXPECT_FALSE(board->list()->isVisible());
    EXPECT_FALSE(board->pboolAdd);
    EXPECT_EQ(board->findChild<QLineEdit*>(QStringLiteral("txtUpdate_3"))->text(), QStringLiteral("배차 공지"));
    EXPECT_FALSE(board->findChild<QPushButton*>(QStringLiteral("BtnFunc_3"))->isHidden());
    // Opening the notice this way counts as exactly one reading.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT ReadCnt FROM Board_Notice WHERE G_Id = ?"), {key}).toInt(), 1);
    // The list was read behind it.
    board->list()->countRows();
    EXPECT_EQ(board->list()->grid()->sheet()->maxRows(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

// Points the central database and the notice address at the test server and a local web server, so
// the window reads its list and pages from data each test controls.
class MakerNoticeWindowTest : public DbTest {
protected:
    MessageCapture msgs;
    LoopbackHttp http;
    void SetUp() override {
        DbTest::SetUp();
        const TestServer& s = TestServer::get();
        gInstall.master = {s.host, s.port, crmDb(), s.user, s.password};
        gInstall.noticeUrl = http.url(QStringLiteral("/notice/"));
        TestSql(crmDb(), QStringLiteral("DELETE FROM MakerNotice"));
        http.setRoute(QStringLiteral("/notice/a.html"), {QByteArray("<html><body>첫 공지</body></html>")});
        http.setRoute(QStringLiteral("/notice/b.html"), {QByteArray("<html><body>둘째 공지</body></html>")});
        // The limit is static and outlives the window, so it is set again for each test; otherwise
        // the 1.5 seconds of one test would carry over.
        frmNotice::setLoadLimitMs(30000);
    }
    void TearDown() override {
        // gInstall is global, and one test even changes its port, so the defaults are put back for
        // whatever runs next.
        gInstall = InstallSettings::defaults();
        DbTest::TearDown();
    }
    static void maker(const char* serviceType, int daysAgo, const char* folder, const char* subject) {
        // The cast makes the bound value a number of days, so the subtraction gives a date: 0 is
        // today, 2 the day before yesterday. Kind and product are fixed; what varies is service
        // type, age, page and subject.
        TestSql(crmDb(), QStringLiteral("INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, FolderNm, "
                                        "Subject) VALUES ('1', '11', ?, current_date - CAST(? AS integer), ?, ?)"),
                {QString::fromLatin1(serviceType), daysAgo, QString::fromLatin1(folder), QString::fromUtf8(subject)});
    }
    static QStringList column(frmNotice& n, int col) {
        QStringList out;
        for (int r = 1; r <= n.grid()->sheet()->maxRows(); ++r)
            out << GetCellText(n.grid(), col, r);
        return out;
    }
};

TEST_F(MakerNoticeWindowTest, OnlyThisProgramsNoticesListAndTheFirstPageOpens) {
    // Service types 11 and 00 are listed and 21 is left out, so two of the three rows remain,
    // today's first.
    maker("11", 0, "a.html", "새 기능 안내");
    maker("21", 1, "x.html", "다른 프로그램");
    maker("00", 2, "b.html", "고객센터 안내");
    // The login still reads the current notice first.
    ASSERT_TRUE(OpenMasterDB());
    CentralNotice current;
    bool found = false;
    ASSERT_TRUE(ReadCentralNotice(&current, &found));
    CloseDB();
    EXPECT_TRUE(found);
    EXPECT_EQ(current.folderNm, QStringLiteral("a.html"));
    EXPECT_EQ(current.serviceType, QStringLiteral("11"));

    frmNotice n;
    n.show();
    n.Form_Activate();
    EXPECT_EQ(column(n, 2), (QStringList{QStringLiteral("새 기능 안내"), QStringLiteral("고객센터 안내")}));
    EXPECT_EQ(column(n, 4), (QStringList{QStringLiteral("a.html"), QStringLiteral("b.html")}));
    EXPECT_TRUE(n.pageShown());
    EXPECT_TRUE(n.findChild<QPushButton*>(QStringLiteral("BntQuit"))->isHidden());
    // Closing while the page loads does nothing.
    EXPECT_FALSE(n.close());
    // The quit button stays hidden and the window refuses to close until loading ends, so the
    // checks on the buttons have to come after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !n.isLoading(); }, 30000));
    EXPECT_EQ(http.requests(QStringLiteral("/notice/a.html")), 1);
    EXPECT_FALSE(n.findChild<QPushButton*>(QStringLiteral("BntQuit"))->isHidden());
    EXPECT_FALSE(n.findChild<QPushButton*>(QStringLiteral("BtnList"))->isHidden());
    n.BtnList_Click();
    EXPECT_FALSE(n.pageShown());
    // Going back to the list does not count as another activation.
    EXPECT_EQ(n.activateCount(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(MakerNoticeWindowTest, EmptyOrForeignListsRequestNoPageAndAskAgain) {
    frmNotice n;
    n.Form_Activate();
    EXPECT_EQ(n.grid()->sheet()->maxRows(), 0);
    EXPECT_FALSE(n.pageShown());
    EXPECT_EQ(n.activateCount(), 0); // asked again at the next activation
    maker("21", 0, "x.html", "다른 프로그램");
    n.Form_Activate();
    // An empty table left the count at 0, so the window read again. One foreign notice is enough
    // to raise it to 1, although the list shows no rows in either case.
    EXPECT_EQ(n.activateCount(), 1);
    EXPECT_EQ(n.grid()->sheet()->maxRows(), 0);
    EXPECT_FALSE(n.pageShown());
    EXPECT_EQ(http.requests(QStringLiteral("/notice/x.html")), 0);
    EXPECT_FALSE(n.findChild<QWidget*>(QStringLiteral("PNDataProcess"))->isVisible());
    EXPECT_FALSE(gBusy);
}

TEST_F(MakerNoticeWindowTest, APageThatNeverAnswersFreesTheButtonsAfterTheLimit) {
    maker("11", 0, "slow.html", "느린 공지");
    // The server keeps this answer back until releaseHeld(), so only the load limit can end the
    // loading.
    LoopbackHttp::Route held{QByteArray("<html></html>")};
    held.hold = true;
    http.setRoute(QStringLiteral("/notice/slow.html"), held);
    frmNotice::setLoadLimitMs(1500);
    frmNotice n;
    n.show();
    n.Form_Activate();
    EXPECT_TRUE(n.isLoading());
    // The wait is far longer than the limit of 1.5 seconds, which leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !n.isLoading(); }, 10000));
    EXPECT_FALSE(n.findChild<QPushButton*>(QStringLiteral("BntQuit"))->isHidden());
    http.releaseHeld();
    EXPECT_TRUE(n.close());
}

TEST_F(MakerNoticeWindowTest, TheCheckBoxWritesEveryRowAndAnUnreachableCentralIsReported) {
    shopSql(QStringLiteral("DELETE FROM PopUpNotice"));
    shopSql(QStringLiteral("INSERT INTO PopUpNotice (NoticeDt, ViewCheck) VALUES ('2026-01-01', '0')"));
    // Listening briefly makes the system hand out a free port; once closed, nothing answers there.
    // The number must be read before close(), because serverPort() gives 0 afterwards.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    gInstall.master.port = QString::number(closed.serverPort());
    closed.close();
    frmNotice n;
    n.Form_Activate();
    // The failed read must leave a message, an empty list and a released busy flag.
    EXPECT_GE(msgs.count(), 1);
    EXPECT_EQ(n.grid()->sheet()->maxRows(), 0);
    EXPECT_FALSE(gBusy);
    auto* check = n.findChild<QCheckBox*>(QStringLiteral("Check1"));
    // setChecked() does not emit clicked(), so the handler is called by hand after each change.
    check->setChecked(true);
    n.Check1_Click();
    // The check box writes to the shop database, which still works while the central one is
    // unreachable. string_agg joins the values of all rows, so any row left unchanged would show
    // up in the text.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(ViewCheck, ',') FROM PopUpNotice")).toString(), QStringLiteral("1"));
    check->setChecked(false);
    n.Check1_Click();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(ViewCheck, ',') FROM PopUpNotice")).toString(), QStringLiteral("0"));
}

} // namespace
