// The list screen that every list of the suite is: title panel, button row by index, summary lines,
// search bar with the screen's filters, tab strip and grid. The base runs the search (summary right,
// read right, list statement, status line), the first-activation search, the keys, the edit and
// delete commands with their rights and questions, Excel export and print. A screen states its
// constants in a ListScreenSpec and fills in the hooks: its columns, its statement, its editor.
//
// A list is never read whole. The grid holds windows of rows near the view, read by key through a
// ListPager on the program's one kept list connection; a million rows open as fast as a hundred.
// So a screen states, rather than loops:
//   - its order in listQuery(): ListQuery::order, ending in the record's key, with an index on
//     exactly that order in the migration that brings the list;
//   - the looks of its rows in rowRules(): colours, pictures, check cells over a row's values,
//     evaluated for the rows painted (never a loop over the rows in afterFill);
//   - the columns a header click sorts by in ListColumn::sortBy (an indexed expression; empty: the
//     column does not sort). The server re-reads in that order, ending in the key.
// The paging option (ListScreenSpec::paging) shows the list one page at a time under a page bar:
// rows per page, the page list, previous and next. A search is a page call and, after it, off the
// screen's thread, a counting call with the same filters (the total and the screen's counters, run
// whatever the summary right; the counters hide without it); the page call reads pageRequest() for the page's
// row numbers, or, for the page beside the one shown with unchanged filters, the edge row of the shown page
// to seek from. So a page deep in the list costs what the first page costs. A far page too, once the anchors
// have arrived: with a PageSource that states them, the order values of every page's last row are
// read after the count (again when the filters or the page size change, and after a refresh), and
// a jump seeks from the row before its page. A paged screen hands its store's functions and its
// filter over as one PageSource (setPageSource), which gives the list statement, the windows, the
// count and the anchors.
// The first window paints first. What follows it runs off the screen's thread (BackgroundRead), each
// read one statement on a connection of its own: the exact count (status line and scroll bar grow
// when it arrives) and, beside it for a list whose first window is full, the anchors a far jump seeks from
// (dropped when the count shows a short list), the active row found again by its
// key, the summary panels (summaryReads), the tail row (tailRead) and a paged list's page total
// (pageTotalRead). A screen states those reads as statements and what to do with their rows; it never reads
// them itself. A new search, a sort, a page change or closing the window cancels them on the server, and
// nothing holds the window while they run: settled() says when they are done, shownReadsDone() when
// all but the anchors are. A refresh frees the old rows
// before it reads. Excel export, print and the SMS hand-off read every row as a stream, never holding the
// list twice.
#pragma once

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "widgets/screens/FirstActivation.h"
#include "widgets/screens/ListFrame.h"
#include "core/lists/ListQuery.h"
#include "core/lists/PageCall.h"
#include "core/grid/SpreadRows.h"
#include "core/grid/SpreadTypes.h"
#include "core/db/WriteResult.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class BackgroundRead;
class EditDialog;
class ListPager;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SpreadGrid;

// One grid column: caption, width in characters, alignment, background (0: the standard look).
struct ListColumn {
    QString caption;
    double width = 10;
    int align = Spread::AlignLeft;
    ColorRef back = 0;
    bool hidden = false;
    // The expression a header click orders by (the key follows it); empty: the column does not
    // sort. Name only expressions that an index of the list's table orders.
    QString sortBy;
};

// The tabs of a list: fixed captions, or the codes of a code group after the first tab.
struct ListTabsSpec {
    QStringList captions; // fixed tabs, as shown
    QList<QColor> colors; // their background colours by index; an invalid colour keeps the look
    int start = 0;
    // A code group of BasicCode whose codes become tabs after "전 체" at the first activation
    // (in place of fixed tabs); currentTabCode() gives the chosen tab's code.
    QString codeGroup;
    // Which codes, in which order (by default every code in the order made): only the codes in use
    // by name; only those in use by code (a stable order); every code by name; every code, those in
    // use first, each part by name.
    bool inUseByName = false;
    bool inUseByCode = false;
    bool byName = false;
    bool inUseFirst = false;
    // The caption of the first tab and the blanks before and after each code's name (empty: the
    // usual ones).
    QString allCaption;
    QString codeLead, codeTrail;
};

