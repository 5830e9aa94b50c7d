// Brannic over scripted update servers: the silent check, the wizard's pages, the refusals, the
// second copy and the start of Orvessa (the stand-in) from the launcher's own folder.
#include "core/settings/AppPaths.h"
#include "core/app/SideProgram.h"
#include "updater/ui/BrannicRun.h"
#include "updater/ui/UpdateWizard.h"

#include "DialogScript.h"
#include "MessageCapture.h"
#include "tests/comms/SmsTestEnv.h"
#include "tests/updater/UpdateServer.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <unistd.h>

namespace {

// Ends the messages about failures. The notices that all is up to date and that the user cancelled
// come without it, so the tests add it case by case.
const QString kSupport =
    QStringLiteral("\r\n\r\n자세한 사항은 Quillon 고객지원센터(TEL: 1588-1234)로 문의하시기 바랍니다.");

// Looks on the current page only, because pages share label names: 1004 is on both the welcome and
// the finish page. A missing label gives a text that says so, which then shows in the failed
// comparison instead of a crash.
QString text(QWizard& w, const char* name) {
    auto* l = w.currentPage()->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

// Which of Back, Next, Finish and Cancel can be pressed.
QString buttons(QWizard& w) {
    // The names come in the order of the list below, for example "Next Cancel". Commit is reported
    // as Next because the user sees it as such, and a name already present is not added twice.
    QString on;
    for (auto [b, n] : {std::pair{QWizard::BackButton, "Back"},
                        {QWizard::NextButton, "Next"},
                        {QWizard::CommitButton, "Next"},
                        {QWizard::FinishButton, "Finish"},
                        {QWizard::CancelButton, "Cancel"}}) {
        QAbstractButton* button = w.button(b);
        // isVisible() is true only in a window that is shown, so this works once RunLauncher has
        // shown the wizard.
        if (button->isVisible() && button->isEnabled() && !on.contains(QLatin1String(n)))
            on += QLatin1String(n) + u' ';
    }
    return on.trimmed();
}

// A launcher's surroundings: the program folder with the stand-in as Orvessa, the settings and a
// server publishing version 2.0 of three files over an installation at 1.0.
struct Launch {
    // Declared before the server, so it is set up first and is destroyed last.
    SmsTestEnv env;
    UpdateServer server;
    explicit Launch(bool withOrvessa = true) {
        if (withOrvessa)
            env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), kMainProgram);
        // notes.txt is left out here and from the versions below, so an update to 2.0 replaces two
        // files and adds a new one.
        WriteFile(file(QStringLiteral("a.dat")), "old a");
        WriteFile(file(QStringLiteral("z.dat")), "old z");
        server.setInstalledVersions({{QStringLiteral("a.dat"), QStringLiteral("1.0")},
                                     {QStringLiteral("z.dat"), QStringLiteral("1.0")}});
        // This only hands the server its contents. A test still has to call publish(), directly or
        // through upToDate(), to choose the release.
        server.put(QStringLiteral("a.dat"), Bytes(1500, 'a'));
        server.put(QStringLiteral("notes.txt"), QStringLiteral("2.0: 새 요금표").toUtf8());
        server.put(QStringLiteral("z.dat"), Bytes(2500, 'z'));
    }
    QString file(const QString& path) const { return QDir(env.programs()).filePath(path); }
    // The installation holds `release` (1.0 unless a test runs the launcher as built) of every
    // file, and that is what the server has.
    void upToDate(const QString& release = QStringLiteral("1.0")) {
        // The installed contents differ from the server's on purpose: the equal versions alone
        // must make the check find nothing.
        WriteFile(file(QStringLiteral("notes.txt")), "old notes");
        server.setInstalledVersions({{QStringLiteral("a.dat"), release},
                                     {QStringLiteral("notes.txt"), release},
                                     {QStringLiteral("z.dat"), release}});
        server.publish(release);
    }
    // The program folder without the stand-in's own record.
    QMap<QString, QByteArray> folder() const {
        QMap<QString, QByteArray> f = FolderBytes(env.programs());
        f.remove(kMainProgram + QStringLiteral(".record.json"));
        return f;
    }
    // Orvessa started, and with no argument.
    void expectOrvessaStarted() {
        // The ASSERT leaves this helper only; the calling test goes on after it.
        StandInRecord r;
        ASSERT_TRUE(env.nextReport(&r));
        EXPECT_EQ(r.program, kMainProgram);
        EXPECT_TRUE(r.arguments.isEmpty()) << r.arguments.join(u' ').toStdString();
    }
};

