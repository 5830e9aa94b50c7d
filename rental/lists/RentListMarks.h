// The contract list's row marks: the rent-type pictures and words of the second column, the
// return-due mark, and the status colours, all keyed on the stored codes.
#pragma once

#include <QDate>
#include <QPixmap>
#include <QString>

// The word of a rent type "0" to "4" ("일반", "사고", "중기", "장기", "임시"); empty for another code.
QString RentTypeWord(const QString& code);
// Its picture; null for another code.
QPixmap RentTypePicture(const QString& code);
// The return-due mark (imgCheck).
QPixmap DueMarkPicture();
// A list's word badge, `width` x 16 pixels: the word in bold on a rounded patch of `back`.
QPixmap WordBadge(const QString& word, const QColor& back, const QColor& fore, int width);

// The planned return as eight digits from the return column's text under the date display option
// ("0", "1", "2"); empty for another option or a text too short.
QString DueDayDigits(const QString& endText, const QString& style);
// A contract out on rent (state "2") whose planned return is `today`.
bool IsDueToday(const QString& status, const QString& endText, const QString& style, const QDate& today);
// The width of the four date columns under the option.
double StampWidth(const QString& style);
