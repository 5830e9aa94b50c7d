// "대여 계약": the one modeless contract window. Every value it shows lives in its OrderModel; the
// window lays out the controls under their suite names, mirrors the model and writes what the
// user does back into it. One instance at a time, created afresh after a close.
#pragma once

#include "fleet/vehicles/CarPickTarget.h"
#include "fleet/models/TariffPickTarget.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/OrderWriteBack.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

class FreeCarTreePanel;
class LicenceCalendarPanel;
class OrderMomentPanel;
class OrderPaymentsTab;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;

class dlgUpdateOrderStep2 : public QDialog,
                            public OrderPartyTarget,
                            public OrderPartnerTarget,
                            public OrderClaimCarTarget,
                            public OrderCarTarget,
                            public OrderPeriodTarget,
                            public CarPickTarget,
                            public TariffPickTarget {
    Q_OBJECT
public:
    // The open window, created (load step included) on first use.
    static dlgUpdateOrderStep2* instance();
    // The open window or null.
    static dlgUpdateOrderStep2* existing();
    ~dlgUpdateOrderStep2() override;

    // The state that the loader and the save share, held once (OrderSaveVars); the names below are
    // the window's own for its parts.
    OrderSaveVars saveVars;
    // True while the contract is not stored; how the window was opened; the opener's tag.
    bool& pboolAdd = saveVars.pboolAdd;
    int& pStep = saveVars.pStep;
    QString& pFrm = saveVars.pFrm;

    // Values remembered by the loader and the save.
    QString& strOldStatus = saveVars.strOldStatus;
    QString& strOldSDt = saveVars.strOldSDt;
    QString& strOldEDt = saveVars.strOldEDt;
    QString& strOldCarNm = saveVars.strOldCarNm;
    QString& strUseCnt = saveVars.strUseCnt;
    bool& boolPaySave = saveVars.boolPaySave;
    bool& boolNewRenter = saveVars.boolNewRenter;
    // The loaded contract's version and a save whose outcome is not yet known.
    OrderSaveGuard& saveGuard = saveVars.guard;
    int nActivateCnt = 0;

    OrderModel* model() const { return m_model; }

    // Loads a stored contract into the window from the state of a freshly opened one and shows it.
    // False, with the window left as it was, when the contract cannot be read (the user has been
    // told) or another procedure is busy; a failure after the fields were cleared closes the window.
    bool Sp_GetOrder(int& nOrderID);
    // The claimed amount as the total, on the open connection (medium and long term under
    // LongPayType "1").
    void Sp_GetPrintPay(int nOrderID);
    // The payments grid, the paid and the outstanding amounts; nothing while the busy flag is set.
    void Sp_GetOrderPayment(int nOrderID);
    // The payments tab's "등록" (0), "삭제" (1) and "수납,청구" (2) (OrderPaymentsTab).
    void BtnPayFunc_Click(int index);
    void BtnRateApply_Click();
    // The rent of the period priced again for the car or the model (dlgUpdateOrderStep2Car.cpp).
    void SetRentAmtChange(int nCarID, const QString& nCarSub) override;
    qint64 GetPeriodRentAmt(int nCarID, const QString& nCarSub);

    // Changes of the car and of the model priced (dlgUpdateOrderStep2Car.cpp).
    void BtmChangeRentAmt_Click();
    void BtnChangeRentCar_Click();
    void BtnOrderSelectCar_Click();
    void BtnEtcSelect_Click(int index);
    void BtnEtcCancel_Click(int index);
    // The period check, the re-check of the car with its pricing, and the tree of free cars.
    // `left`: the period box just left, whose side a backwards period blames.
    bool CheckPeriodInput(std::optional<OrderKey> left = std::nullopt);
    bool CheckCarFree();
    void FillFreeCarTree();
    // Leaving a period box: the caption, then (with a car, not for an insurance replacement) the
    // period check and the re-check of the car, which prices the period or offers another choice.
    void PeriodLostFocus(std::optional<OrderKey> left = std::nullopt);
    // The car picked in the tree of free cars becomes the contract's car.
    void TreeView_Click();
    // "반영": the odometer (0) or the fuel (1) at dispatch into the car and the stored contract.
    void BtnCarApply_Click(int index);
    // The licence calendar (LicenceCalendarPanel): party 0 renter, 1 driver, 2 second driver.
    void BtnItemSelect_Click(int index);
    void BtnItemCancel_Click(int index);
    void MonthView_DateClick(bool byEnter);
    void btnMonthView_Click(int index);
    void BtnYear_Click(int index);
    // The bad-customer check of party 0 to 2, and the partner drops (dlgUpdateOrderStep2Partners.cpp).
    void BtnBlacklist_Click(int index);
    void BtnCancel_Click(int index);
    // "고객찾기" of party 0 to 2 and the partner buttons 2 to 5: the picker through the opener the
    // program installs. BtnSelect 0 and 1 open the time panel for the dispatch or the return.
    void BtnCarSelect_Click(int index);
    void BtnSelect_Click(int index);
    using PickerOpener = std::function<void(dlgUpdateOrderStep2* window, const QString& mode, const QString& start)>;
    static void setPickerOpener(PickerOpener opener);
    // "문자" of the renter, driver, second driver, helper, insurer's staff, repair shop (0 to 5).
    void BtnSMS_Click(int index);
    // The postcode search for party 0 to 2; the search writes the party whose option is ticked.
    void BtnSerchJuSo_Click(int index);
    // The discount list again for the renter's level.
    void refillDiscounts(const QString& custLevel) { fillDiscountCombo(custLevel); }
    // A renter picked (the customer picker, whichever way it found the customer): the rate of
    // "할인율적용" for the picked customer's level and the period, and the charges after it.
    void renterPicked();

    // A button's or procedure's work by its name ("BtnFunc_0", "BtnCarSelect_1", "BtnAmtRate",
    // "CalcOrderTotal"): Enter on a box whose picker has none moves on instead.
    using Handler = std::function<void(dlgUpdateOrderStep2*)>;
    static void setHandler(const QString& name, Handler handler);
    static bool hasHandler(const QString& name);

    // "저장(F2)": the save chain over the model with this window's variables; true when stored.
    bool SaveOrder();

    // The dispatch and return time panel PlInOutDt (OrderMomentPanel): 0 applies the
    // moment (a dispatch under the dispatch command also saves), 1 removes the recorded moment, 2 puts
    // the present moment, 3 empties the boxes, 4 puts the planned start or end into the boxes.
    void BtnUpdateFunc_Click(int index);
    // "1개월연장": the period moved on by one month; nothing is priced or saved
    // (dlgUpdateOrderStep2Commands.cpp, with the dispatch commands of the button row).
    void BtnContinue_Click();

    // The window's events.
    void Form_Activate();
    void BtnFunc_Click(int index);
    void OptDriverType_Click(int index);
    void Check1_Click();
    // The charges (OrderChargeRules over the model) and the controls they touch.
    void SetOrderTotal();
    void SetOrderPeriod();
    void BtnAmtRate_Click();
    void CbRateApply_Click();
    void CbAddAmt_Click(int index);
    void OptRentType_Click(int index);

    // Write-back from the pickers and the wizard.
    OrderParty chosenParty() const override;
    void setParty(OrderParty party, const PickedParty& picked) override;
    void setInsurer(int corpCd, const QString& name, const QString& staff, const QString& telNo,
                    const QString& faxNo) override;
    void setInsurerStaff(const QString& staff, const QString& telNo, const QString& faxNo) override;
    void setRepairShop(int corpCd, const QString& name, const QString& telNo) override;
    void setHelper(int corpCd, const QString& name, const QString& mobile) override;
    void setDamagedModel(int carSubId, const QString& modelName) override;
    void setClaimedModel(int carSubId, const QString& modelName) override;
    void setCar(const PickedCar& car) override;
    void setPeriodAndCar(const HandedPeriod& period) override;
    RentPeriodText pickPeriod() const override;
    void setPickedCar(const PickedCarRow& car) override;
    void selectPickedCarBranch(const QString& agentCd) override;
    void setDamagedCarModel(const QString& modelName, const QString& carSubId) override;
    void setClaimedCar(const QString& modelName, const QString& carSubId) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    explicit dlgUpdateOrderStep2(QWidget* parent = nullptr);

    // Layout (dlgUpdateOrderStep2Layout.cpp).
    void buildForm();
    // The free-car tree and the car buttons (dlgUpdateOrderStep2Car.cpp).
    void buildCarChange();
    // The time panel's wiring (dlgUpdateOrderStep2InOut.cpp); the dispatch commands
    // (dlgUpdateOrderStep2Commands.cpp).
    void buildInOutPanel();
    void openInOutPanel(int index);
    // Hides the panel; a dispatch panel closed without its moment applied ends the dispatch command.
    void closeInOutPanel(bool applied);
    void applyReturn(const QString& moment);
    void returnMoney(const QString& date, const QString& time);
    void removeMoment(bool dispatch);
    void instantDispatch();
    void dispatchCommand();
    bool carAssigned();
    QWidget* buildHeader();
    QWidget* buildReservation();
    QWidget* buildCharges();
    QWidget* buildParties();
    QWidget* buildPartyRows(OrderParty party, int slot);
    QWidget* buildDispatch();
    QWidget* buildInsurance();
    QWidget* buildPayments();
    QWidget* buildButtons();
    QLineEdit* box(int index);
    QFrame* panel(const QString& name, const QString& tooltip = {});
    QPushButton* button(const QString& name, const QString& caption);

    // Binding and input (dlgUpdateOrderStep2.cpp, dlgUpdateOrderStep2Input.cpp).
    void Form_Load();
    void freshModel();
    void bindModel();
    void showValue(OrderKey key);
    void showItems(OrderKey key);
    void layParties();
    void newContractSetup();
    // Loading (dlgUpdateOrderStep2Load.cpp).
    void rememberFresh();
    void resetToFresh();
    void fillStaffAndBranch();
    void adoptCombo(OrderKey key, QComboBox* combo);
    void fillDiscountCombo(const QString& custLevel = QString());
    void enterKey(QWidget* from, const OrderField& f);
    // A key in a period box: the Enter walk, or true for a key the box does not take.
    bool periodKey(OrderKey key, QKeyEvent* e);
    void recheckPeriodCar(std::optional<OrderKey> left = std::nullopt);
    void buildMonthView();
    void connectPartnerButtons();
    void connectPickerButtons();

    bool runHandler(const QString& name);
    void focusField(OrderKey key, bool selectAll);
    // A box that a check or the save sends the user to: no period box is checked for being left.
    void focusAsked(OrderKey key, bool selectAll);
    void moveFocus(QWidget* target, bool selectAll);
    QWidget* control(const QString& name) const;
    QWidget* frameOf(OrderKey key) const;
    void colourFocus(QWidget* w, bool in);
    void paintLock(OrderKey key, bool enabled);

    OrderModel* m_model;
    QHash<int, QWidget*> m_controls;   // by OrderKey
    QHash<int, QFrame*> m_frames;      // the frame panel of a box, by OrderKey
    QSet<int> m_typing;                // keys whose widget is being written into the model
    QRadioButton* m_optDriver[3] = {};
    QRadioButton* m_optRent[5] = {};
    QFrame* m_partyPanel[2] = {};
    QStackedLayout* m_partyStack = nullptr;
    // The panels that own their controls.
    OrderPaymentsTab* m_payments = nullptr;
    FreeCarTreePanel* m_carTree = nullptr;
    LicenceCalendarPanel* m_calendar = nullptr;
    OrderMomentPanel* m_moments = nullptr;
    // Each control's own state as the window was built, for a load to start from.
    struct FreshState {
        QPointer<QWidget> widget;
        bool hidden, disabled, readOnly, checked;
        QString style, tip, text;
    };
    QList<FreshState> m_fresh;
    bool m_sized = false; // opened at its whole size once
};
