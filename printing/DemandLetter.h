// The demand letter (최고서) to the renter of a contract that still owes, on 최고서및내용증명.xlsx,
// where the installation uses it (UseDemandLetter). It demands what the contract still owes as the
// unpaid list counts it (dbo.orv_order_owed), not its total.
#pragma once

#include <QString>

// `orderId` is the contract's key as text. The user sees the filled copy or a message; with the
// installation's switch off nothing happens at all.
void PrintDemandLetter(const QString& orderId);

// The message of a contract that owes nothing.
QString NothingOwedText();