using WizardScript = std::function<void(QWizard&)>;

// A silent check that waits for the server's answer however loaded the machine is: a test of a
// server that answers never meets the progress wizard by a late answer.
constexpr int kQuietUntilAnswered = 120000;

// Runs the launcher in this process with `script` working its wizard (shown, as a user sees it).
// `builtRelease`: the release the launcher was built as, below the lists these tests publish unless
// a test asks for the build's own. `quietCheckMs`: the program's own wait where a test holds the
// server's answer to meet the progress.
int RunLauncher(const QStringList& args, const WizardScript& script, QStringList* opened = nullptr,
                const QString& builtRelease = QStringLiteral("1.0"), int quietCheckMs = kQuietUntilAnswered) {
    // Must exist before RunBrannic, whose dialogs it hands to this function. The value returned
    // stands for the result of the dialog.
    DialogScript dialogs([&](QDialog& d) {
        auto& w = static_cast<QWizard&>(d);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Runs that expect no wizard pass an empty script.
        if (script)
            script(w);
        // A script may return right after its last click while the run is still winding up, so the
        // closing is awaited here. A script that gives up early is reported here as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000)) << "the wizard stays open";
        return w.result();
    });
    const int code = RunBrannic(args, builtRelease, quietCheckMs);
    // Filled in after the run, so a script cannot read it while the wizard is open.
    if (opened)
        *opened = dialogs.opened();
    return code;
}

// Keeps events running while it waits, so the check and the transfer go on. On a timeout the
// ASSERT ends this helper, not the script that called it.
void waitPage(QWizard& w, int id) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.currentId() == id; }, 60000)) << id;
}

} // namespace

TEST(Brannic, NothingToUpdateStartsOrvessaWithoutAWizard) {
    Launch l;
    l.upToDate();
    MessageCapture messages;
    QStringList opened;
    // No script is needed: the long quiet wait lets the answer arrive before a progress wizard
    // would open.
    EXPECT_EQ(RunLauncher({}, {}, &opened), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages.count(), 0);
    l.expectOrvessaStarted();
}

TEST(Brannic, AnUnreachableServerIsSaidAndOrvessaStarts) {
    Launch l;
    // Port 1 on the loopback address has no server behind it, so the connection fails without
    // leaving the machine.
    l.server.setSetting(QStringLiteral("UPDATEURL"), QStringLiteral("http://127.0.0.1:1/"));
    MessageCapture messages;
    QStringList opened;
    // The switch is matched in lower case. NOAUTO gives the same silent check as no argument,
    // while noauto opens the welcome page. A failed check still ends with 0.
    EXPECT_EQ(RunLauncher({QStringLiteral("NOAUTO")}, {}, &opened), 0) << "any other argument is none";
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport);
    EXPECT_EQ(messages.last().title, QStringLiteral("Quillon(R) 자동 업데이트 마법사"));
    l.expectOrvessaStarted();
}

TEST(Brannic, NoAutoWithNothingToUpdateShowsTheFinishPage) {
    Launch l;
    l.server.setInstalledVersions({{QStringLiteral("a.dat"), QStringLiteral("2.0")},
                                   {QStringLiteral("notes.txt"), QStringLiteral("2.0")},
                                   {QStringLiteral("z.dat"), QStringLiteral("2.0")}});
    WriteFile(l.file(QStringLiteral("notes.txt")), "old notes");
    l.server.publish(QStringLiteral("2.0"));
    MessageCapture messages;
    RunLauncher({QStringLiteral("noauto")}, [&](QWizard& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon(R) 자동 업데이트 마법사"));
        EXPECT_EQ(w.currentId(), int(kWelcomePage));
        EXPECT_EQ(text(w, "1004"), QStringLiteral("Quillon(R) 업데이트 마법사 시작"));
        EXPECT_TRUE(w.currentPage()->findChild<QLabel*>(QStringLiteral("1004"))->font().bold());
        EXPECT_EQ(buttons(w), QStringLiteral("Next Cancel"));
        // Next on the welcome page is the wizard's commit button, so a click on NextButton would
        // miss it. A commit page cannot be gone back to, and no Back shows on the finish page.
        QTest::mouseClick(w.button(QWizard::CommitButton), Qt::LeftButton);
        waitPage(w, kFinishPage);
        EXPECT_EQ(buttons(w), QStringLiteral("Finish Cancel"));
        QTest::mouseClick(w.button(QWizard::FinishButton), Qt::LeftButton);
    });
    // A user who asked for the check is told that nothing is new; the silent check of the same
    // state shows no message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("시스템에 설치된 모든 구성요소는 최신 버전입니다."));
    l.expectOrvessaStarted();
}

