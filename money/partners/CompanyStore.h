// Trading partners (table Company) for the partner list and the partner card, and the partner's
// trade sums (table CompanyTrade). Every statement runs on the open action connection.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"
#include "money/partners/CompanyFields.h"

#include <QDate>
#include <QString>

// The partner's row with the names the card shows (CorpTypeNm, AgentNm, RegAdminNm,
// UpdateAdminNm) and the times as text; Gone when there is none.
WriteResult ReadCompany(int corpCd, DbRecordset* row);
// Whether a partner of this name is registered, case and surrounding blanks ignored.
bool CompanyNameExists(const QString& name, bool* exists);
// Whether a partner has this business number, "-" ignored on both sides. An empty number never
// matches: it is stored as Null.
bool CompanyRegNoExists(const QString& regNo, bool* exists);
// New partner: the card's columns, the user, the server's time; the new key in `corpCd`.
WriteResult InsertCompany(const CompanyInput& in, int adminCd, int* corpCd);
// Existing partner by key: the card's columns, the user and the server's time of the change.
WriteResult UpdateCompany(int corpCd, const CompanyInput& in, int adminCd);
// What still names a partner: its trades, the contracts by the partner's role in them, the
// insurer's rates, repairs at the garage, tax invoices.
struct CompanyUses {
    int trades = 0;
    int insurerContracts = 0, garageContracts = 0, helperContracts = 0;
    bool rates = false;
    int repairs = 0, taxInvoices = 0;
    bool any() const {
        return trades || insurerContracts || garageContracts || helperContracts || rates || repairs || taxInvoices;
    }
};
// The refusal of a delete that `uses` forbids, naming by what.
QString CompanyInUseText(const CompanyUses& uses);
// Deletes the partner while nothing names it, in one transaction that holds the partner's row
// first, so that a trade, contract, rate, repair or invoice another desk is saving with it is
// waited for and counted: InUse with what names it in `uses`, Gone when it is no longer there.
WriteResult DeleteCompany(int corpCd, CompanyUses* uses = nullptr);

// The partner's trades: their number and the sums of the amount with its VAT, the part received
// and the part outstanding, as the card shows them ("#,###,###": 0 shows empty).
struct CompanyTradeSums {
    QString count, total, paid, due;
};
bool ReadCompanyTradeSums(int corpCd, CompanyTradeSums* out);

// The partners in trade and stopped over the whole table; empty texts when it is empty.
struct CompanyTotals {
    QString active, stopped;
};
SqlStatement CompanyTotalsStatement();
bool CompanyTotalsFrom(DbRecordset rs, CompanyTotals* out);

struct CompanyFilter {
    QString text;     // trimmed search text
    int field = 0;    // CbSerch 0 to 15
    int days = 0;     // CbDays: 0 none, 1 RegDt, 2 UpdateDt, 3 OpenDt, 4 LeaveDt
    QDate from, to;   // both days whole
    QString typeCode; // the tab's code; empty on "전 체"
    int status = 1;   // CbCompanyType: 0 all, 1 in trade, 2 stopped
    QVariant agentCd; // CBAgent's branch; invalid for none
    int sessionAgentCd = 0;
};
// The 38 columns of the list and the record's key behind them, by name; the depositor's resident
// number masked as every list shows it (the card reads it whole).
ListQuery CompanyListQuery(const CompanyFilter& f);
