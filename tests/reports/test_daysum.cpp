// The period sales report: its day, week, hour and weekday layouts, the moves of the period, where
// the records land and how they add up, the rate and VAT rounding, the drill-down terms, and the
// grouped statement and the window against the real server.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/files/WorkbookReader.h"
#include "reports/DaySumStore.h"
#include "reports/ui/frmRentDaybyDaySum.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace {

// Qt gives an invalid QDate for text that forms no calendar day, so a mistyped literal here would
// reach the tested functions as an invalid date, not as a parse error.
QDate D(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

// Noon in Seoul is 03:00 UTC, so a clock fixed on this moment stands on the same calendar day in
// both zones.
QDateTime Seoul(const QDate& day) { return QDateTime(day, QTime(12, 0), QTimeZone("Asia/Seoul")); }

// Each case picks one line of a layout by its 1-based grid row and compares label and key. A
// layout depends on the kind and the period alone, so no database is needed here.
TEST(DaySumLayout, LabelsAndKeysOfEveryKind) {
    const struct {
        DaySumKind kind;
        const char* period;
        int rows; // data rows; the totals row follows
        int row;
        const char* label;
        // What the line stands for in a search: one day, the quoted days of a week, the hour
        // without a leading zero, or the weekday counted from Sunday = 1.
        const char* key;
    } cases[] = {
        {DaySumKind::Daily, "2010-03-01", 31, 1, "1일(월)", "2010-03-01"},
        {DaySumKind::Daily, "2010-03-01", 31, 5, "5일(금)", "2010-03-05"},
        {DaySumKind::Daily, "2010-03-01", 31, 6, "6일(토)", "2010-03-06"},
        {DaySumKind::Daily, "2010-02-01", 28, 28, "28일(일)", "2010-02-28"},
        {DaySumKind::Weekly, "2010-03-01", 5, 1, "1주차 (28,01,02,03,04,05,06)",
         "'2010-02-28','2010-03-01','2010-03-02','2010-03-03','2010-03-04','2010-03-05','2010-03-06'"},
        {DaySumKind::Weekly, "2010-03-01", 5, 5, "5주차 (28,29,30,31,01,02,03)",
         "'2010-03-28','2010-03-29','2010-03-30','2010-03-31','2010-04-01','2010-04-02','2010-04-03'"},
        // 28 days from a Sunday: four weeks and the empty fifth row.
        {DaySumKind::Weekly, "2026-02-01", 5, 5, "5주차 ()", ""},
        // From a Saturday over 31 days: a sixth week.
        {DaySumKind::Weekly, "2026-08-01", 6, 1, "1주차 (26,27,28,29,30,31,01)",
         "'2026-07-26','2026-07-27','2026-07-28','2026-07-29','2026-07-30','2026-07-31','2026-08-01'"},
        {DaySumKind::Weekly, "2026-08-01", 6, 6, "6주차 (30,31,01,02,03,04,05)",
         "'2026-08-30','2026-08-31','2026-09-01','2026-09-02','2026-09-03','2026-09-04','2026-09-05'"},
        {DaySumKind::Weekly, "2024-03-01", 6, 6, "6주차 (31,01,02,03,04,05,06)",
         "'2024-03-31','2024-04-01','2024-04-02','2024-04-03','2024-04-04','2024-04-05','2024-04-06'"},
        {DaySumKind::Hourly, "2010-03-05", 24, 1, "00시", "0"},
        {DaySumKind::Hourly, "2010-03-05", 24, 24, "23시", "23"},
        {DaySumKind::Weekday, "2010-03-01", 7, 1, "일요일", "1"},
        {DaySumKind::Weekday, "2010-03-01", 7, 7, "토요일", "7"},
    };
    for (const auto& c : cases) {
        const QList<DaySumLine> lines = DaySumLines(c.kind, D(c.period));
        // An ASSERT, because the row is used as an index below and a shorter list would be read
        // past its end. Weekly layouts have at least five lines, so the size also guards the empty
        // fifth week.
        ASSERT_EQ(lines.size(), c.rows) << c.period << int(c.kind);
        EXPECT_EQ(lines[c.row - 1].label, QString::fromUtf8(c.label)) << c.period << c.row;
        EXPECT_EQ(lines[c.row - 1].key, QString::fromLatin1(c.key)) << c.period << c.row;
    }
    // 6 March 2010 is a Saturday and the 7th a Sunday, at indexes 5 and 6. They get blue and red,
    // while a working day leaves the colour invalid, meaning none was set.
    const QList<DaySumLine> march = DaySumLines(DaySumKind::Daily, D("2010-03-01"));
    EXPECT_EQ(march[5].fore, QColor(0, 0, 255));
    EXPECT_EQ(march[6].fore, QColor(255, 0, 0));
    EXPECT_FALSE(march[4].fore.isValid());
}

// The step depends on the kind. Hourly moves by a day or a month, the other kinds by a month or a
// year. A day missing from the target month becomes its last one, so 31 January plus a month is 29
// February in 2024 and 28 February in 2023.
TEST(DaySumPeriod, MovesCaptionsAndKeys) {
    const struct {
        DaySumKind kind;
        const char* from;
        // 0 and 1 take the small step back and forward, 2 and 3 the large one. From 2010-03-05
        // hourly, button 2 gives 2010-02-05; from 2010-03-01 weekly it gives 2009-03-01.
        int button;
        const char* to; // empty: the move is ignored
    } cases[] = {
        {DaySumKind::Hourly, "2024-01-31", 3, "2024-02-29"}, {DaySumKind::Hourly, "2023-01-31", 3, "2023-02-28"},
        {DaySumKind::Hourly, "2010-03-01", 0, "2010-02-28"}, {DaySumKind::Hourly, "2010-03-05", 2, "2010-02-05"},
        {DaySumKind::Daily, "2010-12-15", 1, "2011-01-15"},  {DaySumKind::Daily, "2010-03-31", 0, "2010-02-28"},
        {DaySumKind::Weekly, "2010-03-01", 2, "2009-03-01"}, {DaySumKind::Weekday, "2010-03-01", 3, "2011-03-01"},
        {DaySumKind::Daily, "9999-12-01", 1, ""},            {DaySumKind::Daily, "9999-03-01", 3, ""},
        {DaySumKind::Hourly, "9999-12-31", 1, ""},
    };
    for (const auto& c : cases) {
        // An empty optional means the move would pass the year 9999. The caller then keeps its
        // period, which BadInputLeavesASensibleGrid checks in the window.
        const std::optional<QDate> moved = MovePeriod(c.kind, D(c.from), c.button);
        if (*c.to == 0)
            EXPECT_FALSE(moved) << c.from << c.button;
        else
            EXPECT_EQ(moved.value_or(QDate()), D(c.to)) << c.from << c.button;
    }
    // Only the hourly report names a day. For a daily period the 15th drops out of both the
    // caption and the key, so any day of the month stands for the whole month.
    EXPECT_EQ(PeriodCaption(DaySumKind::Daily, D("2011-01-15")), QStringLiteral("2011년 01월"));
    EXPECT_EQ(PeriodKey(DaySumKind::Daily, D("2011-01-15")), QStringLiteral("2011-01"));
    EXPECT_EQ(PeriodCaption(DaySumKind::Hourly, D("2010-03-05")), QStringLiteral("2010년 03월 05일"));
    EXPECT_EQ(PeriodKey(DaySumKind::Hourly, D("2010-03-05")), QStringLiteral("2010-03-05"));
}

// The rate is rounded to one decimal and then printed with two, so 1 / 3 = 33.33 becomes 33.30%.
// Below one percent there is no leading zero: 1 / 200 gives .50%. Without cars there is nothing to
// divide by and the text is empty, which differs from .00% for cars without contracts.
TEST(DaySumNumbers, RatesAndVat) {
    const struct {
        qint64 count, cars;
        const char* text;
    } rates[] = {{3, 40, "7.50%"}, {1, 3, "33.30%"}, {2, 3, "66.70%"}, {1, 7, "14.30%"},
                 {1, 200, ".50%"}, {50, 2, "2500.00%"}, {3, 120, "2.50%"}, {0, 5, ".00%"},
                 {1, 0, ""},       {0, 0, ""}};
    for (const auto& r : rates)
        EXPECT_EQ(RateText(r.count, r.cars), QString::fromLatin1(r.text)) << r.count << "/" << r.cars;
    // The total already contains the VAT, so the tax is an eleventh of it: 1,100,000 / 11 =
    // 100,000.
    SalesFigures f;
    f.v[MTotalAmt] = 1100000;
    f.setVatOfTotal();
    EXPECT_EQ(f.v[MVat], 100000);
    // A total of 60 holds 5.45 won, 61 holds 5.55; a refund's VAT keeps its sign.
    EXPECT_EQ(VatShown(60), 5);
    EXPECT_EQ(VatShown(61), 6);
    // -61 / 11 = -5.55 rounds away from zero to -6, the mirror of the result for 61.
    EXPECT_EQ(VatShown(-61), -6);
    EXPECT_EQ(VatShown(0), 0);
}

// Builds a record as the statement would deliver it. The outstanding amount is the negated total,
// so a sum that lost the sign would show up in the weekly checks. The hour stays empty for the
// kinds that don't use it.
DaySumRecord Rec(const char* day, qint64 count, qint64 amount, qint64 cars, const char* hour = "") {
    DaySumRecord r;
    r.day = QString::fromLatin1(day);
    r.hour = QString::fromLatin1(hour);
    r.figures.v[MTotalCnt] = count;
    r.figures.v[MTotalAmt] = r.figures.v[MSettled] = amount;
    r.figures.v[MOwed] = -amount;
    r.figures.setVatOfTotal();
    r.cars = cars;
    return r;
}

TEST(DaySumRows, RecordsLandAndAddUp) {
    // Hours in any order; the 31st of the month; stored dates that form no day or hour land nowhere.
    const QList<DaySumRow> hours = DaySumRows(DaySumKind::Hourly, D("2010-03-05"),
                                              {Rec("2010-03-05", 1, 100, 40, "14"), Rec("2010-03-05", 2, 200, 40, "09"),
                                               Rec("2010-03-05", 9, 900, 40, ""), Rec("2010-03-05", 9, 900, 40, "99"),
                                               Rec("2010-03-06", 9, 900, 40, "10")});
    EXPECT_EQ(hours[14].figures.v[MTotalCnt], 1);
    EXPECT_EQ(hours[9].figures.v[MTotalCnt], 2);
    // 1 + 2. The three records of 9 are dropped: one has no hour, one has hour 99 and one belongs
    // to the next day.
    EXPECT_EQ(DaySumTotals(hours).v[MTotalCnt], 3);

    // Only the 31st is a real day of March. The others are unreadable, in month 13, or on a 31
    // February, and must not slide into a neighbouring day.
    const QList<DaySumRow> days = DaySumRows(DaySumKind::Daily, D("2010-03-01"),
                                             {Rec("2010-03-31", 1, 10, 40), Rec("2010-03-3x", 5, 50, 40),
                                              Rec("2024-13-45", 5, 50, 40), Rec("2010-02-31", 5, 50, 40)});
    EXPECT_TRUE(days[30].filled);
    EXPECT_EQ(DaySumTotals(days).v[MTotalCnt], 1);
    EXPECT_EQ(days[30].rate(), QStringLiteral("2.50%"));

    // Monday and Tuesday of week 2 (8 and 9 March 2010), and one day more in it.
    const QList<DaySumRow> weeks = DaySumRows(DaySumKind::Weekly, D("2010-03-01"),
                                              {Rec("2010-03-09", 4, 40, 40), Rec("2010-03-08", 3, 30, 40),
                                               Rec("2010-03-13", 0, 0, 40), Rec("2010-03-31", 1, 10, 40)});
    // Week 2 runs from 7 to 13 March, so 4 + 3 + 0 = 7 contracts land in it, whatever order the
    // records arrive in.
    EXPECT_EQ(weeks[1].figures.v[MTotalCnt], 7);
    // The cars add up per day record, 3 x 40, and the record without contracts adds its 40 too.
    // The divisor is therefore car-days, and the weekly rate stays comparable with a daily one.
    EXPECT_EQ(weeks[1].cars, 120);
    EXPECT_EQ(weeks[1].rate(), QStringLiteral("5.80%")); // 7 / 120
    EXPECT_EQ(weeks[1].figures.v[MOwed], -70);           // negative outstanding adds with its sign
    EXPECT_EQ(weeks[1].figures.v[MSettled], weeks[1].figures.v[MTotalAmt]);
    // 31 March falls in the week from 28 March to 3 April, the fifth. The first week got no
    // record, so it stays unfilled, which is not the same as filled with zeros.
    EXPECT_TRUE(weeks[4].filled);
    EXPECT_FALSE(weeks[0].filled);

    // A sixth week has a row of its own and counts in the totals.
    const QList<DaySumRow> six =
        DaySumRows(DaySumKind::Weekly, D("2026-08-01"), {Rec("2026-08-31", 2, 20, 10), Rec("2026-08-01", 1, 10, 10)});
    // Guards the access to index 5 below. 31 August 2026 is a Monday after the 30th opened week 6,
    // while 1 August is the Saturday that closes week 1.
    ASSERT_EQ(six.size(), 6);
    EXPECT_EQ(six[5].figures.v[MTotalCnt], 2);
    EXPECT_EQ(six[0].figures.v[MTotalCnt], 1);
    EXPECT_EQ(DaySumTotals(six).v[MTotalCnt], 3);

    // 3 March 2024 is a Sunday and the 9th a Saturday, the first and last lines. Thursday, at
    // index 4, received nothing.
    const QList<DaySumRow> weekdays = DaySumRows(DaySumKind::Weekday, D("2024-03-01"),
                                                 {Rec("2024-03-03", 1, 10, 40), Rec("2024-03-09", 2, 20, 40)});
    EXPECT_EQ(weekdays[0].figures.v[MTotalCnt], 1);
    EXPECT_EQ(weekdays[6].figures.v[MTotalCnt], 2);
    EXPECT_FALSE(weekdays[4].filled);
}

TEST(DaySumRows, WeekVatIsTheSumOfTheShownDaysAndTotalsAreExact) {
    // 60 won a day: each day shows 5 (5.45), the week 10; the daily totals 120 / 11 = 10.9 -> 11.
    const QList<DaySumRecord> recs = {Rec("2010-03-01", 1, 60, 1), Rec("2010-03-02", 1, 60, 1)};
    // The week adds the already rounded VAT of its days, 5 + 5, and doesn't compute 120 / 11
    // again.
    EXPECT_EQ(DaySumRows(DaySumKind::Weekly, D("2010-03-01"), recs)[0].figures.v[MVat], 10);
    EXPECT_EQ(DaySumTotals(DaySumRows(DaySumKind::Weekly, D("2010-03-01"), recs)).v[MVat], 10);
    // The same records give 11 in the daily totals, which divide the exact sum. The two layouts
    // may thus differ by a won, and both values are intended by this test.
    EXPECT_EQ(DaySumTotals(DaySumRows(DaySumKind::Daily, D("2010-03-01"), recs)).v[MVat], 11);
}

// The comparisons cover the order of the terms as well as their content: the chosen tab first,
// then the user's own branch, then the dates. The last argument tells whether the row holds
// figures.
TEST(DaySumDrill, TermsInTheirOrder) {
    using T = DrillTerm;
    const QDate march = D("2010-03-01");
    const BranchChoice all, head{BranchChoice::HeadOffice, 0};
    EXPECT_EQ(DaySumDrillTerms(DaySumKind::Daily, DateBasis::Dispatch, all, 0, march, 5, true),
              DrillCondition({T{T::Day, DateBasis::Dispatch, 0, {"2010-03-05"}}}));
    // The tab and the user's branch are separate terms that both apply; one does not replace the
    // other.
    EXPECT_EQ(DaySumDrillTerms(DaySumKind::Daily, DateBasis::Return, head, 7, march, 12, true),
              DrillCondition({T{T::HeadOffice}, T{T::UserBranch, DateBasis::Registered, 7},
                              T{T::Day, DateBasis::Return, 0, {"2010-03-12"}}}));
    // Row 1 is hour 0, so the hour term carries the row less one, next to the day it belongs to.
    EXPECT_EQ(DaySumDrillTerms(DaySumKind::Hourly, DateBasis::Dispatch, all, 0, D("2010-03-05"), 1, true),
              DrillCondition({T{T::Day, DateBasis::Dispatch, 0, {"2010-03-05"}}, T{T::Hour, DateBasis::Dispatch, 0}}));
    // A weekday number fits every month, so the month term has to bind it to the period. Row 2 is
    // Monday.
    EXPECT_EQ(DaySumDrillTerms(DaySumKind::Weekday, DateBasis::Registered, {BranchChoice::Branch, 3}, 0, march, 2, true),
              DrillCondition({T{T::Branch, DateBasis::Registered, 3}, T{T::Weekdays, DateBasis::Registered, 0, {"2"}},
                              T{T::Month, DateBasis::Registered, 0, {"2010-03"}}}));
    const DrillCondition week = DaySumDrillTerms(DaySumKind::Weekly, DateBasis::Return, all, 0, march, 1, true);
    ASSERT_EQ(week.size(), 2);
    EXPECT_EQ(week[0].values.first(), QStringLiteral("2010-02-28"));
    EXPECT_EQ(week[0].values.size(), 7);
    // Week 1 lists 28 February as well. The month term keeps the drill-down to the days of March,
    // in line with the report's period.
    EXPECT_EQ(week[1], (T{T::Month, DateBasis::Return, 0, {"2010-03"}}));
    // The totals row, a header, an empty row and a week without days build nothing.
    EXPECT_TRUE(DaySumDrillTerms(DaySumKind::Daily, DateBasis::Return, all, 0, march, 32, true).isEmpty());
    // Row 0 is the header and row 32 lies one past the 31 days, on the totals. An empty condition
    // is the sign for opening nothing.
    EXPECT_TRUE(DaySumDrillTerms(DaySumKind::Daily, DateBasis::Return, all, 0, march, 0, true).isEmpty());
    EXPECT_TRUE(DaySumDrillTerms(DaySumKind::Daily, DateBasis::Return, all, 0, march, 4, false).isEmpty());
    // February 2026 fills exactly four weeks, so its fifth row has an empty key even though the
    // caller claims it is filled.
    EXPECT_TRUE(DaySumDrillTerms(DaySumKind::Weekly, DateBasis::Return, all, 0, D("2026-02-01"), 5, true).isEmpty());
}

// The statement and the window against the server.
class DaySumTest : public DbTest {
protected:
    MessageCapture msgs;
    // Every text sent to the status line during the test, oldest first. A failed search is
    // recognised by this list not growing.
    QStringList status;
    // Codes the database handed out in SetUp, so they are not fixed numbers and tests must use
    // these fields.
    int gimpo = 0, jeju = 0;
    // Makes each order number distinct within a test: T1, T2 and so on.
    int m_orderNo = 0;
    // Empties the tables and resets the session globals, which outlive a single test, before
    // adding the two branches each test relies on. Payments go before orders and orders before
    // branches, since each row carries the code of the next.
    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"OrderPayment", "RentOrder", "Car", "Agent", "AdminView"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gAdminCd = 0;
        gAdminNm = QStringLiteral("관리자");
        gApprove = QStringLiteral("0");
        gAgentCd = 0;
        gBusy = false;
        gimpo = branch(QStringLiteral("김포공항점"));
        jeju = branch(QStringLiteral("제주점"));
        SetStatusSink([this](const QString& t) { status << t; });
    }
    // The sink captures this fixture and a drill opener may refer to locals of the test body, so
    // both are replaced before the fixture goes away. The codes are reset so that no later test
    // runs as this user.
    void TearDown() override {
        SetStatusSink({});
        frmRentDaybyDaySum::setDrillOpener({});
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    int branch(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES (?, '0', now()) "
                                         "RETURNING AgentCd"),
                          {name})
            .toInt();
    }
    // Plates restart at 1000 on each call, so a second call in the same test repeats the plates of
    // the first.
    void cars(int n, const char* state = "1") {
        for (int i = 0; i < n; ++i)
            shopSql(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, RegDt) VALUES (?, ?, now())"),
                    {QStringLiteral("12가%1").arg(1000 + i), QString::fromLatin1(state)});
    }
    // The defaults place a contract in March 2010 by its return only; registration and dispatch
    // lie in February. A test on another date basis must set reg or in itself.
    struct Order {
        const char* status = "3";
        const char* kind = "0";
        const char* reg = "2010-02-20 10:00";
        // Dispatch and return are passed on as plain text without a cast, unlike reg, so tests can
        // store values that form no date.
        const char* in = "2010-02-25 10:00";
        const char* out = "2010-03-05 10:00";
        qint64 total = 0, standard = 0, rent = 0, discount = 0;
        // Written to the database as a typed NULL, not as the number 0.
        int agent = 0; // 0: head office
    };
    // Returns the new OrderID, which pay() needs to attach payments.
    int order(const Order& o) {
        return shopScalar(
                   QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, RegDt, InDt, OutDt, "
                                  "OrderToTalAmt, OrderDeMoney, OrderMoney, OrderRateAmt, OrderAgentCd) VALUES "
                                  "(?, ?, ?, ?::timestamp, ?, ?, ?, ?, ?, ?, ?) RETURNING OrderID"),
                   {QStringLiteral("T%1").arg(++m_orderNo), QString::fromLatin1(o.status), QString::fromLatin1(o.kind), QString::fromLatin1(o.reg),
                    QString::fromLatin1(o.in), QString::fromLatin1(o.out), o.total, o.standard, o.rent, o.discount,
                    o.agent ? QVariant(o.agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    void pay(int orderId, const char* item, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, ?, ?)"),
                {orderId, QString::fromLatin1(item), amount});
    }
    // Opens and closes the connection around each read, so calls can be repeated freely. It uses
    // EXPECT since a function with a result cannot use ASSERT; a failed read ends up as an empty
    // or partial list plus a recorded failure.
    QList<DaySumRecord> read(DaySumQuery q) {
        QList<DaySumRecord> out;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadDaySum(q, &out));
        CloseDB();
        return out;
    }
    // Leaves the tab and the user's branch at their defaults, which mean every branch and no
    // restriction.
    static DaySumQuery march(DateBasis basis = DateBasis::Return, DaySumKind kind = DaySumKind::Daily) {
        DaySumQuery q;
        q.kind = kind;
        q.basis = basis;
        q.period = D("2010-03-01");
        return q;
    }
    // The first activation runs the first search, so figures can be read once this returns. The
    // pType property has to be set earlier. An ASSERT failing in here leaves this helper, not the
    // calling test.
    static void shown(frmRentDaybyDaySum& f) {
        f.resize(1200, 700);
        ASSERT_TRUE(ShowActivated(f));
        ASSERT_EQ(f.activateCount(), 1);
    }
    // Column first, then row, as in the sheet's own calls.
    static QString cell(frmRentDaybyDaySum& f, int col, int row) { return f.grid()->sheet()->text(col, row); }
    static QString summary(frmRentDaybyDaySum& f) { return f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(); }
};

