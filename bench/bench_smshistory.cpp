// Pellum's send history ("전송내역", HistoryPage offscreen) over one month of 109,085 messages of the
// shop on a copy of the central SMS stand-in, beside 20,000 of another shop in the same month:
// "검색" to the first window painted, beside the same first-window statement raw; a window far down
// the month sought by key from the anchors; the whole month scrolled through window by window with
// the process's memory before and at its peak; and, last, the month read whole as one result, as
// the page read it before, with its memory.
// Targets: the first window painted within 50 ms and within 1.5 times the raw statement plus 10 ms;
// a far window within 100 ms; the month scrolled through within 100 MiB of growth.
//   bench_smshistory --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"

#include "comms/CentralSms.h"
#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "sms/central/SmsErrorReport.h"
#include "sms/central/SmsHistory.h"
#include "sms/central/ui/HistoryPage.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kMessages = 109085;
constexpr int kOtherShop = 20000;
const QString kShopKey = QStringLiteral("2148612341");

QString gSmsDb;
QDate gMonth; // the first day of the month the messages fall in

// The month before the server's: every message of it sent or failed, one in twenty failed with a
// reason, spread over the month's minutes with a few to the same minute.
QString seed() {
    gSmsDb = QStringLiteral("orv_bench_smshist_%1").arg(QCoreApplication::applicationPid());
    if (!AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE orv_tpl_sms").arg(gSmsDb)))
        return {};
    DropAtEnd(gSmsDb);
    const QString rows = QStringLiteral(
        "INSERT INTO SMSMsg (tran_id, tran_phone, tran_callback, tran_msg, tran_date, tran_status, tran_rslt, "
        "tran_rsltNm, tran_etc1, tran_etc3) "
        "SELECT '%1', '010-' || lpad((1000 + i / 10000)::text, 4, '0') || '-' || lpad((i %% 10000)::text, 4, '0'), "
        "'02-555-1234', '고객' || i || '님, 오르베사렌트카입니다. 예약을 확인하여 주십시오.', "
        "date_trunc('month', localtimestamp) - interval '1 month' + (i::bigint * 2419200 / %2) * interval '1 second' "
        "+ (i %% 1000) * interval '1 microsecond', "
        "CASE WHEN i %% 20 = 7 THEN '2' ELSE '0' END, CASE WHEN i %% 20 = 7 THEN '3' ELSE '0' END, "
        "CASE WHEN i %% 20 = 7 THEN '수신거부 번호입니다' END, '고객' || i, '20' "
        "FROM generate_series(1, %2) AS i");
    if (!AdminSqlEach(gSmsDb,
                      {QStringLiteral("INSERT INTO SMSSetup (OrgCode, CustNm, TelNo) VALUES ('%1', '오르베사렌트카', "
                                      "'02-555-1234'), ('1234567890', '다른렌트카', '031-555-0000')")
                           .arg(kShopKey),
                       QStringLiteral("INSERT INTO SMSAccount (OrgCode, RepreNm, SUnit, UseCnt) VALUES ('%1', "
                                      "'김대표', 20, 1000), ('1234567890', '이대표', 20, 1000)")
                           .arg(kShopKey),
                       QString(rows).replace(QStringLiteral("%%"), QStringLiteral("%")).arg(kShopKey).arg(kMessages),
                       QString(rows).replace(QStringLiteral("%%"), QStringLiteral("%"))
                           .arg(QStringLiteral("1234567890"))
                           .arg(kOtherShop),
                       QStringLiteral("VACUUM ANALYZE SMSMsg")}))
        return {};
    return QStringLiteral("copied the central SMS stand-in with %L1 messages of the shop and %L2 of another in one "
                          "month")
        .arg(kMessages)
        .arg(kOtherShop);
}

void ready() {
    gInstall.sms = {gServer.host, gServer.port, gSmsDb, gServer.user, gServer.password};
    gOwnRegNo = QStringLiteral("214-86-12341");
    InstallSmsErrorReporter();
    SetMsgBoxHandler([](const MsgRequest&) { return MsgAnswer::Ok; });
    RawConnection month(QStringLiteral("bench_month"), gSmsDb);
    gMonth = month.rows(QStringLiteral("SELECT (date_trunc('month', localtimestamp) - interval '1 month')::date"))
                 .value(0)
                 .value(0)
                 .toDate();
}

// The page shown on the whole month, its reads after the first window done.
std::unique_ptr<HistoryPage> openPage() {
    auto page = std::make_unique<HistoryPage>();
    page->resize(1200, 700);
    page->show();
    page->findChild<QDateEdit*>(QStringLiteral("DTPSendDt_0"))->setDate(gMonth);
    page->findChild<QDateEdit*>(QStringLiteral("DTPSendDt_1"))->setDate(gMonth.addMonths(1).addDays(-1));
    QApplication::processEvents();
    return page;
}

void BM_HistoryFirstWindowRaw(benchmark::State& state) {
    std::unique_ptr<HistoryPage> page = openPage();
    page->BtnSendListSerch_Click();
    page->countRows();
    const SqlStatement first = page->pager()->firstWindow();
    RawConnection raw(QStringLiteral("bench_raw"), gSmsDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(first.sql, first.params, true);
    state.counters["rows"] = n;
}
BENCHMARK(BM_HistoryFirstWindowRaw)->Unit(benchmark::kMillisecond);

// The click to the first window painted; the count and anchors that follow are waited for outside
// the timing, so that they never run beside the next click.
void BM_HistoryToFirstPaint(benchmark::State& state) {
    std::unique_ptr<HistoryPage> page = openPage();
    for (auto _ : state) {
        page->BtnSendListSerch_Click();
        benchmark::DoNotOptimize(page->list()->viewport()->grab());
        state.PauseTiming();
        page->countRows();
        state.ResumeTiming();
    }
    state.counters["listRows"] = page->list()->sheet()->maxRows();
}
BENCHMARK(BM_HistoryToFirstPaint)->Unit(benchmark::kMillisecond);

// A window far down the month, sought by key from the anchors (a different one each time).
void BM_HistoryFarWindow(benchmark::State& state) {
    std::unique_ptr<HistoryPage> page = openPage();
    page->BtnSendListSerch_Click();
    page->countRows();
    ListPager* pager = page->pager();
    const int windows = pager->rowCount() / pager->windowRows();
    int k = 0;
    for (auto _ : state) {
        k = (k + 137) % windows;
        const int row = windows / 2 + k / 2;
        benchmark::DoNotOptimize(pager->row(row * pager->windowRows() + 1).values);
    }
    state.counters["listRows"] = pager->rowCount();
}
BENCHMARK(BM_HistoryFarWindow)->Unit(benchmark::kMillisecond);

// The click and the whole month scrolled through to its last row, painted every window: the
// process's memory before the click, at its peak and the growth.
void BM_HistoryScrolledThrough(benchmark::State& state) {
    std::unique_ptr<HistoryPage> page = openPage();
    SpreadGrid* grid = page->list();
    // Before the first click, the peak over every iteration.
    const double before = ResidentMiB();
    ResetPeakMiB();
    int rows = 0;
    for (auto _ : state) {
        page->BtnSendListSerch_Click();
        page->countRows();
        rows = grid->sheet()->maxRows();
        for (int row = 0; row < rows; row += page->pager()->windowRows()) {
            grid->scrollTo(grid->model()->index(row, 5));
            benchmark::DoNotOptimize(grid->viewport()->grab());
        }
        grid->scrollTo(grid->model()->index(rows - 1, 5));
        benchmark::DoNotOptimize(grid->viewport()->grab());
    }
    state.counters["listRows"] = rows;
    state.counters["residentMiB"] = before;
    state.counters["peakMiB"] = PeakMiB();
    state.counters["growthMiB"] = PeakMiB() - before;
}
BENCHMARK(BM_HistoryScrolledThrough)->Unit(benchmark::kMillisecond)->Iterations(2);

// The month read whole as one result by sR_SendList, as the page read it before: its time and the
// memory it takes.
void BM_HistoryWholeMonthRead(benchmark::State& state) {
    SendListFilter f;
    f.fromDay = gMonth.toString(QStringLiteral("yyyyMMdd"));
    f.toDay = gMonth.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    const SqlStatement whole = SendListStatement(f);
    const double before = ResidentMiB();
    ResetPeakMiB();
    int rows = 0;
    for (auto _ : state) {
        if (!OpenSMSDB() || !OpenRs(whole.sql, whole.params)) {
            state.SkipWithError("the month could not be read");
            return;
        }
        rows = gRs.recordCount();
        CloseDB();
        gRs.clear();
    }
    state.counters["rows"] = rows;
    state.counters["residentMiB"] = before;
    state.counters["peakMiB"] = PeakMiB();
    state.counters["growthMiB"] = PeakMiB() - before;
}
BENCHMARK(BM_HistoryWholeMonthRead)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_smshistory";
    program.widgets = true;
    program.seed = seed;
    program.ready = ready;
    program.finish = [] { ReleaseSmsListConn(); };
    return RunBenchProgram(argc, argv, program);
}