TEST(Brannic, ThreeFilesInstallAndEndOnTheFinishPageWithTheNotes) {
    Launch l;
    // The second argument names the listed file whose text the finish page offers as the notes.
    l.server.publish(QStringLiteral("2.0"), QStringLiteral("notes.txt"));
    // The last file waits for the script, so that the page is seen before it moves on.
    l.server.http().setRoute(UpdateServer::route(QStringLiteral("z.dat")),
                             {Bytes(2500, 'z'), "application/octet-stream", true});
    MessageCapture messages;
    RunLauncher({}, [&](QWizard& w) {
        // Without noauto there is no welcome page: an update that was found opens the wizard
        // directly on its progress.
        EXPECT_EQ(w.currentId(), int(kProgressPage));
        EXPECT_EQ(buttons(w), QStringLiteral("Cancel"));
        QLabel* status = w.currentPage()->findChild<QLabel*>(QStringLiteral("1000"));
        EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QTextEdit* notes = nullptr;
        // What the progress page showed last, just before the finish page.
        QString files, fileKb, totalKb;
        int fileMax = 0, fileValue = 0, totalMax = 0, totalValue = 0;
        // Kept by its page id, because text() reads the current page and that is the finish page
        // by the time the values are taken.
        auto* progress = w.page(kProgressPage);
        QObject::connect(&w, &QWizard::currentIdChanged, &w, [&](int id) {
            if (id != kFinishPage)
                return;
            files = progress->findChild<QLabel*>(QStringLiteral("1010"))->text();
            fileKb = progress->findChild<QLabel*>(QStringLiteral("1008"))->text();
            totalKb = progress->findChild<QLabel*>(QStringLiteral("1009"))->text();
            fileMax = progress->findChild<QProgressBar*>(QStringLiteral("1001"))->maximum();
            fileValue = progress->findChild<QProgressBar*>(QStringLiteral("1001"))->value();
            totalMax = progress->findChild<QProgressBar*>(QStringLiteral("1003"))->maximum();
            totalValue = progress->findChild<QProgressBar*>(QStringLiteral("1003"))->value();
        });
        // "3 / 3" means the first two files are through and z.dat is being held. Releasing it
        // earlier could let the page move on before it was looked at.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return text(w, "1010") == QStringLiteral("전체 파일 (3 / 3)"); }, 60000));
        l.server.http().releaseHeld();
        waitPage(w, kFinishPage);
        EXPECT_EQ(files, QStringLiteral("전체 파일 (3 / 3)"));
        EXPECT_EQ(fileMax, 3) << "2,500 bytes round up to three kilobytes";
        EXPECT_EQ(fileValue, 3);
        // The notes take 18 bytes in UTF-8, four Hangul syllables of three bytes and six ASCII
        // characters, so the total is 1500 + 18 + 2500 = 4018.
        const int total = 1500 + QStringLiteral("2.0: 새 요금표").toUtf8().size() + 2500;
        // 4018 / 1024 is 3.92, and the whole bar rounds down to 3, where the bar of a single file
        // rounds up.
        EXPECT_EQ(totalMax, total / 1024);
        // a.dat holds one full piece, the notes none and z.dat two, so 1 + 0 + 2 reaches the
        // maximum of 3. The remainders of the files are not added together.
        EXPECT_EQ(totalValue, 3) << "only pieces of 1,024 bytes move the whole bar";
        // 2500 / 1024 is 2.44, shown with one decimal. The label for the whole transfer below
        // reads 3.9 KB on both sides.
        EXPECT_EQ(fileKb, QStringLiteral("2.4 KB / 2.4 KB"));
        EXPECT_EQ(totalKb, QString::asprintf("%.1f KB / %.1f KB", total / 1024.0, total / 1024.0));

        EXPECT_EQ(buttons(w), QStringLiteral("Finish Cancel"));
        EXPECT_EQ(text(w, "1004"), QStringLiteral("Quillon(R) 업데이트 마법사 완료"));
        notes = w.currentPage()->findChild<QTextEdit*>(QStringLiteral("1013"));
        auto* more = w.currentPage()->findChild<QPushButton*>(QStringLiteral("1012"));
        // The notes start folded away. The button turns them on and off, and its arrows show what
        // the next click does.
        EXPECT_FALSE(notes->isVisible());
        EXPECT_EQ(more->text(), QStringLiteral("자세히 >>"));
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_TRUE(notes->isVisible());
        EXPECT_EQ(notes->toPlainText(), QStringLiteral("2.0: 새 요금표"));
        EXPECT_EQ(more->text(), QStringLiteral("자세히 <<"));
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_FALSE(notes->isVisible());
        EXPECT_EQ(more->text(), QStringLiteral("자세히 >>"));
        QTest::mouseClick(w.button(QWizard::FinishButton), Qt::LeftButton);
    });
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(l.folder().value(QStringLiteral("a.dat")), Bytes(1500, 'a'));
    EXPECT_EQ(l.folder().value(QStringLiteral("z.dat")), Bytes(2500, 'z'));
    // The versions must move with the files, or the next start would offer the same update again.
    EXPECT_EQ(l.server.installedVersions().value(QStringLiteral("z.dat")), QStringLiteral("2.0"));
    EXPECT_EQ(l.server.installedVersions().value(QStringLiteral("notes.txt")), QStringLiteral("2.0"));
    l.expectOrvessaStarted();
}

