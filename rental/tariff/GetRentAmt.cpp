/*
 * Gathers one rental request and returns its price text. Scheme settings and switches come from
 * the installation, the model's cells and the insurer's rates from the database; PriceRental
 * computes and ApplyRentQuote publishes the result. Both read functions share the recordset gRs2,
 * so each copies its values out before the next query replaces them.
 */
#include "rental/tariff/GetRentAmt.h"

#include "core/db/DBConnect.h"
#include "core/app/HelperError.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SetupData.h"

#include <QStringList>

namespace {

// Blanks around the number are accepted: " 12 " gives 12, while "", "12a" and a number beyond int
// give nothing.
std::optional<int> wholeKey(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

TariffSwitches TariffSwitches::installed() {
    // Filled by position, so the order here must follow the members of TariffSwitches.
    return {gInstall.shiftedHourBands, gInstall.keepLongHours, gInstall.freeLeftoverHours,
            gInstall.hourlyInsuranceHours};
}

bool ReadModelTariff(int carId, const QString& carSub, ModelTariff* out, bool* found) {
    *out = ModelTariff{};
    *found = false;
    // The cells are read back by index, so this list must run family by family, with
    // kTariffBandCount columns each.
    const QStringList columns = AllTariffColumns();
    QString select;
    for (const QString& c : columns)
        select += QStringLiteral("M.") + c + QStringLiteral(", ");
    select += QStringLiteral("M.WeekRate0, M.WeekRate1 ");
    QString sql;
    QVariant key;
    // Without a model key the car's own model is found through the join; with one, carId plays no
    // part.
    if (carSub.trimmed().isEmpty()) {
        sql = QStringLiteral("SELECT ") + select +
              QStringLiteral(
                  "FROM CarCode AS M JOIN Car AS C ON C.CarSubID = M.CarSubID WHERE C.CarID = ? LIMIT 1");
        key = carId;
    } else {
        const std::optional<int> model = wholeKey(carSub);
        if (!model)
            return true; // no model has such a key
        sql = QStringLiteral("SELECT ") + select + QStringLiteral("FROM CarCode AS M WHERE M.CarSubID = ?");
        key = *model;
    }
    if (!OpenRs2(sql, {key}))
        return false;
    if (gRs2.recordCount() == 0)
        return true;
    gRs2.moveFirst();
    for (int f = 0; f < kTariffFamilyCount; ++f) {
        for (int b = 0; b < kTariffBandCount; ++b) {
            const QVariant v = gRs2.value(f * kTariffBandCount + b);
            // A NULL cell becomes 0, which the pricing rules take as an unfilled band.
            out->family[size_t(f)].cells[size_t(b)] = v.isNull() ? 0 : v.toLongLong();
        }
    }
    out->weekRate0 = gRs2.text(u"WeekRate0");
    out->weekRate1 = gRs2.text(u"WeekRate1");
    *found = true;
    return true;
}

bool ReadInsurerRates(const QString& inCorp, InsurerRates* out, bool* found) {
    *out = InsurerRates{};
    *found = false;
    const std::optional<int> corp = wholeKey(inCorp);
    if (!corp)
        return true;
    // The column order is the index order of the loop below: Amt_T6 goes to rate[0], Amt_T12 to
    // rate[1], Amt1 to rate[2] and Amt15 to rate[16].
    QString sql = QStringLiteral("SELECT Amt_T6, Amt_T12");
    for (int d = 1; d <= 15; ++d)
        sql += QStringLiteral(", Amt") + QString::number(d);
    sql += QStringLiteral(" FROM Insu_AMT WHERE InCorp = ?");
    if (!OpenRs2(sql, {*corp}))
        return false;
    if (gRs2.recordCount() == 0)
        return true;
    gRs2.moveFirst();
    for (int i = 0; i < 17; ++i) {
        const QVariant v = gRs2.value(i);
        out->rate[size_t(i)] = v.isNull() ? 0 : v.toLongLong();
    }
    *found = true;
    return true;
}

QString GetRentAmt(const QString& sKind, int nMinutes, int nCarID, const QString& sReserved,
                   const QString& sCarSub, const QString& sInCorp, const QString& sStartDt) {
    Q_UNUSED(sReserved);
    RentRequest r;
    r.kind = sKind;
    r.minutes = nMinutes;
    r.scheme1 = GetStpType1();
    r.scheme6 = GetStpType6();
    r.startDt = sStartDt;
    r.switches = TariffSwitches::installed();

    // Nothing to read for a zero period or one that rounds to no hours.
    const bool reads = nMinutes != 0 && !SplitPeriod(nMinutes, r.scheme1, r.switches.keepLongHours).none;
    if (reads) {
        // A failed open is tried once more. If that fails too, the request still goes to
        // PriceRental, without a tariff read.
        bool open = OpenDB2();
        if (!open)
            open = OpenDB2();
        if (open) {
            ReadModelTariff(nCarID, sCarSub, &r.tariff, &r.tariffFound);
            if (sKind == u"1" && !sInCorp.trimmed().isEmpty()) {
                bool found = false;
                // Records that an insurer was named, whether or not its rates are found; `found`
                // goes no further than this block.
                r.insurerGiven = true;
                if (gConn2.isOpen())
                    ReadInsurerRates(sInCorp, &r.rates, &found);
            }
        } else if (sKind == u"1" && !sInCorp.trimmed().isEmpty()) {
            r.insurerGiven = true;
        }
        CloseDB2();
    }
    const RentQuote q = PriceRental(r);
    // The side results are published before an overflow is reported, so they are set in that case
    // as well.
    ApplyRentQuote(q);
    if (q.overflow)
        ReportHelperError(HelperErr::Overflow);
    return q.text;
}
