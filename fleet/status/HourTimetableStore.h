// What the hourly timetable reads: the car rows under its filters, the bookings that touch the shown
// days, the branches of its tabs, and the contract of a car on a day.
#pragma once

#include "core/lists/BackgroundRead.h"
#include "core/db/DbError.h"
#include "core/lists/ListQuery.h"
#include "fleet/status/HourTimetable.h"

#include <QDate>
#include <QList>
#include <QString>

// The filters of the car rows.
struct HourCarFilter {
    enum Tab { NoTab, AllTab, HeadOfficeTab, BranchTab };
    Tab tab = NoTab;
    QString branchCd;     // the branch tab's tag
    QString carNo;        // searched within the car number when searchCarNo is set
    bool searchCarNo = true;
    int carType = 0;      // a class of group "11"; 0 for every class
    int carSubId = 0;     // a model; 0 for every model
    int userAgentCd = 0;  // the user's branch (0 head office): a branch user sees only its cars
};

struct HourCar {
    QString carId, status, model, carNo;
};

// The statement of the car rows: cars in service, under repair or at inspection, by model and
// number.
ListQuery HourCarQuery(const HourCarFilter& filter);
// Reads the car rows on the open connection; false after the failure was reported.
bool ReadHourCars(const HourCarFilter& filter, QList<HourCar>* out);

struct HourBooking {
    int orderId = 0;
    QString carId, status;
    QString sgCheck;      // the rent kind
    QString carNo, carNm; // the booked car's number and model name
    HourBookingTimes times;
    HourTipFields tip;
};

// The bookings whose planned days touch the shown days (from `firstDay`, `days` of them), every
// state but the cancelled ones, by car and start. Bookings whose stored times form none come too,
// when their dates touch the days: they are counted, never drawn. A non-blank `carNo` keeps only
// the bookings of cars whose number holds it.
QString HourBookingsSql(bool carNoFilter = false);
QVariantList HourBookingsParams(const QDate& firstDay, int days, const QString& carNo = QString());
bool ReadHourBookings(const QDate& firstDay, int days, QList<HourBooking>* out, const QString& carNo = QString());

// The same bookings read on a connection of their own while the screen builds its car rows: the
// server reads them meanwhile. take() waits for them; false after a failure was reported.
class HourBookingsRead {
public:
    void start(const QDate& firstDay, int days, const QString& carNo = QString());
    bool started() const { return m_started; }
    bool take(QList<HourBooking>* out);

private:
    BackgroundRead m_read;
    QList<HourBooking> m_bookings;
    DbError m_error;
    bool m_started = false;
    bool m_answered = false;
};

struct HourBranch {
    QString code, name;
};
// Active branches first, then by name.
bool ReadHourBranches(QList<HourBranch>* out);

// A contract of the car whose planned days hold `day` (cancelled ones never): its key in *orderId,
// 0 when there is none; `preferred` first when it is one of them. False after a failed read was
// reported.
bool FindHourOrder(const QString& carId, const QDate& day, int* orderId, int preferred = 0);
