/*
 * Lists the field dispatches of the fleet by branch, search text and date, and lets a chosen one
 * be edited or deleted. There is a single tab, so listQuery sets no kind, and no cost tail is set
 * up. The count panel is filled from the pager once the reads have settled, not by a query of its
 * own.
 */
#include "fleet/upkeep/ui/frmCarRepair4.h"

#include "core/text/Decimal.h"
#include "core/lists/ListPager.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "fleet/upkeep/ui/dlgUpdateRepair4.h"

namespace {

// Shared by the screen spec and the CanReadSum test, so that both ask about the same module.
const QString kModule = QStringLiteral("B0007");

ListScreenSpec dispatchSpec() {
    ListScreenSpec s = UpkeepListSpec(kModule, QStringLiteral("차량 현장출동"),
                                      {QStringLiteral("차량번호"), QStringLiteral("출동장소"), QStringLiteral("출동내용")},
                                      QStringLiteral("현장출동 수정"), QStringLiteral("현장출동 삭제"), DisColCarNo,
                                      QStringLiteral("의 차량에 대한 현장출동 내역을 삭제하시겠습니까.?"));
    s.tabs.captions = {QStringLiteral("     전 체     ")};
    s.deletion.doneText = QStringLiteral("삭제완료 : 정상적으로 현장출동 내역을 삭제 되었습니다.");
    return s;
}

} // namespace

frmCarRepair4::frmCarRepair4(QWidget* parent)
    : UpkeepList(dispatchSpec(), DisColCar, QStringLiteral("Repair4"), parent) {
    setObjectName(QStringLiteral("frmCarRepair4"));
    addPeriodFilters({QStringLiteral("- 일시검색 -"), QStringLiteral("출동일시"), QStringLiteral("등록일시"),
                      QStringLiteral("수정일시")},
                     1);
    // The count comes with the list's own count, once it has arrived.
    connect(this, &ListScreen::readsSettled, this, [this] {
        // Without a pager or the sum right the panel keeps the text set at the end of the
        // constructor.
        if (pager() && CanReadSum(kModule))
            setSummary(0, QStringLiteral("현장출동 : ") + GroupThousands(pager()->rowCount()) + QStringLiteral(" 번"));
    });
    // The handler above is connected first, so it misses no signal raised during the load.
    Form_Load();
    setSummary(0, QStringLiteral("내역없음"));
    setSummary(1, QStringLiteral("현장출동은 보험가입기간을 기준으로 카운팅을 합니다."));
}

void frmCarRepair4::initGrid() {
    setUpkeepColumns(20, true,
                     {{QStringLiteral("출동일시"), 15, Spread::AlignCenter, RGB(255, 255, 214)},
                      {QStringLiteral("장소"), 30, Spread::AlignLeft, RGB(228, 234, 244)},
                      {QStringLiteral("내용"), 45}});
}

ListQuery frmCarRepair4::listQuery() const {
    DispatchListFilter f;
    // takeSearch fills the part that comes from the search text and the date choice; branch and
    // agent are added after it.
    takeSearch(&f, daysBox(), periodBoxes());
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    return DispatchListQuery(f);
}

void frmCarRepair4::openEditor(bool add, const QString& key) {
    if (add)
        return; // dispatches are added from the vehicle record
    editInDialog<dlgUpdateRepair4>(QStringLiteral("현장출동 수정"), key, &dlgUpdateRepair4::Sp_GetCarRepair4);
}

WriteResult frmCarRepair4::deleteRecord(const QString& key) {
    return DeleteDispatch(key.toInt());
}
