/*
 * Reads the branches and the fees between them, turns a typed fee into a number and stores it for
 * a pair. The fees come back in the direction they were saved, so a caller looking up a pair has
 * to try both.
 */
#include "fleet/models/OnewayStore.h"

#include "core/db/DBConnect.h"
#include "core/db/ReadRows.h"

bool ReadOnewayBranches(QList<OnewayBranch>* out) {
    return ReadRows(QStringLiteral("SELECT AgentCd, AgentNm FROM Agent WHERE AgStatus = '0' ORDER BY AgentCd"), {}, out,
                    [](const DbRecordset& r) { return OnewayBranch{r.value(u"AgentCd").toInt(), r.text(u"AgentNm")}; });
}

bool ReadOnewayFees(QList<OnewayFee>* out) {
    return ReadRows(QStringLiteral("SELECT OnewayKey, SAgentCd, EAgentCd, OnewayAmt, ApplyDt FROM RentCharge_Oneway "
                                   "ORDER BY OnewayKey"),
                    {}, out, [](const DbRecordset& r) {
                        return OnewayFee{r.value(u"SAgentCd").toInt(), r.value(u"EAgentCd").toInt(),
                                         r.value(u"OnewayAmt").toLongLong()};
                    });
}

// An empty box means no fee and not an error. On false `out` keeps its old value.
bool OnewayAmountValue(const QString& text, qint64* out) {
    const QString t = text.trimmed().remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return false;
    *out = v;
    return true;
}

// least and greatest put the pair in one order, so 3 to 7 and 7 to 3 both conflict on (3, 7).
// PostgreSQL accepts this conflict target only with a unique index on the same two expressions.
WriteResult SaveOnewayFee(int departure, int arrival, qint64 amount) {
    return ExecSQL(QStringLiteral("INSERT INTO RentCharge_Oneway (SAgentCd, EAgentCd, OnewayAmt, ApplyDt) "
                                  "VALUES (?, ?, ?, getdate()) "
                                  "ON CONFLICT ((least(SAgentCd, EAgentCd)), (greatest(SAgentCd, EAgentCd))) "
                                  "DO UPDATE SET OnewayAmt = EXCLUDED.OnewayAmt, ApplyDt = EXCLUDED.ApplyDt"),
                   {departure, arrival, amount})
               ? WriteResult::Done
               : WriteResult::Failed;
}
