#include "fleet/upkeep/ui/frmCarService.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <utility>

namespace {

const QString kModule = QStringLiteral("B0004");

ListScreenSpec serviceSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("차량 점검내역");
    s.search.fields = {QStringLiteral("차량번호"), QStringLiteral("메모사항")};
    s.buttons = {{0, QStringLiteral("차량정보")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("     전 체     "),  QStringLiteral("    연장검사    "),
                       QStringLiteral("    정기검사    "), QStringLiteral("    정밀검사    "),
                       QStringLiteral("    정기점검    "), QStringLiteral("    기타점검    ")};
    s.tabs.start = 0;
    s.summary.rightGates = true;
    s.summary.rightPanelsOnly = true; // without the summary right the rows and the totals row still show
    s.search.activateOpens = true;
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("정기점검 수정");
    s.deletion.title = QStringLiteral("점검내역 삭제");
    s.deletion.nameCol = HistColKind;
    s.deletion.ask = QStringLiteral("검사에 점검내역을 삭제하시겠습니까.?");
    s.ownButtons = {0};
    return s;
}

} // namespace

frmCarService::frmCarService(QWidget* parent)
    : UpkeepList(serviceSpec(), HistColCar, QStringLiteral("Change"), parent) {
    setObjectName(QStringLiteral("frmCarService"));
    QHBoxLayout* bar = filterBar();
    addBranchFilter();
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("검사일시"), QStringLiteral("다음예정일"),
                        QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    m_cbDays->setCurrentIndex(1);
    bar->insertWidget(bar->count() - 1, m_cbDays);
    const auto [from, to] = UpkeepMonth(OfficeToday());
    addPeriodFilter(from, to, m_dtp);
    Form_Load();
    doubleClickOpensCar();
    setSummary(0, QStringLiteral("내역없음"));
    setSummary(1, QStringLiteral("내역없음"));
}

void frmCarService::initGrid() {
    setColumns({{QString(), 0, Spread::AlignLeft, 0, true},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("차량번호"), 12, Spread::AlignCenter},
                {QStringLiteral("모델명"), 18, Spread::AlignLeft, RGB(241, 243, 250)},
                {QStringLiteral("소유"), 8, Spread::AlignCenter},
                {QStringLiteral("검사항목"), 10, Spread::AlignCenter, RGB(252, 250, 243)},
                {QStringLiteral("검사주기"), 10, Spread::AlignCenter},
                {QStringLiteral("검사일"), 10, Spread::AlignCenter, RGB(255, 255, 214)},
                {QStringLiteral("다음예정일"), 10, Spread::AlignCenter, RGB(241, 243, 250)},
                {QStringLiteral("검사비용"), 10, Spread::AlignRight, RGB(232, 236, 243)},
                {QStringLiteral("검사결과"), 40},
                {QStringLiteral("등록자"), 9, Spread::AlignCenter},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, Spread::AlignCenter},
                {QStringLiteral("수정일시"), 18}},
               18, 20);
    SetColNum(grid(), HistColAmount);
    grid()->setColsFrozen(4);
}

ListQuery frmCarService::listQuery() const {
    InspectionListFilter f;
    f.text = searchText();
    f.field = searchField();
    f.kind = currentTab() - 1;
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    f.days = m_cbDays->currentIndex();
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    return InspectionListQuery(f);
}

QList<SpreadRowRule> frmCarService::rowRules() const {
    return tailRowRules();
}

ListTailRead frmCarService::tailRead(const ListQuery& q) {
    return costTailRead(q, HistColAmount, HistColCount, 6, HistColCarNo, QStringLiteral("검사내역"));
}

void frmCarService::afterFill() {
    hidePanelsWithoutSumRight();
}

WriteResult frmCarService::deleteRecord(const QString& key) {
    return DeleteInspection(key.toInt());
}
