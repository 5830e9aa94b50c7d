// The SMS sender's group send at size: a hand-off file of 100,000 records (written by Orvessa's
// hand-off writer) from the main window's first activation to the group-send page filled, beside
// the same file decoded without a grid; and a group send of 10,000 recipients through the
// bulk-send window to a copy of the central SMS stand-in, beside the same 10,000 queue calls run
// raw on one kept connection with one prepared statement. Each prints the process's peak memory.
// Targets: the page within 2 s; the send within 10 s and within 1.3 times the raw calls.
//   bench_smssend --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"

#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "comms/SmsData.h"
#include "core/grid/SpreadModel.h"
#include "sms/central/BulkSend.h"
#include "sms/SmsRunState.h"
#include "sms/central/ui/GroupSendPage.h"
#include "sms/ui/MakeSMSTransport.h"
#include "sms/central/ui/PellumEdition.h"
#include "sms/central/ui/PellumTransport.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kHandOffRecords = 100000;
constexpr int kSendRecipients = 10000;
const QString kShopKey = QStringLiteral("2148612341");

QString gShopDb, gSmsDb;
QTemporaryDir& home() {
    static QTemporaryDir dir;
    return dir;
}

QString number(int i) {
    return QStringLiteral("010-%1-%2").arg(1000 + i / 10000, 4, 10, QLatin1Char('0')).arg(i % 10000, 4, 10, QLatin1Char('0'));
}

