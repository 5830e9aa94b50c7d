/*
 * Lists the consumable exchanges of the fleet by consumable, branch, search text and date, with a
 * total of their cost. The tabs come from a code group, so listQuery filters by the code of the
 * current tab and not by its position. Edits go through dlgUpdateCarMM2, deletes through
 * DeleteExchange; a request to add is ignored.
 */
#include "fleet/upkeep/ui/frmCarSomo.h"

#include "core/settings/Session.h"
#include "fleet/upkeep/ExchangeStore.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM2.h"

namespace {

ListScreenSpec somoSpec() {
    ListScreenSpec s = UpkeepListSpec(QStringLiteral("B0004"), QStringLiteral("소모품 교환내역"),
                                      {QStringLiteral("차량번호"), QStringLiteral("메모사항")},
                                      QStringLiteral("소모품교환 수정"), QStringLiteral("소모품 교환내역 삭제"), ExColKind,
                                      QStringLiteral("의 소모품 교환내역을 삭제하시겠습니까.?"));
    s.tabs.codeGroup = QStringLiteral("20");
    s.tabs.inUseByCode = true;
    return s;
}

} // namespace

frmCarSomo::frmCarSomo(QWidget* parent) : UpkeepList(somoSpec(), ExColCar, QStringLiteral("Somo"), parent) {
    setObjectName(QStringLiteral("frmCarSomo"));
    // The same RpAmt column as the inspections' sum.
    setCostTail({ExColAmount, ExColCount, 7, ExColCarNo, QStringLiteral("교환내역")});
    addDaysFilter({QStringLiteral("- 일시검색 -"), QStringLiteral("교환일시"), QStringLiteral("등록일시"),
                   QStringLiteral("수정일시")},
                  1);
    addMonthPeriod();
    addBranchFilter();
    // The days, period and branch filters that listQuery reads are in place before the load.
    Form_Load();
    doubleClickOpensCar();
    showNoRecords();
}

void frmCarSomo::initGrid() {
    // ExColFirstNumber starts three neighbouring number columns (cycle, last and next exchange),
    // which therefore have to stay side by side; the cost is the fourth number.
    setUpkeepColumns(18, false,
                     {{QStringLiteral("교환일시"), 10, Spread::AlignCenter},
                      {QStringLiteral("교환항목"), 18, Spread::AlignCenter, RGB(252, 250, 243)},
                      {QStringLiteral("교환주기"), 10, Spread::AlignRight, RGB(255, 255, 214)},
                      {QStringLiteral("최종교환"), 9, Spread::AlignRight},
                      {QStringLiteral("다음교환"), 9, Spread::AlignRight, RGB(241, 243, 250)},
                      {QStringLiteral("교환비용"), 9, Spread::AlignRight, RGB(232, 236, 243)},
                      {QStringLiteral("메모사항"), 40}},
                     {ExColFirstNumber, ExColFirstNumber + 1, ExColFirstNumber + 2, ExColAmount});
}

ListQuery frmCarSomo::listQuery() const {
    ExchangeListFilter f;
    takeSearch(&f, daysBox(), periodBoxes());
    const QString code = currentTabCode();
    // An empty tab code stands for no single consumable. It is tested first because toInt would
    // turn it into 0 instead of -1; a code "07" gives 7.
    f.kind = code.isEmpty() ? -1 : code.toInt();
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    return ExchangeListQuery(f);
}

void frmCarSomo::openEditor(bool add, const QString& key) {
    if (add)
        return;
    editCarRow<dlgUpdateCarMM2>(QStringLiteral("소모품교환 수정"), key, &dlgUpdateCarMM2::Sp_GetCarRepair,
                                &dlgUpdateCarMM2::lockKind);
}

WriteResult frmCarSomo::deleteRecord(const QString& key) {
    return DeleteExchange(key.toInt());
}
