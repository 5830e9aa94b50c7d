// Storage of the code lists (table BasicCode). Every function needs gConn open, reports its own
// failure through ShowDBError and then answers false.
#pragma once

#include <QString>

struct BasicCodeInput {
    QString value1; // the name, trimmed on save
    QString value2; // remark or exchange cycle, trimmed; blank is stored as Null
    bool inUse = true;
};

namespace BasicCodeStore {

// Reads one group into gRs for the code grid: columns Sel (empty), BasicCd, Value1, Value2, IsUse,
// in name order. Only codes whose IsUse matches `inUse`; a search text that is not blank keeps
// the codes whose name contains it, whatever its case.
bool List(const QString& type, bool inUse, const QString& search);

// Whether the group already has a code of that name (trimmed, case ignored).
bool NameExists(const QString& type, const QString& name, bool* exists);

bool Insert(const QString& type, const BasicCodeInput& input, int* newCd = nullptr);
// A code that is no longer there is a failure.
bool Update(int basicCd, const BasicCodeInput& input);

// The holder (what the refusal names) of the first column of the group that stores the code;
// empty when none does.
bool FindUse(int basicCd, const QString& type, QString* holder);

// A code that is no longer there, and the delivered code, are failures.
bool Delete(int basicCd);

} // namespace BasicCodeStore
