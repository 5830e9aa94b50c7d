/*
 * Starts one thread per station, lets them all reach a barrier with their connections made, and
 * runs the work from there. The caller is blocked until the last station ends. Connection names
 * depend only on the index, so two runs must not overlap in one process.
 */
#include "Stations.h"

#include "TestDatabase.h"
#include "core/settings/InstallSettings.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <barrier>
#include <mutex>
#include <thread>
#include <vector>

QStringList RunStationsAtOnce(int count, const QString& db, const std::function<QString(int, QSqlQuery&)>& work) {
    const TestServer& s = TestServer::get();
    const QString zone = InstallSettings::defaults().timeZone;
    std::barrier ready(count);
    std::mutex lock;
    QStringList errors;
    std::vector<std::thread> stations;
    for (int i = 0; i < count; ++i) {
        // All but the index is shared by reference, which holds because the threads are joined
        // before this function returns.
        stations.emplace_back([&, i] {
            const QString name = QStringLiteral("orv_station_%1").arg(i);
            QString error;
            {
                QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                c.setHostName(s.host);
                c.setPort(s.port.toInt());
                c.setUserName(s.user);
                c.setPassword(s.password);
                c.setDatabaseName(db);
                const bool open = c.open();
                QSqlQuery q(c);
                if (open) {
                    // The last argument, false, makes the setting last for the session and not
                    // just the transaction.
                    q.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
                    q.addBindValue(zone);
                    q.exec();
                }
                // Every station arrives, whether its connection opened or not, or the others wait forever.
                ready.arrive_and_wait();
                error = open ? work(i, q) : QStringLiteral("station %1: %2").arg(i).arg(c.lastError().text());
                // Query and handle are let go before the connection's name is removed.
                q = QSqlQuery();
                c.close();
            }
            QSqlDatabase::removeDatabase(name);
            if (!error.isEmpty()) {
                // Errors are added in the order stations finish, not by index.
                const std::lock_guard<std::mutex> g(lock);
                errors << error;
            }
        });
    }
    for (std::thread& t : stations)
        t.join();
    return errors;
}
