/*
 * Turns a contract's stored texts and amounts into the texts of the claim's amount cells. Dates
 * become minutes and then a period; ClaimAmountLineTexts prices that period by the tariff, lets
 * ClaimChargeOf decide whether the tariff explains the contract's rent, and fills the cells in a
 * fixed order in which later steps overwrite earlier ones. One ClaimCharge feeds the settlement
 * texts, so gross, signed steps and total add up. Shares are calculated as integer fractions and
 * rounded once, at the end. The functions work on their arguments alone, except HoldsClaimNumber,
 * which reads gInstall.
 */
#include "printing/ClaimRules.h"

#include "core/text/AmountRound.h"
#include "core/text/CodeText.h"
#include "core/text/Decimal.h"
#include "core/settings/InstallSettings.h"

#include <QDateTime>
#include <cstdlib>
#include <QRegularExpression>

namespace {

// A wall-clock moment from a date "YYYY-MM-DD" (one-digit month and day too) and an optional time
// "H:M" of one or two digits each; nullopt for anything else. Fixed offset: a period is counted
// in wall-clock minutes, never shifted by a zone rule.
std::optional<QDateTime> moment(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Without a time the last three captures are empty and toInt() makes them 0, so a bare date
    // means midnight.
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return QDateTime(d, t, Qt::UTC);
}

std::optional<QDateTime> planned(const QString& date, const QString& hour, const QString& minute) {
    static const QRegularExpression num(QStringLiteral("^\\d{1,2}$"));
    const QString h = hour.trimmed(), mi = minute.trimmed();
    // Checked apart from the date because moment() also accepts seconds: a minute of "30:15" would
    // otherwise pass.
    if (!num.match(h).hasMatch() || !num.match(mi).hasMatch())
        return std::nullopt;
    return moment(date.trimmed() + u' ' + h + u':' + mi);
}

// n / d to a whole number, halves to even; d > 0.
qint64 roundedQuotient(WideInt n, WideInt d) {
    WideInt q = n / d, r = n % d;
    // C++ division truncates toward zero; this turns it into a floor with a remainder from 0 to d
    // - 1, so the half test below holds for negatives too. -5 / 2 becomes -3 with remainder 1, a
    // tie on an odd quotient, and ends at -2.
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        ++q;
    return qint64(q);
}

// A percentage as a fraction of 100 held exactly: p = units / 10^scale.
struct Percent {
    // "12.5" is held as units 125 and scale 1, and hundred() is then 1000 in the same units.
    qint64 units = 0;
    int scale = 0;
    qint64 hundred() const { return 100 * PowerOfTen(scale); }
    // 100 - p, as text: "90", "87.5".
    QString complementText() const { return Decimal::fromUnits(hundred() - units, scale).toPlainText(); }
};

std::optional<Percent> percent(const QString& text) {
    const std::optional<Decimal> d = Decimal::fromText(text.trimmed());
    // Refusing more than six decimals keeps hundred() at 100,000,000 or less and so bounds the
    // products in reduced().
    if (!d || d->scale() > 6)
        return std::nullopt;
    return Percent{d->units(), d->scale()};
}

// amount x (1 - a/100) x (1 - b/100), whole won.
qint64 reduced(qint64 amount, const std::optional<Percent>& a, const std::optional<Percent>& b = std::nullopt) {
    // All factors go into one fraction that is rounded once: 100,001 less 15% is 8,500,085 / 100,
    // so 85,001. An absent percentage leaves the fraction as it is.
    WideInt n = amount, d = 1;
    for (const auto& p : {a, b}) {
        if (!p)
            continue;
        n *= p->hundred() - p->units;
        d *= p->hundred();
    }
    return roundedQuotient(n, d);
}

// A stored number in its plain form ("10.00" gives "10"); any other text as it stands, trimmed.
QString plainNumber(const QString& text) {
    const QString t = text.trimmed();
    const std::optional<Decimal> d = Decimal::fromText(t);
    return d ? d->toPlainText() : t;
}

QString n(qint64 v) { return QString::number(v); }

} // namespace

