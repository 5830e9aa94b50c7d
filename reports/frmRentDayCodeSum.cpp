/*
 * Lays out a month's sales by code and fills the grid in two passes. SetCodeSumSpread reads the
 * code rows and writes captions and keys; Sp_ShowCodeSum then reads the sums for the chosen dates,
 * basis and rent kind and places them on those rows, so the layout must come first. The first
 * showing leaves the figures to a zero timer, while a search runs both passes. m_rows follows the
 * sheet's rows and m_tabs the tab pages, which lets drillDown turn the active row and tab into
 * terms. gBusy keeps changes made by the code from starting searches.
 */
#include "reports/frmRentDayCodeSum.h"

#include "core/DBConnect.h"
#include "core/MsgBox.h"
#include "core/OfficeClock.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/SpreadModel.h"
#include "core/WidgetTag.h"
#include "reports/DaySum.h"
#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"
#include "widgets/StatusLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTotalLabel = QStringLiteral(" -  합계  -");
constexpr ColorRef kLabelBack = RGB(236, 233, 216);
constexpr ColorRef kTotalBack = RGB(204, 255, 204);

frmRentDayCodeSum::DrillOpener& Opener() {
    static frmRentDayCodeSum::DrillOpener opener;
    return opener;
}

// The rent kinds of the filter with the SgCheck each stands for; "" is every kind.
const struct {
    const char16_t* text;
    const char* kind;
} kKinds[] = {{u"  - 대여구분 -", ""}, {u"임시", "4"}, {u"일반", "0"}, {u"중기", "2"}, {u"장기", "3"}, {u"보험", "1"}};

QWidget* TabPage(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace

void frmRentDayCodeSum::setDrillOpener(DrillOpener opener) { Opener() = std::move(opener); }

frmRentDayCodeSum::frmRentDayCodeSum(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRentDayCodeSum"));
    m_frame = BuildReportFrame(this, QString(), [this](int index) { BtnFunc_Click(index); });
    ListFrame& f = m_frame.list;
    for (int i = 0; i < 3; ++i)
        m_optType[i] = m_frame.optType[i];
    QHBoxLayout* bar = f.filterBar;
    int at = bar->indexOf(m_frame.optType[2]) + 1;
    // Takes the same parent as the third button, because Qt keeps ungrouped radio buttons
    // exclusive among siblings. Under another parent two bases could be checked at once, and
    // basis() would report the first.
    m_optType[3] = new QRadioButton(QStringLiteral("입금일 기준"), m_frame.optType[2]->parentWidget());
    m_optType[3]->setObjectName(QStringLiteral("OptType_3"));
    // Stays off until SetCodeSumSpread finds the staff grouping, the one that allows this basis.
    m_optType[3]->setEnabled(false);
    bar->insertWidget(at++, m_optType[3]);
    bar->insertSpacing(at++, 12);
    m_cbOrderType = new QComboBox(m_frame.optType[2]->parentWidget());
    m_cbOrderType->setObjectName(QStringLiteral("CbOrderType"));
    bar->insertWidget(at++, m_cbOrderType);
    connect(f.btnSerch, &QPushButton::clicked, this, &frmRentDayCodeSum::BtnSerch_Click);
    for (int i = 0; i < 4; ++i)
        connect(m_frame.moves[i], &QToolButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    for (QRadioButton* opt : m_optType)
        connect(opt, &QRadioButton::clicked, this, &frmRentDayCodeSum::BtnSerch_Click);
    // Unlike the radio buttons' clicked, this signal also fires when the code changes the index,
    // hence the QSignalBlocker around the filling in Form_Load.
    connect(m_cbOrderType, &QComboBox::currentIndexChanged, this, &frmRentDayCodeSum::BtnSerch_Click);
    connect(m_frame.chkRate, &QCheckBox::clicked, this, [this](bool ticked) {
        if (gBusy)
            return;
        // Ticking leaves the caption and the rate in column 39. Unticking shows columns 2 and 3 as
        // well, which the search below hides again as it lays out the grid.
        for (int c = 2; c < RateCol; ++c)
            grid()->sheet()->setColHidden(c, ticked);
        if (!ticked)
            BtnSerch_Click();
    });
    connect(f.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        PlaceGridInTab(m_frame.list.tabs, grid(), tab);
        BtnSerch_Click();
    });
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        const int row = grid()->activeRow();
        // The last row is the totals row and opens nothing.
        if (!gBusy && row >= 1 && row < grid()->sheet()->maxRows())
            BtnFunc_Click(0);
    });
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Runs from the first showEvent, before the window is displayed. The month must be set first,
// since both the rows and the tabs are built from it.
void frmRentDayCodeSum::Form_Load() {
    BusyGuard busy(this);
    m_loaded = true;
    m_activated = false;
    m_month = OfficeToday();
    // m_month is kept on the first of the month; SetCodeSumSpread counts on that to find the last
    // day, as 1 February plus 27 days gives the 28th in a common year.
    m_month = QDate(m_month.year(), m_month.month(), 1);
    showMonth();
    {
        const QSignalBlocker quiet(m_cbOrderType);
        m_cbOrderType->clear();
        for (const auto& k : kKinds)
            m_cbOrderType->addItem(QString::fromUtf16(k.text), QString::fromLatin1(k.kind));
        m_cbOrderType->setCurrentIndex(0);
    }
    SetCodeSumSpread();
    SetDateTabs();
}

