// The grouping reports and the statement summary on the demo shop: every grouping that lists all
// contracts adds up to the year's contracts, a row's drill-down lists as many as its count, and the
// summary's year is the demo's billed lines. With ORV_SHOT_DIR set, each window is saved there as a
// picture to look at.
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
#include "reports/ui/dlgRentSumList.h"
#include "reports/ui/frmPrintMonthSum.h"
#include "reports/ui/frmRentSum.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/SpreadPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DemoRentSumTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    void TearDown() override {
        frmRentSum::setDrillOpener({});
        frmPrintMonthSum::setDrillOpener({});
        if (dlgRentSumList* open = dlgRentSumList::Shown())
            delete open;
        DbTest::TearDown();
    }
    static void shot(QWidget& w, const QString& name) {
        const QString dir = qEnvironmentVariable("ORV_SHOT_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The report opens on the office clock's year, stopped at the demo's latest return: the year the
// demo's returns lie in (in a year's first hours, still the last).
TEST_F(DemoRentSumTest, TheGroupingsAddUpToTheYearsContractsAndARowListsItsCount) {
    const QDateTime returned = DemoLatestReturn(shopDb());
    const FixedClock clock(returned);
    const QString year = returned.toString(QStringLiteral("yyyy"));
    const QString where = QStringLiteral(" FROM RentOrder AS A JOIN Car AS P ON P.CarID = A.CarID WHERE A.OrderStatus "
                                         "NOT IN ('1', '5') AND left(A.OutDt, 4) = ?");
    const qint64 count = shopScalar(QStringLiteral("SELECT count(*)") + where, {year}).toLongLong();
    const qint64 amount = shopScalar(QStringLiteral("SELECT coalesce(sum(A.OrderToTalAmt), 0)") + where, {year}).toLongLong();
    ASSERT_GT(count, 0);
    dlgRentSumList* list = nullptr;
    frmRentSum::setDrillOpener([&](const DrillCondition& terms, QWidget* report) {
        list = dlgRentSumList::OpenFresh(terms, report);
    });
    for (int gType = 0; gType < 10; ++gType) {
        frmRentSum f;
        f.setProperty("gType", gType);
        f.resize(1366, 768);
        ASSERT_TRUE(ShowActivated(f));
        f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(0);
        SpreadModel& s = *f.grid()->sheet();
        ASSERT_GT(s.maxRows(), 1) << gType;
        shot(f, QStringLiteral("rentsum_%1").arg(gType));
        // Branch, class, model and car list every contract with a car.
        if (gType == 0 || gType == 1 || gType == 2 || gType == 4) {
            EXPECT_EQ(s.text(FirstMeasureCol + MTotalCnt, s.maxRows()), QString::number(count)) << gType;
            EXPECT_EQ(s.text(FirstMeasureCol + MTotalAmt, s.maxRows()), GroupThousands(amount)) << gType;
        }
        if (gType == 6 || gType == 7)
            continue;
        int row = 1;
        while (row < s.maxRows() && s.text(FirstMeasureCol, row).isEmpty())
            ++row;
        ASSERT_LT(row, s.maxRows()) << gType;
        f.grid()->setActiveCell(FirstMeasureCol, row);
        f.BtnFunc_Click(0);
        ASSERT_NE(list, nullptr) << gType;
        list->countRows();
        EXPECT_EQ(QString::number(list->grid()->sheet()->maxRows() - 1), s.text(FirstMeasureCol, row)) << gType;
        if (gType == 0)
            shot(*list, QStringLiteral("rentsum_drill"));
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// The summary opens on the year of the demo's latest statement that bills a live rental, the office's
// clock stopped at its issue.
TEST_F(DemoRentSumTest, TheStatementSummaryHoldsTheYearsStatements) {
    const QDateTime issued = DemoLatestBilledStatement(shopDb());
    const FixedClock clock(issued);
    const QString year = issued.toString(QStringLiteral("yyyy"));
    // Every statement of the year is issued; a line bills its amount unless it names a cancelled rental.
    const QString lines = QStringLiteral(" FROM EstimateMst M LEFT JOIN EstimateSub S ON S.EstCd = M.EstCd LEFT JOIN "
                                         "RentOrder R ON R.OrderID = S.OrderID WHERE left(M.EstDt, 4) = ?");
    const qint64 billed = shopScalar(QStringLiteral("SELECT coalesce(sum(S.OTAmt) FILTER (WHERE R.OrderID IS NULL OR "
                                                    "R.OrderStatus NOT IN ('1', '5')), 0)") +
                                         lines,
                                     {year})
                              .toLongLong();
    const qint64 statements = shopScalar(QStringLiteral("SELECT count(DISTINCT M.EstCd)") + lines, {year}).toLongLong();
    ASSERT_GT(statements, 0);
    dlgRentSumList* list = nullptr;
    frmPrintMonthSum::setDrillOpener([&](const DrillCondition& terms, QWidget* report) {
        list = dlgRentSumList::OpenFresh(terms, report);
    });
    frmPrintMonthSum f;
    f.resize(1366, 768);
    ASSERT_TRUE(ShowActivated(f));
    SpreadModel& s = *f.grid()->sheet();
    EXPECT_EQ(s.text(FirstMeasureCol + MTotalCnt, 13), QString::number(statements));
    EXPECT_EQ(s.text(FirstMeasureCol + MTotalAmt, 13), GroupThousands(billed));
    shot(f, QStringLiteral("printmonthsum"));
    // The grid's print, as the preview's print sends it, into a PDF file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printmonthsum.pdf"));
    const PrintDialogRunner before = SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    DbError error;
    EXPECT_TRUE(PrintSpreadSheet(*f.grid(), &f, &error));
    SetPrintDialogRunner(before);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    if (const QString shots = qEnvironmentVariable("ORV_SHOT_DIR"); !shots.isEmpty())
        QFile::copy(pdf, shots + QStringLiteral("/printmonthsum.pdf"));
    // The first month whose statements bill a live rental opens its list.
    const int month = shopScalar(QStringLiteral("SELECT min(substr(M.EstDt, 6, 2)::int) FROM EstimateMst M JOIN "
                                                "EstimateSub S ON S.EstCd = M.EstCd JOIN RentOrder R ON R.OrderID = "
                                                "S.OrderID WHERE left(M.EstDt, 4) = ? AND R.OrderStatus NOT IN ('1', '5')"),
                                 {year})
                          .toInt();
    ASSERT_GT(month, 0);
    f.grid()->setActiveCell(FirstMeasureCol, month);
    f.BtnFunc_Click(0);
    ASSERT_NE(list, nullptr);
    list->countRows();
    EXPECT_GT(list->grid()->sheet()->maxRows(), 1);
    shot(*list, QStringLiteral("printmonthsum_drill"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
