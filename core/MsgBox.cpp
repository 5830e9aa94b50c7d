/*
 * Shows messages through one replaceable handler. MsgBox packs its arguments into a request and
 * passes it to the function held by handler(), which starts out as the Qt dialog. SetMsgBoxHandler
 * swaps that function and returns the previous one, so that a caller can put it back.
 */
#include "core/MsgBox.h"

#include "core/Session.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace {

MsgAnswer showWithQt(const MsgRequest& req) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication no widget may be created, so the text goes to stderr and the answer
    // comes at once: No for YesNo and YesNoCancel, Ok for the others, OkCancel included.
    if (!app) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(req.title), qPrintable(req.text));
        return req.buttons == MsgButtons::YesNo || req.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No
                                                                                          : MsgAnswer::Ok;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(req.title);
    box.setText(req.text);
    switch (req.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (req.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec runs its own event loop, so timers and other events are still handled while the box
    // waits.
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return MsgAnswer::Ok;
    }
}

MsgHandler& handler() {
    static MsgHandler h = showWithQt;
    return h;
}

} // namespace

MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) {
    MsgRequest req{text, title.isEmpty() ? gProductTitle : title, icon, buttons};
    return handler()(req);
}

MsgHandler SetMsgBoxHandler(MsgHandler h) {
    MsgHandler previous = handler();
    // An empty function brings back the Qt dialog, because calling an empty std::function would
    // throw.
    handler() = h ? std::move(h) : MsgHandler(showWithQt);
    return previous;
}