// 1,100,000 at head office without payments, and 500,000 of 김포공항점 with payments of every kind.
TEST_F(DaySumTest, StatementSumsContractsAndPaymentsOfThePeriod) {
    cars(40);
    cars(3, "2"); // in repair: not in service
    order({.total = 1100000, .standard = 1200000, .rent = 1000000, .discount = 200000});
    // Different hour, same day: both contracts must fall into one record. Kind 1 is counted under
    // the insurance measures, kind 0 under the general ones.
    const int paid = order({.status = "2", .kind = "1", .out = "2010-03-05 18:00", .total = 500000, .agent = gimpo});
    pay(paid, "1", 200000);
    pay(paid, "13", 50000);
    pay(paid, "9", 10000);
    pay(paid, "10", 20000);
    pay(paid, "2", 30000);
    // Contracts in states 1 and 5 are left out of the sums. The amount 999 marks each order here
    // that must not count, so a leak would show in the figures.
    order({.status = "1", .total = 999});
    order({.status = "5", .total = 999});
    // The period ends with the last day included: 23:00 on the 31st counts, midnight of 1 April
    // does not.
    order({.out = "2010-03-31 23:00", .total = 70000});
    order({.out = "2010-04-01 00:00", .total = 999});
    // A payment of a contract outside the period is no payment of it.
    pay(order({.out = "2010-02-28 10:00", .total = 999}), "1", 999);

    const QList<DaySumRecord> recs = read(march());
    ASSERT_EQ(recs.size(), 2);
    EXPECT_EQ(recs[0].day, QStringLiteral("2010-03-05"));
    // 40 and not 43, because the three cars in state 2 are not counted.
    EXPECT_EQ(recs[0].cars, 40);
    const SalesFigures& f = recs[0].figures;
    const struct {
        Measure m;
        qint64 value;
    } cases[] = {{MTotalCnt, 2},         {MTotalAmt, 1600000},   {MSettled, 1600000},  {MGeneralCnt, 1},
                 {MGeneralAmt, 1100000}, {MInsureCnt, 1},        {MInsureAmt, 500000}, {MTempCnt, 0},
                 {MStandard, 1200000},   {MRent, 1000000},       {MDiscount, 200000},  {MPaid10, 20000},
                 {MPaid9, 10000},        {MOther, 80000},        {MPaid2, 30000},      {MPaid13, 50000},
                 {MPaidIn, 260000},      {MOwed, 1600000 - 260000 - 50000},            {MVat, 145455}};
    // The payment figures follow from the items: 200,000 + 10,000 + 20,000 + 30,000 = 260,000 paid
    // in, without item 13. That 50,000 is subtracted separately from what is owed, leaving
    // 1,290,000. VAT is 1,600,000 / 11 = 145,454.5, shown as 145,455.
    for (const auto& c : cases)
        EXPECT_EQ(f.v[c.m], c.value) << "measure " << int(c.m);
    EXPECT_EQ(recs[1].day, QStringLiteral("2010-03-31"));
    EXPECT_EQ(recs[1].figures.v[MOwed], 70000); // no payments: owed in full

    // Head office alone; a branch's tab; a user of 김포공항점 sees that branch on every tab.
    DaySumQuery q = march();
    q.tab = {BranchChoice::HeadOffice, 0};
    EXPECT_EQ(read(q)[0].figures.v[MTotalAmt], 1100000);
    q.tab = {BranchChoice::Branch, gimpo};
    EXPECT_EQ(read(q)[0].figures.v[MTotalAmt], 500000);
    q.tab = {BranchChoice::Branch, jeju};
    EXPECT_TRUE(read(q).isEmpty());
    // From here on the user's branch and the tab apply together. Every branch then shrinks to
    // 김포공항점, and head office leaves nothing, as no contract can match both.
    q.userAgentCd = gimpo;
    q.tab = {};
    ASSERT_EQ(read(q).size(), 1);
    EXPECT_EQ(read(q)[0].figures.v[MTotalAmt], 500000);
    q.tab = {BranchChoice::HeadOffice, 0};
    EXPECT_TRUE(read(q).isEmpty());
}

