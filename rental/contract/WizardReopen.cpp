/*
 * Keeps one opener for the whole program and calls it only when one has been set.
 */
#include "rental/contract/WizardReopen.h"

namespace {

// Built on first use, so it can be set at any point of start-up.
WizardReopener& reopener() {
    static WizardReopener opener;
    return opener;
}

} // namespace

void SetWizardReopener(WizardReopener opener) {
    reopener() = std::move(opener);
}

void ReopenWizard(const WizardPeriod& period) {
    if (reopener())
        reopener()(period);
}
