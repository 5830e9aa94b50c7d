/*
 * Cuts sheets into printed pages and checks the result twice, as a computed layout and as a real
 * PDF. The helper fill gives each cell a text naming its row and column, so a text found in the
 * output tells where it came from. The layout tests compare SpreadPrintLayout with expected page
 * strings built by pageRows. The PDF test prints through PrintSpreadPages and reads the file back
 * with pdfinfo and pdftotext, which must be installed.
 */
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadPrintLayout.h"
#include "widgets/grid/SpreadPrinter.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A list of `rows` rows and `cols` captioned columns of `width` pixels; the last `emptyTail` rows empty.
void fill(SpreadGrid& grid, int cols, int rows, int width = 64, int emptyTail = 0) {
    InitSpread(&grid);
    SpreadModel& m = *grid.sheet();
    m.setMaxCols(cols);
    m.setMaxRows(rows);
    for (int c = 1; c <= cols; ++c) {
        m.setHeaderText(1, c, QStringLiteral("항목%1").arg(c));
        m.setColWidth(c, width);
    }
    // The model takes the column first, but the text puts the row first: column 2 of row 7 holds
    // "7-2". Tail rows count as rows yet hold no text, which is what useDataMax acts on.
    for (int r = 1; r <= rows - emptyTail; ++r)
        for (int c = 1; c <= cols; ++c)
            m.setText(c, r, QStringLiteral("%1-%2").arg(r).arg(c));
}

// Rows 1 to 51 of columns 1 to 5 become "1-51:1-5". A layout without pages gives an empty string,
// and a page without columns would show 0-0, since value() returns 0 past the end of a list.
QString pageRows(const SpreadPrintLayout& l) {
    QStringList out;
    for (int i = 0; i < l.pageCount(); ++i) {
        const SpreadPage& p = l.page(i);
        out << QStringLiteral("%1-%2:%3-%4")
                   .arg(p.firstRow)
                   .arg(p.lastRow)
                   .arg(p.cols.value(0))
                   .arg(p.cols.value(p.cols.size() - 1));
    }
    return out.join(QLatin1Char(' '));
}

struct LayoutCase {
    const char* name;
    int cols, rows, width, emptyTail;
    std::function<void(SpreadPrintSettings&)> set;
    int activeCol, activeRow;
    const char* pages; // first-last row : first-last column, per page
};

