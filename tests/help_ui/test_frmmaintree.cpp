// The help viewer's window over a help site on loopback: the refusal of a wrong start, the tree,
// the first page, a topic's page with its loading panel, a close while a page hangs, no context menu.
#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "help/HelpTopics.h"
#include "help/ui/frmMainTree.h"

#include "LoopbackHttp.h"
#include "MessageCapture.h"

#include <QFrame>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include "widgets/web/PageView.h"
#include <gtest/gtest.h>

namespace {

// Drives the help window against a small web server on loopback. HelpSite sets up a temporary home
// folder with the token and the help address, so each test creates it before opening the viewer.
// The tests that open a window first wait for page A000, so that a later request or panel change
// belongs to their own click or key. Loading is judged from two sides: the requests the server has
// received and the window's loading() state.
const QString kToken = QStringLiteral("OstrL4821");

struct HelpSite {
    QTemporaryDir home;
    // Read while the members are initialised, before the constructor body replaces the variable;
    // the destructor puts this value back before the temporary folder is removed.
    QByteArray oldHome = qgetenv("ORVESSA_HOME");
    LoopbackHttp http;
    HelpSite() {
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        const QString conf = AppFile(kInstallSettingsFile);
        SetIniValue(QStringLiteral("Install"), QStringLiteral("HELPTOKEN"), kToken, conf);
        SetIniValue(QStringLiteral("Install"), QStringLiteral("HELPURL"), http.url(QStringLiteral("/help/")),
                    conf);
        // Each topic gets a page, so whatever a test selects is answered. A test that needs a slow
        // page replaces that one route later.
        for (const HelpTopic& t : HelpTopics()) {
            http.setRoute(QStringLiteral("/help/") + t.key + QStringLiteral(".htm"),
                          {"<html><body><h1>" + t.caption.toUtf8() + "</h1></body></html>"});
        }
    }
    ~HelpSite() { qputenv("ORVESSA_HOME", oldHome); }
    QStringList paths() const {
        QStringList p;
        for (const LoopbackHttp::Request& r : http.received())
            p << r.path;
        return p;
    }
};

QFrame* panel(frmMainTree& w) {
    return w.findChild<QFrame*>(QStringLiteral("PNDataProcess"));
}

// The iterator also visits the children of closed roots, so a topic is found whether or not its
// row can be seen. An unknown key gives null.
QTreeWidgetItem* node(frmMainTree& w, const QString& key) {
    for (QTreeWidgetItemIterator it(w.tree()); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void clickNode(frmMainTree& w, const QString& key) {
    QTreeWidgetItem* n = node(w, key);
    // A fatal assertion leaves only this helper, not the test that called it; the caller goes on
    // and fails at its own wait.
    ASSERT_TRUE(n);
    // Scrolling also opens closed parents. G002 lies under the closed G000, and without this step
    // it would have no visible rectangle to click.
    w.tree()->scrollToItem(n);
    const QRect r = w.tree()->visualItemRect(n);
    QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, r.center());
}

std::unique_ptr<frmMainTree> OpenShown(const QStringList& args) {
    std::unique_ptr<frmMainTree> w = OpenHelpViewer(args);
    if (w) {
        w->showMaximized();
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. A refused start skips this block and returns null.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    return w;
}

// Waits until the page of `key` was asked for and has loaded.
bool WaitLoaded(frmMainTree& w, const HelpSite& site, const QString& key = QStringLiteral("A000")) {
    const QString path = QStringLiteral("/help/") + key + QStringLiteral(".htm");
    // Both conditions are needed: before the request has gone out loading() may still be false,
    // and that alone would end the wait too early.
    return QTest::qWaitFor([&] { return site.http.requests(path) > 0 && !w.loading(); }, 60000);
}

} // namespace

TEST(frmMainTree, AnythingButTheTokenIsRefused) {
    HelpSite site;
    const QStringList refused[] = {{},
                                   {kToken + QStringLiteral("x")},
                                   {kToken.toLower()},
                                   {kToken, QStringLiteral("A000")},
                                   {kToken + QStringLiteral("■")},
                                   {kToken + QChar(0)}};
    for (const QStringList& args : refused) {
        // Created anew in each round, so that the count of one belongs to this argument list
        // alone.
        MessageCapture messages;
        EXPECT_FALSE(OpenHelpViewer(args)) << args.join(u'|').toStdString();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(
            messages.last().text,
            QStringLiteral(
                "이 프로그램은 단독으로 사용 하실수가 없습니다.!\r\n\r\n프로그램에서 실행하시길 바랍니다.!"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Tarvano 도움말"));
        EXPECT_EQ(int(messages.last().icon), int(MsgIcon::Critical));
    }
    // A refusal comes before any page is requested, so after all the refused starts the server has
    // still seen nothing.
    EXPECT_TRUE(site.http.received().isEmpty());
}

TEST(frmMainTree, OpensWithTheTreeAndTheFirstPageWithoutThePanel) {
    HelpSite site;
    MessageCapture messages;
    auto w = OpenShown({QStringLiteral("  ") + kToken + QStringLiteral(" ")});
    ASSERT_TRUE(w);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ostrel"));
    EXPECT_TRUE(w->isMaximized());
    QTreeWidget* tree = w->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 10);
    QStringList keys;
    // The iterator goes depth first, a root and then its children, so equal lists mean the tree
    // keeps the table's order.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        keys << (*it)->data(0, Qt::UserRole).toString();
    QStringList table;
    for (const HelpTopic& t : HelpTopics())
        table << t.key;
    EXPECT_EQ(keys, table);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded()) << "A005 made visible opens A000";
    EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
    EXPECT_FALSE(panel(*w)->isVisible());
    ASSERT_TRUE(WaitLoaded(*w, site));
    // value(0) gives an empty string when no request came in, so that case fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(site.paths().value(0), QStringLiteral("/help/A000.htm"));
    EXPECT_FALSE(panel(*w)->isVisible());
}

TEST(frmMainTree, AClickLoadsItsPageWithThePanelUntilItHasLoaded) {
    HelpSite site;
    auto w = OpenShown({kToken});
    ASSERT_TRUE(w);
    ASSERT_TRUE(WaitLoaded(*w, site));
    // The last field, true, holds the answer back until releaseHeld(). Without it the page could
    // finish before the panel is looked at.
    site.http.setRoute(QStringLiteral("/help/E000.htm"),
                       {"<html><body>차량관리</body></html>", "text/html; charset=utf-8", true});
    clickNode(*w, QStringLiteral("E000"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return site.http.requests(QStringLiteral("/help/E000.htm")) == 1; }, 60000));
    EXPECT_TRUE(panel(*w)->isVisible()) << "the panel shows while the page loads";
    site.http.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel(*w)->isVisible(); }, 60000));
    EXPECT_EQ(w->browser()->url(), QUrl(site.http.url(QStringLiteral("/help/E000.htm"))));
    auto* bar = w->findChild<QProgressBar*>(QStringLiteral("PB"));
    // The bar runs to 100 and stays full after the load, although its panel is hidden by then.
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 100);
}

