// The launcher's run of an update apart from its windows: the progress it writes (texts, bar
// ranges and steps) and the message of each way a check or a transfer ends.
#include "core/settings/AppPaths.h"
#include "updater/UpdateLauncher.h"

#include "MessageCapture.h"
#include "UpdateServer.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The progress page as a record of what it was told.
struct RecordingView : UpdateProgressView {
    // Each call appends an entry, so a test can compare the whole sequence in order, repeated
    // texts included, and not only what the page shows last.
    QStringList status, fileTexts, filesTexts, fileKb, totalKb;
    QList<int> fileRanges, totalRanges;
    // fileValue is the position within the current file and goes back to zero with every new
    // range; fileSteps and totalSteps are never reset and count over the whole run.
    int fileValue = 0, fileSteps = 0, totalSteps = 0, nextPressed = 0;

    void setStatus(const QString& t) override { status << t; }
    void setFileText(const QString& t) override { fileTexts << t; }
    void setFileKb(const QString& t) override { fileKb << t; }
    void setTotalKb(const QString& t) override { totalKb << t; }
    void setFilesText(const QString& t) override { filesTexts << t; }
    void setFileBar(int maximum) override {
        fileRanges << maximum;
        fileValue = 0;
    }
    // The one value the view hands back, so it has to follow setFileBar and stepFileBar as a real
    // bar would.
    int fileBarValue() const override { return fileValue; }
    void stepFileBar() override {
        ++fileValue;
        ++fileSteps;
    }
    void setTotalBar(int maximum) override { totalRanges << maximum; }
    void stepTotalBar() override { ++totalSteps; }
    void pressNext() override { ++nextPressed; }
};

// The tail of the error messages. The "already up to date" notice and the cancelled transfer are
// expected without it.
const QString kSupport =
    QStringLiteral("\r\n\r\n자세한 사항은 Quillon 고객지원센터(TEL: 1588-1234)로 문의하시기 바랍니다.");

// The release these launchers were built as: below every list the tests publish.
const QString kBuilt = QStringLiteral("1.0");

// Has to exist before ReadUpdateSettings() is called, since the tests expect the settings to
// describe this server. The destructor's body runs before the members are destroyed, so the
// program folder is reset while the temporary one still exists.
struct Launch {
    UpdateServer server;
    QTemporaryDir program;
    Launch() { SetProgramDir(program.path()); }
    ~Launch() { SetProgramDir(QString()); }
};

} // namespace

// The sizes are chosen around pieces of 1024 bytes: 3000 is two whole pieces and 952 bytes, 2500
// is two and 452, and 100 is less than one.
TEST(UpdateLauncher, WritesTheProgressOfEveryFileAndPiece) {
    Launch l;
    l.server.put(QStringLiteral("a.bin"), Bytes(3000, 'a'));
    l.server.put(QStringLiteral("b.bin"), Bytes(2500, 'b'));
    l.server.put(QStringLiteral("c.bin"), Bytes(100, 'c'));
    l.server.publish(QStringLiteral("2.0"));
    MessageCapture messages;
    UpdateLauncher launcher(ReadUpdateSettings(), l.program.path(), kBuilt);
    RecordingView view;
    ASSERT_TRUE(launcher.CheckForUpdates(&view, 1));
    // The spy is attached before the download starts. Its wait() only accepts a signal emitted
    // during the wait, so the end has to arrive through the event loop after BeginDownload has
    // returned.
    QSignalSpy ended(&launcher, &UpdateLauncher::finished);
    launcher.BeginDownload(&view);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(ended.first().first().toInt(), int(kUpdateFinished));
    EXPECT_EQ(messages.count(), 0);

    // The last text is expected three times in a row, so dropping a text equal to the one before
    // would fail here.
    EXPECT_EQ(
        view.status,
        (QStringList{QStringLiteral("업데이트 서버에 연결하는 중입니다... (최대 2초)"),
                     QStringLiteral("업데이트 서버에 연결되었습니다."),
                     QStringLiteral("업데이트 정보를 확인중입니다."),
                     QStringLiteral("패치파일 다운로드중..."), QStringLiteral("패치파일 업데이트 중..."),
                     QStringLiteral("패치파일 업데이트 중..."), QStringLiteral("패치파일 업데이트 중...")}));
    EXPECT_EQ(view.filesTexts,
              (QStringList{QStringLiteral("전체 파일 (1 / 3)"), QStringLiteral("전체 파일 (2 / 3)"),
                           QStringLiteral("전체 파일 (3 / 3)")}));
    // The current file's range rounds up, the overall one down; only whole pieces move the overall bar.
    EXPECT_EQ(view.fileRanges, (QList<int>{3, 3, 1}));
    EXPECT_EQ(view.totalRanges, (QList<int>{5600 / 1024}));
    // A partial piece counts as a step here: 3000 bytes arrive as 1024, 1024 and 952, which fills
    // the range of 3.
    EXPECT_EQ(view.fileSteps, 3 + 3 + 1);
    // The leftovers of 952, 452 and 100 bytes move nothing, though together they exceed one piece.
    // The overall bar therefore ends at 4 of 5.
    EXPECT_EQ(view.totalSteps, 2 + 2 + 0);
    // The third entry is the first file's last piece: 3000 / 1024 is 2.93, shown as 2.9. With
    // fewer entries value() gives an empty string and the comparison fails without an out-of-range
    // access.
    EXPECT_EQ(view.fileKb.value(2), QStringLiteral("2.9 KB / 2.9 KB"));
    EXPECT_EQ(view.totalKb.last(), QStringLiteral("5.5 KB / 5.5 KB"));
    EXPECT_EQ(view.fileTexts.last(), QStringLiteral("c.bin"));
    EXPECT_EQ(view.nextPressed, 1);
}

