// The traffic-violation record against the real server: the value rules of the save, the columns
// the insert and the update write (the contract number on insert only, the saver's branch on every
// save), a notice deleted elsewhere, the yearly issue numbers and their lock when two desks save
// the same number at once.
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestDatabase.h"

#include "core/DBConnect.h"
#include "core/Session.h"
#include "fleet/incidents/RuleStore.h"
#include "fleet/incidents/RuleValues.h"

#include <thread>

namespace {

TEST(RuleValues, EachKindOfFieldFormsItsColumnValue) {
    struct Case {
        const char* text;
        bool ok;
        QVariant value; // invalid: NULL
    };
    const Case amounts[] = {{"", true, {}},           {"   ", true, {}},         {"0", true, qint64(0)},
                            {"12,000", true, qint64(12000)}, {" 1,500,000 ", true, qint64(1500000)},
                            {"1,2,3", true, qint64(123)}, {"12a", false, {}},     {"1.5", false, {}},
                            {"1234567890123456789", false, {}}};
    for (const Case& c : amounts) {
        QVariant v;
        EXPECT_EQ(RuleAmountValue(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        if (c.ok && !c.value.isValid())
            EXPECT_TRUE(v.isNull()) << c.text;
        else if (c.ok)
            EXPECT_EQ(v.toLongLong(), c.value.toLongLong()) << c.text;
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
    EXPECT_EQ(RuleStatusValue(-1), QStringLiteral("2"));
    EXPECT_EQ(RuleTimeValue(QStringLiteral("09시"), QStringLiteral("30분")), QStringLiteral("09시:30분"));
    EXPECT_EQ(RuleTimeDigits(QStringLiteral("09시"), QStringLiteral("30분")), QStringLiteral("0930"));
    int h = -1, m = -1;
    EXPECT_TRUE(ReadRuleTime(QStringLiteral("23시:59분"), &h, &m));
    EXPECT_EQ(h, 23);
    EXPECT_EQ(m, 59);
    for (const char* bad : {"", "9시:30분", "09:30", "24시:00분", "09시:60분", "09시:30"})
        EXPECT_FALSE(ReadRuleTime(QString::fromUtf8(bad), &h, &m)) << bad;
    EXPECT_EQ(RuleInsertColumns().size(), 36);
    EXPECT_EQ(RuleUpdateColumns().size(), 34);
    EXPECT_FALSE(RuleUpdateColumns().contains(QStringLiteral("RAgentCd")));
    EXPECT_FALSE(RuleUpdateColumns().contains(QStringLiteral("ROrderNo")));
    EXPECT_FALSE(RuleUpdateColumns().contains(QStringLiteral("RegAdminCd")));
}

class RuleRecordTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CarRule"));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
    static RuleForm sample() {
        RuleForm f;
        f.status = 0;
        f.ruleDt = QStringLiteral("2024-03-15");
        f.hour = QStringLiteral("09시");
        f.minute = QStringLiteral("30분");
        f.orderId = QStringLiteral("501");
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
    int save(const RuleForm& f, bool add, int key = 0, int admin = 0, int agent = 0, WriteResult* out = nullptr) {
        QHash<QString, QVariant> values;
        QString bad;
        EXPECT_TRUE(RuleColumnValues(f, admin, agent, &values, &bad)) << bad.toStdString();
        bool taken = false;
        const WriteResult r = SaveRule(values, add, key, false, &taken);
        if (out)
            *out = r;
        else
            EXPECT_EQ(r, WriteResult::Done);
        return add ? shopScalar(QStringLiteral("SELECT max(RuleKey) FROM CarRule")).toInt() : key;
    }
    QVariant stored(const char* col, int key) {
        return shopScalar(QStringLiteral("SELECT %1 FROM CarRule WHERE RuleKey = ?").arg(QLatin1String(col)), {key});
    }
    QString next(const QString& dt) {
        QString n;
        EXPECT_TRUE(NextRuleNo(dt, &n));
        return n;
    }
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
    const int key = save(f, true);
    EXPECT_EQ(stored("RuleStatus", key).toString(), QStringLiteral("2"));
    EXPECT_EQ(stored("RuleDt", key).toString(), QString());
    EXPECT_FALSE(stored("RuleDt", key).isNull());
    EXPECT_EQ(stored("RuleTime", key).toString(), QStringLiteral("00시:00분"));
    EXPECT_TRUE(stored("RuleAdminCd", key).isNull());
    EXPECT_TRUE(stored("RuleProCd", key).isNull());
    EXPECT_EQ(stored("RuleReqAmt", key).toLongLong(), 70000);
    EXPECT_EQ(stored("PreRuleReqAmt", key).toLongLong(), 0);
    EXPECT_FALSE(stored("PreRuleReqAmt", key).isNull());
    EXPECT_TRUE(stored("RuleInAmt", key).isNull());
    EXPECT_EQ(stored("RuleBCd", key).toInt(), 3);
    EXPECT_EQ(stored("Remark", key).toString(), QStringLiteral("고객 'O'Neil' 안내"));
    EXPECT_EQ(stored("OrderID", key).toInt(), 501);
    EXPECT_EQ(stored("ROrderNo", key).toString(), QStringLiteral("R-2403-0001"));
    EXPECT_EQ(stored("RegAdminCd", key).toInt(), 0);
    EXPECT_TRUE(stored("RAgentCd", key).isNull());
    EXPECT_FALSE(stored("RegDt", key).isNull());
    EXPECT_TRUE(stored("EditDt", key).isNull());
}

TEST_F(RuleRecordTest, AnEditTakesTheNewRentalButKeepsTheBranchAndTheContractNumber) {
    const int key = save(sample(), true, 0, 7, 3);
    RuleForm f = sample();
    f.orderId = QStringLiteral("777");
    f.carNo = QStringLiteral("34나5678");
    f.orderNo = QStringLiteral("R-OTHER");
    f.status = 1;
    save(f, false, key, 8, 0); // corrected at head office
    EXPECT_EQ(stored("OrderID", key).toInt(), 777);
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

TEST_F(RuleRecordTest, AWriteThatMeetsNoRowIsGoneAndAnAmountThatIsNoNumberWritesNothing) {
    const int key = save(sample(), true);
    shopSql(QStringLiteral("DELETE FROM CarRule WHERE RuleKey = ?"), {key});
    WriteResult r = WriteResult::Done;
    save(sample(), false, key, 0, 0, &r);
    EXPECT_EQ(r, WriteResult::Gone);
    EXPECT_EQ(DeleteRule(key), WriteResult::Gone);
    RuleForm f = sample();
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
    EXPECT_EQ(next(QStringLiteral("2024-05-01")), QStringLiteral("제2024-0011호"));
    // Typed by hand in other forms: they change nothing.
    addNumbered(QStringLiteral("2024-03-02"), QStringLiteral("제2024-특별호"));
    addNumbered(QStringLiteral("2024-03-03"), QStringLiteral("제2024-00099호"));
    addNumbered(QStringLiteral("2024-03-04"), QStringLiteral("2024-0500"));
    EXPECT_EQ(next(QStringLiteral("2024-12-31")), QStringLiteral("제2024-0011호"));
    // Another year, and no date at all.
    EXPECT_EQ(next(QStringLiteral("2023-12-31")), QStringLiteral("제2023-0001호"));
    EXPECT_EQ(next(QString()), QStringLiteral("제-0001호"));
    addNumbered(QStringLiteral(""), QStringLiteral("제-0004호"));
    EXPECT_EQ(next(QStringLiteral("  ")), QStringLiteral("제-0005호"));
    // Past 9,999 the sequence widens, and the wide numbers count as numbers, not as text
    // ("10000" sorts before "9999" as text).
    addNumbered(QStringLiteral("2025-01-01"), QStringLiteral("제2025-9999호"));
    EXPECT_EQ(next(QStringLiteral("2025-06-01")), QStringLiteral("제2025-10000호"));
    addNumbered(QStringLiteral("2025-06-01"), QStringLiteral("제2025-10000호"));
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
    statements.push_back(RuleNumberLock(f.ruleNo));
    statements.push_back(RuleWriteStatement(values, true, 0));
    bool taken = false;
    WriteResult r = WriteResult::Done;
    {
        SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
        r = SaveRule(values, true, 0, false, &taken);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    EXPECT_EQ(r, WriteResult::Failed);
    EXPECT_TRUE(taken);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRule")).toInt(), 1);
    // Agreed to the duplicate, it is stored.
    EXPECT_EQ(SaveRule(values, true, 0, true, &taken), WriteResult::Done);
    EXPECT_FALSE(taken);
    EXPECT_EQ(CountRuleNo(f.ruleNo, 0), 2);
}

} // namespace
