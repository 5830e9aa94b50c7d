/*
 * Puts one garage name on a share of the rentals and removes it again, both through
 * BenchGarageName.
 */
#include "PartnerRentRows.h"

#include "bench/BenchProgram.h"

// `every` must be above 3, or no remainder equals 3; with 10 it marks orders 3, 13, 23. A name
// already there is overwritten, and ClearPartnerRentRows leaves NULL in its place.
bool MarkPartnerRentRows(const QString& db, int every) {
    return AdminSqlEach(db, {QStringLiteral("UPDATE RentOrder SET InSuCarCorp = '%1' WHERE OrderID %% %2 = 3")
                                 .arg(BenchGarageName())
                                 .arg(every)
                                 .replace(QStringLiteral("%%"), QStringLiteral("%")),
                             QStringLiteral("VACUUM ANALYZE RentOrder")});
}

bool ClearPartnerRentRows(const QString& db) {
    return AdminSqlEach(db, {QStringLiteral("UPDATE RentOrder SET InSuCarCorp = NULL WHERE InSuCarCorp = '%1'")
                                 .arg(BenchGarageName()),
                             QStringLiteral("VACUUM ANALYZE RentOrder")});
}
