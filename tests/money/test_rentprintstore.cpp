/*
 * Checks how statement input is turned into stored values and how the store writes, reads, numbers
 * and deletes statements in the test database. Form texts pass through `FormRentPrint` into typed
 * values, which `SaveRentPrint` writes as one header row and numbered line rows; the tests then
 * read the tables back with their own SQL. Store calls sit between `OpenDB` and `CloseDB`, and
 * their `WriteResult` separates success, a statement that is gone and a failed write. The rule
 * tests at the top need no database and pin parsing, rounding and number formats.
 */
#include "RentPrintTestHelpers.h"
#include "SecondDesk.h"

#include "money/partners/RentPrintRules.h"
#include "money/partners/RentPrintStore.h"

#include <barrier>
#include <thread>

namespace {

// ---- value rules and arithmetic

TEST(RentPrintRules, NumberTextsAsStored) {
    struct Case {
        const char* text;
        bool ok;
        QVariant value; // invalid: Null
    };
    // Blank text is accepted and means Null, which differs from a typed 0. Commas must separate
    // groups of three, so 1,234 passes while 12,34 and 1,2,3 are refused, as are decimals and
    // inner blanks.
    const Case cases[] = {
        {"", true, {}},          {"   ", true, {}},       {"1,234", true, qint64(1234)}, {" 1234 ", true, qint64(1234)},
        {"0", true, qint64(0)},  {"-5", true, qint64(-5)}, {"1,234,567", true, qint64(1234567)},
        {"abc", false, {}},      {"1,2,3", false, {}},     {"12,34", false, {}},          {"1.5", false, {}},
        {"1 000", false, {}},
    };
    for (const Case& c : cases) {
        QVariant v;
        EXPECT_EQ(StatementNumber(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        // For refused texts the return value alone is checked; what is left in `v` is not part of
        // the contract tested here.
        if (c.ok && c.value.isValid()) {
            EXPECT_EQ(v.toLongLong(), c.value.toLongLong()) << c.text;
        } else if (c.ok) {
            EXPECT_TRUE(v.isNull()) << c.text;
        }
    }
    QVariant v;
    // Amounts are limited to eight digits in both directions: 99,999,999 is the last accepted
    // value, and 100,000,000 fails with either sign.
    EXPECT_TRUE(StatementAmount(QStringLiteral("99,999,999"), &v));
    EXPECT_FALSE(StatementAmount(QStringLiteral("100,000,000"), &v));
    EXPECT_FALSE(StatementAmount(QStringLiteral("-100000000"), &v));
    EXPECT_TRUE(StatementText(QStringLiteral("  ")).isNull());
    EXPECT_EQ(StatementText(QStringLiteral("  제1호 ")).toString(), QStringLiteral("제1호"));
    EXPECT_EQ(StatementBankType(0), QStringLiteral("0"));
    EXPECT_EQ(StatementBankType(2), QStringLiteral("2"));
    // A bank type outside the known choices falls back to "0".
    EXPECT_EQ(StatementBankType(3), QStringLiteral("0"));
    // Branch 0 means no branch and is stored as Null, not as the number 0.
    EXPECT_TRUE(StatementBranch(0).isNull());
    EXPECT_EQ(StatementBranch(4).toInt(), 4);
}

TEST(RentPrintRules, LineTotalAndVatSplitToTheWon) {
    EXPECT_EQ(LineTotal(100000, 10000), 110000);
    // A missing part counts as 0, so two missing parts give 0 and not an empty result.
    EXPECT_EQ(LineTotal(std::nullopt, std::nullopt), 0);
    EXPECT_EQ(LineTotal(std::nullopt, 500), 500);
    struct Case {
        qint64 total, supply, vat;
    };
    // The supply is the total divided by 1.1, rounded to the nearest won, and the VAT is the
    // remainder, so the two add up to the total again. For 100,000 that is 90,909.09, hence 90,909
    // and 9,091; for 1 it is 0.909, hence 1 and 0. Negative totals mirror positive ones.
    for (const Case c : {Case{110000, 100000, 10000}, Case{6, 5, 1}, Case{0, 0, 0}, Case{100000, 90909, 9091},
                         Case{1, 1, 0}, Case{-110000, -100000, -10000}, Case{99999999, 90909090, 9090909}}) {
        const VatSplit s = SplitLineTotal(c.total);
        EXPECT_EQ(s.supply, c.supply) << c.total;
        EXPECT_EQ(s.vat, c.vat) << c.total;
    }
    EXPECT_EQ(PanelAmount(0), QString());
    EXPECT_EQ(PanelAmount(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(StatementNoText(QStringLiteral("2024"), 3), QStringLiteral("제2024-0003호"));
    // Four digits are a minimum width: 3 is padded to 0003, while 10000 is written in full and not
    // cut.
    EXPECT_EQ(StatementNoText(QStringLiteral("2024"), 10000), QStringLiteral("제2024-10000호"));
    EXPECT_EQ(StatementYear(QStringLiteral("2024-03-05")), QStringLiteral("2024"));
    // Month 13 makes the text no valid date, so no year is taken from it even though its first
    // four digits look fine.
    EXPECT_EQ(StatementYear(QStringLiteral("2024-13-05")), QString());
}

// ---- the store

class RentPrintStoreTest : public RentPrintTest {
protected:
    // The header amounts are fixed (1,090,909 + 109,091 = 1,200,000) and do not follow `rows`;
    // just the count does. The blanks around the number are there to be trimmed.
    RentPrintInput input(const QList<QStringList>& rows) const {
        RentPrintInput in;
        in.estDt = QStringLiteral("2024-03-05");
        in.estNo = QStringLiteral(" 제2024-0001호 ");
        in.custCd = QString::number(hanbit);
        in.cnt = QString::number(rows.size());
        in.amt = QStringLiteral("1,090,909");
        in.vat = QStringLiteral("109,091");
        in.total = QStringLiteral("1,200,000");
        in.bankAccount = 1;
        in.lines = rows;
        return in;
    }
    // Builds the 13 cells of an editor line. The total goes into cells 5 and 9, the remark into
    // 10, the order into 11 and the order kind into 12. Cell 0, the sequence, stays empty because
    // the store assigns it.
    static QStringList row(const QString& carNo, const QString& total, const QString& remark = {},
                           const QString& orderId = {}) {
        return {QString(), carNo, QStringLiteral(" 스타리아 "), QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"),
                total, QString(), QString(), QString(), total, remark, orderId, QStringLiteral("3")};
    }
    // Takes the path of a real save: form texts to values, then the store with the current user
    // and branch globals. `draw` asks the store to take the number itself instead of keeping the
    // typed one; `key` is 0 for a new statement. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    WriteResult save(const RentPrintInput& in, bool add, int key, bool draw, RentPrintSaved* out = nullptr) {
        RentPrintValues v;
        RentPrintFault f;
        EXPECT_TRUE(FormRentPrint(in, &v, &f));
        EXPECT_TRUE(OpenDB());
        const WriteResult r = SaveRentPrint(v, add, key, draw, gAdminCd, gAgentCd, out);
        CloseDB();
        return r;
    }
    QString nextNo(const QString& day) {
        // The marker shows whether `ReadRentPrintNextNo` wrote a number at all; it survives when
        // there is none to give.
        QString n = QStringLiteral("(none)");
        EXPECT_TRUE(OpenDB());
        ReadRentPrintNextNo(day, &n);
        CloseDB();
        return n;
    }
};

TEST_F(RentPrintStoreTest, ANewStatementStoresItsTrimmedValuesNullsAndLinesWithTheServersTime) {
    RentPrintSaved saved;
    ASSERT_EQ(save(input({row(QStringLiteral(" 70허8800 "), QStringLiteral("1,200,000"), QStringLiteral("  1개월차 "),
                              QStringLiteral("77")),
                          row(QStringLiteral("70허8801"), QString())}),
                   true, 0, false, &saved),
              WriteResult::Done);
    ASSERT_GT(saved.estCd, 0);
    EXPECT_EQ(saved.estNo, QStringLiteral("제2024-0001호"));
    QSqlQuery h = shopSql(QStringLiteral("SELECT EstNo, EstTaxNo, Remark, CustCd, EstCnt, EstAmt, EstToTalAmt, BankType, "
                                         "AgentCd, AdminCd, RegDt IS NOT NULL, EditDt IS NULL FROM EstimateMst "
                                         "WHERE EstCd = ?"),
                          {saved.estCd});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("제2024-0001호"));
    // The tax number and the remark were not filled in, and they are stored as NULL, not as empty
    // text.
    EXPECT_TRUE(h.value(1).isNull());
    EXPECT_TRUE(h.value(2).isNull());
    EXPECT_EQ(h.value(3).toInt(), hanbit);
    EXPECT_EQ(h.value(4).toInt(), 2);
    EXPECT_EQ(h.value(5).toLongLong(), 1090909);
    EXPECT_EQ(h.value(6).toLongLong(), 1200000);
    EXPECT_EQ(h.value(7).toString(), QStringLiteral("1"));
    // The session has no branch here, which the header stores as NULL.
    EXPECT_TRUE(h.value(8).isNull());
    EXPECT_EQ(h.value(9).toInt(), kim);
    EXPECT_TRUE(h.value(10).toBool());
    EXPECT_TRUE(h.value(11).toBool());
    // The line's time is compared with the server's own clock, with ten minutes of tolerance, so
    // the client's clock plays no part in the check.
    QSqlQuery l = shopSql(QStringLiteral("SELECT EstSeq, CarNo, CarNm, OUnit, OTAmt, Remark, OrderID, OrderType, "
                                         "abs(extract(epoch FROM RegDt - getdate())) < 600 FROM EstimateSub "
                                         "WHERE EstCd = ? ORDER BY EstSeq"),
                          {saved.estCd});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toInt(), 1);
    EXPECT_EQ(l.value(1).toString(), QStringLiteral("70허8800"));
    EXPECT_EQ(l.value(2).toString(), QStringLiteral("스타리아"));
    EXPECT_EQ(l.value(3).toLongLong(), 1200000);
    EXPECT_EQ(l.value(5).toString(), QStringLiteral("1개월차"));
    EXPECT_EQ(l.value(6).toInt(), 77);
    EXPECT_EQ(l.value(7).toString(), QStringLiteral("3"));
    EXPECT_TRUE(l.value(8).toBool());
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toInt(), 2);
    // The second row had no amount and no order. Both must stay NULL, since a 0 would read as a
    // real amount.
    EXPECT_TRUE(l.value(3).isNull());
    EXPECT_TRUE(l.value(4).isNull());
    EXPECT_TRUE(l.value(6).isNull());
    EXPECT_FALSE(l.next());
}

TEST_F(RentPrintStoreTest, AnUpdateRewritesTheLinesAndKeepsTheRegistrationAndTheBranch) {
    const int key = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0001호"), hanbit,
                                 {QStringLiteral("70허8800"), QStringLiteral("70허8801"), QStringLiteral("70허8802")},
                                 gimpo);
    const QVariant regDt = shopScalar(QStringLiteral("SELECT RegDt FROM EstimateMst WHERE EstCd = ?"), {key});
    // Edited at head office: the statement stays the branch's.
    session(lee, 0);
    // Three stored lines are replaced by two in a different order, which shows that surplus lines
    // go away and the sequence restarts.
    ASSERT_EQ(save(input({row(QStringLiteral("70허8802"), QStringLiteral("1")), row(QStringLiteral("70허8800"), {})}),
                   false, key, false),
              WriteResult::Done);
    EXPECT_EQ(lines(key), 2);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(EstSeq || ':' || CarNo, ',' ORDER BY EstSeq) FROM "
                                        "EstimateSub WHERE EstCd = ?"),
                         {key})
                  .toString(),
              QStringLiteral("1:70허8802,2:70허8800"));
    QSqlQuery h = shopSql(QStringLiteral("SELECT AgentCd, AdminCd, UpdateAdminCd, RegDt, EditDt IS NOT NULL FROM "
                                         "EstimateMst WHERE EstCd = ?"),
                          {key});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), gimpo);
    EXPECT_EQ(h.value(1).toInt(), kim);
    EXPECT_EQ(h.value(2).toInt(), lee);
    // The registration time must equal the value read before the save; the edit has its own
    // column, `EditDt`.
    EXPECT_EQ(h.value(3), regDt);
    EXPECT_TRUE(h.value(4).toBool());

    // Deleted at another desk: the update is no success and writes no line.
    shopSql(QStringLiteral("DELETE FROM EstimateSub WHERE EstCd = ?"), {key});
    shopSql(QStringLiteral("DELETE FROM EstimateMst WHERE EstCd = ?"), {key});
    // With the header gone the update has no row to change. It reports `Gone`, and the empty line
    // table below shows that it did not insert lines without a header.
    EXPECT_EQ(save(input({row(QStringLiteral("70허8802"), QStringLiteral("1"))}), false, key, false), WriteResult::Gone);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM EstimateSub")).toInt(), 0);
}

