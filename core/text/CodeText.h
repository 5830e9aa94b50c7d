// Texts that screens and documents show for codes, weekdays and durations, the age from a
// resident registration number, and the date check of the save buttons.
#pragma once

#include "core/settings/OfficeClock.h"

#include <QDate>
#include <QString>

// The text of a contract status (RentOrder.OrderStatus); the code is compared as it stands.
QString GetOrderStatusNm(const QString& code);

// "일요일" to "토요일"; the empty text when there is no such date.
QString GetWeekDayNm(const QDate& day);
QString GetWeekDayNm(const QString& day);

// A date as the date fields write it: "YYYY-MM-DD", or with "/" or "." between the parts, or
// with a time after a blank. Invalid when it is none of these or no such day.
QDate DateFromText(const QString& text);
// A date as the date fields show and store it: "YYYY-MM-DD"; empty for an invalid date.
QString DateText(const QDate& date);

// A duration as "1일 2시 3분 4초", leaving out the units that are 0; 0 and negatives give "".
// Under NODAYPART the days are counted into the hours. A text must be a number (decimals are
// rounded to whole seconds); any other text is reported and gives "".
QString GetTimeTextSec(qint64 seconds);
QString GetTimeTextSec(const QString& seconds);
// Days and hours ("1일 2시 "), or hours and minutes under a day ("1시 2분 ").
QString GetTimeTextShort(qint64 seconds);
QString GetTimeTextShort(const QString& seconds);

// Age in full years on `today` (it goes up the day after the birthday) and `number` rewritten to the
// birth date "YYYY-MM-DD". The century comes from the digit after the birth date. 0 when the number
// does not start with six digits or they are no date.
int GetAgeFromJumin(QString& number, const QDate& today = OfficeToday());

// True for an empty text or a date of ten characters, blanks around it not counted (the save
// buttons' date check; CheckDateText in core/InputMask.h does it on a box).
bool IsDateTextOk(const QString& text);
