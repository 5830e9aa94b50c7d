// The caller-ID server under a flood of connections that never prove the installation's key, on a
// copy of the shop template: Morrab's window shown offscreen with the server writing into its real
// event list, three desks identified as Halvex is, and calls handed to the server's sink until the
// three have read the notice (100 calls fresh). Then 10,000 connections that answer with a proof that
// does not hold, 100 at a time, each dropped; 100 calls again. Then 1,000 idle connections from
// twenty loopback addresses that never answer, held open: 20 times a new desk connects until the
// server has identified it, and 100 calls more. Last, new connections that never answer from 300
// addresses (127.0.1.x, 127.0.2.x) as fast as one thread makes them, each held until a thousand
// newer are open: desks connect during it until identified and 100 calls are timed meanwhile; after
// it, the memory once the unproved are gone, against before it, and 100 calls more. The server's
// resident memory at each stage.
//   bench_cidflood --env FILE [benchmark options]
#include "BenchProgram.h"
#include "LoopbackConnect.h"

#include "callerid/CidArgs.h"
#include "callerid/server/CidCallServer.h"
#include "callerid/CidDb.h"
#include "callerid/server/ui/frmMorrab.h"
#include "comms/CidWire.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kDesks = 3;
constexpr int kCalls = 100;
constexpr int kRejected = 10000;
constexpr int kRejectedAtOnce = 100;
constexpr int kIdle = 1000;
constexpr int kIdleAddresses = 20;
constexpr int kLateDesks = 20;
// The user code of a desk that comes during the flood; its identification line is stamped.
const QString kLateCode = QStringLiteral("900");

QString gDb;
QByteArray gKey;
std::unique_ptr<frmMorrab> gWindow;
std::unique_ptr<CidCallServer> gServer;
std::atomic<qint64> gLateIdentifiedNs{0};

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// A desk as Halvex speaks: its side of the proof, then every notice counted.
struct Desk {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    CidLineBuffer buffer;
    std::optional<CidDeskHandshake> handshake;
};

// Peers of the server on a thread of their own, so that the server's thread serves only: one for
// the honest desks, another for the rejected and the idle connections, as they would be other
// machines. The main thread hands work over with post(); a notice that brings the count to `wanted`
// wakes the server's thread.
class Peers : public QThread {
public:
    std::atomic<int> notices{0};
    std::atomic<int> wanted{std::numeric_limits<int>::max()};
    std::atomic<qint64> lastNoticeNs{0};
    std::atomic<int> rejectedDone{0};
    std::atomic<int> idleOpen{0}, idleDropped{0};
    std::atomic<qint64> lateTrustedNs{0};
    QAbstractEventDispatcher* server = nullptr;
    quint16 port = 0;

    // Runs `work` on this thread's loop.
    template <class Work> void post(Work work) {
        while (!m_context.load())
            QThread::msleep(1);
        QMetaObject::invokeMethod(m_context.load(), std::move(work), Qt::QueuedConnection);
    }

    void startDesks() {
        for (int i = 0; i < kDesks; ++i)
            m_desks.push_back(desk(QString::number(100 + i), true));
    }
    // A desk that connects now and is stamped when the server has proved itself to it.
    void startLateDesk() {
        m_late = desk(kLateCode, false);
    }
    void dropLateDesk() { m_late.reset(); }