std::optional<ClaimRoute> ClaimRouteFor(const QString& claimTemplate) {
    // Names must match exactly after trimming, case included.
    const QString t = claimTemplate.trimmed();
    if (t == u"Insu3" || t == u"Insu6" || t == u"Insu7" || t == u"Insu11")
        return ClaimRoute::Standard;
    if (t == u"Insu1" || t == u"Insu2")
        return ClaimRoute::Short;
    if (t == u"InsuB" || t == u"Insu4" || t == u"InsuA" || t == u"InsuC")
        return ClaimRoute::OwnLayout;
    return std::nullopt;
}

bool ClaimTemplateHasSeal(const QString& claimTemplate) {
    const QString t = claimTemplate.trimmed();
    return t == u"Insu3" || t == u"Insu7";
}

AmountLines AmountLinesFrom(const QString& setting) {
    const QString s = setting.trimmed();
    if (s == u"Blank")
        return AmountLines::Blank;
    if (s == u"DiscountLine")
        return AmountLines::DiscountLine;
    if (s == u"Formula")
        return AmountLines::Formula;
    if (s == u"TariffLine")
        return AmountLines::TariffLine;
    return AmountLines::Standard;
}

DaysHours ClaimDaysHoursFromMinutes(qint64 minutes) { return DaysHoursRolling(minutes, 13); }

DaysHours ClaimDaysHours(const QString& sDt, const QString& sTime, const QString& sMin, const QString& eDt,
                         const QString& eTime, const QString& eMin) {
    if (eDt.trimmed().isEmpty())
        return {};
    const auto start = planned(sDt, sTime, sMin);
    const auto end = planned(eDt, eTime, eMin);
    // An unreadable time returns an empty period here rather than 0 minutes, which
    // ClaimDaysHoursFromMinutes would raise to its minimum of 6 hours.
    if (!start || !end)
        return {};
    return ClaimDaysHoursFromMinutes(start->secsTo(*end) / 60);
}

qint64 RentMinutes(const QString& inDt, const QString& outDt) {
    const auto from = moment(inDt), to = moment(outDt);
    if (!from || !to)
        return 0;
    // Negative when the return lies before the dispatch; seconds short of a full minute are
    // dropped. A 0 can therefore mean equal times as well as an unreadable one.
    return from->secsTo(*to) / 60;
}

QString InsurerPercent(const std::array<QString, 15>& amt, qint64 days) {
    if (days <= 0)
        return {};
    // Day 1 reads element 0; day 15 and later days read element 14, the last.
    return amt[size_t(std::min<qint64>(days, 15) - 1)].trimmed();
}

QString ClaimWon(qint64 amount) {
    return amount == 0 ? QString() : GroupThousands(amount);
}

ClaimCharge ClaimChargeOf(std::optional<qint64> tariffAmount, const QString& insurerPercent, const ClaimMoney& money) {
    ClaimCharge c;
    c.total = money.total;
    c.extras = money.extras;
    c.rate = plainNumber(money.rate);
    // The standard rent falls back to the stored rent, then to the total less the extras: a
    // contract with only a total of 500,000 and extras of 20,000 counts as a rent of 480,000
    // without discount.
    c.standardRent = money.standardRent.value_or(money.rent.value_or(money.total.value_or(0) - money.extras));
    c.rent = money.rent.value_or(c.standardRent);
    c.discount = c.standardRent - c.rent;
    c.gross = c.standardRent;
    // The tariff is accepted only when it meets the standard rent to the won, directly or after
    // the insurer's percentage is taken off. 630,000 with 15 gives 535,500; if that is the
    // standard rent, the gross is 630,000 and the insurer's cut 94,500.
    if (tariffAmount && *tariffAmount > 0) {
        if (*tariffAmount == c.standardRent) {
            c.byTariff = true;
        } else if (const std::optional<Percent> p = percent(insurerPercent);
                   p && p->units > 0 && p->units <= p->hundred() && reduced(*tariffAmount, p) == c.standardRent) {
            c.byTariff = true;
            c.insurerCut = *tariffAmount - c.standardRent;
            c.insurerPercent = plainNumber(insurerPercent);
        }
        if (c.byTariff)
            c.gross = *tariffAmount;
    }
    // Whatever the rent and extras leave open toward the total lands here, with either sign, which
    // is what makes the settlement equation balance. A rent of 481,950 without extras and a total
    // of 482,000 gives 50.
    c.rounding = c.total ? *c.total - c.rent - c.extras : 0;
    return c;
}

