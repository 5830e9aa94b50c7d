/*
 * Gives the upkeep lists their common frame: column sets, filters, a cost totals row, summary
 * panels and the way to a car's record or its editor. A list that calls setCostTail switches the
 * totals on; without it rowRules and tailRead return nothing. The sum statement is built from the
 * list's own query, and its one result fills the panels and then the totals row. Filter widgets
 * are made on request, so the branch code copes with a list that has none.
 */
#include "fleet/upkeep/ui/UpkeepList.h"

#include "core/app/MsgBox.h"
#include "core/text/Decimal.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/grid/SpreadModel.h"
#include "fleet/cars/CarRecordOpen.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM1.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include "widgets/inputs/ComboFillers.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

// From the first day of last month to the last day of next month: 15 March 2026 gives 1 February
// to 30 April. Counting from the first of the month avoids the clipping that adding months to a
// 31st would bring.
std::pair<QDate, QDate> UpkeepAroundMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {first.addMonths(-1), first.addMonths(2).addDays(-1)};
}

std::pair<QDate, QDate> UpkeepMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    // The last day is found by stepping back from the first of the next month, so month lengths,
    // leap years and December need no case of their own.
    return {first, first.addMonths(1).addDays(-1)};
}

ListScreenSpec UpkeepListSpec(const QString& module, const QString& title, const QStringList& fields,
                              const QString& editTitle, const QString& deleteTitle, int nameCol,
                              const QString& deleteAsk, const QString& carCaption) {
    ListScreenSpec s;
    s.moduleCd = module;
    s.title = title;
    s.search.fields = fields;
    s.buttons = {{0, carCaption},
                 {1, QStringLiteral("수정(F3)")},
                 {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},
                 {4, QStringLiteral("인쇄(F7)")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.summary.rightGates = true;
    // afterFill reads this flag to decide whether to hide the panels from a user without the
    // summary right.
    s.summary.rightPanelsOnly = true;
    s.search.activateOpens = true;
    s.summary.panels = 2;
    s.editTitle = editTitle;
    s.deletion.title = deleteTitle;
    s.deletion.nameCol = nameCol;
    s.deletion.ask = deleteAsk;
    s.ownButtons = {0};
    return s;
}

// With `colourYear` the shared part is seven columns and otherwise five, so a list's own columns
// start at 8 or at 6. Column numbers given to setUpkeepColumns and setCostTail have to allow for
// that.
QList<ListColumn> UpkeepCarListColumns(double modelWidth, bool colourYear) {
    QList<ListColumn> columns{{QString(), 0, Spread::AlignLeft, 0, true},
                              {QString(), 0, Spread::AlignLeft, 0, true},
                              {QStringLiteral("차량번호"), 12, Spread::AlignCenter},
                              {QStringLiteral("모델명"), modelWidth, Spread::AlignLeft, RGB(241, 243, 250)},
                              {QStringLiteral("소유"), 8, Spread::AlignCenter}};
    if (colourYear) {
        columns << ListColumn{QStringLiteral("색상"), 8, Spread::AlignCenter, RGB(255, 255, 214)}
                << ListColumn{QStringLiteral("연식"), 8, Spread::AlignCenter};
    }
    return columns;
}

QList<ListColumn> UpkeepAuditListColumns() {
    return {{QStringLiteral("등록자"), 9, Spread::AlignCenter},
            {QStringLiteral("등록일시"), 18},
            {QStringLiteral("수정자"), 9, Spread::AlignCenter},
            {QStringLiteral("수정일시"), 18}};
}

UpkeepList::UpkeepList(ListScreenSpec spec, int carCol, QString frm, QWidget* parent)
    : ListScreen(std::move(spec), parent), m_carCol(carCol), m_frm(std::move(frm)) {}

// Drops the double click connections made to this object so far and runs button 0 instead. It
// removes just what is already connected, so it must be called after the base has wired the grid.
void UpkeepList::doubleClickOpensCar() {
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(0); });
}

void UpkeepList::openCar() {
    // The totals row is turned away before its cells are read, as it stands for no car.
    if (grid()->sheet()->maxRows() <= 0 || onTailRow())
        return;
    const QString car = activeCellText(m_carCol);
    if (car.isEmpty() || car.toInt() <= 0) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("차량 수정"));
        return;
    }
    // A save in the record searches again, as an editor's does.
    OpenCarRecord({car.toInt(), m_frm, [list = QPointer<UpkeepList>(this)] {
                       if (list)
                           list->BtnSerch_Click();
                   }},
                  this);
}

void UpkeepList::openEditor(bool add, const QString& key) {
    // New rows are not entered from this list, so a request to add does nothing.
    if (add)
        return;
    editCarRow<dlgUpdateCarMM1>(QStringLiteral("정기점검 수정"), key, &dlgUpdateCarMM1::Sp_GetCarRepair,
                                &dlgUpdateCarMM1::lockKindAndCycle);
}

QString UpkeepList::tailLabel() {
    return QStringLiteral("               --  합   계  -- ");
}

void UpkeepList::setUpkeepColumns(double modelWidth, bool colourYear, const QList<ListColumn>& middle,
                                  const QList<int>& numberCols) {
    setColumns(UpkeepCarListColumns(modelWidth, colourYear) + middle + UpkeepAuditListColumns(), 18, 20);
    // These numbers count across the joined columns, from 1 with the two zero-width ones included,
    // and not within `middle`.
    for (int col : numberCols)
        SetColNum(grid(), col);
    grid()->setColsFrozen(4);
}

