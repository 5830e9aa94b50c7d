// The rows of the sales by code: the ten groupings (branch to 조력자) with their rights code and
// heading, the list of codes each grouping shows as rows (read on gConn, every value bound), and
// the index from a row's key to its rows that places each record of a grouped statement. Logic
// only; the report windows lay these rows into their grids.
#pragma once

#include "core/db/SqlStatement.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

enum class CodeGroup { Branch = 0, CarClass, CarModel, Car, Customer, Level, Method, Item, Staff, Helper };

// The grouping of a window's gType, none outside 0 to 9.
std::optional<CodeGroup> CodeGroupOf(int gType);
// The rights code the grouping's windows check: "F0001" to "F0006", "F0000" from payment method on.
QString CodeGroupModule(CodeGroup g);
// The heading of the name column: "영업소", "차종", ... "조력자".
QString CodeGroupHeading(CodeGroup g);

// The date whose period chooses the customers and staff members listed.
enum class CodeBasis { Registered = 0, Dispatch = 1, Return = 2, Paid = 3 };

// One row: the caption of the name column and the key (the code as text; the head office's is
// empty, a 조력자's is the stored text itself).
struct CodeRow {
    QString caption, key;
    friend bool operator==(const CodeRow& a, const CodeRow& b) { return a.caption == b.caption && a.key == b.key; }
};

// The row of the contracts that a grouping places by no code of its own, so that its rows add up to
// the period: "차량없음" (class, model, car) for a contract without a known car and its model,
// "고객없음" for a customer that is not known, "등급없음" for one without a known level, "직원없음"
// for a contract without a payment or with one that no known staff member took, "조력자없음" for a
// contract that names none. Its key is empty, as a Null code reads. None for the branches (the head
// office is the empty key) and the payment methods and items, which count payments.
std::optional<CodeRow> NoCodeRow(CodeGroup g);

// The 17 payment items "계약금" ('0') to "기타요금" ('16'), in the order of their codes.
QList<CodeRow> PayItemRows();
// A car's caption: the plate and the model's first three characters, "12가3456(중형세)".
QString CarCaption(const QString& plate, const QString& model);

struct CodeRowList {
    bool read = false; // the statement ran (the payment items need none)
    QList<CodeRow> rows;
    // The grid's rows with the totals row: a grouping without codes has none, not even the
    // totals row; the branch grouping always has "본사", the payment items always their 17, the
    // groupings of NoCodeRow that row.
    int gridRows() const { return rows.isEmpty() ? 0 : int(rows.size()) + 1; }
};

// The codes of the grouping. Customers are those with a contract whose basis date lies in the
// days `first` to `last` (on the payment basis: with a payment of those days), cancelled ones
// included; staff members are on the payment basis every working member and whoever took a payment
// of those days, otherwise those who registered such a contract or took one of its payments. The
// other lists ignore the period. A failed read has been reported and gives no rows (the payment
// items still come).
CodeRowList ReadCodeRows(CodeGroup g, CodeBasis basis, const QDate& first, const QDate& last);
// The statement ReadCodeRows sends, with its values; empty for the payment items and for a period
// list without its days.
SqlStatement CodeRowsStatement(CodeGroup g, CodeBasis basis, const QDate& first, const QDate& last);

// From a key to the rows (0-based, in the list's order) that carry it, so that a record finds its
// rows without a pass over the grid. A key of no row gives none.
class CodeRowIndex {
public:
    CodeRowIndex() = default;
    explicit CodeRowIndex(const QList<CodeRow>& rows);
    const QList<int>& rowsOf(const QString& key) const;

private:
    QHash<QString, QList<int>> m_rows;
};
