// The cash book's small rules: amounts as typed, the VAT the entry dialog proposes and the balance
// text of the list's totals row.
#pragma once

#include <QString>
#include <QtGlobal>

// An amount box's text ("12,345", "-500", blank) read as whole won. Blank gives `*blank` true and
// 0. False for anything else that is not a whole number of the 32-bit range ("-", "1-2", "3.5").
bool ParseCashAmount(const QString& text, qint64* won, bool* blank);

// 10 % of the amount in whole won, halves away from zero (12,345 gives 1,235; -15 gives -2).
qint64 CashVatOf(qint64 amount);

// The totals row's first cell: the label, the balance as "#,###,###" (0 shows no digits) and ")".
QString CashBalanceLabel(qint64 balance);

// An amount as the dialog shows a loaded one ("#,###,###"): 0 and Null give an empty text.
QString CashAmountText(qint64 won);
