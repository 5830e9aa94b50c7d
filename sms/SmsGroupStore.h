// The recipient groups of the SMS programs (SMSGroupMst) and their members (SMSGroupSub): every
// statement on the two tables. A member without a group belongs to the built-in group "기타", which
// has no row (GroupCd NULL; 0 in choice lists). Every function expects gConn open and reports its
// own database errors.
#pragma once

#include "core/text/ComboItem.h"
#include "core/db/WriteResult.h"

#include <QList>
#include <QString>

class DbRecordset;

// The built-in group of the members without one: its name and its item data in choice lists.
inline const QString kOtherGroupName = QStringLiteral("기타");
constexpr int kOtherGroup = 0;

// The byte limits of the names and the number in the Korean code page.
constexpr int kGroupNameBytes = 40;
constexpr int kMemberNameBytes = 40;
constexpr int kMemberPhoneBytes = 15;

// Every group by name (GroupCd, GroupNm); false after the failure was reported.
bool ReadGroupChoices(QList<ComboItem>* out);
// A group choice list's items from the groups by name: the group `code` (its text, empty for none)
// first, the others in their order, then "기타" (kOtherGroup) when the read succeeded.
QList<ComboItem> GroupChoiceItems(const QList<ComboItem>& groups, bool readOk, const QString& code);

// The address book's group view: GroupCd, GroupNm of every group, in the order they were made.
bool ReadGroupView(DbRecordset* out);
// Which members the member view lists.
struct MemberFilter {
    enum Kind { All, NoGroup, Group } kind = All;
    int group = 0; // for Group
};
// The member view: GSubCd, GroupNm ("기타" for a member without a group, NULL for one whose group is
// gone), GSubNm, GSPhone, in the order the members were made.
bool ReadMemberView(const MemberFilter& filter, DbRecordset* out);

// What an add of a group or a member came to.
enum class GroupAdd {
    Added,
    Failed,    // reported
    NameTaken, // the name, trimmed and without regard to case, is stored already
    GroupGone, // a member's group was deleted at another workstation meanwhile
};

// A new group under the trimmed name, unless a group holds that name (one statement: desks adding
// one name at once make one group); `key` gets the new group's key.
GroupAdd AddGroup(const QString& name, int* key = nullptr);
// Stores the name as typed; Gone when the group was deleted elsewhere.
WriteResult RenameGroup(int group, const QString& name);
// Deletes the group and moves its members to "기타", in one transaction: a failed move leaves both.
WriteResult DeleteGroup(int group);

struct GroupMember {
    int code = 0;
    int group = 0; // 0: "기타"
    QString name;
    QString phone;
};
// One member by key; Gone when there is none.
WriteResult ReadMember(int member, GroupMember* out);
// The members of a group (kOtherGroup: those without one) in the order they were made.
bool ReadGroupMembers(int group, QList<GroupMember>* out);
// A new member (name and number trimmed; group kOtherGroup stored as NULL) unless a member of any
// group holds the name; `key` gets the new member's key.
GroupAdd AddMember(int group, const QString& name, const QString& phone, int* key = nullptr);
// Rewrites the member: Gone when it was deleted elsewhere, Changed when its new group was.
WriteResult ChangeMember(int member, int group, const QString& name, const QString& phone);
// Gone when the member was deleted elsewhere.
WriteResult DeleteMember(int member);
