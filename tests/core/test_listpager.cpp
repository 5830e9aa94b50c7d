/*
 * Checks that a list read a window at a time gives the same rows as the whole query read at once.
 * ListQuery holds the parts of the statement; a ListPager built from it is started first, then
 * counted where positions in a long list matter, and after that gives rows and keys by 0-based
 * index. Later tests put the pager behind a SpreadModel and follow its rows into the workbook
 * export and the painted pages. The tests share the table Pg, so those that write make tables of
 * their own.
 */
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/grid/SpreadModel.h"
#include "core/grid/SpreadPagePainter.h"
#include "core/grid/SpreadPrintLayout.h"
#include "core/grid/SpreadXlsx.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <zip.h>

namespace {

// A table with duplicate and NULL values in the order columns: v (text), w (int), k the key.
class ListPagerTest : public DbTest {
protected:
    // Runs once for the suite, so the tests share these rows and none of them writes to Pg. The
    // NULL steps overlap: k = 11 has no v, k = 7 no w, k = 77 neither, while k = 38 has v01 and w
    // 3. With 37 texts and 5 numbers over 1,000 rows, many rows tie and the key has to settle
    // their order.
    static void SetUpTestSuite() {
        DbTest::SetUpTestSuite();
        shopSql(QStringLiteral("CREATE TABLE Pg (k integer PRIMARY KEY, v text, w integer, note text)"));
        // 1,000 rows: v repeats every 37 rows and is NULL on every 11th, w NULL on every 7th.
        shopSql(QStringLiteral(
            "INSERT INTO Pg SELECT i, CASE WHEN i % 11 = 0 THEN NULL ELSE 'v' || lpad((i % 37)::text, 2, '0') END, "
            "CASE WHEN i % 7 = 0 THEN NULL ELSE i % 5 END, '메모 ' || i FROM generate_series(1, 1000) i"));
    }

