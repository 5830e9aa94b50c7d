// Nerrow's start: the seven-field line Orvessa started it with, the installation's settings, the
// shop's SMSSetup row, then the shared window with this edition's counter and account dialog. A
// start that Orvessa did not make, or a row that cannot be copied, ends the program (EndProgram)
// without a window.
#pragma once

#include <QString>
#include <QStringList>

class frmSMSMain;

// `arguments` are the program's arguments behind its path; `password` what TakeSidePassword gave.
// The window shown, or none when the program ended.
frmSMSMain* NerrowMain(const QStringList& arguments, const QString& password);
