/*
 * Builds the SQL behind the insurance-replacement list and its totals panel. InsuListQuery and
 * ReadInsuTotals put different select lists over the same RentOrder alias P and the same payment
 * and car joins. Both then pass the screen's filter through addFilters, so the totals describe the
 * rows that the list shows. A condition added there may use only aliases that both statements
 * join. InsuTotalCaptions turns the totals into the panel's texts.
 */
#include "rental/lists/InsuListStore.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The sums of a contract's payments: claim loss apart, every other item paid.
const char* const kPaySums =
    "LEFT JOIN LATERAL (SELECT sum(CASE WHEN coalesce(Y.PayType, '') <> '13' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) "
    "AS PaidToTalAmt, sum(CASE WHEN Y.PayType = '13' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS ChgGapAmt "
    "FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID) AS C ON TRUE "
    "LEFT JOIN Car AS B ON P.CarID = B.CarID LEFT JOIN CarCode AS D ON B.CarSubID = D.CarSubID ";

// Supply value and VAT each to the nearest ten won, in exact decimals.
const char* const kSupply = "round(coalesce(P.OrderToTalAmt, 0)::numeric / 1.1, -1)";
// Because the two parts are rounded separately, they need not add up to the total: 12,345 gives
// 11,220 and 1,120, together 12,340, while 100,000 gives 90,910 and 9,090.
const char* const kVat = "round(coalesce(P.OrderToTalAmt, 0)::numeric - coalesce(P.OrderToTalAmt, 0)::numeric / 1.1, -1)";

// Returns an SQL expression, not a value: day '2024-11-15', hour '09' and minute '30' read
// '24년11월15일 09시30분'. Hour and minute may be NULL, but a NULL day would make the whole text NULL,
// so the caller tests both days first.
QString stamp(const char* d, const char* h, const char* m) {
    const QString D = QLatin1String(d), H = QLatin1String(h), M = QLatin1String(m);
    return QStringLiteral("substr(%1, 3, 2) || '년' || substr(%1, 6, 2) || '월' || substr(%1, 9, 2) || '일 ' || "
                          "coalesce(%2, '') || '시' || coalesce(%3, '') || '분'")
        .arg(D, H, M);
}

