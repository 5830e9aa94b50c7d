// Runs a modal dialog. Tests replace the runner to work the dialog and answer without blocking.
#pragma once

#include <functional>

class QDialog;

using DialogRunner = std::function<int(QDialog& dialog)>;
DialogRunner SetDialogRunner(DialogRunner runner);
// The dialog's result, as QDialog::exec gives it; Rejected without showing it when the dialog
// refused to open (core/OpenRefusal.h).
int RunDialog(QDialog& dialog);