TEST_F(DaySumTest, BasesAndHoursReadTheirOwnColumn) {
    order({.reg = "2010-03-05 23:59", .in = "2010-03-05 14:30", .out = "2010-04-02 10:00", .total = 10});
    order({.reg = "2010-04-01 00:00", .in = "2010-03-05 09:10", .out = "2010-04-02 10:00", .total = 20});
    order({.reg = "2010-03-01 00:00", .in = "2010-03-06 09:00", .out = "2010-04-02 10:00", .total = 40});
    // Stored dispatch texts that form no hour: without a time, and out of every calendar.
    order({.in = "2010-03-05", .total = 80});
    order({.in = "2024-13-45 99:99", .total = 160});

    // Both ends of the range are tested: midnight of 1 March and 23:59 on the 5th count, midnight
    // of 1 April does not. The two orders with odd dispatch texts were registered in February.
    const QList<DaySumRecord> reg = read(march(DateBasis::Registered));
    ASSERT_EQ(reg.size(), 2);
    EXPECT_EQ(reg[0].day, QStringLiteral("2010-03-01"));
    EXPECT_EQ(reg[1].day, QStringLiteral("2010-03-05"));

    DaySumQuery q = march(DateBasis::Dispatch, DaySumKind::Hourly);
    // For the hourly kind the period is a single day, so the contract dispatched on 6 March is out
    // as well.
    q.period = D("2010-03-05");
    const QList<DaySumRow> rows = DaySumRows(q.kind, q.period, read(q));
    EXPECT_EQ(rows[14].figures.v[MTotalAmt], 10);
    EXPECT_EQ(rows[9].figures.v[MTotalAmt], 20);
    // 10 + 20. The 80 without a time and the 160 with an impossible date are in no row and
    // therefore not in the totals, and they do not make the statement fail.
    EXPECT_EQ(DaySumTotals(rows).v[MTotalAmt], 30);
}

