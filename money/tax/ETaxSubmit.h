// The submission of one electronic tax invoice with the shop's e-invoice account. No widgets: the
// refusals go through the message box and the error reporter.
#pragma once

#include "money/tax/ETaxDocument.h"

#include <QString>

// Sends the document; the service's document number on success. Otherwise empty, after the
// service's message for its code, or the failed call through the error reporter. A "0000" reply
// too short to carry a number is also empty; `reply`, when given, gets what the service said.
QString SubmitETaxDocument(const QString& document, ETaxSubmitReply* reply = nullptr);
