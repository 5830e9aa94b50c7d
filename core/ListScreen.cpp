/*
 * Runs a list window: tabs, search, column sorting, button row and function keys, with a spec and
 * hooks such as listQuery and deleteRecord supplying what differs between screens. Form_Load
 * prepares the grid, the tabs and the key filter; the first show then leads through a zero timer
 * to Form_Activate and the first search. A search goes through runSearch to readList, which puts a
 * new ListPager behind the grid, and countRows then completes the row count and finds the earlier
 * active row again. Searching, sorting and the buttons do nothing while gBusy is set.
 */
#include "core/ListScreen.h"

#include "core/DBConnect.h"
#include "core/DialogRunner.h"
#include "core/EditDialog.h"
#include "core/ExcelExport.h"
#include "core/GridHelpers.h"
#include "core/ListFrame.h"
#include "core/ListPager.h"
#include "core/MsgBox.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/SpreadGrid.h"
#include "core/StatusLine.h"
#include "core/frmSpreadPrint.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kAllTab = QStringLiteral("     전 체     ");

enum Btn { BtnNew = 0, BtnEdit = 1, BtnDelete = 2, BtnExcel = 3, BtnPrint = 4, BtnClose = 5 };

// The function keys of the button row; F5 searches.
struct KeyButton {
    int key;
    int button;
};
const KeyButton kKeys[] = {
    {Qt::Key_F2, BtnNew},   {Qt::Key_F3, BtnEdit},  {Qt::Key_F4, BtnDelete},
    {Qt::Key_F6, BtnExcel}, {Qt::Key_F7, BtnPrint},
};

} // namespace

ListScreen::ListScreen(ListScreenSpec spec, QWidget* parent) : QWidget(parent), m_spec(std::move(spec)) {
    setWindowTitle(m_spec.title);
    buildFrame();
}

void ListScreen::buildFrame() {
    m_frame = BuildListFrame(this, m_spec.panelText.isEmpty() ? m_spec.title : m_spec.panelText,
                             m_spec.buttons, [this](int index) { BtnFunc_Click(index); }, m_spec.summaryCount);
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
    // This also fires when the first tab is added, so Form_Load builds the tabs under a BusyGuard
    // and fillCodeTabs with the signals blocked.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        placeGrid(tab);
        BtnSerch_Click();
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(BtnEdit); });
}

void ListScreen::Form_Load() {
    BusyGuard busy(this);
    initGrid();
    m_grid->sheet()->setRowRules(rowRules());
    m_grid->setSortHandler([this](int col, Qt::SortOrder order) { return sortByColumn(col, order); });
    m_cbSerch->clear();
    m_cbSerch->addItems(m_spec.searchFields);
    m_cbSerch->setCurrentIndex(m_spec.searchFields.isEmpty() ? -1 : 0);
    const QStringList captions = m_spec.tabs.isEmpty() ? QStringList{kAllTab} : m_spec.tabs;
    for (const QString& caption : captions)
        addTab(caption, QString());
    m_tabs->setCurrentIndex(m_spec.startTab);
    placeGrid(m_tabs->currentIndex());
    // Keys reach the window before its controls.
    installEventFilter(this);
    // Covers the widgets that exist at this moment, any made by initGrid included; a control
    // created later would see its keys before the window does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    m_activateCnt = 0;
}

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
    m_grid->setParent(this);
    while (m_tabs->count() > 0) {
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        // removeTab only takes the page out of the strip, so it is deleted here; the grid would go
        // with it if it were still a child of the page.
        delete page;
    }
    addTab(kAllTab, QString());
    // In the order the codes were made; a failed read leaves only the first tab.
    if (OpenRs(QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = ? ORDER BY BasicCd"),
               {m_spec.tabCodeGroup})) {
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
            addTab(QStringLiteral("    ") + gRs.text(u"Value1") + QStringLiteral("   "),
                   gRs.text(u"BasicCd").trimmed());
    }
    m_tabs->setCurrentIndex(0);
    placeGrid(0);
}

