/*
 * Looks up the system's default printer and gives the caller a QPrinter to own, or null.
 */
#include "widgets/grid/DefaultPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<QPrinter> OpenDefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}
