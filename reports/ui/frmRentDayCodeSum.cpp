#include "reports/ui/frmRentDayCodeSum.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

namespace {


// The rent kinds of the filter with the SgCheck each stands for; "" is every kind.
const struct {
    const char16_t* text;
    const char* kind;
} kKinds[] = {{u"  - 대여구분 -", ""}, {u"임시", "4"}, {u"일반", "0"}, {u"중기", "2"}, {u"장기", "3"}, {u"보험", "1"}};

} // namespace

frmRentDayCodeSum::frmRentDayCodeSum(QWidget* parent)
    : ReportOf(QStringLiteral("frmRentDayCodeSum"), QString(), parent) {
    // The grouping's rights code comes with its layout.
    setModule(QString());
    addBasis(QStringLiteral("입금일 기준"))->setEnabled(false);
    m_cbOrderType = addRentKinds();
    connect(m_cbOrderType, &QComboBox::currentIndexChanged, this, &frmRentDayCodeSum::BtnSerch_Click);
    watchKeys();
}

void frmRentDayCodeSum::Form_Load() {
    BusyGuard busy(this);
    m_loaded = true;
    m_month = OfficeToday();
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
    showPeriod(m_month.toString(QStringLiteral("yyyy년 MM월")), m_month.toString(QStringLiteral("yyyy-MM")));
}

CodeBasis frmRentDayCodeSum::basis() const {
    return CodeBasis(checkedBasis(int(CodeBasis::Return)));
}

CodeSumQuery frmRentDayCodeSum::query() const {
    CodeSumQuery q;
    q.group = group().value_or(CodeGroup::Branch);
    q.basis = basis();
    const int tab = m_frame.list.tabs->currentIndex();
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
    while (tabs->count() > 1)
        delete tabs->widget(tabs->count() - 1);
    m_tabs = CodeSumTabs(m_month, m_weekly);
    if (m_tabs.isEmpty())
        return;
    tabs->setTabText(0, m_tabs[0].caption);
    for (int i = 1; i < m_tabs.size(); ++i) {
        SetTag(addTabPage(m_tabs[i].caption), m_tabs[i].tag);
    }
    // Selecting raises the change, whose search finds the window busy: filling never searches.
    tabs->setCurrentIndex(CodeSumTodayTab(m_month, m_weekly, OfficeToday()));
}

void frmRentDayCodeSum::SetCodeSumSpread() {
    BusyGuard busy(this);
    SpreadGrid* g = grid();
    const GridLayout layout(this, RowKeyCol, 15); // rows of 20 pixels
    SpreadModel* s = layout.sheet();
    g->setColWidthChars(1, 15);
    for (int c : {2, 3, RowKeyCol})
        HideCol(g, c);
    g->setColsFrozen(1);
    m_rows.clear();
    m_figures.clear();
    const std::optional<CodeGroup> grp = group();
    m_basis[3]->setEnabled(grp == CodeGroup::Staff);
    if (!grp) {
        // A grouping that does not exist: the headers alone, no title and no rights code.
        setModule(QString());
        setWindowTitle(QString());
        m_frame.list.panel1->setText(QString());
        return;
    }
    setModule(CodeGroupModule(*grp));
    const QString title = CodeSumTitle(*grp, m_weekly);
    setWindowTitle(title);
    m_frame.list.panel1->setText(title);
    s->setHeaderText(1, 1, CodeGroupHeading(*grp));
    // The customers and staff of the month, and of the chosen week's days beyond it, so that a week
    // that reaches into the next month finds a row for each of its contracts.
    QDate first = m_month, last = m_month.addDays(m_month.daysInMonth() - 1);
    const int tab = m_frame.list.tabs->currentIndex();
    if (tab > 0 && tab < m_tabs.size()) {
        first = std::min(first, m_tabs[tab].first);
        last = std::max(last, m_tabs[tab].last);
    }
    const bool open = OpenDB() || OpenDB();
    CodeRowList list;
    if (open || *grp == CodeGroup::Item)
        list = ReadCodeRows(*grp, basis(), first, last);
    CloseDB();
    m_rows = list.rows;
    // The caption and key of each row now, its figures and rate after the statement.
    std::vector<ReportRow> rows;
    rows.reserve(size_t(m_rows.size()) + 1);
    for (const CodeRow& r : std::as_const(m_rows))
        rows.push_back({r.caption, r.key});
    layout.showRows({RowKeyCol, RowKeyCol}, std::move(rows));
}

void frmRentDayCodeSum::Sp_ShowCodeSum() {
    if (!group() || !CanRead(module())) {
        m_frame.list.loading->hide();
        return;
    }
    const Reading reading(this);
    QList<CodeSumRecord> records;
    if (!ReadCodeSum(query(), &records))
        return;
    m_figures = CodeSumRows(m_rows, records);
    ReportRows* shown = shownRows();
    SetStatusBarInfo(windowTitle(), records.size());
    if (!shown) {
        showNothingFound();
        return;
    }
    for (int r = 0; r < m_figures.size(); ++r) {
        if (!m_figures[r].filled)
            continue;
        ReportRow& line = shown->edit(r);
        line.filled = true;
        line.figures = m_figures[r].figures;
        line.rate = m_figures[r].rate();
    }
    const SalesFigures totals = CodeSumTotals(m_figures);
    placeTotals(totals);
    // The line names the day or week whose figures the grid holds.
    const int tab = m_frame.list.tabs->currentIndex();
    showTotal(totals, CodeSumPeriodCaption(m_month, tab, m_tabs.value(tab)));
}

bool frmRentDayCodeSum::maySearch() const {
    return m_loaded && (!group() || CanRead(module()));
}

bool frmRentDayCodeSum::movePeriod(int index) {
    const std::optional<QDate> moved = MovePeriod(DaySumKind::Daily, m_month, index);
    if (!moved)
        return false;
    BusyGuard busy(this);
    m_month = *moved;
    showMonth();
    SetDateTabs();
    m_frame.list.tabs->setTabText(0, QStringLiteral("    ") + m_frame.plMonth->text());
    return true;
}

void frmRentDayCodeSum::showEvent(QShowEvent* e) {
    if (!m_loaded)
        Form_Load();
    ReportWindow::showEvent(e);
}

bool frmRentDayCodeSum::firstActivation() {
    BusyGuard busy(this);
    if (OpenDB() || OpenDB())
        Sp_ShowCodeSum();
    CloseDB();
    return true;
}

void frmRentDayCodeSum::drillDown() {
    const std::optional<CodeGroup> grp = group();
    if (!grp || !CanRead(module()))
        return;
    const ReportRows* shown = shownRows();
    const int row = grid()->activeRow();
    // The row as shown: a header click may have sorted the rows.
    if (!shown || row < 1 || row > shown->size() || shown->at(row - 1).totals)
        return;
    const ReportRow& line = shown->at(row - 1);
    const bool counted = !grid()->sheet()->text(FirstMeasureCol, row).trimmed().isEmpty();
    const int tab = m_frame.list.tabs->currentIndex();
    const CodeSumDrill drill = CodeSumDrillFor(*grp, basis(), gAgentCd, m_month, tab, m_tabs.value(tab),
                                               CodeRow{line.label, line.key}, counted,
                                               m_cbOrderType->currentData().toString());
    switch (drill.what) {
    case CodeSumDrill::Nothing: return;
    case CodeSumDrill::PaymentGrouping:
        refusePaymentGroupDrill();
        return;
    case CodeSumDrill::PaidBasis:
        refusePaidBasisDrill();
        return;
    case CodeSumDrill::Open:
        openDrill(drill.terms);
        return;
    }
}
