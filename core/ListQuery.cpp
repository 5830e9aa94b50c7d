/*
 * Collects filter conditions and their bound values side by side and joins them into one
 * statement; placeholders are matched by position, so conditions and values must be added in the
 * same order.
 */
#include "core/ListQuery.h"

void ListQuery::add(const QString& condition, const QVariantList& values) {
    conditions << condition;
    params << values;
}

void ListQuery::addContains(const QStringList& columns, const QString& text) {
    QStringList parts;
    for (const QString& c : columns) {
        parts << c + QStringLiteral(" ILIKE '%' || ? || '%'");
        params << text;
    }
    // The parentheses keep the OR parts together once sql() joins the conditions with AND.
    conditions << QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void ListQuery::addContainsDigits(const QStringList& columns, const QString& text) {
    QStringList parts;
    for (const QString& c : columns) {
        parts << QStringLiteral("replace(") + c +
                     QStringLiteral(", '-', '') ILIKE '%' || replace(?, '-', '') || '%'");
        params << text;
    }
    conditions << QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void ListQuery::addDayRange(const QString& column, const QDate& from, const QDate& to) {
    // The upper bound is the next day, exclusive: 31 March gives < 1 April, so 23:59 on the 31st
    // still counts.
    add(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"), {from, to.addDays(1)});
}

QString ListQuery::sql() const {
    QString out = select + QStringLiteral(" WHERE 1 = 1");
    for (const QString& c : conditions)
        out += QStringLiteral(" AND ") + c;
    if (!order.isEmpty())
        out += QStringLiteral(" ORDER BY ") + order;
    return out;
}
