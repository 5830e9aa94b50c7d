// Typed NULLs for bound values: an untyped NULL leaves the server guessing the parameter's type.
#pragma once

#include <QMetaType>
#include <QVariant>

inline QVariant NullText() {
    return QVariant(QMetaType(QMetaType::QString));
}

inline QVariant NullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}
