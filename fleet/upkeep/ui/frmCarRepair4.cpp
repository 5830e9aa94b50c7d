#include "fleet/upkeep/ui/frmCarRepair4.h"

#include "core/text/Decimal.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "fleet/upkeep/ui/dlgUpdateRepair4.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kModule = QStringLiteral("B0007");

ListScreenSpec dispatchSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("차량 현장출동");
    s.search.fields = {QStringLiteral("차량번호"), QStringLiteral("출동장소"), QStringLiteral("출동내용")};
    s.buttons = {{0, QStringLiteral("차량정보")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("     전 체     ")};
    s.summary.rightGates = true;
    s.summary.rightPanelsOnly = true;
    s.search.activateOpens = true;
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("현장출동 수정");
    s.deletion.title = QStringLiteral("현장출동 삭제");
    s.deletion.nameCol = DisColCarNo;
    s.deletion.ask = QStringLiteral("의 차량에 대한 현장출동 내역을 삭제하시겠습니까.?");
    s.deletion.doneText = QStringLiteral("삭제완료 : 정상적으로 현장출동 내역을 삭제 되었습니다.");
    s.ownButtons = {0};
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
        if (pager() && CanReadSum(kModule))
            setSummary(0, QStringLiteral("현장출동 : ") + GroupThousands(pager()->rowCount()) + QStringLiteral(" 번"));
    });
    Form_Load();
    setSummary(0, QStringLiteral("내역없음"));
    setSummary(1, QStringLiteral("현장출동은 보험가입기간을 기준으로 카운팅을 합니다."));
}

void frmCarRepair4::initGrid() {
    const ColorRef yellow = RGB(255, 255, 214);
    setColumns({{QString(), 0, Spread::AlignLeft, 0, true},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("차량번호"), 12, Spread::AlignCenter},
                {QStringLiteral("모델명"), 20, Spread::AlignLeft, RGB(241, 243, 250)},
                {QStringLiteral("소유"), 8, Spread::AlignCenter},
                {QStringLiteral("색상"), 8, Spread::AlignCenter, yellow},
                {QStringLiteral("연식"), 8, Spread::AlignCenter},
                {QStringLiteral("출동일시"), 15, Spread::AlignCenter, yellow},
                {QStringLiteral("장소"), 30, Spread::AlignLeft, RGB(228, 234, 244)},
                {QStringLiteral("내용"), 45},
                {QStringLiteral("등록자"), 9, Spread::AlignCenter},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, Spread::AlignCenter},
                {QStringLiteral("수정일시"), 18}},
               18, 20);
    grid()->setColsFrozen(4);
}

ListQuery frmCarRepair4::listQuery() const {
    DispatchListFilter f;
    f.text = searchText();
    f.field = searchField();
    if (branchBox()->currentIndex() > 0)
        f.branch = branchBox()->currentData();
    f.userAgentCd = gAgentCd;
    f.days = daysBox()->currentIndex();
    f.from = periodBox(0)->date();
    f.to = periodBox(1)->date();
    return DispatchListQuery(f);
}

void frmCarRepair4::afterFill() {
    hidePanelsWithoutSumRight(2);
}

void frmCarRepair4::openEditor(bool add, const QString& key) {
    if (add)
        return; // dispatches are added from the vehicle record
    dlgUpdateRepair4 dlg(false, this);
    dlg.setCaptions(QStringLiteral("현장출동 수정"));
    dlg.pFrm = QStringLiteral("Repair4");
    if (!dlg.Sp_GetCarRepair4(key.toInt()))
        return;
    runEditor(dlg);
}

WriteResult frmCarRepair4::deleteRecord(const QString& key) {
    return DeleteDispatch(key.toInt());
}
