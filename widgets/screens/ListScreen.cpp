/*
 * Runs a list window: it turns the spec and the query source into a grid whose rows are read in
 * windows, with rights, tabs, summary panels, keys, deletion and optional paging around it. A
 * search goes from BtnSerch_Click to runSearch and then readList, directly or through
 * runPagedSearch. readList shows the first window at once, while the count, anchors, tail row,
 * summaries and kept cursor row arrive through background reads. Each arrival updates its part and
 * calls checkSettled, which emits readsSettled once nothing is running. gBusy turns away clicks
 * and searches during a running action.
 */
#include "widgets/screens/ListScreen.h"

#include "widgets/screens/TabColors.h"

#include "core/stores/ComboStore.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/lists/TailedRows.h"
#include "widgets/screens/EditDialog.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/screens/FrameFills.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/screens/ListFrame.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/lists/SearchText.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/grid/frmSpreadPrint.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <utility>
#include <vector>

namespace {

const QString kAllTab = QStringLiteral("     전 체     ");

enum Btn { BtnNew = 0, BtnEdit = 1, BtnDelete = 2, BtnExcel = 3, BtnPrint = 4, BtnClose = 5 };

// The function keys of the button row; F5 searches.
struct KeyButton {
    int key;
    int button;
};
// A key listed here works only when the spec's button row has that button; handleKey otherwise
// lets the key pass to the focused control.
const KeyButton kKeys[] = {
    {Qt::Key_F2, BtnNew},   {Qt::Key_F3, BtnEdit},  {Qt::Key_F4, BtnDelete},
    {Qt::Key_F6, BtnExcel}, {Qt::Key_F7, BtnPrint},
};

} // namespace

ListScreen::ListScreen(ListScreenSpec spec, QWidget* parent) : QWidget(parent), m_spec(std::move(spec)) {
    setWindowTitle(m_spec.title);
    buildFrame();
    // Each kind of read has its own reader, so one can be cancelled or started again without
    // touching the others.
    m_countRead = new BackgroundRead(this);
    m_anchorRead = new BackgroundRead(this);
    m_findRead = new BackgroundRead(this);
    m_tailRead = new BackgroundRead(this);
    m_pageRead = new BackgroundRead(this);
    m_pageAnchorRead = new BackgroundRead(this);
}

void ListScreen::buildFrame() {
    m_frame = BuildListFrame(this, m_spec.panelText.isEmpty() ? m_spec.title : m_spec.panelText,
                             m_spec.buttons, [this](int index) { BtnFunc_Click(index); }, m_spec.summary.panels);
    // The page bar is appended to the layout that BuildListFrame has just installed, so it must
    // come after that call and ends up under the tab strip.
    if (m_spec.paging.on)
        buildPageBar();
    m_cbSerch = m_frame.cbSerch;
    m_txtSerch = m_frame.txtSerch;
    m_tabs = m_frame.tabs;
    m_grid = m_frame.grid;
    m_loading = m_frame.loading;
    connect(m_frame.btnSerch, &QPushButton::clicked, this, &ListScreen::BtnSerch_Click);
    connect(m_cbSerch, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_txtSerch->setFocus();
    });
    // The grid moves to the new page even while busy, but tabChanged is skipped then and
    // BtnSerch_Click returns by itself. That is why Form_Load can add and choose tabs under its
    // busy guard without starting a search.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        placeGrid(tab);
        if (!gBusy)
            tabChanged(tab);
        BtnSerch_Click();
    });
    // A double click takes the same way as the edit button, with its checks of rights, key and
    // tail row.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(BtnEdit); });
}

// With statusWithRight set, a user without the summary right gets no row count in the status line.
void ListScreen::searchStatus(qint64 rows) {
    if (m_spec.summary.statusWithRight && m_spec.checkRights && !CanReadSum(m_spec.moduleCd))
        return;
    // A text cut to the box's length is said again beside the rows it found.
    if (SearchBoxWasCut(m_txtSerch))
        SetStatusText(SearchTextCutNotice() + QStringLiteral("  ") + StatusBarText(m_spec.title, rows));
    else
        SetStatusBarInfo(m_spec.title, rows);
}

// The title is also used in status texts and as the Excel title, so the spec changes together with
// the window's caption.
void ListScreen::setTitle(const QString& title) {
    m_spec.title = title;
    setWindowTitle(title);
}

void ListScreen::setPanelText(const QString& text) {
    m_frame.panel1->setText(text);
}

