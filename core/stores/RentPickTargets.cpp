/*
 * Reads a picked row by grid column: c(1) is cells[0].
 */
#include "core/stores/RentPickTargets.h"

QString RentPickRow::c(int n) const {
    return n >= 1 && n <= cells.size() ? cells[n - 1].trimmed() : QString();
}
