// The group choice lists of the SMS sender, over the groups of sms/SmsGroupStore.h. The caller
// opens the main connection before and closes it after.
#pragma once

#include <QString>

class QComboBox;

// The groups by name with "기타" (item data 0) last; the group `code` (its text; empty for none)
// first. The first item is selected. False when the read failed (then "기타" is left out).
bool FillGroupCombo(QComboBox* combo, const QString& code);