// Needs the busy guard from the start, because adding the first tab already fires currentChanged.
// It prepares the columns, search fields and tabs but reads no rows; the first search comes from
// firstActivation.
void ListScreen::Form_Load() {
    BusyGuard busy(this);
    initGrid();
    m_grid->sheet()->setRowRules(rowRules());
    m_grid->setSortHandler([this](int col, Qt::SortOrder order) { return sortByColumn(col, order); });
    m_cbSerch->clear();
    m_cbSerch->addItems(m_spec.search.fields);
    m_cbSerch->setCurrentIndex(m_spec.search.fields.isEmpty() ? -1 : 0);
    const QStringList captions = m_spec.tabs.captions.isEmpty() ? QStringList{kAllTab} : m_spec.tabs.captions;
    for (const QString& caption : captions)
        addTab(caption, QString());
    // Colours beyond the last tab are ignored, and an invalid colour leaves its tab as it is.
    for (int i = 0; i < m_spec.tabs.colors.size() && i < m_tabs->count(); ++i)
        if (m_spec.tabs.colors[i].isValid())
            SetTabColor(m_tabs->tabBar(), i, m_spec.tabs.colors[i]);
    m_tabs->setCurrentIndex(m_spec.tabs.start);
    // Choosing a tab that is already current sends no signal, so the grid is placed explicitly. If
    // the signal has already moved it, this call does nothing.
    placeGrid(m_tabs->currentIndex());
    // Keys reach the window before its controls.
    installEventFilter(this);
    // Gathers the widgets that exist at this moment. A control added later does not pass its keys
    // through eventFilter unless the filter is installed on it too.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The layout must be set before the page joins the strip: the first page added becomes current at
// once, and PlaceGridInTab then uses the page's layout. The code travels as a property of the page
// and is read back by currentTabCode.
void ListScreen::addTab(const QString& caption, const QString& code) {
    auto* page = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    page->setProperty("tabCode", code);
    m_tabs->addTab(page, caption);
}

void ListScreen::fillCodeTabs() {
    // The grid leaves its page before the pages go, and stays out until they are back.
    const QSignalBlocker quiet(m_tabs);
    // A page deletes its children, so a grid left on it would be destroyed with it.
    m_grid->setParent(this);
    while (m_tabs->count() > 0) {
        // removeTab only takes the page out of the strip; the page itself has to be deleted here.
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
    addTab(m_spec.tabs.allCaption.isEmpty() ? kAllTab : m_spec.tabs.allCaption, QString());
    // In the order the codes were made (or those in use, or all, by name); a failed read leaves
    // only the first tab.
    const CodeTabOrder order = m_spec.tabs.inUseByName  ? CodeTabOrder::InUseByName
                               : m_spec.tabs.inUseByCode ? CodeTabOrder::InUseByCode
                               : m_spec.tabs.byName      ? CodeTabOrder::ByName
                               : m_spec.tabs.inUseFirst  ? CodeTabOrder::InUseFirst
                                                            : CodeTabOrder::ByCode;
    const QString lead = m_spec.tabs.codeLead.isEmpty() ? QStringLiteral("    ") : m_spec.tabs.codeLead;
    const QString trail = m_spec.tabs.codeTrail.isEmpty() ? QStringLiteral("   ") : m_spec.tabs.codeTrail;
    QList<ComboItem> codes;
    if (ReadCodeTabs(m_spec.tabs.codeGroup, order, &codes)) {
        for (const ComboItem& code : codes)
            addTab(lead + code.text + trail, QString::number(code.data));
    }
    m_tabs->setCurrentIndex(0);
    // Signals of the strip are blocked here, so the currentChanged handler does not place the grid
    // and this call has to.
    placeGrid(0);
}

// Each pair is a caption and its code. Signals stay blocked, so no search starts; the caller has
// to run one. With an empty list the strip has no page and the grid remains a child of the screen.
void ListScreen::replaceTabs(const QList<QPair<QString, QString>>& tabs) {
    const QSignalBlocker quiet(m_tabs);
    m_grid->setParent(this);
    while (m_tabs->count() > 0) {
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
    for (const auto& tab : tabs)
        addTab(tab.first, tab.second);
    m_tabs->setCurrentIndex(0);
    placeGrid(0);
}

void ListScreen::placeGrid(int tab) {
    PlaceGridInTab(m_tabs, m_grid, tab);
}

void ListScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activateWhenShown(this);
}

// A failed open is tried once more before the caller is told.
bool ListScreen::openConnection() {
    return OpenDB() || OpenDB();
}

// Uses runSearch rather than BtnSerch_Click, which would return at once under the busy guard held
// here.
bool ListScreen::firstActivation() {
    if (!m_spec.search.onFirstActivation)
        return true;
    BusyGuard busy(this);
    if (!m_spec.summary.rightGates && m_spec.tabs.codeGroup.isEmpty() && !m_spec.search.activateOpens) {
        runSearch();
    } else {
        // Code tabs come first, then the filters, then the search, so that the search sees the tab
        // and filters it is to use. If the connection does not open, none of the three runs.
        if (openConnection()) {
            if (!m_spec.tabs.codeGroup.isEmpty())
                fillCodeTabs();
            activateFilters();
            runSearch();
        }
        CloseDB();
    }
    return true;
}

void ListScreen::BtnSerch_Click() {
    if (gBusy)
        return;
    BusyGuard busy(this);
    // The list itself reads on the kept list connection; an action connection is opened only for
    // the summary panels.
    if (!m_spec.summary.rightGates || m_spec.paging.on) {
        runSearch();
        return;
    }
    if (openConnection())
        runSearch();
    CloseDB();
}

void ListScreen::showLoading() {
    m_loading->move((width() - m_loading->width()) / 2, (height() - m_loading->height()) / 2);
    m_loading->show();
    m_loading->raise();
    // repaint draws the mark at once, while update would wait for the event loop to run again.
    m_loading->repaint();
}

void ListScreen::hideLoading() {
    m_loading->hide();
}

void ListScreen::runSearch() {
    if (m_spec.paging.on) {
        // A refresh asks for the page chosen before it; rows saved since move the anchors.
        dropPageAnchors();
        // The index is -1 when the page list has no choice; that becomes the first page.
        runPagedSearch(qMax(0, m_cbPage->currentIndex()));
        return;
    }
    bool withSummary = true;
    // When the summary right gates the screen and is missing, the whole search stops, unless
    // rightPanelsOnly is set; then only the panels are left out and the list is still read.
    if (m_spec.summary.rightGates) {
        withSummary = !m_spec.checkRights || CanReadSum(m_spec.moduleCd);
        if (!withSummary && !m_spec.summary.rightPanelsOnly)
            return;
    }
    // Without the read right the panels still refresh; the list does not.
    if (m_spec.checkRights && !CanRead(m_spec.moduleCd)) {
        if (withSummary)
            runSummaryReads();
        return;
    }
    // The first window first; the panels follow it off the screen's thread.
    readList();
    if (withSummary)
        runSummaryReads();
}

// Must follow readList in a search, because it looks at the list's running count to find panels
// that can share it. Readers are added as needed and kept; those beyond the present number of
// panels are cancelled, so an older answer does not fill a panel.
void ListScreen::runSummaryReads() {
    const QList<ListSideRead> reads = summaryReads();
    while (m_summaryReads.size() < reads.size())
        m_summaryReads << new BackgroundRead(this);
    // A list that counts with its totals' statement (the count and the sums in one row) reads it once.
    m_summaryFromCount.clear();
    m_summaryOrphaned.clear();
    // Stays empty when the list is already counted or no count is running; then each panel reads
    // its own statement.
    const SqlStatement counting =
        m_pager && !m_pager->counted() && m_countRead->running() ? m_pager->countStatement() : SqlStatement{};
    for (int i = 0; i < m_summaryReads.size(); ++i) {
        if (i >= reads.size()) {
            m_summaryReads[i]->cancel();
            continue;
        }
        // Text and parameters must both match. Such a panel waits in m_summaryFromCount, and
        // countArrived hands it the row that the count brings.
        if (!counting.isEmpty() && reads[i].statement.sql == counting.sql &&
            reads[i].statement.params == counting.params) {
            m_summaryReads[i]->cancel();
            m_summaryFromCount.push_back({i, reads[i]});
            continue;
        }
        runSummaryRead(i, reads[i]);
    }
}

void ListScreen::runOrphanedSummaries() {
    // The list is emptied before the reads start, so a second call finds nothing to run again.
    for (const auto& panel : std::exchange(m_summaryOrphaned, {}))
        runSummaryRead(panel.index, panel.read);
}

void ListScreen::runSummaryRead(int index, const ListSideRead& read) {
    const auto apply = read.apply;
    m_summaryReads[index]->run(pageLink(), read.statement, [this, apply](const DbRecordset& rows, const DbError& error) {
        // The message is posted to the event loop, so it opens after this callback has returned
        // and not inside it.
        if (error.number != DbErr::None)
            QTimer::singleShot(0, [error] { ShowDBError(error); });
        else if (apply)
            apply(rows);
        checkSettled();
    });
}

// Replaces the list's rows. It builds the query with the header sort, remembers the active record,
// drops the old rows, reads the first window and then starts the background reads. It returns
// false when the first window cannot be read; the sheet is then empty and m_pager null.
bool ListScreen::readList() {
    ListQuery q = listQuery();
    // Sort columns count from 1, and 0 means the query's own order.
    if (m_sortCol > 0 && m_sortCol <= m_columns.size()) {
        const QList<ListOrderItem> items = q.orderItems();
        if (!items.isEmpty()) {
            // The last order item is taken as the key that makes the order unique. Sorting a list
            // keyed by id on a column "amount" downwards gives "amount DESC NULLS LAST, id DESC".
            const ListOrderItem& key = items.last();
            const bool desc = m_sortOrder == Qt::DescendingOrder;
            const QString by = m_columns[m_sortCol - 1].sortBy;
            // NULL where the suite has always shown it: first going up, last going down. The key
            // keeps PostgreSQL's own NULL placement, so that one index (column NULLS FIRST, key)
            // serves both directions.
            const QString keyDir = desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
            if (by == key.expr)
                q.order = by + keyDir;
            else
                q.order = by + (desc ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST")) +
                          QStringLiteral(", ") + key.expr + keyDir;
        }
    }
    // A header sort keeps the counter's count; the rows ahead of a row are counted in the sort's order.
    if (m_sortCol > 0 && q.counter) {
        // An empty "before" asks for the count of the whole list, which no sort changes. With
        // values it asks for the rows ahead of a row in the function's own order, so the wrapped
        // counter declines.
        q.counter = [counter = q.counter](const QVariantList& before, QString* sql, QVariantList* params) {
            return before.isEmpty() && counter(before, sql, params);
        };
    }
    // The old rows go before the new ones are read, and the active row is found again by its key:
    // its order values are taken from the old rows when the order is the same.
    cancelListReads();
    QVariantList keepValues;
    if (m_pager && !m_spec.paging.ownGridFill) {
        // Must be read while the old pager still exists; it is released a few lines below.
        m_keepKey = activeKey();
        m_keepCol = qMax(1, m_grid->activeCol());
        // Old order values fit the new query only if both order and select are the same text.
        // Otherwise keepValues stays empty and startListReads has the values read afresh.
        if (m_keepKey.isValid() && m_pager->query().order == q.order && m_pager->query().select == q.select)
            keepValues = m_pager->heldOrderValuesAt(m_grid->activeRow() - 1);
    }
    // Rows reports posted by an earlier pager carry the older number and are dropped when they
    // arrive.
    ++m_generation;
    SpreadModel* sheet = m_grid->sheet();
    // Opens a change of source that each path below must close with endRowSource, on failure as
    // well; readOwnGrid does so for the screens that fill their own grid.
    sheet->beginRowSource();
    m_pager.reset();
    m_tail.reset();
    // In paging a positive m_windowRows holds the whole page in one window; 0 leaves the window
    // size to the pager.
    auto pager = m_windowRows > 0 ? std::make_shared<ListPager>(std::move(q), m_windowRows)
                                  : std::make_shared<ListPager>(std::move(q));
    pager->setLink(pageLink());
    // The handlers are stored in the pager, so they hold a guarded pointer and not a plain one to
    // the screen.
    const QPointer<ListScreen> self(this);
    if (m_sortCol == 0 && (!m_spec.paging.on || (m_windowRows == 0 && m_pageCount == 1 && m_page.first <= 1))) {
        // The whole list (a plain list, or one page holding it all) in the function's own order:
        // windows sought by key, when the list's function seeks itself.
        const QVariantList params = pager->query().params;
        pager->setWindowParams([self, params](const QVariantList& from, bool forward, int rows, QVariantList* out) {
            return self && self->pageWindowParams(params, from, forward, rows, out);
        });
    }
    const quint64 generation = m_generation;
    pager->setErrorHandler([self](const DbError& error) {
        // A window read while the grid paints: reported once the paint is over.
        QTimer::singleShot(0, [error] { ShowDBError(error); });
    });
    pager->setRowsHandler([self, generation](int rows) {
        QTimer::singleShot(0, [self, generation, rows] {
            if (self && self->m_generation == generation && self->m_pager) {
                self->showRows(rows);
                self->searchStatus(rows);
            }
        });
    });
    if (m_spec.paging.ownGridFill)
        return readOwnGrid(pager);
    DbError error;
    if (!pager->start(&error)) {
        sheet->endRowSource(nullptr, 0);
        ShowDBError(error);
        searchStatus(0);
        return false;
    }
    m_pager = pager;
    m_tail.reset();
    m_tailed.reset();
    // A list without rows gets no tail row.
    const ListTailRead tail = pager->rowCount() > 0 ? tailRead(pager->query()) : ListTailRead{};
    if (!tail.statement.isEmpty()) {
        m_tail = std::make_shared<ListTailRow>();
        // This pointer shares ownership of the ListTailRow but points at its values. TailedRows
        // therefore sees the values that the tail read fills in later, and they live as long as it
        // does.
        m_tailed = std::make_shared<TailedRows>(
            pager, std::shared_ptr<const QVariantList>(m_tail, &m_tail->values));
        // The tail is not counted yet, since its values are still to come; showRows adds its row
        // when they arrive.
        sheet->endRowSource(m_tailed, pager->rowCount());
        const auto make = tail.make;
        m_tailRead->run(pageLink(), tail.statement, [this, make](const DbRecordset& rows, const DbError& error) {
            if (error.number != DbErr::None) {
                QTimer::singleShot(0, [error] { ShowDBError(error); });
            } else if (make && m_pager) {
                const ListTailRow row = make(rows);
                m_tail->values = row.values;
                m_tail->spanTo = row.spanTo;
                showRows(m_pager->rowCount());
            }
            checkSettled();
        });
    } else {
        sheet->endRowSource(pager, pager->rowCount());
    }
    m_grid->showSortIndicator(m_sortCol, m_sortOrder);
    afterFill();
    // Remembers where the program put the cursor. placeKept compares it with the active row to see
    // whether the user has moved since.
    m_keepAt = 0;
    if (pager->rowCount() > 0) {
        m_grid->setActiveCell(m_keepCol, 1);
        m_keepAt = 1;
    }
    searchStatus(pager->rowCount());
    startListReads(pager, keepValues);
    return true;
}

// Starts the reads that follow the first window and tries to bring the cursor back to the record
// it was on. The cheapest way is tried first: the rows already held, then the old order values,
// then values read again by findValues.
void ListScreen::startListReads(const std::shared_ptr<ListPager>& pager, const QVariantList& keepValues) {
    // A list whose end was already reached has its count and needs neither this read nor the
    // anchors.
    if (!pager->counted()) {
        m_countRead->run(pageLink(), pager->countStatement(),
                         [this](const DbRecordset& rows, const DbError& error) { countArrived(rows, error); });
        if (pager == m_pager)
            readAnchors();
    }
    m_keepValues.clear();
    m_keepBefore = -1;
    m_keepFresh = false;
    m_findPending = false;
    const QVariant key = m_keepKey;
    // Cleared first, so that a key left from this search cannot be used by a later one; it is set
    // again only if a search for the row really starts.
    m_keepKey = QVariant();
    if (!key.isValid() || key.isNull() || pager->rowCount() == 0) {
        checkSettled();
        return;
    }
    int row = -1;
    if (pager->findHeld(key, &row)) {
        // A negative row means the key has no place to go to, and the cursor stays on the first
        // row.
        if (row >= 0)
            m_grid->setActiveCell(m_keepCol, row + 1);
        checkSettled();
        return;
    }
    m_keepKey = key;
    m_findPending = true;
    if (keepValues.isEmpty()) {
        findValues(key);
        return;
    }
    m_keepValues = keepValues;
    m_findRead->run(pageLink(), pager->rowsBeforeStatement(keepValues), [this](const DbRecordset& rows, const DbError& error) {
        if (error.number != DbErr::None) {
            m_findPending = false;
            QTimer::singleShot(0, [error] { ShowDBError(error); });
            checkSettled();
            return;
        }
        // The number of rows ahead gives the place: 250 rows ahead means the record is row 251 of
        // the sheet.
        m_keepBefore = rows.cell(0, 0).toLongLong();
        placeKept();
    });
}

// Two reads in a row on the same reader: the order values of the key, then the number of rows
// ahead of them. m_findPending stays true between the two, so the screen does not count as settled
// in the gap.
void ListScreen::findValues(const QVariant& key) {
    // The record's order values, read from the list, then the rows ahead of it.
    m_keepFresh = true;
    m_findRead->run(pageLink(), m_pager->orderValuesStatement(key), [this](const DbRecordset& rows, const DbError& error) {
        if (error.number != DbErr::None || !m_pager) {
            m_findPending = false;
            if (error.number != DbErr::None)
                QTimer::singleShot(0, [error] { ShowDBError(error); });
            checkSettled();
            return;
        }
        m_keepValues = m_pager->orderValuesFrom(rows);
        // Without order values there is no place to look for, so the cursor stays where it is.
        if (m_keepValues.isEmpty()) {
            m_findPending = false;
            checkSettled();
            return;
        }
        m_findRead->run(pageLink(), m_pager->rowsBeforeStatement(m_keepValues),
                        [this](const DbRecordset& n, const DbError& e) {
                            if (e.number != DbErr::None) {
                                m_findPending = false;
                                QTimer::singleShot(0, [e] { ShowDBError(e); });
                                checkSettled();
                                return;
                            }
                            m_keepBefore = n.cell(0, 0).toLongLong();
                            placeKept();
                        });
    });
}

// Called when the rows ahead arrive and when the count arrives; whichever comes last finds both
// present and does the work. Until then the call returns without changing anything.
void ListScreen::placeKept() {
    // Both the count and the rows ahead are needed.
    if (!m_findPending || !m_pager || !m_pager->counted() || m_keepBefore < 0)
        return;
    const QVariant key = m_keepKey;
    int row = -1;
    DbError error;
    if (!m_pager->placeKey(key, m_keepValues, m_keepBefore, &row, &error)) {
        m_findPending = false;
        m_keepKey = QVariant();
        ShowDBError(error);
        checkSettled();
        return;
    }
    // Not found with the old values. Setting m_keepBefore back to -1 makes placeKept wait for the
    // new answer, and m_keepFresh then prevents another round. A query with its own counter is not
    // asked again.
    if (row < 0 && !m_keepFresh && !m_pager->query().counter) {
        // The record moved since the old rows were read: its values read again, once.
        m_keepBefore = -1;
        findValues(key);
        return;
    }
    m_findPending = false;
    m_keepKey = QVariant();
    // Unless the user has moved on meanwhile.
    if (row >= 0 && row < m_pager->rowCount() && m_grid->activeRow() == m_keepAt)
        m_grid->setActiveCell(m_keepCol, row + 1);
    checkSettled();
}

// Takes over the exact count. The pager must have it before showRows runs, because the tail row is
// appended only to a counted list.
void ListScreen::countArrived(const DbRecordset& rows, const DbError& error) {
    // Taken out at once, so that a later cancelListReads does not treat these panels as still
    // waiting. If the count failed, they are not filled.
    const auto summary = std::exchange(m_summaryFromCount, {});
    if (error.number != DbErr::None) {
        m_findPending = false;
        QTimer::singleShot(0, [error] { ShowDBError(error); });
        checkSettled();
        return;
    }
    if (!m_pager)
        return;
    m_pager->setCount(rows);
    // The second look at the anchors: now that the length is known, a short list cancels the read
    // that startListReads began.
    readAnchors();
    showRows(m_pager->rowCount());
    searchStatus(m_pager->rowCount());
    // The label exists only with paging. The tail row is part of the sheet but not a record, so it
    // is taken off the number shown.
    if (m_sbar)
        m_sbar->setText(QStringLiteral(" ▷ 검색된 자료는 : ") +
                        QLocale(QLocale::English).toString(m_grid->sheet()->maxRows() - (hasTail() ? 1 : 0)) +
                        QStringLiteral("건"));
    for (const auto& panel : summary) {
        if (panel.read.apply)
            panel.read.apply(rows);
    }
    placeKept();
    checkSettled();
}

void ListScreen::readAnchors() {
    if (!m_pager || m_pager->anchorsRead())
        return;
    // A list of a few windows reaches each from its neighbour; a longer one is jumped into. A full
    // first window may head a long list: its anchors are read beside its count, not after it.
    if (m_pager->counted() && m_pager->rowCount() <= kAnchoredFrom * m_pager->windowRows()) {
        m_anchorRead->cancel();
        return;
    }
    // Serves only to compare identities and is not dereferenced, so an answer meant for an earlier
    // pager is left out.
    const ListPager* asked = m_pager.get();
    if (m_anchorRead->running() && m_anchorsAsked == asked)
        return;
    m_anchorsAsked = asked;
    m_anchorRead->run(pageLink(), m_pager->anchorsStatement(), [this, asked](const DbRecordset& rows, const DbError& error) {
        // Failing, a far jump reads them itself and reports what goes wrong then.
        if (error.number == DbErr::None && m_pager.get() == asked && !m_pager->anchorsRead())
            m_pager->setAnchors(rows);
        checkSettled();
    });
}

// Stops the reads that belong to the current rows. Summary panels with a read of their own go on,
// and so does the page total; the Close event and runPagedSearch deal with those themselves.
void ListScreen::cancelListReads() {
    m_countRead->cancel();
    // Panels that waited for the count read their own statement if nothing else reads them: a sort
    // reads the list again, not the panels, while a new search (which runs them at once) must not
    // pay for a read started and cancelled in the same click.
    if (!m_summaryFromCount.empty()) {
        for (auto& panel : std::exchange(m_summaryFromCount, {}))
            m_summaryOrphaned.push_back(std::move(panel));
        // Posted, so a runSummaryReads in the same turn clears the list first and this call then
        // finds it empty. After a sort nothing clears it, and the panels are read.
        QTimer::singleShot(0, this, [this] { runOrphanedSummaries(); });
    }
    m_anchorRead->cancel();
    m_findRead->cancel();
    m_tailRead->cancel();
    m_findPending = false;
}

// Adds the anchor reads to what shownReadsDone looks at. Anchors only serve far jumps and change
// nothing on the screen.
bool ListScreen::settled() const {
    return shownReadsDone() && !m_anchorRead->running() && !m_pageAnchorRead->running();
}

bool ListScreen::shownReadsDone() const {
    // m_findPending covers the time when no find read runs but the kept row still waits for the
    // count.
    if (m_findPending || m_countRead->running() || m_findRead->running() || m_tailRead->running() ||
        m_pageRead->running())
        return false;
    for (const BackgroundRead* r : m_summaryReads) {
        if (r->running())
            return false;
    }
    return true;
}

// To be called at the end of each background answer. Several calls can find the screen settled, so
// readsSettled may be emitted more than once for one search.
void ListScreen::checkSettled() {
    if (!settled())
        return;
    if (m_reselectRow > 0) {
        const int row = m_reselectRow;
        // Reset before the cursor moves, so that a nested call does not select again. A row past
        // the end of the list is dropped.
        m_reselectRow = 0;
        if (row <= m_grid->sheet()->maxRows())
            m_grid->setActiveCell(m_reselectCol, row);
    }
    Q_EMIT readsSettled();
}

bool ListScreen::event(QEvent* e) {
    const bool done = QWidget::event(e);
    // Looked at after QWidget::event, so that a refused close leaves the reads running.
    if (e->type() == QEvent::Close && e->isAccepted()) {
        // Closed: what runs for it on the server stops.
        cancelListReads();
        // cancelListReads has just moved the waiting panels here and posted a read for them;
        // emptying the list keeps that read from starting.
        m_summaryOrphaned.clear();
        m_pageRead->cancel();
        dropPageAnchors();
        for (BackgroundRead* r : m_summaryReads)
            r->cancel();
        m_reselectRow = 0;
        // Lets a wait in countRows end when the window closes.
        checkSettled();
    }
    return done;
}

bool ListScreen::readOwnGrid(const std::shared_ptr<ListPager>& pager) {
    // The page is read and counted whole; the screen writes the cells, so the sheet shows no source
    // and a count that changes later has nothing to resize.
    SpreadModel* sheet = m_grid->sheet();
    pager->setRowsHandler({});
    DbError error;
    // Counts on the spot when the first window did not already give the count, because fillPage is
    // to have the complete page.
    if (!pager->start(&error) || (!pager->counted() && !pager->count(&error))) {
        sheet->endRowSource(nullptr, 0);
        ShowDBError(error);
        return false;
    }
    // Set before fillPage, so that the screen's own code finds the new pager while it writes the
    // cells.
    m_pager = pager;
    sheet->endRowSource(nullptr, 0);
    fillPage(*pager);
    return true;
}

// Waits until the reads are done while events keep running, so clicks and timers are handled
// meanwhile. The screen may even be destroyed during the wait; a caller must allow for that before
// it touches the screen again.
void ListScreen::countRows() {
    if (settled())
        return;
    QEventLoop wait;
    connect(this, &ListScreen::readsSettled, &wait, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();
}

// The tail object exists from the moment its read starts, but it counts only once values have
// arrived.
bool ListScreen::hasTail() const {
    return m_tail && !m_tail->values.isEmpty();
}

void ListScreen::showRows(int listRows) {
    SpreadModel* sheet = m_grid->sheet();
    // Until the count is exact the last row is not known, so a tail would land in the middle of
    // the list. A counted list of 120 rows with a tail gives 121 sheet rows, the last one merged
    // from column 1.
    if (!hasTail() || !m_pager || !m_pager->counted() || listRows == 0) {
        sheet->setSourceRows(listRows);
        return;
    }
    sheet->setSourceRows(listRows + 1);
    sheet->addMerge(listRows + 1, 1, m_tail->spanTo);
}

// The tail row has no record behind it, so edit and delete refuse it.
bool ListScreen::onTailRow() const {
    return hasTail() && m_pager && m_pager->counted() && m_grid->activeRow() == m_pager->rowCount() + 1;
}

// Refuses a column without a sortBy expression, and any column before a list has been read. If the
// read fails, the old sort is put back, so the next search uses it again.
bool ListScreen::sortByColumn(int col, Qt::SortOrder order) {
    if (gBusy || col < 1 || col > m_columns.size() || m_columns[col - 1].sortBy.isEmpty() || !m_pager)
        return false;
    BusyGuard busy(this);
    const int oldCol = m_sortCol;
    const Qt::SortOrder oldOrder = m_sortOrder;
    m_sortCol = col;
    m_sortOrder = order;
    if (!readList()) {
        m_sortCol = oldCol;
        m_sortOrder = oldOrder;
        return false;
    }
    return true;
}

// The key comes from the pager and not from a cell, unlike selectedKey. Sheet row 1 is pager row
// 0.
QVariant ListScreen::activeKey() const {
    if (!m_pager || m_grid->sheet()->maxRows() == 0)
        return {};
    const int row = m_grid->activeRow();
    return row >= 1 ? m_pager->keyAt(row - 1) : QVariant();
}

// Column 1 of the list must hold the record's key, since edit and delete work with this text.
QString ListScreen::selectedKey() const {
    return activeCellText(1);
}

QString ListScreen::selectedName() const {
    return activeCellText(m_spec.deletion.nameCol);
}

QString ListScreen::activeCellText(int col) const {
    if (m_grid->sheet()->maxRows() == 0)
        return QString();
    const int row = m_grid->activeRow();
    // With no active row the first row is used.
    return GetCellText(m_grid, col, row >= 1 ? row : 1).trimmed();
}

// An empty list returns an empty key without a message; an empty key cell shows the text given. In
// both cases the caller has to stop on an empty result.
QString ListScreen::keyOrRefuse(const QString& title, const QString& text, bool warning) {
    if (m_grid->sheet()->maxRows() == 0)
        return QString();
    const QString key = selectedKey();
    if (key.isEmpty())
        MsgBox(text, warning ? MsgIcon::Warning : MsgIcon::Critical, MsgButtons::Ok, title);
    return key;
}

void ListScreen::reselectRow(int row, int col) {
    if (row < 1)
        return;
    // After the exact count and the row kept by key, so that neither moves it again.
    m_reselectRow = row;
    m_reselectCol = col;
    // When nothing is running the row is selected at once; otherwise the last read to finish does
    // it.
    checkSettled();
}

void ListScreen::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    // Checked before the standard buttons, so a screen can take over an index such as 3. The
    // rights checks below are then not made, and screenButton has to make its own.
    if (m_spec.ownButtons.contains(index)) {
        screenButton(index);
        return;
    }
    const QString& mod = m_spec.moduleCd;
    const bool hasRows = m_grid->sheet()->maxRows() > 0;
    // A screen without rights checking may use each button; the others need the matching right of
    // the module.
    const bool free = !m_spec.checkRights;
    switch (index) {
    case BtnNew:
        if (free || CanInsert(mod))
            openEditor(true, QString());
        break;
    case BtnEdit: {
        if (!(free || CanUpdate(mod)) || !hasRows || onTailRow())
            return;
        const QString key = selectedKey();
        if (key.isEmpty()) {
            MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning,
                   MsgButtons::Ok, m_spec.editTitle);
            return;
        }
        editRecord(key);
        break;
    }
    case BtnDelete:
        if ((free || CanDelete(mod)) && hasRows && !onTailRow())
            deleteSelected();
        break;
    case BtnExcel:
        if (free || CanPrint(mod)) {
            beforeExport();
            ExportSpreadToExcel(m_grid, this, m_spec.title, m_spec.twoHeaderRows);
            afterExport();
            // The count comes from the pager, so the tail row is not included.
            SetStatusBarInfo(m_spec.title, m_pager ? m_pager->rowCount() : 0);
        }
        break;
    case BtnPrint:
        if (free || CanPrint(mod))
            frmSpreadPrint::ShowPreview(m_grid, this, 0);
        break;
    case BtnClose:
        close();
        break;
    default:
        screenButton(index);
        break;
    }
}

bool ListScreen::mayDelete(const QString&) {
    return true;
}

QString ListScreen::deleteQuestion(const QString&) const {
    return QStringLiteral("삭제확인 : ") + m_spec.deletion.namePrefix + selectedName() + m_spec.deletion.ask;
}

void ListScreen::screenButton(int) {}

void ListScreen::showInUse(const QString&) {
    MsgBox(m_spec.deletion.inUseText, MsgIcon::Critical, MsgButtons::Ok, m_spec.deletion.inUseTitle);
}

// The steps depend on their order: mayDelete is asked before the question and confirmDelete after
// it, with the connection already open. Each path after a successful open closes the connection
// again before the list is refreshed or the in-use message is shown.
void ListScreen::deleteSelected() {
    const QString key = selectedKey();
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               m_spec.deletion.title);
        return;
    }
    if (!mayDelete(key))
        return;
    // The connection is opened only after a Yes. A No and a failed open leave by the same way, so
    // refreshAfterNo applies to both.
    if (MsgBox(deleteQuestion(key), MsgIcon::Question, MsgButtons::YesNo, m_spec.deletion.title) != MsgAnswer::Yes ||
        !openConnection()) {
        if (m_spec.deletion.refreshAfterNo)
            BtnSerch_Click();
        return;
    }
    if (!confirmDelete(key)) {
        CloseDB();
        return;
    }
    WriteResult result;
    {
        // Covers the write alone. If the screen were still busy at the end, BtnSerch_Click would
        // return without refreshing.
        BusyGuard busy(this);
        result = deleteRecord(key);
    }
    switch (result) {
    case WriteResult::Done:
        MsgBox(m_spec.deletion.doneText, MsgIcon::Information, MsgButtons::Ok, QStringLiteral("삭제완료"));
        // Runs while the connection is still open, so a screen can do further work on it.
        afterDelete(key);
        break;
    case WriteResult::Gone:
        if (m_spec.deletion.goneText.isEmpty())
            ShowRecordGone(m_spec.deletion.title);
        else
            MsgBox(m_spec.deletion.goneText, MsgIcon::Critical, MsgButtons::Ok, m_spec.deletion.title);
        break;
    case WriteResult::Changed:
        if (!m_spec.deletion.changedText.isEmpty())
            MsgBox(m_spec.deletion.changedText, MsgIcon::Critical, MsgButtons::Ok, m_spec.deletion.title);
        break;
    case WriteResult::InUse:
    case WriteResult::Failed: break;
    }
    CloseDB();
    // A record in use is still there unchanged, so the list is not read again. The other results,
    // a failure included, go on to the refresh.
    if (result == WriteResult::InUse) {
        showInUse(key);
        return;
    }
    BtnSerch_Click();
}

