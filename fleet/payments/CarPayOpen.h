// Opening the premium or the instalment payment dialog for a new payment of one car, for the
// screens that pay from a row (the vehicle record, the instalment and the insurance lists).
#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class CarPayKind { Premium, Instalment };

struct CarPayOpening {
    CarPayKind kind = CarPayKind::Premium;
    int carId = 0;
    // The car panel PLCarNm: the car number, two blanks and the model name in brackets.
    QString carCaption;
    // The opener's key ("frmCarInsu", "frmCarHarbu", "dlgUpdateCar").
    QString pFrm;
    // Runs after a saved payment, once it is committed.
    std::function<void()> refresh;
};

// Shows the dialog modally over `parent`; true when a payment was saved.
bool OpenNewCarPayment(const CarPayOpening& opening, QWidget* parent);
