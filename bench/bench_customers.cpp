// The paged customer list over the shared shop's customers (half as many as contracts): the first
// page, the next page sought from the page that ends at the row nine tenths down the list,
// and a name search. Each through our code (the page function's statement as the list sends it; the
// whole screen: counting function, page function, grid fill and the window's paint) beside the same query run raw
// on a kept connection of its own in the same run.
//   bench_customers --env FILE [benchmark options]
#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "customers/ui/frmCustomer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

std::map<int, QString> gDbOf; // customers -> database


QString gMade;

// The shared shop, under its number of customers (the benchmarks' argument).
bool makeDb() {
    const ShopSize size = BenchShopSize();
    const QString db = BenchShop(size, &gMade);
    gDbOf[int(size.customerCount())] = db;
    return !db.isEmpty();
}

void useDb(int rows) {
    CloseListConn();
    gDBName = gDbOf[rows];
}

// A statement on a connection of its own, kept open as the list's is; every value read, as the list
// reads them. `last` gets the order values of the last row (its registration time and key).
struct Raw : RawConnection {
    explicit Raw(int rows) : RawConnection(QStringLiteral("bench_raw_%1").arg(rows), gDbOf[rows]) {}
    int run(const QString& sql, const QVariantList& params, QVariantList* last = nullptr) const {
        QVariantList head;
        const int n = RawConnection::run(sql, params, true, last ? &head : nullptr);
        if (last && head.size() == 2)
            *last = {head[1], head[0]};
        return n;
    }
};

// The page function's statement written out by hand as one plain query: the same 31 columns, the
// filter inline, the list's order, the row-value comparison for the seek.
const char* const kRawColumns =
    "SELECT P.CustCd, to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS.US'), P.CustLevel, "
    "(CASE P.CusStatus WHEN '1' THEN '정상' WHEN '0' THEN '탈퇴' ELSE P.CusStatus END)::text, "
    "P.CustNm, P.JuminNo, P.TelNo, P.HPhoneNo, P.OfficeNm, P.OwnRegNo, dbo.func_GetCustLevelNm(P.CustLevel), "
    "concat_ws(' ', P.Address1, P.Address2), "
    "(CASE P.LicenType WHEN '0' THEN '1종 대형' WHEN '1' THEN '1종 보통' WHEN '2' THEN '2종 보통' END)::text, "
    "P.LicenNo, P.LicenLimitDt, "
    "(CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT A.AgentNm FROM Agent A WHERE A.AgentCd = P.AgentCd) END)::varchar, "
    "P.UsePoint, dbo.func_GetCustUseCnt(P.CustCd), "
    "(SELECT max(R.S_Dt) FROM RentOrder R WHERE R.CustCd = P.CustCd AND R.OrderStatus IN ('9', '0', '2', '3', '4'))::varchar, "
    "P.LicenissueDt, P.AptTestEndDt, P.EMail, "
    "(CASE WHEN P.OK_SMS = '1' THEN '수신' ELSE '거부' END)::text, "
    "(CASE WHEN P.OK_Mail = '1' THEN '수신' ELSE '거부' END)::text, "
    "(CASE WHEN COALESCE(P.LPayDt, 0) = 0 THEN '' ELSE P.LPayDt || '일' END)::text, "
    "(CASE P.LVat WHEN 1 THEN '부가세 없음' WHEN 2 THEN '부가세 포함' WHEN 3 THEN '부가세 별도' ELSE '' END)::text, "
    "P.Remark, (SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = P.AdminCd), "
    "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS'), (SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = P.UpdateAdminCd), "
    "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') FROM Customer P WHERE P.CusStatus = '1'";
const char* const kRawName =
    " AND (P.CustNm ILIKE dbo.orv_contains($1) OR P.OfficeNm ILIKE dbo.orv_contains($1)"
    " OR replace(P.JuminNo, '-', '') ILIKE dbo.orv_contains_digits($1)"
    " OR replace(P.OwnRegNo, '-', '') ILIKE dbo.orv_contains_digits($1)"
    " OR replace(P.TelNo, '-', '') ILIKE dbo.orv_contains_digits($1)"
    " OR replace(P.HPhoneNo, '-', '') ILIKE dbo.orv_contains_digits($1))";
const char* const kRawOrder = " ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC LIMIT 30";

QString rawPage(bool name, bool seek) {
    QString sql = QString::fromUtf8(kRawColumns);
    if (name)
        sql += QString::fromUtf8(kRawName);
    if (seek)
        sql += name ? QStringLiteral(" AND (P.RegDt, P.CustCd) < ($2::timestamp, $3::integer)")
                    : QStringLiteral(" AND (P.RegDt, P.CustCd) < ($1::timestamp, $2::integer)");
    return sql + QString::fromUtf8(kRawOrder);
}

