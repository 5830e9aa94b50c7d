/*
 * Shows the sales of a year or of one of its months, split by one of ten groupings such as branch,
 * car or customer. A search works in two steps: InitSumGrid reads the rows of the grouping into
 * m_rows and writes their captions and keys, then SetSumData reads the figures and places them by
 * key. The second step depends on the first, because a figure whose key is not in m_rows is left
 * out. setGType chooses the grouping and already runs the first step, so the first activation
 * needs only the second.
 */
#include "reports/frmRentSum.h"

#include "core/DBConnect.h"
#include "core/InstallSettings.h"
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

const QString kModule = QStringLiteral("F0000");
const QString kTotalLabel = QStringLiteral(" -  합계  -");
constexpr ColorRef kLabelBack = RGB(236, 233, 216);
constexpr ColorRef kTotalBack = RGB(204, 255, 204);
constexpr int kGapCol = 40;
// The key sits in the last column, which the layout hides; the totals colour runs across it as
// well.
constexpr int kKeyCol = 41;
constexpr int kColCount = 41;

// The caption becomes the window title and the panel text, the heading the title of column 1.
struct GroupText {
    const char16_t* caption;
    const char16_t* heading;
};

// Indexed by the SumGroup value, so the entries must stay in the order of that enum. A grouping
// added there needs its entry at the same position here.
const GroupText kGroups[SumGroupCount] = {
    {u"영업소별 월별 매출현황", u"영업소"},   {u"차종별 월별 매출현황", u"차종"},
    {u"차량모델별 월별 매출현황", u"차량"},   {u"고객별 월별 매출현황", u"고객명"},
    {u"차량번호별 월별 매출현황", u"차량"},   {u"고객구분별 월별 매출현황", u"고객구분"},
    {u"수납방식 월별 매출현황", u"수납방식"}, {u"입금항목 월별 매출현황", u"입금항목"},
    {u"직원별 월별 매출현황", u"직원별"},     {u"조력자 월별 매출현황", u"조력자"},
};

// Maps by name, so the two enums may be numbered differently. Without a default label, a compiler
// that checks enum switches can point out a grouping that has no case; the last return serves
// values outside the enum.
CodeGroup RowsOf(SumGroup g) {
    switch (g) {
    case SumGroup::Branch: return CodeGroup::Branch;
    case SumGroup::CarClass: return CodeGroup::CarClass;
    case SumGroup::CarModel: return CodeGroup::CarModel;
    case SumGroup::Customer: return CodeGroup::Customer;
    case SumGroup::Car: return CodeGroup::Car;
    case SumGroup::Level: return CodeGroup::Level;
    case SumGroup::Method: return CodeGroup::Method;
    case SumGroup::Item: return CodeGroup::Item;
    case SumGroup::Staff: return CodeGroup::Staff;
    case SumGroup::Helper: return CodeGroup::Helper;
    }
    return CodeGroup::Branch;
}

// The page starts without a grid. There is a single grid, and PlaceGridInTab moves it when the
// current tab changes.
QWidget* MonthPage(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return page;
}

// One digit gets a space before the month sign, so that 3 and 12 take up about the same width.
QString MonthTabCaption(int month) {
    return month < 10 ? QStringLiteral("    %1 월    ").arg(month) : QStringLiteral("    %1월    ").arg(month);
}

frmRentSum::DrillOpener& Opener() {
    static frmRentSum::DrillOpener opener;
    return opener;
}

} // namespace

void frmRentSum::setDrillOpener(DrillOpener opener) { Opener() = std::move(opener); }

