// The tariff engine without the database: every scheme's cells, the band edges, the switches and
// the side results, by table.
#include "QStringPrint.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "rental/tariff/RentQuote.h"

#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Standard-family cells; the other families are the same times 12/10 (insurance), 1/10 (navigation),
// 2/10 (cover A) and 3/10 (cover B), so that every result names the cell it came from.
const qint64 kRent[kTariffBandCount] = {
    1000,  2000,  3000,  4000,  5000,  6000,  10000, 12000, // T1-T6, T10, T12
    50000, 48000, 46000, 44000, 42000, 40000, 38000, 36000, // D1-D8
    900000, 2400000, 4500000, 6300000,                      // M1, M3, M6, M9
    8000000, 15000000, 21000000,                            // Y1-Y3
};
// The order follows the family index used in demoTariff. T6, 6000 in the standard family, becomes
// 6000, 7200, 600, 1200 and 1800, so a result taken from the wrong family shows up as a different
// number.
const int kTimes[kTariffFamilyCount] = {10, 12, 1, 2, 3};

// Builds a full price table from kRent and kTimes, so no cell is zero unless a test clears it
// through cell(). The expected amounts in the tables below are worked out from these numbers and
// change with them.
ModelTariff demoTariff() {
    ModelTariff t;
    // Multiplying before dividing matters in integer arithmetic: navigation T1 is 1000 * 1 / 10 =
    // 100, while 1 / 10 taken first would make the whole family zero.
    for (int f = 0; f < kTariffFamilyCount; ++f)
        for (int b = 0; b < kTariffBandCount; ++b)
            t.family[size_t(f)].cells[size_t(b)] = kRent[b] * kTimes[f] / 10;
    // The two rates are different texts, so a quote that swapped them would fail the side result
    // checks.
    t.weekRate0 = QStringLiteral("5");
    t.weekRate1 = QStringLiteral("10");
    return t;
}

constexpr qint64 H = 60, D = 24 * 60;
// Plain dates without a time. Scheme "6" tells weekday from weekend by this text, and one table
// row appends a time to the Friday to show that the longer text is priced as a weekday.
const QString kMonday = QStringLiteral("2024-01-15"), kFriday = QStringLiteral("2024-01-19");

// One rental to price and what it should give. The trailing members have defaults, so a row stops
// after the last value it needs; a row without a nav or rentAmt value expects that text to be
// empty.
struct Case {
    const char* name;
    const char* kind;
    // request() puts this into scheme6 for kind "1" and into scheme1 for any other kind, so the
    // same code can mean different pricing in two rows.
    const char* scheme; // of the kind
    qint64 minutes;
    // Compared literally with the quote's text, so the thousands separators belong to the
    // expectation.
    const char* price;
    // Commas here are only for reading and are removed before comparing. "0" and "" are different
    // expectations: an amount computed as zero against no amount at all.
    const char* nav = "";     // gNavAmt after
    const char* rentAmt = ""; // gRentAmt after
    // Runs last in request(), so it can override the scheme, the cells, the switches or the start
    // date.
    std::function<void(RentRequest&)> change = {};
};

// Turns a row into a complete request with its own copy of the demo tariff, so a cell changed for
// one row cannot reach the next.
RentRequest request(const Case& c) {
    RentRequest r;
    r.kind = QString::fromLatin1(c.kind);
    r.minutes = c.minutes;
    // The scheme slot that does not belong to the kind is filled with "0". Kind "2", which is
    // neither, takes the scheme1 path here.
    r.scheme1 = r.kind == u"1" ? QStringLiteral("0") : QString::fromLatin1(c.scheme);
    r.scheme6 = r.kind == u"1" ? QString::fromLatin1(c.scheme) : QStringLiteral("0");
    r.tariff = demoTariff();
    r.tariffFound = true;
    // A Monday by default, so scheme "6" rows are weekday rentals unless their change sets another
    // start.
    r.startDt = kMonday;
    // An empty std::function tests false, and calling one would throw, so rows without a change
    // must skip the call.
    if (c.change)
        c.change(r);
    return r;
}

