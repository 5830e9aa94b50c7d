// Pellum's start: the argument line Orvessa starts it with, read into the session's values.
#pragma once

#include "core/app/SideProgram.h"
#include "core/db/DbError.h"

#include <QString>
#include <QStringList>
#include <optional>

// The line's values: eight fields, the sixth a number, the eighth (the registration number) not
// blank; fields beyond the eighth are ignored. Nothing when the line is no start by Orvessa.
std::optional<SideLogin> ReadPellumLine(const QStringList& arguments, const QString& password);

// Makes the values the session's (Session.h), so that OpenDB opens the shop database they name.
void ApplySmsLogin(const SideLogin& login);

// What both senders do before their window, once their reporter is in place: no login watchdog (no
// login belongs to them), the start line `login` made the session's, the installation's settings
// read and the program's running name `name` held, so that Orvessa sees a window of it open. False
// when it cannot go on: said in a box titled `title` (a start that Orvessa did not make in
// `refusal`) and the program ended.
bool StartSmsProgram(const std::optional<SideLogin>& login, const QString& name, const QString& refusal,
                     const QString& title);

// The box both senders show for a database error their reporters do not pass over, titled `title`:
// a raised error as a notice, an unreachable server once until it answers again, a broken rule with
// the procedure's word, any other as the server said it.
void ShowSmsDbErrorBox(const DbError& error, const QString& title);

// The refusal of a start that Orvessa did not make, and its title.
QString SmsStartFailureText();
QString SmsStartFailureTitle();
