// "현금출납관리 - 집계현황": the lines of the three report kinds from plain entries, the statements'
// conditions on a real server, and the window's panels and Excel title.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/cashbook/CashReport.h"
#include "money/cashbook/ui/frmCashPaymentReport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Builds an entry as the reader would deliver it, without a database. std::nullopt is an empty
// amount, which the report shows as an empty cell, unlike a 0.
CashEntry entry(int code, const QString& group, const char* day, Won in, Won out, Won vat = std::nullopt) {
    CashEntry e;
    e.code = code;
    e.group = group;
    e.day = QString::fromLatin1(day);
    e.income = in;
    e.expense = out;
    e.vat = vat;
    e.branch = QStringLiteral("본사");
    return e;
}

// Four entries in three groups give 4 + 3 = 7 lines: entries at 0, 1, 3 and 5, subtotals at 2, 4
// and 6. The cells count from 0, so cells[3] is the grid's column 4.
TEST(CashReportLines, GroupsCloseWithTheirSubtotalAndBalance) {
    const QList<CashEntry> entries = {
        entry(201, QStringLiteral("대여요금"), "2024-03-01", 100000, std::nullopt, 9091),
        entry(201, QStringLiteral("대여요금"), "2024-03-02", 50000, std::nullopt),
        entry(300, QStringLiteral("주유비"), "2024-03-03", std::nullopt, 70000, 6364),
        entry(301, QStringLiteral("세차"), "2024-03-04", 20000, 20000),
    };
    CashTotals t;
    const QList<CashReportLine> lines = GroupLines(entries, &t);
    ASSERT_EQ(lines.size(), 7);
    // The group's name on its first row only.
    EXPECT_EQ(lines[0].cells[1].toString(), QStringLiteral("대여요금"));
    EXPECT_EQ(lines[1].cells[1].toString(), QString());
    // The last entry of a group carries the mark, on the line just before the subtotal.
    EXPECT_TRUE(lines[1].groupEnd);
    EXPECT_EQ(lines[0].cells[3].toString(), QStringLiteral("2024-03-01"));
    // Subtotal: "소계", the count in column 4, the sums, the balance.
    const CashReportLine& sub = lines[2];
    EXPECT_EQ(sub.kind, CashReportLine::Subtotal);
    EXPECT_EQ(sub.cells[2].toString(), QStringLiteral("소계"));
    EXPECT_EQ(sub.cells[3].toLongLong(), 2);
    EXPECT_EQ(sub.cells[4].toLongLong(), 150000);
    EXPECT_EQ(sub.cells[5].toLongLong(), 0);
    // The second entry has no VAT, so the sum is 9,091 and the empty value adds nothing.
    EXPECT_EQ(sub.cells[6].toLongLong(), 9091);
    EXPECT_EQ(sub.cells[7].toString(), QStringLiteral("-> 잔액  :  150,000"));
    // An expense alone gives a negative balance, 0 - 70,000. In the last group 20,000 - 20,000 is
    // 0, and a zero shows no digits after the colon.
    EXPECT_EQ(lines[4].cells[7].toString(), QStringLiteral("-> 잔액  :  -70,000"));
    EXPECT_EQ(lines[6].cells[7].toString(), QStringLiteral("-> 잔액  :  "));
    // An empty amount shows empty; the totals count entries, not subtotals.
    EXPECT_EQ(lines[2 + 1].cells[4].toString(), QString());
    // 100,000 + 50,000 + 20,000 income, 70,000 + 20,000 expense, 9,091 + 6,364 VAT. Counting the
    // subtotals as well would double each sum.
    EXPECT_EQ(t.income, 170000);
    EXPECT_EQ(t.expense, 90000);
    EXPECT_EQ(t.vat, 15455);

    // No entries give no lines at all, not even a subtotal or total row.
    CashTotals none;
    EXPECT_TRUE(GroupLines({}, &none).isEmpty());
    EXPECT_TRUE(ItemLines({}, &none).isEmpty());
}

TEST(CashReportLines, ItemRowsEndWithTheirTotalRow) {
    // The same item at two branches stays two rows, as the reader groups by item and branch.
    CashItemRow a{QStringLiteral("대여요금"), 3, 300000, std::nullopt, 27273, QStringLiteral("본사")};
    CashItemRow b{QStringLiteral("대여요금"), 1, 50000, std::nullopt, std::nullopt, QStringLiteral("김포공항점")};
    CashItemRow c{QStringLiteral("주유비"), 2, std::nullopt, 120000, 10909, QStringLiteral("본사")};
    CashTotals t;
    // Three rows and the total. The cells are the item, the count, income, expense and VAT, then
    // the branch.
    const QList<CashReportLine> lines = ItemLines({a, b, c}, &t);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].cells[4].toString(), QString()); // all VAT empty: empty
    const CashReportLine& total = lines[3];
    EXPECT_EQ(total.kind, CashReportLine::Total);
    EXPECT_EQ(total.cells[0].toString(), QStringLiteral("                 --    전체내역합계    --  "));
    // The total counts entries, not rows: 3 + 1 + 2 = 6. Income is 300,000 + 50,000, and VAT
    // 27,273 + 10,909 = 38,182 with the empty one skipped.
    EXPECT_EQ(total.cells[1].toLongLong(), 6);
    EXPECT_EQ(total.cells[2].toLongLong(), 350000);
    EXPECT_EQ(total.cells[3].toLongLong(), 120000);
    EXPECT_EQ(total.cells[4].toLongLong(), 38182);
    // The totals handed back agree with the total row: 350,000 - 120,000.
    EXPECT_EQ(t.income - t.expense, 230000);
}

