// The car picker's free-car search and the hourly timetable over the shared shop's fleet: 2,000 cars
// and 1,000,000 contracts by default. Our search (the query builder and the read into a result) and the
// timetable's refresh each beside the same statements run raw on a kept connection; the statements'
// plans are printed first.
//   bench_cars --env FILE [--cars N] [--contracts N] [benchmark options]
// FILE is a test server's env file (scripts/testdb.sh writes one); --cars and --contracts choose
// another size of the shared shop (ShopGenerator.h).
#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/app/WidgetTag.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/vehicles/CarPickTarget.h"
#include "fleet/status/FleetStatus.h"
#include "fleet/status/HourTimetableStore.h"
#include "fleet/status/ui/frmCarCurOrder.h"
#include "fleet/status/ui/frmCarCurStatus.h"
#include "fleet/vehicles/ui/dlgCarSelect.h"
#include "fleet/status/ui/frmCarCurOrderTime.h"
#include "rental/newrental/FreeCarSearch.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"
#include "rental/lists/ui/frmOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTreeWidget>
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
int gCars = 2000;
int gContracts = 0; // 0: the shop's size (ORV_BENCH_CONTRACTS)


QString gMade;
// The shop's day of generation: the rentals out around it, the bookings after it.
QDate gToday;

bool makeFleet() {
    ShopSize size = BenchShopSize();
    size.cars = gCars;
    if (gContracts > 0)
        size.contracts = gContracts;
    gDb = BenchShop(size, &gMade);
    gToday = BenchShopToday(gDb);
    return !gDb.isEmpty();
}

// The month asked for: the one after the shop's day, among the bookings.
RentPeriodText month() {
    const QDate first = QDate(gToday.year(), gToday.month(), 1).addMonths(1);
    return {first.toString(Qt::ISODate), QStringLiteral("00"), QStringLiteral("00"),
            first.addMonths(1).addDays(-1).toString(Qt::ISODate), QStringLiteral("23"), QStringLiteral("59")};
}

CarPickFilter monthFilter() {
    CarPickFilter f;
    f.carMode = true;
    f.period = ReadRentPeriod(month());
    return f;
}

// Our search on the open action connection: the builder and the read into a result.
void BM_FreeCarsOurs(benchmark::State& state) {
    OpenDB();
    int n = 0;
    for (auto _ : state) {
        DbRecordset rows;
        if (!ReadCarPickList(monthFilter(), &rows))
            state.SkipWithError("read failed");
        n = rows.recordCount();
    }
    CloseDB();
    state.counters["freeCars"] = n;
}

// The same statement and values, raw, on a kept connection.
void BM_FreeCarsRaw(benchmark::State& state) {
    const ListQuery q = CarPickQuery(monthFilter());
    const QString sql = q.sql();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, q.params);
    state.counters["freeCars"] = n;
}

// A stand-in for the contract window, holding the month.
class Window : public QWidget, public CarPickTarget {
public:
    RentPeriodText pickPeriod() const override { return month(); }
    void setPickedCar(const PickedCarRow&) override {}
    void selectPickedCarBranch(const QString&) override {}
    void SetRentAmtChange(int, const QString&) override {}
    void setDamagedCarModel(const QString&, const QString&) override {}
};

// The picker's whole fill: connection, search and the list of nodes.
void BM_PickerFill(benchmark::State& state) {
    Window w;
    dlgCarSelect d(&w);
    SetTag(d.findChild<QLabel*>(QStringLiteral("PLTitle")), QStringLiteral("Rent"));
    d.Form_Activate();
    for (auto _ : state) {
        OpenDB();
        d.FillCarTree();
        CloseDB();
    }
    state.counters["nodes"] = d.findChild<QTreeWidget*>(QStringLiteral("TreeView"))->topLevelItemCount();
}

// The new-rental wizard's search for the same month with the one-hour buffer, by car (0) and by
// model (1): the statement raw on a kept connection, our read on the open action connection
// handed to the grid, and the wizard's whole search (connection, read, grid, count caption).
FreeCarFilter wizardFilter(bool byModel) {
    FreeCarFilter f;
    f.period = ReadRentPeriod(month());
    f.readyChoice = 1;
    f.byModel = byModel;
    return f;
}

