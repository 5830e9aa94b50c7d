// The rules of a transaction statement (거래명세서) as plain functions: how the editor's texts become
// stored values, the statement number of a year, and the line and total arithmetic of the grid.
// Amounts include VAT: a line's total is what is billed, its supply value total / 1.1 to the won and
// its VAT the rest.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// A text as stored: trimmed at both ends, Null when that leaves nothing.
QVariant StatementText(const QString& text);
// A number as stored: Null for an empty text; the plain number of a text with or without thousands
// separators ("1,234" is 1234); false for a text that is no whole number ("abc", "1,2,3", "1.5").
bool StatementNumber(const QString& text, QVariant* out);
// The same for a line's amount, which must also lie within what an amount cell holds (±99,999,999).
bool StatementAmount(const QString& text, QVariant* out);
// The shop's account 1 or 2 as stored; "0" when none is chosen. What a stored value names is
// BillAccount (printing/LongTermBill.h), the bill's own rule.
QString StatementBankType(int account);
// The branch stored with the statement: Null for the head office (0).
QVariant StatementBranch(int agentCd);

// The year of an issue date "YYYY-MM-DD", or empty when the text is no such date.
QString StatementYear(const QString& issueDate);
// "제" + year + "-" + the sequence with at least four digits + "호".
QString StatementNoText(const QString& year, qint64 seq);

// A whole-won amount of a grid cell: none for an empty cell or one that holds no number.
std::optional<qint64> CellAmount(const QString& text);
// Column 10 from columns 6 and 7: an empty cell adds nothing.
qint64 LineTotal(std::optional<qint64> unit, std::optional<qint64> extra);
// Columns 8 and 9 from the line total: total / 1.1 to the nearest won, and the rest. For whole won
// the quotient's fraction is a multiple of 1/11, never one half, so the two add up to the total.
struct VatSplit {
    qint64 supply = 0;
    qint64 vat = 0;
};
VatSplit SplitLineTotal(qint64 total);
// A line's billed period, its first and last day "YYYY-MM-DD": each empty or a date, and the last
// not before the first. The fault's message names the cell.
enum class RentPeriodFault { None, BadStart, BadEnd, EndBeforeStart };
RentPeriodFault CheckRentPeriod(const QString& start, const QString& end);
QString RentPeriodFaultText(RentPeriodFault fault);
// A panel's amount "#,###,###": empty for zero.
QString PanelAmount(qint64 value);