    // The key comes first in the select because the helpers below take it from column 0. The order
    // given should end in k: v and w repeat, and without a unique last item tied rows could change
    // places from one statement to the next.
    static ListQuery query(const QString& order) {
        ListQuery q;
        q.select = QStringLiteral("SELECT k, v, w, note FROM Pg");
        q.order = order;
        return q;
    }
    // The keys of the whole query, read at once.
    static QList<int> whole(const ListQuery& q) {
        QList<int> keys;
        QSqlQuery r = TestSql(shopDb(), q.sql(), q.params);
        while (r.next())
            keys << r.value(0).toInt();
        return keys;
    }
    // rowCount() is asked again at each step because reading a window can change it. An index that
    // has no row any more may give an invalid key, which is skipped.
    static QList<int> forward(ListPager& p) {
        QList<int> keys;
        for (int i = 0; i < p.rowCount(); ++i) {
            const QVariant k = p.keyAt(i);
            if (k.isValid())
                keys << k.toInt();
        }
        return keys;
    }
    static QList<int> backward(ListPager& p) {
        QList<int> keys;
        for (int i = p.rowCount() - 1; i >= 0; --i) {
            const QVariant k = p.keyAt(i);
            if (k.isValid())
                keys.prepend(k.toInt());
        }
        return keys;
    }
    static void started(ListPager& p) {
        DbError e;
        ASSERT_TRUE(p.start(&e)) << e.description.toStdString();
        ASSERT_TRUE(p.count(&e)) << e.description.toStdString();
    }
};

struct OrderCase {
    const char* order;
    bool filter;
};
// PostgreSQL puts NULLs last going up and first going down unless told otherwise, so these cases
// mix written and default NULL places. k ends each order, which gives every row one fixed
// position.
const OrderCase kOrders[] = {
    {"v NULLS FIRST, k", false},
    {"v ASC NULLS LAST, k", false},
    {"v DESC NULLS LAST, k DESC", false},
    {"v DESC, k", false},                             // mixed directions, NULLs first going down
    {"w NULLS FIRST, v DESC NULLS LAST, k", false},   // three items, mixed
    {"w DESC NULLS FIRST, v NULLS FIRST, k DESC", true},
    {"k", true},
};

// Plain, and with the window's keys read first from the table under the conditions (keyFrom).
// The order is cut at its top-level commas and the select at its top-level FROM: never inside
// parentheses or quoted text, nor at a word that only begins with "from".
TEST(ListQueryParts, OrderAndSelectAreCutOnlyOutsideParenthesesAndQuotes) {
    // Six commas stand in the order text, but one separates the call's arguments, one is in 'x, y'
    // and one in 'c,d'; the other three give four items.
    ListQuery q;
    q.order = QStringLiteral("coalesce(P.a, 'x, y') DESC, P.b NULLS FIRST, 'c,d', P.k");
    const QList<ListOrderItem> items = q.orderItems();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].expr, QStringLiteral("coalesce(P.a, 'x, y')"));
    EXPECT_TRUE(items[0].desc);
    // No NULLS clause is written for this item: DESC alone implies NULLs first, and ascending
    // alone, as for P.k below, NULLs last.
    EXPECT_TRUE(items[0].nullsFirst);
    EXPECT_EQ(items[1].expr, QStringLiteral("P.b"));
    EXPECT_FALSE(items[1].desc);
    EXPECT_TRUE(items[1].nullsFirst);
    EXPECT_EQ(items[2].expr, QStringLiteral("'c,d'"));
    EXPECT_EQ(items[3].expr, QStringLiteral("P.k"));
    EXPECT_FALSE(items[3].nullsFirst);

    // The first select has three FROMs: in the subselect, in the quoted text, and the one that
    // counts. In the second, fromage must stay a column and the lower-case from is kept as
    // written. With no FROM outside quotes, the whole text is columns and the from part is empty.
    const struct {
        const char* select;
        const char* columns;
        const char* from;
    } cases[] = {
        {"SELECT a, (SELECT b FROM t) AS c, 'x FROM y' FROM Pg AS P", "SELECT a, (SELECT b FROM t) AS c, 'x FROM y'",
         "FROM Pg AS P"},
        {"SELECT k, fromage from Pg", "SELECT k, fromage", "from Pg"},
        {"SELECT 1", "SELECT 1", ""},
        {"SELECT 'a FROM b'", "SELECT 'a FROM b'", ""},
    };
    for (const auto& c : cases) {
        ListQuery s;
        s.select = QString::fromLatin1(c.select);
        EXPECT_EQ(s.selectColumns(), QString::fromLatin1(c.columns)) << c.select;
        EXPECT_EQ(s.fromPart(), QString::fromLatin1(c.from)) << c.select;
    }
}

// Tries each order with and without keyFrom. Windows of 23 rows leave a short last one: 1,000 rows
// make 43 full windows and 11 rows over. The filter takes out 171 rows (200 have k % 5 = 2, but 29
// of those have a NULL w and stay), so 829 remain: 36 full windows and a single row.
TEST_F(ListPagerTest, WalkingTheWindowsEitherWayGivesTheWholeQuery) {
    for (const OrderCase& c : kOrders) {
        for (const bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(c.order) + (keyed ? " keyed" : ""));
            ListQuery q = query(QString::fromLatin1(c.order));
            if (c.filter)
                q.add(QStringLiteral("(w IS NULL OR w <> ?)"), {2});
            if (keyed)
                q.keyFrom = QStringLiteral("FROM Pg");
            const QList<int> expected = whole(q);
            ASSERT_GT(expected.size(), 500);
            {
                ListPager p(q, 23);
                started(p);
                EXPECT_EQ(p.rowCount(), expected.size());
                EXPECT_EQ(forward(p), expected);
                EXPECT_LE(p.heldWindows(), ListPager::kHeldWindows);
            }
            {
                // From the end (the order reversed), then each window before its neighbour.
                ListPager p(q, 23);
                started(p);
                EXPECT_EQ(backward(p), expected);
            }
            {
                // A jump into the middle seeks from the count's marks, then walks on.
                ListPager p(q, 23);
                started(p);
                // 60 rows cannot fit in two windows of 23, so the walk crosses at least two window
                // edges after the jump.
                const int mid = int(expected.size()) / 2;
                QList<int> got;
                for (int i = mid; i < mid + 60; ++i)
                    got << p.keyAt(i).toInt();
                EXPECT_EQ(got, expected.mid(mid, 60));
            }
            {
                ListPager p(q, 23);
                started(p);
                for (int i : {0, 499, int(expected.size()) - 1}) {
                    // -2 is neither a row nor the -1 given for a missing key, so a result left
                    // untouched shows.
                    int row = -2;
                    DbError e;
                    ASSERT_TRUE(p.findKey(expected[i], &row, &e)) << e.description.toStdString();
                    EXPECT_EQ(row, i);
                }
                int row = -2;
                DbError e;
                // A key that is not in the list is no error: the call succeeds and gives row -1.
                ASSERT_TRUE(p.findKey(99999, &row, &e));
                EXPECT_EQ(row, -1);
            }
        }
    }
}

