/*
 * Runs ShowPopupNotice() against two databases: the central one, whose MakerNotice table holds the
 * published notices, and the shop's, whose single PopUpNotice row keeps the date of a notice and
 * its ViewCheck. A test fills both with publish() and storeSeen(), calls the function as a login
 * would, then compares the row read by seen() and the addresses collected in opened. No window
 * really opens, since the fixture puts its own opener in place.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/stores/PopupNotice.h"
#include "core/settings/Session.h"
#include "core/files/WebHelpers.h"

#include <QGuiApplication>
#include <QTcpServer>
#include <optional>

namespace {

// An expected address is this text with the notice's folder put straight behind it, hence the
// slash at the end.
const QString kNoticeUrl = QStringLiteral("https://notice.example.com/pop/");

// The defaulted comparison also lets two std::optional<Row> be compared, so "no row" can be an
// expected result like the others.
struct Row {
    QString noticeDt, viewCheck;
    friend bool operator==(const Row&, const Row&) = default;
};

struct CentralRow {
    const char* serviceType;
    const char* starDt;
    const char* folder;
};

// Replaces the program-wide window opener for the length of a test and empties both notice tables,
// so that each test starts without a notice and without a shop row.
class PopupNoticeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        gInstall.noticeUrl = kNoticeUrl;
        // The opener captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previous = SetIeWindowOpener([this](const QUrl& u) { opened << u.toString(); });
        shopSql(QStringLiteral("DELETE FROM PopUpNotice"));
        TestSql(crmDb(), QStringLiteral("DELETE FROM MakerNotice"));
    }
    void TearDown() override {
        SetIeWindowOpener(previous);
        DbTest::TearDown();
    }

    // Kind and product are the same for all notices here; the cases differ in service type, start
    // date and folder only.
    void publish(const CentralRow& n) {
        TestSql(
            crmDb(),
            QStringLiteral("INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, FolderNm) "
                           "VALUES ('1', '11', ?, ?::date, ?)"),
            {QString::fromLatin1(n.serviceType), QString::fromLatin1(n.starDt), QString::fromUtf8(n.folder)});
    }
    void storeSeen(const Row& r) {
        shopSql(QStringLiteral("INSERT INTO PopUpNotice (NoticeDt, ViewCheck) VALUES (?, ?)"),
                {r.noticeDt, r.viewCheck});
    }
    // The window count travels with the first row, so one read returns the row and also checks
    // that there is no second one. An empty table gives nullopt.
    std::optional<Row> seen() {
        QSqlQuery q =
            shopSql(QStringLiteral("SELECT NoticeDt, ViewCheck, count(*) OVER () FROM PopUpNotice"));
        if (!q.next())
            return std::nullopt;
        EXPECT_EQ(q.value(2).toInt(), 1) << "PopUpNotice holds one row";
        return Row{q.value(0).toString(), q.value(1).toString()};
    }
    // Every way out leaves the program free again.
    void expectIdle() {
        EXPECT_FALSE(gBusy);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(gConn.isOpen());
    }

    IeWindowOpener previous;
    QStringList opened;
};

// With the same date, ViewCheck "0" opens the notice once more and becomes "1", after which it
// rests. In both cases of a newer notice that opens, the row takes the new date and ends with the
// ViewCheck it began with. A blank folder still moves the date on but opens nothing, and a start
// date in the future is passed over: of 2024-02-01, 2024-03-01 and 2999-01-01 the second counts.
TEST_F(PopupNoticeTest, DecisionTableAgainstTheCentralProcedure) {
    const struct {
        const char* what;
        std::optional<Row> before;
        QList<CentralRow> central;
        std::optional<Row> after;
        QStringList open;
    } cases[] = {
        {"no current notice, no row", std::nullopt, {}, std::nullopt, {}},
        {"no current notice", Row{"2024-01-02", "1"}, {}, Row{"2024-01-02", "1"}, {}},
        {"first notice, whatever its service type",
         std::nullopt,
         {{"22", "2024-03-01", "n1/"}},
         Row{"2024-03-01", "0"},
         {kNoticeUrl + "n1/"}},
        {"same notice, not yet acknowledged",
         Row{"2024-03-01", "0"},
         {{"11", "2024-03-01", "n1/"}},
         Row{"2024-03-01", "1"},
         {kNoticeUrl + "n1/"}},
        {"same notice, acknowledged",
         Row{"2024-03-01", "1"},
         {{"00", "2024-03-01", "n1/"}},
         Row{"2024-03-01", "1"},
         {}},
        {"new notice, the last one acknowledged",
         Row{"2024-01-02", "1"},
         {{"11", "2024-03-01", "n2/"}},
         Row{"2024-03-01", "1"},
         {kNoticeUrl + "n2/"}},
        {"new notice, the last one not acknowledged",
         Row{"2024-01-02", "0"},
         {{"00", "2024-03-01", "n2/"}},
         Row{"2024-03-01", "0"},
         {kNoticeUrl + "n2/"}},
        {"other service type",
         Row{"2024-01-02", "1"},
         {{"22", "2024-03-01", "n2/"}},
         Row{"2024-01-02", "1"},
         {}},
        {"blank folder", Row{"2024-01-02", "1"}, {{"11", "2024-03-01", "  "}}, Row{"2024-03-01", "1"}, {}},
        {"the newest running notice counts",
         Row{"2024-01-02", "1"},
         {{"11", "2024-02-01", "old/"}, {"11", "2024-03-01", "new/"}, {"11", "2999-01-01", "future/"}},
         Row{"2024-03-01", "1"},
         {kNoticeUrl + "new/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so each case clears what the one before it left.
        shopSql(QStringLiteral("DELETE FROM PopUpNotice"));
        TestSql(crmDb(), QStringLiteral("DELETE FROM MakerNotice"));
        opened.clear();
        if (c.before)
            storeSeen(*c.before);
        for (const CentralRow& n : c.central)
            publish(n);
        // A new capture for each case makes its count start at zero.
        MessageCapture msgs;
        ShowPopupNotice();
        EXPECT_EQ(seen(), c.after);
        EXPECT_EQ(opened, c.open);
        EXPECT_EQ(msgs.count(), 0);
        expectIdle();
    }
}

TEST_F(PopupNoticeTest, AFirstNoticeOpensAtTwoLoginsThenRests) {
    publish({"11", "2024-03-01", "n1/"});
    const std::optional<Row> rows[] = {Row{"2024-03-01", "0"}, Row{"2024-03-01", "1"},
                                       Row{"2024-03-01", "1"}};
    // opened is not cleared between logins, so these are running totals: the first two logins add
    // one each, the third adds none.
    const int openedAfter[] = {1, 2, 2};
    for (int login = 0; login < 3; ++login) {
        SCOPED_TRACE(login);
        ShowPopupNotice();
        EXPECT_EQ(seen(), rows[login]);
        EXPECT_EQ(opened.size(), openedAfter[login]);
    }
}

TEST_F(PopupNoticeTest, AnUnreachableCentralDatabaseOpensNothingForAShopWithItsRow) {
    // Listening on port 0 lets the system pick a free port. Its number has to be read before the
    // close; afterwards nobody listens there and a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    gInstall.master.port = QString::number(closed.serverPort());
    closed.close();
    // This notice and row would open a window if the server answered, so an empty opened comes
    // from the failed connection and not from a lack of notices.
    publish({"11", "2024-03-01", "n1/"});
    storeSeen({"2024-01-02", "1"});

    MessageCapture msgs;
    ShowPopupNotice();
    EXPECT_GE(msgs.count(), 1); // the database layer says that the server cannot be reached
    // The inner parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(seen(), (Row{"2024-01-02", "1"}));
    EXPECT_TRUE(opened.isEmpty());
    expectIdle();

    // A shop without its row gets one, with nothing to show.
    shopSql(QStringLiteral("DELETE FROM PopUpNotice"));
    ShowPopupNotice();
    // Must be an ASSERT, as the next line dereferences the result.
    ASSERT_TRUE(seen().has_value());
    EXPECT_EQ(seen()->viewCheck, QStringLiteral("0"));
    EXPECT_TRUE(opened.isEmpty());
    expectIdle();
}

} // namespace