void ListScreen::setColumns(const QList<ListColumn>& columns, double headerHeightPt, double rowHeightPt) {
    // Kept because sortByColumn and readList look up a column's sortBy here; the order of this
    // list is the order of the sheet's columns, counted from 1.
    m_columns = columns;
    m_grid->setUpdatesEnabled(false);
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(int(columns.size()));
    s->setHeaderRowHeightPt(headerHeightPt);
    s->setRowHeightPt(rowHeightPt);
    s->setRow(-1);
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn& c = columns[i];
        const int col = i + 1;
        s->setHeaderText(1, col, c.caption);
        m_grid->setColWidthChars(col, c.width);
        if (c.align != Spread::AlignLeft)
            SetColAlign(m_grid, col, c.align);
        // Zero means that the column keeps the sheet's own background.
        if (c.back != 0)
            SetCellColor(m_grid, col, -1, c.back, 0);
        if (c.hidden)
            HideCol(m_grid, col);
    }
    m_grid->setUpdatesEnabled(true);
}

void ListScreen::setSummary(int index, const QString& text) {
    // An index without a panel is ignored, so a count may bring more texts than the frame has
    // panels.
    if (index >= 0 && index < m_frame.summary.size())
        m_frame.summary[index]->setText(text);
}

QString ListScreen::searchText() const {
    return m_txtSerch->text().trimmed();
}

