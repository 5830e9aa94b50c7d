// The received-calls list over a call log of 1,000,000 calls over five years (its own rows file,
// CidRows): "검색" to the first window painted for one day (today, the list's default) and for one
// year, beside the same first-window statement run raw (the function with the window's arguments)
// and beside the statement the function runs (sR_CID_Sql's text with the values), on a kept
// connection of their own in the same run. The first window seeks by key, never by OFFSET.
//   bench_calllists --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "bench/rows/CidRows.h"
#include "bench/rows/NotCustomRows.h"

#include "comms/CidCallList.h"
#include "comms/ui/dlgCIDList.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "widgets/grid/SpreadGrid.h"

#include <QDateEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

QString gDb;

// The list on a period: 0 today, 1 the year up to today.
std::unique_ptr<dlgCIDList> openList(int period) {
    auto f = std::make_unique<dlgCIDList>();
    f->resize(1366, 768);
    const QDate today = OfficeToday();
    f->findChild<QDateEdit*>(QStringLiteral("DTPicker_0"))->setDate(period == 0 ? today : today.addDays(-364));
    f->findChild<QDateEdit*>(QStringLiteral("DTPicker_1"))->setDate(today);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    return f;
}

// The first window's values as the screen's pager sends them: the function reads the window itself.
QVariantList firstWindowParams(const ListQuery& q) {
    QVariantList out;
    if (!CidCallWindowParams(q.params, {}, true, ListPager::kWindowRows, &out))
        out = q.params;
    return out;
}

void BM_CallListToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openList(int(state.range(0))));
}

// The pager's first-window statement, raw.
void BM_CallListFirstWindowRaw(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    f->BtnSerch_Click();
    f->countRows();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    const QVariantList params = firstWindowParams(q);
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(window, params, true);
    state.counters["rows"] = n;
}

// The statement the function builds for the first window, run as plain SQL.
void BM_CallListStatementRaw(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    f->BtnSerch_Click();
    f->countRows();
    const QVariantList p = firstWindowParams(f->pager()->query());
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    const QList<QVariantList> text =
        raw.rows(QStringLiteral("SELECT sR_CID_Sql(CAST(? AS varchar), CAST(? AS integer), false, CAST(? AS integer))"),
                 {p[2], p[3], p[7]}, 1);
    if (text.isEmpty()) {
        state.SkipWithError("sR_CID_Sql gave no statement");
        return;
    }
    // Its $n in the order they stand, as the client binds them.
    QString sql = text[0][0].toString();
    QVariantList values;
    const QRegularExpression marker(QStringLiteral("\\$(\\d)"));
    for (auto m = marker.globalMatch(sql); m.hasNext();)
        values << p[m.next().captured(1).toInt() - 1];
    sql.replace(marker, QStringLiteral("?"));
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, values, true);
    state.counters["rows"] = n;
}

void periods(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CallListFirstWindowRaw)->Apply(periods);
BENCHMARK(BM_CallListStatementRaw)->Apply(periods);
BENCHMARK(BM_CallListToFirstPaint)->Apply(periods);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_calllists";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("calls"),
        QStringLiteral("generated 100,000 non-customer numbers and 1,000,000 calls over five years"),
        [](const QString& db) { return GenerateNotCustomRows(db, 100000) && GenerateCidCallRows(db, 1000000, 5); },
        &gDb);
    return RunBenchProgram(argc, argv, program);
}
