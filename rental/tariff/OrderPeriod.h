// The period-length caption of the contract window ("1일 2시 30분 "), from its six period fields.
#pragma once

#include <QString>
#include <optional>

struct PeriodFields {
    QString startDate, startHour, startMin; // "YYYY-MM-DD", "hh", "mm" as typed
    QString endDate, endHour, endMin;
};

// The caption, or nothing when the fields are not complete enough (a date missing, an hour or a
// minute not of two characters): the caption then stays as it was. A text that is no date and
// time counts as a span of 0, which gives the empty caption; so does an end before the start.
std::optional<QString> OrderPeriodCaption(const PeriodFields& f);

// Whole minutes from start to end; nothing when either is no date and time.
std::optional<qint64> PeriodMinutes(const PeriodFields& f);