// The statement must already join B and C, which kPaySums supplies; U is joined by the list alone
// and cannot be used here.
void addFilters(ListQuery& q, const InsuListFilter& f) {
    q.add(QStringLiteral("P.SgCheck = '1'"));
    const QString text = ListQuery::searchText(f.text);
    if (!text.isEmpty()) {
        // Indexed by f.field. Slot 1 is null because that field searches two phone columns, so its
        // branch has to come before the table lookup.
        static const char* const cols[] = {"P.OrderNm", nullptr,         "B.CarNo",    "P.InSuNo",
                                           "P.PiCarNo", "P.InSuStaff",   "P.InSuCarCorp", "P.InSuCarNm",
                                           "P.GaCarNo", "P.OrderNo",     "P.Remark"};
        if (f.field == 1)
            q.addContainsDigits({QStringLiteral("P.TelNo"), QStringLiteral("P.HTelNo")}, text);
        else if (f.field >= 0 && f.field <= 10)
            q.addContains({QLatin1String(cols[f.field])}, text);
    }
    // A range with only one valid end is ignored rather than treated as open.
    if (f.from.isValid() && f.to.isValid()) {
        const QString from = f.from.toString(QStringLiteral("yyyy-MM-dd"));
        // The upper bound is exclusive: a range up to 2024-11-30 compares with < '2024-12-01', so
        // the last day is included.
        const QString after = f.to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        // These three columns hold days as text, and yyyy-MM-dd text sorts like the dates
        // themselves. The cut to ten characters drops anything stored after the day. Kinds 3 and 4
        // have their own branches, and another kind such as 999 adds no condition.
        const char* col = f.days == 0 ? "P.SgAdminNm" : f.days == 1 ? "P.S_Dt" : f.days == 2 ? "P.E_Dt" : nullptr;
        if (col) {
            const QString c = QStringLiteral("left(%1, 10)").arg(QLatin1String(col));
            q.add(c + QStringLiteral(" >= ? AND ") + c + QStringLiteral(" < ?"), {from, after});
        } else if (f.days == 3) {
            q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to);
        } else if (f.days == 4) {
            q.addDayRange(QStringLiteral("P.EditDt"), f.from, f.to);
        }
    }
    // PaidToTalAmt leaves out pay type '13', so claim loss does not count as paid here: 100,000
    // with 90,000 paid and 10,000 loss stays under unpaid. The coalesce makes a contract without
    // payments count as 0 paid.
    if (f.payType == 1)
        q.add(QStringLiteral("coalesce(P.OrderToTalAmt, 0) > coalesce(C.PaidToTalAmt, 0)"));
    else if (f.payType == 2)
        q.add(QStringLiteral("coalesce(P.OrderToTalAmt, 0) <= coalesce(C.PaidToTalAmt, 0)"));
    if (!f.status.isEmpty())
        q.add(QStringLiteral("P.OrderStatus = ?"), {f.status});
    // Both sides without blanks: an insurer stored as "현대 해상" or "현대해상" is on the same tab.
    QString insurer = ListQuery::withoutNul(f.insurer);
    insurer.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!insurer.isEmpty())
        q.add(QStringLiteral("replace(P.InSuCorp, ' ', '') = ?"), {insurer});
    // 99999 stands for cars without a branch, whose AgentCd is NULL and could not be matched with
    // "=".
    if (f.agentItem.isValid() && !f.agentItem.isNull()) {
        if (f.agentItem.toInt() == 99999)
            q.add(QStringLiteral("B.AgentCd IS NULL"));
        else
            q.add(QStringLiteral("B.AgentCd = ?"), {f.agentItem.toInt()});
    }
    // Added on top of the chosen item, not in place of it: a branch user who picks another branch
    // gets no rows.
    if (f.agentCd != 0)
        q.add(QStringLiteral("B.AgentCd = ?"), {f.agentCd});
}

// The locale is fixed so that the grouping does not follow the machine's settings: 1234567 gives
// "1,234,567".
QString won(qint64 v) {
    return QLocale(QLocale::English).toString(v);
}

} // namespace

// The column order is what the grid relies on, so a column inserted in the middle shifts those
// after it. The payment sums come from an aggregate without GROUP BY, which gives exactly one row
// per contract, so many payments do not repeat a contract. For a contract without payments those
// sums are NULL, hence the coalesce in the unpaid amount.
ListQuery InsuListQuery(const InsuListFilter& f) {
    ListQuery q;
    q.select =
        QStringLiteral("SELECT P.OrderID, P.SgAdminNm, P.OrderNo, dbo.func_GetSysCodeName('13', P.OrderStatus::text), "
                       "(CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT K.Value1 FROM BasicCode AS K WHERE K.BasicCd = D.CarType LIMIT 1) END), "
                       "(CASE WHEN P.CarID IS NULL THEN '' ELSE D.CarSubNm END), "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' ELSE B.CarNo END), "
                       "P.InSuCorp, P.InSuNo, P.InSuStaff, P.InSuCarNm, P.PiCarNo, coalesce(P.OrderToTalAmt, 0), ") +
        QLatin1String(kSupply) + QStringLiteral("::bigint, ") + QLatin1String(kVat) +
        QStringLiteral("::bigint, C.PaidToTalAmt, "
                       "(coalesce(P.OrderToTalAmt, 0) - coalesce(C.PaidToTalAmt, 0) - coalesce(C.ChgGapAmt, 0)), "
                       "C.ChgGapAmt, "
                       "(CASE WHEN coalesce(P.S_Dt, '') = '' OR coalesce(P.E_Dt, '') = '' THEN '' ELSE ") +
        stamp("P.S_Dt", "P.S_Time", "P.S_Min") + QStringLiteral(" || '~' || ") + stamp("P.E_Dt", "P.E_Time", "P.E_Min") +
        QStringLiteral(" END), "
                       "coalesce(dbo.func_GetTimeTextShort(extract(epoch FROM dbo.func_RentTime(P.E_Dt, P.E_Time, P.E_Min) "
                       "- dbo.func_RentTime(P.S_Dt, P.S_Time, P.S_Min))::bigint), ''), "
                       "P.OrderNm, dbo.orv_masked_jumin(U.JuminNo), P.HTelNo, coalesce(U.Address1, '') || coalesce(U.Address2, ''), "
                       "P.InSuCarCorp, P.InSuStaffTelNo, P.InSuStaffFaxNo, P.SgRate, P.InSuInPaySuNo, "
                       "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd::text = btrim(P.SgInPayDt) LIMIT 1), "
                       "P.GaCarNo, P.Remark, "
                       "(CASE WHEN P.RCarSubID IS NOT NULL THEN '' WHEN B.AgentCd IS NULL THEN '본사' "
                       "ELSE (SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = B.AgentCd) END), "
                       "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.AdminCd), "
                       "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS'), "
                       "(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.UpdateAdminCd), "
                       "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') "
                       "FROM RentOrder AS P ") +
        QLatin1String(kPaySums) + QStringLiteral("LEFT JOIN Customer AS U ON U.CustCd = P.CustCd");
    addFilters(q, f);
    // OrderID comes last to break ties between contracts that start in the same minute; reading in
    // windows by key needs one fixed place for each row.
    q.order = QStringLiteral("P.S_Dt NULLS FIRST, P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, P.OrderID");
    return q;
}

