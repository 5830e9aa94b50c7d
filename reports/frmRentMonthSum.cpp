/*
 * Shows one year of sales in a fixed sheet: rows 1 to 12 are the months and row 13 the totals. The
 * constructor lays out the current year without figures, and the first activation fills the branch
 * tabs and reads them. A search, a change of year, basis or tab goes through BtnSerch_Click, which
 * lays the grid out again and then reads. The layout comes first because the headings depend on
 * the basis and because it empties m_records, which the drill-down relies on.
 */
#include "reports/frmRentMonthSum.h"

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
const QString kTitle = QStringLiteral("월별 매출현황");
const QString kTotalLabel = QStringLiteral(" -  합계  -");
constexpr ColorRef kLabelBack = RGB(236, 233, 216);
constexpr ColorRef kTotalBack = RGB(204, 255, 204);
constexpr int kGapCol = 40;
constexpr int kColCount = 41;
// Follows the twelve months, so a month's number is also its sheet row.
constexpr int kTotalRow = 13;

frmRentMonthSum::DrillOpener& Opener() {
    static frmRentMonthSum::DrillOpener opener;
    return opener;
}

} // namespace

void frmRentMonthSum::setDrillOpener(DrillOpener opener) { Opener() = std::move(opener); }

frmRentMonthSum::frmRentMonthSum(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRentMonthSum"));
    setWindowTitle(kTitle);
    m_frame = BuildReportFrame(this, kTitle, [this](int index) { BtnFunc_Click(index); });
    ListFrame& f = m_frame.list;
    // A year back and on; the far moves are the period reports'.
    m_frame.moves[2]->hide();
    m_frame.moves[3]->hide();
    m_frame.moves[0]->setToolTip(QStringLiteral("이전 년도"));
    m_frame.moves[1]->setToolTip(QStringLiteral("다음 년도"));
    m_frame.plMonth->setMinimumWidth(100);
    for (int i = 0; i < 3; ++i)
        m_optType[i] = m_frame.optType[i];
    QHBoxLayout* bar = f.filterBar;
    // The added buttons go directly behind the third basis button of the shared frame, and the
    // index moves on with each insertion.
    int at = bar->indexOf(m_frame.optType[2]) + 1;
    static const char16_t* more[2] = {u"청구월 기준", u"입금월 기준"};
    for (int i = 3; i < 5; ++i) {
        // The parent is that of the frame's own basis buttons. Radio buttons are exclusive among
        // siblings by default, so with another parent a basis here could be checked together with
        // one of the first three.
        m_optType[i] = new QRadioButton(QString::fromUtf16(more[i - 3]), m_frame.optType[2]->parentWidget());
        m_optType[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        bar->insertWidget(at++, m_optType[i]);
    }
    connect(f.btnSerch, &QPushButton::clicked, this, &frmRentMonthSum::BtnSerch_Click);
    for (int i = 0; i < 2; ++i)
        connect(m_frame.moves[i], &QToolButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    // The clicked signal comes from the user and not from setChecked, so selecting a basis in code
    // starts no search.
    for (QRadioButton* opt : m_optType)
        connect(opt, &QRadioButton::clicked, this, &frmRentMonthSum::BtnSerch_Click);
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
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        const int row = grid()->activeRow();
        if (row >= 1 && row < kTotalRow)
            BtnFunc_Click(0);
    });
    // Has to come after the added radio buttons: findChildren returns only widgets that exist by
    // now, and one created later would not pass its keys through eventFilter.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    BusyGuard busy(this);
    m_year = OfficeToday().year();
    showYear();
    SetMonthSumSpread();
}

