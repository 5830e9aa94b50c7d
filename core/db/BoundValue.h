// How every statement binds a value, whichever way it goes out (the layer's QSqlQuery or the one
// round trip of PgStatement).
#pragma once

#include <QVariant>

// A value as every statement binds it: a text loses its NUL characters, which no text column can
// hold and which would cut the statement short on its way to the server; anything else is unchanged.
QVariant BoundValue(const QVariant& value);
