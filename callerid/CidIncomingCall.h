// One incoming call on the caller-ID server, in the order the office relies on: the caller looked
// up, the call stored in the call log, then announced to every desk, each step with its event line.
#pragma once

#include "callerid/CidEvents.h"
#include "comms/CidWire.h"

#include <QString>
#include <functional>

// What the pipeline found and did; the window shows the caller's name and code.
struct CidCallOutcome {
    QString callerName, callerCode;
    bool announced = false;
    bool stored = false;
};

// Sends a notice to every desk; true when every send went out.
using CidNoticeBroadcast = std::function<bool(const CidCallNotice& notice)>;

// The call on `line` from `number` (trimmed by the device, "?" when withheld): the look-up and the
// row of sI_CID dated by the office clock (StoreCall), then the notice. Opens and closes the
// caller-ID layer's connection; a database that cannot be reached still lets the notice go out,
// with no name.
CidCallOutcome HandleIncomingCall(qint16 line, const QString& number, const CidEventWriter& events,
                                  const CidNoticeBroadcast& broadcast);
