/*
 * Loads the demo script db/demo/shop.sql into PostgreSQL test databases and checks the rows with
 * SQL and with the program's own functions, such as its password check and its number checks. The
 * DemoShopTest tests share one load, made by the first SetUp that succeeds. The DemoShopMoments
 * tests each load the script into a database of their own, with the clock set for that session
 * first, and then measure the rows against the moment the script stored in Setup.RegDt. Many
 * checks count offending rows and expect 0, with a lower bound beside them so that an empty table
 * cannot pass.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/stores/BasicCodeGroups.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "comms/NotCustomStore.h"
#include "core/settings/PasswordHash.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class DemoShopTest : public DbTest {
protected:
    // Counts the messages the program shows during a test, which lets a test tell a silent answer
    // from a refusal that spoke.
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        // One load serves all tests of the process. The flag is set only after a good load, so
        // after a failure the next test tries again instead of running on missing rows.
        static bool loaded = false;
        if (loaded)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r =
            RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        // Closed before the assertion, which returns from SetUp on failure and would otherwise
        // leave the program's connection open.
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        loaded = true;
    }
};

TEST_F(DemoShopTest, TheDemoLoginsWorkWithThePrintedPasswords) {
    const struct {
        const char* login;
        const char* password;
        const char* approve;
    } staff[] = {{"Admin", "demo-admin", "0"}, {"user", "demo-user", "1"}, {"DRIVER", "demo-driver", "2"}};
    for (const auto& s : staff) {
        SCOPED_TRACE(s.login);
        // Both sides are lowered, so the spelling in the table above, such as DRIVER, does not
        // have to match the stored case.
        QSqlQuery q = shopSql(
            QStringLiteral("SELECT Passwd, Approve, UseType FROM Admin WHERE lower(LoginID) = lower(?)"),
            {QString::fromUtf8(s.login)});
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(IsPasswordHash(q.value(0).toString()));
        EXPECT_TRUE(CheckPassword(q.value(0).toString(), QString::fromUtf8(s.password)).ok);
        // A wrong password has to fail too, otherwise a check that accepts everything would pass
        // this test.
        EXPECT_FALSE(CheckPassword(q.value(0).toString(), QStringLiteral("demo")).ok);
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(s.approve));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("0"));
    }
}

// The program's functions work on globals here: gAdminCd says who is logged in, and ReadSetupData
// is called after each change of it, before any right is asked for. Switching the user without
// reading again would test the wrong login.
TEST_F(DemoShopTest, SettingsBranchesAndRightsAreThere) {
    ClearSetupData();
    gAdminCd = shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID = 'user'")).toInt();
    gAdminNm = QStringLiteral("이사용");
    ReadSetupData();
    EXPECT_EQ(GetCompanyNm(), QStringLiteral("오르베사렌트카"));
    EXPECT_EQ(gUsePoint, 1); // one percent of a completed rental's total
    EXPECT_EQ(GetEtcAddTxt1(), QStringLiteral("세차비"));
    EXPECT_EQ(
        shopScalar(QStringLiteral(
                       "SELECT string_agg(AgentNm, ',' ORDER BY AgentCd) FROM Agent WHERE AgStatus = '0'"))
            .toString(),
        QStringLiteral("김포공항점,부산역점,제주공항점,인천공항점"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT g.AgentNm FROM Admin a JOIN Agent g ON g.AgentCd = a.AgentCd "
                                        "WHERE a.LoginID = 'user'"))
                  .toString(),
              QStringLiteral("김포공항점"));

    EXPECT_TRUE(CanRead(QStringLiteral("A0001")));
    EXPECT_TRUE(CanUpdate(QStringLiteral("B0002")));
    // Granted rights are silent. The two refusals that follow add one message each, which makes 2,
    // and the administrator's granted rights further down leave it at 2.
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(CanDelete(QStringLiteral("B0002")));
    EXPECT_FALSE(CanUpdate(QStringLiteral("H0000")));
    EXPECT_EQ(msgs.count(), 2);

    gAdminCd = shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID = 'admin'")).toInt();
    ReadSetupData();
    EXPECT_TRUE(CanDelete(QStringLiteral("G0000")));
    EXPECT_TRUE(CanUpdate(QStringLiteral("H0000")));
    EXPECT_EQ(msgs.count(), 2);
}

// The groups and the columns that use them come from the program's own lists, so a group or use
// added there is checked here without a change to this test.
TEST_F(DemoShopTest, EveryCodeGroupHasCodesAndTheSettingsNameCodesOfTheirGroup) {
    for (const BasicCodeGroup& g : BasicCodeGroups()) {
        SCOPED_TRACE(g.type.toStdString());
        EXPECT_GE(
            shopScalar(QStringLiteral("SELECT count(*) FROM BasicCode WHERE BasicType = ? AND IsUse = '1'"),
                       {g.type})
                .toInt(),
            3);
    }
    for (const BasicCodeUse& use : BasicCodeUses()) {
        SCOPED_TRACE(use.column.toStdString());
        // The demo has no contracts yet, so no payments.
        if (use.table != QLatin1String("OrderPayment")) {
            // This reads the type of the first joined row, so it also fails when the table is
            // empty or its code matches no BasicCode. The count after it passes on an empty table,
            // which is why both are needed. Table and column are spliced in because names cannot
            // be bound.
            EXPECT_EQ(
                shopScalar(QStringLiteral("SELECT b.BasicType FROM %1 s JOIN BasicCode b ON b.BasicCd = s.%2")
                               .arg(use.table, use.column))
                    .toString(),
                use.type);
        }
        // Every stored code, not only the first, belongs to its group.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM %1 s JOIN BasicCode b ON b.BasicCd = s.%2 "
                                            "WHERE b.BasicType <> ?")
                                 .arg(use.table, use.column),
                             {use.type})
                      .toInt(),
                  0);
    }
}

} // namespace

namespace {

// Exactly one invoice has an ETaxNo: the first next() must succeed and the second must fail. Its
// state is read through func_GetTaxCodeName, so the test compares the text for the status rather
// than the stored code.
TEST_F(DemoShopTest, OneSentTaxInvoiceCarriesItsNumberAndState) {
    QSqlQuery q = shopSql(QStringLiteral("SELECT TMakeType, length(ETaxNo), dbo.func_GetTaxCodeName('77', E_Tax_Status) "
                                         "FROM TaxMst WHERE ETaxNo IS NOT NULL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(1).toInt(), 32);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("전송완료"));
    EXPECT_FALSE(q.next());
    // The e-tax account stays empty: the site button names the missing setting.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT coalesce(T_Domain, '') FROM Setup")).toString().isEmpty());
}

} // namespace

namespace {

// The month of a claim is taken from the first seven characters of SgAdminNm, which are compared
// with text like 2027-03. Blanks are removed from InSuCorp before comparing, so two spellings of
// one insurer count as one name but still as two claims.
TEST_F(DemoShopTest, InsuranceReplacementsAndUnpaidRentalsAreThere) {
    // Three insurers claimed this month, one of them with a blank inside its name, stored both ways.
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(DISTINCT replace(InSuCorp, ' ', '')) FROM RentOrder "
                                        "WHERE SgCheck = '1' AND left(SgAdminNm, 7) = to_char(getdate(), 'YYYY-MM')"))
                  .toInt(),
              3);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE SgCheck = '1' "
                                        "AND replace(InSuCorp, ' ', '') = '한화손해보험'"))
                  .toInt(),
              2);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM OrderPayment WHERE PayType = '13'")).toInt(), 2);
    // The unpaid list counts what its page lists.
    QStringList args;
    // Builds 18 typed NULLs, 17 text and a final integer, meaning no filter is given. The casts
    // tell PostgreSQL the argument types, which a bare NULL would leave open. Both functions get
    // the same list, so that their counts can be compared.
    for (int i = 0; i < 18; ++i)
        args << (i < 17 ? QStringLiteral("NULL::text") : QStringLiteral("NULL::integer"));
    const QString a = args.join(QStringLiteral(", "));
    const qint64 owing = shopScalar(QStringLiteral("SELECT TCnt FROM sGet_PayDelayAmt_CTE(") + a + QLatin1Char(')'))
                             .toLongLong();
    // Without this lower bound the comparison below would also hold for two empty results.
    EXPECT_GE(owing, 4);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM sR_PayDelayAmt_CTE(") + a + QStringLiteral(", 1, 1000)"))
                  .toLongLong(),
              owing);
}

TEST_F(DemoShopTest, TheCashBookHasItsExpenseAccountsAndTwoMonthsOfEntries) {
    // Names are sorted inside string_agg, so the expected text does not depend on the order in
    // which the accounts were inserted.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(S.CashSubNm, ',' ORDER BY S.CashSubNm) FROM CashCodeSub S "
                                        "JOIN CashCodeMst M ON M.CashMstCd = S.CashMstCd WHERE M.CashType = '1' "
                                        "AND S.IsUse = '1'"))
                  .toString(),
              QStringLiteral("급여,세차비,소모품,주유비"));
    // Entries with an OrderID belong to a rental and are left out; only the entries made in the
    // cash book itself are counted.
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT count(*), min(CashDt), max(CashDt), count(*) FILTER (WHERE CashType = '1' AND CashOAmt > 0), "
        "count(*) FILTER (WHERE AgentCd IS NOT NULL) FROM CashPayment WHERE OrderID IS NULL"));
    ASSERT_TRUE(q.next());
    EXPECT_GE(q.value(0).toInt(), 40);
    // Two calendar months in a row span at least 59 days, January with February, so 55 leaves a
    // few days without entries at either end.
    EXPECT_GE(q.value(1).toDate().daysTo(q.value(2).toDate()), 55);
    EXPECT_GE(q.value(3).toInt(), 40);
    EXPECT_GT(q.value(4).toInt(), 0);
}

// A number looks like 제2027-0012호. Counting characters from 1, the year is at 2 to 5, the hyphen
// at 6 and the serial at 7 to 10. The query rebuilds the number from the year of RuleDt and the
// row's own serial, which catches a wrong year or frame; the pattern beside it catches a serial
// that is not four digits.
TEST_F(DemoShopTest, TrafficNoticesOfTwoYearsAreNumberedInTheirYearAndTiedToTheirRentals) {
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT count(*), count(DISTINCT left(RuleDt, 4)), count(DISTINCT RuleStatus), "
        "count(*) FILTER (WHERE RuleNo <> '제' || left(RuleDt, 4) || '-' || substr(RuleNo, 7, 4) || '호' "
        "OR substr(RuleNo, 7, 4) !~ '^[0-9]{4}$'), count(DISTINCT RuleNo), "
        "count(*) FILTER (WHERE RuleTime !~ '^([01][0-9]|2[0-3])시:[0-5][0-9]분$'), "
        "count(*) FILTER (WHERE OrderID IS NOT NULL), "
        "count(*) FILTER (WHERE OrderID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RentOrder O "
        "WHERE O.OrderID = CarRule.OrderID AND O.OrderNo = CarRule.ROrderNo)), "
        "count(*) FILTER (WHERE dbo.orv_day(RuleDt) IS NULL OR RegDt > getdate()) FROM CarRule"));
    ASSERT_TRUE(q.next());
    EXPECT_GE(q.value(0).toInt(), 8);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toInt(), 3);
    EXPECT_EQ(q.value(3).toInt(), 0); // every number in the editor's form of its year
    // As many distinct numbers as rows means no number is used twice. A NULL number would fail
    // here as well, since count(DISTINCT) leaves it out, while the comparison that looks for a
    // wrong form would pass over it.
    EXPECT_EQ(q.value(4).toInt(), q.value(0).toInt());
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_GE(q.value(6).toInt(), 3);
    // The notice carries its own copy of the rental's number in ROrderNo. This counts notices
    // where that copy and the OrderID do not lead to the same rental.
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toInt(), 0);
}

// The fault check rounds SgRate1 before adding: 70 and 30 make 100 and pass, while 70.6 and 30
// become 71 and 30, which is 101 and is counted. A missing ratio counts as 0.
TEST_F(DemoShopTest, AccidentsInTheThreeStatesSomeOnRentalsOneWithAPhoto) {
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT count(DISTINCT AccStatus), count(*) FILTER (WHERE OrderID IS NOT NULL), "
        "count(*) FILTER (WHERE AcImgPath IS NOT NULL), "
        // Nothing the editor would refuse: a place, a car, fault ratios within 100 together.
        "count(*) FILTER (WHERE coalesce(trim(AccArea), '') = '' OR coalesce(trim(CarNo), '') = '' "
        "OR round(coalesce(SgRate1, 0)) + coalesce(SgRate2, 0) > 100 OR AccTime !~ '^[0-2][0-9]시:[0-5][0-9]분$') "
        "FROM CarAccident"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_GE(q.value(1).toInt(), 3);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 0);
}

TEST_F(DemoShopTest, HolidaysAreRealDatesWithNamesTheDialogTakes) {
    QSqlQuery q = shopSql(QStringLiteral("SELECT HolidayDt, HolidayNm FROM Holiday ORDER BY HolidayDt"));
    int n = 0;
    while (q.next()) {
        ++n;
        const QString day = q.value(0).toString(), name = q.value(1).toString();
        // Parsing rejects text in the right form that is no date, such as 2027-02-30.
        EXPECT_TRUE(QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid()) << day.toStdString();
        EXPECT_FALSE(name.trimmed().isEmpty()) << day.toStdString();
        // The limit is in CP949 bytes, not characters. A Hangul syllable takes two bytes there, so
        // 40 bytes hold at most 20 syllables.
        EXPECT_LE(Cp949ByteLen(name), 40) << day.toStdString();
    }
    EXPECT_GE(n, 30);
}

// A first post with G_Key 5 has G_Id 5, step 1 and depth 0; a reply to it has G_Id 5, depth 1 and
// a step from 2 up. The query counts the rows that fit neither shape.
TEST_F(DemoShopTest, TheBoardsHoldThreadsAsTheBoardWritesThem) {
    // Every reply answers a first post of its thread, one step on, at depth 1; first posts are
    // their own thread.
    EXPECT_EQ(shopScalar(QStringLiteral(
                  "SELECT count(*) FROM Board_Board1 r WHERE NOT ((r.G_Depth = 0 AND r.G_Step = 1 AND r.G_Id = r.G_Key) "
                  "OR (r.G_Depth = 1 AND r.G_Step > 1 AND EXISTS (SELECT 1 FROM Board_Board1 f WHERE f.G_Key = r.G_Id "
                  "AND f.G_Depth = 0)))"))
                  .toInt(),
              0);
    // The check above would pass on a board without replies, so some are required.
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Board1 WHERE G_Depth = 1")).toInt(), 2);
    // Within the boards' default year: the demo's notices show in the list and the pane.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Notice WHERE RegDt < getdate() - interval '1 year' "
                                        "OR RegDt > getdate()"))
                  .toInt(),
              0);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM Board_Notice")).toInt(), 3);
}

// The columns are found through the database catalog, so a new table with such a column is covered
// without touching the test. Views are left out, as they would only repeat the numbers of their
// base tables.
TEST_F(DemoShopTest, EveryStoredBusinessRegistrationNumberPassesItsCheck) {
    // Every ten-digit number in a column of registration numbers is a business registration number
    // (a business customer's sits in JuminNo; its OwnRegNo holds the 13-digit corporate number): the
    // e-tax service refuses a recipient whose check digit is wrong.
    QSqlQuery cols = shopSql(QStringLiteral(
        "SELECT table_schema, table_name, column_name FROM information_schema.columns "
        "WHERE table_schema IN ('public', 'dbo') AND (lower(column_name) LIKE '%ownregno%' OR lower(column_name) LIKE '%juminno%') "
        "AND data_type IN ('text', 'character varying', 'character') "
        "AND table_name IN (SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE')"));
    int columns = 0, numbers = 0;
    while (cols.next()) {
        ++columns;
        const QString table = cols.value(0).toString() + QLatin1Char('.') + cols.value(1).toString();
        const QString column = cols.value(2).toString();
        QSqlQuery values = shopSql(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL").arg(column, table));
        while (values.next()) {
            const QString number = values.value(0).toString();
            // Only digits are counted, so 123-45-67890 is taken as a ten-digit number whether or
            // not it has hyphens. Empty values and the 13-digit numbers are skipped.
            if (DigitsOnly(number).size() != 10)
                continue;
            ++numbers;
            EXPECT_TRUE(IsValidOwnRegNo(number)) << table.toStdString() << "." << column.toStdString() << ": "
                                                 << number.toStdString();
        }
    }
    // These two bounds keep the loops from passing with nothing checked, for instance after a
    // column is renamed. Values are distinct within a column only, so a number held in two tables
    // counts twice towards the 19.
    EXPECT_GE(columns, 3);
    EXPECT_GE(numbers, 19);
    // A business that is both a partner and a business customer keeps one number.
    EXPECT_EQ(shopScalar(QStringLiteral(
                  "SELECT count(*) FROM Company AS C JOIN Customer AS U ON U.CustNm = C.CorpNm "
                  "WHERE nullif(U.JuminNo, '') IS NOT NULL AND nullif(C.OwnRegNo, '') IS NOT NULL "
                  "AND U.JuminNo <> C.OwnRegNo"))
                  .toInt(),
              0);
}

// The SMS address book: two groups of demo customers, members without a group, each a mobile number.
TEST_F(DemoShopTest, TheAddressBookHoldsTwoGroupsOfCustomersAndMembersOfNone) {
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupMst")).toInt(), 2);
    // Counts the groups that both exist and have a member. Equal to the two groups above, it means
    // neither of them is empty.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT GroupCd) FROM SMSGroupSub AS S "
                                        "WHERE EXISTS (SELECT 1 FROM SMSGroupMst AS G WHERE G.GroupCd = S.GroupCd)"))
                  .toInt(),
              2);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupSub WHERE GroupCd IS NULL")).toInt(), 2);
    // Name and phone must match the same customer. Matching them separately would accept a member
    // with one customer's name and another one's number.
    QSqlQuery q = shopSql(QStringLiteral("SELECT S.GSubNm, S.GSPhone, EXISTS (SELECT 1 FROM Customer AS C WHERE "
                                         "C.CustNm = S.GSubNm AND C.HPhoneNo = S.GSPhone) FROM SMSGroupSub AS S"));
    int members = 0;
    while (q.next()) {
        ++members;
        EXPECT_TRUE(IsMobileNumber(q.value(1).toString())) << q.value(1).toString().toStdString();
        EXPECT_TRUE(q.value(2).toBool()) << q.value(0).toString().toStdString() << " is a demo customer";
    }
    // An exact count, so adding a member to the demo's address book means changing it here too.
    EXPECT_EQ(members, 8);
}

// The last number is written with hyphens and the others without, yet all have to be found. In the
// query further down, LATERAL turns both phone columns of a record into rows of digits; empty ones
// are dropped, since they would match each customer who lacks a number.
TEST_F(DemoShopTest, TheNonCustomerNumbersAreFoundByTheirDigitsAndHeldByNoCustomer) {
    ASSERT_TRUE(OpenDB());
    for (const char* phone : {"0317894521", "01055239017", "010-8841-2276"}) {
        const std::optional<NotCustomRecord> r = FindNotCustomByPhone(QString::fromLatin1(phone));
        // ASSERT rather than EXPECT: the next line reads through the optional, which must not
        // happen when no record was found.
        ASSERT_TRUE(r) << phone;
        EXPECT_TRUE(r->custNotCd.startsWith(QStringLiteral("CID")));
    }
    CloseDB();
    // A customer with the number would be named instead, as the customers are looked up first.
    EXPECT_EQ(shopScalar(QStringLiteral(
                  "SELECT count(*) FROM CIDNotCustom AS N "
                  "CROSS JOIN LATERAL (VALUES (dbo.orv_tel_digits(N.PhoneNo1)), (dbo.orv_tel_digits(N.PhoneNo2))) AS D (d) "
                  "JOIN Customer AS C ON D.d IN (dbo.orv_tel_digits(C.HPhoneNo), dbo.orv_tel_digits(C.TelNo)) "
                  "WHERE D.d <> ''"))
                  .toInt(),
              0);
    // The look-ups must also have run without showing a message, which an empty result alone would
    // not tell.
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DemoShopTest, TheCallerIdDeviceIsOnComOneAsTheSetupPanelWouldStoreIt) {
    QSqlQuery q = shopSql(QStringLiteral("SELECT CIDType, CIDLineCnt, CIDCom1, CIDCom2, MorrabPort FROM sGet_CIDSetup()"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("3"));
    EXPECT_EQ(q.value(1).toInt(), 4);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_TRUE(q.value(3).isNull());
    // The panel's save takes the same values (the port is the server's own, published at its start).
    shopSql(QStringLiteral("SELECT sU_CIDSetup('3', 4::smallint, 1::smallint, 0::smallint, 0::smallint, 0::smallint, "
                           "'127.0.0.1', 5500)"));
    // The three columns run together as text: type 3, 4 lines and port 1 give 341. The save passes
    // the same values that were read above, so the demo's settings for them stay as they were.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CIDType || CIDLineCnt || CIDCom1 FROM Setup")).toString(), QStringLiteral("341"));
}

// A call's CustCd is checked by looking its number up again, first among the customers, then among
// the non-customers. IS DISTINCT FROM treats two NULLs as equal, so a caller whom neither look-up
// knows is right only when the stored code is NULL as well.
TEST_F(DemoShopTest, AWeekOfCallsIsInTheCallLogAsTheServerStoresThem) {
    // Seven days up to today, in the office's dates.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT rDate) FROM CIDLog")).toInt(), 7);
    // rDate is text of the form YYYYMMDD, whose order as text is also its order in time, so max
    // gives the latest day.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT max(rDate) FROM CIDLog")).toString(),
              shopScalar(QStringLiteral("SELECT to_char(getdate(), 'YYYYMMDD')")).toString());
    // Each caller's code is what the look-up gives for the number; every kind of caller is there.
    EXPECT_EQ(shopScalar(QStringLiteral(
                  "SELECT count(*) FROM CIDLog AS L WHERE L.CustCd IS DISTINCT FROM coalesce("
                  "(SELECT C.CustCd::text FROM sGet_CIDCheckCustom(dbo.orv_tel_digits(L.rTelNo), NULL) AS C LIMIT 1), "
                  "(SELECT N.CustNotCd::text FROM sGet_CIDCheckNotCustom(dbo.orv_tel_digits(L.rTelNo), NULL, NULL) AS N LIMIT 1))"))
                  .toInt(),
              0);
    // The kinds in turn: a customer, whose code is all digits; a non-customer, whose code starts
    // with CID; a number nobody is known by; and a call without a number.
    for (const char* kind : {"CustCd ~ '^[0-9]+$'", "CustCd LIKE 'CID%'", "CustCd IS NULL AND rTelNo IS NOT NULL",
                             "rTelNo IS NULL"})
        EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog WHERE ") + QString::fromLatin1(kind)).toInt(), 2)
            << kind;
    // Some taken by demo staff, after they came in; the rest still open.
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog AS L JOIN Admin AS A ON A.AdminCd = L.AdminCd "
                                        "AND A.AdminNm = L.AdminNm WHERE L.rStatus = '4' "
                                        "AND L.TakenDt >= to_timestamp(L.rDate || L.rTime, 'YYYYMMDDHH24MI')"))
                  .toInt(),
              10);
    // The join above silently drops a taken call that has no AdminCd, so such calls are looked for
    // on their own.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog WHERE rStatus = '4' AND AdminCd IS NULL")).toInt(), 0);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog WHERE rStatus = '0'")).toInt(), 5);
    // A short number is kept as its digits, as the server stores it.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog WHERE rTelNo = '114'")).toInt(), 1);
}

// Only the demo load holds the clock: a moment that the environment's connection options carry into
// every new session (PGOPTIONS; a database's or a login's options take it from a superuser alone)
// does not reach the program's sessions.
TEST_F(DemoShopTest, AMomentInTheConnectionOptionsDoesNotHoldTheProgramsClock) {
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The restore below relies on this to unset the variable or put its value
    // back.
    const QByteArray before = qgetenv("PGOPTIONS");
    // PGOPTIONS is read when a connection is made, so it has to be set before either session below
    // opens. The moment is written with a T because a blank would end the option.
    qputenv("PGOPTIONS", "-c orvessa.demo_now=2001-02-03T04:05");
    {
        // A plain session opened under its own name must take the moment. Without this proof the
        // second half could pass merely because the option had no effect at all.
        QSqlDatabase plain = QSqlDatabase::cloneDatabase(TestConnection(shopDb()), QStringLiteral("demo_now_plain"));
        ASSERT_TRUE(plain.open());
        QSqlQuery q(plain);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT to_char(getdate(), 'YYYY-MM-DD HH24:MI')")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("2001-02-03 04:05")) << "the option did not take";
    }
    // Called after the block has ended, because Qt requires that no QSqlDatabase or QSqlQuery
    // still uses a connection that is being removed.
    QSqlDatabase::removeDatabase(QStringLiteral("demo_now_plain"));
    // Closing first makes OpenDB start a new session, one that meets the option in the
    // environment. A session already open would prove nothing.
    CloseDB();
    // The result is only kept here, so that the environment is restored before an assertion can
    // leave the test. Otherwise a failure would pass the false moment on to later tests.
    const bool opened = OpenDB();
    before.isNull() ? qunsetenv("PGOPTIONS") : qputenv("PGOPTIONS", before);
    ASSERT_TRUE(opened);
    // With true as its second argument current_setting gives NULL for an unknown setting instead
    // of an error, and coalesce makes that empty. The clock may differ from localtimestamp by less
    // than a second.
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT coalesce(current_setting('orvessa.demo_now', true), '') AS held, "
                                      "abs(extract(epoch FROM getdate() - localtimestamp)) < 1 AS clock")));
    EXPECT_EQ(gRs.text(u"held"), QString());
    EXPECT_EQ(gRs.text(u"clock"), QStringLiteral("true"));
    CloseDB();
}

// The demo made at a table of moments of the office's clock: the hours of an ordinary weekday, the
// first and last minutes of months and years, 29 February, and now. Each copy of the migrated
// template is loaded with the moment set for its session (orvessa.demo_now), as the run command
// passes one.
struct DemoAt {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    const char* moment; // office time; empty: now
};

// GoogleTest finds this by argument type when it prints a parameter. Without it a failure would
// show the raw bytes of the struct, which are two pointers.
void PrintTo(const DemoAt& at, std::ostream* os) { *os << (*at.moment ? at.moment : "now"); }

// Not built on DbTest, since each moment needs a newly loaded database of its own instead of the
// shared shop.
class DemoShopMoments : public ::testing::TestWithParam<DemoAt> {};

// The moment must be set on the same connection that runs the script, before it runs. From there
// on the checks use the moment the script stored, so the same ones serve the fixed moments and the
// case of now.
TEST_P(DemoShopMoments, NothingAfterItsMomentNumbersInOrderAndEveryTabHasRows) {
    const DemoAt at = GetParam();
    TestDatabase db(QStringLiteral("orv_tpl_shop"), QStringLiteral("demoat"));
    QSqlDatabase c = TestConnection(db.name());
    const QString moment = QString::fromLatin1(at.moment);
    if (!moment.isEmpty()) {
        QSqlQuery set(c);
        // The false makes the setting last for the session. With true it would end with the
        // transaction of this statement, and the script would run on the real clock.
        set.prepare(QStringLiteral("SELECT set_config('orvessa.demo_now', ?, false)"));
        set.addBindValue(moment);
        ASSERT_TRUE(set.exec()) << set.lastError().text().toStdString();
    }
    const MigrationResult r = RunSqlFile(c, QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QString made =
        TestScalar(db.name(), QStringLiteral("SELECT to_char(RegDt, 'YYYY-MM-DD HH24:MI') FROM Setup")).toString();
    // A fixed moment must come back exactly, to the minute. For now there is nothing exact to
    // compare with, so up to ten minutes may lie between the stored time and this check.
    if (!moment.isEmpty())
        ASSERT_EQ(made, moment);
    else
        ASSERT_LE(TestScalar(db.name(), QStringLiteral("SELECT abs(extract(epoch FROM getdate() - RegDt)) FROM Setup")).toDouble(),
                  600.0);

    // No row of any table registered, edited, paid or sent after the moment; the migration records
    // say when the database was built, which a demo of an earlier moment comes after.
    QSqlQuery columns(c);
    // Reading the columns from the catalog covers tables added to the schema later.
    ASSERT_TRUE(columns.exec(QStringLiteral(
        "SELECT table_schema, table_name, column_name FROM information_schema.columns "
        "WHERE (data_type LIKE 'timestamp%' OR data_type = 'date') AND table_schema IN ('public', 'dbo') "
        "AND table_name <> 'orv_migrations' ORDER BY 1, 2, 3")));
    int checked = 0;
    while (columns.next()) {
        // The names are quoted because they come from the catalog as stored. A NULL date is not
        // greater than anything, so rows that were never edited, paid or sent do not count.
        const QString sql = QStringLiteral("SELECT count(*) FROM \"%1\".\"%2\" WHERE \"%3\" > (SELECT RegDt FROM Setup)")
                                .arg(columns.value(0).toString(), columns.value(1).toString(), columns.value(2).toString());
        EXPECT_EQ(TestScalar(db.name(), sql).toInt(), 0)
            << columns.value(1).toString().toStdString() << '.' << columns.value(2).toString().toStdString();
        ++checked;
    }
    // Guards the loop against an empty catalog answer, which would check nothing and pass.
    EXPECT_GT(checked, 20);
    // The moments kept as text: dispatches, returns, payments, calls, tax dates, notices dealt with.
    const struct {
        // Names the kind in the failure message; the query next to it counts the rows that lie
        // after the moment.
        const char* what;
        const char* sql;
    } textMoments[] = {
        {"dispatches", "SELECT count(*) FROM RentOrder WHERE OrderStatus IN ('2', '3', '4') AND left(InDt, 16) > ?"},
        {"returns", "SELECT count(*) FROM RentOrder WHERE OrderStatus IN ('3', '4') AND left(OutDt, 16) > ?"},
        {"cancellations", "SELECT count(*) FROM RentOrder WHERE to_char(CancelDt, 'YYYY-MM-DD HH24:MI') > ?"},
        {"payments", "SELECT count(*) FROM OrderPayment WHERE PaidDt > left(?, 10)"},
        {"instalments", "SELECT count(*) FROM CarHarbu WHERE PaidDt > left(?, 10)"},
        {"premiums", "SELECT count(*) FROM CarInSu WHERE PaidDt > left(?, 10)"},
        {"tax dates", "SELECT count(*) FROM TaxMst WHERE TMakeDt > left(?, 10)"},
        {"statements", "SELECT count(*) FROM EstimateMst WHERE EstDt > left(?, 10)"},
        {"notices", "SELECT count(*) FROM CarRule WHERE greatest(RuleDt, RuleProDt, RuleInPaidDt, RuleNabuDt) > left(?, 10)"},
        {"calls", "SELECT count(*) FROM CIDLog WHERE to_char(to_date(rDate, 'YYYYMMDD'), 'YYYY-MM-DD') || ' ' || "
                  "substr(rTime, 1, 2) || ':' || substr(rTime, 3, 2) > ?"},
    };
    // Year-first text with fixed widths sorts in time order, so > works on it. Columns that hold
    // only a day are compared with left(?, 10), which makes 2027-03-10 out of 2027-03-10 00:20.
    // For calls, 20270310 and 0020 are first put together into that longer form. In PostgreSQL
    // greatest skips NULLs, so a notice with only some of its dates is still checked.
    for (const auto& t : textMoments)
        EXPECT_EQ(TestScalar(db.name(), QString::fromLatin1(t.sql), {made}).toInt(), 0) << t.what;

    // Each day's numbers from 00001 in the order of registration, the counter at the day's last.
    EXPECT_EQ(TestScalar(db.name(), QStringLiteral(
                  "SELECT count(*) FROM RentOrder AS O WHERE O.OrderNo <> substr('SBMLT', O.SgCheck::int + 1, 1) || "
                  "to_char(O.RegDt, 'YYYYMMDD') || lpad((SELECT count(*) FROM RentOrder AS X "
                  "WHERE X.RegDt::date = O.RegDt::date AND X.RegDt <= O.RegDt)::text, 5, '0')"))
                  .toInt(),
              0);
    // For the check above, the third rental of 10 March 2027 with SgCheck 1 takes the second
    // letter of SBMLT and becomes B2027031000003; two rentals registered at the same instant would
    // break it. LastCode has no letter, hence 2027031000003: the rent types share one sequence a
    // day. The text maximum is right because the digits have a fixed width. A counter whose day
    // has no rentals is compared with NULL and fails.
    EXPECT_EQ(TestScalar(db.name(), QStringLiteral(
                  "SELECT count(*) FROM OrderNoCounter AS C WHERE C.LastCode IS DISTINCT FROM "
                  "(SELECT max(substr(OrderNo, 2)) FROM RentOrder WHERE RegDt::date = C.CounterDay)"))
                  .toInt(),
              0);

    // What the demo's lists show around its moment, at any hour of any day.
    const struct {
        const char* what;
        const char* sql;
        // Both bounds are inclusive. Equal ones ask for an exact number, as the 5 rent types do,
        // and 1000 stands for no real upper limit.
        int least;
        int most;
    } tabs[] = {
        {"reservations of the day", "SELECT count(*) FROM RentOrder WHERE OrderStatus = '0' AND S_Dt = left(?, 10)", 2, 2},
        {"rentals due back that day",
         "SELECT count(*) FROM RentOrder WHERE OrderStatus = '2' AND SgCheck = '0' AND E_Dt = left(?, 10)", 2, 2},
        {"rent types out", "SELECT count(DISTINCT SgCheck) FROM RentOrder WHERE OrderStatus = '2' AND ? <> ''", 5, 5},
        {"the month's instalments", "SELECT count(*) FROM CarHarbu WHERE left(PaidDt, 7) = left(?, 7)", 1, 1000},
        {"the month's premiums", "SELECT count(*) FROM CarInSu WHERE left(PaidDt, 7) = left(?, 7)", 1, 1000},
        {"the month's tax invoices", "SELECT count(*) FROM TaxMst WHERE left(TMakeDt, 7) = left(?, 7)", 3, 3},
        {"the day's calls", "SELECT count(*) FROM CIDLog WHERE rDate = replace(left(?, 10), '-', '')", 1, 1000},
    };
    for (const auto& t : tabs) {
        // Each query is bound with the one moment, so each needs exactly one placeholder. The
        // query for the rent types has no use for it and takes it in a condition that is always
        // true, ? <> ''.
        const int n = TestScalar(db.name(), QString::fromLatin1(t.sql), {made}).toInt();
        EXPECT_GE(n, t.least) << t.what;
        EXPECT_LE(n, t.most) << t.what;
    }
}

// Midnight is the hardest case for the day's lists, as nothing of that day lies before it, yet at
// least one call must. 2027 has no 29 February, so FebruarysEnd is on the 28th, and LeapDay needs
// 2028. The function at the end names each test after its entry rather than its index.
INSTANTIATE_TEST_SUITE_P(
    At, DemoShopMoments,
    ::testing::Values(DemoAt{"Midnight", "2027-03-10 00:00"}, DemoAt{"SmallHours", "2027-03-10 00:20"},
                      DemoAt{"BeforeOpening", "2027-03-10 07:00"}, DemoAt{"Opening", "2027-03-10 08:45"},
                      DemoAt{"Noon", "2027-03-10 12:00"}, DemoAt{"LastMinute", "2027-03-10 23:59"},
                      DemoAt{"MonthsFirstMinutes", "2027-06-01 00:05"},
                      DemoAt{"ThirtyDayMonthsEnd", "2027-06-30 23:55"}, DemoAt{"FebruarysEnd", "2027-02-28 23:55"},
                      DemoAt{"NewYear", "2027-01-01 00:05"}, DemoAt{"YearsEnd", "2027-12-31 23:55"},
                      DemoAt{"LeapDay", "2028-02-29 12:00"}, DemoAt{"Now", ""}),
    [](const ::testing::TestParamInfo<DemoAt>& info) { return std::string(info.param.name); });

} // namespace
