/*
 * Reads and writes the recipient groups and their members, turning database results into outcomes
 * the screens can tell apart. Reads go through the shared recordset gRs, which each OpenRs call
 * refills, so its values are copied or moved out before the next query. Writes use RETURNING to
 * learn whether the row still existed. Changes that touch both a group and its members run in a
 * transaction, and kOtherGroup stands for a NULL GroupCd throughout.
 */
#include "sms/SmsGroupStore.h"

#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"

namespace {

// Every write of a member's group passes through here, so the 0 of the choice lists is stored as
// NULL and never as a group key.
QVariant groupValue(int group) {
    return group == kOtherGroup ? NullInt() : QVariant(group);
}

// The LEFT JOIN keeps members whose group row is missing; their GroupNm is NULL, while a NULL
// GroupCd shows "기타". The text ends without WHERE or ORDER BY, so callers can append their own.
const QString kMemberView =
    QStringLiteral("SELECT P.GSubCd, CASE WHEN P.GroupCd IS NULL THEN '기타' ELSE G.GroupNm END AS GroupNm, "
                   "P.GSubNm, P.GSPhone FROM SMSGroupSub AS P LEFT JOIN SMSGroupMst AS G ON G.GroupCd = P.GroupCd");

} // namespace

// The list is emptied first, so a failed read leaves no old groups in it.
bool ReadGroupChoices(QList<ComboItem>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT GroupCd, GroupNm FROM SMSGroupMst ORDER BY GroupNm, GroupCd")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.text(u"GroupNm"), gRs.value(u"GroupCd").toInt()});
    return true;
}

QList<ComboItem> GroupChoiceItems(const QList<ComboItem>& groups, bool readOk, const QString& code) {
    QList<ComboItem> items;
    const QString wanted = code.trimmed();
    for (const ComboItem& g : groups) {
        // The keys are compared as text: code " 7 " matches the group with key 7 and moves it to
        // the front. A code that matches no group leaves the order as it was.
        if (!wanted.isEmpty() && QString::number(g.data) == wanted)
            items.prepend(g);
        else
            items.append(g);
    }
    // After a failed read the built-in group is left out too, so the list does not pass for a
    // complete one.
    if (readOk)
        items.append({kOtherGroupName, kOtherGroup});
    return items;
}

bool ReadGroupView(DbRecordset* out) {
    if (!OpenRs(QStringLiteral("SELECT GroupCd, GroupNm FROM SMSGroupMst ORDER BY GroupCd")))
        return false;
    *out = std::move(gRs);
    return true;
}

bool ReadMemberView(const MemberFilter& filter, DbRecordset* out) {
    // Stays false for a kind outside the three cases, which then counts as a failed read.
    bool ok = false;
    switch (filter.kind) {
    case MemberFilter::All: ok = OpenRs(kMemberView + QStringLiteral(" ORDER BY P.GSubCd")); break;
    case MemberFilter::NoGroup:
        ok = OpenRs(kMemberView + QStringLiteral(" WHERE P.GroupCd IS NULL ORDER BY P.GSubCd"));
        break;
    case MemberFilter::Group:
        ok = OpenRs(kMemberView + QStringLiteral(" WHERE P.GroupCd = ? ORDER BY P.GSubCd"), {filter.group});
        break;
    }
    if (!ok)
        return false;
    *out = std::move(gRs);
    return true;
}

GroupAdd AddGroup(const QString& name, int* key) {
    if (!OpenRs(QStringLiteral("SELECT dbo.orv_sms_group_add(?) AS GroupCd"), {name.trimmed()}))
        return GroupAdd::Failed;
    // A NULL key is the function's answer for a name already held, which differs from a failed
    // query.
    if (gRs.atEnd() || gRs.isNull(u"GroupCd"))
        return GroupAdd::NameTaken;
    if (key)
        *key = gRs.value(u"GroupCd").toInt();
    return GroupAdd::Added;
}

