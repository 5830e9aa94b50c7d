// How the grid keeps up with big results: reading 100,000 rows from the database against showing
// them (fill and first paint), scrolling, sorting, laying out the print preview and exporting them;
// and one screen of the contract list's 53-column grid painted (cells, frozen columns, headers and
// scroll bars) beside its cells alone.
//   bench_grid --env FILE [benchmark options]
// FILE is a test server's env file (scripts/testdb.sh writes one); the rows are the shared shop's
// first 100,000 contracts, and the contract list's first window of every contract.
// Under callgrind the screen's paint alone is counted with (one line)
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*paintScreenOnce*'
//       build-bench/bench/bench_grid --env FILE --benchmark_filter=ContractGrid
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadPrintLayout.h"
#include "core/grid/SpreadXlsx.h"
#include "rental/lists/ui/frmRenter.h"
#include "widgets/screens/ListScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTabWidget>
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

QString gDb; // the shared shop
QString gMade;

constexpr int kRows = 100000;

// The first 100,000 contracts of the shared shop with their car, model and the sum paid.
const char* const kSelect = R"(
SELECT r.OrderID AS RentNo, c.CarNo, m.CarSubNm AS ModelNm, r.OrderNm AS CustNm, r.HTelNo AS Phone,
       r.InDt AS OutDt, r.OutDt AS InDt, r.OrderToTalAmt AS RentAmt,
       (SELECT coalesce(sum(p.PaidAmt), 0) FROM OrderPayment p WHERE p.OrderID = r.OrderID) AS PaidAmt,
       r.Remark AS Memo
FROM RentOrder r JOIN Car c ON c.CarID = r.CarID LEFT JOIN CarCode m ON m.CarSubID = c.CarSubID
WHERE r.OrderID <= 100000 ORDER BY r.OrderID)";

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

// The contract list at 1366x768 on "전체" over every contract, its reads settled: the screen its
// grid shows (53 columns, seven frozen).
std::unique_ptr<frmRenter> gContracts;

ListScreen& contractList() {
    std::unique_ptr<frmRenter>& f = gContracts;
    if (!f) {
        f = std::make_unique<frmRenter>();
        f->resize(1366, 768);
        f->show();
        QApplication::processEvents();
        f->Form_Activate();
        auto* tabs = f->findChild<QTabWidget*>(QStringLiteral("TabControl"));
        tabs->setCurrentIndex(0);
        f->findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
        f->BtnSerch_Click();
        f->countRows();
        QApplication::processEvents();
    }
    return *f;
}

// Renders the widget and its children into `image` as a paint of the screen does (no pixmap made
// per turn); kept out of line so that callgrind can count it alone.
[[gnu::noinline]] void paintScreenOnce(QWidget* w, QImage* image) {
    w->render(image, QPoint(), QRegion(), QWidget::DrawChildren);
}

// range(0): 0 the whole grid (cells, frozen columns, headers, scroll bars), 1 its cells alone
// (the grid's and the frozen columns' viewports).
void BM_ContractGridScreen(benchmark::State& state) {
    ListScreen& list = contractList();
    SpreadGrid* g = list.grid();
    auto* frozen = g->findChild<QAbstractItemView*>(QStringLiteral("FrozenCols"));
    QList<QWidget*> parts;
    if (state.range(0) == 0)
        parts << g;
    else
        parts << g->viewport() << (frozen ? frozen->viewport() : nullptr);
    parts.removeAll(nullptr);
    QList<QImage> images;
    for (QWidget* w : parts) {
        images << QImage(w->size(), QImage::Format_ARGB32_Premultiplied);
        images.back().fill(Qt::white);
    }
    for (auto _ : state) {
        for (qsizetype i = 0; i < parts.size(); ++i)
            paintScreenOnce(parts[i], &images[i]);
    }
    state.counters["cols"] = g->sheet()->maxCols();
    state.counters["rows"] = g->sheet()->maxRows();
    state.counters["shownRows"] = g->rowAt(g->viewport()->height() - 1) - g->rowAt(0) + 1;
}

BENCHMARK(BM_ReadFromDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ContractGridScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_grid";
    program.widgets = true;
    program.seed = [] {
        gDb = BenchShop(BenchShopSize(), &gMade);
        return gDb.isEmpty() ? QString() : gMade;
    };
    program.sessionDb = [] { return gDb; };
    program.ready = SignInBenchUser;
    // The contract list goes while the application still exists.
    program.finish = [] { gContracts.reset(); };
    return RunBenchProgram(argc, argv, program);
}
