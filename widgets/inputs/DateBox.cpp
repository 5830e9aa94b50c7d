/*
 * Checks a typed date in one pass per text change: OnBoxChange supplies the text and caret, and
 * what the lambda returns is written back after it ends.
 */
#include "widgets/inputs/DateBox.h"

#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/inputs/InputMask.h"

#include <QDate>
#include <QLineEdit>

void TypedDateBox(QLineEdit* box, std::function<void()> entered) {
    OnBoxChange(box, [box, entered = std::move(entered)](const BoxText& now) {
        if (gBusy)
            return now;
        BoxText out = LimitByteLen(now, 10);
        if (out.text.trimmed().size() > 7) {
            const QString t = MaskDate(out.text.trimmed());
            out = {t, int(t.size())};
        }
        if (out.text.trimmed().size() != 10)
            return out;
        if (!QDate::fromString(out.text.trimmed(), QStringLiteral("yyyy-MM-dd")).isValid()) {
            MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("잘못된 날짜형식"));
            box->setFocus();
            return BoxText{};
        }
        // `entered` runs before OnBoxChange writes `out` back, so the box itself still holds the
        // text that set off the change.
        entered();
        return out;
    });
}
