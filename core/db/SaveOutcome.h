// A save that met a broken link or another workstation: what the server is asked, and what the user
// is told. A save cut off before its commit went out stored nothing; one whose commit went out and
// whose answer was lost may or may not be stored, and only the server can tell, once the link is back.
#pragma once

#include "core/db/DBConnect.h"

#include <QString>

enum class CommitFate { Committed, RolledBack, Unknown };

// Asks on the open gConn what became of a transaction whose commit answer was lost. A server
// session of ours that still holds it (the server has not yet noticed the broken link) is ended
// first, matched by its process and its transaction, so that the answer never waits on a dead link.
// Unknown when gConn is closed, the server cannot tell, or the link broke again.
CommitFate AskCommitFate(const InDoubtCommit& commit);

// The link broke before the commit went out: nothing was stored, the input stays.
void ShowSaveCutOff(const QString& title);
// The commit's answer was lost: what the server said (`stored` is added for a save that was found
// stored, e.g. what the window shows now).
void ShowSaveInDoubt(CommitFate fate, const QString& title, const QString& stored = QString());

// The row was written elsewhere since it was loaded and nothing was saved; true when the user wants
// the stored row shown again.
bool AskReloadChanged(const QString& title);