    // `total` connections, `atOnce` at a time: each answers its challenge, then sends a proof that
    // does not hold, and the next one starts when the server has dropped it.
    void startRejected(int total, int atOnce) {
        m_rejectedLeft = total;
        for (int i = 0; i < atOnce; ++i)
            nextRejected();
    }
    // `count` connections from twenty loopback addresses that never answer; one the server drops
    // is opened again at once while `holdIdle` is set, so that the count stays while it is.
    void startIdle(int count) {
        holdIdle = true;
        for (int i = 0; i < count; ++i)
            openIdle(i);
    }
    std::atomic<bool> holdIdle{false};

protected:
    void run() override {
        QObject context;
        m_context = &context;
        exec();
        // The sockets go with the context; none of them may start another on its way out.
        for (QObject* child : context.children())
            child->disconnect();
        m_context = nullptr;
        m_desks.clear();
        m_late.reset();
    }

private:
    std::unique_ptr<Desk> desk(const QString& code, bool counted) {
        auto d = std::make_unique<Desk>();
        Desk* raw = d.get();
        QObject::connect(raw->socket.get(), &QTcpSocket::readyRead, raw->socket.get(), [this, raw, code, counted] {
            raw->buffer.append(raw->socket->readAll());
            QByteArray line;
            while (raw->buffer.take(&line) == CidLineBuffer::Take::Line) {
                if (!raw->handshake)
                    raw->handshake.emplace(code, gKey,
                                           CidServerEnd(raw->socket->peerAddress(), raw->socket->peerPort()));
                if (raw->handshake->step() == CidDeskHandshake::Step::Going) {
                    QByteArray reply;
                    if (raw->handshake->feed(QString::fromLatin1(line), &reply) == CidDeskHandshake::Step::Trusted &&
                        !counted)
                        lateTrustedNs = nowNs();
                    raw->socket->write(reply);
                    raw->socket->flush();
                    continue;
                }
                if (counted && ReadServerMessage(QString::fromLatin1(line)).kind == CidServerMessage::Kind::Notice) {
                    lastNoticeNs = nowNs();
                    if (++notices >= wanted.load())
                        server->wakeUp();
                }
            }
        });
        raw->socket->connectToHost(QHostAddress::LocalHost, port);
        return d;
    }

    void openIdle(int i) {
        auto* s = new QTcpSocket(m_context.load());
        QObject::connect(s, &QTcpSocket::connected, s, [this] { ++idleOpen; });
        // Dropped before or after its connect came through: either way it comes again.
        QObject::connect(s, &QTcpSocket::stateChanged, s, [this, s, i](QAbstractSocket::SocketState state) {
            if (state != QAbstractSocket::UnconnectedState)
                return;
            s->disconnect();
            ++idleDropped;
            s->deleteLater();
            if (holdIdle.load())
                openIdle(i);
        });
        s->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i % kIdleAddresses)));
        s->connectToHost(QHostAddress::LocalHost, port);
    }

    void nextRejected() {
        if (m_rejectedLeft <= 0)
            return;
        --m_rejectedLeft;
        auto* s = new QTcpSocket(m_context.load());
        auto buffer = std::make_shared<CidLineBuffer>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, buffer] {
            buffer->append(s->readAll());
            QByteArray line;
            while (buffer->take(&line) == CidLineBuffer::Take::Line) {
                if (line.startsWith("ID|"))
                    s->write("ID9|" + NewCidChallenge().toHex() + "\n");
                else if (line.startsWith("IDOK|"))
                    s->write("IDOK|" + QByteArray(64, 'a') + "\n");
            }
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
            ++rejectedDone;
            s->deleteLater();
            nextRejected();
        });
        s->connectToHost(QHostAddress::LocalHost, port);
    }

    std::atomic<QObject*> m_context{nullptr};
    std::vector<std::unique_ptr<Desk>> m_desks;
    std::unique_ptr<Desk> m_late;
    int m_rejectedLeft = 0;
};

std::unique_ptr<Peers> gPeers, gFlood;

