// Reads the sheet names and the first sheet's cells of a workbook as text: .xlsx (a zip of XML
// parts) and the older .xls that users' files still come in. Which one is told by the file's own
// first bytes, not by its name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows and columns read: every row a sheet of either format can hold, the first 64 columns.
constexpr int kWorkbookMaxRows = 1048576;
constexpr int kWorkbookMaxCols = 64;

struct WorkbookSheet {
    QStringList sheetNames;  // in workbook order
    QList<QStringList> rows; // the first sheet from row 1, each row from column 1; empty cells ""
};

enum class WorkbookStatus { Ok, NotAWorkbook, Unreadable };

// Reads the workbook at `path` whole; `detail` says what went wrong in the reader's words. Numbers
// come as their plain text ("12000", "1.5"), without separators; a formula as its stored result.
WorkbookStatus ReadFirstSheet(const QString& path, WorkbookSheet* out, QString* detail);