// In every case the check returns false, so the cases are told apart by the message alone: its
// text, its icon, or that there is none.
TEST(UpdateLauncher, SaysHowACheckEnded) {
    struct Case {
        const char* what;
        std::function<void(UpdateServer&)> arrange;
        bool withView;
        QString text; // empty: no message
        // The rows are filled by position, so a row that sets silent must spell out the icon too,
        // even when it is the default.
        MsgIcon icon = MsgIcon::Critical;
        bool silent = false; // the silent check, with the progress page following it
    };
    const Case cases[] = {
        {"an unreachable server",
         [](UpdateServer& s) {
             s.setSetting(QStringLiteral("UPDATEURL"), QStringLiteral("http://127.0.0.1:1/"));
         },
         false, QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport},
        {"no UPDATEURL", [](UpdateServer& s) { s.setSetting(QStringLiteral("UPDATEURL"), QString()); }, true,
         QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport},
        {"nothing new, silent", [](UpdateServer& s) { s.publish(QStringLiteral("1.0")); }, false, QString()},
        {"nothing new, in the wizard", [](UpdateServer& s) { s.publish(QStringLiteral("1.0")); }, true,
         QStringLiteral("시스템에 설치된 모든 구성요소는 최신 버전입니다."), MsgIcon::Information},
        {"nothing new, silent though the progress page followed it",
         [](UpdateServer& s) { s.publish(QStringLiteral("1.0")); }, true, QString(), MsgIcon::Critical, true},
        {"a list not signed by the key",
         [](UpdateServer& s) {
             s.put(QStringLiteral("x"), "x");
             s.publish(QStringLiteral("1.0"));
             // The list keeps the signature made with the server's own key while the setting names
             // the public half of a fresh pair, so the two cannot match.
             s.setSetting(QStringLiteral("UPDATEKEY"),
                          QString::fromLatin1(MakeUpdateKeyPair().publicKey.toBase64()));
         },
         false, QStringLiteral("서명을 확인할 수 없습니다\r\n%KEY%") + kSupport},
        {"a list older than the installed release",
         [](UpdateServer& s) {
             s.put(QStringLiteral("x"), "x");
             s.publish(QStringLiteral("0.9"));
             s.setInstalledVersions({{QStringLiteral("x"), QStringLiteral("1.0")}});
         },
         false,
         QStringLiteral("설치된 버전보다 오래된 업데이트입니다\r\n(설치된 버전 1.0, 업데이트 0.9)") +
             kSupport,
         MsgIcon::Warning},
        {"a list that cannot be read", [](UpdateServer& s) { s.serveList("ORVESSA-UPDATE 1\nfile\tx\n"); },
         true, QStringLiteral("서버에서 버전정보를 읽어들일 수가 없습니다.") + kSupport},
        {"an item outside the folder",
         [](UpdateServer& s) {
             // Size and hash are right for the single byte "x", which leaves the path climbing out
             // of the folder as the reason for the refusal.
             s.serveList("ORVESSA-UPDATE 1\nfile\t../x\t1.0\t1\t" + Sha256Of("x").toHex() + "\n");
         },
         true, QStringLiteral("업데이트 대상 항목을 만들 수 없습니다.") + kSupport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch l;
        // Installed already: what the "nothing new" cases publish.
        l.server.setInstalledVersions({});
        // Must run before ReadUpdateSettings() below, or the launcher would be built without the
        // settings the case changes.
        c.arrange(l.server);
        MessageCapture messages;
        UpdateLauncher launcher(ReadUpdateSettings(), l.program.path(), kBuilt);
        RecordingView view;
        // The second argument is 0 for a silent check, even when a view is passed to follow it,
        // and 1 for a check made in the wizard.
        EXPECT_FALSE(launcher.CheckForUpdates(c.withView ? &view : nullptr, c.withView && !c.silent ? 1 : 0));
        if (c.text.isEmpty()) {
            EXPECT_EQ(messages.count(), 0);
            continue;
        }
        // An assertion, because last() needs a message to read. A failure here leaves the whole
        // test, so the cases after it do not run.
        ASSERT_EQ(messages.count(), 1);
        // The key's text is known only once the launcher exists, so the table holds a placeholder
        // that is filled in on a copy of the expected text.
        EXPECT_EQ(messages.last().text, QString(c.text).replace(QStringLiteral("%KEY%"), launcher.keyText()));
        EXPECT_EQ(messages.last().title, QStringLiteral("Quillon(R) 자동 업데이트 마법사"));
        EXPECT_EQ(int(messages.last().icon), int(c.icon));
    }
}

TEST(UpdateLauncher, NamesTheKeyItTrusts) {
    Launch l;
    UpdateSettings settings = ReadUpdateSettings();
    EXPECT_EQ(UpdateLauncher(settings, l.program.path()).keyText(),
              QStringLiteral("신뢰하는 업데이트 서명 키의 지문:\n") +
                  UpdateKeyFingerprint(l.server.keys().publicKey));
    // A launcher built from a text that is no key says so in place of a fingerprint, and that
    // nothing will be installed.
    settings.keyText = QStringLiteral("not a key");
    EXPECT_EQ(
        UpdateLauncher(settings, l.program.path()).keyText(),
        QStringLiteral(
            "업데이트 서명 키(UPDATEKEY)가 올바른 공개 키가 아닙니다. 어떤 업데이트도 설치되지 않습니다."));
}

TEST(UpdateLauncher, SaysHowATransferEnded) {
    Launch l;
    MessageCapture messages;
    UpdateLauncher launcher(ReadUpdateSettings(), l.program.path(), kBuilt);
    // The results are handed in directly, so no transfer runs and nothing needs to be published.
    // The messages are then checked in the order of these two calls.
    launcher.handle({kUpdateCancelled, {}, 0, {}});
    launcher.handle({kUpdateFailed, {}, 0, {}});
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("사용자에 의해 취소 되었습니다."));
    EXPECT_EQ(int(messages.shown()[0].icon), int(MsgIcon::Warning));
    EXPECT_EQ(messages.shown()[1].text,
              QStringLiteral("업데이트 중 알수없는 오류에 의해 취소 되었습니다.") + kSupport);
    EXPECT_EQ(int(messages.shown()[1].icon), int(MsgIcon::Critical));
}

TEST(UpdateLauncher, NoAutoOnlyAsTheFirstArgumentExactly) {
    EXPECT_TRUE(IsNoAuto({QStringLiteral("noauto")}));
    EXPECT_TRUE(IsNoAuto({QStringLiteral("noauto"), QStringLiteral("x")}));
    // One near miss each: no arguments at all, other letter case, a leading space, and the right
    // word in second place.
    for (const QStringList& args :
         {QStringList{}, QStringList{QStringLiteral("NOAUTO")}, QStringList{QStringLiteral(" noauto")},
          QStringList{QStringLiteral("x"), QStringLiteral("noauto")}})
        EXPECT_FALSE(IsNoAuto(args)) << args.join(u'|').toStdString();
}
