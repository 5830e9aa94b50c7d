/*
 * Writes the calls of page functions, placeholders and values apart from each other. The two must
 * agree in number and order: the filter arguments, then first row, last row, seek value, seek key
 * and direction. PageCallQuery joins the finished text with its values, and PageWindowParams later
 * derives the values of another window from them.
 */
#include "core/lists/PageCall.h"

#include "core/lists/ListQuery.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <climits>

// Count 3 with integers {1} gives "CAST(? AS text), CAST(? AS integer), CAST(? AS text)".
QString CastArgList(int count, std::initializer_list<int> integers) {
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        const bool number = std::find(integers.begin(), integers.end(), i) != integers.end();
        parts << (number ? QStringLiteral("CAST(? AS integer)") : QStringLiteral("CAST(? AS text)"));
    }
    return parts.join(QStringLiteral(", "));
}

// The leading comma presumes at least one filter argument before it. The order of the five marks
// is the one in which AppendPageParams adds values.
QString PageCallArgs(const QString& seekType) {
    return QStringLiteral(", CAST(? AS integer), CAST(? AS integer), CAST(? AS ") + seekType +
           QStringLiteral("), CAST(? AS integer), CAST(? AS integer)");
}

SqlStatement PageAnchorsCall(const QString& columns, const QString& function, const QString& argList,
                             const QVariantList& args, int every) {
    QVariantList params = args;
    // Added last because its "?" closes the argument list.
    params << every;
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + function + QLatin1Char('(') +
                argList + QStringLiteral(", CAST(? AS integer))"),
            params};
}

ListQuery PageCallQuery(const QString& select, const QVariantList& args, const PageRequest& page,
                        const QString& order) {
    ListQuery q;
    q.select = select;
    q.params = args;
    AppendPageParams(&q.params, page);
    q.order = order;
    return q;
}

// Adds exactly `count` values whatever `field` is; a field outside the slots leaves them all NULL.
void AppendSearchArgs(QVariantList* args, const QString& text, int field, int count) {
    for (int i = 0; i < count; ++i)
        *args << (!text.isEmpty() && field == i ? QVariant(text) : NullText());
}

void AppendPeriodArgs(QVariantList* args, int kind, const QDate& from, const QDate& to, int kinds) {
    const QString fromText = from.toString(QStringLiteral("yyyyMMdd"));
    const QString toText = to.toString(QStringLiteral("yyyyMMdd"));
    // Two values for each kind: with 2 kinds and kind 2 the list gains NULL, NULL, from, to. Kind
    // 0 leaves every pair NULL.
    for (int k = 1; k <= kinds; ++k) {
        *args << (kind == k ? QVariant(fromText) : NullText());
        *args << (kind == k ? QVariant(toText) : NullText());
    }
}

void AppendPageParams(QVariantList* params, const PageRequest& page) {
    *params << int(qBound<qint64>(0, page.first, qint64(INT_MAX)))
            << int(qBound<qint64>(-1, page.last, qint64(INT_MAX)));
    // Direction and values are taken together or not at all: unless exactly two order values are
    // there, the direction is sent as 0 too. A NULL among the two does not cancel the seek.
    const bool seek = page.seekDir != 0 && page.seekFrom.size() == 2;
    // A time travels as the exact text the page gave (a timestamp would lose its microseconds on
    // the client).
    *params << (seek && !page.seekFrom[0].isNull() ? QVariant(page.seekFrom[0].toString()) : NullText());
    *params << (seek && !page.seekFrom[1].isNull() ? QVariant(page.seekFrom[1].toInt()) : NullInt());
    *params << (seek ? page.seekDir : 0);
}

bool PageWindowParams(const QVariantList& params, int argCount, PageQueryFn query, const QVariantList& from,
                      bool forward, int rows, QVariantList* out) {
    // The size test ensures that `params` has the layout being rewritten: 8 filter arguments need
    // 13 values. Going backward needs a row to start from.
    if (params.size() != argCount + 5 || rows <= 0 || (from.isEmpty() && !forward) ||
        (!from.isEmpty() && from.size() != 2))
        return false;
    // In a seek the range 1 to `rows` only tells how many rows to take.
    PageRequest page{1, rows, 0, {}};
    if (!from.isEmpty()) {
        page.seekDir = forward ? 1 : -1;
        page.seekFrom = from;
    }
    *out = query(params.mid(0, argCount), page).params;
    return true;
}

QString CounterText(const QString& caption, qint64 n, const QString& unit) {
    // The fixed locale keeps the comma as the thousands sign on every workstation: 1234 becomes
    // 1,234.
    return caption + QLocale(QLocale::English).toString(n) + unit;
}
