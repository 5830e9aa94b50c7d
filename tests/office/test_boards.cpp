// The free board and the notice board: threads and their keys, the list's filters and marks, the
// counters, the deletes and the attachments on a real FTP server.
#include "DialogScript.h"
#include "FtpServer.h"
#include "LinkCutProxy.h"
#include "LoopbackHttp.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "Stations.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/files/LocalAddress.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "office/ui/BoardForm.h"
#include "office/BoardMarks.h"
#include "office/BoardStore.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// Base of the board tests. Each starts with both boards empty, two branches, one branch user and
// no file server, in the session of the built-in head-office login. Tests change the session
// through login and read the tables directly, apart from the form under test.
class BoardTest : public DbTest {
protected:
    MessageCapture msgs;
    // Keys of the two branches and of the user kim, who belongs to gangnam.
    int gangnam = 0, suwon = 0, kim = 0;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Board_Board1"));
        shopSql(QStringLiteral("DELETE FROM Board_Notice"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        gangnam = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('강남점', '0') RETURNING AgentCd")).toInt();
        suwon = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원점', '0') RETURNING AgentCd")).toInt();
        kim = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, AgentCd, RegDt) "
                                        "VALUES ('김지원', 'kimjw', '1', '0', ?, now()) RETURNING AdminCd"),
                         {gangnam})
                  .toInt();
        // setFtp updates the Setup row, so it has to follow the insert above. Empty values mean
        // that no file server is set.
        setFtp(QString(), QString(), QString(), QString());
        login(0, 0, QStringLiteral("Master"));
    }
    void TearDown() override {
        // The session lives in globals, so it is emptied here and not left to the next test.
        login(0, 0, QString());
        DbTest::TearDown();
    }
    // Branch 0 is head office, which sees the posts of every branch; another number limits the
    // lists to that branch. A form that is already open follows the change, because it reads the
    // same globals.
    static void login(int adminCd, int agentCd, const QString& name) {
        gAdminCd = adminCd;
        gAgentCd = agentCd;
        gAdminNm = name;
    }
    static void setFtp(const QString& host, const QString& port, const QString& user, const QString& pass) {
        shopSql(QStringLiteral("UPDATE Setup SET RFTP_HOST = ?, RFTP_PORT = ?, RFTP_USER = ?, RFTP_PASS = ?, RFTP_PASSIVE = '1'"),
                {host, port, user, pass});
        // The settings are held in memory, so the changed row has to be read again before a form
        // can see it.
        ReadSetupData();
    }
    // A stored row written `hoursAgo` hours before this hour began, by the session's writer.
    int addPost(BoardKind kind, const QString& subject, int agentCd = 0, int hoursAgo = 1, int thread = 0, int step = 0,
                const QString& contents = QStringLiteral("본문")) {
        BoardPostValues v;
        v.agentCd = agentCd;
        v.adminCd = gAdminCd;
        v.subject = subject;
        v.contents = contents;
        int key = 0;
        // InsertBoardPost works on the shared connection, which the caller has to open and close.
        // Thread 0 and step 0 start a new thread; a reply passes its parent's thread and step.
        EXPECT_TRUE(OpenDB());
        EXPECT_EQ(InsertBoardPost(kind, v, thread, step, &key), WriteResult::Done);
        CloseDB();
        // Ages count from the start of the present hour. With hoursAgo 47 at 14:37 the stored time
        // is 47 hours before 14:00, so the age in whole hours is 47 for the rest of this hour. The
        // key column is G_Key on the free board and G_Id on the notice board.
        shopSql(QStringLiteral("UPDATE %1 SET RegDt = date_trunc('hour', localtimestamp) - make_interval(hours => ?) "
                               "WHERE %2 = ?")
                    .arg(kind == BoardKind::Free ? "Board_Board1" : "Board_Notice",
                         kind == BoardKind::Free ? "G_Key" : "G_Id"),
                {hoursAgo, key});
        return key;
    }
    // A row that no longer exists gives a null value, which the delete tests use as their proof.
    // The column name goes into the statement as text, so it has to be a literal of the test.
    static QVariant freeCell(int key, const char* col) {
        return shopScalar(QStringLiteral("SELECT %1 FROM Board_Board1 WHERE G_Key = ?").arg(col), {key});
    }
    static QVariant noticeCell(int key, const char* col) {
        return shopScalar(QStringLiteral("SELECT %1 FROM Board_Notice WHERE G_Id = ?").arg(col), {key});
    }
    // Brings a form up without showing a window: Form_Activate is called directly, and the rows
    // are counted before the test gets the form.
    template <class Form> std::unique_ptr<Form> open() {
        auto f = std::make_unique<Form>();
        f->Form_Activate();
        f->list()->countRows();
        return f;
    }
    // Returns the cells from the top row down, so a comparison with this list also checks the sort
    // order.
    static QStringList column(BoardForm& f, int col) {
        QStringList out;
        SpreadGrid* g = f.list()->grid();
        for (int r = 1; r <= g->sheet()->maxRows(); ++r)
            out << GetCellText(g, col, r).trimmed();
        return out;
    }
    // The boxes used here are 0 for the writer, 3 for the subject and 5 for the attachment. Number
    // 4, the contents, is another widget type and has its own finder below.
    static QLineEdit* box(BoardForm& f, int i) { return f.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    static QPlainTextEdit* contents(BoardForm& f) { return f.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_4")); }
    static QLabel* label(BoardForm& f, const char* name) { return f.findChild<QLabel*>(QString::fromLatin1(name)); }
    // Sets the filters first and then searches, as changing them is not relied on to run the
    // query. Field 1 looks in the subject and field 2 in the contents.
    static void search(BoardForm& f, BoardPeriod period, const QString& text = {}, int field = 0) {
        f.list()->findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(field);
        f.list()->findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        f.list()->periodBox()->setCurrentIndex(int(period));
        f.list()->BtnSerch_Click();
        f.list()->countRows();
    }
};

// On the free board G_Key is the row's own key and G_Id the thread's, which equals the key of its
// first post. G_Step places a reply one below the post it answers, and G_Depth tells a first post
// from a reply.
TEST_F(BoardTest, ThreadsTakeTheirKeysStepsAndDepths) {
    const int first = addPost(BoardKind::Free, QStringLiteral("첫 글"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(freeCell(first, "G_Id").toInt(), 1);
    EXPECT_EQ(freeCell(first, "G_Step").toInt(), 1);
    EXPECT_EQ(freeCell(first, "G_Depth").toInt(), 0);
    EXPECT_EQ(freeCell(first, "ReadCnt").toInt(), 0);

    // Two replies through the board: the same thread, step + 1, depth 1; a reply to a reply quotes it.
    auto f = open<frmBoardFree>();
    for (int i = 0; i < 2; ++i) {
        // The post is opened again for each reply, because reply builds its text and thread from
        // the opened post and save leaves the panel.
        ASSERT_TRUE(f->openPost(first));
        f->reply();
        // The flag makes save insert a row and not update the opened post.
        EXPECT_TRUE(f->pboolAdd);
        EXPECT_EQ(box(*f, 3)->text(), QStringLiteral("RE: 첫 글"));
        EXPECT_TRUE(contents(*f)->toPlainText().startsWith(QStringLiteral("------- 원본 내용 ---------\n\n본문\n\n------- 답글 내용 ---------")));
        ASSERT_TRUE(f->save());
    }
    EXPECT_EQ(msgs.last().title, QStringLiteral("게시물 등록완료"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 RE: 첫 글에 대한 게시물을 등록 하였습니다."));
    // Both replies answer the first post, whose step is 1, so both get step 2; replies to one post
    // share a step.
    for (int key : {2, 3}) {
        EXPECT_EQ(freeCell(key, "G_Id").toInt(), first);
        EXPECT_EQ(freeCell(key, "G_Step").toInt(), 2);
        EXPECT_EQ(freeCell(key, "G_Depth").toInt(), 1);
    }
    // The editor joins its lines with a bare line feed, while the table keeps the carriage return
    // and line feed pair.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT Contents FROM Board_Board1 WHERE G_Key = 2")).toString().contains(QStringLiteral("\r\n")));
    ASSERT_TRUE(f->openPost(2));
    f->reply();
    EXPECT_EQ(box(*f, 3)->text(), QStringLiteral("RE: RE: 첫 글"));
    ASSERT_TRUE(f->save());
    // The parent has step 2, so this reply gets 3. The depth stays at 1 however long the chain of
    // replies becomes.
    EXPECT_EQ(freeCell(4, "G_Step").toInt(), 3);
    EXPECT_EQ(freeCell(4, "G_Depth").toInt(), 1);
    EXPECT_EQ(column(*f, FreeCol::Key), (QStringList{"1", "2", "3", "4"}));

    // A reply goes alone; a first post takes its thread.
    const int other = addPost(BoardKind::Free, QStringLiteral("다른 글"));
    ASSERT_TRUE(OpenDB());
    // The last argument decides whether the thread goes too. False takes reply 4 alone, which
    // leaves 4 of the 5 rows; true below takes the first post together with replies 2 and 3.
    EXPECT_EQ(DeleteBoardPost(BoardKind::Free, 4, first, false), WriteResult::Done);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Board1")).toInt(), 4);
    EXPECT_EQ(DeleteBoardPost(BoardKind::Free, first, first, true), WriteResult::Done);
    // The thread was already taken one line above, so the same delete now answers Gone. A caller
    // can tell a row that is missing from one it has deleted.
    EXPECT_EQ(DeleteBoardPost(BoardKind::Free, first, first, true), WriteResult::Gone);
    CloseDB();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(G_Key::text, ',') FROM Board_Board1")).toString(),
              QString::number(other));
}

TEST_F(BoardTest, TwoDesksSavingAtOnceGetTwoKeys) {
    for (BoardKind kind : {BoardKind::Free, BoardKind::Notice}) {
        const QString add = kind == BoardKind::Free
                                ? QStringLiteral("SELECT dbo.orv_board_post_add(NULL, 0, 0, NULL, NULL, NULL, '저쪽', '내용', NULL, NULL, NULL, NULL)")
                                : QStringLiteral("SELECT dbo.orv_notice_add(NULL, NULL, NULL, NULL, '저쪽', '내용', NULL, NULL, NULL, NULL)");
        // The other desk inserts first and holds its transaction open until this session is seen
        // waiting, then commits. Without that wait both desks could read the same highest key.
        SecondDesk desk(shopDb(), {{add, {}}}, SecondDesk::Then::Commit);
        BoardPostValues v;
        v.subject = QStringLiteral("이쪽");
        v.contents = QStringLiteral("내용");
        int key = 0;
        ASSERT_TRUE(OpenDB());
        EXPECT_EQ(InsertBoardPost(kind, v, 0, 0, &key), WriteResult::Done);
        CloseDB();
        desk.finish();
        EXPECT_EQ(desk.error(), QString());
        // This proves that the two saves really overlapped. If the second had not waited, a key of
        // 2 would say nothing about the lock.
        EXPECT_TRUE(desk.sawWaiter());
        // The other desk's row took key 1 in the empty table, so this save, once let through, has
        // to get the next one.
        EXPECT_EQ(key, 2);
    }
}

TEST_F(BoardTest, APostSavedAgainUnderItsOwnIdIsStoredOnce) {
    for (BoardKind kind : {BoardKind::Free, BoardKind::Notice}) {
        BoardPostValues v;
        v.subject = QStringLiteral("한 번만");
        v.contents = QStringLiteral("내용");
        // The id is made once, before the first attempt, and sent again unchanged. It lets the
        // server recognise a repeated save, which the subject could not do since two posts may
        // share one.
        v.postId = NewBoardPostId();
        int first = 0, again = 0, found = 0;
        ASSERT_TRUE(OpenDB());
        EXPECT_EQ(InsertBoardPost(kind, v, 0, 0, &first), WriteResult::Done);
        // The repeat counts as success and returns the first row's key, so a caller need not know
        // whether its earlier attempt arrived.
        EXPECT_EQ(InsertBoardPost(kind, v, 0, 0, &again), WriteResult::Done);
        EXPECT_EQ(FindBoardPostById(kind, v.postId, &found), WriteResult::Done);
        // An id that was never stored answers Gone, and a caller that does not want the key may
        // pass a null pointer.
        EXPECT_EQ(FindBoardPostById(kind, NewBoardPostId(), nullptr), WriteResult::Gone);
        CloseDB();
        EXPECT_EQ(again, first);
        EXPECT_EQ(found, first);
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM %1")
                                 .arg(kind == BoardKind::Free ? "Board_Board1" : "Board_Notice"))
                      .toInt(),
                  1);
    }
    EXPECT_EQ(msgs.count(), 0);

    // The same post sent on two connections at one moment (a save sent again while the first is
    // still on its way): one row, both answered with its key.
    shopSql(QStringLiteral("DELETE FROM Board_Board1"));
    const QString postId = NewBoardPostId();
    // Sized before the stations start, so each one writes its own element and the vector is never
    // resized while both run.
    std::vector<int> keys(2, 0);
    const QStringList errors = RunStationsAtOnce(2, shopDb(), [&](int i, QSqlQuery& q) {
        q.prepare(QStringLiteral(
            "SELECT dbo.orv_board_post_add(CAST(? AS uuid), 0, 0, NULL, NULL, NULL, '같은 글', "
            "'내용', NULL, NULL, NULL, NULL)"));
        q.addBindValue(postId);
        // An empty string stands for success. The error text travels back as a value, so both
        // stations' results are compared in the test itself.
        if (!q.exec() || !q.next())
            return q.lastError().text();
        keys[size_t(i)] = q.value(0).toInt();
        return QString();
    });
    EXPECT_EQ(errors, QStringList());
    // One station inserts and the other is answered with the row it finds. Equal keys and one row
    // together rule out both a duplicate and an error for the later station.
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Board1")).toInt(), 1);
}

// The other desk holds the table while the save waits for its key and ends the save's server
// session: nothing is stored, the board says so and keeps the input, and the next save stores it.
TEST_F(BoardTest, ASessionEndedMidInsertSaysNothingWasStored) {
    auto f = open<frmBoardFree>();
    f->newPost();
    box(*f, 3)->setText(QStringLiteral("끊긴 글"));
    contents(*f)->setPlainText(QStringLiteral("끊기기 전에 쓴 내용"));
    msgs.clear();
    {
        // This lock mode blocks inserts and updates but not plain reads, so the board still works
        // up to the moment its save asks for a key. There it waits, and the other desk ends its
        // session.
        SecondDesk desk(shopDb(), {{QStringLiteral("LOCK TABLE Board_Board1 IN SHARE ROW EXCLUSIVE MODE"), {}}},
                        SecondDesk::Then::EndWaitingSession);
        // The session ends before any commit was sent, so it is certain that nothing was stored.
        // The message may therefore say that the save failed, unlike a cut at the commit.
        EXPECT_FALSE(f->save());
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_EQ(desk.error(), QString());
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Board1")).toInt(), 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("저장실패 : 저장하는 중에 서버와의 연결이 끊어져")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("게시물 등록"));
    EXPECT_TRUE(f->postPanelShown());
    EXPECT_EQ(box(*f, 3)->text(), QStringLiteral("끊긴 글"));
    // The busy flag has to be taken back on the failure path as well as after a good save.
    EXPECT_FALSE(gBusy);

    // The second save has to open a new connection, as the old one died with its session. The
    // input still in the panel is enough; nothing is typed again.
    EXPECT_TRUE(f->save());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Board1")).toInt(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("게시물 등록완료"));
}

// The relay cuts the link at the save's commit. Found stored, the board says so and shows the list;
// not stored, the input stays and the next save stores it once; while the link stays down, saving
// again only asks, and once it is back the post is found by its own id, never stored a second time.
TEST_F(BoardTest, ASaveCutAtItsCommitIsToldAndNeverStoredTwice) {
    const struct {
        const char* name;
        BoardKind kind;
        bool edit;
        // Both cuts look the same to the client, a link lost while it waits for the commit. After
        // AfterCommitAnswered the row is in the table; after BeforeCommitArrives it is not.
        LinkCutProxy::Cut cut;
        // downAfterwards keeps the link closed after the cut, so the client cannot ask what
        // happened. stored is what the table holds in truth, whatever the client knows.
        bool downAfterwards, stored;
    } cases[] = {
        {"answer lost", BoardKind::Free, false, LinkCutProxy::Cut::AfterCommitAnswered, false, true},
        {"commit lost", BoardKind::Free, false, LinkCutProxy::Cut::BeforeCommitArrives, false, false},
        {"answer lost, link down", BoardKind::Free, false, LinkCutProxy::Cut::AfterCommitAnswered, true, true},
        {"notice, answer lost, link down", BoardKind::Notice, false, LinkCutProxy::Cut::AfterCommitAnswered, true,
         true},
        {"edit, answer lost", BoardKind::Free, true, LinkCutProxy::Cut::AfterCommitAnswered, false, true},
        {"edit, commit lost", BoardKind::Free, true, LinkCutProxy::Cut::BeforeCommitArrives, false, false},
    };
    LinkCutProxy relay;
    // The connection globals are pointed at the relay in each case and put back at its end, so the
    // originals are kept here.
    const QString host = gDBServer, port = gDBPort;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* tableName = c.kind == BoardKind::Free ? "Board_Board1" : "Board_Notice";
        // The counts are also taken while the relay is down, so they must run on a connection that
        // does not pass through it.
        const auto count = [&] { return shopScalar(QStringLiteral("SELECT count(*) FROM %1").arg(tableName)).toInt(); };
        const auto subjects = [&] {
            return shopScalar(QStringLiteral("SELECT string_agg(Subject, ',') FROM %1").arg(tableName)).toString();
        };
        // Searches every message captured since the last clear, because a save may speak more than
        // once and the order does not matter here.
        const auto shown = [&](const QString& text) {
            QStringList all;
            for (const MsgRequest& m : msgs.shown())
                all << m.text;
            return all.join(u'|').contains(text);
        };
        shopSql(QStringLiteral("DELETE FROM %1").arg(tableName));
        // The row to edit is written while the globals still name the real server, so the relay
        // sees only the form's traffic.
        const int opened = c.edit ? addPost(c.kind, QStringLiteral("처음 제목")) : 0;
        gDBServer = QStringLiteral("127.0.0.1");
        gDBPort = relay.port();
        relay.setDown(false);
        std::unique_ptr<BoardForm> f;
        if (c.kind == BoardKind::Free)
            f = open<frmBoardFree>();
        else
            f = open<frmBoardNotice>();
        if (c.edit)
            ASSERT_TRUE(f->openPost(opened));
        else
            f->newPost();
        box(*f, 3)->setText(QStringLiteral("끊긴 글"));
        contents(*f)->setPlainText(QStringLiteral("내용"));
        msgs.clear();
        // The cut is armed after the form has loaded and the boxes are filled, so the next commit
        // through the relay is the one of the save under test.
        relay.armCut(c.cut, c.downAfterwards);
        const int cuts = relay.cuts();
        // True is returned only when the client could find out that the post is stored. With the
        // answer lost and the link back it can; with the link down it cannot, and false then means
        // unknown and not failed.
        EXPECT_EQ(f->save(), c.stored && !c.downAfterwards);
        // One cut more shows that the save really met it and did not simply go through.
        EXPECT_EQ(relay.cuts(), cuts + 1);
        // An edit always has its one row. A new post has one if the commit arrived and none if it
        // was lost.
        EXPECT_EQ(count(), c.edit || c.stored ? 1 : 0);
        EXPECT_EQ(subjects(), c.stored ? QStringLiteral("끊긴 글") : c.edit ? QStringLiteral("처음 제목") : QString());
        // A lost commit answer does not prove a failure, so the board must not claim one in any of
        // the cases, not even where the post turns out not to be stored.
        EXPECT_FALSE(shown(QStringLiteral("저장실패")));
        EXPECT_FALSE(gBusy);
        if (c.downAfterwards) {
            EXPECT_TRUE(shown(QStringLiteral("저장되었는지 알 수 없습니다")));
            EXPECT_TRUE(f->postPanelShown());
            // Saving again while the link is down only asks again.
            msgs.clear();
            // The row is in the table already, so inserting again now would risk a second copy.
            // The save stops after the question that it cannot get answered, and the count stays
            // at 1.
            EXPECT_FALSE(f->save());
            EXPECT_TRUE(shown(QStringLiteral("저장되었는지 알 수 없습니다")));
            EXPECT_EQ(count(), 1);
            // The link is back: the next save asks first and finds the post stored.
            relay.setDown(false);
            msgs.clear();
            // The post is looked up by the id it was first sent with and found, so the save
            // reports success without inserting.
            EXPECT_TRUE(f->save());
        }
        if (c.stored) {
            EXPECT_TRUE(shown(QStringLiteral("저장되어 있습니다. 목록을 다시 불러와 보여 드립니다.")));
            // A post known to be stored closes the panel. Left open, it would invite the user to
            // save the same text once more.
            EXPECT_FALSE(f->postPanelShown());
            EXPECT_EQ(f->list()->grid()->sheet()->maxRows(), 1);
        } else {
            EXPECT_TRUE(shown(QStringLiteral("저장되지 않았습니다. 입력하신 내용은 그대로")));
            // Here the outcome is known as well, namely not stored, so the panel keeps the input
            // and an ordinary second save is right.
            EXPECT_TRUE(f->postPanelShown());
            EXPECT_EQ(box(*f, 3)->text(), QStringLiteral("끊긴 글"));
            // Saving again stores it once.
            msgs.clear();
            EXPECT_TRUE(f->save());
        }
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(subjects(), QStringLiteral("끊긴 글"));
        // The form goes before the list connection that it works on. That connection leads through
        // the relay, so it is closed before the address globals return to the real server.
        f.reset();
        CloseListConn();
        gDBServer = host;
        gDBPort = port;
    }
}

// A post left in doubt while the clerk went on to another one: once the link is back, the save
// tells what became of the first by its subject and saves the one on screen only when asked again.
TEST_F(BoardTest, APostInDoubtIsToldByItsSubjectWhenThePanelHoldsAnother) {
    LinkCutProxy relay;
    const QString host = gDBServer, port = gDBPort;
    gDBServer = QStringLiteral("127.0.0.1");
    gDBPort = relay.port();
    {
        auto f = open<frmBoardFree>();
        f->newPost();
        box(*f, 3)->setText(QStringLiteral("첫 글"));
        contents(*f)->setPlainText(QStringLiteral("내용"));
        // The commit arrives, its answer is lost and the link stays down, so the first post is
        // stored without the board knowing it.
        relay.armCut(LinkCutProxy::Cut::AfterCommitAnswered, true);
        EXPECT_FALSE(f->save());
        // Leaving the panel must not drop the doubt about the first post; the form has to remember
        // its id and subject while another post is written.
        f->backToList();
        f->newPost();
        box(*f, 3)->setText(QStringLiteral("둘째 글"));
        contents(*f)->setPlainText(QStringLiteral("내용"));
        relay.setDown(false);
        msgs.clear();
        // The first save after the link is back settles the old question and stops there. It
        // returns false because the post on screen has not been stored, and the message names the
        // other one by its subject.
        EXPECT_FALSE(f->save());
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral(
            "저장확인 : 연결이 끊어져 저장되었는지 알 수 없었던 \"첫 글\" 게시물은 서버에 다시 연결하여 "
            "확인한 결과 저장되어 있습니다.")));
        EXPECT_TRUE(f->postPanelShown());
        EXPECT_EQ(box(*f, 3)->text(), QStringLiteral("둘째 글"));
        EXPECT_EQ(
            shopScalar(QStringLiteral("SELECT string_agg(Subject, ',' ORDER BY G_Key) FROM Board_Board1"))
                .toString(),
            QStringLiteral("첫 글"));
        // With the doubt settled, the second post is saved in the usual way under its own id.
        EXPECT_TRUE(f->save());
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(Subject, ',' ORDER BY G_Key) FROM Board_Board1"))
                  .toString(),
              QStringLiteral("첫 글,둘째 글"));
    CloseListConn();
    gDBServer = host;
    gDBPort = port;
}