TEST_F(RentPrintStoreTest, AFailedLineChangesNothingOfTheStoredStatement) {
    const int key = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0001호"), hanbit,
                                 {QStringLiteral("70허8800"), QStringLiteral("70허8801")});
    // The second line's car number is longer than its column holds: the server refuses it.
    const QString tooLong = QString(30, QLatin1Char('9'));
    // The first line is valid and the second is not, so the failure comes after part of the work
    // is done. This proves the rollback, which a failure at the first step would not.
    RentPrintInput in = input({row(QStringLiteral("70허9999"), QStringLiteral("5")), row(tooLong, QStringLiteral("5"))});
    in.remark = QStringLiteral("바뀐 비고");
    EXPECT_EQ(save(in, false, key, false), WriteResult::Failed);
    EXPECT_FALSE(msgs.shown().isEmpty()); // the database layer's report, no success
    // The new remark was part of the failed save, so a Remark that is still NULL shows the header
    // change was undone along with the lines.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT Remark IS NULL FROM EstimateMst WHERE EstCd = ?"), {key}).toBool());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(CarNo, ',' ORDER BY EstSeq) FROM EstimateSub WHERE EstCd = ?"),
                         {key})
                  .toString(),
              QStringLiteral("70허8800,70허8801"));
    // A new statement failing the same way leaves no header behind.
    const int before = statements();
    RentPrintSaved saved;
    EXPECT_EQ(save(in, true, 0, false, &saved), WriteResult::Failed);
    EXPECT_EQ(statements(), before);
    // The out value keeps its initial 0, so a caller cannot take a key from a save that failed.
    EXPECT_EQ(saved.estCd, 0);
}

