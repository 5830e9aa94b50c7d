// The contract list against the real server: the 35 search arguments, the counters, the tabs and
// the keyset windows of the search function, the row marks, the screen's filters and commands; the
// office clock fixed, ZodUdir.ini in a settings folder of its own, messages captured.
#include "EventWaits.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "TestClock.h"

#include "widgets/grid/ExcelExport.h"
#include "core/files/Desktop.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/lists/ListPager.h"
#include "core/app/OpenForms.h"
#include "core/lists/SearchText.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/TabColors.h"
#include "printing/XlsxParts.h"
#include "rental/lists/ui/ColumnView.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/lists/RentListMarks.h"
#include "rental/lists/RentListStore.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/dlgUpdateView.h"
#include "rental/lists/ui/frmRenter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <barrier>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Thursday 2026-12-17, 10:00 in Seoul.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), QTimeZone("Asia/Seoul"));

// Returns the list without the positions in filled, which count from 1 within the list passed in.
// For a.mid(14, 10) and {5, 6} it drops a[18] and a[19], so the caller can check that the other
// eight are null.
QVariantList nulls(const QVariantList& a, std::initializer_list<int> filled) {
    QVariantList out;
    for (int i = 0; i < a.size(); ++i) {
        bool skip = false;
        for (int f : filled)
            skip = skip || f == i + 1;
        if (!skip)
            out << a[i];
    }
    return out;
}

// True for an empty list as well.
bool allNull(const QVariantList& v) {
    for (const QVariant& x : v)
        if (!x.isNull())
            return false;
    return true;
}

// Pins where each filter lands among the 35 arguments: the search text in 0 to 13 at the index of
// its field, the date ranges in pairs from 14 on, the branch in 32 and the date style in 34. Each
// case checks that its own argument is filled and that its neighbours stay null, since a value one
// place off would filter by another column.
TEST(RentListArgs, OneTableOfCases) {
    struct Case {
        const char* what;
        RentListFilter f;
        std::function<void(const QVariantList&)> check;
    };
    // A branch user's own branch 3 wins over the 7 chosen in the combo. For the head office, whose
    // agentCd stays unset, the chosen branch counts.
    RentListFilter branchUser;
    branchUser.agentCd = 3;
    branchUser.agentItem = 7;
    RentListFilter head;
    RentListFilter headChosen;
    headChosen.agentItem = 5;
    RentListFilter carNo;
    carNo.field = 2;
    carNo.text = QStringLiteral(" 12가 ");
    RentListFilter out;
    // Date kind 2 fills the pair at 14 + 2 * 2, that is 18 and 19, with the days written as eight
    // digits.
    out.days = 2;
    out.from = QDate(2024, 5, 1);
    out.to = QDate(2024, 5, 31);
    // Keeps both dates and changes only the kind to 999, which shows that the kind alone switches
    // the date filter off.
    RentListFilter none = out;
    none.days = 999;
    RentListFilter blank;
    blank.text = QStringLiteral("   ");
    const Case cases[] = {
        {"branch user", branchUser, [](const QVariantList& a) { EXPECT_EQ(a[32], QVariant(3)); }},
        {"head office", head, [](const QVariantList& a) { EXPECT_TRUE(a[32].isNull()); }},
        {"head office chose a branch", headChosen, [](const QVariantList& a) { EXPECT_EQ(a[32], QVariant(5)); }},
        {"car number", carNo,
         [](const QVariantList& a) {
             EXPECT_EQ(a[2], QVariant(QStringLiteral("12가")));
             EXPECT_TRUE(allNull(nulls(a.mid(0, 14), {3})));
         }},
        {"dispatch days", out,
         [](const QVariantList& a) {
             EXPECT_EQ(a[18], QVariant(QStringLiteral("20240501")));
             EXPECT_EQ(a[19], QVariant(QStringLiteral("20240531")));
             EXPECT_TRUE(allNull(nulls(a.mid(14, 10), {5, 6})));
         }},
        {"no date kind", none, [](const QVariantList& a) { EXPECT_TRUE(allNull(a.mid(14, 10))); }},
        {"blank text", blank, [](const QVariantList& a) { EXPECT_TRUE(allNull(a.mid(0, 14))); }},
    };
    for (const Case& c : cases) {
        const QVariantList a = RentListArgs(c.f);
        ASSERT_EQ(a.size(), 35) << c.what;
        // The date pair at 22 and 23 is null and argument 33 is 1 for each case, whatever the
        // filter holds.
        EXPECT_TRUE(a[22].isNull() && a[23].isNull()) << c.what;
        EXPECT_EQ(a[33], QVariant(1)) << c.what;
        c.check(a);
    }
    // Branch 0 becomes null, which the counters read as every branch.
    EXPECT_EQ(RentCounterAgent(3), QVariant(3));
    EXPECT_TRUE(RentCounterAgent(0).isNull());
    RentListFilter styled;
    // The blanks are trimmed and the style travels as a number.
    styled.dateStyle = QStringLiteral(" 2 ");
    EXPECT_EQ(RentListArgs(styled)[34], QVariant(2));
    EXPECT_TRUE(RentListArgs(head)[34].isNull()); // an empty option travels as null
}

TEST(RentListMarks, CountersDueDaysAndWords) {
    // The index picks the caption and its unit: 9 is a sum in 원, the other two shown here are
    // counts in 건.
    EXPECT_EQ(RentCounterCaption(0, 1234), QStringLiteral("전체현황 : 1,234 건"));
    EXPECT_EQ(RentCounterCaption(9, 1500000), QStringLiteral("미수금액 : 1,500,000 원"));
    EXPECT_EQ(RentCounterCaption(4, 0), QStringLiteral("운 행 중 : 0 건"));
    const QDate day(2024, 5, 3);
    // A row is due when its state is "2" and its end, read in the format of the date style, falls
    // on the given day. "24-05-03 10:00" is due under style "2". State "4", the next day, an empty
    // or unreadable end and style "3" all give false.
    struct Case {
        const char* status;
        const char* end;
        const char* style;
        bool due;
    } cases[] = {
        {"2", "2024-05-03 10:00", "1", true},          {"2", "24년 05월 03일 10시 00분", "0", true},
        {"2", "24-05-03 10:00", "2", true},            {"2", "2024-05-04 10:00", "1", false},
        {"4", "2024-05-03 10:00", "1", false},         {"2", "2024-05-03 10:00", "3", false},
        {"2", "", "1", false},                         {"2", "bad", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDueToday(QString::fromLatin1(c.status), QString::fromUtf8(c.end), QString::fromLatin1(c.style), day),
                  c.due)
            << c.status << " " << c.end << " " << c.style;
    EXPECT_EQ(StampWidth(QStringLiteral("0")), 18);
    EXPECT_EQ(StampWidth(QStringLiteral("1")), 13);
    EXPECT_EQ(StampWidth(QStringLiteral("2")), 11);
    // Style "3" shares the width of style "0".
    EXPECT_EQ(StampWidth(QStringLiteral("3")), 18);
    const QStringList words{QStringLiteral("일반"), QStringLiteral("사고"), QStringLiteral("중기"), QStringLiteral("장기"),
                            QStringLiteral("임시")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RentTypeWord(QString::number(i)), words[i]);
        EXPECT_FALSE(RentTypePicture(QString::number(i)).isNull());
    }
    // A code outside 0 to 4, or none, gives a null picture, so a cell is left without one.
    EXPECT_TRUE(RentTypePicture(QStringLiteral("9")).isNull());
    EXPECT_TRUE(RentTypePicture(QString()).isNull());
}

class RentListTest : public CarListTest {
protected:
    QTemporaryDir home;
    std::unique_ptr<FixedClock> clock;
    InstallSettings installBefore;

