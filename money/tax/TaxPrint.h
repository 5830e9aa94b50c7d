// The printed tax invoice: a saved invoice filled into the template TaxView.xlsx through the one
// document runner (template check, busy flag, copy in Temp, opening, error boxes).
#pragma once

#include <QString>

class DocumentFill;
class DbRecordset;

// Prints the invoice of that key (TaxCd as text). A key without an invoice prints nothing, quietly.
void PrintTaxInvoice(const QString& taxCd);

// The cell map of one invoice: the header from `header` (sGet_TaxMst's row); then the lines are read
// (a failed or empty read leaves the header alone).
void FillTaxInvoice(DocumentFill& f, const DbRecordset& header, int taxCd);

// The word of "이 금액을 ___ 함" for the invoice's TPutType: "0" claims ("청구"), anything else receives
// ("영수").
QString TaxReceiptWord(const QString& putType);
// The form's title for the invoice's TTaxType: a tax-exempt invoice ("1") is a "계산서".
QString TaxFormTitle(const QString& taxType);
