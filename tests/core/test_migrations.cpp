/*
 * Checks that ApplyMigrations() brings a database up to date from a folder of numbered SQL files.
 * It runs the files not yet recorded in orv_migrations in order of file name, stops at the first
 * that fails, and reports the files applied, the one that failed and any warnings. Most tests
 * write small files into a temporary folder and call it again after changing them, so what one run
 * recorded decides what the next one does. The last two tests run the project's own files.
 */
#include "TestDatabase.h"

#include "core/db/Migrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class MigrationsTest : public ::testing::Test {
protected:
    // Each test gets its own new database made from template0, so no table or migration record
    // carries over from another test.
    void SetUp() override {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("template0"), QStringLiteral("mig"));
        ASSERT_TRUE(db().isOpen());
    }
    QSqlDatabase db() const { return TestConnection(m_db->name()); }
    void write(const QString& name, const QByteArray& sql) {
        // A name may contain a folder, as in 0050-0099/0050_second.sql, and opening a file does
        // not create its folder, so that is made first.
        QDir(m_dir.path()).mkpath(QFileInfo(m_dir.filePath(name)).path());
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql);
    }
    QVariant scalar(const QString& sql) { return TestScalar(m_db->name(), sql); }

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

TEST_F(MigrationsTest, FilesRunOnceInNameOrder) {
    write(QStringLiteral("0002_more.sql"), "INSERT INTO t VALUES (2);");
    // Written after 0002, so the order of the run has to come from the names. The function body
    // has semicolons between its $$ marks, so cutting the file at each semicolon would break it.
    write(QStringLiteral("0001_first.sql"),
          "CREATE TABLE t (n int);\n"
          "CREATE FUNCTION twice(x int) RETURNS int LANGUAGE plpgsql AS $$ BEGIN RETURN x * 2; END $$;\n"
          "INSERT INTO t VALUES (twice(0) + 1);\n");
    MigrationResult r = ApplyMigrations(db(), m_dir.path());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.applied, (QStringList{QStringLiteral("0001_first.sql"), QStringLiteral("0002_more.sql")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM t")).toString(), QStringLiteral("1,2"));

    // Nothing is run a second time: 0001 would fail on its existing table, and 0002 would add a
    // third row.
    r = ApplyMigrations(db(), m_dir.path());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.applied.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

TEST_F(MigrationsTest, BrokenFileStopsWithItsNameAndLeavesNothingOfIt) {
    write(QStringLiteral("0001_ok.sql"), "CREATE TABLE t (n int); INSERT INTO t VALUES (1);");
    // The table and the row come before the failing call, so they show whether the file is undone
    // as a whole: afterwards u is missing and t still has its single row.
    write(QStringLiteral("0002_broken.sql"), "CREATE TABLE u (n int);\nINSERT INTO t VALUES (2);\nSELECT nosuch();\n");
    write(QStringLiteral("0003_later.sql"), "CREATE TABLE v (n int);");
    const MigrationResult r = ApplyMigrations(db(), m_dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.applied, QStringList{QStringLiteral("0001_ok.sql")});
    EXPECT_EQ(r.failedFile, QStringLiteral("0002_broken.sql"));
    EXPECT_TRUE(r.message.contains(QStringLiteral("nosuch"))) << r.message.toStdString();
    // to_regclass() gives NULL for a name that does not exist, where a plain query on the table
    // would be an error.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT to_regclass('u')")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT to_regclass('v')")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM orv_migrations")).toInt(), 1);

    // Mended, the next run picks up where it stopped.
    write(QStringLiteral("0002_broken.sql"), "CREATE TABLE u (n int);");
    const MigrationResult again = ApplyMigrations(db(), m_dir.path());
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.applied, (QStringList{QStringLiteral("0002_broken.sql"), QStringLiteral("0003_later.sql")}));
}

// A folder's rooms are one sequence by file name; a file is known by its number, so one moved into a
// room or renamed is not run again, and one number in two files runs nothing.
TEST_F(MigrationsTest, RoomsRunAsOneSequenceByName) {
    write(QStringLiteral("0050-0099/0050_second.sql"), "INSERT INTO t VALUES (2);");
    write(QStringLiteral("0001-0049/0001_first.sql"), "CREATE TABLE t (n int); INSERT INTO t VALUES (1);");
    // This file lies outside the rooms, yet it takes its turn by file name, after 0050_second.sql.
    write(QStringLiteral("0051_loose.sql"), "INSERT INTO t VALUES (3);");
    MigrationResult r = ApplyMigrations(db(), m_dir.path());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.applied, (QStringList{QStringLiteral("0001_first.sql"), QStringLiteral("0050_second.sql"),
                                      QStringLiteral("0051_loose.sql")}));

    // One file moves into a room and another gets a new name. Their numbers 0051 and 0050 are
    // already recorded, so just 0052 is left to run.
    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("0051_loose.sql"), QStringLiteral("0050-0099/0051_loose.sql")));
    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("0050-0099/0050_second.sql"),
                                          QStringLiteral("0050-0099/0050_renamed.sql")));
    write(QStringLiteral("0050-0099/0052_next.sql"), "INSERT INTO t VALUES (4);");
    r = ApplyMigrations(db(), m_dir.path());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.applied, QStringList{QStringLiteral("0052_next.sql")});

    // Both files have the number 0053. The second by name is reported, and neither 5 nor 6 reaches
    // the table, so the clash is found before the first of them runs.
    write(QStringLiteral("0001-0049/0053_one.sql"), "INSERT INTO t VALUES (5);");
    write(QStringLiteral("0050-0099/0053_other.sql"), "INSERT INTO t VALUES (6);");
    r = ApplyMigrations(db(), m_dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedFile, QStringLiteral("0053_other.sql"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM t")).toString(),
              QStringLiteral("1,2,3,4"));
}