// Overwrites one cell of one family and leaves the other families as they are. That is how rows
// show which family picks the band: with only the rent T6 zeroed, the navigation amount is
// expected to move to T10 as well, 1,000 instead of 600.
void cell(RentRequest& r, TariffFamily f, Band b, qint64 v) {
    r.tariff.of(f)[b] = v;
}
// Sets the insurer flag together with the percentage, because a percentage alone has no effect:
// the row without an insurer code fills rates.rate[0] directly and still expects 7,200.
void rate(RentRequest& r, int index, qint64 percent) {
    r.insurerGiven = true;
    r.rates.rate[size_t(index)] = percent;
}

// Prices each row on its own and compares the text and two side amounts. Hours are rounded first:
// 450 minutes are 7.5 hours, which go to the even 8 and so to T10, 10,000, while 390 minutes go to
// 6 and stay in T6. Under scheme "0" 36 hours are 12,000 + 50,000 = 62,000, but at 37 the 13
// leftover hours become a second day, 2 x 50,000.
TEST(TariffEngine, PricesEveryRuleFamilyAtItsEdges) {
    using F = TariffFamily;
    // Some less obvious sums. Scheme "4", 10 days: 10 x 40,000 / 6 = 66,666.7, so 66,667; with D6
    // at 40,003 nine days give 60,004.5, which goes to the even 60,004. Scheme "6", Monday, 26
    // hours: navigation D1 5,000 plus two hours at 500 make 6,000; on Friday cover A gives 10,000
    // + 2 x 1,000. Scheme "7", 671 hours: 28 started days x 42,000 / 5 = 235,200.
    // FREELEFTOVERHOURS frees only the base, so navigation is still 5,000 + 600.
    const Case cases[] = {
        // The period: six hours at least, halves to even.
        {"1 minute is 6 hours", "0", "0", 1, "6,000", "600"},
        {"359 minutes", "0", "0", 359, "6,000", "600"},
        {"a negative period", "0", "0", -500, "6,000", "600"},
        {"389 minutes", "0", "0", 389, "6,000", "600"},
        {"390 minutes (6.5 hours to even)", "0", "0", 390, "6,000", "600"},
        {"450 minutes (7.5 hours to even)", "0", "0", 450, "10,000", "1,000"},
        // Scheme "0": ladder A, the rollover, the zero fallbacks, the bands.
        {"13 hours are a day", "0", "0", 13 * H, "50,000", "5,000"},
        {"36 hours: T12 and D1", "0", "0", 36 * H, "62,000", "6,200"},
        {"37 hours: D1 x 2", "0", "0", 37 * H, "100,000", "10,000"},
        {"zero T6 falls to T10", "0", "0", 6 * H, "10,000", "1,000",
         "", [](RentRequest& r) { cell(r, F::Rent, Band::T6, 0); }},
        {"zero T6 and T10 fall to T12", "0", "0", 6 * H, "12,000", "1,200", "",
         [](RentRequest& r) { cell(r, F::Rent, Band::T6, 0); cell(r, F::Rent, Band::T10, 0); }},
        {"6 days: D3 x 6", "0", "0", 6 * D, "276,000", "27,600"},
        {"27 days: D4 x 27", "0", "0", 27 * D, "1,188,000", "118,800"},
        {"27 days 13 hours roll into the month band", "0", "0", 27 * D + 13 * H, "900,000", "90,000"},
        {"28 days: M1", "0", "0", 28 * D, "900,000", "90,000"},
        {"30 days: M1", "0", "0", 30 * D, "900,000", "90,000"},
        {"30 days, zero M1: D4 x 30; the add-ons M1 + D4 x 30", "0", "0", 30 * D, "1,320,000", "222,000", "",
         [](RentRequest& r) { cell(r, F::Rent, Band::M1, 0); }},
        {"32 days: M1", "0", "0", 32 * D, "900,000", "90,000"},
        {"33 days: no band", "0", "0", 33 * D, "0", "0"},
        {"40 days: 0", "0", "0", 40 * D, "0", "0"},
        {"85 days: M3", "0", "0", 85 * D, "2,400,000", "240,000"},
        {"94 days: M3", "0", "0", 94 * D, "2,400,000", "240,000"},
        {"95 days: 0", "0", "0", 95 * D, "0", "0"},
        {"365 days: Y1", "0", "0", 365 * D, "8,000,000", "800,000"},
        {"734 days: Y2", "0", "0", 734 * D, "15,000,000", "1,500,000"},
        {"1,100 days: 0", "0", "0", 1100 * D, "0", "0"},
        {"70 years: beyond every band", "0", "0", 70 * 365 * D, "0", "0"},
        // The other day tables.
        {"scheme 1, 3 days 2 hours: T6 + D3 x 3", "0", "1", 74 * H, "144,000", "14,400"},
        {"scheme 2, 7 days: D3 x 7", "0", "2", 7 * D, "322,000", "32,200"},
        {"scheme 3, 1 day 3 hours: T3 + D1", "0", "3", 27 * H, "53,000", "5,300"},
        {"scheme 4, 5 days 3 hours: T3 + D5", "0", "4", 123 * H, "45,000", "4,500", "3000"},
        {"scheme 4, 10 days: 10 x D6 / 6", "0", "4", 10 * D, "66,667", "6,667", "0"},
        {"scheme 4, 9 days, a half down to even", "0", "4", 9 * D, "60,004", "6,000", "0",
         [](RentRequest& r) { cell(r, F::Rent, Band::D6, 40003); }},
        {"scheme 4, 9 days, a half up to even", "0", "4", 9 * D, "60,002", "6,000", "0",
         [](RentRequest& r) { cell(r, F::Rent, Band::D6, 40001); }},
        {"scheme 4, 90 days: M3 x 3", "0", "4", 90 * D, "7,200,000", "720,000", "0"},
        {"scheme 5, 6 days: D2 x 6", "0", "5", 6 * D, "288,000", "28,800"},
        {"scheme 5, 15 days: D3 x 15", "0", "5", 15 * D, "690,000", "69,000"},
        {"scheme 5, 16 days: D4 x 16", "0", "5", 16 * D, "704,000", "70,400"},
        // Scheme "6": weekday from the navigation cells, weekend from cover A, ten percent of D1 an hour.
        {"scheme 6, Monday, 26 hours", "0", "6", 26 * H, "6,000", "", "2000"},
        {"scheme 6, Friday, 26 hours", "0", "6", 26 * H, "12,000", "", "2000",
         [](RentRequest& r) { r.startDt = kFriday; }},
        {"scheme 6, a start text longer than a date is a weekday", "0", "6", 26 * H, "6,000", "", "2000",
         [](RentRequest& r) { r.startDt = kFriday + QStringLiteral(" 09:00"); }},
        {"scheme 6, a family without D1 keeps its ladder cell", "0", "6", 26 * H, "200", "", "2000",
         [](RentRequest& r) { cell(r, F::Nav, Band::D1, 0); }},
        // Scheme "9": no minimum, hourly and daily rates, 10 leftover hours make a day.
        {"scheme 9, 29 minutes", "0", "9", 29, "0", ""},
        {"scheme 9, 30 minutes round to no hours", "0", "9", 30, "0", ""},
        {"scheme 9, a negative period", "0", "9", -600, "0", ""},
        {"scheme 9, 90 minutes: T1 x 2", "0", "9", 90, "2,000", "200"},
        {"scheme 9, 1 day 9 hours: T1 x 9 + D1", "0", "9", 33 * H, "59,000", "5,900"},
        {"scheme 9, 1 day 10 hours: D1 x 2", "0", "9", 34 * H, "100,000", "10,000"},
        // Schemes "8" and "7": the whole period from one cell.
        {"scheme 8, 6 hours: T2", "0", "8", 6 * H, "2,000", "200"},
        {"scheme 8, 108 hours: D7", "0", "8", 108 * H, "38,000", "3,800"},
        {"scheme 8, 120 hours: D8", "0", "8", 120 * H, "36,000", "3,600"},
        {"scheme 8, 121 hours: 5 x D7 / 7", "0", "8", 121 * H, "27,143", "2,714"},
        {"scheme 7, 6 hours: 0", "0", "7", 6 * H, "0", "0"},
        {"scheme 7, 7 hours: T1", "0", "7", 7 * H, "1,000", "100"},
        {"scheme 7, 102 hours: D4", "0", "7", 102 * H, "44,000", "4,400"},
        {"scheme 7, 103 hours keep D4", "0", "7", 103 * H, "44,000", "4,400"},
        {"scheme 7, 108 hours keep D4", "0", "7", 108 * H, "44,000", "4,400"},
        {"scheme 7, 109 hours: 5 x D5 / 5", "0", "7", 109 * H, "42,000", "4,200"},
        {"scheme 7, 671 hours", "0", "7", 671 * H, "235,200", "23,520"},
        {"scheme 7, 700 hours: 0", "0", "7", 700 * H, "0", "0"},
        // Insurance schemes: no bands, the insurer's reduction on the base only.
        {"insurance 0, 20 days: D4 x 20", "1", "0", 20 * D, "1,056,000"},
        {"insurance 5, 15 days: D3 x 15", "1", "5", 15 * D, "828,000"},
        {"insurance 3, 1 day 3 hours: T3 + D1", "1", "3", 27 * H, "63,600"},
        {"insurance, 6 hours, Amt_T6 20", "1", "0", 6 * H, "5,760", "", "", [](RentRequest& r) { rate(r, 0, 20); }},
        {"insurance, 7 hours are not reduced", "1", "0", 7 * H, "12,000", "", "",
         [](RentRequest& r) { rate(r, 0, 20); }},
        {"insurance, 12 hours, Amt_T12 15", "1", "0", 12 * H, "12,240", "", "",
         [](RentRequest& r) { rate(r, 1, 15); }},
        {"insurance, 20 days use Amt15", "1", "0", 20 * D, "950,400", "", "",
         [](RentRequest& r) { rate(r, 16, 10); rate(r, 15, 50); }},
        {"insurance, 14 days use Amt14", "1", "0", 14 * D, "369,600", "", "",
         [](RentRequest& r) { rate(r, 15, 50); }},
        {"insurance without an insurer code", "1", "0", 6 * H, "7,200", "", "",
         [](RentRequest& r) { r.rates.rate[0] = 20; }},
        // Switches.
        {"SHIFTEDHOURBANDS, 2 leftover hours add nothing", "0", "0", 26 * H, "50,000", "5,000", "",
         [](RentRequest& r) { r.switches.shiftedHourBands = true; }},
        {"SHIFTEDHOURBANDS, 12 leftover hours add D1", "0", "0", 36 * H, "100,000", "10,000", "",
         [](RentRequest& r) { r.switches.shiftedHourBands = true; }},
        {"SHIFTEDHOURBANDS, zero T6 and T10 fall to D1", "0", "0", 6 * H, "50,000", "5,000", "",
         [](RentRequest& r) {
             // With the switch on, the same two empty cells lead to D1, 50,000, where the earlier
             // row without it stops at T12, 12,000.
             r.switches.shiftedHourBands = true;
             cell(r, F::Rent, Band::T6, 0);
             cell(r, F::Rent, Band::T10, 0);
         }},
        {"KEEPLONGHOURS, scheme 0, 13 leftover hours: T12 + D1", "0", "0", 37 * H, "62,000", "6,200", "",
         [](RentRequest& r) { r.switches.keepLongHours = true; }},
        {"KEEPLONGHOURS, scheme 3, 23 leftover hours: T12 + D1", "0", "3", 47 * H, "62,000", "6,200", "",
         [](RentRequest& r) { r.switches.keepLongHours = true; }},
        {"FREELEFTOVERHOURS, scheme 1: no hours for the base", "0", "1", 26 * H, "50,000", "5,600", "",
         [](RentRequest& r) { r.switches.freeLeftoverHours = true; }},
        {"FREELEFTOVERHOURS, scheme 1, no day: 6 hours charged", "0", "1", 6 * H, "6,000", "600", "",
         [](RentRequest& r) { r.switches.freeLeftoverHours = true; }},
        {"FREELEFTOVERHOURS, insurance 1: days only", "1", "1", 26 * H, "60,000", "", "",
         [](RentRequest& r) { r.switches.freeLeftoverHours = true; }},
        {"HOURLYINSURANCEHOURS, 7 hours: 7 x T10 / 10", "1", "0", 7 * H, "8,400", "", "",
         [](RentRequest& r) { r.switches.hourlyInsuranceHours = true; }},
        {"HOURLYINSURANCEHOURS, 10 hours: T10", "1", "0", 10 * H, "12,000", "", "",
         [](RentRequest& r) { r.switches.hourlyInsuranceHours = true; }},
        // Nothing to price.
        {"a model without a tariff row", "0", "0", 30 * D, "0", "0", "",
         [](RentRequest& r) { r.tariff = ModelTariff{}; r.tariffFound = false; }},
        {"a kind that is neither", "2", "0", 6 * H, "0", ""},
        {"a general scheme not listed", "0", "X", 6 * H, "0", "0"},
        {"an insurance scheme not listed", "1", "6", 6 * H, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RentQuote q = PriceRental(request(c));
        // Holds even for rows whose price is "0": finding no band, no tariff or no known scheme
        // still counts as a computation. Only a period of exactly zero minutes is expected to be
        // unpriced, and that has its own test.
        EXPECT_TRUE(q.priced);
        EXPECT_FALSE(q.overflow);
        EXPECT_EQ(q.text, QString::fromLatin1(c.price));
        // The quote carries this amount as plain digits, so "1,000" in the table is compared as
        // 1000.
        EXPECT_EQ(q.navAmt, QString::fromLatin1(c.nav).remove(u','));
        // For schemes "4" and "6" this is the rent cell of the leftover hours: 5 days 3 hours give
        // T3, 3000, and 26 hours give T2, 2000. Scheme "4" without leftover hours gives "0", the
        // other schemes an empty text.
        EXPECT_EQ(q.rentAmt, QString::fromLatin1(c.rentAmt));
    }
}

// A percentage counts from 0 to 100 and is ignored outside that range rather than clamped: 1 takes
// 72 off 7,200, 100 leaves nothing, and 101 leaves the full price.
TEST(TariffEngine, AnInsurerRateOutsideAPercentageReducesNothing) {
    // Insurance scheme "0", 6 hours: T6 of the insurance family, 7,200.
    const struct {
        qint64 rate;
        const char* price;
    } sixHours[] = {
        {-1, "7,200"},  {0, "7,200"},   {1, "7,128"},   {50, "3,600"},
        {100, "0"},     {101, "7,200"}, {150, "7,200"}, {2147483647, "7,200"},
    };
    for (const auto& c : sixHours) {
        SCOPED_TRACE(c.rate);
        // The empty price is not compared with anything; the expectation comes from the sixHours
        // table.
        Case six{"6 hours", "1", "0", 6 * H, ""};
        RentRequest r = request(six);
        rate(r, 0, c.rate);
        EXPECT_EQ(PriceRental(r).text, QString::fromLatin1(c.price));
    }
    // Every cell: 150 as if none were set, 100 to nothing.
    const struct {
        const char* name;
        qint64 minutes;
        // Position in the rate array: 0 for six hours, 1 for twelve, 2 for one day, 15 for 14 days
        // and 16 for 20 days. From one day to 14 it is the day count plus one in the rows used
        // here.
        int index;
    } cells[] = {{"12 hours", 12 * H, 1}, {"1 day", D, 2}, {"14 days", 14 * D, 15}, {"20 days", 20 * D, 16}};
    // The loop variable hides the helper function cell(), which therefore cannot be called inside
    // this loop.
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.name);
        Case c{cell.name, "1", "0", cell.minutes, ""};
        RentRequest none = request(c);
        // A rate of 0 with the insurer still given, so the baseline differs from the later
        // requests in the percentage alone.
        rate(none, cell.index, 0);
        const QString unreduced = PriceRental(none).text;
        // Stops the test if the baseline is already zero, since the comparisons below would then
        // pass without showing whether a reduction was applied.
        ASSERT_NE(unreduced, QStringLiteral("0"));
        // Applied as they stand, 150 would make the price negative and -20 would raise it; both
        // must give the baseline instead.
        for (const qint64 out : {qint64(150), qint64(-20)}) {
            RentRequest r = request(c);
            rate(r, cell.index, out);
            EXPECT_EQ(PriceRental(r).text, unreduced) << out;
        }
        RentRequest all = request(c);
        rate(all, cell.index, 100);
        EXPECT_EQ(PriceRental(all).text, QStringLiteral("0"));
    }
}