frmRentSum::frmRentSum(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRentSum"));
    m_frame = BuildReportFrame(this, QString::fromUtf16(kGroups[0].caption), [this](int index) { BtnFunc_Click(index); });
    ListFrame& f = m_frame.list;
    m_frame.moves[2]->hide();
    m_frame.moves[3]->hide();
    m_frame.moves[0]->setToolTip(QStringLiteral("이전 년도"));
    m_frame.moves[1]->setToolTip(QStringLiteral("다음 년도"));
    m_frame.plMonth->setMinimumWidth(100);
    for (int i = 0; i < 3; ++i)
        m_optType[i] = m_frame.optType[i];
    QHBoxLayout* bar = f.filterBar;
    QWidget* barParent = m_frame.optType[2]->parentWidget();
    int at = bar->indexOf(m_frame.optType[2]) + 1;
    // Shares the parent of the frame's basis buttons, which makes it exclusive with them. It
    // starts disabled, and setGType enables it for the staff grouping.
    m_optType[3] = new QRadioButton(QStringLiteral("입금월 기준"), barParent);
    m_optType[3]->setObjectName(QStringLiteral("OptType_3"));
    m_optType[3]->setEnabled(false);
    bar->insertWidget(at++, m_optType[3]);
    bar->insertSpacing(at++, 12);
    m_cbOrderType = new QComboBox(barParent);
    m_cbOrderType->setObjectName(QStringLiteral("CbOrderType"));
    static const struct {
        const char16_t* text;
        int data;
    } kinds[] = {{u"  - 대여구분 -", 999}, {u"임시", 4}, {u"일반", 0}, {u"중기", 2}, {u"장기", 3}, {u"보험", 1}};
    // The number stored with an entry is what query() sends, not its position: the fourth entry,
    // 중기, sends 2. The first entry stands for no choice, and its 999 is not sent.
    for (const auto& k : kinds)
        m_cbOrderType->addItem(QString::fromUtf16(k.text), k.data);
    m_cbOrderType->setCurrentIndex(0);
    bar->insertWidget(at++, m_cbOrderType);
    // Tab 0 the year, tabs 1 to 12 its months.
    f.tabs->setTabText(0, QStringLiteral("       전 체       "));
    for (int m = 1; m <= 12; ++m)
        f.tabs->addTab(MonthPage(f.tabs), MonthTabCaption(m));
    connect(f.btnSerch, &QPushButton::clicked, this, &frmRentSum::BtnSerch_Click);
    for (int i = 0; i < 2; ++i)
        connect(m_frame.moves[i], &QToolButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    for (QRadioButton* opt : m_optType)
        connect(opt, &QRadioButton::clicked, this, &frmRentSum::BtnSerch_Click);
    // The activated signal comes from a choice by the user, even of the entry already shown, and
    // not from setCurrentIndex.
    connect(m_cbOrderType, &QComboBox::activated, this, &frmRentSum::BtnSerch_Click);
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
        // A tab chosen while loading runs nothing: the first activation reads the figures once.
        BtnSerch_Click();
    });
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        const int row = grid()->activeRow();
        if (row >= 1 && row <= m_rows.size())
            BtnFunc_Click(0);
    });
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    BusyGuard busy(this);
    m_year = OfficeToday().year();
    showYear();
    // Tab numbers are month numbers, so in March this selects tab 3. The connection to
    // currentChanged is already made, so the grid moves to that page, while the guard above holds
    // back the search.
    f.tabs->setCurrentIndex(OfficeToday().month());
    setGType(0);
}

// A type outside the groupings leaves the title as it was and gives a sheet without rows. If the
// payment month was checked and the new grouping is not staff, the basis moves to the third
// button. This happens before InitSumGrid, which reads its rows by the basis.
void frmRentSum::setGType(int type) {
    BusyGuard busy(this);
    m_gType = type;
    const std::optional<SumGroup> g = group();
    // The payment month exists in the staff report alone.
    m_optType[3]->setEnabled(g == SumGroup::Staff);
    if (g != SumGroup::Staff && m_optType[3]->isChecked())
        m_optType[2]->setChecked(true);
    if (g) {
        const QString caption = QString::fromUtf16(kGroups[int(*g)].caption);
        setWindowTitle(caption);
        m_frame.list.panel1->setText(caption);
    }
    InitSumGrid();
}

std::optional<SumGroup> frmRentSum::group() const {
    if (m_gType < 0 || m_gType >= SumGroupCount)
        return std::nullopt;
    return SumGroup(m_gType);
}