TEST_F(MigrationsTest, ShopAndCentralFoldersBuildAnEmptyDatabase) {
    for (const char* folder : {"shop", "central/quilcrm", "central/postcode", "central/sms"}) {
        SCOPED_TRACE(folder);
        // A database for each folder, since each must build from nothing without help from the
        // tables of another.
        TestDatabase fresh(QStringLiteral("template0"), QStringLiteral("fresh"));
        QSqlDatabase c = TestConnection(fresh.name());
        ASSERT_TRUE(c.isOpen());
        const MigrationResult r = ApplyMigrations(c, QStringLiteral(ORV_SOURCE_DIR "/db/") + QLatin1String(folder));
        EXPECT_TRUE(r.ok) << r.failedFile.toStdString() << ": " << r.message.toStdString();
    }
}

// Invoices stored before their numbers were held unique: the upgrade names each collision and
// leaves the unique index out rather than failing; once mended, the index is built on request and
// then refuses a collision itself.
TEST_F(MigrationsTest, CollidingTaxNumbersAreNamedAndTheirIndexWaitsForTheMend) {
    const QString upgrade = QStringLiteral("0075_saves_meet_another_desk.sql");
    QString upgradePath;
    for (QDirIterator it(QStringLiteral(ORV_SOURCE_DIR "/db/shop"), {QStringLiteral("*.sql")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo f(it.next());
        // The numbers have four digits, so comparing names as text also puts them in number order.
        // The files are copied without their rooms, as the file name alone decides the order.
        if (f.fileName() < upgrade) {
            ASSERT_TRUE(QFile::copy(f.filePath(), m_dir.filePath(f.fileName()))) << f.fileName().toStdString();
        } else if (f.fileName() == upgrade) {
            upgradePath = f.filePath();
        }
    }
    // Without the upgrade file the rest of the test would have nothing to check.
    ASSERT_FALSE(upgradePath.isEmpty());
    MigrationResult r = ApplyMigrations(db(), m_dir.path());
    ASSERT_TRUE(r.ok) << r.failedFile.toStdString() << ": " << r.message.toStdString();
    // Stores one invoice and returns its TaxCd. A null book is bound as a NULL of text type, which
    // is an invoice without a book.
    auto invoice = [&](const char* type, const char* book, const char* serial, const char* date) {
        return TestScalar(m_db->name(),
                          QStringLiteral("INSERT INTO TaxMst (TMakeType, OwnRegNo, BookNo, IndexNo, TMakeDt) "
                                         "VALUES (?, '', ?, ?, ?) RETURNING TaxCd"),
                          {QLatin1String(type),
                           book ? QVariant(QLatin1String(book)) : QVariant(QMetaType(QMetaType::QString)),
                           QLatin1String(serial), QLatin1String(date)})
            .toInt();
    };
    // These two collide although their types differ and the serials are written 000001 and 1:
    // month, book and the serial's number are what count.
    const int first = invoice("1", "20240003", "000001", "2024-03-02");
    const int second = invoice("0", "20240003", "1", "2024-03-20"); // the same serial as a number
    invoice("1", "20240003", "000001", "2024-04-02");               // another month
    invoice("1", "20240004", "000001", "2024-03-02");               // another book
    // Two invoices without a book also collide, although a plain unique index takes NULLs as
    // different from one another.
    const int bookless1 = invoice("1", nullptr, "000007", "2024-03-05");
    const int bookless2 = invoice("1", nullptr, "000007", "2024-03-06");

    // The upgrade is added only now, so it meets invoices that are already stored.
    ASSERT_TRUE(QFile::copy(upgradePath, m_dir.filePath(upgrade)));
    r = ApplyMigrations(db(), m_dir.path());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.applied, QStringList{upgrade});
    const QStringList named = r.warnings.filter(QStringLiteral("세금계산서 번호 중복"));
    EXPECT_EQ(
        named,
        (QStringList{
            upgrade + QStringLiteral(": 세금계산서 번호 중복: 발행월 2024-03, 책번호 20240003, 일련번호 1 "
                                     "(TaxCd %1, %2)")
                          .arg(first)
                          .arg(second),
            upgrade + QStringLiteral(": 세금계산서 번호 중복: 발행월 2024-03, 책번호 (없음), 일련번호 7 "
                                     "(TaxCd %1, %2)")
                          .arg(bookless1)
                          .arg(bookless2)}))
        << r.warnings.join(u'\n').toStdString();
    // One more warning names the statement that builds the index once the numbers are mended.
    EXPECT_EQ(r.warnings.filter(QStringLiteral("SELECT TaxSerialIndexEnsure()")).size(), 1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT to_regclass('taxmst_month_book_serial')")).isNull());

    // One invoice of each pair gets serial 2, which no other invoice of that month and book has,
    // so the index can be built.
    TestSql(m_db->name(), QStringLiteral("UPDATE TaxMst SET IndexNo = '000002' WHERE TaxCd IN (?, ?)"),
            {second, bookless2});
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TaxSerialIndexEnsure()")).toBool());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT to_regclass('taxmst_month_book_serial')")).isNull());
    // Serial 02 equals the 2 just given out, for the same month, once with the book and once
    // without. Both inserts must fail with 23505, PostgreSQL's code for a unique violation, so it
    // is the index that refuses them and not some other rule.
    for (const char* book : {"20240003", static_cast<const char*>(nullptr)}) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO TaxMst (TMakeType, OwnRegNo, BookNo, IndexNo, TMakeDt) "
                                 "VALUES ('1', '', ?, '02', '2024-03-28')"));
        q.addBindValue(book ? QVariant(QLatin1String(book)) : QVariant(QMetaType(QMetaType::QString)));
        EXPECT_FALSE(q.exec()) << (book ? book : "no book");
        EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("23505"));
    }
}

} // namespace
