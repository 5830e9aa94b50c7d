// A model's tariff row and an insurer's reduction rates as the tariff engine holds them.
#pragma once

#include "fleet/models/TariffBands.h"

#include <QString>
#include <array>

// The cells of one family in band order (fleet/models/TariffBands: T1 ... T12, D1 ... D8, M1 ... M9, Y1 ... Y3),
// whole won; an empty or Null cell is 0.
// clang-format off
enum class Band { T1, T2, T3, T4, T5, T6, T10, T12, D1, D2, D3, D4, D5, D6, D7, D8, M1, M3, M6, M9, Y1, Y2, Y3 };
// clang-format on
static_assert(int(Band::Y3) + 1 == kTariffBandCount, "one band per tariff column suffix");

struct TariffFamilyCells {
    std::array<qint64, kTariffBandCount> cells{};
    qint64 operator[](Band b) const { return cells[size_t(b)]; }
    qint64& operator[](Band b) { return cells[size_t(b)]; }
};

struct ModelTariff {
    // By fleet's TariffFamily: Rent, InsuRent, Nav, In10, In30.
    std::array<TariffFamilyCells, kTariffFamilyCount> family{};
    QString weekRate0, weekRate1; // as stored; Null as empty

    const TariffFamilyCells& of(TariffFamily f) const { return family[size_t(f)]; }
    TariffFamilyCells& of(TariffFamily f) { return family[size_t(f)]; }
};

// Reduction in percent: [0] 6 hours, [1] 12 hours, [2 + d - 1] d whole days (1 to 14), [16] 15 days or more.
struct InsurerRates {
    std::array<qint64, 17> rate{};
    qint64 forHours6() const { return rate[0]; }
    qint64 forHours12() const { return rate[1]; }
    qint64 forDays(qint64 d) const { return d >= 15 ? rate[16] : rate[size_t(1 + d)]; }
};

// The installation's tariff switches, all off in a standard installation.
struct TariffSwitches {
    bool shiftedHourBands = false;     // SHIFTEDHOURBANDS
    bool keepLongHours = false;        // KEEPLONGHOURS
    bool freeLeftoverHours = false;    // FREELEFTOVERHOURS
    bool hourlyInsuranceHours = false; // HOURLYINSURANCEHOURS

    static TariffSwitches installed();
};
