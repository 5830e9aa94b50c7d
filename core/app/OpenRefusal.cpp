/*
 * Marks a form as refused through a dynamic property, which reads as false until it is set.
 */
#include "core/app/OpenRefusal.h"

#include <QObject>
#include <QVariant>

namespace {

constexpr const char* kRefused = "OpenRefused";

} // namespace

void RefuseOpen(QObject* form) {
    form->setProperty(kRefused, true);
}

bool OpenRefused(const QObject* form) {
    return form && form->property(kRefused).toBool();
}