// The counting function's statement written out: the counters in one statement, the filtered
// count taken from the members' counter when the status is the only filter.
QString rawCount(bool name) {
    const QString filtered = name ? QStringLiteral("(SELECT count(*) FROM Customer P WHERE P.CusStatus = '1'") +
                                        QString::fromUtf8(kRawName) + QStringLiteral(")")
                                  : QStringLiteral("c.s1");
    return QStringLiteral("SELECT ") + filtered +
           QStringLiteral(", c.a, c.m, c.t, c.y, c.s1, c.s0 FROM (SELECT "
                          "(SELECT count(*) FROM Customer) AS a, "
                          "(SELECT count(*) FROM Customer WHERE RegDt >= date_trunc('month', now())::date "
                          "AND RegDt < date_trunc('month', now())::date + interval '1 month') AS m, "
                          "(SELECT count(*) FROM Customer WHERE RegDt >= current_date AND RegDt < current_date + 1) AS t, "
                          "(SELECT count(*) FROM Customer WHERE RegDt >= current_date - 1 AND RegDt < current_date) AS y, "
                          "(SELECT count(*) FROM Customer WHERE CusStatus = '1') AS s1, "
                          "(SELECT count(*) FROM Customer WHERE CusStatus = '0') AS s0) c");
}

const QString kName = CommonName(); // about a fourteenth of the customers

// The seek starts from the page that ends at this row.
int seekRow(int rows) {
    return rows / 10 * 9;
}

// The list open with its first search settled: the page bar is built on the count, and the far
// pages' anchors are read (before them a page nine tenths down is out of the bar's reach).
std::unique_ptr<frmCustomer> openList() {
    auto f = std::make_unique<frmCustomer>();
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    f->countRows();
    return f;
}

// The page that ends at the row nine tenths down, shown and settled.
void showPageBefore(frmCustomer& f, int page) {
    f.cbPage_Click(page);
    f.countRows();
}

void searchFor(frmCustomer& f, const QString& text) {
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(0);
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
    f.BtnSerch_Click();
}

// What the event loop does after a click: the posted updates painted into the window's backing
// store, once (a grab would paint a copy and leave the window to be painted again).
void paint(SpreadGrid& g) {
    QApplication::processEvents();
    benchmark::DoNotOptimize(g.viewport()->isVisible());
}

// The page before the sought one (its last row the 900,000th), by number.
int seekPage(frmCustomer& f, int rows) {
    const int size = f.findChild<QComboBox*>(QStringLiteral("cbViewCount"))->currentData().toInt();
    return seekRow(rows) / size - 1;
}

// Our page statement as the list sent it last, on the raw connection (no fill, no paint).
void runOurs(benchmark::State& state, Raw& raw, frmCustomer& f) {
    const QString sql = f.pager()->firstWindowSql();
    const QVariantList params = f.pager()->query().params;
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, params);
    state.counters["rows"] = n;
}

// --- The first page: every customer, newest first.
void BM_FirstPage_Raw(benchmark::State& state) {
    const int rows = int(state.range(0));
    Raw raw(rows);
    const QString sql = rawPage(false, false);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, {});
    state.counters["rows"] = n;
}
void BM_FirstPage_OursStatement(benchmark::State& state) {
    const int rows = int(state.range(0));
    useDb(rows);
    auto f = openList();
    Raw raw(rows);
    runOurs(state, raw, *f);
}
void BM_FirstPage_RawWithCount(benchmark::State& state) {
    const int rows = int(state.range(0));
    Raw raw(rows);
    const QString page = rawPage(false, false), count = rawCount(false);
    for (auto _ : state) {
        raw.run(count, {});
        raw.run(page, {});
    }
}
// The screen: counting function, page function, the model and the grid filled; the window's
// paint that the event loop does next is left out of the time (the Painted figure has it).
void firstPageScreen(benchmark::State& state, bool painted) {
    useDb(int(state.range(0)));
    auto f = openList();
    for (auto _ : state) {
        f->BtnSerch_Click();
        if (!painted)
            state.PauseTiming();
        paint(*f->grid());
        if (!painted)
            state.ResumeTiming();
    }
    state.counters["rows"] = f->grid()->sheet()->maxRows();
    state.counters["total"] = double(f->pageTotal());
}
void BM_FirstPage_Screen(benchmark::State& state) {
    firstPageScreen(state, false);
}
void BM_FirstPage_ScreenPainted(benchmark::State& state) {
    firstPageScreen(state, true);
}

