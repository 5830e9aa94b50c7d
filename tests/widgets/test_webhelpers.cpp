/*
 * Exercises downloads, the probe of a web file, and the opening of a web window or an outside
 * address, with a local HTTP server standing in for the real one. The download tests look at the
 * whole target folder and not just at the target, since a partial file left behind counts as a
 * failure. Where only the address matters, a recording function is swapped in through a setter
 * that returns the previous one, which is put back before the records are checked. The window test
 * swaps nothing in and finds the window that really opens by its object name.
 */
#include "LoopbackHttp.h"
#include "MessageCapture.h"
#include "TestFiles.h"

#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/files/WebHelpers.h"
#include "widgets/web/WebHandlers.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

QByteArray randomBytes(int size) {
    QByteArray data(size, Qt::Uninitialized);
    // The fixed seed makes the bytes the same in every run, so a failed comparison can be
    // repeated.
    QRandomGenerator gen(1234);
    for (char& c : data)
        c = char(gen.bounded(256));
    return data;
}

// Files in the folder, so that a left-over temporary file is seen too.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

class DownloadFileTest : public ::testing::Test {
protected:
    LoopbackHttp http;
    QTemporaryDir dir;
    // The blank and the Korean letters in the name check that the path is passed on unchanged.
    QString target() const { return dir.filePath(QStringLiteral("사진 1.jpg")); }
};

TEST_F(DownloadFileTest, AFileArrivesByteForByte) {
    // 307,217 bytes, an odd size, so the body does not end on a round block boundary.
    const QByteArray body = randomBytes(300 * 1024 + 17);
    // The route is registered with "%20" while the address below holds a plain blank, so the
    // download has to encode it.
    http.setRoute(QStringLiteral("/CarAcc/20240105_car%201/photo.jpg"), {body, "image/jpeg"});
    ASSERT_TRUE(DownloadFile(http.url(QStringLiteral("/CarAcc/20240105_car 1/photo.jpg")), target()));
    EXPECT_EQ(ReadFileBytes(target()), body);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("사진 1.jpg")});

    // A second download replaces the file.
    http.setRoute(QStringLiteral("/b.jpg"), {QByteArray("second"), "image/jpeg"});
    // The new body has only 6 bytes, so any rest of the longer first file would show up in the
    // comparison.
    ASSERT_TRUE(DownloadFile(http.url(QStringLiteral("/b.jpg")), target()));
    EXPECT_EQ(ReadFileBytes(target()), QByteArray("second"));
}

TEST_F(DownloadFileTest, FailuresReturnFalseAndLeaveNoPartialFile) {
    QTcpServer closed;
    // Port 0 lets the system choose a free port. The address must be built before close(), because
    // serverPort() gives 0 once the server no longer listens.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/a.jpg").arg(closed.serverPort());
    closed.close();
    LoopbackHttp::Route broken{randomBytes(200 * 1024), "image/jpeg"};
    // The body is cut at 50 of its 200 KB, so the transfer fails after data has already arrived.
    broken.truncateTo = 50 * 1024;
    http.setRoute(QStringLiteral("/broken.jpg"), broken);

    const struct {
        const char* what;
        QString address;
    } cases[] = {
        {"missing file", http.url(QStringLiteral("/missing.jpg"))},
        {"refused connection", refused},
        {"transfer broken off", http.url(QStringLiteral("/broken.jpg"))},
        {"not a web address", QStringLiteral("file:///etc/hostname")},
        {"no address", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DownloadFile(c.address, target()));
        EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(u',').toStdString();
    }

    // What the path held before stays as it was.
    WriteFileBytes(target(), "old picture");
    // This route delivers real bytes before it fails, so a download that wrote straight into the
    // target would have destroyed the old picture.
    EXPECT_FALSE(DownloadFile(http.url(QStringLiteral("/broken.jpg")), target()));
    EXPECT_EQ(ReadFileBytes(target()), QByteArray("old picture"));
    EXPECT_EQ(filesIn(dir.path()).size(), 1);

    // A folder that is not there is a failure, not a crash.
    EXPECT_FALSE(
        DownloadFile(http.url(QStringLiteral("/broken.jpg")), dir.filePath(QStringLiteral("no/such.jpg"))));
}

