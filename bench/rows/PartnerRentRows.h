// Beside the shared shop: one garage named on 100,000 contracts (every tenth), for the partner
// card's rentals tab; `Clear` takes the name away again, so that a kept shop stays as generated.
#pragma once

#include <QString>

inline QString BenchGarageName() {
    return QStringLiteral("벤치 정비공업사");
}
bool MarkPartnerRentRows(const QString& db, int every);
bool ClearPartnerRentRows(const QString& db);
