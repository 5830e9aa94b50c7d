#include "core/DialogRunner.h"

namespace {

// Without the widget side nothing can show a dialog: it counts as cancelled.
int notShown(QDialog&) {
    return 0;
}

DialogRunner& defaultRunner() {
    static DialogRunner r = notShown;
    return r;
}

DialogRunner& runner() {
    static DialogRunner r;
    return r;
}

} // namespace

DialogRunner SetDialogRunner(DialogRunner r) {
    DialogRunner previous = runner() ? runner() : defaultRunner();
    if (r)
        runner() = std::move(r);
    return previous;
}

void SetDefaultDialogRunner(DialogRunner r) {
    defaultRunner() = r ? std::move(r) : DialogRunner(notShown);
}

int RunDialog(QDialog& dialog) {
    return runner() ? runner()(dialog) : defaultRunner()(dialog);
}
