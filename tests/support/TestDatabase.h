// The test run's PostgreSQL server (started by the testdb fixture) and throwaway databases copied
// from its migrated templates: orv_tpl_shop, orv_tpl_crm, orv_tpl_post, orv_tpl_sms.
#pragma once

#include "core/settings/InstallSettings.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>

struct TestServer {
    QString host, port, user, password;
    QString logFile; // what the server writes to its log
    // Read from the fixture's file; fails the test when the server is not there.
    static const TestServer& get();
    DbEndpoint endpoint(const QString& dbName) const { return {host, port, dbName, user, password}; }
};

// A database copied from a template, dropped when this goes.
class TestDatabase {
public:
    TestDatabase(const QString& templateName, const QString& tag);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    const QString& name() const { return m_name; }
    DbEndpoint endpoint() const { return TestServer::get().endpoint(m_name); }

private:
    QString m_name;
};

// The test's own open connection to `db`, kept until the TestDatabase of that name goes.
QSqlDatabase TestConnection(const QString& db);
// Runs a statement on its own connection to `db` (outside the layer under test); fails the test on error.
QSqlQuery TestSql(const QString& db, const QString& sql, const QVariantList& params = {});
// First column of the first row, or an invalid value.
QVariant TestScalar(const QString& db, const QString& sql, const QVariantList& params = {});

// A test suite with its own shop and central customer databases, the session pointed at them.
class DbTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;
    static const QString& shopDb();
    static const QString& crmDb();
    // Shortcuts on the suite's shop database.
    static QSqlQuery shopSql(const QString& sql, const QVariantList& params = {}) { return TestSql(shopDb(), sql, params); }
    static QVariant shopScalar(const QString& sql, const QVariantList& params = {}) {
        return TestScalar(shopDb(), sql, params);
    }
};
