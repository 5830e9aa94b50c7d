// "차량 등록" / "차량 수정": one car of the fleet. Basic data and insurance on the left; purchase,
// instalment, registration costs and garage on the upper tabs at the right, the history tabs and
// the remark under them. Its fields and their columns are the field table of CarFields.h; a new
// car with a first registration date gets its periodic inspections in the same save.
#pragma once

#include "widgets/screens/EditDialog.h"
#include "customers/PickTargets.h"
#include "fleet/vehicles/CarPickTarget.h"
#include "fleet/payments/CarPayOpen.h"

#include "core/db/SqlStatement.h"

#include <QHash>
#include <QVariantList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDate;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;
class SpreadGrid;
struct CarField;
struct FieldInput;

class dlgUpdateCar : public EditDialog, public CarDealerPickTarget, public CarModelPickTarget {
    Q_OBJECT
public:
    explicit dlgUpdateCar(bool add, QWidget* parent = nullptr);

    // The key of the screen that opened the dialog; its refresh comes through setRefresh.
    QString pFrm;

    // Loads the car for an edit; false (reported) when it could not be loaded: the dialog is then
    // not shown.
    bool Sp_GetCar(int nCarID);
    // The history tabs' loaders (dlgUpdateCarHistory.cpp), each for the tab of its kind while that
    // tab is in front: inspections, consumable exchanges, accidents (by the plate in the record's
    // box), repairs, and field dispatches with the counter line; then the payment status panels.
    // They run on the caller's open connection, or on one of their own when none is open (the
    // editors call them after closing theirs).
    void Sp_GetRepair1(int nCarID);
    void Sp_GetRepair2(int nCarID);
    void Sp_GetAcceCar(const QString& nCarNo);
    void Sp_GetRepair3(int nCarID);
    void Sp_GetRepair4(int nCarID);
    void Sp_GetHarInFor(int nCarID);

    // The model that the car picker hands back: class and model, names and codes.
    void SetCarModel(const QString& classCd, const QString& className, const QString& carSubId,
                     const QString& modelName) override;

    // The rentals of one car (the rental buttons of the dialog and of the vehicle list), and the
    // partner picker of the dealer button. Installed by the program, so that the fleet folder needs
    // neither the reports nor the customers.
    using RentListOpener = std::function<void(int carId, QWidget* parent)>;
    using PartnerPickerOpener = std::function<void(dlgUpdateCar* dialog, const QString& search)>;
    static void setRentListOpener(RentListOpener opener);
    static void setPartnerPickerOpener(PartnerPickerOpener opener);
    static void OpenRentList(int carId, QWidget* parent);
    // The partner picker for the dealer box, with the search text handed over.
    void OpenPartnerPicker(const QString& search);

    // The dealer button's pick writes CbCarBuyAgent here.
    QWidget* pickWindow() override { return this; }

    // The car's key as the loader or the insert left it; 0 for none.
    int carId() const;

public Q_SLOTS:
    void BtnCarSelect_Click();
    // The code pickers (0 insurer, 1 lender, 2 registration office, 3 location, 4 dealer) and their
    // clear buttons; the equipment boxes.
    void BtnSelect_Click(int index);
    void BtnCancel_Click(int index);
    void ChkEtc_Click(int index);
    // The date panel: a date button opens it for its slot or closes it; a clear button empties the
    // slot's field; a day chosen in the calendar, or the panel's buttons (0 today, 1 cancel).
    void BtnItemSelect_Click(int index);
    void BtnItemCancel_Click(int index);
    void MonthView_DateClick(const QDate& date);
    void btnMonthView_Click(int index);
    // The history tabs: the tab switch, the grid's double-click (the edit of the tab), the button
    // row above the grid (0 new, 1 edit, 2 delete, 3 Excel, 4 the history view), the bulk
    // registration of ten inspections beside the first registration date, and the two payment
    // buttons.
    void TabControl1_Click();
    void fpSpreadRepair_DblClick();
    void BtnRepairFunc_Click(int index);
    void CommandButtonX1_Click();
    void BtnHarPay_Click();
    void BtnInsuPay_Click();

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override;
    void extraButton(int index) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Layout (dlgUpdateCarLayout.cpp).
    void buildFields();
    QWidget* buildBasic();
    QWidget* buildInsurance();
    QWidget* buildUpperTabs();
    QWidget* buildHistory();
    QLineEdit* carBox(int index, const QString& caption);
    // A memo of the field table, two lines high.
    QPlainTextEdit* carMemo(int index, const QString& caption);
    void greyOut(QWidget* box);

