// The cash book's chart of accounts: categories (CashCodeMst) and their items (CashCodeSub), as the
// account-code editor reads and writes them. Category 1 and items 200 to 217 are the fixed codes of
// the rental postings; nothing here changes or deletes them. Every function works on the open gConn.
#pragma once

#include "core/db/WriteResult.h"

#include <QList>
#include <QString>

struct CashCategory {
    int cashMstCd = 0;
    QString cashType, cashMstNm;
};
struct CashItem {
    int cashSubCd = 0;
    QString cashSubNm, remark, isUse;
};

bool IsFixedCashCategory(int cashMstCd);
bool IsFixedCashItem(int cashSubCd);

// The categories of a kind ("0" income, "1" expense) by name.
bool ReadCashCategories(const QString& kind, QList<CashCategory>* out);
// The items of a category in one use state ("1" in use, "0" not), by name; `search` (trimmed, not
// blank) narrows them to names that contain it.
bool ReadCashItems(int cashMstCd, const QString& isUse, const QString& search, QList<CashItem>* out);

// Adds a category unless one of the same kind has the same trimmed name, case ignored (InUse).
WriteResult InsertCashCategory(const QString& kind, const QString& name);
WriteResult UpdateCashCategory(int cashMstCd, const QString& name);
// One statement that deletes only while no item names the category: InUse when one does, Gone when
// the category is no longer there.
WriteResult DeleteCashCategory(int cashMstCd);

// Adds an item unless the category has one of the same trimmed name, case ignored (InUse).
WriteResult InsertCashItem(int cashMstCd, const QString& name, const QString& remark, bool inUse);
WriteResult UpdateCashItem(int cashSubCd, const QString& name, const QString& remark, bool inUse);
// One statement that deletes only while no cash-book entry carries the item.
WriteResult DeleteCashItem(int cashSubCd);

// The filters of the cash-book list. Categories of a kind ("0", "1"; blank: all) by name; the first
// fill (`byKind`) lists all of them by kind first.
bool ReadCashCategoryFilter(const QString& kind, bool byKind, QList<CashCategory>* out);
// The items of a category, of categories of a kind when `kind` is not blank, by name.
bool ReadCashItemFilter(int cashMstCd, const QString& kind, QList<CashItem>* out);
// The payment methods (BasicCode group "03") by name: code and name.
struct CashPayMethod {
    int basicCd = 0;
    QString name;
};
bool ReadCashPayMethods(QList<CashPayMethod>* out);