// Fixture for the statements and the window. Entries are written by plain SQL, so the readers are
// checked against rows that no other cash-book code has touched.
class CashReportTest : public DbTest {
protected:
    MessageCapture msgs;
    // Codes given by the server in SetUp; they differ from run to run and must not be written as
    // numbers in a test.
    int gimpo = 0, card = 0;
    void SetUp() override {
        DbTest::SetUp();
        // Entries go before the items and groups they refer to. The codes below the limits stay,
        // and the tests rely on items 201 and 210 among them.
        shopSql(QStringLiteral("DELETE FROM CashPayment"));
        shopSql(QStringLiteral("DELETE FROM CashCodeSub WHERE CashSubCd >= 1000"));
        shopSql(QStringLiteral("DELETE FROM CashCodeMst WHERE CashMstCd >= 2"));
        gimpo = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('김포공항점', '0', now()) "
                                          "RETURNING AgentCd"))
                    .toInt();
        card = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('03', '신용카드') "
                                         "RETURNING BasicCd"))
                   .toInt();
        // These are globals of the process, so what an earlier test left in them would otherwise
        // reach this one. Branch 0 is the head office.
        gAgentCd = 0;
        gAdminCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        gAgentCd = 0;
        // The entries go before the branch that some of them name, and both before the base class
        // ends its part.
        shopSql(QStringLiteral("DELETE FROM CashPayment"));
        shopSql(QStringLiteral("DELETE FROM Agent WHERE AgentCd = ?"), {gimpo});
        DbTest::TearDown();
    }
    // An empty income makes the entry an expense (type "1"), otherwise it is an income ("0").
    // Agent 0 is stored as Null, the head office. The time in "at" is kept, which the test of the
    // last day needs.
    void add(const char* at, int item, QVariant method, QVariant in, QVariant out, const QString& target,
             int agent = 0) {
        shopSql(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashPayType, CashIAmt, CashOAmt, "
                               "CashTargetNm, AgentCd) VALUES (CAST(? AS timestamp), ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(at), in.isNull() ? QStringLiteral("1") : QStringLiteral("0"), item, method, in, out,
                 target, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))});
    }
    // The whole of March for one report kind: 0 is the summary by item, 1 groups by item, 2 by
    // payment method. A test changes the copy it gets.
    static CashReportFilter march(int kind) {
        CashReportFilter f;
        f.kind = kind;
        f.from = QDate(2024, 3, 1);
        f.to = QDate(2024, 3, 31);
        return f;
    }
    // The reader works on a connection its caller has opened. EXPECT is used because ASSERT
    // returns without a value and does not compile in a function that returns one.
    QList<CashItemRow> items(const CashReportFilter& f) {
        QList<CashItemRow> rows;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadCashItemRows(f, &rows));
        CloseDB();
        return rows;
    }
    // The same for the single entries that kinds 1 and 2 list.
    QList<CashEntry> entries(const CashReportFilter& f) {
        QList<CashEntry> rows;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadCashEntries(f, &rows));
        CloseDB();
        return rows;
    }
};

