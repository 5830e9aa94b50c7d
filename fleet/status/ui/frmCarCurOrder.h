// "일별 대여현황": the hourly timetable's screen over 3 to 30 whole days, each day 24 narrow hour
// columns under its weekday and day of the month; bookings lie as bands coloured by reservation,
// medium or long-term rental and other rental.
#pragma once

#include "fleet/status/ui/frmCarCurOrderTime.h"

#include <QWidget>

class frmCarCurOrder : public frmCarCurOrderTime {
    Q_OBJECT
public:
    explicit frmCarCurOrder(QWidget* parent = nullptr) : frmCarCurOrderTime(Kind::Days, parent) {}
};
