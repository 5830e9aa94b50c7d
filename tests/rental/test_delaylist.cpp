// The unpaid list against the real server: the 18 arguments, the counting and page functions with
// their keyset seek, the page bar, the branch rules, the details and the SMS columns; messages
// captured.
#include "EventWaits.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "TestClock.h"

#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "widgets/screens/ListScreen.h"
#include "core/app/OpenForms.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "rental/lists/DelayListStore.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/frmRenterDelay.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <limits>
#include <QTimeZone>

namespace {

// The fixture hands this to a FixedClock, so whatever asks that clock for the time gets the same
// moment whatever day the tests run. The rentals that owing() makes are dated in November and
// December 2026 around it.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), QTimeZone("Asia/Seoul"));

// Accepts an invalid QVariant as well as a typed Null, so the table below does not pin down which
// of the two DelayListArgs uses for an unset position.
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Needs no database: it checks the argument list alone. Each case names the positions that must
// carry a value, and the loop requires Null everywhere else, so a value leaking into a second
// position fails as surely as a missing one.
TEST(DelayListArgs, OnlyTheChosenFieldAndDatePairCarryValues) {
    struct Case {
        const char* what;
        DelayFilter f;
        QMap<int, QVariant> set; // positions from 1 that carry a value; all others Null
    };
    // Field 1 lands in position 2 with the outer spaces trimmed. Text made only of spaces, as in
    // the next filter, counts as no search at all and leaves its position Null.
    DelayFilter name;
    name.field = 1;
    name.text = QStringLiteral("  홍길동 ");
    DelayFilter blanks;
    blanks.field = 3;
    blanks.text = QStringLiteral("   ");
    // The date kind picks which pair of positions gets the same two days: kind 1 fills 9 and 10,
    // kind 4 fills 15 and 16. With kind 0 the dates are still set in the filter but must not reach
    // the arguments.
    DelayFilter start;
    start.days = 1;
    start.from = QDate(2026, 3, 1);
    start.to = QDate(2026, 3, 9);
    DelayFilter edited = start;
    edited.days = 4;
    DelayFilter none = start;
    none.days = 0;
    DelayFilter tab;
    tab.tab = 4;
    DelayFilter head;
    // 99999 is the combo's head office entry and is passed on unchanged in position 18. For a
    // branch user the user's own code 7 replaces it, so the combo cannot widen what that user
    // sees.
    head.agentItem = 99999;
    DelayFilter branchUser;
    branchUser.agentItem = 99999;
    branchUser.agentCd = 7;
    DelayFilter chosen;
    chosen.agentItem = 12;
    const Case cases[] = {
        {"name", name, {{2, QStringLiteral("홍길동")}}},
        {"blanks", blanks, {}},
        {"start days", start, {{9, QStringLiteral("20260301")}, {10, QStringLiteral("20260309")}}},
        {"edit days", edited, {{15, QStringLiteral("20260301")}, {16, QStringLiteral("20260309")}}},
        {"no date kind", none, {}},
        {"first tab", DelayFilter{}, {}},
        {"insurance tab", tab, {{17, QStringLiteral("4")}}},
        {"head office", head, {{18, 99999}}},
        {"branch user", branchUser, {{18, 7}}},
        {"chosen branch", chosen, {{18, 12}}},
    };
    for (const Case& c : cases) {
        const QVariantList a = DelayListArgs(c.f);
        // Stops here on a wrong size, because the loop below indexes up to kDelayArgs and would
        // run past the end of a shorter list.
        ASSERT_EQ(a.size(), kDelayArgs) << c.what;
        // Positions count from 1, as SQL parameters do, while the list counts from 0; hence the
        // pos - 1.
        for (int pos = 1; pos <= kDelayArgs; ++pos) {
            if (c.set.contains(pos))
                EXPECT_EQ(a[pos - 1], c.set[pos]) << c.what << " " << pos;
            else
                EXPECT_TRUE(isNull(a[pos - 1])) << c.what << " " << pos;
        }
    }
}

// Database fixture for the list tests. owing() writes contracts straight into the tables, count()
// and pageKeys() ask the server functions directly, and gridKeys() reads what the form shows; the
// tests then compare the form with the server's own answer.
class DelayListTest : public CarListTest {
protected:
    std::unique_ptr<FixedClock> clock;
    int car = 0;

