/*
 * Turns six kinds of due dates into rows of one shape for a calendar. A table holds, for each
 * category, its captions, its SELECT, its date column and its order. CarEventStatement() picks the
 * entry and adds the month or day condition, ReadCarEvents() runs the result through the shared
 * gRs and copies it by column position, and the text functions then build display lines from the
 * copied events without the database.
 */
#include "office/CarEventStore.h"

#include "core/db/DBConnect.h"
#include "office/MonthCalendar.h"

namespace {

// Each select ends inside a WHERE clause so that " AND ..." can be appended, and order is added
// after that.
struct Category {
    const char16_t* caption;
    const char16_t* label;
    const char* dateColumn; // the column a month or day condition is written on
    const char* select;     // up to its conditions
    const char* order;
};

// A rental's hour and minute as "HH:MM", empty when either is missing.
#define RENT_TIME(t) "CASE WHEN P." t "_Time IS NULL OR P." t "_Min IS NULL THEN '' ELSE P." t "_Time || ':' || P." t "_Min END"

// A contract without a car yet is named by its renter and the model it reserved.
#define RENT_TARGET "coalesce(NULLIF(trim(B.CarNo), ''), P.OrderNm)"
// The assigned car's model wins; the reserved one serves while no car is joined.
#define RENT_MODEL "(SELECT CarSubNm FROM CarCode WHERE CarSubID = coalesce(B.CarSubID, P.RCarSubID))"

// Indexed by CarEventKind, so the entries keep the enum's order. Every select gives its eleven
// columns in the order of CarEvent::Pos, with '' where a category has nothing to say. Rentals use
// a LEFT JOIN to keep contracts without a car. The consumables have no date column, and their
// first column is a parameter.
const Category kCategories[kCarEventKinds] = {
    {u"고객보험", u"【고객보험】", "C.LicenLimitDt",
     "SELECT C.LicenLimitDt, 'CUSTOM', '유효기간', C.CustCd::text, C.CustNm, C.TelNo, C.HPhoneNo, C.LicenLimitDt, "
     "'', '', '' FROM Customer AS C WHERE TRUE",
     " ORDER BY C.LicenLimitDt, C.CustCd"},
    {u"차량보험", u"【차량보험】", "P.InSuEDt",
     "SELECT P.InSuEDt, 'CAR', '차량보험', P.CarID::text, P.CarNo, "
     "coalesce((SELECT Value1 FROM BasicCode WHERE BasicCd = P.InSuCorp), ''), P.InSuEDt, P.InSuAmt::text, "
     "P.InSuRemark, (SELECT CarSubNm FROM CarCode WHERE CarSubID = P.CarSubID), '' FROM Car AS P WHERE TRUE",
     " ORDER BY P.InSuEDt, P.CarID"},
    {u"대여일", u"【대 여 일】", "P.S_Dt",
     "SELECT P.S_Dt, 'ORDER1', '차량대여', P.OrderID::text, " RENT_TARGET ", " RENT_TIME("S") ", P.OrderNm, P.TelNo, "
     "P.HTelNo, " RENT_MODEL ", P.E_Dt "
     "FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID WHERE P.OrderStatus IN ('0', '2', '3', '9')",
     " ORDER BY P.S_Dt, P.OrderID"},
    {u"반납일", u"【반 납 일】", "P.E_Dt",
     "SELECT P.E_Dt, 'ORDER2', '차량반납', P.OrderID::text, " RENT_TARGET ", " RENT_TIME("E") ", P.OrderNm, P.TelNo, "
     "P.HTelNo, " RENT_MODEL ", P.S_Dt "
     "FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID WHERE P.OrderStatus IN ('0', '2', '3', '9')",
     " ORDER BY P.E_Dt, P.OrderID"},
    {u"정기점검", u"【정기점검】", "A.RpEDt",
     "SELECT A.RpEDt, 'CAR', dbo.func_GetSysCodeName('14', A.RpType), A.CarID::text, B.CarNo, "
     "dbo.func_GetSysCodeName('14', A.RpType), A.RpEDt, '', '', "
     "(SELECT CarSubNm FROM CarCode WHERE CarSubID = B.CarSubID), '' "
     "FROM CarRepair1 AS A INNER JOIN Car AS B ON A.CarID = B.CarID WHERE TRUE",
     " ORDER BY A.RpEDt, A.CarRpID"},
    {u"소모품", u"【소 모 품】", nullptr,
     "SELECT ?::text, 'CAR', (SELECT Value1 FROM BasicCode WHERE BasicCd = A.RpTypeCd), A.CarID::text, B.CarNo, "
     "B.Mile::text, A.RpECnt::text, '', '', (SELECT CarSubNm FROM CarCode WHERE CarSubID = B.CarSubID), '' "
     "FROM CarRepair2 AS A INNER JOIN Car AS B ON A.CarID = B.CarID WHERE A.RpStatus = '0' AND B.Mile >= A.RpECnt",
     " ORDER BY B.CarNo, A.CarRpID"},
};

#undef RENT_TIME
#undef RENT_TARGET
#undef RENT_MODEL

// A value outside the enum is clamped to the nearest entry, so 9 gives the last category, and the
// table is never read past its end.
const Category& category(CarEventKind kind) {
    return kCategories[qBound(0, int(kind), kCarEventKinds - 1)];
}

} // namespace

