// The caller-ID server on the shared shop (500,000 customers at the default size) with 10,000
// registered non-customer numbers of its own (CidRows): a frame handed to the server until 50 raw
// loopback desks, identified with the installation's key, have each read its notice, over 100 calls
// (median and 95th percentile); and the caller's look-up alone, beside the look-up statements run
// raw. The frames enter through HandleIncomingCall, the sink the device reader hands each frame to.
//   bench_callerid --env FILE [benchmark options]
#include "BenchProgram.h"
#include "CidRows.h"
#include "ShopGenerator.h"

#include "callerid/CidArgs.h"
#include "callerid/CidCallLog.h"
#include "callerid/CidCallServer.h"
#include "callerid/CidDb.h"
#include "core/CidWire.h"
#include "core/DBConnect.h"
#include "core/Session.h"
#include "core/TypedNull.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kDesks = 50;
constexpr int kCalls = 100;

QString gDb;
QString gMade;
QByteArray gKey;
std::unique_ptr<CidCallServer> gServer;

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The desks on a thread of their own, so that a notice is read the moment it arrives: each answers
// its challenge and stamps every notice it reads.
class DeskThread : public QThread {
public:
    std::atomic<int> notices{0};
    std::atomic<qint64> lastNoticeNs{0};
    quint16 port = 0;

protected:
    void run() override {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        std::vector<CidLineBuffer> buffers(kDesks);
        for (int i = 0; i < kDesks; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            QTcpSocket* s = sockets.back().get();
            CidLineBuffer* buffer = &buffers[size_t(i)];
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer, i] {
                buffer->append(s->readAll());
                QByteArray line;
                while (buffer->take(&line) == CidLineBuffer::Take::Line) {
                    const CidServerMessage m = ReadServerMessage(QString::fromLatin1(line));
                    if (m.kind == CidServerMessage::Kind::Challenge) {
                        s->write(FormatIdReply(QString::number(100 + i), m.challenge, gKey));
                        s->flush();
                    } else if (m.kind == CidServerMessage::Kind::Notice) {
                        const qint64 at = nowNs();
                        qint64 seen = lastNoticeNs.load();
                        while (at > seen && !lastNoticeNs.compare_exchange_weak(seen, at)) {
                        }
                        ++notices;
                    }
                }
            });
            s->connectToHost(QHostAddress::LocalHost, port);
        }
        exec();
    }
};

std::unique_ptr<DeskThread> gDesks;

// The numbers of the calls: a customer's mobile number, a registered number, one nobody has.
QStringList gCustomerNumbers;
QString numberOf(int kind, int n) {
    if (kind == 0)
        return gCustomerNumbers.value(n % int(gCustomerNumbers.size()));
    if (kind == 1)
        return BenchNotCustomNumber((n * 97) % kBenchNotCustomRows);
    return QStringLiteral("0109%1").arg(n, 7, 10, QLatin1Char('0'));
}

bool startServer() {
    gCidArgs = CidArgValues();
    gCidArgs.dbServer = gDBServer;
    gCidArgs.dbPort = gDBPort;
    gCidArgs.dbName = gDBName;
    gCidArgs.dbUser = gDBUser;
    gCidArgs.dbPass = gDBPass;
    InstallCidReporter(CidProgram::Morrab);
    // A key of this run's installation, as random as the challenges.
    const QByteArray master = NewCidChallenge() + NewCidChallenge();
    gInstall.secretKey = QString::fromLatin1(master.toBase64());
    gKey = CidWireKey(gInstall.secretKey).value();
    gServer = std::make_unique<CidCallServer>([](const QString&, CidEventPicture) {}, 8);
    if (!gServer->StartListening(0))
        return false;
    gDesks = std::make_unique<DeskThread>();
    gDesks->port = gServer->port();
    gDesks->start();
    auto identified = [] {
        int n = 0;
        for (int i = 1; i < gServer->slotCount(); ++i)
            n += gServer->slotIdentified(i) ? 1 : 0;
        return n;
    };
    while (identified() < kDesks)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    RawConnection raw(QStringLiteral("bench_numbers"), gDb);
    for (const QVariantList& r : raw.rows(QStringLiteral(
             "SELECT HPhoneNo FROM Customer WHERE CustCd % 4999 = 1 ORDER BY CustCd LIMIT 200")))
        gCustomerNumbers << r.value(0).toString().remove(QLatin1Char('-'));
    return !gCustomerNumbers.isEmpty();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// A frame handed to the server until all 50 desks have read the notice; its manual time is that span.
void BM_FrameToNotices(benchmark::State& state) {
    std::vector<double> spans;
    int n = 0;
    for (auto _ : state) {
        const int before = gDesks->notices.load();
        const qint64 start = nowNs();
        gServer->HandleIncomingCall(qint16(1 + n % 4), numberOf(n % 3, n));
        while (gDesks->notices.load() < before + kDesks)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double ms = double(gDesks->lastNoticeNs.load() - start) / 1e6;
        spans.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        ++n;
    }
    state.counters["median_ms"] = percentile(spans, 0.5);
    state.counters["p95_ms"] = percentile(spans, 0.95);
    state.counters["desks"] = kDesks;
    std::printf("frame -> %d desks' notices over %d calls (frames through HandleIncomingCall, the device "
                "reader's sink): median %.2f ms, 95th percentile %.2f ms (target <= 20 ms)\n",
                kDesks, int(spans.size()), percentile(spans, 0.5), percentile(spans, 0.95));
}

// The look-up alone as the pipeline runs it, on the caller-ID layer's open connection.
void BM_LookUp(benchmark::State& state) {
    const int kind = int(state.range(0));
    if (!CidOpenDB()) {
        state.SkipWithError("open");
        return;
    }
    int n = 0;
    QString name;
    for (auto _ : state)
        name = LookUpCaller(numberOf(kind, n++)).name;
    CidCloseDB();
    state.SetLabel(kind == 0 ? "customer" : kind == 1 ? "registered number" : "nobody");
}

// The same statements raw: the customers' look-up, and the registered numbers' where it finds none.
void BM_RawLookUp(benchmark::State& state) {
    const int kind = int(state.range(0));
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state) {
        const QString number = numberOf(kind, n++);
        if (raw.run(CustomerLookUpSql(), {number, NullText()}) == 0)
            raw.run(NotCustomLookUpSql(), {number, NullText(), NullInt()});
    }
    state.SetLabel(kind == 0 ? "customer" : kind == 1 ? "registered number" : "nobody");
}

BENCHMARK(BM_FrameToNotices)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUp)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLookUp)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_callerid";
    program.seed = []() -> QString {
        gDb = BenchShop(BenchShopSize(), &gMade);
        if (gDb.isEmpty() || !AddCidRows(gDb))
            return QString();
        return gMade + QStringLiteral(", %1 registered non-customer numbers").arg(kBenchNotCustomRows);
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        if (!startServer()) {
            std::fprintf(stderr, "bench_callerid: the server or its desks did not start\n");
            std::exit(1);
        }
        std::printf(
            "the frames enter through HandleIncomingCall (the device reader's sink), not a serial pair\n");
    };
    program.finish = [] {
        gDesks->quit();
        gDesks->wait();
        gDesks.reset();
        gServer.reset();
        CidCloseDB();
        ReleaseKeptDB();
        ClearCidRows(gDb);
    };
    return RunBenchProgram(argc, argv, program);
}
