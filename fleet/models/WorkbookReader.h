// Reads the sheet names and the first sheet's cells of a workbook as text: .xlsx (a zip of XML
// parts) and the older .xls that tariff files still come in. Which one is told by the file's own
// first bytes, not by its name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The most sheets a tariff workbook may have.
constexpr int kMaxWorkbookSheets = 11;

struct WorkbookSheet {
    QStringList sheetNames;  // in workbook order
    QList<QStringList> rows; // the first sheet from row 1, each row from column 1; empty cells ""
};

enum class WorkbookStatus { Ok, NotAWorkbook, Unreadable, TooManySheets };

// Reads the workbook at `path`; `detail` says what went wrong in the reader's words. Numbers come
// as their plain text ("12000", "1.5"), without separators.
WorkbookStatus ReadFirstSheet(const QString& path, WorkbookSheet* out, QString* detail);

// Where the reading log goes: "log.txt" in the user's data folder of the program.
QString WorkbookLogPath();
// Reads as ReadFirstSheet does and replaces the log with what the reading found.
WorkbookStatus ReadFirstSheetLogged(const QString& path, WorkbookSheet* out, QString* detail);
