// The traffic-violation record against the real server: the value rules of the save, the columns
// the insert and the update write (the contract number on insert only, the saver's branch on every
// save), a notice deleted elsewhere, the yearly issue numbers and their lock when two desks save
// the same number at once, and the named rental, which must have had the car out at the violation's
// moment as the rental is stored when the notice is (another desk moving its dispatch meanwhile).
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "fleet/incidents/RuleStore.h"
#include "fleet/incidents/RuleValues.h"

#include <thread>

namespace {

// An invalid QVariant in the table stands for a column that must be stored as NULL, which is a
// different result from refused text. Each value function hands back its column value through the
// pointer and reports by its bool whether the text could be read.
TEST(RuleValues, EachKindOfFieldFormsItsColumnValue) {
    struct Case {
        const char* text;
        bool ok;
        QVariant value; // invalid: NULL
    };
    // Commas are dropped wherever they stand, so "1,2,3" reads as 123, and outer blanks are
    // trimmed. Letters and a decimal point are refused. The last entry has 19 digits and would
    // still fit a qint64, whose limit is about 9.22e18, so its refusal comes from a tighter limit
    // on the amount and not from overflow.
    const Case amounts[] = {{"", true, {}},           {"   ", true, {}},         {"0", true, qint64(0)},
                            {"12,000", true, qint64(12000)}, {" 1,500,000 ", true, qint64(1500000)},
                            {"1,2,3", true, qint64(123)}, {"12a", false, {}},     {"1.5", false, {}},
                            {"1234567890123456789", false, {}}};
    for (const Case& c : amounts) {
        QVariant v;
        EXPECT_EQ(RuleAmountValue(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        // NULL has to be tested by itself: toLongLong() gives 0 for a null QVariant as well, so
        // comparing numbers alone could not tell a blank amount from a typed "0".
        if (c.ok && !c.value.isValid()) {
            EXPECT_TRUE(v.isNull()) << c.text;
        } else if (c.ok) {
            EXPECT_EQ(v.toLongLong(), c.value.toLongLong()) << c.text;
        }
    }
    QVariant code;
    EXPECT_TRUE(RuleCodeValue(QStringLiteral(" "), &code));
    EXPECT_TRUE(code.isNull());
    EXPECT_TRUE(RuleCodeValue(QStringLiteral(" 41 "), &code));
    EXPECT_EQ(code.toInt(), 41);
    EXPECT_FALSE(RuleCodeValue(QStringLiteral("4x"), &code));
    EXPECT_TRUE(RuleTextValue(QStringLiteral("  ")).isNull());
    EXPECT_EQ(RuleTextValue(QStringLiteral(" O'Neil ")).toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(RuleStatusValue(0), QStringLiteral("0"));
    EXPECT_EQ(RuleStatusValue(1), QStringLiteral("1"));
    // The status is stored as text, and -1 does not stay negative: it becomes "2", next to "0" and
    // "1" for the other two values.
    EXPECT_EQ(RuleStatusValue(-1), QStringLiteral("2"));
    EXPECT_EQ(RuleTimeValue(QStringLiteral("09시"), QStringLiteral("30분")), QStringLiteral("09시:30분"));
    // The same hour and minute texts yield two forms: the column keeps the unit characters and a
    // colon, the digits form strips both and leaves four characters.
    EXPECT_EQ(RuleTimeDigits(QStringLiteral("09시"), QStringLiteral("30분")), QStringLiteral("0930"));
    int h = -1, m = -1;
    EXPECT_TRUE(ReadRuleTime(QStringLiteral("23시:59분"), &h, &m));
    EXPECT_EQ(h, 23);
    EXPECT_EQ(m, 59);
    // Each text breaks the stored form in its own way: nothing at all, a one-digit hour, no unit
    // characters, hour 24, minute 60, and a missing last unit. Reading is strict, so a time is
    // either exactly in the column's form or not a time.
    for (const char* bad : {"", "9시:30분", "09:30", "24시:00분", "09시:60분", "09시:30"})
        EXPECT_FALSE(ReadRuleTime(QString::fromUtf8(bad), &h, &m)) << bad;
    // A column added to or taken from either list shifts these counts, so the numbers here have to
    // change together with the lists. The three names checked below are kept out of the update so
    // that an edit cannot overwrite what the insert recorded.
    EXPECT_EQ(RuleInsertColumns().size(), 36);
    EXPECT_EQ(RuleUpdateColumns().size(), 34);
    EXPECT_FALSE(RuleUpdateColumns().contains(QStringLiteral("RAgentCd")));
    EXPECT_FALSE(RuleUpdateColumns().contains(QStringLiteral("ROrderNo")));
    EXPECT_FALSE(RuleUpdateColumns().contains(QStringLiteral("RegAdminCd")));
}

// Fixture for the tests that write to the database. Its helpers go two ways: save() takes a form
// through RuleColumnValues and SaveRule as a desk would, while addRental(), addNumbered() and
// stored() use plain SQL, so that rows can be prepared and checked without relying on the code
// under test.
class RuleRecordTest : public DbTest {
protected:
    // These hold the OrderID values the database returned for the two rentals. The 501 and 777 are
    // just names, so a test must use the fields and not the literal numbers.
    int rental501 = 0, rental777 = 0;
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CarRule"));
        // Two returned rentals over the sample's moment, 2024-03-15 09:30.
        rental501 = addRental("4", "2024-03-14 10:00", "2024-03-16 10:00", "2024-03-14 10:05", "2024-03-16 09:40");
        rental777 = addRental("3", "2024-03-15 09:00", "2024-03-15 18:00", "2024-03-15 09:00", "2024-03-15 17:00");
        // The globals outlive a single test, so they are reset here; otherwise a user, branch or
        // busy flag left by an earlier test could leak into this one. OpenDB() comes after the
        // rows are prepared and is undone by CloseDB() before the base class tears down.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
    // A contract of the state with its planned period and its dispatch and return ("YYYY-MM-DD HH:MM";
    // empty: none).
    int addRental(const char* status, const char* start, const char* end, const char* in, const char* out) {
        // Cuts one piece out of "YYYY-MM-DD HH:MM": offset 0 length 10 is the date, 11 and 2 the
        // hour, 14 and 2 the minute. An empty text becomes a null of string type, so the column is
        // stored as NULL and not as an empty string.
        auto part = [](const char* t, int at, int n) {
            const QString s = QString::fromLatin1(t);
            return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.mid(at, n));
        };
        auto whole = [](const char* t) {
            return *t ? QVariant(QString::fromLatin1(t)) : QVariant(QMetaType(QMetaType::QString));
        };
        // The counter is static, so contract numbers go on rising over all calls in the process
        // (R-T-1, R-T-2 and so on) and two rentals never share one.
        static int n = 0;
        return shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, OrderNm, S_Dt, S_Time, "
                                         "S_Min, E_Dt, E_Time, E_Min, InDt, OutDt, RegDt) VALUES (?, ?, '0', '김민준', "
                                         "?, ?, ?, ?, ?, ?, ?, ?, now()) RETURNING OrderID"),
                          {QStringLiteral("R-T-%1").arg(++n), QString::fromLatin1(status), part(start, 0, 10),
                           part(start, 11, 2), part(start, 14, 2), part(end, 0, 10), part(end, 11, 2), part(end, 14, 2),
                           whole(in), whole(out)})
            .toInt();
    }
    // A form that passes as it stands: its moment, 2024-03-15 09:30, lies within rental501's time
    // out, and its amounts can be read. Tests change just the fields they are about. Its contract
    // number is a text of its own and differs from the R-T number of the rental it names, which
    // shows that the typed copy is what gets stored.
    RuleForm sample() const {
        RuleForm f;
        f.status = 0;
        f.ruleDt = QStringLiteral("2024-03-15");
        f.hour = QStringLiteral("09시");
        f.minute = QStringLiteral("30분");
        f.orderId = QString::number(rental501);
        f.ruleNo = QStringLiteral("제2024-0001호");
        f.corp = QStringLiteral("서울 강남경찰서");
        f.reqAmt = QStringLiteral("70,000");
        f.preReqAmt = QStringLiteral("0");
        f.bCd = QStringLiteral("3");
        f.remark = QStringLiteral("고객 'O'Neil' 안내");
        f.carNo = QStringLiteral("12가3456");
        f.orderNo = QStringLiteral("R-2403-0001");
        return f;
    }
    // Without the out pointer the save is expected to succeed; with it the caller judges the
    // result, which is how refused saves are tested. For an insert the key returned is the highest
    // one in the table, so it is the new row's key only if the insert went through and keys rise.
    int save(const RuleForm& f, bool add, int key = 0, int admin = 0, int agent = 0, WriteResult* out = nullptr) {
        QHash<QString, QVariant> values;
        QString bad;
        EXPECT_TRUE(RuleColumnValues(f, admin, agent, &values, &bad)) << bad.toStdString();
        RuleSaveRefusal refused;
        // The false means that a duplicate issue number has not been agreed to, so saving a second
        // notice under the sample's number through this helper would be refused.
        const WriteResult r = SaveRule(values, add, key, false, &refused);
        if (out)
            *out = r;
        else
            EXPECT_EQ(r, WriteResult::Done);
        return add ? shopScalar(QStringLiteral("SELECT max(RuleKey) FROM CarRule")).toInt() : key;
    }
    // A placeholder can stand for a value but not for a column name, so the name is put into the
    // text and only the key is bound. Column names must therefore be literals from the tests.
    QVariant stored(const char* col, int key) {
        return shopScalar(QStringLiteral("SELECT %1 FROM CarRule WHERE RuleKey = ?").arg(QLatin1String(col)), {key});
    }
    QString next(const QString& dt) {
        QString n;
        EXPECT_TRUE(NextRuleNo(dt, &n));
        return n;
    }
    // Inserts straight into the table, past SaveRule and its checks, because the numbering tests
    // need numbers in forms and years that have nothing to do with a rental.
    void addNumbered(const QString& dt, const QString& no) {
        shopSql(QStringLiteral("INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, RuleNo, RegAdminCd, RegDt) "
                               "VALUES ('0', ?, '00시:00분', ?, 0, now())"),
                {dt, no});
    }
};

TEST_F(RuleRecordTest, TheSaveStoresEachValueByItsRule) {
    RuleForm f = sample();
    f.status = -1;
    f.ruleDt = QStringLiteral("  ");
    f.hour = QStringLiteral("00시");
    f.minute = QStringLiteral("00분");
    f.adminCd = 9999;
    f.proCd = QString();
    // Without a violation date no rental can be weighed, so none is named here.
    f.orderId = QStringLiteral("  ");
    const int key = save(f, true);
    EXPECT_EQ(stored("RuleStatus", key).toString(), QStringLiteral("2"));
    // toString() is empty for NULL too, so this line needs the next one: together they show that a
    // blank date is stored as an empty string, unlike blank amounts and codes, which become NULL.
    EXPECT_EQ(stored("RuleDt", key).toString(), QString());
    EXPECT_FALSE(stored("RuleDt", key).isNull());
    EXPECT_EQ(stored("RuleTime", key).toString(), QStringLiteral("00시:00분"));
    // The form's 9999 does not reach the column: this code is stored as NULL, the same as the
    // blank one below it.
    EXPECT_TRUE(stored("RuleAdminCd", key).isNull());
    EXPECT_TRUE(stored("RuleProCd", key).isNull());
    EXPECT_EQ(stored("RuleReqAmt", key).toLongLong(), 70000);
    EXPECT_EQ(stored("PreRuleReqAmt", key).toLongLong(), 0);
    // A typed zero stays a zero. The amount below it was left blank in the form and comes back as
    // NULL, so the two remain distinct in the table.
    EXPECT_FALSE(stored("PreRuleReqAmt", key).isNull());
    EXPECT_TRUE(stored("RuleInAmt", key).isNull());
    EXPECT_EQ(stored("RuleBCd", key).toInt(), 3);
    EXPECT_EQ(stored("Remark", key).toString(), QStringLiteral("고객 'O'Neil' 안내"));
    EXPECT_TRUE(stored("OrderID", key).isNull());
    EXPECT_EQ(stored("ROrderNo", key).toString(), QStringLiteral("R-2403-0001"));
    // Both ids were passed as 0, yet they are stored differently: the registering user keeps the
    // 0, while a branch of 0 becomes NULL.
    EXPECT_EQ(stored("RegAdminCd", key).toInt(), 0);
    EXPECT_TRUE(stored("RAgentCd", key).isNull());
    EXPECT_FALSE(stored("RegDt", key).isNull());
    EXPECT_TRUE(stored("EditDt", key).isNull());
}

// User 7 of branch 3 stores the notice, then user 8 edits it, first with branch 0 and then with
// branch 5. Rental, car number and status follow the edit; the branch stays 3, the contract number
// stays the first one and the registering user stays 7, while user 8 shows up only as the updater.
TEST_F(RuleRecordTest, AnEditTakesTheNewRentalButKeepsTheBranchAndTheContractNumber) {
    const int key = save(sample(), true, 0, 7, 3);
    RuleForm f = sample();
    f.orderId = QString::number(rental777);
    f.carNo = QStringLiteral("34나5678");
    f.orderNo = QStringLiteral("R-OTHER");
    f.status = 1;
    EXPECT_EQ(stored("OrderID", key).toInt(), rental501);
    save(f, false, key, 8, 0); // corrected at head office
    EXPECT_EQ(stored("OrderID", key).toInt(), rental777);
    EXPECT_EQ(stored("RCarNo", key).toString(), QStringLiteral("34나5678"));
    EXPECT_EQ(stored("ROrderNo", key).toString(), QStringLiteral("R-2403-0001"));
    EXPECT_EQ(stored("RuleStatus", key).toString(), QStringLiteral("1"));
    EXPECT_EQ(stored("RAgentCd", key).toInt(), 3);
    EXPECT_EQ(stored("RegAdminCd", key).toInt(), 7);
    EXPECT_EQ(stored("UpdateAdminCd", key).toInt(), 8);
    EXPECT_FALSE(stored("EditDt", key).isNull());
    // Nor does another branch's edit take it over.
    save(f, false, key, 8, 5);
    EXPECT_EQ(stored("RAgentCd", key).toInt(), 3);
    // A notice without a rental keeps what was typed into the copy.
    f.orderId.clear();
    save(f, false, key, 8, 0);
    EXPECT_TRUE(stored("OrderID", key).isNull());
    EXPECT_EQ(stored("RCarNo", key).toString(), QStringLiteral("34나5678"));
}

// The row is deleted behind the form's back, so the update and then the delete find nothing to
// change and report Gone, which callers can tell from Failed. The sample still names a fitting
// rental, so the result is not down to the rental check.
TEST_F(RuleRecordTest, AWriteThatMeetsNoRowIsGoneAndAnAmountThatIsNoNumberWritesNothing) {
    const int key = save(sample(), true);
    shopSql(QStringLiteral("DELETE FROM CarRule WHERE RuleKey = ?"), {key});
    WriteResult r = WriteResult::Done;
    save(sample(), false, key, 0, 0, &r);
    EXPECT_EQ(r, WriteResult::Gone);
    EXPECT_EQ(DeleteRule(key), WriteResult::Gone);
    RuleForm f = sample();
    // The conversion fails before there is anything to save, and bad receives the label of the
    // field at fault, so the user can be told which one to correct.
    f.inAmt = QStringLiteral("1,2a");
    QHash<QString, QVariant> values;
    QString bad;
    EXPECT_FALSE(RuleColumnValues(f, 0, 0, &values, &bad));
    EXPECT_EQ(bad, QStringLiteral("입금금액"));
}

TEST_F(RuleRecordTest, TheNextNumberOfAYearCountsOnlyNumbersOfItsOwnForm) {
    EXPECT_EQ(next(QStringLiteral("2024-05-01")), QStringLiteral("제2024-0001호"));
    addNumbered(QStringLiteral("2024-01-02"), QStringLiteral("제2024-0009호"));
    addNumbered(QStringLiteral("2024-02-02"), QStringLiteral("제2024-0010호"));
    // The highest number in the right form is 10, so the next is 11. Only the year of the date
    // passed in counts: May is asked for while the stored notices are from January and February.
    EXPECT_EQ(next(QStringLiteral("2024-05-01")), QStringLiteral("제2024-0011호"));
    // Typed by hand in other forms: they change nothing.
    addNumbered(QStringLiteral("2024-03-02"), QStringLiteral("제2024-특별호"));
    // Five digits with leading zeros are not the form the sequence writes. If this row counted,
    // the next number would be 0100 and not 0011.
    addNumbered(QStringLiteral("2024-03-03"), QStringLiteral("제2024-00099호"));
    addNumbered(QStringLiteral("2024-03-04"), QStringLiteral("2024-0500"));
    EXPECT_EQ(next(QStringLiteral("2024-12-31")), QStringLiteral("제2024-0011호"));
    // Another year, and no date at all.
    EXPECT_EQ(next(QStringLiteral("2023-12-31")), QStringLiteral("제2023-0001호"));
    // Without a date the year part stays empty, and such numbers form a sequence of their own:
    // after a stored 0004, a blank date gives 0005.
    EXPECT_EQ(next(QString()), QStringLiteral("제-0001호"));
    addNumbered(QStringLiteral(""), QStringLiteral("제-0004호"));
    EXPECT_EQ(next(QStringLiteral("  ")), QStringLiteral("제-0005호"));
    // Past 9,999 the sequence widens, and the wide numbers count as numbers, not as text
    // ("10000" sorts before "9999" as text).
    addNumbered(QStringLiteral("2025-01-01"), QStringLiteral("제2025-9999호"));
    EXPECT_EQ(next(QStringLiteral("2025-06-01")), QStringLiteral("제2025-10000호"));
    addNumbered(QStringLiteral("2025-06-01"), QStringLiteral("제2025-10000호"));
    // Compared as text, 9999 would stay the highest and 10000 would be offered a second time;
    // compared as numbers, the result moves on to 10001.
    EXPECT_EQ(next(QStringLiteral("2025-06-01")), QStringLiteral("제2025-10001호"));
    addNumbered(QStringLiteral("2025-06-02"), QStringLiteral("제2025-010002호")); // a leading zero: typed
    EXPECT_EQ(next(QStringLiteral("2025-12-31")), QStringLiteral("제2025-10001호"));
    addNumbered(QStringLiteral("2025-06-03"), QStringLiteral("제2025-123456호"));
    EXPECT_EQ(next(QStringLiteral("2025-12-31")), QStringLiteral("제2025-123457호"));
    // A date text with quotes or wildcards is only a year text.
    EXPECT_EQ(next(QStringLiteral("'%_x")), QStringLiteral("제'%_x-0001호"));
}

TEST_F(RuleRecordTest, ADeskHoldingANumberMakesTheSecondSaveOfItWaitAndFindItTaken) {
    RuleForm f = sample();
    QHash<QString, QVariant> values;
    QString bad;
    ASSERT_TRUE(RuleColumnValues(f, 0, 0, &values, &bad));
    std::vector<SecondDesk::Statement> statements;
    // The other desk takes the lock for the number before it writes, the same order a save must
    // keep. Because of the lock the second save waits; without it both could look for the number,
    // find it free and store it twice.
    statements.push_back(RuleNumberLock(f.ruleNo));
    statements.push_back(RuleWriteStatement(values, true, 0));
    RuleSaveRefusal refused;
    WriteResult r = WriteResult::Done;
    {
        SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
        // This call blocks until the other desk commits. It then finds the number in the table and
        // gives up with numberTaken set, so the count below is 1: the other desk's row alone.
        r = SaveRule(values, true, 0, false, &refused);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    EXPECT_EQ(r, WriteResult::Failed);
    EXPECT_TRUE(refused.numberTaken);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRule")).toInt(), 1);
    // Agreed to the duplicate, it is stored.
    EXPECT_EQ(SaveRule(values, true, 0, true, &refused), WriteResult::Done);
    EXPECT_FALSE(refused.numberTaken);
    EXPECT_EQ(CountRuleNo(f.ruleNo, 0), 2);
}

// The rule over each kind of rental, both ends of its time on the road counted: the save stores a
// notice only when the rental as stored had the car out at the violation's moment.
TEST_F(RuleRecordTest, TheNamedRentalMustHaveHadTheCarOutAtTheViolationsMoment) {
    // Planned start and recorded dispatch differ by an hour on purpose: 09:59 lies after the plan
    // but before the car left, so it must come out as Before. The recorded times decide where they
    // exist.
    const int returned = addRental("4", "2024-03-20 09:00", "2024-03-22 09:00", "2024-03-20 10:00", "2024-03-22 08:30");
    // Dispatched but never recorded: the planned start that the dispatch writes.
    const int noInDt = addRental("3", "2024-03-20 10:00", "2024-03-22 09:00", "", "2024-03-22 08:30");
    // Never sent out, so a moment in the middle of its planned period is still refused, as
    // NeverOut.
    const int reserved = addRental("0", "2024-03-20 09:00", "2024-03-22 09:00", "", "");
    // Out past its planned end: on the road until now; out towards a far planned end; out open.
    const int overdue = addRental("2", "2024-03-20 09:00", "2024-03-22 09:00", "2024-03-20 10:00", "");
    const int farEnd = addRental("2", "2024-03-20 09:00", "2099-01-01 09:00", "2024-03-20 10:00", "");
    const int open = addRental("2", "2024-03-20 09:00", "", "2024-03-20 10:00", "");
    // One expected fit settles three checks: the result of the save, the reason in the refusal and
    // the number of rows. The cases sit a minute to either side of the limits: for the returned
    // rental 10:00 and 08:30 fit, while 09:59 and 08:31 do not. An order id without a row gives
    // Gone, and a blank date gives NoMoment.
    const struct Case {
        int order;
        const char* day;
        const char* hour;
        const char* minute;
        RuleRentalFit fit;
    } cases[] = {
        {returned, "2024-03-20", "09시", "59분", RuleRentalFit::Before},
        {returned, "2024-03-20", "10시", "00분", RuleRentalFit::Fits},
        {returned, "2024-03-21", "23시", "10분", RuleRentalFit::Fits},
        {returned, "2024-03-22", "08시", "30분", RuleRentalFit::Fits},
        {returned, "2024-03-22", "08시", "31분", RuleRentalFit::After},
        {noInDt, "2024-03-20", "09시", "59분", RuleRentalFit::Before},
        {noInDt, "2024-03-20", "10시", "00분", RuleRentalFit::Fits},
        {reserved, "2024-03-21", "12시", "00분", RuleRentalFit::NeverOut},
        {overdue, "2024-03-20", "09시", "30분", RuleRentalFit::Before},
        {overdue, "2024-04-30", "12시", "00분", RuleRentalFit::Fits},
        {farEnd, "2098-12-31", "12시", "00분", RuleRentalFit::Fits},
        {farEnd, "2099-01-01", "09시", "01분", RuleRentalFit::After},
        {open, "2124-01-01", "00시", "00분", RuleRentalFit::Fits},
        {987654, "2024-03-21", "12시", "00분", RuleRentalFit::Gone},
        {returned, "", "12시", "00분", RuleRentalFit::NoMoment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.order) + " " + c.day + " " + c.hour + c.minute);
        // All cases use the sample's issue number, so a row left from one that fitted would make
        // the next save fail for a taken number and would spoil the count of 0 or 1.
        shopSql(QStringLiteral("DELETE FROM CarRule"));
        RuleForm f = sample();
        f.orderId = QString::number(c.order);
        f.ruleDt = QString::fromLatin1(c.day);
        f.hour = QString::fromUtf8(c.hour);
        f.minute = QString::fromUtf8(c.minute);
        QHash<QString, QVariant> values;
        QString bad;
        ASSERT_TRUE(RuleColumnValues(f, 0, 0, &values, &bad));
        RuleSaveRefusal refused;
        const WriteResult r = SaveRule(values, true, 0, false, &refused);
        EXPECT_EQ(r, c.fit == RuleRentalFit::Fits ? WriteResult::Done : WriteResult::Failed);
        EXPECT_EQ(int(refused.rental), int(c.fit));
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRule")).toInt(), c.fit == RuleRentalFit::Fits ? 1 : 0);
    }
    // An edit is weighed as well: moved to a moment before the rental, it keeps what was stored.
    shopSql(QStringLiteral("DELETE FROM CarRule"));
    const int key = save(sample(), true);
    RuleForm f = sample();
    // The rental went out on 2024-03-14 at 10:05, so the 13th lies before it. The edit fails as a
    // whole and the stored date stays the 15th.
    f.ruleDt = QStringLiteral("2024-03-13");
    WriteResult r = WriteResult::Done;
    save(f, false, key, 0, 0, &r);
    EXPECT_EQ(r, WriteResult::Failed);
    EXPECT_EQ(stored("RuleDt", key).toString(), QStringLiteral("2024-03-15"));
    // A notice without a rental names no renter: nothing to weigh.
    f.orderId.clear();
    save(f, false, key, 0, 0);
    EXPECT_EQ(stored("RuleDt", key).toString(), QStringLiteral("2024-03-13"));
}

// The refusal names both moments, the rental's number and where to find the right one.
TEST(RuleRental, TheRefusalShowsTheViolationsMomentAndTheRentalsTimeOnTheRoad) {
    // The span is filled in by hand, so the judging and the wording are tested without a database.
    RuleRentalSpan returned;
    returned.found = returned.out = true;
    returned.orderNo = QStringLiteral("R-2612-0007");
    returned.from = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    returned.to = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
    const QDateTime moment = RuleMoment(QStringLiteral("2026-12-19"), QStringLiteral("00시"), QStringLiteral("00분"));
    ASSERT_EQ(moment, QDateTime(QDate(2026, 12, 19), QTime(0, 0)));
    EXPECT_EQ(FitRuleRental(moment, returned), RuleRentalFit::Before);
    EXPECT_EQ(RuleRentalRefusal(RuleRentalFit::Before, moment, returned),
              QStringLiteral("대여내역 확인 : 위반일시가 선택하신 대여내역(계약번호 R-2612-0007)의 출차 이전입니다.\n"
                             "위반일시 : 2026-12-19 00:00\n운행기간 : 출차 2026-12-20 10:00 ~ 반납 2026-12-21 10:00\n"
                             "위반일시를 확인하시거나 [내역찾기]에서 위반일시에 운행중이던 대여내역을 선택하여 주십시오."));
    RuleRentalSpan out = returned;
    // While the car is still out, the text shows the planned end in place of a return, and a
    // moment beyond it is called later than the planned return. Here that is one day past
    // 2099-01-01 09:00.
    out.stillOut = true;
    out.to = QDateTime(QDate(2099, 1, 1), QTime(9, 0));
    out.plannedEnd = out.to;
    const QString after = RuleRentalRefusal(RuleRentalFit::After, QDateTime(QDate(2099, 1, 2), QTime(9, 0)), out);
    EXPECT_TRUE(after.contains(QStringLiteral("반납예정 이후")));
    EXPECT_TRUE(after.contains(QStringLiteral("출차 2026-12-20 10:00 ~ 운행중(반납예정 2099-01-01 09:00)")));
    // The span is found but out is not set, which makes it NeverOut whatever the moment is; the
    // message then falls back on the planned start.
    RuleRentalSpan reserved;
    reserved.found = true;
    reserved.orderNo = QStringLiteral("R-1");
    reserved.plannedStart = QDateTime(QDate(2026, 12, 20), QTime(9, 0));
    EXPECT_EQ(FitRuleRental(moment, reserved), RuleRentalFit::NeverOut);
    EXPECT_TRUE(RuleRentalRefusal(RuleRentalFit::NeverOut, moment, reserved)
                    .contains(QStringLiteral("출차되지 않은 내역입니다 (대여예정 2026-12-20 09:00)")));
    EXPECT_TRUE(RuleRentalRefusal(RuleRentalFit::Fits, moment, returned).isEmpty());
    // A date that spells no day, or a time of another form, is no moment.
    EXPECT_FALSE(RuleMoment(QStringLiteral("2026-02-30"), QStringLiteral("00시"), QStringLiteral("00분")).isValid());
    EXPECT_FALSE(RuleMomentOfColumns(QStringLiteral("2026-12-19"), QStringLiteral("9:30")).isValid());
    EXPECT_EQ(RuleMomentOfColumns(QStringLiteral("2026-12-19"), QStringLiteral("09시:30분")),
              QDateTime(QDate(2026, 12, 19), QTime(9, 30)));
}

// Another desk moves the rental's dispatch while the notice is saved: the save waits for that desk
// and weighs the rental as it then stands, whichever way the move goes.
TEST_F(RuleRecordTest, ADeskMovingTheRentalsDispatchMeanwhileDecidesTheSave) {
    // The sample's moment is 2024-03-15 09:30.
    const struct Case {
        const char* dispatch; // as loaded
        const char* moved;    // as the desk stores it meanwhile
        bool stored;
    } cases[] = {{"2024-03-15 09:10", "2024-03-15 09:45", false}, {"2024-03-15 09:40", "2024-03-15 09:10", true}};
    // In the first case 09:30 fits the dispatch at 09:10 but not the one moved to 09:45, so the
    // save must be refused; in the second the move from 09:40 to 09:10 makes it fit. A save that
    // judged by the earlier state would get both wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        shopSql(QStringLiteral("DELETE FROM CarRule"));
        const int order = addRental("4", c.dispatch, "2024-03-15 18:00", c.dispatch, "2024-03-15 17:00");
        RuleForm f = sample();
        f.orderId = QString::number(order);
        QHash<QString, QVariant> values;
        QString bad;
        ASSERT_TRUE(RuleColumnValues(f, 0, 0, &values, &bad));
        const QString moved = QString::fromLatin1(c.moved);
        // Moves the recorded dispatch and the three planned start columns together, so both tell
        // the same time. The updated row stays locked until the commit, and that is what the save
        // has to wait on.
        std::vector<SecondDesk::Statement> statements{
            {QStringLiteral("UPDATE RentOrder SET InDt = ?, S_Dt = ?, S_Time = ?, S_Min = ? WHERE OrderID = ?"),
             {moved, moved.left(10), moved.mid(11, 2), moved.mid(14, 2), order}}};
        RuleSaveRefusal refused;
        WriteResult r = WriteResult::Done;
        {
            SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
            r = SaveRule(values, true, 0, false, &refused);
            desk.finish();
            EXPECT_TRUE(desk.sawWaiter());
            EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        }
        EXPECT_EQ(r, c.stored ? WriteResult::Done : WriteResult::Failed);
        EXPECT_EQ(int(refused.rental), int(c.stored ? RuleRentalFit::Fits : RuleRentalFit::Before));
        if (!c.stored) {
            // The start shown in the refusal is the moved one, 09:45, which proves that the span
            // was read after the other desk had committed.
            EXPECT_EQ(refused.span.from, QDateTime(QDate(2024, 3, 15), QTime(9, 45)));
        }
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRule")).toInt(), c.stored ? 1 : 0);
    }
}

} // namespace
