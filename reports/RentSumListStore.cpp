#include "reports/RentSumListStore.h"

namespace {

// The basis's day text "YYYY-MM-DD" of a text basis; the registration time is a timestamp.
QString DayColumn(DateBasis basis) {
    return basis == DateBasis::Dispatch ? QStringLiteral("left(P.InDt, 10)") : QStringLiteral("left(P.OutDt, 10)");
}

QString StampColumn(DateBasis basis) {
    return basis == DateBasis::Dispatch ? QStringLiteral("P.InDt") : QStringLiteral("P.OutDt");
}

// The basis date within the days `first` to `last`, both whole: the registration time as a range
// of its own index, a stored date text on the index of its first ten characters.
void AddDayRange(ListQuery* q, DateBasis basis, const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid()) {
        q->add(QStringLiteral("false"));
        return;
    }
    if (basis == DateBasis::Registered)
        q->add(QStringLiteral("P.RegDt >= ?::date AND P.RegDt < ?::date + 1"),
               {first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    else
        q->add(DayColumn(basis) + QStringLiteral(" BETWEEN ? AND ?"),
               {first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
}

QString Placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QDate Day(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

// The contract's car as the by-code reports place it: a car with its model row.
QString KnownCar() {
    return QStringLiteral("SELECT 1 FROM Car AS B JOIN CarCode AS D ON D.CarSubID = B.CarSubID WHERE B.CarID = P.CarID");
}

// A payment Y that no known staff member took (the built-in login's, or a member's since deleted).
QString NoKnownTaker() {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM Admin AS M WHERE M.AdminCd = Y.AdminCd)");
}

// The payments a list row shows: every payment of the contract, or those of the one staff member
// whose row was opened, so that paid and owed are the row's. The code is a number the program
// parsed, written as one; no text reaches the statement.
QString PaymentScope(const DrillCondition& terms) {
    for (const DrillTerm& t : terms) {
        if (t.kind == DrillTerm::Code && t.column == DrillTerm::PaidBy)
            return QStringLiteral(" AND Y.AdminCd = ") + QString::number(t.number);
        if (t.kind == DrillTerm::NoStaff)
            return QStringLiteral(" AND ") + NoKnownTaker();
    }
    return QString();
}

// A code on its column: the contract's own, or its car's class or model.
QString CodeCondition(DrillTerm::Column c) {
    switch (c) {
    case DrillTerm::CarType:
        return QStringLiteral("P.CarID IN (SELECT B.CarID FROM Car AS B JOIN CarCode AS D ON D.CarSubID = B.CarSubID "
                              "WHERE D.CarType = ?)");
    case DrillTerm::CarSubID: return QStringLiteral("P.CarID IN (SELECT B.CarID FROM Car AS B WHERE B.CarSubID = ?)");
    case DrillTerm::CarID: return QStringLiteral("P.CarID = ?");
    case DrillTerm::CustCd: return QStringLiteral("P.CustCd = ?");
    case DrillTerm::AdminCd: return QStringLiteral("P.AdminCd = ?");
    case DrillTerm::CustLevel:
        return QStringLiteral("P.CustCd IN (SELECT Z.CustCd FROM Customer AS Z WHERE Z.CustLevel = ?)");
    case DrillTerm::PaidBy:
        return QStringLiteral("EXISTS (SELECT 1 FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID AND Y.AdminCd = ?)");
    }
    return QStringLiteral("false");
}

} // namespace

QString RentSumDateStyle(const QString& stpType5) {
    const QString s = stpType5.trimmed();
    return s == QLatin1String("0") || s == QLatin1String("2") ? s : QStringLiteral("1");
}

double RentSumPeriodWidth(const QString& stpType5) {
    const QString s = stpType5.trimmed();
    if (s == QLatin1String("0"))
        return 38;
    if (s == QLatin1String("1"))
        return 26.5;
    if (s == QLatin1String("2"))
        return 23;
    return 24;
}

void AddDrillTerms(ListQuery* q, const DrillCondition& terms) {
    for (const DrillTerm& t : terms) {
        switch (t.kind) {
        case DrillTerm::HeadOffice: q->add(QStringLiteral("P.OrderAgentCd IS NULL")); break;
        case DrillTerm::Branch:
        case DrillTerm::UserBranch: q->add(QStringLiteral("P.OrderAgentCd = ?"), {t.number}); break;
        case DrillTerm::Day: {
            const QDate d = Day(t.values.value(0));
            AddDayRange(q, t.basis, d, d);
            break;
        }
        case DrillTerm::Days: {
            QVariantList days;
            for (const QString& v : t.values)
                if (Day(v).isValid())
                    days << Day(v).toString(Qt::ISODate);
            if (days.isEmpty())
                q->add(QStringLiteral("false"));
            else if (t.basis == DateBasis::Registered)
                q->add(QStringLiteral("P.RegDt::date IN (") + Placeholders(days.size()).replace(
                           QStringLiteral("?"), QStringLiteral("?::date")) + QLatin1Char(')'),
                       days);
            else
                q->add(DayColumn(t.basis) + QStringLiteral(" IN (") + Placeholders(days.size()) + QLatin1Char(')'),
                       days);
            break;
        }
        case DrillTerm::Month: {
            const QDate first = Day(t.values.value(0) + QStringLiteral("-01"));
            AddDayRange(q, t.basis, first, first.isValid() ? first.addMonths(1).addDays(-1) : QDate());
            break;
        }
        case DrillTerm::Year: {
            const QDate first(t.number, 1, 1);
            AddDayRange(q, t.basis, first, QDate(t.number, 12, 31));
            // Implied by the range, and the head of the year's index in the list's order.
            if (!first.isValid())
                break;
            if (t.basis == DateBasis::Registered)
                q->add(QStringLiteral("date_trunc('year', P.RegDt) = ?::timestamp"), {first.toString(Qt::ISODate)});
            else
                q->add(QStringLiteral("left(") + StampColumn(t.basis) + QStringLiteral(", 4) = ?"),
                       {first.toString(QStringLiteral("yyyy"))});
            break;
        }
        case DrillTerm::Hour:
            if (t.basis == DateBasis::Registered)
                q->add(QStringLiteral("extract(hour FROM P.RegDt) = ?"), {t.number});
            else
                q->add(StampColumn(t.basis) + QStringLiteral(" ~ '^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$' AND substr(") +
                           StampColumn(t.basis) + QStringLiteral(", 12, 2) = ?"),
                       {QStringLiteral("%1").arg(t.number, 2, 10, QLatin1Char('0'))});
            break;
        case DrillTerm::Weekdays: {
            QVariantList days;
            for (const QString& v : t.values)
                for (const QString& d : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
                    if (const int n = d.trimmed().toInt(); n >= 1 && n <= 7)
                        days << n;
            if (days.isEmpty()) {
                q->add(QStringLiteral("false"));
                break;
            }
            const QString day = t.basis == DateBasis::Registered
                                    ? QStringLiteral("P.RegDt")
                                    : QStringLiteral("dbo.orv_day(") + DayColumn(t.basis) + QLatin1Char(')');
            q->add(QStringLiteral("extract(dow FROM ") + day + QStringLiteral(") + 1 IN (") +
                       Placeholders(days.size()) + QLatin1Char(')'),
                   days);
            break;
        }
        case DrillTerm::Car: q->add(QStringLiteral("P.CarID = ?"), {t.number}); break;
        case DrillTerm::Code: q->add(CodeCondition(t.column), {t.number}); break;
        case DrillTerm::Helper: q->add(QStringLiteral("P.GaCarNo = ?"), {t.values.value(0)}); break;
        case DrillTerm::RentKind: q->add(QStringLiteral("P.SgCheck = ?"), {t.values.value(0)}); break;
        case DrillTerm::NoCar: q->add(QStringLiteral("NOT EXISTS (") + KnownCar() + QLatin1Char(')')); break;
        case DrillTerm::NoLevel:
            q->add(QStringLiteral("NOT EXISTS (SELECT 1 FROM Customer AS Z JOIN BasicCode AS L ON L.BasicType = '15' "
                                  "AND L.BasicCd = Z.CustLevel WHERE Z.CustCd = P.CustCd)"));
            break;
        case DrillTerm::NoCustomer:
            q->add(QStringLiteral("NOT EXISTS (SELECT 1 FROM Customer AS Z WHERE Z.CustCd = P.CustCd)"));
            break;
        case DrillTerm::NoStaff:
            q->add(QStringLiteral("(NOT EXISTS (SELECT 1 FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID) OR EXISTS "
                                  "(SELECT 1 FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID AND ") +
                   NoKnownTaker() + QStringLiteral("))"));
            break;
        case DrillTerm::NoHelper: q->add(QStringLiteral("coalesce(P.GaCarNo, '') = ''")); break;
        case DrillTerm::Orders: {
            // One bound array of the keys that are numbers: a month of statements may name thousands.
            QStringList keys;
            for (const QString& v : t.values) {
                bool ok = false;
                const int key = v.trimmed().toInt(&ok);
                if (ok)
                    keys << QString::number(key);
            }
            if (keys.isEmpty())
                q->add(QStringLiteral("false"));
            else
                q->add(QStringLiteral("P.OrderID = ANY (?::integer[])"),
                       {QString(QLatin1Char('{') + keys.join(QLatin1Char(',')) + QLatin1Char('}'))});
            break;
        }
        }
    }
}

ListQuery RentSumListQuery(const RentSumFilter& f) {
    // The style is one of three fixed texts, never input.
    const QString style = QLatin1Char('\'') + RentSumDateStyle(f.dateStyle) + QLatin1Char('\'');
    ListQuery q;
    // The payment sums are subqueries, so that a window computes them for its own rows alone.
    // The car's columns and the payment sums are subqueries, so that a window computes them for
    // its own rows alone, after the order and the limit; no join widens the rows it sorts.
    q.select =
        QStringLiteral(
            "SELECT P.OrderNo, dbo.func_GetSysCodeName('13', P.OrderStatus::text) AS OrderStatusNm, "
            "CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT K.Value1 FROM Car AS B JOIN CarCode AS D ON D.CarSubID = "
            "B.CarSubID JOIN BasicCode AS K ON K.BasicCd = D.CarType WHERE B.CarID = P.CarID) END AS CarTypeNm, "
            "CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT D.CarSubNm FROM Car AS B JOIN CarCode AS D ON D.CarSubID = "
            "B.CarSubID WHERE B.CarID = P.CarID) END AS CarSubIDNm, "
            "CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT B.CarNo FROM Car AS B WHERE B.CarID = P.CarID) END AS CarNo, "
            "dbo.orv_period_text(%1, P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, P.E_Min) AS EndDt, "
            "P.OrderNm, P.TelNo, dbo.orv_real_period_text(%1, P.InDt, P.OutDt) AS RealEndDt, "
            "coalesce(P.OrderToTalAmt, 0) AS TotalAmt, P.OrderMoney, P.OverMoney, "
            "(SELECT sum(CASE WHEN Y.PayType = '13' THEN 0 ELSE Y.PaidAmt END) FROM OrderPayment AS Y "
            "WHERE Y.OrderID = P.OrderID%2) AS PaidToTalAmt, "
            "coalesce(P.OrderToTalAmt, 0) - (SELECT coalesce(sum(Y.PaidAmt), 0) FROM OrderPayment AS Y "
            "WHERE Y.OrderID = P.OrderID%2) AS DelayAmt, "
            "P.OrderRate, "
            "CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT CASE WHEN B.AgentCd IS NULL THEN '본사' ELSE "
            "(SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = B.AgentCd) END FROM Car AS B WHERE B.CarID = P.CarID) "
            "END AS AgentNm, "
            "P.Remark, (SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.AdminCd) AS AdminNm, "
            "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
            "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
            "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt "
            "FROM RentOrder AS P")
            .arg(style, PaymentScope(f.terms));
    q.add(QStringLiteral("P.OrderStatus NOT IN ('1', '5')"));
    AddDrillTerms(&q, f.terms);
    if (f.days == 1)
        q.addTextDayRange(QStringLiteral("P.S_Dt"), f.from, f.to);
    else if (f.days == 2)
        q.addTextDayRange(QStringLiteral("P.E_Dt"), f.from, f.to);
    // A condition beyond the branch picks its rows through an index of its own (a basis date, the
    // car, a code): they are read and sorted, with the start written so that no index serves the
    // order. Walking the start's index would pass every row before them. A year alone (with the
    // branch, no 조력자 or the rent kind, which most of its contracts meet) walks its own index in
    // the list's order.
    bool narrowed = false;
    for (const DrillTerm& t : f.terms)
        narrowed = narrowed || (t.kind != DrillTerm::HeadOffice && t.kind != DrillTerm::Branch &&
                                t.kind != DrillTerm::UserBranch && t.kind != DrillTerm::Year &&
                                t.kind != DrillTerm::NoHelper && t.kind != DrillTerm::RentKind);
    q.order = narrowed ? QStringLiteral("(P.S_Dt || ''), P.S_Time, P.S_Min, P.OrderID")
                       : QStringLiteral("P.S_Dt, P.S_Time, P.S_Min, P.OrderID");
    return q;
}

SqlStatement RentSumTotalsStatement(const ListQuery& q, const DrillCondition& terms) {
    // The payments of the listed contracts alone, in the scope the rows show.
    return {QStringLiteral("WITH R AS MATERIALIZED (SELECT P.OrderID, coalesce(P.OrderToTalAmt, 0) AS Total, "
                           "P.OrderMoney, P.OverMoney ") +
                q.fromPart() + q.whereText() +
                QStringLiteral("), Y AS (SELECT Y.OrderID, sum(CASE WHEN Y.PayType = '13' THEN 0 ELSE Y.PaidAmt END) "
                               "AS Paid, sum(Y.PaidAmt) AS AllPaid FROM OrderPayment AS Y WHERE Y.OrderID IN "
                               "(SELECT OrderID FROM R)") +
                PaymentScope(terms) +
                QStringLiteral(" GROUP BY Y.OrderID) "
                               "SELECT coalesce(sum(R.Total), 0)::bigint, coalesce(sum(R.OrderMoney), 0)::bigint, "
                               "coalesce(sum(R.OverMoney), 0)::bigint, coalesce(sum(Y.Paid), 0)::bigint, "
                               "(coalesce(sum(R.Total), 0) - coalesce(sum(Y.AllPaid), 0))::bigint "
                               "FROM R LEFT JOIN Y ON Y.OrderID = R.OrderID"),
            q.params};
}

QString RentSumTotalsLabel() { return QStringLiteral("           --  합 계  -- "); }
