#include "shell/FleetPanes.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "shell/StartPaneQueries.h"

namespace {

constexpr int kModeReadOnly = 1;

} // namespace

DocPane3::DocPane3(QWidget* parent)
    : DocPane(QStringLiteral("DocPane3"), QStringLiteral("당월 차량점검"), 3011, QStringLiteral("frmCar"), parent) {
    setUpGrid();
    showRowUnderPointer();
}

void DocPane3::setPaneGrid() {
    initPaneGrid(1);
    setPaneColumns({{QString()},
                    {QString()},
                    {QStringLiteral("차량번호"), 12, 2},
                    {QStringLiteral("모델명"), 18},
                    {QStringLiteral("소유"), 10, 2},
                    {QStringLiteral("검사항목"), 10, 2},
                    {QStringLiteral("검사주기"), 10, 2},
                    {QStringLiteral("검사예정일"), 20, 2},
                    {QStringLiteral("남은일수"), 7, 2},
                    {QStringLiteral("담당자"), 7, 1}},
                   {1, 2});
    grid()->setOperationMode(kModeReadOnly);
}

void DocPane3::fillPaneGrid() {
    // The window by the workstation's date; the days left by the server's.
    const PaneStatement st = InspectionPaneStatement(PaneMonthWindow(OfficeToday()), gAgentCd);
    fillFrom(ApplyClientClock(st.sql), st.params);
}

void DocPane3::openActiveRow() {
    openActiveRecord(2, QStringLiteral("B0002"), QStringLiteral("dlgUpdateCar"), QStringLiteral("차량 수정"), true);
}

DocPane6::DocPane6(QWidget* parent)
    : DocPane(QStringLiteral("DocPane6"), QStringLiteral("예약가능 차량"), 3002, QStringLiteral("frmOrder"), parent) {
    setUpGrid();
}

void DocPane6::setPaneGrid() {
    initPaneGrid(3);
    setPaneColumns({{QString()},
                    {QStringLiteral("예약상태"), 9, 2},
                    {QStringLiteral("차량분류"), 8, 2},
                    {QStringLiteral("차량모델"), 15},
                    {QStringLiteral("차량번호"), 10, 2},
                    {QStringLiteral("변속"), 6, 2},
                    {QStringLiteral("사용연료"), 7, 2},
                    {QStringLiteral("킬로수"), 5, -1, true},
                    {QStringLiteral("영업소"), 10},
                    {QStringLiteral("차량위치"), 10},
                    {QStringLiteral("운행자"), 8},
                    {QStringLiteral("비고사항"), 30}},
                   {1});
}

void DocPane6::fillPaneGrid() {
    const PaneStatement st = FreeCarPaneStatement(gAgentCd);
    fillFrom(st.sql, st.params);
}

void CarDuePane::openActiveRow() {
    openActiveRecord(1, QStringLiteral("B0002"), QStringLiteral("dlgUpdateCar"), QStringLiteral("차량 수정"), true);
}

void CarDuePane::fillWith(const PaneStatement& st) {
    // Days left count from the server's date.
    fillFrom(ApplyClientClock(st.sql), st.params);
}

DocPane7::DocPane7(QWidget* parent)
    : CarDuePane(QStringLiteral("DocPane7"), QStringLiteral("소모품 교환"), 3014, QStringLiteral("frmCar"), parent) {
    setUpGrid();
}

void DocPane7::setPaneGrid() {
    initPaneGrid(1);
    setPaneColumns({{QString()},
                    {QString()},
                    {QStringLiteral("차량번호"), 12, 2},
                    {QStringLiteral("모델명"), 18},
                    {QStringLiteral("소유"), 8, 2},
                    {QStringLiteral("교환예정항목"), 10, 2},
                    {QStringLiteral("현주행거리"), 10, 1},
                    {QStringLiteral("최근교환"), 10, 1},
                    {QStringLiteral("초과주행"), 15, 1},
                    {QStringLiteral("담당자"), 10, 1}},
                   {1, 2});
}

void DocPane7::fillPaneGrid() {
    fillWith(ConsumablePaneStatement(gAgentCd));
}

DocPane8::DocPane8(QWidget* parent)
    : CarDuePane(QStringLiteral("DocPane8"), QStringLiteral("당월 보험갱신"), 3008, QStringLiteral("frmCar"), parent) {
    setUpGrid();
}

void DocPane8::setPaneGrid() {
    initPaneGrid(1);
    setPaneColumns({{QString()},
                    {QString()},
                    {QStringLiteral("차량번호"), 12, 2},
                    {QStringLiteral("모델명"), 18},
                    {QStringLiteral("소유"), 10, 2},
                    {QStringLiteral("보험회사"), 10, 2},
                    {QStringLiteral("총보험료"), 10, 1},
                    {QStringLiteral("보험종료일"), 10, 2},
                    {QStringLiteral("남은일수"), 10, 2}},
                   {1, 2});
}

void DocPane8::fillPaneGrid() {
    fillWith(InsurancePaneStatement(gAgentCd));
}
