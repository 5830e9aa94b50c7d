/*
 * Checks the tariff table's column names and the grid layouts drawn from them. The first tests pin
 * the derived list of 115 names, then compare it with the SQL file and with the live database, so
 * a change made in one place but not the others shows up. The later tests need no database: they
 * map names to grid cells, ask which columns a view hides under a scheme, and feed those hidden
 * columns to the Enter-key walk. Grid rows and columns count from 1, while the name lists count
 * from 0.
 */
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "fleet/models/TariffLayout.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The families and bands stated once in code give the 115 columns of the table, in order.
TEST(TariffBands, FiveFamiliesOverTwentyThreeBands) {
    const QStringList all = AllTariffColumns();
    ASSERT_EQ(all.size(), 115);
    EXPECT_EQ(all.first(), QStringLiteral("RentAmtT1"));
    EXPECT_EQ(all[22], QStringLiteral("RentAmtY3"));
    EXPECT_EQ(all[23], QStringLiteral("InsuRentAmtT1"));
    EXPECT_EQ(all.last(), QStringLiteral("IN30AmtY3"));
    const QStringList cells = TariffCellColumns();
    // Dropping the D8 band from each of the five families leaves 115 - 5 = 110 names, those that
    // have a cell in a grid.
    ASSERT_EQ(cells.size(), 110);
    for (const QString& c : cells)
        EXPECT_FALSE(c.endsWith(QStringLiteral("D8"))) << c.toStdString();
    // Within the first family the index is the grid column less one: D1 is index 8 and column 9.
    // M1 follows D7 directly at index 15, because D8 is gone.
    EXPECT_EQ(cells[8], QStringLiteral("RentAmtD1"));
    EXPECT_EQ(cells[15], QStringLiteral("RentAmtM1"));
}

// The migration's table has exactly the columns that the code derives.
class TariffSchema : public DbTest {};

TEST_F(TariffSchema, TheSqlFileAndTheDatabaseAgreeWithTheCode) {
    QFile file(QStringLiteral(ORV_SOURCE_DIR "/db/shop/0001-0049/0010_car_models.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(file.readAll());
    const qsizetype from = sql.indexOf(QStringLiteral("CREATE TABLE CarCode"));
    const qsizetype to = sql.indexOf(QStringLiteral(");"), from);
    // indexOf gives -1 when the statement is missing. The check comes before mid(), so a renamed
    // table fails here rather than yielding a meaningless slice.
    ASSERT_GT(from, 0);
    const QString table = sql.mid(from, to - from);
    QStringList inFile;
    // The leading \b keeps RentAmt from matching inside InsuRentAmt, which would otherwise be at
    // risk of being captured under the wrong family.
    static const QRegularExpression name(QStringLiteral("\\b((?:RentAmt|InsuRentAmt|NavAmt|IN10Amt|IN30Amt)\\w+)\\s+bigint"));
    for (auto it = name.globalMatch(table); it.hasNext();)
        inFile << it.next().captured(1);
    // Lists are compared here, so the order of the columns in the file counts as well as their
    // names.
    EXPECT_EQ(inFile, AllTariffColumns());

    // Sets are used for the database because the query has no ORDER BY. The expected names are
    // lowered because PostgreSQL folds unquoted identifiers to lower case.
    QSet<QString> inDb;
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT column_name FROM information_schema.columns WHERE table_name = 'carcode' AND "
        "column_name ~ '^(rentamt|insurentamt|navamt|in10amt|in30amt)'"));
    while (q.next())
        inDb << q.value(0).toString();
    QSet<QString> expected;
    for (const QString& c : AllTariffColumns())
        expected << c.toLower();
    EXPECT_EQ(inDb, expected);
}

// One table of cases over the layout table: cells, captions, hidden columns per view and scheme.
struct CellCase {
    const char* column;
    TariffGridId grid;
    int row, col;
};

