// A form that refuses to open while it is being built (its read right refused, say) marks itself
// refused; whoever opens it then drops it instead of showing it. RunDialog honours the mark for
// every modal dialog, the main window's openers for the windows they make.
#pragma once

class QObject;

void RefuseOpen(QObject* form);
bool OpenRefused(const QObject* form);
