// 입금내역: the paged list of the payments received (page bar, keyset pages against row numbers), the
// functions' arguments and totals, and the row actions (contract, correction, delete with the
// cash-book line).
#include "EventWaits.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/screens/ListScreen.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/received/PaymentListStore.h"
#include "money/received/ui/frmRenterPayment.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <limits>

namespace {

class PaymentListTest : public CarListTest {
protected:
    int car = 0;
    int general = 0, insurance = 0;

    void SetUp() override {
        CarListTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM CashPayment"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        ReadSetupData();
        car = addCar(QStringLiteral("12가3456"), sonata);
        general = contract(QStringLiteral("0"), QStringLiteral("홍길동"), gimpo);
        insurance = contract(QStringLiteral("1"), QStringLiteral("김보험"), 0);
    }
    void TearDown() override {
        frmRenterPayment::setContractOpener({});
        frmRenterPayment::setPaymentEditor({});
        CarListTest::TearDown();
    }
    int contract(const QString& sgCheck, const QString& name, int agent) {
        const int id = addOrder(car, QStringLiteral("4"), QStringLiteral("2024-03-01 09:00"),
                                QStringLiteral("2024-03-03 09:00"), sgCheck);
        const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, RegDt) VALUES (?, "
                                                   "'800101-1234567', now()) RETURNING CustCd"),
                                    {name})
                             .toInt();
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderNm = ?, CustCd = ?, DriCustCd = ?, HTelNo = '010-2345-6789', "
                               "OrderAgentCd = ? WHERE OrderID = ?"),
                {name, cust, cust, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int)), id});
        return id;
    }
    // A payment; `cash` adds its cash-book line.
    int pay(int order, const QString& day, const QString& type, qint64 amount, bool cash = false) {
        QVariant cashCd(QMetaType(QMetaType::Int));
        if (cash)
            cashCd = shopScalar(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, OrderID) "
                                               "VALUES (?::date, '0', 201, ?, ?) RETURNING CashCd"),
                                {day, amount, order});
        return shopScalar(QStringLiteral("INSERT INTO OrderPayment (OrderID, CashCd, PaidDt, PayType, PaidAmt, RegDt) "
                                         "VALUES (?, ?, ?, ?, ?, now()) RETURNING OrderPayID"),
                          {order, cashCd, day, type, amount})
            .toInt();
    }
    static void open(frmRenterPayment& l, bool anyDay = true) {
        if (anyDay)
            l.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
        l.resize(1200, 700);
        ASSERT_TRUE(ShowActivated(l));
        l.countRows();
    }
    static int rows(const frmRenterPayment& l) { return l.grid()->sheet()->maxRows(); }
    static QComboBox* combo(frmRenterPayment& l, const char* name) {
        return l.findChild<QComboBox*>(QLatin1String(name));
    }
    static QPushButton* move(frmRenterPayment& l, int i) {
        return l.findChild<QPushButton*>(QStringLiteral("cmdMovePage_%1").arg(i));
    }
    static QString panel(frmRenterPayment& l, int i) {
        return l.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    static QStringList keys(frmRenterPayment& l) {
        QStringList out;
        for (int r = 1; r <= rows(l); ++r)
            out << GetCellText(l.grid(), 1, r);
        return out;
    }
    // The page by row numbers, straight from the page function.
    QStringList pageByNumbers(const PaymentFilter& f, int first, int last) {
        QStringList out;
        const ListQuery q = PaymentPageQuery(PaymentListArgs(f), PageRequest{first, last, 0, {}});
        QSqlQuery rs = shopSql(q.sql(), q.params);
        while (rs.next())
            out << rs.value(0).toString();
        return out;
    }
    int payments() { return shopScalar(QStringLiteral("SELECT count(*) FROM OrderPayment")).toInt(); }
    int cashLines() { return shopScalar(QStringLiteral("SELECT count(*) FROM CashPayment")).toInt(); }
};