TEST_F(BoardTest, PeriodsRunFromTheOfficesToday) {
    const QDate march31(2026, 3, 31);
    // A range holds its first day and excludes its last, so each period up to today ends with
    // tomorrow. A month back from 31 March would be 31 February and becomes the 28th.
    const struct {
        BoardPeriod period;
        QDate from, to;
    } cases[] = {
        {BoardPeriod::Week, QDate(2026, 3, 24), QDate(2026, 4, 1)},
        {BoardPeriod::Month, QDate(2026, 2, 28), QDate(2026, 4, 1)},
        {BoardPeriod::Year, QDate(2025, 3, 31), QDate(2026, 4, 1)},
        {BoardPeriod::All, QDate(1900, 1, 1), QDate(2100, 1, 1)},
    };
    for (const auto& c : cases) {
        const DayRange r = BoardPeriodRange(c.period, march31);
        EXPECT_EQ(r.from, c.from) << int(c.period);
        EXPECT_EQ(r.to, c.to) << int(c.period);
    }
    // The year before a leap day has no 29 February, so the range starts on the 28th.
    EXPECT_EQ(BoardPeriodRange(BoardPeriod::Year, QDate(2024, 2, 29)).from, QDate(2023, 2, 28));

    // The bounds are compared as moments: the last second before tomorrow is in, midnight is out.
    const int inside = addPost(BoardKind::Notice, QStringLiteral("오늘 밤"));
    const int outside = addPost(BoardKind::Notice, QStringLiteral("내일"));
    // One second before midnight is the latest moment of today that these rows can hold, and the
    // next row sits on the bound itself. Comparing dates with an inclusive end would let both in.
    shopSql(QStringLiteral("UPDATE Board_Notice SET RegDt = current_date + interval '1 day' - interval '1 second' WHERE G_Id = ?"), {inside});
    shopSql(QStringLiteral("UPDATE Board_Notice SET RegDt = current_date + interval '1 day' WHERE G_Id = ?"), {outside});
    const int old = addPost(BoardKind::Notice, QStringLiteral("옛날"));
    // This time equals the lower bound of the All period, so the row is listed only if that bound
    // is included.
    shopSql(QStringLiteral("UPDATE Board_Notice SET RegDt = '1900-01-01 00:00' WHERE G_Id = ?"), {old});
    auto f = open<frmBoardNotice>();
    EXPECT_EQ(column(*f, NoticeCol::Key), QStringList{QString::number(inside)});
    search(*f, BoardPeriod::All);
    // The newest key comes first although its stored time is the oldest, so the notices are
    // ordered by key and not by date.
    EXPECT_EQ(column(*f, NoticeCol::Key), (QStringList{QString::number(old), QString::number(outside), QString::number(inside)}));
}

