/*
 * Keeps tables of callbacks by name, so that one screen can open another or run an operation
 * without linking to it. Each table is created on its first use, so registering works even during
 * static initialisation. Registering a name again replaces its entry, and looking up an unknown
 * name reports failure through null or false.
 */
#include "core/app/FormRegistry.h"

#include <QHash>

namespace {

QHash<QString, FormFactory>& forms() {
    static QHash<QString, FormFactory> f;
    return f;
}

QHash<QString, CommandService>& services() {
    static QHash<QString, CommandService> s;
    return s;
}

QHash<QString, RecordOpener>& recordOpeners() {
    static QHash<QString, RecordOpener> r;
    return r;
}

FormShower& shower() {
    static FormShower s;
    return s;
}

} // namespace

void RegisterForm(const QString& form, FormFactory factory) {
    if (factory)
        forms().insert(form, std::move(factory));
    else
        forms().remove(form);
}

void RegisterService(const QString& name, CommandService service) {
    if (service)
        services().insert(name, std::move(service));
    else
        services().remove(name);
}

// The factory is called in place inside the table, so it must not register or remove forms while
// it runs.
QWidget* CreateForm(const QString& form, QWidget* parent) {
    const auto it = forms().constFind(form);
    return it == forms().cend() ? nullptr : (*it)(parent);
}

bool RunService(const QString& name) {
    const auto it = services().constFind(name);
    if (it == services().cend())
        return false;
    (*it)();
    return true;
}

void RegisterRecordOpener(const QString& form, RecordOpener opener) {
    if (opener)
        recordOpeners().insert(form, std::move(opener));
    else
        recordOpeners().remove(form);
}

bool OpenRecord(const QString& form, int key, QWidget* caller, std::function<void()> refresh) {
    const auto it = recordOpeners().constFind(form);
    // False means either no opener for this form or an opener that declined; refresh is handed
    // over only when one is found.
    return it != recordOpeners().cend() && (*it)(key, caller, std::move(refresh));
}

void SetFormShower(FormShower s) {
    shower() = std::move(s);
}

bool ShowFormWindow(const QString& form, const QString& caption) {
    if (!shower())
        return false;
    shower()(form, caption);
    // True says the shower was called, not what it did.
    return true;
}
