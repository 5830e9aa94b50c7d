// A partner's trades outside the rentals (table CompanyTrade): the ledger of the partner card, the
// trade entry dialog's row, and the trade picker of the tax invoices. Every statement runs on the
// open action connection, every value bound.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>
#include <QVariant>

// What a trade list shows: one partner (0: every partner), the days from `from` to `to` both
// whole, the content containing `text` (trimmed; empty: any), one trade item (0: any).
struct TradeFilter {
    int corpCd = 0;
    QDate from, to;
    QString text;
    int itemCd = 0;
};
// The 14 columns of the ledger and the picker, oldest first: CTradeCd, TradeDt ("YYYY-MM-DD"),
// TradeCdNm, TradeRemark, UnitAmt, TCnt, TAmt, TVAmt, InAmt, DelayAmt, AdminNm, RegDt,
// UpdateAdminNm, UpdateDt (the times as "YYYY-MM-DD HH:MM:SS").
ListQuery TradeListQuery(const TradeFilter& f);
bool ReadTrades(const TradeFilter& f, DbRecordset* rows);

// The sums of the six amount columns (5 to 10) over the rows, Null counted as 0.
struct TradeSums {
    qint64 sum[6] = {};
};
TradeSums SumTradeRows(const DbRecordset& rows);

// One trade with its item's name; Gone when there is none.
WriteResult ReadTrade(int tradeCd, DbRecordset* row);

// What the dialog saves: the box texts as they stand; an empty text (trimmed) is stored as Null.
struct TradeInput {
    QString corpCd;     // the partner's key
    QString tradeDt;    // "YYYY-MM-DD"
    QString itemCd;     // the picked item's code
    QString amounts[6]; // unit price, quantity, amount, VAT, received, outstanding ("#,##0")
    QString remark;
};
// The index (0 to 5) of the first amount that is neither empty nor a number; -1 when all are.
int FirstBadTradeAmount(const TradeInput& in);
WriteResult InsertTrade(const TradeInput& in, int adminCd, int* tradeCd);
// Changes the trade's own columns; the partner, its entering user and time stay. Gone when the
// trade was deleted meanwhile.
WriteResult UpdateTrade(int tradeCd, const TradeInput& in, int adminCd);
// Gone when it was no longer there.
WriteResult DeleteTrade(int tradeCd);
