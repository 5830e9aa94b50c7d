// The electronic tax invoice as the e-invoice service takes it: one string of elements named by the
// service, built from the editor's values without widgets, and the service's reply to a submission.
#pragma once

#include "money/tax/TaxStore.h"

#include <QDate>
#include <QString>
#include <array>

// The editor's values as the boxes hold them (untrimmed).
struct ETaxBill {
    TaxParty supplier, receiver;
    // Four line rows of seven cells: date "MM-DD", item, third field, quantity, unit price,
    // supply, VAT.
    std::array<std::array<QString, 7>, 4> lines;
    bool exempt = false;   // "면세" chosen
    bool purchase = false; // the editor's direction "IN"
    QString book[2];
    QString serial[6];
    QDate issueDate;
    QString supplyTag, vatTag, totalTag; // the totals as the recalculation keeps them
    QString remark;
    bool claim = false; // "청구" chosen
    QString cash, cheque, note, credit;
    QString email, staff, tel;
};

struct ETaxDocument {
    QString xml;
    // The field that cannot be sent (a number that is no number, a character the document cannot
    // carry); empty when `xml` is the document.
    QString badField;
    bool ok() const { return badField.isEmpty(); }
};

ETaxDocument BuildETaxDocument(const ETaxBill& bill);

// An amount or count as the document writes it: blank or "0" is "0", separators dropped, a
// fraction only when there is one; false when the text is no number.
bool ETaxNumberText(const QString& text, QString* out);

// The service's answer to a submission: the four-character result code and, after "0000", the
// document number (characters 6 to 37).
struct ETaxSubmitReply {
    QString code;
    QString docNo;
    bool success() const { return code == QLatin1String("0000"); }
};
ETaxSubmitReply ParseSubmitReply(const QString& reply);