// Runs the server's loop until `done`, at most `ms`; the tick wakes it to look at the clock.
template <class Done> bool serveUntil(Done done, int ms) {
    const QDeadlineTimer deadline(ms);
    QTimer tick;
    tick.start(100);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

struct Stage {
    double median = -1, p95 = -1, slowest = -1;
    double residentMiB = -1;
};
Stage gFresh, gAfterRejected, gDuringIdle, gDuringFlood, gAfterFlood;
constexpr int kFloodAddresses = 300;
constexpr int kFloodDesks = 20;
std::vector<double> gFloodDesks;
double gBeforeFloodMiB = -1, gAfterFloodMiB = -1;
int gFloodMade = -1, gFloodSlots = -1;
double gRejectedSeconds = -1, gRejectedResidentMiB = -1;
int gSlotsAfterRejected = -1, gSlotsDuringIdle = -1, gWaitingDuringIdle = -1;
qsizetype gLinesBefore = -1, gLinesAfterRejected = -1;
std::vector<double> gLateConnects;
int gIdleDroppedDuring = -1;

// The calls of one row: each handed to the sink, timed until the three desks have read its notice.
void callsToNotices(benchmark::State& state, Stage* stage) {
    const CidCallSink sink = gServer->callSink();
    std::vector<double> spans;
    int n = 0;
    for (auto _ : state) {
        const int before = gPeers->notices.load();
        gPeers->wanted = before + kDesks;
        const qint64 start = nowNs();
        sink(qint16(1 + n % 4), QStringLiteral("0109%1").arg(n, 7, 10, QLatin1Char('0')));
        if (!serveUntil([&] { return gPeers->notices.load() >= before + kDesks; }, 5000)) {
            state.SkipWithError("not every desk read the notice within 5 s");
            break;
        }
        const double ms = double(gPeers->lastNoticeNs.load() - start) / 1e6;
        spans.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        ++n;
    }
    stage->median = percentile(spans, 0.5);
    stage->p95 = percentile(spans, 0.95);
    stage->slowest = spans.empty() ? -1 : *std::max_element(spans.begin(), spans.end());
    stage->residentMiB = ResidentMiB();
    state.counters["median_ms"] = stage->median;
    state.counters["p95_ms"] = stage->p95;
    state.counters["resident_mib"] = stage->residentMiB;
}

void BM_NoticesFresh(benchmark::State& state) {
    callsToNotices(state, &gFresh);
}

void BM_RejectedConnections(benchmark::State& state) {
    for (auto _ : state) {
        gLinesBefore = gWindow->events().size();
        const int before = gFlood->rejectedDone.load();
        const qint64 start = nowNs();
        gFlood->post([] { gFlood->startRejected(kRejected, kRejectedAtOnce); });
        if (!serveUntil([&] { return gFlood->rejectedDone.load() >= before + kRejected; }, 600000)) {
            state.SkipWithError("the rejected connections did not all end within 10 minutes");
            break;
        }
        gRejectedSeconds = double(nowNs() - start) / 1e9;
        state.SetIterationTime(gRejectedSeconds);
    }
    // What the drops left behind is gone once the loop has run.
    serveUntil([] { return gServer->waitingCount() == 0; }, 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gSlotsAfterRejected = gServer->slotCount();
    gLinesAfterRejected = gWindow->events().size();
    gRejectedResidentMiB = ResidentMiB();
    state.counters["seconds"] = gRejectedSeconds;
    state.counters["slots"] = gSlotsAfterRejected;
    state.counters["resident_mib"] = gRejectedResidentMiB;
}

void BM_NoticesAfterRejected(benchmark::State& state) {
    callsToNotices(state, &gAfterRejected);
}

// A desk connects until the server has identified it, then goes; each time into `times`.
void lateDeskConnects(benchmark::State& state, std::vector<double>& times) {
    for (auto _ : state) {
        gLateIdentifiedNs = 0;
        const int identified = gServer->identifiedCount();
        const qint64 start = nowNs();
        gPeers->post([] { gPeers->startLateDesk(); });
        if (!serveUntil([&] { return gLateIdentifiedNs.load() != 0; }, 10000)) {
            state.SkipWithError("the desk was not identified within 10 s");
            break;
        }
        const double ms = double(gLateIdentifiedNs.load() - start) / 1e6;
        times.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        gPeers->post([] { gPeers->dropLateDesk(); });
        serveUntil([&] { return gServer->identifiedCount() == identified; }, 5000);
    }
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["slowest_ms"] = times.empty() ? -1 : *std::max_element(times.begin(), times.end());
}

// With the idle connections held.
void BM_LateDeskConnects(benchmark::State& state) {
    lateDeskConnects(state, gLateConnects);
}

void BM_NoticesDuringIdle(benchmark::State& state) {
    const int droppedBefore = gFlood->idleDropped.load();
    callsToNotices(state, &gDuringIdle);
    gSlotsDuringIdle = gServer->slotCount();
    gWaitingDuringIdle = gServer->waitingCount();
    gIdleDroppedDuring = gFlood->idleDropped.load() - droppedBefore;
    state.counters["idle_dropped"] = gIdleDroppedDuring;
}

// The flood of the last rows: a thread of plain sockets, each address in turn.
class ManyAddressFlood {
public:
    void start(quint16 port) {
        m_thread = std::thread([this, port] {
            std::vector<int> open;
            for (int i = 0; !m_stop; ++i) {
                const int n = i % kFloodAddresses;
                const std::string from = n < 254 ? "127.0.1." + std::to_string(1 + n) : "127.0.2." + std::to_string(1 + n - 254);
                const int fd = ConnectFromAddress(port, from.c_str());
                if (fd < 0)
                    continue;
                ++made;
                open.push_back(fd);
                if (open.size() > 1000) {
                    ::close(open.front());
                    open.erase(open.begin());
                }
            }
            for (int fd : open)
                ::close(fd);
        });
    }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    ~ManyAddressFlood() { stop(); }
    std::atomic<int> made{0};

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
std::unique_ptr<ManyAddressFlood> gManyFlood;

void startManyFlood(const benchmark::State&) {
    if (gManyFlood)
        return;
    // What the server holds before: the earlier rows' connections gone.
    serveUntil([] { return gServer->waitingCount() == 0; }, 20000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    serveUntil([] { return false; }, 1500);
    gBeforeFloodMiB = ResidentMiB();
    gManyFlood = std::make_unique<ManyAddressFlood>();
    gManyFlood->start(gServer->port());
    serveUntil([] { return gServer->waitingCount() >= CidCallServer::kMaxWaiting / 2; }, 20000);
}

// During the flood.
void BM_DeskDuringManyAddressFlood(benchmark::State& state) {
    lateDeskConnects(state, gFloodDesks);
}

void BM_NoticesDuringManyAddressFlood(benchmark::State& state) {
    callsToNotices(state, &gDuringFlood);
    gFloodSlots = gServer->slotCount();
}

void stopManyFlood(const benchmark::State&) {
    gFloodMade = gManyFlood->made.load();
    gManyFlood->stop();
    // The unproved go when their time is up; the memory is looked at a second after.
    serveUntil([] { return gServer->waitingCount() == 0; }, 20000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    serveUntil([] { return false; }, 1500);
    gAfterFloodMiB = ResidentMiB();
}

void BM_NoticesAfterManyAddressFlood(benchmark::State& state) {
    callsToNotices(state, &gAfterFlood);
}

// The idle connections open before the rows that run during them, and stay open (each dropped one
// opened again) until the last of those rows ends.
void openIdle(const benchmark::State&) {
    static bool opened = false;
    if (opened)
        return;
    opened = true;
    gFlood->post([] { gFlood->startIdle(kIdle); });
    serveUntil([] { return gFlood->idleOpen.load() >= kIdle && gServer->waitingCount() == CidCallServer::kMaxWaiting; },
               60000);
}

void closeIdle(const benchmark::State&) {
    gFlood->holdIdle = false;
}

BENCHMARK(BM_NoticesFresh)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RejectedConnections)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticesAfterRejected)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateDeskConnects)
    ->Setup(openIdle)
    ->UseManualTime()
    ->Iterations(kLateDesks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticesDuringIdle)
    ->Teardown(closeIdle)
    ->UseManualTime()
    ->Iterations(kCalls)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskDuringManyAddressFlood)
    ->Setup(startManyFlood)
    ->UseManualTime()
    ->Iterations(kFloodDesks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticesDuringManyAddressFlood)
    ->Teardown(stopManyFlood)
    ->UseManualTime()
    ->Iterations(kCalls)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticesAfterManyAddressFlood)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);

