/*
 * Turns the date and time of a notice into a moment, sorts that moment against a rental's span,
 * and words the refusal when the two do not agree. The moment comes from the editor's boxes or
 * from the stored columns, and both ways end in ReadRuleTime. FitRuleRental takes the moment and a
 * span already read, and RuleRentalRefusal must be given the same pair with the resulting fit.
 * Nothing here reads the database or keeps state.
 */
#include "fleet/incidents/RuleRental.h"

#include "fleet/incidents/RuleValues.h"

#include <QDate>
#include <QTime>

namespace {

QString stamp(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// "출차 2026-12-20 10:00 ~ 반납 2026-12-21 10:00", or "~ 운행중" for a rental still out.
QString spanText(const RuleRentalSpan& s) {
    const QString from = s.from.isValid() ? QStringLiteral("출차 ") + stamp(s.from) : QStringLiteral("출차일시 없음");
    if (s.stillOut) {
        QString out = from + QStringLiteral(" ~ 운행중");
        if (s.plannedEnd.isValid())
            out += QStringLiteral("(반납예정 ") + stamp(s.plannedEnd) + QLatin1Char(')');
        return out;
    }
    return from + QStringLiteral(" ~ 반납 ") + (s.to.isValid() ? stamp(s.to) : QStringLiteral("일시 없음"));
}

// The number is missing when the contract was not found, since the span then stays at its
// defaults; the sentence must read well without it.
QString contractText(const RuleRentalSpan& s) {
    return s.orderNo.isEmpty() ? QStringLiteral("선택하신 대여내역") :
                                 QStringLiteral("선택하신 대여내역(계약번호 ") + s.orderNo + QLatin1Char(')');
}

} // namespace

QDateTime RuleMoment(const QString& ruleDt, const QString& hour, const QString& minute) {
    const QString day = ruleDt.trimmed();
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || day.size() != 10)
        return {};
    int h = -1, m = -1;
    // The two boxes are joined into the stored form first, so one reader judges both sources:
    // "09시" and "30분" become "09시:30분", then 9 and 30. An empty box fails the pattern and gives no
    // moment.
    if (!ReadRuleTime(RuleTimeValue(hour.trimmed(), minute.trimmed()), &h, &m))
        return {};
    return QDateTime(d, QTime(h, m));
}

QDateTime RuleMomentOfColumns(const QString& ruleDt, const QString& ruleTime) {
    int h = -1, m = -1;
    const QDate d = QDate::fromString(ruleDt.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || ruleDt.trimmed().size() != 10 || !ReadRuleTime(ruleTime, &h, &m))
        return {};
    return QDateTime(d, QTime(h, m));
}

// The order of the tests matters: covers is also false for a missing moment, a deleted contract
// and a rental that was not dispatched, so those are ruled out before it is read.
RuleRentalFit FitRuleRental(const QDateTime& moment, const RuleRentalSpan& span) {
    if (!moment.isValid())
        return RuleRentalFit::NoMoment;
    if (!span.found)
        return RuleRentalFit::Gone;
    if (!span.out)
        return RuleRentalFit::NeverOut;
    if (span.covers)
        return RuleRentalFit::Fits;
    // For a span from 2026-12-20 10:00 to 2026-12-21 10:00, 09:59 on the 20th is Before and 10:01
    // on the 21st is After. Without a lower bound the answer is After.
    return span.from.isValid() && moment < span.from ? RuleRentalFit::Before : RuleRentalFit::After;
}

QString RuleRentalRefusal(RuleRentalFit fit, const QDateTime& moment, const RuleRentalSpan& span) {
    const QString pick = QStringLiteral("[내역찾기]에서 위반일시에 운행중이던 대여내역을 선택하여 주십시오.");
    switch (fit) {
    case RuleRentalFit::Fits:
        return {};
    case RuleRentalFit::NoMoment:
        return QStringLiteral("위반일시 확인 : 위반일시가 없어 선택하신 대여내역과 맞춰 볼 수 없습니다. "
                              "위반일시(YYYY-MM-DD)를 입력하여 주십시오.");
    case RuleRentalFit::Gone:
        return QStringLiteral("대여내역 확인 : ") + contractText(span) +
               QStringLiteral("이 삭제되어 없습니다.\n") + pick;
    case RuleRentalFit::NeverOut: {
        QString planned;
        if (span.plannedStart.isValid())
            planned = QStringLiteral(" (대여예정 ") + stamp(span.plannedStart) + QLatin1Char(')');
        return QStringLiteral("대여내역 확인 : ") + contractText(span) + QStringLiteral("은 출차되지 않은 내역입니다") +
               planned + QStringLiteral(".\n위반일시 : ") + stamp(moment) + QStringLiteral("\n") + pick;
    }
    case RuleRentalFit::Before:
    case RuleRentalFit::After:
        // Both share the text below, which adds the span so that the user can compare it with the
        // moment.
        break;
    }
    return QStringLiteral("대여내역 확인 : 위반일시가 ") + contractText(span) +
           (fit == RuleRentalFit::Before ? QStringLiteral("의 출차 이전입니다.")
            : span.stillOut             ? QStringLiteral("의 반납예정 이후입니다.")
                                        : QStringLiteral("의 반납 이후입니다.")) +
           QStringLiteral("\n위반일시 : ") + stamp(moment) + QStringLiteral("\n운행기간 : ") + spanText(span) +
           QStringLiteral("\n위반일시를 확인하시거나 ") + pick;
}

QString RuleRentalRefusalTitle() {
    return QStringLiteral("위반일시와 대여내역");
}
