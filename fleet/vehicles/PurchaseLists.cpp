#include "fleet/vehicles/PurchaseLists.h"

#include "core/text/CodeText.h"
#include "core/stores/ComboStore.h"
#include "core/db/DBConnect.h"
#include "core/db/ReadRows.h"
#include "fleet/cars/CarRentState.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// A subselect rather than a join: a car whose code is Null or unknown keeps its row and shows no
// name. The names are pasted into the SQL, so pass literals only.
QString adminName(const char* column, const char* as) {
    return QStringLiteral("(SELECT D.AdminNm FROM Admin AS D WHERE D.AdminCd = P.%1) AS %2")
        .arg(QLatin1String(column), QLatin1String(as));
}

// The payments of the current period only: a renewed insurance pays its instalments again, and a
// payment of the year before is none of them. One row per car.
const QString kPremiumPeriod = QStringLiteral(
    " CROSS JOIN LATERAL dbo.orv_premium_period(P.CarID, P.CarInsuCnt, P.InSuSDt, P.InSuEDt) AS I");

const QString kClassName =
    QStringLiteral("(SELECT B.Value1 FROM BasicCode AS B WHERE B.BasicCd = M.CarType) AS CarTypeNm");
// Null in AgentCd stands for the head office, the same reading as the head office tab in
// BuyListQuery.
const QString kBranchName =
    QStringLiteral("CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT A.AgentNm FROM Agent AS A "
                   "WHERE A.AgentCd = P.AgentCd) END AS AgentNm");

QString timeText(const char* column) {
    return QStringLiteral("to_char(P.%1, 'YYYY-MM-DD HH24:MI:SS') AS %1").arg(QLatin1String(column));
}

// The instalment and purchase lists' statement over their columns, which end with the remark, who
// entered and edited the car and when, and the key.
QString carSelect(QStringList cols) {
    // `cols` is the function's own copy, so the caller's list does not grow.
    cols << QStringLiteral("P.Remark") << adminName("AdminCd", "AdminNm") << timeText("RegDt")
         << adminName("UpdateAdminCd", "UpdateAdminNm") << timeText("EditDt") << QStringLiteral("P.CarID");
    // The inner join leaves out a car whose model has no CarCode row. The text ends inside the
    // FROM clause, so a caller can append further joins, as HarbuListQuery does.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Car AS P JOIN CarCode AS M ON M.CarSubID = P.CarSubID");
}

// The filters every list has: the text in its field, the date kind, the chosen branch and the
// session's branch. `textDays` are the date-text columns of CbDays 1..n, then RegDt and EditDt.
void addCommon(ListQuery* q, const PurchaseFilter& f, const QStringList& searchCols, const QStringList& textDays) {
    // An empty text or an index outside `searchCols` adds no condition; the list is then simply
    // not narrowed.
    if (!f.text.isEmpty() && f.field >= 0 && f.field < searchCols.size())
        q->addContains({searchCols[f.field]}, f.text);
    // The text columns come first, then the two time stamps: with two text columns 1 and 2 pick
    // those, 3 RegDt and 4 EditDt; with three, the stamps move to 4 and 5. If either date is
    // invalid, no date condition is added.
    if (f.days >= 1 && f.from.isValid() && f.to.isValid()) {
        if (f.days <= textDays.size())
            q->addTextDayRange(textDays[f.days - 1], f.from, f.to);
        else if (f.days == textDays.size() + 1)
            q->addDayRange(QStringLiteral("P.RegDt"), f.from, f.to);
        else if (f.days == textDays.size() + 2)
            q->addDayRange(QStringLiteral("P.EditDt"), f.from, f.to);
    }
    // Stands beside a branch chosen in the window and does not replace it, so that choice cannot
    // widen what the session may list.
    if (f.agentCd != 0)
        q->add(QStringLiteral("P.AgentCd = ?"), {f.agentCd});
}

// Every car's payments of one table, counted and summed (kept by the tables' triggers); a car
// without payments counts 0 and sums Null.
QString paymentsOf(const char* table, const char* as) {
    // The left join keeps cars without payments, with Null in the joined columns; expressions that
    // calculate with them therefore need coalesce().
    return QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.CarID = P.CarID").arg(QLatin1String(table), QLatin1String(as));
}

