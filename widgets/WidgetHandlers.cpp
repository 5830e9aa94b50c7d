/*
 * Puts a Qt screen behind the core's message box, modal dialogs and form lookup.
 * InstallWidgetHandlers hands over the functions below, after which a message becomes a
 * QMessageBox, a dialog runs through exec() and forms are searched among the top-level windows.
 * Nothing is kept here between calls.
 */
#include "widgets/WidgetHandlers.h"

#include "core/app/DialogRunner.h"
#include "core/app/OpenRefusal.h"
#include "core/app/MsgBox.h"
#include "core/app/OpenForms.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <cstdio>

namespace {

MsgAnswer showWithQt(const MsgRequest& req) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // No widget can exist without a QApplication, so the text goes to stderr and the answer is
    // fixed: No where the buttons offer it, else Ok. An OkCancel request is therefore answered Ok.
    if (!app) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(req.title), qPrintable(req.text));
        return req.buttons == MsgButtons::YesNo || req.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No
                                                                                          : MsgAnswer::Ok;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(req.title);
    // Messages carry outside text (a server's error, a stored name): never read as markup.
    box.setTextFormat(Qt::PlainText);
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
    // Escape counts as the box's escape button: Cancel where there is one, No for Yes/No, and a
    // lone Ok, which falls to the default.
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return MsgAnswer::Ok;
    }
}

// Hidden windows are passed over; of several visible ones with the same name, the first in Qt's
// list is returned, and null if there is none.
QWidget* findTopWindow(const QString& form) {
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (w->objectName() == form && w->isVisible())
            return w;
    }
    return nullptr;
}

int callEach(const QList<QWidget*>& found, const char* member) {
    int called = 0;
    // A refresh may open or close windows: each window found now is called while it lives.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : found)
        windows << w;
    for (const QPointer<QWidget>& w : windows) {
        // A QPointer turns null when its window is destroyed, so a window deleted by an earlier
        // call is skipped. invokeMethod gives false for a window without such an invokable member,
        // which is then not counted: three windows, one lacking it, give 2.
        if (w && QMetaObject::invokeMethod(w, member, Qt::DirectConnection))
            ++called;
    }
    return called;
}

} // namespace

void InstallWidgetHandlers() {
    SetDefaultMsgBoxHandler(showWithQt);
    SetDefaultDialogRunner([](QDialog& dialog) { return dialog.exec(); });
    SetDialogRefusalCheck([](QDialog& dialog) { return OpenRefused(&dialog); });
    SetOpenFormWindows({findTopWindow, callEach});
}