TEST(Brannic, ARefusedOrCancelledTransferLeavesTheFolderAndStartsOrvessa) {
    struct Case {
        const char* what;
        // z.dat is the last of three files, so the others have already been fetched when it fails.
        // The unchanged folder then shows that nothing is installed until the whole transfer is
        // good.
        LoopbackHttp::Route zRoute;
        bool cancel;
        QString message;
    };
    // The altered file keeps its 2,500 bytes, so its length gives nothing away and the hash must
    // catch it. The cut one stops after 1,200 of them. A file that is gone gets the general
    // message without a name, and a cancel is no failure, so it comes without the support text.
    const Case cases[] = {
        {"a file altered after signing",
         {Bytes(2500, 'Y'), "application/octet-stream"},
         false,
         QStringLiteral("파일이 손상되었습니다\r\nz.dat") + kSupport},
        {"a transfer cut half-way",
         {Bytes(2500, 'z'), "application/octet-stream", false, 1200},
         false,
         QStringLiteral("다운로드가 중간에 끊어졌습니다\r\nz.dat") + kSupport},
        {"a file the server no longer has",
         {"", "text/plain", false, -1, 0, false, 404},
         false,
         QStringLiteral("업데이트 중 알수없는 오류에 의해 취소 되었습니다.") + kSupport},
        {"a cancel during the transfer",
         {Bytes(2500, 'z'), "application/octet-stream", true},
         true,
         QStringLiteral("사용자에 의해 취소 되었습니다.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch l;
        l.server.publish(QStringLiteral("2.0"));
        // Set after publish(), so the signed list still describes the good z.dat.
        l.server.http().setRoute(UpdateServer::route(QStringLiteral("z.dat")), c.zRoute);
        const QMap<QString, QByteArray> before = l.folder();
        MessageCapture messages;
        RunLauncher({}, [&](QWizard& w) {
            if (c.cancel) {
                // Waits until z.dat is held, which makes sure the cancel falls in the middle of
                // the transfer.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return text(w, "1010") == QStringLiteral("전체 파일 (3 / 3)"); }, 60000));
                QTest::mouseClick(w.button(QWizard::CancelButton), Qt::LeftButton);
                return; // closes once the run has said it was cancelled
            }
            // A failed transfer reports its message but leaves the wizard on its progress page
            // with Cancel alone, so the script has to close it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return messages.count() > 0; }, 60000));
            EXPECT_EQ(w.currentId(), int(kProgressPage));
            EXPECT_EQ(buttons(w), QStringLiteral("Cancel"));
            QTest::mouseClick(w.button(QWizard::CancelButton), Qt::LeftButton);
        });
        // Let go after the run has ended, so a cancelled transfer cannot have been finished by a
        // late answer.
        l.server.http().releaseHeld();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(l.folder(), before);
        l.expectOrvessaStarted();
    }
}

TEST(Brannic, AMissingOrvessaIsSaidAndTheLauncherEndsNormally) {
    Launch l(false);
    l.upToDate();
    MessageCapture messages;
    // The exit code stays 0 even though nothing could be started; the user learns of it from the
    // message alone.
    EXPECT_EQ(RunLauncher({}, {}), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("주 실행파일(Orvessa.exe)이 없습니다.\r\n자동 업데이트를 실행해 주십시오.") +
                  kSupport);
    EXPECT_EQ(int(messages.last().icon), int(MsgIcon::Critical));
}

namespace {

// A second launcher, a process of its own started from the program folder.
int RunSecondCopy(const Launch& l) {
    const QString copy = l.file(kLauncherProgram);
    // QFile::copy does not overwrite, and a test may have put its first launcher at this path
    // already.
    if (!QFile::exists(copy)) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORV_BRANNIC), copy));
        QFile::setPermissions(copy, QFile::permissions(QStringLiteral(ORV_BRANNIC)));
    }
    QProcess second;
    second.start(copy, {});
    // Waits with events running instead of blocking: the first launcher can be living in this very
    // process and has to respond to the second one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
    // A crash gives -1, so it cannot pass for the normal 0.
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

} // namespace