ListScreen::SearchPeriod ListScreen::searchPeriod(const QComboBox* days, QDateEdit* const period[2]) const {
    return {searchText(), searchField(), days->currentIndex(), period[0]->date(), period[1]->date()};
}

int ListScreen::searchField() const {
    return m_cbSerch->currentIndex();
}

int ListScreen::currentTab() const {
    return m_tabs->currentIndex();
}

QString ListScreen::currentTabCode() const {
    const QWidget* page = m_tabs->currentWidget();
    // Empty for a tab added without a code, such as the first one, and when there is no tab at
    // all.
    return page ? page->property("tabCode").toString() : QString();
}

int ListScreen::runEditor(EditDialog& dlg) {
    // The pointer is guarded because the list may be closed while the dialog is open; the refresh
    // then does nothing.
    dlg.setRefresh([list = QPointer<ListScreen>(this)] {
        if (list)
            list->BtnSerch_Click();
    });
    return RunDialog(dlg);
}

bool ListScreen::hasButton(int index) const {
    for (const ListButton& b : m_spec.buttons) {
        if (b.index == index)
            return true;
    }
    return false;
}

bool ListScreen::handleKey(int key) {
    // Esc is handled even while busy, when it closes nothing, so that no control receives it.
    if (key == Qt::Key_Escape) {
        if (!gBusy)
            close();
        return true;
    }
    if (key == Qt::Key_F5) {
        BtnSerch_Click();
        return true;
    }
    for (const KeyButton& k : kKeys) {
        if (k.key == key && hasButton(k.button)) {
            BtnFunc_Click(k.button);
            return true;
        }
    }
    return false;
}

