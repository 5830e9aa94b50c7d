// Our client of the outside e-invoice service. Each operation is one POST to the service address of
// the installation settings (ETAXSERVICEURL followed by "/" and the operation's name), its arguments
// as UTF-8 form fields in the order the operation takes them, the answer the body as text. A call
// that fails, times out (ETAXTIMEOUT), answers more than a small text or answers what is not UTF-8
// is a failure with its own text, never taken as an answer. A redirect is never followed: it fails
// the call with its own text.
//
// The link key and the user id travel only in the body: they never reach an address, a log line or
// a message. Certificates are verified; plain http is taken only for a loopback address.
#pragma once

#include "core/db/DbError.h"

#include <QString>

struct ETaxAnswer {
    bool ok = false;
    QString text;  // the service's answer when ok
    DbError error; // why the call failed, for the error reporter, when not ok
};

class ETaxClient {
public:
    // The largest answer taken; anything longer fails the call.
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    // The state of a sent document: "number||state..." (fields apart by "||").
    ETaxAnswer QueryBillStatus(const QString& partnerCode, const QString& userId, const QString& linkKey,
                               const QString& domain, const QString& documentNo, qint16 kind);
    // A delete of a sent document: the answer begins with the four-character result code.
    ETaxAnswer RequestBillDelete(const QString& domain, const QString& linkKey, const QString& userId,
                                 const QString& partnerCode, const QString& documentNo);
    // Submits an electronic tax invoice (the document as text); the answer begins with the
    // four-character result code, the document number after "0000" and one character.
    ETaxAnswer SubmitBill(const QString& domain, const QString& linkKey, const QString& userId,
                          const QString& partnerCode, const QString& document);
    // Asks the service for the address of the account's site and opens it in the desktop's browser;
    // the answer is that address.
    ETaxAnswer OpenBillSite(const QString& linkKey, const QString& userId, const QString& domain);

private:
    ETaxAnswer post(const QString& operation, const QList<std::pair<QString, QString>>& fields);
};
