/*
 * Carries the grid, the filter helpers and the row commands on which the day lists are built. A
 * derived list hands over its spec, its options and a pointer to the row number it remembers;
 * screenButton then sends a button to RentRowList's prints and messages, to the contract window or
 * to the column view. Opening a contract or printing a claim stores the active row through that
 * pointer, and BtnSerch_Click searches again and goes back to it. The model and branch combos must
 * exist before fillModelsAndBranches fills them.
 */
#include "rental/lists/ui/RentDayList.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/screens/StatusLine.h"
#include "rental/lists/DayListStore.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/lists/RentListMarks.h"
#include "rental/lists/ui/RentColumns.h"
#include "rental/lists/ui/dlgUpdateView.h"
#include "widgets/screens/ListFrame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

namespace {

enum Btn { BtnNew = 0, BtnOpen = 1, BtnDelete = 2, BtnExcel = 3, BtnContract = 4, BtnSms = 7, BtnClaim = 9,
           BtnDemand = 10, BtnView = 11 };


// One set for the whole program, created at first use, so a print installed before a list window
// opens is there for it. A print not yet installed is an empty function, which printRow and
// printDemandLetter test before they call it.
RentDayList::RowPrints& prints() {
    static RentDayList::RowPrints p;
    return p;
}

} // namespace

void RentDayList::setContractPrint(RowPrint print) { prints().contract = std::move(print); }
void RentDayList::setClaimPrint(RowPrint print) { prints().claim = std::move(print); }
void RentDayList::setDemandLetterPrint(RowPrint print) { prints().demand = std::move(print); }

// The base class is constructed before the members, so the spec is completed inside its
// initializer and moved on from there. The row pointer is kept as given and dereferenced without a
// test: it must not be null and must outlive the list.
RentDayList::RentDayList(ListScreenSpec spec, Options options, int* lastRow, QWidget* parent)
    : RentRowList([&spec] {
          // Every command runs here with its own rights and row tests; F2 and F4 (0 and 2) do nothing.
          spec.ownButtons = {BtnNew, BtnOpen, BtnDelete, BtnExcel, BtnContract, BtnSms, BtnClaim, BtnDemand, BtnView};
          spec.moduleCd = QStringLiteral("A0001");
          spec.editTitle = QStringLiteral("대여 수정");
          spec.deletion.nameCol = ColName;
          return std::move(spec);
      }(),
                 parent),
      m_options(std::move(options)), m_lastRow(lastRow) {}

QComboBox* RentDayList::addCombo(const QString& name, const QStringList& items, const QList<int>& data) {
    QVariantList values;
    for (const int d : data)
        values << d;
    QComboBox* cb = MakeFilterCombo(this, name, items, values);
    QHBoxLayout* bar = filterBar();
    // The bar's last item stays last: each combo goes in just before it, so the combos stand in
    // the order of the calls.
    bar->insertWidget(bar->count() - 1, cb);
    return cb;
}

// Moves the existing counter labels to new cells. With count 7 and rows 2, perRow is (7 + 1) / 2 =
// 4: row by row, panel 5 goes to row 1, column 1; with byColumn it goes to row 1, column 2.
// Without the help bar, its grid layout or at least one row, nothing moves.
void RentDayList::arrangeCounters(int count, int rows, bool byColumn) {
    auto* help = findChild<QWidget*>(QStringLiteral("PLHelpBar"));
    auto* grid = help ? qobject_cast<QGridLayout*>(help->layout()) : nullptr;
    if (!grid || rows < 1)
        return;
    const int perRow = (count + rows - 1) / rows;
    // An earlier arrangement may have stretched another column. The loop runs up to column count
    // itself because a single row puts the stretch there.
    for (int c = 0; c <= count; ++c)
        grid->setColumnStretch(c, 0);
    for (int i = 0; i < count; ++i) {
        auto* label = help->findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i));
        if (!label)
            continue;
        grid->removeWidget(label);
        label->setMinimumWidth(170);
        if (byColumn)
            grid->addWidget(label, i % rows, i / rows);
        else
            grid->addWidget(label, i / perRow, i % perRow);
    }
    grid->setColumnStretch(perRow, 1);
}

void RentDayList::addDays(QDateEdit* out[2]) {
    QHBoxLayout* bar = filterBar();
    const QDate today = OfficeToday();
    AddPeriodPickers(this, bar, today, today, out);
}

// When the models cannot be read, the combo is left with its first item alone.
void RentDayList::fillModels(QComboBox* combo, const QString& firstText) {
    combo->clear();
    combo->addItem(firstText);
    QList<QPair<int, QString>> models;
    if (ReadCarModels(&models)) {
        for (const auto& m : models)
            combo->addItem(m.second, m.first);
    }
    combo->setCurrentIndex(0);
}

QVariant RentDayList::chosen(const QComboBox* combo) {
    return ChosenFilterData(combo);
}

void RentDayList::addBranchCombo(const QString& firstText) {
    m_cbAgent = addCombo(QStringLiteral("CBAgent"), {firstText});
    m_cbAgent->setMinimumWidth(110);
}

