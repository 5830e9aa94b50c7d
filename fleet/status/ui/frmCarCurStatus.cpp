/*
 * Shows the fleet as one row per group with its vehicle counts, a running rate and a total row, in
 * a single grid that moves between two tabs. m_type, the tab index, picks the grouping, titles and
 * first header. InitFleetStatusGrid builds the headers and the rows in m_rows; ShowFleetStatus
 * then adds counts to those same rows and writes them out, so it must follow a build for the same
 * m_type. Switching tabs or searching repeats both steps, while the first activation only fills
 * the rows already built. gBusy keeps clicks, searches and tab changes from starting work inside a
 * running pass.
 */
#include "fleet/status/ui/frmCarCurStatus.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kModule = QStringLiteral("A0001");
const QString kTotalLabel = QStringLiteral("            -  합계  -");
const QString kTabs[2] = {QStringLiteral("       영업소현황      "), QStringLiteral("       차량별현황      ")};
const QString kTitles[2] = {QStringLiteral("영업소별 차량현황"), QStringLiteral("차량별 차량현황")};

enum Btn { BtnExcel = 3, BtnPrint = 4, BtnClose = 5 };
constexpr int LabelCol = 1;
constexpr int FirstCountCol = 3; // the counted columns 3 to 16
constexpr int RateCol = 17;
// The row's key sits in the last column, which is hidden. The same constant sets the sheet's
// column count, so a column added behind it needs setMaxCols changed too.
constexpr int KeyCol = 18;

constexpr ColorRef TotalRowColor = RGB(204, 255, 204);

} // namespace

frmCarCurStatus::frmCarCurStatus(QWidget* parent) : StatusWindow(parent) {
    setObjectName(QStringLiteral("frmCarCurStatus"));
    m_frame = BuildListFrame(this, kTitles[0],
                             {{BtnExcel, QStringLiteral("엑셀(F6)")},
                              {BtnPrint, QStringLiteral("인쇄(F7)")},
                              {BtnClose, QStringLiteral("닫기(E)")}},
                             [this](int index) { BtnFunc_Click(index); }, 7);
    // The tabs are the only choice: no search bar.
    if (QWidget* bar = findChild<QWidget*>(QStringLiteral("PLSerchBar")))
        bar->hide();
    for (QLabel* l : m_frame.summary) {
        QFont f(QStringLiteral("굴림체"));
        f.setPointSize(l->font().pointSize());
        l->setFont(f);
    }
    m_frame.loading->setAttribute(Qt::WA_OpaquePaintEvent);

    // Form_Load
    BusyGuard busy(this);
    // The pages go in before currentChanged is connected, because a tab widget already signals
    // when its first page becomes current.
    for (const QString& caption : kTabs)
        addTabPage(caption);
    PlaceGridInTab(m_frame.tabs, m_frame.grid, 0);
    InitFleetStatusGrid();
    connect(m_frame.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // The grid moves even while the screen is busy, otherwise the page now in front would
        // stand empty.
        PlaceGridInTab(m_frame.tabs, m_frame.grid, tab);
        if (gBusy)
            return;
        setWindowTitle(m_frame.tabs->tabText(tab).remove(QLatin1Char(' ')));
        // Must be set before either call below, since both read it to choose the rows.
        m_type = tab;
        // Before the first activation the activation counts the sheet.
        if (activateCount() > 0)
            BtnSerch_Click();
        else
            InitFleetStatusGrid();
    });
    // A double click asks for a button that has no action here.
    connect(m_frame.grid, &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(1); });
    // A key press goes to the widget that has the focus, so the filter sits on every child as
    // well. Only children that exist at this point get it; a widget created later needs its own.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Selects the grouping from code: 1 stays 1, and any other value becomes 0. The tab's signal is
// blocked so that its handler starts no search, which is why the grid is moved by hand here. The
// rebuilt rows have no counts until the next fill.
void frmCarCurStatus::setGType(int type) {
    type = type == 1 ? 1 : 0;
    if (type == m_type)
        return;
    m_type = type;
    {
        const QSignalBlocker quiet(m_frame.tabs);
        m_frame.tabs->setCurrentIndex(type);
        PlaceGridInTab(m_frame.tabs, m_frame.grid, type);
    }
    if (!gBusy)
        InitFleetStatusGrid();
}

