// The paged customer list: the page bar, keyset pages against row numbers, the functions'
// arguments, rights, delete and withdrawal, and the bulk level change.
#include "CustomerTestHelpers.h"
#include "DialogScript.h"
#include "EventWaits.h"
#include "QStringPrint.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "core/settings/Rights.h"
#include "widgets/grid/SpreadGrid.h"
#include "customers/CustomerListStore.h"
#include "customers/ui/dlgUpdateCustomerLevel.h"
#include "customers/ui/frmCustomer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The customers' anchors read slowly: `anchorSleep` seconds on the server.
double anchorSleep = 0;
SqlStatement slowAnchors(const QVariantList& args, int every) {
    SqlStatement st = CustomerAnchorsStatement(args, every);
    st.sql = QStringLiteral("SELECT a.SortDt, a.CustCd FROM (") + st.sql +
             QStringLiteral(") a, (SELECT pg_sleep(%1)) w").arg(anchorSleep);
    return st;
}
class SlowAnchorCustomers : public frmCustomer {
public:
    SlowAnchorCustomers() {
        PageSource source = pageSource();
        source.anchors = slowAnchors;
        setPageSource(source);
    }
};

class CustomerListTest : public CustomerTest {
protected:
    void SetUp() override {
        CustomerTest::SetUp();
        setup(QStringLiteral("SMS_Auto2 = '1', SMS_Msg2 = '[받는사람]님 그동안 [받는사람]님 감사했습니다.'"));
    }
    void TearDown() override {
        login(0);
        CustomerTest::TearDown();
    }
    // n generated customers; every seventh shares its registration time with the one before, every
    // thirteenth has none, every fifth is withdrawn.
    void many(int n) {
        shopSql(QStringLiteral(
                    "INSERT INTO Customer (CustNm, HPhoneNo, CusStatus, RegDt) SELECT '고객' || g, "
                    "'010-1000-' || lpad(g::text, 4, '0'), CASE WHEN g % 5 = 0 THEN '0' ELSE '1' END, "
                    "CASE WHEN g % 13 = 0 THEN NULL ELSE timestamp '2024-01-01' + (g - g % 7 / 6) * interval '1 hour' END "
                    "FROM generate_series(1, ?) g"),
                {n});
    }
    void login(int adminCd, const QString& flags = {}) {
        gAdminCd = adminCd;
        if (adminCd != 0) {
            shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
            QVariantList p{adminCd};
            for (QChar c : flags)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'D0000', ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static void open(frmCustomer& l) {
        l.resize(1200, 700);
        ASSERT_TRUE(ShowActivated(l));
        l.countRows();
    }
    static int rows(const frmCustomer& l) { return l.grid()->sheet()->maxRows(); }
    static QComboBox* combo(frmCustomer& l, const char* name) { return l.findChild<QComboBox*>(QLatin1String(name)); }
    static QPushButton* move(frmCustomer& l, int i) {
        return l.findChild<QPushButton*>(QStringLiteral("cmdMovePage_%1").arg(i));
    }
    static QStringList keys(frmCustomer& l) {
        QStringList out;
        for (int r = 1; r <= rows(l); ++r)
            out << GetCellText(l.grid(), 1, r);
        return out;
    }
    // The page by row numbers, straight from the page function.
    QStringList pageByNumbers(const CustomerFilter& f, int first, int last) {
        QStringList out;
        QSqlQuery q = shopSql(QStringLiteral("SELECT c.CustCd FROM sR_Customer_CTE(") +
                                  QStringList(16, QStringLiteral("CAST(? AS text)")).join(QLatin1Char(',')) +
                                  QStringLiteral(", CAST(? AS integer), CAST(? AS integer), CAST(? AS integer), ?, ?) c"),
                              CustomerListArgs(f) + QVariantList{first, last});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(CustomerListTest, ThePageBarFollowsTheTotalAndTheRowsPerPage) {
    frmCustomer l;
    open(l);
    QComboBox* page = combo(l, "cbPage");
    QComboBox* view = combo(l, "cbViewCount");
    // Nothing: one page, both buttons off, an empty grid.
    ASSERT_EQ(page->count(), 1);
    EXPECT_EQ(page->itemText(0), QStringLiteral("   현재 페이지 : 1/1 Page"));
    EXPECT_FALSE(move(l, 0)->isEnabled());
    EXPECT_FALSE(move(l, 1)->isEnabled());
    EXPECT_EQ(rows(l), 0);
    EXPECT_EQ(l.findChild<QLabel*>(QStringLiteral("SBar"))->text(), QStringLiteral(" ▷ 검색된 자료는 : 0건"));

    // 61 members at 30 a page: three pages, the third asks rows 61 to 90.
    shopSql(QStringLiteral("INSERT INTO Customer (CustNm, RegDt) SELECT '고객' || g, now() - g * interval '1 minute' "
                           "FROM generate_series(1, 61) g"));
    l.BtnSerch_Click();
    l.countRows();
    ASSERT_EQ(page->count(), 3);
    EXPECT_EQ(page->itemText(1), QStringLiteral("   현재 페이지 : 2/3 Page"));
    l.cbPage_Click(2);
    l.countRows();
    EXPECT_EQ(l.pageRequest().first, 61);
    EXPECT_EQ(l.pageRequest().last, 90);
    EXPECT_EQ(rows(l), 1);
    EXPECT_TRUE(move(l, 0)->isEnabled());
    EXPECT_FALSE(move(l, 1)->isEnabled());

    // "70건" pages by 90; a change of rows per page returns to page 1.
    shopSql(QStringLiteral("INSERT INTO Customer (CustNm, RegDt) SELECT '추가' || g, now() - interval '1 day' "
                           "FROM generate_series(1, 1189) g"));
    view->setCurrentIndex(2);
    EXPECT_EQ(view->currentText(), QStringLiteral("70건"));
    l.cbViewCount_Click(2);
    l.countRows();
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(page->count(), 14); // 1,250 by 90
    EXPECT_EQ(l.pageRequest().first, 1);
    EXPECT_EQ(l.pageRequest().last, 90);
    EXPECT_EQ(rows(l), 90);

    // "전체": one page of rows 1 to 1,250.
    view->setCurrentIndex(6);
    l.cbViewCount_Click(6);
    l.countRows();
    EXPECT_EQ(page->count(), 1);
    EXPECT_EQ(l.pageRequest().first, 1);
    EXPECT_EQ(l.pageRequest().last, std::numeric_limits<int>::max()); // every row there is
    l.countRows();
    EXPECT_EQ(rows(l), 1250);

    // On page 5 at 30 a page, narrowing the filters to two pages shows page 1.
    view->setCurrentIndex(0);
    l.cbViewCount_Click(0);
    l.countRows();
    l.cbPage_Click(4);
    l.countRows();
    EXPECT_EQ(page->currentIndex(), 4);
    l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("고객"));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(page->count(), 3); // 61 by 30
    EXPECT_EQ(page->currentIndex(), 0);
    l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("고객5"));
    l.cbPage_Click(2);
    l.countRows();
    EXPECT_EQ(page->count(), 1);
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_FALSE(move(l, 0)->isEnabled());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CustomerListTest, NextAndPreviousSeekTheSamePagesAsRowNumbers) {
    many(200);
    struct Case {
        const char* text;
        int status;
        int perPage; // cbViewCount index
    };
    const Case cases[] = {{"", 0, 0}, {"", 1, 0}, {"고객1", 0, 0}, {"", 0, 2}, {"010-1000-00", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.status) + " " + std::to_string(c.perPage));
        frmCustomer l;
        open(l);
        l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QString::fromUtf8(c.text));
        combo(l, "CbCusStatus")->setCurrentIndex(c.status);
        combo(l, "cbViewCount")->setCurrentIndex(c.perPage);
        l.cbViewCount_Click(c.perPage);
        l.countRows();
        const int size = combo(l, "cbViewCount")->currentData().toInt();
        const int pages = l.pageCount();
        ASSERT_GE(pages, 2);
        for (int p = 0; p < pages; ++p) {
            if (p > 0) {
                l.cmdMovePage_Click(1);
                l.countRows();
                EXPECT_EQ(l.pageRequest().seekDir, 1);
            }
            EXPECT_EQ(keys(l), pageByNumbers(l.filter(), p * size + 1, (p + 1) * size)) << "page " << p;
        }
        for (int p = pages - 2; p >= 0; --p) {
            l.cmdMovePage_Click(0);
            l.countRows();
            EXPECT_EQ(l.pageRequest().seekDir, -1);
            EXPECT_EQ(keys(l), pageByNumbers(l.filter(), p * size + 1, (p + 1) * size)) << "back to page " << p;
        }
        EXPECT_FALSE(move(l, 0)->isEnabled());
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Once the anchors have arrived, a jump to a page that is not beside the shown one seeks from the
// last row of the page before it: every page so reached is the page that row numbers give, across
// ties and the NULL registration times that the order puts last (a seek of two phases).
TEST_F(CustomerListTest, FarJumpsFromTheAnchorsGiveThePagesOfRowNumbers) {
    many(3000);
    struct Case {
        const char* text;
        int status;
        int perPage; // cbViewCount index
    };
    const Case cases[] = {{"", 0, 0}, {"", 1, 0}, {"", -1, 3}, {"고객1", 0, 0}, {"010-1000-2", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.status) + " " + std::to_string(c.perPage));
        frmCustomer l;
        open(l);
        l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QString::fromUtf8(c.text));
        combo(l, "CbCusStatus")->setCurrentIndex(c.status);
        combo(l, "cbViewCount")->setCurrentIndex(c.perPage);
        l.cbViewCount_Click(c.perPage);
        l.countRows();
        const int size = combo(l, "cbViewCount")->currentData().toInt();
        const int pages = l.pageCount();
        ASSERT_GE(pages, 4);
        // The last row of every full page.
        EXPECT_EQ(l.pageAnchors(), int(l.pageTotal() / size));
        // Every second page forwards, then from the first page the others backwards, then the
        // last, the first and the middle: never the page beside the one shown.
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
            EXPECT_EQ(keys(l), pageByNumbers(l.filter(), p * size + 1, (p + 1) * size)) << "page " << p;
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Until the anchors have arrived a far page is read by row numbers; a new search, a refresh and
// closing the window drop the anchors and end their read on the server.
TEST_F(CustomerListTest, AnchorsAreReadAfterTheCountAndDroppedWithTheirFilters) {
    many(400); // 320 members
    const auto running = [] {
        // The statement runs prepared: its sleep is seen by what it waits for.
        return shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND pid <> pg_backend_pid() AND wait_event = 'PgSleep'"))
            .toInt();
    };
    const auto waitFor = [](const std::function<bool()>& what, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (what())
                return true;
            QTest::qWait(20);
        }
        return false;
    };
    anchorSleep = 0;
    auto l = std::make_unique<SlowAnchorCustomers>();
    open(*l);
    ASSERT_EQ(l->pageCount(), 11);
    EXPECT_EQ(l->pageAnchors(), 10);

    // 60 a page: the anchors of 30 go; a far jump before the new ones arrive counts by row numbers,
    // and so does one while they are read, which goes on.
    anchorSleep = 20;
    combo(*l, "cbViewCount")->setCurrentIndex(1);
    l->cbViewCount_Click(1);
    EXPECT_EQ(l->pageAnchors(), 0);
    l->cbPage_Click(4);
    EXPECT_EQ(l->pageRequest().seekDir, 0);
    EXPECT_EQ(keys(*l), pageByNumbers(l->filter(), 241, 300));
    ASSERT_TRUE(waitFor([&] { return running() == 1; }, 10000));
    EXPECT_TRUE(l->readingPageAnchors());
    EXPECT_FALSE(l->settled());
    l->cbPage_Click(2);
    EXPECT_EQ(l->pageRequest().seekDir, 0);
    EXPECT_EQ(keys(*l), pageByNumbers(l->filter(), 121, 180));
    // Had the jump ended the read, the list would have said so by the time the queue has passed.
    ASSERT_TRUE(QueuePassed());
    EXPECT_TRUE(l->readingPageAnchors());
    EXPECT_EQ(running(), 1);

    // A new search ends the read on the server; the new filters' anchors serve the next jump.
    anchorSleep = 0;
    combo(*l, "CbCusStatus")->setCurrentIndex(2);
    l->BtnSerch_Click();
    EXPECT_TRUE(waitFor([&] { return running() == 0; }, 10000)) << "the old anchors are still read";
    l->countRows();
    ASSERT_EQ(l->pageCount(), 7); // 400 by 60
    EXPECT_EQ(l->pageAnchors(), 6);
    l->cbPage_Click(6);
    l->countRows();
    EXPECT_EQ(l->pageRequest().seekDir, 1);
    EXPECT_EQ(keys(*l), pageByNumbers(l->filter(), 361, 420));

    // Rows saved meanwhile: a refresh drops the anchors and reads them again with the count.
    shopSql(QStringLiteral("INSERT INTO Customer (CustNm, CusStatus, RegDt) SELECT '신규' || g, '1', "
                           "timestamp '2030-01-01' + g * interval '1 minute' FROM generate_series(1, 45) g"));
    l->BtnSerch_Click();
    EXPECT_EQ(l->pageAnchors(), 0);
    l->countRows();
    EXPECT_EQ(l->pageAnchors(), 7); // 445 by 60
    l->cbPage_Click(3);
    l->countRows();
    EXPECT_EQ(l->pageRequest().seekDir, 1);
    EXPECT_EQ(keys(*l), pageByNumbers(l->filter(), 181, 240));

    // Closing the window ends a read of anchors.
    anchorSleep = 20;
    combo(*l, "cbViewCount")->setCurrentIndex(0);
    l->cbViewCount_Click(0);
    ASSERT_TRUE(waitFor([&] { return running() == 1; }, 10000));
    l->close();
    EXPECT_TRUE(waitFor([&] { return running() == 0; }, 10000)) << "the anchors outlived their window";
    EXPECT_TRUE(l->settled());
    anchorSleep = 0;
    EXPECT_EQ(msgs.count(), 0);
}

// A search's first rows come from the head of the list's order when the text is common there, and
// from the text's matches otherwise: either way the rows and their order are the plain statement's,
// for the first page and for the pages sought from a row in both directions.
TEST_F(CustomerListTest, SearchPagesAreThePlainStatementsWhereverTheMatchesLie) {
    // 5,000 customers, newest last: "김민준" every tenth among the newest, "박서연" among the oldest
    // hundred only, phones with dashes, every thirteenth without a registration time, every seventh
    // sharing its time with the one before, every fifth withdrawn.
    shopSql(QStringLiteral(
        "INSERT INTO Customer (CustNm, HPhoneNo, CusStatus, RegDt) SELECT "
        "CASE WHEN g > 3000 AND g % 10 = 1 THEN '김민준' WHEN g <= 100 AND g % 3 = 0 THEN '박서연' "
        "ELSE '고객' || g END, '010-' || lpad((g % 97)::text, 4, '0') || '-' || lpad(g::text, 4, '0'), "
        "CASE WHEN g % 5 = 0 THEN '0' ELSE '1' END, "
        "CASE WHEN g % 13 = 0 THEN NULL ELSE timestamp '2020-01-01' + (g - g % 7 / 6) * interval '1 hour' END "
        "FROM generate_series(1, 5000) g"));
    shopSql(QStringLiteral("ANALYZE Customer"));
    struct Case {
        const char* text;
        int status; // CbCusStatus: 0 members, 1 withdrawn, -1 both
    };
    // One and two letters as well: common, rare, found nowhere, with a dash.
    const Case cases[] = {{"민준", 0},  {"김민준", -1}, {"박서연", 0}, {"박서연", 1}, {"윤지우", 0}, {"서연", -1},
                          {"고객49", 0}, {"010-0012-", 0}, {"0012-4", -1}, {"고객", 1}, {"박서", 0}, {"없음", -1},
                          {"김", 0},    {"박", -1},     {"쀍", 0},     {"-7", 0},     {"4-", 1},    {"객4", 0}};
    // The plain statement of the search over every field, as the list's conditions read.
    const QString plain = QStringLiteral(
        "SELECT P.CustCd, to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS.US') FROM Customer P WHERE (P.CustNm ILIKE ? OR P.OfficeNm ILIKE ? "
        "OR replace(P.JuminNo, '-', '') ILIKE ? OR replace(P.OwnRegNo, '-', '') ILIKE ? "
        "OR replace(P.TelNo, '-', '') ILIKE ? OR replace(P.HPhoneNo, '-', '') ILIKE ?) "
        "AND P.CusStatus = coalesce(CAST(? AS char(1)), P.CusStatus) "
        "ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC");
    const auto pageFrom = [this](const CustomerFilter& f, const QVariant& dt, int cd, int dir) {
        QStringList out;
        const ListQuery q = CustomerPageQuery(CustomerListArgs(f), PageRequest{1, 30, dir, {dt, cd}});
        QSqlQuery rs = shopSql(q.sql(), q.params);
        while (rs.next())
            out << rs.value(0).toString();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.status));
        CustomerFilter f;
        f.text = QString::fromUtf8(c.text);
        f.status = c.status;
        const QString text = ListQuery::containsPattern(f.text);
        const QVariant status = c.status == 0 ? QVariant(QStringLiteral("1"))
                                : c.status == 1 ? QVariant(QStringLiteral("0"))
                                                : QVariant(QMetaType(QMetaType::QString));
        const QString digits = ListQuery::containsPattern(QString(f.text).remove(QLatin1Char('-')));
        QSqlQuery rs = shopSql(plain, {text, text, digits, digits, digits, digits, status});
        QStringList all;
        QVariantList regDt;
        while (rs.next()) {
            all << rs.value(0).toString();
            regDt << rs.value(1);
        }
        EXPECT_EQ(pageByNumbers(f, 1, 30), all.mid(0, 30));
        // Forward from the rows ending pages, backward from the rows starting them, the NULL
        // registration times included.
        int firstNull = 0;
        while (firstNull < regDt.size() && !regDt[firstNull].isNull())
            ++firstNull;
        for (int at : {29, 59, firstNull - 5, int(all.size()) - 31, int(all.size()) - 2}) {
            if (at < 0 || at + 1 >= all.size())
                continue;
            EXPECT_EQ(pageFrom(f, regDt[at], all[at].toInt(), 1), all.mid(at + 1, 30)) << "after row " << at;
            const int next = at + 1;
            EXPECT_EQ(pageFrom(f, regDt[next], all[next].toInt(), -1), all.mid(qMax(0, next - 30), qMin(next, 30)))
                << "before row " << next;
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CustomerListTest, TheWholeListOnOnePageReadsItsWindowsByKey) {
    // 1,040 members (ties and missing registration times among them): "전체" is read in windows.
    many(1300);
    frmCustomer l;
    open(l);
    combo(l, "cbViewCount")->setCurrentIndex(6);
    l.cbViewCount_Click(6);
    l.countRows();
    ASSERT_EQ(l.pageTotal(), 1040);
    ASSERT_EQ(rows(l), 1040);
    ASSERT_GT(rows(l), l.pager()->windowRows());
    const QStringList expected = pageByNumbers(l.filter(), 1, 1040);
    ASSERT_EQ(expected.size(), 1040);
    // Forward from the first window, each window sought from the one before.
    EXPECT_EQ(keys(l), expected);
    // From the end backwards: each window sought from the one after it.
    l.BtnSerch_Click();
    l.countRows();
    ASSERT_EQ(rows(l), 1040);
    QStringList back;
    for (int r = rows(l); r >= 1; --r)
        back.prepend(GetCellText(l.grid(), 1, r));
    EXPECT_EQ(back, expected);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CustomerListTest, AWindowsValuesSeekFromItsEdgeRow) {
    CustomerFilter f;
    f.text = QStringLiteral("김");
    const QVariantList page = CustomerPageQuery(CustomerListArgs(f), PageRequest{1, 5000, 0, {}}).params;
    const QVariantList edge{QStringLiteral("2024-01-02 03:04:05.000006"), 77};
    struct Case {
        QVariantList from;
        bool forward;
        bool given;
        QVariantList tail; // first, last, registration, key, direction
    };
    const Case cases[] = {
        {{}, true, true, {1, 257, QVariant(), QVariant(), 0}},
        {edge, true, true, {1, 257, edge[0], 77, 1}},
        {edge, false, true, {1, 257, edge[0], 77, -1}},
        {{QVariant(), 77}, true, true, {1, 257, QVariant(), 77, 1}},
        {{}, false, false, {}},
        {{77}, true, false, {}},
    };
    for (const Case& c : cases) {
        QVariantList out;
        ASSERT_EQ(CustomerWindowParams(page, c.from, c.forward, 257, &out), c.given);
        if (!c.given)
            continue;
        ASSERT_EQ(out.size(), page.size());
        EXPECT_EQ(out.mid(0, kCustomerArgs), page.mid(0, kCustomerArgs));
        for (int i = 0; i < 5; ++i) {
            const QVariant& want = c.tail[i];
            const QVariant& got = out[kCustomerArgs + i];
            EXPECT_EQ(got.isNull(), want.isNull()) << i;
            if (!want.isNull()) {
                EXPECT_EQ(got.toString(), want.toString()) << i;
            }
        }
    }
    QVariantList out;
    EXPECT_FALSE(CustomerWindowParams(page.mid(0, kCustomerArgs), {}, true, 257, &out));
}

TEST_F(CustomerListTest, TheArgumentsFollowTheFilters) {
    CustomerFilter f;
    f.text = QStringLiteral("   ");
    f.field = 3;
    f.days = 0;
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2024, 1, 31);
    QVariantList a = CustomerListArgs(f);
    ASSERT_EQ(a.size(), kCustomerArgs);
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(a[i].isNull()) << i;
    EXPECT_EQ(a[14].toString(), QStringLiteral("1"));
    EXPECT_TRUE(a[15].isNull());
    for (int i = 16; i < 19; ++i)
        EXPECT_TRUE(a[i].isNull()) << i;

