// The rental order sheet ("예약서"): one rental on the template Order0.xlsx, or on Order1.xlsx in
// the layout of installations whose PrintVariant is VariantB.
#pragma once

#include <QString>

// `orderId` is the rental's key as text. The user sees the filled copy or a message.
void PrintOrderSheet(const QString& orderId);
void PrintOrderSheetLayout1(const QString& orderId);