TEST_F(PaymentListTest, ThePageBarFollowsTheTotalAndPagesSeekByKey) {
    frmRenterPayment l;
    open(l);
    QComboBox* page = combo(l, "cbPage");
    QComboBox* view = combo(l, "cbViewCount");
    // Nothing: one page, rows 1 to 0 asked, both buttons off, totals of 0.
    ASSERT_EQ(page->count(), 1);
    EXPECT_EQ(page->itemText(0), QStringLiteral("   현재 페이지 : 1/1 Page"));
    EXPECT_EQ(l.pageRequest().first, 1);
    EXPECT_EQ(l.pageRequest().last, 30); // the page's range: it is read before the count
    EXPECT_FALSE(move(l, 0)->isEnabled());
    EXPECT_FALSE(move(l, 1)->isEnabled());
    EXPECT_EQ(rows(l), 0);
    EXPECT_EQ(panel(l, 0), QStringLiteral("입금건수 : 0건"));

    // 61 payments at 30 a page, several on one day so that the key breaks the ties.
    for (int i = 0; i < 61; ++i)
        pay(i % 2 ? general : insurance, QStringLiteral("2024-03-%1").arg(1 + i / 4, 2, 10, QLatin1Char('0')),
            QStringLiteral("1"), 1000 * (i + 1));
    l.BtnSerch_Click();
    l.countRows();
    ASSERT_EQ(page->count(), 3);
    EXPECT_EQ(page->itemText(2), QStringLiteral("   현재 페이지 : 3/3 Page"));
    l.cbPage_Click(2);
    l.countRows();
    EXPECT_EQ(l.pageRequest().first, 61);
    EXPECT_EQ(l.pageRequest().last, 90);
    EXPECT_EQ(rows(l), 1);
    EXPECT_TRUE(move(l, 0)->isEnabled());
    EXPECT_FALSE(move(l, 1)->isEnabled());

    // Walking from the first page to the last and back gives the pages that row numbers give, the
    // next and previous pages sought from the edge row of the page shown.
    PaymentFilter f = l.filter();
    l.cbPage_Click(0);
    l.countRows();
    for (int p = 0; p < 3; ++p) {
        if (p > 0) {
            l.cmdMovePage_Click(1);
            l.countRows();
            EXPECT_EQ(l.pageRequest().seekDir, 1);
        }
        EXPECT_EQ(keys(l), pageByNumbers(f, p * 30 + 1, p * 30 + 30)) << p;
    }
    for (int p = 1; p >= 0; --p) {
        l.cmdMovePage_Click(0);
        l.countRows();
        EXPECT_EQ(l.pageRequest().seekDir, -1);
        EXPECT_EQ(keys(l), pageByNumbers(f, p * 30 + 1, p * 30 + 30)) << p;
    }
    // The same under a filter: the insurance tab holds 31 of them.
    l.findChild<QTabWidget*>()->setCurrentIndex(4);
    l.countRows();
    f = l.filter();
    EXPECT_EQ(page->count(), 2);
    l.cmdMovePage_Click(1);
    l.countRows();
    EXPECT_EQ(keys(l), pageByNumbers(f, 31, 60));
    EXPECT_EQ(rows(l), 1);
    l.findChild<QTabWidget*>()->setCurrentIndex(0);

    // "70건" pages by 70; a change of the page size returns to page 1.
    l.cbPage_Click(2);
    l.countRows();
    view->setCurrentIndex(2);
    l.cbViewCount_Click(2);
    l.countRows();
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(page->count(), 1);
    EXPECT_EQ(l.pageRequest().last, 70); // the single page's range holds every row
    view->setCurrentIndex(0);
    l.cbViewCount_Click(0);
    l.countRows();
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(l.pageRequest().last, 30);

    // "전체": one page of rows 1 to 61, both buttons off.
    view->setCurrentIndex(6);
    l.cbViewCount_Click(6);
    l.countRows();
    EXPECT_EQ(page->count(), 1);
    EXPECT_EQ(l.pageRequest().last, std::numeric_limits<int>::max()); // every row there is
    EXPECT_FALSE(move(l, 0)->isEnabled());
    EXPECT_FALSE(move(l, 1)->isEnabled());

    // On page 3, narrowing to 10 matches shows page 1.
    view->setCurrentIndex(0);
    l.cbViewCount_Click(0);
    l.countRows();
    l.cbPage_Click(2);
    l.countRows();
    combo(l, "CbDays")->setCurrentIndex(1);
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 14));
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 20));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(page->count(), 1);
    EXPECT_EQ(rows(l), 9); // 2024-03-14 (4), 15 (4) and 16 (1)
    EXPECT_FALSE(move(l, 1)->isEnabled());
}

