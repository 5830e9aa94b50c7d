/*
 * Passes a grid and its column numbers to the registered hand-off; until there is one, a message
 * box appears instead.
 */
#include "core/SmsHandOff.h"

#include "core/MsgBox.h"

namespace {

void notYet(SpreadGrid*, const SmsGridColumns&) {
    MsgBox(QStringLiteral("문자발송 : 문자발송 프로그램은 다음 버전에서 제공됩니다."), MsgIcon::Information,
           MsgButtons::Ok, QStringLiteral("문자발송"));
}

SmsHandOff& current() {
    static SmsHandOff h = notYet;
    return h;
}

} // namespace

SmsHandOff SetSmsHandOff(SmsHandOff handOff) {
    SmsHandOff previous = current();
    // An empty hand-off restores notYet, so the call in MakeSMSFileFromGrid has a target.
    current() = handOff ? std::move(handOff) : SmsHandOff(notYet);
    return previous;
}

void MakeSMSFileFromGrid(SpreadGrid* grid, const SmsGridColumns& columns) {
    current()(grid, columns);
}
