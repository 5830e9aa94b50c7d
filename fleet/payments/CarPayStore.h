// Tables CarInSu and CarHarbu, the payments made for a car: the proposal's figures, one payment
// read and written for the payment dialog (with the car set paid in full in the same
// transaction), the delete and the statements of the two payment histories.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/WriteResult.h"
#include "fleet/payments/CarPayRules.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The car's instalments, the payments of its term and the amount source; zeros for a car not found.
bool ReadPayProposal(CarPayKind kind, int carId, PayProposal* out);
// What the car's term has paid, weighed for instalment `paidCount` of a new payment (`key` 0) or of
// the edited row; with `lock` (inside the save's transaction) after taking the car's payment totals
// row, so that another desk's payment of the car waits until this transaction ends. Gone for a car
// not found.
WriteResult ReadPaidFacts(CarPayKind kind, int carId, int paidCount, int key, bool lock, PaidFacts* out);
// The statement behind ReadPaidFacts: the kind, the car, the instalment, the key and the lock bound.
QString PaidFactsSql();
// One row of PaidFactsSql, its columns in order.
PaidFacts PaidFactsOf(const QVariantList& row);
// The instalment numbers as the statement lists them ("1,2,5").
QList<int> RecordedInstalments(const QString& text);

struct CarPayRow {
    int key = 0;
    int carId = 0;
    QString paidDt;
    std::optional<int> paidCount;
    QString paidCd; // empty for none
    QString paidNm;
    std::optional<qint64> paidAmt;
    QString remark;
};
// Done, Gone (no such payment) or Failed (reported).
WriteResult ReadCarPayment(CarPayKind kind, int key, CarPayRow* out);

struct CarPayWrite {
    int key = 0; // the edited row
    int carId = 0;
    QString paidDt;
    int paidCount = 0;
    std::optional<int> paidCd;
    std::optional<qint64> amount;
    QString remark;
    // The car's instalments are paid in full: its BuyType becomes "0" with the payment.
    bool paidOff = false;
    // The car's version as an open vehicle record loaded it (empty: none is open).
    QString carVersion;
};
// Why a save was refused, with what the term had paid when it was weighed.
struct CarPayRefused {
    PayRefusal why = PayRefusal::None;
    PaidFacts facts;
};
// One INSERT (user code 0 as Null in AdminCd) or UPDATE (UpdateAdminCd, EditDt; CarID, AdminCd
// and RegDt kept), and the fully-paid step, in one transaction that first locks the car's payment
// totals row and weighs the instalment (and the fully-paid step) against what is stored then
// (RefusePayment): a refusal
// writes nothing and comes back as Failed with `refused` set, unreported. Gone when the car or the
// edited row is no longer there, nothing written. When the fully-paid step wrote the car as it
// stood at `row.carVersion`, `carVersionAfter` gets its version after that write (else emptied).
WriteResult SaveCarPayment(CarPayKind kind, const CarPayWrite& row, bool add, int adminCd,
                           QString* carVersionAfter = nullptr, CarPayRefused* refused = nullptr);
// The new payment's INSERT: the values as SaveCarPayment binds them, the car last.
QString CarPayInsertSql(CarPayKind kind);
// Only the one row; Gone when it was deleted elsewhere.
WriteResult DeleteCarPayment(CarPayKind kind, int key);

// The payment histories' filters: field 0 car number, 1 the payment's remark; days 1 PaidDt,
// 2 RegDt, 3 EditDt.
struct CarPayFilter : UpkeepListFilter {
    QVariant paidCd; // invalid: every method
    QString company; // the tab's code; empty on "전 체"
};
enum CarPayListCol {
    PayColKey = 1,
    PayColCar = 2,
    PayColPaidDt = 3,
    PayColCarNo = 4,
    PayColModel = 5,
    PayColAmount = 9,
    PayColCount = 15
};
ListQuery CarPayListQuery(CarPayKind kind, const CarPayFilter& f);
// The count and sum of the payments under the list's conditions, in one statement (the list's count
// too): without a condition on the payments from the cars' payment totals, without one on the car
// from the payments alone (every payment has its one car).
SqlStatement CarPayTotalsStatement(CarPayKind kind, const ListQuery& q);
struct CarPayTotals {
    qint64 count = 0;
    qint64 amount = 0;
};
CarPayTotals CarPayTotalsOf(const DbRecordset& rs);