    f.text = QStringLiteral(" 김 ");
    f.days = 2;
    f.status = 1;
    f.level = QStringLiteral("17");
    f.agent = QStringLiteral("9999"); // the branch combo's first item
    f.service = 4;
    a = CustomerListArgs(f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a[i].isNull(), i != 3) << i;
    EXPECT_EQ(a[3].toString(), QStringLiteral("김"));
    EXPECT_TRUE(a[8].isNull());
    EXPECT_EQ(a[10].toString(), QStringLiteral("20240101"));
    EXPECT_EQ(a[11].toString(), QStringLiteral("20240131"));
    EXPECT_EQ(a[14].toString(), QStringLiteral("0"));
    EXPECT_EQ(a[16].toInt(), 17);
    EXPECT_TRUE(a[17].isNull());
    EXPECT_EQ(a[18].toInt(), 4);
}

TEST_F(CustomerListTest, SearchesAreLiteralAndBadInputGivesAPage) {
    const int a = customer(QStringLiteral("100% 김_철수"), QStringLiteral("TelNo, JuminNo"),
                           {QStringLiteral("02-555-1234"), QStringLiteral("800101-1234567")});
    customer(QStringLiteral("100 김X철수"));
    const int o = customer(QStringLiteral("O'Brien"));
    shopSql(QStringLiteral("UPDATE Customer SET RegDt = '2024-03-10 23:00' WHERE CustCd = ?"), {o});
    struct Case {
        const char* text;
        int field, days;
        int found;
    };
    const Case cases[] = {
        {"100%", 0, 0, 1},        {"김_", 0, 0, 1},        {"o'brien", 0, 0, 1}, {"5551234", 0, 0, 1},
        {"8001011", 1, 0, 1},     {"02-5551", 0, 0, 1},    {"'; DROP TABLE Customer; --", 0, 0, 0},
        {"", 0, 2, 2},            // registered today
    };
    frmCustomer l;
    open(l);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QString::fromUtf8(c.text));
        combo(l, "CbSerch")->setCurrentIndex(c.field);
        combo(l, "CbDays")->setCurrentIndex(c.days);
        l.BtnSerch_Click();
        l.countRows();
        EXPECT_EQ(rows(l), c.found);
    }
    // A range reversed, a long text and a page past the end: pages, never errors.
    l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QString(200, QLatin1Char('x')));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(rows(l), 0);
    l.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->clear();
    combo(l, "CbDays")->setCurrentIndex(2);
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 11));
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 1));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(rows(l), 0);
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 10));
    l.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 10));
    l.BtnSerch_Click();
    l.countRows();
    EXPECT_EQ(rows(l), 1); // the last day included
    combo(l, "CbDays")->setCurrentIndex(0);
    l.cbPage_Click(40);
    l.countRows();
    EXPECT_EQ(combo(l, "cbPage")->currentIndex(), 0);
    EXPECT_EQ(rows(l), 3);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE CustCd = ?"), {a}).toInt(), 1);
}

