// The recipient groups and their members as the SMS programs store them: names weighed trimmed and
// without regard to case, desks adding one name at once, "기타" as a NULL group, and the deletes and
// changes that meet another desk's.
#include "MessageCapture.h"
#include "SecondDesk.h"
#include "Stations.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/app/SmsHandOff.h"
#include "sms/SmsGroupStore.h"

#include <QSqlError>

namespace {

// The fixture starts each test with both tables empty and the program's own connection open. Rows
// are seeded and checked with plain SQL through shopSql and shopScalar, while the calls under test
// go through the SMS group store, so a store function is not checked only by another store
// function.
class SmsGroupTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        // The group delete test creates this trigger and drops it only partway through. A run
        // stopped before that drop would leave every later update of a member refused.
        shopSql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_move ON SMSGroupSub"));
        shopSql(QStringLiteral("DELETE FROM SMSGroupSub"));
        shopSql(QStringLiteral("DELETE FROM SMSGroupMst"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // connection.
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
    // Goes around AddGroup: the name is stored exactly as given, and RETURNING hands back the code
    // the database gave the row.
    static int group(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO SMSGroupMst (GroupNm) VALUES (?) RETURNING GroupCd"), {name}).toInt();
    }
    // Goes around AddMember and its trimming and name check, but the table's own rule on phone
    // numbers still applies, so the phone must be a valid mobile number.
    static int member(const QVariant& group, const QString& name, const QString& phone) {
        return shopScalar(QStringLiteral("INSERT INTO SMSGroupSub (GroupCd, GSubNm, GSPhone) VALUES (?, ?, ?) "
                                         "RETURNING GSubCd"),
                          {group, name, phone})
            .toInt();
    }
    // The brackets make blanks at either end of a stored name visible in a comparison. Ordering by
    // code lets a test pick a group by its place in the list.
    static QStringList groupNames() {
        QStringList out;
        QSqlQuery q = shopSql(QStringLiteral("SELECT '[' || GroupNm || ']' FROM SMSGroupMst ORDER BY GroupCd"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Without coalesce a member of no group would give NULL for the whole joined text, because
    // NULL || text is NULL in PostgreSQL.
    static QStringList members() {
        QStringList out;
        QSqlQuery q = shopSql(QStringLiteral(
            "SELECT coalesce(GroupCd::text, 'NULL') || ' ' || GSubNm || ' ' || GSPhone FROM SMSGroupSub ORDER BY GSubCd"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(SmsGroupTest, AGroupNameIsWeighedTrimmedAndWithoutCaseAndARenameStoresWhatWasTyped) {
    int sales = 0;
    EXPECT_EQ(AddGroup(QStringLiteral(" 영업팀 "), &sales), GroupAdd::Added);
    EXPECT_EQ(AddGroup(QStringLiteral("영업팀")), GroupAdd::NameTaken);
    EXPECT_EQ(AddGroup(QStringLiteral("  영업팀")), GroupAdd::NameTaken);
    EXPECT_EQ(AddGroup(QStringLiteral("VIP 고객")), GroupAdd::Added);
    EXPECT_EQ(AddGroup(QStringLiteral(" vip 고객")), GroupAdd::NameTaken);
    // Quotes and "%" are only letters of a name.
    EXPECT_EQ(AddGroup(QStringLiteral("50% '할인' 고객")), GroupAdd::Added);
    // As a LIKE pattern this name would match the one before it: "_" takes the "0" and "%" takes
    // the "%". Added therefore shows that names are compared as plain text.
    EXPECT_EQ(AddGroup(QStringLiteral("5_% '할인' 고객")), GroupAdd::Added);
    EXPECT_EQ(groupNames(), (QStringList{"[영업팀]", "[VIP 고객]", "[50% '할인' 고객]", "[5_% '할인' 고객]"}));

    const int vip = shopScalar(QStringLiteral("SELECT GroupCd FROM SMSGroupMst WHERE GroupNm = 'VIP 고객'")).toInt();
    // Trimmed, this is the name of the first group, yet the rename goes through and keeps the
    // blanks. The name check and the trimming belong to adding, not to renaming.
    EXPECT_EQ(RenameGroup(vip, QStringLiteral(" 영업팀  ")), WriteResult::Done);
    EXPECT_EQ(groupNames().at(1), QStringLiteral("[ 영업팀  ]"));

    // With no groups the choice list holds only "기타"; a code given stands first.
    EXPECT_EQ(GroupChoiceItems({}, true, QString()), (QList<ComboItem>{{QStringLiteral("기타"), 0}}));
    QList<ComboItem> groups;
    ASSERT_TRUE(ReadGroupChoices(&groups));
    const QList<ComboItem> items = GroupChoiceItems(groups, true, QString::number(vip));
    // Four groups and "기타" make five, so the group given by its code is moved to the front and not
    // listed twice.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.first().data, vip);
    EXPECT_EQ(items.last(), (ComboItem{QStringLiteral("기타"), 0}));
    EXPECT_EQ(GroupChoiceItems(groups, false, QString()).size(), 4) << "a failed read offers no 기타";
}

TEST_F(SmsGroupTest, DesksAddingOneNameAtOnceMakeOneGroupAndOneMember) {
    // Odd desks send a leading blank and even ones a trailing blank, so all eight names are equal
    // once trimmed. A desk that finds the name taken must get an ordinary answer, not an SQL
    // error, or its text would land in the list.
    const QStringList groupErrors = RunStationsAtOnce(8, shopDb(), [](int i, QSqlQuery& q) {
        const QString name = i % 2 ? QStringLiteral(" 본사팀") : QStringLiteral("본사팀 ");
        if (!q.prepare(QStringLiteral("SELECT dbo.orv_sms_group_add(?)")))
            return q.lastError().text();
        q.addBindValue(name);
        return q.exec() ? QString() : q.lastError().text();
    });
    EXPECT_TRUE(groupErrors.isEmpty()) << groupErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(groupNames(), QStringList{"[본사팀]"});

    const QStringList memberErrors = RunStationsAtOnce(8, shopDb(), [](int i, QSqlQuery& q) {
        if (!q.prepare(QStringLiteral("SELECT * FROM dbo.orv_sms_member_add(NULL, ?, ?)")))
            return q.lastError().text();
        q.addBindValue(i % 2 ? QStringLiteral("김민준") : QStringLiteral(" 김민준"));
        // Each desk brings its own number, 5000 to 5007 at the end, so only the name can make them
        // duplicates. Which number is kept depends on who comes first, so only the count is
        // checked.
        q.addBindValue(QStringLiteral("010-1234-%1").arg(5000 + i));
        return q.exec() ? QString() : q.lastError().text();
    });
    EXPECT_TRUE(memberErrors.isEmpty()) << memberErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupSub")).toInt(), 1);
}

TEST_F(SmsGroupTest, AMemberIsNamedOnceInTheWholeBookAndUnderOtherStoresNoGroup) {
    const int sales = group(QStringLiteral("영업팀"));
    const int staff = group(QStringLiteral("직원"));
    int kim = 0;
    EXPECT_EQ(AddMember(sales, QStringLiteral(" 김민준 "), QStringLiteral(" 010-1234-5678 "), &kim), GroupAdd::Added);
    // Group and phone both differ from the first member's; the name alone is enough to refuse it.
    EXPECT_EQ(AddMember(staff, QStringLiteral("김민준"), QStringLiteral("010-9999-0000")), GroupAdd::NameTaken);
    EXPECT_EQ(AddMember(kOtherGroup, QStringLiteral("O'Neil 100%"), QStringLiteral("011-123-4567")), GroupAdd::Added);
    EXPECT_EQ(members(), (QStringList{QStringLiteral("%1 김민준 010-1234-5678").arg(sales),
                                      QStringLiteral("NULL O'Neil 100% 011-123-4567")}));

    GroupMember read;
    ASSERT_EQ(ReadMember(kim, &read), WriteResult::Done);
    EXPECT_EQ(read.group, sales);
    EXPECT_EQ(read.phone, QStringLiteral("010-1234-5678"));
    QList<GroupMember> others;
    // Members under "기타" are stored with a NULL group, which no "=" comparison finds, so reading
    // kOtherGroup has to ask for NULL.
    ASSERT_TRUE(ReadGroupMembers(kOtherGroup, &others));
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others.first().name, QStringLiteral("O'Neil 100%"));

    // The member view names "기타" for no group; the filters list a group's members or those of none.
    DbRecordset rs;
    ASSERT_TRUE(ReadMemberView({MemberFilter::NoGroup, 0}, &rs));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(u"GroupNm"), QStringLiteral("기타"));
    ASSERT_TRUE(ReadMemberView({MemberFilter::Group, sales}, &rs));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(u"GSubNm"), QStringLiteral("김민준"));
    // The default filter sets no limit and lists both members, the one in a group and the one in
    // none.
    ASSERT_TRUE(ReadMemberView({}, &rs));
    EXPECT_EQ(rs.recordCount(), 2);
}

// The mobile-number rule of the dialog, held by the table too: whatever writes a member keeps it.
TEST_F(SmsGroupTest, TheTableHoldsTheMobileNumberRule) {
    // Hyphens are optional, but the prefix and the length count: "0101234567" passes,
    // "013-123-4567" fails on its prefix and "010-0000" is too short.
    const struct {
        const char* phone;
        bool mobile;
    } cases[] = {{"010-000-000", true},  {"0101234567", true}, {"019-1234-5678", true}, {"02-000-0000", false},
                 {"010-0000", false},    {"013-123-4567", false}, {"", false}};
    for (const auto& c : cases) {
        const QString phone = QString::fromUtf8(c.phone);
        EXPECT_EQ(IsMobileNumber(phone), c.mobile) << c.phone;
        QSqlQuery q(TestConnection(shopDb()));
        q.prepare(QStringLiteral("INSERT INTO SMSGroupSub (GSubNm, GSPhone) VALUES (?, ?)"));
        // The phone is part of the name, so every row has a different name and a refused insert
        // can't be put down to a name already taken.
        q.addBindValue(QStringLiteral("시험 %1").arg(phone));
        q.addBindValue(phone);
        EXPECT_EQ(q.exec(), c.mobile) << c.phone << " " << q.lastError().text().toStdString();
    }
}

TEST_F(SmsGroupTest, AGroupsDeleteMovesItsMembersToOtherOrLeavesBothWhenTheMoveFails) {
    const int sales = group(QStringLiteral("영업팀"));
    member(sales, QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    member(sales, QStringLiteral("이서연"), QStringLiteral("010-2345-6789"));

    // A move the database refuses: the group and its members stay as they were.
    shopSql(QStringLiteral("CREATE OR REPLACE FUNCTION public.refuse_move() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'move refused'; END $$"));
    // The delete moves members by updating their rows, so an exception raised before each update
    // makes the move fail while the group itself could still be deleted.
    shopSql(QStringLiteral("CREATE TRIGGER refuse_move BEFORE UPDATE ON SMSGroupSub FOR EACH ROW "
                           "EXECUTE FUNCTION public.refuse_move()"));
    EXPECT_EQ(DeleteGroup(sales), WriteResult::Failed);
    EXPECT_EQ(msgs.count(), 1) << "the refusal is reported";
    EXPECT_EQ(groupNames(), QStringList{"[영업팀]"});
    // Both members still carry the old code: the move and the delete of the group take effect
    // together or not at all.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupSub WHERE GroupCd = ?"), {sales}).toInt(), 2);

    shopSql(QStringLiteral("DROP TRIGGER refuse_move ON SMSGroupSub"));
    // The connection is opened anew, so the second delete doesn't depend on the state the failed
    // one left behind.
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(DeleteGroup(sales), WriteResult::Done);
    EXPECT_TRUE(groupNames().isEmpty());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupSub WHERE GroupCd IS NULL")).toInt(), 2);
    EXPECT_EQ(DeleteGroup(sales), WriteResult::Gone);
}

// A member written into a group at the moment another desk deletes the group ends up under "기타".
TEST_F(SmsGroupTest, AGroupsDeleteWaitsForAMemberWrittenIntoItAndMovesThatOneToo) {
    const int sales = group(QStringLiteral("영업팀"));
    {
        // The other desk adds a member to the group in a transaction it ends with a commit, while
        // DeleteGroup runs here. A delete that didn't wait could miss the new row and leave it
        // with the code of a deleted group.
        SecondDesk desk(shopDb(),
                        {{QStringLiteral("SELECT * FROM dbo.orv_sms_member_add(?, '박지호', '010-3456-7890')"), {sales}}},
                        SecondDesk::Then::Commit);
        EXPECT_EQ(DeleteGroup(sales), WriteResult::Done);
        desk.finish();
        EXPECT_EQ(desk.error(), QString());
        // Shows that the delete really was held up by the other desk. Without this check the test
        // could pass with the two merely running one after the other.
        EXPECT_TRUE(desk.sawWaiter());
    }
    EXPECT_EQ(members(), QStringList{QStringLiteral("NULL 박지호 010-3456-7890")});
    // And a desk that adds into the group after its delete is told, not written.
    EXPECT_EQ(AddMember(sales, QStringLiteral("최유나"), QStringLiteral("010-4567-8901")), GroupAdd::GroupGone);
}

TEST_F(SmsGroupTest, AWriteThatMeetsNoRowIsAFailureOfItsOwn) {
    const int sales = group(QStringLiteral("영업팀"));
    const int kim = member(sales, QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    // Plain SQL plays the other desk here: the row disappears while this program still holds its
    // code.
    shopSql(QStringLiteral("DELETE FROM SMSGroupSub WHERE GSubCd = ?"), {kim});
    EXPECT_EQ(ChangeMember(kim, sales, QStringLiteral("김민준"), QStringLiteral("010-1234-0000")), WriteResult::Gone);
    EXPECT_EQ(DeleteMember(kim), WriteResult::Gone);
    GroupMember read;
    EXPECT_EQ(ReadMember(kim, &read), WriteResult::Gone);

    const int lee = member(sales, QStringLiteral("이서연"), QStringLiteral("010-2345-6789"));
    shopSql(QStringLiteral("DELETE FROM SMSGroupMst WHERE GroupCd = ?"), {sales});
    EXPECT_EQ(RenameGroup(sales, QStringLiteral("새이름")), WriteResult::Gone);
    // The member still exists but the group it should go into doesn't, so the answer is Changed
    // and not Gone, which is kept for a missing member.
    EXPECT_EQ(ChangeMember(lee, sales, QStringLiteral("이서연"), QStringLiteral("010-2345-0000")), WriteResult::Changed);
    // The same change succeeds with "기타" as the target. The member's own name, given with blanks,
    // doesn't count as taken, and it is stored trimmed.
    EXPECT_EQ(ChangeMember(lee, kOtherGroup, QStringLiteral(" 이서연 "), QStringLiteral("010-2345-0000")),
              WriteResult::Done);
    EXPECT_EQ(members(), QStringList{QStringLiteral("NULL 이서연 010-2345-0000")});
    EXPECT_EQ(DeleteMember(lee), WriteResult::Done);
    // Gone and Changed come back only as results, with no message shown, unlike the Failed delete,
    // which reports itself.
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