bool ListScreen::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    // Combinations with Ctrl or Alt go on to the control untouched, so copy, paste and the like
    // keep working in the search box.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (watched == m_txtSerch && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        BtnSerch_Click();
        return true;
    }
    // Every widget of the window is watched, so that a control that uses a key itself (F4 opens a
    // combo, F2 edits a cell) never gets it first.
    return handleKey(key->key());
}

// ---- The paging option ----

namespace {

// A row of the page-size combo. The number becomes the item's data, which the paging code reads
// back as the page size.
struct ViewCount {
    const char16_t* text;
    int rows; // 0: every row on one page
};
// "70건" gives the screen's paging.rows70 rows.
constexpr int kRows70 = -70;
const ViewCount kViewCounts[] = {{u"30건", 30},   {u"60건", 60},   {u"70건", kRows70}, {u"100건", 100},
                                 {u"200건", 200}, {u"300건", 300}, {u"전체", 0}};

// A page held whole in one window up to this size; a larger one ("전체") is read in windows.
constexpr qint64 kWholePageRows = 1000;

// The page list: one entry per page, its text made when shown, so that a list of a million rows
// (tens of thousands of pages) costs nothing to fill and a click that keeps the count rebuilds nothing.
class PageListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int pages() const { return m_pages; }
    void setPages(int pages) {
        // A reset would make the combo lose its chosen entry, so an unchanged number does nothing.
        // After a real reset rebuildPageBar chooses the page again.
        if (pages == m_pages)
            return;
        beginResetModel();
        m_pages = pages;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_pages; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_pages || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Rows count from 0 and pages are shown from 1: row 4 of 12 pages reads 5/12.
        return QStringLiteral("   현재 페이지 : %1/%2 Page").arg(index.row() + 1).arg(m_pages);
    }

private:
    int m_pages = 0;
};

} // namespace