WriteResult RenameGroup(int group, const QString& name) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("UPDATE SMSGroupMst SET GroupNm = ? WHERE GroupCd = ? RETURNING GroupCd"),
                 {name, group}, &back))
        return WriteResult::Failed;
    // No row returned means no group had that key, so nothing was renamed.
    return back.recordCount() == 0 ? WriteResult::Gone : WriteResult::Done;
}

WriteResult DeleteGroup(int group) {
    // Both statements share this transaction, and only the commit at the end makes them last;
    // every earlier return leaves without it.
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("DELETE FROM SMSGroupMst WHERE GroupCd = ? RETURNING GroupCd"), {group}, &back))
        return WriteResult::Failed;
    // The group was already gone, so its members are not touched here.
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    // The members written into the group meanwhile held its row: the delete waited for them.
    if (!ExecSQL(QStringLiteral("UPDATE SMSGroupSub SET GroupCd = NULL WHERE GroupCd = ?"), {group}))
        return WriteResult::Failed;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

WriteResult ReadMember(int member, GroupMember* out) {
    if (!OpenRs(QStringLiteral("SELECT GSubCd, GroupCd, GSubNm, GSPhone FROM SMSGroupSub WHERE GSubCd = ?"), {member}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    out->code = gRs.value(u"GSubCd").toInt();
    out->group = gRs.isNull(u"GroupCd") ? kOtherGroup : gRs.value(u"GroupCd").toInt();
    out->name = gRs.text(u"GSubNm").trimmed();
    out->phone = gRs.text(u"GSPhone").trimmed();
    return WriteResult::Done;
}

bool ReadGroupMembers(int group, QList<GroupMember>* out) {
    out->clear();
    // NULL never equals a parameter in SQL, so the members without a group need a statement of
    // their own with IS NULL.
    const bool ok =
        group == kOtherGroup
            ? OpenRs(QStringLiteral("SELECT GSubCd, GSubNm, GSPhone FROM SMSGroupSub WHERE GroupCd IS NULL "
                                    "ORDER BY GSubCd"))
            : OpenRs(QStringLiteral("SELECT GSubCd, GSubNm, GSPhone FROM SMSGroupSub WHERE GroupCd = ? ORDER BY GSubCd"),
                     {group});
    if (!ok)
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.value(u"GSubCd").toInt(), group, gRs.text(u"GSubNm").trimmed(), gRs.text(u"GSPhone").trimmed()});
    return true;
}

GroupAdd AddMember(int group, const QString& name, const QString& phone, int* key) {
    if (!OpenRs(QStringLiteral("SELECT Outcome, GSubCd FROM dbo.orv_sms_member_add(?, ?, ?)"),
                {groupValue(group), name.trimmed(), phone.trimmed()}))
        return GroupAdd::Failed;
    // The outcome is looked at before the key, because only an added member has a key to hand
    // back.
    const QString outcome = gRs.text(u"Outcome");
    if (outcome == u"taken")
        return GroupAdd::NameTaken;
    if (outcome == u"nogroup")
        return GroupAdd::GroupGone;
    if (key)
        *key = gRs.value(u"GSubCd").toInt();
    return GroupAdd::Added;
}

WriteResult ChangeMember(int member, int group, const QString& name, const QString& phone) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // Asked inside the same transaction as the update. If the target group is not held, the member
    // stays as it was and the caller gets Changed.
    if (!OpenRs(QStringLiteral("SELECT dbo.orv_sms_group_hold(?) AS Held"), {groupValue(group)}))
        return WriteResult::Failed;
    if (!gRs.value(u"Held").toBool())
        return WriteResult::Changed;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("UPDATE SMSGroupSub SET GroupCd = ?, GSubNm = ?, GSPhone = ? WHERE GSubCd = ? "
                                "RETURNING GSubCd"),
                 {groupValue(group), name.trimmed(), phone.trimmed(), member}, &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    // A failed commit is reported as Failed even though the update itself found its row.
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

WriteResult DeleteMember(int member) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("DELETE FROM SMSGroupSub WHERE GSubCd = ? RETURNING GSubCd"), {member}, &back))
        return WriteResult::Failed;
    return back.recordCount() == 0 ? WriteResult::Gone : WriteResult::Done;
}