TEST_F(BoardTest, SearchesMatchQuotesAndKeepTheWildcards) {
    // The texts differ in letter case, quotes and wildcard characters, and the words of the
    // contents do not occur in the subjects, so a hit tells which column was searched.
    addPost(BoardKind::Free, QStringLiteral("고객 '김씨' 차량"), 0, 1, 0, 0, QStringLiteral("반납 완료"));
    addPost(BoardKind::Free, QStringLiteral("할인 10% 적용"), 0, 1, 0, 0, QStringLiteral("Tire_A 교체"));
    addPost(BoardKind::Free, QStringLiteral("NOTICE"), 0, 1, 0, 0, QStringLiteral("tireXa"));
    auto f = open<frmBoardFree>();
    const struct {
        QString text;
        int field;
        QStringList subjects;
    } cases[] = {
        {QStringLiteral("'김씨'"), 0, {QStringLiteral("고객 '김씨' 차량")}},
        {QStringLiteral("notice"), 1, {QStringLiteral("NOTICE")}},
        {QStringLiteral("반납"), 1, {}},
        {QStringLiteral("반납"), 2, {QStringLiteral("고객 '김씨' 차량")}},
        // "_" matches any one letter, "%" any run.
        {QStringLiteral("tire_a"), 2, {QStringLiteral("NOTICE"), QStringLiteral("할인 10% 적용")}},
        {QStringLiteral("10%적"), 0, {QStringLiteral("할인 10% 적용")}},
        {QStringLiteral("\\"), 0, {}},
    };
    for (const auto& c : cases) {
        // The form is kept for all cases, so each search has to replace the result of the one
        // before.
        search(*f, BoardPeriod::Year, c.text, c.field);
        QStringList got = column(*f, FreeCol::Subject);
        // Both lists are sorted because this test is about which posts match and not about their
        // order.
        got.sort();
        QStringList want = c.subjects;
        want.sort();
        EXPECT_EQ(got, want) << c.text.toStdString();
    }
}

