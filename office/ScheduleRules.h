// The rules of the office schedule (table DaysMonth): the codes its options store, the dates a new
// monthly entry is written on, how a stored row reads back into the dialog, and the texts the
// calendar and the month sheet write. Plain functions, no widgets.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace Schedule {

constexpr int kSubjectBytes = 50;
constexpr int kContentBytes = 255;
constexpr int kResultBytes = 255;

// The type options 0 "전체일정", 1 "개인일정", 2 "월간일정" as stored ("0", "1", "2"), and back: any
// stored value but "0" and "1" is the monthly option, the name the calendar gives it.
QString TypeCode(int option);
int TypeOption(const QString& stored);
// "전체", "개인", or "월간" for any other value.
QString TypeName(const QString& stored);
// The acknowledgement options 1 "확인" and 0 "안함" as stored, and back (anything but "0" is "확인").
QString KnewCode(int option);
int KnewOption(const QString& stored);

// A stored "hh:mm" as a time; a text that is no time of day reads as 00:00.
QTime TimeOfStored(const QString& stored);

// The dates of a new monthly entry: one per calendar month from `first` on, each whole months on
// from `first` and clamped to its month's last day (01-31, 02-29, 03-31, 04-30 ...), none after
// `end`; `first` itself whenever `end` lies in its month or later, nothing when `end` lies in an
// earlier month.
QList<QDate> MonthlyDates(const QDate& first, const QDate& end);

// A box's text as stored: trimmed, its line breaks CR LF; an empty text is Null (an invalid value).
QString StoredText(const QString& boxText);
// A stored text as a box shows it: trimmed, CR LF as one line break.
QString BoxTextOf(const QString& stored);
// The bytes of the Korean code page that a box's text takes once stored (a line break as CR LF).
int StoredBytes(const QString& boxText);

// One line of a day cell: "▣ ", the first four characters of the trimmed subject, "~".
QString DayLine(const QString& subject);
// An entry's text in the month sheet: a line feed, "▣ ", the subject, ":" and the content, whose
// CR LF pairs become line feeds.
QString SheetEntryText(const QString& subject, const QString& content);

// The month sheet's day cell of day button `cell` (0 to 41): row 3, 8, ... 28 and column 1, 5, ... 25.
int SheetRow(int cell);
int SheetColumn(int cell);

} // namespace Schedule