    // The base fixture goes first, since the SQL helpers and the car models used here come from
    // it. Payments are cleared so that what a contract owes depends only on the rows a test adds.
    void SetUp() override {
        CarListTest::SetUp();
        clock = std::make_unique<FixedClock>(kNow);
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) "
                               "VALUES ('오르베사렌트카', '1', '1', now())"));
        // Has to follow the INSERT, so that the settings read are those of the row just written.
        ReadSetupData();
        car = addCar(QStringLiteral("12가0001"), sonata);
    }
    void TearDown() override {
        // A details window opened by a test outlives that test's body, so it is deleted here;
        // otherwise existing() would hand it to the next test.
        if (dlgUpdateOrderStep2* c = dlgUpdateOrderStep2::existing())
            delete c;
        // Runs the pending deleteLater() calls now, while the clock and the base fixture are still
        // in place for any destructor that uses them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A test may have installed a lookup that captures its local form by reference. That form
        // is gone by now, so the lookup must not stay behind.
        SetOpenFormLookup({});
        clock.reset();
        CarListTest::TearDown();
    }
    // A returned contract owing `owed` of `total`; day n of December 2026 is its return.
    int owing(int n, qint64 total, qint64 owed, const QString& type = QStringLiteral("0"), int agent = 0,
              const QString& status = QStringLiteral("3")) {
        // The modulo keeps the day between 01 and 28, valid in both months. n = 2 gives the 3rd,
        // and n = 28 wraps to the 1st again, so larger sets have several rentals on the same day.
        const QString day = QStringLiteral("2026-11-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
        const int id = addOrder(car, status, day + QStringLiteral(" 09:00"), day + QStringLiteral(" 18:00"), type);
        // Overwrites what addOrder() stored: OutDt moves to the same day number in December, while
        // the start stays in November, so the two date filters can be told apart. Agent 0 is
        // stored as Null, which the head office filter is expected to find.
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderToTalAmt = ?, OrderNm = ?, HTelNo = '010-2222-3333', "
                               "OrderAgentCd = ?, OutDt = ? WHERE OrderID = ?"),
                {total, QStringLiteral("고객%1").arg(n), agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int)),
                 QStringLiteral("2026-12-%1 10:00").arg(1 + n % 28, 2, 10, QLatin1Char('0')), id});
        // Only the paid part gets a payment row. A total of 100000 with 10000 owed stores 90000;
        // when everything is owed there is no payment row at all, which the server functions must
        // also handle.
        if (total - owed > 0)
            shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', ?)"),
                    {id, total - owed});
        return id;
    }
    // Builds the placeholders for both server functions. The first 17 are text and the rest
    // integers: 18 ends with the branch, and 20 adds the first and last row. The casts give a Null
    // argument a definite type.
    static QString argList(int n) {
        QStringList p;
        for (int i = 0; i < n; ++i)
            p << (i < 17 ? QStringLiteral("CAST(? AS text)") : QStringLiteral("CAST(? AS integer)"));
        return p.join(QStringLiteral(", "));
    }
    static qint64 count(const QVariantList& args) {
        return shopScalar(QStringLiteral("SELECT TCnt FROM sGet_PayDelayAmt_CTE(") + argList(18) + QLatin1Char(')'), args)
            .toLongLong();
    }
    // Fetches rows first to last, both counted from 1 and inclusive, by row number and without a
    // seek. The keys keep the order the server returned, so comparing them with the grid checks
    // order as well as content.
    static QList<int> pageKeys(const QVariantList& args, int first, int last) {
        QList<int> keys;
        QSqlQuery q = shopSql(QStringLiteral("SELECT OrderID FROM sR_PayDelayAmt_CTE(") + argList(20) + QLatin1Char(')'),
                              QVariantList(args) << first << last);
        while (q.next())
            keys << q.value(0).toInt();
        return keys;
    }
    // Showing the form loads its page; countRows() then brings in the count, so page totals and
    // labels can be checked right after this returns.
    static void shown(frmRenterDelay& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // Column 1 holds the OrderID, and sheet rows start at 1. An empty sheet gives an empty list.
    static QList<int> gridKeys(frmRenterDelay& f) {
        f.countRows();
        QList<int> keys;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            keys << GetCellText(f.grid(), 1, row).toInt();
        return keys;
    }
    static QComboBox* box(frmRenterDelay& f, const char* name) {
        return f.findChild<QComboBox*>(QLatin1String(name));
    }
    // Button 0 goes to the previous page and button 1 to the next.
    static QPushButton* move(frmRenterDelay& f, int i) {
        return f.findChild<QPushButton*>(QStringLiteral("cmdMovePage_%1").arg(i));
    }
};