// The summary panels and the summary right that guards them.
struct ListSummarySpec {
    int panels = 4;         // summary panels PlMain_0 ...
    bool rightGates = true; // without the summary right a search ends silently
    // With rightGates: the summary right guards only the summary panels, the list still reads.
    bool rightPanelsOnly = false;
    // A search writes the status line only with the summary right (without it the line keeps its
    // text).
    bool statusWithRight = false;
};

// The search bar's fields and the first activation's search.
struct ListSearchSpec {
    QStringList fields;
    // Whether the first activation searches; without it the grid stays empty until the user does.
    bool onFirstActivation = true;
    // A list without the summary gate whose first activation still fills filters from the database
    // (activateFilters on an open connection).
    bool activateOpens = false;
};

// The texts of the delete flow and the column that names the record in its question.
struct ListDeleteSpec {
    QString title; // title of the delete question and its messages
    int nameCol = 2;
    QString namePrefix; // put before that name ("차량번호 ")
    // The question after the record's name, and the completion message.
    QString ask = QStringLiteral("을(를) 삭제하시겠습니까.?");
    QString doneText = QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다.");
    // The message for each other result of deleteRecord. InUse: the refusal under inUseTitle, and
    // the list is left as it is (showInUse may say more).
    QString inUseText, inUseTitle;
    // Gone: under title; empty, the standard message (ShowRecordGone).
    QString goneText;
    // Changed (the record changed elsewhere since it was listed into a state the delete refuses):
    // under title; empty, no message. The list is read again.
    QString changedText;
    // Whether a No to the question, or no connection, still reads the list again.
    bool refreshAfterNo = true;
};

// The paging option: a page bar, pageTotalRead() and pageRequest().
struct ListPagingSpec {
    bool on = false;
    // The rows of the page size "70건" (the customer list has always had 90 there).
    int rows70 = 90;
    // A list that writes its grid itself from the page's rows (fillPage): several grid rows per
    // record, totals below. The page bar then seeks from the page's rows, not the grid's.
    bool ownGridFill = false;
};

struct ListScreenSpec {
    QString moduleCd; // the rights key of every check
    // A list that asks no rights (no module code): every check passes.
    bool checkRights = true;
    QString title;             // window caption, status line and Excel file title
    QString panelText;         // caption of the title panel; the title when empty
    QList<ListButton> buttons; // in screen order
    // Button indexes that the screen runs itself in screenButton, with its own rights and row tests
    // (a list whose commands differ from the usual new, edit, delete, Excel and print).
    QList<int> ownButtons;
    QString editTitle;          // title of the edit's "select a record" message
    bool twoHeaderRows = false; // the Excel export's
    ListSearchSpec search;
    ListTabsSpec tabs;
    ListSummarySpec summary;
    ListDeleteSpec deletion;
    ListPagingSpec paging;
};

// A row under the list's last row (a totals row): its values by grid column, and the last column
// that its first cell spans. No values: no row.
struct ListTailRow {
    QVariantList values;
    int spanTo = 1;
};

// A read that follows a search's first window, off the screen's thread: its statement, and what
// the screen does with its rows once they arrive (on the screen's thread).
struct ListSideRead {
    SqlStatement statement;
    std::function<void(const DbRecordset&)> apply;
};

// The tail row's read: the statement (empty: no tail row) and the row made from its answer.
struct ListTailRead {
    SqlStatement statement;
    std::function<ListTailRow(const DbRecordset&)> make;
};

class ListScreen : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit ListScreen(ListScreenSpec spec, QWidget* parent = nullptr);

    const ListScreenSpec& spec() const { return m_spec; }
    SpreadGrid* grid() const { return m_grid; }
    // The record of the active row (the first row when none was chosen): the trimmed text of
    // column 1, empty when the grid has no rows.
    QString selectedKey() const;
    QString selectedName() const;
    // The trimmed text of column `col` in the active row (the first row when none was chosen);
    // empty when the grid has no rows.
    QString activeCellText(int col) const;
    // The record key (the order's last item) of the active row; invalid when there is none.
    QVariant activeKey() const;
    // The rows behind the grid (null before the first search).
    ListPager* pager() const { return m_pager.get(); }
    // The chosen header sort: the column (0: the list's own order) and whether descending.
    int sortCol() const { return m_sortCol; }
    // Paged lists: the page asked by the last search, the pages and the page shown (from 0).
    const PageRequest& pageRequest() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    int shownPage() const { return m_shownPage; }
    qint64 pageTotal() const { return m_pageTotal; }
    // Paged lists with anchors: how many are held for the filters and page size shown (0: none
    // read yet), and whether they are being read.
    int pageAnchors() const { return int(m_pageAnchors.size()); }
    bool readingPageAnchors() const;
    // Whether the reads that follow a search's first window (the exact count, the counters, the
    // totals, the active row found again) are done; readsSettled() is emitted when they are.
    bool settled() const;
    // Whether those of them whose answers the screen shows are done: all but the far-jump
    // anchors, which a long list reads after its count and the window never waits for.
    bool shownReadsDone() const;