TEST_F(BoardTest, BranchesSeeTheirOwnPostsAndTheMarksFollowTheHours) {
    // The ages lie on both sides of the 48-hour limit for the new mark: 47 is still new, 48 is
    // not.
    const int head = addPost(BoardKind::Free, QStringLiteral("본사 글"), 0, 47);
    addPost(BoardKind::Free, QStringLiteral("강남 답글"), gangnam, 48, head, 1);
    addPost(BoardKind::Free, QStringLiteral("수원 글"), suwon, 100);
    login(kim, gangnam, QStringLiteral("김지원"));
    auto branch = open<frmBoardFree>();
    // The branch sees its reply even though the first post of that thread belongs to head office
    // and stays hidden; the filter works on each row and not on the thread.
    EXPECT_EQ(column(*branch, FreeCol::Subject), QStringList{QStringLiteral("강남 답글")});
    EXPECT_EQ(column(*branch, FreeCol::Branch), QStringList{QStringLiteral("강남점")});
    login(0, 0, QStringLiteral("Master"));
    auto f = open<frmBoardFree>();
    // The newest thread comes first, and inside a thread the first post stands above its reply.
    // The post of suwon has the highest key and so leads, although it is the oldest by hours.
    EXPECT_EQ(column(*f, FreeCol::Subject),
              (QStringList{QStringLiteral("수원 글"), QStringLiteral("본사 글"), QStringLiteral("강남 답글")}));
    EXPECT_EQ(column(*f, FreeCol::Hours), (QStringList{"100", "47", "48"}));
    EXPECT_EQ(column(*f, FreeCol::Writer), (QStringList{"Master", "Master", "Master"}));
    SpreadModel* s = f->list()->grid()->sheet();
    // Copies of a pixmap share one cache key, so equal keys mean the same picture without
    // comparing pixels. This holds as long as BoardMarkPicture hands out the same pixmap each
    // time.
    auto pict = [s](int col, int row) { return qvariant_cast<QPixmap>(s->cellLook(col, row).picture).cacheKey(); };
    EXPECT_EQ(pict(FreeCol::Age, 1), BoardMarkPicture(BoardMark::Bullet).cacheKey());
    EXPECT_EQ(pict(FreeCol::Age, 2), BoardMarkPicture(BoardMark::New).cacheKey());
    EXPECT_EQ(pict(FreeCol::Age, 3), BoardMarkPicture(BoardMark::Bullet).cacheKey());
    EXPECT_EQ(pict(FreeCol::Reply, 3), BoardMarkPicture(BoardMark::Reply).cacheKey());
    // A null pixmap has cache key 0, so a first post carries no reply mark.
    EXPECT_EQ(pict(FreeCol::Reply, 2), 0);
    // An empty or unreadable age counts as old, so a faulty row does not get the new mark.
    EXPECT_FALSE(IsNewPost(QString()));
    EXPECT_FALSE(IsNewPost(QStringLiteral("abc")));
}

TEST_F(BoardTest, AHeadOfficeEditKeepsTheBranchsPostAndNamesTheEditorApart) {
    // This user has no branch and so edits as head office, with a real key that can be told apart
    // from the writer's.
    const int park = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, RegDt) "
                                               "VALUES ('박본사', 'parkhq', '1', '0', now()) RETURNING AdminCd"))
                         .toInt();
    login(kim, gangnam, QStringLiteral("김지원"));
    auto branch = open<frmBoardFree>();
    branch->newPost();
    box(*branch, 3)->setText(QStringLiteral("강남 차량 인수 안내"));
    contents(*branch)->setPlainText(QStringLiteral("오전 9시 인수"));
    ASSERT_TRUE(branch->save());
    const int key = shopScalar(QStringLiteral("SELECT G_Key FROM Board_Board1 WHERE Subject = '강남 차량 인수 안내'")).toInt();
    ASSERT_GT(key, 0);
    // Written at the branch's own desk.
    shopSql(QStringLiteral("UPDATE Board_Board1 SET IP_Addr = '192.168.10.21' WHERE G_Key = ?"), {key});

    // Head office corrects it at its own desk: the post keeps the address it was written from.
    login(park, 0, QStringLiteral("박본사"));
    auto head = open<frmBoardFree>();
    ASSERT_TRUE(head->openPost(key));
    contents(*head)->setPlainText(QStringLiteral("오전 10시 인수"));
    ASSERT_TRUE(head->save());
    EXPECT_EQ(freeCell(key, "IP_Addr").toString(), QStringLiteral("192.168.10.21"));
    // The branch and the writer stay, or the post would vanish from the branch's list once head
    // office had corrected it. The editor goes into a column of its own.
    EXPECT_EQ(freeCell(key, "AgentCd").toInt(), gangnam);
    EXPECT_EQ(freeCell(key, "AdminCd").toInt(), kim);
    EXPECT_EQ(freeCell(key, "EditAdminCd").toInt(), park);
    EXPECT_EQ(freeCell(key, "Contents").toString(), QStringLiteral("오전 10시 인수"));

    // The branch still lists its post under its writer and sees who corrected it.
    login(kim, gangnam, QStringLiteral("김지원"));
    // The branch's form was filled before the correction, so it has to search again to see it.
    branch->list()->BtnSerch_Click();
    branch->list()->countRows();
    EXPECT_EQ(column(*branch, FreeCol::Subject), QStringList{QStringLiteral("강남 차량 인수 안내")});
    EXPECT_EQ(column(*branch, FreeCol::Branch), QStringList{QStringLiteral("강남점")});
    EXPECT_EQ(column(*branch, FreeCol::Writer), QStringList{QStringLiteral("김지원")});
    ASSERT_TRUE(branch->openPost(key));
    EXPECT_EQ(box(*branch, 0)->text(), QStringLiteral("김지원"));
    // The name is added to the edit date only when the editor is not the writer; the check further
    // down shows the label without it.
    EXPECT_TRUE(label(*branch, "LblEditDt")->text().endsWith(QStringLiteral(" (수정자 박본사)")))
        << label(*branch, "LblEditDt")->text().toStdString();
    EXPECT_EQ(label(*branch, "LblIpAddress")->text(), QStringLiteral("192.168.10.21"));
    // The writer's own edit names no second person and takes the desk's address.
    ASSERT_TRUE(branch->save());
    // The writer's own edit replaces the earlier editor, so head office is no longer named, and
    // the address follows the desk of this save.
    EXPECT_EQ(freeCell(key, "EditAdminCd").toInt(), kim);
    EXPECT_EQ(freeCell(key, "IP_Addr").toString(), CleanIpAddress(GetLocalIPAddress()));
    ASSERT_TRUE(branch->openPost(key));
    EXPECT_FALSE(label(*branch, "LblEditDt")->text().contains(QStringLiteral("수정자")));
}

