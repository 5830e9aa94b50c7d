// What a pick of the rental picker writes into the editor that opened it, mode by mode: plain
// functions from the picked row's displayed texts (and what the editor shows) to the values of
// the editor's interface (core/stores/RentPickTargets.h). The picker applies them with ApplyRentPick.
#pragma once

#include "core/stores/RentPickTargets.h"

#include <QString>

// The picker's mode, from its trimmed Tag: "" a traffic fine, "CarAcc" an accident, "TAX" and a
// line number a tax-invoice line, "dlgUpdateRentPrint" a statement; anything else none.
enum class RentPickMode { Rule, Accident, Tax, Statement, None };
RentPickMode RentPickModeOf(const QString& tag);

// The rental's start and end from the period text "YYYY-MM-DD일 ~YYYY-MM-DD일" as the fine's
// rule reads it (the end from the last eleven characters); none where that gives no date.
RuleRentValues MapRuleRent(const RentPickRow& row);
AccidentRentValues MapAccidentRent(const RentPickRow& row);
// The line of the invoice dated `invoiceDate` ("YYYY-MM-DD"): the paid amount as supply, a tenth
// of it as tax.
TaxLineValues MapTaxLine(const RentPickRow& row, const QString& invoiceDate);
// The tax-invoice line a mode names ("TAX3": 3); 0 when it names none of 1 to 4.
int TaxLineOfMode(const QString& tag);

// Whether the statement bills the row by the month: a medium or long-term rental ("중기",
// "장기") with the statement's monthly check ticked.
bool StatementBillsMonthly(const RentPickRow& row, bool monthlyChecked);
// The statement line numbered `seq`. Monthly billing (`monthly`) covers one month from the start
// day in the issue month of `issueDate`, at the model's monthly rent `monthlyRent` (0: the
// rental charge); plain billing the rental's period at its total charge.
StatementRentLine MapStatementLine(const RentPickRow& row, int seq, const QString& issueDate, bool monthly,
                                   qint64 monthlyRent);
StatementRentHeader MapStatementHeader(const RentPickRow& row);

// The amount's share without VAT as the quotient amount / 1.1, and the VAT as the exact
// difference to that quotient rounded to four decimals (halves to even). False for a text that
// is no amount.
bool SplitVat(const QString& amount, double* supply, Decimal* vat);
bool SplitVat(const Decimal& amount, double* supply, Decimal* vat);

// The model's monthly rent (CarCode.RentAmtM1, null as 0) on a connection of its own; 0 when it
// cannot be read (the failure reported by the database layer) or the model has no row.
qint64 ReadModelMonthlyRent(const QString& carSubId);

// Maps the row for the mode and hands it to `target` when the target is of the mode's kind; false
// when nothing was written. The statement's monthly rent is read here.
bool ApplyRentPick(const QString& tag, RentPickTarget* target, const RentPickRow& row);
