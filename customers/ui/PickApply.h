// The picker's pick applied to its opener: the mode's writes set on the opener's window controls
// found by name, then what the interface does beyond a write (the contract window's discounts and
// rate for a new renter).
#pragma once

#include "customers/PickTargets.h"

#include <QList>
#include <QString>

class QWidget;

// Maps the row for the mode and the target and applies it; false when nothing was written.
bool ApplyPick(const QString& mode, PickTarget* target, const PickRow& row, bool customerList);
// Sets the written properties on the window's controls found by name.
void ApplyPickWrites(QWidget* window, const QList<PickWrite>& writes);