void printSummary() {
    std::printf("\n%d desks, calls handed to the sink until every desk has read the notice (%d calls a row):\n",
                kDesks, kCalls);
    const auto row = [](const char* what, const Stage& s) {
        std::printf("  %-44s median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms; resident %.1f MiB\n", what,
                    s.median, s.p95, s.slowest, s.residentMiB);
    };
    row("fresh:", gFresh);
    std::printf("  %d rejected connections (%d at a time): %.1f s; slot table %d; resident %.1f MiB; event lines "
                "%lld -> %lld (the list keeps the last %d)\n",
                kRejected, kRejectedAtOnce, gRejectedSeconds, gSlotsAfterRejected, gRejectedResidentMiB,
                qlonglong(gLinesBefore), qlonglong(gLinesAfterRejected), CidEventList::kKept);
    row("after them:", gAfterRejected);
    std::printf("  %d idle connections from %d addresses, each dropped one opened again at once: %d wait at the "
                "server, slot table %d, %d dropped and opened again during the calls\n",
                kIdle, kIdleAddresses, gWaitingDuringIdle, gSlotsDuringIdle, gIdleDroppedDuring);
    std::printf("  a desk connecting meanwhile, until identified (%d times): median %.2f ms, slowest %.2f ms "
                "(target <= 1000 ms)\n",
                kLateDesks, percentile(gLateConnects, 0.5),
                gLateConnects.empty() ? -1 : *std::max_element(gLateConnects.begin(), gLateConnects.end()));
    row("during them:", gDuringIdle);
    std::printf("  new connections from %d addresses that never answer, as fast as one thread makes them (%d made):\n",
                kFloodAddresses, gFloodMade);
    std::printf("  a desk connecting meanwhile, until identified (%d times): median %.2f ms, slowest %.2f ms "
                "(target <= 2000 ms)\n",
                kFloodDesks, percentile(gFloodDesks, 0.5),
                gFloodDesks.empty() ? -1 : *std::max_element(gFloodDesks.begin(), gFloodDesks.end()));
    row("notices during it (target p95 <= 50 ms):", gDuringFlood);
    std::printf("  slot table during it %d; resident before it %.1f MiB, after it %.1f MiB: %+.1f MiB (target <= 20 MiB)\n",
                gFloodSlots, gBeforeFloodMiB, gAfterFloodMiB, gAfterFloodMiB - gBeforeFloodMiB);
    row("notices after it:", gAfterFlood);
}

