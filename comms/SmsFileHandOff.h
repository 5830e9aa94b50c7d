// The hand-offs of recipients to the SMS programs: the file SMSData written in one pass over the
// rows, then the program started (RunSMSProgram). shell/ installs them (InstallSmsHandOffs).
#pragma once

#include "core/app/SmsHandOff.h"

// A list's rows: every row (or every row whose check column reads "1") with a mobile number in its
// phone column, in order. No such row: the message, no file and no start; the old file is gone.
// False when nothing was started.
bool MakeSMSFileFromRows(const SmsRows& rows, const SmsGridColumns& columns);
// The ribbon's "문자메시지": one blank record, then the start.
bool MakeEmptySMSFile();
// One recipient typed on a screen (MakeSMSFileOne has checked the number).
bool MakeSMSFileForOne(const SmsRecipient& recipient);

// Points MakeSMSFile and MakeSMSFileOne at the hand-offs above.
void InstallSmsHandOffs();