void ListScreen::buildPageBar() {
    auto* bar = new PanelBar(this);
    bar->setObjectName(QStringLiteral("PanelPageBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(5, 2, 5, 2);
    // No count until a search has counted.
    m_sbar = new QLabel(bar);
    m_sbar->setObjectName(QStringLiteral("SBar"));
    m_sbar->setMinimumWidth(200);
    row->addWidget(m_sbar);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("보기단위 :"), bar));
    m_cbViewCount = new QComboBox(bar);
    m_cbViewCount->setObjectName(QStringLiteral("cbViewCount"));
    for (const ViewCount& v : kViewCounts)
        m_cbViewCount->addItem(QString::fromUtf16(v.text), v.rows == kRows70 ? m_spec.paging.rows70 : v.rows);
    row->addWidget(m_cbViewCount);
    row->addWidget(new QLabel(QStringLiteral("  페이지 :"), bar));
    m_cbPage = new QComboBox(bar);
    m_cbPage->setObjectName(QStringLiteral("cbPage"));
    m_cbPage->setMinimumWidth(190);
    // Sized by a typical entry, never by walking every page's text.
    m_cbPage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbPage->setMinimumContentsLength(24);
    auto* pages = new PageListModel(m_cbPage);
    // One page before any count, so the combo has an entry to stand on during the first search.
    pages->setPages(1);
    m_cbPage->setModel(pages);
    if (auto* view = qobject_cast<QListView*>(m_cbPage->view()))
        view->setUniformItemSizes(true);
    row->addWidget(m_cbPage);
    const QString captions[2] = {QStringLiteral("◀ 이전"), QStringLiteral("다음 ▶")};
    for (int i = 0; i < 2; ++i) {
        m_cmdMovePage[i] = new QPushButton(captions[i], bar);
        m_cmdMovePage[i]->setObjectName(QStringLiteral("cmdMovePage_%1").arg(i));
        m_cmdMovePage[i]->setAutoDefault(false);
        m_cmdMovePage[i]->setEnabled(false);
        row->addWidget(m_cmdMovePage[i]);
        connect(m_cmdMovePage[i], &QPushButton::clicked, this, [this, i] { cmdMovePage_Click(i); });
    }
    // activated fires only when the user chooses, not on setCurrentIndex, so a rebuilt page list
    // does not start a search.
    connect(m_cbViewCount, &QComboBox::activated, this, &ListScreen::cbViewCount_Click);
    connect(m_cbPage, &QComboBox::activated, this, &ListScreen::cbPage_Click);
    layout()->addWidget(bar);
}

