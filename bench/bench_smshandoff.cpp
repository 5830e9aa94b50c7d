// The customer list's text-message hand-off with "전체" over the shared shop's customers (half as
// many as contracts): every row of the list streamed through ForEachGridRow and the mobile ones
// written into SMSData, beside the same rows streamed raw through a cursor on a kept connection
// of its own. Reports the file's bytes per mobile row and the resident growth of the hand-off.
//   bench_smshandoff --env FILE [benchmark options]
#include "comms/SmsFileHandOff.h"
#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "comms/SmsData.h"
#include "customers/ui/frmCustomer.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

QString gDb, gMade;
constexpr int kMobileCol = 8;

bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    return !gDb.isEmpty();
}

bool mobile(const QString& phone) {
    const QString n = phone.trimmed();
    for (const char* p : {"010", "011", "016", "017", "018", "019"})
        if (n.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The list opened on "전체", as the clerk chooses it before "문자발송".
std::unique_ptr<frmCustomer> openWholeList() {
    auto f = std::make_unique<frmCustomer>();
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    QComboBox* view = f->findChild<QComboBox*>(QStringLiteral("cbViewCount"));
    const int all = view->findText(QStringLiteral("전체"));
    view->setCurrentIndex(all);
    f->cbViewCount_Click(all);
    f->countRows();
    return f;
}

// The statement the list streams, its values written in, for a cursor of the raw side.
QString streamedSql(const ListQuery& q, const QSqlDatabase& db) {
    QString sql = q.select + q.whereText() + QStringLiteral(" ORDER BY ") + q.order;
    for (const QVariant& v : q.params) {
        const int at = sql.indexOf(QLatin1Char('?'));
        if (at < 0)
            break;
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        sql.replace(at, 1, v.isNull() ? QStringLiteral("NULL") : db.driver()->formatValue(field));
    }
    return sql;
}

void BM_HandOff_RawStream(benchmark::State& state) {
    gDBName = gDb;
    auto f = openWholeList();
    RawConnection raw(QStringLiteral("bench_sms_raw"), gDb);
    const QString sql = streamedSql(f->pager()->query(), raw.db());
    if (qEnvironmentVariableIsSet("ORV_BENCH_SHOW_SQL"))
        std::fprintf(stderr, "%s\n", qPrintable(sql));
    qint64 rows = 0, mobiles = 0;
    for (auto _ : state) {
        rows = mobiles = 0;
        QSqlQuery q(raw.db());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        if (!q.exec(QStringLiteral("DECLARE raw_list NO SCROLL CURSOR FOR ") + sql)) {
            state.SkipWithError("the cursor was not declared");
            break;
        }
        for (;;) {
            q.exec(QStringLiteral("FETCH FORWARD %1 FROM raw_list").arg(ListPager::kStreamBatch));
            int batch = 0;
            const int columns = q.record().count();
            while (q.next()) {
                ++batch;
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                mobiles += mobile(q.value(kMobileCol - 1).toString());
            }
            rows += batch;
            if (batch < ListPager::kStreamBatch)
                break;
        }
        q.exec(QStringLiteral("CLOSE raw_list"));
        q.exec(QStringLiteral("COMMIT"));
    }
    state.counters["rows"] = double(rows);
    state.counters["mobileRows"] = double(mobiles);
}

void BM_HandOff_Screen(benchmark::State& state) {
    gDBName = gDb;
    QTemporaryDir home, programs;
    qputenv("ORVESSA_HOME", home.path().toUtf8());
    SetProgramDir(programs.path()); // no SMS program there: the start ends in its message
    InstallSmsHandOffs();
    int messages = 0;
    const MsgHandler previous = SetMsgBoxHandler([&messages](const MsgRequest& m) {
        if (m.title == QStringLiteral("프로그램 UPDATE"))
            ++messages;
        else
            std::fprintf(stderr, "%s\n", qPrintable(m.text));
        return MsgAnswer::Ok;
    });
    auto f = openWholeList();
    double growth = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        ResetPeakMiB();
        MakeSMSFileFromGrid(f->grid(), {1, 5, kMobileCol, 0});
        growth = qMax(growth, PeakMiB() - before);
    }
    const qint64 bytes = QFileInfo(SmsDataPath()).size();
    state.counters["fileBytes"] = double(bytes);
    state.counters["records"] = double(bytes / kSmsDataRecordSize);
    state.counters["residentGrowthMiB"] = growth;
    state.counters["rows"] = double(f->pageTotal());
    if (messages != int(state.iterations()))
        state.SkipWithError("the hand-off did not end in the missing program's message");
    SetMsgBoxHandler(previous);
    SetProgramDir(QString());
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(int(BenchShopSize().customerCount()))->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_HandOff_RawStream)->Apply(sizes);
BENCHMARK(BM_HandOff_Screen)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_smshandoff";
    program.widgets = true;
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
