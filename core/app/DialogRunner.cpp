#include "core/app/DialogRunner.h"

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

std::function<bool(QDialog&)>& refusalCheck() {
    static std::function<bool(QDialog&)> check;
    return check;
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

void SetDialogRefusalCheck(std::function<bool(QDialog&)> check) {
    refusalCheck() = std::move(check);
}

int RunDialog(QDialog& dialog) {
    // A dialog that refused while it was built has told the user why; it never shows.
    if (refusalCheck() && refusalCheck()(dialog))
        return 0;
    return runner() ? runner()(dialog) : defaultRunner()(dialog);
}