// Once the anchors have arrived, a jump to a page that is not beside the shown one seeks from the
// last row of the page before it: every page so reached is the page that row numbers give, across
// days paid several times and the payments without a day (last in the order).
TEST_F(PaymentListTest, FarJumpsFromTheAnchorsGiveThePagesOfRowNumbers) {
    const int minjun = contract(QStringLiteral("0"), QStringLiteral("김민준"), 0);
    shopSql(QStringLiteral(
                "INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt, Remark, RegDt) SELECT "
                "CASE WHEN g % 10 = 1 THEN CAST(? AS integer) WHEN g % 2 = 0 THEN CAST(? AS integer) "
                "ELSE CAST(? AS integer) END, "
                "CASE WHEN g % 17 = 0 THEN NULL ELSE to_char(date '2015-01-01' + g * 2 / 7, 'YYYY-MM-DD') END, "
                "'1', 1000, '메모 ' || g, now() FROM generate_series(1, 3000) g"),
            {minjun, general, insurance});
    shopSql(QStringLiteral("ANALYZE OrderPayment"));
    struct Case {
        const char* text;
        int field; // CbSerch: 0 all, 1 name
        int tab;
        int perPage; // cbViewCount index
    };
    const Case cases[] = {{"", 0, 0, 0}, {"", 0, 4, 1}, {"민준", 1, 0, 0}, {"메모 4", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.field) + " " + std::to_string(c.tab));
        frmRenterPayment l;
        open(l);
        l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QString::fromUtf8(c.text));
        combo(l, "CbSerch")->setCurrentIndex(c.field);
        l.findChild<QTabWidget*>()->setCurrentIndex(c.tab);
        l.countRows();
        combo(l, "cbViewCount")->setCurrentIndex(c.perPage);
        l.cbViewCount_Click(c.perPage);
        l.countRows();
        const PaymentFilter f = l.filter();
        const int size = combo(l, "cbViewCount")->currentData().toInt();
        const int pages = l.pageCount();
        ASSERT_GE(pages, 4);
        EXPECT_EQ(l.pageAnchors(), int(l.pageTotal() / size));
        QList<int> order;
        for (int p = 2; p < pages; p += 2)
            order << p;
        order << 0;
        for (int p = pages % 2 ? pages - 2 : pages - 1; p >= 1; p -= 2)
            order << p;
        order << pages - 1 << 0 << pages / 2;
        int shown = 0;
        for (int p : order) {
            ASSERT_GT(qAbs(p - shown), 1) << "page " << p;
            l.cbPage_Click(p);
            l.countRows();
            shown = p;
            ASSERT_EQ(l.shownPage(), p);
            EXPECT_EQ(l.pageRequest().seekDir, p == 0 ? 0 : 1) << "page " << p;
            EXPECT_EQ(keys(l), pageByNumbers(f, p * size + 1, (p + 1) * size)) << "page " << p;
        }
    }
}