// Finding a row in steps (the rows ahead of it counted, then its window read) lands on the row
// that the whole query puts it at, under every order, with the list's own seek or with a counter
// on the table; a row that moved since its values were taken is not found at a wrong place.
TEST_F(ListPagerTest, ARowIsFoundByCountingTheRowsAheadOfIt) {
    for (const OrderCase& c : kOrders) {
        for (const bool withCounter : {false, true}) {
            SCOPED_TRACE(std::string(c.order) + (withCounter ? " counter" : ""));
            ListQuery q = query(QString::fromLatin1(c.order));
            if (c.filter)
                q.add(QStringLiteral("k % 3 <> ?"), {0});
            QStringList asked;
            if (withCounter) {
                // A counter that counts on the table itself and names itself in the statement.
                const ListQuery plain = q;
                // The counter is asked in two ways: with no values for the total, and with a row's
                // order values for the number of rows ahead of them. plain was copied before the
                // counter was set, so the inner pager writes its own statement instead of calling
                // back in here; it needs no start() for that.
                q.counter = [plain, &asked](const QVariantList& before, QString* sql, QVariantList* params) {
                    ListPager seek(plain);
                    const SqlStatement st = before.isEmpty() ? SqlStatement{QStringLiteral("SELECT count(*) ") +
                                                                                plain.fromPart() + plain.whereText(),
                                                                            plain.params}
                                                             : seek.rowsBeforeStatement(before);
                    *sql = QStringLiteral("/* counter */ ") + st.sql;
                    *params = st.params;
                    asked << (before.isEmpty() ? QStringLiteral("count") : QStringLiteral("before"));
                    return true;
                };
            }
            const QList<int> all = whole(q);
            ListPager p(q, 50);
            DbError e;
            ASSERT_TRUE(p.start(&e));
            EXPECT_TRUE(p.countStatement().sql.startsWith(withCounter ? QStringLiteral("/* counter */")
                                                                      : QStringLiteral("SELECT count(*)")));
            ASSERT_TRUE(p.count(&e));
            ASSERT_EQ(p.rowCount(), all.size());
            for (int at : {0, 1, 49, 50, 51, 333, int(all.size()) - 1}) {
                // A new pager for each position, so windows read for an earlier one cannot help to
                // find the row.
                ListPager fresh(q, 50);
                ASSERT_TRUE(fresh.start(&e));
                ASSERT_TRUE(fresh.count(&e));
                int row = -2;
                ASSERT_TRUE(fresh.findKey(all[at], &row, &e)) << e.description.toStdString();
                EXPECT_EQ(row, at);
                EXPECT_EQ(fresh.keyAt(row).toInt(), all[at]);
                // The window around it holds the list's rows in order.
                const int first = (at / 50) * 50;
                for (int r = first; r < qMin(first + 50, int(all.size())); ++r)
                    EXPECT_EQ(fresh.keyAt(r).toInt(), all[r]) << r;
            }
            if (withCounter) {
                EXPECT_TRUE(asked.contains(QStringLiteral("count")));
                EXPECT_TRUE(asked.contains(QStringLiteral("before")));
            }
            // Values taken before the row moved: not found (never another row's place).
            ListPager moved(q, 50);
            ASSERT_TRUE(moved.start(&e));
            ASSERT_TRUE(moved.count(&e));
            const int key = all[400];
            int row = -2;
            ASSERT_TRUE(moved.findKey(key, &row, &e));
            const QVariantList values = moved.heldOrderValuesAt(row);
            ASSERT_EQ(values.size(), p.query().orderItems().size());
            QVariantList shifted = values;
            // Gives the first order item a value that the row does not have: a NULL becomes text,
            // any other value becomes NULL. Text would not do for the integer w, so there it
            // becomes 99, above the 0 to 4 in the table.
            shifted[0] = shifted[0].isNull() ? QVariant(QStringLiteral("zz")) : QVariant();
            if (shifted[0].isValid() && q.order.startsWith(QLatin1Char('w')))
                shifted[0] = 99;
            DbRecordset before;
            const SqlStatement st = moved.rowsBeforeStatement(shifted);
            DbError e2;
            ASSERT_TRUE(ListRead(st.sql, st.params, &before, &e2)) << e2.description.toStdString();
            row = -2;
            // The count handed over belongs to the shifted values, so it can point at another
            // row's place. placeKey() must notice that the key is not there; 400 is accepted too,
            // as it is where the row really stands.
            ASSERT_TRUE(moved.placeKey(key, shifted, before.cell(0, 0).toLongLong(), &row, &e2));
            EXPECT_TRUE(row == -1 || row == 400) << row;
        }
    }
}

