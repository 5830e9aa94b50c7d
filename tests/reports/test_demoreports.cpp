// The period reports on the demo shop: every kind of the month adds up to the same figures, which
// are the month's contracts and payments as the tables hold them. With ORV_SHOT_DIR set, each
// window is also saved there as a picture to look at.
#include "DemoMoment.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "reports/RentSumListStore.h"
#include "reports/ui/dlgRentSumList.h"
#include "reports/ui/frmRentDayCodeSum.h"
#include "reports/ui/frmRentDaybyDaySum.h"
#include "reports/ui/frmRentMonthSum.h"
#include "widgets/grid/SpreadGrid.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

namespace {

class DemoReportsTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        static bool loaded = false;
        if (loaded)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        loaded = true;
    }
    static QStringList totals(frmRentDaybyDaySum& f) {
        SpreadModel& s = *f.grid()->sheet();
        QStringList t;
        for (int c = FirstMeasureCol; c < RateCol; ++c)
            t << s.text(c, s.maxRows());
        return t;
    }
    static void shot(QWidget& w, const QString& name) {
        const QString dir = qEnvironmentVariable("ORV_SHOT_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The reports open on the office clock's month and day, stopped at the demo's making (for the
// return basis at its latest return: in a month's first days the returns are still the last
// month's): the windows opened one after another show the one month and day the expected figures
// are of.
TEST_F(DemoReportsTest, EveryKindOfTheMonthAddsUpToTheContractsOfTheMonth) {
    const QDateTime made = DemoMadeAt(shopDb());
    const FixedClock clock(made);
    static const char* columns[3] = {"to_char(RegDt, 'YYYY-MM')", "left(InDt, 7)", "left(OutDt, 7)"};
    for (int basis = 0; basis < 3; ++basis) {
        const QDateTime at = basis == 2 ? DemoLatestReturn(shopDb()) : made;
        const FixedClock basisClock(at);
        const QString month = at.toString(QStringLiteral("yyyy-MM"));
        const QString where = QStringLiteral(" FROM RentOrder WHERE OrderStatus NOT IN ('1', '5') AND ") +
                              QLatin1String(columns[basis]) + QStringLiteral(" = ?");
        const qint64 count = shopScalar(QStringLiteral("SELECT count(*)") + where, {month}).toLongLong();
        const qint64 amount =
            shopScalar(QStringLiteral("SELECT coalesce(sum(OrderToTalAmt), 0)") + where, {month}).toLongLong();
        const qint64 paid = shopScalar(QStringLiteral("SELECT coalesce(sum(PaidAmt), 0) FROM OrderPayment WHERE "
                                                      "PayType <> '13' AND OrderID IN (SELECT OrderID") +
                                           where + QLatin1Char(')'),
                                       {month})
                                .toLongLong();
        ASSERT_GT(count, 0) << "no contract of " << month.toStdString() << " on basis " << basis;
        QStringList first;
        for (int type : {0, 1, 3}) {
            frmRentDaybyDaySum f;
            f.setProperty("pType", type);
            f.resize(1366, 768);
            ASSERT_TRUE(ShowActivated(f));
            if (basis != 2)
                f.findChild<QRadioButton*>(QStringLiteral("OptType_%1").arg(basis))->click();
            const QStringList t = totals(f);
            EXPECT_EQ(t[MTotalCnt], QString::number(count)) << basis << type;
            EXPECT_EQ(t[MTotalAmt], GroupThousands(amount)) << basis << type;
            EXPECT_EQ(t[MPaidIn], GroupThousands(paid)) << basis << type;
            // The weeks and weekdays add the days; only the VAT of their rows is the sum of whole won.
            if (first.isEmpty())
                first = t;
            for (int m = 0; m < MVat; ++m)
                EXPECT_EQ(t[m], first[m]) << basis << type << m;
            shot(f, QStringLiteral("daysum_%1_%2").arg(type).arg(basis));
        }
        EXPECT_TRUE(msgs.shown().isEmpty());
    }
    // Today's hours add up to today's row of the month on the same basis.
    frmRentDaybyDaySum hours;
    hours.setProperty("pType", 2);
    hours.resize(1366, 768);
    ASSERT_TRUE(ShowActivated(hours));
    hours.findChild<QRadioButton*>(QStringLiteral("OptType_1"))->click();
    frmRentDaybyDaySum days;
    days.resize(1366, 768);
    ASSERT_TRUE(ShowActivated(days));
    days.findChild<QRadioButton*>(QStringLiteral("OptType_1"))->click();
    days.grid()->horizontalScrollBar()->setValue(days.grid()->horizontalScrollBar()->maximum());
    shot(days, QStringLiteral("daysum_right"));
    const int today = made.date().day();
    SpreadModel& h = *hours.grid()->sheet();
    SpreadModel& d = *days.grid()->sheet();
    const QString dayAmount = d.text(FirstMeasureCol + MTotalAmt, today);
    EXPECT_EQ(h.text(FirstMeasureCol + MTotalAmt, 25), dayAmount.isEmpty() ? QStringLiteral("0") : dayAmount);
    shot(hours, QStringLiteral("daysum_hours"));
}

// The sales by branch, class, model and car of the demo's month: each adds up to the month's
// contracts with a car and its model, and each row's drill-down lists as many contracts as it counts.
// The report opens on the office clock's month, stopped at the demo's latest return.
TEST_F(DemoReportsTest, SalesByCodeOfTheMonthAddUpToTheMonthsContractsWithACar) {
    const QDateTime returned = DemoLatestReturn(shopDb());
    const FixedClock clock(returned);
    const QString month = returned.toString(QStringLiteral("yyyy-MM"));
    const QString where = QStringLiteral(" FROM RentOrder AS A JOIN Car AS C ON C.CarID = A.CarID JOIN CarCode AS D ON "
                                         "D.CarSubID = C.CarSubID WHERE A.OrderStatus NOT IN ('1', '5') AND "
                                         "left(A.OutDt, 7) = ?");
    const qint64 count = shopScalar(QStringLiteral("SELECT count(*)") + where, {month}).toLongLong();
    const qint64 amount = shopScalar(QStringLiteral("SELECT coalesce(sum(A.OrderToTalAmt), 0)") + where, {month}).toLongLong();
    ASSERT_GT(count, 0);
    QList<DrillCondition> opened;
    frmRentDayCodeSum::setDrillOpener([&](const DrillCondition& c, QWidget*) { opened << c; });
    for (int type : {0, 1, 2, 3, 9}) {
        frmRentDayCodeSum f;
        f.setProperty("gType", type);
        f.resize(1366, 768);
        ASSERT_TRUE(ShowActivated(f));
        f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(0);
        SpreadModel& s = *f.grid()->sheet();
        const int n = s.maxRows();
        ASSERT_GT(n, 1) << type;
        if (type != 9) {
            EXPECT_EQ(s.text(FirstMeasureCol + MTotalCnt, n), QString::number(count)) << type;
            EXPECT_EQ(s.text(FirstMeasureCol + MTotalAmt, n), GroupThousands(amount)) << type;
        }
        for (int r = 1; r < n; ++r) {
            const QString counted = s.text(FirstMeasureCol + MTotalCnt, r);
            if (counted.isEmpty())
                continue;
            opened.clear();
            f.grid()->setActiveCell(FirstMeasureCol, r);
            f.BtnFunc_Click(0);
            ASSERT_EQ(opened.size(), 1) << type << " row " << r;
            RentSumFilter filter;
            filter.terms = opened[0];
            const ListQuery q = RentSumListQuery(filter);
            QSqlQuery rows = shopSql(QStringLiteral("SELECT count(*) FROM (") + q.sql() + QStringLiteral(") AS L"), q.params);
            ASSERT_TRUE(rows.next());
            EXPECT_EQ(rows.value(0).toString(), counted) << type << " row " << r;
        }
        shot(f, QStringLiteral("codesum_%1").arg(type));
    }
    frmRentDayCodeSum::setDrillOpener({});
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// The year by month on the demo shop: the statement month holds the demo's statements of the year,
// every month's drill-down lists the contracts its count says, and their totals are its amount. The
// report opens on the office clock's year, stopped at the issue of the demo's latest statement that
// bills a live rental.
TEST_F(DemoReportsTest, TheYearByMonthMatchesTheStatementsAndTheContractsBehindEachMonth) {
    const QDateTime issued = DemoLatestBilledStatement(shopDb());
    const FixedClock clock(issued);
    const QString year = issued.toString(QStringLiteral("yyyy"));
    dlgRentSumList* list = nullptr;
    frmRentMonthSum::setDrillOpener([&](const DrillCondition& terms, QWidget* report) {
        list = dlgRentSumList::OpenFresh(terms, report);
    });
    frmRentMonthSum f;
    f.resize(1366, 768);
    ASSERT_TRUE(ShowActivated(f));
    SpreadModel& s = *f.grid()->sheet();
    int drilled = 0;
    for (int month = 1; month <= 12; ++month) {
        const QString count = s.text(FirstMeasureCol + MTotalCnt, month);
        if (count.isEmpty())
            continue;
        f.grid()->setActiveCell(FirstMeasureCol, month);
        f.BtnFunc_Click(0);
        ASSERT_NE(list, nullptr);
        list->countRows();
        const int rows = list->grid()->sheet()->maxRows();
        EXPECT_EQ(QString::number(rows - 1), count) << month;
        EXPECT_EQ(list->grid()->sheet()->text(RsTotal, rows), s.text(FirstMeasureCol + MTotalAmt, month)) << month;
        if (++drilled == 1) {
            shot(f, QStringLiteral("monthsum_return"));
            shot(*list, QStringLiteral("monthsum_drill"));
        }
    }
    EXPECT_GT(drilled, 0);
    f.findChild<QRadioButton*>(QStringLiteral("OptType_3"))->click();
    const qint64 billed = shopScalar(QStringLiteral("SELECT count(*) FROM EstimateSub S JOIN EstimateMst M ON M.EstCd = "
                                                    "S.EstCd JOIN RentOrder R ON R.OrderID = S.OrderID WHERE "
                                                    "left(M.EstDt, 4) = ? AND R.OrderStatus NOT IN ('1', '5')"),
                                     {year})
                              .toLongLong();
    EXPECT_GT(billed, 0);
    EXPECT_EQ(s.text(FirstMeasureCol + MTotalCnt, 13), QString::number(billed));
    shot(f, QStringLiteral("monthsum_statement"));
    f.findChild<QRadioButton*>(QStringLiteral("OptType_4"))->click();
    shot(f, QStringLiteral("monthsum_payment"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    if (list)
        list->close();
    frmRentMonthSum::setDrillOpener({});
}

} // namespace
