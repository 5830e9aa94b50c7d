// Runs a modal dialog. Tests replace the runner to work the dialog and answer without blocking.
#pragma once

#include <functional>

class QDialog;

using DialogRunner = std::function<int(QDialog& dialog)>;
DialogRunner SetDialogRunner(DialogRunner runner);
// What runs a dialog while no runner is set: the widget side installs QDialog::exec at start.
void SetDefaultDialogRunner(DialogRunner runner);
// The dialog's result, as QDialog::exec gives it.
int RunDialog(QDialog& dialog);
