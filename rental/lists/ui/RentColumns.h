// The rental lists' columns as data: one table a list, read in one pass for the grid's columns and
// again for the number format and text colour of its money columns. The blocks that several lists
// show alike (the contract's money, who wrote the row, the unseen tail) are kept here once.
#pragma once

#include "widgets/screens/ListScreen.h"

#include <QList>
#include <QStringList>

class SpreadGrid;

// The lists' column backgrounds: the key's, and the grey, green and yellow of the others.
constexpr ColorRef kRentKey = RGB(229, 228, 190);
constexpr ColorRef kRentGrey = RGB(243, 245, 246);
constexpr ColorRef kRentGreen = RGB(247, 252, 241);
constexpr ColorRef kRentYellow = RGB(255, 255, 214);

enum RentColumnFlag { RentHidden = 1, RentMoney = 2 };

struct RentColumn {
    QString caption;
    double width = 10;
    int align = Spread::AlignLeft;
    ColorRef back = 0;
    int flags = 0;     // RentColumnFlag
    ColorRef fore = 0; // a money column's text colour (0: the standard)
};

// The grid columns of a table, for ListScreen::setColumns.
QList<ListColumn> GridColumns(const QList<RentColumn>& table);
// Number format on every money column of the table, then the text colour of those that have one.
void FormatMoneyColumns(SpreadGrid* grid, const QList<RentColumn>& table);

// The renter's caption in the lists' name column and search: "운전자명" where the layout option
// (GetStpType2) is "0", else "예약자명".
QString RenterNameCaption();
// The search fields of the reservation list and the day lists: `first` (the renter's caption),
// then phone, car number, hand-over place, contract number and remark.
QStringList ContractSearchFields(const QString& first = RenterNameCaption());

// The contract's six money columns as the reservation and rental lists show them.
QList<RentColumn> ContractMoneyColumns();
// Who registered and changed the row and when; withCancel adds who cancelled it and when.
QList<RentColumn> StampColumns(bool withCancel);
// n unseen columns that carry a row's codes.
QList<RentColumn> HiddenColumns(int n);
