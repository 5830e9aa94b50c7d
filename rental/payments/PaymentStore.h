// The payments of a contract: the reads of the payment dialog and the payments view, and the writes
// that keep a payment and its cash-book line together (each one DbTransaction, the cash-book line
// first). Every function works on gConn as the caller has opened it.
#pragma once

#include "core/text/Decimal.h"
#include "core/db/WriteResult.h"

#include <QString>
#include <optional>

class DbRecordset;

// The payment method that pays with the customer's points (a BasicCd of group "03").
constexpr int kPointPaymentCd = 333;

// What the payment dialog shows of the contract and its renter.
struct PaymentContract {
    bool found = false;
    int custCd = 0;
    QString sgCheck, orderNm;
    bool hasCustomer = false; // the renter's customer row was read
    QString custNm;
    std::optional<Decimal> usePoint; // empty when the row has none
    int useCnt = 0;                  // the customer's contracts neither cancelled nor only reserved-cancelled
};
// False when a read failed (reported); `found` false when the contract is not there.
bool ReadPaymentContract(int orderId, PaymentContract* out);

// One stored payment, as the dialog loads it for a correction.
struct PaymentRecord {
    int orderPayId = 0, orderId = 0, cashCd = 0;
    QString paidDt, lReqMonth, payType;
    int paidType = 0; // 0: none
    QString paidTypeNm;
    std::optional<qint64> paidAmt;
    QString remark, taxBookNo;
    int adminCd = 0, updateAdminCd = 0;
};
WriteResult ReadPayment(int orderPayId, PaymentRecord* out);

// What the dialog saves.
struct PaymentInput {
    int orderId = 0;
    int orderPayId = 0; // a correction's payment
    int cashCd = 0;     // a correction's cash-book line; 0 when it has none
    QString lReqMonth;  // "YYYY-MM"
    QString paidDt;     // "YYYY-MM-DD"
    int payType = 1;
    int paidType = 0;
    qint64 amount = 0;
    QString remark, taxBookNo;
    int adminCd = 0;  // the collector (수금직원)
    int editorCd = 0; // who corrects a payment: the logged-in user, 0 the built-in login
    QString targetNm; // the renter's name for a new cash-book line
    QString sgFlag;   // "1" insurance replacement
    int custCd = 0;   // whose points a points payment lowers
};

// A new payment: its cash-book line, the payment row carrying the line's key and, for a points
// payment with a customer, the points taken off. Gone when the contract is no longer there.
WriteResult InsertPayment(const PaymentInput& in, int* orderPayId = nullptr);
// A correction: the cash-book line (when the payment has one), then the payment row with its
// collector as chosen and its editor apart. Points stay.
WriteResult UpdatePayment(const PaymentInput& in);
// Deletes the cash-book line `cashCd` (0: none), then the payment; a points payment gives its
// points back to the contract's renter.
WriteResult DeletePayment(int orderPayId, int cashCd);

// The payments view: the contract's payments newest first, and the statement lines that bill it.
bool ReadPaymentView(int orderId, DbRecordset* out);
bool ReadStatementLines(int orderId, DbRecordset* out);
