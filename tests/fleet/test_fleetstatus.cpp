// The fleet status sheet against the real server: rows per branch or model, the grouped counts,
// the rate of cars out, the total row and labels, a branch user's sheet, and the export.
#include "CarListTestHelpers.h"
#include "EventWaits.h"
#include "TestClock.h"

#include "core/files/Desktop.h"

#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "fleet/status/FleetStatus.h"
#include "core/files/WorkbookReader.h"
#include "fleet/status/ui/frmCarCurStatus.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Checks the rate and label texts on their own, then runs frmCarCurStatus over seeded cars and
// contracts and compares what its grid and labels show. Form tests seed rows first, set the
// session's branch or the form's gType where needed, and show the form last, since the figures are
// read straight after activation. Cells are addressed as text(column, row) counted from 1, while
// index(row, column) is the Qt model's own and counts from 0.
TEST(FleetRate, RoundsToATenthThenWhole) {
    EXPECT_EQ(FleetRateText(1, 3), QStringLiteral("33%"));
    // 12.46 goes to 12.5 and then to 13; rounding once to a whole number would give 12.
    EXPECT_EQ(FleetRateText(Decimal::fromUnits(1246, 2)), QStringLiteral("13%"));
    EXPECT_EQ(FleetRateText(Decimal::fromUnits(4, 1)), QStringLiteral("0%"));
    EXPECT_EQ(FleetRateText(Decimal::fromUnits(445, 2)), QStringLiteral("5%")); // 4.45 -> 4.5 -> 5
    EXPECT_EQ(FleetRateText(2, 1), QStringLiteral("200%"));
    EXPECT_EQ(FleetRateText(0, 4), QStringLiteral("0%"));
    // Without cars there is nothing to divide by, so the text is empty, unlike 0 of 4, which is a
    // real rate of 0%.
    EXPECT_EQ(FleetRateText(0, 0), QString());
    EXPECT_EQ(FleetLabelText(QStringLiteral("전체차량"), 1234), QStringLiteral("전체차량 : 1,234 대"));
}

class FleetStatusTest : public CarListTest {
protected:
    QStringList status;
    void SetUp() override {
        CarListTest::SetUp();
        SetStatusSink([this](const QString& t) { status << t; });
    }
    void TearDown() override {
        // The sink's lambda holds a pointer to this fixture, so it is replaced before the fixture
        // goes away.
        SetStatusSink({});
        CarListTest::TearDown();
    }
    // Contracts differ only in car and kind. The kind decides which column of the running block
    // counts the car: kind 2 of head office lands in column 8.
    void out(int car, const QString& kind) {
        addOrder(car, QStringLiteral("2"), QStringLiteral("2024-01-10 09:00"), QStringLiteral("2024-01-20 09:00"), kind);
    }
    static void shown(frmCarCurStatus& f) {
        f.resize(1100, 600);
        ASSERT_TRUE(ShowActivated(f));
        ASSERT_EQ(f.activateCount(), 1);
    }
    static SpreadModel& sheet(frmCarCurStatus& f) { return *f.grid()->sheet(); }
    // Entry i is column i + 3, so entry 14 is the rate in column 17 and mid(0, 14) is every count
    // without the rate.
    static QStringList rowTexts(frmCarCurStatus& f, int row) {
        QStringList t;
        for (int c = 3; c <= 17; ++c)
            t << sheet(f).text(c, row);
        return t;
    }
    static QString label(frmCarCurStatus& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Head office 3 cars with 1 contract out; 김포공항점 two cars each out on a contract, one
    // scrapped and one sold; 제주점 no cars; cars of branch 0 and of a missing branch.
    void fleet() {
        const int h1 = addCar(QStringLiteral("11가1111"), sonata);
        addCar(QStringLiteral("11가1112"), sonata, QStringLiteral("2"));
        addCar(QStringLiteral("11가1113"), k5, QStringLiteral("0"));
        out(h1, QStringLiteral("2"));
        const int g1 = addCar(QStringLiteral("22나2221"), k5, QStringLiteral("1"), gimpo);
        addCar(QStringLiteral("22나2222"), k5, QStringLiteral("4"), gimpo);
        addCar(QStringLiteral("22나2223"), k5, QStringLiteral("5"), gimpo);
        out(g1, QStringLiteral("0"));
        out(addCar(QStringLiteral("22나2224"), k5, QStringLiteral("1"), gimpo), QStringLiteral("1"));
        addCar(QStringLiteral("33다3331"), sonata, QStringLiteral("1"), 0);
        // Written by SQL so that the row holds branch 0 whatever addCar() stores for that
        // argument.
        shopSql(QStringLiteral("UPDATE Car SET AgentCd = 0 WHERE CarNo = '33다3331'"));
        addCar(QStringLiteral("33다3332"), sonata, QStringLiteral("3"), 987654);
    }
};

TEST_F(FleetStatusTest, ByBranchCountsRowsTotalsAndLabels) {
    fleet();
    // Both kinds of quote in one name show that it reaches the cell unchanged.
    addBranch(QStringLiteral("부산'역\"점"));
    frmCarCurStatus f;
    shown(f);
    SpreadModel& s = sheet(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("영업소별 차량현황"));
    EXPECT_EQ(s.maxCols(), 18);
    EXPECT_EQ(s.colHeaderRows(), 2);
    EXPECT_EQ(s.headerText(1, 1), QStringLiteral("영업소"));
    EXPECT_EQ(s.headerText(1, 6), QStringLiteral("운행 현황"));
    EXPECT_EQ(s.headerSpanAt(1, 8).colCount, 6);
    EXPECT_EQ(s.headerText(2, 10), QStringLiteral("보험"));
    EXPECT_TRUE(s.colHidden(18));
    EXPECT_TRUE(s.colHidden(2));
    // 본사, 김포공항점, 부산'역"점, 제주점 (by name), total.
    ASSERT_EQ(s.maxRows(), 5);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("본사"));
    EXPECT_EQ(s.text(1, 2), QStringLiteral("김포공항점"));
    EXPECT_EQ(s.text(1, 3), QStringLiteral("부산'역\"점"));
    EXPECT_EQ(s.text(1, 5), QStringLiteral("            -  합계  -"));