void BM_WizardSearchRaw(benchmark::State& state) {
    QVariantList params;
    const QString sql = FreeCarSql(wizardFilter(state.range(0) == 1), &params);
    RawConnection raw(QStringLiteral("bench_wraw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, params);
    state.counters["rows"] = n;
}

void BM_WizardSearchOurs(benchmark::State& state) {
    SpreadGrid grid;
    OpenDB();
    int n = 0;
    for (auto _ : state) {
        if (!OpenFreeCars(wizardFilter(state.range(0) == 1)))
            state.SkipWithError("read failed");
        grid.setRecordset(std::move(gRs));
        n = grid.sheet()->maxRows();
    }
    CloseDB();
    state.counters["rows"] = n;
}

void BM_WizardShowFreeCars(benchmark::State& state) {
    dlgUpdateOrderStep1* w = dlgUpdateOrderStep1::instance();
    const RentPeriodText m = month();
    const QString parts[6] = {m.sDt, m.sTime, m.sMin, m.eDt, m.eTime, m.eMin};
    for (int i = 0; i < 6; ++i) {
        auto* box = w->findChild<QLineEdit*>(i < 3 ? QStringLiteral("txtSDt_%1").arg(i)
                                                   : QStringLiteral("txtEDt_%1").arg(i - 3));
        box->setText(parts[i]);
        if (i % 3 == 0)
            SetTag(box, parts[i]);
    }
    w->findChild<QRadioButton*>(QStringLiteral("OptType_0"))->setChecked(state.range(0) == 1);
    for (auto _ : state)
        w->ShowFreeCars();
    state.counters["rows"] = w->findChild<SpreadGrid*>(QStringLiteral("fpSpread"))->sheet()->maxRows();
    delete w;
}

BENCHMARK(BM_WizardSearchRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardSearchOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardShowFreeCars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The timetable's three days: from the shop's day, among the rentals out around it.

// The timetable's two statements, raw on a kept connection: the car rows and the bookings, every
// value read.
void BM_TimetableRawQueries(benchmark::State& state) {
    const ListQuery cars = HourCarQuery(HourCarFilter{});
    const QString bookings = HourBookingsSql();
    const QVariantList params = HourBookingsParams(gToday, 3);
    RawConnection raw(QStringLiteral("bench_raw_tt"), gDb);
    int rows = 0, fetched = 0;
    for (auto _ : state) {
        rows = raw.run(cars.sql(), cars.params, true);
        fetched = raw.run(bookings, params, true);
    }
    state.counters["cars"] = rows;
    state.counters["bookings"] = fetched;
}

frmCarCurOrderTime* timetable() {
    static frmCarCurOrderTime* f = [] {
        SetClockSource([] { return QDateTime(gToday, QTime(9, 0)); });
        auto* w = new frmCarCurOrderTime;
        w->resize(1366, 768);
        w->show();
        QCoreApplication::processEvents();
        w->Form_Activate();
        return w;
    }();
    return f;
}

// The refresh through our code: car rows, bookings, placement and the grid, ready to paint; with
// its own connection (as a click runs it) or on one kept open (as the raw statements run).
void BM_TimetableRefresh(benchmark::State& state) {
    frmCarCurOrderTime* f = timetable();
    const bool kept = state.range(0) == 1;
    if (kept)
        OpenDB();
    for (auto _ : state)
        f->BtnSerch_Click();
    if (kept)
        CloseDB();
    const SpreadModel& s = *f->grid()->sheet();
    state.counters["cars"] = s.maxRows();
    state.counters["bookings"] = f->bookingsFetched();
    state.counters["blocks"] = s.merges().size();
    // The grid holds what its blocks and rows hold, not rows x columns.
    state.counters["storedCells"] = s.storedCellCount();
    state.counters["gridCells"] = double(s.maxRows()) * s.maxCols();
}

// A full repaint of one screenful at the last rows.
void BM_TimetableRepaintAtEnd(benchmark::State& state) {
    frmCarCurOrderTime* f = timetable();
    SpreadGrid* g = f->grid();
    g->scrollToBottom();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        g->viewport()->repaint();
        g->findChild<QWidget*>(QStringLiteral("FrozenCols"))->repaint();
    }
    state.counters["lastShownRow"] = g->rowAt(g->viewport()->height() - 1) + 1;
}

BENCHMARK(BM_FreeCarsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeCarsOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimetableRawQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimetableRefresh)->ArgName("keptConnection")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimetableRepaintAtEnd)->Unit(benchmark::kMillisecond);

// The day calendar's thirty days: its two statements raw, then the refresh through our code.
void BM_DayCalendarRawQueries(benchmark::State& state) {
    const ListQuery cars = HourCarQuery(HourCarFilter{});
    RawConnection raw(QStringLiteral("bench_raw_day"), gDb);
    int rows = 0, fetched = 0;
    for (auto _ : state) {
        rows = raw.run(cars.sql(), cars.params, true);
        fetched = raw.run(HourBookingsSql(), HourBookingsParams(gToday, 30), true);
    }
    state.counters["cars"] = rows;
    state.counters["bookings"] = fetched;
}

void BM_DayCalendarRefresh(benchmark::State& state) {
    static frmCarCurOrder* f = [] {
        SetClockSource([] { return QDateTime(gToday, QTime(9, 0)); });
        auto* w = new frmCarCurOrder;
        w->resize(1366, 768);
        w->show();
        QCoreApplication::processEvents();
        w->Form_Activate();
        return w;
    }();
    OpenDB();
    for (auto _ : state)
        f->BtnSerch_Click();
    CloseDB();
    const SpreadModel& s = *f->grid()->sheet();
    state.counters["cars"] = s.maxRows();
    state.counters["cols"] = s.maxCols();
    state.counters["bookings"] = f->bookingsFetched();
    state.counters["storedCells"] = s.storedCellCount();
}

// The status sheet's one grouped statement raw, and the sheet's refresh through our code.
void BM_FleetStatusRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_raw_status"), gDb);
    int groups = 0;
    for (auto _ : state)
        groups = raw.run(FleetStatusSql(FleetGrouping(state.range(0)), false), {}, true);
    state.counters["groups"] = groups;
}