// The contract states by name, as GetOrderStatusNm gives them.
QString stateName(const QString& code) {
    // Turns the codes into a CASE expression so that the server returns the name. The code is
    // trimmed before comparison, and ELSE gives Null and unlisted codes the name that belongs to
    // an empty code.
    QString out = QStringLiteral("CASE btrim(") + code + QLatin1Char(')');
    for (const char* c : {"0", "1", "2", "3", "4", "5", "9"})
        out += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(c), GetOrderStatusNm(QLatin1String(c)));
    return out + QStringLiteral(" ELSE '") + GetOrderStatusNm(QString()) + QStringLiteral("' END");
}

// The totals' one row into the sums named (Null as 0); false when there is no row.
bool sumsOf(DbRecordset& rs, std::initializer_list<std::pair<const char16_t*, qint64*>> sums) {
    // A sum over no cars still returns one row, holding Null, and that becomes 0. Without any row
    // the targets keep their values.
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    for (const auto& [name, sum] : sums)
        *sum = rs.isNull(name) ? 0 : rs.value(name).toLongLong();
    return true;
}

// The list's tables for a statement over its rows that reads no column of the period's payments:
// those are one row per car whatever they are, so without a condition on them the cars alone.
QString insuRowsFrom(const ListQuery& q) {
    static const QRegularExpression period(QStringLiteral("\\bI\\."));
    bool onPeriod = false;
    for (const QString& c : q.conditions)
        onPeriod = onPeriod || c.contains(period);
    // The join is removed by its exact text, the same constant InsuListQuery appended. It holds no
    // bound value, so the query's values still fit their marks afterwards.
    QString from = q.fromPart();
    if (!onPeriod)
        from.remove(kPremiumPeriod);
    return from;
}

} // namespace

// The fixed English locale keeps the comma whatever the desk's settings: 1234567 gives
// "1,234,567".
QString Grouped(qint64 n) {
    return QLocale(QLocale::English).toString(n);
}

ListQuery HarbuListQuery(const HarbuFilter& f) {
    // Without payments the paid count and sum are Null, while the remainders take them as 0: a
    // principal of 1,200,000 then shows no paid sum and 1,200,000 remaining; after 300,000 paid it
    // shows 900,000.
    const QStringList cols{
        QStringLiteral("P.CarNo"),
        kClassName,
        QStringLiteral("M.CarSubNm"),
        QStringLiteral("P.HarBuDeAmt"),
        QStringLiteral("dbo.orv_harbu_months(P.HarBuMonth) AS HarBuMonthCnt"),
        QStringLiteral("P.BuyPayDay"),
        QStringLiteral("P.BuyPayAmt"),
        QStringLiteral("NULLIF(coalesce(H.TCnt, 0), 0) AS TCnt"),
        QStringLiteral("CASE WHEN H.TCnt > 0 THEN coalesce(H.TAmt, 0) END AS TAmt"),
        QStringLiteral("dbo.orv_harbu_months(P.HarBuMonth) - coalesce(H.TCnt, 0) AS RemainCnt"),
        QStringLiteral("coalesce(P.HarBuDeAmt, 0) - coalesce(H.TAmt, 0) AS RemainAmt"),
        QStringLiteral("coalesce(P.HarSDt, '') || ' ~ ' || coalesce(P.HarEDt, '') AS HarDDt"),
        QStringLiteral("P.HarBuRate"),
        QStringLiteral("P.HarBuSuSu"),
        kBranchName,
        QStringLiteral("CASE WHEN P.HarBuCorp IS NULL THEN '' ELSE (SELECT B.Value1 FROM BasicCode AS B "
                       "WHERE B.BasicCd = P.HarBuCorp) END AS HarBuCorpNm"),
        QStringLiteral("P.HarBuTelNo"),
        QStringLiteral("P.HarBuDaDam"),
        QStringLiteral("P.HarBuBoJong"),
    };
    ListQuery q;
    q.select = carSelect(cols) + paymentsOf("CarHarbuTotal", "H");
    addCommon(&q, f, {QStringLiteral("P.CarNo"), QStringLiteral("M.CarSubNm"), QStringLiteral("P.Remark")},
              {QStringLiteral("P.HarSDt"), QStringLiteral("P.HarEDt")});
    // No choice is told by an invalid value, not by 0, so a code of 0 would still filter.
    if (f.agentItem.isValid())
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentItem.toInt()});
    if (f.lenderItem.isValid())
        q.add(QStringLiteral("P.HarBuCorp = ?"), {f.lenderItem.toInt()});
    if (f.payDay > 0)
        q.add(QStringLiteral("P.BuyPayDay = ?"), {f.payDay});
    // Compares the instalments paid with those due up to `today`: 4 paid of 5 due is listed, 5 of
    // 5 is not. Without coalesce() a car with no payment at all would compare as Null and drop
    // out.
    if (f.unpaid)
        q.add(QStringLiteral("coalesce(H.TCnt, 0) < dbo.orv_instalments_due(P.HarSDt, P.BuyPayDay, P.HarBuMonth, ?)"),
              {f.today});
    q.add(QStringLiteral("P.BuyType = '1'"));
    // PostgreSQL sorts Null last in ascending order, so NULLS FIRST has to be spelled out. The key
    // settles equal dates and makes the order definite.
    q.order = QStringLiteral("P.HarSDt ASC NULLS FIRST, P.CarID");
    return q;
}

