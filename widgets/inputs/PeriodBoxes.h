// The period a search reads: the box that chooses which day of the row it goes by (registered,
// changed, due ...) and the first and last date.
#pragma once

class QComboBox;
class QDateEdit;

struct PeriodBoxes {
    QComboBox* days = nullptr;
    QDateEdit* dtp[2] = {};
};
