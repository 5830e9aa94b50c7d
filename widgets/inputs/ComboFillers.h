// The combo boxes over code tables: a first item that means none chosen (item data 9999), then one
// item per row with the row's key as item data, and the stored code selected. The caller opens the
// main connection before and closes it after; each filler reads its rows from core/stores/ComboStore.h.
//
// A stored code that matches no row (a staff member deleted since, another branch for a branch
// user, a code of another group) is kept: it gets an item of its own in the row's place, so that
// a record reopened and saved keeps its code instead of taking the first entry's.
#pragma once

#include "core/text/ComboItem.h"
#include "core/stores/ComboStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

// How one filler lays out its items.
struct ComboLayout {
    bool hasFirst = true;
    QString firstText;       // the caller's first text, or the filler's own when blank
    QStringList noneCodes;   // selected codes that mean none, besides "" and "9999"
    QList<ComboItem> extras; // fixed items after the rows, when the query ran
};

struct ComboContent {
    QList<ComboItem> items;
    int selected = -1;
    friend bool operator==(const ComboContent&, const ComboContent&) = default;
};

// The items and the selection for the rows a query gave (`queryOk` false: it failed). A code that
// no row and no fixed item has is asked of `keptText` (its display text) and kept.
ComboContent BuildCombo(const ComboLayout& layout, const QList<ComboItem>& rows, bool queryOk,
                        const QString& selected, const std::function<QString(int code)>& keptText);

// Clears the combo and fills it with the content.
void ApplyCombo(QComboBox* combo, const ComboContent& content);
// The selected item's data as text; empty when nothing is selected.
QString GetComboCode(const QComboBox* combo);

// One group of BasicCode, codes in use first, each by name.
void FillBasicCombo(QComboBox* combo, const QString& basicType, const QString& selected,
                    const QString& firstText);
// Branches in service first, each by name; a branch user (gAgentCd > 0) sees only that branch.
// "0" (head office) selects none; with `withHeadOffice` "   ※ 본사 ※" comes last.
void FillAgentCombo(QComboBox* combo, const QString& selected, const QString& firstText, bool withHeadOffice);
// Staff at work first, each by name.
void FillAdminCombo(QComboBox* combo, const QString& selected, const QString& firstText);
// The same from staff rows read once (AdminComboRows) for several combos of one window.
void FillAdminCombo(QComboBox* combo, const ComboRows& rows, const QString& selected,
                    const QString& firstText);
// Trading partners in table order.
void FillCorpCombo(QComboBox* combo, const QString& selected, const QString& firstText);
// Car models by class, each by name.
void FillCarSubCombo(QComboBox* combo, const QString& selected, const QString& firstText);
// The customer levels' discounts: each level's name with its rate as item data, matched on the
// level; then "주중 할인" and "주말 할인" with gWeekRate0 and gWeekRate1 where those are set, also
// when the query failed. A level that no row has leaves the first item selected: the item data is a
// rate, so there is no stored code to keep.
void FillDiscountCombo(QComboBox* combo, const QString& selectedLevel, const QString& firstText);
// The items and selection of FillDiscountCombo for rows of (level, name, rate).
ComboContent BuildDiscountCombo(const QString& firstText, const QList<DiscountRow>& rows, bool queryOk,
                                const QString& selectedLevel, const QString& weekRate0, const QString& weekRate1);
// Cash-book account items by name, of categories of kind `cashType` ("0" income, "1" expense, blank
// both), whether in use or not.
void FillCashSubCombo(QComboBox* combo, const QString& selected, const QString& firstText,
                      const QString& cashType);
// Consumables (group "20") without a first item: name, 50 blanks, exchange cycle; `inUseOnly` "1"
// lists only those in use. The stored code comes first and selected, else the first consumable.
void FillSomoCombo(QComboBox* combo, const QString& selected, const QString& inUseOnly);
