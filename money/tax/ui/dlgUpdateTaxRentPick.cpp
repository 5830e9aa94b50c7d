// The rental picker's write into one item line: the seven boxes are cleared and refilled as if
// typed, so that the editor's own change rules (formats, totals) run on the new values.
#include "money/tax/ui/dlgUpdateTax.h"

#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

QString dlgUpdateTax::rentPickInvoiceDate() const {
    return m_makeDt->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void dlgUpdateTax::setRentPickLine(int line, const TaxLineValues& v) {
    if (line < 1 || line > 4)
        return;
    const int first = 7 * (line - 1);
    // What a rental was paid holds its VAT: its line is priced "포함" unless lines already priced
    // under "별도" stand beside it, whose sums would change; then the clerk decides.
    if (v.vatIncluded && !m_opt2[0]->isChecked()) {
        bool othersPriced = false;
        for (int r = 0; r < 4; ++r) {
            if (r != line - 1 && (!cell(7 * r + 3)->text().trimmed().isEmpty() || !cell(7 * r + 4)->text().trimmed().isEmpty()))
                othersPriced = true;
        }
        if (!othersPriced ||
            MsgBox(QStringLiteral("부가세 포함 : 대여건의 입금금액은 부가세가 포함된 금액입니다. 계산서 전체를 "
                                  "부가세(VAT)포함으로 계산하시겠습니까?\r\n\r\n[아니오]를 선택하시면 입금금액에 "
                                  "부가세가 더해집니다."),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("부가세 포함")) == MsgAnswer::Yes)
            m_opt2[0]->setChecked(true);
    }
    for (int k = 0; k < 7; ++k) {
        cell(first + k)->setText(QString());
        SetTag(cell(first + k), QString());
    }
    cell(first)->setText(v.text[0]);
    SetTag(cell(first), v.dateTag);
    // A price that holds its VAT is split by the editor's own computation under the chosen mode;
    // other lines bring their supply and VAT as written.
    const int last = v.vatIncluded ? 5 : 7;
    for (int k = 1; k < last; ++k)
        if (!v.text[k].isEmpty())
            cell(first + k)->setText(v.text[k]);
}
