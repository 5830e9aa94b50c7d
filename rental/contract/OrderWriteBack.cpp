/*
 * Puts what a picker or the new-rental wizard hands over into the contract's OrderModel: the shown
 * words as a field's text, the record codes as its tag. The party, partner and car writes replace
 * their whole group of fields, so nothing of an earlier choice stays beside the new one.
 * WritePeriodAndCar treats parts of its input as optional and goes on to WriteCar only when a car
 * or model was chosen. It raises gBusy while the period is written, since the model's own change
 * rules react to single fields.
 */
#include "rental/contract/OrderWriteBack.h"

#include "core/settings/Session.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/OrderModel.h"
#include "rental/tariff/RentTypeByLength.h"

#include <QScopedValueRollback>

namespace {

using K = OrderKey;

// A code of 0 or less means no record and becomes an empty tag, not "0": a reservation by model
// with carId 0 leaves its tag empty, while 12 gives "12".
QString code(int c) {
    return c > 0 ? QString::number(c) : QString();
}

// The party's boxes in the order of the picked fields.
struct PartyBoxes {
    // boxesOf fills these by position and they all have one type, so a swapped pair still compiles
    // and sends, say, the phone number into the mobile box. Keep this order and the three lists in
    // step.
    OrderKey regNo, tel, mobile, age, licenceNo, licenceEnd, licenceIssued, aptTestEnd, zip, address1, address2;
};

PartyBoxes boxesOf(OrderParty party) {
    switch (party) {
    case OrderParty::Driver:
        return {K::driverRegNo,      K::driverTel,           K::driverMobile,     K::driverInsuAge,
                K::driverLicenceNo,  K::driverLicenceEnd,    K::driverLicenceIssued, K::driverAptTestEnd,
                K::driverZip,        K::driverAddress,       K::driverAddress2};
    case OrderParty::SecondDriver:
        return {K::secondRegNo,      K::secondTel,           K::secondMobile,     K::secondInsuAge,
                K::secondLicenceNo,  K::secondLicenceEnd,    K::secondLicenceIssued, K::secondAptTestEnd,
                K::secondZip,        K::secondAddress,       K::secondAddress2};
    // The renter's boxes also serve every value other than the two drivers. Name and licence type
    // are not in the list; WriteParty gets them from PartyNameKey and PartyLicenceKey.
    default:
        return {K::renterRegNo,      K::renterTel,           K::renterMobile,     K::renterInsuAge,
                K::renterLicenceNo,  K::renterLicenceEnd,    K::renterLicenceIssued, K::renterAptTestEnd,
                K::renterZip,        K::renterAddress,       K::renterAddress2};
    }
}

} // namespace

// Empty values are written too, so a customer without a mobile number clears the one left by the
// customer picked before.
void WriteParty(OrderModel& model, OrderParty party, const PickedParty& p) {
    const OrderKey name = PartyNameKey(party);
    model.setText(name, p.name);
    model.setTag(name, code(p.custCd)); // after the name: a blank name would clear the code again
    const PartyBoxes b = boxesOf(party);
    model.setText(b.regNo, p.regNo);
    model.setText(b.tel, p.telNo);
    model.setText(b.mobile, p.mobile);
    model.setText(b.age, p.insuAge);
    model.setText(b.licenceNo, p.licenceNo);
    model.setText(b.licenceEnd, p.licenceEnd);
    model.setText(b.licenceIssued, p.licenceIssued);
    model.setText(b.aptTestEnd, p.aptTestEnd);
    model.setText(b.zip, p.zip);
    model.setText(b.address1, p.address1);
    model.setText(b.address2, p.address2);
    // The licence type is chosen by its number in the list, not written as text; a PickedParty
    // left at its defaults chooses 1.
    model.choose(PartyLicenceKey(party), p.licenceType);
}

void WriteInsurer(OrderModel& model, int corpCd, const QString& name, const QString& staff, const QString& telNo,
                  const QString& faxNo) {
    model.setTag(K::insurer, code(corpCd));
    model.setText(K::insurer, name.trimmed());
    WriteInsurerStaff(model, staff, telNo, faxNo);
}

