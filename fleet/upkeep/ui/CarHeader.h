// The car above the repair and the field dispatch editors: six read-only panels PLRent_0 to
// PLRent_5 (car number, model, model year, chassis number, colour, branch) in three rows of two,
// the car's key in the Tag of PLRent_0. An opener of a new record fills it; the loaders fill it
// from the stored row (fleet/upkeep/CarHeaderStore.h).
#pragma once

#include "fleet/upkeep/CarHeaderStore.h"

#include <QWidget>

class QLabel;

class CarHeader : public QWidget {
    Q_OBJECT
public:
    explicit CarHeader(QWidget* parent);

    void fill(const CarHeaderInfo& car);
    // The Tag of PLRent_0; 0 when it holds no car.
    int carId() const;
    QLabel* panel(int index) const { return m_panel[index]; }

private:
    QLabel* m_panel[6] = {};
};
