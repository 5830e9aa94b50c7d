#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/screens/FrameFills.h"
#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "core/lists/SearchText.h"
#include "widgets/screens/ListScreen.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A list over a scratch table, with the car models' module code for its rights.
class ProbeList : public ListScreen {
public:
    ProbeList() : ProbeList(probeSpec()) {}
    QStringList opened;
    int summaries = 0;

protected:
    explicit ProbeList(ListScreenSpec spec) : ListScreen(std::move(spec)) { Form_Load(); }
    static ListScreenSpec probeSpec() {
        ListScreenSpec s;
        s.moduleCd = QStringLiteral("B0001");
        s.title = QStringLiteral("프로브관리");
        s.search.fields = {QStringLiteral("이름"), QStringLiteral("비고")};
        s.buttons = {{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")},
                     {2, QStringLiteral("삭제(F4)")}, {3, QStringLiteral("엑셀(F6)")},
                     {4, QStringLiteral("인쇄(F7)")}, {5, QStringLiteral("닫기(E)")}};
        s.tabs.captions = {QStringLiteral("     전 체     "), QStringLiteral("    큰번호   ")};
        s.editTitle = QStringLiteral("프로브 수정");
        s.deletion.title = QStringLiteral("프로브 삭제");
        return s;
    }
    void initGrid() override {
        setColumns({{QStringLiteral("번호"), 8, Spread::AlignLeft, 0, false, QStringLiteral("Cd")},
                    {QStringLiteral("이름"), 12}},
                   18, 20);
    }
    QList<ListSideRead> summaryReads() override {
        return {{{QStringLiteral("SELECT count(*) FROM Probe"), {}}, [this](const DbRecordset&) {
                     ++summaries;
                     setSummary(0, QStringLiteral("합계 %1").arg(summaries));
                 }}};
    }
    ListQuery listQuery() const override {
        ListQuery q;
        q.select = QStringLiteral("SELECT Cd, Nm FROM Probe");
        if (!searchText().isEmpty() && searchField() == 0)
            q.addContains({QStringLiteral("Nm")}, searchText());
        if (spec().tabs.codeGroup.isEmpty() && currentTab() == 1)
            q.add(QStringLiteral("Cd > ?"), {2});
        q.order = QStringLiteral("Cd NULLS FIRST");
        return q;
    }
    void openEditor(bool add, const QString& key) override { opened << (add ? QStringLiteral("new") : key); }
    WriteResult deleteRecord(const QString& key) override {
        DbRecordset back;
        if (!ExecSQL(QStringLiteral("DELETE FROM Probe WHERE Cd = ? RETURNING Cd"), {key.toInt()}, &back))
            return WriteResult::Failed;
        return back.recordCount() ? WriteResult::Done : WriteResult::Gone;
    }
};

// The same list with the vehicle classes as tabs; a tab narrows to its code.
class ClassList : public ProbeList {
public:
    ClassList() : ProbeList(classSpec()) {}

protected:
    static ListScreenSpec classSpec() {
        ListScreenSpec s = probeSpec();
        s.tabs.captions.clear();
        s.tabs.codeGroup = QStringLiteral("11");
        return s;
    }
    ListQuery listQuery() const override {
        ListQuery q = ProbeList::listQuery();
        if (!currentTabCode().isEmpty())
            q.add(QStringLiteral("Cd = ?"), {currentTabCode().toInt()});
        return q;
    }
};

// The probe list with a delete that refuses a record changed meanwhile ("잠김"), its own messages
// for each result, and a No that leaves the list as it is.
class GuardedList : public ProbeList {
public:
    GuardedList() : ProbeList(guardedSpec()) {}

protected:
    static ListScreenSpec guardedSpec() {
        ListScreenSpec s = probeSpec();
        s.deletion.goneText = QStringLiteral("삭제 : 이미 삭제된 프로브입니다.");
        s.deletion.changedText = QStringLiteral("잠김 : 잠긴 프로브는 삭제하실수 없습니다.");
        s.deletion.refreshAfterNo = false;
        return s;
    }
    WriteResult deleteRecord(const QString& key) override {
        DbRecordset back;
        if (!ExecSQL(QStringLiteral("WITH gone AS (DELETE FROM Probe WHERE Cd = ? AND Nm <> '잠김' RETURNING Cd) "
                                    "SELECT (SELECT count(*) FROM gone), (SELECT count(*) FROM Probe WHERE Cd = ?)"),
                     {key.toInt(), key.toInt()}, &back))
            return WriteResult::Failed;
        if (back.cell(0, 0).toInt() > 0)
            return WriteResult::Done;
        return back.cell(0, 1).toInt() > 0 ? WriteResult::Changed : WriteResult::Gone;
    }
};

// The probe list whose count takes `sleep` seconds on the server (a marked statement); the rows
// ahead of a row are counted at once.
class SlowCountList : public ProbeList {
public:
    double sleep = 20;
    static QString marker() { return QStringLiteral("orv_slow_count_probe"); }

protected:
    ListQuery listQuery() const override {
        ListQuery q = ProbeList::listQuery();
        const ListQuery plain = q;
        const double s = sleep;
        q.counter = [plain, s](const QVariantList& before, QString* sql, QVariantList* params) {
            if (!before.isEmpty())
                return false;
            *sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 ") + plain.fromPart() + plain.whereText() +
                   QStringLiteral(") c, (SELECT pg_sleep(%1), '%2') w").arg(s).arg(marker());
            *params = plain.params;
            return true;
        };
        return q;
    }
};

// The slow-count list whose totals panel is its count statement (a counter that sums too).
class CountedTotalsList : public SlowCountList {
public:
    QStringList totals;

protected:
    QList<ListSideRead> summaryReads() override {
        SqlStatement st;
        listQuery().counter({}, &st.sql, &st.params);
        return {{st, [this](const DbRecordset& rs) {
                     totals << rs.cell(0, 0).toString();
                     setSummary(0, QStringLiteral("합계 %1").arg(totals.last()));
                 }}};
    }
};

class ListScreenTest : public DbTest {
protected:
    MessageCapture msgs;
    QStringList status;
    int exports = 0;
    FolderChooser m_chooser;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DROP TABLE IF EXISTS Probe"));
        shopSql(QStringLiteral("CREATE TABLE Probe (Cd integer, Nm text)"));
        shopSql(QStringLiteral("INSERT INTO Probe VALUES (1, '가'), (2, '나'), (3, '다')"));
        SetStatusSink([this](const QString& line) { status << line; });
        m_chooser = SetFolderChooser([this](QWidget*, const QString&, const QString&) {
            ++exports;
            return QString(); // cancelled
        });
        login(0);
    }
    void TearDown() override {
        SetStatusSink({});
        SetFolderChooser(m_chooser);
        gBusy = false;
        login(0);
        DbTest::TearDown();
    }
    // A real user with the given rights on the probe's module; 0 is the built-in login.
    void login(int adminCd, const QString& flags = {}) {
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("홍길동");
        if (adminCd != 0) {
            shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
            QVariantList p{adminCd};
            for (QChar c : flags)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0001', ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static int rows(const ProbeList& l) { return l.grid()->sheet()->maxRows(); }
    static void shown(ProbeList& l) {
        ASSERT_TRUE(ShowActivated(l));
        l.countRows();
    }
};

TEST_F(ListScreenTest, TheFirstActivationSearchesOnce) {
    ProbeList list;
    EXPECT_EQ(rows(list), 0);
    shown(list);
    list.countRows();
    ASSERT_EQ(rows(list), 3);
    EXPECT_EQ(GetCellText(list.grid(), 2, 3), QStringLiteral("다"));
    EXPECT_EQ(list.activateCount(), 1);
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(status.last().startsWith(QStringLiteral("[ 프로브관리 ]  -  검색된 데이터는 3 건 입니다. ")));

    shopSql(QStringLiteral("INSERT INTO Probe VALUES (4, '라')"));
    list.hide();
    shown(list);
    list.Form_Activate();
    list.countRows();
    EXPECT_EQ(rows(list), 3); // only the first activation searches
    list.BtnSerch_Click();
    list.countRows();
    EXPECT_EQ(rows(list), 4);
    list.countRows(); // the panels follow the first window
    EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(), QStringLiteral("합계 2"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ListScreenTest, FiltersTabsAndSearchText) {
    ProbeList list;
    shown(list);
    auto* text = list.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    text->setText(QStringLiteral("   "));
    QTest::keyClick(text, Qt::Key_Return); // Enter searches; blanks add no condition
    EXPECT_EQ(rows(list), 3);
    text->setText(QStringLiteral("나"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(rows(list), 1);
    text->clear();
    list.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(1); // a tab change searches
    EXPECT_EQ(rows(list), 1);
    EXPECT_EQ(list.selectedKey(), QStringLiteral("3"));
    EXPECT_EQ(list.grid()->parentWidget(), list.findChild<QTabWidget*>()->widget(1));
}

TEST_F(ListScreenTest, ASearchTextPastTheCapIsCutAndSaid) {
    shopSql(QStringLiteral("INSERT INTO Probe VALUES (5, ?)"), {QStringLiteral("가").repeated(kSearchTextMax)});
    ProbeList list;
    shown(list);
    auto* text = list.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    // A page pasted by mistake: the box keeps the first letters and the status line says so.
    QGuiApplication::clipboard()->setText(QStringLiteral("가").repeated(32767));
    text->setFocus();
    status.clear();
    text->paste();
    EXPECT_EQ(text->text(), QStringLiteral("가").repeated(kSearchTextMax));
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.last(), SearchTextCutNotice());
    // The search finds what those letters find and says the cut again beside the count.
    QTest::keyClick(text, Qt::Key_Return);
    list.countRows();
    EXPECT_EQ(rows(list), 1);
    EXPECT_TRUE(status.last().startsWith(SearchTextCutNotice() + QStringLiteral("  [ 프로브관리 ]  -  검색된 데이터는 1 건")))
        << status.last().toStdString();
    // A letter typed into a full box is refused the same way; a shorter text searches plainly.
    status.clear();
    QTest::keyClick(text, Qt::Key_A);
    EXPECT_EQ(text->text().size(), kSearchTextMax);
    EXPECT_EQ(status, QStringList{SearchTextCutNotice()});
    text->setText(QStringLiteral("나"));
    QTest::keyClick(text, Qt::Key_Return);
    list.countRows();
    EXPECT_TRUE(status.last().startsWith(QStringLiteral("[ 프로브관리 ]  -  검색된 데이터는 1 건"))) << status.last().toStdString();
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ListScreenTest, KeysRunTheButtonsUnlessBusy) {
    ProbeList list;
    shown(list);
    list.grid()->setActiveCell(1, 2);
    QWidget* grid = list.grid();
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_F3);
    QTest::keyClick(list.findChild<QComboBox*>(QStringLiteral("CbSerch")), Qt::Key_F3);
    EXPECT_EQ(list.opened, (QStringList{QStringLiteral("new"), QStringLiteral("2"), QStringLiteral("2")}));

    gBusy = true;
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_F4);
    QTest::keyClick(grid, Qt::Key_Escape);
    shopSql(QStringLiteral("INSERT INTO Probe VALUES (4, '라')"));
    QTest::keyClick(grid, Qt::Key_F5);
    gBusy = false;
    EXPECT_EQ(list.opened.size(), 3);
    EXPECT_EQ(rows(list), 3);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(msgs.count(), 0);

    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(rows(list), 4);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
}

TEST_F(ListScreenTest, DeleteAsksAndRefreshesEitherWay) {
    ProbeList list;
    shown(list);
    list.grid()->setActiveCell(2, 2);
    shopSql(QStringLiteral("INSERT INTO Probe VALUES (4, '라')"));
    msgs.answer(MsgAnswer::No);
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 나을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로브 삭제"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Question);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(rows(list), 4); // No refreshes too

    msgs.clear();
    list.grid()->setActiveCell(1, 2);
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Probe WHERE Cd = 2")).toInt(), 0);
    EXPECT_EQ(rows(list), 3);

    // Deleted at another workstation meanwhile: a failure, not a success.
    msgs.clear();
    list.grid()->setActiveCell(1, 1);
    shopSql(QStringLiteral("DELETE FROM Probe WHERE Cd = 1"));
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("확인 : 해당 자료를 찾을 수 없습니다.")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로브 삭제"));
    EXPECT_EQ(rows(list), 2);
}

TEST_F(ListScreenTest, DeleteShowsTheSpecsMessagePerResult) {
    GuardedList list;
    shown(list);
    list.grid()->setActiveCell(1, 2);
    shopSql(QStringLiteral("INSERT INTO Probe VALUES (4, '라')"));
    msgs.answer(MsgAnswer::No);
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(rows(list), 3); // this list is not read again after a No

    // Locked at another workstation after the list was read: refused, and the list read again.
    shopSql(QStringLiteral("UPDATE Probe SET Nm = '잠김' WHERE Cd = 2"));
    msgs.clear();
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("잠김 : 잠긴 프로브는 삭제하실수 없습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로브 삭제"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Probe WHERE Cd = 2")).toInt(), 1);
    EXPECT_EQ(rows(list), 4);

    list.grid()->setActiveCell(1, 1);
    shopSql(QStringLiteral("DELETE FROM Probe WHERE Cd = 1"));
    msgs.clear();
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제 : 이미 삭제된 프로브입니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로브 삭제"));
    EXPECT_EQ(rows(list), 3);

    list.grid()->setActiveCell(1, 3);
    msgs.clear();
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(rows(list), 2);
}

TEST_F(ListScreenTest, RecordCommandsNeedARowWithAKey) {
    shopSql(QStringLiteral("DELETE FROM Probe"));
    ProbeList list;
    shown(list);
    for (int button : {1, 2})
        list.BtnFunc_Click(button);
    EXPECT_EQ(msgs.count(), 0); // an empty grid: nothing happens
    EXPECT_TRUE(list.opened.isEmpty());

    shopSql(QStringLiteral("INSERT INTO Probe VALUES (NULL, '빈번호')"));
    list.BtnSerch_Click();
    list.countRows();
    list.BtnFunc_Click(1);
    list.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("프로브 수정"));
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(msgs.shown()[1].text, QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.shown()[1].title, QStringLiteral("프로브 삭제"));
    EXPECT_EQ(msgs.shown()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(list.opened.isEmpty());
}

TEST_F(ListScreenTest, RightsGateTheSearchAndTheButtons) {
    struct Case {
        const char* flags; // R S I U D P E
        bool listed, summary;
        int messages, opened, exports, previews; // after a search and new, edit, Excel, print, delete
    };
    const Case cases[] = {
        {"1111111", true, true, 1, 2, 1, 1},   // the one message is the delete question
        {"1011111", false, false, 0, 1, 1, 1}, // no summary right: the search ends silently
        {"0111111", false, true, 1, 1, 1, 1},  // no read right: its refusal; the summary still refreshed
        {"1100001", true, true, 5, 0, 0, 0},   // refusals of insert, update, print twice, delete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        login(7, QString::fromLatin1(c.flags));
        ProbeList list;
        shown(list);
        msgs.clear();
        list.BtnSerch_Click();
        list.countRows();
        EXPECT_EQ(rows(list), c.listed ? 3 : 0);
        EXPECT_EQ(list.summaries, c.summary ? 2 : 0);
        DialogScript dialogs(nullptr);
        exports = 0;
        msgs.answer(MsgAnswer::No);
        for (int button : {0, 1, 3, 4, 2})
            list.BtnFunc_Click(button);
        EXPECT_EQ(msgs.count(), c.messages);
        EXPECT_EQ(list.opened.size(), c.opened);
        EXPECT_EQ(exports, c.exports);
        EXPECT_EQ(dialogs.opened().size(), c.previews);
    }
}

TEST_F(ListScreenTest, CodeGroupTabsAreReadAtTheFirstActivation) {
    shopSql(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('11', 'SUV')"));
    const int van =
        shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('11', '승합') "
                                  "RETURNING BasicCd"))
            .toInt();
    shopSql(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('12', '다른그룹')"));
    shopSql(QStringLiteral("UPDATE Probe SET Cd = ? WHERE Cd = 2"), {van});
    ClassList list;
    auto* tabs = list.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    ASSERT_EQ(tabs->count(), 1);
    shown(list);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("     전 체     "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("    SUV   "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    승합   "));
    EXPECT_EQ(rows(list), 3);
    EXPECT_EQ(status.size(), 1); // filling the tabs searched nothing by itself
    tabs->setCurrentIndex(2);
    EXPECT_EQ(rows(list), 1);
    EXPECT_EQ(list.selectedName(), QStringLiteral("나"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(rows(list), 0);
    EXPECT_EQ(list.grid()->parentWidget(), tabs->widget(1));
}

} // namespace

namespace {

// A long list: the first window paints first, the exact count follows; the grid holds windows.
TEST_F(ListScreenTest, ALongListShowsItsFirstWindowThenItsCount) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i, '이름' || i FROM generate_series(4, 3000) i"));
    ProbeList l;
    shown(l);
    l.countRows();
    // A search shows its first window at once; the count arrives later.
    l.BtnSerch_Click();
    ASSERT_EQ(rows(l), ListPager::kWindowRows);
    EXPECT_TRUE(status.last().contains(QStringLiteral("검색된 데이터는 256 건"))) << status.last().toStdString();
    l.countRows();
    EXPECT_EQ(rows(l), 3000);
    EXPECT_TRUE(status.last().contains(QStringLiteral("검색된 데이터는 3,000 건"))) << status.last().toStdString();
    // The anchors of its windows came with the count, so the jumps below seek from them.
    EXPECT_TRUE(l.pager()->anchorsRead());
    EXPECT_EQ(GetCellText(l.grid(), 1, 3000), QStringLiteral("3000"));
    EXPECT_EQ(GetCellText(l.grid(), 2, 1500), QStringLiteral("이름1500"));
    EXPECT_LE(l.pager()->heldRows(), ListPager::kHeldWindows * ListPager::kWindowRows);
    EXPECT_EQ(msgs.count(), 0);
}

// The active row is found again by its key, wherever the refresh puts it.
TEST_F(ListScreenTest, ARefreshKeepsTheActiveRowByItsKey) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i * 10, '이름' || i FROM generate_series(1, 1000) i"));
    ProbeList l;
    shown(l);
    l.countRows();
    l.grid()->setActiveCell(1, 700); // key 6970
    ASSERT_EQ(l.activeKey().toInt(), 6970);
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i * 10 + 5, 'x' FROM generate_series(1, 40) i"));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(l.activeKey().toInt(), 6970);
    EXPECT_EQ(l.grid()->activeRow(), 740);
    EXPECT_EQ(GetCellText(l.grid(), 1, l.grid()->activeRow()), QStringLiteral("6970"));
    // A row that is gone leaves the first row active.
    shopSql(QStringLiteral("DELETE FROM Probe WHERE Cd = 6970"));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(l.grid()->activeRow(), 1);
}

// A refresh, a tab change and a sort free the rows held before they read: one result at a time.
TEST_F(ListScreenTest, ARefreshATabAndASortNeverHoldTwoResults) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i, '이름' || i FROM generate_series(4, 2000) i"));
    ProbeList l;
    shown(l);
    l.countRows();
    EXPECT_EQ(ListPager::liveCount(), 1);
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(ListPager::liveAtLastStart(), 1);
    l.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(1);
    EXPECT_EQ(ListPager::liveAtLastStart(), 1);
    EXPECT_EQ(GetCellText(l.grid(), 1, 1), QStringLiteral("3"));
    // 번호 sorts on the server: the second click goes down from the largest key.
    QHeaderView* header = l.grid()->horizontalHeader();
    emit header->sectionClicked(0);
    emit header->sectionClicked(0);
    EXPECT_EQ(ListPager::liveAtLastStart(), 1);
    EXPECT_EQ(ListPager::liveCount(), 1);
    EXPECT_EQ(l.sortCol(), 1);
    EXPECT_EQ(GetCellText(l.grid(), 1, 1), QStringLiteral("2000"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    l.countRows();
    EXPECT_EQ(GetCellText(l.grid(), 1, rows(l)), QStringLiteral("3"));
    // 이름 has no sort: nothing is read again.
    const ListPager* before = l.pager();
    emit header->sectionClicked(1);
    EXPECT_EQ(l.pager(), before);
    EXPECT_EQ(l.sortCol(), 1);
}

} // namespace

namespace {

// The kept list connection: one for every list of the program, opened again when the server ended it.
TEST_F(ListScreenTest, TheKeptListConnectionComesBackAfterTheServerEndedIt) {
    ProbeList a, b;
    shown(a);
    shown(b);
    ASSERT_EQ(rows(a), 3);
    DbRecordset pid;
    DbError e;
    ASSERT_TRUE(ListRead(QStringLiteral("SELECT pg_backend_pid()"), {}, &pid, &e));
    const int before = pid.cell(0, 0).toInt();
    b.BtnSerch_Click();
    b.countRows();
    ASSERT_TRUE(ListRead(QStringLiteral("SELECT pg_backend_pid()"), {}, &pid, &e));
    EXPECT_EQ(pid.cell(0, 0).toInt(), before); // both lists read on the one connection
    shopSql(QStringLiteral("SELECT pg_terminate_backend(?)"), {before});
    // The server ends the process a moment after it was asked to.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {before}).toInt() == 0; },
        10000));
    shopSql(QStringLiteral("INSERT INTO Probe VALUES (4, '라')"));
    a.BtnSerch_Click();
    a.countRows();
    EXPECT_EQ(rows(a), 4);
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_TRUE(ListRead(QStringLiteral("SELECT pg_backend_pid()"), {}, &pid, &e));
    EXPECT_NE(pid.cell(0, 0).toInt(), before);
    // A failure that is no lost connection is reported through the layer, and the next read works.
    shopSql(QStringLiteral("ALTER TABLE Probe RENAME TO ProbeAway"));
    a.BtnSerch_Click();
    a.countRows();
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(rows(a), 0);
    shopSql(QStringLiteral("ALTER TABLE ProbeAway RENAME TO Probe"));
    a.BtnSerch_Click();
    a.countRows();
    EXPECT_EQ(rows(a), 4);
}

// While the count runs the window answers and nothing is busy; a new search and closing the
// window end it on the server; its answer for an old search never shows.
TEST_F(ListScreenTest, ACountThatRunsLongNeverHoldsTheWindowAndIsCancelledOnTheServer) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i, '이름' || i FROM generate_series(4, 3000) i"));
    const auto running = [] {
        return shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND "
                                         "pid <> pg_backend_pid() AND datname = current_database() AND query LIKE ?"),
                          QVariantList{QString(QStringLiteral("%pg_sleep%") + SlowCountList::marker() + QStringLiteral("%"))})
            .toInt();
    };
    const auto waitFor = [](const std::function<bool()>& what, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (what())
                return true;
            QTest::qWait(20);
        }
        return false;
    };
    // A cancelled count leaves the server within this, far less than its own 20 seconds: waited
    // for, so that a busy machine only makes the wait longer.
    constexpr int kCancelCeiling = 10000;
    auto l = std::make_unique<SlowCountList>();
    l->show(); // the first window, the count still running
    ASSERT_TRUE(waitFor([&] { return rows(*l) == ListPager::kWindowRows; }, 10000));
    ASSERT_TRUE(waitFor([&] { return running() == 1; }, 10000));
    EXPECT_FALSE(l->settled());
    EXPECT_FALSE(gBusy);
    // A timer fires on time, and the grid scrolls to rows of later windows.
    QElapsedTimer t;
    t.start();
    qint64 fired = -1;
    QTimer::singleShot(30, [&] { fired = t.elapsed(); });
    ASSERT_TRUE(waitFor([&] { return fired >= 0; }, 5000));
    // A held loop would wait out the count's statement; a loaded machine may be late by some.
    EXPECT_LT(fired, 2000);
    l->grid()->setActiveCell(1, 200);
    EXPECT_EQ(GetCellText(l->grid(), 1, 200), QStringLiteral("200"));

