// The five page arguments every paged list appends to its filter's, and the windows a list reads
// beside a page: what a page jump, a seek and a window ask the page function for.
#include "QStringPrint.h"

#include "core/DbError.h"
#include "core/ListQuery.h"
#include "core/PageCall.h"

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

// A store's totals call over the filter arguments: the first argument is the row count, a NULL one
// fails as the server would.
struct ProbeTotals {
    qint64 rows = 0;
    qint64 amount = 0;
};
bool readProbeTotals(const QVariantList& args, ProbeTotals* out, DbError* error) {
    if (args.isEmpty() || args[0].isNull()) {
        error->number = DbErr::CommandFailed;
        error->description = QStringLiteral("probe failed");
        return false;
    }
    out->rows = args[0].toLongLong();
    out->amount = out->rows * 1000;
    return true;
}
PageCount probeCount(const ProbeTotals& t) {
    return {t.rows, {CounterText(QStringLiteral("건수 : "), t.rows, QStringLiteral("건")),
                     CounterText(QStringLiteral("금액 : "), t.amount, QStringLiteral("원"))}};
}

TEST(PageCall, ACountFromTotalsGivesTheCountersOrTheError) {
    const PageCountFn count = TotalsCount(readProbeTotals, probeCount);
    // Read: the total and the counters over the totals, in place of what the count held.
    PageCount got{7, {QStringLiteral("old")}};
    DbError error;
    ASSERT_TRUE(count({QVariant(1234)}, &got, &error));
    EXPECT_EQ(got.total, 1234);
    EXPECT_EQ(got.counters, QStringList({QStringLiteral("건수 : 1,234건"), QStringLiteral("금액 : 1,234,000원")}));
    EXPECT_FALSE(error.isSet());
    // Failed: false with the store's error, and the count left as it was.
    PageCount kept{7, {QStringLiteral("old")}};
    EXPECT_FALSE(count({QVariant()}, &kept, &error));
    EXPECT_EQ(error.description, QStringLiteral("probe failed"));
    EXPECT_EQ(kept.total, 7);
    EXPECT_EQ(kept.counters, QStringList{QStringLiteral("old")});
}

} // namespace