TEST_F(ListPagerTest, ARowWrittenElsewhereBetweenWindowsIsNeitherLostNorShownTwice) {
    // A copy, so the writes below leave Pg as the other tests expect it.
    shopSql(QStringLiteral("CREATE TABLE Pw AS SELECT * FROM Pg"));
    ListQuery q = query(QStringLiteral("v NULLS FIRST, k"));
    q.select = QStringLiteral("SELECT k, v, w, note FROM Pw");
    ListPager p(q, 20);
    int announced = -1;
    p.setRowsHandler([&](int rows) { announced = rows; });
    started(p);
    const QList<int> before = whole(q);
    QList<int> walked;
    for (int i = 0; i < 40; ++i)
        walked << p.keyAt(i).toInt();
    // Another workstation adds two rows ahead of the walk and one behind it, and deletes one ahead.
    const int ahead = before[300];
    // NULLs sort first here, and after 40 rows the walk is still among the 90 rows without v. Key
    // -1 therefore becomes the very first row, already passed, while v20 and v30 lie further on.
    shopSql(QStringLiteral("INSERT INTO Pw VALUES (5001, 'v20', 1, 'ahead'), (5003, 'v30', 1, 'ahead'), "
                           "(-1, NULL, 1, 'behind')"));
    shopSql(QStringLiteral("DELETE FROM Pw WHERE k = ?"), {ahead});
    for (int i = 40; i < p.rowCount(); ++i) {
        const QVariant k = p.keyAt(i);
        if (k.isValid())
            walked << k.toInt();
    }
    const QList<int> after = whole(q);
    QList<int> expected = after;
    expected.removeAll(-1); // written behind the walk: shown at the next refresh
    EXPECT_EQ(walked, expected);
    for (int i = 0; i < qMin(walked.size(), expected.size()); ++i) {
        if (walked[i] != expected[i]) {
            QString a, b;
            for (int j = qMax(0, i - 2); j < qMin(i + 4, int(walked.size())); ++j)
                a += QString::number(walked[j]) + QLatin1Char(' ');
            for (int j = qMax(0, i - 2); j < qMin(i + 4, int(expected.size())); ++j)
                b += QString::number(expected[j]) + QLatin1Char(' ');
            ADD_FAILURE() << "first difference at " << i << ": " << a.toStdString() << " / " << b.toStdString();
            break;
        }
    }
    EXPECT_EQ(QSet<int>(walked.begin(), walked.end()).size(), walked.size());
    EXPECT_TRUE(walked.contains(5001));
    EXPECT_TRUE(walked.contains(5003));
    // 1,000 rows at the start, two added ahead and one deleted; the row written behind the walk is
    // not counted.
    EXPECT_EQ(p.rowCount(), 1001);
    EXPECT_FALSE(walked.contains(ahead));
    EXPECT_EQ(announced, p.rowCount());
    shopSql(QStringLiteral("DROP TABLE Pw"));
}

