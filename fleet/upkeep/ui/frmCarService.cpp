/*
 * Lists the periodic inspections of the fleet by kind, branch, search text and date, with a total
 * of their cost. The constructor sets the cost tail and the filters before Form_Load, and
 * listQuery turns the current choices into an InspectionListFilter. openEditor is not overridden
 * here, so editing is whatever UpkeepList provides, while deleteRecord hands the row's key to
 * DeleteInspection.
 */
#include "fleet/upkeep/ui/frmCarService.h"

#include "core/settings/Session.h"

namespace {

ListScreenSpec serviceSpec() {
    ListScreenSpec s = UpkeepListSpec(QStringLiteral("B0004"), QStringLiteral("차량 점검내역"),
                                      {QStringLiteral("차량번호"), QStringLiteral("메모사항")},
                                      QStringLiteral("정기점검 수정"), QStringLiteral("점검내역 삭제"), HistColKind,
                                      QStringLiteral("검사에 점검내역을 삭제하시겠습니까.?"));
    // Position carries meaning: listQuery uses the tab index less one as the kind, so 정기검사 at
    // index 2 is kind 1 and 전체 at index 0 is -1.
    s.tabs.captions = {QStringLiteral("     전 체     "),  QStringLiteral("    연장검사    "),
                       QStringLiteral("    정기검사    "), QStringLiteral("    정밀검사    "),
                       QStringLiteral("    정기점검    "), QStringLiteral("    기타점검    ")};
    return s;
}

} // namespace

frmCarService::frmCarService(QWidget* parent)
    : UpkeepList(serviceSpec(), HistColCar, QStringLiteral("Change"), parent) {
    setObjectName(QStringLiteral("frmCarService"));
    // The amount column named here is the one that initGrid formats as a number.
    setCostTail({HistColAmount, HistColCount, 6, HistColCarNo, QStringLiteral("검사내역")});
    addPeriodFilters({QStringLiteral("- 일시검색 -"), QStringLiteral("검사일시"), QStringLiteral("다음예정일"),
                      QStringLiteral("등록일시"), QStringLiteral("수정일시")},
                     1);
    Form_Load();
    doubleClickOpensCar();
    showNoRecords();
}

void frmCarService::initGrid() {
    setUpkeepColumns(18, false,
                     {{QStringLiteral("검사항목"), 10, Spread::AlignCenter, RGB(252, 250, 243)},
                      {QStringLiteral("검사주기"), 10, Spread::AlignCenter},
                      {QStringLiteral("검사일"), 10, Spread::AlignCenter, RGB(255, 255, 214)},
                      {QStringLiteral("다음예정일"), 10, Spread::AlignCenter, RGB(241, 243, 250)},
                      {QStringLiteral("검사비용"), 10, Spread::AlignRight, RGB(232, 236, 243)},
                      {QStringLiteral("검사결과"), 40}},
                     {HistColAmount});
}

ListQuery frmCarService::listQuery() const {
    InspectionListFilter f;
    takeSearch(&f, daysBox(), periodBoxes());
    f.kind = currentTab() - 1;
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    return InspectionListQuery(f);
}

WriteResult frmCarService::deleteRecord(const QString& key) {
    return DeleteInspection(key.toInt());
}
