/*
 * Builds the SQL text and parameter list for a set of list panes, with helpers for their day
 * ranges, row counts and day colours; no query is run here. The parameters are positional, so each
 * one must be appended in the order of its question mark in the text. The statements put together
 * here take their fixed conditions first, then the optional branch condition, then the ORDER BY.
 * Branch 0 stands for all branches throughout.
 */
#include "shell/StartPaneQueries.h"

#include "core/text/CodeText.h"

#include <QLocale>
#include <cmath>

// The setting counts the days after today, and the result includes today: "2" gives 3. Blank or
// unreadable text gives 1, "-5" gives 1 as well, and "1.5" becomes 2.5 and rounds to 2.
int PaneDayCount(const QString& stpTypeToDay) {
    const QString t = stpTypeToDay.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (t.isEmpty() || !ok || !std::isfinite(v))
        return 1;
    // Halves go to the even number, as the settings' rounding does.
    const double n = std::nearbyint(v + 1.0);
    // Both limits are checked while the value is still a double, since converting one outside the
    // range of int is undefined.
    if (n < 1)
        return 1;
    return n > 3650 ? 3650 : int(n);
}

// The whole of last month, this month and next month, both ends included: any day in March gives 1
// February to 30 April. Starting from the first of the month keeps addMonths() from shortening a
// day such as the 31st.
MonthWindow PaneMonthWindow(const QDate& today) {
    const QDate thisMonth(today.year(), today.month(), 1);
    return {thisMonth.addMonths(-1), thisMonth.addMonths(2).addDays(-1)};
}

// 1234 gives "(1,234건)"; zero or less gives no text. The fixed English locale keeps the comma
// whatever the machine's settings are.
QString PaneCountText(int rows) {
    if (rows < 1)
        return QString();
    return QStringLiteral("(") + QLocale(QLocale::English).toString(rows) + QStringLiteral("건)");
}

// Red for today and earlier, blue for tomorrow, 0 for later days and blanks. The days are compared
// as text, so `day` must be written in the form that DateText() gives, or the order means nothing.
ColorRef PaneDayMark(const QString& day, const QDate& today) {
    const QString d = day.trimmed();
    if (d.isEmpty())
        return 0;
    if (d <= DateText(today))
        return RGB(255, 0, 0);
    if (d == DateText(today.addDays(1)))
        return RGB(0, 0, 255);
    return 0;
}

namespace {

// Rows of one branch only (0: every branch's), by the branch column `column`.
void addBranch(PaneStatement* st, const QString& column, int agentCd) {
    // The added text begins with AND, so the statement must already have a WHERE and must not yet
    // have its ORDER BY. The column name goes into the SQL as it stands and has to be a fixed
    // name; only the branch number is bound.
    if (agentCd != 0) {
        st->sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
        st->params << agentCd;
    }
}

// The columns of both contract panes; the car's cells stay empty for a contract without a car.
const QString kOrderColumns = QStringLiteral(
    "SELECT P.OrderID, NULL::varchar AS OrderNo, NULL::varchar AS OrderStatusNm, "
    "(CASE WHEN B.CarID IS NULL THEN '' ELSE COALESCE(btrim(T.Value1), '') END) AS CarTypeNm, "
    "(CASE WHEN B.CarID IS NULL THEN '' ELSE COALESCE(btrim(D.CarSubNm), '') END) AS CarSubIDNm, "
    "(CASE WHEN B.CarID IS NULL THEN '' ELSE COALESCE(btrim(B.CarNo), '') END) AS CarNum, "
    "(CASE WHEN B.CarID IS NULL THEN '' WHEN B.AgentCd IS NULL THEN '본사' "
    "ELSE COALESCE(btrim(A.AgentNm), '') END) AS AgentNm, "
    "(right(btrim(P.S_Dt), 8) || '~' || right(btrim(P.E_Dt), 8)) AS RentDt, "
    // A date or time that forms none gives no length instead of failing the whole pane.
    "(extract(epoch FROM dbo.func_RentTime(P.E_Dt, P.E_Time, P.E_Min) - "
    "dbo.func_RentTime(P.S_Dt, P.S_Time, P.S_Min)) / 60)::bigint AS RentTime, "
    "btrim(P.OrderNm) AS OrderNm, btrim(P.TelNo) AS TelNo, btrim(P.HTelNo) AS HTelNo, "
    "btrim(B.InSuRemark) AS InSuRemark, btrim(P.InArea) AS InArea, "
    "(COALESCE(P.OrderMoney, 0) + COALESCE(P.OverMoney, 0)) AS TotalAmt, "
    "(CASE WHEN B.CarID IS NULL THEN '' ELSE COALESCE(dbo.func_GetSysCodeName('11', B.ChangeType), '') END) "
    "AS ChangeTypeNm, "
    "(CASE WHEN B.CarID IS NULL THEN '' ELSE COALESCE(dbo.func_GetSysCodeName('12', B.FuelType), '') END) "
    "AS FuelTypeNm, "
    "btrim(P.Remark) AS Remark, to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, ");

// The left joins keep a contract that has no car. The blanks at both ends let the last column go
// before it and WHERE after it.
const QString kOrderFrom = QStringLiteral(
    " FROM RentOrder AS P "
    "LEFT JOIN Car AS B ON B.CarID = P.CarID "
    "LEFT JOIN CarCode AS D ON D.CarSubID = B.CarSubID "
    "LEFT JOIN BasicCode AS T ON T.BasicCd = D.CarType "
    "LEFT JOIN Agent AS A ON A.AgentCd = B.AgentCd ");

} // namespace