// The statement adds no marks of its own, so the list's values fit unchanged. Coalescing per car
// keeps the sums consistent: principals 1,000 and Null with 400 and 100 paid give 1,000, 500 and a
// remainder of 600 - 100 = 500.
SqlStatement HarbuTotalsStatement(const ListQuery& q) {
    return {QStringLiteral("SELECT sum(P.HarBuDeAmt)::bigint AS Principal, "
                           "sum(coalesce(H.TAmt, 0))::bigint AS Paid, "
                           "sum(coalesce(P.HarBuDeAmt, 0) - coalesce(H.TAmt, 0))::bigint AS Remaining, "
                           "sum(P.BuyPayAmt)::bigint AS Monthly ") +
                q.fromPart() + q.whereText(),
            q.params};
}

// The names must equal the column aliases of HarbuTotalsStatement.
bool HarbuTotalsFrom(DbRecordset rs, HarbuTotals* out) {
    return sumsOf(rs, {{u"Principal", &out->principal},
                       {u"Paid", &out->paid},
                       {u"Remaining", &out->remaining},
                       {u"Monthly", &out->monthly}});
}

// 5 becomes "05" and 25 stays "25". The order is taken from the number, and the condition drops
// Null along with 0.
bool ReadPayDays(QStringList* days) {
    return ReadRows(QStringLiteral("SELECT CASE WHEN BuyPayDay < 10 THEN '0' ELSE '' END || BuyPayDay::text AS PayDay "
                                   "FROM Car WHERE BuyPayDay > 0 GROUP BY BuyPayDay ORDER BY BuyPayDay"),
                    {}, days, [](const DbRecordset& r) { return r.text(u"PayDay"); });
}

