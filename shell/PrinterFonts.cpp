#include "shell/PrinterFonts.h"

#include "printing/DotContractPrint.h"

void InstallPrinterFonts() { InstallDotFontSubstitutes(); }
