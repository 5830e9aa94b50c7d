/*
 * Checks the rental period of a contract in two ways. CheckPeriodInput works on the model while
 * the user types: it stops at the first fault, shows it, and sends the focus to the box concerned.
 * StoredPeriodFault takes plain texts, touches neither the model nor the screen, and returns the
 * first fault for its caller to handle. Both take the length from PeriodMinutes and use
 * minuteAtFault to choose between the hour and the minute box.
 */
#include "rental/contract/PeriodInputCheck.h"

#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "rental/tariff/RentTypeByLength.h"

namespace {

using K = OrderKey;

// Used for a malformed date as well as for times in the wrong order, so the side blamed decides
// which text appears.
const QString kBadStart = QStringLiteral("잘못된 대여일시입니다. 다시 입력하여 주십시오!");
const QString kBadEnd = QStringLiteral("잘못된 반납일시입니다. 다시 입력하여 주십시오!");

struct Check {
    OrderKey key;
    QString message;
    QString title;
    // False for a missing entry, where there is nothing to empty; true for a wrong one, which must
    // be typed again.
    bool clear;
};

// Shows the fault, empties and focuses its field; always false.
bool refuse(OrderModel& m, const Check& c) {
    MsgBox(c.message, MsgIcon::Critical, MsgButtons::Ok, c.title);
    if (c.clear)
        m.setText(c.key, QString());
    Q_EMIT m.focusWanted(c.key, false);
    return false;
}

bool isHour(const QString& t) {
    bool ok = false;
    const int h = t.toInt(&ok);
    // The length is tested before the two characters are read, so a shorter text is never indexed.
    // The digit tests keep out "+5", which toInt alone would accept as 5. "09" passes; "9" and
    // "24" do not.
    return t.size() == 2 && t[0].isDigit() && t[1].isDigit() && ok && h >= 0 && h <= 23;
}

bool isTenMinute(const QString& t) {
    static const QStringList steps = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                      QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")};
    return steps.contains(t);
}

// A period that forms two times but does not end after its start.
bool endsTooEarly(const OrderModel& m) {
    const std::optional<qint64> minutes = PeriodMinutes(ContractPeriod(m));
    // Equal start and end give 0 minutes and count as too early. When PeriodMinutes gives no value
    // the answer is false, so this test does not report unreadable times.
    return minutes && *minutes <= 0;
}

// Of a period of one day that does not run forward, the time box that makes it so: the minute
// when the hours agree and the minutes run backwards, else the hour.
bool minuteAtFault(const PeriodFields& f) {
    // 10:30 to 10:10 blames the minute, 14:00 to 09:00 the hour. Equal times, 10:30 to 10:30, also
    // fall to the hour, because neither minute is smaller.
    return f.startHour.trimmed() == f.endHour.trimmed() && f.endMin.trimmed() < f.startMin.trimmed();
}

} // namespace

// The texts go in untrimmed and by position; all six are strings, so a changed order would still
// compile.
PeriodFields ContractPeriod(const OrderModel& m) {
    return {m.text(K::startDate), m.text(K::startHour), m.text(K::startMin),
            m.text(K::endDate),   m.text(K::endHour),   m.text(K::endMin)};
}

