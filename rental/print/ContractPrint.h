// The rental contract ("계약서"): one rental on the installation's contract template, with the renter,
// the shop's particulars and the picture of the car's condition at dispatch.
#pragma once

#include <QString>
#include <functional>

// `orderId` is the rental's key as text. The user sees the filled copy or a message.
void PrintContract(const QString& orderId);
// The same for the lists, which hold the key as a number.
void PrintRentalContract(int orderId);

// The dot-matrix print dialog of printing/ that takes the contract when the office prints on its
// pre-printed forms; installed by the shell.
using DotContractOpener = std::function<void(const QString& orderId)>;
void SetDotContractOpener(DotContractOpener opener);
