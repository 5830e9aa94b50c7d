/*
 * Shows the caller-ID call counts as a bar chart or as a grid, one on each tab. A change of year,
 * month, view button or tab goes to viewChanged, which drops it while gBusy is set and otherwise
 * calls SetCallSumView. That method reads the view from the controls, lays out the empty chart or
 * grid, runs the query and fills in the result. The year list comes first, in firstActivation;
 * until it holds a year, no query runs.
 */
#include "comms/callstats/ui/dlgCIDCallSum.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/frmSpreadPrint.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// The lines take columns 1 to 8, so the total stands in column 9.
constexpr int kTotalCol = kCidLines + 1;
constexpr ColorRef kTotalBack = RGB(195, 221, 248);
constexpr ColorRef kTotalFore = RGB(0, 0, 255);
const QString kNoYear = QStringLiteral("내역없음");

// Hands the widget back, so that it can be named in the expression that creates it.
template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The busy flag for the length of a query, as the window's events test it.
class BusyQuery {
public:
    // The earlier value is kept and put back, so the object can be used while the window is
    // already busy.
    BusyQuery() : m_was(gBusy) {
        gBusy = true;
        ShowHourglass();
    }
    ~BusyQuery() {
        gBusy = m_was;
        RestorePointer();
    }
    BusyQuery(const BusyQuery&) = delete;
    BusyQuery& operator=(const BusyQuery&) = delete;

private:
    bool m_was;
};

} // namespace

dlgCIDCallSum::dlgCIDCallSum(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgCIDCallSum"));
    setWindowTitle(QStringLiteral("수신집계"));
    // Held to the end of the constructor: filling the month list and choosing the current month
    // fire currentIndexChanged, and viewChanged drops these while the flag is set.
    BusyQuery busy;
    buildLayout();
    // The table's common look and fixed parts; its rows follow the view.
    InitSpread(m_grid);
    m_grid->setUserColAction(0);
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(kTotalCol);
    s->setHeaderRowHeightPt(18);
    s->setRowHeightPt(16);
    m_grid->setColWidthChars(0, 6);
    const int month = OfficeToday().month();
    // Two digits with a leading zero, as in "05월", because currentView takes the first two
    // characters as the month.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QStringLiteral("%1월").arg(m, 2, 10, QLatin1Char('0')));
    m_month->setCurrentIndex(month - 1);
    const CidCallView view = currentView(true);
    // Both layouts are made here, so each tab has its labels before a query has run. The year list
    // is still empty, and currentView takes the present year.
    SetSpreadHead(view);
    SetChartHead(currentView(false), true);
    // The window starts in the year view, which has no use for the month; SetCallSumView sets this
    // again with each view.
    m_month->setEnabled(false);
    resize(900, 620);
}

