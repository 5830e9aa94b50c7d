// Screens as the benchmarks open them: offscreen, at a counter's size, activated as a command does.
#pragma once

#include "BenchProgram.h"

#include "core/lists/ListQuery.h"
#include "core/db/SqlStatement.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QList>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// A list with a date filter, opened with its date kind (CbDays) and period (DtpDt_0 to DtpDt_1).
template <class Form> std::unique_ptr<Form> OpenDatedList(int days, const QDate& from, const QDate& to) {
    auto f = std::make_unique<Form>();
    f->resize(1366, 768);
    f->template findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(days);
    f->template findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(from);
    f->template findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(to);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    return f;
}

// A search to its first paint, as often as the run asks; what follows it off the screen's thread is
// waited for after the loop, and the list's rows reported.
template <class Form> void SearchToFirstPaint(benchmark::State& state, Form& f) {
    for (auto _ : state) {
        f.BtnSerch_Click();
        benchmark::DoNotOptimize(f.grid()->viewport()->grab());
    }
    f.countRows();
    state.counters["listRows"] = f.grid()->sheet()->maxRows();
}

// The screen's first window as a statement, run raw on a kept connection of its own, each time with
// the statements `after` builds from the list's query (its sums, its count). The search that builds
// them has settled first, so that its reads do not run beside the raw ones.
template <class Form>
void FirstWindowRaw(benchmark::State& state, Form& f, const QString& db,
                    const std::function<QList<SqlStatement>(const ListQuery&)>& after = {}) {
    f.BtnSerch_Click();
    f.countRows();
    const ListQuery q = f.pager()->query();
    const QString window = f.pager()->firstWindowSql();
    const QList<SqlStatement> more = after ? after(q) : QList<SqlStatement>{};
    RawConnection raw(QStringLiteral("bench_raw"), db);
    int n = 0;
    for (auto _ : state) {
        n = raw.run(window, q.params, true);
        for (const SqlStatement& s : more)
            raw.run(s.sql, s.params);
    }
    state.counters["rows"] = n;
}

// The screen's first window raw, then the statements `beside` builds from the list's query sent at
// once, each on a connection of its own, as the screen sends them after its first window; the rows
// of each answer of the last turn, in the order given.
template <class Form>
QList<int> FirstWindowThenAtOnce(benchmark::State& state, Form& f, const QString& db,
                                 const std::function<QList<SqlStatement>(const ListQuery&)>& beside) {
    f.BtnSerch_Click();
    f.countRows();
    const ListQuery q = f.pager()->query();
    const QString window = f.pager()->firstWindowSql();
    const QList<SqlStatement> atOnceStatements = beside(q);
    RawConnection raw(QStringLiteral("bench_raw"), db);
    RawAtOnce atOnce(QStringLiteral("bench_raw_beside"), db, int(atOnceStatements.size()));
    QList<int> rows;
    for (auto _ : state) {
        raw.run(window, q.params, true);
        rows = atOnce.run(atOnceStatements);
    }
    return rows;
}