    // Prepares what the list reads apart from the contracts: a settings folder of its own, the
    // fixed clock, no payments, and a single Setup row. StpType5 in that row is the date style of
    // the stamps and due marks. ReadSetupData has to follow the insert, because the program works
    // from the values it loaded. Branch and office codes are set to 0, so windows open as the head
    // office.
    void SetUp() override {
        CarListTest::SetUp();
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        clock = std::make_unique<FixedClock>(kNow);
        // Kept whole, because tests switch single options of this global and TearDown puts it
        // back.
        installBefore = gInstall;
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) "
                               "VALUES ('오르베사렌트카', '1', '1', now())"));
        ReadSetupData();
        gAdminCd = 0;
        gAgentCd = 0;
    }
    void TearDown() override {
        // The contract and column windows are reached through existing() and outlive the test that
        // opened them, so they are deleted here.
        if (dlgUpdateView* v = dlgUpdateView::existing())
            delete v;
        if (dlgUpdateOrderStep2* c = dlgUpdateOrderStep2::existing())
            delete c;
        // No event loop runs between tests, so objects waiting on deleteLater are destroyed by
        // hand while the fixture they may use still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The lookup and the two print hooks are static and may capture locals of a finished test,
        // so they are emptied.
        SetOpenFormLookup({});
        frmRenter::setContractPrint({});
        frmRenter::setDemandLetterPrint({});
        gInstall = installBefore;
        gAgentCd = 0;
        clock.reset();
        qunsetenv("ORVESSA_HOME");
        CarListTest::TearDown();
    }
    // A contract: state, planned start and end "YYYY-MM-DD HH:MM", name, total, rent type, branch.
    int contract(int car, const QString& status, const QString& start, const QString& end,
                 const QString& name = QStringLiteral("홍길동"), qint64 total = 0,
                 const QString& type = QStringLiteral("0"), int agent = 0) {
        const int id = addOrder(car, status, start, end, type);
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderNm = ?, OrderToTalAmt = ?, OrderAgentCd = ?, "
                               "InDt = ?, RegDt = '2026-12-01 09:00' WHERE OrderID = ?"),
                {name, total, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int)), start, id});
        return id;
    }
    void pay(int id, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', ?)"), {id, amount});
    }
    // Shows the window and lets the row count finish, because the grid is filled in windows and
    // its row number is only settled after countRows().
    static void shown(frmRenter& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static QString panel(frmRenter& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Reads a whole column as text, top to bottom. Grid rows count from 1 while the returned list
    // counts from 0.
    static QStringList column(frmRenter& f, int col) {
        f.countRows();
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), col, row).trimmed();
        return out;
    }
    // Changing the tab searches again, so the count is completed here too before a caller reads
    // rows.
    static void tab(frmRenter& f, int t) {
        f.findChild<QTabWidget*>()->setCurrentIndex(t);
        f.countRows();
    }
    // Runs the list statement whole, without windows, and collects the key in its first column.
    // This is the reference that the paged reads are compared with.
    static QList<int> keysOf(const ListQuery& q) {
        QList<int> keys;
        QSqlQuery all = shopSql(q.sql(), q.params);
        while (all.next())
            keys << all.value(0).toInt();
        return keys;
    }
    // Null once the contract is gone, which the delete tests rely on.
    QVariant status(int id) { return shopScalar(QStringLiteral("SELECT OrderStatus FROM RentOrder WHERE OrderID = ?"), {id}); }
    // The counter's statement for a row's order values (empty: the whole count), run.
    static qint64 counted(const ListQuery& q, const QVariantList& before) {
        // Answers -1 for a query without a counter, a value no real count can equal. With a row's
        // order values it counts the rows ahead of that row instead of all rows.
        QString sql;
        QVariantList params;
        if (!q.counter || !q.counter(before, &sql, &params))
            return -1;
        return shopScalar(sql, params).toLongLong();
    }
};

TEST_F(RentListTest, CountersFollowTheBranchAndToday) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    contract(car, QStringLiteral("2"), QStringLiteral("2026-12-17 09:00"), QStringLiteral("2026-12-17 18:00"),
             QStringLiteral("가"), 0, QStringLiteral("0"), gimpo);
    const int back = contract(car, QStringLiteral("3"), QStringLiteral("2026-12-10 09:00"),
                              QStringLiteral("2026-12-12 09:00"), QStringLiteral("나"), 1500000);
    // The start and planned end lie in the past, but the actual return is today, so this contract
    // is the one behind 금일반납.
    shopSql(QStringLiteral("UPDATE RentOrder SET OutDt = '2026-12-17 09:30' WHERE OrderID = ?"), {back});
    // The balance counts every payment; a returned contract paid in full owes nothing.
    const int paidUp = contract(car, QStringLiteral("3"), QStringLiteral("2026-12-01 09:00"),
                                QStringLiteral("2026-12-02 09:00"), QStringLiteral("다"), 200000);
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt) VALUES "
                           "(?, '2026-12-17', '1', 500000), (?, '2026-12-17', '1', 150000), (?, '2026-12-17', '13', 50000)"),
            {back, paidUp, paidUp});
    // Returned early after paying more than the total: the shop owes the refund, the renter nothing.
    const int refund = contract(car, QStringLiteral("3"), QStringLiteral("2026-12-14 09:00"),
                                QStringLiteral("2026-12-16 09:00"), QStringLiteral("라"), 106000);
    // The total less the payments is -16,000. It must neither count as unpaid nor lower the sum of
    // the others.
    pay(refund, 122000);
    contract(car, QStringLiteral("4"), QStringLiteral("2026-11-01 09:00"), QStringLiteral("2026-11-02 09:00"));
    contract(car, QStringLiteral("5"), QStringLiteral("2026-11-05 09:00"), QStringLiteral("2026-11-06 09:00"));
    contract(car, QStringLiteral("0"), QStringLiteral("2026-12-20 09:00"), QStringLiteral("2026-12-21 09:00"));
    frmRenter f;
    shown(f);
    // Six of the seven contracts count in total: the one in state "0" is left out. Three are in
    // state "3", but only 나 still owes: 1,500,000 less 500,000 gives the last two panels. 반납예정 and
    // 금일배차 both come from 가, which starts and ends today.
    const QStringList expected{QStringLiteral("전체현황 : 6 건"), QStringLiteral("반납예정 : 1 건"),
                               QStringLiteral("금일배차 : 1 건"), QStringLiteral("금일반납 : 1 건"),
                               QStringLiteral("운 행 중 : 1 건"), QStringLiteral("반납처리 : 3 건"),
                               QStringLiteral("대여완료 : 1 건"), QStringLiteral("대여취소 : 1 건"),
                               QStringLiteral("미수건수 : 1 건"), QStringLiteral("미수금액 : 1,000,000 원")};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(panel(f, i), expected[i]) << i;
    // 반납(미수) lists what 미수건수 counts: neither the contract paid in full nor the one owed a refund.
    tab(f, 2);
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("나")});
    tab(f, 0);
    EXPECT_TRUE(column(f, 11).contains(QStringLiteral("라")));
    // Set before the second window is built, since the window takes its branch from it. The branch
    // combo is then locked, and both the counters and the list narrow to the one contract of that
    // branch.
    gAgentCd = gimpo;
    frmRenter branch;
    shown(branch);
    EXPECT_EQ(panel(branch, 0), QStringLiteral("전체현황 : 1 건"));
    auto* agent = branch.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    EXPECT_FALSE(agent->isEnabled());
    EXPECT_EQ(column(branch, 11), QStringList{QStringLiteral("가")});
}

