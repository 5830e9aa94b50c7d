// The contract row: how the values of the contract model become RentOrder and Customer column
// values (the forms of the contract record: trimmed text or Null, hour texts, exact numbers without
// separators, codes from tags and list data, list positions as text, flags), and how a stored row
// is shown in the model again.
#pragma once

#include "rental/contract/OrderModel.h"

#include <QVariant>
#include <QVariantMap>

// The columns of a RentOrder row that the window supplies, by name, as the insert (`add`) or the
// update writes them. `bad` names the first field whose text is no number or code; the map is then
// incomplete and must not be written.
struct OrderColumns {
    QVariantMap values;
    const OrderField* bad = nullptr;
};
OrderColumns OrderColumnValues(const OrderModel& model, bool add);

// One field's value by its form; false in *ok for a text that the form cannot read.
QVariant FormOrderValue(OrderForm form, const QString& text, bool* ok);

// Shows a stored RentOrder row (columns by name, any case) in the model: texts as stored, amounts
// with separators, codes in tags, list positions, the rent type, the flags. The busy flag is set by
// the caller, so that no rule runs.
void ShowOrderColumns(OrderModel& model, const QVariantMap& row);

// The Customer columns of one party: CustNm, JuminNo, TelNo, HPhoneNo, InsuAge, LicenNo, ZipCode,
// Address1, Address2, LicenLimitDt, LicenissueDt, AptTestEndDt, LicenType.
QVariantMap PartyColumnValues(const OrderModel& model, OrderParty party, const OrderField** bad = nullptr);
void ShowPartyColumns(OrderModel& model, OrderParty party, const QVariantMap& row);

// "#,###,###"-style grouping of a stored amount ("0" for 0, "" for Null).
QString ShownOrderAmount(const QVariant& stored);
