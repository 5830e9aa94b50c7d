// The list screens as the user meets them, on the shared shop (ShopGenerator): each screen opened
// offscreen at 1366x768 and measured from the click to its whole window painted (grid, frozen
// columns, headers, counters), to its reads after the first window done (the exact count, the
// counters, the active row found again; with the longest time the window stopped answering), a
// jump to the last row and into the middle, and the memory of the open list; each beside the
// statements the screen sends, taken from the screen and run raw on a kept connection of their own
// in the same run. The name searches print the plan of their first window into the notes.
//   bench_screens --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "customers/ui/frmCustomer.h"
#include "fleet/status/ui/frmCarCurOrder.h"
#include "fleet/status/ui/frmCarCurOrderTime.h"
#include "money/cashbook/ui/frmCashPaymentReport.h"
#include "money/received/ui/frmRenterPayment.h"
#include "money/tax/ui/frmTaxReport.h"
#include "rental/lists/ui/frmOrder.h"
#include "rental/lists/ui/frmRenter.h"
#include "rental/picker/RentPickSearch.h"
#include "rental/picker/ui/dlgSerchRentList.h"
#include "widgets/screens/ListScreen.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

QString gDb;
QDate gToday;
const QSize kWindow(1366, 768);

// The whole window painted, as the screen shows it.
void paintWindow(QWidget& w) {
    benchmark::DoNotOptimize(w.grab());
}

template <class Form>
std::unique_ptr<Form> shown(std::unique_ptr<Form> f) {
    f->resize(kWindow);
    f->show();
    QApplication::processEvents();
    return f;
}

// One list measured: how its screen opens and which filters it gets before the timed clicks (a
// tab change searches at once, as a click on the tab does), and whether it is the whole list
// (jumps and memory are measured there).
struct ListCase {
    std::string name;
    std::function<std::unique_ptr<ListScreen>()> open;
    std::function<void(ListScreen&)> filters;
    bool whole = false;
    bool paged = false;
};

struct OpenList {
    std::unique_ptr<ListScreen> screen;
    double residentBefore = 0;
};
std::map<std::string, OpenList>& openLists() {
    static std::map<std::string, OpenList> lists;
    return lists;
}

void setTab(ListScreen& s, int tab) {
    auto* tabs = s.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    if (tabs->currentIndex() != tab)
        tabs->setCurrentIndex(tab);
}
void setCombo(QWidget& s, const char* name, int index) {
    s.findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(index);
}
void setDates(QWidget& s, const QDate& from, const QDate& to) {
    s.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(from);
    s.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(to);
}
void setSearch(QWidget& s, int field, const QString& text) {
    setCombo(s, "CbSerch", field);
    s.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
}

// The case's screen, opened on first use and kept for its other benchmarks (a list at a million
// rows is opened once, as a user opens it once and searches again).
ListScreen& screenOf(const ListCase& c) {
    OpenList& o = openLists()[c.name];
    if (!o.screen) {
        // The other cases' screens go first: a count their last click left pending would run in
        // the events this one processes.
        for (auto& [name, other] : openLists()) {
            if (name != c.name)
                other.screen.reset();
        }
        o.residentBefore = ResidentMiB();
        o.screen = c.open();
        o.screen->Form_Activate();
        c.filters(*o.screen);
        // The pager of the filters set, for the raw side; its count is left to the timed clicks.
        o.screen->BtnSerch_Click();
    }
    return *o.screen;
}

// A list that reads its windows through its own function hands the pager the function's arguments
// for each window; the probe gives those of the first window, so that the raw side runs the very
// statement the screen sends.
struct FirstWindowProbe {
    virtual ~FirstWindowProbe() = default;
    virtual bool firstWindowParams(const QVariantList& params, int rows, QVariantList* out) const = 0;
};
template <class Form>
struct Probe : Form, FirstWindowProbe {
    bool firstWindowParams(const QVariantList& params, int rows, QVariantList* out) const override {
        return Form::pageWindowParams(params, {}, true, rows, out);
    }
};

template <class Form>
std::unique_ptr<ListScreen> make() {
    return shown(std::unique_ptr<ListScreen>(std::make_unique<Probe<Form>>()));
}