TEST_F(BoardTest, CountersLabelsAndAnEditKeepingTheWriter) {
    // addPost takes the writer from the session, so the login has to come first for the notice to
    // be the branch user's.
    login(kim, gangnam, QStringLiteral("김지원"));
    const int key = addPost(BoardKind::Notice, QStringLiteral("강남 공지"), gangnam);
    login(0, 0, QStringLiteral("Master"));
    const int master = addPost(BoardKind::Notice, QStringLiteral("본사 공지"));
    auto f = open<frmBoardNotice>();
    ASSERT_TRUE(f->openPost(master));
    EXPECT_EQ(box(*f, 0)->text(), QStringLiteral("Master"));
    // The label shows the count from before this opening, so the first reader sees no number and
    // the second opening shows 1.
    EXPECT_EQ(label(*f, "lblReadCnt")->text(), QString());
    EXPECT_EQ(label(*f, "LblEditDt")->text(), QString());
    f->backToList();
    ASSERT_TRUE(f->openPost(master));
    EXPECT_EQ(label(*f, "lblReadCnt")->text(), QStringLiteral("조회수 : 1"));

    // A head-office edit of the branch's notice: read + 1, EditDt, and the notice stays the branch's.
    ASSERT_TRUE(f->openPost(key));
    EXPECT_EQ(box(*f, 0)->text(), QStringLiteral("김지원"));
    box(*f, 3)->setText(QStringLiteral("강남 공지 (수정)"));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(msgs.last().title, QStringLiteral("공지사항 수정완료"));
    // One opening and one save bring the counter to 2.
    EXPECT_EQ(noticeCell(key, "ReadCnt").toInt(), 2);
    EXPECT_FALSE(noticeCell(key, "EditDt").isNull());
    EXPECT_EQ(noticeCell(key, "AgentCd").toInt(), gangnam);
    EXPECT_EQ(noticeCell(key, "AdminCd").toInt(), kim);
    EXPECT_TRUE(noticeCell(key, "EditAdminCd").isNull()); // the built-in login
    ASSERT_TRUE(f->openPost(key));
    // The built-in login has no user key to store, so the column stays Null, yet the label still
    // has to name it as the editor.
    EXPECT_TRUE(label(*f, "LblEditDt")->text().endsWith(QStringLiteral(" (수정자 Master)")));
    f->backToList();
    login(kim, gangnam, QStringLiteral("김지원"));
    auto branch = open<frmBoardNotice>();
    // The branch's list shows its notice with the new subject and leaves out the one of head
    // office.
    EXPECT_EQ(column(*branch, NoticeCol::Subject), QStringList{QStringLiteral("강남 공지 (수정)")});

    // The boxes hold what the table takes: 8000 bytes of contents, 128 of subject (Hangul counts two).
    f->newPost();
    // 4000 Hangul at two bytes each are exactly 8000, so the one added at the end is refused. The
    // subject's 65 take 130 bytes and are cut to 64, which is 128.
    contents(*f)->setPlainText(QString(4000, QChar(0xAC00)));
    contents(*f)->moveCursor(QTextCursor::End);
    contents(*f)->insertPlainText(QStringLiteral("가"));
    box(*f, 3)->setText(QString(65, QChar(0xAC00)));
    EXPECT_EQ(contents(*f)->toPlainText().size(), 4000);
    EXPECT_EQ(box(*f, 3)->text().size(), 64);
    box(*f, 3)->setText(QStringLiteral("\"따옴표\" '작은' 제목"));
    ASSERT_TRUE(f->save());
    // The length is measured in the two-byte Korean encoding that the limit counts in. In UTF-8
    // the same text would take 12000 bytes.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT octet_length(convert_to(Contents, 'UHC')) FROM Board_Notice WHERE Subject = ?"),
                         {QStringLiteral("\"따옴표\" '작은' 제목")})
                  .toInt(),
              8000);

    // Another desk edits the opened notice: this save refuses and writes nothing; readers' counts
    // are no edit.
    const int shared = addPost(BoardKind::Notice, QStringLiteral("공유 공지"));
    ASSERT_TRUE(f->openPost(shared));
    // Only the counter moves here, so the save must go through. If the conflict check compared
    // whole rows, each reader would block the writer.
    shopSql(QStringLiteral("UPDATE Board_Notice SET ReadCnt = ReadCnt + 5 WHERE G_Id = ?"), {shared});
    box(*f, 3)->setText(QStringLiteral("공유 공지 (1)"));
    ASSERT_TRUE(f->save());
    ASSERT_TRUE(f->openPost(shared));
    // The time is set one second ahead so that it surely differs from the edit date of the save
    // just made, which may fall in the same second.
    shopSql(QStringLiteral("UPDATE Board_Notice SET Subject = '저쪽 수정', EditDt = getdate() + interval '1 second' WHERE G_Id = ?"),
            {shared});
    box(*f, 3)->setText(QStringLiteral("이쪽 수정"));
    msgs.clear();
    // Yes to the question loads the stored version into the panel, which gives up this desk's
    // text; the box is compared with the other desk's subject below.
    msgs.answer(MsgAnswer::Yes);
    EXPECT_FALSE(f->save());
    EXPECT_EQ(noticeCell(shared, "Subject").toString(), QStringLiteral("저쪽 수정"));
    EXPECT_EQ(box(*f, 3)->text(), QStringLiteral("저쪽 수정")); // shown again as stored
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown()[0].buttons, MsgButtons::YesNo);

    // A post deleted at another desk: reported, the list shows again, nothing claimed.
    login(0, 0, QStringLiteral("Master"));
    ASSERT_TRUE(f->openPost(master));
    shopSql(QStringLiteral("DELETE FROM Board_Notice WHERE G_Id = ?"), {master});
    box(*f, 3)->setText(QStringLiteral("늦은 수정"));
    msgs.clear();
    // The update finds no row, which is reported once as an error. The save must not insert the
    // notice anew, and opening it again fails and leaves the list showing.
    EXPECT_FALSE(f->save());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_FALSE(f->openPost(master));
    EXPECT_FALSE(f->postPanelShown());
    EXPECT_FALSE(gBusy);
}

TEST_F(BoardTest, DeletesTakeTheOpenedPostInThePanelAndTheRowInTheList) {
    const int a = addPost(BoardKind::Free, QStringLiteral("가"));
    const int b = addPost(BoardKind::Free, QStringLiteral("나"));
    const int c = addPost(BoardKind::Free, QStringLiteral("다"));
    auto f = open<frmBoardFree>();
    // The list's current row is the newest; the post opened is another.
    f->list()->grid()->setActiveCell(1, 1);
    ASSERT_TRUE(f->openPost(a));
    // No deletes nothing but still closes the panel, which is why the post is opened again for the
    // second attempt.
    msgs.answer(MsgAnswer::No);
    f->deleteOpenedPost();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Board1")).toInt(), 3);
    EXPECT_FALSE(f->postPanelShown());
    ASSERT_TRUE(f->openPost(a));
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    f->deleteOpenedPost();
    // The first message is the question, which names the opened post and warns that its replies go
    // too; the last one is the completion.
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("삭제확인 : 가에 대한 게시물을 삭제하시겠습니까.?\r\n\r\n답글이 존재하는 게시물 "
                                                  "삭제시 답글까지 전부 삭제가 됩니다.!!!"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 해당 게시물이 삭제 되었습니다."));
    EXPECT_TRUE(freeCell(a, "G_Key").isNull());
    // The row that was current in the list survives, so the delete from the panel did not use the
    // list's position.
    EXPECT_EQ(freeCell(c, "G_Key").toInt(), c);

    // From the list: the list's row.
    f->list()->countRows();
    ASSERT_EQ(column(*f, FreeCol::Key), (QStringList{QString::number(c), QString::number(b)}));
    // Row 2 holds the older of the two posts left, as the newest comes first.
    f->list()->grid()->setActiveCell(FreeCol::Seq, 2);
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    f->list()->BtnFunc_Click(2);
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("삭제확인 : 나에 대한")));
    EXPECT_TRUE(freeCell(b, "G_Key").isNull());
    EXPECT_EQ(freeCell(c, "G_Key").toInt(), c);
}