// A colCount other than 0 is what turns the totals row on, so this belongs before the first
// search.
void UpkeepList::setCostTail(const CostTail& tail) {
    m_costTail = tail;
}

// Needs a tail that has been set: colCount above 0 and carNoCol between 1 and colCount, since both
// positions are written unchecked.
QVariantList UpkeepList::tailValues() const {
    QVariantList values(m_costTail.colCount);
    values[0] = tailLabel();
    // Column 1 has no width, so the label is repeated, trimmed, in the car number column where it
    // can be read.
    values[m_costTail.carNoCol - 1] = tailLabel().trimmed();
    return values;
}

void UpkeepList::showCostPanels(qint64 count, qint64 amount) {
    // An empty search leaves the panels as they were, and a user without the summary right gets no
    // figures written into them.
    if (!CanReadSum(spec().moduleCd) || count <= 0)
        return;
    setSummary(0, m_costTail.countText + QStringLiteral(" : ") + GroupThousands(count) + QStringLiteral(" 번"));
    setSummary(1, QStringLiteral("비용합계 : ") + GroupThousands(amount) + QStringLiteral(" 원"));
}

void UpkeepList::showNoRecords() {
    setSummary(0, QStringLiteral("내역없음"));
    setSummary(1, QStringLiteral("내역없음"));
}

QList<SpreadRowRule> UpkeepList::rowRules() const {
    if (m_costTail.colCount == 0)
        return {};
    SpreadRowRule tail;
    tail.col = -1;
    // Column 1 is where tailValues puts the untrimmed label, so the comparison must use that same
    // text and not the trimmed copy.
    tail.when = [](const SpreadRow& row) { return row.text(1) == tailLabel(); };
    tail.back = RGB(204, 255, 204);
    return {tail};
}

ListTailRead UpkeepList::tailRead(const ListQuery& q) {
    if (m_costTail.colCount == 0)
        return {};
    const InspectionSumStatement st = InspectionSumSql(q);
    return {{st.sql, st.params}, [this](const DbRecordset& rs) {
                // One statement gives the totals row and the panels' count and total; the panels
                // show the last search that found rows.
                const InspectionTotals totals = InspectionTotalsOf(rs);
                showCostPanels(totals.count, totals.amount);
                QVariantList values = tailValues();
                // Column numbers count from 1 and the list from 0, so amountCol 10 fills
                // values[9].
                values[m_costTail.amountCol - 1] = totals.amount;
                return ListTailRow{values, m_costTail.spanTo};
            }};
}

void UpkeepList::afterFill() {
    if (spec().summary.rightPanelsOnly)
        hidePanelsWithoutSumRight();
}

void UpkeepList::hidePanelsWithoutSumRight(int count) {
    if (CanReadSum(spec().moduleCd))
        return;
    for (int i = 0; i < count; ++i) {
        // The panels are looked up by object name, and a number without a panel is passed over.
        if (QWidget* p = findChild<QWidget*>(QStringLiteral("PlMain_%1").arg(i)))
            p->hide();
    }
}

void UpkeepList::screenButton(int index) {
    if (index == 0)
        openCar();
}

QComboBox* UpkeepList::addFilterCombo(const QString& name, int chars) {
    auto* cb = new QComboBox(this);
    cb->setObjectName(name);
    // With 0 the combo keeps Qt's own sizing; addDaysFilter relies on this.
    if (chars > 0)
        cb->setMinimumContentsLength(chars);
    // Goes in before the bar's last item, so later filters stand to the right of earlier ones.
    filterBar()->insertWidget(filterBar()->count() - 1, cb);
    return cb;
}

QComboBox* UpkeepList::addDaysFilter(const QStringList& dayKinds, int startKind) {
    m_cbDays = addFilterCombo(QStringLiteral("CbDays"), 0);
    m_cbDays->addItems(dayKinds);
    // Set in code, so it does not emit activated; the kind is in place before the first search
    // without starting one.
    m_cbDays->setCurrentIndex(startKind);
    return m_cbDays;
}

QComboBox* UpkeepList::addBranchFilter() {
    m_cbAgent = addFilterCombo(QStringLiteral("CBAgent"));
    m_cbAgent->addItem(QStringLiteral(" ---  영업소 ---"));
    connect(m_cbAgent, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    return m_cbAgent;
}

QVariant UpkeepList::chosenBranch() const {
    // An invalid value stands for all branches, and it is the answer both for a list without the
    // combo and for the heading at index 0.
    return m_cbAgent && m_cbAgent->currentIndex() > 0 ? m_cbAgent->currentData() : QVariant();
}

// The combo starts with just its heading and gets its branches here. A list that never called
// addBranchFilter has no combo to fill.
void UpkeepList::activateFilters() {
    if (m_cbAgent)
        FillAgentCombo(m_cbAgent, QString(), QStringLiteral(" ---  영업소 ---"), false);
}

void UpkeepList::addPeriodFilter(const QDate& from, const QDate& to, QDateEdit* out[2]) {
    AddPeriodPickers(this, filterBar(), from, to, out, QStringLiteral("Label1"));
}

// The pickers are kept in m_dtp, while addPeriodFilter lets a list keep them in an array of its
// own, which must have room for two.
void UpkeepList::addMonthPeriod() {
    const auto [from, to] = UpkeepMonth(OfficeToday());
    addPeriodFilter(from, to, m_dtp);
}

// The order of the calls is the order on the bar: branch, day kind, then the period.
void UpkeepList::addPeriodFilters(const QStringList& dayKinds, int startKind) {
    addBranchFilter();
    addDaysFilter(dayKinds, startKind);
    addMonthPeriod();
}