// The first window's statement and values as the screen's pager sends them.
// A paged list reads its page by the page statement's own values.
QVariantList firstWindowValues(const ListScreen& s) {
    const ListPager& pager = *s.pager();
    QVariantList params;
    const auto* probe = dynamic_cast<const FirstWindowProbe*>(&s);
    if (s.sortCol() == 0 && !s.spec().paging.on && probe &&
        probe->firstWindowParams(pager.query().params, pager.windowRows(), &params))
        return params;
    return pager.query().params;
}

struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb) {}
};

// The count the pager sends: the list's own count statement when it states one, else a count of
// its statement's rows.
void countStatement(const ListQuery& q, QString* sql, QVariantList* params) {
    if (q.counter && q.counter({}, sql, params))
        return;
    *sql = QStringLiteral("SELECT count(*) ") + q.fromPart() + q.whereText();
    *params = q.params;
}

// The statement with its values written in for its placeholders (EXPLAIN cannot be prepared).
QString inlined(const QString& sql, const QVariantList& params) {
    QString out;
    int next = 0;
    bool quoted = false;
    for (const QChar ch : sql) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (ch != QLatin1Char('?') || quoted) {
            out += ch;
            continue;
        }
        const QVariant v = params.value(next++);
        const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                            v.typeId() == QMetaType::Double || v.typeId() == QMetaType::UInt;
        QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        // Untyped, as a bound value is: the server gives it the type its place asks for.
        out += v.isNull() ? QStringLiteral("NULL")
               : number   ? text
                          : QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    return out;
}

void printPlan(const std::string& name, const QString& sql, const QVariantList& params) {
    RawConnection raw(QStringLiteral("bench_plan"), gDb);
    // Sent as it is: EXPLAIN cannot be prepared.
    QSqlQuery q(raw.db());
    std::fprintf(stderr, "\nnote: plan of the first window of %s\n", name.c_str());
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + inlined(sql, params)))
        std::fprintf(stderr, "  %s\n", qPrintable(q.lastError().text()));
    while (q.next())
        std::fprintf(stderr, "  %s\n", qPrintable(q.value(0).toString()));
}

// The statement of the first window, every value read, raw.
void rawWindow(benchmark::State& state, const ListCase& c) {
    ListScreen& s = screenOf(c);
    if (!s.pager())
        return state.SkipWithError("no list");
    const QString sql = s.pager()->firstWindowSql();
    const QVariantList params = firstWindowValues(s);
    Raw raw;
    int rows = 0;
    for (auto _ : state)
        rows = raw.run(sql, params, true);
    state.counters["rows"] = rows;
    if (c.name.find("name") != std::string::npos)
        printPlan(c.name, sql, params);
}

void rawCount(benchmark::State& state, const ListCase& c) {
    ListScreen& s = screenOf(c);
    if (!s.pager())
        return state.SkipWithError("no list");
    QString sql;
    QVariantList params;
    countStatement(s.pager()->query(), &sql, &params);
    Raw raw;
    double n = 0;
    for (auto _ : state)
        n = raw.rows(sql, params, 1).value(0).value(0).toDouble();
    state.counters["rows"] = n;
}

// "검색" to the whole window painted. The reads that follow it are not waited for.
void firstPaint(benchmark::State& state, const ListCase& c) {
    ListScreen& s = screenOf(c);
    for (auto _ : state) {
        s.BtnSerch_Click();
        paintWindow(s);
    }
    state.counters["gridRows"] = s.grid()->sheet()->maxRows();
}

// "검색" to every read after the first window done (the count, the counters, the active row found
// again), and the longest the window stopped answering meanwhile: the click's own call or the
// longest pass of the event loop after it.
void settledAfterClick(benchmark::State& state, const ListCase& c) {
    ListScreen& s = screenOf(c);
    double blocked = 0, click = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.BtnSerch_Click();
        click = t.nsecsElapsed() / 1e6;
        // The click itself holds the window too: whatever it reads before it returns.
        blocked = qMax(click, WaitSettled(s));
    }
    state.counters["clickMs"] = click;
    state.counters["blockedMs"] = blocked;
    state.counters["rows"] = s.pager() ? s.pager()->rowCount() : 0;
}

