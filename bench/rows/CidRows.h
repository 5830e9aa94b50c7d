// Beside the shared shop: 10,000 registered non-customer numbers for the caller-ID server's
// look-up; `Clear` takes them and the calls the run stored away again, so that a kept shop stays as
// generated.
#pragma once

#include <QString>

inline constexpr int kBenchNotCustomRows = 10000;
// The registered numbers' remark, by which they are taken away again.
inline QString BenchNotCustomRemark() {
    return QStringLiteral("벤치 등록번호");
}
// The digits of the n-th registered number (0 to kBenchNotCustomRows - 1), as a device reports it.
inline QString BenchNotCustomNumber(int n) {
    return QStringLiteral("031%1").arg(7000000 + n, 7, 10, QLatin1Char('0'));
}
bool AddCidRows(const QString& db);
bool ClearCidRows(const QString& db);

// A call log of its own (on a copy of the shop template): `calls` calls over `years` years ending
// today, up to 40 a minute at the busiest hours, on four lines; a third taken by one of ten staff,
// three branches and head office; the callers a hundred customers, a hundred registered numbers
// and unknown numbers.
bool GenerateCidCallRows(const QString& db, int calls, int years);
