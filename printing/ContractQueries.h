// The two reads every rental contract is printed from: the rental with its car, model, payment
// sums, staff names and the shop's particulars (one row, the key bound as the one parameter), and
// one customer with the two parts of the address and the licence class name. A contract leaves the
// shop, so the customer's resident number is read masked as the lists show it.
#pragma once

#include <QString>

class DbRecordset;

// `extraColumns` are appended to the select list (a layout's own items, aliased on RentOrder P).
QString ContractRecordSql(const QString& extraColumns = {});
QString ContractPartySql();
// The party's address as every contract prints it: the address and its detail, one blank between.
QString PartyAddress(const DbRecordset& party);
