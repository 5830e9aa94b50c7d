/*
 * Turns a clicked report row into the typed terms that select the contracts behind its figure, and
 * writes such terms out as text. A period report's terms begin with the branch tab and the user's
 * branch and end with the row's period. Row numbers are 1-based, and an empty list means the row
 * opens nothing. That is why the rows are checked before the first term is added.
 */
#include "reports/DrillTerms.h"

namespace {

// The two restrictions are independent: tab 3 with user branch 5 gives both terms, while the All
// tab with user 0 adds none.
void AddBranchTerms(DrillCondition* terms, const BranchChoice& tab, int userAgentCd) {
    if (tab.kind == BranchChoice::HeadOffice)
        terms->append(DrillTerm{DrillTerm::HeadOffice});
    else if (tab.kind == BranchChoice::Branch)
        terms->append(DrillTerm{DrillTerm::Branch, DateBasis::Registered, tab.code});
    if (userAgentCd != 0)
        terms->append(DrillTerm{DrillTerm::UserBranch, DateBasis::Registered, userAgentCd});
}

} // namespace

DrillCondition DaySumDrillTerms(DaySumKind kind, DateBasis basis, const BranchChoice& tab, int userAgentCd,
                                const QDate& period, int row, bool rowFilled) {
    const QList<DaySumLine> lines = DaySumLines(kind, period);
    // The totals row follows the data rows, so its number is lines.size() + 1 and it is turned
    // away here.
    if (row < 1 || row > lines.size() || !rowFilled)
        return {};
    const DaySumLine& line = lines[row - 1];
    if (line.key.isEmpty())
        return {};
    DrillCondition terms;
    AddBranchTerms(&terms, tab, userAgentCd);
    // The daily kind is named on purpose: its key is the month "YYYY-MM", whereas the hourly
    // kind's key would carry the day as well.
    const QString month = PeriodKey(DaySumKind::Daily, period);
    switch (kind) {
    case DaySumKind::Daily:
        terms.append(DrillTerm{DrillTerm::Day, basis, 0, {line.key}});
        break;
    case DaySumKind::Hourly:
        terms.append(DrillTerm{DrillTerm::Day, basis, 0, {PeriodKey(kind, period)}});
        // Row 1 is hour 0 and row 24 is hour 23.
        terms.append(DrillTerm{DrillTerm::Hour, basis, row - 1});
        break;
    case DaySumKind::Weekly: {
        // The week's key is a list of quoted days, such as '2010-03-01','2010-03-02'. It is split
        // at the commas and stripped of its quotes, since the values are bound and must be plain
        // dates.
        QStringList days = line.key.split(QLatin1Char(','));
        for (QString& d : days)
            d.remove(QLatin1Char('\''));
        terms.append(DrillTerm{DrillTerm::Days, basis, 0, days});
        // The figure holds the shown month's days only.
        terms.append(DrillTerm{DrillTerm::Month, basis, 0, {month}});
        break;
    }
    case DaySumKind::Weekday:
        terms.append(DrillTerm{DrillTerm::Weekdays, basis, 0, {line.key}});
        // A weekday alone would match every month, so the shown month is added.
        terms.append(DrillTerm{DrillTerm::Month, basis, 0, {month}});
        break;
    }
    return terms;
}


DrillCondition MonthSumDrillTerms(DateBasis basis, const BranchChoice& tab, int userAgentCd, int year, int row,
                                  bool rowFilled) {
    if (row < 1 || row > 12 || !rowFilled || year < 1 || year > 9999)
        return {};
    DrillCondition terms;
    AddBranchTerms(&terms, tab, userAgentCd);
    // The row number is the month itself: year 2024 and row 3 give "2024-03". The zero padding
    // keeps the key in the "YYYY-MM" form.
    terms.append(DrillTerm{DrillTerm::Month, basis, 0,
                           {QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(row, 2, 10, QLatin1Char('0'))}});
    return terms;
}

// Appends to the caller's terms. The date basis given here is only a filler, as a rent kind has no
// date.
void AddCountedTerms(DrillCondition* terms, const QString& rentKind) {
    if (!rentKind.isEmpty())
        terms->append(DrillTerm{DrillTerm::RentKind, DateBasis::Registered, 0, {rentKind}});
}

// Joins one part per term in list order: branch 3 and the month 2024-03 on the return date read
// "영업소 3 / 반납일 2024-03". The names in bases follow the numbers of DateBasis, and the basis is
// looked up for every term, dated or not, so it must be one of those three. A kind without a case
// here would add no part.
QString DescribeDrillCondition(const DrillCondition& terms) {
    static const QString bases[3] = {QStringLiteral("예약일"), QStringLiteral("배차일"), QStringLiteral("반납일")};
    QStringList parts;
    for (const DrillTerm& t : terms) {
        const QString on = bases[int(t.basis)];
        switch (t.kind) {
        case DrillTerm::HeadOffice: parts << QStringLiteral("본사"); break;
        case DrillTerm::Branch: parts << QStringLiteral("영업소 %1").arg(t.number); break;
        case DrillTerm::UserBranch: parts << QStringLiteral("사용자 영업소 %1").arg(t.number); break;
        case DrillTerm::Day: parts << on + QStringLiteral(" ") + t.values.value(0); break;
        case DrillTerm::Days: parts << on + QStringLiteral(" ") + t.values.join(QLatin1Char(',')); break;
        case DrillTerm::Month: parts << on + QStringLiteral(" ") + t.values.value(0); break;
        case DrillTerm::Hour: parts << QStringLiteral("%1시").arg(t.number, 2, 10, QLatin1Char('0')); break;
        case DrillTerm::Weekdays: parts << QStringLiteral("요일 ") + t.values.join(QLatin1Char(',')); break;
        case DrillTerm::Year: parts << on + QStringLiteral(" %1년").arg(t.number); break;
        case DrillTerm::Car: parts << QStringLiteral("차량 %1").arg(t.number); break;
        case DrillTerm::Code: parts << QStringLiteral("코드 %1").arg(t.number); break;
        case DrillTerm::Helper: parts << QStringLiteral("조력자 ") + t.values.value(0); break;
        case DrillTerm::Orders: parts << QStringLiteral("계약 ") + t.values.join(QLatin1Char(',')); break;
        case DrillTerm::RentKind: parts << QStringLiteral("대여구분 ") + t.values.value(0); break;
        case DrillTerm::NoCar: parts << QStringLiteral("차량없음"); break;
        case DrillTerm::NoLevel: parts << QStringLiteral("등급없음"); break;
        case DrillTerm::NoCustomer: parts << QStringLiteral("고객없음"); break;
        case DrillTerm::NoStaff: parts << QStringLiteral("직원없음"); break;
        case DrillTerm::NoHelper: parts << QStringLiteral("조력자없음"); break;
        }
    }
    return parts.join(QStringLiteral(" / "));
}