// Which side results are filled depends on kind and scheme: a general rental under scheme "0" has
// add-ons and week rates, insurance has neither, and scheme "6" keeps the week rates but has no
// add-ons.
TEST(TariffEngine, SideResultsFollowTheKindAndTheScheme) {
    Case general{"general", "0", "0", 6 * H, "6,000"};
    RentQuote q = PriceRental(request(general));
    // T6 of cover A, 6000 x 2 / 10, and on the next line of cover B, 6000 x 3 / 10. Unlike the
    // price text, these have no thousands separators.
    EXPECT_EQ(q.in10Amt, QStringLiteral("1200"));
    EXPECT_EQ(q.in30Amt, QStringLiteral("1800"));
    EXPECT_EQ(q.weekRate0, QStringLiteral("5"));
    EXPECT_EQ(q.weekRate1, QStringLiteral("10"));

    Case insurance{"insurance", "1", "0", 6 * H, "7,200"};
    q = PriceRental(request(insurance));
    EXPECT_TRUE(q.navAmt.isEmpty() && q.in10Amt.isEmpty() && q.in30Amt.isEmpty());
    EXPECT_TRUE(q.weekRate0.isEmpty() && q.weekRate1.isEmpty());

    Case weekend{"scheme 6", "0", "6", 6 * H, "1,200"};
    q = PriceRental(request(weekend));
    EXPECT_TRUE(q.navAmt.isEmpty() && q.in10Amt.isEmpty() && q.in30Amt.isEmpty());
    EXPECT_EQ(q.weekRate0, QStringLiteral("5"));
}