TEST_F(RentListTest, TabsListTheirStatesAndWindowsWalkTheWholeOrder) {
    const int cars[2] = {addCar(QStringLiteral("1"), sonata), addCar(QStringLiteral("2"), k5)};
    // State "3" stands twice among the six so that the unpaid tabs have enough rows to fill
    // windows. State "0" belongs to no tab.
    const char* states[] = {"2", "3", "4", "5", "0", "3"};
    QMap<int, QString> stateOf;
    QSet<int> owing; // returned and still owing: what the unpaid tabs list
    for (int i = 0; i < 72; ++i) {
        // The few days and hours make many contracts share a start, and each thirteenth has none:
        // ties and empty values are where a walk by order values could skip or repeat a row.
        const QString start = i % 13 == 0 ? QString()
                                          : QStringLiteral("2026-%1-%2 %3:00")
                                                .arg(10 + i % 3)
                                                .arg(10 + i % 7)
                                                .arg(8 + i % 2, 2, 10, QLatin1Char('0'));
        const int id = contract(cars[i % 2], QString::fromLatin1(states[i % 6]), start, QString(), QStringLiteral("홍길동"),
                                50000);
        stateOf[id] = QString::fromLatin1(states[i % 6]);
        // Owing, paid in full or paid more than the total, in turn.
        const qint64 paid[] = {20000, 50000, 60000};
        // i / 6 moves on once all six states have had their turn, so each state meets each amount.
        // For the contract at i = 1 that leaves 30,000 owing, at i = 7 nothing, at i = 13 an
        // overpayment of 10,000.
        pay(id, paid[i / 6 % 3]);
        if (stateOf[id] == u"3" && i / 6 % 3 == 0)
            owing << id;
        // Returned before this month (the overdue tab) or in it.
        shopSql(QStringLiteral("UPDATE RentOrder SET OutDt = ? WHERE OrderID = ?"),
                {i % 5 == 0 ? QStringLiteral("2026-11-20 10:00") : QStringLiteral("2026-12-05 10:00"), id});
    }
    const QList<QStringList> tabStates = {{"2", "3", "4", "5"}, {"2"}, {"3"}, {"4"}, {"3"}};
    for (int t = 0; t < 5; ++t) {
        RentListFilter f;
        f.tab = t;
        f.dateStyle = QStringLiteral("1");
        const ListQuery q = RentListQuery(RentListArgs(f), kNow.date());
        const QList<int> whole = keysOf(q);
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(whole.isEmpty()) << t;
        const bool unpaidTab = t == 2 || t == 4;
        for (int id : whole) {
            EXPECT_TRUE(tabStates[t].contains(stateOf[id])) << t << " " << id;
            if (unpaidTab)
                EXPECT_TRUE(owing.contains(id)) << t << " " << id;
            if (t == 4) {
                EXPECT_EQ(shopScalar(QStringLiteral("SELECT OutDt FROM RentOrder WHERE OrderID = ?"), {id}).toString(),
                          QStringLiteral("2026-11-20 10:00"));
            }
        }
        int expected = 0;
        for (auto it = stateOf.begin(); it != stateOf.end(); ++it)
            expected += tabStates[t].contains(it.value()) && (!unpaidTab || owing.contains(it.key())) ? 1 : 0;
        // The overdue tab also filters by return date, which expected does not reckon with, so its
        // size is not compared; its rows were checked one by one above.
        if (t != 4) {
            EXPECT_EQ(whole.size(), expected) << t;
        }
        // The windows, forward from the first and read from the end, give the whole call's rows.
        ListPager pager(q, 4);
        // Turns the order values of a border row into the arguments of the next window, in either
        // direction. The parameters are captured by copy.
        pager.setWindowParams([params = q.params](const QVariantList& from, bool forward, int rows, QVariantList* out) {
            return RentWindowParams(params, from, forward, rows, out);
        });
        DbError error;
        ASSERT_TRUE(pager.start(&error));
        ASSERT_TRUE(pager.count(&error));
        ASSERT_EQ(pager.rowCount(), whole.size());
        // Asking for the last key before the walk makes the pager read from the end first; the
        // walk then has to join up with that window.
        EXPECT_EQ(pager.keyAt(pager.rowCount() - 1).toInt(), whole.last()) << t;
        QList<int> walked;
        for (int r = 0; r < pager.rowCount(); ++r)
            walked << pager.keyAt(r).toInt();
        EXPECT_EQ(walked, whole) << t;
    }
    // Newest planned start first; the contracts without a start come last.
    RentListFilter all;
    all.tab = 0;
    const QList<int> whole = keysOf(RentListQuery(RentListArgs(all), kNow.date()));
    QStringList starts;
    // A missing start becomes an empty text, the smallest value, so under the descending sort it
    // lands at the end.
    for (int id : whole)
        starts << shopScalar(QStringLiteral("SELECT coalesce(S_Dt, '') || coalesce(S_Time, '') FROM RentOrder "
                                            "WHERE OrderID = ?"), {id}).toString();
    QStringList sorted = starts;
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    EXPECT_EQ(starts, sorted);
}

TEST_F(RentListTest, BadInputListsSensibly) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int a = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-10 09:00"), QStringLiteral("2026-12-20 09:00"),
                           QStringLiteral("O'Brien"));
    // The name holds both LIKE wildcards as plain characters, for the searches below.
    const int b = contract(car, QStringLiteral("4"), QStringLiteral("2026-12-01 09:00"), QString(), QStringLiteral("100%_할인"));
    const int c = contract(car, QStringLiteral("4"), QStringLiteral("2026-12-02 09:00"), QString(), QStringLiteral("날짜오류"));
    // An end date that is no calendar day, an insurer with an apostrophe and a phone number with
    // hyphens, all on contract c.
    shopSql(QStringLiteral("UPDATE RentOrder SET E_Dt = '2026-13-45', InSuCorp = '한국''s 보험', HTelNo = '010-1234-5678' "
                           "WHERE OrderID = ?"), {c});
    struct Case {
        // Percent sign, underscore and apostrophe match only themselves: "%" finds b alone, not
        // all three. Letter case is ignored, and phone digits match across the hyphens, so
        // "0101234" finds 010-1234-5678. The car number finds all three, newest start first: a, c,
        // b.
        int field;
        QString text;
        QList<int> ids;
    } cases[] = {
        {0, QStringLiteral("'"), {a}},
        {0, QStringLiteral("%"), {b}},
        {0, QStringLiteral("_"), {b}},
        {0, QStringLiteral("o'b"), {a}},
        {0, QString(200, QLatin1Char('x')), {}},
        {1, QStringLiteral("0101234"), {c}},
        {1, QStringLiteral("1234-5678"), {c}},
        {2, QStringLiteral(" 12가 "), {a, c, b}},
    };
    for (const Case& cs : cases) {
        RentListFilter f;
        f.tab = 0;
        f.field = cs.field;
        f.text = cs.text;
        EXPECT_EQ(keysOf(RentListQuery(RentListArgs(f), kNow.date())), cs.ids) << cs.text.toStdString();
    }
    RentListFilter reversed;
    reversed.tab = 0;
    // Kind 0 is the planned return day. With the first day after the last, the range holds nothing
    // and the list is empty rather than an error.
    reversed.days = 0;
    reversed.from = QDate(2026, 12, 31);
    reversed.to = QDate(2026, 12, 1);
    EXPECT_TRUE(keysOf(RentListQuery(RentListArgs(reversed), kNow.date())).isEmpty());
    // Contract a ends on the 20th at 09:00, so a range of that single day must include it.
    reversed.from = QDate(2026, 12, 20);
    reversed.to = QDate(2026, 12, 20);
    EXPECT_EQ(keysOf(RentListQuery(RentListArgs(reversed), kNow.date())), QList<int>{a}); // both ends whole days
    RentListFilter insurer;
    insurer.tab = 0;
    insurer.insuCorp = QStringLiteral("한국's 보험");
    EXPECT_EQ(keysOf(RentListQuery(RentListArgs(insurer), kNow.date())), QList<int>{c});
    // The malformed end shows as stored, and the screen lists it without a message.
    frmRenter f;
    shown(f);
    tab(f, 0);
    EXPECT_EQ(msgs.count(), 0);
    // Sorted by start, the rows are a, c, b, so index 1 is c.
    EXPECT_EQ(column(f, 10).at(1), QStringLiteral("2026-13-45"));
}

