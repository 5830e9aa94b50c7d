/*
 * Marks a widget as refused through a dynamic property, which needs no common base class.
 */
#include "core/OpenRefusal.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kRefused = "OpenRefused";

} // namespace

void RefuseOpen(QWidget* form) {
    form->setProperty(kRefused, true);
}

bool OpenRefused(const QWidget* form) {
    return form && form->property(kRefused).toBool();
}
