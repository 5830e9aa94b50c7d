// Many workstations at one moment: each on a connection of its own, released together by a barrier
// once every one of them is connected, so that their statements meet on the server.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>

// Runs `work` on `count` stations against `db`. A station gets its index and a query on its own
// connection (its session's time zone set as the program sets it) and returns an error text,
// empty when its work went through. Returns the failed stations' errors (a connection that did
// not open is one). `work` runs on the stations' threads: each writes only its own results.
QStringList RunStationsAtOnce(int count, const QString& db, const std::function<QString(int, QSqlQuery&)>& work);
