/*
 * Holds four replaceable callbacks through which the received-calls list opens windows it does not
 * link to. A Set function stores a callback, and the matching Open function runs it or, while the
 * slot is empty, shows a message and returns false. True means only that the callback ran, not
 * what the user did in the window.
 */
#include "comms/ui/CidListOpeners.h"

#include "core/app/MsgBox.h"

#include <QString>

namespace {

// A function-local static is built at its first use, so an opener can be installed even during
// another file's static initialisation.
CidNewRentalOpener& newRental() {
    static CidNewRentalOpener o;
    return o;
}
CidCustomerOpener& customer() {
    static CidCustomerOpener o;
    return o;
}
CidNewCustomerOpener& newCustomer() {
    static CidNewCustomerOpener o;
    return o;
}
CidCallSumOpener& callSum() {
    static CidCallSumOpener o;
    return o;
}

// A window this build does not hold is said, never a click that does nothing.
bool notOpened(const QString& window) {
    // The result is false on every path, so the Open functions can return this call directly.
    MsgBox(window + QStringLiteral(" : 이 프로그램에서는 이 화면을 열 수 없습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("발신자번호"));
    return false;
}

} // namespace

void SetCidNewRentalOpener(CidNewRentalOpener opener) {
    newRental() = std::move(opener);
}
void SetCidCustomerOpener(CidCustomerOpener opener) {
    customer() = std::move(opener);
}
void SetCidNewCustomerOpener(CidNewCustomerOpener opener) {
    newCustomer() = std::move(opener);
}
void SetCidCallSumOpener(CidCallSumOpener opener) {
    callSum() = std::move(opener);
}

bool OpenCidNewRental(QWidget* parent) {
    if (!newRental())
        return notOpened(QStringLiteral("대여접수"));
    newRental()(parent);
    return true;
}

bool OpenCidCustomer(int custCd, std::function<void()> refresh, QWidget* parent) {
    if (!customer())
        return notOpened(QStringLiteral("고객정보"));
    customer()(custCd, std::move(refresh), parent);
    return true;
}

bool OpenCidNewCustomer(std::function<void()> refresh, QWidget* parent) {
    if (!newCustomer())
        return notOpened(QStringLiteral("고객등록"));
    newCustomer()(std::move(refresh), parent);
    return true;
}

bool OpenCidCallSum(QWidget* parent) {
    if (!callSum())
        return notOpened(QStringLiteral("수신집계"));
    callSum()(parent);
    return true;
}
