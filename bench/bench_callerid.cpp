// The caller-ID server on the shared shop (500,000 customers at the default size) with 10,000
// registered non-customer numbers of its own (CidRows), its event list the window's (frmMorrab,
// offscreen): a working day of 5,000 calls, the first hundred against the last and the memory after
// 100 against after 5,000, beside the raw look-up-and-store statement; then a frame written into
// the far end of a socat pair of pseudo-terminals, whose near end the device reader has open as
// COM1 with the server's call sink (as Morrab wires them), until 50 loopback desks (the clients'
// link, identified with the installation's key) have each read its notice, over 100 calls (median
// and 95th percentile); the same with the frame
// handed straight to the sink (HandleIncomingCall), which leaves the pair and the reader out; and
// the caller's look-up alone; each beside the look-up statements run raw. Then 50 Halvex processes
// under the offscreen platform connect beside the raw desks, and each call written into the pair is
// timed from the frame's end byte to every Halvex's popup (bench_halvex_probe, Halvex's own start,
// prints the moment on the monotonic clock) and to every raw desk's notice in the same run.
//   bench_callerid --env FILE [benchmark options]
#include "BenchProgram.h"
#include "bench/rows/CidRows.h"
#include "ShopGenerator.h"

#include "callerid/CidArgs.h"
#include "callerid/server/CidCallLog.h"
#include "callerid/server/CidCallServer.h"
#include "callerid/CidDb.h"
#include "callerid/server/CidDevice.h"
#include "callerid/server/ui/CidEventModel.h"
#include "callerid/server/ui/frmMorrab.h"
#include "comms/CidClientLink.h"
#include "comms/CidWire.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/SideProgram.h"
#include "core/db/TypedNull.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kDesks = 50;
constexpr int kHalvexes = 50;
constexpr int kCalls = 100;

QString gDb;
QString gMade;
QByteArray gKey;
std::unique_ptr<CidCallServer> gServer;
// The server's window, whose event list every part of the server writes to, as in Morrab.
std::unique_ptr<frmMorrab> gWindow;

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The desks on a thread of their own, so that a notice is read the moment it arrives: each is the
// clients' own link (CidClientLink), which speaks the dialogue as Halvex does, and stamps every
// notice it reads. The notice that brings the count to `wanted` wakes the server's thread, which
// sleeps in its event loop meanwhile as Morrab's does.
class DeskThread : public QThread {
public:
    std::atomic<int> notices{0};
    std::atomic<int> wanted{std::numeric_limits<int>::max()};
    std::atomic<qint64> firstNoticeNs{0}, lastNoticeNs{0};
    // Each desk's latest notice.
    std::atomic<qint64> noticeAt[kDesks] = {};
    QAbstractEventDispatcher* server = nullptr;
    quint16 port = 0;

protected:
    void run() override {
        std::vector<std::unique_ptr<CidClientLink>> links;
        for (int i = 0; i < kDesks; ++i) {
            links.push_back(std::make_unique<CidClientLink>(QString::number(100 + i), gKey));
            CidClientLink* link = links.back().get();
            QObject::connect(link, &CidClientLink::notice, link, [this, i] {
                const qint64 at = nowNs();
                noticeAt[i] = at;
                qint64 none = 0;
                firstNoticeNs.compare_exchange_strong(none, at);
                qint64 seen = lastNoticeNs.load();
                while (at > seen && !lastNoticeNs.compare_exchange_weak(seen, at)) {
                }
                if (++notices >= wanted.load())
                    server->wakeUp();
            });
            link->connectTo(QStringLiteral("127.0.0.1"), port);
        }
        exec();
    }
};

std::unique_ptr<DeskThread> gDesks;

