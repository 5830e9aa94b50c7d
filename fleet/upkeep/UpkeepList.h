// What the inspection lists share: the vehicle record of the active row (no right of its own) and
// the inspection dialog for an edit with kind and cycle locked, both with the caller key of the
// list and its refresh handed over; and the periods they open on.
#pragma once

#include "widgets/ListScreen.h"

#include <QDate>
#include <utility>

// The first day of the previous month and the last day of the next month.
std::pair<QDate, QDate> UpkeepAroundMonth(const QDate& today);
// The first and the last day of the month.
std::pair<QDate, QDate> UpkeepMonth(const QDate& today);

class UpkeepList : public ListScreen {
    Q_OBJECT
public:
    // `carCol` is the grid column of the car's key, `frm` the caller key the dialogs get.
    UpkeepList(ListScreenSpec spec, int carCol, QString frm, QWidget* parent);

protected:
    // "차량정보": the car of the active row; nothing without rows or on a totals row.
    void openCar();
    void openEditor(bool add, const QString& key) override;
    // The double-click opens the vehicle record (call after Form_Load).
    void doubleClickOpensCar();

private:
    int m_carCol;
    QString m_frm;
};