void frmRentSum::showYear() {
    m_frame.plMonth->setText(YearCaption(m_year));
    SetTag(m_frame.plMonth, QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0')));
}

// The position of the checked button is the SumBasis value, and the return month is taken if none
// is checked.
SumBasis frmRentSum::basis() const {
    for (int i = 0; i < 4; ++i)
        if (m_optType[i]->isChecked())
            return SumBasis(i);
    return SumBasis::Return;
}

RentSumQuery frmRentSum::query() const {
    RentSumQuery q;
    q.group = group().value_or(SumGroup::Branch);
    q.basis = basis();
    q.year = m_year;
    // Tab 0 gives month 0, which stands for the whole year.
    q.month = m_frame.list.tabs->currentIndex();
    const int kind = m_cbOrderType->currentData().toInt();
    if (m_cbOrderType->currentIndex() > 0)
        q.rentKind = QString::number(kind);
    q.userAgentCd = gAgentCd;
    q.returnAnyDate = gInstall.returnBasisNoMonthFilter;
    return q;
}

// Opens and closes a connection of its own, so a caller must open one again afterwards. Without a
// grouping, a connection or rows, it ends with an empty sheet, no totals row and m_rows empty,
// which SetSumData and drillDown both allow for.
void frmRentSum::InitSumGrid() {
    BusyGuard busy(this);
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
    SetColAlign(g, 1, Spread::AlignCenter);
    SetCellColor(g, 1, -1, kLabelBack, 0);
    g->setColWidthChars(1, 15);
    LayoutMeasureColumns(g);
    s->addHeaderSpan(1, kGapCol, 2, 1);
    s->setHeaderText(1, kGapCol, QStringLiteral("운행시간"));
    g->setColWidthChars(kGapCol, 11);
    SetColAlign(g, kGapCol, Spread::AlignCenter);
    for (int c : {2, 3, kKeyCol})
        HideCol(g, c);
    // The row numbers (column 0) are no figure of this report.
    s->setColHidden(0, true);
    if (m_frame.chkRate->isChecked())
        for (int c = 2; c < RateCol; ++c)
            s->setColHidden(c, true);
    g->setColsFrozen(1);
    // Emptied before the returns below, so that rows of an earlier grouping or year cannot be
    // matched with this sheet.
    m_rows.clear();
    const std::optional<SumGroup> grouping = group();
    if (!grouping)
        return;
    s->setHeaderText(1, 1, QString::fromUtf16(kGroups[int(*grouping)].heading));
    CodeRowList list;
    if (OpenDB() || OpenDB()) {
        const SumBasis b = basis();
        // The rows are read for the whole year even when a month tab is chosen, so a row may stay
        // without figures in that month. The cast needs SumBasis and CodeBasis to number their
        // values alike.
        list = ReadCodeRows(RowsOf(*grouping), CodeBasis(int(b)), QDate(m_year, 1, 1), QDate(m_year, 12, 31));
    }
    CloseDB();
    m_rows = list.rows;
    if (m_rows.isEmpty())
        return;
    const int total = int(m_rows.size()) + 1;
    s->setMaxRows(total);
    // The caption and key of each row now, its figures, rate and time after the statement.
    s->reserveCells(qsizetype(total) * (MeasureCount + 4));
    // Entry r of m_rows goes to sheet row r + 1. SetSumData and drillDown count on this offset.
    for (int r = 0; r < m_rows.size(); ++r) {
        s->setText(1, r + 1, m_rows[r].caption);
        s->setText(kKeyCol, r + 1, m_rows[r].key);
    }
    s->setText(1, total, kTotalLabel);
    s->setPropRange(total, 1, kColCount, Spread::Prop::BackColor, ColorFromRef(kTotalBack));
}

// Expects an open connection and the rows of InitSumGrid for the same grouping, basis and year.
// Figures go into rows that exist already, and no row is added here.
void frmRentSum::SetSumData() {
    QLabel* loading = m_frame.list.loading;
    ShowLoading(this, loading);
    const auto done = qScopeGuard([loading] { loading->hide(); });
    BusyGuard busy(this);
    // Counted before the checks, so a run that ends without a grouping or with a failed statement
    // counts too.
    ++m_searches;
    if (!group())
        return;
    QList<RentSumRecord> records;
    if (!ReadRentSum(query(), &records))
        return;
    SpreadModel* s = grid()->sheet();
    SpreadCellBatch batch(s);
    const CodeRowIndex index(m_rows);
    SalesFigures totals;
    for (const RentSumRecord& r : records) {
        // One key can belong to several rows. A record whose key is at entries 0 and 2 is written
        // to sheet rows 1 and 3 but added to the totals once, so the totals can be less than the
        // sum of the rows shown.
        const QList<int>& rows = index.rowsOf(r.key);
        for (int row : rows) {
            WriteFigures(s, row + 1, r.figures, r.rate());
            s->setText(kGapCol, row + 1, r.gap);
        }
        // A record without a row is in no row and in no total.
        if (!rows.isEmpty())
            totals.addExact(r.figures);
    }
    SetStatusBarInfo(windowTitle(), records.size());
    // Without rows the layout made no totals row, so there is nowhere to write the sums.
    if (m_rows.isEmpty()) {
        m_frame.list.summary[0]->setText(QStringLiteral("검색된 데이터가 없습니다.!!!"));
        return;
    }
    // The totals row holds the sums themselves, so that an export carries numbers.
    WriteFigures(s, int(m_rows.size()) + 1, totals, QString());
    m_frame.list.summary[0]->setText(DaySumSummary(m_frame.plMonth->text(), totals.v[MTotalAmt]));
}

// The connection is opened here after InitSumGrid has closed its own. The order matters, as
// SetSumData looks up its keys in the m_rows that InitSumGrid has just filled.
void frmRentSum::BtnSerch_Click() {
    if (gBusy || !CanRead(kModule))
        return;
    InitSumGrid();
    if (OpenDB() || OpenDB())
        SetSumData();
    CloseDB();
}

void frmRentSum::BtnMoveMonth_Click(int index) {
    if (gBusy || index < 0 || index > 1)
        return;
    const int year = m_year + (index == 0 ? -1 : 1);
    // A date holds four digits of year.
    if (year < 1 || year > 9999)
        return;
    {
        // Held only while the year and the caption of tab 0 change, and released before the
        // search, which would otherwise return at once.
        BusyGuard busy(this);
        m_year = year;
        showYear();
        m_frame.list.tabs->setTabText(0, YearTabCaption(m_year));
    }
    BtnSerch_Click();
}

void frmRentSum::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_activateCnt == 0)
        QTimer::singleShot(0, this, [this] {
            if (m_activateCnt == 0 && isVisible())
                Form_Activate();
        });
}

