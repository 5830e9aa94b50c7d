/*
 * Shows a send list that is read a window at a time, with its total and jump anchors fetched
 * afterwards. startSearch admits a search, clearGrid drops the old result, and showPaged puts the
 * new pager behind the sheet and starts two background reads. m_pager names the result on show:
 * late answers are compared with it and dropped when they belong to another. Before a pager is let
 * go, its reads are stopped and the sheet is detached from it.
 */
#include "sms/ui/SendListPage.h"

#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/grid/SpreadModel.h"
#include "core/lists/BackgroundRead.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A list of this many windows or fewer reaches each from its neighbour; a longer one is jumped into.
constexpr int kAnchoredFrom = 4;

} // namespace

SendListPage::SendListPage(const QString (&stateCaptions)[4], QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlToolBg_1"));
    m_countRead = new BackgroundRead(this);
    m_anchorRead = new BackgroundRead(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    const SendListControls c = LaySendList(this, layout, stateCaptions);
    m_field = c.field;
    m_text = c.text;
    std::copy(std::begin(c.state), std::end(c.state), m_state);
    std::copy(std::begin(c.day), std::end(c.day), m_day);
    std::copy(std::begin(c.func), std::end(c.func), m_func);
    m_count = c.count;
    m_all = c.all;
    m_grid = c.grid;
    // clicked comes once for a user's press. toggled would also come from the radio button that
    // loses its mark, and so search twice.
    for (QRadioButton* state : m_state)
        connect(state, &QRadioButton::clicked, this, [this] { BtnSendListSerch_Click(); });
    connect(c.search, &QPushButton::clicked, this, [this] { BtnSendListSerch_Click(); });
    // Enter searches and goes no further.
    connect(m_text, &QLineEdit::returnPressed, this, [this] { BtnSendListSerch_Click(); });
    connect(m_all, &QCheckBox::clicked, this, [this] { chkAll_Click(); });
    // Qt counts cells from 0, the slot from 1: the top left cell (0, 0) arrives as column 1, row
    // 1.
    connect(m_grid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { cellClicked(at.column() + 1, at.row() + 1); });
    for (int i = 0; i < 3; ++i)
        connect(m_func[i], &QPushButton::clicked, this, [this, i] { BtnSendListFun_Click(i); });
}

// The grid is a child and outlives this body, so its sheet must let go of the pager here, after
// the reads are cancelled.
SendListPage::~SendListPage() {
    stopReads();
    m_grid->sheet()->setRowSource(nullptr, 0);
    m_pager.reset();
}

void SendListPage::stopReads() {
    m_countRead->cancel();
    m_anchorRead->cancel();
}

void SendListPage::clearGrid(int cols) {
    stopReads();
    SpreadModel* s = m_grid->sheet();
    s->setRowSource(nullptr, 0);
    // From here hasRows is false, so the detail, cancel and export buttons do nothing until a new
    // pager is shown.
    m_pager.reset();
    InitSpread(m_grid);
    m_grid->setUserColAction(0);
    s->setMaxRows(0);
    s->setMaxCols(cols);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
}

bool SendListPage::showPaged(std::shared_ptr<ListPager> pager, const ListLink& link, CountText countText) {
    // A window read while the grid paints is reported once the paint is over.
    pager->setErrorHandler([](const DbError& error) { QTimer::singleShot(0, [error] { ShowDBError(error); }); });
    SpreadModel* sheet = m_grid->sheet();
    DbError error;
    // beginRowSource is closed by endRowSource on both paths, with no source and 0 rows when the
    // first window fails.
    sheet->beginRowSource();
    if (!pager->start(&error)) {
        sheet->endRowSource(nullptr, 0);
        // The reporter restores the pointer and the busy flag.
        ShowDBError(error);
        return false;
    }
    // Set only once the first window is read, so a failed start never becomes the result on show.
    m_pager = pager;
    m_countText = std::move(countText);
    sheet->endRowSource(pager, pager->rowCount());
    // The row update is queued and may run after the page is destroyed or another search has
    // begun. The guarded pointer covers the first case, the comparison with m_pager the second.
    const QPointer<SendListPage> self(this);
    pager->setRowsHandler([self, pager](int rows) {
        QTimer::singleShot(0, [self, pager, rows] {
            if (self && self->m_pager == pager)
                self->m_grid->sheet()->setSourceRows(rows);
        });
    });
    // setChecked does not emit clicked, so clearing the box does not run chkAll_Click.
    m_all->setChecked(false);
    m_all->setEnabled(pager->rowCount() > 0);
    showCount();
    RestorePointer();
    // The page is free again before the count and the anchors arrive; both reads go on beside the
    // user's work.
    gBusy = false;
    // When the first window already settles the total, neither background read is needed.
    if (pager->counted())
        return true;
    m_countRead->run(link, pager->countStatement(), [this, pager](const DbRecordset& rows, const DbError& failed) {
        if (pager != m_pager)
            return;
        // A failed count is only reported: the rows already shown stay in use.
        if (failed.number != DbErr::None) {
            QTimer::singleShot(0, [failed] { ShowDBError(failed); });
            return;
        }
        // The pager takes the count first, because the sheet's length and the label are both read
        // back from it.
        pager->setCount(rows);
        m_grid->sheet()->setSourceRows(pager->rowCount());
        showCount();
        // If a window held 100 rows, a list of 400 would give up its anchor read and one of 401
        // would keep it.
        if (pager->rowCount() <= kAnchoredFrom * pager->windowRows())
            m_anchorRead->cancel();
    });
    // A full first window may head a long list: the anchors of a far jump are read beside the count.
    m_anchorRead->run(link, pager->anchorsStatement(), [this, pager](const DbRecordset& rows, const DbError& failed) {
        // Failing, a far jump reads them itself and reports what goes wrong then.
        if (failed.number == DbErr::None && pager == m_pager && !pager->anchorsRead())
            pager->setAnchors(rows);
    });
    return true;
}

// The label stays blank while the total is unknown, so a partial number is never taken for the
// whole. An empty result is announced without waiting for a count.
void SendListPage::showCount() {
    if (!m_pager)
        return;
    if (m_pager->rowCount() == 0)
        m_count->setText(m_countText(0));
    else if (m_pager->counted())
        m_count->setText(m_countText(m_pager->rowCount()));
    else
        m_count->clear();
}

bool SendListPage::settled() const {
    return !m_countRead->running() && !m_anchorRead->running();
}

// Keeps the event loop turning while it waits, so that the reads' answers can still be delivered
// to this thread.
void SendListPage::countRows() {
    while (!settled())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

bool SendListPage::hasRows() const {
    return m_pager && m_pager->rowCount() > 0;
}

void SendListPage::repaintTicks() {
    SpreadModel* s = m_grid->sheet();
    // The rules do not change; setting them again is what makes the sheet discard its finished
    // looks.
    s->setRowRules(s->rowRules());
}

bool SendListPage::startSearch(bool periodOk, const QString& refusal, const QString& title,
                               const std::function<void()>& lay) {
    if (gBusy)
        return false;
    if (!periodOk) {
        MsgBox(refusal, MsgIcon::Critical, MsgButtons::Ok, title);
        m_day[0]->setFocus();
        return false;
    }
    m_grid->setUpdatesEnabled(false);
    lay();
    m_grid->setUpdatesEnabled(true);
    return true;
}

void SendListPage::BtnSendListFun_Click(int index) {
    if (gBusy || !hasRows())
        return;
    if (index == 0) {
        // With no active row the first one is taken. A row beyond the pager's rows, or one that
        // yields no values, opens no detail.
        const int row = qMax(1, m_grid->activeRow());
        if (row > m_pager->rowCount())
            return;
        const SpreadRow values = m_grid->sheet()->rowValues(row);
        if (values.values)
            showDetail(values);
    } else if (index == 1) {
        cancelTicked();
    } else if (index == 2) {
        ExportSpreadToExcel(m_grid, window(), QStringLiteral("문자메시지 발송내역"), false);
    }
}
