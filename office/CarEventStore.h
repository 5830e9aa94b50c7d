// The events of the car events calendar: licence expiries, insurance ends, rental starts and
// returns, inspections and consumables due, read by category for a month or a day. Each category's
// statement gives eleven values in one order (CarEvent::Pos), so that the calendar writes every
// category alike. The readers expect gConn open and report their own database errors.
#pragma once

#include "core/db/SqlStatement.h"

#include <QList>
#include <QString>

// The categories, in the order of their check boxes and of loading.
enum class CarEventKind { Licence = 0, Insurance, RentStart, RentReturn, Inspection, Consumable };
constexpr int kCarEventKinds = 6;

struct CarEvent {
    enum Pos {
        Date = 0, // "YYYY-MM-DD"; a consumable's is the shown month's first day as "YYYYMM01"
        Kind,     // "CUSTOM", "CAR", "ORDER1", "ORDER2": which record opens
        Text,     // what falls due ("유효기간", "차량보험", the inspection or consumable)
        Key,      // the record's key
        Target,   // the customer's name or the car's plate
        Detail1,
        Detail2,
        Detail3,
        Detail4,
        Model,
        Detail5,
        Count
    };
    QString at[Count]; // trimmed, Null as ""
};

// The check box's caption ("고객보험") and the label before a target on a day cell ("【고객보험】").
QString CarEventCaption(CarEventKind kind);
QString CarEventLabel(CarEventKind kind);

// The statement of a category: the events of the month "YYYY-MM" (`period` a month), or of the day
// "YYYY-MM-DD". `shownMonth` is the month the calendar shows: the consumables due lie on its first
// day, whatever the period.
SqlStatement CarEventStatement(CarEventKind kind, const QString& period, bool month, const QString& shownMonth);
bool ReadCarEvents(CarEventKind kind, const QString& period, bool month, const QString& shownMonth,
                   QList<CarEvent>* out);

// The day cell's line: "▣ ", the label, the target and " (model)" when the car has a model; the model
// alone where there is no target.
QString CarEventLine(CarEventKind kind, const CarEvent& e);
// The day list's "내용": the first detail, then "/" and each of the others that is not empty.
QString CarEventDetail(const CarEvent& e);
// The event's date as "YYYYMMDD" (its dashes removed), to match a day cell.
QString CarEventDayKey(const CarEvent& e);
