// The caller-ID programs' database layer over core's: one connection on the shop database named by
// the argument line (gCidArgs), its result gRs, and the program's one error reporter. Every step
// reports a failure through CidShowDBError, which closes the connection first; the step answers
// false and the next user action or network event opens the connection afresh. No command time-out.
#pragma once

#include "callerid/CidArgs.h"
#include "callerid/CidEvents.h"
#include "core/db/DbError.h"

#include <QString>
#include <QVariantList>

// Makes CidShowDBError, titled and worded for `program`, the reporter of every database error of
// this process (core's layer and the units below it). Called once at start, before ReadCidArgs.
void InstallCidReporter(CidProgram program);
CidProgram CurrentCidProgram();
// What both programs do before their window: the reporter, no login watchdog (no login belongs to
// them), the installation's settings read and the program's running name `runningName` held, so
// that a login starts no second copy. False, said in a box titled `title` (`alreadyRunning` when
// another copy holds the name), when the program cannot go on.
bool StartCidProgram(CidProgram program, const QString& runningName, const QString& title,
                     const QString& alreadyRunning);

bool CidOpenDB();
// Safe to call when nothing is open, and twice.
void CidCloseDB();
bool CidOpenRs(const QString& sql, const QVariantList& params = {});
// A statement without rows (Morrab's address publication).
bool CidExecSQL(const QString& sql, const QVariantList& params = {});

// Reports the pending error (gErr) or the given one: closes the connection, restores the pointer,
// clears the busy flag, then shows it by its number. Halvex opens the connection again on 91.
void CidShowDBError();
void CidShowDBError(const DbError& error);
// While one lives, CidShowDBError writes its error into the server's event list instead of a box:
// the path from the device to the desks never waits for a click.
class CidReportToEvents {
public:
    explicit CidReportToEvents(CidEventWriter events);
    ~CidReportToEvents();
    CidReportToEvents(const CidReportToEvents&) = delete;
    CidReportToEvents& operator=(const CidReportToEvents&) = delete;

private:
    CidEventWriter m_previous;
};

// The program's busy flag with the hourglass pointer (SetBusy): while it is on, the server's buttons
// and keys do nothing.
void CidSetBusy(bool on);
// The box titles of the two programs.
QString CidErrorTitle(CidProgram program);
