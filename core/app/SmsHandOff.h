// The hand-off of a list's rows to the SMS programs: the list names the grid columns that hold
// each recipient's key, name and mobile number (and the check column that marks the chosen rows;
// 0: every row). The main program installs the hand-off that starts the SMS program; without it
// the call says that no SMS program is connected.
#pragma once

#include "core/grid/SpreadRows.h"

#include <QList>
#include <QString>
#include <functional>

struct SmsGridColumns {
    int key = 0;
    int name = 0;
    int phone = 0;
    int check = 0;
};

// A list's rows for the hand-off: streams them to the sink in order; false when the read failed
// or the sink stopped. A grid's rows: ForEachGridRow (core/GridHelpers.h).
using SmsRows = std::function<bool(const SpreadRowSink& each)>;

using SmsHandOff = std::function<void(const SmsRows& rows, const SmsGridColumns& columns)>;
// Returns the previous hand-off; an empty one restores the default.
SmsHandOff SetSmsHandOff(SmsHandOff handOff);

// Hands the rows over (a grid's: MakeSMSFileFromGrid in core/GridHelpers.h).
void MakeSMSFile(const SmsRows& rows, const SmsGridColumns& columns);

// One recipient typed on a screen (a contract's party or partner) for the SMS program.
struct SmsRecipient {
    QString custCd, name, phone;
};
using SmsOneHandOff = std::function<void(const SmsRecipient& recipient)>;
// Returns the previous hand-off; an empty one restores the default, which keeps the recipient in
// SmsOneOutbox() and says that no SMS program is connected.
SmsOneHandOff SetSmsOneHandOff(SmsOneHandOff handOff);
const QList<SmsRecipient>& SmsOneOutbox();
// Hands one recipient over when the trimmed number begins with 010, 011, 016, 017, 018 or 019;
// otherwise shows why and hands nothing. True when handed over.
bool MakeSMSFileOne(const QString& custCd, const QString& name, const QString& phone);

// One automatic event message (kind "1" a new customer, "2" a customer withdrawn or deleted, up to
// "8"), as SendAutoSMS hands it to the sender.
struct AutoSms {
    QString phone;
    QString name;
    QString text;
    QString kind;
};

// Hands one automatic message to the sender when the settings switch its kind on and the number is
// a mobile number; otherwise does nothing.
void SendAutoSMS(const QString& phone, const QString& name, const QString& text, const QString& kind);
// A trimmed number of more than 9 characters that begins with 010, 011, 016, 017, 018 or 019.
bool IsMobileNumber(const QString& phone);

// Who receives what SendAutoSMS hands over: the program installs the central SMS service's sender
// (comms/AutoSmsSender.h); without it the default keeps the messages in AutoSmsOutbox() and sends
// nothing. Returns the previous sender; an empty one restores the default.
using AutoSmsSender = std::function<void(const AutoSms& message)>;
AutoSmsSender SetAutoSmsSender(AutoSmsSender sender);
const QList<AutoSms>& AutoSmsOutbox();