// 51 rows under captions need 51 x 14 + 15 = 729 pt and a 52nd would need 743, while 53 rows
// without captions need 742 and still fit. The wide case would need 60 x 14 + 15 = 855 pt at full
// size, so its single page proves the shrinking.
TEST(SpreadPrintLayout, PagesGoDownTheRowsThenAcrossTheColumns) {
    // A4 portrait with the default margins holds 51 rows of 14 pt under a 15 pt caption row.
    const LayoutCase cases[] = {
        {"whole grid", 5, 230, 64, 0, [](SpreadPrintSettings&) {}, 0, 0,
         "1-51:1-5 52-102:1-5 103-153:1-5 154-204:1-5 205-230:1-5"},
        {"no captions", 5, 60, 64, 0, [](SpreadPrintSettings& s) { s.colHeaders = false; }, 0, 0,
         "1-53:1-5 54-60:1-5"},
        {"landscape", 5, 60, 64, 0,
         [](SpreadPrintSettings& s) { s.orientation = SpreadPrintSettings::Landscape; }, 0, 0,
         "1-34:1-5 35-60:1-5"},
        // Printed smaller to fit the page's width, with more rows to a page.
        {"wide columns", 12, 60, 150, 0, [](SpreadPrintSettings&) {}, 0, 0, "1-60:1-12"},
        {"cell range", 5, 230, 64, 0,
         [](SpreadPrintSettings& s) {
             s.type = SpreadPrintSettings::CellRange;
             // The block holds two columns, then two rows, here with the larger one first; the
             // layout has to put both pairs in order.
             s.block = {3, 2, 20, 10};
         },
         0, 0, "10-20:2-3"},
        {"whole rows", 5, 230, 64, 0,
         [](SpreadPrintSettings& s) {
             s.type = SpreadPrintSettings::CellRange;
             // Columns of -1 mean every column, so only the row pair limits the print.
             s.block = {-1, -1, 7, 7};
         },
         0, 0, "7-7:1-5"},
        {"page range", 5, 230, 64, 0,
         [](SpreadPrintSettings& s) {
             s.type = SpreadPrintSettings::PageRange;
             s.pageStart = 2;
             s.pageEnd = 3;
         },
         0, 0, "52-102:1-5 103-153:1-5"},
        {"page range past the end", 5, 230, 64, 0,
         [](SpreadPrintSettings& s) {
             s.type = SpreadPrintSettings::PageRange;
             // 230 rows make five pages, so a range starting at 7 selects none.
             s.pageStart = 7;
             s.pageEnd = 9;
         },
         0, 0, ""},
        {"current page", 5, 230, 64, 0,
         [](SpreadPrintSettings& s) { s.type = SpreadPrintSettings::CurrentPage; }, 2, 120, "103-153:1-5"},
        {"up to the data", 5, 230, 64, 30, [](SpreadPrintSettings&) {}, 0, 0,
         "1-51:1-5 52-102:1-5 103-153:1-5 154-200:1-5"},
        {"every row", 5, 230, 64, 30, [](SpreadPrintSettings& s) { s.useDataMax = false; }, 0, 0,
         "1-51:1-5 52-102:1-5 103-153:1-5 154-204:1-5 205-230:1-5"},
        {"empty list", 3, 0, 64, 0, [](SpreadPrintSettings&) {}, 0, 0, "1-0:1-3"},
        {"margins past the paper", 2, 3, 64, 0,
         [](SpreadPrintSettings& s) { s.marginTop = s.marginBottom = 9999 * kTwipsPerCm; }, 0, 0,
         "1-1:1-2 2-2:1-2 3-3:1-2"},
    };
    for (const LayoutCase& c : cases) {
        SpreadGrid grid;
        fill(grid, c.cols, c.rows, c.width, c.emptyTail);
        SpreadPrintSettings s;
        c.set(s);
        const SpreadPrintLayout l(*grid.sheet(), s, SpreadPrintLayout::paperSize(s.orientation), c.activeCol,
                                  c.activeRow);
        EXPECT_EQ(pageRows(l), QString::fromLatin1(c.pages)) << c.name;
    }
}

TEST(SpreadPrintLayout, HiddenColumnsDoNotPrint) {
    SpreadGrid grid;
    fill(grid, 4, 2);
    HideCol(&grid, 2);
    const SpreadPrintSettings s;
    const SpreadPrintLayout l(*grid.sheet(), s, SpreadPrintLayout::paperSize(s.orientation));
    ASSERT_EQ(l.pageCount(), 1);
    // The full list is compared because pageRows would show only 1 and 4, with or without the
    // hidden column between them.
    EXPECT_EQ(l.page(0).cols, QList<int>({1, 3, 4}));
}

QString run(const QString& program, const QString& file) {
    QProcess p;
    QStringList args{file};
    if (program == QLatin1String("pdftotext"))
        args << QStringLiteral("-");
    p.start(program, args);
    // A program that cannot start raises no failure here; the caller gets an empty text and its
    // own checks fail.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(SpreadPrinter, PdfHoldsEveryPageInTheOrientationWithKoreanText) {
    QTemporaryDir dir;
    SpreadGrid grid;
    // Sixty rows take two pages either way up: 51 and 9 in portrait, 34 and 26 in landscape.
    fill(grid, 5, 60);
    grid.sheet()->setHeaderText(1, 1, QStringLiteral("차량번호"));
    SetCellAmt2(&grid, 2, 1);
    grid.sheet()->setText(2, 1, qlonglong(1234567));
    for (bool landscape : {false, true}) {
        const QString file = dir.filePath(landscape ? QStringLiteral("l.pdf") : QStringLiteral("p.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setFullPage(true);
        QString error;
        ASSERT_TRUE(PrintSpreadPages(*grid.sheet(), grid.printSettings(), printer, 0, 0, &error))
            << error.toStdString();
        const QString info = run(QStringLiteral("pdfinfo"), file);
        // The newline after the 2 keeps a count such as 20 from matching.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
            << info.toStdString();
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch());
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);
        const QString text = run(QStringLiteral("pdftotext"), file);
        EXPECT_TRUE(text.contains(QStringLiteral("차량번호"))) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("1,234,567")));
        // This is the sheet's last cell, so finding it shows that the second page was drawn too.
        EXPECT_TRUE(text.contains(QStringLiteral("60-5")));
    }
}

} // namespace