// A search's first rows come from the head of the list's order when the text is common there, and
// from the text's matches otherwise: either way the rows and their order are the plain statement's,
// for the first page and for the pages sought from a row in both directions.
TEST_F(PaymentListTest, SearchPagesAreThePlainStatementsWhereverTheMatchesLie) {
    const int minjun = contract(QStringLiteral("0"), QStringLiteral("김민준"), 0);
    const int seoyeon = contract(QStringLiteral("1"), QStringLiteral("박서연"), 0);
    shopSql(QStringLiteral("UPDATE RentOrder SET TelNo = '02-555-' || OrderID, HTelNo = '010-7777-' || OrderID "
                           "WHERE OrderID IN (?, ?)"),
            {minjun, seoyeon});
    // 5,000 payments, three or four a day, every seventeenth without a day: "김민준" pays every tenth
    // among the newest, "박서연" among the oldest hundred only.
    shopSql(QStringLiteral(
                "INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt, Remark, RegDt) SELECT "
                "CASE WHEN g > 3000 AND g % 10 = 1 THEN CAST(? AS integer) WHEN g <= 100 AND g % 3 = 0 THEN CAST(? AS integer) "
                "WHEN g % 2 = 0 THEN CAST(? AS integer) ELSE CAST(? AS integer) END, "
                "CASE WHEN g % 17 = 0 THEN NULL ELSE to_char(date '2015-01-01' + g * 2 / 7, 'YYYY-MM-DD') END, "
                "'1', 1000, '메모 ' || g, now() FROM generate_series(1, 5000) g"),
            {minjun, seoyeon, general, insurance});
    shopSql(QStringLiteral("ANALYZE OrderPayment"));
    struct Case {
        const char* text;
        int field; // CbSerch: 0 all, 1 name, 2 phone
        int tab;
    };
    // One and two letters as well: common, rare, found nowhere, with a dash.
    const Case cases[] = {{"민준", 1, 0},   {"김민준", 0, 1}, {"박서연", 1, 0}, {"서연", 0, 4},   {"윤지우", 1, 0},
                          {"민준", 1, 2},   {"7777-", 2, 0},  {"02-555", 0, 4}, {"메모 49", 0, 0}, {"2345-6", 2, 1},
                          {"박서", 1, 0},   {"박서", 0, 0},   {"없음", 0, 0},   {"없음", 1, 0},   {"박", 0, 0},
                          {"김", 1, 2},     {"쀍", 0, 0},     {"-5", 2, 0},     {"5-", 0, 4},     {"모 4", 0, 0}};
    const auto pageFrom = [this](const PaymentFilter& f, const QVariant& day, int id, int dir) {
        QStringList out;
        const ListQuery q = PaymentPageQuery(PaymentListArgs(f), PageRequest{1, 30, dir, {day, id}});
        QSqlQuery rs = shopSql(q.sql(), q.params);
        while (rs.next())
            out << rs.value(0).toString();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.field) + " " + std::to_string(c.tab));
        PaymentFilter f;
        f.text = QString::fromUtf8(c.text);
        f.field = c.field;
        f.days = 0;
        f.tab = c.tab;
        // The plain statement: the driver's name (no settings row), the phones without dashes, the
        // other texts as typed; the tab's rent type.
        const QString text = ListQuery::containsPattern(f.text);
        const QString digits = ListQuery::containsPattern(QString(f.text).remove(QLatin1Char('-')));
        const QString phones = QStringLiteral("replace(P.TelNo, '-', '') ILIKE ? OR replace(P.HTelNo, '-', '') ILIKE ?");
        QString cond;
        QVariantList params;
        if (c.field == 1) {
            cond = QStringLiteral("U.CustNm ILIKE ?");
            params = {text};
        } else if (c.field == 2) {
            cond = phones;
            params = {digits, digits};
        } else {
            cond = QStringLiteral("U.CustNm ILIKE ? OR ") + phones +
                   QStringLiteral(" OR P.GaCarNo ILIKE ? OR B.CarNo ILIKE ? OR P.OrderNo ILIKE ? "
                                  "OR Y.TaxBookNo ILIKE ? OR Y.Remark ILIKE ?");
            params = {text, digits, digits, text, text, text, text, text};
        }
        const char* const sg[] = {"", " AND P.SgCheck = '0'", " AND P.SgCheck = '2'", "", " AND P.SgCheck = '1'"};
        QSqlQuery rs = shopSql(QStringLiteral("SELECT Y.OrderPayID, Y.PaidDt FROM OrderPayment Y "
                                              "JOIN RentOrder P ON P.OrderID = Y.OrderID LEFT JOIN Car B ON B.CarID = P.CarID "
                                              "LEFT JOIN Customer U ON U.CustCd = P.DriCustCd WHERE (") +
                                   cond + QLatin1Char(')') + QLatin1String(sg[c.tab]) +
                                   QStringLiteral(" ORDER BY coalesce(Y.PaidDt, '') DESC, Y.OrderPayID DESC"),
                               params);
        QStringList all;
        QVariantList days;
        while (rs.next()) {
            all << rs.value(0).toString();
            days << rs.value(1);
        }
        EXPECT_EQ(pageByNumbers(f, 1, 30), all.mid(0, 30));
        // Forward from the rows ending pages, backward from the rows starting them, the payments
        // without a day included.
        int firstNull = 0;
        while (firstNull < days.size() && !days[firstNull].isNull())
            ++firstNull;
        for (int at : {29, 59, firstNull - 5, int(all.size()) - 31, int(all.size()) - 2}) {
            if (at < 0 || at + 1 >= all.size())
                continue;
            EXPECT_EQ(pageFrom(f, days[at], all[at].toInt(), 1), all.mid(at + 1, 30)) << "after row " << at;
            const int next = at + 1;
            EXPECT_EQ(pageFrom(f, days[next], all[next].toInt(), -1), all.mid(qMax(0, next - 30), qMin(next, 30)))
                << "before row " << next;
        }
    }
}

