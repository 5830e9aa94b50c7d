// The contract's field table: every value of the contract window by a meaningful name, with the
// control that shows it (its object name keeps the suite's control-array name, so that the window's
// "txtUpdate(8)" is found as txtUpdate_8), the RentOrder or Customer column it is saved to, its party,
// byte limit, live format, key filter and the Enter target. The model, the window, the save and the
// tests all read this one table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Every value the contract holds. Names, not indexes: the index map is in the table only.
enum class OrderKey {
    // txtUpdate boxes
    deliveryPlace, returnPlace, discountRate, rent, renterName, renterInsuAge, renterTel, renterMobile,
    overtimeCharge, remark, returnMile, helper, victimCarNo, insurer, claimNo, insurerStaff, repairShop,
    insurerStaffTel, victimModel, claimModel, claimDate, faultRatio, guaranteeTime, renterRegNo,
    renterLicenceNo, renterLicenceEnd, renterLicenceIssued, renterZip, renterAddress, renterAddress2,
    insurerStaffFax, guaranteeDate, driverName, driverRegNo, driverTel, driverMobile, driverInsuAge,
    driverLicenceNo, driverZip, driverAddress, driverAddress2, driverLicenceEnd, driverLicenceIssued,
    driverAptTestEnd, renterAptTestEnd, secondName, secondRegNo, secondTel, secondMobile, secondInsuAge,
    secondLicenceNo, secondZip, secondAddress, secondAddress2, secondLicenceEnd, secondLicenceIssued,
    secondAptTestEnd, discountAmount, total, startMile, startFuel, returnFuel, carRemark, helperTel,
    repairShopTel, userText1, userText2,
    // caption panels PlOrder
    registered, carClass, carNo, model, branchPanel, fuelGear, specialTerms, period, standardRent,
    dispatchTime, dispatcherFrame, returnTime, returnerFrame, overTime, totalPanel, washFrame, paid,
    outstanding, carCondition,
    // labels whose caption or tag carries data
    overtimeKind, guaranteeStaffLoaded, orderKey, useCaption1, useCaption2,
    // header
    orderNo, statusName, rentType,
    // combos and check boxes
    status, branch, dispatcher, returner, guaranteeStaff, discountChoice, renterLicence, driverLicence,
    secondLicence, sameDriver, washed, samePlace, chargeDefault,
    // period
    startDate, startHour, startMin, endDate, endHour, endMin,
    // extra-charge slots
    extraKind0, extraKind1, extraKind2, extraKind3, extraKind4, extraKind5, extraKind6, extraKind7,
    extraAmount0, extraAmount1, extraAmount2, extraAmount3, extraAmount4, extraAmount5, extraAmount6,
    extraAmount7,
    // dispatch marks of the button row
    instantDispatchMark, dispatchMark,
    count_
};

constexpr int kOrderKeyCount = int(OrderKey::count_);

enum class OrderParty { Contract, Renter, Driver, SecondDriver, Insurance };

// The kind of control: how the model holds the value (text and tag; position of a list; 1/0).
enum class OrderControl { Box, Memo, Panel, Label, Combo, Check, Options };

// The live format the change rule applies.
enum class OrderFormat {
    None,
    Amount,        // "#,##0", then 15 bytes
    Phone,         // telephone groups, then 15 bytes
    RegNo,         // registration-number groups, 14 bytes, the party's insurance age
    Date,          // "YYYY-MM-DD", the date check, the jump to the next box
    GuaranteeDate, // "YYYY-MM-DD" without a check; eight digits move on to the time
    Time,          // "hh:mm"
    PartyName,     // erasing the name empties the party
};

// How the saved value is formed from what the control holds.
enum class OrderForm {
    None,        // not written by the contract row
    Text,        // trimmed text, Null when blank
    Hour,        // the first two characters of the trimmed text, Null when blank
    Number,      // separators dropped, "0" stays 0, Null when blank
    Code,        // the tag (or a combo's item data) as an integer, Null when blank or none chosen
    CodeText,    // the combo's item data as text ("0" when none chosen)
    ListPosText, // the chosen position as text, "-1" when none
    Flag,        // "1" ticked, else "0"
    ChoiceName,  // the shown text of the chosen entry, Null on the first entry or none
};

struct OrderField {
    OrderKey key;
    const char* name;      // the meaningful name, as code and messages speak of it
    const char* control;   // object name of the control
    OrderControl kind;
    OrderParty party;
    const char* column;    // RentOrder column of the text (or the list's value); null for none
    OrderForm form;
    bool updateOnly;       // written by the update only
    const char* tagColumn; // RentOrder column of the tag (a code), null for none
    const char* custColumn; // Customer column of the party, null for none
    int bytes;             // byte limit (Korean code page); 0 for none
    OrderFormat format;
    bool digits;           // the digits-only key filter
    // Enter: "txtUpdate_N ..." the first of these that can take the focus; "!Button_N>txtUpdate_M" the
    // button's handler, or while it has none the box after '>'; "\n" a new line inside the box.
    const char* enter;
    const char16_t* caption;
};

const QList<OrderField>& OrderFields();
const OrderField& Field(OrderKey key);
// The box txtUpdate_<index>; null for 60 and indexes outside 0 to 67.
const OrderField* BoxField(int index);
const OrderField* FieldByControl(QStringView control);
const OrderField* FieldByName(QStringView name);
// The txtUpdate index of a box field, -1 for other controls.
int BoxIndex(OrderKey key);
inline OrderKey BoxKey(int index) { return BoxField(index)->key; }
QString ControlName(OrderKey key);

// The boxes of one party, in the order that erasing the party's name empties them.
QList<OrderKey> PartyClearOrder(OrderParty party);
// The party's name box (tag: customer code), licence list, insurance-age box.
OrderKey PartyNameKey(OrderParty party);
OrderKey PartyLicenceKey(OrderParty party);
OrderKey PartyAgeKey(OrderParty party);
// The renter-to-driver copy: pairs of (driver, renter) boxes in the copy order.
QList<QPair<OrderKey, OrderKey>> RenterToDriverCopy();
// The date box the focus goes to once a date is complete.
OrderKey NextAfterDate(OrderKey dateBox);

// The fixed lists of the window.
struct StatusEntry {
    const char16_t* text;
    int code;
};
const QList<StatusEntry>& StatusEntries();
const QStringList& LicenceEntries();
// Slot 0 to 7 without the settings' items of slot 6 (the load adds them).
QStringList ExtraChargeEntries(int slot);
// "     X" followed by the eleven names of the settings.
QStringList ExtraChargeEntriesWithSettings();
const QStringList& ExtraChargeCaptions();
const QStringList& RentTypeCaptions();
OrderKey ExtraKindKey(int slot);
OrderKey ExtraAmountKey(int slot);
