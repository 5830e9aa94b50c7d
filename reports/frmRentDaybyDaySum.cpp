/*
 * Shows the sales of one period as a sheet with a row per day, week, hour or weekday and the
 * totals in the last row. setPType fixes the kind and lays out labels without figures, the first
 * activation fills the branch tabs and reads, and a search lays the grid out again before it
 * reads. Labels, m_rows and the drill-down are matched by row number alone, so kind and period
 * must stay the same between SetDaySumSpread and Sp_ShowDaySum.
 */
#include "reports/frmRentDaybyDaySum.h"

#include "core/DBConnect.h"
#include "core/OfficeClock.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/SpreadModel.h"
#include "core/WidgetTag.h"
#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"
#include "widgets/StatusLine.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kModule = QStringLiteral("F0000");
const QString kTotalLabel = QStringLiteral(" -  합계  -");
constexpr ColorRef kLabelBack = RGB(236, 233, 216);
constexpr ColorRef kTotalBack = RGB(204, 255, 204);

// One opener serves the windows of this class and is made on first use. It starts empty, which
// drillDown tests before it calls it.
frmRentDaybyDaySum::DrillOpener& Opener() {
    static frmRentDaybyDaySum::DrillOpener opener;
    return opener;
}

} // namespace

void frmRentDaybyDaySum::setDrillOpener(DrillOpener opener) { Opener() = std::move(opener); }

frmRentDaybyDaySum::frmRentDaybyDaySum(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRentDaybyDaySum"));
    m_frame = BuildReportFrame(this, DaySumTitle(m_kind), [this](int index) { BtnFunc_Click(index); });
    ListFrame& f = m_frame.list;
    connect(f.btnSerch, &QPushButton::clicked, this, &frmRentDaybyDaySum::BtnSerch_Click);
    for (int i = 0; i < 4; ++i)
        connect(m_frame.moves[i], &QToolButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    for (QRadioButton* opt : m_frame.optType)
        connect(opt, &QRadioButton::clicked, this, &frmRentDaybyDaySum::BtnSerch_Click);
    // Unticking also uncovers columns 2 and 3, which the layout keeps hidden. The search that
    // follows lays the grid out again and hides them.
    connect(m_frame.chkRate, &QCheckBox::clicked, this, [this](bool ticked) {
        if (gBusy)
            return;
        for (int c = 2; c < RateCol; ++c)
            grid()->sheet()->setColHidden(c, ticked);
        if (!ticked)
            BtnSerch_Click();
    });
    connect(f.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        PlaceGridInTab(m_frame.list.tabs, grid(), tab);
        BtnSerch_Click();
    });
    // The last row holds the totals and opens nothing: with 32 rows, a double click works on rows
    // 1 to 31.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        const int row = grid()->activeRow();
        if (row >= 1 && row < grid()->sheet()->maxRows())
            BtnFunc_Click(0);
    });
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    setPType(0);
}

// A type outside 0 to 3 falls back to Daily, so 7 gives the daily report. The period goes back to
// today and no figures are read here. The hourly kind disables the first basis button and selects
// the third, even if the second was chosen.
void frmRentDaybyDaySum::setPType(int type) {
    BusyGuard busy(this);
    m_kind = type >= 0 && type <= 3 ? DaySumKind(type) : DaySumKind::Daily;
    setWindowTitle(DaySumTitle(m_kind));
    m_frame.list.panel1->setText(DaySumTitle(m_kind));
    const bool hourly = m_kind == DaySumKind::Hourly;
    m_frame.optType[0]->setEnabled(!hourly);
    if (hourly)
        m_frame.optType[2]->setChecked(true);
    m_period = OfficeToday();
    showPeriod();
    SetDaySumSpread();
}

// Must follow a change of m_kind or m_period, because the tab caption and the summary line take
// their text from plMonth.
void frmRentDaybyDaySum::showPeriod() {
    m_frame.plMonth->setText(PeriodCaption(m_kind, m_period));
    SetTag(m_frame.plMonth, PeriodKey(m_kind, m_period));
}

DaySumQuery frmRentDaybyDaySum::query() const {
    DaySumQuery q;
    q.kind = m_kind;
    q.period = m_period;
    for (int i = 0; i < 3; ++i)
        if (m_frame.optType[i]->isChecked())
            q.basis = DateBasis(i);
    q.tab = TabBranch(m_frame.list.tabs, m_frame.list.tabs->currentIndex());
    q.userAgentCd = gAgentCd;
    return q;
}

