/*
 * Routes each message to the handler set by SetMsgBoxHandler, or to the default one while none is
 * set. The default always holds something callable, so MsgBox gets an answer in either case.
 */
#include "core/app/MsgBox.h"

#include "core/settings/Session.h"

#include <cstdio>

namespace {

// Without a screen: the text goes to the error output and the answer is the cautious one.
MsgAnswer writeToStderr(const MsgRequest& req) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(req.title), qPrintable(req.text));
    return req.buttons == MsgButtons::YesNo || req.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No
                                                                                      : MsgAnswer::Ok;
}

MsgHandler& defaultHandler() {
    static MsgHandler h = writeToStderr;
    return h;
}

// Empty means that the default answers.
MsgHandler& handler() {
    static MsgHandler h;
    return h;
}

} // namespace

MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) {
    MsgRequest req{text, title.isEmpty() ? gProductTitle : title, icon, buttons};
    return handler() ? handler()(req) : defaultHandler()(req);
}

MsgHandler SetMsgBoxHandler(MsgHandler h) {
    // With no handler set, the caller gets a copy of the default, so the returned handler is
    // callable and can be put back later.
    MsgHandler previous = handler() ? handler() : defaultHandler();
    handler() = std::move(h);
    return previous;
}

void SetDefaultMsgBoxHandler(MsgHandler h) {
    defaultHandler() = h ? std::move(h) : MsgHandler(writeToStderr);
}
