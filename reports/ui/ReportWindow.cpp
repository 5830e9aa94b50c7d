/*
 * Runs a report window around the grid, statement and drill-down that a derived report supplies.
 * Buttons, radios, tab changes and keys end in the BtnSerch_Click(), BtnFunc_Click() and
 * BtnMoveMonth_Click() slots, which do nothing while gBusy is set. A search lays the grid out
 * through layOut() and then calls showFigures() between OpenDB() and CloseDB(). GridLayout puts
 * the rows into m_shown, which the grid reads in place, so placing totals and sorting change
 * m_shown and then set it as the row source again.
 */
#include "reports/ui/ReportWindow.h"

#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/grid/SpreadSort.h"
#include "core/app/WidgetTag.h"
#include "reports/DaySum.h"
#include "reports/MonthSum.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr ColorRef kLabelBack = RGB(236, 233, 216);
constexpr ColorRef kTotalBack = RGB(204, 255, 204);

// One opener per report class, keyed by its meta-object. A class without its own Q_OBJECT would
// use its base's key and so share that entry.
QHash<const QMetaObject*, ReportWindow::DrillOpener>& Openers() {
    static QHash<const QMetaObject*, ReportWindow::DrillOpener> openers;
    return openers;
}

} // namespace

ReportWindow::ReportWindow(const QString& name, const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setWindowTitle(title);
    m_frame = BuildReportFrame(this, title, [this](int index) { BtnFunc_Click(index); });
    ListFrame& f = m_frame.list;
    connect(f.btnSerch, &QPushButton::clicked, this, &ReportWindow::BtnSerch_Click);
    for (int i = 0; i < 4; ++i)
        connect(m_frame.moves[i], &QToolButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    for (QRadioButton* opt : m_frame.optType) {
        m_basis << opt;
        connect(opt, &QRadioButton::clicked, this, &ReportWindow::BtnSerch_Click);
    }
    connect(m_frame.chkRate, &QCheckBox::clicked, this, &ReportWindow::rateViewClicked);
    connect(f.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        PlaceGridInTab(m_frame.list.tabs, grid(), tab);
        // A tab chosen while the window is busy (filling its tabs, loading) searches nothing.
        BtnSerch_Click();
    });
    // The rows are held by the window: a header click orders them there.
    grid()->setSortHandler([this](int col, Qt::SortOrder order) { return sortShown(col, order); });
    // A data row drills down; the totals row under them does not.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        const int row = grid()->activeRow();
        if (row >= 1 && row < grid()->sheet()->maxRows())
            BtnFunc_Click(0);
    });
}

void ReportWindow::useYearMoves() {
    m_frame.moves[2]->hide();
    m_frame.moves[3]->hide();
    m_frame.moves[0]->setToolTip(QStringLiteral("이전 년도"));
    m_frame.moves[1]->setToolTip(QStringLiteral("다음 년도"));
    m_frame.plMonth->setMinimumWidth(100);
}

// The new radio takes the same parent as the others, so they exclude each other. Its number is the
// list's size before it is added: after the frame's three it becomes OptType_3, and checkedBasis()
// returns 3 for it.
QRadioButton* ReportWindow::addBasis(const QString& caption) {
    QRadioButton* last = m_basis.last();
    auto* opt = new QRadioButton(caption, last->parentWidget());
    opt->setObjectName(QStringLiteral("OptType_%1").arg(m_basis.size()));
    QHBoxLayout* bar = m_frame.list.filterBar;
    bar->insertWidget(bar->indexOf(last) + 1, opt);
    m_basis << opt;
    connect(opt, &QRadioButton::clicked, this, &ReportWindow::BtnSerch_Click);
    return opt;
}

QComboBox* ReportWindow::addRentKinds() {
    QRadioButton* last = m_basis.last();
    auto* kinds = new QComboBox(last->parentWidget());
    kinds->setObjectName(QStringLiteral("CbOrderType"));
    QHBoxLayout* bar = m_frame.list.filterBar;
    int at = bar->indexOf(last) + 1;
    bar->insertSpacing(at++, 12);
    bar->insertWidget(at, kinds);
    return kinds;
}

// FillBranchTabs() deletes the pages after the first, so a report that adds its own has to
// override firstActivation(), which calls it by default.
QWidget* ReportWindow::addTabPage(const QString& caption) {
    QTabWidget* tabs = m_frame.list.tabs;
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    tabs->addTab(page, caption);
    return page;
}