// The check before a file is handed to the browser: a file is there when its first bytes come (a
// large one is not waited for), also when it is empty; otherwise the reason is given.
TEST_F(DownloadFileTest, AProbeFindsAFileByItsFirstBytesAndSaysWhyNot) {
    http.setRoute(QStringLiteral("/big.bin"), {randomBytes(4 * 1024 * 1024), "application/octet-stream"});
    http.setRoute(QStringLiteral("/empty.txt"), {QByteArray(), "text/plain"});
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/a.jpg").arg(closed.serverPort());
    closed.close();
    const struct {
        const char* what;
        QString address;
        bool there;
        const char* why;
    } cases[] = {
        {"a file", http.url(QStringLiteral("/big.bin")), true, ""},
        {"an empty file", http.url(QStringLiteral("/empty.txt")), true, ""},
        {"missing file", http.url(QStringLiteral("/missing.jpg")), false, "(HTTP 404)"},
        {"refused connection", refused, false, "서버에 연결할 수 없습니다."},
        {"not a web address", QStringLiteral("ftp://127.0.0.1/a.jpg"), false, "웹 주소(http, https)가 아닙니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_EQ(ProbeWebFile(c.address, &why), c.there);
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << why.toStdString();
        // Every text contains the empty one, so the check above proves nothing for a file that is
        // there. This one demands an empty reason for a success and a filled one for a failure.
        EXPECT_EQ(why.isEmpty(), c.there);
    }
}

TEST(OpenIeWindowTest, ABareFixedWindowShowsThePage) {
    LoopbackHttp http;
    http.setRoute(QStringLiteral("/notice/2024/"),
                  {QByteArray("<html><head><title>새 공지</title></head><body>공지 내용</body></html>")});
    InstallWebHandlers();
    OpenIeWindow(http.url(QStringLiteral("/notice/2024/")));

    // The QPointer turns null when the view is destroyed, which the last check relies on.
    QPointer<QWebEngineView> view;
    // OpenIeWindow hands nothing back here, so the window is searched for among the top-level
    // widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("IeWindow"))
            view = qobject_cast<QWebEngineView*>(w);
    }
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->size(), QSize(800, 800));
    EXPECT_EQ(view->minimumSize(), view->maximumSize()); // not resizable
    EXPECT_FALSE(view->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The title comes from the loaded page and arrives later than the window, hence the wait of up
    // to 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->windowTitle() == QStringLiteral("새 공지"); }, 30000));
    EXPECT_EQ(http.requests(QStringLiteral("/notice/2024/")), 1);
    view->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }, 5000)); // deleted when closed
}

TEST(OpenIeWindowTest, WhatIsNoWebAddressOpensNothing) {
    QList<QUrl> opened;
    const IeWindowOpener previous = SetIeWindowOpener([&](const QUrl& u) { opened << u; });
    MessageCapture msgs;
    // In turn: nothing, only blanks, a path without a scheme, a scheme other than http or https,
    // and http without a host.
    for (const char* address : {"", "   ", "notice/2024", "javascript:alert(1)", "http://"})
        OpenIeWindow(QString::fromLatin1(address));
    // The one good address shows that blanks around it are dropped and that the recorder does
    // work.
    OpenIeWindow(QStringLiteral(" https://notice.example.com/공지/ "));
    SetIeWindowOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://notice.example.com/공지/"))});
    // Refused addresses are passed over silently, without a message.
    EXPECT_EQ(msgs.count(), 0);
}

TEST(OpenRemoteSupportTest, OpensTheRemoteSupportAddress) {
    gInstall.remoteUrl = QStringLiteral("https://remote.example.com/");
    QList<QUrl> opened;
    const UrlOpener previous = SetUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    OpenRemoteSupport();
    SetUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://remote.example.com/"))});

    // Without an address one message names the setting that holds it.
    gInstall.remoteUrl.clear();
    MessageCapture msgs;
    OpenRemoteSupport();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("웹 페이지 열기"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("REMOTEURL")));
    // gInstall is shared by the whole process, so later tests must find the defaults again.
    gInstall = InstallSettings::defaults();
}

} // namespace
