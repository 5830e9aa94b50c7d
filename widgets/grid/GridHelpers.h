// The helpers through which every screen sets up its grid, so that all lists look and behave alike.
// Each leaves the grid's Row and Col at what it used: a caller that goes on setting cell settings
// sets them on that block. A column or row outside the sheet is reported through ShowDBError; a
// missing grid ends the helper silently.
#pragma once

#include "core/grid/SpreadRows.h"
#include "core/grid/SpreadTypes.h"

#include <QPixmap>
#include <QString>

class SpreadGrid;
struct SmsGridColumns;

// The standard look: row mode with the light-blue selection, static locked text cells, header and
// row heights, font, scroll bars, sorting by a header click.
void InitSpread(SpreadGrid* spd);
// Horizontal alignment (0 left, 1 right, 2 centre) of the column on the grid's current Row.
void SetColAlign(SpreadGrid* spd, int col, int align);
// A whole column of whole numbers with thousands separators.
void SetColNum(SpreadGrid* spd, int col);
// Back and fore colour of a cell, or of a whole column with row -1; a colour 0 is left as it is.
void SetCellColor(SpreadGrid* spd, int col, int row, ColorRef backColor, ColorRef foreColor);
void HideCol(SpreadGrid* spd, int col);
// The column takes whatever width the grid has beyond its other shown columns, never less than it
// has now: a list's main text column widens with the window.
void StretchCol(SpreadGrid* spd, int col);
// No rows; with clear also the text of every cell.
void ClearSpread(SpreadGrid* spd, bool clear);
void SetCellPict(SpreadGrid* spd, int col, int row, const QPixmap& pict);
// An amount cell: whole won from -99,999,999 to 99,999,999, "#,###,##0", right, no red negatives.
// These two report nothing: false with gErr set, for the caller to report.
bool SetCellAmt(SpreadGrid* spd, int row, int col);
bool SetCellAmt2(SpreadGrid* spd, int col, int row);
// The text of one cell as the grid shows it; the empty text on an error.
QString GetCellText(SpreadGrid* spd, int col, int row);

// The pictures the lists put into cells: a check mark, and the mark of the chosen row.
QPixmap CheckPicture();
QPixmap SelectPicture();

// The grid's rows handed to the SMS programs (MakeSMSFile in core/app/SmsHandOff.h).
void MakeSMSFileFromGrid(SpreadGrid* grid, const SmsGridColumns& columns);
// Every row of a grid for a hand-off, in order: a list's rows stream from the server (never held
// whole, not counted first: the total reads -1), a grid's own rows come from its sheet. False when
// the read failed or the sink stopped.
bool ForEachGridRow(SpreadGrid* grid, const SpreadRowSink& each);
