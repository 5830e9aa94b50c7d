/*
 * Points gConn or a list link at the central endpoints held in gInstall.
 */
#include "core/db/CentralDb.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"

bool OpenMasterDB() {
    const DbEndpoint& m = gInstall.master;
    // With dbTimeoutSec at 15, the 60 is cut to 15 seconds.
    return OpenDBAt(m.host, m.port, m.name, m.user, m.password, 60);
}

bool OpenSMSDB() {
    const DbEndpoint& s = gInstall.sms;
    return OpenDBAt(s.host, s.port, s.name, s.user, s.password, 0);
}

ListLink MasterListLink() {
    return {&gMasterListConn, [] { return gInstall.master; }};
}