    // Input (dlgUpdateCarInput.cpp).
    void wireInput();
    // A day typed whole into the date box `index`: the focus moves on.
    void dateEntered(int index);
    void recomputeCostTotals();
    void recomputePremium();
    bool enterKey(QObject* watched);

    // Pickers and date panel (dlgUpdateCarPickers.cpp).
    void buildPickers();
    void writeDate(const QDate& date);
    QLineEdit* codeBox(int index) const;
    // Enter in a code box or a date box opens its picker or the panel; true when it did.
    bool pickerKey(QObject* watched);

    void Form_Load();
    // History tabs (dlgUpdateCarHistory.cpp).
    void wireHistory();
    void SetSpreadRepair();
    // The payment dialog of the kind for a new payment of the loaded car, the status panels its
    // refresh.
    void openPayment(CarPayKind kind, int id);
    int historyTab() const;
    void historyAction(int tab, int index);
    void openNew(int tab);
    void openEdit(int tab, int key);
    void deleteRow(int tab, int key, int row);
    void openView(int tab);
    void reloadTab(int tab);
    // An inspection or exchange stored from a tab: the list that opened the record reads it again
    // (an inspections-due or exchanges-due list would show the old row until its next search).
    void historyChanged();
    // Reads a tab's rows into the grid with the tab's count line.
    void showHistory(int kind, const SqlStatement& statement);
    void showRecord(const class DbRecordset& row);
    FieldInput inputOf(const CarField& field) const;
    // The values of CarColumns() from the fields; false after the message on the first bad one.
    bool formValues(QVariantList* values);
    QWidget* control(const char* name) const;

    QHash<int, QLineEdit*> m_box;
    QHash<QString, QWidget*> m_controls;      // every control of the field table, by name
    QPlainTextEdit* m_etc = nullptr;          // txtUpdate_6
    QPlainTextEdit* m_remark = nullptr;       // txtUpdate_21
    QPlainTextEdit* m_driverRemark = nullptr; // txtUpdate_51
    QLineEdit* m_car[2] = {};                 // txtUpdateCar_0 class, _1 model
    QLineEdit* m_buyAgent = nullptr;          // CbCarBuyAgent
    QLineEdit* m_moveCnt = nullptr;           // txtMoveCnt
    QComboBox* m_cbStatus = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbChange = nullptr;
    QComboBox* m_cbFuel = nullptr;
    QComboBox* m_cbAdmin = nullptr;
    QComboBox* m_cbInsuAge = nullptr;
    QComboBox* m_cbInsuCnt = nullptr;
    QComboBox* m_cbInsuPayDt = nullptr;
    QComboBox* m_cbHarBuCnt = nullptr;
    QComboBox* m_cbHarbuPayDt = nullptr;
    QComboBox* m_cbDriver = nullptr;
    QCheckBox* m_chkEtc[15] = {};
    QCheckBox* m_chkInsu[5] = {};
    QRadioButton* m_optType[2] = {};
    QPushButton* m_carSelect = nullptr;
    QPushButton* m_harPay = nullptr;
    QPushButton* m_insuPay = nullptr;
    QPushButton* m_rentButton = nullptr;
    QLabel* m_rentStatus = nullptr;
    QLabel* m_regDt[2] = {};
    QLabel* m_repairCnt = nullptr;
    QWidget* m_moveLine = nullptr;   // Panel6, txtMoveCnt, Panel8, PLMoveCar_0 and _1
    QLabel* m_moveCar[2] = {};       // PLMoveCar_0 counted, _1 remaining
    QLabel* m_payPanel[6] = {};      // PlHarPayInFor_0 to _5
    QPushButton* m_bulk = nullptr;   // CommandButtonX1
    QPushButton* m_repairFunc[5] = {};
    QTabWidget* m_tabs = nullptr;
    QTabBar* m_historyTabs = nullptr;
    SpreadGrid* m_repairGrid = nullptr;
    QVariantList m_values; // formed by checkInput, written by write()
    class MonthViewPanel* m_month = nullptr; // PlMonthView
};
