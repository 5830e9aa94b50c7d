#include "fleet/models/OnewayStore.h"

#include "core/db/DBConnect.h"

bool ReadOnewayBranches(QList<OnewayBranch>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT AgentCd, AgentNm FROM Agent WHERE AgStatus = '0' ORDER BY AgentCd")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *out << OnewayBranch{gRs.value(u"AgentCd").toInt(), gRs.text(u"AgentNm")};
    return true;
}

bool ReadOnewayFees(QList<OnewayFee>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT OnewayKey, SAgentCd, EAgentCd, OnewayAmt, ApplyDt FROM RentCharge_Oneway "
                               "ORDER BY OnewayKey")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *out << OnewayFee{gRs.value(u"SAgentCd").toInt(), gRs.value(u"EAgentCd").toInt(),
                          gRs.value(u"OnewayAmt").toLongLong()};
    return true;
}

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

WriteResult SaveOnewayFee(int departure, int arrival, qint64 amount) {
    return ExecSQL(QStringLiteral("INSERT INTO RentCharge_Oneway (SAgentCd, EAgentCd, OnewayAmt, ApplyDt) "
                                  "VALUES (?, ?, ?, getdate()) "
                                  "ON CONFLICT ((least(SAgentCd, EAgentCd)), (greatest(SAgentCd, EAgentCd))) "
                                  "DO UPDATE SET OnewayAmt = EXCLUDED.OnewayAmt, ApplyDt = EXCLUDED.ApplyDt"),
                   {departure, arrival, amount})
               ? WriteResult::Done
               : WriteResult::Failed;
}
