/*
 * Builds the grouped sales statement, reads its rows into records and turns a row's key back into
 * list terms. RentSumStatement writes two subqueries, the chosen contracts (A) and their summed
 * payments (B), joins them and groups by the column KeyColumn names. ReadRentSum runs that
 * statement through the shared recordset gRs, and RentSumDrillTerms later reads the key it stored.
 * A code handled in one place therefore has to mean the same in the other two: a Null group key
 * becomes an empty text, which the drill-down reads as the row without a code.
 */
#include "reports/RentSum.h"

#include "core/db/DBConnect.h"
#include "reports/DaySumStore.h"


namespace {

// These groupings take their key from the payments in B; the others take it from the contract in
// A.
bool PaymentGroup(SumGroup g) { return g == SumGroup::Method || g == SumGroup::Item || g == SumGroup::Staff; }

// The payment column a payment grouping splits a contract's payments by.
QString PaymentKeyColumn(SumGroup g) {
    switch (g) {
    case SumGroup::Method: return QStringLiteral("Y.PaidType");
    case SumGroup::Item: return QStringLiteral("Y.PayType");
    default: return QStringLiteral("M.AdminCd"); // none for a member not known
    }
}

// The column a result row is grouped by.
QString KeyColumn(SumGroup g) {
    switch (g) {
    case SumGroup::Branch: return QStringLiteral("A.OrderAgentCd");
    case SumGroup::CarClass: return QStringLiteral("A.CarType");
    case SumGroup::CarModel: return QStringLiteral("A.CarSubID");
    case SumGroup::Customer: return QStringLiteral("A.CustCd");
    case SumGroup::Car: return QStringLiteral("A.CarID");
    case SumGroup::Level: return QStringLiteral("A.CustLevel");
    // Codes that differ only in surrounding blanks fall into one row.
    case SumGroup::Item: return QStringLiteral("btrim(B.GKey)");
    case SumGroup::Method:
    case SumGroup::Staff: return QStringLiteral("B.GKey");
    // An empty text and a Null both become Null, so the contracts without a value make one row
    // instead of two.
    case SumGroup::Helper: return QStringLiteral("nullif(A.GaCarNo, '')");
    }
    return QStringLiteral("NULL::text");
}

} // namespace

// Raises the last character by one to get the excluded upper end: "2012-03" gives "2012-04", and
// "2012-09" gives "2012-0:", as ':' follows '9' in byte order. The comparison must therefore run
// in byte order. An empty prefix has no last character to raise and gives two empty bounds.
PrefixBounds BoundsOfPrefix(const QString& prefix) {
    if (prefix.isEmpty())
        return {};
    QString upper = prefix;
    upper[upper.size() - 1] = QChar(upper.at(upper.size() - 1).unicode() + 1);
    return {prefix, upper};
}

WithoutJit::WithoutJit() { ExecSQLQuiet(QStringLiteral("SET jit = off"), {}, nullptr, nullptr); }

// RESET returns to the session's default, not to the value before the constructor, so an inner
// object that ends first would switch the setting back for an outer one too.
WithoutJit::~WithoutJit() { ExecSQLQuiet(QStringLiteral("RESET jit"), {}, nullptr, nullptr); }

QString PeriodPrefix(int year, int month) {
    const QString y = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    // The zero padding keeps text order equal to date order. A month outside 1 to 12 gives the
    // year alone.
    return month >= 1 && month <= 12 ? y + QStringLiteral("-%1").arg(month, 2, 10, QLatin1Char('0')) : y;
}