TEST_F(RentListTest, ASearchTextPastTheCapSearchesItsFirstLetters) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // Exactly as many letters as the cap lets through, so one letter more is already cut.
    const QString hundred = QStringLiteral("가").repeated(kSearchTextMax);
    const int noted = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-10 09:00"), QStringLiteral("2026-12-20 09:00"));
    shopSql(QStringLiteral("UPDATE RentOrder SET Remark = ? WHERE OrderID = ?"), {QVariant(hundred + QStringLiteral("끝")), noted});
    contract(car, QStringLiteral("4"), QStringLiteral("2026-12-01 09:00"), QString(), QStringLiteral("가가"));
    // 32,767 letters reach the list functions as their first hundred: the remark that holds those
    // is found, the name (never that long) matches nothing, and the count answers as for any name.
    struct Case {
        int field;
        QString text;
        QList<int> ids;
    } cases[] = {
        {13, hundred + QStringLiteral("나").repeated(32767 - kSearchTextMax), {noted}},
        {0, QStringLiteral("가").repeated(32767), {}},
        {0, QStringLiteral("  ") + hundred + QStringLiteral("나"), {}},
    };
    for (const Case& c : cases) {
        RentListFilter f;
        f.tab = 0;
        f.field = c.field;
        f.text = c.text;
        const QVariantList args = RentListArgs(f);
        // The text argument stands at the index of its field, so the cut can be checked before the
        // query runs.
        EXPECT_EQ(args[c.field].toString(), hundred) << c.field;
        const ListQuery q = RentListQuery(args, kNow.date());
        EXPECT_EQ(keysOf(q), c.ids) << c.field;
        // The counter must apply the same cut as the list, or the grid would be sized for other
        // rows than it shows.
        EXPECT_EQ(counted(q, QVariantList()), qint64(c.ids.size())) << c.field;
    }
}

TEST_F(RentListTest, MarksByStateCodeAndMarker) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // Out, paid in full, returning today at 18:00: blue on green, the due mark.
    const int due = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-16 09:00"),
                             QStringLiteral("2026-12-17 18:00"), QStringLiteral("반납일"), 0, QStringLiteral("1"));
    // Out, unpaid, returning tomorrow: blue, its rent-type picture.
    contract(car, QStringLiteral("2"), QStringLiteral("2026-12-15 09:00"), QStringLiteral("2026-12-18 18:00"),
             QStringLiteral("내일"), 50000, QStringLiteral("2"));
    // Completed and paid: green, no colour of its own; a rent type outside 0..4: no picture.
    contract(car, QStringLiteral("4"), QStringLiteral("2026-12-14 09:00"), QStringLiteral("2026-12-15 09:00"),
             QStringLiteral("완료"), 0, QStringLiteral("9"));
    Q_UNUSED(due)
    frmRenter f;
    shown(f);
    tab(f, 0);
    // Newest start first fixes the rows: 1 is due today, 2 tomorrow, 3 completed. The cell checks
    // below depend on this order.
    ASSERT_EQ(column(f, 11), (QStringList{QStringLiteral("반납일"), QStringLiteral("내일"), QStringLiteral("완료")}));
    SpreadModel* s = f.grid()->sheet();
    // Text colour and background follow different facts: blue marks state "2", green a contract
    // with nothing left to pay. A total of 0 without payments counts as paid, as rows 1 and 3
    // show.
    EXPECT_EQ(s->prop(4, 1, Spread::Prop::ForeColor).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(s->prop(4, 1, Spread::Prop::BackColor).value<QColor>(), QColor(149, 195, 96));
    EXPECT_EQ(s->prop(4, 2, Spread::Prop::ForeColor).value<QColor>(), QColor(0, 0, 255));
    EXPECT_NE(s->prop(4, 2, Spread::Prop::BackColor).value<QColor>(), QColor(149, 195, 96));
    EXPECT_EQ(s->prop(4, 3, Spread::Prop::BackColor).value<QColor>(), QColor(149, 195, 96));
    EXPECT_NE(s->prop(4, 3, Spread::Prop::ForeColor).value<QColor>(), QColor(0, 0, 255));
    // The contract has rent type 1, but the due mark takes the place of that picture. Images are
    // compared because QPixmap has no equality of its own.
    EXPECT_EQ(s->prop(2, 1, Spread::Prop::Picture).value<QPixmap>().toImage(), DueMarkPicture().toImage());
    EXPECT_EQ(s->prop(2, 2, Spread::Prop::Picture).value<QPixmap>().toImage(),
              RentTypePicture(QStringLiteral("2")).toImage());
    // Accepts both ways of having no picture: a property that holds no pixmap, or a null one.
    EXPECT_FALSE(s->prop(2, 3, Spread::Prop::Picture).canConvert<QPixmap>() &&
                 !s->prop(2, 3, Spread::Prop::Picture).value<QPixmap>().isNull());
    // Under the option "3" the widths stay 18 and nothing is due.
    shopSql(QStringLiteral("UPDATE Setup SET StpType5 = '3'"));
    ReadSetupData();
    // The marks are set while rows are read, so the new date style shows only after another
    // search. Row 1 is the same contract and now has its rent-type picture.
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(s->prop(2, 1, Spread::Prop::Picture).value<QPixmap>().toImage(),
              RentTypePicture(QStringLiteral("1")).toImage());
}

TEST_F(RentListTest, ScreenFiltersTabsAndSubSearchBar) {
    frmRenter f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>();
    // The list opens on tab 1, the contracts that are out.
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("      운 행 중      "));
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("      연체내역      "));
    // Tabs 1 to 4 in their colours, painted behind the caption; tab 0 keeps the standard look.
    const QColor colours[] = {QColor(), QColor(0xF7, 0xFC, 0xF1), QColor(0xFF, 0xFF, 0xD6), QColor(0xE4, 0xEA, 0xF4),
                              QColor(0xFD, 0xF1, 0xE3)};
    // The bar is drawn into an image, so the test sees the painted colour and not just the stored
    // one. The sample lies 5 pixels in from the left edge, where the blanks around the caption
    // leave the background bare.
    const QImage painted = tabs->tabBar()->grab().toImage();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TabColor(tabs->tabBar(), i), colours[i]) << i;
        const QRect r = tabs->tabBar()->tabRect(i);
        const QColor at = painted.pixelColor(r.left() + 5, r.center().y());
        if (colours[i].isValid())
            EXPECT_EQ(at, colours[i]) << i;
        else
            EXPECT_NE(at, colours[1]) << i;
    }
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    QStringList items;
    for (int i = 0; i < days->count(); ++i)
        items << days->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("- 일시검색 -"), QStringLiteral("반납예정일"), QStringLiteral("수정일시")}));
    // The choice of date kinds depends on the tab: tab 3 selects its completion day by itself,
    // while tab 2 goes back to the first entry, which filters by no date.
    tab(f, 3);
    EXPECT_EQ(days->currentText(), QStringLiteral("반납완료일"));
    tab(f, 2);
    EXPECT_EQ(days->currentIndex(), 0);
    // A date change alone does not search.
    const ListPager* before = f.pager();
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2026, 1, 1));
    EXPECT_EQ(f.pager(), before);
    // Closing the sub-search bar resets its seven combos without a search.
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-16 09:00"), QString());
    shopSql(QStringLiteral("UPDATE RentOrder SET InSuCorp = '가나보험' WHERE OrderID = ?"), {id});
    // A second window, opened after the contract with an insurer was stored, so that its insurer
    // combo has the first entry and 가나보험 to offer.
    frmRenter g;
    shown(g);
    g.BtnSerchSub_Click();
    auto* bar = g.findChild<QWidget*>(QStringLiteral("PlSubSerchBar"));
    EXPECT_FALSE(bar->isHidden());
    auto* insurer = g.findChild<QComboBox*>(QStringLiteral("CbItemCd_4"));
    ASSERT_EQ(insurer->count(), 2);
    EXPECT_EQ(insurer->itemText(1), QStringLiteral("가나보험"));
    insurer->setCurrentIndex(1);
    // Picks the last entry, so that at least two combos are asked to go back to the first.
    g.findChild<QComboBox*>(QStringLiteral("CbItemCd_2"))->setCurrentIndex(
        g.findChild<QComboBox*>(QStringLiteral("CbItemCd_2"))->count() - 1);
    const ListPager* shownBefore = g.pager();
    g.BtnSerchSubClose_Click();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(g.pager(), shownBefore);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g.findChild<QComboBox*>(QStringLiteral("CbItemCd_%1").arg(i))->currentIndex(), 0) << i;
    // The litigation switch names the fifth tab.
    gInstall.useLitigationTab = true;
    frmRenter lit;
    EXPECT_EQ(lit.findChild<QTabWidget*>()->tabText(4), QStringLiteral("      소송내역      "));
}