ListQuery BuyListQuery(const BuyFilter& f) {
    const QStringList cols{
        QStringLiteral("P.CarNo"),
        QStringLiteral("0 AS RentCnt"),
        QStringLiteral("CASE WHEN M.KorType = '0' THEN '국산' ELSE '수입' END || '/' || "
                       "CASE WHEN M.CarAmtType = '0' THEN '일반' ELSE '사고' END AS KorTypeNm"),
        kClassName,
        QStringLiteral("P.CarSubID"),
        QStringLiteral("M.CarSubNm"),
        kBranchName,
        QStringLiteral("P.CarColor"),
        QStringLiteral("dbo.func_GetSysCodeName('11', P.ChangeType) AS ChangeTypeNm"),
        QStringLiteral("dbo.func_GetSysCodeName('12', P.FuelType) AS FuelTypeNm"),
        QStringLiteral("P.CarYear"),
        QStringLiteral("P.CarLongNo"),
        QStringLiteral("P.CarEtc"),
        adminName("CarAdmin", "CarAdminNm"),
        QStringLiteral("P.BuyDt"),
        QStringLiteral("P.ReleaseDt"),
        QStringLiteral("P.CarRegDt"),
        QStringLiteral("CASE WHEN P.BuyType = '0' THEN '완납' ELSE '할부' END AS BuyTypeNm"),
        QStringLiteral("CASE WHEN P.CarBuyAgent IS NULL THEN '' ELSE (SELECT C.CorpNm FROM Company AS C "
                       "WHERE C.CorpCd = P.CarBuyAgent) END AS CarBuyAgentNm"),
        QStringLiteral("P.CarBuyNm"),
        QStringLiteral("P.BuyAmt"),
        QStringLiteral("P.BuyDeAmt"),
        QStringLiteral("P.BuyContAmt"),
        QStringLiteral("P.BuyOptAmt"),
        QStringLiteral("P.BuyDisCountAmt"),
    };
    ListQuery q;
    q.select = carSelect(cols);
    addCommon(&q, f, {QStringLiteral("P.CarNo"), QStringLiteral("M.CarSubNm"), QStringLiteral("P.Remark")},
              {QStringLiteral("P.BuyDt"), QStringLiteral("P.ReleaseDt"), QStringLiteral("P.CarRegDt")});
    // Head office cars need their own condition because "= ?" does not match Null. For a branch
    // the tag is its code as text, so "12" binds 12.
    if (f.tab == kHeadOfficeTab) {
        q.add(QStringLiteral("P.AgentCd IS NULL"));
    } else if (!f.tab.isEmpty()) {
        bool ok = false;
        const int agent = f.tab.toInt(&ok);
        // A tag that names no branch lists nothing rather than everything.
        q.add(QStringLiteral("P.AgentCd = ?"), {ok ? agent : -1});
    }
    q.add(QStringLiteral("P.BuyType = '0'"));
    // Descending order would put Null first by default; NULLS LAST moves cars without a purchase
    // day to the end.
    q.order = QStringLiteral("P.BuyDt DESC NULLS LAST, P.CarID DESC");
    return q;
}

// Keeps the list's joins, because its conditions may read them: the unpaid filter, for one, needs
// H.
SqlStatement ListCountStatement(const ListQuery& q) {
    return {QStringLiteral("SELECT count(*) AS Cnt ") + q.fromPart() + q.whereText(), q.params};
}

// The list is cleared before the read, so after a failure it is empty. The code is stored as text,
// the form BuyFilter::tab takes and BuyListQuery turns back into a number.
bool ReadBranchTabs(QList<QPair<QString, QString>>* branches) {
    branches->clear();
    QList<ComboItem> list;
    if (!ReadBranchList(BranchOrder::ByName, &list))
        return false;
    for (const ComboItem& b : list)
        *branches << qMakePair(b.text, QString::number(b.data));
    return true;
}

