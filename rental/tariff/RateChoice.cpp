/*
 * Decides a contract's discount rate and reads the candidates for it. ReadLevelRate and
 * ReadPeriodRate fetch them through the shared recordset gRs; ChooseRate and EventRate work on
 * plain values without the database. Rates travel as texts, and an empty optional means no rate,
 * which differs from a rate of "0".
 */
#include "rental/tariff/RateChoice.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"

const QString kEventRateQuestion =
    QStringLiteral("요금 할인 : 할인율이 변경 됩니다. 계속 진행 하시겠습니까?");
const QString kEventRateTitle = QStringLiteral("이벤트 할인");
const QString kPeriodDiscountName = QStringLiteral("기간할인");

namespace {

// a > b as numbers, both exact decimals.
bool greater(const Decimal& a, const Decimal& b) {
    const int scale = qMax(a.scale(), b.scale());
    // Both are brought to the larger scale first: 7.5 against 7.25 compares 750 with 725.
    return a.units() * PowerOfTen(scale - a.scale()) > b.units() * PowerOfTen(scale - b.scale());
}

} // namespace

RateChoice ChooseRate(const RateChoiceInput& in) {
    RateChoice out;
    out.rate = in.currentRate;
    // The old rate is dropped so that it does not compete with the new renter's level rate and the
    // period discount.
    if (in.renterChosen && in.datesFilled)
        out.rate.clear();
    if (in.renterChosen && in.levelRate)
        out.rate = *in.levelRate;
    if (in.datesFilled && in.periodRate) {
        if (out.rate.trimmed().isEmpty()) {
            out.rate = *in.periodRate;
            out.fromPeriod = true;
        } else {
            const auto now = Decimal::fromText(out.rate.trimmed());
            const auto period = Decimal::fromText(in.periodRate->trimmed());
            if (!now || !period) {
                out.badRate = true;
                return out;
            }
            // On a tie the rate already there stays, and fromPeriod remains false.
            if (greater(*period, *now)) {
                out.rate = *in.periodRate;
                out.fromPeriod = true;
            }
        }
    }
    out.recompute = !out.rate.trimmed().isEmpty();
    return out;
}

EventRateStep EventRate(int entry, int itemRate, const QString& currentRate) {
    if (entry <= 0)
        return {false, QString()};
    return {!currentRate.trimmed().isEmpty(), QString::number(itemRate)};
}

bool ReadLevelRate(int custLevel, std::optional<QString>* out) {
    out->reset();
    if (!OpenRs(QStringLiteral("SELECT LevelRate FROM RentCharge_CustLevel WHERE CustLevel = ?"),
                {custLevel}))
        return false;
    if (gRs.recordCount() > 0 && !gRs.isNull(u"LevelRate"))
        *out = gRs.text(u"LevelRate");
    return true;
}

bool ReadPeriodRate(const QString& startDt, std::optional<QString>* out) {
    out->reset();
    const QDate day = DateFromText(startDt);
    // Returns before the query, so gRs keeps its previous content.
    if (!day.isValid())
        return true;
    // Days are stored as "YYYY-MM-DD" texts, so the start date is compared in that form. Of several
    // periods of the same day the largest rate counts.
    if (!OpenRs(QStringLiteral(
                    "SELECT trim_scale(max(DiscountRate))::text AS DiscountRate FROM RentCharge_Discount "
                    "WHERE RDStatus = '0' AND DisSDt <= ? AND DisEDt >= ? AND DiscountRate IS NOT NULL"),
                {day.toString(Qt::ISODate), day.toString(Qt::ISODate)}))
        return false;
    // max() without grouping returns one row even when no period matches; the NULL in it is what
    // tells "none".
    if (gRs.recordCount() > 0 && !gRs.isNull(u"DiscountRate"))
        *out = gRs.text(u"DiscountRate");
    return true;
}