// Twelve unpaid contracts are laid out so that each filter has a count that can be worked out by
// hand. Three more contracts must stay out of every result.
TEST_F(DelayListTest, CountsAndPagesAgreeForEveryFilter) {
    const int gimpoCar = addCar(QStringLiteral("34나0002"), k5, QStringLiteral("1"), gimpo);
    QList<int> all;
    // The amount owed rises from 10000 to 90000 for i = 0 to 8 and is capped at the full 100000
    // for the last three. Types 0 to 3 get three contracts each, and i = 0, 3, 6 and 9 belong to
    // gimpo, leaving eight without a branch.
    for (int i = 0; i < 12; ++i)
        all << owing(i, 100000, 10000 * (i + 1) > 100000 ? 100000 : 10000 * (i + 1),
                     QString::number(i % 4 == 1 ? 1 : i % 4), i % 3 == 0 ? gimpo : 0);
    // Settled, claimed away, reserved: none is unpaid.
    owing(20, 50000, 0);
    // Starts with 30000 paid and 20000 owed; the extra payment of type '13' brings it to 50000, so
    // nothing remains unpaid.
    const int lost = owing(21, 50000, 20000);
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '13', 20000)"), {lost});
    // Owes its whole total, but status '0' keeps it off the list.
    owing(22, 50000, 50000, QStringLiteral("0"), 0, QStringLiteral("0"));
    // Gives one contract a car, remark and customer number that no other has, so the searches on
    // those fields must find exactly one row. The next statement puts apostrophes in another
    // contract to test quoting.
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = ?, Remark = '100% 할인', CustCd = 4321 WHERE OrderID = ?"),
            {gimpoCar, all[4]});
    shopSql(QStringLiteral("UPDATE RentOrder SET InSuCorp = '한국''s 보험', OrderNm = '홍''길동' WHERE OrderID = ?"),
            {all[5]});

    struct Case {
        const char* what;
        DelayFilter f;
        int expected;
    };
    // Starts every case from a default filter, so a case differs from the full list only in what
    // its setter changes. The percent cases expect 1, the contract with the sign in its remark;
    // taken as a wildcard it would match all 12. Return days 1 to 3 December match i = 0 to 2, and
    // start days from 5 November match i = 4 to 11.
    auto with = [](auto set) {
        DelayFilter f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"all", DelayFilter{}, 12},
        {"head office", with([&](DelayFilter& f) { f.agentItem = 99999; }), 8},
        {"branch user", with([&](DelayFilter& f) { f.agentCd = gimpo; }), 4},
        {"general tab", with([](DelayFilter& f) { f.tab = 1; }), 3},
        {"insurance tab", with([](DelayFilter& f) { f.tab = 4; }), 3},
        {"phone with dashes", with([](DelayFilter& f) { f.field = 2; f.text = QStringLiteral("2222-33"); }), 12},
        {"car number", with([](DelayFilter& f) { f.field = 4; f.text = QStringLiteral("34나"); }), 1},
        {"percent literally", with([](DelayFilter& f) { f.field = 7; f.text = QStringLiteral("%"); }), 1},
        {"everything by %", with([](DelayFilter& f) { f.field = 0; f.text = QStringLiteral("%"); }), 1},
        {"customer number", with([](DelayFilter& f) { f.field = 6; f.text = QStringLiteral("4321"); }), 1},
        {"customer number text", with([](DelayFilter& f) { f.field = 6; f.text = QStringLiteral("abc'"); }), 0},
        {"quoted name", with([](DelayFilter& f) { f.field = 1; f.text = QStringLiteral("홍'길"); }), 1},
        {"returned days", with([](DelayFilter& f) { f.days = 2; f.from = QDate(2026, 12, 1); f.to = QDate(2026, 12, 3); }), 3},
        {"start days", with([](DelayFilter& f) { f.days = 1; f.from = QDate(2026, 11, 5); f.to = QDate(2026, 11, 30); }), 8},
    };
    // The count and the page come from separate server functions, so both are held to the same
    // number. Rows 1 to 1000 take in the whole result at once.
    for (const Case& c : cases) {
        const QVariantList args = DelayListArgs(c.f);
        EXPECT_EQ(count(args), c.expected) << c.what;
        EXPECT_EQ(pageKeys(args, 1, 1000).size(), c.expected) << c.what;
    }
    // Only the contracts that still owe; the sum owed.
    const QList<int> keys = pageKeys(DelayListArgs({}), 1, 1000);
    for (int id : all.mid(0, 9))
        EXPECT_TRUE(keys.contains(id)) << id;
    EXPECT_FALSE(keys.contains(lost));
    // 10000 to 90000 add up to 450000, and the three capped contracts add 300000. The settled,
    // claimed and reserved ones must add nothing.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT DelayTAmt FROM sGet_PayDelayAmt_CTE(") + argList(18) + QLatin1Char(')'),
                         DelayListArgs({}))
                  .toLongLong(),
              750000);
}

