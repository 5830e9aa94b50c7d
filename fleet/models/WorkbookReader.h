// The tariff import's read of a workbook: the first sheet through ReadFirstSheet (core), refused
// past the sheets a tariff workbook may have, with the reading log beside the program's data.
#pragma once

#include "core/files/WorkbookReader.h"

// The most sheets a tariff workbook may have.
constexpr int kMaxWorkbookSheets = 11;

enum class TariffBookStatus { Ok, NotAWorkbook, Unreadable, TooManySheets };

// Where the reading log goes: "log.txt" in the user's data folder of the program.
QString WorkbookLogPath();
// Reads as ReadFirstSheet does, refuses more than kMaxWorkbookSheets sheets, and replaces the log
// with what the reading found.
TariffBookStatus ReadFirstSheetLogged(const QString& path, WorkbookSheet* out, QString* detail);
