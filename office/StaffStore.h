// Staff members (table Admin) for the staff list and the staff editor: the list statement, the
// login-id check, and the writes, each member's rights rows going with it in one transaction.
#pragma once

#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>

struct StaffRecord {
    int adminCd = 0;
    QString adminNm, juminNo, loginId;
    QString approve; // "0" administrator, "1" user, "2" dispatch and return records only
    QString useType; // "0" working, "1" left
    QString buseo, jikwi, telNo, hPhoneNo, zipCode, address1, address2, mailAddr, remark;
    int agentCd = 0; // 0: head office, stored as Null
};

enum class LoginIdCheck { Free, Taken, Failed };
// Whether another member has this login id, case ignored as the login ignores it. gConn open.
LoginIdCheck CheckLoginId(const QString& loginId);

// The member's row, texts trimmed; Gone when there is none. gConn open.
WriteResult ReadStaff(int adminCd, StaffRecord* out);
// The member and one rights row per module (all granted for an administrator) in one
// transaction: nothing is left behind when either fails. The password is stored hashed.
WriteResult InsertStaff(const StaffRecord& r, const QString& password, int* adminCd);
// The member's columns and EditDt; an empty password keeps the stored one.
WriteResult UpdateStaff(const StaffRecord& r, const QString& password);
// The member and its rights rows, in one transaction.
WriteResult DeleteStaff(int adminCd);

// The staff list's filters, by the positions of its controls.
struct StaffFilter {
    QString text;    // trimmed search text
    int field = 0;   // CbSerch: 0 name, 1 code, 2 resident number, 3 phones, 4 department, 5 position,
                     // 6 address, 7 e-mail, 8 memo
    int useType = 0; // CbAdminUse: 0 all, 1 working, 2 left
    int tab = 0;     // 0 all, 1 administrators, 2 users, 3 dispatch only
    int days = 0;    // CbDays: 0 none, 1 RegDt, 2 EditDt
    QDate from, to;
    int agentCd = 0; // the session's branch; 0 sees every member
};
// The eighteen columns of the grid, ordered by name.
ListQuery StaffListQuery(const StaffFilter& f);
