// The long-term rental bill: one statement (EstimateMst with its EstimateSub lines) on long02.xlsx,
// or on long01.xlsx in the layout of installations whose PrintVariant is VariantF.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class DbRecordset;

// One of the shop's two deposit accounts (Setup's BankNm, AccountNo and Despoiter 1 or 2).
struct ShopAccount {
    int number = 0; // 1 or 2
    QString bank, accountNo, holder;
};
// The accounts the shop has, those whose account number is set, in their order, read on gConn;
// false after a failure the layer reported.
bool ReadShopAccounts(QList<ShopAccount>* out);
// The account a statement's BankType names: 1 or 2; 0 for none (Null, empty, "0" or any other text).
int BillAccount(const QVariant& bankType);

// `estCd` is the statement's key as text. The user sees the filled copy or a message; a statement
// whose account the shop does not have is refused with a message before anything is written.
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
