// Pellum's start: the argument line Orvessa starts it with, read into the session's values.
#pragma once

#include "core/app/SideProgram.h"

#include <QString>
#include <QStringList>
#include <optional>

// The line's values: eight fields, the sixth a number, the eighth (the registration number) not
// blank; fields beyond the eighth are ignored. Nothing when the line is no start by Orvessa.
std::optional<SideLogin> ReadPellumLine(const QStringList& arguments, const QString& password);

// Makes the values the session's (Session.h), so that OpenDB opens the shop database they name.
void ApplySmsLogin(const SideLogin& login);

// The refusal of a start that Orvessa did not make, and its title.
QString SmsStartFailureText();
QString SmsStartFailureTitle();