TEST(Brannic, ASecondCopyBringsTheOpenWizardToTheFront) {
    Launch l;
    l.server.publish(QStringLiteral("2.0"));
    MessageCapture messages;
    RunLauncher({QStringLiteral("noauto")}, [&](QWizard& w) {
        // Takes the focus away first; otherwise the wizard would be active already and its return
        // to the front would prove nothing.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 60000));
        // Counted before the second copy starts, so that a check of its own would show as an extra
        // request.
        const int requests = l.server.http().received().size();
        EXPECT_EQ(RunSecondCopy(l), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 60000));
        EXPECT_EQ(l.server.http().received().size(), requests) << "the second copy checks nothing";
        EXPECT_EQ(w.currentId(), int(kWelcomePage));
        QTest::mouseClick(w.button(QWizard::CancelButton), Qt::LeftButton);
    });
    // A cancel on the welcome page has interrupted nothing and is silent, unlike one during a
    // transfer.
    EXPECT_EQ(messages.count(), 0);
    l.expectOrvessaStarted();
}

TEST(Brannic, ASecondCopyDuringTheSilentCheckJustEnds) {
    Launch l;
    // The program itself runs here: the release it was built as is the floor.
    l.upToDate(BuiltRelease());
    const QString list = UpdateServer::route(kUpdateListName);
    // Serves the published bytes unchanged, so the signature still fits, but holds them back to
    // keep the first launcher in its check.
    LoopbackHttp::Route held{QByteArray(), "text/plain"};
    {
        QFile f(QDir(l.server.published()).filePath(kUpdateListName));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        held.body = f.readAll();
        held.hold = true;
    }
    l.server.http().setRoute(list, held);
    const QString copy = l.file(kLauncherProgram);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_BRANNIC), copy));
    QFile::setPermissions(copy, QFile::permissions(QStringLiteral(ORV_BRANNIC)));
    QProcess first;
    first.start(copy, {});
    // The request proves that the first process is inside its check; a copy started sooner might
    // become the first one itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.server.http().requests(list) == 1; }, 60000));
    EXPECT_EQ(RunSecondCopy(l), 0);
    EXPECT_EQ(l.server.http().requests(list), 1) << "the second copy checks nothing";
    // The second copy has to be gone before the answer is released, which shows that it did not
    // wait for the first to finish.
    l.server.http().releaseHeld();
    // The second copy ended without waiting for a start of Orvessa, so the report read here
    // follows the first launcher's finished check.
    l.expectOrvessaStarted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(Brannic, AServerThatDoesNotAnswerShowsTheProgressAndIsGivenUp) {
    struct Case {
        const char* what;
        bool cancel;
        QString message; // empty: none
    };
    const Case cases[] = {
        {"left to its stall limit", false, QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport},
        {"cancelled while waiting", true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch l;
        l.server.publish(QStringLiteral("2.0"));
        const QString list = UpdateServer::route(kUpdateListName);
        // The list is asked for but gets no answer, which is different from a refused connection:
        // only a time limit or the user can end the wait.
        l.server.http().setRoute(list, {"", "text/plain", true});
        MessageCapture messages;
        QStringList opened;
        // Passes the program's own quiet wait at the end. It runs out while the list is held, and
        // that is what opens the wizard here.
        RunLauncher(
            {},
            [&](QWizard& w) {
                // Still one request: the wizard takes over the check that is already running and
                // does not begin another.
                EXPECT_EQ(l.server.http().requests(list), 1);
                EXPECT_EQ(w.currentId(), int(kProgressPage))
                    << "the wizard shows while the server is awaited";
                EXPECT_EQ(text(w, "1000"), QStringLiteral("업데이트 서버에 연결하는 중입니다... (최대 2초)"));
                EXPECT_EQ(buttons(w), QStringLiteral("Cancel"));
                // The label ends with the fingerprint of the key this server's lists are signed
                // with, so the user can compare it. endsWith leaves the words in front of it free.
                EXPECT_TRUE(
                    text(w, "KeyFingerprint").endsWith(UpdateKeyFingerprint(l.server.keys().publicKey)))
                    << text(w, "KeyFingerprint").toStdString();
                // In the other case the script does nothing, and the wizard has to close by itself
                // at the limit.
                if (c.cancel)
                    QTest::mouseClick(w.button(QWizard::CancelButton), Qt::LeftButton);
            },
            &opened, QStringLiteral("1.0"), kQuietCheckMs);
        EXPECT_EQ(opened.size(), 1);
        // The launcher gave up by itself: the server never answered.
        EXPECT_EQ(l.server.fileRequests(), 0);
        // A cancel before a transfer has begun shows no message; running into the limit reads the
        // same as a server that cannot be reached.
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.count(), 0);
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, c.message);
        }
        // Released after the launcher is done, so an answer cannot be what ended the wait.
        l.server.http().releaseHeld();
        l.expectOrvessaStarted();
    }
}