TEST_F(PaymentListTest, ArgumentsOneTableOfCases) {
    const QVariant nullText(QMetaType(QMetaType::QString));
    PaymentFilter blank;
    blank.text = QStringLiteral("   ");
    blank.field = 3;
    blank.days = 0;
    const QVariantList a = PaymentListArgs(blank);
    ASSERT_EQ(a.size(), kPaymentArgs);
    for (int i = 0; i < kPaymentArgs; ++i)
        EXPECT_TRUE(a[i].isNull()) << i;

    struct Case {
        const char* what;
        PaymentFilter f;
        QMap<int, QVariant> set; // argument (from 1) -> value; every other is Null
    };
    PaymentFilter paid;
    paid.days = 1;
    paid.from = QDate(2024, 5, 1);
    paid.to = QDate(2024, 5, 31);
    PaymentFilter branchUser;
    branchUser.days = 0;
    branchUser.branch = 7;
    branchUser.userAgent = 3;
    PaymentFilter headOffice;
    headOffice.days = 0;
    headOffice.branch = 99999;
    PaymentFilter tab;
    tab.days = 0;
    tab.tab = 4;
    tab.item = 14;
    tab.method = 21;
    tab.collector = 5;
    PaymentFilter text;
    text.days = 0;
    text.field = 4;
    text.text = QStringLiteral(" 12가 ");
    const Case cases[] = {
        {"payment day", paid, {{9, QStringLiteral("20240501")}, {10, QStringLiteral("20240531")}}},
        {"branch user", branchUser, {{18, 3}}},
        {"head office", headOffice, {{18, 99999}}},
        {"tab, item, method, collector", tab, {{17, QStringLiteral("4")}, {16, 13}, {15, 21}, {19, 5}}},
        {"car number", text, {{5, QStringLiteral("12가")}}},
    };
    for (const Case& c : cases) {
        const QVariantList args = PaymentListArgs(c.f);
        for (int i = 1; i <= kPaymentArgs; ++i) {
            if (c.set.contains(i))
                EXPECT_EQ(args[i - 1], c.set[i]) << c.what << " #" << i;
            else
                EXPECT_TRUE(args[i - 1].isNull()) << c.what << " #" << i;
        }
    }
}

