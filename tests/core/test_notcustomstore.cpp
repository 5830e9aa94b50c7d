// The register of numbers that belong to no customer: what the saves send, what is stored, how a
// number is found, the list's filters, and codes drawn by many desks at once.
#include "MessageCapture.h"
#include "Stations.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "comms/NotCustomStore.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"

#include <QSet>
#include <QSqlError>

namespace {

// Runs the register's save, lookup and list calls against the shop test database and checks the
// outcome in the returned records or by separate SQL. The fixture empties CIDNotCustom first, and
// insert() is the shared way in: it opens the connection, saves a new row, closes again and
// returns the code the row was given. Who registers a row comes from the session globals gAdminCd
// and gAgentCd or from an explicit saver, so a test sets the globals before it builds the session
// saver. The last test goes past the C++ store and calls the database function itself from eight
// stations.
class NotCustomStoreTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        // Some tests count the rows of the whole table, so rows left by an earlier run would spoil
        // their totals.
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        // The fixture resets the branch alone; a test that changes gAdminCd sets it back to 0
        // itself.
        gAgentCd = 0;
    }
    void TearDown() override {
        gAgentCd = 0;
        DbTest::TearDown();
    }
    // The default saver is evaluated anew at each call, so it reflects the globals as the test
    // last set them. The connection is closed on return: a caller that goes on with the store must
    // call OpenDB() again. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    QString insert(const NotCustomRecord& r, const NotCustomSaver& saver = SessionNotCustomSaver()) {
        QString code;
        EXPECT_TRUE(OpenDB());
        EXPECT_EQ(SaveNotCustom(r, true, saver, &code), WriteResult::Done);
        CloseDB();
        return code;
    }
};

TEST_F(NotCustomStoreTest, AnInsertSendsSevenValuesAndAnUpdateEightCodeFirst) {
    // The name has blanks around it and the short name is blanks only, so the statement shows both
    // trimming and the turn to Null. The code is filled in although an insert has no use for it.
    const NotCustomRecord r{QStringLiteral("CID0000000001"), QStringLiteral(" 대한상사 "), QStringLiteral("  "),
                            QStringLiteral("02-1234-5678"), QString(), QStringLiteral("납품")};
    gAdminCd = 0;
    // The call only builds the statement, so this test needs no open connection.
    const SqlStatement ins = NotCustomSaveCall(r, true, SessionNotCustomSaver());
    ASSERT_EQ(ins.params.size(), 7);
    EXPECT_EQ(ins.params[0], QVariant(QStringLiteral("대한상사")));
    EXPECT_TRUE(ins.params[1].isNull());
    EXPECT_TRUE(ins.params[5].isNull()); // user 0
    EXPECT_TRUE(ins.params[6].isNull()); // head office
    // A new row's code is drawn by the database; a code already in the record must not travel with
    // an insert.
    EXPECT_FALSE(ins.params.contains(QVariant(QStringLiteral("CID0000000001"))));
    gAdminCd = 5;
    gAgentCd = 2;
    const SqlStatement upd = NotCustomSaveCall(r, false, SessionNotCustomSaver());
    // The code goes in front and shifts the rest by one: the user moves from index 5 to 6 and the
    // branch from 6 to 7.
    ASSERT_EQ(upd.params.size(), 8);
    EXPECT_EQ(upd.params[0], QVariant(QStringLiteral("CID0000000001")));
    EXPECT_EQ(upd.params[6], QVariant(5));
    EXPECT_EQ(upd.params[7], QVariant(2));
    gAdminCd = 0;
}