// kOrderColumns ends in a comma, so each kind must add one more column, MarkDt: the start day for
// pick-ups, the planned return day otherwise.
PaneStatement OrderPaneStatement(OrderPaneKind kind, const QDate& today, int dayCount, int agentCd) {
    PaneStatement st;
    const QString from = DateText(today);
    // The end day is excluded: from the 10th with a count of 3, the end is the 13th and the 10th
    // to 12th are covered. A count below 1 is taken as 1.
    const QString end = DateText(today.addDays(qMax(1, dayCount)));
    if (kind == OrderPaneKind::PickUps) {
        st.sql = kOrderColumns + QStringLiteral("btrim(P.S_Dt) AS MarkDt") + kOrderFrom +
                 QStringLiteral("WHERE P.S_Dt >= ? AND P.S_Dt < ? AND P.OrderStatus IN ('0', '9')");
        st.params << from << end;
    } else {
        // Every rental out due back before the window ends, however long overdue; one without a
        // planned return is not listed.
        st.sql = kOrderColumns + QStringLiteral("btrim(P.E_Dt) AS MarkDt") + kOrderFrom +
                 QStringLiteral("WHERE P.OrderStatus = '2' AND btrim(P.E_Dt) <> '' AND P.E_Dt < ?");
        st.params << end;
    }
    // The branch is the car's, so with a branch given, a contract without a car drops out.
    addBranch(&st, QStringLiteral("B.AgentCd"), agentCd);
    // OrderID comes last so that contracts with the same day and time keep a fixed order.
    st.sql += kind == OrderPaneKind::PickUps ? QStringLiteral(" ORDER BY P.S_Dt, P.S_Time, P.S_Min, P.OrderID")
                                             : QStringLiteral(" ORDER BY P.E_Dt, P.E_Time, P.E_Min, P.OrderID");
    return st;
}

// DDT spans one month either side of the due date, and RemainDt counts the days from the server's
// date to the end of that span. Due on 15 May, the span is 15 April to 15 June, and on 10 June 5
// days remain; after the span the number turns negative. The window limits the due date itself and
// includes both its ends.
PaneStatement InspectionPaneStatement(const MonthWindow& window, int agentCd) {
    PaneStatement st;
    // The due date read safely: a text that is no date is no due date, never an error.
    st.sql = QStringLiteral(
        "SELECT R.CarRpID, R.CarID, btrim(C.CarNo) AS CarNo, btrim(D.CarSubNm) AS CarSubIDNm, "
        "(CASE WHEN C.AgentCd IS NULL THEN '본사' ELSE btrim(A.AgentNm) END) AS AgentNm, "
        "dbo.func_GetSysCodeName('14', R.RpType) AS RpTypeNm, "
        "dbo.func_GetSysCodeName('15', R.RpCycle) AS RpCycleNm, "
        "(to_char(W.Due - interval '1 month', 'YYYY-MM-DD') || ' ~ ' || "
        "to_char(W.Due + interval '1 month', 'YYYY-MM-DD')) AS DDT, "
        "(((W.Due + interval '1 month')::date - CAST(getdate() AS date))::text || '일') AS RemainDt, "
        "btrim(M.AdminNm) AS CarAdminNm "
        "FROM CarRepair1 AS R "
        "JOIN Car AS C ON C.CarID = R.CarID "
        "CROSS JOIN LATERAL (SELECT CAST(dbo.func_RentTime(left(R.RpEDt, 10), '00', '00') AS date) AS Due) AS W "
        "LEFT JOIN CarCode AS D ON D.CarSubID = C.CarSubID "
        "LEFT JOIN Agent AS A ON A.AgentCd = C.AgentCd "
        "LEFT JOIN Admin AS M ON M.AdminCd = C.CarAdmin "
        "WHERE C.CarStatus NOT IN ('4', '5', '0') AND R.Remark IS NULL AND R.RpStatus = '0' "
        "AND W.Due BETWEEN CAST(? AS date) AND CAST(? AS date)");
    st.params << DateText(window.first) << DateText(window.last);
    // Follows the two dates because its question mark comes after theirs.
    addBranch(&st, QStringLiteral("C.AgentCd"), agentCd);
    st.sql += QStringLiteral(" ORDER BY C.CarSubID, W.Due, R.CarRpID");
    return st;
}