void dlgCIDCallSum::buildLayout() {
    auto* root = new QVBoxLayout(this);
    auto* title = named(new QLabel(QStringLiteral("수신집계"), this), QStringLiteral("Label1"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    auto* sub = named(new QLabel(QStringLiteral("(발신자번호 수신집계를 년별/월별 통계치로 표기 합니다.)"), this),
                      QStringLiteral("Label2"));
    auto* head = new QHBoxLayout;
    head->addWidget(title);
    head->addWidget(sub);
    head->addStretch();
    root->addLayout(head);

    auto* bar = new QHBoxLayout;
    m_year = named(new QComboBox(this), QStringLiteral("CbCallYear"));
    m_month = named(new QComboBox(this), QStringLiteral("CbCallMonth"));
    m_opt[0] = named(new QRadioButton(QStringLiteral("년별 수신집계 보기"), this), QStringLiteral("OptSerch_0"));
    m_opt[1] = named(new QRadioButton(QStringLiteral("월별 수신집계 보기"), this), QStringLiteral("OptSerch_1"));
    m_opt[0]->setChecked(true);
    m_year->setMinimumContentsLength(8);
    bar->addWidget(m_year);
    bar->addWidget(m_month);
    bar->addSpacing(12);
    bar->addWidget(m_opt[0]);
    bar->addWidget(m_opt[1]);
    bar->addStretch();
    root->addLayout(bar);

    m_cap = named(new QLabel(this), QStringLiteral("PLCap"));
    m_cap->setFrameShape(QFrame::StyledPanel);
    root->addWidget(m_cap);

    m_tabs = named(new QTabWidget(this), QStringLiteral("TabView"));
    m_chart = new QChart;
    m_chart->legend()->hide();
    auto* series = new QBarSeries(m_chart);
    m_bars = new QBarSet(QStringLiteral("수신건수"), series);
    m_bars->setColor(QColor(86, 140, 214));
    series->append(m_bars);
    m_chart->addSeries(series);
    m_axisX = new QBarCategoryAxis(m_chart);
    m_axisY = new QValueAxis(m_chart);
    m_axisY->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    // An axis can be attached only when the series and the axis already belong to the chart, hence
    // the order of these calls.
    series->attachAxis(m_axisX);
    series->attachAxis(m_axisY);
    m_chartView = named(new QChartView(m_chart, this), QStringLiteral("MSChart"));
    m_grid = named(new SpreadGrid(this), QStringLiteral("fpSpread"));
    m_tabs->addTab(m_chartView, QStringLiteral("그래프(차트)로 보기"));
    m_tabs->addTab(m_grid, QStringLiteral("도표(표 형식)로 보기"));
    root->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_print = named(new QPushButton(QStringLiteral("인쇄"), this), QStringLiteral("BtnPrint"));
    m_excel = named(new QPushButton(QStringLiteral("엑셀(F6)"), this), QStringLiteral("BtnExcel"));
    m_cancel = named(new QPushButton(QStringLiteral("닫기"), this), QStringLiteral("BtnCancel"));
    for (QPushButton* b : {m_print, m_excel, m_cancel}) {
        // Buttons in a dialog are auto-default, so Enter in another control could press one of
        // them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    // Connected after the tabs are added and the first button is checked, so that those steps do
    // not reach viewChanged.
    connect(m_year, &QComboBox::currentIndexChanged, this, &dlgCIDCallSum::viewChanged);
    connect(m_month, &QComboBox::currentIndexChanged, this, &dlgCIDCallSum::viewChanged);
    for (QRadioButton* o : m_opt) {
        // Changing the choice toggles two buttons, one off and one on. Acting on the one switched
        // on gives one query per change.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                viewChanged();
        });
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, &dlgCIDCallSum::viewChanged);
    connect(m_print, &QPushButton::clicked, this, &dlgCIDCallSum::BtnPrint_Click);
    connect(m_excel, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            BtnExcel_Click();
    });
    connect(m_cancel, &QPushButton::clicked, this, &dlgCIDCallSum::reject);
    // F6 reaches the window before whatever control has the focus.
    installEventFilter(this);
    // Covers the widgets that exist at this moment; one created later would need the filter
    // installed on it as well.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool dlgCIDCallSum::eventFilter(QObject* watched, QEvent* e) {
    // The key is swallowed even while busy. Passed on, it would travel to the parent widgets,
    // which carry the same filter, and one press could export several times.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F6) {
        // The table, from either tab.
        if (!gBusy)
            BtnExcel_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void dlgCIDCallSum::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    activateWhenShown(this);
}

// Reads the years on one connection and closes it before the first query, as SetCallSumView opens
// and closes the database itself. A false result means that the start is not done yet.
bool dlgCIDCallSum::firstActivation() {
    ShowHourglass();
    if (!OpenDB()) {
        // Reported; the next activation reads the years again.
        CloseDB();
        RestorePointer();
        return false;
    }
    SetCallYear();
    CloseDB();
    RestorePointer();
    // The first year's figures, as its selection shows them.
    SetCallSumView();
    return true;
}

void dlgCIDCallSum::SetCallYear() {
    QStringList years;
    const bool read = ReadCidCallYears(&years);
    // Clearing, filling and selecting would each fire currentIndexChanged and so a query of its
    // own; firstActivation runs one afterwards instead.
    const QSignalBlocker block(m_year);
    m_year->clear();
    if (!read)
        return; // reported; no year, no query
    // An empty log gets this item in place of a year, and SetCallSumView and Sp_ShowCallSum stop
    // when they meet it.
    if (years.isEmpty())
        years << kNoYear;
    m_year->addItems(years);
    m_year->setCurrentIndex(0);
}

