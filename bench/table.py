#!/usr/bin/env python3
"""The table of bench/RESULTS.md from the JSON outputs of one `ORV_BENCH=all bash bench/run.sh`.

    python3 bench/table.py build-bench/bench/results
    python3 bench/table.py RESULTS1 RESULTS2     # two runs side by side ("first / second")
    python3 bench/table.py --programs            # the programs whose figures the table shows

Each row: the figure, the raw statements beside it (same run), ours, the ratio, the target and
whether it is met. A figure missing from the outputs shows as "-".
"""
import json
import os
import sys


# The programs the table reads its figures from (`ORV_BENCH=table bash bench/run.sh` runs these).
PROGRAMS = ["bench_screens", "bench_rentlist", "bench_customers", "bench_payments", "bench_daylists", "bench_cars",
            "bench_grid", "bench_lists", "bench_reports", "bench_carpayments", "bench_partnerrentals",
            "bench_insurance", "bench_callerid", "bench_smsweb"]


def load(results):
    out = {}
    for name in sorted(os.listdir(results)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(results, name), encoding="utf-8") as f:
            try:
                data = json.load(f)
            except json.JSONDecodeError:
                continue
        # "bench_screens.part2.json": figures of the same program measured apart; read after the
        # program's own output (the names sorted), so that a figure measured again wins.
        program = name[:-5].split(".")[0]
        for b in data.get("benchmarks", []):
            key = b["name"].split("/iterations:")[0]
            out[(program, key)] = b
    return out


def ms(b):
    if b is None or b.get("error_occurred"):
        return None
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * unit


def fmt(v, unit="ms"):
    if v is None:
        return "-"
    if unit == "MiB":
        return f"{v:.0f} MiB"
    return f"{v:,.0f} ms" if v >= 100 else f"{v:.1f} ms"


