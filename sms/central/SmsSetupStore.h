// The shop's sender details on the central SMS service (its SMSSetup row): the name, call-back
// number and fax number that go out with every message, read and written by the setup dialog.
#pragma once

#include "core/text/TextMasks.h"

#include <QString>

// The most bytes of the Korean code page of the name, and of either number.
inline constexpr int kSetupNameBytes = 50;
inline constexpr int kSetupTelBytes = 15;

struct SmsSetupRow {
    QString regDt, custNm, telNo, faxNo, curChargeDt;
};
enum class SetupRead { Found, NoRow, Failed };
// Opens the central SMS database (a second attempt when the first fails), reads the shop's row
// (texts trimmed, Null as empty) and closes it; Failed after the layer's report.
SetupRead ReadSmsSetup(SmsSetupRow* row);

enum class SetupSave { Saved, NoRow, Failed };
// Writes the three texts (trimmed, Null when empty) into the shop's row in one statement. A shop
// without a row changes nothing: NoRow. Failed after the layer's report.
SetupSave SaveSmsSetup(const QString& custNm, const QString& telNo, const QString& faxNo);

// Whether a sender name can go out in a message: the service refuses a message that holds a
// control character, so a name holding one would stop every message that carries it.
bool IsSendableName(const QString& name);
QString NameNotSendableText();

// A number box's text as it is typed: grouped as this program groups telephone numbers, then cut
// to kSetupTelBytes.
BoxText SetupTelNoText(const BoxText& box);

// The word of a shop that has not applied, with the support line's number.
QString NotAppliedText(const QString& supportTel);
// The line that tells where to apply.
QString ApplyLineText(const QString& supportTel);
QString SetupSavedText();
