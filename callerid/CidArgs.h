// The argument line CIDArgs as the caller-ID programs read it at their start: nine fields, each
// followed by "■", kept as text for the whole run. The password's field is empty on the line; the
// password comes from the child's environment (TakeSidePassword), never from the command line.
#pragma once

#include <QString>
#include <QStringList>

enum class CidProgram { Morrab, Halvex };

struct CidArgValues {
    QString dbName, dbServer, dbPort, dbUser, dbPass;
    QString ownRegNo;
    QString adminCd, adminNm;
    QString agentCd; // empty: head office, all branches
};

// The values of this program's run.
inline CidArgValues gCidArgs;

// Fills gCidArgs from `arguments` (the program's arguments behind its name) and `password`. A line
// of blanks only says there is no database: Halvex goes on with empty values, Morrab answers false
// and ends. A branch "0" becomes empty (Halvex trims it first, Morrab compares it as it came). A
// line short of fields keeps the values it had, leaves the rest empty and reports the fault
// (Halvex says so first); start-up goes on. Pieces past the ninth are ignored.
bool ReadCidArgs(CidProgram program, const QStringList& arguments, const QString& password);

inline const QString& CidDBName() { return gCidArgs.dbName; }
inline const QString& CidDBServer() { return gCidArgs.dbServer; }
inline const QString& CidDBPort() { return gCidArgs.dbPort; }
inline const QString& CidDBUser() { return gCidArgs.dbUser; }
inline const QString& CidDBPass() { return gCidArgs.dbPass; }
inline const QString& CidAdminCd() { return gCidArgs.adminCd; }
inline const QString& CidAdminNm() { return gCidArgs.adminNm; }
