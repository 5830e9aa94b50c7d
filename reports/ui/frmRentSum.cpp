/*
 * Shows the sales of a year or one of its months with a row for each code of the chosen grouping.
 * InitSumGrid reads the codes and lays out their rows with caption and key; SetSumData then reads
 * the figures and writes each record into the rows that carry its key, so it depends on the layout
 * before it. m_gType selects the window caption, the heading and the code list together. query()
 * gathers the choices on the window, and both the reading and the drill-down start from it.
 */
#include "reports/ui/frmRentSum.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace {

constexpr int kGapCol = 40;
// The last column, hidden by InitSumGrid, is handed to the layout as the place of the row's key.
constexpr int kKeyCol = 41;
constexpr int kColCount = 41;

struct GroupText {
    const char16_t* caption;
    const char16_t* heading;
};

// Indexed by the number of the SumGroup, which is also gType: the order here has to follow the
// enum.
const GroupText kGroups[SumGroupCount] = {
    {u"영업소별 월별 매출현황", u"영업소"},   {u"차종별 월별 매출현황", u"차종"},
    {u"차량모델별 월별 매출현황", u"차량"},   {u"고객별 월별 매출현황", u"고객명"},
    {u"차량번호별 월별 매출현황", u"차량"},   {u"고객구분별 월별 매출현황", u"고객구분"},
    {u"수납방식 월별 매출현황", u"수납방식"}, {u"입금항목 월별 매출현황", u"입금항목"},
    {u"직원별 월별 매출현황", u"직원별"},     {u"조력자 월별 매출현황", u"조력자"},
};

// Mapped name by name, so the two enums need not number their members alike.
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

QString MonthTabCaption(int month) {
    return month < 10 ? QStringLiteral("    %1 월    ").arg(month) : QStringLiteral("    %1월    ").arg(month);
}

} // namespace

frmRentSum::frmRentSum(QWidget* parent)
    : ReportOf(QStringLiteral("frmRentSum"), QString::fromUtf16(kGroups[0].caption), parent) {
    ListFrame& f = m_frame.list;
    useYearMoves();
    // This is m_basis[3], disabled until setGType meets the staff grouping.
    addBasis(QStringLiteral("입금월 기준"))->setEnabled(false);
    m_cbOrderType = addRentKinds();
    // query() sends the number as text, so 임시 gives "4". The 999 of the first entry is not sent,
    // because query() skips index 0.
    static const struct {
        const char16_t* text;
        int data;
    } kinds[] = {{u"  - 대여구분 -", 999}, {u"임시", 4}, {u"일반", 0}, {u"중기", 2}, {u"장기", 3}, {u"보험", 1}};
    for (const auto& k : kinds)
        m_cbOrderType->addItem(QString::fromUtf16(k.text), k.data);
    m_cbOrderType->setCurrentIndex(0);
    // Tab 0 the year, tabs 1 to 12 its months.
    f.tabs->setTabText(0, QStringLiteral("       전 체       "));
    for (int m = 1; m <= 12; ++m)
        addTabPage(MonthTabCaption(m));
    // Qt emits activated for a choice by the user alone, so setting the index in code starts no
    // search.
    connect(m_cbOrderType, &QComboBox::activated, this, &frmRentSum::BtnSerch_Click);
    watchKeys();
    BusyGuard busy(this);
    m_year = OfficeToday().year();
    showYear(m_year);
    // With the whole year on tab 0, a month's number is its tab index: March opens tab 3.
    f.tabs->setCurrentIndex(OfficeToday().month());
    // Last, because it lays out the grid and reads the codes, for which m_year and the basis
    // buttons must be set.
    setGType(0);
}

// Switches the grouping and lays the grid out anew. A number outside the groupings keeps the
// caption as it was, and InitSumGrid then shows no rows.
void frmRentSum::setGType(int type) {
    BusyGuard busy(this);
    m_gType = type;
    const std::optional<SumGroup> g = group();
    // The payment month exists in the staff report alone.
    m_basis[3]->setEnabled(g == SumGroup::Staff);
    // Disabling a button does not uncheck it, so basis() could still give the payment month; the
    // choice moves to the button before it.
    if (g != SumGroup::Staff && m_basis[3]->isChecked())
        m_basis[2]->setChecked(true);
    if (g) {
        const QString caption = QString::fromUtf16(kGroups[int(*g)].caption);
        setWindowTitle(caption);
        m_frame.list.panel1->setText(caption);
    }
    InitSumGrid();
}

// The range check comes before the cast, so that kGroups is not indexed outside its entries.
std::optional<SumGroup> frmRentSum::group() const {
    if (m_gType < 0 || m_gType >= SumGroupCount)
        return std::nullopt;
    return SumGroup(m_gType);
}

SumBasis frmRentSum::basis() const {
    return SumBasis(checkedBasis(int(SumBasis::Return)));
}