// A window's rows arrive as one answer; every value is the one, of the same type, that the rows
// read one by one give (numbers, amounts, dates and times, flags, Korean text, and NULL of each).
TEST_F(ListPagerTest, AWindowReadAsOneAnswerHoldsTheValuesReadRowByRow) {
    shopSql(QStringLiteral(
        "CREATE TABLE Pt (k integer PRIMARY KEY, big bigint, amt numeric(14,2), rate double precision, "
        "d date, t timestamp, ok boolean, nm varchar(20), memo text)"));
    // The nullable columns have different NULL steps, so the NULLs fall in different rows: row 5
    // lacks big alone, row 8 lacks d and ok. big needs more than 32 bits from row 1 on.
    shopSql(QStringLiteral(
        "INSERT INTO Pt SELECT i, CASE WHEN i % 5 = 0 THEN NULL ELSE i * 100000000000 END, "
        "CASE WHEN i % 6 = 0 THEN NULL ELSE i * 1250.5 - 9000 END, CASE WHEN i % 7 = 0 THEN NULL ELSE i / 3.0 END, "
        "CASE WHEN i % 8 = 0 THEN NULL ELSE DATE '2026-01-01' + i END, "
        "CASE WHEN i % 9 = 0 THEN NULL ELSE TIMESTAMP '2026-03-01 08:30' + i * INTERVAL '97 minutes' END, "
        "CASE WHEN i % 4 = 0 THEN NULL ELSE i % 2 = 0 END, CASE WHEN i % 10 = 0 THEN NULL ELSE '홍길동' || i END, "
        "CASE WHEN i % 3 = 0 THEN '' ELSE '메모 ' || i END FROM generate_series(1, 300) i"));
    ListQuery q;
    q.select = QStringLiteral("SELECT k, big, amt, rate, d, t, ok, nm, memo FROM Pt");
    q.order = QStringLiteral("k");
    ListPager p(q, 256);
    DbError e;
    ASSERT_TRUE(p.start(&e)) << e.description.toStdString();
    const SqlStatement first = p.firstWindow();
    DbRecordset byRow, whole;
    ASSERT_TRUE(ListRead(first.sql, first.params, &byRow, &e)) << e.description.toStdString();
    ASSERT_TRUE(ListReadBounded(ListLink{}, first.sql, first.params, &whole, &e)) << e.description.toStdString();
    ASSERT_EQ(byRow.recordCount(), 256);
    ASSERT_EQ(whole.recordCount(), byRow.recordCount());
    ASSERT_EQ(whole.fieldCount(), 10); // the grid's nine, then the order's key
    for (int r = 0; r < byRow.recordCount(); ++r) {
        for (int c = 0; c < byRow.fieldCount(); ++c) {
            const QVariant a = byRow.cell(r, c), b = whole.cell(r, c);
            // Comparing values alone would not do: QVariant finds numbers of different types
            // equal, such as an int 5 and a 64-bit 5.
            EXPECT_EQ(a.metaType(), b.metaType()) << r << "," << c;
            EXPECT_EQ(a.isNull(), b.isNull()) << r << "," << c;
            EXPECT_EQ(a, b) << r << "," << c;
        }
    }
    // What the pager holds for the grid is the same: row 5's amount and name, row 8's date NULL.
    const SpreadRow fifth = p.row(4);
    // row() counts from 0 and value() from 1: row(4) is k = 5, and its value(3) is the cell in
    // column 2, amt, here 5 * 1250.5 - 9000 = -2747.50.
    EXPECT_EQ(fifth.value(3), byRow.cell(4, 2));
    EXPECT_EQ(fifth.value(8), QVariant(QStringLiteral("홍길동5")));
    EXPECT_TRUE(p.row(7).value(5).isNull());
    shopSql(QStringLiteral("DROP TABLE Pt"));
}