TEST_F(DaySumTest, WindowFillsRowsTotalsStatusAndSummary) {
    // The window takes its opening month from the clock, so the clock has to be fixed before the
    // window is created.
    FixedClock clock{Seoul(D("2010-03-15"))};
    cars(40);
    order({.out = "2010-03-05 10:00", .total = 1100000});
    order({.out = "2010-03-05 11:00", .total = 11245000});
    order({.out = "2010-03-31 10:00", .total = 0});
    order({.out = "2010-03-1 10:00", .total = 5000}); // no day: lands in no row
    frmRentDaybyDaySum f;
    shown(f);
    SpreadModel& s = *f.grid()->sheet();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("일일 매출현황"));
    // 31 days and the totals row.
    ASSERT_EQ(s.maxRows(), 32);
    EXPECT_EQ(s.colHeaderRows(), 2);
    EXPECT_EQ(s.headerText(1, 4), QStringLiteral("총 매출현황"));
    EXPECT_EQ(s.headerText(2, 5), QStringLiteral("금액"));
    EXPECT_EQ(s.headerText(1, 22), QStringLiteral("대여외 요금"));
    EXPECT_EQ(s.headerSpanAt(1, 22).colCount, 14);
    EXPECT_TRUE(s.colHidden(40));
    EXPECT_EQ(cell(f, 1, 6), QStringLiteral("6일(토)"));
    // Checked in a figure column, not in the label's, so the weekend colour has to cover the row.
    EXPECT_EQ(s.prop(4, 6, Spread::Prop::ForeColor).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(s.prop(4, 7, Spread::Prop::ForeColor).value<QColor>(), QColor(255, 0, 0));
    // The hidden column 40 holds the key of the row.
    EXPECT_EQ(cell(f, 40, 5), QStringLiteral("2010-03-05"));
    EXPECT_EQ(cell(f, 1, 32), QStringLiteral(" -  합계  -"));
    EXPECT_EQ(s.prop(20, 32, Spread::Prop::BackColor).value<QColor>(), QColor(204, 255, 204));
    EXPECT_EQ(cell(f, 4, 5), QStringLiteral("2"));
    EXPECT_EQ(cell(f, 5, 5), QStringLiteral("12,345,000"));
    EXPECT_EQ(cell(f, 16, 5), cell(f, 5, 5));
    // 2 contracts over 40 cars; the 31st below has 1 over 40, 2.50%, despite its total of 0.
    EXPECT_EQ(cell(f, 39, 5), QStringLiteral("5.00%"));
    EXPECT_EQ(cell(f, 38, 5), QStringLiteral("1,122,273")); // 12,345,000 / 11 = 1,122,272.7
    EXPECT_EQ(cell(f, 39, 31), QStringLiteral("2.50%"));
    // A day without contracts shows blank cells, not zeros.
    EXPECT_EQ(cell(f, 4, 4), QString());
    EXPECT_EQ(cell(f, 4, 32), QStringLiteral("3"));
    EXPECT_EQ(cell(f, 5, 32), QStringLiteral("12,345,000"));
    EXPECT_EQ(s.value(5, 32).toLongLong(), 12345000); // a number, not a formula's text
    EXPECT_EQ(summary(f), QStringLiteral("검색조건 : 2010년 03월의 총 매출합계 : 12,345,000원"));
    ASSERT_FALSE(status.isEmpty());
    // Counts contracts, not rows: three landed on two days, and the one with the broken return
    // date is left out.
    EXPECT_TRUE(status.last().startsWith(QStringLiteral("[ 일일 매출현황 ]  -  검색된 데이터는 3 건")))
        << status.last().toStdString();

    // The tabs: every branch, head office, the branches by name with their codes.
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    // Two fixed tabs and the two branches from SetUp, sorted by name.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    전 체    "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("    본 사    "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    김포공항점   "));

    // A month on: the caption, tab 0 and the empty month's summary.
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_1"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2010년 04월"));
    // After a move, tab 0 carries the period in place of its opening text.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    2010년 04월    "));
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 31);
    // Unlike an empty day, the totals of an empty month show a zero.
    EXPECT_EQ(cell(f, 5, 31), QStringLiteral("0"));
    EXPECT_EQ(summary(f), QStringLiteral("검색조건 : 2010년 04월의 총 매출합계 : 0원"));
    EXPECT_FALSE(gBusy);

    // The drill-down of row 5 of March, and nothing on the totals row.
    QList<DrillCondition> opened;
    // Collects the conditions instead of opening a window. The opener is static, so it stays in
    // force for every window until TearDown clears it.
    frmRentDaybyDaySum::setDrillOpener([&](const DrillCondition& c, QWidget*) { opened << c; });
    // Back from April to March, otherwise row 32 would not be the totals row.
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    f.grid()->setActiveCell(4, 32);
    f.BtnFunc_Click(0);
    EXPECT_TRUE(opened.isEmpty());
    f.grid()->setActiveCell(4, 5);
    f.BtnFunc_Click(0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], DrillCondition({DrillTerm{DrillTerm::Day, DateBasis::Return, 0, {"2010-03-05"}}}));
}

