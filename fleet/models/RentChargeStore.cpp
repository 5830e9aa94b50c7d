/*
 * Swaps a model's imported tariff rows for new ones: delete, insert row by row, commit.
 */
#include "fleet/models/RentChargeStore.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"

namespace {

// Gives an empty cell a Null of the column's own type, so the parameter type does not change from
// row to row.
QVariant nullable(const QVariant& v, QMetaType::Type type) {
    return v.isNull() || !v.isValid() ? QVariant(QMetaType(type)) : v;
}

} // namespace

// An empty list is valid and just clears the model's rows.
bool ReplaceRentCharge(int carSubId, const QList<RentChargeRow>& rows, const std::function<void(int)>& progress) {
    DbTransaction tx;
    if (!tx.started() || !ExecSQL(QStringLiteral("DELETE FROM RentCharge WHERE CarSubID = ?"), {carSubId}))
        return false;
    int done = 0;
    for (const RentChargeRow& r : rows) {
        if (!ExecSQL(QStringLiteral("INSERT INTO RentCharge (CarSubID, RentTime, RentAmt, Exempt10, Exempt30, Navvy, "
                                    "AdminCd, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, getdate())"),
                     {carSubId, nullable(r.rentTime, QMetaType::Int), nullable(r.rentAmt, QMetaType::LongLong),
                      nullable(r.exempt10, QMetaType::LongLong), nullable(r.exempt30, QMetaType::LongLong),
                      nullable(r.navvy, QMetaType::LongLong), gAdminCd}))
            return false;
        // The count runs ahead of the commit, so even the last call does not yet mean that the
        // rows are stored.
        if (progress)
            progress(++done);
    }
    return tx.commit();
}