void frmCarCurStatus::InitFleetStatusGrid() {
    BusyGuard busy(this);
    SpreadGrid* g = m_frame.grid;
    const auto paused = pausePainting(g);
    InitSpread(g);
    SpreadModel* s = g->sheet();
    SpreadCellBatch batch(s);
    s->setMaxRows(0);
    s->setMaxCols(KeyCol);
    s->setColHeaderRows(2);
    s->setHeaderRowHeightPt(13.5); // 18 pixels
    s->setRowHeightPt(15);         // 20 pixels

    struct Head {
        int col;
        const char16_t* text;
        double width;
    };
    static const Head heads[] = {
        {3, u"전체차량", 8}, {4, u"운행중", 7}, {5, u"미운행", 7}, {12, u"수리중", 6}, {13, u"검사중", 6},
        {14, u"폐차", 6},    {15, u"매각", 6},  {16, u"대기", 6},  {17, u"운행률", 8}};
    // These columns have one caption across both header rows. Columns 6 to 11 are left out because
    // they share a caption in the first row and carry their own in the second.
    for (int c : {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18})
        s->addHeaderSpan(1, c, 2, 1);
    for (const Head& h : heads) {
        s->setHeaderText(1, h.col, QString::fromUtf16(h.text));
        g->setColWidthChars(h.col, h.width);
    }
    s->addHeaderSpan(1, 6, 1, 6);
    s->setHeaderText(1, 6, QStringLiteral("운행 현황"));
    const QString kinds[6] = {QStringLiteral("임시"), QStringLiteral("일반"), QStringLiteral("중기"),
                              QStringLiteral("장기"), QStringLiteral("보험"), QStringLiteral("합계")};
    for (int i = 0; i < 6; ++i) {
        s->setHeaderText(2, 6 + i, kinds[i]);
        g->setColWidthChars(6 + i, i == 5 ? 7 : 6);
    }
    g->setColWidthChars(LabelCol, 20);
    // Row -1 addresses the whole column. The sheet has no rows yet, so the formats are set by
    // column and not row by row.
    SetCellColor(g, LabelCol, -1, RGB(247, 252, 241), 0);
    for (int c = FirstCountCol; c <= 16; ++c)
        SetColNum(g, c);
    for (int c : {3, 4, 5}) {
        s->setRow(-1);
        s->setCol(c);
        s->setProp(Spread::Prop::FontBold, true);
    }
    SetCellColor(g, 4, -1, 0, RGB(0, 0, 255));
    SetCellColor(g, 5, -1, 0, RGB(255, 0, 0));
    SetCellColor(g, 11, -1, 0, RGB(0, 0, 255));
    for (int c = 12; c <= 15; ++c)
        SetCellColor(g, c, -1, RGB(243, 245, 246), 0);
    SetCellColor(g, 16, -1, RGB(232, 236, 243), 0);
    SetCellColor(g, RateCol, -1, RGB(236, 233, 216), 0);
    s->setRow(-1);
    s->setCol(RateCol);
    s->setProp(Spread::Prop::HAlign, Spread::AlignCenter);
    s->setProp(Spread::Prop::VAlign, Spread::AlignVCenter);

    setWindowTitle(kTitles[m_type]);
    m_frame.panel1->setText(kTitles[m_type]);
    s->setHeaderText(1, LabelCol, m_type == 0 ? QStringLiteral("영업소") : QStringLiteral("차량"));

    m_rows.clear();
    // A connection the caller has already opened is used and left open; only one opened here is
    // closed again. OpenDB gets a second try if the first fails, and after two failures m_rows
    // stays empty and only the headers show.
    const bool own = !gConn.isOpen();
    if (!own || OpenDB() || OpenDB()) {
        ReadFleetRows(FleetGrouping(m_type), &m_rows);
        if (own)
            CloseDB();
    }
    // A model list without models keeps the headers alone; the head office row is always there.
    const int n = int(m_rows.size());
    // One row more than the groups, for the total: 12 groups give 13 rows, with the total in row
    // 13. No groups give no total row either.
    s->setMaxRows(n > 0 ? n + 1 : 0);
    for (int r = 1; r <= n; ++r) {
        s->setText(LabelCol, r, m_rows[r - 1].label);
        s->setText(KeyCol, r, m_rows[r - 1].key);
    }
    if (n > 0) {
        s->setText(LabelCol, n + 1, kTotalLabel);
        s->setPropRange(n + 1, 1, KeyCol, Spread::Prop::BackColor, ColorFromRef(TotalRowColor));
    }
    s->setColHidden(2, true);
    s->setColHidden(KeyCol, true);
}