TEST_F(ListPagerTest, TheStreamGivesEveryRowOnceInOrder) {
    ListQuery q = query(QStringLiteral("w NULLS FIRST, v DESC NULLS LAST, k"));
    q.add(QStringLiteral("k <= ?"), {4500});
    ListPager p(q, 50);
    started(p);
    QList<int> keys;
    qint64 total = -1;
    DbError e;
    ASSERT_TRUE(p.stream(
        [&](const SpreadRow& r, qint64 index, qint64 all) {
            EXPECT_EQ(index, keys.size());
            total = all;
            keys << r.value(1).toInt();
            // Four is the select's own columns: fields read along for the order stay out of what
            // the sink sees.
            EXPECT_EQ(r.count, 4);
            return true;
        },
        &e))
        << e.description.toStdString();
    EXPECT_EQ(keys, whole(q));
    EXPECT_EQ(total, keys.size());
    // The transaction is over: the kept connection reads on.
    EXPECT_EQ(p.keyAt(0).toInt(), keys[0]);
}

TEST_F(ListPagerTest, AStreamWithoutItsTotalRunsAListBuiltByAFunctionOnce) {
    // The function counts its runs in a setting of the session (the stream's transaction is read-only).
    shopSql(QStringLiteral(
        "CREATE FUNCTION pg_rows() RETURNS SETOF Pg LANGUAGE plpgsql AS $$ BEGIN "
        "PERFORM set_config('orv.pg_runs', (coalesce(nullif(current_setting('orv.pg_runs', true), ''), '0')::int + 1)::text, "
        "false); RETURN QUERY SELECT * FROM Pg; END $$"));
    ListQuery q;
    q.select = QStringLiteral("SELECT k, v, w, note FROM pg_rows() AS Pg");
    q.order = QStringLiteral("k");
    ListPager p(q, 50);
    // Starting and counting already run the function, so the checks below compare the runs before
    // and after instead of the number itself.
    started(p);
    // Read on the list's own connection, where the stream runs.
    const auto runs = [] {
        // The setting may be missing or empty before the first run; both read as 0. The function
        // sets it for the session and not just the transaction, so it can still be read after the
        // stream has ended.
        DbRecordset rs;
        DbError e;
        EXPECT_TRUE(ListRead(QStringLiteral("SELECT coalesce(nullif(current_setting('orv.pg_runs', true), ''), '0')::int"),
                             {}, &rs, &e));
        return rs.cell(0, 0).toInt();
    };
    struct Case {
        bool counted;
        int runs;
        qint64 total;
    };
    // With a total the function runs twice, once to count and once for the rows. Without it there
    // is one run, and the sink is told -1 instead of 1,000.
    for (const Case c : {Case{true, 2, 1000}, Case{false, 1, -1}}) {
        const int before = runs();
        QList<int> keys;
        qint64 total = 0;
        const SpreadRowSink each = [&](const SpreadRow& r, qint64, qint64 all) {
            total = all;
            keys << r.value(1).toInt();
            return true;
        };
        DbError e;
        ASSERT_TRUE(c.counted ? p.stream(each, &e) : p.streamUncounted(each, &e)) << e.description.toStdString();
        // This reads Pg itself and not pg_rows(), so it adds nothing to the runs compared below.
        EXPECT_EQ(keys, whole(query(QStringLiteral("k"))));
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(runs() - before, c.runs) << (c.counted ? "counted" : "uncounted");
    }
    shopSql(QStringLiteral("DROP FUNCTION pg_rows()"));
}

