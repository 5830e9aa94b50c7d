// The insurance claim's arithmetic without a workbook: the planned period, the day and hour
// charges, the insurer's percentage, the amount lines of every finish, the numbered layout's split
// of the total, and the layout a setting chooses.
#include "ClaimEquation.h"
#include "QStringPrint.h"

#include "printing/ClaimRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/settings/InstallSettings.h"

namespace {

TariffRow tariff(qint64 t10 = 40000) {
    TariffRow t;
    t.day = {71000, 72000, 73000, 74000, 75000, 76000, 77000};
    t.t6 = 30000;
    t.t10 = t10;
    t.t12 = 50000;
    return t;
}

ClaimFigures figures(DaysHours period, const QString& scheme = QStringLiteral("1")) {
    ClaimFigures in;
    in.templateName = QStringLiteral("Insu3");
    in.scheme = scheme;
    in.tariff = tariff();
    in.period = period;
    return in;
}

TEST(ClaimRules, ThePlannedPeriodInDaysAndHours) {
    const struct {
        const char* endDate;
        const char* endHour;
        const char* endMin;
        qint64 days, hours;
    } cases[] = {
        {"2024-03-03", "21", "00", 2, 12}, // exactly 12 hours stay hours
        {"2024-03-03", "22", "00", 3, 0},  // 13 hours of a started day are a day
        {"2024-03-01", "14", "00", 0, 6},  // 5 hours are charged as 6
        {"2024-02-28", "09", "00", 0, 6},  // an end before the start too
        {"2024-03-01", "15", "30", 0, 6},  // 390 minutes: half an hour to the even 6
        {"2024-03-01", "16", "30", 0, 8},  // 450 minutes: to the even 8
        {"2024-03-01", "18", "00", 0, 9},
        {"", "", "", 0, 0},                // no end
        {"2024-3-2", "9", "0", 1, 0},      // one-digit parts as old rows hold them
        {"2024-03-02", "xx", "00", 0, 0},  // no time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endDate);
        const DaysHours p = ClaimDaysHours(QStringLiteral("2024-03-01"), QStringLiteral("09"), QStringLiteral("00"),
                                           QString::fromLatin1(c.endDate), QString::fromLatin1(c.endHour),
                                           QString::fromLatin1(c.endMin));
        EXPECT_EQ(p, (DaysHours{c.days, c.hours}));
    }
    EXPECT_EQ(RentMinutes(QStringLiteral("2024-05-01 09:30"), QStringLiteral("2024-05-02 10:00")), 1470);
    EXPECT_EQ(RentMinutes(QStringLiteral("2024-5-1 9:3"), QStringLiteral("2024-05-01 10:03")), 60);
    EXPECT_EQ(RentMinutes(QStringLiteral("2024-05-01 09:30"), QString()), 0);
    EXPECT_EQ(RentMinutes(QStringLiteral("어제"), QStringLiteral("2024-05-01 10:03")), 0);
}

// The contract's rent as the tariff engine stores it: the standard rent, the rent after the
// discount and the total.
ClaimMoney stored(qint64 standard, qint64 rent, qint64 total, qint64 extras = 0) {
    ClaimMoney m;
    m.standardRent = standard;
    m.rent = rent;
    m.extras = extras;
    m.total = total;
    return m;
}

std::optional<QString> text(const char* utf8) {
    return utf8 ? std::optional<QString>(QString::fromUtf8(utf8)) : std::nullopt;
}

// A line that must read as a true equation ending at `claimed`.
void expectEquation(const std::optional<QString>& line, qint64 claimed) {
    ASSERT_TRUE(line.has_value());
    const ClaimEquation e = EvaluateClaimEquation(*line);
    EXPECT_TRUE(e.ok) << line->toStdString() << ": " << e.why.toStdString();
    EXPECT_EQ(e.result, claimed) << line->toStdString();
}

TEST(ClaimRules, DayAndHourLinesByTheSchemeAndTheHours) {
    const struct {
        const char* scheme;
        DaysHours period;
        qint64 t10;
        const char* f16; // nullptr: no day line
        const char* f17; // nullptr: no hour line
        qint64 amount;
    } cases[] = {
        {"1", {2, 12}, 40000, "72,000 * 2일 = 144,000", "12시간 요금= 50,000", 194000},
        {"1", {3, 0}, 40000, "73,000 * 3일 = 219,000", nullptr, 219000},
        {"1", {0, 6}, 40000, nullptr, "6시간 요금 = 30,000", 30000},
        {"1", {0, 9}, 40000, nullptr, "9시간 요금= 40,000", 40000},
        {"1", {0, 9}, 0, nullptr, "9시간 요금= 50,000", 50000}, // no 10-hour fee: the 12-hour one
        {"1", {8, 0}, 40000, "77,000 * 8일 = 616,000", nullptr, 616000},
        {"2", {6, 0}, 40000, "72,000 * 6일 = 432,000", nullptr, 432000},
        {"0", {4, 0}, 40000, "72,000 * 4일 = 288,000", nullptr, 288000},
        {"7", {4, 3}, 40000, nullptr, "3시간 요금 = 30,000", 30000}, // no day line under another scheme
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + std::to_string(c.period.days) + "/" + std::to_string(c.period.hours));
        ClaimFigures in = figures(c.period, QString::fromLatin1(c.scheme));
        in.tariff.t10 = c.t10;
        in.lines = AmountLines::TariffLine; // keeps the day line in F16
        in.money = stored(c.amount, c.amount, c.amount); // priced by the engine
        const ClaimAmountCells out = ClaimAmountLineTexts(in);
        EXPECT_TRUE(out.charge.byTariff);
        EXPECT_EQ(out.f16, text(c.f16));
        EXPECT_EQ(out.f17, text(c.f17));
        EXPECT_EQ(out.amount, c.amount);
    }
    // A contract without a tariff row: no day or hour line, its own rent instead.
    ClaimFigures none = figures({2, 3});
    none.hasTariff = false;
    none.lines = AmountLines::TariffLine;
    none.money = stored(150000, 150000, 150000);
    const ClaimAmountCells out = ClaimAmountLineTexts(none);
    EXPECT_EQ(out.f16, QStringLiteral("2일 3시간 = 150,000"));
    EXPECT_EQ(out.f17, std::nullopt);
    EXPECT_EQ(out.amount, 150000);
}