TEST_F(CustomerListTest, TheTotalIsTheNumberOfRowsWhateverTheFilter) {
    // The status alone takes its counter as the total; any other filter counts its own rows.
    many(120);
    struct Case {
        int status;
        const char* text;
        const char* level;
    };
    const Case cases[] = {{-1, "", ""}, {0, "", ""}, {1, "", ""}, {0, "고객1", ""}, {1, "고객1", ""},
                          {-1, "고객2", ""}, {0, "", "3"}};
    shopSql(QStringLiteral("UPDATE Customer SET CustLevel = 3 WHERE CustCd % 4 = 0"));
    const qint64 all = TestScalar(shopDb(), QStringLiteral("SELECT count(*) FROM Customer")).toLongLong();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.text + " " + c.level);
        CustomerFilter f;
        f.status = c.status;
        f.text = QString::fromUtf8(c.text);
        f.level = QString::fromUtf8(c.level);
        CustomerTotals t;
        DbError error;
        ASSERT_TRUE(ReadCustomerTotals(CustomerListArgs(f), &t, &error));
        EXPECT_EQ(t.total, pageByNumbers(f, 1, 1000).size());
        EXPECT_EQ(t.counters[0], all);
        EXPECT_EQ(t.counters[4] + t.counters[5], all); // members and withdrawn
        EXPECT_EQ(t.counters[5], 24);
    }
}