QString CarEventCaption(CarEventKind kind) {
    return QString::fromUtf16(category(kind).caption);
}

QString CarEventLabel(CarEventKind kind) {
    return QString::fromUtf16(category(kind).label);
}

// The parameters are appended in the order of their marks. A month is asked as a half-open range,
// a day as an equality; consumables have no due date of their own and follow other rules.
SqlStatement CarEventStatement(CarEventKind kind, const QString& period, bool month, const QString& shownMonth) {
    const Category& c = category(kind);
    SqlStatement st;
    st.sql = QString::fromUtf8(c.select);
    if (kind == CarEventKind::Consumable) {
        // Every open consumable whose car has reached its reading lies on the shown month's day 1.
        const QString first = shownMonth.trimmed().remove(QLatin1Char('-')) + QStringLiteral("01");
        // Fills the mark in the select list, not a condition: "2024-03" becomes "20240301", the
        // date each row then carries.
        st.params << first;
        // A day other than the first must show no consumables. AND FALSE empties the answer while
        // the statement keeps its one parameter.
        if (!month && !period.trimmed().endsWith(QStringLiteral("01")))
            st.sql += QStringLiteral(" AND FALSE");
    } else if (month) {
        // Only the "YYYY-MM" part counts, so "2024-03-15" also asks for March, from "2024-03" up
        // to but not including "2024-04".
        const MonthCalendar::PrefixRange range = MonthCalendar::RangeOfPrefix(period.trimmed().left(7));
        const QString col = QString::fromLatin1(c.dateColumn);
        st.sql += QStringLiteral(" AND ") + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?");
        st.params << range.lower << range.upper;
    } else {
        st.sql += QStringLiteral(" AND ") + QString::fromLatin1(c.dateColumn) + QStringLiteral(" = ?");
        st.params << period.trimmed();
    }
    st.sql += QString::fromLatin1(c.order);
    return st;
}

// Replaces the content of *out, which stays empty when the query fails.
bool ReadCarEvents(CarEventKind kind, const QString& period, bool month, const QString& shownMonth,
                   QList<CarEvent>* out) {
    out->clear();
    const SqlStatement st = CarEventStatement(kind, period, month, shownMonth);
    if (!OpenRs(st.sql, st.params))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        CarEvent e;
        // Read by number, as the selects leave many columns unnamed; a column inserted in one of
        // them would shift all that follow.
        for (int p = 0; p < CarEvent::Count; ++p) {
            const QVariant v = gRs.value(p);
            e.at[p] = v.isNull() ? QString() : v.toString().trimmed();
        }
        out->append(e);
    }
    return true;
}

// With target "A1" and model "M" the line ends in "A1 (M)", without a model in "A1", and without a
// target in "M". The label is kept even when both are empty.
QString CarEventLine(CarEventKind kind, const CarEvent& e) {
    QString line = QStringLiteral("▣ ") + CarEventLabel(kind) + e.at[CarEvent::Target];
    if (e.at[CarEvent::Target].isEmpty())
        line += e.at[CarEvent::Model];
    else if (!e.at[CarEvent::Model].isEmpty())
        line += QStringLiteral(" (") + e.at[CarEvent::Model] + QLatin1Char(')');
    return line;
}

QString CarEventDetail(const CarEvent& e) {
    QString text = e.at[CarEvent::Detail1];
    // Detail5 lies after Model in the row, so the positions are named one by one; a plain count
    // from Detail2 would take in the model.
    for (int p : {CarEvent::Detail2, CarEvent::Detail3, CarEvent::Detail4, CarEvent::Detail5}) {
        if (!e.at[p].isEmpty())
            text += QLatin1Char('/') + e.at[p];
    }
    return text;
}

// "2024-03-05" gives "20240305". A consumable's date has no dashes already and passes unchanged,
// so both forms match the same day cell.
QString CarEventDayKey(const CarEvent& e) {
    return QString(e.at[CarEvent::Date]).remove(QLatin1Char('-'));
}