// True means the period can be used. False does not always come with a message: while gBusy is
// set, or when a date is no number, the check ends without one. The order is dates, past return
// date, date order, empty times, then time formats and time order, so each step can rely on those
// before it.
bool CheckPeriodInput(OrderModel& m, bool anyMinute, const QDate& today, std::optional<OrderKey> left) {
    if (gBusy)
        return false;
    auto t = [&m](OrderKey k) { return m.text(k).trimmed(); };
    const QString sDt = t(K::startDate), eDt = t(K::endDate);

    if (sDt.isEmpty())
        return refuse(m, {K::startDate, QStringLiteral("대여일시를 입력하여 주십시오!"),
                          QStringLiteral("대여일시"), false});
    if (eDt.isEmpty())
        return refuse(m, {K::endDate, QStringLiteral("반납일시를 입력하여 주십시오!"),
                          QStringLiteral("반납일시"), false});
    const Check startFault{K::startDate, kBadStart, QStringLiteral("대여일시"), true};
    const Check endFault{K::endDate, kBadEnd, QStringLiteral("반납일시"), true};
    if (sDt.size() != 10)
        return refuse(m, startFault);
    if (eDt.size() != 10)
        return refuse(m, endFault);
    // The date without its dashes as a number: a text that is none ends the check silently.
    bool okS = false, okE = false;
    const double sNum = QString(sDt).remove(QLatin1Char('-')).toDouble(&okS);
    const double eNum = QString(eDt).remove(QLatin1Char('-')).toDouble(&okE);
    if (!okS || !okE)
        return false;
    if (sNum < 1950)
        return refuse(m, startFault);
    if (eNum < 1950)
        return refuse(m, endFault);
    // Refuses days that do not exist, such as 2023-02-30. From here on both texts are real dates
    // of ten characters, year first, so comparing them as text compares the days.
    const QDate sDay = QDate::fromString(sDt, QStringLiteral("yyyy-MM-dd"));
    const QDate eDay = QDate::fromString(eDt, QStringLiteral("yyyy-MM-dd"));
    if (!sDay.isValid())
        return refuse(m, startFault);
    if (!eDay.isValid())
        return refuse(m, endFault);
    // Only the day counts: with today 2024-03-15, a return on 2024-03-14 asks, and one earlier
    // today does not. A start in the past raises no question.
    if (QString(eDt).remove(QLatin1Char('-')) < today.toString(QStringLiteral("yyyyMMdd"))) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("과거일시 : 선택하신 반납예정일이 현재일시보다 과거일시입니다. "
                                  "그래도 계속 진행 하시겠습니까?"),
                   MsgIcon::Warning, MsgButtons::YesNo, QStringLiteral("과거 반납예정일"));
        // Any answer but Yes empties the return date, so it has to be entered anew.
        if (a != MsgAnswer::Yes) {
            m.setText(K::endDate, QString());
            Q_EMIT m.focusWanted(K::endDate, false);
            return false;
        }
    }
    // Blames the side the user has just edited. Without a box in left this is false and the end is
    // blamed.
    const bool startLeft = left && (*left == K::startDate || *left == K::startHour || *left == K::startMin);
    // A period within one day passes here; its times are compared further down.
    if (sDt > eDt)
        return refuse(m, startLeft ? startFault : endFault);
    const struct {
        OrderKey key;
        const char16_t* name;
    } parts[] = {{K::startHour, u"대여시간"},
                 {K::startMin, u"대여시간(분)"},
                 {K::endHour, u"반납시간"},
                 {K::endMin, u"반납시간(분)"}};
    for (const auto& p : parts) {
        if (t(p.key).isEmpty()) {
            const QString name = QString::fromUtf16(p.name);
            return refuse(m, {p.key, name + QStringLiteral("를 입력하여 주십시오!"), name, false});
        }
    }
    // Times of one day in the wrong order: on the side of the box just left (the end's without one),
    // the hour, or the minute when only the minutes run backwards.
    const bool minute = minuteAtFault(ContractPeriod(m));
    // Prepared before the rent type is looked at, because both the insurance branch and the last
    // line use it.
    const Check endOrder = startLeft ? Check{minute ? K::startMin : K::startHour, kBadStart, QStringLiteral("대여일시"), true}
                                     : Check{minute ? K::endMin : K::endHour, kBadEnd, QStringLiteral("반납일시"), true};
    // An insurance rental skips the hour format and the ten-minute steps; its times must be filled
    // in and must not end at or before the start.
    if (m.text(K::rentType) == QString::number(RentInsurance))
        return endsTooEarly(m) ? refuse(m, endOrder) : true;
    if (!isHour(t(K::startHour)))
        return refuse(
            m, {K::startHour,
                QStringLiteral("잘못된 대여시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!"),
                QStringLiteral("대여시간"), true});
    if (!isHour(t(K::endHour)))
        return refuse(
            m, {K::endHour,
                QStringLiteral("잘못된 반납시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!"),
                QStringLiteral("반납시간"), true});
    // anyMinute lifts the ten-minute steps for both minute boxes; the hours are checked either
    // way.
    if (!anyMinute && !isTenMinute(t(K::startMin)))
        return refuse(
            m,
            {K::startMin,
             QStringLiteral("잘못된 대여시간(분)입니다. 00,10,20,30,40,50분의 형식으로 입력하여 주십시오.!"),
             QStringLiteral("대여시간(분)"), true});
    if (!anyMinute && !isTenMinute(t(K::endMin)))
        return refuse(
            m,
            {K::endMin,
             QStringLiteral("잘못된 반납시간(분)입니다. 00,10,20,30,40,50분의 형식으로 입력하여 주십시오.!"),
             QStringLiteral("반납시간(분)"), true});
    return endsTooEarly(m) ? refuse(m, endOrder) : true;
}