TEST_F(ListPagerTest, SearchTextIsLiteralAndBadInputNeverBreaksTheStatement) {
    shopSql(QStringLiteral("CREATE TABLE Pt (k integer PRIMARY KEY, nm text)"));
    shopSql(QStringLiteral("INSERT INTO Pt VALUES (1, '100%'), (2, 'a_b'), (3, 'c\\d'), (4, 'axb'), "
                           "(5, 'it''s'), (6, '보통')"));
    struct Case {
        QString text;
        QList<int> keys;
    };
    // As a wildcard % would match all six rows, and _b would find axb as well as a_b; each must
    // match just the row that contains it. The text with a DROP in it is searched for as it
    // stands, matches no row, and leaves the table there for the cases after it.
    const Case cases[] = {
        {QStringLiteral("%"), {1}},
        {QStringLiteral("_"), {2}},
        {QStringLiteral("\\"), {3}},
        {QStringLiteral("'"), {5}},
        {QStringLiteral("\"; DROP TABLE Pt; --"), {}},
        {QString(200, QLatin1Char('x')), {}},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("_b"), {2}}, // the NUL is dropped
        {QStringLiteral("보"), {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ListQuery q;
        q.select = QStringLiteral("SELECT k, nm FROM Pt");
        q.addContains({QStringLiteral("nm")}, c.text);
        q.order = QStringLiteral("k");
        ListPager p(q);
        DbError e;
        // No count() here: a list this short has its full row count from start() alone.
        ASSERT_TRUE(p.start(&e)) << e.description.toStdString();
        QList<int> got;
        for (int i = 0; i < p.rowCount(); ++i)
            got << p.keyAt(i).toInt();
        EXPECT_EQ(got, c.keys);
    }
}

TEST_F(ListPagerTest, TheSheetShowsHeldWindowsWithRuleLooksAndStaysAValidModel) {
    ListQuery q = query(QStringLiteral("v NULLS FIRST, k"));
    auto pager = std::make_shared<ListPager>(q, 16);
    started(*pager);
    SpreadModel sheet;
    sheet.setMaxCols(4);
    // This rule paints column 3 where w is NULL. The second one looks for v01 in column 2 and,
    // with -1 as its column, is not tied to one column, which is why column 1 can be asked for its
    // colour below.
    SpreadRowRule nullW;
    nullW.col = 3;
    nullW.when = [](const SpreadRow& r) { return r.value(3).isNull(); };
    nullW.back = RGB(255, 0, 0);
    sheet.setRowRules({nullW, SpreadRowRule::textIs(-1, 2, QStringLiteral("v01"), 0, RGB(0, 0, 255))});
    // Made before the row source is set, so the tester also watches the change that brings the
    // rows in. Fatal ends the run at the first broken rule of the model interface.
    QAbstractItemModelTester tester(&sheet, QAbstractItemModelTester::FailureReportingMode::Fatal);
    sheet.setRowSource(pager, pager->rowCount());
    EXPECT_EQ(sheet.rowCount(), 1000);
    EXPECT_EQ(sheet.columnCount(), 4);
    const QList<int> keys = whole(q);
    // Top, middle, end and back to the top, so the sheet asks for windows out of order. text()
    // counts rows from 1, index() from 0.
    for (int row : {1, 500, 1000, 2}) {
        EXPECT_EQ(sheet.text(1, row), QString::number(keys[row - 1]));
        const int k = keys[row - 1];
        const QVariant back = sheet.data(sheet.index(row - 1, 2), Qt::BackgroundRole);
        EXPECT_EQ(back.isValid(), k % 7 == 0) << k;
        const QVariant fore = sheet.data(sheet.index(row - 1, 0), Qt::ForegroundRole);
        // k = 38 has v01. k = 297 also leaves 1 when divided by 37, but it is 27 * 11, so its v is
        // NULL and the rule does not match.
        EXPECT_EQ(fore.isValid(), k % 37 == 1 && k % 11 != 0) << k;
    }
    for (int row = 1; row <= 1000; ++row)
        sheet.text(1, row);
    EXPECT_LE(pager->heldRows(), ListPager::kHeldWindows * 16);
    // A new source lets the old rows go.
    std::weak_ptr<ListPager> old = pager;
    // After this the sheet is the pager's last owner, so the weak pointer expires only if
    // setRowSource(nullptr, 0) really lets go.
    pager.reset();
    sheet.setRowSource(nullptr, 0);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(sheet.rowCount(), 0);
}

// One part of a workbook.
QByteArray zipPart(const QString& file, const char* part) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, part, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, part, 0)) {
            data.resize(qsizetype(st.size));
            // zip_fread() gives the bytes read, or -1 on failure; the array is cut to that, with a
            // failure counted as none.
            data.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(f, data.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}

// Gives both sheets one look, so a difference in the files or pages comes from how the rows were
// read. The rule paints column 2 where column 4 reads 메모 7, one row in 13.
void lookLikeAList(SpreadModel& s) {
    s.setMaxCols(4);
    for (int c = 1; c <= 4; ++c)
        s.setHeaderText(1, c, QStringLiteral("열%1").arg(c));
    s.setRow(-1);
    s.setCol(3);
    s.setProp(Spread::Prop::CellType, Spread::Number);
    s.setProp(Spread::Prop::DecPlaces, 0);
    s.setProp(Spread::Prop::ShowSep, true);
    s.setRowRules({SpreadRowRule::textIs(2, 4, QStringLiteral("메모 7"), RGB(255, 0, 0), 0)});
}

TEST_F(ListPagerTest, ExportAndPrintOfAHundredThousandRowsMatchTheWholeRead) {
    shopSql(QStringLiteral("CREATE TABLE Pbig AS SELECT i AS k, 'v' || (i % 97) AS v, i % 1000 AS w, '메모 ' || (i % "
                           "13) AS note FROM generate_series(1, 100000) i"));
    shopSql(QStringLiteral("ALTER TABLE Pbig ADD PRIMARY KEY (k)"));
    ListQuery q;
    q.select = QStringLiteral("SELECT k, v, w, note FROM Pbig");
    q.order = QStringLiteral("v NULLS FIRST, k");

    // Today's way: the whole result in the sheet.
    SpreadModel whole;
    // OpenRs() leaves its result in the shared gRs, which is moved into the sheet before the
    // connection is closed.
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(q.sql(), q.params));
    whole.setRecordset(std::move(gRs));
    CloseDB();
    lookLikeAList(whole);
    ASSERT_EQ(whole.maxRows(), 100000);

    SpreadModel windowed;
    auto pager = std::make_shared<ListPager>(q);
    started(*pager);
    windowed.setRowSource(pager, pager->rowCount());
    lookLikeAList(windowed);
    ASSERT_EQ(windowed.maxRows(), 100000);

    QTemporaryDir dir;
    QString error;
    const QString a = dir.filePath(QStringLiteral("whole.xlsx")), b = dir.filePath(QStringLiteral("stream.xlsx"));
    ASSERT_TRUE(WriteSpreadXlsx(whole, false, a, &error)) << error.toStdString();
    qint64 lastDone = 0;
    ASSERT_TRUE(WriteSpreadXlsx(windowed, false, b, &error, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 100000);
        lastDone = done;
    })) << error.toStdString();
    EXPECT_EQ(lastDone, 100000);
    const QByteArray sheetA = zipPart(a, "xl/worksheets/sheet1.xml");
    // A part that is missing reads as empty, and two empties would match, so the size is checked
    // first. Comparing inside EXPECT_TRUE keeps a failure from printing the whole sheet.
    EXPECT_GT(sheetA.size(), 1000000);
    EXPECT_TRUE(sheetA == zipPart(b, "xl/worksheets/sheet1.xml"));
    EXPECT_EQ(zipPart(a, "xl/styles.xml"), zipPart(b, "xl/styles.xml"));
    // The export streamed: the windows held stay as few as before.
    EXPECT_LE(pager->heldRows(), ListPager::kHeldWindows * ListPager::kWindowRows);

    // Printing: the same pages, painted the same.
    SpreadPrintSettings settings;
    const QSizeF paper = SpreadPrintLayout::paperSize(0);
    const SpreadPrintLayout la(whole, settings, paper), lb(windowed, settings, paper);
    ASSERT_EQ(la.pageCount(), lb.pageCount());
    ASSERT_GT(la.pageCount(), 1000);
    for (int page : {0, 1, la.pageCount() / 2, la.pageCount() - 1}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(la.page(page).firstRow, lb.page(page).firstRow);
        EXPECT_EQ(la.page(page).lastRow, lb.page(page).lastRow);
        // Both images start out white and alike, so a mark painted on just one makes them differ.
        // The painters have blocks of their own because they must end before the images are
        // compared.
        QImage ia(int(paper.width()), int(paper.height()), QImage::Format_RGB32), ib = ia;
        ia.fill(Qt::white);
        ib.fill(Qt::white);
        {
            QPainter p(&ia);
            PaintSpreadPage(p, whole, settings, la, page);
        }
        {
            QPainter p(&ib);
            PaintSpreadPage(p, windowed, settings, lb, page);
        }
        EXPECT_TRUE(ia == ib);
    }
    shopSql(QStringLiteral("DROP TABLE Pbig"));
}

} // namespace
