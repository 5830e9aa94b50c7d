#include "rental/OrderPrintButtons.h"

#include "core/MsgBox.h"
#include "rental/OrderSheet.h"
#include "rental/dlgUpdateOrderStep2.h"

void PrintOrderSheetFromWindow(dlgUpdateOrderStep2* window) {
    const OrderModel* m = window->model();
    if (m->text(OrderKey::orderNo).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("예약서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("예약서 출력"));
        return;
    }
    PrintOrderSheet(m->tag(OrderKey::orderKey));
}

void InstallOrderPrintButtons() {
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_5"), &PrintOrderSheetFromWindow);
}
