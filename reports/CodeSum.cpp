/*
 * Works out the tabs of a month, places grouped records in their rows and translates a row into
 * the terms that select its contracts. CodeSumTabs fixes the periods, and the tab numbers used by
 * CodeSumTodayTab, CodeSumDrillFor and CodeSumPeriodCaption are positions in its list, with 0 for
 * the whole month. CodeSumRows returns rows parallel to the code rows it was given, so one index
 * serves both lists. Nothing here reads the database or keeps state between calls.
 */
#include "reports/CodeSum.h"

namespace {

// Indexed by int(CodeGroup), so the order has to follow the enum.
const char16_t* kTitles[10] = {u"영업소별", u"차종별",   u"차량모델별", u"차량번호별", u"고객별",
                               u"고객구분별", u"수납방식별", u"입금항목별", u"직원별",     u"조력자"};

// Sunday 0 ... Saturday 6.
int SundayIndex(const QDate& d) { return d.dayOfWeek() % 7; }

// The week of the year, weeks starting on Sunday and week 1 holding 1 January.
int SundayWeekOfYear(const QDate& d) {
    const QDate jan1(d.year(), 1, 1);
    // The weekday of 1 January fills up the first week. For 2026-12-19, day 353 of a year that
    // began on a Thursday (4), this is (352 + 4) / 7 + 1 = 51.
    return (d.dayOfYear() - 1 + SundayIndex(jan1)) / 7 + 1;
}

// The term of the contracts in a grouping's row of no code.
DrillTerm::Kind NoCodeTerm(CodeGroup g) {
    switch (g) {
    case CodeGroup::Customer: return DrillTerm::NoCustomer;
    case CodeGroup::Level: return DrillTerm::NoLevel;
    case CodeGroup::Staff: return DrillTerm::NoStaff;
    case CodeGroup::Helper: return DrillTerm::NoHelper;
    // The only caller asks NoCodeRow first, which leaves the class, model and car groupings for
    // this case.
    default: return DrillTerm::NoCar;
    }
}

} // namespace

QString CodeSumTitle(CodeGroup g, bool weekly) {
    return QString::fromUtf16(kTitles[int(g)]) + (weekly ? QStringLiteral(" 주간 매출현황") : QStringLiteral(" 일일 매출현황"));
}

QList<CodeTab> CodeSumTabs(const QDate& month, bool weekly) {
    QList<CodeTab> tabs;
    const QDate first(month.year(), month.month(), 1);
    // An invalid `month` ends here with no tabs at all, not even the month tab.
    if (!first.isValid())
        return tabs;
    const QDate last = first.addDays(first.daysInMonth() - 1);
    tabs.append({first.toString(QStringLiteral("yyyy년 MM월")), QString(), first, last});
    if (!weekly) {
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const QDate day = first.addDays(d - 1);
            tabs.append({QStringLiteral(" %1일 ").arg(d), day.toString(Qt::ISODate), day, day});
        }
        return tabs;
    }
    // Week 1 may begin in the month before: December 2026 starts on a Tuesday, so its first Sunday
    // is 29 November.
    QDate sunday = first.addDays(-SundayIndex(first));
    for (int w = 1; w <= 5; ++w, sunday = sunday.addDays(7)) {
        // Week 1 is exempt because its Sunday may lie outside the month. February 2026 starts on a
        // Sunday and stops at 1 March with four weeks.
        if (w > 1 && (sunday.year() != first.year() || sunday.month() != first.month()))
            break;
        QStringList days, dates;
        for (int i = 0; i < 7; ++i) {
            const QDate d = sunday.addDays(i);
            days << d.toString(QStringLiteral("dd"));
            dates << QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
        }
        tabs.append({QStringLiteral(" %1주차 (").arg(w) + days.join(QLatin1Char(',')) + QStringLiteral(") "),
                     dates.join(QLatin1Char(',')), sunday, sunday.addDays(6)});
    }
    return tabs;
}

int CodeSumTodayTab(const QDate& month, bool weekly, const QDate& today) {
    const QList<CodeTab> tabs = CodeSumTabs(month, weekly);
    // 2026-12-19 lies in week 51 and 1 December in week 49, which gives tab 3.
    const int w = weekly ? SundayWeekOfYear(today) - SundayWeekOfYear(QDate(month.year(), month.month(), 1)) + 1
                         : today.day();
    // The size includes the month tab, so the last valid number is size - 1. Day 31 in a month of
    // 30 days finds 31 tabs and falls back to 0.
    return w >= 1 && w < tabs.size() ? w : 0;
}

QList<CodeSumRow> CodeSumRows(const QList<CodeRow>& rows, const QList<CodeSumRecord>& records) {
    QList<CodeSumRow> out(rows.size());
    const CodeRowIndex index(rows);
    for (const CodeSumRecord& rec : records) {
        // A code carried by several rows fills each of them. The figures are assigned, not added,
        // so a second record with the same code replaces the first.
        for (int r : index.rowsOf(rec.code)) {
            out[r].filled = true;
            out[r].figures = rec.figures;
            out[r].cars = rec.cars;
        }
    }
    return out;
}