TEST_F(RentPrintStoreTest, TheLoadGivesTheStoredTotalsAndLinesInOrderAndNeedsTheCustomer) {
    const int key = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0001호"), hanbit,
                                 {QStringLiteral("70허8800"), QStringLiteral("70허8801")});
    // Totals that differ from the lines stay as stored.
    shopSql(QStringLiteral("UPDATE EstimateMst SET EstToTalAmt = 5, BankType = NULL WHERE EstCd = ?"), {key});
    ASSERT_TRUE(OpenDB());
    RentPrintStored r;
    ASSERT_EQ(ReadRentPrint(key, &r), WriteResult::Done);
    CloseDB();
    EXPECT_EQ(r.total, 5);
    EXPECT_TRUE(r.bankType.isNull());
    EXPECT_EQ(r.custNm, QStringLiteral("(주)한빛물류"));
    EXPECT_EQ(r.regAdminNm, QStringLiteral("김등록"));
    EXPECT_TRUE(r.editDt.isEmpty());
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(r.lines[0].value(0), QStringLiteral("1"));
    EXPECT_EQ(r.lines[1].value(1), QStringLiteral("70허8801"));
    // Loaded amounts are plain digits without commas; grouping is left to whoever displays them.
    EXPECT_EQ(r.lines[1].value(9), QStringLiteral("110000"));

    const int orphan = addStatement(QStringLiteral("2024-03-03"), QStringLiteral("제2024-0002호"), 0,
                                    {QStringLiteral("70허8800")});
    ASSERT_TRUE(OpenDB());
    // A statement without a customer gives the same answer as a key that does not exist, so the
    // caller handles both in one way.
    EXPECT_EQ(ReadRentPrint(orphan, &r), WriteResult::Gone);
    EXPECT_EQ(ReadRentPrint(999999, &r), WriteResult::Gone);
    CloseDB();
}