// The Halvex processes, started and read on a thread of their own: each one's settings folder and
// temporary folder (its running name) apart, the shop's password in its environment, and every
// popup's moment as it prints it. The popup that brings the count to `wanted` wakes the server's
// thread.
class HalvexThread : public QThread {
public:
    std::atomic<int> popups{0};
    std::atomic<int> wanted{std::numeric_limits<int>::max()};
    std::atomic<int> ended{0};
    std::atomic<qint64> popupAt[kHalvexes] = {};
    std::atomic<int> listed{0};
    std::atomic<qint64> listedAt[kHalvexes] = {};
    QAbstractEventDispatcher* server = nullptr;
    QString program, folder, settings, password;
    QStringList lines; // each process's argument line

protected:
    void run() override {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < kHalvexes; ++i) {
            const QString home = QDir(folder).filePath(QStringLiteral("halvex%1").arg(i));
            QDir().mkpath(home);
            QFile conf(QDir(home).filePath(kInstallSettingsFile));
            if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
                conf.write(settings.toUtf8());
            conf.close();
            processes.push_back(std::make_unique<QProcess>());
            QProcess* p = processes.back().get();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("ORVESSA_HOME"), home);
            env.insert(QStringLiteral("TMPDIR"), home);
            env.insert(QString::fromLatin1(kSidePasswordVariable), password);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->setStandardErrorFile(QDir(home).filePath(QStringLiteral("stderr.txt")));
            QObject::connect(p, &QProcess::readyReadStandardOutput, p, [this, p, i] {
                while (p->canReadLine()) {
                    const QByteArray line = p->readLine().trimmed();
                    if (line.startsWith("listed ")) {
                        listedAt[i] = line.mid(7).toLongLong();
                        if (++listed >= wanted.load())
                            server->wakeUp();
                        continue;
                    }
                    if (!line.startsWith("popup "))
                        continue;
                    popupAt[i] = line.mid(6).toLongLong();
                    if (++popups >= wanted.load())
                        server->wakeUp();
                }
            });
            QObject::connect(p, &QProcess::finished, p, [this] { ++ended; });
            p->start(program, {lines.value(i)});
        }
        exec();
        for (auto& p : processes) {
            p->disconnect();
            p->terminate();
        }
        for (auto& p : processes)
            if (!p->waitForFinished(5000))
                p->kill();
    }
};

std::unique_ptr<HalvexThread> gHalvexes;
QTemporaryDir* gHalvexHome = nullptr;
QVariantList gOldAddress; // the settings row's MorrabIP and MorrabPort before the run

// The device on a socat pair of pseudo-terminals: the reader opens the near end as COM1, the
// benchmark writes the device's frames into the far end.
class DevicePair {
public:
    ~DevicePair() { stop(); }

    bool start() {
        if (!m_dir.isValid())
            return false;
        m_near = m_dir.filePath(QStringLiteral("com1-near"));
        const QString far = m_dir.filePath(QStringLiteral("com1-far"));
        m_socat.setProgram(QStringLiteral("socat"));
        m_socat.setArguments(
            {QStringLiteral("pty,raw,echo=0,link=") + m_near, QStringLiteral("pty,raw,echo=0,link=") + far});
        m_socat.start();
        if (!m_socat.waitForStarted(10000))
            return false;
        const QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(m_near) || !QFileInfo::exists(far)) {
            if (deadline.hasExpired() || m_socat.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(10);
        }
        m_far.setPortName(far);
        return m_far.open(QIODevice::ReadWrite);
    }
    void stop() {
        m_far.close();
        if (m_socat.state() == QProcess::NotRunning)
            return;
        m_socat.terminate();
        if (!m_socat.waitForFinished(5000))
            m_socat.kill();
        m_socat.waitForFinished(5000);
    }
    const QString& nearEnd() const { return m_near; }
    // Bytes into the far end, as the device sends them.
    bool send(const QByteArray& bytes) { return m_far.write(bytes) == bytes.size() && m_far.flush(); }

private:
    QTemporaryDir m_dir;
    QString m_near;
    QProcess m_socat;
    QSerialPort m_far;
};

std::unique_ptr<DevicePair> gPair;
std::unique_ptr<CidDevice> gDevice;
qint64 gSinkEnteredNs = 0;