// The children are collected once, so a control created after this call is not watched.
void ReportWindow::watchKeys() {
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

int ReportWindow::checkedBasis(int none) const {
    for (int i = 0; i < m_basis.size(); ++i)
        if (m_basis[i]->isChecked())
            return i;
    return none;
}

BranchChoice ReportWindow::chosenBranch() const {
    return TabBranch(m_frame.list.tabs, m_frame.list.tabs->currentIndex());
}

void ReportWindow::showPeriod(const QString& caption, const QString& key) {
    m_frame.plMonth->setText(caption);
    SetTag(m_frame.plMonth, key);
}

// The key is padded to four digits: year 987 gives "0987".
void ReportWindow::showYear(int year) {
    showPeriod(YearCaption(year), QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
}

// When MoveYear() gives no year, nothing has been touched. The busy flag ends with this call, so
// the search that BtnMoveMonth_Click() starts next is not refused.
bool ReportWindow::moveYear(int index, int* year) {
    const std::optional<int> moved = MoveYear(*year, index);
    if (!moved)
        return false;
    BusyGuard busy(this);
    *year = *moved;
    showYear(*year);
    m_frame.list.tabs->setTabText(0, YearTabCaption(*year));
    return true;
}

// Ticking only hides columns 2 to RateCol - 1, leaving the label and the rate with the figures
// already read. Unticking shows them and reads again.
void ReportWindow::rateViewClicked(bool ticked) {
    if (gBusy)
        return;
    for (int c = 2; c < RateCol; ++c)
        grid()->sheet()->setColHidden(c, ticked);
    if (!ticked)
        BtnSerch_Click();
}

// GridLayout does not look at ChkRate, so a report applies the hiding again through this call.
void ReportWindow::keepRateView() {
    if (m_frame.chkRate->isChecked())
        for (int c = 2; c < RateCol; ++c)
            grid()->sheet()->setColHidden(c, true);
}

void ReportWindow::showTotal(const SalesFigures& totals) { showTotal(totals, m_frame.plMonth->text()); }

void ReportWindow::showTotal(const SalesFigures& totals, const QString& period) {
    m_frame.list.summary[0]->setText(DaySumSummary(period, totals.v[MTotalAmt]));
}

void ReportWindow::showNothingFound() {
    m_frame.list.summary[0]->setText(QStringLiteral("검색된 데이터가 없습니다.!!!"));
}

void ReportWindow::setClassDrillOpener(const QMetaObject& report, DrillOpener opener) {
    Openers()[&report] = std::move(opener);
}

void ReportWindow::refusePaymentGroupDrill() {
    MsgBox(QStringLiteral("수납방식 및 입금타입은 대여내역은 지원하지 않습니다.!!!"), MsgIcon::Critical, MsgButtons::Ok,
           QStringLiteral("대여내역"));
}

void ReportWindow::refusePaidBasisDrill() {
    MsgBox(QStringLiteral("입금월 기준 : 입금현황 발행하신 입금내역에서 확인이 가능합니다.!!!"), MsgIcon::Warning,
           MsgButtons::Ok, QStringLiteral("입금현황"));
}

// The lookup uses the window's actual class and does not fall back to a base class's opener.
// Without an entry, value() returns an empty function and nothing opens.
void ReportWindow::openDrill(const DrillCondition& terms) {
    const DrillOpener opener = Openers().value(metaObject());
    if (opener)
        opener(terms, this);
}

bool ReportWindow::maySearch() const {
    return CanRead(m_module);
}

// The second OpenDB() is a retry, made only when the first fails. If both fail, the grid stays
// laid out without figures. The busy flag is tested but not set here; a report holds it through
// Reading.
void ReportWindow::BtnSerch_Click() {
    if (gBusy || !maySearch())
        return;
    layOut();
    if (OpenDB() || OpenDB())
        showFigures();
    CloseDB();
}

// printReport() is asked only for button 4; when it returns false, the preview follows as for the
// other buttons.
void ReportWindow::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        drillDown();
    else if (index != 4 || !printReport())
        ReportFrameButton(this, grid(), index, m_module, windowTitle(), m_twoHeaderRows);
}

void ReportWindow::BtnMoveMonth_Click(int index) {
    if (gBusy || !movePeriod(index))
        return;
    BtnSerch_Click();
}

void ReportWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activateWhenShown(this);
}

// The busy flag is held throughout, so tab changes made while filling start no search. layOut() is
// not called here, so the figures go into the grid as it stands. The tabs are filled even without
// the read right.
bool ReportWindow::firstActivation() {
    BusyGuard busy(this);
    if (OpenDB() || OpenDB()) {
        FillBranchTabs(m_frame.list.tabs, m_branchesByStatus);
        if (CanRead(m_module))
            showFigures();
    }
    CloseDB();
    return true;
}

void ReportWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    CenterLoading(this, m_frame.list.loading);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* e) {
    if (ReportWindowKey(
            this, e, [this] { BtnSerch_Click(); }, [this](int index) { BtnFunc_Click(index); }))
        return true;
    return QWidget::eventFilter(watched, e);
}