TEST_F(CashReportTest, ConditionsOfTheThreeKinds) {
    // A Null of integer type, used both for a missing payment method and for the amount on the
    // side that does not apply.
    const QVariant none(QMetaType(QMetaType::Int));
    add("2024-03-01 09:00", 201, card, 100000, none, QStringLiteral("홍길동"));
    add("2024-03-31 23:30", 201, none, 50000, none, QStringLiteral("김포 손님"), gimpo); // last day, late
    add("2024-04-01 00:00", 201, card, 70000, none, QStringLiteral("다음달"));
    add("2024-03-15 10:00", 210, card, none, 30000, QStringLiteral("주유소 50%"));
    // Kind 0: one row per item and branch; the entry on the last day counts whatever its time.
    const QList<CashItemRow> rows = items(march(0));
    // Item 201 at the head office, 201 at the Gimpo branch and item 210: three rows from two
    // items. The entry of 1 April, at midnight, is out.
    ASSERT_EQ(rows.size(), 3);
    qint64 count = 0;
    for (const CashItemRow& r : rows)
        count += r.count;
    EXPECT_EQ(count, 3 + 0 + 0 + 0); // three entries of March
    EXPECT_EQ(rows[0].item, QStringLiteral("대여요금"));
    // Kind 2 leaves out entries without a method; kind 1 groups by item in code order, by date.
    const QList<CashEntry> byMethod = entries(march(2));
    // Of the three March entries the one at Gimpo has no method, which leaves two.
    ASSERT_EQ(byMethod.size(), 2);
    EXPECT_EQ(byMethod[0].group, QStringLiteral("신용카드"));
    const QList<CashEntry> byItem = entries(march(1));
    ASSERT_EQ(byItem.size(), 3);
    EXPECT_EQ(byItem[0].code, 201);
    // The code sorts before the date: 31 March of item 201 stands ahead of 15 March of item 210.
    EXPECT_EQ(byItem[1].day, QStringLiteral("2024-03-31"));
    EXPECT_EQ(byItem[2].code, 210);
    // An end before the start gives nothing; a branch user sees the own branch only.
    CashReportFilter reversed = march(1);
    // The end is now a month before the start. The read must still succeed, with no rows, as
    // entries() expects it to.
    reversed.to = QDate(2024, 2, 1);
    EXPECT_TRUE(entries(reversed).isEmpty());
    CashReportFilter own = march(0);
    own.userAgent = gimpo;
    // Only the entry of 50,000 belongs to Gimpo; the two rows of the head office drop out.
    ASSERT_EQ(items(own).size(), 1);
    EXPECT_EQ(items(own)[0].branch, QStringLiteral("김포공항점"));
    // The text in the counterparty keeps its LIKE meaning; without a period every date counts.
    CashReportFilter text = march(1);
    // The blanks around the text are cut off: the stored name ends with "50%", so a blank after it
    // would find nothing.
    text.text = QStringLiteral(" 50% ");
    EXPECT_EQ(entries(text).size(), 1);
    // The underscore stands for one character, so this finds the name with "손님" in it, and finds
    // it in the middle of the text.
    text.text = QStringLiteral("손_");
    EXPECT_EQ(entries(text).size(), 1);
    CashReportFilter always = march(1);
    always.period = false;
    // The entry of 1 April joins the three of March.
    EXPECT_EQ(entries(always).size(), 4);
}

TEST_F(CashReportTest, TheWindowFillsItsPanelsAndKeepsTheTabsBlanksInTheTitle) {
    const QVariant none(QMetaType(QMetaType::Int));
    add("2024-03-01 09:00", 201, card, 100000, none, QStringLiteral("홍길동"));
    add("2024-03-02 09:00", 210, card, none, 130000, QStringLiteral("정비소"));
    frmCashPaymentReport w;
    // Set before the window is shown, because the first activation searches by itself with the
    // dates it finds.
    w.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 1));
    w.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 31));
    w.resize(1100, 600);
    ASSERT_TRUE(ShowActivated(w));
    // The first activation shows the overall summary: two items and the total row, under the six
    // columns' captions.
    EXPECT_EQ(w.grid()->sheet()->maxRows(), 3);
    EXPECT_EQ(w.grid()->sheet()->maxCols(), 6);
    EXPECT_EQ(w.grid()->sheet()->headerText(1, 1), QStringLiteral("계정과목"));
    EXPECT_EQ(w.grid()->sheet()->headerText(1, 6), QStringLiteral("영업소"));
    // Row 3 is the total row and column 3 the income.
    EXPECT_EQ(GetCellText(w.grid(), 3, 3), QStringLiteral("100,000"));
    auto panel = [&](int i) { return w.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i)); };
    EXPECT_EQ(panel(0)->text(), QStringLiteral("검색 기간 : 2024-03-01 ~ 2024-03-31"));
    // 100,000 income less 130,000 expense.
    EXPECT_EQ(panel(1)->text(), QStringLiteral("남은 금액 : -30,000 원"));
    EXPECT_EQ(panel(2)->text(), QStringLiteral("수입 합계 : 100,000 원"));
    // isVisible() is true only inside a window that is shown, so the panels can be checked only
    // after the activation above.
    EXPECT_FALSE(panel(5)->isVisible());
    EXPECT_TRUE(panel(4)->isVisible());
    // A tab change searches again with the same filters: two groups, each with its subtotal.
    w.findChild<QTabWidget*>()->setCurrentIndex(1);
    // Two entries of different items, each followed by a subtotal, which makes row 2 the first
    // subtotal.
    EXPECT_EQ(w.grid()->sheet()->maxRows(), 4);
    EXPECT_EQ(GetCellText(w.grid(), 3, 2), QStringLiteral("소계"));
    // The tab's caption goes into the title with the blanks that pad it.
    EXPECT_EQ(w.exportTitle(), QStringLiteral("현금출납관리-     계정과목     "));
    // Nothing in the period: the grid stays empty and the panels keep what they showed.
    w.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2025, 1, 1));
    w.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2025, 1, 31));
    w.BtnSerch_Click();
    EXPECT_EQ(w.grid()->sheet()->maxRows(), 0);
    // A search without a result returns before the panels are written, so they still show the sums
    // of the last one that had rows.
    EXPECT_EQ(panel(2)->text(), QStringLiteral("수입 합계 : 100,000 원"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
