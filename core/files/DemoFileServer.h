// The demo's own file server (the run command's vsftpd on loopback) in the shop's settings row.
// The run command fills it in for the demo, and never over a file server that the shop set itself.
#pragma once

#include <QSqlDatabase>
#include <QString>

struct DemoFileServer {
    QString host;
    QString port;
    QString user;
    QString password;     // stored protected under gInstall.secretKey
    QString previousPort; // the port the demo's server had before, when it moved
};

enum class DemoServerFill {
    Filled, // the row names the demo's server now
    Kept,   // the row names a server of the shop's own: left as it is
    NoRow,  // no settings row yet: the settings page makes it
    Failed, // `error` says why
};

// Writes the demo's server into the Setup row when the row names no file server, or names the
// demo's own (its host and login, on its port or its previous one). One statement, so that a save
// of the settings page at the same moment comes wholly before or after it.
DemoServerFill FillDemoFileServer(QSqlDatabase db, const DemoFileServer& demo, QString* error);
