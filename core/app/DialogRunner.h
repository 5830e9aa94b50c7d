// Runs a modal dialog. Tests replace the runner to work the dialog and answer without blocking.
#pragma once

#include <functional>

class QDialog;

using DialogRunner = std::function<int(QDialog& dialog)>;
DialogRunner SetDialogRunner(DialogRunner runner);
// What runs a dialog while no runner is set: the widget side installs QDialog::exec at start.
void SetDefaultDialogRunner(DialogRunner runner);
// Whether a dialog refused to open while it was built (core/app/OpenRefusal.h); the widget side
// installs the check, since only it knows a dialog is an object with properties.
void SetDialogRefusalCheck(std::function<bool(QDialog& dialog)> check);
// The dialog's result, as QDialog::exec gives it; Rejected (0) without showing it when the
// dialog refused to open.
int RunDialog(QDialog& dialog);