TEST(TariffLayoutTable, EachColumnHasItsCell) {
    // Column 11 for IN10AmtD3 comes from eight T bands followed by D1, D2, D3. D8 and the unknown
    // band X1 both give grid None with row and column 0.
    const CellCase cases[] = {
        {"IN10AmtD3", TariffGridId::Rent, 3, 11},    {"InsuRentAmtT12", TariffGridId::Insu, 1, 8},
        {"RentAmtT1", TariffGridId::Rent, 1, 1},     {"NavAmtY3", TariffGridId::Rent, 2, 22},
        {"IN30AmtM1", TariffGridId::Rent, 4, 16},    {"InsuRentAmtD7", TariffGridId::Insu, 1, 15},
        {"RentAmtD8", TariffGridId::None, 0, 0},     {"InsuRentAmtD8", TariffGridId::None, 0, 0},
        {"RentAmtX1", TariffGridId::None, 0, 0},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(TariffCellOf(QLatin1String(c.column)), (TariffCell{c.grid, c.row, c.col})) << c.column;
    }
    // Every one of the 110 columns has a cell of its own.
    QSet<QString> seen;
    for (const QString& column : TariffCellColumns()) {
        const TariffCell cell = TariffCellOf(column);
        ASSERT_NE(cell.grid, TariffGridId::None) << column.toStdString();
        // Grid, row and column form one key, so two names sharing a cell would shrink the set. The
        // full count is 4 rent rows of 22 plus 1 insurance row of 22.
        seen << QStringLiteral("%1/%2/%3").arg(int(cell.grid)).arg(cell.row).arg(cell.col);
    }
    EXPECT_EQ(seen.size(), 110);
}

// Both ends are included: range(13, 15) gives 13, 14, 15. A start past the end gives an empty
// list.
QList<int> range(int from, int to) {
    QList<int> out;
    for (int c = from; c <= to; ++c)
        out << c;
    return out;
}

// The hidden columns are compared as a list, so a case must name them in ascending order. One
// caption per case is sampled at captionCol.
struct LayoutCase {
    TariffView view;
    const char* scheme;
    QList<int> hidden;
    int captionCol;
    const char16_t* caption;
};

TEST(TariffLayoutTable, SchemesHideAndCaptionByView) {
    using V = TariffView;
    // Schemes "x" and "" stand for unknown input: nothing is hidden and D1 keeps its plain
    // caption. For the insurance dialog the scheme's own columns join 16 to 22, so scheme "3"
    // hides 10 to 15 plus 16 to 22, written as range(10, 22).
    const LayoutCase cases[] = {
        {V::DialogRent, "0", range(1, 5) + range(13, 15), 9, u"1일~2일"},
        {V::DialogRent, "0", range(1, 5) + range(13, 15), 12, u"7일이상"},
        {V::DialogRent, "1", range(1, 5), 9, u"1일"},
        {V::DialogRent, "2", range(1, 5) + range(12, 15), 10, u"3일~6일"},
        {V::DialogRent, "3", range(10, 15), 8, u"12시간"},
        {V::DialogRent, "4", {}, 22, u"3년"},
        {V::DialogRent, "5", range(1, 5) + range(13, 15), 11, u"11~15일"},
        {V::ListRent, "5", range(1, 5) + range(13, 15), 11, u"11일~15일"},
        {V::DialogRent, "6", {}, 1, u"1시간"},
        {V::DialogRent, "7", {}, 14, u"102시"},
        {V::ListRent, "8", {}, 14, u"102시간"},
        {V::DialogRent, "7", {}, 17, u"3개월"},
        // Scheme "9": only T1 and D1 in the dialog; the list keeps months and years.
        {V::DialogRent, "9", range(2, 8) + range(10, 22), 9, u"1일"},
        {V::ListRent, "9", range(2, 8) + range(10, 15), 16, u"1개월"},
        {V::DialogRent, "x", {}, 9, u"1일"},
        {V::DialogRent, "", {}, 9, u"1일"},
        // The insurance-replacement grid never shows months and years in the dialog.
        {V::DialogInsu, "0", range(1, 5) + range(13, 22), 9, u"1일~2일"},
        {V::DialogInsu, "3", range(10, 22), 9, u"1일"},
        {V::DialogInsu, "4", range(16, 22), 16, u"1개월"},
        {V::DialogInsu, "9", range(16, 22), 2, u"2시간"},
        // The list's family shows them but under the day schemes.
        {V::ListInsu, "1", range(1, 5) + range(16, 22), 6, u"6시간"},
        {V::ListInsu, "4", {}, 22, u"3년"},
        {V::ListInsu, "7", {}, 14, u"6일"},
        {V::ListInsu, "9", {}, 2, u"2시간"},
    };
    for (const LayoutCase& c : cases) {
        const TariffLayout l = TariffLayoutFor(c.view, QLatin1String(c.scheme));
        EXPECT_EQ(l.hidden, c.hidden) << int(c.view) << " scheme " << c.scheme;
        EXPECT_EQ(l.caption(c.captionCol), QString::fromUtf16(c.caption)) << int(c.view) << " scheme " << c.scheme;
        // Hidden columns keep their captions, so the count stays 22 under each scheme tried.
        EXPECT_EQ(l.bandCaptions.size(), 22);
    }
}

