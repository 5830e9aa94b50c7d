/*
 * Talks to the e-invoice service about invoices already sent and carries the results into the
 * database. SyncETaxStates works in two phases: it queries the service row by row and gathers the
 * parsed states in memory, then opens the database and writes them one by one. The other functions
 * are single calls that report a failed service call themselves, while the sync leaves that to its
 * caller through the outcome.
 */
#include "money/tax/ETaxSync.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SetupData.h"
#include "money/tax/ETaxClient.h"
#include "money/tax/TaxResultMsg.h"
#include "money/tax/TaxStore.h"

bool ParseBillStatus(const QString& answer, ETaxState* out) {
    // Fields after the second are ignored, and `out` stays untouched when there are too few.
    const QStringList fields = answer.split(QStringLiteral("||"));
    if (fields.size() < 2)
        return false;
    *out = ETaxState{fields[0], fields[1]};
    return true;
}

QString StateCode(const QString& state) {
    const QString t = state.trimmed();
    if (t.isEmpty())
        return QString();
    // A first character made of two surrogate halves is kept whole; cutting it at one would store
    // half a character.
    return t.at(0).isHighSurrogate() && t.size() > 1 ? t.left(2) : t.left(1);
}

ETaxSyncOutcome SyncETaxStates(const QStringList& rowDocNos, const ETaxProgress& progress) {
    ETaxSyncOutcome out;
    const int n = int(rowDocNos.size());
    QList<ETaxState> gathered;
    ETaxClient client;
    for (int r = 1; r <= n; ++r) {
        progress(QStringLiteral("국세청 전송결과 확인중 .....%1 / %2").arg(r).arg(n));
        const QString docNo = rowDocNos[r - 1].trimmed();
        if (docNo.isEmpty())
            continue;
        ++out.calls;
        const ETaxAnswer answer =
            client.QueryBillStatus(gInstall.etaxPartnerCode, GetT_ID(), GetT_KEY(), GetT_Domain(), docNo, 1);
        // One failed call ends the sync before the second phase, so states gathered from earlier
        // rows are not written either.
        if (!answer.ok) {
            out.kind = ETaxSyncOutcome::CallFailed;
            out.error = answer.error;
            return out;
        }
        ETaxState state;
        if (ParseBillStatus(answer.text, &state))
            gathered << state;
    }
    const int m = int(gathered.size());
    out.gathered = m;
    if (m == 0)
        return out;
    // The second attempt runs only when the first one fails.
    if (!OpenDB() && !OpenDB()) {
        out.kind = ETaxSyncOutcome::OpenFailed;
        return out;
    }
    // One pass more than there are states, so that the caption reaches its end: for two states it
    // shows 0, 1 and 2 of 2, and the last pass writes nothing.
    for (int k = 0; k <= m; ++k) {
        progress(QStringLiteral("국세청결과 시스템에 반영중 .....%1 / %2").arg(k).arg(m));
        if (k == m)
            break;
        const QString docNo = gathered[k].docNo.trimmed();
        if (docNo.isEmpty())
            continue;
        if (!UpdateTaxETaxStatus(docNo, StateCode(gathered[k].state)))
            ++out.updateFailures;
    }
    CloseDB();
    out.kind = ETaxSyncOutcome::Written;
    return out;
}

bool ChkETaxDelete(const QString& docNo) {
    ETaxClient client;
    const ETaxAnswer answer = client.RequestBillDelete(GetT_Domain(), GetT_KEY(), GetT_ID(),
                                                       gInstall.etaxPartnerCode, docNo.trimmed());
    if (!answer.ok) {
        ShowDBError(answer.error);
        return false;
    }
    const QString code = answer.text.left(4);
    if (code == QLatin1String("0000"))
        return true;
    GetTaxResultMsg(code);
    return false;
}

void OpenETaxSite() {
    ETaxClient client;
    const ETaxAnswer answer = client.OpenBillSite(GetT_KEY(), GetT_ID(), GetT_Domain());
    if (!answer.ok)
        ShowDBError(answer.error);
}

WriteResult DeleteTaxInvoice(int taxCd) {
    // The function runs inside a SELECT, and its value tells the outcome: above 0 is Done, while
    // 0, NULL or no row is Gone.
    if (!OpenRs(QStringLiteral("SELECT sD_TAX(?) AS Deleted"), {taxCd}))
        return WriteResult::Failed;
    gRs.moveFirst();
    return !gRs.atEnd() && gRs.value(u"Deleted").toInt() > 0 ? WriteResult::Done : WriteResult::Gone;
}
