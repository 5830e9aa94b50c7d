// "차량 대여요금": the model tariff picker. Lists the car models with their tariffs; a pick prices the
// open contract with the model's tariff (nType empty) or makes it the contract's claimed car first
// ("SG1"). The pick goes straight into the dialog that opened the picker (a TariffPickTarget).
#pragma once

#include "widgets/screens/PickerDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class SpreadGrid;
class TariffPickTarget;

class dlgCarAmtSelect : public PickerDialog {
    Q_OBJECT
public:
    explicit dlgCarAmtSelect(QWidget* caller);

    // "" prices the contract by the picked model; "SG1" picks the claimed car; any other writes nothing.
    QString nType;

    // The list for the chosen tab, origin and search text.
    void ShowModelTariffs();
    // The columns of the chosen tariff family under the installation's schemes.
    void SetTariffCaptions();

    SpreadGrid* grid() const { return m_grid; }

protected:
    // The help line, the class tabs and the list.
    bool firstActivation() override;
    void search() override { reload(); }
    void pick() override;

private:
    void InitTariffGrid();
    void applySchemes();
    void reload();
    TariffPickTarget* target() const;

    QWidget* m_caller = nullptr;
    QTabBar* m_tabs = nullptr;
    QRadioButton* m_optType[3] = {};
    QRadioButton* m_optAmtType[4] = {};
    QLineEdit* m_txtSerch = nullptr;
    SpreadGrid* m_grid = nullptr;
    QLabel* m_panel1 = nullptr;
};
