// The maker's central databases, reached through the one main connection for one action each.
#pragma once

// Point gConn at the central customer or SMS database; CloseDB ends it. False after the
// database layer's report.
bool OpenMasterDB();
bool OpenSMSDB();

#include "core/db/DBConnect.h"

// The kept connection on which a list of the central customer database reads its rows; the list
// releases it when it closes.
inline DbConnection gMasterListConn(QStringLiteral("gMasterListConn"));
ListLink MasterListLink();
