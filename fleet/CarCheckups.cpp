#include "fleet/CarCheckups.h"

#include "fleet/CarFields.h"

QList<InspectionPeriod> AutomaticInspections(const QDate& firstReg, const QString& seats) {
    const std::optional<Decimal> n = seats.trimmed().isEmpty() ? std::nullopt : ReadNumber(seats);
    const bool small = n && n->rounded() < 7;
    QList<InspectionPeriod> out;
    QDate start = firstReg;
    for (int k = 1; k <= 10 && start.isValid(); ++k) {
        const int cycle = small && k == 1 ? 2 : 1;
        // QDate::addYears gives the last day of February for a 29th the target year lacks.
        const QDate next = start.addYears(cycle);
        out << InspectionPeriod{cycle, start, next.addDays(-1)};
        start = next;
    }
    return out;
}
