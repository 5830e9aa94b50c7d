// The printer font names that the office's forms ask for, mapped to the faces this system has.
#pragma once

void InstallPrinterFonts();
