/*
 * Prices a period for four tariff families side by side. PriceByScheme picks the base family from
 * the kind, checks the ranges and passes on to general or insurance, which mostly add an hour part
 * from hourLadder to a day part from dayPart. General schemes leave that path for bandPrice from
 * 28 days on and for totalHourPrice under "7" and "8". Where a zero cell moves the choice to
 * another band, the base family's cell decides for all four.
 */
#include "rental/tariff/PriceByScheme.h"

#include "fleet/models/InsuRateRule.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The four priced families: the base (standard or insurance), navigation, cover A, cover B.
using Four = std::array<qint64, 4>;

// How leftover hours find their cell: B has a cell for each of the hours 1 to 5, A starts with T6
// from the first hour, and Shifted leaves the first three hours free and reaches D1 at hour 12.
enum class Ladder { A, B, Shifted };

// Holds pointers into the caller's tariff, so it must not outlive the SchemeInput it was built
// from.
struct Families {
    std::array<const TariffFamilyCells*, 4> f;

    Four pick(Band b) const { return {(*f[0])[b], (*f[1])[b], (*f[2])[b], (*f[3])[b]}; }
    qint64 base(Band b) const { return (*f[0])[b]; }
};

Four operator+(const Four& a, const Four& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

template <class F> Four each(F&& fn) {
    return {fn(0), fn(1), fn(2), fn(3)};
}

const Band kHourBands[5] = {Band::T1, Band::T2, Band::T3, Band::T4, Band::T5};

// T10, or T12 (D1 on the shifted ladder) when the base family's T10 is zero.
Four fromT10(const Families& fs, Ladder ladder) {
    if (fs.base(Band::T10) != 0)
        return fs.pick(Band::T10);
    return fs.pick(ladder == Ladder::Shifted ? Band::D1 : Band::T12);
}

// A zero base cell moves on to the next band. With base T6 = 0 and T10 = 30000, all four families
// take their T10, even one that has a T6 of its own.
Four fromT6(const Families& fs, Ladder ladder) {
    return fs.base(Band::T6) != 0 ? fs.pick(Band::T6) : fromT10(fs, ladder);
}

// The hour part of leftover hours h. Hours 13 to 23 (kept only under KEEPLONGHOURS) take the cell
// of the 11-to-12 band on every ladder, as the standard schemes do.
Four hourLadder(const Families& fs, Ladder ladder, qint64 h) {
    if (h <= 0)
        return {};
    if (ladder == Ladder::Shifted) {
        // Hour 3 costs nothing, hour 4 takes T6, hour 8 takes T10 and hour 12 takes D1.
        if (h <= 3)
            return {};
        if (h <= 7)
            return fromT6(fs, ladder);
        if (h <= 11)
            return fromT10(fs, ladder);
        return fs.pick(Band::D1);
    }
    // Hour 3 on ladder B reads kHourBands[2], which is T3. On ladder A the same hour falls through
    // to T6.
    if (h <= 5 && ladder == Ladder::B)
        return fs.pick(kHourBands[h - 1]);
    if (h <= 6)
        return fromT6(fs, ladder);
    if (h <= 10)
        return fromT10(fs, ladder);
    return fs.pick(Band::T12);
}

// Day tables: the cells of 1 to 6 days, whether they are daily rates (times d) or prices, and the
// per-day rule from 7 days on.
enum class DayTable { S0, S1, S2, S3, S4, S5 };

Four perDay(const Families& fs, DayTable t, qint64 d) {
    const auto times = [&](Band b) { return each([&](int i) { return (*fs.f[i])[b] * d; }); };
    switch (t) {
    case DayTable::S0:
        return times(Band::D4);
    case DayTable::S1:
        return times(Band::D7);
    case DayTable::S2:
        return times(Band::D3);
    case DayTable::S3:
        return times(Band::D1);
    case DayTable::S4:
        // D6 is the price of six days together, so a day costs a sixth of it. With D6 = 100000, 7
        // days give 700000 / 6, rounded to 116667. Multiplying first keeps the rounding to one
        // step.
        return each([&](int i) { return DivideHalfEven(d * (*fs.f[i])[Band::D6], 6); });
    case DayTable::S5:
        // Longer periods change the daily rate for all their days: 10 days cost 10 times D2, 11
        // days 11 times D3.
        return times(d <= 10 ? Band::D2 : d <= 15 ? Band::D3 : Band::D4);
    }
    return {};
}

Four dayPart(const Families& fs, DayTable t, qint64 d) {
    if (d <= 0)
        return {};
    if (d >= 7)
        return perDay(fs, t, d);
    using B = Band;
    // Rows are indexed by the value of DayTable and columns by d - 1, so both orders must stay in
    // step. Under S0, 5 days read D3 and cost 5 times that cell.
    static const Band kFirstSix[6][6] = {
        {B::D1, B::D1, B::D2, B::D2, B::D3, B::D3}, // S0
        {B::D1, B::D2, B::D3, B::D4, B::D5, B::D6}, // S1
        {B::D1, B::D1, B::D2, B::D2, B::D2, B::D2}, // S2
        {B::D1, B::D1, B::D1, B::D1, B::D1, B::D1}, // S3
        {B::D1, B::D2, B::D3, B::D4, B::D5, B::D6}, // S4: prices, not rates
        {B::D1, B::D1, B::D1, B::D1, B::D1, B::D2}, // S5
    };
    const Band b = kFirstSix[int(t)][d - 1];
    // S1 and S4 name the same cells: 3 days cost 3 times D3 under S1, but D3 once under S4.
    const qint64 factor = t == DayTable::S4 ? 1 : d;
    return each([&](int i) { return (*fs.f[i])[b] * factor; });
}

// From 28 days on the band replaces the whole price; month cells of schemes "4" and "6" are rates.
Four bandPrice(const Families& fs, DayTable t, bool perMonthRates, qint64 d) {
    struct BandRow {
        qint64 from, to;
        Band cell;
        qint64 times;
        bool month;
    };
    // The ranges do not overlap, so at most one row matches. Days between them, such as 33 to 84,
    // match none and give four zeros.
    static const BandRow kBands[] = {
        {28, 32, Band::M1, 1, true},      {85, 94, Band::M3, 3, true},    {157, 182, Band::M6, 6, true},
        {265, 274, Band::M9, 9, true},    {360, 369, Band::Y1, 1, false}, {725, 734, Band::Y2, 2, false},
        {1090, 1099, Band::Y3, 3, false},
    };
    for (const BandRow& r : kBands) {
        if (d < r.from || d > r.to)
            continue;
        // 90 days cost 3 times M3 where month cells are rates, and M3 once otherwise.
        const qint64 times = perMonthRates ? r.times : 1;
        Four price = each([&](int i) { return (*fs.f[i])[r.cell] * times; });
        if (r.month && fs.base(r.cell) == 0) {
            price[0] = 0;
            price = price + perDay(fs, t, d);
        }
        return price;
    }
    return {};
}

// Schemes "7" and "8" price the whole period H from one cell or a per-day rule. Under "7", 103 to
// 108 hours keep the price of the band before them (D4).
Four totalHourPrice(const Families& fs, bool scheme8, qint64 H, qint64 d) {
    struct Row {
        qint64 upTo;
        int cell8, cell7; // a Band, or -1 for nothing, -2 for the per-day rule
    };
    using B = Band;
    constexpr int None = -1, PerDay = -2;
    // The first row whose upTo reaches H counts, so the rows must stay in ascending order. The
    // band names do not tell the hours here: H = 50 falls in the row up to 54 and takes T12 under
    // "8" and T6 under "7".
    static const Row kRows[] = {
        {6, int(B::T2), None},         {12, int(B::T3), int(B::T1)},  {24, int(B::T4), int(B::T2)},
        {30, int(B::T5), int(B::T3)},  {36, int(B::T6), int(B::T4)},  {48, int(B::T10), int(B::T5)},
        {54, int(B::T12), int(B::T6)}, {60, int(B::D1), int(B::T10)}, {72, int(B::D2), int(B::T12)},
        {78, int(B::D3), int(B::D1)},  {84, int(B::D4), int(B::D2)},  {96, int(B::D5), int(B::D3)},
        {102, int(B::D6), int(B::D4)}, {108, int(B::D7), int(B::D4)}, {120, int(B::D8), PerDay},
        {671, PerDay, PerDay},
    };
    // Past the last row "8" goes on with the per-day rule, while "7" has no price.
    int cell = scheme8 ? PerDay : None; // 672 hours and more
    for (const Row& r : kRows) {
        if (H <= r.upTo) {
            cell = scheme8 ? r.cell8 : r.cell7;
            break;
        }
    }
    if (cell == None)
        return {};
    if (cell == PerDay) {
        const Band rate = scheme8 ? Band::D7 : Band::D5;
        const qint64 days = scheme8 ? 7 : 5;
        // The cell is the price of 7 or 5 days together. Under "8" with D7 = 350000, 10 days cost
        // 500000. Just whole days count, leftover hours add nothing.
        return each([&](int i) { return DivideHalfEven(d * (*fs.f[i])[rate], days); });
    }
    return fs.pick(Band(cell));
}

bool fitsLong(qint64 v) {
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

// Looks at each cell of the four families, used by the scheme or not, so one oversized cell stops
// the pricing altogether.
bool cellsFit(const Families& fs) {
    for (const TariffFamilyCells* f : fs.f) {
        for (qint64 c : f->cells) {
            if (!fitsLong(c))
                return false;
        }
    }
    return true;
}

SchemePrice general(const SchemeInput& in, const Families& fs) {
    SchemePrice out;
    const QString& s = in.scheme1;
    qint64 d = in.d, h = in.h;
    Four price{};
    if (s == u"7" || s == u"8") {
        price = totalHourPrice(fs, s == u"8", in.H, d);
    } else if (s == u"9") {
        // Ten leftover hours or more become a further day: 1 day 10 hours costs 2 times D1, 1 day
        // 3 hours costs D1 plus 3 times T1.
        if (h >= 10) {
            ++d;
            h = 0;
        }
        price = each([&](int i) { return (*fs.f[i])[Band::T1] * h + (*fs.f[i])[Band::D1] * d; });
    } else if (s.size() == 1 && s[0] >= u'0' && s[0] <= u'6') {
        const int n = s[0].unicode() - u'0';
        const Ladder ladder = (n == 3 || n == 4 || n == 6)               ? Ladder::B
                              : (n == 0 && in.switches.shiftedHourBands) ? Ladder::Shifted
                                                                         : Ladder::A;
        Four hour = hourLadder(fs, ladder, h);
        // Waives the hours of the base family alone; navigation and covers still pay theirs.
        if (n == 1 && in.switches.freeLeftoverHours && d >= 1 && h >= 1 && h <= 6 && fs.base(Band::T6) != 0)
            hour[0] = 0;
        // Must come before the step for "6" below, which overwrites hour[0]; hourPart keeps the
        // ladder's amount.
        if (n == 4 || n == 6)
            out.hourPart = hour[0];
        // An hour costs a tenth of D1: 3 hours at D1 = 50000 give 15000. A family without a D1
        // keeps its ladder amount.
        if (n == 6 && h > 0) {
            for (int i = 0; i < 4; ++i) {
                const qint64 d1 = (*fs.f[i])[Band::D1];
                if (d1 > 0)
                    hour[i] = DivideHalfEven(d1 * h, 10);
            }
        }
        static const DayTable kTables[7] = {DayTable::S0, DayTable::S1, DayTable::S2, DayTable::S3,
                                            DayTable::S4, DayTable::S5, DayTable::S1};
        // Hours and days add up to day 27. From day 28 the hour amount is left out of the price,
        // though hourPart stays set.
        if (d <= 0)
            price = hour;
        else if (d <= 27)
            price = hour + dayPart(fs, kTables[n], d);
        else
            price = bandPrice(fs, kTables[n], n == 4 || n == 6, d);
    }
    out.base = price[0];
    out.nav = price[1];
    out.in10 = price[2];
    out.in30 = price[3];
    return out;
}

SchemePrice insurance(const SchemeInput& in, const Families& fs) {
    SchemePrice out;
    const QString& s = in.scheme6;
    if (s.size() != 1 || s[0] < u'0' || s[0] > u'5')
        return out;
    const int n = s[0].unicode() - u'0';
    const qint64 d = in.d, h = in.h;
    const Ladder ladder = (n == 3 || n == 4)                         ? Ladder::B
                          : (n == 0 && in.switches.shiftedHourBands) ? Ladder::Shifted
                                                                     : Ladder::A;
    Four hour = hourLadder(fs, ladder, h);
    // Replaces the ladder: 6, 10 and 12 hours have their own cells, other hours cost a tenth of
    // T10 each. 7 hours at T10 = 40000 give 28000.
    if (n == 0 && in.switches.hourlyInsuranceHours) {
        hour = each([&](int i) -> qint64 {
            const TariffFamilyCells& c = *fs.f[i];
            switch (h) {
            case 0:
                return 0;
            case 6:
                return c[Band::T6];
            case 10:
                return c[Band::T10];
            case 12:
                return c[Band::T12];
            default:
                return DivideHalfEven(h * c[Band::T10], 10);
            }
        });
    }
    // Here the waiver clears the hours of all four families, whatever their number, once there is
    // a whole day.
    if (n == 1 && in.switches.freeLeftoverHours && d >= 1)
        hour = {};
    static const DayTable kTables[6] = {DayTable::S0, DayTable::S1, DayTable::S2,
                                        DayTable::S3, DayTable::S1, DayTable::S5};
    // Insurance has no bands from 28 days on; the per-day rule of dayPart simply continues.
    const Four price = hour + dayPart(fs, kTables[n], d);
    out.base = price[0];
    out.nav = price[1];
    out.in10 = price[2];
    out.in30 = price[3];

    if (in.insurerGiven) {
        qint64 r = 0;
        // Below one day just exactly 6 or 12 hours have an insurer's rate; other hours leave r at
        // 0 and the price as it is. From one day on the leftover hours do not matter.
        if (d == 0 && h == 6)
            r = in.rates.forHours6();
        else if (d == 0 && h == 12)
            r = in.rates.forHours12();
        else if (d >= 1)
            r = in.rates.forDays(d);
        // A percentage is taken off the base alone: 100000 at 30 gives 70000. The range test keeps
        // the product within 64 bits; a base beyond it is left for PriceByScheme to turn into an
        // overflow.
        if (r > 0 && InsuRateIsPercent(r) && fitsLong(out.base))
            out.base = DivideHalfEven(out.base * (100 - r), 100);
    }
    return out;
}

} // namespace

// Truncates first, then moves one away from zero if the rest asks for it: 5 / 2 stays 2, 7 / 2
// becomes 4 and -7 / 2 becomes -4.
qint64 DivideHalfEven(qint64 num, qint64 den) {
    qint64 q = num / den;
    const qint64 twice = 2 * std::llabs(num % den);
    if (twice > den || (twice == den && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

SchemePrice PriceByScheme(const SchemeInput& in) {
    const bool insu = in.kind == u"1";
    if (!insu && in.kind != u"0")
        return {};
    const Families fs{{&in.tariff.of(insu ? TariffFamily::InsuRent : TariffFamily::Rent),
                       &in.tariff.of(TariffFamily::Nav), &in.tariff.of(TariffFamily::In10),
                       &in.tariff.of(TariffFamily::In30)}};
    SchemePrice out;
    // Cells and periods beyond the 32-bit range cannot be priced; in range, no product below
    // leaves 64 bits, and the results are checked against 32 bits at the end.
    const bool periodFits = fitsLong(in.H) && fitsLong(in.d) && in.d >= 0;
    // For an insurance rental the insurer's rates are tested even when no insurer was given.
    if (!cellsFit(fs) || !periodFits ||
        (insu && !std::all_of(in.rates.rate.begin(), in.rates.rate.end(), fitsLong))) {
        out.overflow = true;
        return out;
    }
    out = insu ? insurance(in, fs) : general(in, fs);
    // One amount out of range voids them all, so a caller never gets a partial price.
    if (!fitsLong(out.base) || !fitsLong(out.nav) || !fitsLong(out.in10) || !fitsLong(out.in30) ||
        (out.hourPart && !fitsLong(*out.hourPart))) {
        out = SchemePrice{};
        out.overflow = true;
    }
    return out;
}