// ApplyRentQuote copies a quote into globals, and whether it does so depends on the quote being
// priced. The steps must stay in this order: fill the globals, apply an unpriced quote that leaves
// them alone, then apply a priced one that overwrites them.
TEST(TariffEngine, AZeroPeriodKeepsTheLastSideResults) {
    // Puts these four globals back when the test ends, also when an assertion fails, so that the
    // values written here do not stay behind in them.
    QScopedValueRollback<QString> a(gNavAmt), b(gRentAmt), c(gWeekRate0), d(gIN30Amt);
    // 26 hours are one day and two hours: T2 + D1 = 52,000, with 2000 as the hour part for
    // gRentAmt and 200 + 5000 = 5200 for navigation.
    Case first{"scheme 4", "0", "4", 26 * H, "52,000"};
    ApplyRentQuote(PriceRental(request(first)));
    EXPECT_EQ(gRentAmt, QStringLiteral("2000"));
    EXPECT_EQ(gNavAmt, QStringLiteral("5200"));
    EXPECT_EQ(gWeekRate0, QStringLiteral("5"));

    Case zero{"zero", "0", "0", 0, "0"};
    // Zero differs from one minute or a negative period, which are raised to six hours and priced.
    // SplitPeriod also turns 0 into six hours, so the difference does not come from its result.
    const RentQuote q = PriceRental(request(zero));
    EXPECT_FALSE(q.priced);
    EXPECT_EQ(q.text, QStringLiteral("0"));
    ApplyRentQuote(q);
    EXPECT_EQ(gRentAmt, QStringLiteral("2000"));
    EXPECT_EQ(gNavAmt, QStringLiteral("5200"));

    // The next real computation clears what it does not set.
    Case insurance{"insurance", "1", "0", 6 * H, "7,200"};
    // An insurance quote is priced but has no side results, so its empty texts replace the values
    // kept so far.
    ApplyRentQuote(PriceRental(request(insurance)));
    EXPECT_TRUE(gRentAmt.isEmpty());
    EXPECT_TRUE(gNavAmt.isEmpty());
    EXPECT_TRUE(gWeekRate0.isEmpty());
}