TEST_F(CustomerListTest, CountersNeedTheSummaryRightTheListTheReadRight) {
    customer(QStringLiteral("가"));
    customer(QStringLiteral("나"), QStringLiteral("CusStatus"), {QStringLiteral("0")});
    {
        frmCustomer l;
        open(l);
        EXPECT_EQ(rows(l), 1);
        EXPECT_EQ(l.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(), QStringLiteral("전체회원 : 2 명"));
        EXPECT_EQ(l.findChild<QLabel*>(QStringLiteral("PlMain_2"))->text(), QStringLiteral("당일등록 : 2 명"));
        EXPECT_EQ(l.findChild<QLabel*>(QStringLiteral("PlMain_5"))->text(), QStringLiteral("탈퇴회원 : 1 명"));
    }
    login(7, QStringLiteral("1011111")); // no summary right
    {
        frmCustomer l;
        open(l);
        EXPECT_EQ(rows(l), 1);
        EXPECT_FALSE(l.findChild<QLabel*>(QStringLiteral("PlMain_0"))->isVisible());
        EXPECT_EQ(msgs.count(), 0);
    }
    login(7, QStringLiteral("0111111")); // no read right
    {
        frmCustomer l;
        open(l);
        EXPECT_EQ(rows(l), 0);
        ASSERT_EQ(msgs.count(), 1); // the refusal
    }
}

