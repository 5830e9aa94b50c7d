// The list statement of a list screen: a select, the conditions of the active filters joined by
// AND, and the order. Every value that comes from input is a bound parameter; only the fixed
// fragments that a screen writes are joined into the text.
//
// A list is read in windows of rows (see ListPager), never whole, so its order must be total:
// `order` is written as after ORDER BY ("a.AdminNm NULLS FIRST, a.AdminCd") and always ends in the
// record's key, which breaks ties. Each item may carry ASC/DESC and NULLS FIRST/LAST; where the
// NULL placement is left out, PostgreSQL's is meant (last ascending, first descending). `select`
// is "SELECT <columns> FROM ..."; the windowed statements add the order's expressions to its
// columns, so an order column need not be shown in the grid. The table behind the order needs an
// index on exactly these items (in the migration that brings the list).
#pragma once

#include "core/db/SqlStatement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// One item of a list's order.
struct ListOrderItem {
    QString expr;
    bool desc = false;
    bool nullsFirst = false;
    // The same item walked the other way.
    ListOrderItem reversed() const { return {expr, !desc, !nullsFirst}; }
    QString sql() const;
};

struct ListQuery {
    QString select; // "SELECT ... FROM ..."
    QStringList conditions;
    QVariantList params;
    QString order; // the items after ORDER BY, ending in the record's key
    // For a list whose rows come from a function that builds every column: the statement that
    // counts its rows on the tables under the list's conditions alone, and, with `before` (a row's
    // order values, the key last), the rows ahead of that row in the list's order. False when it
    // cannot be given; unset, the pager counts the list's own statement.
    std::function<bool(const QVariantList& before, QString* sql, QVariantList* params)> counter;
    // For the same lists: the statement that gives the order values (the key last) of every
    // `every`-th row of the list (rows every, 2 every, ...: each the last row of a window), in the
    // list's order, on the tables. False when it cannot be given; unset, the pager numbers the
    // list's own statement's rows.
    std::function<bool(int every, QString* sql, QVariantList* params)> anchors;
    // For a list whose columns are costly to build (payments summed, names looked up) over a
    // condition that no index walks in the list's order: "FROM ..." of the tables that the
    // conditions and the order read, under the select's own aliases. A window then takes the keys
    // of its rows from there first (the order's last item, as a subquery under the conditions, the
    // order and the window's size) and builds the select's columns for those rows alone.
    QString keyFrom;
    // With keyFrom, for a list that no one index walks in its order under its conditions: the list
    // as the union of parts, each a condition with its "?" values that an index walks in the
    // order, every row of the list in exactly one of them. A window takes as many keys from each
    // part as it holds, and the first of them all in the list's order.
    QList<SqlStatement> keyParts;

    // A condition with its "?" values in order; a NUL in a text value is dropped.
    void add(const QString& condition, const QVariantList& values = {});
    // One of the columns contains the text, literally ("%", "_" and "\" are no wildcards), case
    // ignored as the searches of the suite match.
    void addContains(const QStringList& columns, const QString& text);
    // The same with "-" taken out of the columns and the text, so that "0101234" finds "010-1234-...".
    // The column's expression is replace(column, '-', ''), as the phone-number indexes are.
    void addContainsDigits(const QStringList& columns, const QString& text);
    // The search of a list's field box: one of `fields[field]`'s columns contains the text (with
    // `digits` as addContainsDigits); an empty text or a field past the list adds nothing.
    struct SearchField {
        QStringList columns;
        bool digits = false;
    };
    void addSearch(int field, const QList<SearchField>& fields, const QString& text);
    // The column lies within the days from `from` to `to`, both whole.
    void addDayRange(const QString& column, const QDate& from, const QDate& to);
    // A date text column ("YYYY-MM-DD") between two days, both whole; a text that spells no day is
    // outside every period. The bounds as texts say the same in the shop's byte-order collation
    // (C.UTF-8), so that the column's own index reads just the period.
    void addTextDayRange(const QString& column, const QDate& from, const QDate& to);
    // The period of the date kind chosen in a list's combo (from 1): `columns[kind - 1]` within the
    // days, a text day (addTextDayRange) or a time (addDayRange); kind 0, a kind past the columns or
    // one whose column is empty (the caller's own condition) adds nothing.
    struct DayColumn {
        QString column;
        bool textDay = false;
    };
    void addDayKind(int kind, const QList<DayColumn>& columns, const QDate& from, const QDate& to);

    // The whole statement in the list's order (for whole-list actions, through a cursor).
    QString sql() const;

    // The order split into its items; the last is the key.
    QList<ListOrderItem> orderItems() const;
    // The select split at its top-level FROM: the column list ("SELECT a, b") and "FROM ...".
    QString selectColumns() const;
    QString fromPart() const;
    // " WHERE 1 = 1 AND ..." with the filters' conditions.
    QString whereText() const;
    // The order values (the key last) of every `every`-th row of the list in its order, numbered
    // over `from` ("FROM ..." under the select's aliases, holding the tables that the conditions and
    // the order read) under the conditions; its values are `params`.
    QString anchorsSql(int every, const QString& from) const;

    // The search text as a LIKE pattern that matches it literally inside any text (its first
    // kSearchTextMax letters).
    static QString containsPattern(const QString& text);
    // A search text as the list functions take it: trimmed, without NUL, at most kSearchTextMax letters.
    static QString searchText(const QString& text);
    // The text with NUL characters dropped (they would end the statement's text).
    static QString withoutNul(const QString& text);
};
