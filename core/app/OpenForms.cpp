/*
 * Finds open windows by form name and calls a slot on them through functions installed from
 * outside. A search asks the main window's lookup first and then findTop. Any of these functions
 * may be unset, and each is tested before use because calling an empty std::function throws.
 */
#include "core/app/OpenForms.h"

namespace {

OpenFormLookup& registered() {
    static OpenFormLookup lookup;
    return lookup;
}

OpenFormsLookup& registeredList() {
    static OpenFormsLookup lookup;
    return lookup;
}

OpenFormWindows& windows() {
    static OpenFormWindows w;
    return w;
}

} // namespace

void SetOpenFormLookup(OpenFormLookup lookup) {
    registered() = std::move(lookup);
}

void SetOpenFormWindows(OpenFormWindows w) {
    windows() = std::move(w);
}

QWidget* FindOpenForm(const QString& form) {
    if (form.isEmpty())
        return nullptr;
    if (registered()) {
        if (QWidget* w = registered()(form))
            return w;
    }
    // Modeless dialogs and other windows of their own.
    return windows().findTop ? windows().findTop(form) : nullptr;
}

bool CallOpenForm(const QString& form, const char* member) {
    QWidget* w = FindOpenForm(form);
    if (!w || !windows().callEach)
        return false;
    // callEach answers how many windows took the call, so a window without the slot gives 0 and
    // thus false.
    return windows().callEach({w}, member) > 0;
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
    // The single search is only a fallback: once the list lookup returns a window, findTop is not
    // asked.
    if (out.isEmpty()) {
        if (QWidget* w = FindOpenForm(form))
            out << w;
    }
    return out;
}

int CallOpenForms(const QString& form, const char* member) {
    const QList<QWidget*> found = FindOpenForms(form);
    if (found.isEmpty() || !windows().callEach)
        return 0;
    return windows().callEach(found, member);
}
