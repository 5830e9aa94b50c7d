/*
 * Tests saving and loading the single Setup row in a PostgreSQL database, and the conversions from
 * stored text to list indexes, flags and amounts. SaveSetupRow inserts into an empty table and
 * otherwise updates, and tells which through its second argument. The fixture empties the table
 * and opens the connection that the store functions need, while results are checked with separate
 * queries that still work once gConn is closed. Messages collect in msgs, so a count of zero at
 * the end of a test means that nothing was reported.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SetupStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <future>
#include <thread>

namespace {

class SetupStoreTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        // Without a row the next save is an insert, the starting point these tests build on. If
        // OpenDB then fails, the assertion is fatal and GoogleTest skips the test body.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        ASSERT_TRUE(OpenDB());
    }
    // The name is pasted in as an SQL expression, so a test can compare several columns at once,
    // as with "CompanyNm || EtcAddAmt3".
    QVariant column(const QString& name) {
        return shopScalar(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM Setup"));
    }
};

TEST_F(SetupStoreTest, FirstSaveInsertsLaterSavesUpdateTheOneRow) {
    bool inserted = false;
    ASSERT_TRUE(SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral("첫 상호")}}, &inserted));
    EXPECT_TRUE(inserted);
    EXPECT_FALSE(column(QStringLiteral("RegDt")).isNull());
    EXPECT_TRUE(column(QStringLiteral("UpdateDt")).isNull());
    // Kept from before the second save, to show that an update leaves the registration time alone
    // and sets UpdateDt instead.
    const QVariant regDt = column(QStringLiteral("RegDt"));
    // These columns are set outside SaveSetupRow and are not passed to the second save, so an
    // update that wrote more than the given columns would show here.
    shopSql(QStringLiteral(
        "UPDATE Setup SET CIDType = '2', CIDLineCnt = 4, MorrabIP = '10.0.0.5', MorrabPort = 9100, "
        "SMS_Msg9 = '아홉'"));

    ASSERT_TRUE(SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral("바뀐 상호")}}, &inserted));
    EXPECT_FALSE(inserted);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Setup")).toInt(), 1);
    EXPECT_EQ(column(QStringLiteral("CompanyNm")).toString(), QStringLiteral("바뀐 상호"));
    EXPECT_EQ(column(QStringLiteral("RegDt")), regDt);
    EXPECT_FALSE(column(QStringLiteral("UpdateDt")).isNull());
    // What the dialog does not edit stays as the caller-ID server wrote it.
    EXPECT_EQ(
        column(QStringLiteral("CIDType || CIDLineCnt || MorrabIP || MorrabPort || SMS_Msg9")).toString(),
        QStringLiteral("2410.0.0.59100아홉"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SetupStoreTest, ValuesAreStoredByTheirKind) {
    bool inserted = false;
    // The column decides how a value is stored. Text is trimmed and blank text becomes NULL,
    // "1,500" becomes 1500, and true and false become "1" and "0". An empty QVariant becomes "-1"
    // in StpType5 but NULL in StpType7.
    ASSERT_TRUE(SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral(" O'Neil 렌트 ")},
                              {QStringLiteral("RepreNm"), QStringLiteral("   ")},
                              {QStringLiteral("UsePoint"), QStringLiteral("0")},
                              {QStringLiteral("StpTypeAmt1"), QStringLiteral("1,500")},
                              {QStringLiteral("EtcAddAmt4"), QStringLiteral("")},
                              {QStringLiteral("StpType1"), 3},
                              {QStringLiteral("StpType5"), QVariant()},
                              {QStringLiteral("StpTypeCnt1"), 0},
                              {QStringLiteral("StpType7"), QVariant()},
                              {QStringLiteral("StpType11"), 41},
                              {QStringLiteral("AutoOrderNo"), true},
                              {QStringLiteral("AutoOrderLen"), QStringLiteral("14")},
                              {QStringLiteral("SMS_Auto3"), false},
                              {QStringLiteral("SMS_Msg3"), QStringLiteral("[받는 사람] 고객님")}},
                             &inserted));
    // Remark and RFTP_PASSIVE were not passed to the save: the first must be NULL, the second "0".
    // The order of the columns must match the expected list below, which is compared by position.
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT CompanyNm, RepreNm IS NULL, UsePoint, StpTypeAmt1, EtcAddAmt4 IS NULL, StpType1, StpType5, "
        "StpTypeCnt1, "
        "StpType7 IS NULL, StpType11, AutoOrderNo, AutoOrderLen, SMS_Auto3, SMS_Msg3, Remark IS NULL, "
        "RFTP_PASSIVE FROM Setup"));
    ASSERT_TRUE(q.next());
    const QVariantList expected = {QStringLiteral("O'Neil 렌트"),
                                   true,
                                   0,
                                   1500,
                                   true,
                                   QStringLiteral("3"),
                                   QStringLiteral("-1"),
                                   0,
                                   true,
                                   41,
                                   QStringLiteral("1"),
                                   14,
                                   QStringLiteral("0"),
                                   QStringLiteral("[받는 사람] 고객님"),
                                   true,
                                   QStringLiteral("0")};
    // Compared as text so that numbers, booleans and strings can share one list; a true from IS
    // NULL reads "true" on both sides.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), expected[i].toString()) << "column " << i;
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SetupStoreTest, AnAmountThatIsNoNumberFailsAndLeavesTheRow) {
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, EtcAddAmt3, RegDt) VALUES ('상호', 5000, now())"));
    bool inserted = false;
    // "5천" mixes a digit with a word, so it is refused instead of being stored as 5.
    EXPECT_FALSE(SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral("새 상호")},
                               {QStringLiteral("EtcAddAmt3"), QStringLiteral("5천")}},
                              &inserted));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("EtcAddAmt3")));
    EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("☞ 에러번호 : 13")));
    // The valid CompanyNm was in the same save, and it too keeps its old value: one bad amount
    // stops the whole row.
    EXPECT_EQ(column(QStringLiteral("CompanyNm || EtcAddAmt3")).toString(), QStringLiteral("상호5000"));
    // The failed save leaves the connection closed, so a caller must open it again before the next
    // store call.
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(SetupStoreTest, TwoWorkstationsSavingTheFirstSettingsLeaveOneRow) {
    // The database itself refuses a second row.
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('a')"));
    {
        // Run directly on the connection so that the error code can be read here; 23505 is
        // PostgreSQL's unique violation. The block ends the query before the connection is used
        // again.
        QSqlQuery second(gConn.database());
        EXPECT_FALSE(second.exec(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('b')")));
        EXPECT_EQ(second.lastError().nativeErrorCode(), QStringLiteral("23505"));
    }
    shopSql(QStringLiteral("DELETE FROM Setup"));

    // Another workstation has inserted the first row and not yet committed when this one saves:
    // this save waits for it and then updates that row.
    std::promise<void> insertedThere;
    std::promise<QString> doneThere;
    // Qt allows a connection to be used only in the thread that created it, so this thread adds
    // its own. The endpoint is captured by copy, which spares the thread from reading gInstall
    // while the main thread runs.
    std::thread other([&, endpoint = gInstall.shop] {
        QString error;
        {
            // Both db and q must be gone before removeDatabase below, or Qt warns that the
            // connection is still in use. That is the reason for the inner block.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("other_workstation"));
            db.setHostName(endpoint.host);
            db.setPort(endpoint.port.toInt());
            db.setDatabaseName(endpoint.name);
            db.setUserName(endpoint.user);
            db.setPassword(endpoint.password);
            QSqlQuery q(db);
            if (!db.open() || !q.exec(QStringLiteral("BEGIN")) ||
                !q.exec(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('다른 PC', getdate())")))
                error = q.lastError().text() + db.lastError().text();
            // Signalled even when the insert failed, because the main thread would otherwise wait
            // forever. The error is reported through doneThere instead.
            insertedThere.set_value();
            // Holds the transaction open while the main thread starts its save. With a shorter
            // pause the row is more likely to be committed already, and the wait would go
            // untested.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (error.isEmpty() && !q.exec(QStringLiteral("COMMIT")))
                error = q.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other_workstation"));
        doneThere.set_value(error);
    });
    insertedThere.get_future().wait();
    // Starts as true so that the false expected below can only come from the save.
    bool inserted = true;
    const bool saved = SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral("이 PC")}}, &inserted);
    other.join();
    EXPECT_EQ(doneThere.get_future().get(), QString());
    EXPECT_TRUE(saved);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Setup")).toInt(), 1);
    EXPECT_EQ(column(QStringLiteral("CompanyNm")).toString(), QStringLiteral("이 PC"));
    // RegDt comes from the other workstation's insert, as this save only updated the row and set
    // UpdateDt.
    EXPECT_FALSE(column(QStringLiteral("RegDt")).isNull());
    EXPECT_FALSE(column(QStringLiteral("UpdateDt")).isNull());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SetupStoreTest, EveryStoredValueLoadsAlsoAfterNullOrBadOnes) {
    QHash<QString, QString> row;
    EXPECT_FALSE(LoadSetupRow(&row)); // no row: the dialog keeps its own initial state
    EXPECT_TRUE(row.isEmpty());
    shopSql(QStringLiteral(
        "INSERT INTO Setup (CompanyNm, StpType0, StpType3, StpType5, StpTypeAmt1, StpTypeAmt2, "
        "AutoOrderLen, LongPayType, SMS_Auto1, T_Email) VALUES "
        "('  상호  ', '2', NULL, 'x', 50000, 0, NULL, NULL, '1', 'tax@rent.example')"));
    ASSERT_TRUE(LoadSetupRow(&row));
    EXPECT_EQ(row.value(QStringLiteral("CompanyNm")), QStringLiteral("상호"));
    // The arguments are the stored text, the number of list items and the fallback. '2' fits a
    // list of 7 and gives 2; NULL gives the fallback 0, and 'x' gives the fallback 1.
    EXPECT_EQ(SetupListIndex(row.value(QStringLiteral("StpType0")), 7, 0), 2);
    EXPECT_EQ(SetupListIndex(row.value(QStringLiteral("StpType3")), 2, 0), 0);
    EXPECT_EQ(SetupListIndex(row.value(QStringLiteral("StpType5")), 3, 1), 1);
    EXPECT_EQ(SetupAmountText(row.value(QStringLiteral("StpTypeAmt1"))), QStringLiteral("50,000"));
    EXPECT_EQ(SetupAmountText(row.value(QStringLiteral("StpTypeAmt2"))), QStringLiteral("0"));
    EXPECT_EQ(SetupAutoOrderLenIndex(row.value(QStringLiteral("AutoOrderLen"))), 7);
    EXPECT_EQ(SetupListIndex(row.value(QStringLiteral("LongPayType")), 3, 0), 0);
    EXPECT_TRUE(SetupFlag(row.value(QStringLiteral("SMS_Auto1")), false));
    EXPECT_EQ(row.value(QStringLiteral("T_Email")), QStringLiteral("tax@rent.example"));
    EXPECT_EQ(msgs.count(), 0);
}

// In a 4-item list "3" is the last valid index and "4" already gives the fallback 9, while "-1" is
// returned as it is. Order lengths from 7 to 20 map to the length minus 7, so "10" gives 3 and
// "20" gives 13; the other values in the table give index 7, which stands for length 14.
TEST(SetupStoredText, ConversionsForTheDialog) {
    const struct {
        const char* stored;
        int index; // of a 4-item list, fallback 9
        int flag;  // 1, 0, or -1 for the fallback
        const char* amount;
        int lengthIndex;
    } cases[] = {
        {"", 9, -1, "", 7},      {"0", 0, 0, "0", 7},
        {" 3 ", 3, -1, "3", 7},  {"-1", -1, -1, "-1", 7},
        {"4", 9, -1, "4", 7},    {"10", 9, -1, "10", 3},
        {"20", 9, -1, "20", 13}, {"21", 9, -1, "21", 7},
        {"1", 1, 1, "1", 7},     {"1234567", 9, -1, "1,234,567", 7},
        {"abc", 9, -1, "", 7},   {"7", 9, -1, "7", 0},
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(SetupListIndex(stored, 4, 9), c.index);
        // Text other than "0" or "1" must return the fallback, whichever it is, so each value is
        // tried with both.
        EXPECT_EQ(SetupFlag(stored, true), c.flag < 0 ? true : c.flag == 1);
        EXPECT_EQ(SetupFlag(stored, false), c.flag < 0 ? false : c.flag == 1);
        EXPECT_EQ(SetupAmountText(stored), QString::fromUtf8(c.amount));
        EXPECT_EQ(SetupAutoOrderLenIndex(stored), c.lengthIndex);
    }
}

} // namespace
