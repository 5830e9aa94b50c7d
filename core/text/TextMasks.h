// What the shared text boxes compute, as plain functions of the text and its caret: the box forms
// that attach them to a QLineEdit are in widgets/inputs/InputMask.h.
#pragma once

#include <QString>
#include <QStringView>

// A box's text and its caret, in characters from the start.
struct BoxText {
    QString text;
    int caret = 0;
    friend bool operator==(const BoxText&, const BoxText&) = default;
};

// A character code that a number field takes ("-", ".", "/", digits, Enter, Tab, Backspace) comes
// back as it is; any other comes back 0.
int NumKeyOnly(int keyCode);

// Removes characters before the caret until the text fits `limit` bytes of the Korean code page.
BoxText LimitByteLen(const BoxText& box, int limit);

// A number as "#,##0" (1,234,567; decimals rounded away); any other text as it stands.
QString FormatAmtText(const QString& text);

// Separators while typing, by mode: "0" hh:mm, "1" three two-digit parts, "2" resident
// registration number, "3" business registration number; any other mode leaves the digits bare.
BoxText MaskInput(const BoxText& box, QStringView mode);

// Eight characters left after removing the usual separators become "YYYY-MM-DD"; other lengths stay bare.
QString MaskDate(const QString& text);
// Four characters become "hh:mm"; other lengths stay bare.
QString MaskTime(const QString& text);
