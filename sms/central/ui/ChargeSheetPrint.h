// The charge sheet on paper: its text on the default printer, no dialog, from 600 twips left and
// 200 twips down.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

// The printer the sheet goes to: by default the system's default printer, none when there is
// none. Tests hand a printer that writes PDF. An empty source restores the default.
using ChargePrinterSource = std::function<std::unique_ptr<QPrinter>()>;
ChargePrinterSource SetChargePrinterSource(ChargePrinterSource source);

// True when the text went to the printer; a failure has been reported through ShowDBError.
bool PrintChargeSheet(const QString& text);