TEST_F(PaymentListTest, FiltersTotalsAndTheNameColumn) {
    pay(general, QStringLiteral("2024-03-01"), QStringLiteral("1"), 100000);
    pay(general, QStringLiteral("2024-03-02"), QStringLiteral("13"), 30000);
    pay(insurance, QStringLiteral("2024-03-03"), QStringLiteral("1"), 250000);
    // A stored payment day that is no date, and search texts that are no patterns.
    pay(insurance, QStringLiteral("03/04"), QStringLiteral("0"), 5000);
    frmRenterPayment l;
    open(l);
    // The first activation filled the branch list: both branches and the head office.
    QComboBox* branch = combo(l, "CbPayType_2");
    ASSERT_EQ(branch->count(), 4);
    EXPECT_EQ(branch->itemText(3), QStringLiteral("   ※ 본사 ※"));
    EXPECT_GE(combo(l, "CbAdmin")->count(), 1);
    // Claim losses are listed but counted apart.
    EXPECT_EQ(rows(l), 4);
    EXPECT_EQ(panel(l, 0), QStringLiteral("입금건수 : 3건"));
    EXPECT_EQ(panel(l, 1), QStringLiteral("입금금액 : 355,000원"));
    EXPECT_EQ(panel(l, 2), QStringLiteral("청구손실 : 1건"));
    EXPECT_EQ(panel(l, 3), QStringLiteral("손실금액 : 30,000원"));
    EXPECT_EQ(l.findChild<QLabel*>(QStringLiteral("SBar"))->text(), QStringLiteral(" ▷ 검색된 자료는 : 4건"));
    // Newest payment day first; the row's words.
    EXPECT_EQ(GetCellText(l.grid(), 5, 1), QStringLiteral("2024-03-03"));
    EXPECT_EQ(GetCellText(l.grid(), 4, 1), QStringLiteral("보험"));
    EXPECT_EQ(GetCellText(l.grid(), 8, 1), QStringLiteral("2024-03-01 09:00 ~ 2024-03-03 09:00"));
    EXPECT_EQ(GetCellText(l.grid(), 10, 2), QStringLiteral("청구손실비"));
    EXPECT_EQ(GetCellText(l.grid(), 3, 1), QString());
    EXPECT_EQ(GetCellText(l.grid(), 9, 1), QStringLiteral("김보험"));
    // The renter's resident number as every list shows it.
    EXPECT_EQ(GetCellText(l.grid(), 13, 1), QStringLiteral("800101-1******"));

    struct Case {
        int field;
        QString text;
        int rows;
    } cases[] = {{0, QStringLiteral("홍길"), 2},   {0, QStringLiteral("2345-67"), 4}, {0, QStringLiteral("%"), 0},
                 {2, QStringLiteral("01023456789"), 4}, {4, QStringLiteral("12가"), 4}, {7, QStringLiteral("'; --"), 0},
                 {0, QString(200, QLatin1Char('x')), 0}};
    for (const Case& c : cases) {
        combo(l, "CbSerch")->setCurrentIndex(c.field);
        l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(c.text);
        l.BtnSerch_Click();
        l.countRows();
        EXPECT_EQ(rows(l), c.rows) << c.field << " " << c.text.left(10).toStdString();
    }
    EXPECT_TRUE(msgs.shown().isEmpty());

    // A branch user sees the own branch only, whatever the branch combo says.
    l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->clear();
    gAgentCd = gimpo;
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(rows(l), 2);
    gAgentCd = 0;
}

