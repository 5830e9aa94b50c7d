// The SMS sender's choice lists: the template categories and the reserved sending time.
#pragma once

#include <QString>

class QComboBox;

// The categories of SMSTempLMst in code order, each item's data its TempLCd, the first selected;
// a category whose code is `code` comes first. The caller has opened the shop database.
void FillTempCombo(QComboBox* list, const QString& code = {});
// Appends the hours and minutes after the "00시" and "00분" the lists hold and selects the time
// a little after the office's present one.
void FillTimeCombos(QComboBox* hours, QComboBox* minutes);
