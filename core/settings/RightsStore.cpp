/*
 * Reads, edits and writes the rights grid of one staff member. ReadUserRights turns database rows
 * into RightsRow values, the toggles change those values in memory only, and SaveUserRights writes
 * them back in a single transaction. Position in the flags array ties it all together: the same
 * order is used for the grid columns, the SELECT list and the UPDATE parameters.
 */
#include "core/settings/RightsStore.h"

#include "core/db/DBConnect.h"

QString RightsRow::flagText() const {
    QString text;
    for (bool f : flags)
        text += f ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

void ToggleRightsCell(RightsRow& row, int col) {
    if (col == kRightsAllCol) {
        // The new state comes from the mark, not from the seven flags: a row with some rights on
        // and the mark off gets every right on.
        const bool on = !row.all;
        row.all = on;
        row.flags.fill(on);
    } else if (col >= kRightsFirstCol && col < kRightsFirstCol + kRightCount) {
        // Column 4 is flags[0] and column 10 is flags[6]; the range test above keeps the index
        // inside the array.
        bool& f = row.flags[col - kRightsFirstCol];
        f = !f;
    }
}

void SetAllRights(QList<RightsRow>& rows, bool on) {
    for (RightsRow& r : rows) {
        r.all = on;
        r.flags.fill(on);
    }
}

bool ReadUserRights(int adminCd, QList<RightsRow>* rows) {
    rows->clear();
    if (!OpenRs(
            QStringLiteral("SELECT v.ModuleCd, m.GroupNm, m.SubGroupNm, v.IsRead, v.IsReadSum, v.IsInsert, "
                           "v.IsUpdate, v.IsDelete, v.IsPrint, v.IsEtcService "
                           "FROM AdminView v INNER JOIN AdminModule m ON m.ModuleCd = v.ModuleCd "
                           "WHERE v.AdminCd = ? ORDER BY v.ModuleCd"),
            {adminCd}))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        RightsRow r{gRs.text(u"ModuleCd"), gRs.text(u"GroupNm"), gRs.text(u"SubGroupNm"), {}, false};
        // Read by position: the three module texts take columns 0 to 2, so right i is column 3 + i
        // and the last is column 9. Adding a column before IsRead would shift them all.
        for (int i = 0; i < kRightCount; ++i)
            r.flags[i] = gRs.value(3 + i).toString() != QLatin1String("0");
        QString stored;
        for (int i = 0; i < kRightCount; ++i)
            stored += gRs.value(3 + i).toString();
        // The mark needs a stored "1" in all seven columns; "1111110" leaves it off.
        r.all = stored == QLatin1String("1111111");
        rows->append(r);
    }
    return true;
}

WriteResult SaveUserRights(int adminCd, const QList<RightsRow>& rows) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    for (const RightsRow& r : rows) {
        QVariantList params;
        const QString flags = r.flagText();
        // One text parameter per right, in the order of the SET list; the member and module codes
        // follow for the WHERE clause.
        for (QChar f : flags)
            params << QString(f);
        params << adminCd << r.moduleCd;
        DbRecordset back;
        if (!ExecSQL(
                QStringLiteral("UPDATE AdminView SET IsRead = ?, IsReadSum = ?, IsInsert = ?, IsUpdate = ?, "
                               "IsDelete = ?, IsPrint = ?, IsEtcService = ? "
                               "WHERE AdminCd = ? AND ModuleCd = ? RETURNING 1 AS Updated"),
                params, &back))
            return WriteResult::Failed;
        // The update returns one record per changed row, so an empty result means that nothing
        // matched. Leaving here skips the commit, which also drops the rows updated earlier in the
        // loop.
        if (back.recordCount() == 0)
            return WriteResult::Gone;
    }
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

bool InsertDefaultRights(int adminCd, bool administrator) {
    const QString f = administrator ? QStringLiteral("1") : QStringLiteral("0");
    // The SELECT over AdminModule yields the rows, so the member gets the modules existing at this
    // moment.
    return ExecSQL(
        QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                       "IsDelete, IsPrint, IsEtcService) "
                       "SELECT ?, ModuleCd, ?, ?, ?, ?, ?, ?, ? FROM AdminModule"),
        {adminCd, f, f, f, f, f, f, f});
}

bool DeleteUserRights(int adminCd) {
    return ExecSQL(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
}