TEST(TariffLayoutTable, RowCaptionsFollowSchemeSix) {
    EXPECT_EQ(TariffLayoutFor(TariffView::DialogRent, QStringLiteral("6")).rowCaptions,
              (QStringList{"표준요금", "주중요금", "주말요금", "보험료"}));
    EXPECT_EQ(TariffLayoutFor(TariffView::DialogRent, QStringLiteral("1")).rowCaptions,
              (QStringList{"표준요금", "네비게이션", "일반자차", "슈퍼자차"}));
    EXPECT_EQ(TariffLayoutFor(TariffView::DialogInsu, QStringLiteral("6")).rowCaptions, QStringList{"보험대차"});
}

struct WalkCase {
    const char* scheme;
    bool insu;
    int col, row;
    TariffStep next;
};

TEST(TariffLayoutTable, EnterWalkSkipsAtMostTwoHiddenColumns) {
    // From column 12 under scheme "0" the next three columns are hidden, one more than the walk
    // may skip, so it stays put. From 22 it would wrap to column 1 of the next row, but scheme "1"
    // hides 1 to 5 and it stays there too.
    const WalkCase cases[] = {
        {"4", false, 22, 1, {1, 2, false}},  // next row
        {"1", false, 22, 1, {22, 1, false}}, // columns 1-5 hidden: stays
        {"4", false, 3, 1, {4, 1, false}},
        {"2", false, 10, 2, {11, 2, false}},
        {"3", false, 9, 1, {9, 1, false}},   // columns 10-15 hidden: stays
        {"0", false, 12, 1, {12, 1, false}}, // 13-15 hidden: stays
        {"2", false, 11, 1, {11, 1, false}}, // 12-15 hidden
        {"9", false, 1, 1, {1, 1, false}},
        {"4", true, 15, 1, {15, 1, false}},  // months and years always hidden
        {"4", true, 14, 1, {15, 1, false}},
        {"4", true, 22, 1, {22, 1, true}},   // past the last band: the remark box
    };
    for (const WalkCase& c : cases) {
        const TariffLayout l =
            TariffLayoutFor(c.insu ? TariffView::DialogInsu : TariffView::DialogRent, QLatin1String(c.scheme));
        // The walk learns about hidden columns through the callback alone, so it can be tested
        // with the real layout without building a grid.
        EXPECT_EQ(NextTariffCell(c.col, c.row, c.insu, [&](int col) { return l.isHidden(col); }), c.next)
            << "scheme " << c.scheme << " col " << c.col;
    }
}

} // namespace