// Amounts must fit a signed 32-bit integer, at most 2,147,483,647. One row breaks this with a
// cell, one with a product, 27 x 100,000,000, and one with a negative add-on cell in Y3, which a
// six-hour rental does not use: a cell out of range fails the quote even when it is not needed.
TEST(TariffEngine, AmountsBeyondThirtyTwoBitsPriceNothing) {
    const struct {
        const char* name;
        qint64 minutes;
        std::function<void(RentRequest&)> change;
    } cases[] = {
        {"a cell of three billion", 6 * H,
         [](RentRequest& r) { cell(r, TariffFamily::Rent, Band::T6, 3'000'000'000LL); }},
        {"a hundred million a day for 27 days", 27 * D,
         [](RentRequest& r) { cell(r, TariffFamily::Rent, Band::D4, 100'000'000); }},
        {"an add-on cell beyond the range", 6 * H,
         [](RentRequest& r) { cell(r, TariffFamily::In30, Band::Y3, -3'000'000'000LL); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Case base{c.name, "0", "0", c.minutes, "0", "", "", c.change};
        const RentQuote q = PriceRental(request(base));
        EXPECT_TRUE(q.overflow);
        EXPECT_EQ(q.text, QStringLiteral("0"));
        // The navigation cells are in range themselves, yet no amount is given: an overflow drops
        // the add-on together with the price.
        EXPECT_TRUE(q.navAmt.isEmpty());
        EXPECT_EQ(q.weekRate0, QStringLiteral("5")); // read before the pricing failed
    }
    // 99,999,999 a day for 21 days still fits.
    Case fits{"fits", "0", "0", 21 * D, "2,099,999,979", "", "",
              [](RentRequest& r) { cell(r, TariffFamily::Rent, Band::D4, 99'999'999); }};
    // D4 x 21 stays about 47 million below the limit, so the result must be the exact product and
    // not "0".
    const RentQuote q = PriceRental(request(fits));
    EXPECT_FALSE(q.overflow);
    EXPECT_EQ(q.text, QStringLiteral("2,099,999,979"));
}

// Ties the order of the band table to the column suffixes. kRent is filled in this same order, so
// a band moved or inserted needs the same change in both lists.
TEST(TariffEngine, BandsFollowTheColumnSuffixes) {
    // Needs one entry for each band, because the loop below runs to kTariffBandCount and not to
    // the length of this list.
    const char* const names[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T10", "T12", "D1", "D2", "D3", "D4",
                                 "D5", "D6", "D7", "D8", "M1", "M3", "M6", "M9", "Y1", "Y2", "Y3"};
    for (int b = 0; b < kTariffBandCount; ++b)
        EXPECT_STREQ(TariffBands()[b].suffix, names[b]);
}

// Checks the split by itself, without prices. 37 hours give 37, 2, 0 when long leftovers roll into
// a day, and 37, 1, 13 when keep is set; 36 hours give 37 minus one in total and keep their 12
// leftover hours either way the limit is read.
TEST(TariffEngine, SplitsThePeriod) {
    const struct {
        qint64 minutes;
        const char* scheme;
        bool keep;
        // The member H hides the constant H only within this struct; the rows below still use the
        // constant, 60 minutes.
        qint64 H, d, h;
        // True when nothing is left to charge: under scheme "9" 30 minutes round to 0 and -90
        // round to -2. Under scheme "0" a zero period is raised to six hours, so it is false
        // there.
        bool none;
    } cases[] = {
        {0, "0", false, 6, 0, 6, false},     {359, "0", false, 6, 0, 6, false},
        {37 * H, "0", false, 37, 2, 0, false}, {37 * H, "0", true, 37, 1, 13, false},
        {36 * H, "0", false, 36, 1, 12, false}, {30, "9", false, 0, 0, 0, true},
        {90, "9", false, 2, 0, 2, false},     {-90, "9", false, -2, 0, -2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        const PeriodHours p = SplitPeriod(c.minutes, QString::fromLatin1(c.scheme), c.keep);
        EXPECT_EQ(p.H, c.H);
        EXPECT_EQ(p.d, c.d);
        EXPECT_EQ(p.h, c.h);
        EXPECT_EQ(p.none, c.none);
    }
}

// Follows the switches from the configuration file into InstallSettings, and separately from
// gInstall into TariffSwitches, which is what a request carries.
TEST(TariffEngine, TheSwitchesAreInstallationSettingsOffByDefault) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    // Writes a fresh file and loads it. The result converts to false on success and otherwise
    // holds the error, hence ASSERT_FALSE for the loads that should work.
    const auto load = [&](const QByteArray& extra, InstallSettings* out) {
        QFile f(file);
        // Truncating keeps entries of an earlier load out of the next one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The extra lines come last so that they fall into the [Install] section.
        f.write("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\n" + extra);
        // Closing writes out what QFile has buffered; the loader opens the file by name and could
        // otherwise read it incomplete.
        f.close();
        return LoadInstallSettings(file, *out);
    };
    InstallSettings s;
    ASSERT_FALSE(load("", &s));
    EXPECT_FALSE(s.shiftedHourBands || s.keepLongHours || s.freeLeftoverHours || s.hourlyInsuranceHours ||
                 s.useTxt1FromTotal);
    // Uses 1, on and true on purpose: all three spellings must switch a setting on.
    ASSERT_FALSE(load("SHIFTEDHOURBANDS=1\nKEEPLONGHOURS=1\nFREELEFTOVERHOURS=on\nHOURLYINSURANCEHOURS=true\n"
                      "TXT1FROMTOTAL=1\n",
                      &s));
    EXPECT_TRUE(s.shiftedHourBands && s.keepLongHours && s.freeLeftoverHours && s.hourlyInsuranceHours &&
                s.useTxt1FromTotal);
    const auto error = load("KEEPLONGHOURS=2\n", &s);
    // Has to be an ASSERT, because the next line dereferences the error.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->key, QStringLiteral("KEEPLONGHOURS"));

    // Restores the global settings at the end of the test, so switches set here do not change
    // later ones.
    QScopedValueRollback<InstallSettings> installed(gInstall);
    gInstall.keepLongHours = true;
    gInstall.hourlyInsuranceHours = true;
    const TariffSwitches sw = TariffSwitches::installed();
    EXPECT_TRUE(sw.keepLongHours && sw.hourlyInsuranceHours);
    // Two switches on and two off reveal a field copied from the wrong setting. This relies on
    // gInstall having these two off when the test starts.
    EXPECT_FALSE(sw.shiftedHourBands || sw.freeLeftoverHours);
}

} // namespace