void ListScreen::cbViewCount_Click(int) {
    if (gBusy || !m_spec.paging.on)
        return;
    {
        const QSignalBlocker quiet(m_cbPage);
        // A page number under another page size means other rows, so a new size starts from the
        // first page.
        m_cbPage->setCurrentIndex(0);
    }
    cbPage_Click(0);
}

// Unlike runSearch, moving to a page keeps the anchors, which is what lets a far page be sought
// from one.
void ListScreen::cbPage_Click(int index) {
    if (gBusy || !m_spec.paging.on)
        return;
    BusyGuard busy(this);
    runPagedSearch(qMax(0, index));
}

void ListScreen::cmdMovePage_Click(int index) {
    if (gBusy || !m_spec.paging.on)
        return;
    const int page = m_cbPage->currentIndex() + (index == 0 ? -1 : 1);
    if (page < 0)
        return;
    // Going past the last page is not checked here; rebuildPageBar turns a page it does not have
    // into the first.
    cbPage_Click(page);
}

// The arguments come from the source at each call and the range from m_page, so m_page must be set
// before readList.
ListQuery ListScreen::listQuery() const {
    if (!m_source.query || !m_source.args)
        return {};
    return m_source.query(m_source.args(), m_page);
}

// False means that the source offers no seek of its own.
bool ListScreen::pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                                  QVariantList* out) const {
    return m_source.window && m_source.window(params, from, forward, rows, out);
}

PageCountRead ListScreen::pageTotalRead() {
    if (!m_source.count || !m_source.args)
        return {};
    return m_source.count(m_source.args());
}

QString ListScreen::filterSignature() {
    // The statement under a neutral page request: equal texts mean equal filters.
    const PageRequest asked = m_page;
    // Put in place for one call and restored below, so the page shown has no influence on the
    // text. runPagedSearch compares the result to decide whether the shown rows and the anchors
    // still belong to the same filters.
    m_page = PageRequest{0, 0, 0, {}};
    const ListQuery q = listQuery();
    m_page = asked;
    QStringList parts{q.select, q.conditions.join(QLatin1Char('\n')), q.order};
    // A null is written differently from an empty text, because the two can select different rows.
    for (const QVariant& v : q.params)
        parts << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return parts.join(QChar(0x1f));
}

int ListScreen::rebuildPageBar(qint64 total, int page) {
    const qint64 size = m_cbViewCount->currentData().toLongLong();
    // Rounds up: 95 rows at 30 per page are (95 + 29) / 30 = 4 pages. An empty list still has one
    // page, and so has the size 0 that shows everything.
    const qint64 n = size <= 0 ? 1 : qMax<qint64>(1, (total + size - 1) / size);
    const int pages = int(qMin<qint64>(n, 1000000));
    {
        const QSignalBlocker quiet(m_cbPage);
        static_cast<PageListModel*>(m_cbPage->model())->setPages(pages);
        // A page outside the new range becomes the first. The value returned is the page really
        // chosen, and callers must go on with that one.
        m_cbPage->setCurrentIndex(page >= 0 && page < pages ? page : 0);
    }
    m_pageCount = pages;
    const int shown = m_cbPage->currentIndex();
    m_cmdMovePage[0]->setEnabled(shown > 0);
    m_cmdMovePage[1]->setEnabled(shown < pages - 1);
    return shown;
}

