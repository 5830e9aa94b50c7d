// What the code picker writes into the dialog that opened it. The caller hands itself over with its
// caller id; the id (and, for two callers, the group) names the target in the caller: a code box
// that gets the name as its Text and the code as its Tag, or a combo box that is refilled with the
// pick selected. "MDI" (the main window's code-list commands) and ids without an entry write nothing.
#pragma once

#include <QString>

class QWidget;

struct CodePick {
    QString code; // BasicCd as text
    QString name; // Value1
};

struct CodeWriteBack {
    enum Kind { Nothing, TextBox, BasicCombo, SomoCombo };
    Kind kind = Nothing;
    QString target;     // object name of the box in the caller ("txtUpdate_7", "CbType")
    QString comboGroup; // BasicCombo: the group it is refilled with
    QString firstText;  // BasicCombo: its first item
};

// The write-back of a caller id (trimmed) for the group the picker shows.
CodeWriteBack FindCodeWriteBack(const QString& callerId, const QString& group);

// Writes the pick into the caller's target; false when nothing was written (no target, or the
// caller does not have it). A combo refill opens and closes the main connection itself and holds
// the busy flag meanwhile.
bool WriteCodePick(QWidget* caller, const CodeWriteBack& writeBack, const CodePick& pick);
