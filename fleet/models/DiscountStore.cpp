/*
 * Keeps the level rates and the period discounts. A typed rate first passes LevelRateValue or
 * PeriodRateValue, and the saves bind what these return as a parameter. The two list reads hand
 * ReadRows a lambda that turns a record into a struct, while ActivePeriodExists reads its answer
 * from the shared gRs right after its own query. Deletion and release use RETURNING to tell a
 * vanished row from a failed statement.
 */
#include "fleet/models/DiscountStore.h"

#include "core/db/DBConnect.h"
#include "core/db/ReadRows.h"
#include "core/settings/Session.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The Null carries the type Int, so the parameter stays an integer whether or not there is a user
// code.
QVariant userOrNull() {
    return gAdminCd == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(gAdminCd);
}

// Takes an optional minus and digits with at most one point: "5.", ".5" and "-.5" pass, while an
// empty text, "+5", "1,000" and "1e3" do not. Callers trim first, since blanks fail too.
bool isNumberText(const QString& t) {
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return number.match(t).hasMatch();
}

// `back` holds the RETURNING rows. A statement that ran but matched no key leaves it empty, which
// means Gone and not Failed.
WriteResult touched(bool ok, const DbRecordset& back) {
    if (!ok)
        return WriteResult::Failed;
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

// The single quotes are part of the value, because it is pasted into the SQL text through %1 and
// not bound as a parameter.
const QString kStamp = QStringLiteral("'YYYY-MM-DD HH24:MI:SS'");

} // namespace

bool LevelRateValue(const QString& text, int* out) {
    const QString t = text.trimmed();
    if (!isNumberText(t))
        return false;
    // floor goes down for negatives as well: "-.5" becomes -1, where a plain cast to int would
    // give 0.
    const double v = std::floor(t.toDouble());
    // The limits of a signed 16-bit number, tested on the double because casting an oversized
    // double to int is undefined. As the floor comes first, "32767.9" is accepted as 32767 and
    // "-32768.5" is refused as -32769.
    if (v < -32768 || v > 32767)
        return false;
    *out = int(v);
    return true;
}

// The rate stays text all the way to the CAST in InsertPeriodDiscount, so a decimal such as "0.1"
// is never rounded through a double.
bool PeriodRateValue(const QString& text, QString* out) {
    const QString t = text.trimmed();
    if (!isNumberText(t))
        return false;
    *out = t;
    return true;
}

// The names come from subqueries and not from joins, so a rate whose level or user has no match
// still appears, with that name Null.
bool ReadLevelRates(QList<LevelRateRow>* out) {
    return ReadRows(QStringLiteral("SELECT P.CustLevelKey, P.CustLevel, "
                                   "(SELECT Value1 FROM BasicCode WHERE BasicCd = P.CustLevel) AS CustLevelNm, "
                                   "P.LevelRate, (SELECT AdminNm FROM Admin WHERE AdminCd = P.AdminCd) AS AdminNm, "
                                   "to_char(P.RegDt, %1) AS RegDt, "
                                   "(SELECT AdminNm FROM Admin WHERE AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
                                   "to_char(P.EditDt, %1) AS EditDt "
                                   "FROM RentCharge_CustLevel AS P ORDER BY P.CustLevelKey")
                        .arg(kStamp),
                    {}, out, [](const DbRecordset& r) {
                        return LevelRateRow{r.value(u"CustLevelKey").toInt(), r.value(u"CustLevel").toInt(),
                                            r.text(u"CustLevelNm"),  r.text(u"LevelRate"),
                                            r.text(u"AdminNm"),      r.text(u"RegDt"),
                                            r.text(u"UpdateAdminNm"), r.text(u"EditDt")};
                    });
}

// A Null day becomes an empty side of the " ~ "; without coalesce the whole period would be Null.
// trim_scale drops trailing zeros, so 10.50 is shown as 10.5.
bool ReadPeriodDiscounts(QList<PeriodDiscountRow>* out) {
    return ReadRows(
        QStringLiteral("SELECT RDiscountKey, Remark, "
                       "coalesce(DisSDt, '') || ' ~ ' || coalesce(DisEDt, '') AS DisDt, "
                       "trim_scale(DiscountRate)::text AS DiscountRate, to_char(RegDt, %1) AS RegDt, RDStatus "
                       "FROM RentCharge_Discount "
                       "ORDER BY RDStatus, DisSDt NULLS FIRST, DisEDt NULLS FIRST, RDiscountKey")
            .arg(kStamp),
        {}, out, [](const DbRecordset& r) {
            return PeriodDiscountRow{r.value(u"RDiscountKey").toInt(), r.text(u"Remark"), r.text(u"DisDt"),
                                     r.text(u"DiscountRate"), r.text(u"RegDt"), r.text(u"RDStatus").trimmed()};
        });
}

// EXCLUDED is the row the insert proposed. On a conflict its AdminCd, the user saving now, goes
// into UpdateAdminCd, and AdminCd keeps the user of the first save.
WriteResult SaveLevelRate(int level, int rate) {
    // The unique index on the level makes two workstations saving the same new level meet here:
    // the second one changes the row the first one inserted.
    return ExecSQL(QStringLiteral("INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate, AdminCd, RegDt) "
                                  "VALUES (?, ?, ?, getdate()) ON CONFLICT (CustLevel) DO UPDATE SET "
                                  "LevelRate = EXCLUDED.LevelRate, UpdateAdminCd = EXCLUDED.AdminCd, EditDt = getdate()"),
                   {level, rate, userOrNull()})
               ? WriteResult::Done
               : WriteResult::Failed;
}

// Both days must be equal, so a period that merely overlaps is not found. On false the query
// failed and `exists` is left as it was.
bool ActivePeriodExists(const QString& firstDay, const QString& lastDay, bool* exists) {
    if (!OpenRs(QStringLiteral("SELECT RDiscountKey FROM RentCharge_Discount "
                               "WHERE RDStatus = '0' AND DisSDt = ? AND DisEDt = ?"),
                {firstDay, lastDay}))
        return false;
    *exists = gRs.recordCount() > 0;
    return true;
}

WriteResult InsertPeriodDiscount(const QString& firstDay, const QString& lastDay, const QString& rate,
                                 const QString& remark) {
    return ExecSQL(QStringLiteral("INSERT INTO RentCharge_Discount (RDStatus, DisSDt, DisEDt, DiscountRate, Remark, "
                                  "AdminCd, RegDt) VALUES ('0', ?, ?, CAST(? AS numeric), ?, ?, getdate())"),
                   {firstDay, lastDay, rate, remark.trimmed(), userOrNull()})
               ? WriteResult::Done
               : WriteResult::Failed;
}

WriteResult DeleteLevelRate(int key) {
    DbRecordset back;
    const bool ok = ExecSQL(
        QStringLiteral("DELETE FROM RentCharge_CustLevel WHERE CustLevelKey = ? RETURNING CustLevelKey"), {key}, &back);
    return touched(ok, back);
}

// The row is kept with status '1', which takes it out of ActivePeriodExists and sorts it behind
// the active ones. Only the key is tested, so releasing a released row again gives Done.
WriteResult ReleasePeriodDiscount(int key) {
    DbRecordset back;
    const bool ok = ExecSQL(QStringLiteral("UPDATE RentCharge_Discount SET RDStatus = '1' WHERE RDiscountKey = ? "
                                           "RETURNING RDiscountKey"),
                            {key}, &back);
    return touched(ok, back);
}