TEST(frmMainTree, ACloseStopsAHangingPageAndEnds) {
    HelpSite site;
    auto w = OpenShown({kToken});
    ASSERT_TRUE(w);
    ASSERT_TRUE(WaitLoaded(*w, site));
    site.http.setRoute(QStringLiteral("/help/G002.htm"), {"<html></html>", "text/html", true});
    clickNode(*w, QStringLiteral("G002"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return site.http.requests(QStringLiteral("/help/G002.htm")) == 1; }, 60000));
    // If the page had already finished, the close below would have no load to stop and the test
    // would prove nothing.
    ASSERT_TRUE(w->loading());
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    // The answer is still held at this point, so the load can't end by the page arriving; only
    // after this check is it released.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->loading(); }, 60000)) << "the load is stopped";
    site.http.releaseHeld();
}

TEST(frmMainTree, APageOpensNoContextMenu) {
    HelpSite site;
    auto w = OpenShown({kToken});
    ASSERT_TRUE(w);
    ASSERT_TRUE(WaitLoaded(*w, site));
    EXPECT_EQ(w->browser()->contextMenuPolicy(), Qt::NoContextMenu);
    // The document itself answers its context menu with no.
    QVariant prevented;
    bool answered = false;
    // The event has to be cancelable, or defaultPrevented would stay false even when the page
    // refuses the menu.
    w->browser()->runScript(
        QStringLiteral(
            "(function () { var e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
            " document.body.dispatchEvent(e); return e.defaultPrevented; })()"),
        [&](const QVariant& v) {
            prevented = v;
            answered = true;
        });
    // The result arrives later through the callback, which writes to locals by reference, so the
    // test must wait here. The separate flag tells a false result from no answer yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 60000));
    EXPECT_TRUE(prevented.toBool());
}

TEST(frmMainTree, ThePageFollowsTheTopicTheKeyboardSelects) {
    HelpSite site;
    auto w = OpenShown({kToken});
    ASSERT_TRUE(w);
    ASSERT_TRUE(WaitLoaded(*w, site));
    struct Step {
        Qt::Key key;
        const char* topic; // the page asked for next
    };
    // A000 is open (A005 was made visible), the other roots closed.
    const Step steps[] = {
        {Qt::Key_Down, "A001"},   {Qt::Key_Down, "A002"}, {Qt::Key_Up, "A001"},
        {Qt::Key_Return, "A001"}, {Qt::Key_End, "J000"},  {Qt::Key_Up, "I000"},
    };
    // End lands on J000 and not on J003 because J000 is closed; Up then goes to I000, passing over
    // its hidden children.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.topic);
        const QString path = QStringLiteral("/help/") + QLatin1String(s.topic) + QStringLiteral(".htm");
        // Counted before the key press because topics repeat: A001 is requested by Down, Up and
        // Return, and each press must add exactly one request, even Return on the topic already
        // selected.
        const int before = site.http.requests(path);
        QTest::keyClick(w->tree(), s.key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return site.http.requests(path) == before + 1; }, 60000));
        // The next key waits until this load is over, so that no step interrupts the one before
        // it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->loading() && !panel(*w)->isVisible(); }, 60000));
        EXPECT_EQ(w->browser()->url(), QUrl(site.http.url(path)));
        EXPECT_EQ(w->tree()->currentItem()->data(0, Qt::UserRole).toString(), QLatin1String(s.topic));
    }
}