TEST_F(DelayListTest, NothingOwedGivesOneEmptyPage) {
    owing(1, 50000, 0);
    frmRenterDelay f;
    shown(f);
    // An empty result still counts as one page, which is both first and last, so both move buttons
    // are off.
    EXPECT_EQ(f.pageCount(), 1);
    EXPECT_EQ(f.pageRequest().first, 1);
    EXPECT_EQ(f.pageRequest().last, 30); // the page's range: it is read before the count
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
    EXPECT_FALSE(move(f, 0)->isEnabled());
    EXPECT_FALSE(move(f, 1)->isEnabled());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("SBar"))->text(), QStringLiteral(" ▷ 검색된 자료는 : 0건"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(), QStringLiteral("미납건수 : 0건"));
    // Details and SMS on an empty grid do nothing.
    f.BtnFunc_Click(0);
    // With no rows the details button stays silent. This differs from a row whose key cell is
    // empty, which does bring up a message.
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
}

// Walks 65 rows in pages of 30, 30 and 5, comparing each page the form reached by seeking with the
// same rows fetched by number. A seek that skipped or repeated a row at a page edge would show up
// here.
TEST_F(DelayListTest, PagesByNumberAndBySeekAgree) {
    for (int i = 0; i < 65; ++i)
        owing(i, 10000, 1000 + i);
    frmRenterDelay f;
    shown(f);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(), QStringLiteral("미납건수 : 65건"));
    EXPECT_EQ(f.pageCount(), 3);
    const QVariantList args = DelayListArgs(f.filter());
    EXPECT_EQ(gridKeys(f), pageKeys(args, 1, 30));
    // Next twice (sought from the edge rows), then back.
    f.cmdMovePage_Click(1);
    f.countRows();
    // Direction 1 seeks forward from the last row shown, -1 backward from the first. Without this
    // check, a form that quietly went back to row numbers would still pass the key comparison.
    EXPECT_EQ(f.pageRequest().seekDir, 1);
    EXPECT_EQ(gridKeys(f), pageKeys(args, 31, 60));
    f.cmdMovePage_Click(1);
    f.countRows();
    EXPECT_EQ(gridKeys(f), pageKeys(args, 61, 90));
    EXPECT_EQ(gridKeys(f).size(), 5);
    EXPECT_FALSE(move(f, 1)->isEnabled());
    f.cmdMovePage_Click(0);
    f.countRows();
    EXPECT_EQ(f.pageRequest().seekDir, -1);
    EXPECT_EQ(gridKeys(f), pageKeys(args, 31, 60));
    // A refresh stays on the page shown while it exists.
    f.cbPage_Click(2);
    f.countRows();
    EXPECT_EQ(f.pageRequest().first, 61);
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(f.shownPage(), 2);
    // Takes ten contracts off the list, leaving 55 rows and two pages. Page 2 no longer exists, so
    // the refresh must fall back to the first page instead of showing an empty one.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '0' WHERE OrderID IN "
                           "(SELECT OrderID FROM RentOrder ORDER BY OrderID LIMIT 10)"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(f.shownPage(), 0);
    EXPECT_FALSE(move(f, 0)->isEnabled());
    // "70건" pages by 70; "전체" puts every row on one page.
    auto* size = box(f, "cbViewCount");
    EXPECT_EQ(size->itemText(2), QStringLiteral("70건"));
    size->setCurrentIndex(2);
    f.cbViewCount_Click(2);
    f.countRows();
    EXPECT_EQ(f.pageRequest().last, 70); // one page: its range, the 55 rows shown
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->clear();
    // Back to 30 rows per page, where 55 rows need two pages.
    size->setCurrentIndex(0);
    f.cbViewCount_Click(0);
    f.countRows();
    EXPECT_EQ(f.pageCount(), 2);
    size->setCurrentIndex(6);
    f.cbViewCount_Click(6);
    f.countRows();
    EXPECT_EQ(f.pageRequest().first, 1);
    EXPECT_EQ(f.pageRequest().last, std::numeric_limits<int>::max()); // every row there is
    EXPECT_EQ(gridKeys(f).size(), 55);
    EXPECT_EQ(msgs.count(), 0);
}

