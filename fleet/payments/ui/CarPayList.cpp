/*
 * Lists the recorded payments of one kind with their count and sum, and leads from a row to its
 * car, its edit dialog or its deletion. The filter widgets feed listQuery, and the totals are
 * built from that same query, so rows and sums follow the same filters. Both dialogs opened from a
 * row receive a callback from refreshKeepingRow, which searches again and returns to the row's
 * position. Columns are addressed by number, so the order set in initGrid has to agree with the
 * places that read cells.
 */
#include "fleet/payments/ui/CarPayList.h"

#include "core/text/Decimal.h"
#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/cars/CarRecordOpen.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/payments/CarPayRules.h"
#include "fleet/payments/CarPayStore.h"
#include "fleet/upkeep/ui/UpkeepList.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPointer>
#include <memory>

namespace {

// One module code serves both kinds of list, so a right given for it holds for premiums and
// instalments alike.
const QString kModule = QStringLiteral("B0005");

// Takes the kind as an argument because it runs while the base class is being built, before m_kind
// has its value.
ListScreenSpec paySpec(CarPayKind kind) {
    const CarPayTerms& t = PayTerms(kind);
    ListScreenSpec s = UpkeepListSpec(kModule, t.listTitle, {QStringLiteral("차량번호"), QStringLiteral("비고사항")},
                                      QStringLiteral("납입내역 수정"), QStringLiteral("납입내역 삭제"), PayColPaidDt,
                                      t.deleteAsk, QStringLiteral("차량확인"));
    s.panelText = t.listPanel;
    s.tabs.codeGroup = t.companyGroup;
    s.tabs.inUseFirst = true;
    s.summary.rightGates = false;
    s.summary.rightPanelsOnly = false;
    s.deletion.doneText = QStringLiteral("납입내역 삭제 : 정상적으로 납입내역이 삭제 되었습니다.");
    return s;
}

QString countText(qint64 n) {
    return QStringLiteral("납입건수 : ") + GroupThousands(n) + QStringLiteral("건");
}

QString amountText(qint64 won) {
    return QStringLiteral("납입금액 : ") + GroupThousands(won) + QStringLiteral("원");
}

} // namespace