// Supply and VAT are summed after rounding each contract, so they equal the sums of the list's
// columns: two contracts of 12,345 give a supply of 22,440, where rounding the joint 24,690 would
// give 22,450.
bool ReadInsuTotals(const InsuListFilter& f, InsuTotals* out, DbError* error) {
    *out = {};
    ListQuery q;
    q.select = QStringLiteral("SELECT count(*), coalesce(sum(coalesce(P.OrderToTalAmt, 0)), 0)::bigint, "
                              "coalesce(sum(") +
               QLatin1String(kSupply) + QStringLiteral("), 0)::bigint, coalesce(sum(") + QLatin1String(kVat) +
               QStringLiteral("), 0)::bigint, coalesce(sum(C.PaidToTalAmt), 0)::bigint, "
                              "coalesce(sum(coalesce(P.OrderToTalAmt, 0) - coalesce(C.PaidToTalAmt, 0) - "
                              "coalesce(C.ChgGapAmt, 0)), 0)::bigint, coalesce(sum(C.ChgGapAmt), 0)::bigint "
                              "FROM RentOrder AS P ") +
               QLatin1String(kPaySums);
    addFilters(q, f);
    DbRecordset rs;
    // Only the select and the conditions are used, since an order means nothing for a single row
    // of sums. On failure the totals stay at the zeros set above.
    if (!ListRead(q.select + q.whereText(), q.params, &rs, error))
        return false;
    if (rs.recordCount() == 0)
        return true;
    // The pointers stand in the order of the select list; change both together, along with the
    // loop's bound.
    qint64* fields[] = {&out->rows, &out->total, &out->supply, &out->vat, &out->paid, &out->unpaid, &out->loss};
    for (int i = 0; i < 7; ++i)
        *fields[i] = rs.cell(0, i).toLongLong();
    return true;
}

// The order is that of the panels, so the texts are matched to them by position.
QStringList InsuTotalCaptions(const InsuTotals& t) {
    return {QStringLiteral("대여건수 : ") + won(t.rows) + QStringLiteral("건"),
            QStringLiteral("정산금액 : ") + won(t.total) + QStringLiteral("원"),
            QStringLiteral("공급가액 : ") + won(t.supply) + QStringLiteral("원"),
            QStringLiteral("부 가 세 : ") + won(t.vat) + QStringLiteral("원"),
            QStringLiteral("입금금액 : ") + won(t.paid) + QStringLiteral("원"),
            QStringLiteral("미수금액 : ") + won(t.unpaid) + QStringLiteral("원"),
            QStringLiteral("손 실 액 : ") + won(t.loss) + QStringLiteral("원")};
}