namespace {

// " - 53,500(할인 10%)": a signed step with its reason; nothing for 0 unless `always`.
QString step(qint64 amount, const QString& plus, const QString& minus, bool always = false) {
    if (amount == 0 && !always)
        return {};
    // A forced zero takes the minus sign and the minus reason, so a discount of 0 still reads as a
    // discount.
    return (amount <= 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + GroupThousands(std::llabs(amount)) +
           u'(' + (amount <= 0 ? minus : plus) + u')';
}

QString steps(const ClaimCharge& c, bool alwaysDiscount) {
    const QString rate = c.rate.isEmpty() ? QStringLiteral("0") : c.rate;
    // The cut and the discount are stored as amounts taken off, hence the negation. The cut is
    // never negative, so its plus text can stay empty; a rent above the standard rent makes the
    // discount negative and shows as a surcharge.
    return step(-c.insurerCut, QString(), QStringLiteral("보험사 ") + c.insurerPercent + u'%') +
           step(-c.discount, QStringLiteral("할증"), QStringLiteral("할인 ") + rate + u'%', alwaysDiscount) +
           step(c.extras, QStringLiteral("추가요금"), QStringLiteral("환불")) +
           step(c.rounding, QStringLiteral("끝전 올림"), QStringLiteral("끝전 조정"));
}

QString settlement(const ClaimCharge& c, bool alwaysDiscount) {
    if (!c.total)
        return {};
    const QString between = steps(c, alwaysDiscount);
    // With alwaysDiscount the steps are never empty, so the full equation is written even when
    // gross and total are equal.
    if (between.isEmpty() && c.gross == *c.total)
        return ClaimWon(*c.total);
    return GroupThousands(c.gross) + between + QStringLiteral(" = ") + ClaimWon(*c.total);
}

} // namespace

QString ClaimSettlementText(const ClaimCharge& c) { return settlement(c, false); }

QString ClaimStepsText(const ClaimCharge& c) {
    // The equals sign stands even when there are no steps, since this text continues an amount
    // already written.
    return c.total ? steps(c, false) + QStringLiteral(" = ") + ClaimWon(*c.total) : QString();
}

QString ClaimPeriodWords(const DaysHours& period) {
    QString s;
    if (period.days > 0)
        s = n(period.days) + QStringLiteral("일");
    if (period.hours > 0)
        s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + n(period.hours) + QStringLiteral("시간");
    return s;
}

qint64 ClaimByFault(qint64 total, const QString& faultRate) {
    const QString fault = plainNumber(faultRate);
    // The plain form is compared, so "100.00" counts as 100. A rate of 0 does apply and gives 0;
    // 482,000 at 70 gives 337,400.
    const std::optional<Percent> p = fault.isEmpty() || fault == u"100" ? std::nullopt : percent(fault);
    if (!p)
        return total;
    return roundedQuotient(WideInt(total) * p->units, p->hundred());
}

ClaimAmountCells ClaimAmountLineTexts(const ClaimFigures& in) {
    ClaimAmountCells out;
    const QString rate = plainNumber(in.orderRate);

    // What the model's tariff comes to over the planned period; without a tariff row nothing.
    std::optional<QString> dayLine, hourLine;
    QString breakdown;
    qint64 tariffAmount = 0;
    if (in.hasTariff && in.period.days > 0) {
        // Without a day rate the days add neither a line nor an amount, and the tariff amount then
        // holds the hours alone.
        if (const std::optional<qint64> dayRate = DayRate(in.scheme, in.period.days, in.tariff)) {
            tariffAmount = in.period.days * *dayRate;
            dayLine = ClaimWon(*dayRate) + QStringLiteral(" * ") + n(in.period.days) + QStringLiteral("일 = ") +
                      ClaimWon(tariffAmount);
            // The parenthesis stays open: the hour part closes it before opening its own, and the
            // Formula case below adds the last one.
            breakdown = ClaimWon(*dayRate) + QStringLiteral(" * ") + n(in.period.days) + QStringLiteral("일 ( ") +
                        ClaimWon(tariffAmount);
        }
    }
    if (in.hasTariff && in.period.hours > 0) {
        const qint64 fee = HourCharge(in.period.hours, in.tariff);
        hourLine = n(in.period.hours) +
                   (in.period.hours <= 6 ? QStringLiteral("시간 요금 = ") : QStringLiteral("시간 요금= ")) + ClaimWon(fee);
        tariffAmount += fee;
        breakdown += QStringLiteral(") + ") + n(in.period.hours) + QStringLiteral("시간 요금 ( ") + ClaimWon(fee);
    }
    ClaimMoney money = in.money;
    // The rate always comes from orderRate; one set in in.money has no effect here.
    money.rate = in.orderRate;
    out.charge = ClaimChargeOf(dayLine || hourLine ? std::optional<qint64>(tariffAmount) : std::nullopt,
                               in.insurerPercent, money);
    const ClaimCharge& c = out.charge;
    // The tariff's lines where they give the contract's rent, else the contract's own period and rent.
    std::optional<QString> rentLine = dayLine;
    if (c.byTariff) {
        out.amount = tariffAmount;
        out.breakdown = breakdown;
    } else {
        out.amount = c.gross;
        const QString words = ClaimPeriodWords(in.period);
        out.breakdown = words + QStringLiteral(" ( ") + ClaimWon(c.gross);
        rentLine = (words.isEmpty() ? QStringLiteral("대여요금") : words) + QStringLiteral(" = ") + ClaimWon(c.gross);
        // The hour line belongs to the tariff's price and would contradict a rent taken from the
        // contract, which rentLine now carries whole.
        hourLine.reset();
    }
    out.claimed = c.total;

    // The rental's time when it was dispatched and returned; the way to the amount claimed also for
    // a rental still out, which claims its planned period.
    if (in.rentMinutes != 0)
        out.f15 = GetTimeTextSec(in.rentMinutes * 60);
    if (in.rentMinutes != 0 || c.total) {
        out.f18 = QStringLiteral("청구금액 = ") + ClaimSettlementText(c);
        if (in.lines == AmountLines::DiscountLine)
            out.f17 = QStringLiteral("할인율 적용 ") + rate + QStringLiteral("% (할인금액 = ") + ClaimWon(c.discount) +
                      u')';
    }
    // Looks at what the cell would show, the time just written or else the template's text; the
    // order's period steps in only when that is blank.
    if (out.f15.value_or(in.templateF15).trimmed().isEmpty())
        out.f15 = in.orderPeriod.trimmed();
    // A tariff period of hours alone, or a contract rent of 0, leaves F16 to the template unless
    // the switch below writes it.
    if (rentLine && (c.byTariff ? in.period.days > 0 : c.gross != 0))
        out.f16 = rentLine;
    // Comes after the discount text, so a tariff hour line takes F17 over it.
    if (hourLine)
        out.f17 = hourLine;

    // Read only now, when F15 is settled, because F16 repeats its text in some of the cases.
    const QString f15 = out.f15.value_or(in.templateF15);
    switch (in.lines) {
    case AmountLines::DiscountLine:
        out.f16 = f15 + QStringLiteral(" = ") + ClaimWon(out.amount);
        break;
    case AmountLines::Formula: {
        const QString r = rate.isEmpty() ? QStringLiteral("0") : rate;
        out.f16 = u'=' + out.breakdown + u')';
        out.f17 = u'=' + ClaimSettlementText(c);
        // Appends to what F18 holds by now, the settlement text from above or the template's own
        // content.
        out.f18 = out.f18.value_or(in.templateF18) + QStringLiteral("   (할인율 적용 ") + r + QStringLiteral("%)");
        break;
    }
    case AmountLines::TariffLine:
        break;
    case AmountLines::Standard:
    case AmountLines::Blank:
        // Insu7 keeps the rent line put into F16 above; other templates get F15's text with the
        // amount and the discount rate.
        if (in.templateName.trimmed() == u"Insu7")
            break;
        out.f16 = f15 + QStringLiteral(" = ") + ClaimWon(out.amount) +
                  (rate.isEmpty() ? QString() : QStringLiteral("   할인율 적용 ") + rate + u'%');
        break;
    }

    // An empty text clears a cell, whereas nullopt would leave the template's content. Blank is
    // tested before the template name, so Insu11 under Blank gets no fault share and its claimed
    // amount stays the full total.
    if (in.lines == AmountLines::Blank) {
        out.f15 = out.f16 = out.f17 = QString();
    } else if (in.templateName.trimmed() == u"Insu11") {
        // The discount line to the total, then the share the fault rate leaves the insurer, which
        // is the one amount claimed.
        out.f17 = c.total ? settlement(c, true) : QString();
        const QString fault = plainNumber(in.faultRate);
        if (c.total) {
            out.claimed = ClaimByFault(*c.total, fault);
            // Mirrors the conditions under which ClaimByFault returns the total unchanged, so the
            // text names the rate only when it was applied: "482,000*70%(과실율)=337,400". The two
            // must change together.
            const bool whole = fault.isEmpty() || fault == u"100" || !percent(fault);
            QString line = QStringLiteral("청구금액 = ") + ClaimWon(*c.total);
            if (!whole)
                line += u'*' + fault + QStringLiteral("%(과실율)=") + ClaimWon(*out.claimed);
            out.f18 = line;
        } else {
            out.f18 = QStringLiteral("청구금액 = ");
        }
    }
    return out;
}

std::optional<SupplyAndVat> SplitClaimTotal(const QString& total) {
    const std::optional<Decimal> d = Decimal::fromText(total.trimmed());
    if (!d)
        return std::nullopt;
    // Total / 1.1 is 10/11 of it and the VAT 1/11, with the decimals moved into the denominator.
    // 100,000 gives 90,909 and 9,091. For a total in whole won the two add up to it, since
    // elevenths never fall on a half.
    const WideInt den = WideInt(11) * PowerOfTen(d->scale());
    return SupplyAndVat{roundedQuotient(WideInt(d->units()) * 10, den), roundedQuotient(d->units(), den)};
}

// The extern declaration in the header gives this const array external linkage; without it the
// array would be local to its source file.
const std::array<const char*, 10> kRegNoDigitRefs = {"D28", "E28", "F28", "H28", "I28",
                                                     "K28", "L28", "M28", "N28", "O28"};

std::array<QString, 10> RegNoDigitCells(const QString& ownRegNo) {
    QString s = ownRegNo.trimmed();
    s.remove(u'-').remove(u'/');
    std::array<QString, 10> out;
    // mid() past the end gives an empty text, so a short number leaves cells blank instead of
    // failing.
    for (int i = 0; i < 9; ++i)
        out[size_t(i)] = s.mid(i, 1);
    out[9] = s.right(1);
    return out;
}

QString ClaimDayWords(const QDate& day) {
    // An invalid date gives an empty text.
    return day.toString(QStringLiteral("yyyy 년 MM 월 dd 일"));
}

bool IsClaimNumberText(const QString& text) {
    // Exactly six digits, the first two a month: "030017" passes, "130017" does not.
    static const QRegularExpression re(QStringLiteral("^(0[1-9]|1[0-2])[0-9]{4}$"));
    return re.match(text.trimmed()).hasMatch();
}

bool HoldsClaimNumber(const QString& userText1) {
    // The template is looked up at each call, so the same text can count as a claim number under
    // one setting and as ordinary user text under another.
    return gInstall.claimTemplate.trimmed() == u"InsuB" && IsClaimNumberText(userText1);
}
