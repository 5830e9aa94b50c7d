// The rental picker's write into one item line: the seven boxes are cleared and refilled as if
// typed, so that the editor's own change rules (formats, totals) run on the new values.
#include "money/tax/ui/dlgUpdateTax.h"

#include "core/WidgetTag.h"

#include <QDateEdit>
#include <QLineEdit>

QString dlgUpdateTax::rentPickInvoiceDate() const {
    return m_makeDt->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void dlgUpdateTax::setRentPickLine(int line, const TaxLineValues& v) {
    if (line < 1 || line > 4)
        return;
    const int first = 7 * (line - 1);
    for (int k = 0; k < 7; ++k) {
        cell(first + k)->setText(QString());
        SetTag(cell(first + k), QString());
    }
    cell(first)->setText(v.text[0]);
    SetTag(cell(first), v.dateTag);
    for (int k = 1; k < 7; ++k)
        if (!v.text[k].isEmpty())
            cell(first + k)->setText(v.text[k]);
}
