/*
 * Prices the planned period through GetRentAmt, either to write the result into the contract or
 * just to return it as a number. Both entry points go through pricedMinutes for the length and
 * engine for the price. Only the writing one checks the hour boxes and looks for the tariff first,
 * so that a missing model leaves the old rent standing.
 */
#include "rental/contract/RentReprice.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/contract/OrderChargeRules.h"
#include "rental/contract/PeriodInputCheck.h"
#include "rental/tariff/RentTypeByLength.h"

namespace {

using K = OrderKey;

// The digit tests come before toInt, so "-1" is refused though it is two characters and below 23;
// "7" fails on its length and "24" on its value.
bool isHour(const QString& t) {
    return t.size() == 2 && t[0].isDigit() && t[1].isDigit() && t.toInt() <= 23;
}

// The period's minutes when there is something to price.
std::optional<qint64> pricedMinutes(const OrderModel& m, int nCarID, const QString& nCarSub) {
    if (m.text(K::startDate).trimmed().isEmpty() || m.text(K::endDate).trimmed().isEmpty())
        return std::nullopt;
    if (nCarID == 0 && nCarSub.trimmed().isEmpty())
        return std::nullopt;
    // The result may also be empty, zero or negative, so both callers test for a value and then
    // for more than zero.
    return PeriodMinutes(ContractPeriod(m));
}

// Whether the engine finds a tariff for the key (a model deleted meanwhile has none).
bool tariffThere(int nCarID, const QString& nCarSub) {
    // The second attempt is made only when the first one fails. Once open, the connection is
    // closed again on the single path below, whether or not the read succeeded.
    if (!(OpenDB2() || OpenDB2()))
        return false;
    ModelTariff tariff;
    bool found = false;
    const bool read = ReadModelTariff(nCarID, nCarSub.trimmed(), &tariff, &found);
    CloseDB2();
    return read && found;
}

QString engine(const OrderModel& m, qint64 minutes, int nCarID, const QString& nCarSub) {
    const QString kind =
        m.text(K::rentType) == QString::number(RentInsurance) ? QStringLiteral("1") : QStringLiteral("0");
    // The engine takes an int, so a longer span is capped at 2,147,483,647 minutes instead of
    // wrapping to a wrong or negative length.
    const int length = int(qMin<qint64>(minutes, std::numeric_limits<int>::max()));
    return GetRentAmt(kind, length, nCarID, QString(), nCarSub.trimmed(), m.tag(K::insurer),
                      m.text(K::startDate).trimmed());
}

} // namespace

void SetRentAmtChange(OrderModel& m, int nCarID, const QString& nCarSub) {
    if (gBusy)
        return;
    if (m.text(K::startDate).trimmed().isEmpty() || m.text(K::endDate).trimmed().isEmpty())
        return;
    if (nCarID == 0 && nCarSub.trimmed().isEmpty())
        return;
    const struct {
        OrderKey key;
        const char16_t* text;
        const char16_t* title;
    } hours[] = {
        {K::startHour, u"잘못된 대여시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!",
         u"대여시간"},
        {K::endHour, u"잘못된 반납시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!",
         u"반납시간"},
    };
    // A blank hour passes. The first bad one ends the call, so at most one box is shown and the
    // rent stays as it was.
    for (const auto& h : hours) {
        const QString hour = m.text(h.key).trimmed();
        if (!hour.isEmpty() && !isHour(hour)) {
            MsgBox(QString::fromUtf16(h.text), MsgIcon::Critical, MsgButtons::Ok,
                   QString::fromUtf16(h.title));
            m.setText(h.key, QString());
            return;
        }
    }
    const std::optional<qint64> minutes = pricedMinutes(m, nCarID, nCarSub);
    // The tariff lookup stands last because it opens a connection; the cheaper tests spare it.
    if (!minutes || *minutes <= 0 || !tariffThere(nCarID, nCarSub))
        return;
    const QString text = engine(m, *minutes, nCarID, nCarSub);
    const QString plain = QString(text).remove(QLatin1Char(','));
    // Box and tag are written as a pair: a text of "52,000" gets the tag "52000". The total
    // follows once both rents are in place.
    m.setText(K::standardRent, text);
    m.setTag(K::standardRent, plain);
    m.setText(K::rent, text);
    m.setTag(K::rent, QString(m.text(K::rent)).remove(QLatin1Char(',')));
    SetOrderTotal(m);
}

qint64 GetPeriodRentAmt(const OrderModel& m, int nCarID, const QString& nCarSub) {
    if (gBusy)
        return 0;
    const std::optional<qint64> minutes = pricedMinutes(m, nCarID, nCarSub);
    if (!minutes || *minutes <= 0)
        return 0;
    // A text that is no number converts to 0, the same answer as a period that cannot be priced.
    return QString(engine(m, *minutes, nCarID, nCarSub)).remove(QLatin1Char(',')).trimmed().toLongLong();
}
