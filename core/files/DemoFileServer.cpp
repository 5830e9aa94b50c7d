/*
 * Protects the demo's password, then lets a single conditional UPDATE decide whether the Setup row
 * takes the demo's server. RETURNING yields a row when something was written; only without one
 * does a second query tell a kept row from a missing one.
 */
#include "core/files/DemoFileServer.h"

#include "core/settings/SetupSecrets.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

DemoServerFill FillDemoFileServer(QSqlDatabase db, const DemoFileServer& demo, QString* error) {
    SecretError secretError = SecretError::None;
    const QString stored = ProtectSecret(demo.password, &secretError);
    if (secretError != SecretError::None || stored.isEmpty()) {
        *error = QStringLiteral("the password cannot be protected: SECRETKEY of the installation settings");
        return DemoServerFill::Failed;
    }
    // Without a previous port both places in the IN list hold the current one, so no other port
    // matches.
    const QString previous = demo.previousPort.isEmpty() ? demo.port : demo.previousPort;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "UPDATE Setup SET RFTP_HOST = ?, RFTP_PORT = ?, RFTP_USER = ?, RFTP_PASS = ?, RFTP_PASSIVE = '1' "
        "WHERE coalesce(btrim(RFTP_HOST), '') = '' "
        "   OR (btrim(RFTP_HOST) = ? AND btrim(RFTP_USER) = ? AND btrim(RFTP_PORT) IN (?, ?)) "
        "RETURNING 1"));
    // Bound by position: four values for SET, then host, user and both ports for WHERE.
    for (const QVariant& v : {QVariant(demo.host), QVariant(demo.port), QVariant(demo.user), QVariant(stored),
                              QVariant(demo.host), QVariant(demo.user), QVariant(demo.port), QVariant(previous)})
        q.addBindValue(v);
    if (!q.exec()) {
        *error = q.lastError().text();
        return DemoServerFill::Failed;
    }
    if (q.next())
        return DemoServerFill::Filled;
    QSqlQuery any(db);
    if (!any.exec(QStringLiteral("SELECT 1 FROM Setup LIMIT 1"))) {
        *error = any.lastError().text();
        return DemoServerFill::Failed;
    }
    return any.next() ? DemoServerFill::Kept : DemoServerFill::NoRow;
}
