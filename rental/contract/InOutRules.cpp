/*
 * Checks and computes the moments and money of a dispatch or return, and moves a rental period on
 * by a month, all from texts and without touching a window or the database. The MomentOf overloads
 * turn texts into calendar minutes in a fixed zone, and the order check, the proposed return and
 * the return money compare those. ComputeReturnMoney picks overtime or refund from the planned end
 * and gets its prices through a callback. Results come back as values with message, title and
 * focus, or with amounts, for the caller to apply.
 */
#include "rental/contract/InOutRules.h"

#include "core/text/AmountRound.h"
#include "core/text/CodeText.h"
#include "core/text/Decimal.h"
#include "rental/contract/OrderCharges.h"

#include <cstdlib>
#include <limits>

namespace {

using K = OrderKey;

// Bounds the power of ten in the rate check and in the discount.
constexpr int kMaxRateDecimals = 4;

const QString kDateTitle = QStringLiteral("날짜형식 오류!!!");
const QString kTimeTitle = QStringLiteral("시간형식 오류!!!");

// isDigit also accepts digits of other scripts, so the code test limits both characters to ASCII.
bool twoDigits(QStringView s, int max) {
    if (s.size() != 2 || !s[0].isDigit() || !s[1].isDigit() || s[0].unicode() > 127 || s[1].unicode() > 127)
        return false;
    return s.toInt() <= max;
}

bool validDate(const QString& text) {
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// M x (100 - rate) / 100, rounded up as amounts are; the rate already checked.
qint64 discounted(qint64 m, const Decimal& rate) {
    // Works in whole units to avoid floating point. For 100,000 at 12.5 the rate has 125 units at
    // scale 1, so 100,000 x (1000 - 125) = 87,500,000 at scale 3, which is 87,500 before rounding.
    const qint64 p = PowerOfTen(rate.scale());
    return RoundUpAmt1000(Decimal::fromUnits(m * (100 * p - rate.units()), rate.scale() + 2));
}

// A price that is no number, or whose size reaches kMaxChargeAmount, counts as 0, which bounds the
// products in `discounted`.
qint64 priceOf(const PricedPeriod& p) {
    const std::optional<Decimal> d = Decimal::fromText(p.price.trimmed());
    return d && std::llabs(d->rounded()) < kMaxChargeAmount ? d->rounded() : 0;
}

qint64 hourOf(const PricedPeriod& p) {
    const ChargeAmount h = ReadChargeAmount(p.hourPart);
    return h.value.value_or(0);
}

} // namespace

// The first failing check decides the message and the focus. A missing text keeps its box as it
// is, while a malformed one asks for the box to be cleared. The date is judged before the time.
MomentCheck CheckInOutMoment(const QString& dateText, const QString& timeText) {
    const QString date = dateText.trimmed();
    const QString time = timeText.trimmed();
    if (date.isEmpty())
        return {false, QStringLiteral("날짜형식 오류!!! : 일시정보가 없습니다. 다시 입력하여 주십시오!"), kDateTitle,
                MomentBox::Date, false};
    if (!validDate(date))
        return {false, QStringLiteral("날짜형식 오류!!! : 잘못된 일시형식입니다. 다시 입력하여 주십시오!"), kDateTitle,
                MomentBox::Date, true};
    if (time.isEmpty())
        return {false, QStringLiteral("시간형식 오류!!! : 시간정보가 없습니다. 다시 입력하여 주십시오!"), kTimeTitle,
                MomentBox::Time, false};
    // Only the outer pairs of characters are tested; whatever stands in the middle passes, and
    // MomentTimeText puts the colon there.
    if (time.size() != 5 || !twoDigits(QStringView(time).left(2), 23) || !twoDigits(QStringView(time).right(2), 59))
        return {false, QStringLiteral("시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!"), kTimeTitle,
                MomentBox::Time, true};
    return {};
}

QString MomentTimeText(const QString& time) {
    const QString t = time.trimmed();
    return t.left(2) + u':' + t.right(2);
}

// Accepts "9시" as well as "09", since the unit is dropped and the rest read as a number. A blank
// hour or minute fails the conversion and gives none.
std::optional<QDateTime> MomentOf(const QString& date, const QString& hour, const QString& minute) {
    const QDate d = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    QString h = hour, m = minute;
    h.remove(u'시');
    m.remove(u'분');
    bool okH = false, okM = false;
    const int hh = h.trimmed().toInt(&okH);
    const int mm = m.trimmed().toInt(&okM);
    if (!d.isValid() || !okH || !okM || hh < 0 || hh > 23 || mm < 0 || mm > 59)
        return std::nullopt;
    // Calendar minutes: a fixed zone, so that no clock change moves them.
    return QDateTime(d, QTime(hh, mm), Qt::UTC);
}

std::optional<QDateTime> MomentOf(const QString& dateTime) {
    const QString t = dateTime.trimmed();
    // Fixed positions are read: the date from 0, the hour from 11, the minute from 14. Anything
    // after the sixteenth character, such as seconds, is ignored.
    if (t.size() < 16)
        return std::nullopt;
    return MomentOf(t.left(10), t.mid(11, 2), t.mid(14, 2));
}

// The division drops part minutes toward zero; moments from MomentOf carry no seconds, so nothing
// is lost on them.
qint64 MinutesBetween(const QDateTime& from, const QDateTime& to) {
    return from.secsTo(to) / 60;
}

MomentCheck CheckMomentOrder(const QString& dispatch, const QString& ret, MomentSide applying) {
    const auto out = MomentOf(dispatch);
    const auto back = MomentOf(ret);
    // Equal moments pass: a return in the same minute as the dispatch is accepted.
    if (!out || !back || *back >= *out)
        return {};
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    // The message quotes the moment that is not being edited, so the user sees which limit the
    // typed one broke.
    if (applying == MomentSide::Return)
        return {false,
                QStringLiteral("반납일시 오류!!! : 반납일시는 배차일시(") + out->toString(format) +
                    QStringLiteral(")보다 앞설 수 없습니다. 다시 입력하여 주십시오!"),
                QStringLiteral("반납일시 오류!!!"), MomentBox::Date, false};
    return {false,
            QStringLiteral("배차일시 오류!!! : 배차일시는 반납일시(") + back->toString(format) +
                QStringLiteral(")보다 늦을 수 없습니다. 다시 입력하여 주십시오!"),
            QStringLiteral("배차일시 오류!!!"), MomentBox::Date, false};
}

MomentTexts ProposedReturnMoment(const QDateTime& now, const QString& dispatch, const QString& endDate,
                                 const QString& endHour, const QString& endMin) {
    // The office's wall clock in the calendar minutes that MomentOf gives.
    const QDateTime present(now.date(), QTime(now.time().hour(), now.time().minute()), Qt::UTC);
    auto texts = [](const QDateTime& t) {
        return MomentTexts{t.toString(QStringLiteral("yyyy-MM-dd")), t.toString(QStringLiteral("HH:mm"))};
    };
    const auto out = MomentOf(dispatch);
    if (!out || present >= *out)
        return texts(present);
    const auto planned = MomentOf(endDate, endHour, endMin);
    return texts(planned && *planned >= *out ? *planned : *out);
}

// Works on three moments: planned start, planned end and actual return. Each early return hands
// back what is set so far, so the path stays Unusable until every input has been read, and
// `priced` stays false without a car.
ReturnMoney ComputeReturnMoney(const ReturnMoneyInput& in, const PeriodPricer& price) {
    ReturnMoney out;
    if (in.startDate.trimmed().isEmpty() || in.endDate.trimmed().isEmpty()) {
        out.path = ReturnPath::NoPeriod;
        return out;
    }
    const auto s = MomentOf(in.startDate, in.startHour, in.startMin);
    const auto e = MomentOf(in.endDate, in.endHour, in.endMin);
    // The time goes through MomentTimeText first, so a pasted separator other than a colon still
    // splits into hour and minute.
    const auto a = MomentOf(in.returnDate, MomentTimeText(in.returnTime).left(2), MomentTimeText(in.returnTime).right(2));
    if (!s || !e || !a)
        return out; // Unusable
    // A return before the car went out, or before the rental began, prices nothing.
    if (const auto wentOut = MomentOf(in.dispatchTime); wentOut && *a < *wentOut)
        return out;
    // `d` runs from the planned end and picks the path; `t` runs from the planned start and is the
    // length that gets priced.
    const qint64 d = MinutesBetween(*e, *a);
    const qint64 t = MinutesBetween(*s, *a);
    if (t < 0)
        return out;

    // The rent and the rate are read before anything changes: a text that is no number changes
    // no amount.
    const ChargeAmount rent = ReadChargeAmount(in.rent);
    std::optional<Decimal> rate;
    if (!in.rate.trimmed().isEmpty()) {
        rate = Decimal::fromText(in.rate.trimmed());
        // The rate may run from -100 to 100 with at most four decimals. The units are compared at
        // the rate's own scale: 12.5 is 125 against a limit of 1000.
        if (!rate || rate->scale() > kMaxRateDecimals || std::llabs(rate->units()) > 100 * PowerOfTen(rate->scale()))
            return out;
    }
    if (!rent.ok)
        return out;

    // A return exactly at the planned end is overtime of zero minutes, not a refund.
    const bool overtime = d >= 0;
    out.path = overtime ? ReturnPath::Overtime : ReturnPath::Refund;
    out.timeCaption = overtime ? QStringLiteral("초과시간") : QStringLiteral("환불시간");
    out.moneyCaption = overtime ? QStringLiteral("초과요금") : QStringLiteral("환불요금");
    out.kind = overtime ? QStringLiteral("1") : QStringLiteral("2");
    // Captions and kind are already set here, so without a car the labels still follow the path
    // while the amounts stay.
    if (!in.hasCar)
        return out;
    out.priced = true;
    const int minutes = int(qMin<qint64>(t, std::numeric_limits<int>::max()));

    if (overtime) {
        out.overTime = GetTimeTextSec(d * 60);
        const PricedPeriod used = price(minutes);
        const qint64 h = hourOf(used);
        qint64 amt = CutHundred(Decimal(priceOf(used)));
        bool shown = true; // the field is not empty
        if (rent.value) {
            // The hour part is taken out before the discount and added back at the end, so the
            // rate does not reduce it. With price 300,000, hour part 20,000, rate 10 and rent
            // 250,000: 280,000 becomes 252,000, less the rent 2,000, plus the hour part 22,000,
            // where rounding changes nothing.
            const qint64 m = amt - h;
            amt = rate ? discounted(m, *rate) : m;
            // Decided before the rent is subtracted: a used price of 0 leaves the amount blank,
            // while a difference of 0 is still written out.
            shown = amt != 0; // "#,###,###"
            qint64 r = *rent.value;
            if (r > 0) {
                r = RoundUpAmt1000(Decimal(r));
                // The rounded rent is handed back too, so the rent shown matches the one
                // subtracted.
                out.rent = FormatChargeAmt(r);
            }
            if (shown)
                amt = CutHundred(Decimal(amt - r));
        } else {
            amt = CutHundred(Decimal(priceOf(price(minutes))));
            shown = amt != 0;
        }
        out.amount = shown ? FormatChargeAmt(amt + h) : QString();
        return out;
    }

    // `d` is negative on this path, so the sign is turned to show the time left as a positive
    // length.
    out.overTime = GetTimeTextSec(-d * 60);
    const PricedPeriod used = price(minutes);
    const qint64 h = hourOf(used);
    qint64 amt = CutHundred(Decimal(priceOf(used)));
    if (rent.value) {
        const qint64 m = amt - h;
        amt = rate ? discounted(m, *rate) : m;
        // With rent 300,000, price 200,000, hour part 20,000 and rate 10: 180,000 becomes 162,000,
        // so 138,000 is saved. Negated and with the hour part added back that gives -118,000,
        // where rounding changes nothing.
        amt = CutHundred(Decimal(*rent.value - amt));
    } else {
        amt = CutHundred(Decimal(priceOf(price(minutes))));
    }
    // What the shorter period saves comes back as a negative amount; nothing saved stays as it is.
    if (amt > 0)
        amt = -RoundUpAmt1000(Decimal(amt));
    out.amount = FormatChargeAmt(amt + h);
    return out;
}

// 2024-03-10 gives 2024-04-09. For 2024-01-31 the month step stops at 2024-02-29, and less a day
// gives 2024-02-28.
QDate MonthLater(const QDate& date) {
    return date.addMonths(1).addDays(-1);
}

// Both dates are checked before any hour or minute, and the first fault alone is reported with its
// field. Only a malformed date asks for its field to be cleared.
ExtendResult ExtendOneMonth(const PeriodTexts& in, bool keepStart) {
    auto fail = [](const char16_t* message, const char16_t* title, OrderKey focus, bool clear) {
        ExtendResult r;
        r.message = QString::fromUtf16(message);
        r.title = QString::fromUtf16(title);
        r.focus = focus;
        r.clear = clear;
        return r;
    };
    const QString sDate = in.startDate.trimmed(), eDate = in.endDate.trimmed();
    if (sDate.isEmpty())
        return fail(u"대여일시를 입력하여 주십시오!", u"대여일시", K::startDate, false);
    if (eDate.isEmpty())
        return fail(u"반납일시를 입력하여 주십시오!", u"반납일시", K::endDate, false);
    const char16_t* badStart = u"잘못된 대여일시입니다. 다시 입력하여 주십시오!";
    const char16_t* badEnd = u"잘못된 반납일시입니다. 다시 입력하여 주십시오!";
    if (sDate.size() != 10)
        return fail(badStart, u"대여일시", K::startDate, true);
    if (eDate.size() != 10)
        return fail(badEnd, u"반납일시", K::endDate, true);
    const QDate start = QDate::fromString(sDate, QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(eDate, QStringLiteral("yyyy-MM-dd"));
    if (!start.isValid())
        return fail(badStart, u"대여일시", K::startDate, true);
    if (!end.isValid())
        return fail(badEnd, u"반납일시", K::endDate, true);
    // Hours and minutes are checked only for being filled in; their texts are carried over as they
    // stand.
    if (in.startHour.trimmed().isEmpty())
        return fail(u"대여시간를 입력하여 주십시오!", u"대여시간", K::startHour, false);
    if (in.startMin.trimmed().isEmpty())
        return fail(u"대여시간(분)를 입력하여 주십시오!", u"대여시간(분)", K::startMin, false);
    if (in.endHour.trimmed().isEmpty())
        return fail(u"반납시간를 입력하여 주십시오!", u"반납시간", K::endHour, false);
    if (in.endMin.trimmed().isEmpty())
        return fail(u"반납시간(분)를 입력하여 주십시오!", u"반납시간(분)", K::endMin, false);

    ExtendResult r;
    r.ok = true;
    r.period = in;
    if (keepStart) {
        // Only the end date moves; the start and both times remain as entered.
        r.period.endDate = DateText(MonthLater(end));
        return r;
    }
    // The new period begins where the old one ended: an end of 2024-03-10 14:30 gives 2024-03-10
    // 14:30 to 2024-04-09 14:30.
    r.period.startDate = in.endDate;
    r.period.startHour = in.endHour;
    r.period.startMin = in.endMin;
    r.period.endDate = DateText(MonthLater(end));
    // Copies the start time already replaced above, so both ends share the old end's time; this
    // must stay after those assignments.
    r.period.endHour = r.period.startHour;
    r.period.endMin = r.period.startMin;
    return r;
}
