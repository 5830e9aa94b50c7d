// What the e-invoice service's four-character result codes mean to the user.
#pragma once

#include <QString>

// The text of a result code: empty for "0000", the table's text for a known code (compared exactly,
// never trimmed), the default text for any other code, an empty one included.
QString TaxResultText(const QString& code);

// Shows the service's refusal in an error box (nothing for "0000"); always returns an empty text.
QString GetTaxResultMsg(const QString& code);
