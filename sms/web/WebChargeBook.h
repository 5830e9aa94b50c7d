// Nerrow's charge book on the shop database: the purchases as the charges page lists them, and
// the deletion of one purchase with the counter lowered by what it had raised it.
#pragma once

#include "core/db/DbRecordset.h"

// The list's seven columns in the grid's order: SMSChargeKey, ChargeDt, ChargeCnt, ChargeAmt,
// ChargeUnit, Remark, RegDt; the newest purchase date first, then the newest key, so that the
// order of one day's purchases does not change from one read to the next. On the open shop
// database; false after the report.
bool ReadWebChargeList(DbRecordset* rows);

// Deletes purchase `key` and lowers the counter by its count as stored, relative to what the
// counter holds then, both or neither, on the open shop database. Nothing changes when the
// purchase was deleted meanwhile (Gone) or the shop has no account row to lower (NoAccount);
// Failed after the report.
enum class ChargeDelete { Done, Gone, NoAccount, Failed };
ChargeDelete DeleteWebCharge(int key);
