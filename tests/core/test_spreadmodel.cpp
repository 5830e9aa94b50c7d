/*
 * Checks the grid's number formatting and the sheet model behind it, mostly on small sheets filled
 * by hand. Cells are addressed from 1 with the column first, as in text(col, row), while Qt's
 * index(row, col) counts from 0 with the row first, so the same cell appears under two addresses.
 * Settings go to the block selected beforehand, and -1 there stands for every column or row. Two
 * tests need the database: they move the global result into the model and close the connection
 * before reading any cell.
 */
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/grid/SpreadFormat.h"
#include "core/grid/SpreadModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <limits>

namespace {

using Spread::Prop;

struct AmountCase {
    qint64 value;
    const char* text;
};

TEST(GridFormat, AmountsReadWithThousandsSeparators) {
    // The cases sit on both sides of the first separator, 999 and 1,000. The smallest qint64 is
    // included because it has no positive counterpart, so a formatter that negates the value first
    // would overflow on it.
    const AmountCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {1234567, "1,234,567"},
        {-99999999, "-99,999,999"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(FormatGridAmount(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(GridFormat, NumbersRoundHalfAwayAndNeverShowMinusZero) {
    struct Case {
        double value;
        int dec;
        bool sep;
        const char* text;
    };
    // Halves go away from zero: -2.5 becomes -3, where rounding to even would give -2. A value
    // that rounds to nothing loses its sign, so -0.4 reads "0". Without the separator the decimals
    // are still padded, as in 1234.50.
    const Case cases[] = {
        {1234.5, 0, true, "1,235"},      {-2.5, 0, true, "-3"},         {-0.4, 0, true, "0"},
        {1234.567, 2, true, "1,234.57"}, {1234.5, 2, false, "1234.50"}, {1e9, 0, false, "1000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGridNumber(c.value, c.dec, c.sep), QString::fromLatin1(c.text)) << c.value;
    double d = 0;
    // Blanks around the number and thousands separators are accepted on the way in.
    EXPECT_TRUE(GridNumber(QStringLiteral(" -1,234 "), &d));
    EXPECT_EQ(d, -1234);
    // Leading digits are not enough: a car number must not be read as 12, and a null value is no
    // number either.
    EXPECT_FALSE(GridNumber(QStringLiteral("12가3456"), &d));
    EXPECT_FALSE(GridNumber(QVariant(), &d));
}

// A sheet of n rows and cols columns filled by hand, with the model tester watching.
struct Sheet {
    SpreadModel model;
    // The tester takes the model's address, so it must stay declared after the model: it is then
    // built later and destroyed first. In Fatal mode a broken model signal or index ends the
    // program at once, so even tests without checks on signals cover them.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    Sheet(int cols, int rows) {
        model.setMaxCols(cols);
        model.setMaxRows(rows);
    }
    // Selects where the following setProp calls apply. The selection stays until the next call, so
    // one block can take several settings in a row.
    void block(int col, int row) {
        model.setCol(col);
        model.setRow(row);
    }
};

// A separate suite name is needed because GoogleTest refuses to mix TEST and TEST_F under one
// name, and SpreadModel is used by the plain tests.
class SpreadModelDb : public DbTest {};

TEST_F(SpreadModelDb, ShowsAResultInPlaceWithItsTypes) {
    ASSERT_TRUE(OpenDB());
    // One column for each kind of value: integer, text, bigint, Null and date. Row 40 therefore
    // holds 40 * 1234567 = 49,382,680, and row 1 holds the day after 5 March.
    ASSERT_TRUE(OpenRs(QStringLiteral(
        "SELECT g AS No, '서울 ' || g || '호' AS CarNo, (g * 1234567)::bigint AS Amt, NULL::text AS Memo, "
        "date '2024-03-05' + g AS Day FROM generate_series(1, 40) g ORDER BY g")));
    Sheet s(2, 3);
    s.model.setText(1, 2, QStringLiteral("이전 값"));
    // The rows move into the model and the connection is closed right after, so each check below
    // also shows that the model reads its own rows. The 3 by 2 sheet takes the result's size, 40
    // rows and 5 columns.
    s.model.setRecordset(std::move(gRs));
    CloseDB();
    EXPECT_EQ(s.model.maxRows(), 40);
    EXPECT_EQ(s.model.maxCols(), 5);
    // Row -1 makes the cell type hold for the whole third column, rows of the result included.
    s.block(3, -1);
    s.model.setProp(Prop::CellType, Spread::Currency);
    EXPECT_EQ(s.model.text(1, 2), QStringLiteral("2")); // the old cell went with the old rows
    EXPECT_EQ(s.model.text(2, 40), QStringLiteral("서울 40호"));
    EXPECT_EQ(s.model.text(3, 40), QStringLiteral("49,382,680"));
    EXPECT_EQ(s.model.text(4, 1), QString());
    EXPECT_EQ(s.model.text(5, 1), QStringLiteral("2024-03-06"));
    // The index means row 1, column 3. The mask drops any vertical part of the alignment before
    // comparing.
    EXPECT_EQ(s.model.data(s.model.index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignRight));
    // A cell the screen sets overrides the result there only.
    s.model.setText(2, 1, QStringLiteral("변경"));
    EXPECT_EQ(s.model.text(2, 1), QStringLiteral("변경"));
    EXPECT_EQ(s.model.text(2, 2), QStringLiteral("서울 2호"));
}

// Precedence follows the order of the calls, not how narrow the block is. Cell (2,3) goes from its
// own blue to the column's green and then to the row's yellow.
TEST(SpreadModel, TheLastSettingMadeWinsWhateverBlockItWasMadeOn) {
    Sheet s(3, 4);
    const QColor red(Qt::red), blue(Qt::blue), green(Qt::green), yellow(Qt::yellow);
    auto back = [&](int col, int row) { return s.model.prop(col, row, Prop::BackColor).value<QColor>(); };
    s.block(-1, -1);
    s.model.setProp(Prop::BackColor, red);
    s.block(2, 3);
    s.model.setProp(Prop::BackColor, blue);
    EXPECT_EQ(back(2, 3), blue);
    EXPECT_EQ(back(1, 3), red);
    s.block(2, -1);
    s.model.setProp(Prop::BackColor, green);
    EXPECT_EQ(back(2, 3), green);
    EXPECT_EQ(back(2, 1), green);
    s.block(-1, 3);
    s.model.setProp(Prop::BackColor, yellow);
    EXPECT_EQ(back(2, 3), yellow);
    EXPECT_EQ(back(3, 3), yellow);
    // Row 4 lies outside the yellow row, so column 2 still shows green there, and column 3,
    // touched by neither, falls back to the red of the whole sheet.
    EXPECT_EQ(back(2, 4), green);
    EXPECT_EQ(back(3, 4), red);
}

TEST(SpreadModel, AmountCellsTakeWholeWonInRangeAndShowNegativesPlain) {
    Sheet s(1, 1);
    s.block(1, 1);
    s.model.setProp(Prop::CellType, Spread::Currency);
    s.model.setProp(Prop::MinValue, -99999999);
    s.model.setProp(Prop::MaxValue, 99999999);
    s.model.setProp(Prop::DecPlaces, 0);
    s.model.setProp(Prop::ShowSep, true);
    // A locked cell refuses setData, as the end of this test shows, so the lock is lifted
    // explicitly before editing.
    s.model.setProp(Prop::Lock, false);
    const QModelIndex cell = s.model.index(0, 0);
    struct Edit {
        const char* input;
        bool accepted;
        const char* shown;
    };
    // The cases share one cell and depend on their order: a refused edit must leave the text of
    // the last accepted one, which is why 99,999,999 is shown three more times. The limits
    // themselves are accepted and one beyond is not. An empty input is accepted and clears the
    // cell.
    const Edit edits[] = {
        {"1,234", true, "1,234"},
        {"-5000", true, "-5,000"},
        {"99999999", true, "99,999,999"},
        {"100000000", false, "99,999,999"},
        {"-100000000", false, "99,999,999"},
        {"만원", false, "99,999,999"},
        {"12.6", true, "13"},
        {"", true, ""},
    };
    for (const Edit& e : edits) {
        EXPECT_EQ(s.model.setData(cell, QString::fromUtf8(e.input)), e.accepted) << e.input;
        EXPECT_EQ(s.model.text(1, 1), QString::fromUtf8(e.shown)) << e.input;
    }
    s.model.setText(1, 1, qlonglong(-1234));
    // With no colour of its own the cell returns an invalid value; the negative amount turns red
    // only once NegRed is set.
    EXPECT_FALSE(s.model.data(cell, Qt::ForegroundRole).isValid());
    s.model.setProp(Prop::NegRed, true);
    EXPECT_EQ(s.model.data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Locked cells take nothing.
    s.model.setProp(Prop::Lock, true);
    EXPECT_FALSE(s.model.setData(cell, QStringLiteral("1")));
}

TEST(SpreadModel, LoweredRowCountKeepsCellsUntilCleared) {
    Sheet s(2, 3);
    s.model.setText(2, 3, QStringLiteral("남은 값"));
    s.model.setMaxRows(0);
    EXPECT_EQ(s.model.rowCount(), 0);
    s.model.setMaxRows(3);
    EXPECT_EQ(s.model.text(2, 3), QStringLiteral("남은 값"));
    s.model.setMaxRows(0);
    // The text is cleared while the sheet has no rows, so clearing must also reach cells beyond
    // the current row count. Otherwise the old text would come back with the rows.
    s.model.clearText();
    s.model.setMaxRows(3);
    EXPECT_EQ(s.model.text(2, 3), QString());
    EXPECT_FALSE(s.model.setText(3, 1, QStringLiteral("x"))); // beyond the columns
}

TEST(SpreadModel, SortMovesWholeRowsWithTheirCellsAndSettings) {
    Sheet s(3, 5);
    const char* cars[] = {"12가3456", "9나1000", "서울 1", "", "100다7"};
    const qlonglong amounts[] = {500, -20, 3000, 0, 1000};
    for (int r = 1; r <= 5; ++r) {
        s.model.setText(1, r, QString::fromUtf8(cars[r - 1]));
        s.model.setText(2, r, amounts[r - 1]);
        // Column 3 tags each row with its starting position, so the order after a sort can be read
        // from it.
        s.model.setText(3, r, QStringLiteral("key%1").arg(r));
    }
    s.block(2, -1);
    s.model.setProp(Prop::CellType, Spread::Currency);
    s.block(-1, 3); // the row of 3000 is marked
    s.model.setProp(Prop::FontBold, true);
    // Points at row 3, the one holding 3000. Views keep such indexes for selection, so a sort has
    // to move it along with the row.
    QPersistentModelIndex kept = s.model.index(2, 0);

    // The sort column counts from 0, so 1 is the amount column. Numeric order is -20, 0, 500,
    // 1000, 3000; comparing text would put 1000 before 500.
    s.model.sort(1, Qt::AscendingOrder);
    QStringList keys;
    for (int r = 1; r <= 5; ++r)
        keys << s.model.text(3, r);
    EXPECT_EQ(keys, QStringList({"key2", "key4", "key1", "key5", "key3"}));
    EXPECT_TRUE(s.model.prop(1, 5, Prop::FontBold).toBool());
    // The bold setting left with its row, and the row now in third place never had one.
    EXPECT_FALSE(s.model.prop(1, 3, Prop::FontBold).isValid());
    EXPECT_EQ(kept.row(), 4);

    // Car numbers are text: "100다7" before "12가3456" before "9나1000", empty first.
    s.model.sort(0, Qt::AscendingOrder);
    keys.clear();
    for (int r = 1; r <= 5; ++r)
        keys << s.model.text(3, r);
    EXPECT_EQ(keys, QStringList({"key4", "key5", "key1", "key2", "key3"}));
    s.model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(s.model.text(3, 1), QStringLiteral("key3"));
}

TEST_F(SpreadModelDb, SortedResultStaysWithItsRowsWhenRowsAreAdded) {
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(
        OpenRs(QStringLiteral("SELECT g AS No, 100 - g AS Rank FROM generate_series(1, 5) g ORDER BY g")));
    Sheet s(0, 0);
    s.model.setRecordset(std::move(gRs));
    CloseDB();
    // Rank is 100 - g, so ascending order turns the result round: No 5 with rank 95 comes first
    // and No 1 with rank 99 last.
    s.model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(s.model.text(1, 1), QStringLiteral("5"));
    // Row 6 lies beyond the five rows of the result. Adding it must not put the sorted rows back
    // in the order they were read.
    s.model.setMaxRows(6);
    s.model.setText(1, 6, QStringLiteral("합계"));
    EXPECT_EQ(s.model.text(1, 1), QStringLiteral("5"));
    EXPECT_EQ(s.model.text(2, 5), QStringLiteral("99"));
    EXPECT_EQ(s.model.text(1, 6), QStringLiteral("합계"));
}

TEST(SpreadModel, HeaderSpansCoverColumnsAndRows) {
    Sheet s(4, 0);
    // The header calls take the row first, unlike text(): addHeaderSpan(1, 2, 1, 3) starts at
    // header row 1, column 2 and covers one row and three columns.
    s.model.setColHeaderRows(2);
    s.model.setHeaderText(1, 1, QStringLiteral("차량번호"));
    s.model.addHeaderSpan(1, 1, 2, 1);
    s.model.setHeaderText(1, 2, QStringLiteral("대여료"));
    s.model.addHeaderSpan(1, 2, 1, 3);
    s.model.setHeaderText(2, 3, QStringLiteral("2일"));
    // Asking for a covered cell gives the whole span with its starting cell; a cell in no span
    // comes back as a span of one.
    const SpreadModel::HeaderSpan tall = s.model.headerSpanAt(2, 1);
    EXPECT_EQ(tall.row, 1);
    EXPECT_EQ(tall.rowCount, 2);
    const SpreadModel::HeaderSpan wide = s.model.headerSpanAt(1, 4);
    EXPECT_EQ(wide.col, 2);
    EXPECT_EQ(wide.colCount, 3);
    EXPECT_EQ(s.model.headerSpanAt(2, 3).colCount, 1);
    EXPECT_EQ(s.model.headerData(2, Qt::Horizontal, SpreadModel::SecondHeaderRole).toString(),
              QStringLiteral("2일"));
    // Row 0 of text() reads the first header row.
    EXPECT_EQ(s.model.text(2, 0), QStringLiteral("대여료"));
}

} // namespace
