// The five page arguments every paged list appends to its filter's, and the windows a list reads
// beside a page: what a page jump, a seek and a window ask the page function for.
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DbError.h"
#include "core/lists/ListQuery.h"
#include "core/lists/PageCall.h"

#include <QSqlQuery>
#include <climits>
#include <gtest/gtest.h>

namespace {

// What one argument must be: a value, or a NULL of the function's type.
struct Arg {
    QVariant value;
    QMetaType::Type nullType = QMetaType::UnknownType;
};
Arg nullText() {
    return {QVariant(), QMetaType::QString};
}
Arg nullInt() {
    return {QVariant(), QMetaType::Int};
}

void expectArgs(const QVariantList& got, const QList<Arg>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (int i = 0; i < want.size(); ++i) {
        if (want[i].nullType != QMetaType::UnknownType) {
            EXPECT_TRUE(got[i].isNull()) << what << " #" << i << ": " << got[i].toString().toStdString();
            EXPECT_EQ(got[i].typeId(), int(want[i].nullType)) << what << " #" << i;
        } else {
            EXPECT_FALSE(got[i].isNull()) << what << " #" << i;
            EXPECT_EQ(got[i], want[i].value) << what << " #" << i;
        }
    }
}

TEST(PageCall, ThePageArgumentsOfJumpsAndSeeks) {
    const QString stamp = QStringLiteral("2026-12-17 09:00:00.123456");
    const struct {
        const char* what;
        PageRequest page;
        QList<Arg> want;
    } cases[] = {
        {"first page", {1, 90, 0, {}}, {{1}, {90}, nullText(), nullInt(), {0}}},
        {"a deep page", {9001, 9090, 0, {}}, {{9001}, {9090}, nullText(), nullInt(), {0}}},
        {"the neutral request", {0, 0, 0, {}}, {{0}, {0}, nullText(), nullInt(), {0}}},
        {"below the range", {-5, -7, 0, {}}, {{0}, {-1}, nullText(), nullInt(), {0}}},
        {"past an integer", {qint64(INT_MAX) + 10, qint64(1) << 40, 0, {}},
         {{INT_MAX}, {INT_MAX}, nullText(), nullInt(), {0}}},
        {"next page from the edge row", {91, 180, 1, {stamp, 42}}, {{91}, {180}, {stamp}, {42}, {1}}},
        {"previous page", {1, 90, -1, {stamp, qlonglong(7)}}, {{1}, {90}, {stamp}, {7}, {-1}}},
        // A row whose order value is NULL seeks from NULL, not from an empty text.
        {"seek from a NULL order value", {91, 180, 1, {QVariant(), 42}},
         {{91}, {180}, nullText(), {42}, {1}}},
        {"a seek without both order values is none", {91, 180, 1, {stamp}},
         {{91}, {180}, nullText(), nullInt(), {0}}},
        {"order values without a direction are none", {91, 180, 0, {stamp, 42}},
         {{91}, {180}, nullText(), nullInt(), {0}}},
    };
    for (const auto& c : cases) {
        QVariantList params{QStringLiteral("filter")};
        AppendPageParams(&params, c.page);
        ASSERT_EQ(params.value(0), QVariant(QStringLiteral("filter"))) << c.what;
        expectArgs(params.mid(1), c.want, c.what);
    }
}

// A page statement of two filter arguments; its values are what the windows are read with.
ListQuery twoArgPage(const QVariantList& args, const PageRequest& page) {
    ListQuery q;
    q.select = QStringLiteral("SELECT * FROM probe_page(") + CastArgList(2, {1}) + PageCallArgs() +
               QStringLiteral(") AS p");
    q.params = args;
    AppendPageParams(&q.params, page);
    q.order = QStringLiteral("p.Dt DESC, p.Id DESC");
    return q;
}

TEST(PageCall, WindowsBesideARow) {
    const QString stamp = QStringLiteral("2026-12-17 09:00:00");
    const QVariantList args{QStringLiteral("홍"), 3};
    QVariantList shown = twoArgPage(args, {181, 270, 0, {}}).params;
    ASSERT_EQ(shown.size(), 7);
    const struct {
        const char* what;
        QVariantList params;
        QVariantList from;
        bool forward;
        int rows;
        bool ok;
        QList<Arg> want; // the five page arguments; the filter's come back as they were
    } cases[] = {
        {"the first rows", shown, {}, true, 257, true, {{1}, {257}, nullText(), nullInt(), {0}}},
        {"after a row", shown, {stamp, 12}, true, 257, true, {{1}, {257}, {stamp}, {12}, {1}}},
        {"before a row", shown, {stamp, 12}, false, 64, true, {{1}, {64}, {stamp}, {12}, {-1}}},
        {"before nothing", shown, {}, false, 64, false, {}},
        {"no rows", shown, {}, true, 0, false, {}},
        {"a row of one order value", shown, {stamp}, true, 64, false, {}},
        {"another statement's values", shown.mid(1), {}, true, 64, false, {}},
    };
    for (const auto& c : cases) {
        QVariantList out{QStringLiteral("untouched")};
        const bool ok = PageWindowParams(c.params, 2, twoArgPage, c.from, c.forward, c.rows, &out);
        ASSERT_EQ(ok, c.ok) << c.what;
        if (!ok) {
            EXPECT_EQ(out, QVariantList{QStringLiteral("untouched")}) << c.what;
            continue;
        }
        EXPECT_EQ(out.mid(0, 2), args) << c.what;
        expectArgs(out.mid(2), c.want, c.what);
    }
}

TEST(PageCall, CounterTextsGroupThousands) {
    EXPECT_EQ(CounterText(QStringLiteral("입금금액 : "), 1234567, QStringLiteral("원")),
              QStringLiteral("입금금액 : 1,234,567원"));
    EXPECT_EQ(CounterText(QStringLiteral("미납건수 : "), 0, QStringLiteral("건")), QStringLiteral("미납건수 : 0건"));
}

// A store's totals call in two parts over the filter arguments: the first argument is the row
// count, the amount a thousand times it.
struct ProbeTotals {
    qint64 rows = 0;
    qint64 amount = 0;
};
SqlStatement probeStatement(const QVariantList& args) {
    return {QStringLiteral("SELECT CAST(? AS bigint) AS Rows, CAST(? AS bigint) * 1000 AS Amount"),
            {args.value(0), args.value(0)}};
}
ProbeTotals probeFrom(const DbRecordset& rs) {
    ProbeTotals t;
    if (rs.recordCount() > 0) {
        t.rows = rs.cell(0, 0).toLongLong();
        t.amount = rs.cell(0, 1).toLongLong();
    }
    return t;
}
PageCount probeCount(const ProbeTotals& t) {
    return {t.rows, {CounterText(QStringLiteral("건수 : "), t.rows, QStringLiteral("건")),
                     CounterText(QStringLiteral("금액 : "), t.amount, QStringLiteral("원"))}};
}

class PageCallDb : public DbTest {};

TEST_F(PageCallDb, ACountFromTotalsGivesTheStatementAndTheCountersFromItsAnswer) {
    const PageCountFn count = TotalsCount(probeStatement, probeFrom, probeCount);
    const PageCountRead read = count({QVariant(1234)});
    ASSERT_FALSE(read.statement.isEmpty());
    ASSERT_TRUE(read.from);
    // Run where the base runs it (here on the test connection): the total and the counters.
    QSqlQuery q = shopSql(read.statement.sql, read.statement.params);
    const PageCount got = read.from(DbRecordset::readAll(q));
    EXPECT_EQ(got.total, 1234);
    EXPECT_EQ(got.counters, QStringList({QStringLiteral("건수 : 1,234건"), QStringLiteral("금액 : 1,234,000원")}));
    // No row: a zero total.
    QSqlQuery none = shopSql(read.statement.sql + QStringLiteral(" WHERE FALSE"), read.statement.params);
    EXPECT_EQ(read.from(DbRecordset::readAll(none)).total, 0);
}

} // namespace
