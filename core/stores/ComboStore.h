// The rows of the combo boxes and tabs over code tables, read through gRs on the open main
// connection: each list in the order it shows, the row's key as the item's data. A read that failed
// has been reported.
#pragma once

#include "core/text/ComboItem.h"

#include <QList>
#include <QString>
#include <functional>

// The rows of one combo, and the display text of a stored code that no row has: its name where its
// row is still there (read when asked), else the code itself.
struct ComboRows {
    bool ok = false;
    QList<ComboItem> rows;
    std::function<QString(int code)> keptText;
};

// One group of BasicCode, codes in use first, each by name.
ComboRows BasicComboRows(const QString& basicType);
// Branches in service first, each by name; `onlyAgentCd` > 0 reads that branch alone.
ComboRows AgentComboRows(int onlyAgentCd);
// Staff at work first, each by name.
ComboRows AdminComboRows();
// Trading partners in table order.
ComboRows CorpComboRows();
// Car models by class, each by name.
ComboRows CarSubComboRows();
// Cash-book account items by name, of categories of kind `cashType` ("0" income, "1" expense,
// blank both), whether in use or not.
ComboRows CashSubComboRows(const QString& cashType);
// Consumables (group "20") by name, each as SomoItemText; `inUseOnly` only those in use.
ComboRows SomoComboRows(bool inUseOnly);

// A consumable's item text: the cycle stays out of view and is read back from the text.
QString SomoItemText(const QString& value1, const QString& value2);

// The customer levels' discounts in the table's order.
struct DiscountRow {
    int level = 0;
    QString name;
    int rate = 0;
};
bool ReadDiscountRows(QList<DiscountRow>* rows);

// The order of a code group's tabs: by code, the codes in use by name or by code, every code by
// name, or every code with those in use first, each part by name.
enum class CodeTabOrder { ByCode, InUseByName, InUseByCode, ByName, InUseFirst };
// The codes of one group of BasicCode as tabs: the name untrimmed, the code as data.
bool ReadCodeTabs(const QString& basicType, CodeTabOrder order, QList<ComboItem>* tabs);

// Every branch by name, or by status (in service first) and then by name; the code last.
enum class BranchOrder { ByName, ByStatus };
// The branches of the branch tabs: the name untrimmed, the code as data.
bool ReadBranchList(BranchOrder order, QList<ComboItem>* tabs);
