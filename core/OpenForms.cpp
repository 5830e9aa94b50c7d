#include "core/OpenForms.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace {

OpenFormLookup& registered() {
    static OpenFormLookup lookup;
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
    return QMetaObject::invokeMethod(w, member, Qt::DirectConnection);
}
