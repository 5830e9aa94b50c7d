// What the inspection lists share: the vehicle record of the active row (no right of its own) and
// the inspection dialog for an edit with kind and cycle locked, both with the caller key of the
// list and its refresh handed over; and the periods they open on.
#pragma once

#include "widgets/ListScreen.h"

#include <QDate>
#include <QStringList>
#include <utility>

class QComboBox;
class QDateEdit;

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
    // The filters after the search box of the repair and the field dispatch lists: the branches
    // (CBAgent, " ---  영업소 ---"; a choice searches), the date kinds (CbDays, at `startKind`) and
    // the period of this month (DtpDt_0 ~ DtpDt_1). Call before Form_Load.
    void addPeriodFilters(const QStringList& dayKinds, int startKind);
    QComboBox* branchBox() const { return m_cbAgent; }
    QComboBox* daysBox() const { return m_cbDays; }
    QDateEdit* periodBox(int index) const { return m_dtp[index]; }
    // Without the summary right of `moduleCd` the first `count` summary panels hide.
    void hidePanelsWithoutSumRight(const QString& moduleCd, int count);

private:
    int m_carCol;
    QString m_frm;
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
};
