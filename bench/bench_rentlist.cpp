// The contract list at a million contracts: tab 0's first window, the last window, a name search,
// the count of a name of 100 and of 32,767 letters and the ten counters, each through the list's own code (the search function read by key, the
// counter function), beside the same first-window statement run raw on RentOrder in the same run.
//   bench_rentlist --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "rental/lists/RentListStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
QDate kToday; // the shop's day of generation
QString gMade;


bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    kToday = BenchShopToday(gDb);
    return !gDb.isEmpty();
}

// The raw statements on a connection of their own. The list's functions run without JIT
// compilation; so does the raw run.
struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb, true) {}
};

// A value as an SQL literal of the type the function gives its argument.
QString literal(const QVariant& v, int position) {
    const bool number = (position >= 25 && position <= 28) || (position >= 33 && position <= 35) || position == 37 ||
                        position == 38;
    return SqlLiteral(v, position == 39 ? QStringLiteral("date") : number ? QStringLiteral("integer") : QStringLiteral("text"));
}

// The statement that sR_RentOrder runs for these window parameters, with the values written in,
// as the server plans it for each call: the same statement, run raw.
QString rawStatement(const QVariantList& params) {
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("bench_raw"), false));
    QStringList args;
    for (int i = 0; i < params.size(); ++i)
        args << literal(params[i], i + 1);
    if (!q.exec(QStringLiteral("SELECT sR_RentOrder_Sql(%1)").arg(args.join(QStringLiteral(", ")))) || !q.next()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return QString();
    }
    return WithLiterals(q.value(0).toString(), args);
}

std::unique_ptr<ListPager> pagerFor(const QString& name) {
    RentListFilter f;
    f.tab = 0;
    f.text = name;
    f.dateStyle = QStringLiteral("1");
    const ListQuery q = RentListQuery(RentListArgs(f), kToday);
    auto p = std::make_unique<ListPager>(q);
    p->setWindowParams([params = q.params](const QVariantList& from, bool forward, int rows, QVariantList* out) {
        return RentWindowParams(params, from, forward, rows, out);
    });
    return p;
}

// The same first-window statements run raw: 0 the whole list, 1 the name search, 2 the last rows.
void BM_RawFirstWindow(benchmark::State& state) {
    Raw raw;
    auto p = pagerFor(state.range(0) == 1 ? QStringLiteral("민준") : QString());
    QVariantList params;
    RentWindowParams(p->query().params, {}, state.range(0) != 2, ListPager::kWindowRows, &params);
    const QString sql = rawStatement(params);
    if (sql.isEmpty())
        state.SkipWithError("statement");
    for (auto _ : state)
        state.counters["rows"] = raw.run(sql);
}

// 0 the whole list's first window, 1 the name search's, through the pager.
void BM_ListWindow(benchmark::State& state) {
    DbError error;
    for (auto _ : state) {
        auto p = pagerFor(state.range(0) == 1 ? QStringLiteral("민준") : QString());
        if (!p->start(&error))
            state.SkipWithError("start");
        state.counters["heldRows"] = p->heldRows();
    }
}

// The jump to the last row: the window the pager reads for it (the last rows, read backwards by the
// function itself), on the list connection.
void BM_ListLastWindow(benchmark::State& state) {
    auto p = pagerFor(QString());
    const ListQuery& q = p->query();
    QVariantList params;
    RentWindowParams(q.params, {}, false, ListPager::kWindowRows, &params);
    const QString sql = q.select + QStringLiteral(" ORDER BY R.SortKey, R.OrderID LIMIT %1").arg(ListPager::kWindowRows);
    DbError error;
    for (auto _ : state) {
        DbRecordset rs;
        if (!ListRead(sql, params, &rs, &error))
            state.SkipWithError("read");
        state.counters["rows"] = rs.recordCount();
    }
}

// The counters' own statement (the function's body, its two arguments written in) run raw.
// The counters' statement as the screen sends it, raw.
void BM_RawCounters(benchmark::State& state) {
    Raw raw;
    const SqlStatement st = RentCountersStatement(RentCounterAgent(0), kToday);
    for (auto _ : state)
        raw.run(st.sql, st.params, true);
}

void BM_Counters(benchmark::State& state) {
    OpenDB();
    RentCounters c{};
    for (auto _ : state)
        ReadRentCounters(RentCounterAgent(0), kToday, &c);
    CloseDB();
    state.counters["total"] = double(c[0]);
}

// A name of `letters` letters: a common name and then letters no name holds.
QString longName(int letters) {
    return QString(QStringLiteral("민준") + QStringLiteral("가나다라마바사아자차").repeated(3277)).left(letters);
}

// The list's count of a name of range(0) letters as the screen sends it: the store hands the count
// the first 100 letters of a longer name.
void BM_NameCount(benchmark::State& state) {
    Raw raw;
    const ListQuery q = pagerFor(longName(int(state.range(0))))->query();
    QString sql;
    QVariantList params;
    if (!q.counter || !q.counter({}, &sql, &params))
        state.SkipWithError("counter");
    for (auto _ : state)
        raw.run(sql, params);
    state.counters["letters"] = double(params.value(0).toString().size());
}

// The same count with the whole name written into its arguments, past the store: what the name's
// pairs of letters cost the server for a text of that length.
void BM_RawNameCountUncut(benchmark::State& state) {
    Raw raw;
    const ListQuery q = pagerFor(QStringLiteral("민준"))->query();
    QString sql;
    QVariantList params;
    if (!q.counter || !q.counter({}, &sql, &params))
        state.SkipWithError("counter");
    params[0] = longName(int(state.range(0)));
    for (auto _ : state)
        raw.run(sql, params);
    state.counters["letters"] = double(params.value(0).toString().size());
}

void kinds(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RawFirstWindow)->Apply(kinds);
BENCHMARK(BM_ListWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLastWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameCount)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawNameCountUncut)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCounters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Counters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_rentlist";
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.sessionDb = [] { return gDb; };
    return RunBenchProgram(argc, argv, program);
}