    // In each filled row the five kinds in columns 6 to 10 add up to column 11, which repeats the
    // cars out in column 4. Row 1: 3 cars less 1 out leaves 2 not out. Row 2: 4 less 2 out, 1
    // scrapped and 1 sold leaves 0.
    const struct {
        int row;
        QStringList cells; // columns 3 to 17
    } cases[] = {
        // 3 cars, 1 out (medium term), 2 not out, repair 1, waiting 1.
        {1, {"3", "1", "2", "0", "0", "1", "0", "0", "1", "1", "0", "0", "0", "1", "33%"}},
        // Two cars out; scrapped and sold count in the total, not in 미운행.
        {2, {"4", "2", "0", "0", "1", "0", "0", "1", "2", "0", "0", "1", "1", "0", "50%"}},
        // Branches without cars keep an empty row.
        {3, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {4, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        // Branch 0 and the missing branch are in no row and no total.
        {5, {"7", "3", "2", "0", "1", "1", "0", "1", "3", "1", "0", "1", "1", "1", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowTexts(f, c.row), c.cells) << c.row;
    // Model column 16 is sheet column 17, the rate: blue above zero here, red at zero in the next
    // test.
    EXPECT_EQ(s.index(0, 16).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(label(f, 0), QStringLiteral("전체차량 : 7 대"));
    EXPECT_EQ(label(f, 1), QStringLiteral("운 행 중 : 3 대"));
    EXPECT_EQ(label(f, 2), QStringLiteral("미 운 행 : 2 대"));
    EXPECT_EQ(label(f, 3), QStringLiteral("수 리 중 : 1 대"));
    EXPECT_EQ(label(f, 4), QStringLiteral("검 사 중 : 0 대"));
    EXPECT_EQ(label(f, 5), QStringLiteral("폐차차량 : 1 대"));
    EXPECT_EQ(label(f, 6), QStringLiteral("매각차량 : 1 대"));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("5"))) << status.last().toStdString();
    // A double click changes nothing.
    f.BtnFunc_Click(1);
    EXPECT_EQ(rowTexts(f, 1)[14], QStringLiteral("33%"));
}

TEST_F(FleetStatusTest, ZeroRateIsRedAndFiveBranchesCountSevenRows) {
    addCar(QStringLiteral("11가1111"), sonata);
    for (const char* n : {"대전점", "광주점", "울산점"})
        addBranch(QString::fromUtf8(n));
    frmCarCurStatus f;
    shown(f);
    SpreadModel& s = sheet(f);
    // Head office, the 2 branches already there, the 3 added and the total make 7.
    ASSERT_EQ(s.maxRows(), 7);
    EXPECT_EQ(s.text(17, 1), QStringLiteral("0%"));
    EXPECT_EQ(s.index(0, 16).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("7"))) << status.last().toStdString();
}

TEST_F(FleetStatusTest, BranchUserSeesEveryRowWithOnlyTheOwnFilled) {
    fleet();
    gAgentCd = gimpo;
    frmCarCurStatus f;
    shown(f);
    SpreadModel& s = sheet(f);
    ASSERT_EQ(s.maxRows(), 4);
    EXPECT_EQ(s.text(3, 1), QString());
    EXPECT_EQ(s.text(3, 2), QStringLiteral("4"));
    // The total covers the own branch alone, so it repeats that row. The rate is left out of the
    // comparison because the total row has none.
    EXPECT_EQ(rowTexts(f, 4).mid(0, 14), rowTexts(f, 2).mid(0, 14));
    EXPECT_EQ(label(f, 0), QStringLiteral("전체차량 : 4 대"));
    EXPECT_EQ(label(f, 2), QStringLiteral("미 운 행 : 0 대"));
}

TEST_F(FleetStatusTest, ByModelAndTheTabsAndAnEmptyModelList) {
    fleet();
    // A model without a class.
    shopSql(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType, CarAmtType, RegDt) "
                           "VALUES ('무분류 모델', NULL, '1', '0', now())"));
    frmCarCurStatus f;
    // 1 counts by model, 0 by branch; it is set before showing so that the first load uses it.
    f.setProperty("gType", 1);
    shown(f);
    SpreadModel& s = sheet(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("차량별 차량현황"));
    EXPECT_EQ(s.headerText(1, 1), QStringLiteral("차량"));
    EXPECT_EQ(f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->currentIndex(), 1);
    // Domestic first (쏘나타, K5), then imported; every branch's cars count.
    ASSERT_EQ(s.maxRows(), 5);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("쏘나타"));
    EXPECT_EQ(s.text(1, 4), QStringLiteral("무분류 모델"));
    // Two cars of head office and the two outside the branch rows: 2 + 2 = 4. The K5 cars are the
    // other 5.
    EXPECT_EQ(s.text(3, 1), QStringLiteral("4"));
    EXPECT_EQ(s.text(3, 4), QString());
    EXPECT_EQ(s.text(3, 5), QStringLiteral("9"));
    // The other tab counts by branch.
    f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(0);
    // Changing the tab sets gType and refills the same model, so the reference s stays good
    // without showing the form again.
    EXPECT_EQ(f.gType(), 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("영업소별 차량현황"));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("본사"));

    shopSql(QStringLiteral("DELETE FROM RentOrder"));
    shopSql(QStringLiteral("DELETE FROM Car"));
    shopSql(QStringLiteral("DELETE FROM CarCode"));
    frmCarCurStatus empty;
    empty.setProperty("gType", 1);
    shown(empty);
    // With no models there is not even a total row, yet the headings are still built.
    EXPECT_EQ(sheet(empty).maxRows(), 0);
    EXPECT_EQ(sheet(empty).headerText(1, 3), QStringLiteral("전체차량"));
}

