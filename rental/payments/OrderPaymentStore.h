// The money a contract's window reads: its payments and the sum its transaction statements bill.
#pragma once

#include "rental/payments/PaymentSummary.h"

// The contract's payments through sGet_OrderPayment_Only, on gConn (the caller opens it). False
// when the read failed; the layer has reported it.
bool ReadOrderPayments(int orderId, QList<PaymentRow>* rows);

// The sum of OTAmt over the statement lines that bill the contract, 0 without lines, on gConn as
// the caller holds it open. False when the read failed; the layer has reported it.
bool ReadClaimedAmount(int orderId, qint64* claimed);
