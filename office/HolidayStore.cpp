#include "office/HolidayStore.h"

#include "core/DBConnect.h"
#include "office/MonthCalendar.h"

bool ReadHolidays(DbRecordset* out) {
    if (!OpenRs(QStringLiteral("SELECT HolidayDt, HolidayNm FROM Holiday ORDER BY HolidayDt")))
        return false;
    *out = std::move(gRs);
    return true;
}

bool SaveHoliday(const QString& date, const QString& name) {
    return ExecSQL(QStringLiteral("INSERT INTO Holiday (HolidayDt, HolidayNm) VALUES (?, ?) "
                                  "ON CONFLICT (HolidayDt) DO UPDATE SET HolidayNm = EXCLUDED.HolidayNm"),
                   {date, name.trimmed()});
}

bool DeleteHoliday(const QString& date) {
    return ExecSQL(QStringLiteral("DELETE FROM Holiday WHERE HolidayDt = ?"), {date});
}

bool ReadMonthHolidays(const QString& month, QList<Holiday>* out) {
    out->clear();
    const MonthCalendar::PrefixRange range = MonthCalendar::RangeOfPrefix(month.trimmed());
    if (!OpenRs(QStringLiteral("SELECT HolidayDt, HolidayNm FROM Holiday WHERE HolidayDt >= ? AND HolidayDt < ? "
                               "ORDER BY HolidayDt"),
                {range.lower, range.upper}))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.text(u"HolidayDt").trimmed(), gRs.text(u"HolidayNm").trimmed()});
    return true;
}
