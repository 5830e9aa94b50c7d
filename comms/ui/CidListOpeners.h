// The windows of other libraries that the received-calls list opens: the new-rental wizard, the
// customer record and the call statistics (whose chart library only the main program loads). The
// program installs them
// (wiring/FeatureScreens.cpp); until then the list says that nothing opens.
#pragma once

#include <functional>

class QWidget;

// The wizard for a new rental, modal; nothing of the call is passed.
using CidNewRentalOpener = std::function<void(QWidget* parent)>;
void SetCidNewRentalOpener(CidNewRentalOpener opener);
// A stored customer, in the one modeless customer window; a new customer, modal. `refresh` is what
// a save there runs (the list's search).
using CidCustomerOpener = std::function<void(int custCd, std::function<void()> refresh, QWidget* parent)>;
using CidNewCustomerOpener = std::function<void(std::function<void()> refresh, QWidget* parent)>;
void SetCidCustomerOpener(CidCustomerOpener opener);
void SetCidNewCustomerOpener(CidNewCustomerOpener opener);
// The call statistics, modal.
using CidCallSumOpener = std::function<void(QWidget* parent)>;
void SetCidCallSumOpener(CidCallSumOpener opener);

// Each opens its window; false, after the message that it does not open, when none is installed.
bool OpenCidNewRental(QWidget* parent);
bool OpenCidCustomer(int custCd, std::function<void()> refresh, QWidget* parent);
bool OpenCidNewCustomer(std::function<void()> refresh, QWidget* parent);
bool OpenCidCallSum(QWidget* parent);
