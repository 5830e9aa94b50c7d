/*
 * Lists the holidays and changes them under a check against other desks' writes. ReadHolidays()
 * gives each row's version, and a save or delete hands that version back, to be compared before
 * the row is touched. Each write runs in its own transaction, whose commit is reached only after a
 * row was really written or removed.
 */
#include "office/HolidayStore.h"

#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "office/MonthCalendar.h"

namespace {

StoredRow holidayRow(const QString& date) {
    return {"Holiday", "HolidayDt", date};
}

} // namespace

bool ReadHolidays(DbRecordset* out) {
    // PostgreSQL's xmin changes whenever a row is updated, so it serves as a version without a
    // column of its own.
    if (!OpenRs(QStringLiteral("SELECT HolidayDt, HolidayNm, xmin::text AS RowVer FROM Holiday ORDER BY HolidayDt")))
        return false;
    *out = std::move(gRs);
    return true;
}

// An empty seen chooses the insert, any other the update.
WriteResult SaveHoliday(const QString& date, const QString& name, const QString& seen) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    DbRecordset back;
    if (seen.isEmpty()) {
        // A desk that stored the date first keeps its name; the insert waits for it and writes nothing.
        if (!ExecSQL(QStringLiteral("INSERT INTO Holiday (HolidayDt, HolidayNm) VALUES (?, ?) "
                                    "ON CONFLICT (HolidayDt) DO NOTHING RETURNING HolidayDt"),
                     {date, name.trimmed()}, &back))
            return WriteResult::Failed;
        // On a conflict RETURNING gives no row, which is how the insert tells that the date was
        // already taken.
        if (back.recordCount() == 0)
            return WriteResult::Changed;
    } else {
        // Any result but Done goes straight back to the caller, before the update.
        if (const WriteResult r = LockRowVersion(holidayRow(date), seen); r != WriteResult::Done)
            return r;
        if (!ExecSQL(QStringLiteral("UPDATE Holiday SET HolidayNm = ? WHERE HolidayDt = ? RETURNING HolidayDt"),
                     {name.trimmed(), date}, &back))
            return WriteResult::Failed;
        if (back.recordCount() == 0)
            return WriteResult::Gone;
    }
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

WriteResult DeleteHoliday(const QString& date, const QString& seen) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    if (const WriteResult r = LockRowVersion(holidayRow(date), seen); r != WriteResult::Done)
        return r;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("DELETE FROM Holiday WHERE HolidayDt = ? RETURNING HolidayDt"), {date}, &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

// The dates are compared as text: "2024-03" takes in those from "2024-03" to before "2024-04".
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
