// Tax invoices (TaxMst with its lines TaxSub): the invoice read for the editor, the shop's block and
// the proposed serial of a new invoice, and the save. Every function works on the open gConn.
#pragma once

#include "core/db/WriteResult.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

struct TaxLine {
    QString date; // "YYYY-MM-DD"
    QString item, unit;
    qint32 cnt = 0, unitPrice = 0, supply = 0, vat = 0;
};

// One party block: registration number, trade name, representative, address, business type, item.
using TaxParty = std::array<QString, 6>;

// The invoice as the editor writes it. Texts as the boxes hold them (the store trims and writes
// blanks as Null); `ownRegNo` untrimmed.
struct TaxInvoice {
    int taxCd = 0;         // the key of an edit
    bool purchase = false; // TMakeType "0"; a sales invoice "1"
    QString ownRegNo;
    QString partyKey; // the counterparty's key, empty when typed by hand
    bool partyIsCorp = false;
    TaxParty self, target;
    QString staffNm, email, telNo;
    QString bookNo, indexNo, makeDt;
    QString vatType, putType, taxType; // "0" / "1"
    qint64 putAmt = 0, putVatAmt = 0, putTAmt = 0;
    qint64 cash[4] = {0, 0, 0, 0};
    QString eTaxNo, remark;
    QList<TaxLine> lines; // in the order they are written, 1 to 4
};

// The stored invoice as sGet_TaxMst gives it, texts trimmed.
struct TaxStored {
    int taxCd = 0;
    QString makeType, makeDt, taxType, vatType, putType, bookNo, indexNo, remark;
    qint64 cash[4] = {0, 0, 0, 0};
    qint64 putAmt = 0, putVatAmt = 0, putTAmt = 0;
    QString eTaxNo; // empty when never sent
    QString corpCd, custCd;
    TaxParty target, shop;
    QString staffNm, email, telNo;
    QList<TaxLine> lines;
};

// The invoice and its lines in TaxSortIndex order; Gone when there is no such invoice.
WriteResult ReadTaxInvoice(int taxCd, TaxStored* out);
// The statement that reads one invoice's header (the key bound): sGet_TaxMst's row, the shop's
// address in its two parts, Z_Address1 and Z_Address2, which the editor and the form join alike, and
// the counterparty's stored telephone, TTelNo (sGet_TaxMst leaves it out).
QString TaxHeaderSql();

// The shop's block from the settings row, the address and its detail with one blank between. Done,
// or Gone when Setup has no row.
WriteResult ReadTaxShopBlock(TaxParty* out);

// The serial to propose for month "YYYY-MM": the month's highest numeric serial plus one, six digits.
bool ReadTaxNextIndexNo(const QString& month, QString* out);

// Whether another invoice than `taxCd` (0 for a new invoice) holds the book and serial number in
// the month ("YYYY-MM"), as the save would find (serials of digits compare as numbers; an edit that
// keeps its own numbers finds them free); false when the read failed (reported).
bool ReadTaxNumberTaken(const QString& month, const QString& bookNo, const QString& indexNo, bool* taken,
                        int taxCd = 0);

// The stored document number of an invoice, trimmed (empty when never sent or no such invoice);
// false when the read failed (reported).
bool ReadTaxETaxNo(int taxCd, QString* eTaxNo);

// Stores the state code that the e-invoice service gives a sent document, by its document number.
// False when the statement failed, which is not reported (the status sync counts its failures and
// goes on); a number that no invoice holds changes nothing and is no failure.
bool UpdateTaxETaxStatus(const QString& eTaxNo, const QString& stateCode);

enum class TaxSaveResult {
    Done,
    Failed,    // reported by the database layer; nothing written
    Gone,      // the edited invoice is no longer there; nothing written
    Duplicate, // another invoice of the month holds the book and serial number; nothing written
};

// Writes a new invoice (add) or the edit of `inv.taxCd` with all its lines in one transaction. The
// numbers are checked under the month's lock in the same transaction (an edit keeping its own
// numbers passes), and the database's unique index on them answers as that check does. AgentCd and the
// user come from the session, Null for the head office and the built-in login. `taxCd` gets the key.
TaxSaveResult SaveTaxInvoice(const TaxInvoice& inv, bool add, int* taxCd);
