/*
 * Connects three buttons of the contract window to contract printing, order sheet printing and the
 * car-condition dialog. InstallOrderPrintButtons registers the handlers by button name, and each
 * then works from the model of the window it is given. For printing, the order number text shows
 * whether there is anything to print, while the orderKey tag is what gets passed on.
 */
#include "rental/OrderPrintButtons.h"

#include "core/DialogRunner.h"
#include "core/MsgBox.h"
#include "core/Session.h"
#include "core/WidgetTag.h"
#include "printing/dlgCarImgStatus.h"
#include "rental/ContractPrint.h"
#include "rental/OrderSheet.h"
#include "rental/dlgUpdateOrderStep2.h"

#include <QLabel>

void PrintOrderSheetFromWindow(dlgUpdateOrderStep2* window) {
    const OrderModel* m = window->model();
    if (m->text(OrderKey::orderNo).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("예약서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("예약서 출력"));
        return;
    }
    PrintOrderSheet(m->tag(OrderKey::orderKey));
}

void PrintContractFromWindow(dlgUpdateOrderStep2* window) {
    const OrderModel* m = window->model();
    if (m->text(OrderKey::orderNo).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("계약서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("계약서 출력"));
        return;
    }
    PrintContract(m->tag(OrderKey::orderKey));
}

void OpenCarConditionFromWindow(dlgUpdateOrderStep2* window) {
    if (gBusy)
        return;
    const OrderModel* m = window->model();
    dlgCarImgStatus dlg(window);
    // The label is private to the dialog and is found by its object name, so the name must match
    // there and here.
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("lblOrderNo"));
    label->setText(QStringLiteral("계약번호 : ") + m->text(OrderKey::orderNo));
    // Set before RunDialog, because the first activation reads the key from this tag to load the
    // marks.
    SetTag(label, m->tag(OrderKey::orderKey));
    dlg.setFuelTick(FuelTickByName(m->tag(OrderKey::fuelGear)));
    // The full bar length is taken for the dialog's sheet, the same one the picture is painted
    // with.
    dlg.setFuelBar(FuelBarTwips(m->text(OrderKey::startFuel), FuelBarFullTwips(CarSheet::Dialog)));
    RunDialog(dlg);
}

void InstallOrderPrintButtons() {
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_2"), &PrintContractFromWindow);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_5"), &PrintOrderSheetFromWindow);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnCarInsert"), &OpenCarConditionFromWindow);
}
