// Sends a grid to a printer with its print settings, through the system's print dialog.
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;
class SpreadGrid;
class SpreadModel;
struct DbError;
struct SpreadPrintSettings;

// Shows the print dialog for a printer set up from the grid; true to print. Tests replace it.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner);

// Prints the grid's pages after the print dialog; a cancelled dialog prints nothing and is no
// failure. False with the error filled when printing failed.
bool PrintSpreadSheet(SpreadGrid& grid, QWidget* parent, DbError* error);
// Prints onto a printer that is already set up: the pages are laid out on its paper.
bool PrintSpreadPages(const SpreadModel& sheet, const SpreadPrintSettings& settings, QPrinter& printer,
                      int activeCol, int activeRow, QString* error);
