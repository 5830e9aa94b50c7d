// The SMS sender's Excel import at the size its dialog promises: 66,000 recipients (an .xlsx; an
// .xls holds 65,536 rows at most, so its file has that many), from "찾기" to the send page filled
// and the completion message, beside ReadFirstSheet of the same file alone. Each prints its time
// and the process's peak memory. The workbooks are made once per run: the .xlsx with libxlsxwriter,
// the .xls by LibreOffice from it. Target: the import within 5 s.
#include "BenchProgram.h"

#include "core/app/MsgBox.h"
#include "core/grid/SpreadModel.h"
#include "core/files/WorkbookReader.h"
#include "sms/ui/MakeSMSExcel.h"
#include "sms/ui/RecipientGrid.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kXlsxRows = 66000;
constexpr int kXlsRows = 65536;

// Created on the first call and removed with its contents when the program exits, so both
// workbooks stay in place for every benchmark that reads them.
QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// Names and mobile numbers, one in fifty without a mobile number (dropped and counted).
bool writeRecipients(const QString& path, int rows) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(book, "수신자");
    const char* surnames[] = {"김", "이", "박", "최", "정", "강", "조", "윤"};
    for (int r = 0; r < rows; ++r) {
        const QByteArray name = QByteArray(surnames[r % 8]) + "고객" + QByteArray::number(r + 1);
        // Splitting r keeps the mobile numbers distinct: r = 0 gives 010-1000-0000 and r = 65999
        // gives 010-1006-5999. Row 49 is the first land line, 02-123-1049. Of 66,000 rows 1,320
        // are land lines, leaving 64,680 mobiles; of 65,536 rows 64,226 are mobiles.
        const QByteArray phone = r % 50 == 49 ? QByteArray("02-123-") + QByteArray::number(1000 + r % 9000)
                                              : QStringLiteral("010-%1-%2")
                                                    .arg(1000 + r / 10000, 4, 10, QLatin1Char('0'))
                                                    .arg(r % 10000, 4, 10, QLatin1Char('0'))
                                                    .toLatin1();
        worksheet_write_string(ws, lxw_row_t(r), 0, name.constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 1, phone.constData(), nullptr);
    }
    // libxlsxwriter assembles the file only on closing, so this result tells whether a workbook
    // was really written. The call also frees the book.
    return workbook_close(book) == LXW_NO_ERROR;
}

QString xlsxFile() {
    // The static runs its initializer once. A failure is kept as an empty path, so later callers
    // skip at once instead of trying again.
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("recipients.xlsx"));
        return writeRecipients(p, kXlsxRows) ? p : QString();
    }();
    return path;
}

QString xlsFile() {
    static const QString path = [] {
        // A source of its own, because the other workbook has more rows than an .xls can hold. Its
        // base name also decides the name of the converted file looked for below.
        const QString source = scratch().filePath(QStringLiteral("recipients-xls.xlsx"));
        if (!writeRecipients(source, kXlsRows))
            return QString();
        // A throwaway profile keeps this soffice apart from one already running under the user's
        // own profile. Declared before the process, it is removed only after the process object is
        // gone.
        QTemporaryDir profile;
        QProcess soffice;
        soffice.start(QStringLiteral("soffice"),
                      {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
                       QStringLiteral("--outdir"), scratch().path(), source});
        if (!soffice.waitForStarted(30000) || !soffice.waitForFinished(600000))
            return QString();
        const QString xls = scratch().filePath(QStringLiteral("recipients-xls.xls"));
        return QFile::exists(xls) ? xls : QString();
    }();
    return path;
}

// Argument 0 picks the .xlsx, any other the .xls. Both benchmarks call this before their loops, so
// making a workbook is never part of the measured time.
QString fileOf(const benchmark::State& state) {
    return state.range(0) == 0 ? xlsxFile() : xlsFile();
}

void BM_ReadFirstSheet(benchmark::State& state) {
    const QString file = fileOf(state);
    if (file.isEmpty()) {
        state.SkipWithError("the workbook could not be made (libxlsxwriter, soffice)");
        return;
    }
    // Reset only once the workbook exists, so that building it in this process does not count
    // towards the peak.
    ResetPeakMiB();
    qint64 rows = 0;
    for (auto _ : state) {
        // Local to the pass, so each read starts from an empty sheet and freeing its rows is timed
        // too.
        WorkbookSheet book;
        QString detail;
        if (ReadFirstSheet(file, &book, &detail) != WorkbookStatus::Ok) {
            state.SkipWithError(detail.toUtf8().constData());
            return;
        }
        rows = book.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peakMiB"] = PeakMiB();
    state.SetLabel(state.range(0) == 0 ? "xlsx" : "xls");
}
BENCHMARK(BM_ReadFirstSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportIntoSendPage(benchmark::State& state) {
    const QString file = fileOf(state);
    if (file.isEmpty()) {
        state.SkipWithError("the workbook could not be made (libxlsxwriter, soffice)");
        return;
    }
    QString said;
    // Answers every message at once, so no box waits for a click, and keeps the text of the latest
    // one. The lambda refers to a local, so the old handler has to be back before this function
    // returns.
    const MsgHandler old = SetMsgBoxHandler([&](const MsgRequest& m) {
        said = m.text;
        return MsgAnswer::Ok;
    });
    SpreadGrid send;
    send.resize(360, 560);
    send.show();
    ResetPeakMiB();
    for (auto _ : state) {
        // Laying out the grid and building and showing the dialog stay outside the timing; the
        // import and the events it leaves pending are inside it.
        state.PauseTiming();
        SetRecipientGridLayout(send);
        MakeSMSExcel dialog(&send);
        dialog.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        dialog.importWorkbook(file);
        QCoreApplication::processEvents();
    }
    SetMsgBoxHandler(old);
    // Any other last text, or no message at all, marks the run as failed.
    if (!said.startsWith(QStringLiteral("엑셀 추출완료")))
        state.SkipWithError(said.toUtf8().constData());
    state.counters["recipients"] = double(send.sheet()->maxRows());
    state.counters["peakMiB"] = PeakMiB();
    state.SetLabel(state.range(0) == 0 ? "xlsx, 66,000 rows" : "xls, 65,536 rows");
}
BENCHMARK(BM_ImportIntoSendPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// bench/run.sh hands every program its server's env file; this one needs no database.
int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // Drops the option together with its value: "prog --env f --benchmark_filter=Read" becomes
        // "prog --benchmark_filter=Read". The program name stays first, where Initialize expects
        // it.
        if (std::strcmp(argv[i], "--env") == 0 && i + 1 < argc)
            ++i;
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