    // A new search with a narrower filter: the old count leaves the server and its answer never
    // shows; the new one (quick now) gives the new list's count.
    l->sleep = 0;
    l->findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("이름1"));
    l->BtnSerch_Click();
    EXPECT_TRUE(waitFor([&] { return running() == 0; }, kCancelCeiling)) << "the old count still runs";
    l->countRows();
    const int narrow = shopScalar(QStringLiteral("SELECT count(*) FROM Probe WHERE Nm LIKE '%이름1%'")).toInt();
    EXPECT_EQ(rows(*l), narrow);
    // The old count has left the server: an answer of it let through would be queued by now.
    ASSERT_TRUE(QueuePassed());
    EXPECT_EQ(rows(*l), narrow);
    EXPECT_TRUE(status.last().contains(QLocale(QLocale::English).toString(narrow) + QStringLiteral(" 건")));

    // Closing the window ends a count that runs.
    l->sleep = 20;
    l->findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->clear();
    l->BtnSerch_Click();
    ASSERT_TRUE(waitFor([&] { return running() == 1; }, 10000));
    l->close();
    EXPECT_TRUE(waitFor([&] { return running() == 0; }, kCancelCeiling)) << "the count outlived its window";
    EXPECT_TRUE(l->settled());
    EXPECT_EQ(msgs.count(), 0);
}