TEST_F(RentPrintStoreTest, TheYearsNumberFollowsItsGreatestWellFormedSequence) {
    // A year without statements starts at 1.
    EXPECT_EQ(nextNo(QStringLiteral("2024-03-05")), QStringLiteral("제2024-0001호"));
    addStatement(QStringLiteral("2024-01-10"), QStringLiteral("제2024-0003호"), hanbit, {QStringLiteral("1")});
    addStatement(QStringLiteral("2023-12-30"), QStringLiteral("제2023-0041호"), hanbit, {QStringLiteral("1")});
    // One statement is stored for 2024, yet the next number is 4: the sequence follows the
    // greatest number, not the count, so gaps are not refilled.
    EXPECT_EQ(nextNo(QStringLiteral("2024-03-05")), QStringLiteral("제2024-0004호"));
    // The year comes from the given day alone. June 2023 lies before the stored December statement
    // and still gets 42 after 41.
    EXPECT_EQ(nextNo(QStringLiteral("2023-06-01")), QStringLiteral("제2023-0042호"));
    // A typed number with letters, or of another form, changes nothing.
    addStatement(QStringLiteral("2024-02-10"), QStringLiteral("제2024-A호"), hanbit, {QStringLiteral("1")});
    addStatement(QStringLiteral("2024-02-11"), QStringLiteral("2024-0500"), hanbit, {QStringLiteral("1")});
    EXPECT_EQ(nextNo(QStringLiteral("2024-03-05")), QStringLiteral("제2024-0004호"));
    addStatement(QStringLiteral("2024-02-12"), QStringLiteral("제2024-9999호"), hanbit, {QStringLiteral("1")});
    EXPECT_EQ(nextNo(QStringLiteral("2024-03-05")), QStringLiteral("제2024-10000호"));
    // As text, 9999 sorts after 10000. The expected 10001 holds only if the sequences are compared
    // as numbers.
    addStatement(QStringLiteral("2024-02-13"), QStringLiteral("제2024-10000호"), hanbit, {QStringLiteral("1")});
    EXPECT_EQ(nextNo(QStringLiteral("2024-03-05")), QStringLiteral("제2024-10001호"));
    EXPECT_EQ(nextNo(QStringLiteral("")), QStringLiteral("(none)"));
}

