/*
 * Finds open windows by form name and calls a slot on them by its name. Registered lookups are
 * asked first, and the application's visible top-level windows are the fallback. The search for
 * one window and the search for several have separate lookups, each kept in a function-local
 * static.
 */
#include "core/OpenForms.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

OpenFormLookup& registered() {
    static OpenFormLookup lookup;
    return lookup;
}

OpenFormsLookup& registeredList() {
    static OpenFormsLookup lookup;
    return lookup;
}

} // namespace

void SetOpenFormLookup(OpenFormLookup lookup) {
    registered() = std::move(lookup);
}

QWidget* FindOpenForm(const QString& form) {
    if (form.isEmpty())
        return nullptr;
    if (registered()) {
        if (QWidget* w = registered()(form))
            return w;
    }
    // Modeless dialogs and other windows of their own.
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    // Hidden windows are passed over, since a dialog that was closed but not deleted is still
    // among the top-level widgets.
    for (QWidget* w : tops) {
        if (w->objectName() == form && w->isVisible())
            return w;
    }
    return nullptr;
}

bool CallOpenForm(const QString& form, const char* member) {
    QWidget* w = FindOpenForm(form);
    if (!w)
        return false;
    // The direct connection runs the slot before this call returns.
    return QMetaObject::invokeMethod(w, member, Qt::DirectConnection);
}

void SetOpenFormsLookup(OpenFormsLookup lookup) {
    registeredList() = std::move(lookup);
}

QList<QWidget*> FindOpenForms(const QString& form) {
    QList<QWidget*> out;
    if (form.isEmpty())
        return out;
    if (registeredList())
        out = registeredList()(form);
    // When the list lookup is not set or finds nothing, the single search adds at most one window.
    if (out.isEmpty()) {
        if (QWidget* w = FindOpenForm(form))
            out << w;
    }
    return out;
}

int CallOpenForms(const QString& form, const char* member) {
    int called = 0;
    // A refresh may open or close windows: each window found now is called while it lives.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : FindOpenForms(form))
        windows << w;
    for (const QPointer<QWidget>& w : windows) {
        // A window deleted by an earlier call has become null here and is not counted.
        if (w && QMetaObject::invokeMethod(w, member, Qt::DirectConnection))
            ++called;
    }
    return called;
}
