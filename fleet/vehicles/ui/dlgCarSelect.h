// "차량선택": picks a car model for the vehicle record (model mode) or the contract window's damaged
// car ("SG"), or a car free over the contract window's period (car mode, the title panel's tag set).
// The pick goes straight into the dialog that opened the picker.
#pragma once

#include "widgets/screens/PickerDialog.h"

class CarPickTarget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QTreeWidget;

class dlgCarSelect : public PickerDialog {
    Q_OBJECT
public:
    // `caller` receives the pick: a CarModelPickTarget (the vehicle record) or a CarPickTarget.
    explicit dlgCarSelect(QWidget* caller);

    // Model mode only: empty for the vehicle record, "SG" for the damaged car's model.
    QString nFrm;
    // The mode is the title panel's tag: empty or blank for models, anything else for cars.
    bool carMode() const;

    // The list fill for the current mode and filters.
    void FillCarTree();

protected:
    // Class tabs, branch list and the first fill.
    bool firstActivation() override;
    void search() override { refill(); }
    void pick() override;

private:
    void refill();
    void pickModel(int carSubId, const QString& name);
    void pickCar(int carId);
    CarPickTarget* target() const;

    QWidget* m_caller = nullptr;
    QLabel* m_title = nullptr;
    QRadioButton* m_opt[3] = {};
    QTabBar* m_tabs = nullptr;
    QLabel* m_agentLabel = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QCheckBox* m_chkFullCar = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_count = nullptr;
};