void ListScreen::placeGrid(int tab) {
    QWidget* page = m_tabs->widget(tab);
    if (!page || m_grid->parentWidget() == page)
        return;
    page->layout()->addWidget(m_grid);
    // Qt hides a widget when its parent changes, so the grid has to be shown again.
    m_grid->show();
}

void ListScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_activateCnt == 0)
        QTimer::singleShot(0, this, [this] {
            // Tested again because the window may have been hidden, or activated by an earlier
            // timer, since the show event.
            if (m_activateCnt == 0 && isVisible())
                Form_Activate();
        });
}

bool ListScreen::openConnection() {
    // The second call runs only when the first one fails, which makes one retry.
    return OpenDB() || OpenDB();
}

// The action connection is opened only when code tabs or summaries need it, and one connection
// serves both. The counter goes up even if the connection fails, so showing the window again does
// not repeat the first search.
void ListScreen::Form_Activate() {
    if (m_activateCnt == 0 && m_spec.firstSearch) {
        BusyGuard busy(this);
        if (!m_spec.sumRightGates && m_spec.tabCodeGroup.isEmpty()) {
            runSearch();
        } else {
            if (openConnection()) {
                if (!m_spec.tabCodeGroup.isEmpty())
                    fillCodeTabs();
                runSearch();
            }
            CloseDB();
        }
    }
    ++m_activateCnt;
}