void frmRentDaybyDaySum::SetDaySumSpread() {
    SpreadGrid* g = grid();
    const bool drawing = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    // Declared before the batch and so destroyed after it: the batch of cell changes ends first
    // and painting comes back last. The former state is restored, so a caller that had painting
    // off keeps it off.
    const auto redraw = qScopeGuard([g, drawing] { g->setUpdatesEnabled(drawing); });
    InitSpread(g);
    SpreadModel* s = g->sheet();
    SpreadCellBatch batch(s);
    s->setMaxRows(0);
    s->setMaxCols(RowKeyCol);
    s->setColHeaderRows(2);
    s->setHeaderRowHeightPt(12); // 16 pixels
    s->setRowHeightPt(15);       // 20 pixels
    for (int c = 1; c <= 3; ++c)
        s->addHeaderSpan(1, c, 2, 1);
    SetColAlign(g, 1, Spread::AlignCenter);
    SetCellColor(g, 1, -1, kLabelBack, 0);
    g->setColWidthChars(1, m_kind == DaySumKind::Weekly ? 24 : 9);
    LayoutMeasureColumns(g);
    const QList<DaySumLine> lines = DaySumLines(m_kind, m_period);
    // One row more than the lines, for the totals. Seven lines give n = 8: rows 1 to 7 take
    // lines[0] to lines[6] and row 8 the sums.
    const int n = int(lines.size()) + 1;
    s->setMaxRows(n);
    for (int r = 1; r < n; ++r) {
        const DaySumLine& line = lines[r - 1];
        s->setText(1, r, line.label);
        s->setText(RowKeyCol, r, line.key);
        if (line.fore.isValid())
            s->setPropRange(r, 1, RowKeyCol, Spread::Prop::ForeColor, line.fore);
    }
    s->setText(1, n, kTotalLabel);
    s->setPropRange(n, 1, RowKeyCol, Spread::Prop::BackColor, ColorFromRef(kTotalBack));
    for (int c : {2, 3, RowKeyCol})
        HideCol(g, c);
    g->setColsFrozen(1);
    // Until figures are read again, drillDown finds no filled row.
    m_rows.clear();
}

void frmRentDaybyDaySum::Sp_ShowDaySum() {
    QLabel* loading = m_frame.list.loading;
    ShowLoading(this, loading);
    const auto done = qScopeGuard([loading] { loading->hide(); });
    BusyGuard busy(this);
    QList<DaySumRecord> records;
    // A failed read leaves the labels without figures, and m_rows as the layout emptied it.
    if (!ReadDaySum(query(), &records))
        return;
    // The rows must come in the order of DaySumLines, because figures are written by row number
    // beside labels that are already there.
    m_rows = DaySumRows(m_kind, m_period, records);
    SpreadModel* s = grid()->sheet();
    SpreadCellBatch batch(s);
    const int n = int(m_rows.size()) + 1;
    for (int r = 1; r < n; ++r)
        if (m_rows[r - 1].filled)
            WriteFigures(s, r, m_rows[r - 1].figures, m_rows[r - 1].rate());
    // The totals row holds the sums themselves, so that an export carries numbers.
    const SalesFigures totals = DaySumTotals(m_rows);
    WriteFigures(s, n, totals, QString());
    SetStatusBarInfo(windowTitle(), records.size());
    m_frame.list.summary[0]->setText(DaySumSummary(m_frame.plMonth->text(), totals.v[MTotalAmt]));
}

void frmRentDaybyDaySum::BtnSerch_Click() {
    if (gBusy || !CanRead(kModule))
        return;
    SetDaySumSpread();
    // The second OpenDB is a retry and runs only when the first returns false.
    if (OpenDB() || OpenDB())
        Sp_ShowDaySum();
    CloseDB();
}

void frmRentDaybyDaySum::BtnMoveMonth_Click(int index) {
    if (gBusy)
        return;
    const std::optional<QDate> moved = MovePeriod(m_kind, m_period, index);
    if (!moved)
        return;
    {
        // The guard ends with this block. If it lasted longer, BtnSerch_Click would find gBusy set
        // and return without reading the new period.
        BusyGuard busy(this);
        m_period = *moved;
        showPeriod();
        m_frame.list.tabs->setTabText(0, QStringLiteral("    ") + m_frame.plMonth->text() + QStringLiteral("    "));
    }
    BtnSerch_Click();
}

void frmRentDaybyDaySum::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_activateCnt == 0)
        QTimer::singleShot(0, this, [this] {
            if (m_activateCnt == 0 && isVisible())
                Form_Activate();
        });
}

void frmRentDaybyDaySum::Form_Activate() {
    // A counter of its own: another window's activation never rebuilds these tabs.
    if (m_activateCnt == 0) {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB()) {
            FillBranchTabs(m_frame.list.tabs);
            if (CanRead(kModule))
                Sp_ShowDaySum();
        }
        CloseDB();
    }
    ++m_activateCnt;
}

void frmRentDaybyDaySum::drillDown() {
    if (!CanRead(kModule))
        return;
    const int row = grid()->activeRow();
    // Sheet row r is m_rows[r - 1]. The totals row lies one past the end of m_rows, so it counts
    // as not filled.
    const bool filled = row >= 1 && row <= m_rows.size() && m_rows[row - 1].filled;
    const DrillCondition terms = DaySumDrillTerms(m_kind, query().basis, query().tab, gAgentCd, m_period, row, filled);
    if (terms.isEmpty() || !Opener())
        return;
    Opener()(terms, this);
}

void frmRentDaybyDaySum::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        drillDown();
    else
        ReportFrameButton(this, grid(), index, kModule, windowTitle(), true);
}

void frmRentDaybyDaySum::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    CenterLoading(this, m_frame.list.loading);
}

bool frmRentDaybyDaySum::eventFilter(QObject* watched, QEvent* e) {
    if (ReportWindowKey(this, e, [this] { BtnSerch_Click(); }, [this](int index) { BtnFunc_Click(index); }))
        return true;
    return QWidget::eventFilter(watched, e);
}