// --- The next page after the one ending at the 900,000th row, sought by key.
QVariantList edgeKey(Raw& raw, int rows) {
    // The last row of the page before: the row-value seek starts after it.
    QVariantList last;
    raw.run(QString::fromUtf8(kRawColumns) +
                QStringLiteral(" ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC LIMIT 1 OFFSET %1").arg(seekRow(rows) - 1),
            {}, &last);
    return last;
}
void BM_SeekPage_Raw(benchmark::State& state) {
    const int rows = int(state.range(0));
    Raw raw(rows);
    const QVariantList key = edgeKey(raw, rows);
    const QString sql = rawPage(false, true);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, key);
    state.counters["rows"] = n;
}
void BM_SeekPage_OursStatement(benchmark::State& state) {
    const int rows = int(state.range(0));
    useDb(rows);
    auto f = openList();
    showPageBefore(*f, seekPage(*f, rows));
    f->cmdMovePage_Click(1);
    if (f->pageRequest().seekDir != 1)
        state.SkipWithError("the next page was not sought");
    Raw raw(rows);
    runOurs(state, raw, *f);
}
void BM_SeekPage_RawWithCount(benchmark::State& state) {
    const int rows = int(state.range(0));
    Raw raw(rows);
    const QVariantList key = edgeKey(raw, rows);
    const QString page = rawPage(false, true), count = rawCount(false);
    for (auto _ : state) {
        raw.run(count, {});
        raw.run(page, key);
    }
}
void seekPageScreen(benchmark::State& state, bool painted) {
    const int rows = int(state.range(0));
    useDb(rows);
    auto f = openList();
    const int before = seekPage(*f, rows);
    for (auto _ : state) {
        state.PauseTiming();
        showPageBefore(*f, before);
        paint(*f->grid());
        state.ResumeTiming();
        f->cmdMovePage_Click(1);
        if (!painted)
            state.PauseTiming();
        paint(*f->grid());
        if (!painted)
            state.ResumeTiming();
    }
    if (f->pageRequest().seekDir != 1)
        state.SkipWithError("the next page was not sought");
    state.counters["page"] = f->shownPage() + 1;
    state.counters["firstRow"] = double(f->pageRequest().first);
}
void BM_SeekPage_Screen(benchmark::State& state) {
    seekPageScreen(state, false);
}
void BM_SeekPage_ScreenPainted(benchmark::State& state) {
    seekPageScreen(state, true);
}

// --- A name search through every field.
void BM_NameSearch_Raw(benchmark::State& state) {
    const int rows = int(state.range(0));
    Raw raw(rows);
    const QString sql = rawPage(true, false);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, {kName});
    state.counters["rows"] = n;
}
void BM_NameSearch_OursStatement(benchmark::State& state) {
    const int rows = int(state.range(0));
    useDb(rows);
    auto f = openList();
    searchFor(*f, kName);
    Raw raw(rows);
    runOurs(state, raw, *f);
}
void BM_NameSearch_RawWithCount(benchmark::State& state) {
    const int rows = int(state.range(0));
    Raw raw(rows);
    const QString page = rawPage(true, false), count = rawCount(true);
    for (auto _ : state) {
        raw.run(count, {kName});
        raw.run(page, {kName});
    }
}
void nameSearchScreen(benchmark::State& state, bool painted) {
    useDb(int(state.range(0)));
    auto f = openList();
    f->findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(0);
    f->findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(kName);
    for (auto _ : state) {
        f->BtnSerch_Click();
        if (!painted)
            state.PauseTiming();
        paint(*f->grid());
        if (!painted)
            state.ResumeTiming();
    }
    state.counters["total"] = double(f->pageTotal());
}
void BM_NameSearch_Screen(benchmark::State& state) {
    nameSearchScreen(state, false);
}
void BM_NameSearch_ScreenPainted(benchmark::State& state) {
    nameSearchScreen(state, true);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(int(BenchShopSize().customerCount()))->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FirstPage_Raw)->Apply(sizes);
BENCHMARK(BM_FirstPage_OursStatement)->Apply(sizes);
BENCHMARK(BM_FirstPage_RawWithCount)->Apply(sizes);
BENCHMARK(BM_FirstPage_Screen)->Apply(sizes);
BENCHMARK(BM_FirstPage_ScreenPainted)->Apply(sizes);
BENCHMARK(BM_SeekPage_Raw)->Apply(sizes);
BENCHMARK(BM_SeekPage_OursStatement)->Apply(sizes);
BENCHMARK(BM_SeekPage_RawWithCount)->Apply(sizes);
BENCHMARK(BM_SeekPage_Screen)->Apply(sizes)->Iterations(10);
BENCHMARK(BM_SeekPage_ScreenPainted)->Apply(sizes)->Iterations(10);
BENCHMARK(BM_NameSearch_Raw)->Apply(sizes);
BENCHMARK(BM_NameSearch_OursStatement)->Apply(sizes);
BENCHMARK(BM_NameSearch_RawWithCount)->Apply(sizes);
BENCHMARK(BM_NameSearch_Screen)->Apply(sizes);
BENCHMARK(BM_NameSearch_ScreenPainted)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_customers";
    program.widgets = true;
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