TEST_F(DaySumTest, WithoutCarsTheRateStaysEmptyAndTheRestFills) {
    FixedClock clock{Seoul(D("2010-03-15"))};
    order({.out = "2010-03-05 10:00", .total = 1000});
    // Hourly is left out since it would show the clock's day, the 15th, and the contract ends on
    // the 5th.
    for (int type : {0, 1, 3}) {
        frmRentDaybyDaySum f;
        f.setProperty("pType", type);
        shown(f);
        const int n = f.grid()->sheet()->maxRows();
        // 5 March 2010 is the fifth day, lies in week 1 (28 February to 6 March) and is a Friday,
        // the sixth weekday from Sunday.
        const int row = type == 0 ? 5 : type == 1 ? 1 : 6;
        EXPECT_EQ(cell(f, 4, row), QStringLiteral("1")) << type;
        EXPECT_EQ(cell(f, 39, row), QString()) << type;
        EXPECT_EQ(cell(f, 5, n), QStringLiteral("1,000")) << type;
        EXPECT_EQ(summary(f), QStringLiteral("검색조건 : 2010년 03월의 총 매출합계 : 1,000원")) << type;
        EXPECT_TRUE(msgs.shown().isEmpty());
    }
}

TEST_F(DaySumTest, KindsOpenWithTheirRowsAndBasis) {
    FixedClock clock{Seoul(D("2026-08-10"))};
    const struct {
        int type;
        const char* title;
        // Includes the totals row. August 2026 begins on a Saturday, which makes six weeks and so
        // seven rows.
        int rows;
        const char* caption;
    } cases[] = {{1, "주간 매출현황", 7, "2026년 08월"},
                 {2, "시간별 매출현황", 25, "2026년 08월 10일"},
                 {3, "요일별 매출현황", 8, "2026년 08월"}};
    for (const auto& c : cases) {
        frmRentDaybyDaySum f;
        // Setting the property is enough to switch title, rows, caption and choices; the window is
        // never shown here and no search is needed.
        f.setProperty("pType", c.type);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(f.grid()->sheet()->maxRows(), c.rows) << c.type;
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(cell(f, 1, c.rows), QStringLiteral(" -  합계  -"));
        auto* reg = f.findChild<QRadioButton*>(QStringLiteral("OptType_0"));
        // The registration basis is not offered for hours, while the return basis is the one
        // chosen at the start for each kind.
        EXPECT_EQ(reg->isEnabled(), c.type != 2);
        EXPECT_TRUE(f.findChild<QRadioButton*>(QStringLiteral("OptType_2"))->isChecked());
    }
}

