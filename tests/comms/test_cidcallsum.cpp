// 수신집계 worked offscreen on a small call log: the year and month views as table and chart, the
// totals our code writes, the caption, the buttons that follow the tab, F6's export of the table,
// and an empty log.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "comms/callstats/ui/dlgCIDCallSum.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/frmSpreadPrint.h"
#include "core/files/Desktop.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test writes its rows to CIDLog, opens dlgCIDCallSum on them, works it through child widgets
// found by object name, and reads the grid, the chart values and the caption back. The rows have
// to be in place before open(), because the activation reads the year list and shows the first
// year. The base class supplies the shop database, and the captured messages let a test prove that
// nothing was said to the user.
class CidCallSumTest : public DbTest {
protected:
    MessageCapture msgs;

    // The log is emptied after the base set-up, so the year list and the counts come from the
    // test's own rows alone. gBusy is a global and is reset so that no earlier test's state
    // carries over.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CIDLog"));
        gBusy = false;
    }
    // `n` calls on line `port` on the day.
    static void calls(const char* day, int port, int n) {
        // generate_series turns one statement into `n` rows: calls("20240105", 1, 3) inserts three
        // rows that share day, line, time and number. Only the day and the line tell calls apart
        // in these tests.
        shopSql(QStringLiteral("INSERT INTO CIDLog (rPort, rDate, rTime, rTelNo) SELECT ?, ?, '1030', '010-1234-5678' "
                               "FROM generate_series(1, ?)"),
                {QString::number(port), QString::fromLatin1(day), n});
    }
    // The name is the widget's objectName and T has to fit its class. A miss gives null, which the
    // callers use unchecked.
    template <class T> static T* child(QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    static QString cell(dlgCIDCallSum& d, int col, int row) { return GetCellText(d.grid(), col, row); }
    // Form_Activate is called by hand, so the first load does not depend on an offscreen platform
    // delivering an activation event.
    static void open(dlgCIDCallSum& d) {
        d.show();
        d.Form_Activate();
    }
    // No search button is pressed: the changed controls refresh the views themselves. `month`
    // counts from 1 and the box from 0, so month 2 selects index 1. `year` has to be the item's
    // full text, "2024년", since findText gives -1 for anything else and clears the selection.
    static void choose(dlgCIDCallSum& d, bool table, bool monthView, const QString& year, int month) {
        child<QTabWidget>(d, "TabView")->setCurrentIndex(table ? 1 : 0);
        QComboBox* y = child<QComboBox>(d, "CbCallYear");
        y->setCurrentIndex(y->findText(year));
        child<QComboBox>(d, "CbCallMonth")->setCurrentIndex(month - 1);
        child<QRadioButton>(d, monthView ? "OptSerch_1" : "OptSerch_0")->setChecked(true);
    }
};

