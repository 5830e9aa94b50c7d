// The per-workstation column view of the rental lists: a mask of "1"/"0" per grid column kept in
// ZodUdir.ini (section VIEW, one key per list), and the rule by which a list applies it.
#pragma once

#include <QList>
#include <QString>

class SpreadGrid;

// One list whose columns the workstation chooses (nType 1 to 4).
struct ColumnViewList {
    int nType = 0;
    QString key;      // the INI key: "RENT1", "RENT2", "RENT3", "INSU"
    QString form;     // the list's form name
    int columns = 0;  // the grid's columns
    QList<int> fixed; // columns the list always hides; a mask never shows them
};
// The list of a type; nType 0 when the type is unknown.
ColumnViewList ColumnViewOf(int nType);

constexpr int kColumnViewBoxes = 60;

// The stored mask of a key, trimmed; empty when the file, the section or the key is missing.
QString ReadColumnMask(const QString& key);
// Writes the mask, creating the file and the section as needed; true only once it reads back.
bool WriteColumnMask(const QString& key, const QString& mask);

// The rule: a "0" at position i hides column i; any other character, or none, shows it unless it is
// a fixed column, which keeps the state the grid's set-up gave it. An empty mask changes nothing.
void ApplyColumnMask(SpreadGrid* grid, const QString& mask, const QList<int>& fixed);
// Reads the mask of the type and applies it to the grid.
void UseColumnView(SpreadGrid* grid, int nType);

// The mask of 60 ticks: "1" for a ticked box, "0" otherwise.
QString MaskFromTicks(const QList<bool>& ticks);
