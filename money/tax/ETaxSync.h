// The list's conversations with the e-invoice service: the status sync of the listed invoices, the
// service's agreement before a sent invoice is deleted, and the account's site. No widgets: the
// list shows the progress captions it is handed and the messages.
#pragma once

#include "core/db/DbError.h"
#include "core/db/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct ETaxState {
    QString docNo; // the document number as the service names it (untrimmed)
    QString state; // the state text, its first character the state code
};

// An answer of the status query split at "||": false when it has fewer than two fields.
bool ParseBillStatus(const QString& answer, ETaxState* out);
// The state code stored for a state text: its first character after trimming (empty for none).
QString StateCode(const QString& state);

struct ETaxSyncOutcome {
    enum Kind {
        Nothing,    // no answer carried a state: nothing written, nothing to say
        Written,    // every gathered state went through its update (updateFailures = 0) or not
        CallFailed, // a service call failed: `error` says why; updates made stay
        OpenFailed, // the connection for the updates could not be opened (reported)
    };
    Kind kind = Nothing;
    int calls = 0;
    int gathered = 0;
    int updateFailures = 0;
    DbError error;
};

using ETaxProgress = std::function<void(const QString& caption)>;

// The sync over the listed rows' document numbers (one entry per row, empty for a row without one):
// first every service call, no connection open; then one update per gathered answer on one
// connection. A failing update is counted, not reported, and the next one runs.
ETaxSyncOutcome SyncETaxStates(const QStringList& rowDocNos, const ETaxProgress& progress);

// The service's agreement to delete a sent document: true on "0000"; otherwise the service's
// message (or the failed call through the error reporter) has been shown.
bool ChkETaxDelete(const QString& docNo);

// Opens the account's site; a failure is reported.
void OpenETaxSite();

// Deletes an invoice with its lines through sD_TAX on the open connection; Gone when it was no
// longer there.
WriteResult DeleteTaxInvoice(int taxCd);
