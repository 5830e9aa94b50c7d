// The fleet's pickers that the contract window opens. rental/ never includes a form of fleet/:
// wiring/FeatureScreens.cpp installs these; until then a click opens nothing.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// "차량선택" over `caller` (a CarPickTarget): `titleTag` "Rent" for a free car over the window's
// period, empty for a model; `nFrm` "SG" for the damaged car's model.
using CarPickerOpener = std::function<void(QWidget* caller, const QString& titleTag, const QString& nFrm)>;
void SetCarPickerOpener(CarPickerOpener opener);
void OpenCarPicker(QWidget* caller, const QString& titleTag, const QString& nFrm);

// The tariff picker over `caller` (a TariffPickTarget), `nType` empty for the rent or "SG1" for the
// claimed car.
using TariffPickerOpener = std::function<void(QWidget* caller, const QString& nType)>;
void SetTariffPickerOpener(TariffPickerOpener opener);
void OpenTariffPicker(QWidget* caller, const QString& nType);
