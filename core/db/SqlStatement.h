// A statement and its "?" values, handed to whoever runs it (a background read, the list connection).
#pragma once

#include <QString>
#include <QVariantList>

struct SqlStatement {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};
