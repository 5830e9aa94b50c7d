#include "core/DialogRunner.h"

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
    return runner()(dialog);
}
