/*
 * Turns a rental period in minutes and a tariff into a price with its side results. PriceRental
 * splits the period with SplitPeriod, hands the hours and days to PriceByScheme and picks from the
 * parts it gets back by kind and scheme. ApplyRentQuote is the separate step that copies the side
 * results into the globals, so a caller that skips it leaves them as they were.
 */
#include "rental/tariff/RentQuote.h"

#include "core/text/AmountRound.h"
#include "core/text/CodeText.h"
#include "core/text/Decimal.h"
#include "core/settings/Session.h"

PeriodHours SplitPeriod(qint64 minutes, const QString& scheme1, bool keepLongHours) {
    PeriodHours p;
    qint64 m = minutes;
    if (scheme1 == u"9" || minutes >= 360)
        p.H = RoundMinToHour(m);
    else
        p.H = 6;
    p.d = p.H / 24;
    p.h = p.H % 24;
    // 40 hours split into 1 day and 16 hours and become 2 days and 0 hours, while 36 hours stay 1
    // day and 12. H keeps the 40 either way.
    if (p.h > 12 && !keepLongHours) {
        ++p.d;
        p.h = 0;
    }
    p.none = p.H <= 0;
    return p;
}

bool IsWeekendStart(const QString& startDt) {
    const QString t = startDt.trimmed();
    if (t.size() != 10)
        return false;
    const QDate day = DateFromText(t);
    // Qt counts Monday as 1 and Sunday as 7, so this takes 5, 6 and 7.
    return day.isValid() && day.dayOfWeek() >= Qt::Friday;
}

RentQuote PriceRental(const RentRequest& r) {
    RentQuote q;
    if (r.minutes == 0)
        return q;
    q.priced = true;
    const PeriodHours p = SplitPeriod(r.minutes, r.scheme1, r.switches.keepLongHours);
    // `priced` is already true, so ApplyRentQuote will overwrite the globals with empty texts
    // here.
    if (p.none)
        return q;
    const bool general = r.kind == u"0";
    if (general && r.tariffFound) {
        q.weekRate0 = r.tariff.weekRate0;
        q.weekRate1 = r.tariff.weekRate1;
    }
    SchemeInput in;
    in.kind = r.kind;
    in.scheme1 = r.scheme1;
    in.scheme6 = r.scheme6;
    in.tariff = r.tariff;
    in.rates = r.rates;
    in.insurerGiven = r.insurerGiven;
    in.H = p.H;
    in.d = p.d;
    in.h = p.h;
    in.switches = r.switches;
    const SchemePrice price = PriceByScheme(in);
    if (price.overflow) {
        q.overflow = true;
        return q;
    }
    if (general && price.hourPart)
        q.rentAmt = QString::number(*price.hourPart);
    if (general && r.scheme1 == u"6") {
        q.amount = IsWeekendStart(r.startDt) ? price.in10 : price.nav;
    } else if (general) {
        q.amount = price.base;
        q.navAmt = QString::number(price.nav);
        q.in10Amt = QString::number(price.in10);
        q.in30Amt = QString::number(price.in30);
    } else {
        q.amount = r.kind == u"1" ? price.base : 0;
    }
    q.text = GroupThousands(q.amount);
    return q;
}

void ApplyRentQuote(const RentQuote& q) {
    if (!q.priced)
        return;
    gRentAmt = q.rentAmt;
    gNavAmt = q.navAmt;
    gIN10Amt = q.in10Amt;
    gIN30Amt = q.in30Amt;
    gWeekRate0 = q.weekRate0;
    gWeekRate1 = q.weekRate1;
}