TEST_F(RentListTest, ColumnMaskKeepsTheFixedColumnsHidden) {
    frmRenter f;
    SpreadModel* s = f.grid()->sheet();
    // The mask has one digit per column from column 1: the 0 hides column 2, and the ones show 3
    // and 4. Columns past its end, such as 5 or 50, stay visible. The fixed columns win over the
    // mask, so column 1 is hidden despite its 1, like 17 and 51 to 53.
    ApplyColumnMask(f.grid(), QStringLiteral("1011"), ColumnViewOf(2).fixed);
    EXPECT_TRUE(s->colHidden(2));
    for (int col : {3, 4, 5, 16, 18, 50})
        EXPECT_FALSE(s->colHidden(col)) << col;
    for (int col : {1, 17, 51, 52, 53})
        EXPECT_TRUE(s->colHidden(col)) << col;
    EXPECT_EQ(s->maxCols(), 53);
}

// Takes the delete command, BtnFunc_Click(2), through its outcomes in turn: refused for a contract
// that is out, refused for one with a payment, refused for one whose state changed since the list
// was read, carried out, and finding nothing left to delete. The message count tells how far it
// got: 1 means before the question, 2 means after it.
TEST_F(RentListTest, DeleteRefusesActiveAndPaidContracts) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int out = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-16 09:00"), QString(), QStringLiteral("운행"));
    frmRenter f;
    shown(f);
    f.grid()->setActiveCell(1, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1); // refused before the question
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("대여중 : 대여중인 차량에 대해서는 삭제를 하실수가 없습니다. 다시 확인하여 주십시오."));
    EXPECT_EQ(status(out).toString(), QStringLiteral("2"));

    const int paid = contract(car, QStringLiteral("4"), QStringLiteral("2026-12-15 09:00"), QString(), QStringLiteral("입금"));
    pay(paid, 1000);
    const int unpaid = contract(car, QStringLiteral("4"), QStringLiteral("2026-12-14 09:00"), QString(), QStringLiteral("무입금"));
    // Returned today: tab 3 opens on the return day.
    shopSql(QStringLiteral("UPDATE RentOrder SET OutDt = '2026-12-17 09:00' WHERE OrderID IN (?, ?)"), {paid, unpaid});
    tab(f, 3);
    ASSERT_EQ(column(f, 11), (QStringList{QStringLiteral("입금"), QStringLiteral("무입금")}));
    f.grid()->setActiveCell(1, 1);
    msgs.clear();
    f.BtnFunc_Click(2);
    // The question, then the refusal. No answer is set in this test, and the captured question is
    // taken as agreed, as the successful delete further down shows.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("삭제확인 : 입금을(를)에 대한 대여건을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(status(paid).toString(), QStringLiteral("4"));

    // Gone at another desk after the list was read.
    f.grid()->setActiveCell(1, 2);
    // Only the database changes, while the grid still shows state "4". The command therefore asks
    // its question and must read the state again before deleting.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '3' WHERE OrderID = ?"), {unpaid});
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("대여중 : ")));
    EXPECT_EQ(status(unpaid).toString(), QStringLiteral("3"));
    // Back to a state that may be deleted. The list is read afresh and the same row selected
    // again, because a search moves the selection.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '4' WHERE OrderID = ?"), {unpaid});
    f.BtnSerch_Click();
    f.countRows();
    f.grid()->setActiveCell(1, 2);
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    // Null means that no row is left, so the contract was really deleted and not just dropped from
    // the list.
    EXPECT_TRUE(status(unpaid).isNull());
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("입금")});
    // The row is already gone when the delete runs.
    const int gone = contract(car, QStringLiteral("5"), QStringLiteral("2026-12-13 09:00"), QString(), QStringLiteral("취소"));
    tab(f, 0);
    // The list index counts from 0 and the grid row from 1, hence the + 1.
    f.grid()->setActiveCell(1, column(f, 11).indexOf(QStringLiteral("취소")) + 1);
    shopSql(QStringLiteral("DELETE FROM RentOrder WHERE OrderID = ?"), {gone});
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제 : 이미 삭제된 대여건입니다. 목록을 다시 확인하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 삭제"));
}

TEST_F(RentListTest, DemandLetterRefusalAndPrintsOnRows) {
    frmRenter f;
    shown(f);
    // Numbers that act on the current row. 3, the export, and 6, the direct entry, are not among
    // them because they need no selected contract.
    for (int i : {0, 1, 2, 4, 8, 9, 10})
        f.BtnFunc_Click(i);
    EXPECT_EQ(msgs.count(), 0); // an empty grid: the row commands do nothing
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-16 09:00"), QString());
    // The site name is set because the last line of the refusal quotes it.
    gInstall.makerSiteName = QStringLiteral("테스트사이트");
    f.BtnSerch_Click();
    f.countRows();
    // The demand letter option is not switched on yet, so the command explains itself instead of
    // printing.
    f.BtnFunc_Click(10);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("최고서 출력"));
    const QStringList lines = msgs.last().text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("최고서 출력 : 해당 업체에 대한 계약서 양식이 없습니다."));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[6], QStringLiteral("※ 차후 테스트사이트홈페이지 자료실에 표준양식을 올려 드립니다.!!!!!"));
    gInstall.useDemandLetter = true;
    QString printed;
    // The hook stands in for the real print and notes the key it is given. It refers to the local
    // variable; TearDown removes it.
    frmRenter::setDemandLetterPrint([&](const QString& key, QWidget*) { printed = key; });
    f.BtnFunc_Click(10);
    EXPECT_EQ(printed, QString::number(id));
    // Emptied, so that the contract print below cannot pass on the key left by the demand letter.
    printed.clear();
    frmRenter::setContractPrint([&](const QString& key, QWidget*) { printed = key; });
    f.BtnFunc_Click(4);
    EXPECT_EQ(printed, QString::number(id));
}

TEST_F(RentListTest, ReturnDirectEntryAndTheRefreshOnTheRememberedRow) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // Ten contracts with starts from December 1 to 10. Newest first, row r shows customer 10 - r,
    // so row 7 is 고객3 with its start on the 4th.
    for (int i = 0; i < 10; ++i)
        contract(car, QStringLiteral("2"), QStringLiteral("2026-12-%1 09:00").arg(1 + i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("2026-12-25 09:00"), QStringLiteral("고객%1").arg(i));
    frmRenter f;
    // Lets the contract window find this list by its form name; RefreshOrderOpener below depends
    // on it.
    SetOpenFormLookup([&f](const QString& form) { return form == u"frmRenter" ? static_cast<QWidget*>(&f) : nullptr; });
    shown(f);
    f.grid()->setActiveCell(1, 7);
    const QString key = GetCellText(f.grid(), 1, 7);
    // Command 0 opens the contract of the active row for its return and remembers the row number
    // in mLastRow for the later refresh.
    f.BtnFunc_Click(0);
    EXPECT_EQ(f.mLastRow, 7);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("대여 반납처리"));
    EXPECT_EQ(w->model()->tag(OrderKey::orderKey), key);
    EXPECT_EQ(w->pFrm, QStringLiteral("RENT"));
    // The return time is proposed from the fixed clock, not from the machine's.
    EXPECT_EQ(w->model()->text(OrderKey::returnTime), QStringLiteral("2026-12-17 10:00"));
    auto* status = w->findChild<QComboBox*>(QStringLiteral("CbStatus"));
    ASSERT_EQ(status->count(), 2);
    EXPECT_EQ(status->itemText(0), QStringLiteral("반납처리"));
    EXPECT_EQ(status->itemText(1), QStringLiteral("대여완료"));
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("OptRentType_2"))->isEnabled());

    // The save's refresh: a new search, row 7 active whatever now stands there.
    f.grid()->setActiveCell(1, 1);
    contract(car, QStringLiteral("2"), QStringLiteral("2026-12-16 09:00"), QString(), QStringLiteral("새고객"));
    EXPECT_TRUE(RefreshOrderOpener(w->pFrm));
    EXPECT_EQ(column(f, 11).size(), 11);
    EXPECT_EQ(f.grid()->activeRow(), 7);

    // Direct entry on a window that shows another contract asks first.
    w->show();
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    msgs.answer(MsgAnswer::Yes);
    f.BtnFunc_Click(6);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("새 대여건"));
    // Fetched again rather than reusing w, since the direct entry may have replaced the window.
    dlgUpdateOrderStep2* n = dlgUpdateOrderStep2::existing();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("대여 접수"));
    EXPECT_TRUE(n->pboolAdd);
    EXPECT_EQ(n->pStep, 2);
    EXPECT_EQ(n->pFrm, QStringLiteral("RENT"));
    // No key yet: the contract is only being entered, so saving it will have to create one.
    EXPECT_TRUE(n->model()->tag(OrderKey::orderKey).isEmpty());
    auto* one = n->findChild<QComboBox*>(QStringLiteral("CbStatus"));
    ASSERT_EQ(one->count(), 1);
    EXPECT_EQ(one->itemText(0), QStringLiteral("출차중"));
    // Date, hour and minute are separate fields, all filled from the fixed clock.
    EXPECT_EQ(n->model()->text(OrderKey::startDate), QStringLiteral("2026-12-17"));
    EXPECT_EQ(n->model()->text(OrderKey::startHour), QStringLiteral("10"));
    EXPECT_EQ(n->model()->text(OrderKey::startMin), QStringLiteral("00"));
}

