/*
 * Connects five buttons of the contract window to functions that take the order's key, number and
 * other values from the window's model and hand them to a print call or a dialog. The claim print,
 * the statement editor and the car-condition dialog are reached through std::function slots that
 * the Set functions fill. A slot is looked up at each click, so it may be filled before or after
 * InstallOrderPrintButtons runs, and an empty one is skipped.
 */
#include "rental/print/ui/OrderPrintButtons.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "rental/print/ContractPrint.h"
#include "rental/print/OrderSheet.h"
#include "rental/contract/RentOrderStore.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "printing/CarCondition.h"

#include <QWidget>

namespace {

// A function-local static is built on first use, so a setter can run during the static
// initialisation of another source file. The reference is the one slot that setter and button
// share.
OrderClaimPrint& claimPrint() {
    static OrderClaimPrint print;
    return print;
}

OrderStatementOpener& statementOpener() {
    static OrderStatementOpener opener;
    return opener;
}

OrderCarConditionOpener& carConditionOpener() {
    static OrderCarConditionOpener opener;
    return opener;
}

// A document of a contract not yet saved: says so under the document's name, false then.
bool saved(const OrderModel* m, const QString& document) {
    // The order number stands for "stored"; blanks alone count as no number.
    if (!m->text(OrderKey::orderNo).trimmed().isEmpty())
        return true;
    const QString title = document + QStringLiteral(" 출력");
    MsgBox(title + QStringLiteral(" : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"), MsgIcon::Critical,
           MsgButtons::Ok, title);
    return false;
}

} // namespace

void SetOrderClaimPrint(OrderClaimPrint print) {
    claimPrint() = std::move(print);
}

void SetOrderStatementOpener(OrderStatementOpener opener) {
    statementOpener() = std::move(opener);
}

void SetOrderCarConditionOpener(OrderCarConditionOpener opener) {
    carConditionOpener() = std::move(opener);
}

void PrintClaimFromWindow(dlgUpdateOrderStep2* window) {
    OrderModel* m = window->model();
    if (!saved(m, QStringLiteral("청구서")))
        return;
    // An empty slot skips just the print; the read-back below still runs.
    if (claimPrint())
        claimPrint()(m->tag(OrderKey::orderKey), window);
    if (!gInstall.claimSerialNo)
        return;
    // The print may have numbered the claim: the window shows the stored number.
    if (!OpenDB() && !OpenDB())
        return;
    // Reached after one of the two open attempts succeeded, so the CloseDB below pairs with it. A
    // key that is no whole number, or a read that is not Done, leaves the field's text as it was.
    QString serial;
    bool isKey = false;
    const int key = m->tag(OrderKey::orderKey).trimmed().toInt(&isKey);
    if (isKey && ReadOrderUseTxt1(key, &serial) == WriteResult::Done)
        m->setText(OrderKey::userText1, serial);
    CloseDB();
}

// Unlike the three prints this does not ask for a stored contract, so the opener can receive an
// empty order number.
void OpenStatementFromWindow(dlgUpdateOrderStep2* window) {
    const OrderModel* m = window->model();
    if (statementOpener())
        statementOpener()(m->text(OrderKey::renterName), m->text(OrderKey::orderNo), window);
}

void PrintOrderSheetFromWindow(dlgUpdateOrderStep2* window) {
    const OrderModel* m = window->model();
    if (!saved(m, QStringLiteral("예약서")))
        return;
    PrintOrderSheet(m->tag(OrderKey::orderKey));
}

void PrintContractFromWindow(dlgUpdateOrderStep2* window) {
    const OrderModel* m = window->model();
    if (!saved(m, QStringLiteral("계약서")))
        return;
    PrintContract(m->tag(OrderKey::orderKey));
}

void OpenCarConditionFromWindow(dlgUpdateOrderStep2* window) {
    if (gBusy)
        return;
    const OrderModel* m = window->model();
    if (!carConditionOpener())
        return;
    // The braces fill CarConditionOpen by position. Caption and key are both QString, so a changed
    // member order would still compile and swap them.
    carConditionOpener()({QStringLiteral("계약번호 : ") + m->text(OrderKey::orderNo), m->tag(OrderKey::orderKey),
                          FuelTickByName(m->tag(OrderKey::fuelGear)),
                          FuelBarTwips(m->text(OrderKey::startFuel), FuelBarFullTwips(CarSheet::Dialog))},
                         window);
}

void InstallOrderPrintButtons() {
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_2"), &PrintContractFromWindow);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_5"), &PrintOrderSheetFromWindow);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_6"), &PrintClaimFromWindow);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_7"), &OpenStatementFromWindow);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnCarInsert"), &OpenCarConditionFromWindow);
}
