// The workstation's default printer, for the documents that print without a dialog.
#pragma once

#include <memory>

class QPrinter;

// The default printer at high resolution; none when the system names none.
std::unique_ptr<QPrinter> OpenDefaultPrinter();
