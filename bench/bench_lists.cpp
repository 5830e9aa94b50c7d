// The list base at a million rows: the staff list over 1,000,000 members of a shop of the shared
// generator (ShopGenerator.h). Each figure is reported beside the raw statement measured in the
// same run; five name searches in a row show whether a repeated search slows down.
//   bench_lists --env FILE [benchmark options]
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadXlsx.h"
#include "office/ui/frmAdmin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

std::map<int, QString> gDbOf; // rows -> database
constexpr int kStaff = 1000000;


QString gMade;

// A shop of the shared generator with `rows` members and a small business beside them.
bool makeDb(int rows) {
    ShopSize size;
    size.contracts = 20000;
    size.staff = rows;
    const QString db = BenchShop(size, &gMade);
    gDbOf[rows] = db;
    return !db.isEmpty();
}

void useDb(int rows) {
    gDBName = gDbOf[rows];
}

struct Raw : RawConnection {
    explicit Raw(int rows) : RawConnection(QStringLiteral("bench_raw_%1").arg(rows), gDbOf[rows]) {}
};

// The list open on the offscreen screen, its first search done.
std::unique_ptr<frmAdmin> openList() {
    auto f = std::make_unique<frmAdmin>();
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    f->countRows();
    return f;
}

void searchName(frmAdmin& f, const QString& text) {
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(0);
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
}

// The whole window painted: grid, frozen columns, headers, counters.
void paint(SpreadGrid& g) {
    benchmark::DoNotOptimize(g.window()->grab());
}

const QString kSearch = CommonName(); // about a twelfth of the members

// The first window of the search, as the raw statement.
void BM_RawFirstWindow(benchmark::State& state) {
    const int rows = int(state.range(0));
    useDb(rows);
    auto f = openList();
    searchName(*f, kSearch);
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString sql = f->pager()->firstWindowSql();
    Raw raw(rows);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, q.params);
    state.counters["rows"] = n;
}

// A search to its first window painted (the count follows after the paint).
void BM_SearchToFirstPaint(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, kSearch);
    for (auto _ : state) {
        f->BtnSerch_Click();
        paint(*f->grid());
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// The same with an empty search box: the whole staff list.
void BM_OpenWholeListToFirstPaint(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, QString());
    for (auto _ : state) {
        f->BtnSerch_Click();
        paint(*f->grid());
    }
}

// Of it: the search without the paint, and the paint alone.
void BM_SearchWithoutPaint(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, QString());
    for (auto _ : state) {
        f->BtnSerch_Click();
        state.PauseTiming();
        paint(*f->grid());
        state.ResumeTiming();
    }
}
void BM_PaintAlone(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, QString());
    f->BtnSerch_Click();
    for (auto _ : state) {
        f->grid()->viewport()->update();
        paint(*f->grid());
    }
}

// Five name searches in a row on the same open list, each to its first window painted: the times
// one by one (search1 to search5, ms), so that a search that slows with repetition shows.
void BM_FiveSearchesInARow(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, kSearch);
    double ms[5] = {};
    for (auto _ : state) {
        for (double& m : ms) {
            QElapsedTimer t;
            t.start();
            f->BtnSerch_Click();
            benchmark::DoNotOptimize(f->grab());
            m = t.nsecsElapsed() / 1e6;
            state.PauseTiming();
            WaitSettled(*f);
            state.ResumeTiming();
        }
    }
    for (int i = 0; i < 5; ++i)
        state.counters["search" + std::to_string(i + 1)] = ms[i];
}

void BM_RawCount(benchmark::State& state) {
    const int rows = int(state.range(0));
    useDb(rows);
    auto f = openList();
    searchName(*f, kSearch);
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    Raw raw(rows);
    for (auto _ : state)
        raw.run(QStringLiteral("SELECT count(*) ") + q.fromPart() + q.whereText(), q.params);
}

// The exact count that follows the first paint, with the scroll bar growing to it.
void BM_CountAfterPaint(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, kSearch);
    for (auto _ : state) {
        state.PauseTiming();
        f->BtnSerch_Click();
        state.ResumeTiming();
        f->countRows();
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// A jump to the last row of the whole list (Ctrl+End), painted.
void BM_JumpToLastRow(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, QString());
    SpreadGrid* g = f->grid();
    for (auto _ : state) {
        state.PauseTiming();
        f->BtnSerch_Click();
        f->countRows();
        paint(*g);
        state.ResumeTiming();
        g->setActiveCell(1, g->sheet()->maxRows());
        paint(*g);
    }
    state.counters["lastRow"] = g->activeRow();
}

// Memory held by an open list of every member, after the view went to the top, the middle and the end.
void BM_ListWindowMemory(benchmark::State& state) {
    useDb(int(state.range(0)));
    double held = 0, heldRows = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        {
            auto f = openList();
            searchName(*f, QString());
            f->BtnSerch_Click();
            f->countRows();
            SpreadGrid* g = f->grid();
            const int rows = g->sheet()->maxRows();
            for (int r : {1, rows / 2, rows / 3, rows})
                g->setActiveCell(1, qMax(1, r)), paint(*g);
            f->BtnSerch_Click(); // a refresh
            f->countRows();
            paint(*g);
            held = ResidentMiB() - before;
            heldRows = f->pager()->heldRows();
        }
    }
    state.counters["MiB"] = held;
    state.counters["heldRows"] = heldRows;
}

// Reading every row through the cursor alone, as the export does.
void BM_RawStreamAll(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, QString());
    f->BtnSerch_Click();
    qint64 n = 0;
    for (auto _ : state) {
        n = 0;
        f->grid()->sheet()->rowSource()->stream([&](const SpreadRow&, qint64, qint64) {
            ++n;
            return true;
        });
    }
    state.counters["rows"] = double(n);
}

// The Excel export of every member, streamed; its peak memory above the list's.
void BM_ExportXlsx(benchmark::State& state) {
    useDb(int(state.range(0)));
    auto f = openList();
    searchName(*f, QString());
    f->BtnSerch_Click();
    f->countRows();
    const QString file = QDir::temp().filePath(QStringLiteral("orv_bench_lists_%1.xlsx").arg(QCoreApplication::applicationPid()));
    double peak = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        ResetPeakMiB();
        QString error;
        if (!WriteSpreadXlsx(*f->grid()->sheet(), false, file, &error))
            state.SkipWithError(qPrintable(error));
        peak = PeakMiB() - before;
    }
    state.counters["peakMiB"] = peak;
    state.counters["MB"] = double(QFile(file).size()) / 1e6;
    QFile::remove(file);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(kStaff)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RawFirstWindow)->Apply(sizes);
BENCHMARK(BM_SearchToFirstPaint)->Apply(sizes);
BENCHMARK(BM_OpenWholeListToFirstPaint)->Apply(sizes);
BENCHMARK(BM_SearchWithoutPaint)->Apply(sizes);
BENCHMARK(BM_PaintAlone)->Apply(sizes);
BENCHMARK(BM_FiveSearchesInARow)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_RawCount)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_CountAfterPaint)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_JumpToLastRow)->Apply(sizes)->Iterations(20);
BENCHMARK(BM_ListWindowMemory)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_RawStreamAll)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_ExportXlsx)->Apply(sizes)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_lists";
    program.widgets = true;
    program.seed = [] {
        return makeDb(kStaff) ? gMade : QString();
    };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
