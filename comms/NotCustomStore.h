// The register of telephone numbers that belong to no customer (CIDNotCustom): shared by Orvessa
// and the caller-ID programs, which look an incoming number up here when no customer has it. A
// number is matched by its digits, so "010-1234-5678" stored is found as "01012345678". Every call
// runs on the open gConn (the caller opens and closes it); failures are reported by the layer.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

struct NotCustomRecord {
    QString custNotCd; // "CID" and ten digits; empty for a new number
    QString custNm, custSNm, phoneNo1, phoneNo2, remark;
};

// Who saves, as the values sent: Null for the built-in login and for head office in Orvessa.
struct NotCustomSaver {
    QVariant adminCd, agentCd;
};
// Orvessa's session: user 0 and branch 0 go as Null.
NotCustomSaver SessionNotCustomSaver();
// A caller-ID program's line: its user and branch as text, Null only when empty ("0" stays 0).
NotCustomSaver LineNotCustomSaver(const QString& adminCd, const QString& agentCd);

// The call that stores `record`: the insert's seven values, no code; the update's eight, the code
// first. Texts go trimmed, a blank one as Null.
SqlStatement NotCustomSaveCall(const NotCustomRecord& record, bool insert, const NotCustomSaver& saver);

// Inserts (with `insert`) or rewrites the five texts of the number. Gone when an update finds no
// row; Failed after the layer's report. `newCode` gets the code an insert drew.
WriteResult SaveNotCustom(const NotCustomRecord& record, bool insert, const NotCustomSaver& saver,
                          QString* newCode = nullptr);

// The number of that code, `agent` passed as the branch argument (Null for all); nothing when it
// is not there (`failed` says whether the read itself failed and was reported).
std::optional<NotCustomRecord> GetNotCustom(const QString& code, const QVariant& agent, bool* failed = nullptr);
// The newest number registered with these digits, in either column.
std::optional<NotCustomRecord> FindNotCustomByPhone(const QString& phone, bool* failed = nullptr);

// The list's statement: the three filters as contained text (blank for none), the days inclusive.
SqlStatement NotCustomListCall(const QString& name, const QString& phone, const QString& remark, const QDate& from,
                               const QDate& to);

// The list screen's filter: the search text goes to the field chosen (0 phone, 1 name, 2 remark),
// the period to the registration days.
struct NotCustomListFilter {
    QString text;
    int field = 0;
    QDate from, to;
};
// The five arguments of sR_CIDNotCustom: an empty text sends three Nulls, else the text goes to
// its argument (name first, phone second, remark third) and the other two are Null.
QVariantList NotCustomListArgs(const NotCustomListFilter& filter);

// The list read in windows by key: its statement over the function, its count and anchors on the
// table under the same conditions, and the values of a window after or before an edge row (its
// order values: the registration time's key text and the code).
ListQuery NotCustomListQuery(const QVariantList& args);
bool NotCustomWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                           QVariantList* out);

// Every registered number and those registered on the server's date, whatever the list's filters.
struct NotCustomTotals {
    qint64 total = 0, today = 0;
};
SqlStatement NotCustomTotalsStatement();
bool NotCustomTotalsFrom(const DbRecordset& rs, NotCustomTotals* out);

// Deletes the number of that code in one statement: Done, Gone when no row had it (deleted at
// another desk meanwhile), Failed after the layer's report.
WriteResult DeleteNotCustom(const QString& code);
