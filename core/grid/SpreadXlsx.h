// Writes a grid's sheet as an .xlsx workbook: sheet "Sheet1" holding the first caption row (bold on
// yellow), the second caption row when asked for, then every row. Number and amount cells are numbers
// with their separators and decimals; check boxes 1 or 0; pictures and buttons stay empty. Hidden
// columns are written hidden. A grid of fixed lines whose row header names them writes the names
// as the first column, ahead of the grid's own.
#pragma once

#include <QString>
#include <functional>

class SpreadModel;

// Rows written so far of all; called every few thousand rows.
using XlsxProgress = std::function<void(qint64 done, qint64 total)>;

// False with the reason in `error`; the file may then be incomplete and is the caller's to remove.
// A sheet whose rows come from a row source (a list read in windows) is written from the source's
// stream, so that memory stays bounded by one batch whatever the list's length.
bool WriteSpreadXlsx(const SpreadModel& sheet, bool twoHeaderRows, const QString& path, QString* error,
                     const XlsxProgress& progress = {});