void frmRentSum::Form_Activate() {
    // A counter of its own: another window's activation never runs this one's statement.
    if (m_activateCnt == 0 && !gBusy) {
        // The parentheses are needed because && binds tighter than ||. Without them a first OpenDB
        // that succeeds would skip the rights test.
        if ((OpenDB() || OpenDB()) && CanRead(kModule))
            SetSumData();
        CloseDB();
    }
    ++m_activateCnt;
}

// RentSumDrillTerms decides the outcome; this method gathers its input and acts on the answer. On
// the totals row the key is empty and the last argument true, though the count cell is still read.
// With three rows of data, rows 1 to 3 give a key and row 4 does not.
void frmRentSum::drillDown() {
    const int row = grid()->activeRow();
    const int rows = grid()->sheet()->maxRows();
    const QString key = row >= 1 && row <= m_rows.size() ? m_rows[row - 1].key : QString();
    const QString count = row >= 1 && row <= rows ? grid()->sheet()->text(FirstMeasureCol, row) : QString();
    const RentSumDrill d = RentSumDrillTerms(query(), key, count, rows == 0 || row < 1 || row > m_rows.size());
    switch (d.outcome) {
    case RentSumDrill::PaymentGroup:
        MsgBox(QStringLiteral("수납방식 및 입금타입은 대여내역은 지원하지 않습니다.!!!"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("대여내역"));
        return;
    case RentSumDrill::PaidBasis:
        MsgBox(QStringLiteral("입금월 기준 : 입금현황 발행하신 입금내역에서 확인이 가능합니다.!!!"), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("입금현황"));
        return;
    case RentSumDrill::Terms:
        // With no opener installed, valid terms are dropped without a message.
        if (Opener())
            Opener()(d.terms, this);
        return;
    case RentSumDrill::Nothing: return;
    }
}

void frmRentSum::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    // The drill-down is handled by this window, while the other buttons go to the handler shared
    // with the other reports.
    if (index == 0)
        drillDown();
    else
        ReportFrameButton(this, grid(), index, kModule, windowTitle(), false);
}

void frmRentSum::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    CenterLoading(this, m_frame.list.loading);
}

bool frmRentSum::eventFilter(QObject* watched, QEvent* e) {
    if (ReportWindowKey(this, e, [this] { BtnSerch_Click(); }, [this](int index) { BtnFunc_Click(index); }))
        return true;
    return QWidget::eventFilter(watched, e);
}
