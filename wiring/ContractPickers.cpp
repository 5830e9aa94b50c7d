#include "wiring/ContractPickers.h"

#include "core/app/DialogRunner.h"
#include "core/app/WidgetTag.h"
#include "customers/PickTargets.h"
#include "customers/ui/dlgSerchCustom.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "fleet/models/ui/dlgCarAmtSelect.h"
#include "fleet/vehicles/ui/dlgCarSelect.h"
#include "rental/contract/FleetOpeners.h"
#include "rental/contract/WizardReopen.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

namespace {

// The contract window as the picker's target for the party lookup and the partner modes.
class ContractWindowTarget : public ContractPickTarget {
public:
    explicit ContractWindowTarget(dlgUpdateOrderStep2* w) : m_w(w) {}
    QWidget* pickWindow() override { return m_w; }
    int pickParty() const override {
        switch (m_w->chosenParty()) {
        case OrderParty::Driver: return 1;
        case OrderParty::SecondDriver: return 2;
        default: return 0;
        }
    }
    bool pickDriverIsRenter() const override { return m_w->model()->isChecked(OrderKey::sameDriver); }
    void refillDiscounts(const QString& custLevel) override { m_w->refillDiscounts(custLevel); }
    void renterPicked() override { m_w->renterPicked(); }

private:
    dlgUpdateOrderStep2* m_w;
};

} // namespace

void InstallContractPickers() {
    dlgUpdateOrderStep2::setPickerOpener([](dlgUpdateOrderStep2* w, const QString& mode, const QString& start) {
        ContractWindowTarget target(w);
        dlgSerchCustom::Run(mode, &target, start, w);
    });
    // The fleet's car and tariff pickers; the window is their target.
    SetCarPickerOpener([](QWidget* caller, const QString& titleTag, const QString& nFrm) {
        dlgCarSelect picker(caller);
        if (!titleTag.isEmpty())
            SetTag(picker.findChild<QWidget*>(QStringLiteral("PLTitle")), titleTag);
        picker.nFrm = nFrm;
        RunDialog(picker);
    });
    SetTariffPickerOpener([](QWidget* caller, const QString& nType) {
        dlgCarAmtSelect picker(caller);
        picker.nType = nType;
        RunDialog(picker);
    });
    // The wizard hands its choice to the window, so the window reopens it through here.
    SetWizardReopener(&dlgUpdateOrderStep1::Reopen);
    // Enter in a party's name or a partner's box opens its picker.
    for (int i = 0; i < 3; ++i)
        dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnCarSelect_%1").arg(i),
                                        [i](dlgUpdateOrderStep2* w) { w->BtnCarSelect_Click(i); });
    for (int i = 2; i < 6; ++i)
        dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnSelect_%1").arg(i),
                                        [i](dlgUpdateOrderStep2* w) { w->BtnSelect_Click(i); });
}