// Each finish over a contract the engine priced and one priced by hand: the lines show the tariff
// where it gives the stored rent and the contract's own rent where it does not, and the claim line
// F18 works out to the total.
TEST(ClaimRules, TheFinishesOfTheAmountLines) {
    ClaimFigures in = figures({2, 3});
    in.rentMinutes = 2 * 1440 + 180;
    in.orderRate = QStringLiteral("10.00");
    in.orderPeriod = QStringLiteral("2일 3시간");
    // 72,000 x 2 days + the 3-hour fee 30,000, 10% off.
    in.money = stored(174000, 156600, 156600);
    in.total = QStringLiteral("156600");

    in.lines = AmountLines::Standard;
    ClaimAmountCells s = ClaimAmountLineTexts(in);
    EXPECT_EQ(s.f15, QStringLiteral("2일 3시 "));
    EXPECT_EQ(s.f16, QStringLiteral("2일 3시  = 174,000   할인율 적용 10%"));
    EXPECT_EQ(s.f17, QStringLiteral("3시간 요금 = 30,000"));
    EXPECT_EQ(s.f18, QStringLiteral("청구금액 = 174,000 - 17,400(할인 10%) = 156,600"));
    EXPECT_EQ(s.breakdown, QStringLiteral("72,000 * 2일 ( 144,000) + 3시간 요금 ( 30,000"));
    expectEquation(s.f18, 156600);

    in.lines = AmountLines::DiscountLine;
    s = ClaimAmountLineTexts(in);
    EXPECT_EQ(s.f16, QStringLiteral("2일 3시  = 174,000"));
    EXPECT_EQ(s.f17, QStringLiteral("3시간 요금 = 30,000")); // the hour line stands over the discount line
    in.period = {2, 0};
    in.money = stored(144000, 129600, 129600);
    s = ClaimAmountLineTexts(in);
    EXPECT_EQ(s.f16, QStringLiteral("2일 3시  = 144,000"));
    EXPECT_EQ(s.f17, QStringLiteral("할인율 적용 10% (할인금액 = 14,400)"));
    expectEquation(s.f18, 129600);

    in.lines = AmountLines::Blank;
    s = ClaimAmountLineTexts(in);
    EXPECT_EQ(s.f15, QString());
    EXPECT_EQ(s.f16, QString());
    EXPECT_EQ(s.f17, QString());
    EXPECT_EQ(s.f18, QStringLiteral("청구금액 = 144,000 - 14,400(할인 10%) = 129,600"));

    // Insu7 keeps its day line in F16 whatever the finish.
    in.lines = AmountLines::Standard;
    in.templateName = QStringLiteral("Insu7");
    EXPECT_EQ(ClaimAmountLineTexts(in).f16, QStringLiteral("72,000 * 2일 = 144,000"));

    // Priced by hand (the tariff gives 174,000, the contract stores 184,000) with an extra charge and
    // the total's round-up: the contract's own period and rent, no tariff hour line.
    in.period = {2, 3};
    in.money = stored(184000, 165600, 195700, 30050);
    s = ClaimAmountLineTexts(in);
    EXPECT_FALSE(s.charge.byTariff);
    EXPECT_EQ(s.f16, QStringLiteral("2일 3시간 = 184,000"));
    EXPECT_EQ(s.f17, std::nullopt);
    EXPECT_EQ(s.f18, QStringLiteral("청구금액 = 184,000 - 18,400(할인 10%) + 30,050(추가요금) + 50(끝전 올림) = 195,700"));
    expectEquation(s.f18, 195700);
    in.templateName = QStringLiteral("Insu3");
    EXPECT_EQ(ClaimAmountLineTexts(in).f16, QStringLiteral("2일 3시  = 184,000   할인율 적용 10%"));

    // Priced by the engine with the insurer's 15% off the tariff: the cut is a step of its own.
    in.orderRate.clear();
    in.insurerPercent = QStringLiteral("15");
    in.money = stored(147900, 147900, 147900);
    s = ClaimAmountLineTexts(in);
    EXPECT_TRUE(s.charge.byTariff);
    EXPECT_EQ(s.f16, QStringLiteral("2일 3시  = 174,000"));
    EXPECT_EQ(s.f18, QStringLiteral("청구금액 = 174,000 - 26,100(보험사 15%) = 147,900"));
    expectEquation(s.f18, 147900);

    // Without dispatch and return: the contract's period, no total line; a Null total says nothing.
    in.insurerPercent.clear();
    in.rentMinutes = 0;
    in.period = {};
    in.money = {};
    s = ClaimAmountLineTexts(in);
    EXPECT_EQ(s.f15, QStringLiteral("2일 3시간"));
    EXPECT_EQ(s.f16, QStringLiteral("2일 3시간 = "));
    EXPECT_EQ(s.f18, std::nullopt);
    in.rentMinutes = 60;
    EXPECT_EQ(ClaimAmountLineTexts(in).f18, QStringLiteral("청구금액 = "));
}

