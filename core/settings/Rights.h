// The logged-in user's rights per module code, loaded once per login and asked before every
// protected action. User code 0 (the built-in login) holds every right.
#pragma once

#include <QString>

// Reads gAdminCd's rights over gConn (the caller opens and closes it; gRs is replaced).
// A failed read leaves the list empty: every check of a real user then answers false.
void LoadAdminView();

// Each answers from the loaded list without the database. A refused right shows the refusal
// message naming the user and the screen (CanReadSum never does); a code the list lacks is
// refused silently.
bool CanRead(const QString& moduleCd);
bool CanReadSum(const QString& moduleCd);
bool CanInsert(const QString& moduleCd);
bool CanUpdate(const QString& moduleCd);
bool CanDelete(const QString& moduleCd);
bool CanPrint(const QString& moduleCd);
bool CanEtcService(const QString& moduleCd);