TEST_F(DaySumTest, RateCheckShowsTheRateAloneUntilTheNextSearch) {
    FixedClock clock{Seoul(D("2010-03-15"))};
    frmRentDaybyDaySum f;
    shown(f);
    auto* chk = f.findChild<QCheckBox*>(QStringLiteral("ChkRate"));
    chk->click();
    SpreadModel& s = *f.grid()->sheet();
    // An amount column disappears while the row labels and the rate column stay.
    EXPECT_TRUE(s.colHidden(5));
    EXPECT_FALSE(s.colHidden(1));
    EXPECT_FALSE(s.colHidden(39));
    // A search brings the columns back without unticking the box, so the tick alone does not tell
    // which columns are visible.
    f.BtnSerch_Click(); // still ticked: every column again
    EXPECT_FALSE(f.grid()->sheet()->colHidden(5));
    EXPECT_TRUE(chk->isChecked());
}

TEST_F(DaySumTest, AFailedStatementKeepsLabelsAndThePreviousLines) {
    FixedClock clock{Seoul(D("2010-03-15"))};
    order({.out = "2010-03-05 10:00", .total = 1000});
    frmRentDaybyDaySum f;
    shown(f);
    const QString before = summary(f);
    const int lines = int(status.size());
    // Makes the statement fail on the server while the connection itself still works. The name is
    // restored straight after the search, before the checks, so later tests find the table.
    shopSql(QStringLiteral("ALTER TABLE OrderPayment RENAME TO OrderPayment_gone"));
    msgs.clear();
    f.BtnSerch_Click();
    shopSql(QStringLiteral("ALTER TABLE OrderPayment_gone RENAME TO OrderPayment"));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(cell(f, 1, 5), QStringLiteral("5일(금)"));
    // The old figures are cleared, totals included, while the day labels remain. Summary and
    // status keep the text of the last successful search.
    EXPECT_EQ(cell(f, 4, 5), QString());
    EXPECT_EQ(cell(f, 5, 32), QString());
    EXPECT_EQ(summary(f), before);
    EXPECT_EQ(status.size(), lines);
    // The failure path too has to release the busy flag and hide the loading label, or the window
    // would stay blocked.
    EXPECT_FALSE(gBusy);
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("DataLoading"))->isVisible());
}