TEST_F(RentPrintStoreTest, TwoDesksSavingTheSameProposalStoreTwoNumbers) {
    addStatement(QStringLiteral("2024-01-10"), QStringLiteral("제2024-0007호"), hanbit, {QStringLiteral("1")});
    const QString proposal = nextNo(QStringLiteral("2024-03-05"));
    ASSERT_EQ(proposal, QStringLiteral("제2024-0008호"));
    // The other desk holds the year's lock while it stores the proposal itself.
    RentPrintSaved saved;
    {
        // The second connection takes the year's advisory lock, inserts the proposed number 0008
        // and commits. PostgreSQL holds such a lock until the transaction ends, so a save that
        // takes the same lock waits and then sees the committed row. The lock key here must match
        // the one the store uses, or the two would not meet.
        SecondDesk other(shopDb(),
                         {{QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('EstimateMst.EstNo'), 2024)"), {}},
                          {QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo, CustCd, RegDt) VALUES "
                                          "('2024-03-05', '제2024-0008호', ?, getdate())"),
                           {park}}},
                         SecondDesk::Then::Commit);
        RentPrintInput in = input({row(QStringLiteral("70허8800"), QStringLiteral("5"))});
        in.estNo = proposal;
        // With `draw` set, the number is taken again at save time: 0008 is now in use, so 0009 is
        // stored in place of the proposal.
        EXPECT_EQ(save(in, true, 0, true, &saved), WriteResult::Done);
        other.finish();
        EXPECT_EQ(other.error(), QString());
        // Proves that the save really waited on the lock; without this the test could pass just
        // because the two desks happened to run one after the other.
        EXPECT_TRUE(other.sawWaiter());
    }
    EXPECT_EQ(saved.estNo, QStringLiteral("제2024-0009호"));
    // Three different numbers: the seeded 0007, the other desk's 0008 and this desk's 0009.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT EstNo) FROM EstimateMst WHERE EstNo LIKE '제2024-%'"))
                  .toInt(),
              3);
    // A typed number is stored as typed.
    RentPrintInput typed = input({row(QStringLiteral("70허8800"), QStringLiteral("5"))});
    typed.estNo = QStringLiteral("특별-1");
    ASSERT_EQ(save(typed, true, 0, false, &saved), WriteResult::Done);
    EXPECT_EQ(saved.estNo, QStringLiteral("특별-1"));
}

TEST_F(RentPrintStoreTest, TheDeleteTakesLinesAndHeaderTogether) {
    const int key = addStatement(QStringLiteral("2024-03-02"), QStringLiteral("제2024-0001호"), hanbit,
                                 {QStringLiteral("70허8800"), QStringLiteral("70허8801")});
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(DeleteRentPrint(key), WriteResult::Done);
    // A repeated delete reports `Gone` instead of success, which tells a desk that another one was
    // faster.
    EXPECT_EQ(DeleteRentPrint(key), WriteResult::Gone);
    CloseDB();
    EXPECT_EQ(statements(), 0);
    EXPECT_EQ(lines(key), 0);
}

} // namespace