RentSumQuery frmRentSum::query() const {
    RentSumQuery q;
    q.group = group().value_or(SumGroup::Branch);
    q.basis = basis();
    q.year = m_year;
    // 0 stands for the whole year, 1 to 12 for a month.
    q.month = m_frame.list.tabs->currentIndex();
    const int kind = m_cbOrderType->currentData().toInt();
    // Tested by index and not by the number, since 일반 is a real choice with the number 0.
    if (m_cbOrderType->currentIndex() > 0)
        q.rentKind = QString::number(kind);
    q.userAgentCd = gAgentCd;
    q.returnAnyDate = gInstall.returnBasisNoMonthFilter;
    return q;
}

void frmRentSum::InitSumGrid() {
    BusyGuard busy(this);
    SpreadGrid* g = grid();
    const GridLayout layout(this, kColCount, 13.5); // rows of 18 pixels
    SpreadModel* s = layout.sheet();
    g->setColWidthChars(1, 15);
    s->addHeaderSpan(1, kGapCol, 2, 1);
    s->setHeaderText(1, kGapCol, QStringLiteral("운행시간"));
    g->setColWidthChars(kGapCol, 11);
    SetColAlign(g, kGapCol, Spread::AlignCenter);
    for (int c : {2, 3, kKeyCol})
        HideCol(g, c);
    // The row numbers (column 0) are no figure of this report.
    s->setColHidden(0, true);
    keepRateView();
    g->setColsFrozen(1);
    const std::optional<SumGroup> grouping = group();
    if (!grouping)
        return;
    s->setHeaderText(1, 1, QString::fromUtf16(kGroups[int(*grouping)].heading));
    CodeRowList list;
    // The second OpenDB runs only when the first fails. If both fail the list stays empty, and the
    // layout goes on without codes.
    if (OpenDB() || OpenDB()) {
        const SumBasis b = basis();
        // The codes cover the whole year whichever month tab is chosen, so a change of tab can
        // keep the rows and replace the figures alone.
        list = ReadCodeRows(RowsOf(*grouping), CodeBasis(int(b)), QDate(m_year, 1, 1), QDate(m_year, 12, 31));
    }
    CloseDB();
    // The caption and key of each row now, its figures, rate and time after the statement.
    std::vector<ReportRow> rows;
    rows.reserve(size_t(list.rows.size()) + 1);
    for (const CodeRow& r : std::as_const(list.rows))
        rows.push_back({r.caption, r.key});
    layout.showRows({kColCount, kKeyCol, kGapCol}, std::move(rows));
}

void frmRentSum::SetSumData() {
    const Reading reading(this);
    ++m_searches;
    if (!group())
        return;
    QList<RentSumRecord> records;
    if (!ReadRentSum(query(), &records))
        return;
    ReportRows* shown = shownRows();
    // Without shown rows the index is empty: the loop below skips each record, and the search ends
    // in showNothingFound.
    const QHash<QString, QList<int>> index = shown ? shown->rowsByKey() : QHash<QString, QList<int>>();
    SalesFigures totals;
    for (const RentSumRecord& r : std::as_const(records)) {
        const auto rows = index.constFind(r.key);
        // A record without a row is in no row and in no total.
        if (rows == index.constEnd())
            continue;
        const QString rate = r.rate();
        // A key can stand in more than one row. Each gets the figures, but the totals take the
        // record once: 100 shown in two rows adds 100, not 200.
        for (int row : *rows) {
            ReportRow& line = shown->edit(row);
            line.filled = true;
            line.figures = r.figures;
            line.rate = rate;
            line.note = r.gap;
        }
        totals.addExact(r.figures);
    }
    SetStatusBarInfo(windowTitle(), records.size());
    if (!shown) {
        showNothingFound();
        return;
    }
    placeTotals(totals);
    showTotal(totals);
}

bool frmRentSum::firstActivation() {
    if (gBusy)
        return true;
    // The rights are asked only once a connection is open; CloseDB follows whatever the outcome.
    if ((OpenDB() || OpenDB()) && CanRead(module()))
        SetSumData();
    CloseDB();
    return true;
}

void frmRentSum::drillDown() {
    const int row = grid()->activeRow();
    const ReportRows* shown = shownRows();
    const int rows = shown ? shown->size() : 0;
    // Grid rows count from 1 and the list from 0. The totals row is no data row: it passes an
    // empty key, though its count is still read below.
    const bool dataRow = row >= 1 && row <= rows && !shown->at(row - 1).totals;
    const QString key = dataRow ? shown->at(row - 1).key : QString();
    const QString count = row >= 1 && row <= rows ? grid()->sheet()->text(FirstMeasureCol, row) : QString();
    const RentSumDrill d = RentSumDrillTerms(query(), key, count, !dataRow);
    switch (d.outcome) {
    case RentSumDrill::PaymentGroup:
        refusePaymentGroupDrill();
        return;
    case RentSumDrill::PaidBasis:
        refusePaidBasisDrill();
        return;
    case RentSumDrill::Terms:
        openDrill(d.terms);
        return;
    case RentSumDrill::Nothing: return;
    }
}
