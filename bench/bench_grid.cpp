// How the grid keeps up with big results: reading 100,000 rows from the database against showing
// them (fill and first paint), scrolling, sorting, laying out the print preview and exporting them.
//   bench_grid --env FILE [benchmark options]
// FILE is a test server's env file (scripts/testdb.sh writes one); a database of its own is created
// there for the run and dropped afterwards.
#include "BenchProgram.h"
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "widgets/GridHelpers.h"
#include "core/Session.h"
#include "widgets/SpreadGrid.h"
#include "core/SpreadPrintLayout.h"
#include "core/SpreadXlsx.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

QString gDb; // the benchmark's own database

constexpr int kRows = 100000;

const char* const kSelect = "SELECT RentNo, CarNo, ModelNm, CustNm, Phone, OutDt, InDt, RentAmt, PaidAmt, "
                            "Memo FROM BenchRent ORDER BY RentNo";

const char* const kCreate = R"(
CREATE TABLE BenchRent AS
SELECT g AS RentNo,
       '서울 ' || (10 + g % 89) || '가 ' || lpad((g * 7919 % 10000)::text, 4, '0') AS CarNo,
       (ARRAY['쏘나타 2.0', '그랜저 하이브리드', '아반떼', '카니발 9인승', 'K5'])[1 + g % 5] AS ModelNm,
       (ARRAY['김', '이', '박', '최', '정'])[1 + g % 5] || (ARRAY['민준', '서연', '도윤', '하은'])[1 + g % 4] AS CustNm,
       '010-' || lpad((g % 10000)::text, 4, '0') || '-' || lpad((g * 31 % 10000)::text, 4, '0') AS Phone,
       (timestamp '2024-01-01 09:00' + (g % 365) * interval '1 day') AS OutDt,
       (timestamp '2024-01-03 18:00' + (g % 365) * interval '1 day') AS InDt,
       (50000 + g % 300 * 1000)::bigint AS RentAmt,
       (g % 7 * 10000)::bigint AS PaidAmt,
       CASE WHEN g % 3 = 0 THEN '보험대차' ELSE NULL END AS Memo
FROM generate_series(1, 100000) g)";

DbRecordset readRows() {
    if (!OpenDB() || !OpenRs(QString::fromUtf8(kSelect)))
        std::abort();
    DbRecordset rs = std::move(gRs);
    CloseDB();
    return rs;
}

// A list screen's grid: the standard look, amounts in two columns, shown on the offscreen screen.
std::unique_ptr<SpreadGrid> listGrid() {
    auto grid = std::make_unique<SpreadGrid>();
    InitSpread(grid.get());
    grid->resize(1200, 800);
    grid->show();
    QApplication::processEvents();
    return grid;
}

// Paints what the screen shows of the grid, as the next frame would.
void paint(SpreadGrid& grid) {
    benchmark::DoNotOptimize(grid.viewport()->grab());
}

void fill(SpreadGrid& grid, DbRecordset rs) {
    grid.setRecordset(std::move(rs));
    SetCellAmt2(&grid, 8, -1);
    SetCellAmt2(&grid, 9, -1);
}

const DbRecordset& sharedRows() {
    static const DbRecordset rs = readRows();
    return rs;
}

void BM_ReadFromDatabase(benchmark::State& state) {
    for (auto _ : state) {
        DbRecordset rs = readRows();
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = kRows;
}

void BM_FillGrid(benchmark::State& state) {
    auto grid = listGrid();
    for (auto _ : state) {
        state.PauseTiming();
        DbRecordset copy = sharedRows(); // the read is measured above
        ClearSpread(grid.get(), true);
        QApplication::processEvents();
        state.ResumeTiming();
        fill(*grid, std::move(copy));
        paint(*grid);
    }
    state.counters["rows"] = grid->sheet()->maxRows();
}

void BM_ScrollGrid(benchmark::State& state) {
    auto grid = listGrid();
    fill(*grid, sharedRows());
    QScrollBar* bar = grid->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(int(qint64(bar->maximum()) * (step++ % 97) / 96));
        paint(*grid);
    }
}

void BM_SortGrid(benchmark::State& state) {
    auto grid = listGrid();
    fill(*grid, sharedRows());
    int n = 0;
    for (auto _ : state) {
        grid->sheet()->sort(n % 2 ? 1 : 7,
                            n % 2 ? Qt::AscendingOrder : Qt::DescendingOrder); // car number, amount
        ++n;
        paint(*grid);
    }
}

void BM_PreviewLayout(benchmark::State& state) {
    auto grid = listGrid();
    fill(*grid, sharedRows());
    int pages = 0;
    for (auto _ : state) {
        const SpreadPrintLayout layout(*grid->sheet(), grid->printSettings(),
                                       SpreadPrintLayout::paperSize(1));
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
}

void BM_ExportXlsx(benchmark::State& state) {
    auto grid = listGrid();
    fill(*grid, sharedRows());
    const QString file =
        QDir::temp().filePath(QStringLiteral("orv_bench_%1.xlsx").arg(QCoreApplication::applicationPid()));
    for (auto _ : state) {
        QString error;
        if (!WriteSpreadXlsx(*grid->sheet(), false, file, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["MB"] = double(QFile(file).size()) / 1e6;
    QFile::remove(file);
}

BENCHMARK(BM_ReadFromDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_grid";
    program.widgets = true;
    program.seed = [] {
        gDb = QStringLiteral("orv_bench_%1").arg(QCoreApplication::applicationPid());
        if (!AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(gDb)))
            return QString();
        DropAtEnd(gDb);
        return AdminSql(gDb, QString::fromUtf8(kCreate)) ? QStringLiteral("generated 100,000 rows") : QString();
    };
    program.sessionDb = [] { return gDb; };
    return RunBenchProgram(argc, argv, program);
}