def figures(results):
    """The table's rows of one run: (figure, what the figure says of its own in brackets, raw, ours,
    target, met, unit)."""
    b = load(results)
    rows = []

    def get(program, key):
        assert program in PROGRAMS, program
        return b.get((program, key))

    def row(figure, raw, ours, target, met, unit="ms", aside=None):
        rows.append((figure, aside, raw, ours, target, met, unit))

    def paint(list_, label, limit=50, factor=1.5):
        raw = ms(get("bench_screens", f"{list_}/raw window"))
        ours = ms(get("bench_screens", f"{list_}/first paint"))
        met = None if ours is None else ours <= limit and (raw is None or ours <= factor * raw + 10)
        row(f"{label}: click → first window painted", raw, ours, f"≤ {limit} ms and ≤ {factor}× raw + 10 ms", met)

    def settled(list_, label):
        s = get("bench_screens", f"{list_}/settled")
        raw = ms(get("bench_screens", f"{list_}/raw count"))
        blocked = s.get("blockedMs") if s else None
        if s and "clickMs" not in s:
            # An output from before the click was timed apart: the click holds the window at least
            # as long as the click to its first paint.
            blocked = max(blocked, ms(get("bench_screens", f"{list_}/first paint")) or 0)
        row(f"{label}: counts and counters done", raw, ms(s),
            "window never blocked > 100 ms", None if blocked is None else blocked <= 100,
            aside=f"window blocked {fmt(blocked)}")

    def jumps(list_, label):
        raw = ms(get("bench_screens", f"{list_}/raw window"))
        for what in ("jump to end", "jump to middle"):
            ours = ms(get("bench_screens", f"{list_}/{what}"))
            row(f"{label}: {what}, painted", raw, ours, "≤ 100 ms", None if ours is None else ours <= 100)
        m = get("bench_screens", f"{list_}/memory")
        if m:
            row(f"{label}: memory of the open list", None, m.get("listMiB"),
                "≤ 100 MiB", m.get("listMiB", 1e9) <= 100, unit="MiB", aside=f"process {m.get('rssMiB', 0):.0f} MiB")

    def names(list_, label):
        for what, word in (("name common", '"민준"'), ("name none", "a name found nowhere")):
            raw = ms(get("bench_screens", f"{list_}/{what}/raw window"))
            ours = ms(get("bench_screens", f"{list_}/{what}/first paint"))
            row(f"{label}: name search {word} → first window painted", raw, ours, "≤ 100 ms",
                None if ours is None else ours <= 100)
            settled(f"{list_}/{what}", f"{label}, {word}")

    paint("contracts", 'contracts "전체"')
    settled("contracts", 'contracts "전체"')
    jumps("contracts", "contracts")
    names("contracts", "contracts")
    c, rc = ms(get("bench_rentlist", "BM_Counters")), ms(get("bench_rentlist", "BM_RawCounters"))
    row("contracts: the ten counters (ReadRentCounters)", rc, c, "≤ 200 ms", None if c is None else c <= 200)
    for tab in range(4):
        paint(f"reservations tab {tab}", f"reservations, tab {tab}")
        settled(f"reservations tab {tab}", f"reservations, tab {tab}")
    jumps("reservations tab 0", "reservations")
    names("reservations", "reservations")
    paint("customers", "customers, first page")
    settled("customers", "customers")
    jumps("customers", "customers")
    names("customers", "customers")
    paint("payments", "payments received, first page")
    settled("payments", "payments received")
    jumps("payments", "payments received")
    names("payments", "payments received")
    paint("tax invoices", 'tax invoices, "- 일시검색 -"')
    settled("tax invoices", 'tax invoices, "- 일시검색 -"')
    jumps("tax invoices", "tax invoices")
    paint("tax invoices one month", "tax invoices, one month")
    settled("tax invoices one month", "tax invoices, one month")
    for label, screen, raw_key in (("day calendar (30 days)", "day calendar", "BM_DayCalendarRawQueries"),
                                   ("timetable (3 days)", "timetable", "BM_TimetableRawQueries")):
        raw = ms(get("bench_cars", raw_key))
        ours = ms(get("bench_screens", f"{screen}/first paint"))
        row(f"{label}: click → window painted", raw, ours, "≤ 2× raw",
            None if ours is None or raw is None else ours <= 2 * raw)
    for arg, label in ((1, "by item"), (2, "by method")):
        raw = ms(get("bench_payments", f"BM_Report_Raw/{arg + 2}"))
        ours = ms(get("bench_screens", f"cash summary/first paint/{arg}"))
        row(f"cash-book summary {label}, one year: click → window painted", raw, ours, "≤ 1.5× raw",
            None if ours is None or raw is None else ours <= 1.5 * raw)
    for arg, word in ((0, '"민준"'), (1, "a name found nowhere")):
        raw = ms(get("bench_screens", f"rental picker/raw window/{arg}"))
        ours = ms(get("bench_screens", f"rental picker/first paint/{arg}"))
        row(f"rental picker, {word}: search → first window painted", raw, ours, "≤ 100 ms",
            None if ours is None else ours <= 100)
    staff = get("bench_lists", "BM_FiveSearchesInARow/1000000")
    raw = ms(get("bench_lists", "BM_RawFirstWindow/1000000"))
    ours = ms(get("bench_lists", "BM_SearchToFirstPaint/1000000"))
    row('staff (1e6): name search "민준" → first window painted', raw, ours, "≤ 50 ms and ≤ 1.5× raw + 10 ms",
        None if ours is None or raw is None else ours <= 50 and ours <= 1.5 * raw + 10)
    if staff:
        first, last = staff.get("search1"), staff.get("search5")
        row('staff (1e6), "민준" five times in a row: the fifth', raw, last,
            "fifth ≤ 1.2× first, ≤ 50 ms", last <= 1.2 * first + 2 and last <= 50,
            aside=f"first / fifth {fmt(first)} / {fmt(last)}")
    mem = get("bench_lists", "BM_ListWindowMemory/1000000")
    if mem:
        row("staff (1e6): memory of the open list", None, mem.get("MiB"), "≤ 100 MiB", mem.get("MiB", 1e9) <= 100,
            unit="MiB")

    def within(program, raw_key, ours_key, label, limit=None, factor=1.5):
        raw, ours = ms(get(program, raw_key)), ms(get(program, ours_key))
        target = (f"≤ {limit} ms and " if limit else "") + f"≤ {factor}× raw + 10 ms"
        met = None if ours is None or raw is None else ours <= factor * raw + 10 and (limit is None or ours <= limit)
        row(label, raw, ours, target, met)

    # The reports: "검색" to the painted grid beside the row list and the grouped statement raw.
    for arg, label in ((0, "daily, registered"), (1, "daily, dispatch"), (2, "daily, return"), (3, "hourly, dispatch"),
                       (4, "weekly, return"), (5, "weekday, return")):
        within("bench_reports", f"BM_Raw/{arg}", f"BM_SearchToPaint/{arg}",
               f"period sales report ({label}), last full month: search → grid painted")
    for arg, label in ((0, "registered"), (1, "dispatch"), (2, "return"), (3, "statement"), (4, "payment")):
        within("bench_reports", f"BM_MonthRaw/{arg}", f"BM_MonthSearchToPaint/{arg}",
               f"monthly report ({label} month), last full year: search → grid painted")
    for arg, label in ((0, "customers of the month"), (1, "customers of its second week"), (2, "every car, the month"),
                       (3, "staff on the payment date, the month")):
        within("bench_reports", f"BM_CodeRaw/{arg}", f"BM_CodeSearchToPaint/{arg}",
               f"sales by code ({label}): search → grid painted")
    within("bench_reports", "BM_GroupRaw/0", "BM_GroupSearchToPaint/0",
           "customers by year (고객별 월별 매출현황, the year): search → grid painted")
    mem = get("bench_reports", "BM_GroupGridMemory")
    if mem:
        row("customers by year: memory of the grid", None, mem.get("MiB"), "≤ 100 MiB", mem.get("MiB", 1e9) <= 100,
            unit="MiB")
    within("bench_reports", "BM_GroupRaw/1", "BM_GroupSearchToPaint/1",
           "cars by month (차량번호별 월별 매출현황, a month): search → grid painted")
    within("bench_reports", "BM_StatementSumRaw", "BM_StatementSumSearchToPaint",
           "statement summary, the year: search → grid painted")
    within("bench_reports", "BM_DrillRawFirstWindow", "BM_DrillFirstWindow",
           "drill-down of a whole year (returned): call → first window painted", limit=50)
    last = ms(get("bench_reports", "BM_DrillLastRow"))
    row("drill-down of a whole year: jump to the totals row, painted", ms(get("bench_reports", "BM_DrillRawFirstWindow")),
        last, "≤ 100 ms", None if last is None else last <= 100)

    # The totals read once, by key: the click until the totals and the count have arrived, beside
    # the first window and the totals' one statement raw.
    for kind, kind_label in ((0, "premium"), (1, "instalment")):
        for days, days_label in ((0, '"- 일시검색 -"'), (1, "this month")):
            args = f"instalment:{kind}/days:{days}"
            within("bench_carpayments", f"BM_CarPayWindowRaw/{args}", f"BM_CarPayToFirstPaint/{args}",
                   f"{kind_label} payment history, {days_label}: click → first window painted", limit=50)
            within("bench_carpayments", f"BM_CarPayRaw/{args}", f"BM_CarPayToTotals/{args}",
                   f"{kind_label} payment history, {days_label}: until the totals and the count have arrived")
            # The anchors are a read of their own: beside this row the sum and the anchors' statements
            # sent at once after the first window, as the screen sends them.
            within("bench_carpayments", f"BM_CarPayAnchorsRaw/{args}", f"BM_CarPayToAnchors/{args}",
                   f"{kind_label} payment history, {days_label}: until the totals, the count and the "
                   "far-jump anchors have arrived")
    within("bench_partnerrentals", "BM_RawPartnerWindow", "BM_PartnerWindow",
           "partner card's rentals (every tenth contract): first window read by key", limit=50)
    within("bench_partnerrentals", "BM_RawPartnerTotals", "BM_PartnerTotals",
           "partner card's rentals: the count and the totals row")
    # The caller-ID server: a frame to every desk's notice (median and 95th percentile of 100 calls),
    # written into the device's pair and handed to the sink, beside the customers' look-up statement
    # raw; the look-up alone beside it raw.
    look = ms(get("bench_callerid", "BM_RawLookUp/0"))
    for key, how, target in (("BM_DeviceToNotices", "a frame written into the device pair", True),
                             ("BM_SinkToNotices", "a frame handed to the sink", False)):
        calls = get("bench_callerid", key)
        if not calls or calls.get("error_occurred"):
            continue
        row(f"caller-ID server: {how} to 50 desks' notices, median of 100 calls", look, calls.get("median_ms"),
            "-", None)
        p95 = calls.get("p95_ms")
        row(f"caller-ID server: {how} to 50 desks' notices, 95th percentile of 100 calls", look, p95,
            "≤ 20 ms" if target else "-", (p95 if p95 is not None else 1e9) <= 20 if target else None)
    # A working day of 5,000 calls with the window's event list: the first hundred against the last,
    # and the memory after 100 calls against after 5,000, beside the raw look-up-and-store statement.
    day = get("bench_callerid", "BM_DayOfCalls")
    if day and not day.get("error_occurred"):
        raw_store = day.get("raw_store_p95_ms")
        first, last = day.get("p95_calls_1_100_ms"), day.get("p95_calls_4901_5000_ms")
        row("caller-ID server, a day of 5,000 calls to 50 desks: 95th percentile of calls 1-100", raw_store, first,
            "≤ 50 ms", None if first is None else first <= 50)
        row("caller-ID server, a day of 5,000 calls to 50 desks: 95th percentile of calls 4,901-5,000", raw_store,
            last, "within 10% of calls 1-100", None if last is None or first is None else last <= 1.1 * first)
        grown = None
        if day.get("rss_after_5000_kib") is not None and day.get("rss_after_100_kib") is not None:
            grown = (day["rss_after_5000_kib"] - day["rss_after_100_kib"]) / 1024
        row("caller-ID server, a day of 5,000 calls: memory after 5,000 calls above after 100", None, grown,
            "≤ 20 MiB", None if grown is None else grown <= 20, unit="MiB")
    # The caller-ID client: the frame's end byte in the pair to each of 50 Halvex processes' popups,
    # beside the same frames' notices at 50 raw desks in the same run.
    popups = get("bench_callerid", "BM_DeviceToHalvexPopups")
    if popups and not popups.get("error_occurred"):
        row("caller-ID client: a frame in the device pair to each of 50 Halvex popups, median of 100 calls",
            popups.get("raw_median_ms"), popups.get("median_ms"), "-", None)
        p95 = popups.get("p95_ms")
        row("caller-ID client: a frame in the device pair to each of 50 Halvex popups, 95th percentile",
            popups.get("raw_p95_ms"), p95, "≤ 50 ms", (p95 if p95 is not None else 1e9) <= 50)
    for arg, label in ((0, "a customer"), (1, "a registered number"), (2, "nobody")):
        within("bench_callerid", f"BM_RawLookUp/{arg}", f"BM_LookUp/{arg}", f"caller-ID look-up of {label}")
    # Nerrow's send list over a year of 1,000,000 messages: the first window painted, beside it raw.
    for arg, label in ((0, "the whole year"), (1, "one month")):
        within("bench_smsweb", f"BM_SendListRaw/month:{arg}", f"BM_SendListToFirstPaint/month:{arg}",
               f"Nerrow's send list, {label}: click → first window painted", limit=50)
    for arg, label in ((0, "a name 167 messages hold"), (1, "a name found nowhere")):
        within("bench_smsweb", f"BM_SendListTextRaw/nowhere:{arg}", f"BM_SendListTextToFirstPaint/nowhere:{arg}",
               f"Nerrow's send list, the year, {label}: click → first window painted", limit=50)
    far = ms(get("bench_smsweb", "BM_SendListFarWindow"))
    row("Nerrow's send list: a window far down the year, sought by key", ms(get("bench_smsweb", "BM_SendListRaw/month:0")),
        far, "≤ 100 ms", None if far is None else far <= 100)
    for tab in range(5):
        within("bench_insurance", f"BM_InsuranceRaw/{tab}", f"BM_InsuranceToShown/{tab}",
               f"insurance list, tab {tab}: until the panels and the count have arrived")
        # The anchors are a read of their own: beside this row the fleet's counts, the count with the
        # sum and the anchors' statements sent at once after the first window, as the screen sends them.
        within("bench_insurance", f"BM_InsuranceAnchorsRaw/{tab}", f"BM_InsuranceToSettled/{tab}",
               f"insurance list, tab {tab}: until the panels, the count and the far-jump anchors have arrived")

    # The day lists' registrations over two years (the dispatch list with "등록일시").
    raw = ms(get("bench_daylists", "BM_RawWindow/2"))
    ours = ms(get("bench_daylists", "BM_ListFirstWindow/1"))
    row("day lists, registrations over two years: first window through the pager", raw, ours, "≤ 50 ms",
        None if ours is None else ours <= 50)
    # The customer list's page nine tenths down, sought from the page before it.
    keys = [k for (p, k) in b if p == "bench_customers" and k.startswith("BM_SeekPage_Raw/")]
    size = keys[0].split("/")[1] if keys else "500000"
    raw = ms(get("bench_customers", f"BM_SeekPage_Raw/{size}"))
    for key, label in (("BM_SeekPage_OursStatement", "the page statement"),
                       ("BM_SeekPage_ScreenPainted", "the screen, painted")):
        ours = ms(get("bench_customers", f"{key}/{size}"))
        row(f"customers: the next page nine tenths down, {label}", raw, ours, "≤ 100 ms",
            None if ours is None else ours <= 100)
    # One screen of the contract list's 53-column grid, beside its cells alone.
    cells = ms(get("bench_grid", "BM_ContractGridScreen/1"))
    whole = ms(get("bench_grid", "BM_ContractGridScreen/0"))
    row("53-column contract grid: one screen's cells painted (both viewports)", None, cells, "≤ 3 ms",
        None if cells is None else cells <= 3)
    row("53-column contract grid: the whole grid painted (cells, frozen columns, headers, scroll bars; "
        "raw: the cells alone)", cells, whole, "≤ 6 ms", None if whole is None else whole <= 6)

    return rows