ListQuery InsuListQuery(const InsuFilter& f) {
    // A cover the car lacks leaves four blanks, so the five places and their slashes remain: with
    // only the first and third held the text is "대인Ⅰ/    /대물/    /    ".
    auto covers = []() -> QString {
        static const char* const names[5] = {"대인Ⅰ", "대인Ⅱ", "대물", "자손", "자차"};
        QStringList parts;
        for (int i = 0; i < 5; ++i)
            parts << QStringLiteral("CASE WHEN P.InuType%1 = '1' THEN '%2' ELSE '    ' END")
                         .arg(i + 1)
                         .arg(QString::fromUtf8(names[i]));
        return parts.join(QStringLiteral(" || '/' || ")) + QStringLiteral(" AS InuTypeNm");
    };
    // Days left are the end day less today: an end on 2024-05-10 seen on 2024-05-07 gives "3", and
    // a past end gives a negative number.
    const QStringList cols{
        QStringLiteral("P.CarNo"),
        stateName(CarLatestRentStatusCodeSql(QStringLiteral("P.CarID"))) + QStringLiteral(" AS RentStatusNm"),
        QStringLiteral("CASE WHEN M.KorType = '0' THEN '국산' ELSE '수입' END AS KorTypeNm"),
        kClassName,
        QStringLiteral("P.CarSubID"),
        QStringLiteral("M.CarSubNm"),
        QStringLiteral("P.AgentCd"),
        kBranchName,
        QStringLiteral("CASE WHEN P.InSuCorp IS NULL THEN '' ELSE (SELECT B.Value1 FROM BasicCode AS B "
                       "WHERE B.BasicCd = P.InSuCorp) END AS InSuCorpNm"),
        QStringLiteral("P.InSuAmt"),
        QStringLiteral("P.InSuSDt"),
        QStringLiteral("P.InSuEDt"),
        QStringLiteral("(dbo.orv_day(P.InSuEDt) - T.Today)::text AS RemainDays"),
        QStringLiteral("CASE WHEN P.CarInsuCnt IS NULL THEN '' WHEN P.CarInsuCnt = 0 THEN '일시불' "
                       "ELSE P.CarInsuCnt::text || '회 분할' END AS CarInsuCntNm"),
        QStringLiteral("CASE WHEN coalesce(P.CarInsuPayDt, 0) = 0 THEN '' ELSE P.CarInsuPayDt::text || '일' END "
                       "AS CarInsuPayDtNm"),
        QStringLiteral("I.TCnt"),
        QStringLiteral("I.TAmt"),
        QStringLiteral("I.OpenCnt AS RemainCnt"),
        // A car without payments still owes its whole premium.
        QStringLiteral("coalesce(P.InSuAmt, 0) - coalesce(I.TAmt, 0) AS RemainAmt"),
        QStringLiteral("P.InSuRemark"),
        QStringLiteral("CASE WHEN P.CarInuAge IS NULL OR P.CarInuAge IN (0, 99) THEN '전 연령가능' "
                       "ELSE '만 ' || P.CarInuAge::text || '세 이상' END AS CarInuAgeNm"),
        covers(),
        QStringLiteral("P.Remark"),
        QStringLiteral("P.CarID"),
    };
    ListQuery q;
    q.select = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM Car AS P JOIN CarCode AS M ON M.CarSubID = P.CarSubID "
                              "CROSS JOIN (SELECT ?::date AS Today) AS T") +
               kPremiumPeriod;
    // The mark for today stands in the FROM clause, ahead of every condition, so its value must
    // enter the list before the first add(); otherwise all later values would shift by one.
    q.params << f.today;
    // Fixed, so that the list's partial index serves it.
    q.add(QStringLiteral("P.InSuSDt IS NOT NULL AND P.InSuEDt IS NOT NULL AND P.CarStatus IN ('0', '1', '2', '3')"));
    // This list has four search fields and date rules of its own and does not go through
    // addCommon(), so a change to the shared text or session branch filter has to be made here
    // too.
    if (!f.text.isEmpty() && f.field >= 0 && f.field < 4) {
        static const char* const searchCols[] = {"P.CarNo", "M.CarSubNm", "P.InSuRemark", "P.Remark"};
        q.addContains({QLatin1String(searchCols[f.field])}, f.text);
    }
    // This tab ignores the date range. Its condition reads I, which makes insuRowsFrom keep the
    // payments join for the count as well. A premium of 500,000 with 300,000 paid is listed; one
    // paid in full is not.
    if (f.tab == 4) {
        q.add(QStringLiteral("coalesce(P.InSuAmt, 0) - coalesce(I.TAmt, 0) > 0"));
    } else if ((f.days == 1 || f.days == 2) && f.from.isValid() && f.to.isValid()) {
        const QString c = f.days == 1 ? QStringLiteral("P.InSuSDt") : QStringLiteral("P.InSuEDt");
        // The upper bound is the day after `to`, compared with "<": for 2024-05-01 to 2024-05-31
        // the bounds are 2024-05-01 and 2024-06-01, so a last-day text with something after the
        // date still falls inside.
        const QVariantList range{f.from.toString(Qt::ISODate), f.to.addDays(1).toString(Qt::ISODate)};
        // When the range starts no later than tomorrow, it joins up with the ended insurances
        // without a gap, so one upper bound covers both: on 2024-05-10 with May chosen, every end
        // before 2024-06-01. A range starting later leaves a gap, which the OR form below keeps
        // out.
        if (f.tab == 3 && f.days == 2 && f.from <= f.today.addDays(1))
            // To renew: ending in the month, or already ended: one range of the end's index.
            q.add(QStringLiteral("P.InSuEDt < ? AND dbo.orv_day(P.InSuEDt) IS NOT NULL"),
                  {qMax(f.to, f.today).addDays(1).toString(Qt::ISODate)});
        else if (f.tab == 3 && f.days == 2)
            q.add(QStringLiteral("((P.InSuEDt >= ? AND P.InSuEDt < ?) OR dbo.orv_day(P.InSuEDt) <= T.Today)"), range);
        else
            q.add(c + QStringLiteral(" >= ? AND ") + c + QStringLiteral(" < ?"), range);
    }
    if (f.agentItem.isValid())
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentItem.toInt()});
    if (f.insurerItem.isValid())
        q.add(QStringLiteral("P.InSuCorp = ?"), {f.insurerItem.toInt()});
    if (f.payDayItem.isValid())
        q.add(QStringLiteral("P.CarInsuPayDt = ?"), {f.payDayItem.toInt()});
    // 0 is a real choice, the lump sum, so only a negative number means no condition.
    if (f.insuCnt >= 0)
        q.add(QStringLiteral("P.CarInsuCnt = ?"), {f.insuCnt});
    if (f.agentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentCd});
    // The lambda keeps a copy of the query as it stands here. A condition added below this point
    // would reach the list but not its count.
    q.counter = [q](const QVariantList& before, QString* sql, QVariantList* params) {
        if (!before.isEmpty())
            return false;
        // The list counts with its totals' statement: one statement for both, the payments read
        // only when a condition asks for them.
        const SqlStatement st = InsuTotalsStatement(q);
        *sql = st.sql;
        *params = st.params;
        return true;
    };
    // Must be set before the copy for the anchors is taken, since their row numbers follow this
    // order.
    q.order = QStringLiteral("P.InSuEDt, P.CarID");
    // A far jump's anchors number the rows on the same tables as the count (the order reads the car).
    q.anchors = [q](int every, QString* sql, QVariantList* params) {
        if (every <= 0)
            return false;
        *sql = q.anchorsSql(every, insuRowsFrom(q));
        *params = q.params;
        return true;
    };
    return q;
}

