// The bound values of a payment's rows and its cash-book line: a text trimmed, NULL when nothing is
// left; a key, NULL for 0 (none chosen). Typed, so that the server need not guess.
#pragma once

#include "core/db/TypedNull.h"

#include <QString>

inline QVariant PaymentTextOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

inline QVariant PaymentKeyOrNull(int key) {
    return key == 0 ? NullInt() : QVariant(key);
}
