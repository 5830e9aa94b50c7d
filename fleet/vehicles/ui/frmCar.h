// "차량관리": the fleet, one row per car with its model, status icon, insurance and purchase data;
// the fifteen fleet counts over every car (of the user's branch); class tabs, status, purchase,
// origin, branch and date filters. A car that a contract names is never deleted.
#pragma once

#include "widgets/screens/ListScreen.h"

class QComboBox;
class QDateEdit;

struct CarTotals;

class frmCar : public ListScreen {
    Q_OBJECT
public:
    explicit frmCar(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    void showTotals(const CarTotals& t);
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void showInUse(const QString& key) override;
    void screenButton(int index) override;
    void beforeExport() override;
    void afterExport() override;
    void showEvent(QShowEvent* e) override;

private:
    void swapStatusColumns(bool names);

    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbStatus = nullptr;
    QComboBox* m_cbBuyType = nullptr;
    QComboBox* m_cbCarType = nullptr;
    QComboBox* m_cbAgent = nullptr;
    bool m_inUsePaid = false; // the refused delete's car has payments
};