// Today's value stays bound even when no condition uses it, because its mark remains in the tables
// part after the payments join is removed.
SqlStatement InsuTotalsStatement(const ListQuery& q) {
    const QString from = insuRowsFrom(q);
    return {QStringLiteral("SELECT count(*) AS Cars, sum(P.InSuAmt)::bigint AS Premiums ") + from + q.whereText(),
            q.params};
}

bool InsuTotalsFrom(DbRecordset rs, InsuTotals* out) {
    return sumsOf(rs, {{u"Cars", &out->cars}, {u"Premiums", &out->premiums}});
}

// The comparison with 0 drops Null as well, so toInt() does not meet a missing day.
bool ReadInsuPayDays(QList<int>* days) {
    return ReadRows(QStringLiteral("SELECT CarInsuPayDt FROM Car WHERE CarStatus = '1' AND CarInsuPayDt <> 0 "
                                   "GROUP BY CarInsuPayDt ORDER BY CarInsuPayDt"),
                    {}, days, [](const DbRecordset& r) { return r.value(u"CarInsuPayDt").toInt(); });
}

// Counts from the 1st, so a long month cannot distort the step: 2024-01-31 with `ahead` 1 goes to
// 2024-02-01, and a month later less one day gives 2024-02-29. 0 gives the current month.
QPair<QDate, QDate> MonthAhead(const QDate& today, int ahead) {
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(ahead);
    return {first, first.addMonths(1).addDays(-1)};
}
