/*
 * Builds the SQL that lists the rental contracts (RentOrder) a partner has a part in, and the
 * totals under that list. PartnerRentQuery selects the columns, with the period texts made by the
 * database in the chosen form, and adds the conditions. PartnerRentTotalsStatement takes the
 * finished query and reuses its FROM, conditions and values, so that list and totals cover the
 * same contracts. PartnerRentTotalsFrom then reads the single result row by position. Nothing is
 * run here.
 */
#include "money/partners/PartnerRentStore.h"

#include "core/db/DBConnect.h"

namespace {

// Payments per contract, as subqueries of the columns, so that a window sums its own rows only.
// Item "13" is the claim loss; every other payment counts as received.
const QString kPaid = QStringLiteral(
    "(SELECT sum(CASE WHEN Y.PayType IS DISTINCT FROM '13' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) "
    "FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID)");
// Includes item "13", so a claim loss lowers what is outstanding without counting as received.
// With a total of 100,000, a payment of 60,000 and a claim loss of 10,000, kPaid gives 60,000 and
// the outstanding part is 30,000. The coalesce is needed because subtracting Null from the total
// would give Null.
const QString kAllPaid = QStringLiteral(
    "coalesce((SELECT sum(coalesce(Y.PaidAmt, 0)) FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID), 0)");

// Left joins keep the contracts that have no car yet. The aliases P, B and D are used by the
// columns and by the search conditions alike.
const QString kFrom = QStringLiteral(
    "FROM RentOrder AS P LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN CarCode AS D ON D.CarSubID = B.CarSubID");

// The partner's name as the rows are compared: the indexes' expressions.
const char* const kNameCols[3] = {"P.InSuCorp", "P.InSuCarCorp", "P.GaCarNo"};

// Returns an SQL expression, not a finished text. The arguments are pasted in and not bound, so
// they must be fixed column names. For "2024-03-05", "09" and "30", form "0" gives "24년 03월 05일
// 09시 30분".
QString dateTimeText(const QString& day, const QString& hour, const QString& minute, const QString& form) {
    if (form == u"0")
        return QStringLiteral("right(left(%1, 4), 2) || '년 ' || substr(%1, 6, 2) || '월 ' || right(%1, 2) || '일 ' "
                              "|| %2 || '시 ' || %3 || '분'")
            .arg(day, hour, minute);
    if (form == u"1")
        return QStringLiteral("right(%1, 10) || ' ' || %2 || ':' || %3").arg(day, hour, minute);
    // Any other form drops the century: "24-03-05 09:30", where form "1" gives "2024-03-05 09:30".
    return QStringLiteral("right(%1, 8) || ' ' || %2 || ':' || %3").arg(day, hour, minute);
}

// Same forms as dateTimeText, for a column that holds day and time in one text such as "2024-03-05
// 09:30". The cuts count on these 16 characters: the last 14 are "24-03-05 09:30" and the last 2
// the minutes. Seconds behind them would shift both.
QString stampText(const QString& col, const QString& form) {
    if (form == u"0")
        return QStringLiteral("right(left(%1, 4), 2) || '년 ' || substr(%1, 6, 2) || '월 ' || substr(%1, 9, 2) || "
                              "'일 ' || substr(%1, 12, 2) || '시 ' || right(%1, 2) || '분'")
            .arg(col);
    if (form == u"1")
        return col;
    return QStringLiteral("right(%1, 14)").arg(col);
}

bool knownForm(const QString& form) {
    return form == u"0" || form == u"1" || form == u"2";
}

} // namespace

QString PartnerRentPeriodSql(const QString& form) {
    // An unknown form gives an empty text as the column, so the list keeps its number and order of
    // columns.
    if (!knownForm(form))
        return QStringLiteral("''");
    // A rental without a planned end (an open insurance replacement) still shows its start.
    return dateTimeText(QStringLiteral("P.S_Dt"), QStringLiteral("P.S_Time"), QStringLiteral("P.S_Min"), form) +
           QStringLiteral(" || ' ~  ' || coalesce(") +
           dateTimeText(QStringLiteral("P.E_Dt"), QStringLiteral("P.E_Time"), QStringLiteral("P.E_Min"), form) +
           QStringLiteral(", '')");
}