CidCallView dlgCIDCallSum::currentView(bool table) const {
    CidCallView v;
    v.table = table;
    v.monthView = m_opt[1]->isChecked();
    // "2010년" and "05월" give "201005". The digit test below is needed beside the length test,
    // because the item for an empty log is four characters long too.
    const QString year = m_year->currentText().left(4);
    const QString month = m_month->currentText().left(2);
    // Before the year list is read the layouts take this year.
    v.yyyymm = (year.size() == 4 && year.at(0).isDigit() ? year : QString::number(OfficeToday().year())) + month;
    return v;
}

void dlgCIDCallSum::viewChanged() {
    if (gBusy)
        return;
    SetCallSumView();
}

// Print and export work on the grid, so their buttons are enabled with the table alone.
void dlgCIDCallSum::showTab(bool table) {
    m_grid->setVisible(table);
    m_chartView->setVisible(!table);
    m_print->setEnabled(table);
    m_excel->setEnabled(table);
}

// The layout has to come before the query: SetSpreadHead clears the grid and sets the number of
// rows that Sp_ShowCallSum then fills. A failed query for the table therefore leaves labelled,
// empty rows.
void dlgCIDCallSum::SetCallSumView() {
    const QString yearItem = m_year->currentText();
    // The item is empty when the years could not be read. Nothing changes then, neither the layout
    // nor the caption.
    if (yearItem.isEmpty() || yearItem == kNoYear)
        return;
    const bool table = m_tabs->currentIndex() == 1;
    showTab(table);
    const bool monthView = m_opt[1]->isChecked();
    m_month->setEnabled(monthView);
    const CidCallView view = currentView(table);
    // The chart's labels first and its values once the query has them: one layout of the bars.
    if (table)
        SetSpreadHead(view);
    else
        SetChartHead(view, false);
    // The query runs only on an open database, and CloseDB follows in either case.
    const bool shown = OpenDB() && Sp_ShowCallSum(view);
    CloseDB();
    // The chart needs this step and the table does not: SetChartHead kept the old bars if the
    // number of points was the same, and they would now stand under the new caption.
    if (!shown && !table)
        SetChartHead(view, true); // the empty layout of the failed query
    m_cap->setText(CidCallCaption(yearItem, m_month->currentText(), monthView));
}

bool dlgCIDCallSum::Sp_ShowCallSum(const CidCallView& view) {
    if (m_year->currentText() == kNoYear)
        return false;
    // The rows are moved out of the shared gRs, so that filling the window does not depend on it
    // any longer.
    DbRecordset rows;
    {
        // The inner block ends the busy state once the rows are here, before the grid or the chart
        // is filled.
        BusyQuery busy;
        const SqlStatement st = CidCallSumStatement(view);
        if (!OpenRs(st.sql, st.params))
            return false; // reported; the empty layout stays
        rows = std::move(gRs);
    }
    if (view.table) {
        const CidCallTable t = CidCallTableFrom(rows, view);
        SpreadModel* s = m_grid->sheet();
        s->beginCellBatch();
        for (int r = 0; r < int(t.cells.size()); ++r) {
            for (int line = 0; line < kCidLines; ++line) {
                // Cells count from 0 and the grid from 1: the third line in May goes to column 3,
                // row 5. A cell without a value stays blank, while a counted 0 is written.
                if (const auto& v = t.cells[size_t(r)][size_t(line)])
                    s->setText(line + 1, r + 1, *v);
            }
        }
        s->endCellBatch();
        SetSpreadTotal(t, view);
    } else {
        const std::vector<qint64> values = CidCallChartFrom(rows, view);
        QList<qreal> bars;
        qint64 top = 0;
        for (const qint64 v : values) {
            bars << qreal(v);
            top = qMax(top, v);
        }
        // The points at once: one change of the series, not one a point.
        m_bars->remove(0, m_bars->count());
        m_bars->append(bars);
        // The upper end is at least 1, since a range from 0 to 0 would leave the axis without any
        // height. The next call then widens the range to round tick values.
        m_axisY->setRange(0, qMax<qint64>(top, 1));
        m_axisY->applyNiceNumbers();
    }
    return true;
}