TEST_F(CustomerListTest, DeleteAsksTwiceForACustomerWithContracts) {
    const int kim = customer(QStringLiteral("김철수"));
    customer(QStringLiteral("이영희"));
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CustCd) VALUES ('3', ?)"), {kim});
    frmCustomer l;
    open(l);
    ASSERT_EQ(rows(l), 2);
    const int row = keys(l).indexOf(QString::number(kim)) + 1;
    l.grid()->setActiveCell(1, row);
    msgs.answer(MsgAnswer::Yes);
    msgs.answer(MsgAnswer::No);
    l.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("삭제확인 : 김철수님을 삭제하시겠습니까.?"));
    EXPECT_TRUE(msgs.shown()[1].text.startsWith(
        QStringLiteral("해당고객은 이미 예약내역이 있는 고객입니다. 삭제시 예약내역에서 보실수가 없습니다. ")));
    EXPECT_EQ(rows(l), 2);
    EXPECT_EQ(l.grid()->activeRow(), row); // no refresh
    EXPECT_TRUE(sent.isEmpty());

    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    msgs.answer(MsgAnswer::Yes);
    l.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 해당 고객이 삭제 되었습니다."));
    EXPECT_EQ(rows(l), 1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].kind, QStringLiteral("2"));
    EXPECT_EQ(sent[0].name, QStringLiteral("김철수"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE CustCd = ?"), {kim}).toInt(), 1);

    // Deleted at another workstation meanwhile: a failure, no message sent.
    msgs.clear();
    sent.clear();
    l.grid()->setActiveCell(1, 1);
    shopSql(QStringLiteral("DELETE FROM Customer"));
    msgs.answer(MsgAnswer::Yes);
    l.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_NE(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 해당 고객이 삭제 되었습니다."));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(rows(l), 0);
}

TEST_F(CustomerListTest, WithdrawalMarksTheCustomerAndSendsKindTwo) {
    const int kim = customer(QStringLiteral("김철수"));
    frmCustomer l;
    open(l);
    l.grid()->setActiveCell(1, 1);
    msgs.answer(MsgAnswer::No);
    l.BtnFunc_Click(7);
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객 탈퇴"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CusStatus FROM Customer WHERE CustCd = ?"), {kim}).toString(),
              QStringLiteral("1"));
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    l.BtnFunc_Click(7);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("탈퇴완료 : 정상적으로 해당 고객이 탈퇴 처리 되었습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CusStatus FROM Customer WHERE CustCd = ?"), {kim}).toString(),
              QStringLiteral("0"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].kind, QStringLiteral("2"));
    EXPECT_EQ(sent[0].phone, QStringLiteral("010-2222-3333"));
    EXPECT_EQ(sent[0].text, QStringLiteral("김철수님 그동안 김철수님 감사했습니다."));
    EXPECT_EQ(rows(l), 0); // members only
}

