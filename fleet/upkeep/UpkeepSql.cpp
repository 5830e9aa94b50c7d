/*
 * Turns editor fields into bound values and back, and builds the SQL that the upkeep screens
 * share. The texts count on the alias B for Car and, in the lists, A for the upkeep row.
 * OpenUpkeepRow leaves its row in gRs, from which UpkeepAuditOfRow reads, so nothing else may be
 * opened in between. Single-row writes end in RunKeyedWrite, while RunUpkeepInsert runs several
 * statements in one transaction.
 */
#include "fleet/upkeep/UpkeepSql.h"

#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "core/stores/KeyedWrite.h"

QVariant UpkeepText(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// Zero and negative codes both count as none and are stored as NULL.
QVariant UpkeepCode(int code) {
    return code > 0 ? QVariant(code) : NullInt();
}

// No value becomes a NULL that still carries the bigint type; a 0 stays a 0.
QVariant UpkeepNumber(const std::optional<qint64>& n) {
    return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::LongLong));
}

std::optional<qint64> UpkeepNumberOf(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// Failed means the statement did not run, Gone that it ran and found no row.
WriteResult OpenUpkeepRow(const QString& sql, const QVariantList& params) {
    if (!OpenRs(sql, params))
        return WriteResult::Failed;
    return gRs.atEnd() ? WriteResult::Gone : WriteResult::Done;
}

UpkeepAuditNames UpkeepAuditOfRow() {
    return {gRs.text(u"AdminNm").trimmed(), gRs.text(u"RegDt").trimmed(), gRs.text(u"UpdateAdminNm").trimmed(),
            gRs.text(u"EditDt").trimmed()};
}

void AddUpkeepSearch(ListQuery* q, const QString& text, int field, const QStringList& columns) {
    const QString t = text.trimmed();
    // A field number outside the list falls back to the first column instead of searching in an
    // empty name.
    if (!t.isEmpty())
        q->addContains({columns.value(field, columns.value(0))}, t);
}

// The user's own branch is added to the choice and does not replace it: a user of branch 5 who
// picks branch 3 gets both conditions and so no rows. Head office, 0, adds none.
void AddUpkeepBranches(ListQuery* q, const QString& column, const QVariant& branch, int userAgentCd) {
    if (branch.isValid() && !branch.isNull())
        q->add(column + QStringLiteral(" = ?"), {branch.toInt()});
    if (userAgentCd != 0)
        q->add(column + QStringLiteral(" = ?"), {userAgentCd});
}

// `amount` becomes part of the statement's text, so it must be a column or expression written in
// code, not something typed.
SqlStatement UpkeepCountSumSql(const ListQuery& q, const QString& amount) {
    return {QStringLiteral("SELECT count(*) AS Cnt, coalesce(sum(") + amount + QStringLiteral("), 0) AS SumAmt ") +
                q.fromPart() + q.whereText(),
            q.params};
}

std::pair<qint64, qint64> UpkeepCountSumOf(const DbRecordset& rs) {
    if (rs.recordCount() == 0)
        return {0, 0};
    return {rs.cell(0, 0).toLongLong(), rs.cell(0, 1).toLongLong()};
}

// The text ends in a comma and a blank, so another column has to follow it. A car without a branch
// is shown as head office.
QString UpkeepCarNames(const QString& table) {
    return QStringLiteral("(CASE WHEN ") + table +
           QStringLiteral(".CarID IS NULL THEN '' ELSE (SELECT CarSubNm FROM CarCode WHERE CarSubID = B.CarSubID) "
                          "END) AS CarSubIDNm, "
                          "(CASE WHEN B.AgentCd IS NULL THEN '본사' ELSE (SELECT AgentNm FROM Agent WHERE "
                          "AgentCd = B.AgentCd) END) AS AgentNm, ");
}

// No comma ends this text, so it must be the last part of a select list, right before FROM.
QString UpkeepAudit(const QString& table) {
    const QString t = table + QLatin1Char('.');
    return QStringLiteral("(SELECT AdminNm FROM Admin WHERE AdminCd = ") + t +
           QStringLiteral("AdminCd) AS AdminNm, to_char(") + t +
           QStringLiteral("RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, (SELECT AdminNm FROM Admin WHERE AdminCd = ") + t +
           QStringLiteral("UpdateAdminCd) AS UpdateAdminNm, to_char(") + t +
           QStringLiteral("EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt ");
}

QString UpkeepCarColumns() {
    return UpkeepCarNames(QStringLiteral("A")) + QStringLiteral("B.CarColor, B.CarYear, ");
}

QString UpkeepAuditColumns() {
    return UpkeepAudit(QStringLiteral("A"));
}

// `columns` must end in a comma, because the audit columns follow directly. Seven columns come
// before it, so its first one is column 8 of the list.
QString UpkeepListSelect(const QString& table, const QString& columns) {
    return QStringLiteral("SELECT A.CarRpID, A.CarID, B.CarNo, ") + UpkeepCarColumns() + columns +
           UpkeepAuditColumns() + QStringLiteral("FROM ") + table +
           QStringLiteral(" AS A INNER JOIN Car AS B ON (A.CarID = B.CarID)");
}

// The first statement must return a row, normally by RETURNING; without one the car or parent is
// taken as gone and the later statements do not run. Each early return leaves before the commit.
WriteResult RunUpkeepInsert(const QList<std::pair<QString, QVariantList>>& statements) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    DbRecordset back;
    for (int i = 0; i < statements.size(); ++i) {
        // Only the first statement's rows are kept; for the others it counts only whether they
        // ran.
        if (!ExecSQL(statements[i].first, statements[i].second, i == 0 ? &back : nullptr))
            return WriteResult::Failed;
        if (i == 0 && back.recordCount() == 0)
            return WriteResult::Gone;
    }
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

// `values` must begin with the car's key when adding. The insert selects from Car by that key, so
// a car that is gone gives no row to insert and no key back. carRpId is used only for an edit.
WriteResult SaveUpkeepRow(const QString& insertInto, const QString& update, const QStringList& columns,
                          QVariantList values, bool add, int adminCd, int agentCd, int carRpId) {
    if (add) {
        const QVariant carId = values.value(0);
        // Seventeen columns make 19 markers in the select, with AgentCd and AdminCd; the twentieth
        // value is the car's key for the WHERE. RegDt takes getdate() and needs no marker.
        values << UpkeepCode(agentCd) << adminCd << carId;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size() + 2; ++i)
            marks << QStringLiteral("?");
        return RunUpkeepRowWrite(insertInto + QStringLiteral(" (") +
                                     columns.join(QStringLiteral(", ")) +
                                     QStringLiteral(", AgentCd, AdminCd, RegDt) SELECT ") +
                                     marks.join(QStringLiteral(", ")) +
                                     QStringLiteral(", getdate() FROM Car WHERE CarID = ? RETURNING CarRpID"),
                                 values);
    }
    return UpdateUpkeepRow(update, QStringLiteral("CarRpID"), columns, values, adminCd, carRpId);
}

// Joining with " = ?, " marks all columns but the last, whose marker opens the next piece: RpType
// and Remark give "RpType = ?, Remark = ?, UpdateAdminCd = ?". The user and then the key are
// appended to the values in that same order.
WriteResult UpdateUpkeepRow(const QString& update, const QString& key, const QStringList& columns,
                            QVariantList values, int adminCd, const QVariant& keyValue) {
    values << adminCd << keyValue;
    return RunKeyedWrite(update + QStringLiteral(" SET ") +
                             columns.join(QStringLiteral(" = ?, ")) +
                             QStringLiteral(" = ?, UpdateAdminCd = ?, EditDt = getdate() WHERE ") + key +
                             QStringLiteral(" = ? RETURNING ") + key,
                         values);
}

WriteResult RunUpkeepRowWrite(const QString& sql, const QVariantList& params) {
    return RunKeyedWrite(sql, params);
}