TEST_F(FleetStatusTest, ExportCarriesBothHeaderRowsAndTheTotalsAsNumbers) {
    // The file name ends in the clock's date, hence 20240115 below.
    FixedClock clock{QDateTime(QDate(2024, 1, 15), QTime(9, 0))};
    fleet();
    QTemporaryDir dir;
    // The chooser returns the temporary folder without a dialog. Its lambda refers to dir, which
    // ends with this test, so the previous one is put back at the end.
    const FolderChooser previous =
        SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    frmCarCurStatus f;
    f.setProperty("gType", 1);
    shown(f);
    QTest::keyClick(&f, Qt::Key_F6);
    const QString file = dir.filePath(QStringLiteral("차량별현황20240115.xlsx"));
    ASSERT_TRUE(QFile::exists(file)) << QDir(dir.path()).entryList().join(QLatin1Char(',')).toStdString();
    WorkbookSheet book;
    QString detail;
    ASSERT_EQ(ReadFirstSheet(file, &book, &detail), WorkbookStatus::Ok) << detail.toStdString();
    QString all;
    for (const QStringList& row : book.rows)
        all += row.join(QLatin1Char('|')) + QLatin1Char('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("운행 현황"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("임시|일반|중기|장기|보험|합계"))) << all.toStdString();
    // The total row: all 9 cars of the models, 3 out, as plain numbers.
    QStringList total;
    for (const QStringList& row : book.rows)
        if (!row.isEmpty() && row.first().trimmed() == QStringLiteral("-  합계  -"))
            total = row;
    // Dropping the empty cells makes positions count filled cells only: 0 is the label, 1 all
    // cars, 2 the cars out.
    total.removeAll(QString());
    ASSERT_GE(total.size(), 3) << all.toStdString();
    EXPECT_EQ(total[1], QStringLiteral("9"));
    EXPECT_EQ(total[2], QStringLiteral("3"));
    SetFolderChooser(previous);
    SetUrlOpener(opener);
}

} // namespace