TEST_F(CidCallSumTest, TheYearTableCountsEachLineByMonthWithTheTotalsAsSums) {
    calls("20240105", 1, 3);
    calls("20240131", 1, 2); // another day of January: the month's one row
    calls("20240120", 2, 1);
    calls("20240302", 8, 4);
    calls("20241231", 3, 1);
    calls("20230615", 1, 9); // another year
    calls("20200301", 2, 1); // and one after years without a call
    calls("20240110", 9, 5); // a line beyond the table's eight
    dlgCIDCallSum d;
    open(d);
    QComboBox* years = child<QComboBox>(d, "CbCallYear");
    // Only years that have calls are listed, newest first: 2022 and 2021 leave no gap entries
    // between 2023 and 2020.
    ASSERT_EQ(years->count(), 3);
    EXPECT_EQ(years->itemText(0), QStringLiteral("2024년"));
    EXPECT_EQ(years->itemText(1), QStringLiteral("2023년"));
    EXPECT_EQ(years->itemText(2), QStringLiteral("2020년"));
    EXPECT_EQ(years->currentIndex(), 0);
    // The first year shows at once, on the chart tab, and names the period with two blanks.
    EXPECT_EQ(child<QLabel>(d, "PLCap")->text(), QStringLiteral("■ 2024년  수신 집계내역"));
    // The chart has twelve places whatever the log holds, index 0 being January, and months
    // without calls stay 0. The nine calls of 2023 must not appear here.
    std::vector<qint64> months(12, 0);
    months[0] = 3 + 2 + 1 + 5;
    months[2] = 4;
    months[11] = 1;
    EXPECT_EQ(d.chartValues(), months);
    EXPECT_EQ(d.chartLabels().first(), QStringLiteral("1월"));
    EXPECT_EQ(d.chartLabels().last(), QStringLiteral("12월"));
    // The month has no meaning in the year view, so its box is locked until the month view is
    // chosen.
    EXPECT_FALSE(child<QComboBox>(d, "CbCallMonth")->isEnabled());

    // Month 5 is set although the year view is on; the table below still covers the whole year.
    choose(d, true, false, QStringLiteral("2024년"), 5);
    SpreadModel* s = d.grid()->sheet();
    // Twelve months and the total row make 13 rows; eight lines and the total column make 9
    // columns.
    ASSERT_EQ(s->maxRows(), 13);
    ASSERT_EQ(s->maxCols(), 9);
    EXPECT_EQ(s->rowHeaderText(1), QStringLiteral("1월"));
    EXPECT_EQ(s->rowHeaderText(12), QStringLiteral("12월"));
    EXPECT_EQ(s->rowHeaderText(13), QStringLiteral("합계"));
    EXPECT_EQ(s->headerText(1, 1), QStringLiteral("회선 1"));
    EXPECT_EQ(s->headerText(1, 9), QStringLiteral("총합계"));
    struct Cell {
        int col, row;
        const char* text;
    };
    const Cell cells[] = {
        {1, 1, "5"},  {2, 1, "1"},  {9, 1, "6"},   // January: lines 1 and 2 and the row's total
        {1, 2, ""},   {9, 2, "0"},                  // February: no call, a total of 0
        {8, 3, "4"},  {3, 12, "1"},                 // March on line 8, December on line 3
        {1, 13, "5"}, {4, 13, "0"}, {8, 13, "4"},  // the line totals, an idle line's 0
        {9, 13, "11"},                              // the grand total, bottom right
    };
    for (const Cell& c : cells)
        EXPECT_EQ(cell(d, c.col, c.row), QString::fromUtf8(c.text)) << c.col << "," << c.row;
    EXPECT_TRUE(child<QPushButton>(d, "BtnPrint")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "BtnExcel")->isEnabled());
    // The preview shows this table.
    bool bound = false;
    {
        // The script answers the modal dialog while click() is still running, so the grid pointer
        // is compared while the preview exists. The cast is valid only for frmSpreadPrint, which
        // the check of opened() confirms afterwards.
        DialogScript script([&](QDialog& p) {
            bound = static_cast<frmSpreadPrint&>(p).boundGrid() == d.grid();
            return int(QDialog::Rejected);
        });
        child<QPushButton>(d, "BtnPrint")->click();
        EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmSpreadPrint")});
    }
    EXPECT_TRUE(bound);
    EXPECT_EQ(msgs.count(), 0);
}

// The seven calls of 1 March stand just past the end of the period: if the range ran one day over,
// the totals or the number of days would show it.
TEST_F(CidCallSumTest, FebruaryOfALeapYearHasTwentyNineDaysAndItsTotal) {
    calls("20240201", 1, 2);
    calls("20240229", 2, 3);
    calls("20240301", 1, 7);
    dlgCIDCallSum d;
    open(d);
    choose(d, false, true, QStringLiteral("2024년"), 2);
    EXPECT_TRUE(child<QComboBox>(d, "CbCallMonth")->isEnabled());
    EXPECT_EQ(child<QLabel>(d, "PLCap")->text(), QStringLiteral("■ 2024년 02월 수신 집계내역"));
    const std::vector<qint64> chart = d.chartValues();
    ASSERT_EQ(chart.size(), 29u);
    EXPECT_EQ(chart[0], 2);
    EXPECT_EQ(chart[28], 3);
    EXPECT_EQ(d.chartLabels().first(), QStringLiteral("1"));
    EXPECT_EQ(d.chartLabels().last(), QStringLiteral("29"));

    // Only the tab changes here; the table has to show the year and month already chosen on the
    // chart tab.
    child<QTabWidget>(d, "TabView")->setCurrentIndex(1);
    // This pointer is used again after the month changes, so the test relies on the sheet being
    // laid out anew in place.
    SpreadModel* s = d.grid()->sheet();
    ASSERT_EQ(s->maxRows(), 30);
    EXPECT_EQ(s->rowHeaderText(29), QStringLiteral("29일"));
    EXPECT_EQ(s->rowHeaderText(30), QStringLiteral("합계"));
    EXPECT_EQ(cell(d, 2, 29), QStringLiteral("3"));
    // The total row follows the last day, so it is row 30 here: 2 + 3 = 5.
    EXPECT_EQ(cell(d, 9, 30), QStringLiteral("5"));

    // A month of 30 days after it: the layout follows the month.
    child<QComboBox>(d, "CbCallMonth")->setCurrentIndex(3);
    // Index 3 is April: 30 days and the total row make 31. The calls lie in February and March, so
    // its total is 0 and nothing of the former month is left.
    EXPECT_EQ(s->maxRows(), 31);
    EXPECT_EQ(cell(d, 9, 31), QStringLiteral("0"));
}