// A jump (Ctrl+End, or the scroll bar dragged to the middle) to its window painted; a paged list
// goes to its last or middle page. Runs after the list is counted.
void jump(benchmark::State& state, const ListCase& c, bool toEnd) {
    ListScreen& s = screenOf(c);
    // The list counted first (the settled benchmark before leaves it so).
    if (!s.pager() || !s.pager()->counted()) {
        s.BtnSerch_Click();
        WaitSettled(s);
    }
    SpreadGrid* g = s.grid();
    int at = 0;
    for (auto _ : state) {
        if (c.paged) {
            state.PauseTiming();
            s.cbPage_Click(0);
            WaitSettled(s);
            state.ResumeTiming();
            s.cbPage_Click(toEnd ? s.pageCount() - 1 : s.pageCount() / 2);
            paintWindow(s);
            at = s.shownPage() + 1;
        } else {
            state.PauseTiming();
            g->setActiveCell(1, 1);
            paintWindow(s);
            state.ResumeTiming();
            const int rows = g->sheet()->maxRows();
            g->setActiveCell(1, qMax(1, toEnd ? rows : rows / 2));
            paintWindow(s);
            at = g->activeRow();
        }
    }
    state.counters[c.paged ? "page" : "row"] = at;
}

// What the open list holds after the top, the middle and the end were shown: the process's
// resident memory and its growth since before the screen was made.
void memory(benchmark::State& state, const ListCase& c) {
    ListScreen& s = screenOf(c);
    for (auto _ : state) {
    }
    state.counters["listMiB"] = ResidentMiB() - openLists()[c.name].residentBefore;
    state.counters["rssMiB"] = ResidentMiB();
    state.counters["heldRows"] = s.pager() ? s.pager()->heldRows() : 0;
}

void registerList(const ListCase& c) {
    const auto name = [&](const char* what) { return c.name + "/" + what; };
    benchmark::RegisterBenchmark(name("raw window").c_str(), rawWindow, c)->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("first paint").c_str(), firstPaint, c)->Iterations(10)->Unit(benchmark::kMillisecond);
    // A paged list counts through its counting function (bench_customers and bench_payments run its
    // statement raw); a windowed one counts its statement's rows.
    if (!c.paged)
        benchmark::RegisterBenchmark(name("raw count").c_str(), rawCount, c)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("settled").c_str(), settledAfterClick, c)->Iterations(1)->Unit(benchmark::kMillisecond);
    if (!c.whole)
        return;
    benchmark::RegisterBenchmark(name("jump to end").c_str(), jump, c, true)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("jump to middle").c_str(), jump, c, false)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("memory").c_str(), memory, c)->Iterations(1)->Unit(benchmark::kMillisecond);
}

// The name searches of a list on its whole-list filters: the common name and one found nowhere.
void registerNames(const std::string& list, std::function<std::unique_ptr<ListScreen>()> open,
                   std::function<void(ListScreen&)> whole, int field, bool paged = false) {
    for (const auto& [what, text] : {std::pair{"name common", CommonName()}, std::pair{"name none", MissingName()}}) {
        registerList({list + "/" + what, open,
                      [whole, field, text = text](ListScreen& s) {
                          whole(s);
                          setSearch(s, field, text);
                      },
                      false, paged});
    }
}

void registerLists() {
    // Contracts: tab "전체" with "- 일시검색 -": every contract.
    const auto renterAll = [](ListScreen& s) {
        setTab(s, 0);
        setCombo(s, "CbDays", 0);
        setSearch(s, 0, QString());
    };
    registerList({"contracts", make<frmRenter>, renterAll, true});
    registerNames("contracts", make<frmRenter>, renterAll, 0);

    // Reservations: each of the four tabs on its own filters.
    for (int tab = 0; tab < 4; ++tab) {
        registerList({"reservations tab " + std::to_string(tab), make<frmOrder>,
                      [tab](ListScreen& s) {
                          setTab(s, tab);
                          setCombo(s, "CbDays", 0);
                      },
                      tab == 0});
    }
    const auto orderAll = [](ListScreen& s) {
        setTab(s, 0);
        setCombo(s, "CbDays", 0);
    };
    registerNames("reservations", make<frmOrder>, orderAll, 0);

    // Customers: the first page of every customer, then names through "통합검색".
    const auto customersAll = [](ListScreen& s) {
        setCombo(s, "CbDays", 0);
        setSearch(s, 0, QString());
    };
    registerList({"customers", make<frmCustomer>, customersAll, true, true});
    registerNames("customers", make<frmCustomer>, customersAll, 0, true);

    // Payments received: every payment ("- 일시검색 -"), then the renter's name.
    const auto paymentsAll = [](ListScreen& s) {
        setTab(s, 0);
        setCombo(s, "CbDays", 0);
        setSearch(s, 1, QString());
    };
    registerList({"payments", make<frmRenterPayment>, paymentsAll, true, true});
    registerNames("payments", make<frmRenterPayment>, paymentsAll, 1, true);

    // Tax invoices: every sales invoice, and one month of them.
    registerList({"tax invoices", make<frmTaxReport>, [](ListScreen& s) { setCombo(s, "CbDays", 0); }, true});
    registerList({"tax invoices one month", make<frmTaxReport>, [](ListScreen& s) {
                      const QDate first = QDate(gToday.year(), gToday.month(), 1).addMonths(-1);
                      setCombo(s, "CbDays", 1);
                      setDates(s, first, first.addMonths(1).addDays(-1));
                  }});
}

