#include "TestDatabase.h"

#include "core/Migrations.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {

class MigrationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("template0"), QStringLiteral("mig"));
        ASSERT_TRUE(db().isOpen());
    }
    QSqlDatabase db() const { return TestConnection(m_db->name()); }
    void write(const QString& name, const QByteArray& sql) {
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
    write(QStringLiteral("0001_first.sql"),
          "CREATE TABLE t (n int);\n"
          "CREATE FUNCTION twice(x int) RETURNS int LANGUAGE plpgsql AS $$ BEGIN RETURN x * 2; END $$;\n"
          "INSERT INTO t VALUES (twice(0) + 1);\n");
    MigrationResult r = ApplyMigrations(db(), m_dir.path());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.applied, (QStringList{QStringLiteral("0001_first.sql"), QStringLiteral("0002_more.sql")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM t")).toString(), QStringLiteral("1,2"));

    r = ApplyMigrations(db(), m_dir.path());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.applied.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

TEST_F(MigrationsTest, BrokenFileStopsWithItsNameAndLeavesNothingOfIt) {
    write(QStringLiteral("0001_ok.sql"), "CREATE TABLE t (n int); INSERT INTO t VALUES (1);");
    write(QStringLiteral("0002_broken.sql"), "CREATE TABLE u (n int);\nINSERT INTO t VALUES (2);\nSELECT nosuch();\n");
    write(QStringLiteral("0003_later.sql"), "CREATE TABLE v (n int);");
    const MigrationResult r = ApplyMigrations(db(), m_dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.applied, QStringList{QStringLiteral("0001_ok.sql")});
    EXPECT_EQ(r.failedFile, QStringLiteral("0002_broken.sql"));
    EXPECT_TRUE(r.message.contains(QStringLiteral("nosuch"))) << r.message.toStdString();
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

TEST_F(MigrationsTest, ShopAndCentralFoldersBuildAnEmptyDatabase) {
    for (const char* folder : {"shop", "central/quilcrm", "central/postcode", "central/sms"}) {
        SCOPED_TRACE(folder);
        TestDatabase fresh(QStringLiteral("template0"), QStringLiteral("fresh"));
        QSqlDatabase c = TestConnection(fresh.name());
        ASSERT_TRUE(c.isOpen());
        const MigrationResult r = ApplyMigrations(c, QStringLiteral(ORV_SOURCE_DIR "/db/") + QLatin1String(folder));
        EXPECT_TRUE(r.ok) << r.failedFile.toStdString() << ": " << r.message.toStdString();
    }
}

} // namespace