// An empty result means no fault. Only the states 0, 2, 3 and 4 are checked; with any other the
// period is accepted as it stands.
std::optional<PeriodFault> StoredPeriodFault(const PeriodFields& f, const QString& state, const QString& rentType) {
    const QString s = state.trimmed();
    if (s != u"0" && s != u"2" && s != u"3" && s != u"4")
        return std::nullopt;
    const struct {
        OrderKey key;
        // Refers to the caller's fields without copying them, which holds because the tables live
        // only during this call.
        const QString& text;
        const char16_t* name;
    } start[] = {{K::startDate, f.startDate, u"대여일시"},
                 {K::startHour, f.startHour, u"대여시간"},
                 {K::startMin, f.startMin, u"대여시간(분)"}},
      end[] = {{K::endDate, f.endDate, u"반납일시"},
               {K::endHour, f.endHour, u"반납시간"},
               {K::endMin, f.endMin, u"반납시간(분)"}};
    auto missing = [](OrderKey key, const char16_t* name) {
        const QString n = QString::fromUtf16(name);
        return PeriodFault{key, n + QStringLiteral("를 입력하여 주십시오!"), n};
    };
    for (const auto& b : start) {
        if (b.text.trimmed().isEmpty())
            return missing(b.key, b.name);
    }
    // An open end is one without an end date; its hour and minute may stand ready.
    const QString type = rentType.trimmed();
    // In the states 0 and 2 an insurance or long-term rental may lack its return date. In 3 and 4
    // the date is required for these types too.
    const bool mayStayOpen = (s == u"0" || s == u"2") &&
                             (type == QString::number(RentInsurance) || type == QString::number(RentLongTerm));
    if (mayStayOpen && f.endDate.trimmed().isEmpty())
        return std::nullopt;
    // Once a return date is given, its hour and minute are required as well, also for the types
    // that may stay open.
    for (const auto& b : end) {
        if (b.text.trimmed().isEmpty())
            return missing(b.key, b.name);
    }
    // Stricter than endsTooEarly: a period for which PeriodMinutes gives no value is a fault here.
    const std::optional<qint64> minutes = PeriodMinutes(f);
    if (minutes && *minutes > 0)
        return std::nullopt;
    // The end is the box in error: its date when the days run backwards, else its hour or minute.
    const bool dayBefore = f.endDate.trimmed() < f.startDate.trimmed();
    // For a start on 2024-03-15 at 10:30, an end on 2024-03-14 points to the date, one the same
    // day at 10:10 to the minute and one at 09:00 to the hour. When no length could be worked out,
    // the date is named.
    return PeriodFault{dayBefore || !minutes ? K::endDate : minuteAtFault(f) ? K::endMin : K::endHour,
                       QStringLiteral("잘못된 반납일시입니다. 반납일시는 대여일시 이후여야 합니다. 다시 입력하여 "
                                      "주십시오!"),
                       QStringLiteral("반납일시")};
}