TEST_F(BoardTest, ThePickerRefusesWithoutTheFileServer) {
    gInstall.supportTel = QStringLiteral("1588-0000");
    auto f = open<frmBoardNotice>();
    f->newPost();
    int asked = 0;
    // The chooser is replaced by a counter, so the test can tell that the refusal comes before the
    // user is asked for a file.
    const FileChooser previous = SetFileChooser([&](QWidget*, const QString&, const QString&) {
        ++asked;
        return QString();
    });
    f->BtnFileSerch_Click();
    // The old chooser goes back before the checks, so an assertion that ends the test early cannot
    // leave the counter in place.
    SetFileChooser(previous);
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("첨부파일"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Quillon 고객센터 1588-0000으로 문의하여 주십시오.!")));
    gInstall.supportTel.clear();
}

class BoardFileTest : public BoardTest {
protected:
    std::unique_ptr<FtpServer> server;
    QTemporaryDir local;
    // The path that the replaced chooser returns. A test sets it before it calls
    // BtnFileSerch_Click.
    QString picked;
    QStringList titles;
    FileChooser previousChooser;
    UrlOpener previousOpener;
    QList<QUrl> opened;
    // Lets the transfer dialog do its real work and turns its outcome into the dialog result.
    // Another kind of dialog is rejected, so it cannot hold up the test.
    DialogScript script{[](QDialog& d) {
        if (auto* ftp = qobject_cast<dlgFTPFileTrans*>(&d))
            return ftp->runMode() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        return int(QDialog::Rejected);
    }};

    void SetUp() override {
        BoardTest::SetUp();
        server = std::make_unique<FtpServer>();
        ASSERT_TRUE(server->running());
        const FtpSettings s = server->settings();
        // This updates the Setup row, which is why the base set-up has to run first.
        setFtp(s.host, s.port, s.user, s.password);
        previousChooser = SetFileChooser([this](QWidget*, const QString& title, const QString& filter) {
            titles << title << filter;
            return picked;
        });
        previousOpener = SetUrlOpener([this](const QUrl& url) {
            // True tells the caller that a browser took the address; the tests read the recorded
            // addresses afterwards.
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        // Chooser, opener and web address are global to the program, so each is put back before
        // the next test.
        SetFileChooser(previousChooser);
        SetUrlOpener(previousOpener);
        gInstall.ftpWebUrl.clear();
        BoardTest::TearDown();
    }
    // The name may contain a folder, which is created first. That allows two files with the same
    // name from different places; an existing file is overwritten.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = local.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A new post with the picked attachment, saved.
    template <class Form> void write(Form& f, const QString& subject, const QString& path) {
        // A failed assertion in here ends this helper and not the test that called it, so the
        // callers go on to check the row.
        f.newPost();
        box(f, 3)->setText(subject);
        contents(f)->setPlainText(QStringLiteral("첨부 확인"));
        picked = path;
        f.BtnFileSerch_Click();
        ASSERT_TRUE(f.save());
    }
};

TEST_F(BoardFileTest, UploadsLandInTheirFoldersAndComeBackByTheirAddress) {
    // The folder name uses the office's day, the same source that the expected paths have to
    // follow.
    const QString day = OfficeToday().toString(QStringLiteral("yyyyMMdd"));
    auto board = open<frmBoardFree>();
    ASSERT_TRUE(board->fileServerReady());
    write(*board, QStringLiteral("견적서"), file(QStringLiteral("견적 #1.pdf"), "PDF-1"));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("첨부파일 선택"), QStringLiteral("모든파일(*.*)")}));
    // Each attachment gets a folder named after the day and the file name without its extension,
    // and keeps its own name inside. The space and the # are kept as they are on the server.
    EXPECT_EQ(ReadFileBytes(server->root() + QStringLiteral("/board/%1_견적 #1/견적 #1.pdf").arg(day)), QByteArray("PDF-1"));
    const int key = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    EXPECT_EQ(freeCell(key, "FileNm").toString(), QStringLiteral("견적 #1.pdf"));
    // The size is stored as text in bytes: PDF-1 has 5.
    EXPECT_EQ(freeCell(key, "FileSize").toString(), QStringLiteral("5"));
    const QString serverName = freeCell(key, "ServerFileNm").toString();
    // The table keeps the path with backslashes, so it has to be turned round before it serves as
    // a web or disk path.
    EXPECT_TRUE(serverName.endsWith(QStringLiteral("\\견적 #1.pdf"))) << serverName.toStdString();

    auto notices = open<frmBoardNotice>();
    write(*notices, QStringLiteral("휴무 안내"), file(QStringLiteral("휴무.txt"), "closed"));
    EXPECT_EQ(ReadFileBytes(server->root() + QStringLiteral("/notice/%1_휴무/휴무.txt").arg(day)), QByteArray("closed"));

    // The file server's folder read on the web at an address of its own (FTPWEBURL, as the demo's):
    // the opener gets the file's address there; the download counter goes up.
    QString path = serverName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    LoopbackHttp http;
    // The route is the encoded form, since a request carries the space, the # and the Hangul in
    // percent form. The slashes are left alone because they separate the folders.
    http.setRoute(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")),
                  {ReadFileBytes(server->root() + path), "application/pdf"});
    gInstall.ftpWebUrl = http.url(QStringLiteral("/"));
    // A desk whose desktop has no browser: one message names the address, nothing is counted.
    const UrlOpener withBrowser = SetUrlOpener([](const QUrl&) { return false; });
    ASSERT_TRUE(board->openPost(key));
    msgs.clear();
    QTest::mouseClick(box(*board, 5), Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("첨부파일"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("웹 브라우저"))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("주소 : ") + gInstall.ftpWebUrl + QStringLiteral("board/")))
        << msgs.last().text.toStdString();
    // The counter stands for files handed over, so it may go up only after the opener has accepted
    // the address.
    EXPECT_EQ(freeCell(key, "DownCnt").toInt(), 0);
    SetUrlOpener(withBrowser);
    ASSERT_TRUE(board->openPost(key));
    QTest::mouseClick(box(*board, 5), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("http"));
    EXPECT_EQ(opened[0].host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(opened[0].port(), http.port());
    // The path arrives decoded and complete. An unencoded # would have cut it off and turned the
    // rest into a fragment.
    EXPECT_EQ(opened[0].path(), path);
    EXPECT_FALSE(opened[0].hasFragment());
    EXPECT_EQ(freeCell(key, "DownCnt").toInt(), 1);
    // A web address of another host than the file server's is not this server's.
    gInstall.ftpWebUrl = QStringLiteral("http://files.example.kr:8021");
    // The web address is used only when its host is the file server's own. Otherwise the address
    // is built from the server's host, without the other one's port.
    EXPECT_EQ(BoardFileAddress(QStringLiteral("127.0.0.1"), QStringLiteral("/a.txt")), QStringLiteral("http://127.0.0.1/a.txt"));
    EXPECT_EQ(BoardFileAddress(QStringLiteral("files.example.kr"), QStringLiteral("/a.txt")),
              QStringLiteral("http://files.example.kr:8021/a.txt"));
    gInstall.ftpWebUrl.clear();
    // A scheme given with the host is kept, backslashes become slashes and the leading www folder
    // is dropped, as it is not part of the address on the web.
    EXPECT_EQ(BoardFileAddress(QStringLiteral("https://f.kr"), QStringLiteral("\\www\\board\\a.txt")),
              QStringLiteral("https://f.kr/board/a.txt"));
    // A "#" of the file's name stays in the path.
    const QUrl hash = QUrl::fromUserInput(BoardFileAddress(QStringLiteral("f.kr:8080"), serverName));
    EXPECT_EQ(hash.fragment(), QString());
    EXPECT_EQ(hash.path(), QString(serverName).replace(QLatin1Char('\\'), QLatin1Char('/')));
    EXPECT_EQ(hash.port(), 8080);

    // A new post after reading one with a file stores no server name.
    board->newPost();
    box(*board, 3)->setText(QStringLiteral("파일 없는 글"));
    contents(*board)->setPlainText(QStringLiteral("내용"));
    ASSERT_TRUE(board->save());
    const int plain = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    EXPECT_TRUE(freeCell(plain, "ServerFileNm").isNull());
    EXPECT_TRUE(freeCell(plain, "FileNm").isNull());
}

