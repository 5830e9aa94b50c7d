// Table CarRule, the traffic-violation notices: one notice read for the editor and written by its
// save, the next issue number of a year, the duplicate test of a number, the delete of the list,
// and the list's statements (its rows, and its counts per state over the whole table).
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"
#include "fleet/incidents/RuleRental.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// A stored notice as the editor shows it: texts trimmed, NULL as "", the codes' names beside them.
struct RuleRow {
    int ruleKey = 0;
    QString status; // as stored
    QString orderId, ruleDt, ruleTime;
    QString bCd, bNm, proCd, proNm, payType, payTypeNm, adminCd;
    QString ruleNo, corp, area, corpTel, corpFax, limitDt, proDt, remark, inName, inPaidDt, nabuDt;
    std::optional<qint64> reqAmt, preReqAmt, inAmt, payAmt;
    QString sDt, eDt, carNo, carNm, custNm, agentNm, juminNo, telNo, address;
};

// On the open connection; Gone when no row has the key.
WriteResult ReadRule(int ruleKey, RuleRow* out);

// The next issue number of the violation date's year (dbo.NextRuleNo); false (reported) when the
// read failed.
bool NextRuleNo(const QString& ruleDt, QString* out);

// The notices that carry the number, the notice `exceptKey` left out (0: none); -1 when the read
// failed (reported).
int CountRuleNo(const QString& ruleNo, int exceptKey);

// The lock of one issue number, held to the end of the transaction: two desks saving the same
// number pass the duplicate test one after the other.
std::pair<QString, QVariantList> RuleNumberLock(const QString& ruleNo);

// The statement of a save: the INSERT of RuleInsertColumns() or the UPDATE of RuleUpdateColumns()
// of the row `ruleKey`, from the column values (RuleColumnValues).
std::pair<QString, QVariantList> RuleWriteStatement(const QHash<QString, QVariant>& values, bool add, int ruleKey);

// The contract `orderId` as it is stored, weighed against the violation's `moment` (invalid: none),
// on the open connection; with `lock` its row is held (FOR SHARE) to the end of the transaction, so
// that no desk moves its dispatch or return until the notice is stored. False when the read failed
// (reported); a contract that is not there is read as not found.
bool ReadRuleRental(int orderId, const QDateTime& moment, bool lock, RuleRentalSpan* out);

// What stopped a save that wrote nothing for a reason of its own (SaveRule gave Failed).
struct RuleSaveRefusal {
    bool numberTaken = false; // another notice took the number since the question (or without one)
    RuleRentalFit rental = RuleRentalFit::Fits; // the named rental had no car out at the moment
    QDateTime moment;
    RuleRentalSpan span;
};

// The save in one transaction (a savepoint inside the editor's): the named rental's row locked and
// the violation's moment weighed against it (a moment outside its time on the road writes nothing),
// the number's lock, the duplicate test again unless the user agreed to a duplicate, the write.
// Gone: an update whose row was deleted elsewhere.
WriteResult SaveRule(const QHash<QString, QVariant>& values, bool add, int ruleKey, bool duplicateAgreed,
                     RuleSaveRefusal* refused);

// Gone when nothing was deleted.
WriteResult DeleteRule(int ruleKey);

// The list.
struct RuleListFilter {
    QString text;
    int field = 0;  // CbSerch 0..8
    int days = 1;   // CbDays: 0 none, 1 RuleDt, 2 RuleLimitDt, 3 RuleProDt, 4 RegDt, 5 EditDt
    QDate from, to;
    int tab = 0;    // 0 all, 1..3 RuleStatus '0'..'2'
    QVariant ruleType, proType, admin; // the code filters' item data; invalid: none
    int userAgentCd = 0;
};
enum RuleListCol {
    RuleColKey = 1,
    RuleColOrder = 2,
    RuleColState = 4,
    RuleColCarNo = 9,
    RuleColCustNm = 11,
    RuleColJumin = 13, // masked as every list shows a resident number
    RuleColTelNo = 14,
    RuleColReqAmt = 21,
    RuleColPreReqAmt = 22,
    RuleColInAmt = 27,
    RuleColPayAmt = 30,
    RuleColCount = 36
};
// The search columns of CbSerch, in order.
const QStringList& RuleSearchCaptions();
ListQuery RuleListQuery(const RuleListFilter& f);

// All notices and those received, processed and pending, over the whole table.
struct RuleCounts {
    qint64 all = 0, received = 0, processed = 0, pending = 0;
};
QString RuleCountsSql();
RuleCounts RuleCountsOf(const DbRecordset& rs);
