/*
 * Works out the figures and texts of two claim layouts from stored texts, minutes and tariff rows.
 * For one, minutes become days and hours, these select a day rate and an hour fee, and the
 * breakdown joins them with the payable share and the ClaimCharge. For the other, minutes become
 * whole days and then a column, and cell texts become rates that can be compared. The functions
 * keep no state; results pass between them as arguments.
 */
#include "printing/ClaimLayoutRules.h"

#include "core/text/Decimal.h"
#include "printing/ClaimRules.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace {

QString n(qint64 v) { return QString::number(v); }

QString twoDigits(const QString& digits) { return digits.rightJustified(2, u'0'); }

} // namespace

qint64 PlannedMinutes(const QString& sDt, const QString& sTime, const QString& sMin, const QString& eDt,
                      const QString& eTime, const QString& eMin) {
    const auto text = [](const QString& d, const QString& h, const QString& m) -> QString {
        return d.trimmed() + u' ' + h.trimmed() + u':' + m.trimmed();
    };
    // Nothing is checked here: a missing part yields a text RentMinutes cannot parse, and that
    // gives 0.
    return RentMinutes(text(sDt, sTime, sMin), text(eDt, eTime, eMin));
}

DaysHours InsuADaysHours(qint64 minutes) {
    const qint64 left = minutes % 60;
    DaysHours r{(minutes / 60) / 24, (minutes / 60) % 24};
    if (minutes != 0) {
        // 734 minutes are 12 hours and 14 left, so they stay 12 hours; 735 round up to 13 hours
        // and so become 1 day and 0 hours.
        if (left >= 15)
            ++r.hours;
        if (r.hours > 12) {
            ++r.days;
            r.hours = 0;
        }
    }
    return r;
}

qint64 InsuADayRate(qint64 days, const TariffRow& t) {
    if (days == 0)
        return 0;
    if (days == 1 || days == 2)
        return t.day[0];
    if (days == 3 || days == 4)
        return t.day[1];
    if (days == 5 || days == 6)
        return t.day[2];
    return t.day[3];
}

qint64 InsuAHourFee(qint64 hours, const TariffRow& t) {
    switch (hours) {
    case 0:
        return 0;
    case 6:
        return t.t6;
    case 10:
        return t.t10;
    case 12:
        return t.t12;
    default: {
        // Integer arithmetic that rounds by magnitude: a T10 of 45,005 for 5 hours makes 225,025
        // tenths, quotient 22,502 and remainder 5, hence 22,503.
        const qint64 tenths = t.t10 * hours;
        qint64 q = tenths / 10;
        const qint64 r = tenths % 10;
        if (2 * (r < 0 ? -r : r) >= 10)
            q += tenths < 0 ? -1 : 1;
        return q;
    }
    }
}

QString InsuAShare(const QString& orderRate) {
    const std::optional<Decimal> rate = Decimal::fromText(orderRate.trimmed());
    if (orderRate.trimmed().isEmpty() || !rate)
        return {};
    // 100 is brought to the rate's own scale first: "12.5" gives 1000 - 125 = 875 units at scale
    // 1, which is "87.5".
    const qint64 hundred = 100 * PowerOfTen(rate->scale());
    return Decimal::fromUnits(hundred - rate->units(), rate->scale()).toPlainText();
}

QString InsuALengthText(const QString& rentDt, const DaysHours& period) {
    return rentDt.trimmed() + QStringLiteral("( ") + (period.days > 0 ? n(period.days) + QStringLiteral("일 ") : QString()) +
           (period.hours > 0 ? n(period.hours) + QStringLiteral("시간") : QString()) + QStringLiteral(" )");
}

QString InsuABreakdown(const DaysHours& period, qint64 dayRate, qint64 hourFee, const QString& share,
                       const ClaimCharge& charge) {
    QString head;
    bool twoParts = false;
    if (charge.byTariff) {
        if (period.days > 0)
            head = n(period.days) + QStringLiteral("일 * (") + ClaimWon(dayRate) + u')';
        if (period.hours > 0) {
            // Remembered for the share further down, which must multiply the sum of both parts and
            // so needs brackets around them.
            twoParts = !head.isEmpty();
            head += (twoParts ? QStringLiteral(" + ") : QString()) + n(period.hours) + QStringLiteral("시간(") +
                    ClaimWon(hourFee) + u')';
        }
    } else {
        const QString words = ClaimPeriodWords(period);
        head = QStringLiteral("대여요금") + (words.isEmpty() ? QString() : u'(' + words + u')');
        // The rent stands apart only where steps lead from it to another total.
        if (charge.gross != 0 && (!charge.total || charge.gross != *charge.total || charge.discount != 0 ||
                                  charge.extras != 0))
            head += u' ' + GroupThousands(charge.gross);
    }
    // The payable share where it takes the rent to the won; otherwise the discount as a step.
    const std::optional<Decimal> s = Decimal::fromText(share.trimmed());
    // Cross-multiplied so that no rounding blurs the test: 520,000 at 90% against a rent of
    // 468,000 gives 46,800,000 on both sides. A rent off by one won fails and shows the discount
    // as a step.
    const bool byShare = !share.isEmpty() && s && charge.total && charge.gross != 0 && charge.insurerCut == 0 &&
                         WideInt(charge.gross) * s->units() == WideInt(charge.rent) * 100 * PowerOfTen(s->scale());
    ClaimCharge rest = charge;
    if (byShare) {
        if (twoParts)
            head = u'[' + head + u']';
        head += QStringLiteral(" * ") + share + QStringLiteral("%  ");
        // The share already expresses the discount; left in the copy, it would be subtracted a
        // second time by ClaimStepsText.
        rest.insurerCut = 0;
        rest.discount = 0;
    }
    // ClaimStepsText is empty without a total, so the equals sign is added here and the equation
    // stays open.
    if (!charge.total)
        return head + QStringLiteral(" = ");
    return head + ClaimStepsText(rest);
}

qint64 InsuCDays(qint64 minutes) {
    qint64 hours = (minutes / 60) % 24;
    qint64 days = (minutes / 60) / 24;
    if (minutes != 0) {
        // 749 minutes are 12 hours and 29 left, which gives 0 days; 750 round up to 13 hours and
        // give 1 day.
        if (minutes % 60 >= 30)
            ++hours;
        if (hours >= 13)
            ++days;
    }
    return days;
}

QString InsuCBandColumn(qint64 days) {
    if (days == 0)
        return {};
    if (days == 1 || days == 2)
        return QStringLiteral("W");
    if (days == 3 || days == 4)
        return QStringLiteral("Y");
    if (days == 5 || days == 6)
        return QStringLiteral("AA");
    return QStringLiteral("AC");
}

std::optional<qint64> SheetRate(const QString& cellText) {
    const QString t = cellText.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> d = Decimal::fromText(t);
    if (!d)
        return std::nullopt;
    return d->rounded();
}

std::optional<qint64> LowerRate(std::optional<qint64> a, std::optional<qint64> b) {
    // A missing rate must not count as 0, or it would win over a real one.
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

StampParts DateTimeParts(const QString& stored) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s+(\\d{1,2}):(\\d{1,2})$"));
    const auto m = re.match(stored.trimmed());
    if (!m.hasMatch())
        return {};
    // The pattern checks digits only; month 13 or hour 25 is caught here.
    if (!QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid() ||
        !QTime(m.captured(4).toInt(), m.captured(5).toInt()).isValid())
        return {};
    return {m.captured(1), twoDigits(m.captured(2)), twoDigits(m.captured(3)), twoDigits(m.captured(4)),
            twoDigits(m.captured(5))};
}