TEST_F(CustomerListTest, TheRentalPaneFollowsTheActiveRowWhileTicked) {
    const int kim = customer(QStringLiteral("김철수"));
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo) VALUES ('12가3456') RETURNING CarID")).toInt();
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CustCd, CarID, S_Dt, E_Dt, OrderMoney) "
                           "VALUES ('3', ?, ?, '2024-05-01', '2024-05-03', 120000)"),
            {kim, car});
    customer(QStringLiteral("이영희"));
    frmCustomer l;
    open(l);
    SpreadGrid* pane = l.historyPane();
    l.grid()->setActiveCell(1, 2);
    EXPECT_EQ(pane->sheet()->maxRows(), 0); // unticked: no query
    l.findChild<QCheckBox*>(QStringLiteral("ChkView"))->click();
    EXPECT_TRUE(pane->isVisible());
    const int row = keys(l).indexOf(QString::number(kim)) + 1;
    l.grid()->setActiveCell(1, row == 1 ? 2 : 1);
    l.grid()->setActiveCell(1, row);
    ASSERT_EQ(pane->sheet()->maxRows(), 1);
    EXPECT_EQ(GetCellText(pane, 3, 1), QStringLiteral("2024-05-01~2024-05-03"));
    EXPECT_EQ(GetCellText(pane, 6, 1), QStringLiteral("12가3456"));
    EXPECT_EQ(GetCellText(pane, 11, 1), QStringLiteral("120,000"));
}