// A full first window may head a long list: its far-jump anchors are read beside its count, and
// may arrive first; until the count has, the reads the screen shows are not done.
TEST_F(ListScreenTest, ALongListReadsItsAnchorsBesideItsCount) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i, '이름' || i FROM generate_series(4, 3000) i"));
    const auto waitFor = [](const std::function<bool()>& what) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (what())
                return true;
            QTest::qWait(20);
        }
        return false;
    };
    SlowCountList l;
    l.show(); // the count runs 20 seconds
    ASSERT_TRUE(waitFor([&] { return rows(l) == ListPager::kWindowRows; }));
    ASSERT_TRUE(waitFor([&] { return l.pager() && l.pager()->anchorsRead(); })) << "the anchors waited for the count";
    EXPECT_FALSE(l.pager()->counted());
    EXPECT_FALSE(l.shownReadsDone());
    EXPECT_FALSE(l.settled());
    // Counted, a far row is sought from them.
    l.sleep = 0;
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_TRUE(l.shownReadsDone());
    EXPECT_EQ(rows(l), 3000);
    EXPECT_TRUE(l.pager()->anchorsRead());
    EXPECT_EQ(GetCellText(l.grid(), 2, 2000), QStringLiteral("이름2000"));
    EXPECT_EQ(msgs.count(), 0);
}

