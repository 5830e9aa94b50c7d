/*
 * Passes the call on to the dot printer's font substitutes.
 */
#include "shell/PrinterFonts.h"

#include "printing/ui/DotContractPrint.h"

void InstallPrinterFonts() { InstallDotFontSubstitutes(); }
