// The list statement of a list screen: a select, the conditions of the active filters joined by
// AND, and the order. Every value that comes from input is a bound parameter; only the fixed
// fragments that a screen writes are joined into the text.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct ListQuery {
    QString select; // "SELECT ... FROM ..."
    QStringList conditions;
    QVariantList params;
    QString order; // the columns after ORDER BY; empty for none

    // A condition with its "?" values in order.
    void add(const QString& condition, const QVariantList& values = {});
    // One of the columns contains the text (case ignored, as the searches of the suite match).
    void addContains(const QStringList& columns, const QString& text);
    // The same with "-" taken out of the columns and the text, so that "0101234" finds "010-1234-...".
    void addContainsDigits(const QStringList& columns, const QString& text);
    // The column lies within the days from `from` to `to`, both whole.
    void addDayRange(const QString& column, const QDate& from, const QDate& to);

    QString sql() const;
};
