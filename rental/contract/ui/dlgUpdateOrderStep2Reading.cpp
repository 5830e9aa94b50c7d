// "반영" beside the odometer and the fuel at dispatch: the reading goes into the car's current state
// and into the stored contract at once, under the contract window's update right.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/app/MsgBox.h"
#include "core/db/SaveOutcome.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "rental/contract/CarReadingStore.h"

namespace {

using K = OrderKey;

// Wording for one reading button. askTitle heads not only the question but also the bad-value,
// changed-elsewhere and deleted messages. The texts are UTF-16 literals, turned into QString only
// when shown.
struct ReadingTexts {
    OrderKey box;
    const char16_t* askTitle;
    const char16_t* ask;
    const char16_t* done;
    const char16_t* bad;
};

// Indexed by the button's number: 0 is the odometer, 1 the fuel. BtnCarApply_Click picks the
// CarReading kind from the same number, so the order here must match it.
const ReadingTexts kTexts[2] = {
    {K::startMile, u"출발계기 변경",
     u"출발계기 : 해당차량에 대한 현재 계기와 예약정보의 계기를 입력하신 값으로 변경 하시겠습니까?",
     u"출발계기 변경완료!!!  : 정상적으로 차량 및 예약정보의 출발계기를 변경하였습니다.!!!",
     u"출발계기 : 계기는 0 이상의 숫자로 입력하여 주십시오.!"},
    {K::startFuel, u"출발주유량 변경",
     u"출발주유량 : 해당차량에 대한 현재 주유량과 예약정보의 출발 주유량을 입력하신 값으로 변경 하시겠습니까?",
     u"출발주유량 변경완료!!!  : 정상적으로 차량 및 예약정보의 출발주유량을 변경하였습니다.!!!",
     u"출발주유량 : 주유량은 0에서 100 사이의 숫자로 입력하여 주십시오.!"},
};

} // namespace

// Checks car, stored contract, right and value in that order, and writes only after a Yes. Every
// earlier return leaves both the car and the contract untouched.
void dlgUpdateOrderStep2::BtnCarApply_Click(int index) {
    if (gBusy || index < 0 || index > 1)
        return;
    const ReadingTexts& t = kTexts[index];
    const QString carId = m_model->tag(K::model).trimmed();
    if (carId.isEmpty()) {
        MsgBox(QStringLiteral("차량 미선택 : 선택된 차량정보가 없습니다. 확인하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("차량 미선택"));
        return;
    }
    const QString orderId = m_model->tag(K::orderKey).trimmed();
    if (orderId.isEmpty()) {
        MsgBox(QStringLiteral("예약접수 : 예약접수를 하신후에 해당 차량에 대한 정보를 변경하시길 바랍니다."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("예약접수"));
        return;
    }
    // The same change through the save needs this right.
    if (!CanUpdate(QStringLiteral("A0001")))
        return;
    // A blank box ends quietly, while a typed "0" is not blank and goes on to be parsed.
    const QString text = m_model->text(t.box).trimmed();
    if (text.isEmpty())
        return;
    const std::optional<qint64> value = ParseCarReading(index == 0 ? CarReading::Mile : CarReading::Fuel, text);
    if (!value) {
        MsgBox(QString::fromUtf16(t.bad), MsgIcon::Critical, MsgButtons::Ok, QString::fromUtf16(t.askTitle));
        focusField(t.box, true);
        return;
    }
    if (MsgBox(QString::fromUtf16(t.ask), MsgIcon::Question, MsgButtons::YesNo, QString::fromUtf16(t.askTitle)) !=
        MsgAnswer::Yes)
        return;
    WriteResult r;
    {
        // The block ends the guard before any message or reload below; Sp_GetOrder returns at once
        // while gBusy is set.
        BusyGuard busy(this);
        // The version is the one Sp_GetOrder put into saveGuard, read there before the contract's
        // row.
        r = ApplyCarReading(index == 0 ? CarReading::Mile : CarReading::Fuel, carId.toInt(), orderId.toInt(), *value,
                            &saveGuard.version);
    }
    if (r == WriteResult::Changed) {
        // Sp_GetOrder takes a non-const reference, so the id needs a variable. Accepting the
        // reload resets the window and drops unsaved entries.
        int key = orderId.toInt();
        if (AskReloadChanged(QString::fromUtf16(t.askTitle)))
            Sp_GetOrder(key);
        return;
    }
    if (r == WriteResult::Gone) {
        MsgBox(QStringLiteral("차량 또는 예약정보가 삭제되었습니다. 확인하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, QString::fromUtf16(t.askTitle));
        return;
    }
    if (r == WriteResult::Done)
        MsgBox(QString::fromUtf16(t.done), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("변경완료"));
}
