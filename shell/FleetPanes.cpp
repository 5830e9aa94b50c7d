/*
 * Builds the start-page panes that list cars due for something, and the one that lists cars free
 * to reserve. The due panes are one class, CarDuePane, driven by a constant spec that its
 * constructor, column set-up, fill and double-click all read. DocPane6 shares just the DocPane
 * frame and states its own columns and statement. Each fill asks for its statement anew with the
 * current gAgentCd.
 */
#include "shell/FleetPanes.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "shell/StartPaneQueries.h"


namespace {

constexpr int kModeReadOnly = 1;

// Each car pane's own columns after the car's; the statement by branch.
const CarPaneSpec kInspections{
    QStringLiteral("DocPane3"), QStringLiteral("당월 차량점검"), 3011, 10,
    {{QStringLiteral("검사항목"), 10, 2}, {QStringLiteral("검사주기"), 10, 2}, {QStringLiteral("검사예정일"), 20, 2},
     {QStringLiteral("남은일수"), 7, 2}, {QStringLiteral("담당자"), 7, 1}},
    // The window by the workstation's date.
    [](int agentCd) { return InspectionPaneStatement(PaneMonthWindow(OfficeToday()), agentCd); }, 2, true};

const CarPaneSpec kConsumables{
    QStringLiteral("DocPane7"), QStringLiteral("소모품 교환"), 3014, 8,
    {{QStringLiteral("교환예정항목"), 10, 2}, {QStringLiteral("현주행거리"), 10, 1}, {QStringLiteral("최근교환"), 10, 1},
     {QStringLiteral("초과주행"), 15, 1}, {QStringLiteral("담당자"), 10, 1}},
    ConsumablePaneStatement};

const CarPaneSpec kInsurance{
    QStringLiteral("DocPane8"), QStringLiteral("당월 보험갱신"), 3008, 10,
    {{QStringLiteral("보험회사"), 10, 2}, {QStringLiteral("총보험료"), 10, 1}, {QStringLiteral("보험종료일"), 10, 2},
     {QStringLiteral("남은일수"), 10, 2}},
    InsurancePaneStatement};

} // namespace

CarDuePane::CarDuePane(const CarPaneSpec& spec, QWidget* parent)
    : DocPane(spec.form, spec.heading, spec.iconCommand, QStringLiteral("frmCar"), parent), m_spec(spec) {
    // This has to run here, not in DocPane's constructor, where a virtual call would not reach
    // setPaneGrid() below. It also needs m_spec, which is bound by now; the specs are namespace
    // constants, so the reference outlives the pane.
    setUpGrid();
    if (spec.followsPointer)
        showRowUnderPointer();
}

void CarDuePane::setPaneGrid() {
    initPaneGrid(1);
    // Columns count from 1: two hidden ones, then number, model and owner as 3 to 5, so a spec's
    // own columns start at 6. The spec's carCol (1, or 2 for inspections) points at a hidden
    // column, so reordering these breaks the double-click.
    QList<PaneColumn> columns{{QString()},
                              {QString()},
                              {QStringLiteral("차량번호"), 12, 2},
                              {QStringLiteral("모델명"), 18},
                              {QStringLiteral("소유"), m_spec.ownerWidth, 2}};
    columns += m_spec.columns;
    setPaneColumns(columns, {1, 2});
    if (m_spec.followsPointer)
        grid()->setOperationMode(kModeReadOnly);
}

void CarDuePane::fillPaneGrid() {
    // Days left count from the server's date.
    const PaneStatement st = m_spec.statement(gAgentCd);
    fillFrom(ApplyClientClock(st.sql), st.params);
}

void CarDuePane::openActiveRow() {
    openActiveRecord(m_spec.carCol, QStringLiteral("B0002"), QStringLiteral("dlgUpdateCar"), QStringLiteral("차량 수정"),
                     true);
}

DocPane3::DocPane3(QWidget* parent) : CarDuePane(kInspections, parent) {}

DocPane7::DocPane7(QWidget* parent) : CarDuePane(kConsumables, parent) {}

DocPane8::DocPane8(QWidget* parent) : CarDuePane(kInsurance, parent) {}

DocPane6::DocPane6(QWidget* parent)
    : DocPane(QStringLiteral("DocPane6"), QStringLiteral("예약가능 차량"), 3002, QStringLiteral("frmOrder"), parent) {
    setUpGrid();
}

// Only column 1 is hidden here, and the grid gets both scroll bars for its wider set of columns.
// The class leaves openActiveRow() empty, so a double-click opens nothing.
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