TEST_F(DaySumTest, RightsGuardTheFiguresAndTheExport) {
    FixedClock clock{Seoul(D("2010-03-15"))};
    order({.out = "2010-03-05 10:00", .total = 1000});
    shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                           "IsDelete, IsPrint, IsEtcService) VALUES (7, 'F0000', '0', '0', '0', '0', '0', '0', '0')"));
    gAdminCd = 7;
    gAdminNm = QStringLiteral("홍길동");
    // The rights are read from the database into the session, so this needs an open connection and
    // the new gAdminCd, and must come before the window searches.
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    QTemporaryDir dir;
    // Points an export at an empty folder, so a file written in spite of the refusal would be
    // found below.
    const FolderChooser previous = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    frmRentDaybyDaySum f;
    shown(f);
    EXPECT_EQ(msgs.count(), 1); // the refusal, once
    EXPECT_EQ(cell(f, 1, 5), QStringLiteral("5일(금)"));
    EXPECT_EQ(cell(f, 4, 5), QString());
    msgs.clear();
    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QTest::keyClick(&f, Qt::Key_F7); // the preview is refused the same way, before it opens
    // The messages were last cleared before F6, so this counts one refusal for each key.
    EXPECT_EQ(msgs.count(), 2);
    // The chooser refers to the local folder and must not outlive it.
    SetFolderChooser(previous);
}