// The central stand-in copied, an account that never runs dry, and the hand-off file.
QString seed() {
    qputenv("ORVESSA_HOME", home().path().toUtf8());
    gShopDb = CopyShopTemplate(QStringLiteral("smssend"));
    if (gShopDb.isEmpty())
        return {};
    gSmsDb = QStringLiteral("orv_bench_sms_%1").arg(QCoreApplication::applicationPid());
    if (!AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE orv_tpl_sms").arg(gSmsDb)))
        return {};
    DropAtEnd(gSmsDb);
    // Every queue call commits on its own, as on the central server: each waits for its flush there
    // (the bench's server keeps the server's own commit), on both sides alike.
    if (!AdminSql(QStringLiteral("postgres"),
                  QStringLiteral("ALTER DATABASE %1 SET synchronous_commit = on").arg(gSmsDb)))
        return {};
    if (!AdminSqlEach(gSmsDb, {QStringLiteral("INSERT INTO SMSSetup (OrgCode, CustNm, TelNo, FaxNo) VALUES ('%1', "
                                              "'오르베사렌트카', '02-555-1234', '02-555-1235')")
                                   .arg(kShopKey),
                               QStringLiteral("INSERT INTO SMSAccount (OrgCode, RepreNm, SUnit, UseCnt) VALUES ('%1', "
                                              "'김대표', 20, 100000000)")
                                   .arg(kShopKey)}))
        return {};
    SmsDataWriter writer;
    if (!writer.begin())
        return {};
    for (int i = 0; i < kHandOffRecords; ++i) {
        // One in fifty a land line, passed over by the reader.
        const QString phone = i % 50 == 49 ? QStringLiteral("02-123-4567") : number(i);
        if (!writer.add({QString::number(i + 1), QStringLiteral("고객%1").arg(i + 1), phone}))
            return {};
    }
    if (!writer.finish())
        return {};
    return QStringLiteral("copied the central SMS stand-in and wrote SMSData of %L1 records").arg(kHandOffRecords);
}

void ready() {
    gInstall.sms = {gServer.host, gServer.port, gSmsDb, gServer.user, gServer.password};
    gOwnRegNo = QStringLiteral("214-86-12341");
    SetMsgBoxHandler([](const MsgRequest&) { return MsgAnswer::Ok; });
    GetSMSStatus();
}

std::unique_ptr<frmSMSMain> loadedWindow() {
    auto w = std::make_unique<frmSMSMain>(std::make_unique<PellumEdition>());
    w->Form_Load();
    return w;
}

void BM_HandOffToGroupPage(benchmark::State& state) {
    ResetPeakMiB();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<frmSMSMain> w = loadedWindow();
        w->show();
        state.ResumeTiming();
        w->Form_Activate();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (w->shownPosition() != 5)
            state.SkipWithError("the group-send page is not shown");
        rows = PellumEdition::of(*w).groupPage()->grid()->sheet()->maxRows();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = double(rows);
    state.counters["peakMiB"] = PeakMiB();
}
BENCHMARK(BM_HandOffToGroupPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HandOffDecodedAlone(benchmark::State& state) {
    ResetPeakMiB();
    int mobiles = 0;
    for (auto _ : state) {
        SmsDataReader reader;
        if (!reader.open()) {
            state.SkipWithError("no SMSData");
            return;
        }
        SmsDataFields f;
        mobiles = 0;
        while (reader.next(&f))
            mobiles += f.decoded && IsSmsMobile(f.hPhoneNo(), SmsPage::Group);
    }
    state.counters["mobiles"] = double(mobiles);
    state.counters["peakMiB"] = PeakMiB();
}
BENCHMARK(BM_HandOffDecodedAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GroupSend(benchmark::State& state) {
    std::unique_ptr<frmSMSMain> w = loadedWindow();
    w->show();
    // The first activation loads the hand-off; the page then holds the 10,000 recipients instead.
    w->Form_Activate();
    QCoreApplication::processEvents();
    GroupSendPage* page = PellumEdition::of(*w).groupPage();
    SpreadModel* s = page->grid()->sheet();
    s->setMaxRows(kSendRecipients);
    for (int r = 1; r <= kSendRecipients; ++r) {
        s->setText(kGroupTick, r, QStringLiteral("1"));
        s->setText(kGroupName, r, QStringLiteral("고객%1").arg(r));
        s->setText(kGroupPhone, r, number(r));
    }
    page->message()->setPlainText(QStringLiteral("[받는사람]님, [회신명칭]입니다. 예약을 확인하여 주십시오."));
    PellumEdition::SetBulkSendOpener(OpenPellumTransport);
    const DialogRunner old = SetDialogRunner([](QDialog& d) {
        auto* t = qobject_cast<MakeSMSTransport*>(&d);
        if (!t)
            return int(QDialog::Rejected);
        t->show();
        t->Form_Activate();
        t->BtnSendS_Click(0);
        return t->result();
    });
    QPushButton* send = page->findChild<QPushButton*>(QStringLiteral("BtnGroupSend_0"));
    RawConnection count(QStringLiteral("count_sms"), gSmsDb);
    const QString messages = QStringLiteral("SELECT count(*) FROM SMSMsg");
    ResetPeakMiB();
    int queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each send is of the whole list again: what the last one marked as gone starts over and
        // every row is ticked again, as a clerk answering "send all again" would have it.
        HandOffRunState().reset();
        for (int r = 1; r <= kSendRecipients; ++r)
            s->setText(kGroupTick, r, QStringLiteral("1"));
        const int before = count.rows(messages).value(0).value(0).toInt();
        state.ResumeTiming();
        send->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        queued = count.rows(messages).value(0).value(0).toInt() - before;
        state.ResumeTiming();
    }
    SetDialogRunner(old);
    if (queued != kSendRecipients)
        state.SkipWithError(QStringLiteral("%1 of %2 queued").arg(queued).arg(kSendRecipients).toUtf8().constData());
    state.counters["queued"] = double(queued);
    state.counters["peakMiB"] = PeakMiB();
}
BENCHMARK(BM_GroupSend)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QueueCallsRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("raw_sms"), gSmsDb);
    QSqlQuery q(raw.db());
    q.prepare(QStringLiteral("SELECT sI_SMS(?, ?, ?, ?, CAST(? AS timestamp), ?, ?, ?)"));
    ResetPeakMiB();
    for (auto _ : state) {
        for (int r = 1; r <= kSendRecipients; ++r) {
            q.bindValue(0, kShopKey);
            q.bindValue(1, number(r));
            q.bindValue(2, QStringLiteral("02-555-1234"));
            q.bindValue(3, QStringLiteral("고객%1님, 오르베사렌트카입니다. 예약을 확인하여 주십시오.").arg(r));
            q.bindValue(4, QVariant(QMetaType::fromType<QString>()));
            q.bindValue(5, QStringLiteral("고객%1").arg(r));
            q.bindValue(6, QVariant(QMetaType::fromType<QString>()));
            q.bindValue(7, QStringLiteral("20"));
            if (!q.exec()) {
                state.SkipWithError(q.lastError().text().toUtf8().constData());
                return;
            }
            q.finish();
        }
    }
    state.counters["queued"] = double(kSendRecipients);
    state.counters["peakMiB"] = PeakMiB();
}
BENCHMARK(BM_QueueCallsRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_smssend";
    program.widgets = true;
    program.seed = seed;
    program.sessionDb = [] { return gShopDb; };
    program.ready = ready;
    return RunBenchProgram(argc, argv, program);
}