// Once the anchors have arrived, a far page seeks from the last row of the page before it: the
// pages row numbers give, across return days that many rentals share.
TEST_F(DelayListTest, FarPagesSeekFromTheAnchors) {
    // 200 rows make six full pages and one of 20. Over 28 days, seven or eight rentals share each
    // return day, so page edges fall inside a day and the day alone cannot mark where a page
    // starts.
    for (int i = 0; i < 200; ++i)
        owing(i, 10000, 1000 + i);
    frmRenterDelay f;
    shown(f);
    ASSERT_EQ(f.pageCount(), 7);
    // One anchor for each page after the first: 7 - 1 = 6.
    EXPECT_EQ(f.pageAnchors(), 6);
    const QVariantList args = DelayListArgs(f.filter());
    // No two pages in this order are neighbours, so the edge rows of the page on screen cannot
    // serve for the seek and the anchors have to. Page 0 needs no seek, hence direction 0.
    for (int p : {6, 3, 0, 2, 5, 1, 4}) {
        f.cbPage_Click(p);
        f.countRows();
        EXPECT_EQ(f.pageRequest().seekDir, p == 0 ? 0 : 1) << p;
        EXPECT_EQ(gridKeys(f), pageKeys(args, p * 30 + 1, (p + 1) * 30)) << p;
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Has more rows than the page size, so the page is really cut at 70 and five rows go to a second
// one.
TEST_F(DelayListTest, SeventyRowsPerPage) {
    for (int i = 0; i < 75; ++i)
        owing(i, 10000, 500);
    frmRenterDelay f;
    shown(f);
    auto* size = box(f, "cbViewCount");
    size->setCurrentIndex(2);
    f.cbViewCount_Click(2);
    f.countRows();
    EXPECT_EQ(f.pageCount(), 2);
    EXPECT_EQ(f.pageRequest().last, 70);
    EXPECT_EQ(gridKeys(f).size(), 70);
}

TEST_F(DelayListTest, BranchComboHeadOfficeAndBranchUsers) {
    const int head = owing(1, 10000, 5000);
    const int branch = owing(2, 10000, 5000, QStringLiteral("0"), gimpo);
    frmRenterDelay f;
    shown(f);
    auto* agent = box(f, "CBAgent");
    EXPECT_EQ(agent->itemText(0), QStringLiteral("        -- 영 업 소 -- "));
    EXPECT_EQ(agent->itemText(agent->count() - 1), QStringLiteral("   ※ 본사 ※"));
    agent->setCurrentIndex(agent->count() - 1);
    // Index 17 is position 18, the branch. filter() follows the combo at once, but the grid
    // changes only after the search below.
    EXPECT_EQ(DelayListArgs(f.filter())[17], QVariant(99999));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(gridKeys(f), QList<int>{head});
    // Set before the second form is built, so that form opens as a branch user's. It must show
    // only that branch's contract although nothing is picked in its combo.
    gAgentCd = gimpo;
    frmRenterDelay b;
    shown(b);
    EXPECT_EQ(gridKeys(b), QList<int>{branch});
    EXPECT_EQ(DelayListArgs(b.filter())[17], QVariant(gimpo));
}

TEST_F(DelayListTest, DetailsAndTextMessages) {
    owing(1, 10000, 5000);
    const int second = owing(2, 20000, 5000);
    frmRenterDelay f;
    SetOpenFormLookup([&f](const QString& form) { return form == u"frmRenterDelay" ? static_cast<QWidget*>(&f) : nullptr; });
    shown(f);
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 2);
    SmsGridColumns cols;
    // Captures the column numbers instead of sending anything. The handler refers to the local
    // cols, so the previous one is put back right after the click.
    const SmsHandOff before = SetSmsHandOff([&](const SmsRows&, const SmsGridColumns& c) { cols = c; });
    f.BtnFunc_Click(6);
    SetSmsHandOff(before);
    EXPECT_EQ(cols.key, 1);
    EXPECT_EQ(cols.name, 5);
    EXPECT_EQ(cols.phone, 7);
    // The last row opens its contract like any other.
    f.grid()->setActiveCell(5, 2);
    f.BtnFunc_Click(0);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    // Stops here if no window opened, since the checks below dereference it.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("대여 상세보기"));
    EXPECT_EQ(w->pFrm, QStringLiteral("RENTDELAY"));
    EXPECT_EQ(w->model()->tag(OrderKey::orderKey), QString::number(second));
    EXPECT_TRUE(RefreshOrderOpener(w->pFrm));
    // An empty key cell asks for a contract.
    f.grid()->sheet()->setText(1, 1, QString());
    f.grid()->setActiveCell(5, 1);
    f.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대여내역을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
    // The columns and the second search field.
    EXPECT_EQ(f.grid()->sheet()->maxCols(), 27);
    for (int col = 1; col <= 4; ++col)
        EXPECT_TRUE(f.grid()->sheet()->colHidden(col)) << col;
    EXPECT_EQ(f.grid()->sheet()->headerText(1, 5), QStringLiteral("운전자명"));
    EXPECT_EQ(box(f, "CbSerch")->itemText(1), QStringLiteral("예약자명"));
}

} // namespace