// A frame as the device writes it: 0x02, the line's digit, a blank, the number padded with blanks to
// 18 characters, 0x03.
QByteArray deviceFrame(qint16 line, const QString& number) {
    QByteArray f;
    f += '\x02';
    f += char('0' + line);
    f += ' ';
    f += number.toLatin1().leftJustified(18, ' ');
    f += '\x03';
    return f;
}

// The numbers of the calls: a customer's mobile number, a registered number, one nobody has.
QStringList gCustomerNumbers;
QString numberOf(int kind, int n) {
    if (kind == 0)
        return gCustomerNumbers.value(n % int(gCustomerNumbers.size()));
    if (kind == 1)
        return BenchNotCustomNumber((n * 97) % kBenchNotCustomRows);
    return QStringLiteral("0109%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Runs the server's event loop until every desk has read `count` notices in all; false when they
// have not within 5 s. The tick wakes the loop now and then to look at the deadline.
bool noticesRead(int count) {
    const QDeadlineTimer deadline(5000);
    QTimer tick;
    tick.start(100);
    gDesks->wanted = count;
    while (gDesks->notices.load() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// As noticesRead, for the Halvex processes' popups and then their lists' reads.
bool popupsShown(int count, int listed) {
    const QDeadlineTimer deadline(10000);
    QTimer tick;
    tick.start(100);
    gHalvexes->wanted = count;
    while (gHalvexes->popups.load() < count || gHalvexes->listed.load() < listed) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

int identifiedSlots() {
    int n = 0;
    for (int i = 1; i < gServer->slotCount(); ++i)
        n += gServer->slotIdentified(i) ? 1 : 0;
    return n;
}

// The Halvex processes on the bench's shop, the server's address published for them as Morrab
// publishes it, until every one of them is identified beside the raw desks.
bool startHalvexes() {
    RawConnection raw(QStringLiteral("bench_halvex"), gDb);
    const QList<QVariantList> old = raw.rows(QStringLiteral("SELECT MorrabIP, MorrabPort FROM Setup LIMIT 1"));
    if (old.isEmpty()) {
        std::fprintf(stderr, "bench_callerid: the shop has no settings row to publish the server in\n");
        return false;
    }
    gOldAddress = old.first();
    raw.run(QStringLiteral("UPDATE Setup SET MorrabIP = '127.0.0.1', MorrabPort = ?"), {int(gServer->port())});
    gHalvexHome = new QTemporaryDir;
    gHalvexes = std::make_unique<HalvexThread>();
    gHalvexes->server = QAbstractEventDispatcher::instance();
    gHalvexes->program = QStringLiteral(ORV_HALVEX);
    gHalvexes->folder = gHalvexHome->path();
    gHalvexes->password = gDBPass;
    gHalvexes->settings = QStringLiteral("[Install]\nDBSERVER=%1\nDBPORT=%2\nDBNAME=%3\nDBUSER=%4\nSECRETKEY=%5\n")
                              .arg(gDBServer, gDBPort, gDb, gDBUser, gInstall.secretKey);
    for (int i = 0; i < kHalvexes; ++i) {
        SideLogin login{gDb, gDBServer, gDBPort, gDBUser, gDBPass, 300 + i, QStringLiteral("상담%1").arg(i),
                        QString(), 0};
        gHalvexes->lines << CIDArgs(login).value_or(QString());
    }
    gHalvexes->start();
    const QDeadlineTimer deadline(120000);
    while (identifiedSlots() < kDesks + kHalvexes) {
        if (deadline.hasExpired() || gHalvexes->ended.load() > 0) {
            std::fprintf(stderr, "bench_callerid: %d of %d Halvex processes identified, %d ended\n",
                         identifiedSlots() - kDesks, kHalvexes, gHalvexes->ended.load());
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

bool openDevice() {
    gPair = std::make_unique<DevicePair>();
    if (!gPair->start()) {
        std::fprintf(stderr, "bench_callerid: socat made no pair of pseudo-terminals\n");
        return false;
    }
    gInstall.cidCom[0] = gPair->nearEnd();
    gDevice = std::make_unique<CidDevice>([](const QString& message, CidEventPicture picture) {
        if (picture == CidEventPicture::Failure)
            std::fprintf(stderr, "bench_callerid: the device reader: %s\n", qPrintable(message));
    });
    // The server's call sink, stamped as a frame reaches it: the pair's and the reader's share.
    gDevice->setCallSink([sink = gServer->callSink()](qint16 line, const QString& number) {
        gSinkEnteredNs = nowNs();
        sink(line, number);
    });
    if (!gDevice->OpenSerialPort(1))
        return false;
    // One call through the pair before the measured ones, so that a pair that carries nothing
    // fails here rather than in the middle of a row.
    const int before = gDesks->notices.load();
    if (!gPair->send(deviceFrame(1, numberOf(2, 0))) || !noticesRead(before + kDesks)) {
        std::fprintf(stderr, "bench_callerid: a frame written into the pair reached no desk\n");
        return false;
    }
    return true;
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
    gWindow = std::make_unique<frmMorrab>();
    gWindow->resize(520, 560);
    gWindow->show();
    gServer = std::make_unique<CidCallServer>(gWindow->EventWriter(), 8);
    if (!gServer->StartListening(0))
        return false;
    gDesks = std::make_unique<DeskThread>();
    gDesks->server = QAbstractEventDispatcher::instance();
    gDesks->port = gServer->port();
    gDesks->start();
    while (identifiedSlots() < kDesks)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    RawConnection raw(QStringLiteral("bench_numbers"), gDb);
    for (const QVariantList& r : raw.rows(QStringLiteral(
             "SELECT HPhoneNo FROM Customer WHERE CustCd % 4999 = 1 ORDER BY CustCd LIMIT 200")))
        gCustomerNumbers << r.value(0).toString().remove(QLatin1Char('-'));
    // The Halvex processes start with their benchmark, so that the day's calls go to 50 desks.
    return !gCustomerNumbers.isEmpty() && openDevice();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The figures of the last run of each benchmark, for the summary at the end.
struct CallFigures {
    double median = -1, p95 = -1;
    // From the write into the pair until the reader handed the frame to the sink.
    double pairMedian = -1, pairP95 = -1;
    // Until the first desk had read the notice.
    double firstMedian = -1, firstP95 = -1;
};
CallFigures gDeviceCalls, gSinkCalls;
double gLookUpMs[3] = {-1, -1, -1};
double gRawLookUpMs[3] = {-1, -1, -1};

// The calls of one row: `enter` puts each call in, and its manual time is the span from just before
// that until the last of the 50 desks has read the notice.
template <class Enter>
void callsToNotices(benchmark::State& state, CallFigures* figures, bool throughPair, Enter enter) {
    std::vector<double> spans, pairSpans, firstSpans;
    int n = 0;
    for (auto _ : state) {
        const int before = gDesks->notices.load();
        const qint16 line = qint16(1 + n % 4);
        const QString number = numberOf(n % 3, n);
        gSinkEnteredNs = 0;
        gDesks->firstNoticeNs = 0;
        const qint64 start = nowNs();
        if (!enter(line, number)) {
            state.SkipWithError("the frame was not written into the pair");
            break;
        }
        if (!noticesRead(before + kDesks)) {
            state.SkipWithError("not every desk read the notice within 5 s");
            break;
        }
        const double ms = double(gDesks->lastNoticeNs.load() - start) / 1e6;
        spans.push_back(ms);
        firstSpans.push_back(double(gDesks->firstNoticeNs.load() - start) / 1e6);
        if (throughPair)
            pairSpans.push_back(double(gSinkEnteredNs - start) / 1e6);
        state.SetIterationTime(ms / 1e3);
        ++n;
    }
    figures->median = percentile(spans, 0.5);
    figures->p95 = percentile(spans, 0.95);
    state.counters["median_ms"] = figures->median;
    state.counters["p95_ms"] = figures->p95;
    state.counters["desks"] = kDesks;
    figures->firstMedian = percentile(firstSpans, 0.5);
    figures->firstP95 = percentile(firstSpans, 0.95);
    state.counters["first_median_ms"] = figures->firstMedian;
    state.counters["first_p95_ms"] = figures->firstP95;
    if (throughPair) {
        figures->pairMedian = percentile(pairSpans, 0.5);
        figures->pairP95 = percentile(pairSpans, 0.95);
        state.counters["pair_median_ms"] = figures->pairMedian;
        state.counters["pair_p95_ms"] = figures->pairP95;
    }
}

// A frame written into the far end of the device's pair: the pty, the reader and the sink.
void BM_DeviceToNotices(benchmark::State& state) {
    QByteArray frame;
    callsToNotices(state, &gDeviceCalls, true, [&frame](qint16 line, const QString& number) {
        frame = deviceFrame(line, number);
        return gPair->send(frame);
    });
}

// The same calls handed straight to the sink the reader hands its frames to.
void BM_SinkToNotices(benchmark::State& state) {
    const CidCallSink sink = gServer->callSink();
    callsToNotices(state, &gSinkCalls, false, [&sink](qint16 line, const QString& number) {
        sink(line, number);
        return true;
    });
}

// Each Halvex's popup and each raw desk's notice, from the frame's end byte in the pair, per call.
struct PopupFigures {
    double median = -1, p95 = -1, slowest = -1;
    int slowestClient = -1;
    double slowestClientP95 = -1;
    double rawMedian = -1, rawP95 = -1, rawSlowest = -1;
    double listMedian = -1, listP95 = -1;
    int dayCalls = -1; // the calls of the day in the log when the run began
};
// With the day's log small, and with the day's 5,000 calls in it.
PopupFigures gPopups[2];

int callsToday() {
    RawConnection raw(QStringLiteral("bench_today"), gDb);
    return raw.rows(QStringLiteral("SELECT count(*) FROM CIDLog WHERE rDate = ?"),
                    {OfficeToday().toString(QStringLiteral("yyyyMMdd"))})
        .value(0)
        .value(0)
        .toInt();
}

void BM_DeviceToHalvexPopups(benchmark::State& state) {
    PopupFigures& fig = gPopups[state.range(0)];
    if (state.range(0) == 0) {
        // The small day: the log of the day brought to 100 calls, as the server stores them.
        RawConnection raw(QStringLiteral("bench_small_day"), gDb);
        const QString today = OfficeToday().toString(QStringLiteral("yyyyMMdd"));
        for (int n = callsToday(); n < 100; ++n)
            raw.run(QStringLiteral("SELECT sI_CID('9', ?, '0800', ?, '0', '0', NULL, NULL, NULL, NULL, ?)"),
                    {today, numberOf(2, 900000 + n), QUuid::createUuid().toString(QUuid::WithoutBraces)});
    }
    fig.dayCalls = callsToday();
    if (!gHalvexes && !startHalvexes()) {
        state.SkipWithError("the Halvex processes were not all identified");
        return;
    }
    std::vector<double> all, raw, lists;
    std::vector<std::vector<double>> perClient(kHalvexes);
    int n = 0;
    for (auto _ : state) {
        const int notices = gDesks->notices.load();
        const int popups = gHalvexes->popups.load();
        const int listed = gHalvexes->listed.load();
        const qint16 line = qint16(1 + n % 4);
        if (!gPair->send(deviceFrame(line, numberOf(n % 3, n)))) {
            state.SkipWithError("the frame was not written into the pair");
            break;
        }
        const qint64 end = nowNs();
        if (!noticesRead(notices + kDesks) || !popupsShown(popups + kHalvexes, listed + kHalvexes)) {
            state.SkipWithError("not every desk read the notice or not every Halvex showed its popup in time");
            break;
        }
        double last = 0;
        for (int i = 0; i < kHalvexes; ++i) {
            const double ms = double(gHalvexes->popupAt[i].load() - end) / 1e6;
            all.push_back(ms);
            perClient[size_t(i)].push_back(ms);
            last = std::max(last, ms);
        }
        for (int i = 0; i < kDesks; ++i)
            raw.push_back(double(gDesks->noticeAt[i].load() - end) / 1e6);
        for (int i = 0; i < kHalvexes; ++i)
            lists.push_back(double(gHalvexes->listedAt[i].load() - end) / 1e6);
        state.SetIterationTime(last / 1e3);
        ++n;
    }
    fig.median = percentile(all, 0.5);
    fig.p95 = percentile(all, 0.95);
    fig.slowest = all.empty() ? -1 : *std::max_element(all.begin(), all.end());
    for (int i = 0; i < kHalvexes; ++i) {
        const double p = percentile(perClient[size_t(i)], 0.95);
        if (p > fig.slowestClientP95) {
            fig.slowestClientP95 = p;
            fig.slowestClient = i;
        }
    }
    fig.rawMedian = percentile(raw, 0.5);
    fig.rawP95 = percentile(raw, 0.95);
    fig.rawSlowest = raw.empty() ? -1 : *std::max_element(raw.begin(), raw.end());
    fig.listMedian = percentile(lists, 0.5);
    fig.listP95 = percentile(lists, 0.95);
    state.counters["day_calls"] = fig.dayCalls;
    state.counters["median_ms"] = fig.median;
    state.counters["p95_ms"] = fig.p95;
    state.counters["list_p95_ms"] = fig.listP95;
    state.counters["slowest_client_p95_ms"] = fig.slowestClientP95;
    state.counters["raw_median_ms"] = fig.rawMedian;
    state.counters["raw_p95_ms"] = fig.rawP95;
    state.counters["clients"] = kHalvexes;
}

// The server's resident memory, in KiB.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The raw look-up-and-store statement that StoreCall sends, for a number nobody has, 100 times.
double rawStoreP95(int from) {
    RawConnection raw(QStringLiteral("bench_store"), gDb);
    std::vector<double> spans;
    for (int i = 0; i < 100; ++i) {
        const QString number = numberOf(i % 3, from + i);
        const qint64 start = nowNs();
        raw.run(StoreCallSql(), {number, number, QStringLiteral("9"), QStringLiteral("20260305"),
                                 QStringLiteral("1200"), CallTelText(number), NullInt(),
                                 QUuid::createUuid().toString(QUuid::WithoutBraces)});
        spans.push_back(double(nowNs() - start) / 1e6);
    }
    return percentile(spans, 0.95);
}

constexpr int kDayCalls = 5000;
struct DayFigures {
    double firstP95 = -1, lastP95 = -1, firstMedian = -1, lastMedian = -1;
    double rawFirstP95 = -1, rawLastP95 = -1;
    long kibAfter100 = -1, kibAfterAll = -1;
    int lines = 0, shown = 0;
};
DayFigures gDay;

// A working day: 5,000 calls written into the device's pair, each until every desk has read its
// notice, with the window's event list taking every line; calls 1-100 against 4,901-5,000, and the
// server's memory after 100 calls against after 5,000, beside the raw statement at each end.
void BM_DayOfCalls(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_day"), gDb);
    const QVariant lastBefore = raw.rows(QStringLiteral("SELECT coalesce(max(CidSeq), 0) FROM CIDLog")).value(0).value(0);
    for (auto _ : state) {
        gDay.rawFirstP95 = rawStoreP95(0);
        std::vector<double> spans;
        spans.reserve(kDayCalls);
        const qint64 dayStart = nowNs();
        for (int n = 0; n < kDayCalls; ++n) {
            const int before = gDesks->notices.load();
            const qint64 start = nowNs();
            if (!gPair->send(deviceFrame(qint16(1 + n % 4), numberOf(n % 3, n)))) {
                state.SkipWithError("the frame was not written into the pair");
                return;
            }
            if (!noticesRead(before + kDesks)) {
                state.SkipWithError("not every desk read the notice within 5 s");
                return;
            }
            spans.push_back(double(gDesks->lastNoticeNs.load() - start) / 1e6);
            if (n + 1 == 100)
                gDay.kibAfter100 = residentKiB();
        }
        // The lines of the last call come with the loop's last turn.
        QCoreApplication::processEvents();
        gDay.kibAfterAll = residentKiB();
        state.SetIterationTime(double(nowNs() - dayStart) / 1e9);
        const std::vector<double> first(spans.begin(), spans.begin() + 100), last(spans.end() - 100, spans.end());
        gDay.firstP95 = percentile(first, 0.95);
        gDay.lastP95 = percentile(last, 0.95);
        gDay.firstMedian = percentile(first, 0.5);
        gDay.lastMedian = percentile(last, 0.5);
        gDay.rawLastP95 = rawStoreP95(kDayCalls);
        gDay.lines = gWindow->events().size();
        gDay.shown = gWindow->eventModel()->rowCount();
    }
    // The day's calls stay: the Halvex popups after this are measured with the day as it ends.
    Q_UNUSED(lastBefore)
    state.counters["p95_calls_1_100_ms"] = gDay.firstP95;
    state.counters["p95_calls_4901_5000_ms"] = gDay.lastP95;
    state.counters["rss_after_100_kib"] = double(gDay.kibAfter100);
    state.counters["rss_after_5000_kib"] = double(gDay.kibAfterAll);
    state.counters["raw_store_p95_ms"] = gDay.rawFirstP95;
    state.counters["event_lines"] = gDay.lines;
}

const char* kindLabel(int kind) {
    return kind == 0 ? "customer" : kind == 1 ? "registered number" : "nobody";
}
const char* callerLabel(int kind) {
    return kind == 0 ? "a customer" : kind == 1 ? "a registered number" : "nobody";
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
    const qint64 start = nowNs();
    for (auto _ : state)
        name = LookUpCaller(numberOf(kind, n++)).name;
    gLookUpMs[kind] = double(nowNs() - start) / 1e6 / double(std::max<int64_t>(1, state.iterations()));
    CidCloseDB();
    state.SetLabel(kindLabel(kind));
}

// The same statements raw: the customers' look-up, and the registered numbers' where it finds none.
void BM_RawLookUp(benchmark::State& state) {
    const int kind = int(state.range(0));
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    const qint64 start = nowNs();
    for (auto _ : state) {
        const QString number = numberOf(kind, n++);
        if (raw.run(CustomerLookUpSql(), {number, NullText()}) == 0)
            raw.run(NotCustomLookUpSql(), {number, NullText(), NullInt()});
    }
    gRawLookUpMs[kind] = double(nowNs() - start) / 1e6 / double(std::max<int64_t>(1, state.iterations()));
    state.SetLabel(kindLabel(kind));
}

void printSummary() {
    std::printf("\nA day of %d calls written into the device pair, 50 desks on the clients' link, the window's event "
                "list taking every line (%d lines, %d shown):\n",
                kDayCalls, gDay.lines, gDay.shown);
    std::printf("  calls 1-100: median %.2f ms, 95th percentile %.2f ms (target <= 50 ms); calls 4,901-5,000: median "
                "%.2f ms, 95th percentile %.2f ms (target within 10%%)\n",
                gDay.firstMedian, gDay.firstP95, gDay.lastMedian, gDay.lastP95);
    std::printf("  server memory after 100 calls %.1f MiB, after 5,000 %.1f MiB: %.1f MiB more (target <= 20 MiB)\n",
                double(gDay.kibAfter100) / 1024, double(gDay.kibAfterAll) / 1024,
                double(gDay.kibAfterAll - gDay.kibAfter100) / 1024);
    std::printf("  the raw look-up-and-store statement: 95th percentile %.3f ms before the day, %.3f ms after\n",
                gDay.rawFirstP95, gDay.rawLastP95);
    std::printf("\n%d calls each (customers, registered numbers and unknown numbers in turn), 50 desks:\n",
                kCalls);
    const double raw = gRawLookUpMs[0];
    std::printf("  frame written into the device pair -> every desk's notice: median %.2f ms, "
                "95th percentile %.2f ms (target <= 20 ms); raw customer look-up %.2f ms\n",
                gDeviceCalls.median, gDeviceCalls.p95, raw);
    std::printf("    of which the pair and the reader until the sink: median %.2f ms, 95th percentile %.2f ms\n",
                gDeviceCalls.pairMedian, gDeviceCalls.pairP95);
    std::printf("    until the first desk's notice: median %.2f ms, 95th percentile %.2f ms\n",
                gDeviceCalls.firstMedian, gDeviceCalls.firstP95);
    std::printf("  frame handed to the sink -> every desk's notice:           median %.2f ms, "
                "95th percentile %.2f ms; raw customer look-up %.2f ms\n",
                gSinkCalls.median, gSinkCalls.p95, raw);
    std::printf("    until the first desk's notice: median %.2f ms, 95th percentile %.2f ms\n", gSinkCalls.firstMedian,
                gSinkCalls.firstP95);
    for (int kind = 0; kind < 3; ++kind)
        std::printf("  look-up of %s: %.3f ms; its statements raw %.3f ms\n", callerLabel(kind), gLookUpMs[kind],
                    gRawLookUpMs[kind]);
    for (const PopupFigures& fig : gPopups) {
        std::printf("  with %d calls in the day: frame's end byte in the pair -> each of %d Halvex popups (offscreen "
                    "processes): median %.2f ms, 95th percentile %.2f ms (target <= 50 ms), slowest popup %.2f ms; "
                    "slowest client #%d at %.2f ms (its 95th percentile)\n",
                    fig.dayCalls, kHalvexes, fig.median, fig.p95, fig.slowest, fig.slowestClient, fig.slowestClientP95);
        std::printf("    -> each Halvex's list read with the call: median %.2f ms, 95th percentile %.2f ms\n",
                    fig.listMedian, fig.listP95);
        std::printf("    the same frames -> each of %d raw desks' notice: median %.2f ms, 95th percentile %.2f ms, "
                    "slowest %.2f ms\n",
                    kDesks, fig.rawMedian, fig.rawP95, fig.rawSlowest);
    }
    if (gPopups[0].p95 > 0 && gPopups[1].p95 > 0)
        std::printf("  popups' 95th percentile at the day's end against its start: %+.1f%% (target within 10%%)\n",
                    (gPopups[1].p95 / gPopups[0].p95 - 1) * 100);
}

// The popups first with a small day, then the day of 5,000 calls, kept, then the popups again.
BENCHMARK(BM_DeviceToHalvexPopups)->Arg(0)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayOfCalls)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DeviceToNotices)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SinkToNotices)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceToHalvexPopups)->Arg(1)->UseManualTime()->Iterations(kCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUp)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLookUp)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The device, its pair (socat ends with it), the desks and the server, and the run's own rows.
void tearDown() {
    if (gHalvexes) {
        gHalvexes->quit();
        gHalvexes->wait();
        gHalvexes.reset();
    }
    delete gHalvexHome;
    gHalvexHome = nullptr;
    if (gOldAddress.size() == 2) {
        RawConnection raw(QStringLiteral("bench_halvex"), gDb);
        raw.run(QStringLiteral("UPDATE Setup SET MorrabIP = ?, MorrabPort = ?"), gOldAddress);
    }
    gDevice.reset();
    gPair.reset();
    if (gDesks) {
        gDesks->quit();
        gDesks->wait();
        gDesks.reset();
    }
    gServer.reset();
    gWindow.reset();
    CidCloseDB();
    ReleaseKeptDB();
    ClearCidRows(gDb);
}

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_callerid";
    program.widgets = true;
    program.seed = []() -> QString {
        gDb = BenchShop(BenchShopSize(), &gMade);
        if (gDb.isEmpty() || !AddCidRows(gDb))
            return QString();
        return gMade + QStringLiteral(", %1 registered non-customer numbers").arg(kBenchNotCustomRows);
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        if (!startServer()) {
            std::fprintf(stderr, "bench_callerid: the server, its desks or the device did not start\n");
            tearDown();
            std::exit(1);
        }
        std::printf("the device reader has %s open as COM1 (socat's near end)\n",
                    qPrintable(gDevice->openDevice()));
    };
    program.finish = [] {
        printSummary();
        tearDown();
    };
    return RunBenchProgram(argc, argv, program);
}