// An attachment the web cannot give (gone from the server, or no server answering there) is not
// handed to the browser: one message says so and names the file's address, and nothing is counted.
TEST_F(BoardFileTest, AnAttachmentThatCannotBeReadSaysSoAndNamesItsAddress) {
    auto board = open<frmBoardFree>();
    write(*board, QStringLiteral("사진"), file(QStringLiteral("사진.txt"), "photo"));
    const int key = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    QString path = freeCell(key, "ServerFileNm").toString();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    LoopbackHttp http;
    QTcpServer closed;
    // Listening for a moment gives a port that was free, and closing it again leaves an address
    // where no server answers.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedBase = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    const struct {
        const char* name;
        QString base;
        const char* why;
    } cases[] = {
        {"missing on the server", http.url(QString()), "HTTP 404"},
        {"no server there", closedBase, "연결할 수 없습니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gInstall.ftpWebUrl = c.base;
        msgs.clear();
        // The post is opened anew for each case, after the web address has changed, so the click
        // works with the address of that case.
        ASSERT_TRUE(board->openPost(key));
        QTest::mouseClick(box(*board, 5), Qt::LeftButton);
        // The file is asked for before the browser is involved, so a missing one ends in the
        // board's message and not in a browser's error page.
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("첨부파일"));
        // The address as the user reads it, with the file's own name.
        const QString address = c.base + QStringLiteral("/board/") + OfficeToday().toString(QStringLiteral("yyyyMMdd")) +
                                QStringLiteral("_사진/사진.txt");
        EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("주소 : ") + address)) << msgs.last().text.toStdString();
        EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(c.why))) << msgs.last().text.toStdString();
        EXPECT_EQ(freeCell(key, "DownCnt").toInt(), 0);
    }
    // One request belongs to the case with the missing file; the other case went to the closed
    // port and never reached this server.
    EXPECT_EQ(http.requests(QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))), 1);
}