TEST(Brannic, ASlowSilentCheckWithNothingNewClosesItsProgressWithoutABox) {
    Launch l;
    l.upToDate();
    // The list is held until the wizard's progress shows: the check outlives the quiet wait.
    const QString list = UpdateServer::route(kUpdateListName);
    // The same bytes as published, only late, so the check ends with a valid list and nothing new.
    LoopbackHttp::Route held{QByteArray(), "text/plain"};
    {
        QFile f(QDir(l.server.published()).filePath(kUpdateListName));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        held.body = f.readAll();
        held.hold = true;
    }
    l.server.http().setRoute(list, held);
    MessageCapture messages;
    QStringList opened;
    RunLauncher(
        {},
        [&](QWizard& w) {
            EXPECT_EQ(w.currentId(), int(kProgressPage));
            // The answer can be released only once the request is being held, so the script waits
            // for it first.
            ASSERT_TRUE(QTest::qWaitFor([&] { return l.server.http().requests(list) == 1; }, 60000));
            l.server.http().releaseHeld();
            // Closes by itself once the check has found nothing.
        },
        &opened, QStringLiteral("1.0"), kQuietCheckMs);
    // The wizard did open, so the silence checked next is that of a slow check and not of one that
    // stayed quiet throughout.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages.count(), 0) << "a check that was only slow says no more than a quick one: "
                                   << (messages.count() ? messages.last().text.toStdString() : "");
    EXPECT_EQ(l.server.fileRequests(), 0);
    l.expectOrvessaStarted();
}

TEST(Brannic, NoAutoAfterAFailedCheckClosesWithoutTheFinishPage) {
    Launch l;
    l.server.setSetting(QStringLiteral("UPDATEURL"), QStringLiteral("http://127.0.0.1:1/"));
    MessageCapture messages;
    QList<int> pages;
    RunLauncher({QStringLiteral("noauto")}, [&](QWizard& w) {
        // Connected before the click, so the step from the welcome page to the progress page is
        // the first one recorded.
        QObject::connect(&w, &QWizard::currentIdChanged, &w, [&](int id) { pages << id; });
        // No further click is needed: after a failed check the wizard closes by itself, where a
        // failed file transfer waits for Cancel.
        QTest::mouseClick(w.button(QWizard::CommitButton), Qt::LeftButton);
    });
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport);
    // value(0) gives a default for an empty list, so a wizard that did not move cannot crash the
    // test.
    EXPECT_EQ(pages.value(0), int(kProgressPage));
    EXPECT_FALSE(pages.contains(int(kFinishPage))) << "nothing says the update was installed";
    l.expectOrvessaStarted();
}

