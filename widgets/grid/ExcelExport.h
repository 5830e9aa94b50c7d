// Writes any grid to an Excel workbook in a folder the user picks, and opens it with the desktop's
// spreadsheet program. The grid itself is not touched.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;
class SpreadGrid;

// Asks for a folder; the empty text when the user cancels. Tests replace it.
using FolderChooser =
    std::function<QString(QWidget* owner, const QString& title, const QString& startFolder)>;
FolderChooser SetFolderChooser(FolderChooser chooser);
QString BrowseFolder(QWidget* owner, const QString& title, const QString& startFolder);

// Where the folder chooser opens: the folder of the last export while it exists, else the
// user's documents folder, else the home folder.
QString ExportStartFolder();

// The title and the date "YYYYMMDD" with ".xlsx"; characters that cannot stand in a file name
// (path separators, characters Windows shares refuse, control characters) become "_".
QString ExportFileName(const QString& title, const QDate& date);

// Asks for the folder, asks before replacing an export of the same screen and day, writes the
// workbook (the caption row or rows first) and opens it. A failure is reported and leaves no file
// behind; an earlier export of the same name stays until the new one is complete.
void ExportSpreadToExcel(SpreadGrid* spd, QWidget* owner, const QString& title, bool twoHeaderRows);