// A totals panel whose statement is the count takes the count's answer; a sort that reads the list
// again while the count runs still fills it, once.
TEST_F(ListScreenTest, ATotalsPanelThatIsTheCountIsFilledOnceEvenAfterASortDuringTheCount) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i, '이름' || i FROM generate_series(4, 3000) i"));
    CountedTotalsList l;
    l.sleep = 0;
    shown(l);
    EXPECT_EQ(l.totals, QStringList{QStringLiteral("3000")});
    l.totals.clear();
    l.sleep = 2;
    l.BtnSerch_Click();
    ASSERT_FALSE(l.pager()->counted());
    l.sleep = 0;
    ASSERT_TRUE(l.sortByColumn(1, Qt::DescendingOrder));
    l.countRows();
    EXPECT_EQ(rows(l), 3000);
    EXPECT_EQ(GetCellText(l.grid(), 1, 1), QStringLiteral("3000"));
    EXPECT_EQ(l.totals, QStringList{QStringLiteral("3000")});
    EXPECT_EQ(msgs.count(), 0);
}

// The active row of a long list, in the first window a refresh reads, is found there at once: not
// after the count, with reads of its own.
TEST_F(ListScreenTest, AKeptRowInTheFirstWindowIsFoundBeforeTheCount) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i * 10, '이름' || i FROM generate_series(1, 3000) i"));
    SlowCountList l;
    l.sleep = 0;
    shown(l);
    l.grid()->setActiveCell(1, 100);
    const QVariant key = l.activeKey();
    l.sleep = 20;
    shopSql(QStringLiteral("INSERT INTO Probe VALUES (5, '앞')")); // one row ahead of it now
    l.BtnSerch_Click();
    QApplication::processEvents();
    EXPECT_FALSE(l.pager()->counted());
    EXPECT_EQ(l.activeKey(), key);
    EXPECT_EQ(l.grid()->activeRow(), 101);
    l.close(); // the count ends with its window
    EXPECT_EQ(msgs.count(), 0);
}