TEST_F(RentListTest, ExportWritesTheRentTypeWordsAndTheGridKeepsItsPictures) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    contract(car, QStringLiteral("2"), QStringLiteral("2026-12-16 09:00"), QStringLiteral("2026-12-17 18:00"),
             QStringLiteral("반납일"), 0, QStringLiteral("1"));
    contract(car, QStringLiteral("4"), QStringLiteral("2026-12-10 09:00"), QStringLiteral("2026-12-11 09:00"),
             QStringLiteral("중기고객"), 0, QStringLiteral("2"));
    QTemporaryDir out;
    const FolderChooser chooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    // Reports success without starting a program, so the export shows no message about opening.
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    frmRenter f;
    shown(f);
    tab(f, 0);
    f.BtnFunc_Click(3);
    // Both hooks are put back before the first ASSERT, which could otherwise leave the test with a
    // chooser that refers to a destroyed folder.
    SetFolderChooser(chooser);
    SetUrlOpener(opener);
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("대여관리")));
    XlsxParts::Package pkg;
    QString detail;
    ASSERT_TRUE(pkg.load(QDir(out.path()).filePath(files[0]), &detail)) << detail.toStdString();
    // The two parts are searched together, so it does not matter whether a cell's text is kept in
    // the shared strings or in the sheet itself.
    const QString text = QString::fromUtf8(pkg.bytes(QStringLiteral("xl/sharedStrings.xml")) +
                                           pkg.bytes(QStringLiteral("xl/worksheets/sheet1.xml")));
    // 사고 is the word for rent type 1. It belongs to the row that shows the due mark on screen, so
    // the export writes the type and not the mark.
    EXPECT_TRUE(text.contains(QStringLiteral("사고")));
    EXPECT_TRUE(text.contains(QStringLiteral("중기")));
    // On screen the due mark and the picture stay.
    SpreadModel* s = f.grid()->sheet();
    EXPECT_EQ(s->prop(2, 1, Spread::Prop::Picture).value<QPixmap>().toImage(), DueMarkPicture().toImage());
    EXPECT_EQ(s->prop(2, 2, Spread::Prop::Picture).value<QPixmap>().toImage(),
              RentTypePicture(QStringLiteral("2")).toImage());
}

} // namespace

// Checks three statements against each other for many filters: the list itself, the counter (whole
// and ahead of a row) and the anchors. They have to agree on filter and order, because the pager
// sizes the grid from the count and jumps by the anchors. Any difference would show as missing,
// doubled or shifted rows.
TEST_F(RentListTest, CountsAheadAndAnchorsOnTheTablesMatchTheList) {
    const int cars[2] = {addCar(QStringLiteral("12가0001"), sonata), addCar(QStringLiteral("34나5678"), k5)};
    const QStringList names{QStringLiteral("김민준"), QStringLiteral("이민준"), QStringLiteral("박서연"),
                            QStringLiteral("KIM Minjun"), QStringLiteral("최지우")};
    const char* states[] = {"2", "3", "4", "5", "4", "0", "3"};
    for (int i = 0; i < 56; ++i) {
        // Repeated starts (ties broken by the key), a few without one; returns before and in this month.
        const QString start = i % 17 == 0 ? QString()
                                           : QStringLiteral("2026-%1-%2 %3:00")
                                                 .arg(10 + i % 3)
                                                 .arg(10 + i % 4)
                                                 .arg(8 + i % 2, 2, 10, QLatin1Char('0'));
        const int id = contract(cars[i % 2], QString::fromLatin1(states[i % 7]), start,
                                QStringLiteral("2026-12-%1 10:00").arg(10 + i % 9), names[i % 5], 0,
                                QStringLiteral("0"), i % 6 == 0 ? gimpo : 0);
        shopSql(QStringLiteral("UPDATE RentOrder SET OutDt = ? WHERE OrderID = ?"),
                {i % 3 == 0 ? QStringLiteral("2026-11-20 10:00") : QStringLiteral("2026-12-05 10:00"), id});
    }
    // The defaults stand for no filter: field 0 with an empty text, 999 for no date kind, and a
    // null branch.
    struct Case {
        const char* what;
        int tab;
        int field = 0;
        QString text;
        int days = 999;
        QDate from, to;
        QVariant agent;
    };
    const QList<Case> cases = {
        {"every contract", 0},
        {"out", 1},
        {"returned", 2},
        {"completed", 3},
        {"overdue", 4},
        {"a common name", 0, 0, QStringLiteral("민준")},
        {"a name in one tab", 2, 0, QStringLiteral("민준")},
        {"a whole name", 0, 0, QStringLiteral("박서연")},
        {"one letter", 0, 0, QStringLiteral("민")},
        {"case ignored", 0, 0, QStringLiteral("kim")},
        {"no such name", 0, 0, QStringLiteral("홍길동")},
        {"a car number", 0, 2, QStringLiteral("5678")},
        {"planned return days", 0, 0, QString(), 0, QDate(2026, 12, 12), QDate(2026, 12, 15)},
        {"returned days", 0, 0, QString(), 1, QDate(2026, 11, 1), QDate(2026, 11, 30)},
        {"a name, days and a branch", 0, 0, QStringLiteral("민준"), 0, QDate(2026, 12, 10), QDate(2026, 12, 18),
         QVariant(gimpo)},
    };
    for (const Case& c : cases) {
        RentListFilter f;
        f.tab = c.tab;
        f.field = c.field;
        f.text = c.text;
        f.days = c.days;
        f.from = c.from;
        f.to = c.to;
        f.agentItem = c.agent;
        f.dateStyle = QStringLiteral("1");
        const ListQuery q = RentListQuery(RentListArgs(f), kNow.date());
        const QList<int> whole = keysOf(q);
        // Without order values the counter counts the whole list.
        EXPECT_EQ(counted(q, {}), whole.size()) << c.what;
        ListPager pager(q, 4);
        pager.setWindowParams([params = q.params](const QVariantList& from, bool forward, int rows, QVariantList* out) {
            return RentWindowParams(params, from, forward, rows, out);
        });
        DbError error;
        ASSERT_TRUE(pager.start(&error)) << c.what;
        ASSERT_TRUE(pager.count(&error)) << c.what;
        ASSERT_EQ(pager.rowCount(), whole.size()) << c.what;
        // Each row's count of the rows ahead is its place in the list.
        QList<QVariantList> values;
        for (int r = 0; r < pager.rowCount(); ++r) {
            // A row's place is given by two values: its planned start as text, and the key that
            // separates equal starts.
            values << pager.orderValuesAt(r);
            ASSERT_EQ(values.last().size(), 2) << c.what;
            // Row 0 has nothing ahead and row 5 has five. This fails if the counter breaks ties
            // differently from the list.
            EXPECT_EQ(counted(q, values.last()), r) << c.what << " row " << r;
        }
        // The anchors are the last rows of the windows, in order.
        QString sql;
        QVariantList params;
        // Asks for the last row of each full window of 4, that is rows 3, 7, 11 and so on.
        ASSERT_TRUE(q.anchors && q.anchors(4, &sql, &params));
        QSqlQuery marks = shopSql(sql, params);
        int k = 0;
        while (marks.next()) {
            // Guards the index before it is used: a surplus anchor ends the test here instead of
            // reading past the values.
            ASSERT_LT(4 * k + 3, values.size()) << c.what;
            EXPECT_EQ(marks.value(0).toString(), values[4 * k + 3][0].toString()) << c.what << " anchor " << k;
            EXPECT_EQ(marks.value(1).toInt(), values[4 * k + 3][1].toInt()) << c.what << " anchor " << k;
            ++k;
        }
        // An unfinished last window has no anchor: 10 rows give two, rows 3 and 7.
        EXPECT_EQ(k, int(values.size()) / 4) << c.what;
        // A jump into the middle of a fresh pager reads its window from the anchors.
        if (whole.size() > 16) {
            ListPager jump(q, 4);
            jump.setWindowParams([params = q.params](const QVariantList& from, bool forward, int rows, QVariantList* out) {
                return RentWindowParams(params, from, forward, rows, out);
            });
            ASSERT_TRUE(jump.start(&error));
            ASSERT_TRUE(jump.count(&error));
            // Aims at the second row of a window about halfway. Of the 56 contracts, the 8 in
            // state "0" are not listed, so "every contract" has 48 rows and mid is 6 * 4 + 1 = 25,
            // inside the window of rows 24 to 27.
            const int mid = (whole.size() / 8) * 4 + 1;
            EXPECT_EQ(jump.keyAt(mid).toInt(), whole[mid]) << c.what;
            QList<int> walked;
            // After the jump the pager holds a window in the middle; walking from the top must
            // fill in the rest without a gap or a repeat.
            for (int r = 0; r < jump.rowCount(); ++r)
                walked << jump.keyAt(r).toInt();
            EXPECT_EQ(walked, whole) << c.what;
        }
    }
}

