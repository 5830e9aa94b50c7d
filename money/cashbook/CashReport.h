// "현금출납관리 - 집계현황": the cash book summed per account item (kind 0), or its entries grouped by
// account item (kind 1) or by payment method (kind 2) with a subtotal per group. The statements,
// and the report's lines built from what they read as plain values, so that the sums and texts are
// tested without a screen. Amounts are whole won throughout.
#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

struct CashReportFilter {
    int kind = 0;
    bool period = true; // CbDays "출납일시": entries from `from` to the whole day `to`
    QDate from, to;
    int textField = 0;  // CbSerch: 0 the counterparty, 1 the description
    QString text;       // contained, as a LIKE pattern (the user's "%" and "_" keep their meaning)
    QVariant branch;    // CBAgent's code, null for every branch
    int userAgent = 0;  // the user's branch; not 0 restricts every kind to it
};

using Won = std::optional<qint64>; // an empty amount stays empty

// Kind 0: one row per account item and branch, with the count and sums of the entries.
struct CashItemRow {
    QString item;
    qint64 count = 0;
    Won income, expense, vat;
    QString branch;
};
// Kinds 1 and 2: one entry, its group's code and name (the account item or the payment method).
struct CashEntry {
    int code = 0;
    QString group;
    QString target;
    QString day; // "YYYY-MM-DD"
    Won income, expense, vat;
    QString remark;
    QString branch;
};

// The statements with their values, as the reads below run them.
QString CashItemStatement(const CashReportFilter& f, QVariantList* params);
QString CashEntryStatement(const CashReportFilter& f, QVariantList* params);
// On the open connection; false after the database layer's report.
bool ReadCashItemRows(const CashReportFilter& f, QList<CashItemRow>* out);
// The entries of every group in the order of their codes, each group by date.
bool ReadCashEntries(const CashReportFilter& f, QList<CashEntry>* out);

struct CashTotals {
    qint64 income = 0, expense = 0, vat = 0;
};

// A line of the grid: its cells by column (from 1) as texts or whole numbers, and what it is.
struct CashReportLine {
    enum Kind { Item, Entry, Subtotal, Total } kind = Entry;
    QList<QVariant> cells;
    bool groupEnd = false; // the last entry of a group: a line under it
};

// Kind 0's rows and the total row after them ("--    전체내역합계    --").
QList<CashReportLine> ItemLines(const QList<CashItemRow>& rows, CashTotals* totals);
// Kinds 1 and 2: the entries with the group's name on its first row, each group closed by its
// subtotal ("소계", the count, the sums and "-> 잔액  :  " with the balance). The totals count the
// entries only.
QList<CashReportLine> GroupLines(const QList<CashEntry>& entries, CashTotals* totals);

// A balance as the subtotal row writes it: "#,###,###" (nothing for 0, a leading minus below 0).
QString BalanceText(qint64 won);
// An amount as the panels write it: "#,###,##0".
QString WonText(qint64 won);