Q_SIGNALS:
    void readsSettled();

public Q_SLOTS:
    // The refresh: a whole search with the current filters. Nothing while the busy flag is set.
    void BtnSerch_Click();
    void BtnFunc_Click(int index);
    // Waits, handling events, until the reads that follow the first window are done (settled()):
    // for a caller that needs the exact count at once (tests, benchmarks).
    void countRows();
    // After a search, row `row` (from 1; nothing for 0) active again on column `col` once the reads
    // that follow it are done, as long as the list still reaches it.
    void reselectRow(int row, int col = 1);
    // Whether the active row is the tail row (a totals row under the list).
    bool onTailRow() const;
    // A header click's sort: re-reads the list ordered by the column (from 1) and the key. False
    // when the column does not sort.
    bool sortByColumn(int col, Qt::SortOrder order);
    // The page bar of a paged list: a page chosen in the list, previous (0) or next (1), and a
    // change of the rows per page (back to the first page).
    void cbPage_Click(int index);
    void cmdMovePage_Click(int index);
    void cbViewCount_Click(int index);

protected:
    // The screen's constructor ends with this, after adding its filters: the grid columns, the
    // search fields and the fixed tabs, with the busy flag set so that no selection searches.
    void Form_Load();

    // The grid's columns (through setColumns).
    virtual void initGrid() = 0;
    // The summary panels' reads, run after the first window (with summary.rightGates, only with the
    // summary right); each apply writes its panels (setSummary). A panel keeps its text until its
    // read arrives. A read whose statement is the list's count statement (a counter that sums too)
    // is not sent again: its apply gets the count's answer.
    virtual QList<ListSideRead> summaryReads() { return {}; }
    // The list statement from the current filters; by default the page source's page statement
    // (a list without a page source states its own).
    virtual ListQuery listQuery() const;
    // The looks of the rows as rules over their values (see SpreadRowRule); stated once, after
    // initGrid, and evaluated only for the rows painted.
    virtual QList<SpreadRowRule> rowRules() const { return {}; }
    // The tail row's read for a list that has rows, with the list's filters (`q`); an error is
    // reported by the base. It shows under the last row once the list is counted and the row has
    // arrived, and whole-list actions stream it after the rows.
    virtual ListTailRead tailRead(const ListQuery& q) {
        Q_UNUSED(q)
        return {};
    }
    // After the first window is in the grid: work that does not touch every row (the held rows
    // are a window, not the list; row looks belong in rowRules).
    virtual void afterFill() {}
    // Opens the edit dialog, new or for a key (the opener's rights check has passed).
    virtual void openEditor(bool add, const QString& key) = 0;
    // The edit of a selected record; a screen with its own tests first overrides it.
    virtual void editRecord(const QString& key) { openEditor(false, key); }
    // A test before the delete question; false (after its own message) stops the delete.
    virtual bool mayDelete(const QString& key);
    // The delete question's text; by default "삭제확인 : ", deletion.namePrefix, the name column's
    // text and deletion.ask. A list that names the record by several columns says it here.
    virtual QString deleteQuestion(const QString& key) const;
    // The delete on the open connection. InUse (the record is still named elsewhere; test and delete
    // in one statement) shows the screen's refusal (deletion.inUseText) and keeps the record and the list
    // as they are; Gone and Changed show deletion.goneText or changedText and read the list again.
    virtual WriteResult deleteRecord(const QString& key) = 0;
    // After the delete question's Yes, with the connection open: a further question; false stops the
    // delete, and the list is left as it is.
    virtual bool confirmDelete(const QString&) { return true; }
    // After the completion message of a delete, the connection open and the grid not yet refreshed.
    virtual void afterDelete(const QString&) {}
    // The refusal after an InUse delete, the connection closed; by default deletion.inUseText under
    // inUseTitle.
    virtual void showInUse(const QString& key);
    virtual void screenButton(int index);
    // Around the Excel export: a screen that shows a column differently on screen swaps it here.
    virtual void beforeExport() {}
    virtual void afterExport() {}
    // The first activation's filters that need the database (branches...); the connection is open.
    virtual void activateFilters() {}
    // A tab change, before the search it starts (filters that depend on the tab).
    virtual void tabChanged(int) {}
    // Lists with paging.ownGridFill: the page's rows are read (and counted); the grid is empty and the
    // screen writes it, with the status line.
    virtual void fillPage(ListPager& pager) { Q_UNUSED(pager) }
    // Paged lists: the counting call with the current filters, run after the page is shown: the
    // total (the page bar) and the counters' texts (shown with the summary right). An error is
    // reported by the base. By default the page source's count.
    virtual PageCountRead pageTotalRead();
    // The page source of a paged list (see PageSource), set by its constructor.
    void setPageSource(PageSource source) { m_source = std::move(source); }
    const PageSource& pageSource() const { return m_source; }

    // The connection of an action (search, delete): the shop database, a second attempt when the
    // first fails. A list of another database opens that one; CloseDB ends either.
    virtual bool openConnection();
    // Where the list's rows are read; the shop's kept list connection by default.
    virtual ListLink pageLink() const { return {}; }
    // Lists whose function seeks by key: `params` (the list statement's values) turned into those
    // of the `rows` rows after (forward) or before the row whose order values are `from` (empty:
    // the first or the last rows). Used for a plain list, or the whole list on one page ("전체"),
    // in the list's own order, so that each window is read from its edge row and not from the
    // first row of the list. By default the page source's windows; without one, false.
    virtual bool pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                                  QVariantList* out) const;

    // Helpers for screens.
    // A caption that follows the tab: the window, the status line and the Excel title.
    void setTitle(const QString& title);
    // The caption of the title panel (Panel1).
    void setPanelText(const QString& text);
    void setColumns(const QList<ListColumn>& columns, double headerHeightPt, double rowHeightPt);
    QHBoxLayout* filterBar() const { return m_frame.filterBar; }
    void setSummary(int index, const QString& text);
    QString searchText() const;
    int searchField() const;
    // The search bar's text and field, the date kind chosen in `days` and the two days of
    // `period` (DtpDt_0 and _1), as a list's filter takes them.
    struct SearchPeriod {
        QString text;
        int field = 0;
        int days = 0;
        QDate from, to;
    };
    SearchPeriod searchPeriod(const QComboBox* days, QDateEdit* const period[2]) const;
    template <class Filter>
    void takeSearch(Filter* f, const QComboBox* days, QDateEdit* const period[2]) const {
        const SearchPeriod s = searchPeriod(days, period);
        f->text = s.text;
        f->field = s.field;
        f->days = s.days;
        f->from = s.from;
        f->to = s.to;
    }
    int currentTab() const;
    // The code of the chosen code-group tab; empty on "전 체" and on fixed tabs.
    QString currentTabCode() const;
    // Tabs built from the database (at the first activation): every tab replaced by these, each a
    // caption and the code that currentTabCode() gives for it; the first one chosen, no search.
    void replaceTabs(const QList<QPair<QString, QString>>& tabs);
    // The key of the active row for a command; with no row nothing, with a row but no key the
    // message `text` (a warning or an error) under `title`, and an empty key.
    QString keyOrRefuse(const QString& title, const QString& text, bool warning);
    // Shows an edit dialog modally, its refresh pointed at this list.
    int runEditor(EditDialog& dlg);
    // The loading mark (DataLoading) in the middle of the window, painted at once; and away.
    void showLoading();
    void hideLoading();

    void showEvent(QShowEvent* e) override;
    // The first search, with the tabs of a code group and the filters the activation fills.
    bool firstActivation() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFrame();
    // The status line after a search: the title and the rows (see summary.statusWithRight).
    void searchStatus(qint64 rows);
    void placeGrid(int tab);
    void addTab(const QString& caption, const QString& code);
    void fillCodeTabs();
    void runSearch();
    bool readList();
    // readList for paging.ownGridFill.
    bool readOwnGrid(const std::shared_ptr<ListPager>& pager);
    void deleteSelected();
    bool hasButton(int index) const;
    bool handleKey(int key);
    void buildPageBar();
    void runPagedSearch(int page);
    int rebuildPageBar(qint64 total, int page);
    QString filterSignature();
    // The grid's rows: the list's as far as known, and the tail row once the list is counted.
    void showRows(int listRows);
    bool hasTail() const;
    // The reads after the first window.
    void startListReads(const std::shared_ptr<ListPager>& pager, const QVariantList& keepValues);
    void runSummaryReads();
    void runSummaryRead(int index, const ListSideRead& read);
    void runOrphanedSummaries();
    void countArrived(const DbRecordset& rows, const DbError& error);
    // A long list's anchors off the screen's thread (ListPager::anchorsStatement), beside its count.
    void readAnchors();
    static constexpr int kAnchoredFrom = 4;
    const ListPager* m_anchorsAsked = nullptr; // the pager the anchors being read are for
    void findValues(const QVariant& key);
    void placeKept();
    void pageTotalArrived(const PageCount& count, const DbError& error, int page, bool withSummary,
                          const QVariantList& args, const QString& anchorsFor);
    // The anchors of a paged list for the filters `args` at `every` rows a page, read off the
    // screen's thread unless held or being read for `anchorsFor` (filters and page size).
    void readPageAnchors(const QVariantList& args, int every, const QString& anchorsFor);
    void dropPageAnchors();
    // Cancels the reads of the shown list (the count, the row found again, the tail row).
    void cancelListReads();
    void checkSettled();
    bool event(QEvent* e) override;

    ListScreenSpec m_spec;
    PageSource m_source;
    ListFrame m_frame;
    QComboBox* m_cbSerch = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    QTabWidget* m_tabs = nullptr;
    SpreadGrid* m_grid = nullptr;
    QLabel* m_loading = nullptr;
    QList<ListColumn> m_columns;
    std::shared_ptr<ListPager> m_pager;
    std::shared_ptr<ListTailRow> m_tail; // the shown list's tail row; null or empty: none
    std::shared_ptr<SpreadRowSource> m_tailed; // the rows with the tail row under them
    BackgroundRead* m_countRead = nullptr;
    BackgroundRead* m_anchorRead = nullptr;
    BackgroundRead* m_findRead = nullptr;
    BackgroundRead* m_tailRead = nullptr;
    BackgroundRead* m_pageRead = nullptr;
    BackgroundRead* m_pageAnchorRead = nullptr;
    QList<BackgroundRead*> m_summaryReads;
    // The panels whose statement is the list's count being read (their index in m_summaryReads):
    // filled from the count's answer.
    struct CountedPanel {
        int index = 0;
        ListSideRead read;
    };
    std::vector<CountedPanel> m_summaryFromCount;
    // Panels whose count was cancelled by a read of the list alone (a sort, a page): they read
    // their own statement at the next pass of the event loop, unless a new search ran them first.
    std::vector<CountedPanel> m_summaryOrphaned;
    // The active row kept across a search: its key, its order values once known, the rows ahead of
    // it once counted; found again when the count is known too.
    QVariantList m_keepValues;
    qint64 m_keepBefore = -1;
    bool m_keepFresh = false; // the values were read now (not taken from the old rows)
    bool m_findPending = false;
    int m_reselectRow = 0;
    int m_reselectCol = 1;
    QVariant m_keepKey; // the active row's key, found again once the list is counted
    int m_keepCol = 1;
    int m_keepAt = 0; // the row made active with the first window
    int m_sortCol = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    quint64 m_generation = 0;
    // The paging option.
    QComboBox* m_cbViewCount = nullptr;
    QComboBox* m_cbPage = nullptr;
    QPushButton* m_cmdMovePage[2] = {};
    QLabel* m_sbar = nullptr;
    PageRequest m_page;
    int m_pageCount = 1;
    int m_shownPage = 0;
    qint64 m_pageTotal = 0;
    int m_windowRows = 0; // 0: the pager's own
    QString m_shownFilters; // the filters of the page shown, to seek beside it
    // The order values of the last row of every page (page p's at p - 1) for the filters and page
    // size in m_pageAnchorsFor; m_pageAnchorsAsked those of the anchors being read.
    std::vector<QVariantList> m_pageAnchors;
    QString m_pageAnchorsFor;
    QString m_pageAnchorsAsked;
};