TEST_F(DaySumTest, BadInputLeavesASensibleGrid) {
    // December 9999 is the last month the report can show, so one step forward has nowhere to go.
    FixedClock clock{Seoul(D("9999-12-15"))};
    cars(2);
    order({.out = "9999-12-05 10:00", .total = 1000, .agent = jeju});
    frmRentDaybyDaySum f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    // A move past year 9999 is ignored.
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_1"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("9999년 12월"));
    // An ignored move leaves tab 0 with its opening text too, as no period was changed.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    전 체    "));
    // The tab of a branch deleted elsewhere meanwhile still reads its contracts by code, no error.
    shopSql(QStringLiteral("DELETE FROM Agent WHERE AgentCd = ?"), {jeju});
    // Index 3 is 제주점, after the two fixed tabs and 김포공항점. Choosing it starts a search using the
    // code the tab stored when it was built.
    tabs->setCurrentIndex(3);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("    제주점   "));
    EXPECT_EQ(cell(f, 4, 5), QStringLiteral("1"));
    // Another activation, as after another window, keeps the tabs and the chosen branch.
    f.Form_Activate();
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(tabs->count(), 4);
    // A tiny window still fills.
    f.resize(40, 30);
    f.BtnSerch_Click();
    EXPECT_EQ(cell(f, 5, 32), QStringLiteral("1,000"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_FALSE(gBusy);
}

TEST_F(DaySumTest, ExportCarriesBothHeaderRowsAndTheTotals) {
    FixedClock clock{Seoul(D("2010-03-15"))};
    cars(4);
    order({.out = "2010-03-05 10:00", .total = 1234567});
    QTemporaryDir dir;
    const FolderChooser previous = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    // Replaces the step that opens an address, so the test run starts no outside program.
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    frmRentDaybyDaySum f;
    shown(f);
    QTest::keyClick(&f, Qt::Key_F6);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    WorkbookSheet book;
    QString detail;
    ASSERT_EQ(ReadFirstSheet(dir.filePath(files[0]), &book, &detail), WorkbookStatus::Ok) << detail.toStdString();
    QString all;
    // Joining cells with a bar lets one text search also prove that two headings stand side by
    // side, as in 건수|금액.
    for (const QStringList& row : book.rows)
        all += row.join(QLatin1Char('|')) + QLatin1Char('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("총 매출현황"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("건수|금액"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("청구손실비"))) << all.toStdString();
    QStringList total;
    // The label is trimmed for the comparison because the grid's text starts with a space.
    for (const QStringList& row : book.rows)
        if (!row.isEmpty() && row.first().trimmed() == QStringLiteral("-  합계  -"))
            total = row;
    // Removing the blank cells leaves the label, the count and the amount at indexes 0 to 2,
    // whatever blank columns lie between them.
    total.removeAll(QString());
    ASSERT_GE(total.size(), 3) << all.toStdString();
    EXPECT_EQ(total[1], QStringLiteral("1"));
    // The amount is exported as plain digits, without the thousands separators the grid shows, so
    // a spreadsheet can calculate with it.
    EXPECT_EQ(total[2], QStringLiteral("1234567"));
    SetFolderChooser(previous);
    SetUrlOpener(opener);
}

} // namespace