TEST_F(CustomerListTest, TheLevelChangeListsTogglesAndWrites) {
    const int gold = code("15", QStringLiteral("골드"));
    const int a = customer(QStringLiteral("가"));
    customer(QStringLiteral("나"));
    customer(QStringLiteral("다"));
    customer(QStringLiteral("라"));
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CustCd) VALUES ('3', ?), ('1', ?)"), {a, a});
    dlgUpdateCustomerLevel d;
    auto* label = d.findChild<QLabel*>(QStringLiteral("lblCnt"));
    // Nothing listed, nothing selected.
    d.BtnExcel_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("대상없음 : 고객구분을 변경하실 대상이 없습니다. 대상을 선택하여 주십시오.!!!"));
    d.fpSpread_DblClick(); // an empty grid: nothing toggles
    EXPECT_EQ(label->text(), QStringLiteral("총 0명의 고객이 선택 되었습니다."));

    d.CbCnt_Click(0);
    ASSERT_EQ(d.grid()->sheet()->maxRows(), 4);
    EXPECT_EQ(label->text(), QStringLiteral("총 4명의 고객이 선택 되었습니다."));
    d.grid()->setActiveCell(4, 2);
    d.fpSpread_DblClick();
    EXPECT_EQ(label->text(), QStringLiteral("총 3명의 고객이 선택 되었습니다."));
    msgs.clear();
    d.BtnExcel_Click();
    EXPECT_EQ(msgs.last().text, QStringLiteral("고객구분 미선택 : 변경하실 고객구분을 선택하여 주십시오.!!!"));
    auto* level = d.findChild<QComboBox*>(QStringLiteral("CbLevel"));
    level->setCurrentIndex(level->findData(gold));
    ASSERT_GT(level->currentIndex(), 0);
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    d.BtnExcel_Click();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("고객구분 변경 : 총 3명의 고객등급 및 구분을 변경 하시겠습니까?"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("변경완료 : 3명의 고객등급 및 구분이 정상적으로 변경완료 되었습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE CustLevel = ?"), {gold}).toInt(), 3);
    EXPECT_EQ(label->text(), QStringLiteral("총 4명의 고객이 선택 되었습니다."));

    // One counted rental: the cancelled one does not count.
    auto* cnt = d.findChild<QComboBox*>(QStringLiteral("CbCnt"));
    cnt->setCurrentIndex(2);
    d.CbCnt_Click(2);
    ASSERT_EQ(d.grid()->sheet()->maxRows(), 1);
    EXPECT_EQ(GetCellText(d.grid(), 4, 1), QStringLiteral("가"));
}

} // namespace