// B holds one row per contract, or one per contract and key in a payment grouping, so joining it
// to A does not multiply a contract's amounts by the number of its payments. The question marks
// are filled by position: each value must be appended to params in the order its mark stands in
// the finished text.
SqlStatement RentSumStatement(const RentSumQuery& q) {
    const SumGroup g = q.group;
    const bool byPayment = PaymentGroup(g);
    const bool paidBasis = q.basis == SumBasis::Paid;
    const PrefixBounds period = BoundsOfPrefix(PeriodPrefix(q.year, q.month));
    QVariantList params;
    QString where = QStringLiteral(" WHERE A.OrderStatus NOT IN ('1', '5')");
    switch (q.basis) {
    case SumBasis::Registered: {
        // Month 3 of 2012 runs from 1 March for one month. Month 0 starts in January, and as first
        // (1) then differs from q.month (0), the length becomes 12. Adding an interval also
        // carries December into the next year.
        const int first = q.month >= 1 && q.month <= 12 ? q.month : 1;
        where += QStringLiteral(" AND A.RegDt >= make_date(?::int, ?::int, 1) AND A.RegDt < make_date(?::int, ?::int, 1) "
                                "+ ?::int * interval '1 month'");
        params << q.year << first << q.year << first << (first == q.month ? 1 : 12);
        break;
    }
    case SumBasis::Dispatch:
        where += QStringLiteral(" AND left(A.InDt, 10) >= ? AND left(A.InDt, 10) < ?");
        params << period.lower << period.upper;
        break;
    case SumBasis::Return:
        // The installation may count a month's returns whatever their date.
        if (q.month == 0 || !q.returnAnyDate) {
            where += QStringLiteral(" AND left(A.OutDt, 10) >= ? AND left(A.OutDt, 10) < ?");
            params << period.lower << period.upper;
        }
        break;
    case SumBasis::Paid:
        where += QStringLiteral(" AND A.OrderID IN (SELECT Y.OrderID FROM OrderPayment AS Y WHERE Y.PaidDt >= ? "
                                "AND Y.PaidDt < ?)");
        params << period.lower << period.upper;
        break;
    }
    if (!q.rentKind.isEmpty()) {
        where += QStringLiteral(" AND A.SgCheck = ?");
        params << q.rentKind;
    }
    if (q.userAgentCd != 0) {
        where += QStringLiteral(" AND A.OrderAgentCd = ?");
        params << q.userAgentCd;
    }
    QString items, sums;
    // B sums types 0 to 16 apart, but the outer sums start at 2. TotalDelayAmt also reads
    // B.PaidAmt13, so the range must go on covering type 13.
    for (int i = 0; i <= 16; ++i) {
        items += QStringLiteral(", sum(Y.PaidAmt) FILTER (WHERE Y.PayType = '%1') AS PaidAmt%1").arg(i);
        if (i >= 2)
            sums += QStringLiteral(", coalesce(sum(B.PaidAmt%1), 0)::bigint AS TPaidAmt%1").arg(i);
    }
    QString kinds;
    for (int k = 0; k <= 4; ++k)
        kinds += QStringLiteral(", count(*) FILTER (WHERE A.SgCheck = '%1') AS SgCheckCnt%1, "
                                "coalesce(sum(A.OrderToTalAmt) FILTER (WHERE A.SgCheck = '%1'), 0)::bigint AS "
                                "SgCheckAmt%1")
                     .arg(k);
    // A payment grouping counts a contract once per group of its payments; on the payment basis only
    // the payments of the period count, grouped by the staff member alone also over a whole year.
    QString payments = QStringLiteral("B AS (SELECT Y.OrderID");
    if (byPayment)
        payments += QStringLiteral(", ") + PaymentKeyColumn(g) + QStringLiteral(" AS GKey");
    // Type 13 stays out of the paid sum but still lowers what is owed: a total of 100000 with
    // 60000 paid and 10000 of type 13 leaves 30000 in TotalDelayAmt.
    payments += QStringLiteral(", sum(Y.PaidAmt) FILTER (WHERE Y.PayType <> '13') AS pPaidAmt") + items +
                QStringLiteral(" FROM OrderPayment AS Y") +
                (g == SumGroup::Staff ? QStringLiteral(" LEFT JOIN Admin AS M ON M.AdminCd = Y.AdminCd") : QString()) +
                QStringLiteral(" WHERE Y.OrderID IN (SELECT OrderID FROM A)");
    // The contract condition only asks for some payment in the period. Without this second bound,
    // a contract paid in February and March would bring its February money into the March report.
    if (paidBasis) {
        payments += QStringLiteral(" AND Y.PaidDt >= ? AND Y.PaidDt < ?");
        params << period.lower << period.upper;
    }
    payments += QStringLiteral(" GROUP BY Y.OrderID");
    if (byPayment)
        payments += QStringLiteral(", ") + PaymentKeyColumn(g);
    payments += QLatin1Char(')');
    // Every contract counts in every grouping. Only the car groupings look at the car: a contract
    // without a known car and its model is their Null code, the "차량없음" row (a class that names no
    // code of its own lands in no row). The customer and level groupings read the customer: one not
    // known, or without a known level, is the Null code of "고객없음" and "등급없음".
    const bool byCar = g == SumGroup::CarClass || g == SumGroup::CarModel || g == SumGroup::Car;
    const bool byLevel = g == SumGroup::Level;
    // The level's join reads Z.CustLevel, so a level grouping needs the customer join as well.
    const bool byCustomer = byLevel || g == SumGroup::Customer;
    // A is used twice, to limit the payments and in the final join. The joins to car, customer and
    // level are left joins, so a contract without a match stays with Null codes. An open rent
    // period has Null seconds, which the sum passes over: the contract is counted but adds nothing
    // to Gap.
    QString contracts =
        QStringLiteral("WITH A AS MATERIALIZED (SELECT A.OrderID, A.OrderAgentCd, ") +
        (byCar ? QStringLiteral("CASE WHEN D.CarSubID IS NOT NULL THEN coalesce(D.CarType::text, '-') END AS CarType, "
                                "D.CarSubID, CASE WHEN D.CarSubID IS NOT NULL THEN A.CarID END AS CarID, ")
               : QString()) +
        (byCustomer ? QStringLiteral("Z.CustCd, ") : QString()) +
        (byLevel ? QStringLiteral("L.BasicCd AS CustLevel, ") : QString()) +
        QStringLiteral("A.GaCarNo, A.OrderToTalAmt, A.OrderDeMoney, A.OrderMoney, A.OrderRateAmt, A.SgCheck, "
                       "CASE WHEN A.RentPeriodOpen THEN NULL ELSE extract(epoch FROM upper(A.RentPeriod) - "
                       "lower(A.RentPeriod))::bigint END AS Secs FROM RentOrder AS A");
    if (byCar)
        contracts += QStringLiteral(" LEFT JOIN Car AS P ON P.CarID = A.CarID LEFT JOIN CarCode AS D ON D.CarSubID = "
                                    "P.CarSubID");
    if (byCustomer)
        contracts += QStringLiteral(" LEFT JOIN Customer AS Z ON Z.CustCd = A.CustCd");
    if (byLevel)
        contracts += QStringLiteral(" LEFT JOIN BasicCode AS L ON L.BasicType = '15' AND L.BasicCd = Z.CustLevel");
    // A staff report's row of none holds the contracts without a payment too.
    const bool inner = (byPayment && g != SumGroup::Staff) || paidBasis;
    // The key as the rows carry it: a 조력자's text as stored, a payment item's code without blanks.
    const QString key = g == SumGroup::Helper || g == SumGroup::Item ? KeyColumn(g) : KeyColumn(g) + QStringLiteral("::text");
    // The marks in `where` come before those in `payments`, matching params. The key must stay the
    // first column, because ReadRentSum takes it by position. CarCnt counts the cars of status '1'
    // without regard to the group or the filters, so each row carries the same number.
    QString sql = contracts + where + QStringLiteral("), ") + payments + QStringLiteral(" SELECT ") + key +
                  QStringLiteral(" AS GKey, count(*) AS TotalCnt, coalesce(sum(A.OrderToTalAmt), 0)::bigint AS TotalAmt, "
                                 "coalesce(sum(A.OrderDeMoney), 0)::bigint AS TotalDeAmt, "
                                 "coalesce(sum(A.OrderRateAmt), 0)::bigint AS RateAmt, "
                                 "coalesce(sum(A.OrderMoney), 0)::bigint AS TotalRentAmt, "
                                 "coalesce(sum(B.pPaidAmt), 0)::bigint AS TotalPayAmt, "
                                 "(coalesce(sum(A.OrderToTalAmt), 0) - coalesce(sum(B.pPaidAmt), 0) - "
                                 "coalesce(sum(B.PaidAmt13), 0))::bigint AS TotalDelayAmt") +
                  kinds + sums +
                  QStringLiteral(", (SELECT count(*) FROM Car WHERE CarStatus = '1') AS CarCnt, "
                                 "dbo.func_GetDayFormat(coalesce(sum(A.Secs), 0)::bigint)::text AS Gap FROM A ") +
                  (inner ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN")) +
                  QStringLiteral(" B ON B.OrderID = A.OrderID") +
                  (byPayment && g != SumGroup::Staff ? QStringLiteral(" WHERE B.GKey IS NOT NULL") : QString()) +
                  QStringLiteral(" GROUP BY ") +
                  KeyColumn(g);
    return {sql, params};
}

bool ReadRentSum(const RentSumQuery& q, QList<RentSumRecord>* out) {
    // Cleared before the statement runs, so a failure leaves an empty list rather than the
    // previous rows.
    out->clear();
    const SqlStatement st = RentSumStatement(q);
    // Has to outlive OpenRs, so it is a named object; a temporary would end at once and reset the
    // setting before the statement ran.
    const WithoutJit noJit;
    if (!OpenRs(st.sql, st.params))
        return false;
    const SalesFigureColumns columns = FindSalesFigureColumns();
    const int carsCol = gRs.fieldIndex(u"CarCnt"), gapCol = gRs.fieldIndex(u"Gap");
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        RentSumRecord rec;
        const QVariant key = gRs.value(0);
        rec.key = key.isNull() ? QString() : key.toString();
        // The drill-down compares a Helper key with the stored text for equality, so trimming it
        // here could make the row's own contracts unfindable.
        if (q.group != SumGroup::Helper)
            rec.key = rec.key.trimmed();
        rec.figures = ReadSalesFigures(columns);
        // Only this figure is replaced; the others stay as read.
        if (q.basis == SumBasis::Paid)
            rec.figures.v[MTotalAmt] = rec.figures.v[MPaidIn];
        rec.cars = gRs.value(carsCol).toLongLong();
        rec.gap = gRs.value(gapCol).toString().trimmed();
        out->append(rec);
    }
    return true;
}