// The picked file's name goes into the server's commands: one with a line break is refused when it
// is picked, and the attachment chosen before stays for the save.
TEST_F(BoardFileTest, ANameWithALineBreakIsRefusedAtThePick) {
    auto f = open<frmBoardFree>();
    f->newPost();
    box(*f, 3)->setText(QStringLiteral("이름 검사"));
    contents(*f)->setPlainText(QStringLiteral("첨부 확인"));
    const QString good = file(QStringLiteral("견적.txt"), "good");
    picked = good;
    f->BtnFileSerch_Click();
    // A line break ends a command in FTP, so the rest of this name would be read as commands of
    // their own. The name is a valid one on disk, which is why the file can be created here.
    picked = file(QStringLiteral("a.txt\r\nCWD ..\r\nDELE victim.txt"), "evil");
    f->BtnFileSerch_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("파일전송"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    // The message shows visible signs in place of the line breaks, so the name can be read on one
    // line.
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("'a.txt\u240D\u240ACWD ..\u240D\u240ADELE victim.txt'")));
    // The refused pick must leave the earlier choice alone; clearing it would make the next save
    // lose an attachment that the user had chosen.
    EXPECT_EQ(box(*f, 5)->text(), good);
    ASSERT_TRUE(f->save());
    const int key = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    EXPECT_EQ(freeCell(key, "FileNm").toString(), QStringLiteral("견적.txt"));
    // One folder with the good name is all there is, so neither a part of the refused name nor a
    // command in it had an effect.
    EXPECT_EQ(QDir(server->root() + QStringLiteral("/board")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{OfficeToday().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_견적")});

    // Should such a name reach the save all the same, the transfer refuses it, the post is stored
    // without it, and the completion says so instead of announcing a plain success.
    f->newPost();
    box(*f, 3)->setText(QStringLiteral("첨부"));
    contents(*f)->setPlainText(QStringLiteral("첨부 확인"));
    // Writing straight into the box goes round the check made at the pick, so the transfer has to
    // repeat it.
    box(*f, 5)->setText(picked);
    msgs.clear();
    ASSERT_TRUE(f->save());
    // Two messages are expected: the transfer's refusal and then the completion. The save itself
    // succeeds, because the post is worth keeping without its file.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown().at(0).title, QStringLiteral("파일전송"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("게시물 등록완료"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    EXPECT_FALSE(msgs.last().text.startsWith(QStringLiteral("정상적으로"))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("첨부파일 없이 저장되었습니다."))) << msgs.last().text.toStdString();
    const int refused = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    EXPECT_EQ(freeCell(refused, "Subject").toString(), QStringLiteral("첨부"));
    EXPECT_TRUE(freeCell(refused, "FileNm").isNull());
    EXPECT_TRUE(freeCell(refused, "ServerFileNm").isNull());
    // The folder of the first post is still the only one, so nothing was created for the refused
    // file either.
    EXPECT_EQ(QDir(server->root() + QStringLiteral("/board")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(BoardFileTest, AFailedUploadStoresNoAttachmentAndAnEditKeepsItsOwn) {
    auto f = open<frmBoardNotice>();
    write(*f, QStringLiteral("첫 공지"), file(QStringLiteral("a.txt"), "aaa"));
    const int withFile = shopScalar(QStringLiteral("SELECT max(G_Id) FROM Board_Notice")).toInt();
    const QString stored = noticeCell(withFile, "ServerFileNm").toString();
    ASSERT_FALSE(stored.isEmpty());

    // The FTP port closed: the dialog reports, the post goes in without attachment values.
    QTcpServer closed;
    // The port is taken and released, so the connection is turned down at once. These settings
    // stay for the rest of the test, and the later uploads fail as well.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString port = QString::number(closed.serverPort());
    closed.close();
    setFtp(server->settings().host, port, server->settings().user, server->settings().password);
    msgs.clear();
    write(*f, QStringLiteral("둘째 공지"), file(QStringLiteral("b.txt"), "bbb"));
    const int without = shopScalar(QStringLiteral("SELECT max(G_Id) FROM Board_Notice")).toInt();
    EXPECT_GE(msgs.count(), 2); // the dialog's report and the completion
    // The completion names the file that stayed behind, not a plain success.
    const auto completedWithout = [&](const char* kept) {
        ASSERT_GT(msgs.count(), 0);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
        EXPECT_FALSE(msgs.last().text.startsWith(QStringLiteral("정상적으로"))) << msgs.last().text.toStdString();
        EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(kept))) << msgs.last().text.toStdString();
    };
    completedWithout("첨부파일 'b.txt' 은(는) 파일서버에 올리지 못하였습니다.");
    EXPECT_EQ(msgs.last().title, QStringLiteral("공지사항 등록완료"));
    // The three attachment columns stay empty together. A name without a file behind it would
    // offer readers a download that cannot work.
    EXPECT_TRUE(noticeCell(without, "FileNm").isNull());
    EXPECT_TRUE(noticeCell(without, "FileSize").isNull());
    EXPECT_TRUE(noticeCell(without, "ServerFileNm").isNull());

    // A file removed from disk before the save: no upload, no attachment, a clear word.
    const QString gone = file(QStringLiteral("c.txt"), "ccc");
    f->newPost();
    box(*f, 3)->setText(QStringLiteral("셋째 공지"));
    contents(*f)->setPlainText(QStringLiteral("내용"));
    picked = gone;
    f->BtnFileSerch_Click();
    // The file vanishes between the pick and the save, so a check made at the pick is not enough;
    // the save has to look again.
    QFile::remove(gone);
    ASSERT_TRUE(f->save());
    completedWithout("첨부파일 없이 저장되었습니다.");
    EXPECT_TRUE(noticeCell(shopScalar(QStringLiteral("SELECT max(G_Id) FROM Board_Notice")).toInt(), "FileNm").isNull());

    // An edit that leaves the attachment keeps it; so does one whose new file never arrived.
    ASSERT_TRUE(f->openPost(withFile));
    contents(*f)->setPlainText(QStringLiteral("고친 내용"));
    ASSERT_TRUE(f->save());
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("정상적으로 첫 공지에 대한 공지사항을 수정 하였습니다.")));
    EXPECT_EQ(noticeCell(withFile, "ServerFileNm").toString(), stored);
    EXPECT_EQ(noticeCell(withFile, "FileNm").toString(), QStringLiteral("a.txt"));
    ASSERT_TRUE(f->openPost(withFile));
    picked = file(QStringLiteral("d.txt"), "ddd");
    f->BtnFileSerch_Click();
    ASSERT_TRUE(f->save());
    completedWithout("기존 첨부파일 'a.txt' 은(는) 그대로 둡니다.");
    EXPECT_EQ(msgs.last().title, QStringLiteral("공지사항 수정완료"));
    // The old values have to stay as a set: path, name and the size 3 of a.txt. The new name or
    // size with the old path would describe a file that is not there.
    EXPECT_EQ(noticeCell(withFile, "ServerFileNm").toString(), stored);
    EXPECT_EQ(noticeCell(withFile, "FileNm").toString(), QStringLiteral("a.txt"));
    EXPECT_EQ(noticeCell(withFile, "FileSize").toString(), QStringLiteral("3"));

    // A stored size that is no number opens and saves as it is.
    shopSql(QStringLiteral("UPDATE Board_Notice SET FileSize = 'abc' WHERE G_Id = ?"), {withFile});
    ASSERT_TRUE(f->openPost(withFile));
    EXPECT_EQ(box(*f, 5)->text(), QStringLiteral("a.txt"));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(noticeCell(withFile, "FileSize").toString(), QStringLiteral("abc"));
    EXPECT_EQ(BoardFileSizeText(QStringLiteral("abc")), QStringLiteral("0KB"));
    // 2621440 bytes divided by 1024 are 2560, shown with a separator. Text that is no number
    // counts as 0.
    EXPECT_EQ(BoardFileSizeText(QStringLiteral("2621440")), QStringLiteral("2,560KB"));
    EXPECT_FALSE(gBusy);
}

// The row decides about the file. A file is removed only after this desk has deleted its row, so a
// refused or failed delete cannot leave a post whose attachment is gone.
TEST_F(BoardFileTest, TheFileLeavesTheServerOnlyWithItsRow) {
    auto f = open<frmBoardFree>();
    write(*f, QStringLiteral("사진"), file(QStringLiteral("car 1.jpg"), "JPEG"));
    const int key = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    const QString day = OfficeToday().toString(QStringLiteral("yyyyMMdd"));
    const QString onServer = server->root() + QStringLiteral("/board/%1_car 1/car 1.jpg").arg(day);
    ASSERT_TRUE(QFile::exists(onServer));
    // No: nothing changes.
    ASSERT_TRUE(f->openPost(key));
    msgs.answer(MsgAnswer::No);
    f->deleteOpenedPost();
    EXPECT_TRUE(QFile::exists(onServer));
    EXPECT_EQ(freeCell(key, "G_Key").toInt(), key);
    // The row already gone elsewhere: the file stays.
    ASSERT_TRUE(f->openPost(key));
    // The row disappears between the opening and the delete. The answer is Yes, yet nothing was
    // deleted here, so the file is left alone and no completion is announced.
    shopSql(QStringLiteral("DELETE FROM Board_Board1"));
    msgs.answer(MsgAnswer::Yes);
    f->deleteOpenedPost();
    EXPECT_TRUE(QFile::exists(onServer));
    EXPECT_NE(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 해당 게시물이 삭제 되었습니다."));
    // Deleted here: the file goes too.
    write(*f, QStringLiteral("사진 다시"), onServer.isEmpty() ? QString() : file(QStringLiteral("car 2.jpg"), "JPEG2"));
    const int again = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    const QString second = server->root() + QStringLiteral("/board/%1_car 2/car 2.jpg").arg(day);
    ASSERT_TRUE(QFile::exists(second));
    f->list()->countRows();
    // The newest post is in row 1, and this delete goes through the list, so the file's path has
    // to come from the row and not from an opened panel.
    f->list()->grid()->setActiveCell(FreeCol::Seq, 1);
    msgs.answer(MsgAnswer::Yes);
    f->list()->BtnFunc_Click(2);
    EXPECT_TRUE(freeCell(again, "G_Key").isNull());
    EXPECT_FALSE(QFile::exists(second));
}

// Head office and a branch attach files of one name on one day: each post keeps its own file, no
// question is asked about the other's; a post's own earlier file is the one the question asks about.
TEST_F(BoardFileTest, TwoDesksAttachingOneNameKeepTheirOwnFiles) {
    const QString day = OfficeToday().toString(QStringLiteral("yyyyMMdd"));
    // The folder that the first of these files gets. A later post with the same file name on the
    // same day gets the same folder name with _2 or _3 added.
    const QString folder = server->root() + QStringLiteral("/board/") + day + QStringLiteral("_첨부");
    auto board = open<frmBoardFree>();
    // The local folders differ but the file name is the same, so both posts would end up in one
    // place on the server.
    write(*board, QStringLiteral("본사 공지"), file(QStringLiteral("본사/첨부.txt"), "head office"));
    const int head = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();

    login(kim, gangnam, QStringLiteral("김지원"));
    auto branch = open<frmBoardFree>();
    msgs.clear();
    write(*branch, QStringLiteral("지점 보고"), file(QStringLiteral("지점/첨부.txt"), "branch"));
    const int own = shopScalar(QStringLiteral("SELECT max(G_Key) FROM Board_Board1")).toInt();
    // A question about replacing a file would appear here as a second message. The branch must not
    // be asked about a file of head office that it cannot see.
    ASSERT_EQ(msgs.count(), 1) << msgs.last().text.toStdString(); // the completion alone
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("/첨부.txt")), QByteArray("head office"));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("_2/첨부.txt")), QByteArray("branch"));
    EXPECT_NE(freeCell(own, "ServerFileNm").toString(), freeCell(head, "ServerFileNm").toString());
    // The stored path carries the added number, so opening or deleting the branch's post reaches
    // its own file.
    EXPECT_TRUE(freeCell(own, "ServerFileNm").toString().endsWith(day + QStringLiteral("_첨부_2\\첨부.txt")));

    // The branch attaches a new 첨부.txt to its own post: asked about its own file; No keeps it.
    const auto attachAgain = [&](const QByteArray& bytes, MsgAnswer answer) {
        // Opens the branch's post, picks a new file of the old name and saves with the given
        // answer. The messages are cleared after the pick, so the first one left is the save's
        // question.
        ASSERT_TRUE(branch->openPost(own));
        picked = file(QStringLiteral("지점/새/첨부.txt"), bytes);
        branch->BtnFileSerch_Click();
        msgs.clear();
        msgs.answer(answer);
        ASSERT_TRUE(branch->save());
    };
    // No keeps the file on the server, and the save of the post still succeeds.
    attachAgain("branch, no", MsgAnswer::No);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("파일 바꾸기 확인"));
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("서버에 이미 동일한 파일이 있습니다. '첨부.txt' 기존 파일을 이 파일로 바꾸시겠습니까?"));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("_2/첨부.txt")), QByteArray("branch"));
    // Yes replaces the file in its present folder. The path in the row does not change, no further
    // folder is made and the file of head office keeps its bytes.
    attachAgain("branch, yes", MsgAnswer::Yes);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("파일 바꾸기 확인"));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("_2/첨부.txt")), QByteArray("branch, yes"));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("/첨부.txt")), QByteArray("head office"));
    EXPECT_TRUE(freeCell(own, "ServerFileNm").toString().endsWith(day + QStringLiteral("_첨부_2\\첨부.txt")));

    // Rows of older versions that name one file: an edit of one of them is not asked about the
    // other's file and goes to a folder of its own; the shared file leaves with the last row.
    login(0, 0, QStringLiteral("Master"));
    const int shared = addPost(BoardKind::Free, QStringLiteral("예전 글"));
    // Two rows now name one file, and 11 is the length of its text, head office.
    shopSql(QStringLiteral("UPDATE Board_Board1 SET FileNm = '첨부.txt', FileSize = '11', ServerFileNm = "
                           "(SELECT ServerFileNm FROM Board_Board1 WHERE G_Key = ?) WHERE G_Key = ?"),
            {head, shared});
    ASSERT_TRUE(board->openPost(shared));
    picked = file(QStringLiteral("예전/첨부.txt"), "older post");
    board->BtnFileSerch_Click();
    msgs.clear();
    // The file is shared, so replacing it would change the other post's attachment as well. The
    // new file goes to _3, as the plain folder and _2 are in use, and no question is needed.
    ASSERT_TRUE(board->save());
    ASSERT_EQ(msgs.count(), 1) << msgs.shown()[0].text.toStdString();
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("_3/첨부.txt")), QByteArray("older post"));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("/첨부.txt")), QByteArray("head office"));
    // The row is pointed back at the shared file, so that the two deletes below start with two
    // rows naming it.
    shopSql(QStringLiteral("UPDATE Board_Board1 SET ServerFileNm = (SELECT ServerFileNm FROM Board_Board1 "
                           "WHERE G_Key = ?) WHERE G_Key = ?"),
            {head, shared});
    ASSERT_TRUE(board->openPost(shared));
    msgs.answer(MsgAnswer::Yes);
    // The row goes, but head still names the file, so it stays on the server.
    board->deleteOpenedPost();
    EXPECT_TRUE(freeCell(shared, "G_Key").isNull());
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("/첨부.txt")), QByteArray("head office"));
    ASSERT_TRUE(board->openPost(head));
    msgs.answer(MsgAnswer::Yes);
    // This was the last row naming the file, so now the file is removed with it, while the
    // branch's own one in _2 is untouched.
    board->deleteOpenedPost();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/첨부.txt")));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("_2/첨부.txt")), QByteArray("branch, yes"));
    EXPECT_FALSE(gBusy);
}

} // namespace