// The painting state is saved before it is switched off, so a grid that was not painting stays so
// afterwards. m_drawing is read through m_grid, which must therefore be declared before it. From
// here shownRows() is null until showRows() gets rows.
ReportWindow::GridLayout::GridLayout(ReportWindow* window, int cols, double rowHeightPt)
    : m_window(window), m_grid(window->grid()), m_drawing(m_grid->updatesEnabled()) {
    SpreadGrid* grid = m_grid;
    grid->setUpdatesEnabled(false);
    InitSpread(grid);
    window->m_shown.reset();
    SpreadModel* s = grid->sheet();
    m_batch = std::make_unique<SpreadCellBatch>(s);
    s->setMaxRows(0);
    s->setMaxCols(cols);
    s->setColHeaderRows(2);
    s->setHeaderRowHeightPt(12); // 16 pixels
    s->setRowHeightPt(rowHeightPt);
    for (int c = 1; c <= 3; ++c)
        s->addHeaderSpan(1, c, 2, 1);
    SetColAlign(grid, 1, Spread::AlignCenter);
    SetCellColor(grid, 1, -1, kLabelBack, 0);
    LayoutMeasureColumns(grid);
}

// The batch ends before painting returns, so the grid is not drawn with its writes half applied.
ReportWindow::GridLayout::~GridLayout() {
    m_batch.reset();
    m_grid->setUpdatesEnabled(m_drawing);
}

SpreadModel* ReportWindow::GridLayout::sheet() const {
    return m_grid->sheet();
}

void ReportWindow::GridLayout::showRows(ReportColumns columns, std::vector<ReportRow> rows) const {
    if (rows.empty())
        return;
    // The looks go with the rows' values, so that they follow the rows when a header click sorts.
    QList<SpreadRowRule> looks;
    SpreadRowRule totals;
    totals.when = [label = ReportTotalsLabel()](const SpreadRow& row) { return row.text(1) == label; };
    totals.back = kTotalBack;
    looks << totals;
    for (const ReportRow& r : rows)
        if (r.fore.isValid() && !r.key.isEmpty() && columns.keyCol > 0)
            looks << SpreadRowRule::textIs(-1, columns.keyCol, r.key, 0, RGB(r.fore.red(), r.fore.green(), r.fore.blue()));
    ReportRow sum;
    sum.label = ReportTotalsLabel();
    sum.totals = true;
    rows.push_back(std::move(sum));
    const int n = int(rows.size());
    for (int i = 0; i < n; ++i)
        rows[size_t(i)].line = i + 1;
    m_window->m_shown = std::make_shared<ReportRows>(columns, std::move(rows));
    SpreadModel* s = m_grid->sheet();
    s->setRowSource(m_window->m_shown, n);
    s->setRowRules(looks);
}

void ReportWindow::figuresPlaced() {
    if (m_shown)
        grid()->sheet()->setRowSource(m_shown, m_shown->size());
}

// edit() counts from 0 while grid rows count from 1: with four rows shown, the totals are edit(3)
// and grid row 4.
void ReportWindow::placeTotals(const SalesFigures& totals, qint64 extra) {
    if (!m_shown || m_shown->size() == 0)
        return;
    ReportRow& sum = m_shown->edit(m_shown->size() - 1);
    sum.filled = true;
    sum.figures = totals;
    sum.extra = extra;
    figuresPlaced();
}

// Declines when the grid's row source is no longer m_shown, since the order would then be applied
// to rows it does not show. The cells carry their cell type along with the value for
// SpreadSortOrder(), and setting the source again makes the grid read the new order.
bool ReportWindow::sortShown(int col, Qt::SortOrder order) {
    SpreadModel* s = grid()->sheet();
    if (!m_shown || s->rowSource() != m_shown.get() || m_shown->size() < 2)
        return false;
    std::vector<SpreadSortCell> cells;
    cells.reserve(size_t(m_shown->size()));
    for (int r = 1; r <= m_shown->size(); ++r)
        cells.push_back({s->value(col, r), s->cellType(col, r)});
    m_shown->reorder(SpreadSortOrder(cells, order));
    s->setRowSource(m_shown, m_shown->size());
    return true;
}

ReportWindow::Reading::Reading(ReportWindow* window) : m_loading(window->m_frame.list.loading) {
    ShowLoading(window, m_loading);
    m_busy = std::make_unique<BusyGuard>(window);
}

// Reset by hand because members are destroyed after this body, which would end the flag only once
// the mark was hidden.
ReportWindow::Reading::~Reading() {
    m_busy.reset();
    m_loading->hide();
}