// Needs an open connection, which both callers provide. If the counts can't be read, it returns
// before touching the sheet.
void frmCarCurStatus::ShowFleetStatus() {
    const auto loading = showLoading();
    BusyGuard busy(this);
    if (!ReadFleetCounts(FleetGrouping(m_type), gAgentCd, &m_rows))
        return;
    SpreadGrid* g = m_frame.grid;
    SpreadModel* s = g->sheet();
    SpreadCellBatch batch(s);
    const int n = int(m_rows.size());
    for (int r = 1; r <= n; ++r) {
        const FleetRow& row = m_rows[r - 1];
        // A row without counts keeps its label, and its count and rate cells stay blank.
        if (!row.counts)
            continue;
        // The order of the count array is the column order: index 0 goes to column 3, index 1 to
        // column 4 and so on.
        for (int c = 0; c < FleetColCount; ++c)
            s->setText(FirstCountCol + c, r, (*row.counts)[c]);
        const QString rate = FleetRateText((*row.counts)[FleetOutSum], (*row.counts)[FleetTotal]);
        s->setText(RateCol, r, rate);
        // The colour depends on the finished text: exactly "0%" is red and anything else blue. A
        // change to the format of FleetRateText would therefore change the colours too.
        SetCellColor(g, RateCol, r, 0, rate == QLatin1String("0%") ? RGB(255, 0, 0) : RGB(0, 0, 255));
    }
    // Without groups the sheet has no total row to write to.
    if (n == 0)
        return;
    // The total row holds the sums themselves, so that an export carries numbers.
    const FleetCounts totals = FleetTotals(m_rows);
    for (int c = 0; c < FleetColCount; ++c)
        s->setText(FirstCountCol + c, n + 1, totals[c]);
    static const struct {
        const char16_t* caption;
        FleetCol col;
    } labels[] = {{u"전체차량", FleetTotal},     {u"운 행 중", FleetOut},      {u"미 운 행", FleetIdle},
                  {u"수 리 중", FleetRepair},    {u"검 사 중", FleetInspection}, {u"폐차차량", FleetScrapped},
                  {u"매각차량", FleetSold}};
    // The 7 matches both the table above and the number of summary labels requested from
    // BuildListFrame; all three must change together.
    for (int i = 0; i < 7; ++i)
        m_frame.summary[i]->setText(FleetLabelText(QString::fromUtf16(labels[i].caption), totals[labels[i].col]));
    SetStatusBarInfo(windowTitle(), s->maxRows());
}

// Fills the rows that the constructor or setGType has built. Without the read right it reports
// success and leaves the counts blank; it returns false only when both connection attempts fail.
bool frmCarCurStatus::firstActivation() {
    if (!CanRead(kModule))
        return true;
    BusyGuard busy(this);
    if (!(OpenDB() || OpenDB()))
        return false;
    ShowFleetStatus();
    CloseDB();
    return true;
}

void frmCarCurStatus::BtnSerch_Click() {
    if (gBusy || !CanRead(kModule))
        return;
    // Rebuilds the rows before counting, so groups added or removed since the last search are
    // picked up. This runs before OpenDB, so the build normally opens and closes a connection of
    // its own.
    InitFleetStatusGrid();
    if (OpenDB() || OpenDB()) {
        ShowFleetStatus();
    }
    CloseDB();
}

// Takes the caption of the current tab without its padding, so the first tab gives "영업소현황" and not
// the longer window title.
QString frmCarCurStatus::exportTitle() const {
    return m_frame.tabs->tabText(m_frame.tabs->currentIndex()).remove(QLatin1Char(' '));
}

void frmCarCurStatus::BtnFunc_Click(int index) {
    if (!gBusy)
        ReportFrameButton(this, m_frame.grid, index, kModule, exportTitle(), true);
}

bool frmCarCurStatus::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    // Combinations with Ctrl or Alt go on to the focused widget untouched. For other keys the
    // result of ReportFrameKey decides: true stops the key here, false lets the widget have it.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return ReportFrameKey(this, key, [this](int index) { BtnFunc_Click(index); });
}
