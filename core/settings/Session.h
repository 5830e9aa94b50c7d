// Session state of one program run: fixed at start, at login, and by the settings cache.
#pragma once

#include <QString>

// The shop and its database, fixed at start.
inline QString gOwnRegNo;
inline QString gDBServer, gDBPort, gDBName, gDBUser, gDBPass;
inline bool gSqlServer = true;
inline QString gLastAppVer;

// The logged-in user, fixed at login.
inline bool gLoggedIn = false;
inline int gAdminCd = 0;
inline QString gAdminNm;
inline QString gApprove;
inline int gAgentCd = 0;
inline int gLoginCnt = 0;

// Set by the settings cache.
inline int gUsePoint = 0;

// While set, event handlers return at once.
inline bool gBusy = false;
inline int gActivateCnt = 0;

// Results of the last tariff computation: the model's weekday and weekend rates, the hour part of
// the standard rent, the prices of the navigation and the two own-damage covers.
inline QString gWeekRate0, gWeekRate1, gRentAmt;
inline QString gNavAmt, gIN10Amt, gIN30Amt;

// Successful OpenDB calls since the last duplicate-login check.
inline int gOpenCount = 0;

// Title of the program's own message boxes.
inline const QString gProductTitle = QStringLiteral("Tarvano Ver3");
