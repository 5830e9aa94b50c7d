// The long-term rental bill: one statement (EstimateMst with its EstimateSub lines) on long02.xlsx,
// or on long01.xlsx in the layout of installations whose PrintVariant is VariantF.
#pragma once

#include <QString>
#include <QVariant>

class DbRecordset;

// `estCd` is the statement's key as text. The user sees the filled copy or a message.
void PrintLongTermBill(const QString& estCd);
void PrintLongTermBillLayout1(const QString& estCd);

// The sentence of layout 1 that asks the customer to confirm the balance, dated by the statement's
// "YYYY-MM-DD" text (cut by position) and naming the firm and the customer.
QString BalanceConfirmationLine(const QString& estDt, const QString& firmName, const QString& custNm);

// How many template rows a bill inserts for `lines` lines when its template has room for `room`.
int ExtraBillRows(int lines, int room);

// The shop's address of a statement read, its detail after one blank; layout 1 puts the postcode in
// parentheses in front of it.
QString ShopAddress(const DbRecordset& rs, bool withPostcode);
