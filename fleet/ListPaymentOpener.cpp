/*
 * Keeps the opener in a function-local static, created on first use; the test before the call
 * matters because an empty std::function throws.
 */
#include "fleet/ListPaymentOpener.h"

namespace {
ListPaymentOpener& opener() {
    static ListPaymentOpener o;
    return o;
}
} // namespace

void SetListPaymentOpener(ListPaymentOpener o) {
    opener() = std::move(o);
}

bool OpenListPayment(const ListPaymentOpening& opening, QWidget* parent) {
    if (!opener())
        return false;
    opener()(opening, parent);
    return true;
}