def ratio(raw, ours):
    return f"{ours / raw:.2f}×" if raw and ours is not None and raw > 0 else "-"


def mark(met):
    return "-" if met is None else ("met" if met else "**not met**")


def main():
    if sys.argv[1:] == ["--programs"]:
        print("\n".join(PROGRAMS))
        return
    runs = sys.argv[1:] or ["build-bench/bench/results"]
    tables = [figures(r) for r in runs]
    print("| figure at the shop's size | raw | ours | ratio | target | |")
    print("|---|---|---|---|---|---|")
    if len(tables) == 1:
        for figure, aside, raw, ours, target, met, unit in tables[0]:
            label = f"{figure} ({aside})" if aside else figure
            print(f"| {label} | {fmt(raw, unit)} | {fmt(ours, unit)} | {ratio(raw, ours)} | {target} | {mark(met)} |")
        return
    # Several runs: one row per figure, each column the runs' values in order, " / " between them.
    by_figure = [{r[0]: r for r in t} for t in tables]
    order = list(dict.fromkeys(r[0] for t in tables for r in t))
    for figure in order:
        got = [t.get(figure) for t in by_figure]
        unit = next(r[6] for r in got if r)
        target = next(r[4] for r in got if r)
        asides = [r[1] for r in got if r and r[1]]
        label = f"{figure} ({' / '.join(asides)})" if asides else figure
        col = lambda f: " / ".join(f(r) if r else "-" for r in got)
        print(f"| {label} | {col(lambda r: fmt(r[2], r[6]))} | {col(lambda r: fmt(r[3], r[6]))} | "
              f"{col(lambda r: ratio(r[2], r[3]))} | {target} | {col(lambda r: mark(r[5]))} |")


if __name__ == "__main__":
    main()
