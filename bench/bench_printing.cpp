// The template engine at the sizes the printed documents reach: the order sheet (open, about forty
// cells, save) and a bill of 1,000 lines whose rows are inserted below the first line row.
#include "WorkbookFixture.h"

#include "printing/XlsxTemplate.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

// The directory is made on the first call and shared by both benchmarks; being a function static,
// it lasts until the program ends and is then deleted with the files in it.
QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

void BM_FillOrderSheet(benchmark::State& state) {
    const QString tpl = QStringLiteral(ORV_REPORTS_DIR "/Order0.xlsx");
    const QString out = scratch().filePath(QStringLiteral("order.xlsx"));
    const char* cells[] = {"E2",  "B4",  "E4",  "B12", "E12", "B13", "E13", "B14", "B15",
                           "B16", "B19", "E19", "B20", "E20", "B21", "C21", "E21", "B22",
                           "A24", "A25", "B7",  "B8",  "B9",  "E7",  "E8"};
    for (auto _ : state) {
        // A new book each turn, so reading and unpacking the template is part of the time; the
        // result goes to another path, which leaves the template as it was for the next turn.
        XlsxTemplate book;
        if (book.open(tpl) != XlsxStatus::Ok ||
            book.selectSheet(QStringLiteral("Quillon")) != XlsxStatus::Ok) {
            state.SkipWithError("Order0.xlsx is missing: build the orvessa_reports target");
            return;
        }
        // Even counts write a number, odd ones a text, and the count has already moved on when the
        // value is made: E2 gets 1000, B4 the name with 2. As the list holds 25 cells, an odd
        // number, the second round swaps the kinds: E2 then gets the name with 26.
        int i = 0;
        for (int round = 0; round < 2; ++round) // 50 writes: the map and its renter cells, twice
            for (const char* ref : cells)
                book.setValue(QString::fromLatin1(ref),
                              i++ % 2 ? QVariant(QStringLiteral("홍길동 %1").arg(i)) : QVariant(i * 1000));
        book.markRecalcOnOpen();
        if (book.saveAs(out) != XlsxStatus::Ok)
            state.SkipWithError("save failed");
    }
    state.SetLabel("open, 50 cells, save");
}
BENCHMARK(BM_FillOrderSheet)->Unit(benchmark::kMillisecond);

void BM_BillOfThousandLines(benchmark::State& state) {
    const QString tpl = scratch().filePath(QStringLiteral("bill.xlsx"));
    // Written once before the loop, so making the template is not timed.
    WriteZip(tpl, FixtureParts(QStringLiteral("거래명세서")));
    const QString out = scratch().filePath(QStringLiteral("bill-out.xlsx"));
    for (auto _ : state) {
        XlsxTemplate book;
        book.open(tpl);
        book.selectSheet(QStringLiteral("거래명세서"));
        // Row 11 is there already; with 999 more the lines fill rows 11 to 1010. The rows go in
        // before the writes, which address them by their final numbers.
        book.insertRowsBelow(11, 999);
        for (int line = 0; line < 1000; ++line) {
            const int row = 11 + line;
            book.setValue(QStringLiteral("A%1").arg(row), QString::number(line + 1));
            book.setText(QStringLiteral("B%1").arg(row), QStringLiteral("12가%1 쏘나타").arg(3456 + line));
            book.setText(QStringLiteral("C%1").arg(row), QStringLiteral("2024-05-01 ~ 2024-05-03"));
            book.setNumber(QStringLiteral("D%1").arg(row), 100000 + line);
            book.setNumber(QStringLiteral("E%1").arg(row), 10000 + line);
        }
        book.markRecalcOnOpen();
        if (book.saveAs(out) != XlsxStatus::Ok)
            state.SkipWithError("save failed");
    }
    state.SetLabel("999 rows inserted, 5,000 cells, save");
}
BENCHMARK(BM_BillOfThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

// bench/run.sh hands every program its server's env file; this one needs no database.
int main(int argc, char** argv) {
    // The program name stays first, as Initialize expects. "prog --env f --benchmark_filter=Bill"
    // becomes "prog --benchmark_filter=Bill"; an --env with nothing after it is kept.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--env") == 0 && i + 1 < argc)
            ++i;
        else
            rest.push_back(argv[i]);
    }
    // A variable, because Initialize takes its address and writes back the count left after its
    // own flags.
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
