// The start of the shop's SMS program once its hand-off file is written: which of the two
// programs, whether it is there and not already open, and the start with its argument line.
#pragma once

#include <QString>

enum class SmsProgram { Pellum, Nerrow };
QString SmsProgramName(SmsProgram program);

// Nerrow when the web-service edition's charge book holds a row and its account has more than 10
// messages left; Pellum otherwise. Reads on the shop database (gConn); a failed read is reported
// by the database layer as it occurs (a failed count after charge rows still chooses Nerrow).
SmsProgram ChooseSmsProgram();

// Chooses the program and starts it without waiting, or says why not (no program file, a copy
// already open, a login value that cannot travel on its line, a start that failed). True when
// started.
bool RunSMSProgram();
