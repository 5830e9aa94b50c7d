/*
 * Reads and writes rows of DaysMonth for the entry dialog, the calendar and the month sheet. The
 * insert and the update both take their parameters from values(), so its order and the column
 * order of the two statements must agree. The two reads go through the shared recordset gRs and
 * copy its trimmed texts into plain structs before they return.
 */
#include "office/ScheduleStore.h"

#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "core/stores/KeyedWrite.h"
#include "core/text/CodeText.h"
#include "office/MonthCalendar.h"
#include "office/ScheduleRules.h"

namespace {

// StoredText trims first, so a box holding only blanks is stored as Null, not as an empty text.
QVariant textValue(const QString& boxText) {
    const QString t = Schedule::StoredText(boxText);
    return t.isEmpty() ? NullText() : QVariant(t);
}

// Seven values in the order MonthDt, MonthTime, MonthType, SubJect, MContent, MResult, KnewType.
// The callers append the eighth parameter themselves: the author for an insert, the key for an
// update. The date is passed apart because an insert repeats the same entry on several dates.
QVariantList values(const QString& monthDt, const ScheduleValues& v) {
    return {monthDt,
            v.monthTime,
            v.monthType,
            textValue(v.subject),
            textValue(v.content),
            textValue(v.result),
            v.knewType};
}

} // namespace

WriteResult ReadScheduleEntry(int monthId, ScheduleValues* out) {
    if (!OpenRs(QStringLiteral("SELECT MonthDt, MonthTime, MonthType, SubJect, MContent, MResult, KnewType "
                               "FROM DaysMonth WHERE MonthID = ?"),
                {monthId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    *out = ScheduleValues{t(u"MonthDt"), t(u"MonthTime"), t(u"MonthType"), t(u"SubJect"),
                          t(u"MContent"), t(u"MResult"), t(u"KnewType")};
    return WriteResult::Done;
}

WriteResult InsertScheduleEntries(const ScheduleValues& v, const QList<QDate>& dates, int adminCd) {
    if (dates.isEmpty())
        return WriteResult::Failed;
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    const QString sql = QStringLiteral("INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, "
                                       "MResult, KnewType, AdminCd) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QDate& d : dates) {
        // The row's date comes from the list; v.monthDt is not used for an insert.
        QVariantList params = values(DateText(d), v);
        params << adminCd;
        // Leaving before the commit keeps the rows already inserted from staying without the rest.
        if (!ExecSQL(sql, params))
            return WriteResult::Failed;
    }
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

WriteResult UpdateScheduleEntry(int monthId, const ScheduleValues& v) {
    // AdminCd is not among the columns set, which is how the author stays.
    QVariantList params = values(v.monthDt, v);
    params << monthId;
    return RunKeyedWrite(
        QStringLiteral("UPDATE DaysMonth SET MonthDt = ?, MonthTime = ?, MonthType = ?, SubJect = ?, "
                       "MContent = ?, MResult = ?, KnewType = ? WHERE MonthID = ? RETURNING MonthID"),
        params);
}

WriteResult DeleteScheduleEntry(int monthId) {
    return RunKeyedWrite(QStringLiteral("DELETE FROM DaysMonth WHERE MonthID = ? RETURNING MonthID"),
                         {monthId});
}

bool ReadScheduleRows(const QString& period, bool month, int adminCd, QList<ScheduleRow>* out) {
    // Cleared before the query, so a failed read leaves an empty list and not the previous
    // period's rows.
    out->clear();
    QString sql = QStringLiteral("SELECT MonthID, MonthType, MonthDt, MonthTime, SubJect, MContent, MResult "
                                 "FROM DaysMonth WHERE ");
    QVariantList params;
    // Only the first seven characters count here, so "2024-03-15" also selects the whole of
    // 2024-03.
    if (month) {
        // The month as a range of date texts, so that the date's index serves it.
        const MonthCalendar::PrefixRange r = MonthCalendar::RangeOfPrefix(period.trimmed().left(7));
        sql += QStringLiteral("MonthDt >= ? AND MonthDt < ?");
        params << r.lower << r.upper;
    } else {
        sql += QStringLiteral("MonthDt = ?");
        params << period.trimmed();
    }
    // The parentheses are needed: AND binds tighter than OR, and without them a user's own rows of
    // every date would come back. Entries without a time lead their day, and the key settles equal
    // times.
    sql += QStringLiteral(" AND (MonthType <> '1' OR AdminCd = ?) ORDER BY MonthDt, MonthTime NULLS FIRST, MonthID");
    params << adminCd;
    if (!OpenRs(sql, params))
        return false;
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append(ScheduleRow{gRs.value(u"MonthID").toInt(), Schedule::TypeName(t(u"MonthType")), t(u"MonthDt"),
                                t(u"MonthTime"), t(u"SubJect"), t(u"MContent"), t(u"MResult")});
    return true;
}
