/*
 * Fills the start page's two contract panes, which share one column set and one fill and differ in
 * the values their constructors pass. The kind chooses the query and the width of one column. A
 * fill runs the query into the shared recordset gRs, works out the rental lengths while walking
 * it, hands the recordset to the grid, and then adds the colour rules, the length texts and the
 * count. Opening a row goes to the same contract form from either pane.
 */
#include "shell/OrderPanes.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadRows.h"

namespace {

// Columns count from 1 in the order of setPaneColumns, whose unnamed first entry is column 1: 차량번호
// is the sixth entry, 예약기간 the eighth, 대여기간 the ninth and the unnamed last one the twentieth.
// Inserting a column there shifts these numbers.
constexpr int kColCarNo = 6;
constexpr int kColPeriod = 8;
constexpr int kColLength = 9;
constexpr int kColMarkDay = 20; // the day that marks the row, read and never shown

} // namespace

OrderPane::OrderPane(OrderPaneKind kind, const QString& form, const QString& heading, int iconCommand,
                     const QString& moreList, QWidget* parent)
    : DocPane(form, heading, iconCommand, moreList, parent), m_kind(kind) {
    // Runs here and not in the base constructor: while DocPane is being built, virtual calls don't
    // reach this class's overrides and m_kind is not set yet.
    setUpGrid();
}

void OrderPane::setPaneGrid() {
    initPaneGrid(3);
    const bool returns = m_kind == OrderPaneKind::Returns;
    // The name column follows the way the office records its parties, as set when the pane loads.
    const QString nameCaption =
        GetStpType2() == QLatin1String("0") ? QStringLiteral("운전자명") : QStringLiteral("예약자명");
    setPaneColumns({{QString()},
                    {QStringLiteral("예약번호"), 8.5},
                    {QStringLiteral("예약상태"), 9, 2},
                    {QStringLiteral("차량분류"), 6, 2},
                    {QStringLiteral("차량모델"), 12},
                    {QStringLiteral("차량번호"), 9, 2},
                    {QStringLiteral("차량소유"), 10, 2},
                    {QStringLiteral("예약기간"), 14, 2},
                    {QStringLiteral("대여기간"), returns ? 10.0 : 8.0, 2},
                    {nameCaption, 10},
                    {QStringLiteral("전화번호"), 11},
                    {QStringLiteral("휴대번호"), 11},
                    {QStringLiteral("특약사항"), 8, 2},
                    {QStringLiteral("인도장소"), 15},
                    {QStringLiteral("요금총액"), 8, -1, true},
                    {QStringLiteral("변속"), 8, 2},
                    {QStringLiteral("사용연료"), 8, 2},
                    {QStringLiteral("비고사항"), 25},
                    {QStringLiteral("등록자"), 9, 2},
                    {QString()}},
                   {1, 2, 3, kColMarkDay});
}

// When the query fails, the method leaves before touching the grid, so rows, marks and count stay
// as they were.
void OrderPane::fillPaneGrid() {
    const QDate today = OfficeToday();
    const PaneStatement st = OrderPaneStatement(m_kind, today, PaneDayCount(GetStpTypeToDay()), gAgentCd);
    if (!OpenRs(st.sql, st.params))
        return;
    const int rows = gRs.recordCount();
    QStringList lengths;
    lengths.reserve(rows);
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        // RentTime holds minutes and GetTimeTextSec takes seconds: 90 becomes 5400. An empty value
        // stays an empty text and is not shown as a length of zero.
        const QString minutes = gRs.text(u"RentTime").trimmed();
        lengths << (minutes.isEmpty() ? QString() : GetTimeTextSec(minutes.toLongLong() * 60));
    }
    SpreadModel* m = grid()->sheet();
    // The recordset is moved away here, so the row count and the lengths have to be taken from gRs
    // before this line.
    grid()->setRecordset(std::move(gRs));
    // Marks of this fill: up to today red, tomorrow blue, by the day the pane lists by.
    const QString todayText = DateText(today), tomorrowText = DateText(today.addDays(1));
    // Days are compared as text, which needs DateText and the query's day to share a form that
    // sorts by date. A row without a day gets no mark.
    const auto isDue = [todayText](const SpreadRow& r) {
        const QString d = r.text(kColMarkDay).trimmed();
        return !d.isEmpty() && d <= todayText;
    };
    const auto isTomorrow = [todayText, tomorrowText](const SpreadRow& r) {
        const QString d = r.text(kColMarkDay).trimmed();
        return !(d.isEmpty() || d <= todayText) && d == tomorrowText;
    };
    QList<SpreadRowRule> rules;
    // Two rules for each of the two columns make four. The conditions exclude each other, so their
    // order doesn't decide a colour.
    for (int col : {kColCarNo, kColPeriod}) {
        rules << SpreadRowRule{col, isDue, 0, RGB(255, 0, 0), {}, false};
        rules << SpreadRowRule{col, isTomorrow, 0, RGB(0, 0, 255), {}, false};
    }
    m->setRowRules(rules);
    // Grid rows count from 1 and the list from 0: row 1 takes lengths[0].
    for (int row = 1; row <= rows; ++row)
        m->setText(kColLength, row, lengths[row - 1]);
    showCount(rows);
}

void OrderPane::openActiveRow() {
    // The detail view of the stored contract; its save refreshes the pane by its name.
    openActiveRecord(1, QStringLiteral("A0001"), QStringLiteral("dlgUpdateOrderStep2"), QStringLiteral("대여 수정"),
                     false);
}

DocPane4::DocPane4(QWidget* parent)
    : OrderPane(OrderPaneKind::PickUps, QStringLiteral("DocPane4"), QStringLiteral("금일 출고예정"), 2004,
                QStringLiteral("frmOrder"), parent) {}

DocPane5::DocPane5(QWidget* parent)
    : OrderPane(OrderPaneKind::Returns, QStringLiteral("DocPane5"), QStringLiteral("금일 반납예정"), 2005,
                QStringLiteral("frmRenter"), parent) {}