// The columns are whatever the database function returns. All branches means calling it with no
// argument, not with 0.
PaneStatement FreeCarPaneStatement(int agentCd) {
    if (agentCd == 0)
        return {QStringLiteral("SELECT * FROM sGet_MainDoc6()"), {}};
    return {QStringLiteral("SELECT * FROM sGet_MainDoc6(?)"), {agentCd}};
}

namespace {

// "#,###,###": separators, no decimals, empty for zero and NULL.
QString paneNumber(const QString& expr) {
    // 1234567.4 becomes "1,234,567", and 0.4 rounds to zero and becomes empty. A NULL fails the
    // test and leaves through the ELSE still NULL. The expression is inserted twice, so it must
    // not contain a question mark, which would need two parameters. The pattern has room for
    // twelve digits.
    return QStringLiteral("(CASE WHEN round(") + expr + QStringLiteral(") = 0 THEN '' ELSE to_char(round(") + expr +
           QStringLiteral("), 'FM999,999,999,999') END)");
}

// The car panes' columns up to the branch: the car's key, a blank, its number, model and branch.
QString carPaneHead(const QString& model, const QString& modelAs) {
    // Ends in a comma for the caller's own columns to follow. The caller's FROM must name the car
    // table P and the branch table A.
    return QStringLiteral("SELECT P.CarID, '' AS Blank, btrim(P.CarNo) AS CarNo, btrim(") + model +
           QStringLiteral(") AS ") + modelAs +
           QStringLiteral(", (CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE btrim(A.AgentNm) END) AS AgentNm, ");
}

// The car pane's statement of one branch, in its order.
PaneStatement carPaneStatement(const QString& sql, const QString& order, int agentCd) {
    // The SQL passed in must have a WHERE and no question marks, because the parameter list starts
    // empty.
    PaneStatement st{sql, {}};
    addBranch(&st, QStringLiteral("P.AgentCd"), agentCd);
    st.sql += QStringLiteral(" ORDER BY ") + order;
    return st;
}

} // namespace

// The distance driven beyond nRpECnt, negative while some is left. At a mileage of 10,500 against
// 10,200 the cell reads "300 초과주행"; at 10,000 it reads "-200 남음".
PaneStatement ConsumablePaneStatement(int agentCd) {
    const QString over = QStringLiteral("(coalesce(P.Mile, 0) - coalesce(B.nRpECnt, 0))");
    // The subquery keeps the highest nRpECnt for each car and RpTypeCd, ignoring zero and NULL. A
    // row is listed from 300 before that figure on: 10,200 shows at a mileage of 9,900 but not at
    // 9,899. A car with a NULL mileage is left out, as the comparison is then NULL.
    const QString sql = carPaneHead(QStringLiteral("D.CarSubNm"), QStringLiteral("CarSubIDNm")) +
             QStringLiteral("coalesce(btrim(K.Value1), '') AS ReNm, ") +
             paneNumber(QStringLiteral("P.Mile")) + QStringLiteral(" AS Mile, ") +
             paneNumber(QStringLiteral("B.nRpECnt")) + QStringLiteral(" AS nRpECnt, coalesce(") + paneNumber(over) +
             QStringLiteral(", '') || (CASE WHEN ") + over +
             QStringLiteral(" > 0 THEN ' 초과주행' ELSE ' 남음' END) AS OverCnt, btrim(M.AdminNm) AS CarAdminNm "
                            "FROM Car AS P "
                            "JOIN (SELECT R.CarID, R.RpTypeCd, max(R.RpECnt) AS nRpECnt FROM CarRepair2 AS R "
                            "WHERE R.RpECnt IS NOT NULL AND R.RpECnt <> 0 GROUP BY R.CarID, R.RpTypeCd) AS B "
                            "ON B.CarID = P.CarID "
                            "LEFT JOIN CarCode AS D ON D.CarSubID = P.CarSubID "
                            "LEFT JOIN Agent AS A ON A.AgentCd = P.AgentCd "
                            "LEFT JOIN BasicCode AS K ON K.BasicCd = B.RpTypeCd "
                            "LEFT JOIN Admin AS M ON M.AdminCd = P.CarAdmin "
                            "WHERE B.nRpECnt <= P.Mile + 300 AND P.CarStatus NOT IN ('4', '5', '0')");
    return carPaneStatement(sql, QStringLiteral("P.CarSubID, P.CarNo, B.RpTypeCd"), agentCd);
}