void frmRentDayCodeSum::showMonth() {
    m_frame.plMonth->setText(m_month.toString(QStringLiteral("yyyy년 MM월")));
    SetTag(m_frame.plMonth, m_month.toString(QStringLiteral("yyyy-MM")));
}

// The button's index is cast straight to CodeBasis, so the order of the buttons and the order of
// the enum must change together.
CodeBasis frmRentDayCodeSum::basis() const {
    for (int i = 0; i < 4; ++i)
        if (m_optType[i]->isChecked())
            return CodeBasis(i);
    return CodeBasis::Return;
}

CodeSumQuery frmRentDayCodeSum::query() const {
    CodeSumQuery q;
    // Branch merely fills the field when there is no grouping; Sp_ShowCodeSum returns before it
    // reads in that case.
    q.group = group().value_or(CodeGroup::Branch);
    q.basis = basis();
    const int tab = m_frame.list.tabs->currentIndex();
    // Without a matching entry in m_tabs the dates keep the query's defaults.
    if (tab >= 0 && tab < m_tabs.size()) {
        q.first = m_tabs[tab].first;
        q.last = m_tabs[tab].last;
    }
    q.kind = m_cbOrderType->currentData().toString();
    q.userAgentCd = gAgentCd;
    return q;
}

void frmRentDayCodeSum::SetDateTabs() {
    BusyGuard busy(this);
    QTabWidget* tabs = m_frame.list.tabs;
    // The grid goes back to the first page, which is kept, before the others go.
    tabs->setCurrentIndex(0);
    PlaceGridInTab(tabs, grid(), 0);
    // Deleting a page deletes its child widgets, so a grid still inside would go with it. Each
    // deletion also takes the page out of the tab widget, which is what brings the count down to
    // 1.
    while (tabs->count() > 1)
        delete tabs->widget(tabs->count() - 1);
    // Entry i describes page i. query() and drillDown index this list by the current tab, so pages
    // must be added in the same order and none left out.
    m_tabs = CodeSumTabs(m_month, m_weekly);
    if (m_tabs.isEmpty())
        return;
    tabs->setTabText(0, m_tabs[0].caption);
    for (int i = 1; i < m_tabs.size(); ++i) {
        QWidget* page = TabPage(tabs);
        SetTag(page, m_tabs[i].tag);
        tabs->addTab(page, m_tabs[i].caption);
    }
    // Selecting raises the change, whose search finds the window busy: filling never searches.
    tabs->setCurrentIndex(CodeSumTodayTab(m_month, m_weekly, OfficeToday()));
}

