// Nerrow's send list over one year of 1,000,000 logged messages of its own (SmsLogRows): "검색" to
// the first window painted for the whole year and for one month, beside the same first-window
// statement run raw on a kept connection; a name that few messages hold, and one that none does, to
// the first window painted beside it raw; a window far down the year read by key from its anchors,
// beside the first window raw; the year's statistics painted beside their grouped statement raw.
// Targets: the first window painted within 50 ms and within 1.5 times the raw statement plus 10 ms;
// a far window within 100 ms; the statistics within 1.5 times their statement plus 10 ms.
//   bench_smsweb --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/SmsLogRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/WebSmsStats.h"
#include "sms/web/ui/NerrowWindow.h"
#include "sms/web/ui/WebChargePage.h"
#include "sms/web/ui/WebSendListPage.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kYear = 2025;
constexpr int kRows = 1000000;
QString gDb;

struct SendListScreen {
    std::unique_ptr<frmSMSMain> window;
    WebSendListPage* page = nullptr;
};

// The window with the send list shown, at a counter's size, on the whole year (0) or June (1).
SendListScreen openList(int period) {
    SendListScreen s;
    s.window = std::make_unique<frmSMSMain>(std::make_unique<NerrowEdition>());
    s.window->show();
    s.window->BtnToolbarDis_Click(1);
    QApplication::processEvents();
    s.page = s.window->findChild<WebSendListPage*>();
    s.page->findChild<QDateEdit*>(QStringLiteral("DTPSendDt_0"))
        ->setDate(period == 0 ? QDate(kYear, 1, 1) : QDate(kYear, 6, 1));
    s.page->findChild<QDateEdit*>(QStringLiteral("DTPSendDt_1"))
        ->setDate(period == 0 ? QDate(kYear, 12, 31) : QDate(kYear, 6, 30));
    s.page->countRows();
    return s;
}

void BM_SendListRaw(benchmark::State& state) {
    SendListScreen s = openList(int(state.range(0)));
    s.page->BtnSendListSerch_Click();
    s.page->countRows();
    const ListQuery q = s.page->pager()->query();
    const QString window = s.page->pager()->firstWindowSql();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(window, q.params, true);
    state.counters["rows"] = n;
}

// The click to the first window painted; the count and anchors that follow are waited for after
// the loop, so that they never run beside the next click.
void BM_SendListToFirstPaint(benchmark::State& state) {
    SendListScreen s = openList(int(state.range(0)));
    for (auto _ : state) {
        s.page->BtnSendListSerch_Click();
        benchmark::DoNotOptimize(s.page->grid()->viewport()->grab());
        state.PauseTiming();
        s.page->countRows();
        state.ResumeTiming();
    }
    state.counters["listRows"] = s.page->grid()->sheet()->maxRows();
}

// The whole year searched for a name that 167 messages hold (0) or none (1).
SendListScreen openTextSearch(int nowhere) {
    SendListScreen s = openList(0);
    s.page->findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(0);
    s.page->findChild<QLineEdit*>(QStringLiteral("txtSerch"))
        ->setText(nowhere == 0 ? QStringLiteral("정도윤996") : QStringLiteral("없는이름"));
    return s;
}

void BM_SendListTextRaw(benchmark::State& state) {
    SendListScreen s = openTextSearch(int(state.range(0)));
    s.page->BtnSendListSerch_Click();
    s.page->countRows();
    const ListQuery q = s.page->pager()->query();
    const QString window = s.page->pager()->firstWindowSql();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(window, q.params, true);
    state.counters["rows"] = n;
}

// A search text to the first window painted (the probe of the year's newest messages included),
// beside the same first-window statement raw.
void BM_SendListTextToFirstPaint(benchmark::State& state) {
    SendListScreen s = openTextSearch(int(state.range(0)));
    for (auto _ : state) {
        s.page->BtnSendListSerch_Click();
        benchmark::DoNotOptimize(s.page->grid()->viewport()->grab());
        state.PauseTiming();
        s.page->countRows();
        state.ResumeTiming();
    }
    state.counters["listRows"] = s.page->grid()->sheet()->maxRows();
}

// A window far down the whole year, sought by key from the anchors (a different one each time).
void BM_SendListFarWindow(benchmark::State& state) {
    SendListScreen s = openList(0);
    s.page->BtnSendListSerch_Click();
    s.page->countRows();
    ListPager* pager = s.page->pager();
    const int windows = pager->rowCount() / pager->windowRows();
    int k = 0;
    for (auto _ : state) {
        k = (k + 1543) % windows;
        const int row = windows / 2 + k / 2;
        benchmark::DoNotOptimize(pager->row(row * pager->windowRows() + 1).values);
    }
    state.counters["listRows"] = pager->rowCount();
}

// The year's statistics: the one grouped statement raw, and the charges page's LoadMonthStat (the
// statement, the grid filled, the totals) to the grid painted.
void BM_YearStatsRaw(benchmark::State& state) {
    const QString sql = WebSmsYearStatsSql(QString::number(kYear)).value();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, {}, true);
    state.counters["months"] = n;
}

void BM_YearStatsToPaint(benchmark::State& state) {
    WebChargePage page;
    page.resize(1000, 600);
    page.show();
    page.InitMonthStatGrid();
    QApplication::processEvents();
    for (auto _ : state) {
        page.LoadMonthStat(QString::number(kYear));
        benchmark::DoNotOptimize(page.months()->viewport()->grab());
    }
}

void periods(benchmark::internal::Benchmark* b) {
    b->ArgName("month")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SendListRaw)->Apply(periods);
BENCHMARK(BM_SendListToFirstPaint)->Apply(periods);
BENCHMARK(BM_SendListFarWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearStatsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearStatsToPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendListTextRaw)->ArgName("nowhere")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendListTextToFirstPaint)->ArgName("nowhere")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_smsweb";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("smsweb"), QStringLiteral("generated 1,000,000 messages in the log of 2025"),
        [](const QString& db) { return GenerateSmsLogRows(db, kYear, kRows); }, &gDb);
    const auto ready = program.ready;
    program.ready = [ready] {
        if (ready)
            ready();
        InstallNerrowErrorReporter();
        SetMsgBoxHandler([](const MsgRequest&) { return MsgAnswer::Ok; });
    };
    return RunBenchProgram(argc, argv, program);
}