// The tag holds the year padded to four digits, so 987 becomes 0987. The caption set here is also
// the text that the summary line shows.
void frmRentMonthSum::showYear() {
    m_frame.plMonth->setText(YearCaption(m_year));
    SetTag(m_frame.plMonth, QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0')));
}

// The position of the checked button is the MonthBasis value, so m_optType must keep the order of
// that enum. With no button checked the return month counts.
MonthBasis frmRentMonthSum::basis() const {
    for (int i = 0; i < 5; ++i)
        if (m_optType[i]->isChecked())
            return MonthBasis(i);
    return MonthBasis::Return;
}

MonthSumQuery frmRentMonthSum::query() const {
    MonthSumQuery q;
    q.basis = basis();
    q.year = m_year;
    q.tab = TabBranch(m_frame.list.tabs, m_frame.list.tabs->currentIndex());
    q.userAgentCd = gAgentCd;
    return q;
}

void frmRentMonthSum::SetMonthSumSpread() {
    SpreadGrid* g = grid();
    const bool drawing = g->updatesEnabled();
    g->setUpdatesEnabled(false);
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
    // Runs after LayoutMeasureColumns, since it replaces the group headings in the upper of the
    // two header rows. Going back to another basis needs a new layout to bring the usual headings
    // back.
    if (basis() == MonthBasis::Statement) {
        static const char16_t* billed[5] = {u"총 청구현황", u"일반 청구현황", u"중기 청구현황", u"장기 청구현황",
                                            u"보험대차 청구현황"};
        const int cols[5] = {4, 8, 10, 12, 14};
        for (int i = 0; i < 5; ++i)
            s->setHeaderText(1, cols[i], QString::fromUtf16(billed[i]));
    }
    s->addHeaderSpan(1, kGapCol, 2, 1);
    s->setHeaderText(1, kGapCol, QStringLiteral("운행시간"));
    g->setColWidthChars(kGapCol, 11);
    SetColAlign(g, kGapCol, Spread::AlignCenter);
    s->setMaxRows(kTotalRow);
    for (int r = 1; r < kTotalRow; ++r)
        s->setText(1, r, QStringLiteral("%1월").arg(r));
    s->setText(1, kTotalRow, kTotalLabel);
    s->setPropRange(kTotalRow, 1, kColCount, Spread::Prop::BackColor, ColorFromRef(kTotalBack));
    for (int c : {2, 3, kColCount})
        HideCol(g, c);
    // The utilisation view stays as ticked.
    if (m_frame.chkRate->isChecked())
        for (int c = 2; c < RateCol; ++c)
            s->setColHidden(c, true);
    g->setColsFrozen(1);
    m_records.clear();
}

// Expects an open connection and a sheet laid out for the current basis. If the statement fails,
// the month labels stay without figures and m_records stays as the layout left it.
void frmRentMonthSum::Sp_ShowMonthSum() {
    QLabel* loading = m_frame.list.loading;
    ShowLoading(this, loading);
    const auto done = qScopeGuard([loading] { loading->hide(); });
    BusyGuard busy(this);
    QList<MonthSumRecord> records;
    if (!ReadMonthSum(query(), &records))
        return;
    m_records = records;
    SpreadModel* s = grid()->sheet();
    SpreadCellBatch batch(s);
    for (const MonthSumRecord& r : records) {
        // The month is used directly as the row, so March goes to row 3. It must lie in 1 to 12,
        // as 13 would land on the totals. Months without a record stay blank.
        WriteFigures(s, r.month, r.figures, r.rate());
        s->setText(kGapCol, r.month, r.gap);
    }
    // The totals row holds the sums themselves, so that an export carries numbers.
    const SalesFigures totals = MonthSumTotals(records);
    WriteFigures(s, kTotalRow, totals, QString());
    SetStatusBarInfo(windowTitle(), records.size());
    m_frame.list.summary[0]->setText(DaySumSummary(m_frame.plMonth->text(), totals.v[MTotalAmt]));
}

void frmRentMonthSum::BtnSerch_Click() {
    if (gBusy || !CanRead(kModule))
        return;
    SetMonthSumSpread();
    if (OpenDB() || OpenDB())
        Sp_ShowMonthSum();
    CloseDB();
}

void frmRentMonthSum::BtnMoveMonth_Click(int index) {
    if (gBusy || index < 0 || index > 1)
        return;
    const int year = m_year + (index == 0 ? -1 : 1);
    // Keeps the year within the four digits that showYear pads to. At 9999 a step forward does
    // nothing, and at 1 a step back does nothing.
    if (year < 1 || year > 9999)
        return;
    {
        BusyGuard busy(this);
        m_year = year;
        showYear();
        m_frame.list.tabs->setTabText(0, YearTabCaption(m_year));
    }
    BtnSerch_Click();
}

// The zero timer puts the first read off until control is back in the event loop. The counter is
// tested again there, because the window can be shown twice before the timer fires, and a window
// hidden meanwhile waits for its next show. With this as context, the call is dropped if the
// window is destroyed.
void frmRentMonthSum::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_activateCnt == 0)
        QTimer::singleShot(0, this, [this] {
            if (m_activateCnt == 0 && isVisible())
                Form_Activate();
        });
}

void frmRentMonthSum::Form_Activate() {
    // A counter of its own: another window's activation never rebuilds these tabs.
    if (m_activateCnt == 0) {
        // Filling the tabs can change the current one, and the handler for that would start a
        // search of its own. While gBusy is set, BtnSerch_Click returns at once.
        BusyGuard busy(this);
        if (OpenDB() || OpenDB()) {
            FillBranchTabs(m_frame.list.tabs, true);
            if (CanRead(kModule))
                Sp_ShowMonthSum();
        }
        CloseDB();
    }
    ++m_activateCnt;
}

// The statement and payment bases end in a message before terms are built. Only the first three
// bases are left by then, which is what makes the cast from MonthBasis to DateBasis further down
// valid.
void frmRentMonthSum::drillDown() {
    const MonthBasis b = basis();
    if (b == MonthBasis::Statement) {
        MsgBox(QStringLiteral("청구월 기준 : 청구현황은 발행하신 거래명세서 관리에서 확인이 가능합니다.!!!"),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("청구현황"));
        return;
    }
    if (b == MonthBasis::Payment) {
        MsgBox(QStringLiteral("입금월 기준 : 입금현황 발행하신 입금내역에서 확인이 가능합니다.!!!"), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("입금현황"));
        return;
    }
    const int row = grid()->activeRow();
    bool filled = false;
    for (const MonthSumRecord& r : m_records)
        filled = filled || r.month == row;
    // A month counts as filled only if a record was read for it and its first measure cell is not
    // blank. Row 13 matches no month, so the totals open nothing.
    filled = filled && !grid()->sheet()->text(FirstMeasureCol, row).trimmed().isEmpty();
    const DrillCondition terms = MonthSumDrillTerms(DateBasis(int(b)), query().tab, gAgentCd, m_year, row, filled);
    if (terms.isEmpty() || !Opener())
        return;
    Opener()(terms, this);
}

void frmRentMonthSum::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        drillDown();
    else
        ReportFrameButton(this, grid(), index, kModule, windowTitle(), false);
}

void frmRentMonthSum::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    CenterLoading(this, m_frame.list.loading);
}

// Sees the events of the window and of the child widgets that were there at construction, so the
// keys work wherever the focus is. The keys run the same slots as the buttons and so pass the same
// gBusy tests. Returning true keeps the event from its widget.
bool frmRentMonthSum::eventFilter(QObject* watched, QEvent* e) {
    if (ReportWindowKey(this, e, [this] { BtnSerch_Click(); }, [this](int index) { BtnFunc_Click(index); }))
        return true;
    return QWidget::eventFilter(watched, e);
}
