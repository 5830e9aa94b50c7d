#include "core/grid/SpreadModel.h"
#include "core/grid/SpreadPrintLayout.h"
#include "QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// A list whose columns have the given pixel widths (0: hidden), each captioned, with `rows` rows.
void fill(SpreadModel& m, const QList<int>& widths, int rows) {
    m.setMaxCols(int(widths.size()));
    m.setMaxRows(rows);
    for (int c = 1; c <= widths.size(); ++c) {
        m.setHeaderText(1, c, QStringLiteral("항목%1").arg(c));
        if (widths[c - 1] == 0)
            m.setColHidden(c, true);
        else
            m.setColWidth(c, widths[c - 1]);
        for (int r = 1; r <= rows; ++r)
            m.setText(c, r, QStringLiteral("%1-%2").arg(r).arg(c));
    }
}

QString plan(const SpreadPrintLayout& l) {
    QStringList out;
    for (int i = 0; i < l.pageCount(); ++i) {
        const SpreadPage& p = l.page(i);
        QStringList cols;
        for (int c : p.cols)
            cols << QString::number(c);
        out << QStringLiteral("%1-%2:%3").arg(p.firstRow).arg(p.lastRow).arg(cols.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char(' '));
}

// The widths of the inspections-due list as the grid lays them out (two hidden keys first).
QList<int> dueListWidths() {
    const double chars[] = {0, 0, 12, 20, 8, 8, 8, 12, 10, 20, 8, 10, 40, 9, 18, 9, 18};
    QList<int> out;
    for (double c : chars)
        out << (c == 0 ? 0 : int(c * 7 + 4));
    return out;
}

struct PlanCase {
    const char* name;
    QList<int> widths;
    int rows;
    int keyCols;
    int orientation;   // what the preview chooses
    bool shrunk;       // printed below full size
    const char* pages; // rows : columns, per page
};

TEST(PrintPlan, ColumnsFitThePageWidthAndASplitRepeatsTheKeyColumns) {
    const QList<int> narrow(5, 64);
    const QList<int> wide(40, 150);
    const PlanCase cases[] = {
        {"narrow list", narrow, 7, 0, SpreadPrintSettings::Portrait, false, "1-7:1,2,3,4,5"},
        {"inspections due, 7 rows", dueListWidths(), 7, 4, SpreadPrintSettings::Landscape, true,
         "1-7:3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"},
        // Too wide even at the smallest scale: each page across starts with the visible key
        // columns (the frozen ones, hidden keys left out).
        {"forty wide columns", QList<int>{0, 0} + wide, 3, 4, SpreadPrintSettings::Landscape, true,
         "1-3:3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21 "
         "1-3:3,4,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38 1-3:3,4,39,40,41,42"},
        // No frozen columns: the first printed column is the key.
        {"no frozen columns", wide, 2, 0, SpreadPrintSettings::Landscape, true,
         "1-2:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19 1-2:1,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37 "
         "1-2:1,38,39,40"},
    };
    for (const PlanCase& c : cases) {
        SpreadModel m;
        fill(m, c.widths, c.rows);
        SpreadPrintSettings s;
        s.keyCols = c.keyCols;
        s.orientation = SpreadPrintLayout::fittingOrientation(m, s);
        EXPECT_EQ(s.orientation, c.orientation) << c.name;
        const SpreadPrintLayout l(m, s, SpreadPrintLayout::paperSize(s.orientation));
        EXPECT_EQ(plan(l), QString::fromLatin1(c.pages)) << c.name;
        EXPECT_EQ(l.scale() < 1.0, c.shrunk) << c.name;
        EXPECT_GE(l.scale(), SpreadPrintLayout::kMinScale) << c.name;
        // Whatever the scale, the printed columns stay inside the paper's body.
        const QRectF paperBody = QRectF(l.body().topLeft(), l.body().size() * l.scale());
        for (int i = 0; i < l.pageCount(); ++i) {
            double width = l.rowHeaderWidth();
            for (int col : l.page(i).cols)
                width += l.colWidth(col);
            EXPECT_LE(width * l.scale(), paperBody.width() + 1e-6) << c.name << " page " << i + 1;
            EXPECT_LE(paperBody.right(), l.paper().width() + 1e-6) << c.name;
        }
    }
}

TEST(PrintPlan, AShrunkPageHoldsMoreRowsOfTheSameList) {
    // More than twice as wide as a landscape page: printed at less than half size, so at least twice
    // the rows go on a page.
    SpreadModel full, half;
    fill(full, QList<int>(5, 64), 200);
    fill(half, QList<int>(20, 128), 200);
    SpreadPrintSettings s;
    s.orientation = SpreadPrintSettings::Landscape;
    const SpreadPrintLayout a(full, s, SpreadPrintLayout::paperSize(s.orientation));
    const SpreadPrintLayout b(half, s, SpreadPrintLayout::paperSize(s.orientation));
    ASSERT_EQ(a.scale(), 1.0);
    ASSERT_GT(b.page(0).lastRow, 0);
    EXPECT_GE(b.page(0).lastRow, 2 * a.page(0).lastRow - 1);
}

} // namespace
