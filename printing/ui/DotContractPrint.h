// The rental contract printed item by item on a pre-printed form in the office's dot-matrix printer,
// with the font and page offsets of PrintCon.ini (section CON) that dlgDotReportPrint keeps.
#pragma once

#include "printing/DotContractRules.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

// The printer a page goes to: by default the system's default printer, none when there is none.
// Tests hand a printer that writes PDF, or none. An empty source restores the default.
using DotPrinterSource = std::function<std::unique_ptr<QPrinter>()>;
DotPrinterSource SetDotPrinterSource(DotPrinterSource source);

// PrintCon.ini in the settings folder.
QString DotSettingsFile();

struct DotPageSettings {
    QString fontName = QStringLiteral("굴림체");
    double size = 9;
    bool bold = false, underline = false, italic = false;
    double left = 0, top = 0;
};
// The settings as stored; false with `bad` set for a value that should be a number and is not.
bool ReadDotSettings(DotPageSettings* settings, QString* bad);

// Draws one page: the 297 x 210 grid over the printable area, moved by the offsets. False when the
// printer could not start the page.
bool RenderDotPage(QPrinter& printer, const QList<DotItem>& items, const DotPageSettings& settings);

// The Korean printer font names of the form mapped to faces this system has (once, at start).
void InstallDotFontSubstitutes();
// The face that a form font name prints in here.
QString DotFontFace(const QString& name);

// One copy of the contract of the rental `orderId`; true when the page went to the printer.
bool PrintContractDot(const QString& orderId);
