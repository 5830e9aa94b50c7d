// "차종 등록" / "차종 수정": one car model with its class, origin, tariff kind, the tariffs of its
// five families in two grids laid out by the tariff schemes, the weekday and weekend rates and a
// remark. The tariffs of another model can be copied in; a new model named like a stored one is
// saved only after the user confirms. The second tab lists the model's cars.
#pragma once

#include "widgets/screens/EditDialog.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class SpreadGrid;
class TariffGrid;
struct CarTariffs;

class dlgUpdateCarCode : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCarCode(bool add, QWidget* parent = nullptr);

    // Loads the model for an edit; false (reported) when it could not be loaded: the dialog is then
    // not shown, so that a form never loaded is never saved.
    bool Sp_GetCarCode(int nCarSubID);
    // The two grids' layouts from the current tariff schemes.
    void SetSpreadSendList();
    void SetSpreadSendListINSU();

    TariffGrid* rentGrid() const { return m_rent; }
    TariffGrid* insuGrid() const { return m_insu; }

public Q_SLOTS:
    void BtnCodeAdd_Click();
    // A pick in the copy combo copies that model's tariffs and rates into the grids and boxes.
    void CbCarMoney_Click(int index);
    void SSTab1_Click(int tab);

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    QString objectPhrase() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildInfoPage();
    QWidget* buildCarsPage();
    void wireInput();
    void Form_Load();
    void FillCopyModelCombo();
    void InitModelCarGrid();
    // The cars of the open model with the state of each one's latest contract.
    void ShowModelCars();
    void showTariffs(const CarTariffs& t);
    // The cells and rates as the save writes them; false (after the message) when one is no number.
    bool readTariffs(CarTariffs* out);

    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_box[2] = {};        // txtUpdate_0 number, txtUpdate_1 name
    QPlainTextEdit* m_memo = nullptr; // txtUpdate_2 remark
    QLineEdit* m_rate[2] = {};       // txtRentUpdate_0 weekday, txtRentUpdate_1 weekend
    QButtonGroup* m_origin = nullptr;  // Option1
    QButtonGroup* m_amtType = nullptr; // OptAmtType
    QComboBox* m_cbType = nullptr;
    QComboBox* m_cbCarMoney = nullptr;
    TariffGrid* m_rent = nullptr;
    TariffGrid* m_insu = nullptr;
    SpreadGrid* m_cars = nullptr;
};