CarPayList::CarPayList(CarPayKind kind, QWidget* parent) : ListScreen(paySpec(kind), parent), m_kind(kind) {
    setObjectName(PayTerms(kind).listName);
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("납입일시"), QStringLiteral("등록일시"),
                        QStringLiteral("수정일시")});
    m_cbDays->setCurrentIndex(1);
    // Inserts before the bar's last item, which therefore stays last: with 4 items the box goes to
    // index 3 and the old last one moves to 4. The filters below do the same and so line up in the
    // order they are added.
    filterBar()->insertWidget(filterBar()->count() - 1, m_cbDays);
    const QDate today = OfficeToday();
    // The period starts as the current month up to today: on 17 May it runs from 1 May to 17 May.
    AddPeriodPickers(this, filterBar(), QDate(today.year(), today.month(), 1), today, m_dtp, QStringLiteral("Label1"));
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    m_cbAgent->setMinimumContentsLength(8);
    m_cbAgent->addItem(QStringLiteral("  -- 영업소 --"));
    filterBar()->insertWidget(filterBar()->count() - 1, m_cbAgent);
    m_cbPaidCd = new QComboBox(this);
    m_cbPaidCd->setObjectName(QStringLiteral("CbPaidCd"));
    m_cbPaidCd->setMinimumContentsLength(8);
    m_cbPaidCd->addItem(QStringLiteral("   -- 납입방법 --"));
    filterBar()->insertWidget(filterBar()->count() - 1, m_cbPaidCd);
    // activated comes from a choice by the user, not from code changing the list, so filling the
    // boxes in activateFilters starts no search.
    connect(m_cbAgent, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    connect(m_cbPaidCd, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // Comes after the filter boxes are made, since listQuery and activateFilters use their
    // pointers without a test.
    Form_Load();
    setSummary(0, countText(0));
    setSummary(1, amountText(0));
}

void CarPayList::initGrid() {
    const ColorRef yellow = RGB(255, 255, 214);
    const ColorRef blue = RGB(241, 243, 250);
    setColumns(QList<ListColumn>{{QStringLiteral("번호"), 10, Spread::AlignCenter, 0, true},
                {QString(), 8, Spread::AlignLeft, 0, true},
                {QStringLiteral("납입일시"), 10, Spread::AlignCenter, yellow},
                {QStringLiteral("차량번호"), 13, Spread::AlignLeft, blue},
                {QStringLiteral("모델명"), 20, Spread::AlignLeft, blue},
                {PayTerms(m_kind).companyHeader, 10},
                {QStringLiteral("납입방법"), 10},
                {QStringLiteral("납입회차"), 8, Spread::AlignRight, yellow},
                {QStringLiteral("납입금액"), 10, Spread::AlignRight, yellow},
                {QStringLiteral("영업소"), 10, Spread::AlignCenter},
                {QStringLiteral("비고사항"), 40}} +
                   UpkeepAuditListColumns(),
               18, 20);
    // Keeps the first six columns, from the number to the company, in view while the rest scrolls.
    grid()->setColsFrozen(6);
    SpreadGrid* g = grid();
    // Counted from 1 in the list above: 8 is the instalment number, 9 the amount. A column added
    // before them shifts both.
    for (int col : {8, 9})
        SetColNum(g, col);
}

void CarPayList::activateFilters() {
    FillAgentCombo(m_cbAgent, QString(), QStringLiteral("  -- 영업소 --"), false);
    FillBasicCombo(m_cbPaidCd, QStringLiteral("03"), QString(), QStringLiteral("   -- 납입방법 --"));
}

ListQuery CarPayList::listQuery() const {
    CarPayFilter f;
    takeSearch(&f, m_cbDays, m_dtp);
    // Index 0 is the heading line and -1 an empty box; either way the filter stays unset. The
    // fillers have to keep that heading first, or a real branch would be ignored.
    if (m_cbAgent->currentIndex() > 0)
        f.branch = m_cbAgent->currentData();
    if (m_cbPaidCd->currentIndex() > 0)
        f.paidCd = m_cbPaidCd->currentData();
    f.company = currentTabCode();
    f.userAgentCd = gAgentCd;
    return CarPayListQuery(m_kind, f);
}

QList<ListSideRead> CarPayList::summaryReads() {
    const SqlStatement st = CarPayTotalsStatement(m_kind, listQuery());
    return {{st, [this](const DbRecordset& rs) {
                 const CarPayTotals t = CarPayTotalsOf(rs);
                 setSummary(0, countText(t.count));
                 setSummary(1, amountText(t.amount));
             }}};
}

std::function<void()> CarPayList::refreshKeepingRow(int row) {
    // The guarded pointer turns null when the list is destroyed, so a callback that comes late
    // does nothing.
    return [list = QPointer<CarPayList>(this), row] {
        if (!list)
            return;
        list->BtnSerch_Click();
        // The row is a position, not a key: if row 5 was active, row 5 is asked for again,
        // whichever payment stands there after the search.
        list->reselectRow(row);
    };
}

void CarPayList::screenButton(int index) {
    if (index == 0)
        openCar();
}

void CarPayList::openCar() {
    if (!CanUpdate(kModule) || grid()->sheet()->maxRows() <= 0)
        return;
    const QString car = activeCellText(PayColCar);
    // toInt gives 0 for text that is no number, so such a cell ends in the message as well.
    if (car.isEmpty() || car.toInt() <= 0) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
               QStringLiteral("차량 정보"));
        return;
    }
    // Rows count from 1, so an active row of 0 becomes the first one.
    const int row = qMax(1, grid()->activeRow());
    OpenCarRecord({car.toInt(), PayTerms(m_kind).listName, refreshKeepingRow(row)}, this);
}

void CarPayList::openEditor(bool add, const QString& key) {
    if (add)
        return; // payments are entered from the car, the instalment and the insurance lists
    const CarPayTerms& t = PayTerms(m_kind);
    const int row = qMax(1, grid()->activeRow());
    std::unique_ptr<CarPayDialog> dlg;
    if (m_kind == CarPayKind::Premium)
        dlg = std::make_unique<dlgUpdateInSuPay>(false, this);
    else
        dlg = std::make_unique<dlgUpdateHarPay>(false, this);
    dlg->setCaptions(t.editCaption);
    dlg->pFrm = t.listName;
    dlg->setCarCaption(activeCellText(PayColCarNo) + QStringLiteral(" (") + activeCellText(PayColModel) +
                       QLatin1Char(')'));
    // The order matters: SetPaidCnt fills the list and proposes values, then the stored payment
    // replaces them. If the first fails, the second is not tried and no dialog appears.
    if (!dlg->SetPaidCnt(activeCellText(PayColCar)) || !dlg->Sp_GetHarPay(key.toInt()))
        return;
    // A plain refresh is enough here, as confirmWrite asks about paid in full only for new
    // payments.
    dlg->setRefresh(refreshKeepingRow(row));
    RunDialog(*dlg);
}

// Names the payment by the day in the active row; the key passed in is not used.
QString CarPayList::deleteQuestion(const QString&) const {
    return QStringLiteral("삭제확인 : ") + activeCellText(PayColPaidDt) + spec().deletion.ask;
}

WriteResult CarPayList::deleteRecord(const QString& key) {
    return DeleteCarPayment(m_kind, key.toInt());
}
