// The new-rental wizard asked again by the open contract window for another car or period. The
// wizard's confirm writes into the window, so the window reaches the wizard only through this
// opener, which wiring/ContractPickers.cpp installs; until then the request opens nothing.
#pragma once

#include <QString>
#include <functional>

// The period the wizard opens with, as its boxes show it.
struct WizardPeriod {
    QString startDate, startHour, startMin;
    QString endDate, endHour, endMin;
};

using WizardReopener = std::function<void(const WizardPeriod& period)>;
void SetWizardReopener(WizardReopener opener);
void ReopenWizard(const WizardPeriod& period);
