/*
 * Reads and writes the rows of the Blacklist table and masks the registration number of an entry,
 * both while it is typed and before it is saved. The list and count statements are built apart
 * from running them. Reads take their values from the shared recordset gRs right after OpenRs, so
 * no other query may come between. Insert and update ask for the key back, and the number of
 * returned rows tells whether a row was written.
 */
#include "customers/BlacklistStore.h"

#include "core/db/DBConnect.h"

namespace {

QVariant textOrNull(const QString& text) {
    // NULs go before trimming, since trimmed() does not count them as blanks and would stop at
    // one. Text with nothing left is saved as NULL, not as an empty string.
    const QString t = QString(text).remove(QChar(0)).trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

const QString kStars = QStringLiteral("******");

} // namespace

BoxText MaskJuminInput(const BoxText& now) {
    QString t = now.text;
    t.remove(QLatin1Char('-'));
    const int c = int(t.size());
    int caret = now.caret;
    if (c > 6) {
        t = t.left(6) + QLatin1Char('-') + t.mid(6);
        // The seventh character brings in the dash before it: "9001011" with the caret at 7
        // becomes "900101-1", and the caret must move to 8 to stay behind the typed character.
        if (now.caret == 7 && c == 7)
            caret = 8;
    }
    // Fourteen is thirteen characters and the dash. Stars count too, so a number already masked
    // comes out unchanged.
    if (t.trimmed().size() == 14)
        t = t.trimmed().left(8) + kStars;
    // Dashes taken out can leave the text shorter than the old caret position.
    return {t, qBound(0, caret, int(t.size()))};
}

QString BlackJuminForSave(const QString& typed) {
    QString digits;
    for (const QChar ch : typed)
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
    // A masked number loaded for editing holds just seven digits, so it is saved again as it
    // stands. From the eighth digit on, the digits after the seventh are replaced by stars and
    // never reach the table.
    if (digits.size() <= 7)
        return typed.trimmed();
    return digits.left(6) + QLatin1Char('-') + digits.mid(6, 1) + kStars;
}

ListQuery BlacklistQuery(const BlackFilter& f) {
    ListQuery q;
    q.select =
        QStringLiteral("SELECT BlackKey, RegType, to_char(RegDt, 'YYYY-MM-DD') AS RegDt, Bname, BJuminNo, "
                       "BTelNo, Remark, RegNm FROM Blacklist");
    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        switch (f.field) {
        case 1:
            q.addContains({QStringLiteral("BJuminNo")}, text);
            break;
        case 2:
            q.addContainsDigits({QStringLiteral("BTelNo")}, text);
            break;
        case 3:
            q.addContains({QStringLiteral("Remark")}, text);
            break;
        default:
            q.addContains({QStringLiteral("Bname")}, text);
            break;
        }
    }
    if (f.byDate)
        q.addDayRange(QStringLiteral("RegDt"), f.from, f.to);
    // The key settles the order of equal names, so the list comes out the same each time.
    q.order = QStringLiteral("Bname, BlackKey");
    return q;
}

SqlStatement BlacklistCountsStatement() {
    return {QStringLiteral("SELECT COUNT(*) AS TCnt, SUM(CASE WHEN RegType = '11' THEN 1 ELSE 0 END) AS bCnt "
                           "FROM Blacklist"),
            {}};
}

// On an empty table COUNT still gives a row with 0, but SUM gives NULL, which is read as 0.
void BlacklistCountsFrom(DbRecordset rs, qint64* total, qint64* ours) {
    rs.moveFirst();
    *total = rs.value(u"TCnt").toLongLong();
    *ours = rs.value(u"bCnt").isNull() ? 0 : rs.value(u"bCnt").toLongLong();
}

bool ReadBlacklistCounts(qint64* total, qint64* ours) {
    if (!OpenRs(BlacklistCountsStatement().sql))
        return false;
    BlacklistCountsFrom(gRs, total, ours);
    return true;
}

// When the query fails or finds no row, `out` keeps its old values.
WriteResult ReadBlackEntry(int key, BlackEntry* out) {
    if (!OpenRs(QStringLiteral("SELECT BlackKey, Bname, BJuminNo, BTelNo, Remark, RegNm FROM Blacklist "
                               "WHERE BlackKey = ?"),
                {key}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    out->key = gRs.value(u"BlackKey").toInt();
    out->name = gRs.text(u"Bname").trimmed();
    out->jumin = gRs.text(u"BJuminNo").trimmed();
    out->tel = gRs.text(u"BTelNo").trimmed();
    out->remark = gRs.text(u"Remark").trimmed();
    out->regNm = gRs.text(u"RegNm").trimmed();
    return WriteResult::Done;
}

WriteResult InsertBlackEntry(const BlackEntry& e, const QDate& today) {
    DbRecordset back;
    if (!ExecSQL(
            QStringLiteral("INSERT INTO Blacklist (RegType, RegDt, Bname, BJuminNo, BTelNo, RegNm, Remark) "
                           "VALUES ('11', ?, ?, ?, ?, ?, ?) RETURNING BlackKey"),
            {today, textOrNull(e.name), textOrNull(BlackJuminForSave(e.jumin)), textOrNull(e.tel),
             textOrNull(e.regNm), textOrNull(e.remark)},
            &back))
        return WriteResult::Failed;
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Failed;
}

// RegType and RegDt keep what the insert wrote. No returned key means that no row has this key any
// more, so the answer is Gone; after an insert the same emptiness counts as Failed.
WriteResult UpdateBlackEntry(const BlackEntry& e) {
    DbRecordset back;
    if (!ExecSQL(
            QStringLiteral("UPDATE Blacklist SET Bname = ?, BJuminNo = ?, BTelNo = ?, RegNm = ?, Remark = ? "
                           "WHERE BlackKey = ? RETURNING BlackKey"),
            {textOrNull(e.name), textOrNull(BlackJuminForSave(e.jumin)), textOrNull(e.tel),
             textOrNull(e.regNm), textOrNull(e.remark), e.key},
            &back))
        return WriteResult::Failed;
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}
