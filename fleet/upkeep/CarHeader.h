// The car above the repair and the field dispatch editors: six read-only panels PLRent_0 to
// PLRent_5 (car number, model, model year, chassis number, colour, branch) in three rows of two,
// the car's key in the Tag of PLRent_0. An opener of a new record fills it; the loaders fill it
// from the stored row.
#pragma once

#include "core/WriteResult.h"

#include <QString>
#include <QWidget>

class QLabel;

struct CarHeaderInfo {
    int carId = 0;
    QString carNo, model, year, chassis, color, branch;
};

// The header of one car on the open connection; Gone when the car is not there. The branch is
// empty for a car of the head office, as the editors show it.
WriteResult ReadCarHeader(int carId, CarHeaderInfo* out);
// The header's columns over "Car AS B LEFT JOIN CarCode AS C" (ending in ", "), and the header of
// gRs's current row read with them.
QString CarHeaderColumns();
CarHeaderInfo CarHeaderOfRow();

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
