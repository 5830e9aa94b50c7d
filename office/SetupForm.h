// Between the settings dialog's controls and the settings row: which control edits which column,
// how a stored value shows, and what a control's value stores. Values are plain data keyed by the
// control's object name, so that the mapping is tested without the dialog.
#pragma once

#include "core/settings/SetupStore.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

enum class FieldKind {
    Text,       // box text (QString)
    Amount,     // box text; stored as a number, shown with separators
    Secret,     // box text; stored protected
    SmsText,    // box text; an empty column shows its event's default template
    ListIndex,  // option list: the chosen position (int)
    ListCount,  // option list whose position is stored as a number
    ListLength, // the contract-number length list: the chosen entry's length is stored
    Code,       // code list: the chosen code as text, empty for the heading entry
    Flag,       // check box (bool)
};

struct SetupField {
    QString control;
    QString column;
    FieldKind kind;
};

// Every field the dialog loads and saves, in the order of loading.
const std::vector<SetupField>& SetupFieldList();

// Control name to value, of the types listed with FieldKind.
using SetupFormValues = QHash<QString, QVariant>;

// What the dialog shows before anything is loaded; the code lists have no entry.
SetupFormValues SetupInitialForm();
// The controls' values for a row as LoadSetupRow reads it. A value that its control cannot take
// (Null or not a number in a list or a check box) gives the control's initial value, so that the
// rest of the row still loads.
SetupFormValues SetupFormFromRow(const QHash<QString, QString>& row);
// The save's input for SaveSetupRow.
SetupValues SetupValuesFromForm(const SetupFormValues& form);

// The points rate ("이용포인트", UsePoint) is the percentage of a completed contract's total that the
// renter gains as points: a whole number from 0 to 100. True for a number outside that range;
// an empty box (stored as Null) and text that is no number (the save's type check reports it)
// are not this rule's to refuse.
constexpr qlonglong kPointRateMax = 100;
bool SetupPointRateOutOfRange(const QString& text);