TEST_F(NotCustomStoreTest, BlanksAndTheBuiltInLoginAreStoredNull) {
    // Quotes, a percent sign and an underscore in the name must come back exactly as typed. Short
    // name, first phone and remark are empty or blank in different ways, and each must end as
    // Null.
    const NotCustomRecord r{QString(), QStringLiteral("택배 \"빠른\" 50%_할인"), QStringLiteral(" "), QString(),
                            QStringLiteral("010-1234-5678"), QStringLiteral("   ")};
    struct Case {
        const char* what;
        NotCustomSaver saver;
        // A null QVariant here means that the column itself must be Null.
        QVariant adminCd, agentCd;
    };
    gAdminCd = 0;
    gAgentCd = 0;
    // The two savers differ for user 0: the session saver stores Null, while the line saver given
    // "0" stores the number 0. An empty branch text becomes Null.
    const Case cases[] = {
        {"Orvessa, built-in login at head office", SessionNotCustomSaver(), QVariant(), QVariant()},
        {"Halvex, built-in login at head office", LineNotCustomSaver(QStringLiteral("0"), QString()), 0, QVariant()},
        {"Halvex, a branch's user", LineNotCustomSaver(QStringLiteral("7"), QStringLiteral("3")), 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = insert(r, c.saver);
        EXPECT_EQ(code.size(), 13);
        QSqlQuery q = shopSql(QStringLiteral("SELECT CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark, AdminCd, AgentCd, "
                                             "RegDt IS NOT NULL FROM CIDNotCustom WHERE CustNotCd = ?"),
                              {code});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), r.custNm);
        // Tested with isNull() because an empty string in the column would look the same through
        // toString().
        EXPECT_TRUE(q.value(1).isNull());
        EXPECT_TRUE(q.value(2).isNull());
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("010-1234-5678"));
        EXPECT_TRUE(q.value(4).isNull());
        // The null state is compared apart from the number, since toInt() gives 0 for Null as well
        // and could not tell the first case from the second.
        EXPECT_EQ(q.value(5).isNull(), c.adminCd.isNull());
        EXPECT_EQ(q.value(5).toInt(), c.adminCd.toInt());
        EXPECT_EQ(q.value(6).isNull(), c.agentCd.isNull());
        EXPECT_EQ(q.value(6).toInt(), c.agentCd.toInt());
        EXPECT_TRUE(q.value(7).toBool());
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(NotCustomStoreTest, ANameOfBlanksIsRefusedAndAGoneRowIsNoSuccess) {
    ASSERT_TRUE(OpenDB());
    // A name of blanks counts as missing: the save returns Failed, shows one message and leaves
    // the table empty.
    EXPECT_EQ(SaveNotCustom({QString(), QStringLiteral("   "), {}, {}, {}, {}}, true, SessionNotCustomSaver()),
              WriteResult::Failed);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("연락처 성명은 필수항목입니다. 반드시 입력하여 주십시오.")));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom")).toInt(), 0);

    const QString code = insert({QString(), QStringLiteral("건물주"), {}, {}, {}, {}});
    // The row is removed behind the store's back, as if another desk had deleted it while this one
    // still held its code.
    shopSql(QStringLiteral("DELETE FROM CIDNotCustom WHERE CustNotCd = ?"), {code});
    ASSERT_TRUE(OpenDB());
    // An update that finds no row reports Gone, so the caller can tell it from Done and from
    // Failed.
    EXPECT_EQ(SaveNotCustom({code, QStringLiteral("건물주 김씨"), {}, {}, {}, {}}, false, SessionNotCustomSaver()),
              WriteResult::Gone);
    // Starts as true so that the check below proves the call cleared it. No record with failed
    // false means the row does not exist; it is not a read error.
    bool failed = true;
    EXPECT_FALSE(GetNotCustom(code, NullInt(), &failed));
    EXPECT_FALSE(failed);
    CloseDB();
}

TEST_F(NotCustomStoreTest, AnUpdateWritesTheTextsAndLeavesWhoRegisteredIt) {
    gAdminCd = 4;
    gAgentCd = 2;
    const QString code = insert({QString(), QStringLiteral("건물주"), {}, QStringLiteral("031-123-4567"), {}, {}});
    // The update runs as another user, at head office, so a save that overwrote the registrar
    // would show up in the last checks.
    gAdminCd = 9;
    gAgentCd = 0;
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(SaveNotCustom({code, QStringLiteral("건물주 김씨"), QStringLiteral("김씨"), QString(),
                             QStringLiteral("010-9999-0000"), QStringLiteral("월세 문의")},
                            false, SessionNotCustomSaver()),
              WriteResult::Done);
    const std::optional<NotCustomRecord> r = GetNotCustom(code, NullInt());
    CloseDB();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->custNm, QStringLiteral("건물주 김씨"));
    EXPECT_EQ(r->custSNm, QStringLiteral("김씨"));
    // An empty text in an update clears the stored number; it does not mean "keep the old one".
    EXPECT_TRUE(r->phoneNo1.isEmpty());
    EXPECT_EQ(r->phoneNo2, QStringLiteral("010-9999-0000"));
    EXPECT_EQ(r->remark, QStringLiteral("월세 문의"));
    // The update statement does carry a user and a branch, 9 and head office here, yet the row
    // must keep 4 and 2.
    QSqlQuery q = shopSql(QStringLiteral("SELECT AdminCd, AgentCd FROM CIDNotCustom WHERE CustNotCd = ?"), {code});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toInt(), 2);
    gAdminCd = 0;
}

