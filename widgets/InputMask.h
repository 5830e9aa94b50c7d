// The shared behaviour of text boxes. A dialog wires each box with one call (the QLineEdit forms
// attach to the box and live as long as it does); what they compute is a plain function of the text
// and caret beside them.
#pragma once

#include <QString>
#include <QStringView>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A box's text and its caret, in characters from the start.
struct BoxText {
    QString text;
    int caret = 0;
    friend bool operator==(const BoxText&, const BoxText&) = default;
};

using BoxRewrite = std::function<BoxText(const BoxText&)>;

// Runs `rewrite` on every change of the box's text, typed or set, and writes back what differs.
// The change that it writes does not run it again.
void OnBoxChange(QLineEdit* box, BoxRewrite rewrite);

// Enter moves the focus to `next` and goes no further (no default button); a `next` that cannot
// take the focus (missing, disabled or hidden) is reported.
void EnterToNext(QLineEdit* box, QWidget* next);
// Enter adds a line at the end of the text, wherever the caret is, and puts the caret there.
void EnterNewLine(QPlainTextEdit* box);

// A character code that a number field takes ("-", ".", "/", digits, Enter, Tab, Backspace) comes
// back as it is; any other comes back 0.
int NumKeyOnly(int keyCode);
// The box refuses typed characters that NumKeyOnly refuses; shortcuts and moving keys still work.
void NumKeyOnly(QLineEdit* box);

// On focus, selects from the start as many characters as the trimmed text has.
void SelectAllText(QLineEdit* box);

// False, with the message titled by the caption and the focus on the box, when it holds only blanks.
bool CheckRequired(QLineEdit* box, const QString& caption);
bool CheckRequired(QPlainTextEdit* box, const QString& caption);

// Removes characters before the caret until the text fits `limit` bytes of the Korean code page.
BoxText LimitByteLen(const BoxText& box, int limit);
void LimitByteLen(QLineEdit* box, int limit);
void LimitByteLen(QPlainTextEdit* box, int limit);

// A number as "#,##0" (1,234,567; decimals rounded away); any other text as it stands.
QString FormatAmtText(const QString& text);
// Rewrites the box on each change and puts the caret at the end.
void FormatAmtText(QLineEdit* box);

// Separators while typing, by mode: "0" hh:mm, "1" three two-digit parts, "2" resident
// registration number, "3" business registration number; any other mode leaves the digits bare.
BoxText MaskInput(const BoxText& box, QStringView mode);
void MaskInput(QLineEdit* box, const QString& mode);

// Eight characters left after removing the usual separators become "YYYY-MM-DD"; other lengths stay bare.
QString MaskDate(const QString& text);
void MaskDate(QLineEdit* box);
// Four characters become "hh:mm"; other lengths stay bare.
QString MaskTime(const QString& text);
void MaskTime(QLineEdit* box);

// Registration and telephone numbers grouped as FormatRegNo and FormatTelNo (core/RegNoPhone.h)
// group them: rewrites the box on each change, caret at the end.
void FormatRegNo(QLineEdit* box);
void FormatTelNo(QLineEdit* box);

// True for an empty box or a date of ten characters (IsDateTextOk in core/CodeText.h); otherwise
// empties and focuses the box and says so.
bool CheckDateText(QLineEdit* box);
