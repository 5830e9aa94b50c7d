/*
 * Keeps the installed opener in a function-local static, empty until one is set, and passes each
 * picker request to it.
 */
#include "fleet/upkeep/RepairPicker.h"

namespace {

RepairPickerOpener& opener() {
    static RepairPickerOpener o;
    return o;
}

} // namespace

void SetRepairPickerOpener(RepairPickerOpener o) {
    opener() = std::move(o);
}

void OpenRepairPicker(const QString& mode, PickTarget* target, const QString& start, QWidget* parent) {
    if (opener())
        opener()(mode, target, start, parent);
}
