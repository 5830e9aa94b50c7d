// The call of a paged list's page function. Such a function takes the list's filter arguments and
// then five of the page: the first and last row (from 1) for a jump through the page list, the
// order value and the key of the shown page's edge row to seek from, and the direction (1 next,
// -1 previous, 0 none). Every paged list writes those five, and its windows, here.
#pragma once

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/db/TypedNull.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>

class QDate;
struct DbError;
struct ListQuery;

// The page a paged list asks for: rows `first` to `last` (from 1) of the filtered list; with
// seekDir 1 (next) or -1 (previous) the rows after or before the row whose order values (the key
// last) are `seekFrom`, as many as the range holds.
struct PageRequest {
    qint64 first = 1;
    qint64 last = 0;
    int seekDir = 0;
    QVariantList seekFrom;
};

// A function's argument list of `count` "CAST(? AS text)", "CAST(? AS integer)" at the positions
// (from 0) in `integers`.
QString CastArgList(int count, std::initializer_list<int> integers);

// The five page arguments as they follow the filter's in the call: ", CAST(? AS integer), ...", the
// seek value cast to `seekType` (the type of the order's first item in the function).
QString PageCallArgs(const QString& seekType = QStringLiteral("text"));
// The anchors call of a page function: `columns` (its order value and key) of `function` over the
// filter arguments (cast as `argList` casts them) and `every`.
SqlStatement PageAnchorsCall(const QString& columns, const QString& function, const QString& argList,
                             const QVariantList& args, int every);
// Their values: first and last bounded to what an integer holds; the seek text and key only for a
// seek from both order values (a NULL text stays NULL), else NULLs and direction 0.
void AppendPageParams(QVariantList* params, const PageRequest& page);

// The page statement of a page function: `select` is "SELECT ... FROM function(" with the filter's
// argument list and PageCallArgs() ") AS alias", its values the filter's `args` and the page's;
// `order` the function's order with the key last.
ListQuery PageCallQuery(const QString& select, const QVariantList& args, const PageRequest& page,
                        const QString& order);

// The filter arguments most page functions begin with: the search text in the slot of the chosen
// `field` of `count` (a NULL text in the others and for no text), and the period as a pair of
// "yyyyMMdd" texts for each of `kinds` date kinds, only the chosen `kind` (from 1) holding from and to.
void AppendSearchArgs(QVariantList* args, const QString& text, int field, int count);
void AppendPeriodArgs(QVariantList* args, int kind, const QDate& from, const QDate& to, int kinds);

// A list's totals call read on the list's link and made into its totals by `from`; the totals
// stay empty when the read fails (reported through `error`).
template <class Totals, class From>
bool ReadListTotals(const SqlStatement& st, From from, Totals* out, DbError* error) {
    *out = {};
    DbRecordset rs;
    if (!ListRead(st.sql, st.params, &rs, error))
        return false;
    *out = from(rs);
    return true;
}

// ListScreen::pageWindowParams of a page function's list: the page statement's values (`params`,
// the `argCount` filter arguments and the five) turned into those of the `rows` rows after
// (forward) or before the row whose order values are `from`; forward with `from` empty, the first
// rows. `query` builds the page statement from the filter arguments. False for anything else.
using PageQueryFn = ListQuery (*)(const QVariantList& args, const PageRequest& page);
bool PageWindowParams(const QVariantList& params, int argCount, PageQueryFn query, const QVariantList& from,
                      bool forward, int rows, QVariantList* out);

// What the counting call of a paged list gives: the list's total and the texts of its counters,
// in panel order (none: the panels keep what they show).
struct PageCount {
    qint64 total = 0;
    QStringList counters;
};
// A counter's text: the caption, the number grouped by thousands, the unit ("입금건수 : 1,234건").
QString CounterText(const QString& caption, qint64 n, const QString& unit);

// The counting call of a paged list as a statement (run off the screen's thread) and the count
// made from its answer.
struct PageCountRead {
    SqlStatement statement;
    std::function<PageCount(const DbRecordset&)> from;
};

// What a paged list reads through: the filter arguments of the screen's current filters, and its
// store's page statement, window values (see PageWindowParams), counting call and anchors over
// those arguments. A list screen given one needs no list statement, window or count of its own.
using PageCountFn = std::function<PageCountRead(const QVariantList& args)>;
struct PageSource {
    std::function<QVariantList()> args;
    PageQueryFn query = nullptr;
    bool (*window)(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                   QVariantList* out) = nullptr;
    PageCountFn count;
    // Optional: the list's anchors statement, the order values (order value, key) of every
    // `every`-th row under the filters alone, as the page function returns them. With it a jump to
    // a far page seeks from the anchor before the page once the anchors have been read.
    SqlStatement (*anchors)(const QVariantList& args, int every) = nullptr;
};

// A PageSource count from a store's totals call in two parts, the statement (`statement`) and the
// totals from its answer (`from`), and the screen's counters over the totals (`make`).
template <class Totals>
PageCountFn TotalsCount(SqlStatement (*statement)(const QVariantList& args), Totals (*from)(const DbRecordset& rs),
                        PageCount (*make)(const Totals& totals)) {
    return [statement, from, make](const QVariantList& args) {
        return PageCountRead{statement(args), [from, make](const DbRecordset& rs) { return make(from(rs)); }};
    };
}