// Builds the headers and the rows without figures, opening and closing a connection of its own.
// Callers must therefore open the connection again before Sp_ShowCodeSum.
void frmRentDayCodeSum::SetCodeSumSpread() {
    BusyGuard busy(this);
    SpreadGrid* g = grid();
    const bool drawing = g->updatesEnabled();
    g->setUpdatesEnabled(false);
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
    g->setColWidthChars(1, 15);
    LayoutMeasureColumns(g);
    for (int c : {2, 3, RowKeyCol})
        HideCol(g, c);
    g->setColsFrozen(1);
    // Cleared before the grouping is looked at, so the early return below leaves no rows from an
    // earlier layout for drillDown to find.
    m_rows.clear();
    m_figures.clear();
    const std::optional<CodeGroup> grp = group();
    m_optType[3]->setEnabled(grp == CodeGroup::Staff);
    if (!grp) {
        // A grouping that does not exist: the headers alone, no title and no rights code.
        m_module.clear();
        setWindowTitle(QString());
        m_frame.list.panel1->setText(QString());
        return;
    }
    m_module = CodeGroupModule(*grp);
    const QString title = CodeSumTitle(*grp, m_weekly);
    setWindowTitle(title);
    m_frame.list.panel1->setText(title);
    s->setHeaderText(1, 1, CodeGroupHeading(*grp));
    const QDate last = m_month.addDays(m_month.daysInMonth() - 1);
    const bool open = OpenDB() || OpenDB();
    CodeRowList list;
    // The item grouping gets its rows even when the connection failed; other groupings are then
    // left with an empty list and a grid without rows.
    if (open || *grp == CodeGroup::Item)
        list = ReadCodeRows(*grp, basis(), m_month, last);
    CloseDB();
    m_rows = list.rows;
    const int n = list.gridRows();
    s->setMaxRows(n);
    // The caption and key of each row now, its figures and rate after the statement.
    s->reserveCells(qsizetype(n) * (MeasureCount + 3));
    // Rows 1 to n - 1 are data and row n is the totals row: with n = 4, m_rows[0] to m_rows[2]
    // fill rows 1 to 3. The cells reserved per row are the measures plus caption, rate and key.
    for (int r = 1; r < n; ++r) {
        s->setText(1, r, m_rows[r - 1].caption);
        s->setText(RowKeyCol, r, m_rows[r - 1].key);
    }
    if (n > 0) {
        s->setText(1, n, kTotalLabel);
        s->setPropRange(n, 1, RowKeyCol, Spread::Prop::BackColor, ColorFromRef(kTotalBack));
    }
}

// Expects an open connection and the rows of the current layout. It writes over the sheet without
// clearing, so a repeated search has to go through SetCodeSumSpread first.
void frmRentDayCodeSum::Sp_ShowCodeSum() {
    QLabel* loading = m_frame.list.loading;
    if (!group() || !CanRead(m_module)) {
        loading->hide();
        return;
    }
    ShowLoading(this, loading);
    const auto done = qScopeGuard([loading] { loading->hide(); });
    BusyGuard busy(this);
    QList<CodeSumRecord> records;
    if (!ReadCodeSum(query(), &records))
        return;
    // The result runs parallel to the sheet, index r standing for row r + 1. A row that is not
    // filled keeps blank figure cells, and drillDown reads that blank as nothing counted.
    m_figures = CodeSumRows(m_rows, records);
    SpreadModel* s = grid()->sheet();
    SpreadCellBatch batch(s);
    for (int r = 0; r < m_figures.size(); ++r)
        if (m_figures[r].filled)
            WriteFigures(s, r + 1, m_figures[r].figures, m_figures[r].rate());
    SetStatusBarInfo(windowTitle(), records.size());
    const int n = s->maxRows();
    // With no rows there is no totals row either, so row n would be row 0; the summary line
    // carries the message instead.
    if (n < 1) {
        m_frame.list.summary[0]->setText(QStringLiteral("검색된 데이터가 없습니다.!!!"));
        return;
    }
    // The totals row holds the sums of the rows themselves, so that an export carries numbers.
    const SalesFigures totals = CodeSumTotals(m_figures);
    WriteFigures(s, n, totals, QString());
    m_frame.list.summary[0]->setText(DaySumSummary(m_frame.plMonth->text(), totals.v[MTotalAmt]));
}

