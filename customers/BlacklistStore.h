// The shared bad-customer list of the central customer database: the resident-number rules that
// keep a whole number out of it, the list's statement, the counters and the entry's read and
// writes. Everything runs on gConn pointed at the central database (OpenMasterDB).
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/text/TextMasks.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>

// The live rule of the resident-number box: a dash after six characters, and a complete number
// (14 characters) shown as its first seven digits, the dash and "******".
BoxText MaskJuminInput(const BoxText& now);
// What the save stores: a text with more than seven digits keeps only its first seven, as
// "YYMMDD-G******", whatever else it held; a shorter text (a birth date) stays as typed.
QString BlackJuminForSave(const QString& typed);

struct BlackEntry {
    int key = 0;
    QString name, jumin, tel, regNm, remark;
};

struct BlackFilter {
    QString text;
    int field = 0; // 0 성명, 1 주민번호, 2 전화번호, 3 사유
    bool byDate = false;
    QDate from, to;
};

// The list: every matching entry by name, the key last.
ListQuery BlacklistQuery(const BlackFilter& f);
// Both counters over the whole table: all entries and those of this program ("11").
bool ReadBlacklistCounts(qint64* total, qint64* ours);
// The same in two parts: the statement, and the counters from its answer.
SqlStatement BlacklistCountsStatement();
void BlacklistCountsFrom(DbRecordset rs, qint64* total, qint64* ours);
// Gone when the entry is not there.
WriteResult ReadBlackEntry(int key, BlackEntry* out);
// A new entry: RegType "11", RegDt today; the number kept as BlackJuminForSave; empty texts Null.
WriteResult InsertBlackEntry(const BlackEntry& e, const QDate& today);
// Name, number, telephone, registrant and reason; type and day stay.
WriteResult UpdateBlackEntry(const BlackEntry& e);
