// The bottom of the contract save's chain (OrderSave.h): the run that every stage takes and hands
// on, the messages and readings the stages share, and the question of a save whose commit answer
// was lost, which both the first stage and the store stage ask.
#pragma once

#include "rental/contract/OrderFields.h"
#include "rental/contract/save/OrderSaveVars.h"
#include "rental/contract/save/OrderWrite.h"

#include <QString>

class OrderModel;

struct OrderSaveRun {
    OrderModel& model;
    OrderSaveVars& vars;
    const OrderSaveHooks& hooks;
    OrderWritePlan& plan; // what a check agreed with the user for the write to carry out

    void focus(OrderKey key) const;
    void select(OrderParty party) const;
    QString state() const; // the item data of the chosen status entry
};

// Two line breaks as the message boxes show them.
inline const QString kBreak2 = QStringLiteral("\r\n\r\n");

namespace SaveStage {

// A refusal in a critical box; false, for the stage to stop on.
bool error(const QString& text, const QString& title);
// A Yes/No question; true for Yes. The input and party checks warn, the status rules ask.
bool warn(const QString& text, const QString& title);
bool ask(const QString& text, const QString& title);
QString trimmed(const OrderModel& m, OrderKey key);

// The boxes of one party as the input and party checks read them.
struct PartyBoxes {
    OrderParty party;
    OrderKey name, regNo, tel, mobile, age, licence, licenceNo, licenceEnd, licenceIssued, aptTestEnd;
};

inline constexpr PartyBoxes kRenter{OrderParty::Renter,         OrderKey::renterName,
                                    OrderKey::renterRegNo,      OrderKey::renterTel,
                                    OrderKey::renterMobile,     OrderKey::renterInsuAge,
                                    OrderKey::renterLicence,    OrderKey::renterLicenceNo,
                                    OrderKey::renterLicenceEnd, OrderKey::renterLicenceIssued,
                                    OrderKey::renterAptTestEnd};
inline constexpr PartyBoxes kDriver{OrderParty::Driver,         OrderKey::driverName,
                                    OrderKey::driverRegNo,      OrderKey::driverTel,
                                    OrderKey::driverMobile,     OrderKey::driverInsuAge,
                                    OrderKey::driverLicence,    OrderKey::driverLicenceNo,
                                    OrderKey::driverLicenceEnd, OrderKey::driverLicenceIssued,
                                    OrderKey::driverAptTestEnd};
inline constexpr PartyBoxes kSecond{
    OrderParty::SecondDriver,      OrderKey::secondName,      OrderKey::secondRegNo,
    OrderKey::secondTel,           OrderKey::secondMobile,    OrderKey::secondInsuAge,
    OrderKey::secondLicence,       OrderKey::secondLicenceNo, OrderKey::secondLicenceEnd,
    OrderKey::secondLicenceIssued, OrderKey::secondAptTestEnd};

} // namespace SaveStage

// Asks the server what became of the save whose commit answer was lost (vars.guard), tells the user
// and shows what the server holds; while the server cannot be asked, the question stays for the
// next save.
void SettleOrderInDoubt(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks);
