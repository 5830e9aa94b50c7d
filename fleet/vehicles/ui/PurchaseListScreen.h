// What the instalment, purchase and insurance lists share: the date kind with its two days, the
// combos of the filter bar, the vehicle button (index 1, F3, double-click) and the pay button
// (index 0, F2) on the active row's car.
#pragma once

#include "widgets/screens/ListScreen.h"

#include <QDate>

class QComboBox;
class QDateEdit;

class PurchaseListScreen : public ListScreen {
    Q_OBJECT
public:
    explicit PurchaseListScreen(ListScreenSpec spec, QWidget* parent = nullptr);

protected:
    // A combo of fixed items placed on the filter bar.
    QComboBox* addCombo(const char* name, const QStringList& items);
    // CbDays with its items, and DtpDt_0 and DtpDt_1 on this month's first and last day.
    void addDays(const QStringList& items);
    int days() const;
    QDate fromDate() const;
    QDate toDate() const;
    // The item data of a combo's chosen item after the first; invalid for the first.
    static QVariant chosen(const QComboBox* combo);

    // The vehicle record of the active row's car, refreshed into this list after its save.
    void openCar(const QString& pFrm, int keyCol);
    // A new payment of the active row's car (nothing on an empty grid).
    void openPayment(bool premium, const QString& pFrm, int keyCol, int plateCol, int modelCol);

    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
};
