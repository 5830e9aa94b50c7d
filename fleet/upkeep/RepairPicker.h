// The customer and partner picker for the repair editor ("CarRp3_Fac", "CarRp3_Cust") and the
// repair list's filter ("CarRp3_FacSerch", "CarRp3_CustSerch"): the picker is a form of
// customers/, so the program installs how it opens (wiring/FeatureScreens.cpp); until then nothing
// opens.
#pragma once

#include <QString>
#include <functional>

class PickTarget;
class QWidget;

using RepairPickerOpener =
    std::function<void(const QString& mode, PickTarget* target, const QString& start, QWidget* parent)>;
void SetRepairPickerOpener(RepairPickerOpener opener);
// Opens the picker modally in `mode`, its search box preset with `start` (searched at once when
// not blank); a pick writes into the target.
void OpenRepairPicker(const QString& mode, PickTarget* target, const QString& start, QWidget* parent);
