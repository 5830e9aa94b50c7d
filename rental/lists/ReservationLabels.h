// The status labels of the reservation list's second column: which label a row gets, and the small
// pictures that show them.
#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QSet>
#include <QString>

enum class ReservationLabel { None, Over, Today, Waiting, Temporary, Cancelled, Replacement };

// The current minute as the start stamps are written: "YYYYMMDDHHMM".
QString MinuteStamp(const QDateTime& now);

// The label of a row by its state, its start stamp ("YYYYMMDDHHMM", possibly empty or malformed:
// compared as text, so an empty start is late) and the current minute. A reservation starting before
// the current minute is late, one starting later today is today's, any later one waits.
ReservationLabel LabelForRow(const QString& status, const QString& startStamp, const QString& nowStamp);

// The label over the status: a row with a car number whose car is out on an insurance replacement.
ReservationLabel LabelWithReplacement(ReservationLabel base, const QString& carNo, const QString& carId,
                                      const QSet<QString>& replacementCars);

// The word of a label ("지연", "당일", ...); empty for None.
QString LabelWord(ReservationLabel label);
// The 42 x 16 picture of a label: its word centred in its colours.
QPixmap LabelPicture(ReservationLabel label);
