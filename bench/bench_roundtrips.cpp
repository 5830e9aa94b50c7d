// What a desk 2 ms from the server waits for: the program's connections go through a proxy of our
// own on loopback that holds every chunk 1 ms each way (DelayProxy), and each case counts the round
// trips it made beside its time. On a copy of the shared shop: a stored reservation opened in the
// contract window, saved and opened again; the customer list's first window; the caller-ID look-up.
//   bench_roundtrips --env FILE [--delay-us N] [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "DelayProxy.h"
#include "ShopGenerator.h"

#include "callerid/CidArgs.h"
#include "callerid/server/CidCallLog.h"
#include "callerid/CidDb.h"
#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "customers/ui/frmCustomer.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

QString gDb, gMade;
int gDelayUs = 1000;
std::unique_ptr<DelayProxy> gProxy;
int gOrder = 0;
QStringList gNumbers;
QString gLastMessage;

bool makeDb() {
    const QString shop = BenchShop(BenchShopSize(), &gMade);
    gDb = QStringLiteral("orv_bench_trips_%1").arg(QCoreApplication::applicationPid());
    if (shop.isEmpty() ||
        !AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(gDb, shop)))
        return false;
    DropAtEnd(gDb);
    return true;
}

void closeWindow() {
    if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
        delete w;
    QApplication::processEvents();
}

bool open(int order) {
    if (!OpenStoredOrder(order, QStringLiteral("frmRentList")))
        return false;
    QApplication::processEvents();
    return dlgUpdateOrderStep2::existing() != nullptr;
}

// Adds one measured step to the counters: its time and its round trips, per iteration.
struct Step {
    double ms = 0;
    long trips = 0;
    template <class F> bool operator()(F&& f) {
        const long before = gProxy->roundTrips();
        QElapsedTimer t;
        t.start();
        const bool ok = f();
        ms += t.nsecsElapsed() / 1e6;
        trips += gProxy->roundTrips() - before;
        return ok;
    }
    void report(benchmark::State& state, const char* name) const {
        const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters[std::string(name) + "Ms"] = ms / n;
        state.counters[std::string(name) + "Trips"] = double(trips) / n;
    }
};

// A stored contract (a reservation, or a car out when the shop has none) opened in the window,
// saved unchanged and opened again.
void BM_OpenSaveReopen(benchmark::State& state) {
    Step opening, saving, reopening;
    for (auto _ : state) {
        if (!opening([] { return open(gOrder); })) {
            state.SkipWithError("the contract did not open");
            break;
        }
        if (!saving([] { return dlgUpdateOrderStep2::existing()->SaveOrder(); })) {
            static std::string why;
            why = QString(QStringLiteral("the save stopped: ") + gLastMessage).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        state.PauseTiming();
        closeWindow();
        state.ResumeTiming();
        if (!reopening([] { return open(gOrder); })) {
            state.SkipWithError("the contract did not open again");
            break;
        }
        state.PauseTiming();
        closeWindow();
        state.ResumeTiming();
    }
    opening.report(state, "open");
    saving.report(state, "save");
    reopening.report(state, "reopen");
}
BENCHMARK(BM_OpenSaveReopen)->Unit(benchmark::kMillisecond)->Iterations(20);

// "검색" on the customer list to its first window painted; what follows it is waited for outside.
void BM_CustomerListFirstWindow(benchmark::State& state) {
    auto f = std::make_unique<frmCustomer>();
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    f->countRows();
    Step first;
    for (auto _ : state) {
        first([&] {
            f->BtnSerch_Click();
            benchmark::DoNotOptimize(f->grid()->viewport()->grab());
            return true;
        });
        state.PauseTiming();
        f->countRows();
        state.ResumeTiming();
    }
    first.report(state, "firstWindow");
}
BENCHMARK(BM_CustomerListFirstWindow)->Unit(benchmark::kMillisecond)->Iterations(30);

// The caller's look-up as the caller-ID server runs it, on the caller-ID layer's open connection.
void BM_CallerLookUp(benchmark::State& state) {
    gCidArgs = CidArgValues();
    gCidArgs.dbServer = gDBServer;
    gCidArgs.dbPort = gDBPort;
    gCidArgs.dbName = gDBName;
    gCidArgs.dbUser = gDBUser;
    gCidArgs.dbPass = gDBPass;
    if (!CidOpenDB()) {
        state.SkipWithError("open");
        return;
    }
    Step lookUp;
    int n = 0;
    for (auto _ : state) {
        // A customer's number, then one that nobody has (both look-ups run).
        const QString number = n % 2 == 0 ? gNumbers.value((n / 2) % gNumbers.size()) : QStringLiteral("0509999%1").arg(n, 4, 10, QChar(u'0'));
        ++n;
        lookUp([&] {
            bool failed = false;
            benchmark::DoNotOptimize(LookUpCaller(number, &failed).name);
            return !failed;
        });
    }
    CidCloseDB();
    lookUp.report(state, "lookUp");
}
BENCHMARK(BM_CallerLookUp)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_roundtrips";
    program.ownOptions = "[--delay-us N] ";
    program.widgets = true;
    program.option = [](const QByteArray& option, const char* next) {
        if (option != "--delay-us")
            return 0;
        if (!next)
            return -1;
        gDelayUs = QByteArray(next).toInt();
        return 2;
    };
    program.seed = [] { return makeDb() ? gMade + QStringLiteral(", copied to ") + gDb : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        {
            QSqlDatabase raw = ConnectTo(QStringLiteral("bench_raw"), gDb);
            QSqlQuery q(raw);
            q.exec(QStringLiteral("SELECT OrderID FROM RentOrder WHERE OrderStatus IN ('0', '2') AND CarID IS NOT NULL "
                                  "AND CustCd IS NOT NULL ORDER BY OrderStatus, OrderID LIMIT 1"));
            gOrder = q.next() ? q.value(0).toInt() : 0;
            q.exec(QStringLiteral("SELECT HPhoneNo FROM Customer WHERE HPhoneNo <> '' ORDER BY CustCd LIMIT 100"));
            while (q.next())
                gNumbers << q.value(0).toString().remove(QLatin1Char('-'));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_raw"));
        gProxy = std::make_unique<DelayProxy>(gDBServer, gDBPort, gDelayUs);
        std::fprintf(stderr, "proxy on 127.0.0.1:%d, %d us each way; contract %d, %lld numbers\n", gProxy->port(),
                     gDelayUs, gOrder, qlonglong(gNumbers.size()));
        gDBServer = QStringLiteral("127.0.0.1");
        gDBPort = QString::number(gProxy->port());
        SignInBenchUser();
        // Every question answered yes, every message passed by.
        SetMsgBoxHandler([](const MsgRequest& r) {
            gLastMessage = r.text;
            return r.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
        });
        SetAutoSmsSender([](const AutoSms&) {});
        if (OpenDB()) {
            ReadSetupData();
            ReadSmsSetup();
            CloseDB();
        }
    };
    program.finish = [] {
        closeWindow();
        ReleaseKeptDB();
        CloseListConn();
        std::fprintf(stderr, "round trips in all: %ld over %ld connections\n", gProxy->roundTrips(),
                     gProxy->connections());
    };
    return RunBenchProgram(argc, argv, program);
}