bool startServer() {
    // A thousand idle peers, the server's ends of them and the rejected ones' need descriptors.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 8192) {
        limit.rlim_cur = std::min<rlim_t>(8192, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    gCidArgs = CidArgValues();
    gCidArgs.dbServer = gDBServer;
    gCidArgs.dbPort = gDBPort;
    gCidArgs.dbName = gDb;
    gCidArgs.dbUser = gDBUser;
    gCidArgs.dbPass = gDBPass;
    InstallCidReporter(CidProgram::Morrab);
    const QByteArray master = NewCidChallenge() + NewCidChallenge();
    gInstall.secretKey = QString::fromLatin1(master.toBase64());
    gKey = CidWireKey(gInstall.secretKey).value();
    gWindow = std::make_unique<frmMorrab>();
    gWindow->show();
    const CidEventWriter list = gWindow->EventWriter();
    const QString lateLine = QStringLiteral("의 접속이 확인되었습니다. 사용자 : ") + kLateCode;
    gServer = std::make_unique<CidCallServer>(
        [list, lateLine](const QString& message, CidEventPicture picture) {
            list(message, picture);
            if (message.endsWith(lateLine))
                gLateIdentifiedNs = nowNs();
        },
        8);
    if (!gServer->StartListening(0))
        return false;
    gPeers = std::make_unique<Peers>();
    gPeers->server = QAbstractEventDispatcher::instance();
    gPeers->port = gServer->port();
    gPeers->start();
    gFlood = std::make_unique<Peers>();
    gFlood->port = gServer->port();
    gFlood->start();
    gPeers->post([] { gPeers->startDesks(); });
    return serveUntil([] { return gServer->identifiedCount() == kDesks; }, 10000);
}

void tearDown() {
    gManyFlood.reset();
    for (auto* peers : {&gFlood, &gPeers})
        if (*peers) {
            (*peers)->holdIdle = false;
            (*peers)->quit();
            (*peers)->wait();
            peers->reset();
        }
    gServer.reset();
    gWindow.reset();
    CidCloseDB();
    ReleaseKeptDB();
}

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_cidflood";
    program.widgets = true;
    OnOwnDatabase(program, QStringLiteral("cidflood"), QStringLiteral("a copy of the shop template"),
                  [](const QString&) { return true; }, &gDb);
    const auto signIn = program.ready;
    program.ready = [signIn] {
        signIn();
        if (!startServer()) {
            std::fprintf(stderr, "bench_cidflood: the server or its desks did not start\n");
            tearDown();
            std::exit(1);
        }
    };
    program.finish = [] {
        printSummary();
        tearDown();
    };
    return RunBenchProgram(argc, argv, program);
}
