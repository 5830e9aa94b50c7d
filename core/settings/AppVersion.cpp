/*
 * Joins three numbers around a fixed 0: 3, 1 and 45 give 3.1.0.45.
 */
#include "core/settings/AppVersion.h"

QString AppVersionText() {
    return QStringLiteral("%1.%2.0.%3").arg(ORVESSA_VERSION_MAJOR).arg(ORVESSA_VERSION_MINOR).arg(ORVESSA_VERSION_PATCH);
}
