// The shared behaviour of text boxes. A dialog wires each box with one call (the QLineEdit forms
// attach to the box and live as long as it does); what they compute is a plain function of the text
// and caret in core/text/TextMasks.h.
#pragma once

#include "core/text/TextMasks.h"

#include <QString>
#include <functional>

class QEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

using BoxRewrite = std::function<BoxText(const BoxText&)>;

// Runs `rewrite` on every change of the box's text, typed or set, and writes back what differs.
// The change that it writes does not run it again.
void OnBoxChange(QLineEdit* box, BoxRewrite rewrite);

// Whether the event is a press of Enter (either key).
bool IsEnterKey(const QEvent* e);
// Enter moves the focus to `next` and goes no further (no default button); a `next` that cannot
// take the focus (missing, disabled or hidden) is reported.
void EnterToNext(QLineEdit* box, QWidget* next);
// Enter adds a line at the end of the text, wherever the caret is, and puts the caret there.
void EnterNewLine(QPlainTextEdit* box);

// The box refuses typed characters that NumKeyOnly refuses; shortcuts and moving keys still work.
// A pasted text that holds such a character leaves the box as it was. Nothing is left out unseen:
// a note at the box (a tool tip) names the box (BoxCaption) and the character.
void NumKeyOnly(QLineEdit* box);
// The caption that messages about the box name: its "boxCaption" property, else the text of the
// label whose buddy it is, blanks removed; empty when it has neither.
QString BoxCaption(const QLineEdit* box);

// On focus, selects from the start as many characters as the trimmed text has.
void SelectAllText(QLineEdit* box);

// False, with the message titled by the caption and the focus on the box, when it holds only blanks.
bool CheckRequired(QLineEdit* box, const QString& caption);
bool CheckRequired(QPlainTextEdit* box, const QString& caption);

// Removes characters before the caret until the text fits `limit` bytes of the Korean code page.
void LimitByteLen(QLineEdit* box, int limit);
void LimitByteLen(QPlainTextEdit* box, int limit);

// The box as FormatAmtText: rewritten on each change, the caret at the end.
void FormatAmtText(QLineEdit* box);

// The box masked as MaskInput, MaskDate and MaskTime on each change.
void MaskInput(QLineEdit* box, const QString& mode);
void MaskDate(QLineEdit* box);
void MaskTime(QLineEdit* box);

// Registration and telephone numbers grouped as FormatRegNo and FormatTelNo (core/text/RegNoPhone.h)
// group them: rewrites the box on each change, caret at the end.
void FormatRegNo(QLineEdit* box);
void FormatTelNo(QLineEdit* box);

// True for an empty box or a date of ten characters (IsDateTextOk in core/text/CodeText.h); otherwise
// empties and focuses the box and says so.
bool CheckDateText(QLineEdit* box);