void dlgCIDCallSum::SetSpreadHead(const CidCallView& view) {
    const int points = CidCallPoints(view);
    SpreadModel* s = m_grid->sheet();
    s->beginCellBatch();
    // Sp_ShowCallSum writes only the cells that have a value, so the counts of the previous view
    // must be gone by then.
    ClearSpread(m_grid, true);
    // One row more than the points holds the line totals: row 13 for a year, row 32 for a month of
    // 31 days.
    s->setMaxRows(points + 1);
    for (int line = 1; line <= kCidLines; ++line) {
        s->setHeaderText(1, line, QStringLiteral("회선 %1").arg(line));
        m_grid->setColWidthChars(line, 8);
        SetColNum(m_grid, line);
    }
    s->setHeaderText(1, kTotalCol, QStringLiteral("총합계"));
    m_grid->setColWidthChars(kTotalCol, 9);
    SetColNum(m_grid, kTotalCol);
    SetCellColor(m_grid, kTotalCol, -1, kTotalBack, 0);
    for (int r = 1; r <= points; ++r)
        s->setRowHeaderText(r, CidRowLabel(view, r));
    s->setRowHeaderText(points + 1, QStringLiteral("합계"));
    s->endCellBatch();
}

void dlgCIDCallSum::SetChartHead(const CidCallView& view, bool zero) {
    const int points = CidCallPoints(view);
    QStringList labels;
    for (int n = 1; n <= points; ++n)
        labels << CidChartLabel(view, n);
    // The labels are laid out again only when the view's points change.
    if (m_axisX->categories() != labels) {
        m_axisX->clear();
        m_axisX->append(labels);
    }
    // The bars must match the labels in number. From May to June the points go from 31 to 30 and
    // the bars start again at zero; from one year to another the 12 old bars stay until the new
    // values replace them, unless `zero` asks for a reset.
    if (zero || m_bars->count() != points) {
        m_bars->remove(0, m_bars->count());
        m_bars->append(QList<qreal>(points, 0));
        // An axis from 0 to 1 gives the all-zero chart a valid height.
        m_axisY->setRange(0, 1);
    }
}

// Writes the sums that CidCallTableFrom has worked out. The total row is derived from the view, so
// it must be the view SetSpreadHead laid the grid out with; another one could put the sums on a
// day's row.
void dlgCIDCallSum::SetSpreadTotal(const CidCallTable& t, const CidCallView& view) {
    const int totalRow = CidCallPoints(view) + 1;
    SpreadModel* s = m_grid->sheet();
    s->beginCellBatch();
    for (int r = 0; r < int(t.rowTotals.size()); ++r)
        s->setText(kTotalCol, r + 1, t.rowTotals[size_t(r)]);
    for (int line = 0; line < kCidLines; ++line)
        s->setText(line + 1, totalRow, t.lineTotals[size_t(line)]);
    // The corner holds the whole sum, which equals both the sum of the row totals and the sum of
    // the line totals.
    s->setText(kTotalCol, totalRow, t.total);
    for (int c = 1; c <= kTotalCol; ++c)
        SetCellColor(m_grid, c, totalRow, kTotalBack, kTotalFore);
    s->endCellBatch();
}

// Read back from the bars themselves, so the result is what the chart shows now, zeros of an empty
// layout included.
std::vector<qint64> dlgCIDCallSum::chartValues() const {
    std::vector<qint64> v;
    for (int i = 0; i < m_bars->count(); ++i)
        v.push_back(qint64(m_bars->at(i)));
    return v;
}

QStringList dlgCIDCallSum::chartLabels() const {
    return m_axisX->categories();
}

void dlgCIDCallSum::BtnPrint_Click() {
    frmSpreadPrint::ShowPreview(m_grid, this, 0);
}

void dlgCIDCallSum::BtnExcel_Click() {
    ExportSpreadToExcel(m_grid, this, QStringLiteral("발신자 번호 월간집계"), false);
}

// Escape and the window's close button come through here as well as the cancel button. Refusing
// while busy keeps the dialog from closing in the middle of a query that still has to fill it.
void dlgCIDCallSum::reject() {
    if (gBusy)
        return;
    QDialog::reject();
}

// The dialog is a local object, so its widgets and its last figures go when RunDialog returns; the
// next call reads the years anew.
void RunCidCallSum(QWidget* parent) {
    dlgCIDCallSum dlg(parent);
    RunDialog(dlg);
}
