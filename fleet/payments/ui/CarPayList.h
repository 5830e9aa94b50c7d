// "보험료 납부관리" (frmCarInSuPayList) and "할부관리" (frmCarHarbuPayList): the payments recorded
// for the cars, one list driven by the kind's terms (CarPayRules.h). A payment is found by its
// period, the car's branch, the method and the car's insurer or lender (the tabs); from a row the
// user opens the car, corrects the payment in its dialog or deletes it. The totals count and sum
// the whole result in one statement. After a dialog saved, the row that was active when it
// opened is made active again.
#pragma once

#include "fleet/payments/CarPayOpen.h"
#include "widgets/screens/ListScreen.h"

class QComboBox;
class QDateEdit;

class CarPayList : public ListScreen {
    Q_OBJECT
public:
    CarPayList(CarPayKind kind, QWidget* parent = nullptr);

    CarPayKind kind() const { return m_kind; }

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<ListSideRead> summaryReads() override;
    void openEditor(bool add, const QString& key) override;
    QString deleteQuestion(const QString& key) const override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;
    void activateFilters() override;

private:
    // "차량확인": the car of the active row in the vehicle record.
    void openCar();
    // The row active when a dialog opened, active again after the refresh it calls.
    std::function<void()> refreshKeepingRow(int row);

    const CarPayKind m_kind;
    QComboBox* m_cbDays = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbPaidCd = nullptr;
    QDateEdit* m_dtp[2] = {};
};

class frmCarInSuPayList : public CarPayList {
    Q_OBJECT
public:
    explicit frmCarInSuPayList(QWidget* parent = nullptr) : CarPayList(CarPayKind::Premium, parent) {}
};

class frmCarHarbuPayList : public CarPayList {
    Q_OBJECT
public:
    explicit frmCarHarbuPayList(QWidget* parent = nullptr) : CarPayList(CarPayKind::Instalment, parent) {}
};