TEST_F(RentListTest, ANameHeldByManyWalksTheOrderAndAFewAreSorted) {
    // More contracts of one name than the search sorts as candidates.
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // One statement creates the cars and a contract for each, much faster than 5600 calls of
    // contract(). g / 3 gives three contracts the same day, while their hours differ. 박서연 falls on
    // g = 1000, 2000, 3000, 4000 and 5000 only; the other 5595 are 김민준.
    shopSql(QStringLiteral("WITH ") + twinCars(car, 5600, "a") +
                QStringLiteral(" INSERT INTO RentOrder (OrderStatus, CarID, SgCheck, S_Dt, S_Time, S_Min, OrderNm, RegDt) "
                               "SELECT (ARRAY['2', '3', '4', '5'])[1 + g % 4], a.ids[g], '0', "
                               "to_char(date '2020-01-01' + g / 3, 'YYYY-MM-DD'), lpad((g % 24)::text, 2, '0'), '00', "
                               "CASE WHEN g % 1000 = 0 THEN '박서연' ELSE '김민준' END, now() "
                               "FROM generate_series(1, 5600) AS g, a"),
            {car});
    // Refreshes PostgreSQL's statistics, which would otherwise not reflect the rows just inserted.
    shopSql(QStringLiteral("ANALYZE RentOrder"));
    for (const QString& name : {QStringLiteral("민준"), QStringLiteral("서연")}) {
        RentListFilter f;
        f.tab = 0;
        f.text = name;
        f.dateStyle = QStringLiteral("1");
        const ListQuery q = RentListQuery(RentListArgs(f), kNow.date());
        QVariantList first;
        // The arguments of the first window: no row to start from, forward, the pager's usual
        // number of rows.
        ASSERT_TRUE(RentWindowParams(q.params, {}, true, ListPager::kWindowRows, &first));
        // Asks the server for the text of the statement it would run. The placeholders are built
        // to match the number of arguments: one fewer with a comma, then the last.
        const QString statement =
            shopScalar(QStringLiteral("SELECT sR_RentOrder_Sql(") + QStringLiteral("?, ").repeated(first.size() - 1) +
                           QStringLiteral("?)"),
                       first)
                .toString();
        // The common name walks the order's index; the rare one sorts its candidates.
        EXPECT_EQ(statement.contains(QStringLiteral("OFFSET 0")), name == u"서연") << name.toStdString();
        const QList<int> whole = keysOf(q);
        ASSERT_EQ(whole.size(), name == u"서연" ? 5 : 5595);
        EXPECT_EQ(counted(q, {}), whole.size());
        // No window size is given here, so the pager uses its own, as for the statement above.
        ListPager pager(q);
        pager.setWindowParams([params = q.params](const QVariantList& from, bool forward, int rows, QVariantList* out) {
            return RentWindowParams(params, from, forward, rows, out);
        });
        DbError error;
        ASSERT_TRUE(pager.start(&error));
        ASSERT_TRUE(pager.count(&error));
        QList<int> walked;
        for (int r = 0; r < pager.rowCount(); ++r)
            walked << pager.keyAt(r).toInt();
        EXPECT_EQ(walked, whole) << name.toStdString();
        const int last = pager.rowCount() - 1;
        // The last of the 5595 rows must have 5594 ahead of it, which takes the counter through
        // the whole list.
        EXPECT_EQ(counted(q, pager.orderValuesAt(last)), last);
    }
}