void RentDayList::fillModelsAndBranches(const QString& modelFirst, const QString& branchFirst) {
    fillModels(m_cbCarType, modelFirst);
    // A user with a branch code gets that branch passed as the choice and a disabled combo; code 0
    // leaves the combo open to every branch.
    FillAgentCombo(m_cbAgent, gAgentCd != 0 ? QString::number(gAgentCd) : QString(), branchFirst, false);
    m_cbAgent->setEnabled(gAgentCd == 0);
}

// The order is fixed by the Col enum: 29 columns here, six stamp columns (30 to 35) and two hidden
// ones, which are ColCarId 36 and ColRentType 37. A column put in or taken out shifts all numbers
// after it, so Col must change with the table.
void RentDayList::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    const int m = RentMoney;
    const double sw = StampWidth(GetStpType5());
    QList<RentColumn> cols = {
        {QStringLiteral("예약번호"), 8.5, l, kRentKey, RentHidden},
        {QStringLiteral("구 분"), 8.5, c, RGB(241, 243, 250)}, {QStringLiteral("계약번호"), 12, c},
        {QStringLiteral("운행상태"), 9, c, kRentYellow}, {QStringLiteral("차량분류"), 9, c},
        {QStringLiteral("차량모델"), 14, l, kRentGrey}, {QStringLiteral("차량번호"), 9, c},
        {QStringLiteral("대여예정"), sw, c}, {QStringLiteral("계약기간"), 8, c}, {QStringLiteral("반납예정"), sw, c},
        {RenterNameCaption(), 10, l, RGB(248, 240, 213)}, {QStringLiteral("전화번호"), 11},
        {QStringLiteral("휴대번호"), 11}, {QStringLiteral("배차일시"), sw, c, kRentGrey},
        {QStringLiteral("대여기간"), 8, c, kRentYellow}, {QStringLiteral("반납일시"), sw, c, kRentYellow},
        {QStringLiteral("보험연령"), 7, c, 0, RentHidden}, {QStringLiteral("인도장소"), 15},
        {QStringLiteral("반납장소"), 15}, {QStringLiteral("총정산금액"), 8, l, kRentYellow, m},
        {QStringLiteral("대여요금"), 8, l, kRentGrey, m}, {QStringLiteral("초과요금"), 8, l, kRentGrey, m},
        {QStringLiteral("입금금액"), 8, l, kRentYellow, m, RGB(0, 0, 255)},
        {QStringLiteral("미수금액"), 8, l, kRentYellow, m, RGB(255, 0, 0)}, {QStringLiteral("할인율"), 8, c},
        {QStringLiteral("차량소유"), 10, c}, {QStringLiteral("변속"), 8, c}, {QStringLiteral("사용연료"), 8, c},
        {QStringLiteral("비고사항"), 40}};
    cols << StampColumns(true) << HiddenColumns(2);
    layColumns(cols, 16, 23, 7);
    afterLayout();
}

void RentDayList::BtnSerch_Click() {
    searchKeeping(*m_lastRow);
}

// This screen adds no records, so an add request or an empty key ends here. The row is stored
// before the window opens, because a save there can refresh the list; with no active row, row 1 is
// stored.
void RentDayList::openEditor(bool add, const QString& key) {
    if (add || key.isEmpty())
        return;
    *m_lastRow = activeRowOr(1);
    OpenStoredOrder(key.toInt(), m_options.frm);
}

void RentDayList::openContract() {
    const QString key =
        keyOrRefuse(QStringLiteral("대여 수정"), QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), true);
    if (!key.isEmpty())
        openEditor(false, key);
}

// A button index without a case, such as BtnNew or BtnDelete, does nothing. Excel and the column
// view test their rights here, while the prints and the messages test theirs inside the
// RentRowList methods.
void RentDayList::screenButton(int index) {
    if (gBusy)
        return;
    const QString& mod = spec().moduleCd;
    switch (index) {
    case BtnOpen:
        openContract();
        break;
    case BtnExcel:
        if (CanPrint(mod)) {
            ExportSpreadToExcel(grid(), this, exportTitle(), false);
            SetStatusBarInfo(spec().title, grid()->sheet()->maxRows());
        }
        break;
    case BtnContract:
        printContract(prints().contract);
        break;
    case BtnSms:
        sendRowsToSms(ColName, ColMobile);
        break;
    // True means that the print function was called, not that paper came out. Without an installed
    // print the answer is false and the list is not read again.
    case BtnClaim:
        // The print stamps the claim date: the list reads it again and keeps the row.
        if (printClaim(prints().claim)) {
            *m_lastRow = activeRowOr(1);
            BtnSerch_Click();
        }
        break;
    case BtnDemand:
        printDemandLetter(prints().demand);
        break;
    // A viewType of 0 means that the list has no column view; it is tested first, so the right is
    // then not asked for.
    case BtnView:
        if (m_options.viewType > 0 && CanUpdate(mod))
            dlgUpdateView::Open(m_options.viewType, this);
        break;
    default:
        break;
    }
}