RentSumDrill RentSumDrillTerms(const RentSumQuery& q, const QString& key, const QString& countText, bool totalsRow) {
    RentSumDrill d;
    // The refusals come before the check for a totals or empty row, so those rows are refused too.
    // A payment grouping on the payment basis answers PaymentGroup.
    if (q.group == SumGroup::Method || q.group == SumGroup::Item) {
        d.outcome = RentSumDrill::PaymentGroup;
        return d;
    }
    if (q.basis == SumBasis::Paid) {
        d.outcome = RentSumDrill::PaidBasis;
        return d;
    }
    if (totalsRow || countText.trimmed().isEmpty() || q.year < 1 || q.year > 9999)
        return d;
    using T = DrillTerm;
    bool ok = false;
    // An empty key or one that is no number leaves ok false. The cases below tell the two apart:
    // empty means the row without a code, anything else unparsed adds no term.
    const int code = key.trimmed().toInt(&ok);
    auto coded = [&](T::Column c) { return T{T::Code, DateBasis::Registered, code, {}, c}; };
    switch (q.group) {
    case SumGroup::Branch:
        if (key.trimmed().isEmpty())
            d.terms << T{T::HeadOffice};
        else if (ok)
            d.terms << T{T::Branch, DateBasis::Registered, code};
        break;
    case SumGroup::CarClass:
    case SumGroup::CarModel:
    case SumGroup::Car:
        // A car class without a code arrives as '-', which is neither empty nor a number. It gets
        // no term and so opens nothing, rather than the contracts without a car.
        if (key.trimmed().isEmpty())
            d.terms << T{T::NoCar};
        else if (ok)
            d.terms << coded(q.group == SumGroup::CarClass ? T::CarType : q.group == SumGroup::CarModel ? T::CarSubID : T::CarID);
        break;
    case SumGroup::Customer:
    case SumGroup::Level:
    case SumGroup::Staff:
        // Staff uses PaidBy, which looks at who took the payments, not at the contract's own
        // AdminCd.
        if (key.trimmed().isEmpty())
            d.terms << T{q.group == SumGroup::Customer ? T::NoCustomer : q.group == SumGroup::Level ? T::NoLevel : T::NoStaff};
        else if (ok)
            d.terms << coded(q.group == SumGroup::Customer ? T::CustCd : q.group == SumGroup::Level ? T::CustLevel : T::PaidBy);
        break;
    case SumGroup::Helper:
        // Tested untrimmed, unlike the other keys: a text of blanks is a stored value with a row
        // of its own.
        if (key.isEmpty())
            d.terms << T{T::NoHelper};
        else
            d.terms << T{T::Helper, DateBasis::Registered, 0, {key}};
        break;
    default: break;
    }
    // Stops before the shared terms are added; with those alone, a key that was not understood
    // would list the whole period.
    if (d.terms.isEmpty())
        return d;
    AddCountedTerms(&d.terms, q.rentKind);
    if (q.userAgentCd != 0)
        d.terms << T{T::UserBranch, DateBasis::Registered, q.userAgentCd};
    // Converts by number, so the first three values of SumBasis must keep matching DateBasis. Paid
    // never gets here, having returned above.
    const DateBasis basis = DateBasis(int(q.basis));
    if (q.month >= 1 && q.month <= 12)
        d.terms << T{T::Month, basis, 0, {PeriodPrefix(q.year, q.month)}};
    else
        d.terms << T{T::Year, basis, q.year};
    d.outcome = RentSumDrill::Terms;
    return d;
}