TEST_F(CidCallSumTest, TheChartTabDisablesPrintAndExcelWhileF6StillExportsTheTable) {
    calls("20240105", 1, 3);
    calls("20240302", 4, 2);
    QTemporaryDir out;
    // The setter returns the chooser it replaces, which is put back below. The lambda refers to
    // `out`, so it must not stay installed after this test ends.
    const FolderChooser chooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    // The opener reports success without opening anything on the machine that runs the test.
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    dlgCIDCallSum d;
    open(d);
    // The table is shown once and then left, so F6 is pressed with the chart in front and the two
    // buttons disabled.
    choose(d, true, false, QStringLiteral("2024년"), 1);
    child<QTabWidget>(d, "TabView")->setCurrentIndex(0);
    EXPECT_FALSE(child<QPushButton>(d, "BtnPrint")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "BtnExcel")->isEnabled());
    // The key goes to the year box and not to the window, so the shortcut has to work while a
    // child control has the focus.
    QTest::keyClick(child<QComboBox>(d, "CbCallYear"), Qt::Key_F6);
    SetFolderChooser(chooser);
    SetUrlOpener(opener);
    // The temporary folder starts empty, so the one workbook found is the one F6 wrote.
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("발신자 번호 월간집계")));
    SavedWorkbook book(QDir(out.path()).filePath(files[0]));
    ASSERT_TRUE(book.ok());
    // Cell text can sit in the shared strings or in the sheet itself, so both parts are searched
    // as one.
    const QString text = QString::fromUtf8(book.part(QStringLiteral("xl/sharedStrings.xml")) +
                                           book.part(QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const char* word : {"회선 1", "총합계", "합계", "3월", "<v>5</v>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidCallSumTest, AnEmptyLogShowsNoYearAndRunsNoQuery) {
    dlgCIDCallSum d;
    open(d);
    QComboBox* years = child<QComboBox>(d, "CbCallYear");
    // The list is not left empty: a placeholder entry stands for "no calls", and it must not be
    // taken for a year to query.
    ASSERT_EQ(years->count(), 1);
    EXPECT_EQ(years->itemText(0), QStringLiteral("내역없음"));
    // Nothing was asked: the caption stays empty and both views keep their empty layouts.
    EXPECT_EQ(child<QLabel>(d, "PLCap")->text(), QString());
    // With a real year either of these two changes would refresh the views; here both must pass
    // without effect.
    child<QTabWidget>(d, "TabView")->setCurrentIndex(1);
    child<QRadioButton>(d, "OptSerch_1")->setChecked(true);
    EXPECT_EQ(child<QLabel>(d, "PLCap")->text(), QString());
    // The layout stays at 12 months and a total although the month view is now chosen. The grand
    // total is blank and not "0", which tells "never asked" from "asked and found none".
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 13);
    EXPECT_EQ(cell(d, 9, 13), QString());
    EXPECT_EQ(d.chartValues(), std::vector<qint64>(12, 0));
    EXPECT_EQ(msgs.count(), 0);
    // Esc closes the window.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

} // namespace

namespace {

TEST_F(CidCallSumTest, AFirstActivationWithoutTheServerReadsTheYearsAtTheNextOne) {
    calls("20240105", 1, 3);
    const QString port = gDBPort;
    // The kept connection has to go first; with it still open the dialog could read the years
    // without trying the port set below.
    ReleaseKeptDB();
    gDBPort = QStringLiteral("1"); // nothing listens there
    dlgCIDCallSum d;
    open(d);
    // The right port is back before the first check, so the second activation and the later tests
    // reach the server again.
    gDBPort = port;
    EXPECT_GE(msgs.count(), 1); // the unreachable server, said by the layer
    // Zero entries, not the placeholder of an empty log: a failed read is not recorded as "no
    // calls", and so the next activation tries again.
    EXPECT_EQ(child<QComboBox>(d, "CbCallYear")->count(), 0);
    msgs.clear();
    // The same window is activated a second time without being reopened, and it fills the years
    // and shows the first one as a normal start would.
    d.Form_Activate();
    EXPECT_EQ(child<QComboBox>(d, "CbCallYear")->currentText(), QStringLiteral("2024년"));
    EXPECT_EQ(child<QLabel>(d, "PLCap")->text(), QStringLiteral("■ 2024년  수신 집계내역"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
