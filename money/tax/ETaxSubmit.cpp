/*
 * Submits a finished document through ETaxClient and turns a failed call or a refusal into a
 * message and an empty result.
 */
#include "money/tax/ETaxSubmit.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SetupData.h"
#include "money/tax/ETaxClient.h"
#include "money/tax/TaxResultMsg.h"

QString SubmitETaxDocument(const QString& document, ETaxSubmitReply* reply) {
    ETaxClient client;
    const ETaxAnswer answer =
        client.SubmitBill(GetT_Domain(), GetT_KEY(), GetT_ID(), gInstall.etaxPartnerCode, document);
    if (!answer.ok) {
        ShowDBError(answer.error);
        return QString();
    }
    // `reply` is filled before the code is judged, so a refusal reaches the caller too; a failed
    // call leaves it untouched.
    const ETaxSubmitReply parsed = ParseSubmitReply(answer.text);
    if (reply)
        *reply = parsed;
    if (!parsed.success()) {
        GetTaxResultMsg(parsed.code);
        return QString();
    }
    return parsed.docNo;
}
