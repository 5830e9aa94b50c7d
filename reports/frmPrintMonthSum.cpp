/*
 * Shows a year of issued statements as twelve month rows and a totals row. A search rebuilds the
 * empty grid, opens the connection, writes the records and closes it again; the search button, a
 * tab change and a year move all end in that path, while the first showing goes through
 * Form_Activate, which fills the branch tabs before reading. m_year and the current tab decide
 * what is read. gBusy holds the handlers off during a read or a change made by the code, so a step
 * that wants a search must release its BusyGuard first.
 */
#include "reports/frmPrintMonthSum.h"

#include "core/DBConnect.h"
#include "core/MsgBox.h"
#include "core/OfficeClock.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/SpreadModel.h"
#include "core/WidgetTag.h"
#include "reports/DaySum.h"
#include "reports/MonthSum.h"
#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"
#include "widgets/StatusLine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kModule = QStringLiteral("F0000");
const QString kTitle = QStringLiteral("명세서 발행현황");
const QString kTotalLabel = QStringLiteral(" -  합계  -");
constexpr ColorRef kLabelBack = RGB(236, 233, 216);
constexpr ColorRef kTotalBack = RGB(204, 255, 204);
constexpr int kColCount = 40;
constexpr int kTotalRow = 13;

// One opener serves every window of this class. As a function's static it is built on first use,
// so it can be installed before any window exists.
frmPrintMonthSum::DrillOpener& Opener() {
    static frmPrintMonthSum::DrillOpener opener;
    return opener;
}

} // namespace

void frmPrintMonthSum::setDrillOpener(DrillOpener opener) { Opener() = std::move(opener); }

frmPrintMonthSum::frmPrintMonthSum(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrintMonthSum"));
    setWindowTitle(kTitle);
    m_frame = BuildReportFrame(this, kTitle, [this](int index) { BtnFunc_Click(index); });
    ListFrame& f = m_frame.list;
    // A year back and on; the statement date alone decides, so there is no basis and no rate view.
    m_frame.moves[2]->hide();
    m_frame.moves[3]->hide();
    m_frame.moves[0]->setToolTip(QStringLiteral("이전 년도"));
    m_frame.moves[1]->setToolTip(QStringLiteral("다음 년도"));
    m_frame.plMonth->setMinimumWidth(100);
    m_frame.plMonth->setMaximumWidth(150);
    for (QRadioButton* opt : m_frame.optType)
        opt->hide();
    m_frame.chkRate->hide();
    // The search button keeps its size where the bar has nothing else to show.
    f.filterBar->insertStretch(f.filterBar->indexOf(f.btnSerch), 1);
    connect(f.btnSerch, &QPushButton::clicked, this, &frmPrintMonthSum::BtnSerch_Click);
    for (int i = 0; i < 2; ++i)
        connect(m_frame.moves[i], &QToolButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    // A single grid serves all the tabs, so it is moved into the chosen page before the search
    // fills it.
    connect(f.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        PlaceGridInTab(m_frame.list.tabs, grid(), tab);
        BtnSerch_Click();
    });
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        const int row = grid()->activeRow();
        if (row >= 1 && row < kTotalRow)
            BtnFunc_Click(0);
    });
    installEventFilter(this);
    // The filter lets the window's keys work whichever child has the focus. It covers the children
    // that exist at this point; one added later needs its own installation.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    BusyGuard busy(this);
    m_year = OfficeToday().year();
    showYear();
    InitSumSpread();
}

