// An item of a list of codes as a combo box or a model holds it: the text shown and the code as
// item data.
#pragma once

#include <QString>

// Item data of the first item, and the text that callers pass back for it.
constexpr int kComboNone = 9999;
// Item data of the head-office item of the branch combo.
constexpr int kComboHeadOffice = 99999;

struct ComboItem {
    QString text;
    int data = 0;
    friend bool operator==(const ComboItem&, const ComboItem&) = default;
};