SalesFigures CodeSumTotals(const QList<CodeSumRow>& rows) {
    return FilledRowsTotal(rows);
}

CodeSumDrill CodeSumDrillFor(CodeGroup g, CodeBasis basis, int userAgentCd, const QDate& month, int tabIndex,
                             const CodeTab& tab, const CodeRow& row, bool hasContracts, const QString& rentKind) {
    CodeSumDrill drill;
    if (!hasContracts)
        return drill;
    // Tested before the basis, so a payment method row on the Paid basis gets the grouping
    // message.
    if (g == CodeGroup::Method || g == CodeGroup::Item) {
        drill.what = CodeSumDrill::PaymentGrouping;
        return drill;
    }
    if (basis == CodeBasis::Paid) {
        drill.what = CodeSumDrill::PaidBasis;
        return drill;
    }
    DrillCondition& terms = drill.terms;
    // The cast relies on DateBasis numbering these dates as CodeBasis does; Paid has already
    // returned above.
    const DateBasis on = DateBasis(int(basis));
    // NoCodeRow gives nothing for branches, so without this case the head office's empty key would
    // reach toInt and open nothing.
    if (g == CodeGroup::Branch && row.key.isEmpty()) {
        terms.append(DrillTerm{DrillTerm::HeadOffice});
    } else if (row.key.isEmpty() && NoCodeRow(g)) {
        // Helper keys are free text and have to be handled before the conversion to a number
        // below.
        terms.append(DrillTerm{NoCodeTerm(g)});
    } else if (g == CodeGroup::Helper) {
        terms.append(DrillTerm{DrillTerm::Helper, on, 0, {row.key}});
    } else {
        bool ok = false;
        const int code = row.key.toInt(&ok);
        // A key that is no number yields a fresh drill, whose `what` is Nothing.
        if (!ok)
            return {};
        switch (g) {
        case CodeGroup::Branch: terms.append(DrillTerm{DrillTerm::Branch, on, code}); break;
        case CodeGroup::CarClass: terms.append(DrillTerm{DrillTerm::Code, on, code, {}, DrillTerm::CarType}); break;
        case CodeGroup::CarModel: terms.append(DrillTerm{DrillTerm::Code, on, code, {}, DrillTerm::CarSubID}); break;
        case CodeGroup::Car: terms.append(DrillTerm{DrillTerm::Code, on, code, {}, DrillTerm::CarID}); break;
        case CodeGroup::Customer: terms.append(DrillTerm{DrillTerm::Code, on, code, {}, DrillTerm::CustCd}); break;
        case CodeGroup::Level: terms.append(DrillTerm{DrillTerm::Code, on, code, {}, DrillTerm::CustLevel}); break;
        case CodeGroup::Staff: terms.append(DrillTerm{DrillTerm::Code, on, code, {}, DrillTerm::PaidBy}); break;
        default: return {};
        }
    }
    AddCountedTerms(&terms, rentKind);
    if (userAgentCd != 0)
        terms.append(DrillTerm{DrillTerm::UserBranch, on, userAgentCd});
    // The month tab takes its term from `month` and ignores `tab`.
    if (tabIndex == 0) {
        terms.append(DrillTerm{DrillTerm::Month, on, 0, {month.toString(QStringLiteral("yyyy-MM"))}});
    } else if (tab.first == tab.last) {
        terms.append(DrillTerm{DrillTerm::Day, on, 0, {tab.first.toString(Qt::ISODate)}});
    } else {
        QStringList days;
        // Lists a week's seven days one by one, including those that belong to a neighbouring
        // month.
        for (QDate d = tab.first; d <= tab.last; d = d.addDays(1))
            days << d.toString(Qt::ISODate);
        terms.append(DrillTerm{DrillTerm::Days, on, 0, days});
    }
    // Set last, so that an early return cannot hand out Open with incomplete terms.
    drill.what = CodeSumDrill::Open;
    return drill;
}

QString CodeSumPeriodCaption(const QDate& month, int tabIndex, const CodeTab& tab) {
    const QString monthText = month.toString(QStringLiteral("yyyy년 MM월"));
    if (tabIndex <= 0 || !tab.first.isValid())
        return monthText;
    if (tab.first == tab.last)
        return tab.first.toString(QStringLiteral("yyyy년 MM월 d일"));
    return monthText + QStringLiteral(" %1주차(").arg(tabIndex) + tab.first.toString(QStringLiteral("M월 d일")) +
           QLatin1Char('~') + tab.last.toString(QStringLiteral("M월 d일")) + QLatin1Char(')');
}