// No coalesce here, unlike in PartnerRentPeriodSql: the actual times are shown as a pair or not at
// all.
QString PartnerRentRealPeriodSql(const QString& form) {
    if (!knownForm(form))
        return QStringLiteral("''");
    // Joined with a Null (not dispatched or not returned) the text is Null: shown empty.
    return stampText(QStringLiteral("P.InDt"), form) + QStringLiteral(" || ' ~  ' || ") +
           stampText(QStringLiteral("P.OutDt"), form);
}

ListQuery PartnerRentQuery(const PartnerRentFilter& f) {
    ListQuery q;
    // A contract without a car shows empty car and branch columns; a car without a branch shows
    // '본사'. The CarID test comes first because the left join makes B.AgentCd Null in both cases.
    q.select =
        QStringLiteral("SELECT P.OrderNo, dbo.func_GetSysCodeName('13', P.OrderStatus) AS OrderStatusNm, "
                       "CASE WHEN P.CarID IS NULL THEN '' ELSE coalesce((SELECT K.Value1 FROM BasicCode AS K "
                       "WHERE K.BasicCd = D.CarType LIMIT 1), '') END AS CarTypeNm, "
                       "CASE WHEN P.CarID IS NULL THEN '' ELSE coalesce(D.CarSubNm, '') END AS CarSubIDNm, "
                       "CASE WHEN P.CarID IS NULL THEN '' ELSE coalesce(B.CarNo, '') END AS CarNo, ") +
        PartnerRentPeriodSql(f.periodForm) + QStringLiteral(" AS EndDt, P.OrderNm, P.TelNo, ") +
        PartnerRentRealPeriodSql(f.periodForm) +
        QStringLiteral(" AS RealEndDt, coalesce(P.OrderToTalAmt, 0) AS TotalAmt, P.OrderMoney, P.OverMoney, ") +
        kPaid + QStringLiteral(" AS PaidToTalAmt, coalesce(P.OrderToTalAmt, 0) - ") + kAllPaid +
        QStringLiteral(" AS DelayAmt, P.OrderRate, "
                       "CASE WHEN P.CarID IS NULL THEN '' WHEN B.AgentCd IS NULL THEN '본사' ELSE "
                       "coalesce((SELECT A.AgentNm FROM Agent AS A WHERE A.AgentCd = B.AgentCd), '') END AS AgentNm, "
                       "P.InSuNo, P.PiCarNo, P.SgAdminNm, P.Remark, "
                       "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.AdminCd) AS AdminNm, "
                       "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
                       "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
                       "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt ") +
        kFrom;

    // The partner: equal names, case and trailing blanks aside (a contract naming it twice is one row).
    const QString name = f.name.trimmed().toLower();
    // `named` and `values` grow together: each "?" in a condition needs its value at the same
    // place in the list.
    QStringList named;
    QVariantList values;
    for (const char* col : kNameCols) {
        named << QStringLiteral("lower(rtrim(%1)) = ?").arg(QLatin1String(col));
        values << name;
    }
    // No name names no contract (not every contract without an insurer).
    if (name.isEmpty()) {
        // "false" keeps the OR list valid: alone it finds nothing, and with a business number the
        // customer condition can still match. Its values go too, since "false" has no mark to take
        // them.
        named = QStringList{QStringLiteral("false")};
        values.clear();
    }
    // A corporate customer is the partner when its business number is the card's: the customer
    // dialog keeps it in 주민/사업번호, and older rows in the number column beside it.
    QString regNo = f.regNo.trimmed();
    regNo.remove(QLatin1Char('-'));
    // Without this test an empty number would match every customer whose own number is stored as
    // an empty text.
    if (!regNo.isEmpty()) {
        // IN and not a join, so that a contract stays one row however many customers share the
        // number.
        named << QStringLiteral("P.CustCd IN (SELECT C.CustCd FROM Customer AS C "
                                "WHERE replace(C.JuminNo, '-', '') = ? OR replace(C.OwnRegNo, '-', '') = ?)");
        values << regNo << regNo;
    }
    // The parentheses hold the alternatives together; without them an AND that follows would bind
    // to the last alternative alone.
    q.add(QLatin1Char('(') + named.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);

    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        switch (f.field) {
        case 0: q.addContains({QStringLiteral("P.OrderNm")}, text); break;
        case 1: q.addContainsDigits({QStringLiteral("P.TelNo"), QStringLiteral("P.HTelNo")}, text); break;
        case 2: q.addContains({QStringLiteral("B.CarNo")}, text); break;
        case 3: q.addContains({QStringLiteral("P.InArea"), QStringLiteral("P.OutArea")}, text); break;
        case 4: q.addContains({QStringLiteral("P.PiCarNo")}, text); break;
        case 5: q.addContains({QStringLiteral("P.Remark")}, text); break;
        default: break;
        }
    }

    // State 0 leaves out statuses '1' and '5', state 5 shows just these two, and any other state
    // compares with the code in `stateCode`. A Null status matches none of the three.
    if (f.state == 0)
        q.add(QStringLiteral("P.OrderStatus NOT IN ('1', '5')"));
    else if (f.state == 5)
        q.add(QStringLiteral("P.OrderStatus IN ('1', '5')"));
    else
        q.add(QStringLiteral("P.OrderStatus = ?"), {f.stateCode});

    // RegDt, EditDt and CancelDt go through addDayRange, the days kept as text through
    // addTextDayRange. InDt and OutDt carry a time behind the day, so their first 10 characters
    // are cut out to give a bare day like S_Dt.
    switch (f.days) {
    case 1: q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to); break;
    case 2: q.addTextDayRange(QStringLiteral("P.S_Dt"), f.from, f.to); break;
    case 3: q.addTextDayRange(QStringLiteral("P.E_Dt"), f.from, f.to); break;
    case 4: q.addTextDayRange(QStringLiteral("left(P.InDt, 10)"), f.from, f.to); break;
    case 5: q.addTextDayRange(QStringLiteral("left(P.OutDt, 10)"), f.from, f.to); break;
    case 6: q.addDayRange(QStringLiteral("P.EditDt"), f.from, f.to); break;
    case 7: q.addDayRange(QStringLiteral("P.CancelDt"), f.from, f.to); break;
    default: break;
    }
    // OrderID settles the order of contracts that start at the same minute.
    q.order = QStringLiteral("P.S_Dt, P.S_Time, P.S_Min, P.OrderID");
    return q;
}