namespace {

// The overdue counters and every contract's balance, computed the plain way from the contracts and
// their payments, against what the counters and the kept balances give.
class RentBalanceTest : public RentListTest {
protected:
    // Adds up each returned contract's payments afresh and keeps only those with something left to
    // pay. The result is written as "count/sum", the same form as keptOverdue, so both figures are
    // compared at once. The branch is bound twice, once for the null test that means every branch
    // and once for the comparison.
    static QString plainOverdue(const QVariant& agent) {
        return shopScalar(QStringLiteral(
                              "SELECT count(*) || '/' || coalesce(sum(b), 0) FROM (SELECT coalesce(P.OrderToTalAmt, 0) - "
                              "coalesce((SELECT sum(coalesce(Y.PaidAmt, 0)) FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID), 0) AS b "
                              "FROM RentOrder AS P WHERE P.OrderStatus = '3' AND (CAST(? AS integer) IS NULL OR P.OrderAgentCd = ?)) AS R "
                              "WHERE b > 0"),
                          {agent, agent})
            .toString();
    }
    // Reads the same figures through the program's counters, where 8 is the number of unpaid
    // contracts and 9 their sum. The connection is closed even when the read fails, and "failed"
    // can never equal a "count/sum" text.
    static QString keptOverdue(const QVariant& agent) {
        RentCounters c{};
        const bool read = OpenDB() && ReadRentCounters(agent, kNow.date(), &c);
        CloseDB();
        if (!read)
            return QStringLiteral("failed");
        return QString::number(c[8]) + QLatin1Char('/') + QString::number(c[9]);
    }
    // The contracts whose kept balance differs from their contract and payments.
    static qint64 wrongBalances() {
        // The full join also finds a contract without a balance row and a balance row without a
        // contract. Owed must be null unless the state is "3", whereas Paid is kept up in each
        // state; that way a contract that changes to returned already has its payments. IS
        // DISTINCT FROM is needed because a plain comparison with null would let a difference
        // through.
        return shopScalar(QStringLiteral(
                              "SELECT count(*) FROM RentOrder AS P FULL JOIN RentOrderBalance AS K ON K.OrderID = P.OrderID "
                              "WHERE P.OrderID IS NULL OR K.OrderID IS NULL "
                              "OR K.OrderAgentCd IS DISTINCT FROM P.OrderAgentCd "
                              "OR K.Owed IS DISTINCT FROM (CASE WHEN P.OrderStatus = '3' THEN coalesce(P.OrderToTalAmt, 0) END) "
                              "OR K.Paid <> coalesce((SELECT sum(coalesce(Y.PaidAmt, 0)) FROM OrderPayment AS Y "
                              "WHERE Y.OrderID = P.OrderID), 0)"))
            .toLongLong();
    }
};

TEST_F(RentBalanceTest, OverdueCountersFollowEveryPaymentAndContractChange) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    auto returned = [&](qint64 total, int agent) {
        return contract(car, QStringLiteral("3"), QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-02 09:00"),
                        QStringLiteral("반납"), total, QStringLiteral("0"), agent);
    };
    // One contract for each situation, spread over two branches and no branch, so that the
    // counters per branch are put to the test as well.
    const int paid = returned(100000, 0), part = returned(300000, gimpo), over = returned(50000, jeju),
              none = returned(70000, gimpo), noTotal = returned(0, 0), gap = returned(90000, 0);
    const int cancelled = contract(car, QStringLiteral("5"), QStringLiteral("2026-12-03 09:00"),
                                   QStringLiteral("2026-12-04 09:00"), QStringLiteral("취소"), 80000);
    // A returned contract with no total at all: it is reckoned as 0, so it owes nothing until a
    // later step gives it one.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderToTalAmt = NULL WHERE OrderID = ?"), {noTotal});
    // The steps build on each other and their order matters. Contract part owes 300,000 - 150,000
    // = 150,000 after the second step, 180,000 once its second payment drops to 20,000, and
    // 120,000 when the 60,000 paid on over is moved to it. That move also makes over owe its full
    // 50,000. Later steps change the contracts instead of the payments, down to deleting one.
    struct Step {
        const char* what;
        QString sql;
        QVariantList params;
    } steps[] = {
        {"paid in full", QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', 100000)"), {paid}},
        {"part paid twice", QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', 100000), (?, '02', 50000)"),
         {part, part}},
        {"overpaid", QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', 60000)"), {over}},
        {"an empty amount", QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', NULL)"), {none}},
        {"a claim gap counts as paid", QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '13', 90000)"), {gap}},
        {"the cancelled one paid in part", QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', 1000)"),
         {cancelled}},
        {"an amount changed", QStringLiteral("UPDATE OrderPayment SET PaidAmt = 20000 WHERE OrderID = ? AND PayType = '02'"), {part}},
        {"an empty amount filled", QStringLiteral("UPDATE OrderPayment SET PaidAmt = 70000 WHERE OrderID = ?"), {none}},
        {"a payment moved to another contract", QStringLiteral("UPDATE OrderPayment SET OrderID = ? WHERE OrderID = ?"), {part, over}},
        {"a payment deleted", QStringLiteral("DELETE FROM OrderPayment WHERE OrderID = ?"), {paid}},
        {"the total changed", QStringLiteral("UPDATE RentOrder SET OrderToTalAmt = 10000 WHERE OrderID = ?"), {none}},
        {"the cancelled one returned", QStringLiteral("UPDATE RentOrder SET OrderStatus = '3' WHERE OrderID = ?"), {cancelled}},
        {"one completed", QStringLiteral("UPDATE RentOrder SET OrderStatus = '4' WHERE OrderID = ?"), {part}},
        {"one moved to another branch", QStringLiteral("UPDATE RentOrder SET OrderAgentCd = ? WHERE OrderID = ?"), {jeju, none}},
        {"a contract without a total given one", QStringLiteral("UPDATE RentOrder SET OrderToTalAmt = 5000 WHERE OrderID = ?"), {noTotal}},
        {"one deleted", QStringLiteral("DELETE FROM RentOrder WHERE OrderID = ?"), {cancelled}},
    };
    // A null integer, which both ways of counting take as every branch.
    const QVariant everyBranch(QMetaType(QMetaType::Int));
    for (const Step& s : steps) {
        shopSql(s.sql, s.params);
        // Checked after each step, so a failure names the change that put the balances wrong.
        EXPECT_EQ(wrongBalances(), 0) << s.what;
        for (const QVariant& agent : {everyBranch, QVariant(gimpo), QVariant(jeju)})
            EXPECT_EQ(keptOverdue(agent), plainOverdue(agent)) << s.what << " " << agent.toString().toStdString();
    }
    // A contract stored with its payments already booked to its key takes them.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', 700)"), {cancelled});
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderID, OrderStatus, OrderToTalAmt) OVERRIDING SYSTEM VALUE VALUES (?, '3', 900)"),
            {cancelled});
    EXPECT_EQ(wrongBalances(), 0);
    EXPECT_EQ(keptOverdue(everyBranch), plainOverdue(everyBranch));
    // Makes sure there was something to compare, since two counts of nothing would also agree.
    EXPECT_NE(plainOverdue(everyBranch), QStringLiteral("0/0"));
}

// Payments saved at the same moment on several workstations, each in its own transaction held open
// a little while the others write: every one of them counts.
TEST_F(RentBalanceTest, PaymentsSavedAtOnceAllCount) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = contract(car, QStringLiteral("3"), QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-02 09:00"),
                            QStringLiteral("반납"), 1000000);
    constexpr int kStations = 4;
    const TestServer& s = TestServer::get();
    const QString db = shopDb();
    // Holds each thread until all four have connected, so that their transactions really overlap.
    std::barrier ready(kStations);
    std::mutex lock;
    QStringList errors;
    std::vector<std::thread> stations;
    for (int i = 0; i < kStations; ++i) {
        stations.emplace_back([&, i] {
            // Qt allows a connection to be used only in the thread that created it, so each
            // station opens its own under its own name.
            const QString name = QStringLiteral("balance_station_%1").arg(i);
            QString error;
            {
                QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                c.setHostName(s.host);
                c.setPort(s.port.toInt());
                c.setUserName(s.user);
                c.setPassword(s.password);
                c.setDatabaseName(db);
                const bool open = c.open();
                QSqlQuery q(c);
                // Reached even when the connection failed. A station that stayed away would keep
                // the others waiting for good.
                ready.arrive_and_wait();
                // Two add a payment, one changes its own first payment, one also returns the contract again.
                bool ok = open && q.exec(QStringLiteral("BEGIN"));
                if (ok) {
                    q.prepare(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '01', ?)"));
                    q.addBindValue(id);
                    // 10,000, 20,000, 30,000 and 40,000, together 100,000. The differing amounts
                    // let station 2 find its own payment by 30,000 in the update below.
                    q.addBindValue(10000 * (i + 1));
                    ok = q.exec();
                }
                if (ok && i == 2) {
                    q.prepare(QStringLiteral("UPDATE OrderPayment SET PaidAmt = PaidAmt + 5 WHERE OrderID = ? AND PaidAmt = 30000"));
                    q.addBindValue(id);
                    ok = q.exec();
                }
                if (ok && i == 3) {
                    // Changes the contract's total while the others are booking payments on it, so
                    // both kinds of change meet on the same balance.
                    q.prepare(QStringLiteral("UPDATE RentOrder SET OrderToTalAmt = 1000001 WHERE OrderID = ?"));
                    q.addBindValue(id);
                    ok = q.exec();
                }
                // Keeps the transaction open for a moment, so the others write before this one
                // commits.
                QThread::msleep(50);
                ok = ok && q.exec(QStringLiteral("COMMIT"));
                if (!ok)
                    error = open ? q.lastError().text() : c.lastError().text();
                // The query lets go of the connection before it is closed; the block around both
                // then ends, because removeDatabase expects that nothing still uses the
                // connection.
                q = QSqlQuery();
                c.close();
            }
            QSqlDatabase::removeDatabase(name);
            if (!error.isEmpty()) {
                // The list is shared by the four threads, so adding to it needs the lock. The
                // checks wait until all have joined, because they belong to the main thread.
                const std::lock_guard<std::mutex> g(lock);
                errors << error;
            }
        });
    }
    for (std::thread& t : stations)
        t.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wrongBalances(), 0);
    // The four payments of 100,000 and the 5 that station 2 added. Had one transaction overwritten
    // another's sum, an amount would be missing here.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Paid FROM RentOrderBalance WHERE OrderID = ?"), {id}).toLongLong(), 100005);
    const QVariant everyBranch(QMetaType(QMetaType::Int));
    // The changed total less the payments: 1,000,001 - 100,005 = 899,996, owed by one contract.
    EXPECT_EQ(keptOverdue(everyBranch), QStringLiteral("1/899996"));
    EXPECT_EQ(keptOverdue(everyBranch), plainOverdue(everyBranch));
}

} // namespace
