// What the upkeep tables' stores share: the lists' statement fragments (the upkeep table is P, the
// car B) and the writes of a row by its key CarRpID.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/db/SqlStatement.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// The values the stores bind and read back: a text trimmed (Null when nothing is left), a code
// (Null for 0 and below), a whole number (Null for none).
QVariant UpkeepText(const QString& text);
QVariant UpkeepCode(int code);
QVariant UpkeepNumber(const std::optional<qint64>& n);
std::optional<qint64> UpkeepNumberOf(const QVariant& v);

// What every upkeep and payment list filters by: the search text in the chosen field, the branch
// combo's choice (invalid for all), the user's branch (0 the head office), the date kind (0 no
// period) and its days, both whole. Each list's filter names its fields and kinds.
struct UpkeepListFilter {
    QString text;
    int field = 0;
    QVariant branch;
    int userAgentCd = 0;
    int days = 1;
    QDate from, to;
};

// One row by its key into gRs, on the open connection: Gone when no row has it.
WriteResult OpenUpkeepRow(const QString& sql, const QVariantList& params);
// Who entered the row open in gRs and when, who edited it last and when (UpkeepAudit's columns).
struct UpkeepAuditNames {
    QString regName, regDt, editName, editDt;
};
UpkeepAuditNames UpkeepAuditOfRow();
// One row by its key, taken from gRs by `fill` into `out`; Gone (nothing written) when no row has it.
template <class Row, class Fill>
WriteResult ReadUpkeepRow(const QString& sql, const QVariantList& params, Row* out, Fill fill) {
    const WriteResult read = OpenUpkeepRow(sql, params);
    if (read == WriteResult::Done) {
        Row r;
        fill(r);
        *out = r;
    }
    return read;
}

// The list's search text in the column of the chosen field (`columns[field]`, the first for a field
// past them); nothing for an empty text.
void AddUpkeepSearch(ListQuery* q, const QString& text, int field, const QStringList& columns);
// The branch combo's choice and the user's own branch (0: the head office, every branch), both on
// `column`.
void AddUpkeepBranches(ListQuery* q, const QString& column, const QVariant& branch, int userAgentCd);

// "SELECT count(*) AS Cnt, coalesce(sum(<amount>), 0) AS SumAmt" under the list's conditions, and
// its two numbers read (zeros without a row).
SqlStatement UpkeepCountSumSql(const ListQuery& q, const QString& amount);
std::pair<qint64, qint64> UpkeepCountSumOf(const DbRecordset& rs);

// The model and the branch name of the car: "CarSubIDNm, AgentNm, " (ends in a comma), the upkeep
// table named `table`.
QString UpkeepCarNames(const QString& table = QStringLiteral("P"));
// The audit columns, formatted: "AdminNm, RegDt, UpdateAdminNm, EditDt ".
QString UpkeepAudit(const QString& table = QStringLiteral("P"));
// The repair and the field dispatch lists' (the upkeep table A): the car's names, colour and year,
// and the audit columns.
QString UpkeepCarColumns();
QString UpkeepAuditColumns();
// A list's select over `table` as A and its car B: the key, the car's key and number, the car's
// columns, `columns` (each followed by ", ") and the audit columns.
QString UpkeepListSelect(const QString& table, const QString& columns);
// A new row's statements in one transaction on the open connection: the first locks the car's row
// (no row: Gone, nothing written), the rest supersede and insert.
WriteResult RunUpkeepInsert(const QList<std::pair<QString, QVariantList>>& statements);
// A row keyed CarRpID with `values` in `columns` (CarID first): new ("INSERT INTO <table>" as
// `insertInto`), for a car that is still there, with the branch (Null for the head office), the
// user and the server's time; or an edit ("UPDATE <table>" as `update`) of row `carRpId` by the
// user. Gone when the car or the row is no longer there. The owner's file names its table.
WriteResult SaveUpkeepRow(const QString& insertInto, const QString& update, const QStringList& columns,
                          QVariantList values, bool add, int adminCd, int agentCd, int carRpId);
// An edit ("UPDATE <table>" as `update`) of `columns` of the row whose column `key` holds
// `keyValue`, by the user, at the server's time; Gone when no row has it.
WriteResult UpdateUpkeepRow(const QString& update, const QString& key, const QStringList& columns,
                            QVariantList values, int adminCd, const QVariant& keyValue);
// A statement that ends in "RETURNING CarRpID" (an update or delete of one row): Gone when no row
// had the key.
WriteResult RunUpkeepRowWrite(const QString& sql, const QVariantList& params);
