/*
 * Keeps one process-wide opener in a function-local static and forwards each request to it, so a
 * later install replaces the earlier.
 */
#include "fleet/cars/CarRecordOpen.h"

#include <utility>

namespace {

CarRecordOpener& recordOpener() {
    static CarRecordOpener opener;
    return opener;
}

} // namespace

void SetCarRecordOpener(CarRecordOpener opener) {
    recordOpener() = std::move(opener);
}

bool OpenCarRecord(const CarRecordOpening& opening, QWidget* parent) {
    return recordOpener() && recordOpener()(opening, parent);
}