TEST(ClaimRules, TheFormulaFinishWithTheInsurersPercentage) {
    const struct {
        const char* rate;
        const char* insurer;
        qint64 standard, rent; // as stored
        const char* f16;
        const char* f17;
    } cases[] = {
        {"", "", 100000, 100000, "=) + 11시간 요금 ( 100,000)", "=100,000"},
        {"", "20", 80000, 80000, "=) + 11시간 요금 ( 100,000)", "=100,000 - 20,000(보험사 20%) = 80,000"},
        {"12.5", "", 100000, 87500, "=) + 11시간 요금 ( 100,000)", "=100,000 - 12,500(할인 12.5%) = 87,500"},
        {"10", "20", 80000, 72000, "=) + 11시간 요금 ( 100,000)",
         "=100,000 - 20,000(보험사 20%) - 8,000(할인 10%) = 72,000"},
        // priced by hand: the contract's own hours and rent
        {"10", "", 90000, 81000, "=11시간 ( 90,000)", "=90,000 - 9,000(할인 10%) = 81,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + "/" + c.insurer + "/" + std::to_string(c.standard));
        ClaimFigures in = figures({0, 11});
        in.tariff.t12 = 100000;
        in.lines = AmountLines::Formula;
        in.rentMinutes = 660;
        in.orderRate = QString::fromLatin1(c.rate);
        in.insurerPercent = QString::fromLatin1(c.insurer);
        in.money = stored(c.standard, c.rent, c.rent);
        const ClaimAmountCells out = ClaimAmountLineTexts(in);
        EXPECT_EQ(out.f16, QString::fromUtf8(c.f16));
        EXPECT_EQ(out.f17, QString::fromUtf8(c.f17));
        expectEquation(out.f17, c.rent);
        expectEquation(out.f18, c.rent);
        EXPECT_TRUE(out.f18->endsWith(QStringLiteral("   (할인율 적용 %1%)")
                                          .arg(*c.rate ? QString::fromLatin1(c.rate) : QStringLiteral("0"))));
    }
}

// Insu11 claims one amount: the total's share by the fault rate, which F18 works out and Z18 shows.
TEST(ClaimRules, TheDiscountAndFaultLinesOfInsu11) {
    const struct {
        const char* rate;
        const char* fault;
        qint64 rent;
        const char* f17;
        const char* f18;
        qint64 claimed;
    } cases[] = {
        {"10", "30", 90000, "100,000 - 10,000(할인 10%) = 90,000", "청구금액 = 90,000*30%(과실율)=27,000", 27000},
        {"10", "", 90000, "100,000 - 10,000(할인 10%) = 90,000", "청구금액 = 90,000", 90000},
        {"10", "100", 90000, "100,000 - 10,000(할인 10%) = 90,000", "청구금액 = 90,000", 90000},
        {"", "30", 100000, "100,000 - 0(할인 0%) = 100,000", "청구금액 = 100,000*30%(과실율)=30,000", 30000},
        {"10", "삼십", 90000, "100,000 - 10,000(할인 10%) = 90,000", "청구금액 = 90,000", 90000},
        {"10", "80", 90000, "100,000 - 10,000(할인 10%) = 90,000", "청구금액 = 90,000*80%(과실율)=72,000", 72000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + "/" + c.fault);
        ClaimFigures in = figures({0, 11});
        in.templateName = QStringLiteral("Insu11");
        in.tariff.t12 = 100000;
        in.orderRate = QString::fromLatin1(c.rate);
        in.faultRate = QString::fromUtf8(c.fault);
        in.money = stored(100000, c.rent, c.rent);
        const ClaimAmountCells out = ClaimAmountLineTexts(in);
        EXPECT_EQ(out.f17, QString::fromUtf8(c.f17));
        EXPECT_EQ(out.f18, QString::fromUtf8(c.f18));
        EXPECT_EQ(out.claimed, c.claimed);
        expectEquation(out.f17, c.rent);
        expectEquation(out.f18, c.claimed);
    }
}

TEST(ClaimRules, InsurerPercentSplitRegistrationDigitsAndRoutes) {
    std::array<QString, 15> amt;
    for (int i = 0; i < 15; ++i)
        amt[size_t(i)] = QString::number(i + 1);
    EXPECT_EQ(InsurerPercent(amt, 0), QString());
    EXPECT_EQ(InsurerPercent(amt, 1), QStringLiteral("1"));
    EXPECT_EQ(InsurerPercent(amt, 14), QStringLiteral("14"));
    EXPECT_EQ(InsurerPercent(amt, 16), QStringLiteral("15"));

    const struct {
        const char* total;
        qint64 supply, vat;
    } splits[] = {{"110000", 100000, 10000}, {"100000", 90909, 9091}, {"1", 1, 0}, {"0", 0, 0}};
    for (const auto& c : splits) {
        const std::optional<SupplyAndVat> s = SplitClaimTotal(QString::fromLatin1(c.total));
        ASSERT_TRUE(s) << c.total;
        EXPECT_EQ(s->supply, c.supply) << c.total;
        EXPECT_EQ(s->vat, c.vat) << c.total;
    }
    EXPECT_FALSE(SplitClaimTotal(QString()));

    const auto digits = RegNoDigitCells(QStringLiteral(" 123-45-67891 "));
    EXPECT_EQ(QStringList(digits.begin(), digits.end()).join(u','), QStringLiteral("1,2,3,4,5,6,7,8,9,1"));
    const auto bad = RegNoDigitCells(QStringLiteral("12a-45"));
    EXPECT_EQ(QStringList(bad.begin(), bad.end()).join(u','), QStringLiteral("1,2,a,4,5,,,,,5"));

    EXPECT_EQ(ClaimRouteFor(QStringLiteral("Insu11")), ClaimRoute::Standard);
    EXPECT_EQ(ClaimRouteFor(QStringLiteral("Insu2")), ClaimRoute::Short);
    EXPECT_EQ(ClaimRouteFor(QStringLiteral("InsuC")), ClaimRoute::OwnLayout);
    EXPECT_EQ(ClaimRouteFor(QStringLiteral("../Insu3")), std::nullopt);
    EXPECT_EQ(ClaimDayWords(QDate(2024, 3, 5)), QStringLiteral("2024 년 03 월 05 일"));
    EXPECT_EQ(ClaimWon(0), QString());
}

TEST(ClaimRules, TheClaimSettingsLoadWithTheirDefaultsAndRefuseOtherValues) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    const auto load = [&](const QByteArray& extra, InstallSettings* out) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\n" + extra);
        f.close();
        return LoadInstallSettings(file, *out);
    };
    InstallSettings s;
    ASSERT_FALSE(load("", &s));
    EXPECT_EQ(s.claimTemplate, QStringLiteral("Insu3"));
    EXPECT_EQ(s.claimAmountLines, QStringLiteral("Standard"));
    EXPECT_EQ(s.claimContactText, QStringLiteral(" "));
    EXPECT_EQ(s.claimSeal, QStringLiteral("1"));
    ASSERT_FALSE(load("ClaimTemplate=InsuB\nClaimAmountLines=Formula\nClaimContactText=(팩스 02-555-1235)\nClaimSeal=0\n", &s));
    EXPECT_EQ(s.claimTemplate, QStringLiteral("InsuB"));
    EXPECT_EQ(s.claimAmountLines, QStringLiteral("Formula"));
    EXPECT_EQ(s.claimContactText, QStringLiteral("(팩스 02-555-1235)"));
    EXPECT_EQ(s.claimSeal, QStringLiteral("0"));
    for (const char* bad : {"ClaimTemplate=../Insu3\n", "ClaimAmountLines=formula\n", "ClaimSeal=2\n"}) {
        const auto error = load(bad, &s);
        ASSERT_TRUE(error) << bad;
        EXPECT_EQ(error->key, QString::fromLatin1(bad).section(u'=', 0, 0)) << bad;
    }
}

} // namespace
