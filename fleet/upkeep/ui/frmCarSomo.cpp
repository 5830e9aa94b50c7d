#include "fleet/upkeep/ui/frmCarSomo.h"

#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "fleet/upkeep/ExchangeStore.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM2.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kModule = QStringLiteral("B0004");

ListScreenSpec somoSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("소모품 교환내역");
    s.search.fields = {QStringLiteral("차량번호"), QStringLiteral("메모사항")};
    s.buttons = {{0, QStringLiteral("차량정보")},
                 {1, QStringLiteral("수정(F3)")},
                 {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},
                 {4, QStringLiteral("인쇄(F7)")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.tabs.codeGroup = QStringLiteral("20");
    s.tabs.inUseByCode = true;
    s.summary.rightGates = true;
    s.summary.rightPanelsOnly = true; // without the summary right the rows and the totals row still show
    s.search.activateOpens = true;
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("소모품교환 수정");
    s.deletion.title = QStringLiteral("소모품 교환내역 삭제");
    s.deletion.nameCol = ExColKind;
    s.deletion.ask = QStringLiteral("의 소모품 교환내역을 삭제하시겠습니까.?");
    s.ownButtons = {0};
    return s;
}

} // namespace

frmCarSomo::frmCarSomo(QWidget* parent) : UpkeepList(somoSpec(), ExColCar, QStringLiteral("Somo"), parent) {
    setObjectName(QStringLiteral("frmCarSomo"));
    QHBoxLayout* bar = filterBar();
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("교환일시"),
                        QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    m_cbDays->setCurrentIndex(1);
    bar->insertWidget(bar->count() - 1, m_cbDays);
    const auto [from, to] = UpkeepMonth(OfficeToday());
    addPeriodFilter(from, to, m_dtp);
    addBranchFilter();
    Form_Load();
    doubleClickOpensCar();
    setSummary(0, QStringLiteral("내역없음"));
    setSummary(1, QStringLiteral("내역없음"));
}

void frmCarSomo::initGrid() {
    setColumns({{QString(), 0, Spread::AlignLeft, 0, true},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("차량번호"), 12, Spread::AlignCenter},
                {QStringLiteral("모델명"), 18, Spread::AlignLeft, RGB(241, 243, 250)},
                {QStringLiteral("소유"), 8, Spread::AlignCenter},
                {QStringLiteral("교환일시"), 10, Spread::AlignCenter},
                {QStringLiteral("교환항목"), 18, Spread::AlignCenter, RGB(252, 250, 243)},
                {QStringLiteral("교환주기"), 10, Spread::AlignRight, RGB(255, 255, 214)},
                {QStringLiteral("최종교환"), 9, Spread::AlignRight},
                {QStringLiteral("다음교환"), 9, Spread::AlignRight, RGB(241, 243, 250)},
                {QStringLiteral("교환비용"), 9, Spread::AlignRight, RGB(232, 236, 243)},
                {QStringLiteral("메모사항"), 40},
                {QStringLiteral("등록자"), 9, Spread::AlignCenter},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, Spread::AlignCenter},
                {QStringLiteral("수정일시"), 18}},
               18, 20);
    for (int c = ExColFirstNumber; c <= ExColAmount; ++c)
        SetColNum(grid(), c);
    grid()->setColsFrozen(4);
}

ListQuery frmCarSomo::listQuery() const {
    ExchangeListFilter f;
    f.text = searchText();
    f.field = searchField();
    const QString code = currentTabCode();
    f.kind = code.isEmpty() ? -1 : code.toInt();
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    f.days = m_cbDays->currentIndex();
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    return ExchangeListQuery(f);
}

QList<SpreadRowRule> frmCarSomo::rowRules() const {
    return tailRowRules();
}

ListTailRead frmCarSomo::tailRead(const ListQuery& q) {
    // The same RpAmt column as the inspections' sum.
    return costTailRead(q, ExColAmount, ExColCount, 7, ExColCarNo, QStringLiteral("교환내역"));
}

void frmCarSomo::afterFill() {
    hidePanelsWithoutSumRight();
}

void frmCarSomo::openEditor(bool add, const QString& key) {
    if (add)
        return;
    // A fresh dialog for each opening, so that its key never outlives it.
    dlgUpdateCarMM2 dlg(false, this);
    dlg.setCaptions(QStringLiteral("소모품교환 수정"));
    dlg.setCar(activeCellText(ExColCar).toInt());
    dlg.pFrm = QStringLiteral("Somo");
    dlg.lockKind();
    if (!dlg.Sp_GetCarRepair(key.toInt()))
        return;
    runEditor(dlg);
}

WriteResult frmCarSomo::deleteRecord(const QString& key) {
    return DeleteExchange(key.toInt());
}
