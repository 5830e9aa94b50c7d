/*
 * Runs the store of the BasicCode table against the test database: adding, changing, deleting,
 * listing, and the checks for duplicate names and for codes in use. Most rows go in through
 * BasicCodeStore, and their stored form is read back with plain SQL, so the store does not vouch
 * for itself. List leaves its rows in the shared record set gRs, from which the fixture collects
 * the names. The connection is opened in SetUp, and again after a refused change or delete before
 * the store is called next. Refusals are also seen as messages, which msgs catches.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/stores/BasicCodeGroups.h"
#include "core/stores/BasicCodeStore.h"
#include "core/db/DBConnect.h"

namespace {

class BasicCodeStoreTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(OpenDB());
    }
    // Hands the texts over untrimmed, so that trimming is left to the store, and returns the code
    // that Insert reports through its pointer.
    int add(const QString& type, const QString& name, const QString& value2 = {}, bool inUse = true) {
        int cd = 0;
        EXPECT_TRUE(BasicCodeStore::Insert(type, {name, value2, inUse}, &cd));
        return cd;
    }
    // The names that List read, in its order.
    QStringList listed(const QString& type, bool inUse, const QString& search) {
        EXPECT_TRUE(BasicCodeStore::List(type, inUse, search));
        QStringList names;
        // List's return value tells only whether it worked; the rows have to be fetched from gRs.
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
            names << gRs.text(u"Value1");
        return names;
    }
};

// The delivered row has the fixed code 333, and codes drawn for new rows must lie above it, or a
// new entry could collide with it.
TEST_F(BasicCodeStoreTest, OneSequenceOverAllGroupsNeverReachesTheDeliveredCode) {
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT BasicType || ':' || Value1 FROM BasicCode WHERE BasicCd = 333"))
            .toString(),
        QStringLiteral("03:포인트결제"));
    QList<int> codes;
    // One entry per group, in turn, so that neighbouring codes come from different groups. Rising
    // numbers then show that the groups share a sequence.
    for (const BasicCodeGroup& g : BasicCodeGroups())
        codes << add(g.type, QStringLiteral("항목"));
    for (int i = 0; i < codes.size(); ++i) {
        EXPECT_GT(codes[i], kPointPaymentCd);
        if (i > 0) {
            EXPECT_GT(codes[i], codes[i - 1]); // one sequence, not one per group
        }
    }
    // Nobody draws a code by hand, so the sequence cannot run into one.
    QSqlQuery q(QSqlDatabase::database(gConn.name()));
    // Sent as a bare query on the program's own connection, because here the failure is the wanted
    // result. It must not add to the messages counted below.
    EXPECT_FALSE(q.exec(
        QStringLiteral("INSERT INTO BasicCode (BasicCd, BasicType, Value1) VALUES (5000, '03', 'x')")));
    EXPECT_EQ(msgs.count(), 0);
}

// Trimming touches the ends alone: " 5,000 " is stored as "5,000", comma kept. A second value of
// nothing but blanks becomes NULL.
TEST_F(BasicCodeStoreTest, ValuesAreStoredTrimmedWithBlankAsNull) {
    const int cd = add(QStringLiteral("20"), QStringLiteral("  엔진오일 "), QStringLiteral(" 5,000 "), false);
    const int bare = add(QStringLiteral("12"), QStringLiteral("삼성화재"), QStringLiteral("   "));
    QSqlQuery q = shopSql(
        QStringLiteral("SELECT BasicType, Value1, Value2, IsUse FROM BasicCode WHERE BasicCd = ?"), {cd});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString() + '|' +
                  q.value(3).toString(),
              QStringLiteral("20|엔진오일|5,000|0"));
    // The database is asked for NULL itself, since a NULL read into a string would look the same
    // as a stored empty text.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT Value2 IS NULL FROM BasicCode WHERE BasicCd = ?"), {bare})
                    .toBool());

    // Update is given the code and the new values but no group, so the type read back must still
    // be 12 while the other three columns change.
    ASSERT_TRUE(
        BasicCodeStore::Update(bare, {QStringLiteral(" 삼성화재해상 "), QStringLiteral(" 본사 "), false}));
    q = shopSql(QStringLiteral("SELECT BasicType, Value1, Value2, IsUse FROM BasicCode WHERE BasicCd = ?"),
                {bare});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString() + '|' +
                  q.value(3).toString(),
              QStringLiteral("12|삼성화재해상|본사|0"));
}

TEST_F(BasicCodeStoreTest, ListFiltersByGroupUseAndASubstringOfTheName) {
    add(QStringLiteral("12"), QStringLiteral("현대해상"));
    add(QStringLiteral("12"), QStringLiteral("DB손해보험"));
    // Not in use, so it may appear only when inUse is false; that flag selects the unused entries,
    // not all of them. The KB entry of group 13 below must never appear in group 12.
    add(QStringLiteral("12"), QStringLiteral("KB손해보험"), {}, false);
    add(QStringLiteral("12"), QStringLiteral("100%보험"));
    add(QStringLiteral("13"), QStringLiteral("KB캐피탈"));
    // A blank search is no filter, and letter case is ignored: "db" finds the DB entry. "_" finds
    // nothing because no name contains one, whereas as a LIKE pattern it would match all names.
    const struct {
        const char* search;
        bool inUse;
        QStringList names;
    } cases[] = {
        {"", true, {QStringLiteral("100%보험"), QStringLiteral("DB손해보험"), QStringLiteral("현대해상")}},
        {"   ", true, {QStringLiteral("100%보험"), QStringLiteral("DB손해보험"), QStringLiteral("현대해상")}},
        {"", false, {QStringLiteral("KB손해보험")}},
        {" 손해 ", true, {QStringLiteral("DB손해보험")}},
        {"db", true, {QStringLiteral("DB손해보험")}},
        {"%", true, {QStringLiteral("100%보험")}}, // typed as text, not as a pattern
        {"_", true, {}},
        {"캐피탈", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(listed(QStringLiteral("12"), c.inUse, QString::fromUtf8(c.search)), c.names);
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(BasicCodeStoreTest, DuplicateNamesAreFoundInTheSameGroupOnlyWhateverTheCase) {
    add(QStringLiteral("11"), QStringLiteral("Suv"));
    // The whole name is compared, after trimming and without regard to case: " SUV " is a
    // duplicate of "Suv", but "SUV 대형" is not, and neither is the same name in group 15.
    const struct {
        const char* type;
        const char* name;
        bool exists;
    } cases[] = {{"11", "Suv", true}, {"11", " SUV ", true}, {"11", "SUV 대형", false}, {"15", "Suv", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the wanted answer, so a call that reports success without
        // writing its result is caught.
        bool exists = !c.exists;
        ASSERT_TRUE(
            BasicCodeStore::NameExists(QString::fromUtf8(c.type), QString::fromUtf8(c.name), &exists));
        EXPECT_EQ(exists, c.exists);
    }
}

TEST_F(BasicCodeStoreTest, ChangingOrDeletingACodeThatIsGoneIsAFailure) {
    const int cd = add(QStringLiteral("05"), QStringLiteral("속도위반"));
    // The row is removed behind the store's back. An UPDATE or DELETE that matches no row is not
    // an error in SQL, so the refusal has to be raised on purpose.
    shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicCd = ?"), {cd});
    EXPECT_FALSE(BasicCodeStore::Update(cd, {QStringLiteral("신호위반"), {}, true}));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information); // the procedure's own refusal
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("수정할 항목이 없습니다")));

    // Opened again after the refused change, so that the delete fails for its own reason and not
    // for the state the connection was left in.
    ASSERT_TRUE(OpenDB());
    EXPECT_FALSE(BasicCodeStore::Delete(cd));
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("삭제할 항목이 없습니다")));

    // The delivered code is refused by the database too, whoever asks.
    ASSERT_TRUE(OpenDB());
    EXPECT_FALSE(BasicCodeStore::Delete(kPointPaymentCd));
    // The return value alone would not show whether the row survived, so it is counted as well.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM BasicCode WHERE BasicCd = 333")).toInt(), 1);
}

TEST_F(BasicCodeStoreTest, ACodeThatTheSettingsRowStoresIsInUse) {
    const int level = add(QStringLiteral("15"), QStringLiteral("VIP고객"));
    const int other = add(QStringLiteral("15"), QStringLiteral("일반고객"));
    const int kind = add(QStringLiteral("01"), QStringLiteral("정비공장"));
    // The settings row holds level in StpType12 and kind in BasicCd1, while other is stored
    // nowhere and must come back as free.
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType12, BasicCd1) VALUES ('렌트', ?, ?)"),
            {level, kind});
    // The search covers the columns that belong to the given group: level is found under "15" but
    // not under "03", although the code is the same.
    const struct {
        int cd;
        const char* type;
        const char* holder;
    } cases[] = {{level, "15", "환경설정"}, {other, "15", ""}, {kind, "01", "환경설정"}, {level, "03", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cd);
        // The mark cannot be a real answer, so an empty holder afterwards proves that FindUse
        // wrote it.
        QString holder = QStringLiteral("?");
        ASSERT_TRUE(BasicCodeStore::FindUse(c.cd, QString::fromUtf8(c.type), &holder));
        EXPECT_EQ(holder, QString::fromUtf8(c.holder));
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Each column that the in-use check reads is there, in a table of the shop, for one of the groups.
TEST_F(BasicCodeStoreTest, EveryListedColumnExists) {
    // The list names tables and columns as plain text, so a misspelt entry would otherwise show up
    // only when a code is checked for use.
    for (const BasicCodeUse& use : BasicCodeUses()) {
        SCOPED_TRACE(QString(use.table + '.' + use.column).toStdString());
        EXPECT_NE(FindBasicCodeGroup(use.type), nullptr);
        // PostgreSQL keeps unquoted names in lower case, so both are lowered before they are
        // compared with its catalogue.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM information_schema.columns "
                                            "WHERE table_name = lower(?) AND column_name = lower(?)"),
                             {use.table, use.column})
                      .toInt(),
                  1);
        EXPECT_FALSE(use.what.isEmpty());
    }
}

} // namespace
