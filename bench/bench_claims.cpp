// The insurance claim on a copy of the shared shop (1,000,000 contracts): the standard claim and the
// numbered claim, each stamped, read, filled and saved through PrintInsuranceClaim, beside their
// statements run raw; the numbered claim's number is drawn anew each time (the contract's number
// put back between runs), from its counter row.
//   bench_claims --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/SetupData.h"
#include "printing/DocumentPrint.h"
#include "printing/InsuranceClaim.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
QString gMade;
int gKey = 0;   // the latest insurance replacement
int gOpened = 0;
int gMessages = 0;

// The stamps write: they run on a copy of the shared shop, which stays as generated for the others.
bool makeDb() {
    const QString shop = BenchShop(BenchShopSize(), &gMade);
    gDb = QStringLiteral("orv_bench_claims_%1").arg(QCoreApplication::applicationPid());
    if (shop.isEmpty() ||
        !AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(gDb, shop)))
        return false;
    DropAtEnd(gDb);
    return true;
}

QTemporaryDir& home() {
    static QTemporaryDir dir;
    return dir;
}

struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb) {}
};

void print(benchmark::State& state, const char* layout) {
    gInstall.claimTemplate = QString::fromLatin1(layout);
    const int opened = gOpened;
    PrintInsuranceClaim(QString::number(gKey));
    if (gOpened != opened + 1 || gMessages != 0)
        state.SkipWithError("no copy");
}

void BM_RawStandardClaim(benchmark::State& state) {
    Raw raw;
    for (auto _ : state) {
        raw.run(QStringLiteral("UPDATE RentOrder SET SgAdminNm = ? WHERE OrderID = ?"),
                {QStringLiteral("2026-12-19"), gKey});
        raw.run(ClaimReadSql(), {gKey}, true);
    }
}

void BM_StandardClaim(benchmark::State& state) {
    for (auto _ : state)
        print(state, "Insu3");
}

void BM_RawNumberedClaim(benchmark::State& state) {
    Raw raw;
    for (auto _ : state) {
        state.PauseTiming();
        raw.run(QStringLiteral("UPDATE RentOrder SET UseTxt1 = NULL WHERE OrderID = ?"), {gKey});
        state.ResumeTiming();
        raw.run(ClaimStampSqlB(), {QStringLiteral("2026-12-19"), QStringLiteral("2026-12-19"), gKey});
        raw.run(ClaimReadSqlB(), {gKey}, true);
    }
}

void BM_NumberedClaim(benchmark::State& state) {
    Raw raw;
    for (auto _ : state) {
        state.PauseTiming();
        raw.run(QStringLiteral("UPDATE RentOrder SET UseTxt1 = NULL WHERE OrderID = ?"), {gKey});
        state.ResumeTiming();
        print(state, "InsuB");
    }
    state.counters["number"] =
        raw.rows(QStringLiteral("SELECT right(UseTxt1, 4)::integer FROM RentOrder WHERE OrderID = ?"), {gKey})
            .value(0)
            .value(0)
            .toDouble();
}

BENCHMARK(BM_RawStandardClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawNumberedClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberedClaim)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_claims";
    program.seed = [] { return makeDb() ? gMade + QStringLiteral(", copied to ") + gDb : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        // The copies go to Temp in the settings folder, as the installation has it.
        qputenv("ORVESSA_HOME", home().path().toUtf8());
        QDir(home().path()).mkpath(QStringLiteral("Temp"));
        SetReportsFolder(QStringLiteral(ORV_REPORTS_DIR));
        SetUrlOpener([](const QUrl&) {
            ++gOpened;
            return true;
        });
        SetMsgBoxHandler([](const MsgRequest& m) {
            ++gMessages;
            std::fprintf(stderr, "%s\n", qPrintable(m.text));
            return MsgAnswer::Ok;
        });
        ReadSetupData();
        Raw raw;
        gKey = raw.rows(QStringLiteral("SELECT max(OrderID) FROM RentOrder WHERE SgCheck = '1'")).value(0).value(0).toInt();
        if (gKey == 0)
            std::fprintf(stderr, "no insurance replacement in the shop\n");
    };
    program.finish = [] { QSqlDatabase::removeDatabase(QStringLiteral("bench_raw")); };
    return RunBenchProgram(argc, argv, program);
}