// Called alone it changes only the contact person and keeps the insurer's name and code;
// WriteInsurer ends with it, so both ways fill the same three boxes.
void WriteInsurerStaff(OrderModel& model, const QString& staff, const QString& telNo, const QString& faxNo) {
    model.setText(K::insurerStaff, staff.trimmed());
    model.setText(K::insurerStaffTel, telNo.trimmed());
    model.setText(K::insurerStaffFax, faxNo.trimmed());
}

void WriteRepairShop(OrderModel& model, int corpCd, const QString& name, const QString& telNo) {
    model.setTag(K::repairShop, code(corpCd));
    model.setText(K::repairShop, name.trimmed());
    model.setText(K::repairShopTel, telNo.trimmed());
}

void WriteHelper(OrderModel& model, int corpCd, const QString& name, const QString& mobile) {
    model.setTag(K::helper, code(corpCd));
    model.setText(K::helper, name.trimmed());
    model.setText(K::helperTel, mobile.trimmed());
}

void WriteDamagedModel(OrderModel& model, int carSubId, const QString& modelName) {
    model.setTag(K::victimModel, code(carSubId));
    model.setText(K::victimModel, modelName);
}

void WriteClaimedModel(OrderModel& model, int carSubId, const QString& modelName) {
    model.setTag(K::claimModel, code(carSubId));
    model.setText(K::claimModel, modelName);
}

void WriteCar(OrderModel& model, const PickedCar& car) {
    model.setText(K::carClass, car.className);
    model.setText(K::carNo, car.carNo);
    model.setTag(K::carNo, code(car.carSubId));
    model.setText(K::model, car.modelName);
    model.setTag(K::model, code(car.carId));
    model.setText(K::fuelGear, car.fuelGear);
    model.setTag(K::fuelGear, car.fuelName);
    model.setText(K::specialTerms, car.specialTerms);
}

// The order matters: the period comes first, then its length and rent type, then the status, which
// may replace the rent type, and last the car with its rent.
void WritePeriodAndCar(OrderModel& model, const HandedPeriod& p) {
    if (!p.registered.isEmpty())
        model.setText(K::registered, p.registered);
    {
        // The period's own change rules stay quiet while it is written whole.
        QScopedValueRollback<bool> busy(gBusy, true);
        model.setText(K::startDate, p.startDate);
        model.setText(K::startHour, p.startHour);
        model.setText(K::startMin, p.startMin);
        model.setText(K::endDate, p.endDate);
        model.setText(K::endHour, p.endHour);
        model.setText(K::endMin, p.endMin);
    }
    // Written after gBusy has its earlier value back, when all six period boxes already belong
    // together.
    model.setText(K::period, p.periodText);
    // 0 counts as a rent type here; only a negative value leaves the field as it is.
    if (p.rentType >= 0)
        model.setText(K::rentType, QString::number(p.rentType));
    // The whole status list is replaced by this single entry, so no other state can be chosen from
    // it. With Keep neither branch runs and the list stays.
    if (p.status == HandedPeriod::Status::Reserved)
        model.setItems(K::status, {ComboItem{QStringLiteral("예약접수"), 0}}, 0);
    if (p.status == HandedPeriod::Status::Temporary) {
        model.setItems(K::status, {ComboItem{QStringLiteral("임시"), 9}}, 0);
        // Comes after the rent type by length and overrides it: a temporary contract keeps
        // RentTemporary whatever its period gives.
        model.setText(K::rentType, QString::number(RentTemporary));
    }
    // Without a car the contract's car, branch, odometer, fuel and rent fields keep what they
    // hold.
    if (!p.withCar)
        return;
    WriteCar(model, p.car);
    if (!p.branches.isEmpty())
        model.setItems(K::branch, p.branches, p.branchAt);
    model.setText(K::startMile, p.startMile);
    model.setText(K::startFuel, p.startFuel);
    // The tag keeps the plain number, such as "50000", and the text the formatted amount, so the
    // value need not be read back from its display form.
    const QString rentTag = QString::number(p.standardRent);
    const QString rentText = FormatChargeAmt(p.standardRent);
    model.setTag(K::standardRent, rentTag);
    model.setText(K::standardRent, rentText);
    for (OrderKey k : {K::rent, K::total}) {
        // Rent and total start out equal. Without rentIntoFields both become "0" in text and tag,
        // while the standard rent above still shows the price.
        model.setText(k, p.rentIntoFields ? rentText : QStringLiteral("0"));
        model.setTag(k, p.rentIntoFields ? rentTag : QStringLiteral("0"));
    }
}