// The active row is found again when the count arrives after the first window, and a row chosen
// meanwhile is left alone.
TEST_F(ListScreenTest, TheActiveRowIsKeptWhenTheCountArrivesLater) {
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i * 10, '이름' || i FROM generate_series(1, 1000) i"));
    SlowCountList l;
    l.sleep = 0.5;
    shown(l);
    l.countRows();
    l.grid()->setActiveCell(1, 700);
    ASSERT_EQ(l.activeKey().toInt(), 6970);
    shopSql(QStringLiteral("INSERT INTO Probe SELECT i * 10 + 5, 'x' FROM generate_series(1, 40) i"));
    l.BtnSerch_Click();
    // The first window: the first row active until the count and the row's place arrive.
    EXPECT_EQ(l.grid()->activeRow(), 1);
    EXPECT_FALSE(l.settled());
    QSignalSpy settled(&l, &ListScreen::readsSettled);
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_EQ(rows(l), 1043);
    EXPECT_EQ(l.grid()->activeRow(), 740);
    EXPECT_EQ(l.activeKey().toInt(), 6970);
    // A row the user chose before the answer stays chosen; a reselect still lands after it.
    l.BtnSerch_Click();
    l.grid()->setActiveCell(1, 5);
    l.reselectRow(9);
    EXPECT_EQ(l.grid()->activeRow(), 5);
    l.countRows();
    EXPECT_EQ(l.grid()->activeRow(), 9);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace

TEST_F(ListScreenTest, TheBarsAndThePageFrameShowWhatTheStyleDraws) {
    ProbeList list;
    list.resize(1000, 640);
    shown(list);
    const auto both = [&list](const char* what) {
        SCOPED_TRACE(what);
        FrameFills::setEnabled(true);
        const QImage fills = list.grab().toImage();
        FrameFills::setEnabled(false);
        const QImage style = list.grab().toImage();
        FrameFills::setEnabled(true);
        ASSERT_EQ(fills.size(), style.size());
        for (int y = 0; y < fills.height(); ++y)
            for (int x = 0; x < fills.width(); ++x)
                ASSERT_EQ(fills.pixel(x, y), style.pixel(x, y)) << "at " << x << "," << y;
    };
    both("shown");
    list.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(1);
    list.resize(760, 900);
    ASSERT_TRUE(QueuePassed()); // the new size laid out
    both("the other tab, resized");
    QPalette palette = list.palette();
    palette.setColor(QPalette::Window, QColor(40, 60, 90));
    palette.setColor(QPalette::Base, QColor(255, 250, 230));
    list.setPalette(palette);
    both("another palette");
    list.setEnabled(false);
    both("disabled");
}