// The screens that are no list of the base: opened once, then "검색" to the window painted.
template <class Form>
void timetable(benchmark::State& state) {
    auto f = shown(std::make_unique<Form>());
    f->Form_Activate();
    for (auto _ : state) {
        f->BtnSerch_Click();
        paintWindow(*f);
    }
    state.counters["bookings"] = f->bookingsFetched();
    state.counters["days"] = f->days();
}

// The cash book's summary over last year: 1 by account item, 2 by payment method.
void cashSummary(benchmark::State& state) {
    auto f = shown(std::make_unique<frmCashPaymentReport>());
    f->Form_Activate();
    const int year = gToday.year() - 1;
    setCombo(*f, "CbDays", 1);
    setDates(*f, QDate(year, 1, 1), QDate(year, 12, 31));
    f->findChild<QTabWidget*>()->setCurrentIndex(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        paintWindow(*f);
    }
    state.counters["gridRows"] = f->grid()->sheet()->maxRows();
}

// The rental picker over its default period: 0 the common name, 1 a name found nowhere; beside
// the first window's statement of the same filter, raw.
RentPickFilter pickFilter(dlgSerchRentList& d) {
    RentPickFilter f;
    f.from = d.txtDay(0)->text();
    f.to = d.txtDay(1)->text();
    f.fromTime = d.txtDay(0)->property("Tag").toString();
    f.toTime = d.txtDay(1)->property("Tag").toString();
    f.word = d.TxtSerch()->text();
    f.field = qMax(0, d.CbSerch()->currentIndex());
    return f;
}
std::unique_ptr<dlgSerchRentList> openPicker(int kind) {
    auto d = shown(std::make_unique<dlgSerchRentList>(nullptr));
    d->TxtSerch()->setText(kind == 0 ? CommonName() : MissingName());
    return d;
}
void pickerFirstPaint(benchmark::State& state) {
    auto d = openPicker(int(state.range(0)));
    for (auto _ : state) {
        d->BtnSerch_Click();
        paintWindow(*d);
    }
    state.counters["gridRows"] = d->grid()->sheet()->maxRows();
}
void pickerRaw(benchmark::State& state) {
    auto d = openPicker(int(state.range(0)));
    const ListQuery q = RentPickQuery(pickFilter(*d));
    const ListPager pager(q);
    const QString sql = pager.firstWindowSql();
    Raw raw;
    int rows = 0;
    for (auto _ : state)
        rows = raw.run(sql, q.params, true);
    state.counters["rows"] = rows;
    printPlan(state.range(0) == 0 ? "rental picker/name common" : "rental picker/name none", sql, q.params);
}

void registerOthers() {
    benchmark::RegisterBenchmark("day calendar/first paint", timetable<frmCarCurOrder>)->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("timetable/first paint", timetable<frmCarCurOrderTime>)->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cash summary/first paint", cashSummary)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rental picker/raw window", pickerRaw)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rental picker/first paint", pickerFirstPaint)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_screens";
    program.widgets = true;
    program.seed = [] {
        QString report;
        gDb = BenchShop(BenchShopSize(), &report);
        return gDb.isEmpty() ? QString() : report;
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        SignInBenchUser();
        gToday = BenchShopToday(gDb);
        registerLists();
        registerOthers();
    };
    program.finish = [] { openLists().clear(); };
    return RunBenchProgram(argc, argv, program);
}
