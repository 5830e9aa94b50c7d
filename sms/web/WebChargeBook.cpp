/*
 * Hands the purchase list over out of the shared recordset gRs, and deletes a purchase in one
 * transaction where the count the DELETE returns is what the counter then loses.
 */
#include "sms/web/WebChargeBook.h"

#include "core/db/DBConnect.h"

bool ReadWebChargeList(DbRecordset* rows) {
    if (!OpenRs(QStringLiteral("SELECT SMSChargeKey, ChargeDt, ChargeCnt, ChargeAmt, ChargeUnit, Remark, RegDt "
                               "FROM SMSCharge ORDER BY ChargeDt DESC, SMSChargeKey DESC")))
        return false;
    *rows = std::move(gRs);
    // A moved-from recordset has no dependable content, so gRs is emptied for its next user.
    gRs.clear();
    return true;
}

ChargeDelete DeleteWebCharge(int key) {
    DbTransaction tx;
    if (!tx.started())
        return ChargeDelete::Failed;
    // The row first: a desk deleting it at once waits here, and then finds it gone.
    DbRecordset deleted;
    if (!ExecSQL(QStringLiteral("DELETE FROM SMSCharge WHERE SMSChargeKey = ? RETURNING ChargeCnt"), {key}, &deleted))
        return ChargeDelete::Failed;
    if (deleted.recordCount() == 0)
        return ChargeDelete::Gone;
    deleted.moveFirst();
    const int count = deleted.value(0).toInt();
    DbRecordset touched;
    // A counter of 500 less a purchase of 200 becomes 300; a NULL counter counts as 0 and becomes
    // -200.
    if (!ExecSQL(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = COALESCE(SMSRemainCnt, 0) - ? RETURNING 1"),
                 {count}, &touched))
        return ChargeDelete::Failed;
    // Returning before the commit keeps the purchase row, already deleted above.
    if (touched.recordCount() == 0)
        return ChargeDelete::NoAccount;
    return tx.commit() ? ChargeDelete::Done : ChargeDelete::Failed;
}
