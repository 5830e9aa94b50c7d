// The automatic event messages' road to the central SMS service: what SendAutoSMS hands over
// (core/app/SmsHandOff.h) is queued on the shop's account, or, with nothing left on it, the user is
// warned and the sign-up and charge page (SMSJOINURL) opens. shell/ installs it with
// SetAutoSmsSender.
#pragma once

#include "core/app/SmsHandOff.h"

// Reads the account and queues the message with the account's call-back number and unit, sent at
// once. An account that cannot be read ends after the layer's report.
void SendAutoSmsCentral(const AutoSms& message);