TEST(Brannic, AnOlderSignedListIsRefusedAndTheFolderStaysAsItWas) {
    // A second user of a program folder at 3.0.1, without a versions file of their own.
    Launch l;
    // The folder's own record is the only thing that can refuse here: the user's versions are
    // removed below, and RunLauncher passes 1.0 as the built release, which is older than the
    // 3.0.0 on offer.
    WriteFile(l.file(kInstalledReleaseName), InstalledReleaseText({QStringLiteral("3.0.1"), {}}));
    QFile::remove(InstalledVersionsFile(kVersionsKey));
    l.server.publish(QStringLiteral("3.0.0"));
    const QMap<QString, QByteArray> before = l.folder();
    MessageCapture messages;
    QStringList opened;
    RunLauncher({}, {}, &opened);
    // The refusal comes from the list alone, before a wizard opens or a file is requested.
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("설치된 버전보다 오래된 업데이트입니다\r\n(설치된 버전 3.0.1, 업데이트 3.0.0)") +
                  kSupport);
    EXPECT_EQ(messages.last().title, QStringLiteral("Quillon(R) 자동 업데이트 마법사"));
    EXPECT_EQ(l.folder(), before);
    // A refused list must not leave a versions file either, since that would record an update that
    // did not take place.
    EXPECT_FALSE(QFile::exists(InstalledVersionsFile(kVersionsKey)));
    EXPECT_EQ(l.server.fileRequests(), 0);
    l.expectOrvessaStarted();
}

TEST(Brannic, AFolderWithoutItsRecordRefusesAnOlderSignedListAndGetsItsRecordBack) {
    // Programs copied without the dot-file, a new user: the launcher's own release is the floor.
    Launch l;
    // With neither the user's versions nor the folder's record, the built release is the only
    // floor left.
    QFile::remove(InstalledVersionsFile(kVersionsKey));
    ASSERT_FALSE(QFile::exists(l.file(kInstalledReleaseName)));
    const QString older = QStringLiteral("2.9.0");
    // Guards the premise of the test: if the build were not newer than 2.9.0, the list would be no
    // older one and the refusal below would not be due.
    ASSERT_TRUE(IsNewerVersion(BuiltRelease(), older));
    l.server.publish(older);
    const QMap<QString, QByteArray> before = l.folder();
    // A staging folder a launcher of this folder killed in a download left behind, and one of
    // another program folder's launcher.
    const auto staging = [](const QString& folder) {
        // The name carries the user id and the first 16 hex digits of the hash of the folder's
        // absolute path. It has to match the launcher's own naming, or the leftover would not be
        // recognised as belonging to this folder.
        const QByteArray hash =
            QCryptographicHash::hash(QFileInfo(folder).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
        return QDir::temp().filePath(QStringLiteral("orvessa-update-%1-%2-left")
                                         .arg(::getuid())
                                         .arg(QString::fromLatin1(hash.toHex().left(16))));
    };
    // A real second folder, so its path and with it the hash in the name differ from ours.
    QTemporaryDir other;
    const QString ours = staging(l.env.programs());
    const QString theirs = staging(other.path());
    WriteFile(ours + QStringLiteral("/0"), "half a download");
    WriteFile(theirs + QStringLiteral("/0"), "another folder's download");
    MessageCapture messages;
    QStringList opened;
    // Passes the real built release in place of the usual 1.0, which would let 2.9.0 through as
    // newer.
    RunLauncher({}, {}, &opened, BuiltRelease());
    EXPECT_FALSE(QFileInfo::exists(ours)) << "an earlier run's staging folder is removed at the start";
    EXPECT_TRUE(QFileInfo::exists(theirs + QStringLiteral("/0")));
    // The launcher rightly leaves this one alone and it lies in the shared temporary folder, so
    // the test removes it.
    QDir(theirs).removeRecursively();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("설치된 버전보다 오래된 업데이트입니다\r\n(설치된 버전 %1, 업데이트 %2)")
                                            .arg(BuiltRelease(), older) +
                                        kSupport);
    EXPECT_EQ(l.server.fileRequests(), 0);
    QMap<QString, QByteArray> after = l.folder();
    // The record must hold the built release and not the refused 2.9.0, so that the next start has
    // the same floor.
    const auto record = ReadInstalledRelease(l.env.programs());
    ASSERT_TRUE(record) << "the folder's record is written again";
    EXPECT_EQ(record->release, BuiltRelease());
    // The record is the one change allowed, as it was absent before; without it the two snapshots
    // must be equal.
    after.remove(kInstalledReleaseName);
    EXPECT_EQ(after, before) << "every program file stays byte for byte";
    l.expectOrvessaStarted();
}