void BM_FleetStatusOurs(benchmark::State& state) {
    OpenDB();
    QList<FleetRow> rows;
    ReadFleetRows(FleetGrouping(state.range(0)), &rows);
    for (auto _ : state)
        ReadFleetCounts(FleetGrouping(state.range(0)), 0, &rows);
    CloseDB();
    state.counters["rows"] = rows.size();
}

BENCHMARK(BM_DayCalendarRawQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayCalendarRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FleetStatusRaw)->ArgName("byModel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FleetStatusOurs)->ArgName("byModel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reservation list at the fleet's size: each tab's first screen (counters, first window and
// labels, painted), a jump to the last row and a name search, each beside the same statements run
// raw on a kept connection; and the memory the open list holds.
std::unique_ptr<frmOrder> openReservations(int tab, const QString& name = QString()) {
    auto f = std::make_unique<frmOrder>();
    f->resize(1366, 720);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    f->findChild<QTabWidget*>()->setCurrentIndex(tab);
    f->findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(0);
    f->findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(name);
    f->BtnSerch_Click();
    f->countRows();
    return f;
}

void paintGrid(frmOrder& f) {
    benchmark::DoNotOptimize(f.grab());
}

// The counters and the first window (the name search's when range(1) is 1), raw.
void BM_ReservationsRaw(benchmark::State& state) {
    auto f = openReservations(int(state.range(0)), state.range(1) ? QStringLiteral("김민준1") : QString());
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    const QString counters = QStringLiteral(
        "SELECT count(*), sum(CASE WHEN RegDt >= ? AND RegDt < ? THEN 1 ELSE 0 END), "
        "sum(CASE WHEN OrderStatus = '0' THEN 1 ELSE 0 END), sum(CASE WHEN OrderStatus = '1' THEN 1 ELSE 0 END), "
        "sum(CASE WHEN OrderStatus = '9' THEN 1 ELSE 0 END), "
        "sum(CASE WHEN OrderStatus IN ('0', '9') AND left(S_Dt, 10) = ? THEN 1 ELSE 0 END) "
        "FROM RentOrder WHERE OrderStatus IN ('0', '1', '9')");
    RawConnection raw(QStringLiteral("bench_rraw"), gDb);
    const QDate today = gToday;
    const QVariantList counterValues{today, today.addDays(1), today.toString(QStringLiteral("yyyy-MM-dd"))};
    int n = 0;
    for (auto _ : state) {
        raw.run(counters, counterValues);
        n = raw.run(window, q.params);
    }
    state.counters["windowRows"] = n;
}

// Our search: counters, first window into the grid, the replacement cars and the painted labels.
void BM_ReservationsOurs(benchmark::State& state) {
    auto f = openReservations(int(state.range(0)), state.range(1) ? QStringLiteral("김민준1") : QString());
    for (auto _ : state) {
        f->BtnSerch_Click();
        paintGrid(*f);
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// The last row of the tab (Ctrl+End), read by key and painted: what the first window costs.
void BM_ReservationsLastRow(benchmark::State& state) {
    auto f = openReservations(int(state.range(0)));
    SpreadGrid* g = f->grid();
    for (auto _ : state) {
        state.PauseTiming();
        f->BtnSerch_Click();
        f->countRows();
        paintGrid(*f);
        state.ResumeTiming();
        g->setActiveCell(1, g->sheet()->maxRows());
        paintGrid(*f);
    }
    state.counters["lastRow"] = g->activeRow();
}

// The memory an open list of every reservation holds after the top, the middle, the end and a refresh.
void BM_ReservationsMemory(benchmark::State& state) {
    double held = 0, heldRows = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        auto f = openReservations(0);
        SpreadGrid* g = f->grid();
        const int rows = g->sheet()->maxRows();
        for (int r : {1, rows / 2, rows})
            g->setActiveCell(1, qMax(1, r)), paintGrid(*f);
        f->BtnSerch_Click();
        f->countRows();
        held = ResidentMiB() - before;
        heldRows = f->pager()->heldRows();
        state.counters["listRows"] = rows;
    }
    state.counters["MiB"] = held;
    state.counters["heldRows"] = heldRows;
}

void reservationArgs(benchmark::internal::Benchmark* b) {
    for (int tab = 0; tab < 3; ++tab)
        b->Args({tab, 0});
    b->Args({0, 1});
}

BENCHMARK(BM_ReservationsRaw)->Apply(reservationArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReservationsOurs)->Apply(reservationArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReservationsLastRow)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReservationsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void printPlan() {
    // EXPLAIN takes no bound values: the month's times (made here, not typed) go in as literals.
    const ListQuery q = CarPickQuery(monthFilter());
    QString sql = q.sql();
    for (const QVariant& p : q.params)
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + p.toString() + QLatin1Char('\''));
    QSqlDatabase db = ConnectTo(QStringLiteral("bench_plan"), gDb);
    QSqlQuery r(db);
    if (!r.exec(QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF) ") + sql))
        std::fprintf(stderr, "%s\n", qPrintable(r.lastError().text()));
    QString plan;
    while (r.next())
        plan += r.value(0).toString() + QLatin1Char('\n');
    std::fprintf(stderr, "%s\nthe plan %s the period index RentOrder_RentPeriod\n\n", qPrintable(plan),
                 plan.contains(QLatin1String("rentorder_rentperiod")) ? "uses" : "does NOT use");
    QString tt = HourBookingsSql();
    for (const QVariant& p : HourBookingsParams(gToday, 3))
        tt.replace(tt.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + p.toString() + QLatin1Char('\''));
    QSqlQuery t(db);
    if (!t.exec(QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF) ") + tt))
        std::fprintf(stderr, "%s\n", qPrintable(t.lastError().text()));
    plan.clear();
    while (t.next())
        plan += t.value(0).toString() + QLatin1Char('\n');
    std::fprintf(stderr, "%s\nthe timetable's bookings %s the index RentOrder_Timetable\n\n", qPrintable(plan),
                 plan.contains(QLatin1String("rentorder_timetable")) ? "use" : "do NOT use");
    db.close();
}

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_cars";
    program.ownOptions = "[--cars N] [--contracts N] ";
    program.widgets = true;
    program.option = [](const QByteArray& option, const char* next) {
        if (option == "--cars" && next)
            gCars = QByteArray(next).toInt();
        else if (option == "--contracts" && next)
            gContracts = QByteArray(next).toInt();
        else
            return 0;
        return 2;
    };
    program.valid = [] { return gCars >= 1 && gContracts >= 0; };
    program.seed = [] { return makeFleet() ? gMade : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        gAgentCd = 0;
        printPlan();
    };
    return RunBenchProgram(argc, argv, program);
}
