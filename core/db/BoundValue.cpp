/*
 * Filters NUL characters out of text parameters.
 */
#include "core/db/BoundValue.h"

#include <QString>

QVariant BoundValue(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    // Returning the original keeps a null text null.
    if (!text.contains(QChar(0)))
        return value;
    text.remove(QChar(0));
    return text;
}
