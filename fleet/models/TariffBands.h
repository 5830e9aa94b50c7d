// The tariff columns of a car model: five families (a column prefix each) over 23 rental-length
// bands (a suffix each). Every statement and grid that names tariff columns builds the names from
// these two lists, so that they cannot drift apart.
#pragma once

#include <QString>
#include <QStringList>

// The families in the order the model's statements list them.
enum class TariffFamily { Rent, InsuRent, Nav, In10, In30 };
constexpr int kTariffFamilyCount = 5;
// Bands per family, D8 included; and the bands that have a grid cell (all but D8).
constexpr int kTariffBandCount = 23;
constexpr int kTariffGridBands = 22;
// Every tariff column, and the ones with a cell (what the dialog loads, copies and saves).
constexpr int kTariffColumnCount = kTariffFamilyCount * kTariffBandCount; // 115
constexpr int kTariffCellCount = kTariffFamilyCount * kTariffGridBands;   // 110

struct TariffBand {
    const char* suffix; // "T1" ... "Y3"
    int gridCol;        // 1 to 22 in both tariff grids; 0 for D8, which has no cell
    const char16_t* caption; // the basic caption of its grid column; empty for D8
};

const TariffBand (&TariffBands())[kTariffBandCount];
QString TariffPrefix(TariffFamily family);
TariffFamily TariffFamilyAt(int index); // 0 to 4 in statement order

// "RentAmt" + "T1"; `gridCol` 1 to 22.
QString TariffColumn(TariffFamily family, int gridCol);
// The band suffix of a grid column; empty outside 1 to 22.
QString TariffSuffix(int gridCol);

// All 115 columns, family by family in statement order, bands in column order.
QStringList AllTariffColumns();
// The 110 columns with a cell, in the same order (D8 left out).
QStringList TariffCellColumns();