TEST_F(NotCustomStoreTest, ANumberIsFoundByItsDigitsFromAnyBranch) {
    gAgentCd = 3;
    // One row has its number in the second phone field and the other in the first, so the lookup
    // has to cover both. They are saved under branch 3 and looked up at head office.
    const QString courier = insert({QString(), QStringLiteral("한빛택배"), {}, {}, QStringLiteral("010-1234-5678"), {}});
    const QString office = insert({QString(), QStringLiteral("대한상사"), {}, QStringLiteral("02)1234-5678"), {}, {}});
    gAgentCd = 0;
    ASSERT_TRUE(OpenDB());
    // Both sides are reduced to digits: "02)1234-5678" is found as 0212345678. The whole number
    // must match, so "1234" finds nothing although both numbers contain it. "---" has no digits
    // and must not match the phone fields left empty.
    const struct {
        const char* phone;
        QString code;
    } cases[] = {
        {"01012345678", courier}, {"010-1234-5678", courier}, {" 010 1234 5678", courier},
        {"0212345678", office},   {"1234", QString()},        {"---", QString()},
    };
    for (const auto& c : cases) {
        const std::optional<NotCustomRecord> r = FindNotCustomByPhone(QString::fromUtf8(c.phone));
        EXPECT_EQ(r ? r->custNotCd : QString(), c.code) << c.phone;
    }
    // By code, whatever branch the caller names.
    for (const QVariant& branch : {NullInt(), QVariant(1), QVariant(3)}) {
        const std::optional<NotCustomRecord> r = GetNotCustom(courier, branch);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->custNm, QStringLiteral("한빛택배"));
    }
    CloseDB();
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(NotCustomStoreTest, TheListMatchesContainedTextAndTheDaysInclusive) {
    // A save takes no registration time, so the day is written over the row afterwards.
    const auto add = [&](const char* name, const char* phone, const char* remark, const char* day) {
        const QString code = insert({QString(), QString::fromUtf8(name), {}, QString::fromUtf8(phone), {},
                                     QString::fromUtf8(remark)});
        shopSql(QStringLiteral("UPDATE CIDNotCustom SET RegDt = ?::timestamp WHERE CustNotCd = ?"),
                {QString::fromLatin1(day), code});
        return code;
    };
    // The times sit on the edges of May: 23:59 on the 31st is still inside the range, midnight on
    // 1 June is outside.
    const QString a = add("50% 할인상회", "02-555-1234", "도매", "2024-05-01 09:00");
    const QString b = add("할인마트", "031-555-1234", "소매 문의", "2024-05-31 23:59");
    const QString c = add("O'Neil 상사", "010-7777-8888", "", "2024-06-01 00:00");
    struct Case {
        const char *name, *phone, *remark;
        QStringList codes;
    };
    // Wildcards are plain characters: "%" finds only the name that contains one and "_" finds
    // none. Phones match on contained digits, so 5551234 is found inside 02-555-1234; "abc" has no
    // digits and finds nothing, whereas an empty filter finds both rows.
    const Case cases[] = {
        {"", "", "", {b, a}},           {"%", "", "", {a}},           {"할인", "", "", {b, a}},
        {"_", "", "", {}},              {"", "5551234", "", {b, a}},  {"", "555-1234", "", {b, a}},
        {"", "abc", "", {}},            {"", "", "문의", {b}},        {"o'neil", "", "", {}},
    };
    ASSERT_TRUE(OpenDB());
    for (const Case& k : cases) {
        const SqlStatement s = NotCustomListCall(QString::fromUtf8(k.name), QString::fromUtf8(k.phone),
                                                 QString::fromUtf8(k.remark), QDate(2024, 5, 1), QDate(2024, 5, 31));
        ASSERT_TRUE(OpenRs(s.sql, s.params));
        QStringList codes;
        for (int r = 0; r < gRs.recordCount(); ++r) {
            gRs.moveTo(r);
            codes << gRs.text(u"CustNotCd");
        }
        // Comparing the lists also fixes the order: the later registration, b, comes before a.
        EXPECT_EQ(codes, k.codes) << k.name << "|" << k.phone << "|" << k.remark;
    }
    // The name missed in May is found once the range is 1 June to 1 June, so case is ignored, the
    // apostrophe does no harm and a one-day range includes its midnight.
    const SqlStatement june = NotCustomListCall(QStringLiteral("o'neil"), {}, {}, QDate(2024, 6, 1), QDate(2024, 6, 1));
    ASSERT_TRUE(OpenRs(june.sql, june.params));
    EXPECT_EQ(gRs.recordCount(), 1);
    CloseDB();
}

TEST_F(NotCustomStoreTest, EightDesksRegisteringAtOnceDrawDistinctCodes) {
    const QStringList failed = RunStationsAtOnce(8, shopDb(), [](int station, QSqlQuery& q) {
        for (int i = 0; i < 25; ++i) {
            // Called as SQL on the station's own query, because the store's save has no parameter
            // for a connection.
            q.prepare(QStringLiteral("SELECT sI_CIDCheckNotCustom(?, NULL, ?, NULL, NULL, ?, NULL)"));
            q.addBindValue(QStringLiteral("거래처 %1-%2").arg(station).arg(i));
            // Padded to four digits: station 3 with i = 7 gives 307 and so "02-100-0307".
            q.addBindValue(QStringLiteral("02-100-%1").arg(station * 100 + i, 4, 10, QLatin1Char('0')));
            q.addBindValue(station + 1);
            if (!q.exec())
                return q.lastError().text();
        }
        // An empty text reports success; an error text ends that station's loop early.
        return QString();
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    QSqlQuery q = shopSql(QStringLiteral("SELECT CustNotCd FROM CIDNotCustom"));
    QSet<QString> codes;
    while (q.next()) {
        const QString code = q.value(0).toString();
        EXPECT_EQ(code.size(), 13);
        EXPECT_TRUE(code.startsWith(QStringLiteral("CID")));
        codes << code;
    }
    // The set drops duplicates, so 8 stations times 25 rows must leave 200 different codes.
    EXPECT_EQ(codes.size(), 200);
}

} // namespace
