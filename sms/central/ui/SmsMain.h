// Pellum's start: the line Orvessa started it with, the installation's settings, the shop's
// account on the central SMS service, then the window. A start that Orvessa did not make, or an
// account that cannot be read, ends the program (EndProgram) without a window.
#pragma once

#include <QString>
#include <QStringList>

class frmSMSMain;

// `arguments` are the program's arguments behind its path; `password` what TakeSidePassword
// gave. The window shown, or none when the program ended.
frmSMSMain* SmsMain(const QStringList& arguments, const QString& password);