void frmPrintMonthSum::showYear() {
    m_frame.plMonth->setText(YearCaption(m_year));
    SetTag(m_frame.plMonth, QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0')));
}

PrintMonthSumQuery frmPrintMonthSum::query() const {
    PrintMonthSumQuery q;
    q.year = m_year;
    q.tab = TabBranch(m_frame.list.tabs, m_frame.list.tabs->currentIndex());
    q.userAgentCd = gAgentCd;
    return q;
}

void frmPrintMonthSum::InitSumSpread() {
    SpreadGrid* g = grid();
    const bool drawing = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    // Restores the earlier state rather than switching updates on, so a caller that had them off
    // keeps them off. The cell batch is declared later and therefore ends before drawing resumes.
    const auto redraw = qScopeGuard([g, drawing] { g->setUpdatesEnabled(drawing); });
    InitSpread(g);
    SpreadModel* s = g->sheet();
    SpreadCellBatch batch(s);
    s->setMaxRows(0);
    s->setMaxCols(kColCount);
    s->setColHeaderRows(2);
    s->setHeaderRowHeightPt(12); // 16 pixels
    s->setRowHeightPt(13.5);     // 18 pixels
    for (int c = 1; c <= 3; ++c)
        s->addHeaderSpan(1, c, 2, 1);
    s->setHeaderText(1, 1, QStringLiteral("/"));
    SetColAlign(g, 1, Spread::AlignCenter);
    SetCellColor(g, 1, -1, kLabelBack, 0);
    LayoutMeasureColumns(g);
    static const char16_t* billed[5] = {u"총 청구현황", u"일반 청구현황", u"중기 청구현황", u"장기 청구현황",
                                        u"보험대차 청구현황"};
    // These overwrite headings set by LayoutMeasureColumns and must follow it. Each is the count
    // column of its pair, 4 + m: MGeneralCnt is measure 4, so column 8. Column 6, the temporary
    // rentals, keeps its heading.
    const int cols[5] = {4, 8, 10, 12, 14};
    for (int i = 0; i < 5; ++i)
        s->setHeaderText(1, cols[i], QString::fromUtf16(billed[i]));
    s->setMaxRows(kTotalRow);
    // Row number and month number are the same thing here: ShowStatementSum writes a record to row
    // r.month, and drillDown passes the active row on as the month.
    for (int r = 1; r < kTotalRow; ++r)
        s->setText(1, r, QStringLiteral("%1월").arg(r));
    s->setText(1, kTotalRow, kTotalLabel);
    s->setPropRange(kTotalRow, 1, kColCount, Spread::Prop::BackColor, ColorFromRef(kTotalBack));
    for (int c : {2, 3, kColCount})
        HideCol(g, c);
    g->setColsFrozen(1);
}

// Expects an open connection and a grid fresh from InitSumSpread, since it writes just the months
// that have records and clears none. If the read fails, the months stay blank and the guard still
// hides the loading label.
void frmPrintMonthSum::ShowStatementSum() {
    QLabel* loading = m_frame.list.loading;
    ShowLoading(this, loading);
    const auto done = qScopeGuard([loading] { loading->hide(); });
    BusyGuard busy(this);
    QList<PrintMonthSumRecord> records;
    if (!ReadPrintMonthSum(query(), &records))
        return;
    SpreadModel* s = grid()->sheet();
    SpreadCellBatch batch(s);
    SalesFigures totals;
    for (const PrintMonthSumRecord& r : records) {
        WriteFigures(s, r.month, r.figures, r.rate());
        // Sums the exact VAT, so the totals row can differ by a few won from the sum of the VAT
        // figures shown above it.
        totals.addExact(r.figures);
    }
    // The totals row holds the sums themselves, so that an export carries numbers.
    WriteFigures(s, kTotalRow, totals, QString());
    SetStatusBarInfo(windowTitle(), records.size());
    m_frame.list.summary[0]->setText(DaySumSummary(m_frame.plMonth->text(), totals.v[MTotalAmt]));
}

void frmPrintMonthSum::BtnSerch_Click() {
    if (gBusy || !CanRead(kModule))
        return;
    InitSumSpread();
    // The second OpenDB runs only when the first fails, as one retry. The grid has been emptied by
    // then, so a failed connection leaves blank months rather than another year's figures.
    if (OpenDB() || OpenDB())
        ShowStatementSum();
    CloseDB();
}

void frmPrintMonthSum::BtnMoveMonth_Click(int index) {
    if (gBusy || index < 0 || index > 1)
        return;
    const int year = m_year + (index == 0 ? -1 : 1);
    // A statement date holds four digits of year.
    if (year < 1 || year > 9999)
        return;
    {
        // The guard must end with this block: BtnSerch_Click returns at once while gBusy is set,
        // and the new year would appear over the old figures.
        BusyGuard busy(this);
        m_year = year;
        showYear();
        m_frame.list.tabs->setTabText(0, YearTabCaption(m_year));
    }
    BtnSerch_Click();
}

void frmPrintMonthSum::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The zero timer lets the window appear before the first read. The count is tested again
    // inside, because a window hidden and shown quickly can queue two timers, and the second must
    // find the work done.
    if (m_activateCnt == 0)
        QTimer::singleShot(0, this, [this] {
            if (m_activateCnt == 0 && isVisible())
                Form_Activate();
        });
}

void frmPrintMonthSum::Form_Activate() {
    if (m_activateCnt == 0) {
        // Filling the tabs can raise currentChanged, whose search would run in the middle of this
        // one; the guard turns it away, and the figures are read once, below.
        BusyGuard busy(this);
        if (OpenDB() || OpenDB()) {
            FillBranchTabs(m_frame.list.tabs, true);
            if (CanRead(kModule))
                ShowStatementSum();
        }
        CloseDB();
    }
    ++m_activateCnt;
}

void frmPrintMonthSum::drillDown() {
    const int row = grid()->activeRow();
    if (row < 1 || row >= kTotalRow)
        return;
    QStringList ids;
    // Keeps a failed read apart from a month without orders: the message below is for the empty
    // month alone. The connection is closed before the message or the opener can hold things up.
    bool read = false;
    if (OpenDB() || OpenDB())
        read = ReadMonthStatementOrders(m_year, row, &ids);
    CloseDB();
    if (!read)
        return;
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("명세서 집계 : 해당월에 대여된 내역이 없습니다. 확인하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("대여 상세보기"));
        return;
    }
    if (Opener())
        Opener()(PrintMonthDrillTerms(ids, gAgentCd), this);
}

void frmPrintMonthSum::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        drillDown();
    else
        ReportFrameButton(this, grid(), index, kModule, kTitle, false);
}

void frmPrintMonthSum::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    CenterLoading(this, m_frame.list.loading);
}

bool frmPrintMonthSum::eventFilter(QObject* watched, QEvent* e) {
    // Returning true ends the event here, so a key that ReportWindowKey has handled does not also
    // reach the focused child.
    if (ReportWindowKey(this, e, [this] { BtnSerch_Click(); }, [this](int index) { BtnFunc_Click(index); }))
        return true;
    return QWidget::eventFilter(watched, e);
}
