// The send page's recipient grid, as the address book and the Excel import write into it: five
// columns (the row's number, the name, the mobile number, the delete button "x" and a hidden
// column), rows numbered "01", "02" ... over the rows shown. A hidden row (deleted by its button)
// keeps its cells but takes no part: it is not numbered, not filled and not sent.
#pragma once

#include "sms/RecipientRules.h"

#include <QList>

class SpreadGrid;
class SpreadModel;

enum RecipientColumn {
    kRecipientNo = 1,
    kRecipientName = 2,
    kRecipientPhone = 3,
    kRecipientDelete = 4,
    kRecipientSpare = 5,
    kRecipientRecord = 5, // hidden: the row's record of the hand-off file, empty for one typed
};
constexpr int kRecipientStartRows = 20;

// Every cell of the sheet outlined by a thin light grey line, as the SMS sender's grids are.
void OutlineCells(SpreadModel* sheet);
// The grid's layout with 20 empty numbered rows.
void SetRecipientGridLayout(SpreadGrid& grid);
// Numbers the rows shown from the top, passing over the hidden ones.
void NumberRecipientRows(SpreadGrid& grid);
// Adds recipients without overwriting one: the grid grows by their count, and each goes into the
// next shown row whose number is empty, from the first such row down.
void IncludeRecipients(SpreadGrid& grid, const QList<RecipientEntry>& recipients);
// Lays the grid out anew holding exactly these recipients.
void ReplaceRecipients(SpreadGrid& grid, const QList<RecipientEntry>& recipients);
// The recipients of the rows shown whose number is not empty, in order.
QList<RecipientEntry> ShownRecipients(const SpreadGrid& grid);