// Payments are summed apart from the contracts: joined to them, a contract with two payments would
// bring its total in twice. S and Y give one row each, so pairing them gives one row, with zeros
// when nothing matches. The conditions of `q` appear once in the text, so its values are passed on
// unchanged.
SqlStatement PartnerRentTotalsStatement(const ListQuery& q) {
    // The matched contracts once; their payments found by their keys, summed in one pass.
    return {QStringLiteral("WITH M AS MATERIALIZED (SELECT P.OrderID, coalesce(P.OrderToTalAmt, 0) AS T, P.OrderMoney, "
                           "P.OverMoney ") +
                q.fromPart() + q.whereText() +
                QStringLiteral("), S AS (SELECT count(*) AS Cnt, coalesce(sum(T), 0) AS T, coalesce(sum(OrderMoney), 0) "
                               "AS R, coalesce(sum(OverMoney), 0) AS O FROM M), "
                               "Y AS (SELECT coalesce(sum(CASE WHEN Y.PayType IS DISTINCT FROM '13' THEN "
                               "coalesce(Y.PaidAmt, 0) ELSE 0 END), 0) AS Paid, coalesce(sum(coalesce(Y.PaidAmt, 0)), 0) "
                               "AS AllPaid FROM OrderPayment AS Y WHERE Y.OrderID IN (SELECT OrderID FROM M)) "
                               "SELECT S.Cnt, S.T, S.R, S.O, Y.Paid, S.T - Y.AllPaid AS Due FROM S, Y"),
            q.params};
}

// The positions follow the final SELECT of PartnerRentTotalsStatement: count, total, OrderMoney,
// OverMoney, received, outstanding. A change of order there must be made here too. False means
// that no row came back, and `out` is then left untouched.
bool PartnerRentTotalsFrom(DbRecordset rs, PartnerRentTotals* out) {
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    *out = {rs.value(0).toLongLong(), rs.value(1).toLongLong(), rs.value(2).toLongLong(), rs.value(3).toLongLong(),
            rs.value(4).toLongLong(), rs.value(5).toLongLong()};
    return true;
}
