// What other windows hand to the contract: each a small interface that the contract window
// implements, so that a picker writes a typed value instead of setting another window's controls.
#pragma once

#include "core/text/ComboItem.h"
#include "rental/contract/OrderFields.h"

#include <QList>

#include <QString>

class OrderModel;

// A customer picked for one of the parties.
struct PickedParty {
    int custCd = 0;
    QString name, regNo, telNo, mobile, insuAge, licenceNo, licenceEnd, licenceIssued, aptTestEnd, zip, address1,
        address2;
    int licenceType = 1; // 0 "1종대형", 1 "1종보통", 2 "2종보통"
};

class OrderPartyTarget {
public:
    virtual ~OrderPartyTarget() = default;
    // The party whose option is ticked: where a lookup without a party of its own writes.
    virtual OrderParty chosenParty() const = 0;
    virtual void setParty(OrderParty party, const PickedParty& picked) = 0;
};

// The partners of an insurance replacement, picked in the partner picker.
class OrderPartnerTarget {
public:
    virtual ~OrderPartnerTarget() = default;
    virtual void setInsurer(int corpCd, const QString& name, const QString& staff, const QString& telNo,
                            const QString& faxNo) = 0;
    virtual void setInsurerStaff(const QString& staff, const QString& telNo, const QString& faxNo) = 0;
    virtual void setRepairShop(int corpCd, const QString& name, const QString& telNo) = 0;
    virtual void setHelper(int corpCd, const QString& name, const QString& mobile) = 0;
};

// The damaged car's model and the model whose tariff is claimed.
class OrderClaimCarTarget {
public:
    virtual ~OrderClaimCarTarget() = default;
    virtual void setDamagedModel(int carSubId, const QString& modelName) = 0;
    virtual void setClaimedModel(int carSubId, const QString& modelName) = 0;
};

// A car (or a model without a car) picked for the contract.
struct PickedCar {
    int carId = 0;          // 0: a reservation by model
    int carSubId = 0;
    QString carNo, modelName, className, fuelGear, fuelName, specialTerms;
};

class OrderCarTarget {
public:
    virtual ~OrderCarTarget() = default;
    virtual void setCar(const PickedCar& car) = 0;
};

// What the new-rental wizard hands over: always the period, its length and the rent type it gives;
// with a chosen car or model also the car, its branch, odometer and fuel, and the priced rent.
struct HandedPeriod {
    enum class Status {
        Keep,      // the window's status list stays (a change of an open contract)
        Reserved,  // "예약접수" (0): a new reservation
        Temporary, // "임시" (9) and the temporary rent type: a new contract without a car
    };
    QString startDate, startHour, startMin, endDate, endHour, endMin;
    QString periodText;   // "1일 2시 "
    QString registered;   // the registration date "YYYY-MM-DD"; empty leaves it
    int rentType = -1;    // the rent type by length (RentTypeByLength); -1 leaves it
    Status status = Status::Keep;
    bool withCar = false; // the rows below are written only for a chosen car or model
    PickedCar car;
    QList<ComboItem> branches; // the branch list with the car's branch
    int branchAt = -1;
    QString startMile, startFuel; // "#,###,###"
    qint64 standardRent = 0;
    bool rentIntoFields = true; // the rent and the total take the rent; else both "0"
};

class OrderPeriodTarget {
public:
    virtual ~OrderPeriodTarget() = default;
    virtual void setPeriodAndCar(const HandedPeriod& period) = 0;
};

// The writes themselves, on the model, shared by the window and the tests.
void WriteParty(OrderModel& model, OrderParty party, const PickedParty& picked);
void WriteInsurer(OrderModel& model, int corpCd, const QString& name, const QString& staff, const QString& telNo,
                  const QString& faxNo);
void WriteInsurerStaff(OrderModel& model, const QString& staff, const QString& telNo, const QString& faxNo);
void WriteRepairShop(OrderModel& model, int corpCd, const QString& name, const QString& telNo);
void WriteHelper(OrderModel& model, int corpCd, const QString& name, const QString& mobile);
void WriteDamagedModel(OrderModel& model, int carSubId, const QString& modelName);
void WriteClaimedModel(OrderModel& model, int carSubId, const QString& modelName);
void WriteCar(OrderModel& model, const PickedCar& car);
void WritePeriodAndCar(OrderModel& model, const HandedPeriod& period);
