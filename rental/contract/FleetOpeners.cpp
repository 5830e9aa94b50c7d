/*
 * Keeps one installable callback for each picker and forwards open requests to it, doing nothing
 * while none is set.
 */
#include "rental/contract/FleetOpeners.h"

namespace {

// A function-local static is built on first use, so a setter that runs during static
// initialisation still finds a constructed opener.
CarPickerOpener& carPicker() {
    static CarPickerOpener opener;
    return opener;
}

TariffPickerOpener& tariffPicker() {
    static TariffPickerOpener opener;
    return opener;
}

} // namespace

void SetCarPickerOpener(CarPickerOpener opener) {
    carPicker() = std::move(opener);
}

void OpenCarPicker(QWidget* caller, const QString& titleTag, const QString& nFrm) {
    if (carPicker())
        carPicker()(caller, titleTag, nFrm);
}

void SetTariffPickerOpener(TariffPickerOpener opener) {
    tariffPicker() = std::move(opener);
}

void OpenTariffPicker(QWidget* caller, const QString& nType) {
    if (tariffPicker())
        tariffPicker()(caller, nType);
}
