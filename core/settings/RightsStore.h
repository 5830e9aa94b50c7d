// One staff member's rights on the protected screens (table AdminView), as the rights editor shows
// and saves them, and the default rights rows of a new member.
#pragma once

#include "core/db/WriteResult.h"

#include <QList>
#include <QString>
#include <array>

// R read, S summary, I insert, U update, D delete, P print and Excel, E text messages and services.
constexpr int kRightCount = 7;

struct RightsRow {
    QString moduleCd, groupNm, subGroupNm;
    std::array<bool, kRightCount> flags{};
    // The "전체" mark: set when the row is read with every right, and by the editor's toggles;
    // shown only, never saved.
    bool all = false;

    // "1"/"0" per right in the order R S I U D P E.
    QString flagText() const;
};

// Columns of the rights editor's grid: 3 the "전체" mark, 4 to 10 the seven rights.
constexpr int kRightsAllCol = 3;
constexpr int kRightsFirstCol = 4;

// A double click on a cell: column 3 sets or clears every mark of the row by its own state; a
// right's column flips that right and leaves the "전체" mark as it was. Other columns do nothing.
void ToggleRightsCell(RightsRow& row, int col);
// Every mark of every row on or off.
void SetAllRights(QList<RightsRow>& rows, bool on);

// The member's rows that name a module of AdminModule, in module order. gConn open; false after
// the error has been reported.
bool ReadUserRights(int adminCd, QList<RightsRow>* rows);

// Writes every row's seven rights in one transaction: Done after the commit; Gone, with nothing
// written, when one of the rows is no longer there (the member was deleted meanwhile).
WriteResult SaveUserRights(int adminCd, const QList<RightsRow>& rows);

// One row per module for a new member: seven "1" for an administrator, "0" otherwise. Runs inside
// the caller's transaction.
bool InsertDefaultRights(int adminCd, bool administrator);
// Removes every rights row of a member, inside the caller's transaction.
bool DeleteUserRights(int adminCd);