// Reads one page by the cheapest way it can: from the edge of the page shown, from an anchor, or
// by row numbers. The total is read afterwards in the background, and pageTotalArrived corrects
// the page bar.
void ListScreen::runPagedSearch(int page) {
    // An earlier total still under way belongs to another page request and would move the bar back
    // to it.
    m_pageRead->cancel();
    if (!CanRead(m_spec.moduleCd))
        return;
    const bool withSummary = CanReadSum(m_spec.moduleCd);
    for (QLabel* label : m_frame.summary) {
        if (label)
            label->setVisible(withSummary);
    }
    // The page is read before the total: the page bar is built on the last count until the new
    // one arrives, and a page asks for its whole range ("전체": every row there is), never for
    // a count that rows written since may have outgrown.
    const QString filters = filterSignature();
    const int previous = m_shownPage;
    const int q = rebuildPageBar(m_pageTotal, page);
    const qint64 size = m_cbViewCount->currentData().toLongLong();
    // Anchors stand at page ends, so they fit only one combination of filters and page size.
    const QString anchorsFor = filters + QChar(0x1e) + QString::number(size);
    if (anchorsFor != m_pageAnchorsFor && anchorsFor != m_pageAnchorsAsked)
        dropPageAnchors();
    PageRequest ask;
    // Page index 2 at 100 rows asks for rows 201 to 300. Size 0 asks for row 1 up to the largest
    // int.
    ask.first = size <= 0 ? 1 : qint64(q) * size + 1;
    ask.last = size <= 0 ? qint64(std::numeric_limits<int>::max()) : qint64(q + 1) * size;
    // The page beside the one shown, under the same filters: sought from its edge row.
    const int held = m_spec.paging.ownGridFill ? (m_pager ? m_pager->rowCount() : 0) : m_grid->sheet()->maxRows();
    if (m_pager && held > 0 && filters == m_shownFilters && qAbs(q - previous) == 1 && m_pageCount > 1) {
        ask.seekDir = q > previous ? 1 : -1;
        // Going forward the seek starts from the last row held, going back from the first. Without
        // order values the seek is given up, and an anchor may still serve.
        ask.seekFrom = m_pager->orderValuesAt(ask.seekDir > 0 ? held - 1 : 0);
        if (ask.seekFrom.isEmpty())
            ask.seekDir = 0;
    }
    // A far page under the filters of the anchors: sought from the last row of the page before it.
    if (ask.seekDir == 0 && q > 0 && size > 0 && anchorsFor == m_pageAnchorsFor && size_t(q - 1) < m_pageAnchors.size()) {
        ask.seekDir = 1;
        // Anchor q - 1 is the last row of the page before q: page index 5 starts after anchor 4.
        ask.seekFrom = m_pageAnchors[size_t(q - 1)];
    }
    m_page = ask;
    const qint64 rows = ask.last - ask.first + 1;
    // One row more than the page, so a full page of 100 rows does not fill its window of 101.
    // Above kWholePageRows the value 0 makes readList use the pager's own window size.
    m_windowRows = rows > 0 && rows <= kWholePageRows ? int(rows) + 1 : 0;
    if (readList()) {
        // Noted only after a successful read, so the test for a neighbouring page compares with
        // rows that are really on the screen.
        m_shownPage = q;
        m_shownFilters = filters;
    }
    m_sbar->setText(QStringLiteral(" ▷ 검색된 자료는 : ") + QLocale(QLocale::English).toString(m_grid->sheet()->maxRows()) +
                    QStringLiteral("건"));
    const PageCountRead total = pageTotalRead();
    if (total.statement.isEmpty()) {
        checkSettled();
        return;
    }
    const auto from = total.from;
    // Taken now and not when the total arrives, so the anchors are read for the filters of this
    // page even if the user has changed the boxes since.
    const QVariantList args = m_source.anchors && m_source.args ? m_source.args() : QVariantList();
    m_pageRead->run(pageLink(), total.statement,
                    [this, from, q, withSummary, args, anchorsFor](const DbRecordset& rows, const DbError& error) {
                        pageTotalArrived(from && error.number == DbErr::None ? from(rows) : PageCount{}, error, q,
                                         withSummary, args, anchorsFor);
                    });
}

bool ListScreen::readingPageAnchors() const {
    return m_pageAnchorRead->running();
}

// Cancels a running read as well, so that anchors from before a refresh cannot arrive after it.
void ListScreen::dropPageAnchors() {
    m_pageAnchorRead->cancel();
    m_pageAnchors.clear();
    m_pageAnchorsFor.clear();
    m_pageAnchorsAsked.clear();
}

void ListScreen::readPageAnchors(const QVariantList& args, int every, const QString& anchorsFor) {
    // Nothing to do when these anchors are held or already on their way.
    if (!m_source.anchors || every <= 0 || anchorsFor == m_pageAnchorsFor ||
        (m_pageAnchorRead->running() && anchorsFor == m_pageAnchorsAsked))
        return;
    const SqlStatement st = m_source.anchors(args, every);
    if (st.isEmpty())
        return;
    m_pageAnchorsAsked = anchorsFor;
    m_pageAnchorRead->run(pageLink(), st, [this, anchorsFor](const DbRecordset& rows, const DbError& error) {
        // Cleared on failure too, so the next total that arrives may try again.
        m_pageAnchorsAsked.clear();
        // Without anchors a far page is counted to by row numbers, as before: no message.
        if (error.number == DbErr::None) {
            m_pageAnchors.clear();
            m_pageAnchors.reserve(size_t(rows.recordCount()));
            // Two order values for each anchor. Their position is the page index, so the statement
            // must return them in page order.
            for (int r = 0; r < rows.recordCount(); ++r)
                m_pageAnchors.push_back({rows.cell(r, 0), rows.cell(r, 1)});
            m_pageAnchorsFor = anchorsFor;
        }
        checkSettled();
    });
}

void ListScreen::pageTotalArrived(const PageCount& count, const DbError& error, int page, bool withSummary,
                                  const QVariantList& args, const QString& anchorsFor) {
    if (error.number != DbErr::None)
        QTimer::singleShot(0, [error] { ShowDBError(error); });
    if (withSummary) {
        for (int i = 0; i < count.counters.size(); ++i)
            setSummary(i, count.counters[i]);
    }
    m_pageTotal = count.total;
    const int shown = rebuildPageBar(count.total, page);
    // If index 7 was asked and the new total leaves 5 pages, rebuildPageBar has chosen 0 and that
    // page is read now. That search starts its own total read, which also takes care of the
    // anchors.
    if (shown != page && !gBusy) {
        // The page asked lies past the end of the list as counted now: its first page.
        BusyGuard busy(this);
        runPagedSearch(shown);
        return;
    }
    // With pages beyond the next one, the anchors for far jumps.
    const qint64 size = m_cbViewCount->currentData().toLongLong();
    // With two pages each is the other's neighbour, and the edge of the page shown is enough to
    // seek from.
    if (error.number == DbErr::None && m_pageCount > 2 && size > 0 && size <= std::numeric_limits<int>::max())
        readPageAnchors(args, int(size), anchorsFor);
    checkSettled();
}
