// What the "납부" buttons of the instalment and insurance lists hand to the payment dialog: a new
// payment of the active row's car, its panel text, the caller key and the list's refresh after a
// save. The dialog is installed by the program (shell/Screens.cpp); until then the buttons open
// nothing.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct ListPaymentOpening {
    bool premium = false; // the premium dialog; else the instalment dialog
    bool pboolAdd = true;
    QString pHarCd;       // the car's key as text
    QString title;        // PLCarNm: plate, two blanks, the model in brackets
    QString pFrm;         // "frmCarHarbu" or "frmCarInsu"
    std::function<void()> refresh;
};
using ListPaymentOpener = std::function<void(const ListPaymentOpening& opening, QWidget* parent)>;
void SetListPaymentOpener(ListPaymentOpener opener);
// Runs the installed opener; false when none is installed.
bool OpenListPayment(const ListPaymentOpening& opening, QWidget* parent);
