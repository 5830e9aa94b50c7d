/*
 * Builds tariff column names by joining a family prefix to a band suffix. The order of the two
 * tables is the order of the lists, and a band's gridCol links a grid cell to its column.
 */
#include "fleet/models/TariffBands.h"

namespace {

// clang-format off
const TariffBand kBands[kTariffBandCount] = {
    {"T1", 1, u"1시간"},  {"T2", 2, u"2시간"},  {"T3", 3, u"3시간"},   {"T4", 4, u"4시간"},
    {"T5", 5, u"5시간"},  {"T6", 6, u"6시간"},  {"T10", 7, u"10시간"}, {"T12", 8, u"12시간"},
    {"D1", 9, u"1일"},    {"D2", 10, u"2일"},   {"D3", 11, u"3일"},    {"D4", 12, u"4일"},
    {"D5", 13, u"5일"},   {"D6", 14, u"6일"},   {"D7", 15, u"7일이상"}, {"D8", 0, u""},
    {"M1", 16, u"1개월"}, {"M3", 17, u"3개월"}, {"M6", 18, u"6개월"},  {"M9", 19, u"9개월"},
    {"Y1", 20, u"1년"},   {"Y2", 21, u"2년"},   {"Y3", 22, u"3년"},
};
// clang-format on

const char* const kPrefixes[kTariffFamilyCount] = {"RentAmt", "InsuRentAmt", "NavAmt", "IN10Amt", "IN30Amt"};

// Families form the outer loop, so without D8 a cell sits at family * 22 + gridCol - 1:
// InsuRentAmtT3 is 1 * 22 + 3 - 1 = 24.
QStringList columns(bool withD8) {
    QStringList out;
    for (int f = 0; f < kTariffFamilyCount; ++f) {
        for (const TariffBand& b : kBands) {
            if (withD8 || b.gridCol > 0)
                out << QLatin1String(kPrefixes[f]) + QLatin1String(b.suffix);
        }
    }
    return out;
}

} // namespace

const TariffBand (&TariffBands())[kTariffBandCount] {
    return kBands;
}

QString TariffPrefix(TariffFamily family) {
    return QLatin1String(kPrefixes[int(family)]);
}

// Out-of-range indexes are clamped: -1 gives Rent and 9 gives In30.
TariffFamily TariffFamilyAt(int index) {
    return TariffFamily(qBound(0, index, kTariffFamilyCount - 1));
}

QString TariffSuffix(int gridCol) {
    for (const TariffBand& b : kBands) {
        // The test for a positive column keeps 0 from matching D8.
        if (b.gridCol == gridCol && gridCol > 0)
            return QLatin1String(b.suffix);
    }
    return QString();
}

// Returns an empty text for a column without a band, never a bare prefix that could slip into a
// statement.
QString TariffColumn(TariffFamily family, int gridCol) {
    const QString suffix = TariffSuffix(gridCol);
    return suffix.isEmpty() ? QString() : TariffPrefix(family) + suffix;
}

QStringList AllTariffColumns() {
    return columns(true);
}

QStringList TariffCellColumns() {
    return columns(false);
}