// Listed from 30 days before the end date, with no lower limit, so insurance that has already
// ended stays in the list with a negative count. A NULL day count fails the comparison and drops
// the row. The inner join to CarCode also leaves out a car whose CarSubID has no match there.
PaneStatement InsurancePaneStatement(int agentCd) {
    // The days from the server's date to the end date; an end that spells no day is none.
    const QString sql = carPaneHead(QStringLiteral("B.CarSubNm"), QStringLiteral("CarSubNm")) +
             QStringLiteral("coalesce(btrim(K.Value1), '') AS InSuCorpNm, ") +
             paneNumber(QStringLiteral("P.InSuAmt")) +
             QStringLiteral(" AS InSuAmt, btrim(P.InSuEDt) AS InSuEDt, (W.Days::text || '일 남음') AS RemainCnt "
                            "FROM Car AS P "
                            "JOIN CarCode AS B ON B.CarSubID = P.CarSubID "
                            "CROSS JOIN LATERAL (SELECT dbo.orv_day(P.InSuEDt) - CAST(getdate() AS date) AS Days) AS W "
                            "LEFT JOIN Agent AS A ON A.AgentCd = P.AgentCd "
                            "LEFT JOIN BasicCode AS K ON K.BasicCd = P.InSuCorp "
                            "WHERE btrim(P.InSuSDt) <> '' AND btrim(P.InSuEDt) <> '' "
                            "AND P.CarStatus NOT IN ('4', '5', '0') AND W.Days < 31");
    return carPaneStatement(sql, QStringLiteral("B.CarSubID, P.CarNo, P.CarID"), agentCd);
}

// The upper end is tomorrow and is excluded, so that everything registered today counts, whatever
// the hour. On 15 March the window runs from 15 March a year earlier up to the start of 16 March.
DayWindow PaneYearWindow(const QDate& today) {
    return {today.addYears(-1), today.addDays(1)};
}

namespace {

// Columns, table and order become part of the SQL text, so callers must pass fixed names. The
// table is always called P.
PaneStatement boardPaneStatement(const QString& columns, const QString& table, const QString& order,
                                 const DayWindow& window, int agentCd) {
    PaneStatement st;
    st.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
             QStringLiteral(" AS P WHERE P.RegDt >= CAST(? AS timestamp) AND P.RegDt < CAST(? AS timestamp)");
    // A date without a time casts to midnight, which makes the window run in whole days.
    st.params = {window.from.toString(QStringLiteral("yyyy-MM-dd")), window.to.toString(QStringLiteral("yyyy-MM-dd"))};
    addBranch(&st, QStringLiteral("P.AgentCd"), agentCd);
    st.sql += QStringLiteral(" ORDER BY ") + order;
    return st;
}

} // namespace

// G_Id is selected twice, as the first column and again as rSeq. Mark is NULL in every row and
// only holds its place among the columns.
PaneStatement NoticePaneStatement(const DayWindow& window, int agentCd) {
    return boardPaneStatement(QStringLiteral("P.G_Id, dbo.orv_hours_since(P.RegDt, getdate()) AS rTime, "
                                             "NULL::varchar AS Mark, P.G_Id AS rSeq, P.Subject"),
                              QStringLiteral("Board_Notice"), QStringLiteral("P.G_Id DESC"), window, agentCd);
}

// Rows with the same G_Id stay together, the highest G_Id first, and follow G_Step within it;
// G_Key settles ties. Blank, Mark and Thread carry no data from the table.
PaneStatement FreeBoardPaneStatement(const DayWindow& window, int agentCd) {
    return boardPaneStatement(QStringLiteral("P.G_Key, P.G_Id, P.G_Step, P.G_Depth, "
                                             "dbo.orv_hours_since(P.RegDt, getdate()) AS rTime, ''::varchar AS Blank, "
                                             "P.G_Key AS GSeq, NULL::varchar AS Mark, NULL::varchar AS Thread, P.Subject"),
                              QStringLiteral("Board_Board1"), QStringLiteral("P.G_Id DESC, P.G_Step, P.G_Key"), window,
                              agentCd);
}