TEST_F(PaymentListTest, TheNameColumnFollowsTheSetting) {
    for (const char* setting : {"0", "1"}) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (StpType2) VALUES (?)"), {QString::fromLatin1(setting)});
        ReadSetupData();
        frmRenterPayment l;
        const QString word = QLatin1String(setting) == QLatin1String("0") ? QStringLiteral("운전자명")
                                                                         : QStringLiteral("예약자명");
        EXPECT_EQ(combo(l, "CbSerch")->itemText(1), word);
        EXPECT_EQ(l.grid()->sheet()->headerText(1, 9), word);
    }
}

TEST_F(PaymentListTest, DeleteTakesThePaymentAndItsCashLineTogether) {
    const int withLine = pay(general, QStringLiteral("2024-03-01"), QStringLiteral("1"), 100000, true);
    frmRenterPayment l;
    open(l);
    ASSERT_EQ(rows(l), 1);
    // No: nothing changes, no new search.
    msgs.answer(MsgAnswer::No);
    l.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 2024-03-01일에 홍길동님으로 부터 입금된 내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(cashLines(), 1);

    // A failure on the payment's delete keeps both rows and shows no success.
    shopSql(QStringLiteral("CREATE FUNCTION refuse_payment_delete() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON OrderPayment FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_payment_delete()"));
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    l.BtnFunc_Click(2);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(cashLines(), 1);
    for (const MsgRequest& m : msgs.shown())
        EXPECT_NE(m.title, QStringLiteral("삭제완료"));
    shopSql(QStringLiteral("DROP TRIGGER refuse ON OrderPayment"));
    shopSql(QStringLiteral("DROP FUNCTION refuse_payment_delete()"));

    // Yes: the payment and its line.
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    l.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(cashLines(), 0);
    EXPECT_EQ(rows(l), 0);

    // A payment without a line removes itself only; one deleted meanwhile is no success.
    pay(general, QStringLiteral("2024-03-02"), QStringLiteral("1"), 5000);
    const int other = pay(general, QStringLiteral("2024-03-03"), QStringLiteral("1"), 7000, true);
    shopSql(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt) VALUES "
                           "('2024-03-05', '0', 200, 1000)"));
    l.BtnSerch_Click();
    l.countRows();
    l.grid()->setActiveCell(1, 2);
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    l.BtnFunc_Click(2);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(cashLines(), 2);
    shopSql(QStringLiteral("DELETE FROM OrderPayment WHERE OrderPayID = ?"), {other});
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    l.BtnFunc_Click(2);
    EXPECT_NE(msgs.last().title, QStringLiteral("삭제완료"));
    EXPECT_EQ(cashLines(), 2); // the vanished payment's line stays with the transaction undone
    Q_UNUSED(withLine)
}

TEST_F(PaymentListTest, ContractAndCorrectionOpenThroughTheirOpeners) {
    const int onInsurance = pay(insurance, QStringLiteral("2024-03-01"), QStringLiteral("1"), 100000);
    frmRenterPayment l;
    open(l);
    int opened = 0, edited = 0;
    QString sg;
    frmRenterPayment::setContractOpener([&](int orderId) { opened = orderId; });
    frmRenterPayment::setPaymentEditor([&](int payId, const QString& sgCheck, QWidget*) {
        edited = payId;
        sg = sgCheck;
    });
    l.BtnFunc_Click(0);
    EXPECT_EQ(opened, insurance);
    QTest::keyClick(l.grid(), Qt::Key_F3);
    EXPECT_EQ(edited, onInsurance);
    EXPECT_EQ(sg, QStringLiteral("1"));
    // An empty list opens nothing.
    shopSql(QStringLiteral("DELETE FROM OrderPayment"));
    l.BtnSerch_Click();
    l.countRows();
    opened = edited = 0;
    l.BtnFunc_Click(0);
    l.BtnFunc_Click(1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(edited, 0);
}

} // namespace