void ListScreen::BtnSerch_Click() {
    if (gBusy)
        return;
    BusyGuard busy(this);
    // The list itself reads on the kept list connection; an action connection is opened only for
    // the summary panels.
    if (!m_spec.sumRightGates) {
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
    // repaint() draws at once; update() would wait for the event loop, which the slow read is
    // about to hold up.
    m_loading->repaint();
}

void ListScreen::runSearch() {
    // The loading mark shows during the slow parts only (summaries, the count): painting it costs
    // more than a list's first window.
    const auto done = qScopeGuard([this] { m_loading->hide(); });
    if (m_spec.sumRightGates) {
        // With rights checked, a user who may not read the sums gets no list either, because this
        // return comes before the list is read.
        if (m_spec.checkRights && !CanReadSum(m_spec.moduleCd))
            return;
        showLoading();
        readSummary();
        m_loading->hide();
    }
    if (m_spec.checkRights && !CanRead(m_spec.moduleCd))
        return;
    readList();
}

bool ListScreen::readList() {
    ListQuery q = listQuery();
    if (m_sortCol > 0 && m_sortCol <= m_columns.size()) {
        const QList<ListOrderItem> items = q.orderItems();
        if (!items.isEmpty()) {
            // The last item of the query's own order breaks ties after the chosen column. Sorting
            // Name downwards with the key Code gives "Name DESC NULLS LAST, Code DESC"; when the
            // chosen column is the key itself, it stands alone.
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
    // The old rows go before the new ones are read, and the active row is found again by its key.
    if (m_pager) {
        // A failed start leaves m_pager null, so the next read skips this block and still has the
        // key saved before the failure.
        m_keepKey = activeKey();
        m_keepCol = qMax(1, m_grid->activeCol());
    }
    // Row counts still queued from the previous pager compare this number and drop out, so they
    // cannot overwrite the count of the new list.
    ++m_generation;
    SpreadModel* sheet = m_grid->sheet();
    sheet->beginRowSource();
    m_pager.reset();
    auto pager = std::make_shared<ListPager>(std::move(q));
    pager->setLink(pageLink());
    const QPointer<ListScreen> self(this);
    const quint64 generation = m_generation;
    pager->setErrorHandler([self](const DbError& error) {
        // A window read while the grid paints: reported once the paint is over.
        QTimer::singleShot(0, [error] { ShowDBError(error); });
    });
    pager->setRowsHandler([self, generation](int rows) {
        QTimer::singleShot(0, [self, generation, rows] {
            if (self && self->m_generation == generation && self->m_pager) {
                self->m_grid->sheet()->setSourceRows(rows);
                SetStatusBarInfo(self->m_spec.title, rows);
            }
        });
    });
    DbError error;
    if (!pager->start(&error)) {
        // The row source begun above has to be ended on failure too, here with no source and no
        // rows.
        sheet->endRowSource(nullptr, 0);
        ShowDBError(error);
        SetStatusBarInfo(m_spec.title, 0);
        return false;
    }
    m_pager = pager;
    sheet->endRowSource(pager, pager->rowCount());
    m_grid->showSortIndicator(m_sortCol, m_sortOrder);
    afterFill();
    // Row 1 is provisional: countRows moves on to the row with the kept key if it finds one.
    if (pager->rowCount() > 0)
        m_grid->setActiveCell(m_keepCol, 1);
    SetStatusBarInfo(m_spec.title, pager->rowCount());
    // An unknown count waits for the next turn of the event loop, so the first rows can appear
    // before the slow part; a new read in the meantime changes m_generation and cancels it.
    if (pager->counted())
        countRows();
    else
        QTimer::singleShot(0, this, [this, generation] {
            if (m_generation == generation)
                countRows();
        });
    return true;
}

void ListScreen::countRows() {
    if (!m_pager)
        return;
    const std::shared_ptr<ListPager> pager = m_pager;
    DbError error;
    if (!pager->counted()) {
        showLoading();
        const auto done = qScopeGuard([this] { m_loading->hide(); });
        if (!pager->count(&error)) {
            ShowDBError(error);
            return;
        }
        m_grid->sheet()->setSourceRows(pager->rowCount());
        SetStatusBarInfo(m_spec.title, pager->rowCount());
    }
    if (!m_keepKey.isValid())
        return;
    const QVariant key = m_keepKey;
    // Cleared before the lookup so that the key is used once, even if findKey fails. A failed
    // count returns earlier and keeps it.
    m_keepKey = QVariant();
    int row = -1;
    if (!pager->findKey(key, &row, &error)) {
        ShowDBError(error);
        return;
    }
    // findKey counts from 0 and the grid from 1, so a result of 0 is grid row 1; a negative row
    // leaves the selection alone.
    if (row >= 0 && row < pager->rowCount())
        m_grid->setActiveCell(m_keepCol, row + 1);
}

bool ListScreen::sortByColumn(int col, Qt::SortOrder order) {
    if (gBusy || col < 1 || col > m_columns.size() || m_columns[col - 1].sortBy.isEmpty() || !m_pager)
        return false;
    BusyGuard busy(this);
    const int oldCol = m_sortCol;
    const Qt::SortOrder oldOrder = m_sortOrder;
    // readList takes the sort from these members, so they are set first and put back if the read
    // fails; otherwise the next search would use an order that was never shown.
    m_sortCol = col;
    m_sortOrder = order;
    if (!readList()) {
        m_sortCol = oldCol;
        m_sortOrder = oldOrder;
        return false;
    }
    return true;
}

// Unlike selectedKey, this gives an invalid value when no row is active instead of falling back to
// the first row, and it asks the pager, not a cell.
QVariant ListScreen::activeKey() const {
    if (!m_pager || m_grid->sheet()->maxRows() == 0)
        return {};
    const int row = m_grid->activeRow();
    return row >= 1 ? m_pager->keyAt(row - 1) : QVariant();
}

QString ListScreen::selectedKey() const {
    const int rows = m_grid->sheet()->maxRows();
    if (rows == 0)
        return QString();
    const int row = m_grid->activeRow();
    // Column 1 must hold the record's key; with no active row, the first row stands in.
    return GetCellText(m_grid, 1, row >= 1 ? row : 1).trimmed();
}

QString ListScreen::selectedName() const {
    const int rows = m_grid->sheet()->maxRows();
    if (rows == 0)
        return QString();
    const int row = m_grid->activeRow();
    return GetCellText(m_grid, m_spec.nameCol, row >= 1 ? row : 1).trimmed();
}

// The button row, a double click and the function keys all end here, so rights and row count are
// checked here and not by the callers. An index outside 0 to 5 reaches screenButton without a
// rights check, which leaves that to the screen.
void ListScreen::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    const QString& mod = m_spec.moduleCd;
    const bool hasRows = m_grid->sheet()->maxRows() > 0;
    const bool free = !m_spec.checkRights;
    switch (index) {
    case BtnNew:
        if (free || CanInsert(mod))
            openEditor(true, QString());
        break;
    case BtnEdit: {
        if (!(free || CanUpdate(mod)) || !hasRows)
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
        if ((free || CanDelete(mod)) && hasRows)
            deleteSelected();
        break;
    case BtnExcel:
        if (free || CanPrint(mod)) {
            beforeExport();
            ExportSpreadToExcel(m_grid, this, m_spec.title, m_spec.twoHeaderRows);
            afterExport();
            SetStatusBarInfo(m_spec.title, m_grid->sheet()->maxRows());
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

void ListScreen::screenButton(int) {}

void ListScreen::showInUse(const QString&) {
    MsgBox(m_spec.inUseText, MsgIcon::Critical, MsgButtons::Ok, m_spec.inUseTitle);
}

// The list is read again after a deletion, after a No and after a failed connection. An empty key,
// a refusal by mayDelete and a record in use end without a reread.
void ListScreen::deleteSelected() {
    const QString key = selectedKey();
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               m_spec.deleteTitle);
        return;
    }
    if (!mayDelete(key))
        return;
    if (MsgBox(QStringLiteral("삭제확인 : ") + m_spec.deleteNamePrefix + selectedName() + QStringLiteral("을(를) 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, m_spec.deleteTitle) == MsgAnswer::Yes) {
        if (openConnection()) {
            WriteResult result;
            {
                // The guard ends with the write, ahead of the message boxes and of BtnSerch_Click,
                // which returns at once while gBusy is set.
                BusyGuard busy(this);
                result = deleteRecord(key);
            }
            if (result == WriteResult::Done)
                MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information,
                       MsgButtons::Ok, QStringLiteral("삭제완료"));
            else if (result == WriteResult::Gone)
                ShowRecordGone(m_spec.deleteTitle);
            CloseDB();
            if (result == WriteResult::InUse) {
                showInUse(key);
                return;
            }
        }
    }
    BtnSerch_Click();
}

// Grid column n is columns[n - 1]; the list is kept because sorting looks up sortBy by that
// number. Updates are off meanwhile so that the grid is not repainted for every column.
void ListScreen::setColumns(const QList<ListColumn>& columns, double headerHeightPt, double rowHeightPt) {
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
        if (c.back != 0)
            SetCellColor(m_grid, col, -1, c.back, 0);
        if (c.hidden)
            HideCol(m_grid, col);
    }
    m_grid->setUpdatesEnabled(true);
}

void ListScreen::setSummary(int index, const QString& text) {
    if (index >= 0 && index < m_frame.summary.size())
        m_frame.summary[index]->setText(text);
}

QString ListScreen::searchText() const {
    return m_txtSerch->text().trimmed();
}

int ListScreen::searchField() const {
    return m_cbSerch->currentIndex();
}

int ListScreen::currentTab() const {
    return m_tabs->currentIndex();
}

// Empty for the first tab and for the fixed tabs of the spec; the tabs that fillCodeTabs reads
// carry their BasicCd.
QString ListScreen::currentTabCode() const {
    const QWidget* page = m_tabs->currentWidget();
    return page ? page->property("tabCode").toString() : QString();
}

// The callback lets the editor have the list read again while it is still open; the QPointer makes
// it do nothing once the list is destroyed.
int ListScreen::runEditor(EditDialog& dlg) {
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

// Returning true swallows the key. Escape and F5 are swallowed even while busy; a key from kKeys
// is taken only if the screen has its button, otherwise the control gets it.
bool ListScreen::handleKey(int key) {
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
    // Combinations with Ctrl or Alt pass through untouched, so Alt+F4 does not start the deletion
    // that F4 stands for.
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