void frmRentDayCodeSum::BtnSerch_Click() {
    // m_loaded turns away signals that arrive before Form_Load has set a month and filled the
    // filter.
    if (gBusy || !m_loaded)
        return;
    // A missing grouping passes this test on purpose of the layout: SetCodeSumSpread then shows
    // the headers alone, and Sp_ShowCodeSum stops before reading.
    if (group() && !CanRead(m_module))
        return;
    SetCodeSumSpread();
    if (OpenDB() || OpenDB())
        Sp_ShowCodeSum();
    CloseDB();
}

void frmRentDayCodeSum::BtnMoveMonth_Click(int index) {
    if (gBusy)
        return;
    const std::optional<QDate> moved = MovePeriod(DaySumKind::Daily, m_month, index);
    // An empty result means there is no period to move to; the month, tabs and figures stay as
    // they are.
    if (!moved)
        return;
    {
        BusyGuard busy(this);
        m_month = *moved;
        showMonth();
        // The tabs are rebuilt from the new month under the guard. The first tab's text is set
        // afterwards, because SetDateTabs writes its own caption there, and it copies the month
        // label that showMonth has just updated.
        SetDateTabs();
        m_frame.list.tabs->setTabText(0, QStringLiteral("    ") + m_frame.plMonth->text());
    }
    BtnSerch_Click();
}

void frmRentDayCodeSum::showEvent(QShowEvent* e) {
    if (!m_loaded)
        Form_Load();
    QWidget::showEvent(e);
    if (!m_activated)
        QTimer::singleShot(0, this, [this] {
            // Tested again when the timer fires: the window may have been hidden meanwhile, or an
            // earlier timer may have done the work.
            if (!m_activated && isVisible())
                Form_Activate();
        });
}

void frmRentDayCodeSum::Form_Activate() {
    // A flag of its own: other windows' activations never count here.
    if (m_activated)
        return;
    // Set before the read, so a failed connection is not tried again at the next showing; the user
    // searches instead.
    m_activated = true;
    BusyGuard busy(this);
    if (OpenDB() || OpenDB())
        Sp_ShowCodeSum();
    CloseDB();
}

void frmRentDayCodeSum::drillDown() {
    const std::optional<CodeGroup> grp = group();
    if (!grp || !CanRead(m_module))
        return;
    SpreadModel* s = grid()->sheet();
    const int row = grid()->activeRow();
    // Rejects an empty grid, the header, the totals row and any row beyond m_rows, which keeps the
    // index row - 1 below in range.
    if (s->maxRows() < 1 || row < 1 || row >= s->maxRows() || row > m_rows.size())
        return;
    // Column 4, the total count, is blank unless the statement placed figures on this row, so a
    // written zero still counts as figures.
    const bool counted = !s->text(FirstMeasureCol, row).trimmed().isEmpty();
    const int tab = m_frame.list.tabs->currentIndex();
    // value() gives a default entry when the tab has none, where operator[] would require a valid
    // index.
    const CodeSumDrill drill = CodeSumDrillFor(*grp, basis(), gAgentCd, m_month, tab, m_tabs.value(tab),
                                               m_rows[row - 1], counted);
    switch (drill.what) {
    case CodeSumDrill::Nothing: return;
    case CodeSumDrill::PaymentGrouping:
        MsgBox(QStringLiteral("수납방식 및 입금타입은 대여내역은 지원하지 않습니다.!!!"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("대여내역"));
        return;
    case CodeSumDrill::PaidBasis:
        MsgBox(QStringLiteral("입금월 기준 : 입금현황 발행하신 입금내역에서 확인이 가능합니다.!!!"), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("입금현황"));
        return;
    case CodeSumDrill::Open:
        // Until an opener is installed the std::function is empty, and calling it would throw.
        if (Opener())
            Opener()(drill.terms, this);
        return;
    }
}

void frmRentDayCodeSum::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        drillDown();
    else
        ReportFrameButton(this, grid(), index, m_module, windowTitle(), false);
}

void frmRentDayCodeSum::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    CenterLoading(this, m_frame.list.loading);
}

bool frmRentDayCodeSum::eventFilter(QObject* watched, QEvent* e) {
    // A key handled for the window stops here; other events go on to the watched widget.
    if (ReportWindowKey(this, e, [this] { BtnSerch_Click(); }, [this](int index) { BtnFunc_Click(index); }))
        return true;
    return QWidget::eventFilter(watched, e);
}
