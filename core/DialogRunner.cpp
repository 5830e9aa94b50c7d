#include "core/DialogRunner.h"

#include "core/OpenRefusal.h"

#include <QDialog>

namespace {

DialogRunner& runner() {
    static DialogRunner r = [](QDialog& dialog) { return dialog.exec(); };
    return r;
}

} // namespace

DialogRunner SetDialogRunner(DialogRunner r) {
    DialogRunner previous = runner();
    if (r)
        runner() = std::move(r);
    return previous;
}

int RunDialog(QDialog& dialog) {
    // A dialog that refused while it was built has told the user why; it never shows.
    if (OpenRefused(&dialog))
        return QDialog::Rejected;
    return runner()(dialog);
}
