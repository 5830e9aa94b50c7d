/*
 * Checks how one table of column descriptions drives a rental list's grid. The sample table goes
 * through GridColumns, which turns each entry into a list column and its hidden bit into a flag,
 * and through FormatMoneyColumns, which gives the money columns of a live grid their number type
 * and colours. Table entries count from 0 but grid columns from 1, so entry 2 is column 3. The
 * last test pins the blocks of money and stamp columns that lists share.
 */
#include "rental/lists/ui/RentColumns.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <gtest/gtest.h>

namespace {

using Spread::Prop;

// A small table with every kind of column: the key hidden, plain ones, money with and without a
// text colour, a hidden tail.
QList<RentColumn> sampleTable() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    // Entries left short rely on the defaults of RentColumn: no flags, no text colour. The
    // finished table has seven entries: two here, three next, two hidden ones.
    QList<RentColumn> t = {{QStringLiteral("번호"), 8.5, l, RGB(1, 2, 3), RentHidden},
                           {QStringLiteral("상태"), 9, c}};
    t << QList<RentColumn>{{QStringLiteral("총액"), 8, l, RGB(10, 20, 30), RentMoney},
                           {QStringLiteral("입금"), 8, l, RGB(40, 50, 60), RentMoney, RGB(0, 0, 255)},
                           {QStringLiteral("비고"), 25}};
    t << HiddenColumns(2);
    return t;
}

TEST(RentColumns, GridColumnsKeepEveryCaptionWidthAlignmentBackgroundAndHiddenFlag) {
    const QList<RentColumn> table = sampleTable();
    const QList<ListColumn> cols = GridColumns(table);
    ASSERT_EQ(cols.size(), 7);
    for (int i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].caption, table[i].caption) << i;
        EXPECT_EQ(cols[i].width, table[i].width) << i;
        EXPECT_EQ(cols[i].align, table[i].align) << i;
        EXPECT_EQ(cols[i].back, table[i].back) << i;
        EXPECT_EQ(cols[i].hidden, (table[i].flags & RentHidden) != 0) << i;
    }
    EXPECT_TRUE(cols[0].hidden);
    EXPECT_FALSE(cols[3].hidden); // money is no hidden flag
    EXPECT_TRUE(cols[5].hidden && cols[6].hidden);
    EXPECT_TRUE(cols[6].caption.isEmpty());
}

// The grid gets its size before the formatting, which works on columns that exist.
TEST(RentColumns, MoneyColumnsAreNumbersCountedFromOneAndOnlyTheirOwnColoursAreSet) {
    const QList<RentColumn> table = sampleTable();
    SpreadGrid grid;
    InitSpread(&grid);
    SpreadModel& m = *grid.sheet();
    m.setMaxCols(int(table.size()));
    m.setMaxRows(2);
    FormatMoneyColumns(&grid, table);

    // Table rows 2 and 3 are grid columns 3 and 4.
    for (int col = 1; col <= m.maxCols(); ++col) {
        const bool money = col == 3 || col == 4;
        EXPECT_EQ(m.cellType(col, 1) == Spread::Number, money) << col;
    }
    // The same digits go into a money column as a number and into a plain column as text; only the
    // first comes back with thousands separators.
    m.setText(3, 1, qlonglong(1234567));
    m.setText(5, 1, QStringLiteral("1234567"));
    EXPECT_EQ(GetCellText(&grid, 3, 1), QStringLiteral("1,234,567"));
    EXPECT_EQ(GetCellText(&grid, 5, 1), QStringLiteral("1234567"));

    // The text colour, and the background with it, only where the table names one.
    EXPECT_EQ(m.prop(4, 2, Prop::ForeColor).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(m.prop(4, 2, Prop::BackColor).value<QColor>(), QColor(40, 50, 60));
    // The 총액 column is money and names a background but no text colour, so neither colour is set
    // by the formatting.
    EXPECT_FALSE(m.prop(3, 2, Prop::ForeColor).isValid());
    EXPECT_FALSE(m.prop(2, 2, Prop::ForeColor).isValid());
}

TEST(RentColumns, SharedBlocksHoldTheColumnsTheListsShowAlike) {
    const QList<RentColumn> money = ContractMoneyColumns();
    ASSERT_EQ(money.size(), 6);
    for (const RentColumn& c : money)
        EXPECT_TRUE(c.flags & RentMoney) << c.caption.toStdString();
    // Paid in blue, outstanding in red.
    EXPECT_EQ(money[3].caption, QStringLiteral("입금금액"));
    EXPECT_EQ(money[3].fore, RGB(0, 0, 255));
    EXPECT_EQ(money[4].caption, QStringLiteral("미수금액"));
    EXPECT_EQ(money[4].fore, RGB(255, 0, 0));

    // With true the block ends in who cancelled and when, at indexes 4 and 5.
    const QList<RentColumn> stamps = StampColumns(true);
    ASSERT_EQ(stamps.size(), 6);
    EXPECT_EQ(stamps[4].caption, QStringLiteral("취소자"));
    EXPECT_EQ(stamps[5].caption, QStringLiteral("취소일시"));
}

} // namespace
