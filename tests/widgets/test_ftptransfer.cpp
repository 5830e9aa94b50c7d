/*
 * Runs the transfer dialog against real FTP servers and compares what it returns, shows in
 * messages and leaves on disk. The fixture starts one server per test, writes its address and
 * login into the Setup table, and reloads the cached settings, from which the dialog takes its
 * connection. Uploads go through a shared helper that mimics a calling form, while downloads and
 * deletes set up the dialog by hand. Results are read from the server's root folder, so the
 * dialog's own report is not the sole evidence. Database setup must come first, then the server,
 * then the settings row.
 */
#include "FtpServer.h"
#include "TestFiles.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/files/FtpProcedures.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

namespace {

// Compared as the whole text, line breaks and punctuation included, so a change of wording in the
// dialog has to be repeated here.
const QString kConnectionMessage = QStringLiteral(
    "FTP서비스에 연결되지 않습니다.!!\r\n\r\n환경설정을 확인하시거나 보안프로그램이 있다면 실행하여 주십시오.!!!");

class FtpTransferTest : public DbTest {
protected:
    // The server is made here and not in a constructor because kind() is virtual: during
    // construction of the base fixture the overrides of the derived fixtures would not be reached.
    // The base SetUp() runs first since useServer() writes to the database.
    void SetUp() override {
        DbTest::SetUp();
        m_server = std::make_unique<FtpServer>(kind());
        ASSERT_TRUE(m_server->running()) << FtpServerName(kind()) << " did not start";
        useServer(m_server->settings());
        // The switch is global, so each test starts with folders enabled whatever ran before it.
        gInstall.ftpNoFolders = false;
        m_photo = m_local.filePath(QStringLiteral("차량 사진 1.jpg"));
        // The blank and the Hangul in the name, and the non-ASCII bytes at the end of the content,
        // let a comparison notice a wrong name encoding or a transfer that alters bytes.
        WriteFileBytes(m_photo, QByteArray(50000, 'p') + "사진");
    }
    // Stores the file-server settings in the shop's settings row and reloads the cache.
    void useServer(const FtpSettings& s);

    // Runs an upload as a caller does; returns what was written back.
    QString upload(const QString& frm, const QString& localPath, bool* worked = nullptr) {
        // In upload mode the label LblFileNm is the input: it carries the full local path, and
        // pFrm selects the purpose folder on the server. The server path comes back through
        // pWriteBack, so an empty return means that nothing was written back.
        dlgFTPFileTrans dlg;
        dlg.pType = dlgFTPFileTrans::Upload;
        dlg.pControl = 5;
        dlg.pFrm = frm;
        dlg.LblFileNm()->setText(localPath);
        QString written;
        dlg.pWriteBack = [&](const QString& path) { written = path; };
        const bool ok = dlg.runMode();
        if (worked)
            *worked = ok;
        // Checked for uploads that fail or are declined as well: an upload ends the dialog either
        // way, unlike a download or delete that fails. The busy flag must be down again on each of
        // these paths.
        EXPECT_TRUE(dlg.finished());
        EXPECT_FALSE(gBusy);
        return written;
    }
    virtual FtpServer::Kind kind() const { return FtpServer::Kind::Pyftpdlib; }
    // A path under the login folder as the server names it.
    QString onServer(const QString& path) const {
        // A login folder of "/" is not prepended, since that would give "//Customer/...". With a
        // login folder such as "/home/u" the path "/Customer/x" becomes "/home/u/Customer/x".
        return m_server->loginFolder() == QLatin1String("/") ? path : m_server->loginFolder() + path;
    }
    // Builds the expected folder name without calling DayFolder(), so that the dialog's result is
    // checked against a separate calculation. It takes the office date, not the PC's clock
    // directly.
    QString dayFolder(const QString& base) const {
        return OfficeToday().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + base;
    }

    std::unique_ptr<FtpServer> m_server;
    // Holds the files to upload and the downloaded copies; Qt deletes the folder with the fixture.
    QTemporaryDir m_local;
    QString m_photo;
};

// PurposeFolder() turns a form name into a server folder: no name gives "notice", and a name
// without a mapping, such as H_Img_Path, comes back unchanged. DayFolder() puts the date before
// the last part of the path, less its last extension, so "a.b.png" keeps "a.b". It accepts both
// slashes and backslashes as separators.
TEST(FtpFolders, PurposeAndDayFolders) {
    EXPECT_EQ(dlgFTPFileTrans::PurposeFolder(QString()), QStringLiteral("notice"));
    EXPECT_EQ(dlgFTPFileTrans::PurposeFolder(QStringLiteral("frmBoardFree")), QStringLiteral("board"));
    EXPECT_EQ(dlgFTPFileTrans::PurposeFolder(QStringLiteral("dlgUpdateCustomer")), QStringLiteral("Customer"));
    EXPECT_EQ(dlgFTPFileTrans::PurposeFolder(QStringLiteral("dlgUpdateAccident")), QStringLiteral("CarAcc"));
    EXPECT_EQ(dlgFTPFileTrans::PurposeFolder(QStringLiteral("H_Img_Path")), QStringLiteral("H_Img_Path"));
    const QDate day(2024, 1, 5);
    EXPECT_EQ(dlgFTPFileTrans::DayFolder(QStringLiteral("C:\\사진\\car 1.jpg"), day), QStringLiteral("20240105_car 1"));
    EXPECT_EQ(dlgFTPFileTrans::DayFolder(QStringLiteral("/home/kim/a.b.png"), day), QStringLiteral("20240105_a.b"));
    EXPECT_EQ(dlgFTPFileTrans::DayFolder(QStringLiteral("/home/kim/README"), day), QStringLiteral("20240105_README"));
    // A name that would end the folder command refuses itself, whoever asks.
    for (const char* name : {"/home/kim/첨부\n파일.txt", "/home/kim/a\rCWD ...", "/home/kim/\t.png", "/home/kim/"})
        EXPECT_EQ(dlgFTPFileTrans::DayFolder(QString::fromUtf8(name), day), QString()) << name;
}

// The dialog's transfers against each server: vsftpd lists folders only with LIST.
class FtpServerKindTest : public FtpTransferTest, public ::testing::WithParamInterface<FtpServer::Kind> {
protected:
    // The base SetUp() calls this, so each test below starts the server named by its parameter.
    FtpServer::Kind kind() const override { return GetParam(); }
};

// Follows one file through its whole life: the path that the upload writes back is handed
// unchanged to the download and then to the delete. A change in the form of that path therefore
// has to suit all three modes.
TEST_P(FtpServerKindTest, UploadDownloadAndDeleteOfAHangulPhoto) {
    MessageCapture msgs;
    bool worked = false;
    const QString serverPath = upload(QStringLiteral("dlgUpdateCustomer"), m_photo, &worked);
    EXPECT_TRUE(worked);
    EXPECT_EQ(msgs.count(), 0);
    const QString day = dayFolder(QStringLiteral("차량 사진 1"));
    // The written-back path separates folders with slashes but puts a backslash before the file
    // name. That is the stored form only; on the server's disk the file lies in the day folder
    // under its plain name, as the next check shows.
    EXPECT_EQ(serverPath, onServer(QStringLiteral("/Customer/") + day + QStringLiteral("\\차량 사진 1.jpg")));
    EXPECT_EQ(ReadFileBytes(m_server->root() + QStringLiteral("/Customer/") + day + QStringLiteral("/차량 사진 1.jpg")),
              ReadFileBytes(m_photo));

    dlgFTPFileTrans down;
    down.pType = dlgFTPFileTrans::Download;
    const QString saved = m_local.filePath(QStringLiteral("받은 사진.jpg"));
    down.LblFileNm()->setText(serverPath);
    // For a download LblFileNm holds the server path and LblFileSize the local file to write, so
    // both labels must be set before runMode().
    down.LblFileSize()->setText(saved);
    EXPECT_TRUE(down.runMode());
    EXPECT_TRUE(down.finished());
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(m_photo));
    EXPECT_EQ(down.findChild<QLabel*>(QStringLiteral("LblTitle_1"))->text(), QStringLiteral("파일 다운로드"));

    // Another file in the same folder stays; the delete takes exactly the one named.
    WriteFileBytes(m_server->root() + QStringLiteral("/Customer/") + day + QStringLiteral("/다른 파일.jpg"), "x");
    dlgFTPFileTrans del;
    del.pType = dlgFTPFileTrans::Delete;
    del.pFrm = QStringLiteral("dlgUpdateCustomer");
    del.LblFileNm()->setText(serverPath);
    // For a delete LblFileSize holds the bare file name, while LblFileNm still holds the full
    // server path.
    del.LblFileSize()->setText(QStringLiteral("차량 사진 1.jpg"));
    bool cleared = false;
    // Called when the delete has worked, so that the caller can empty the field that held the
    // path. The failing delete further down checks that it is not called then.
    del.pClearTarget = [&] { cleared = true; };
    EXPECT_TRUE(del.runMode());
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(QFile::exists(m_server->root() + QStringLiteral("/Customer/") + day + QStringLiteral("/차량 사진 1.jpg")));
    EXPECT_TRUE(QFile::exists(m_server->root() + QStringLiteral("/Customer/") + day + QStringLiteral("/다른 파일.jpg")));
    EXPECT_EQ(msgs.count(), 0);
}

// An empty form name sends the file to "notice". The second upload of the same photo on the same
// day meets the first one there and has to ask before it replaces it.
TEST_P(FtpServerKindTest, SameNameQuestionNoSendsAndWritesNothing) {
    upload(QString(), m_photo);
    const QString stored = m_server->root() + QStringLiteral("/notice/") + dayFolder(QStringLiteral("차량 사진 1")) +
                           QStringLiteral("/차량 사진 1.jpg");
    // Replacing the stored content with "old" makes the two answers distinguishable; with the
    // photo still in place, a wrongly sent file would look the same as none.
    WriteFileBytes(stored, "old");
    MessageCapture msgs;
    msgs.answer(MsgAnswer::No);
    // The answer No yields an empty path, so the caller's field keeps what it had. The helper also
    // checks that the dialog ends and the busy flag is cleared in this case.
    EXPECT_EQ(upload(QString(), m_photo), QString());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("서버에 이미 동일한 파일이 있습니다. '차량 사진 1.jpg' 기존 파일을 이 파일로 바꾸시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("파일 바꾸기 확인"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Question);
    EXPECT_EQ(ReadFileBytes(stored), QByteArray("old"));

    // With Yes the same upload goes through, writes a path back and replaces the old content
    // completely.
    msgs.answer(MsgAnswer::Yes);
    EXPECT_FALSE(upload(QString(), m_photo).isEmpty());
    EXPECT_EQ(ReadFileBytes(stored), ReadFileBytes(m_photo));
}

// The parameter's name becomes part of the test name, where googletest accepts letters, digits and
// underscores, so FtpServerName() must return nothing else.
INSTANTIATE_TEST_SUITE_P(Servers, FtpServerKindTest,
                         ::testing::Values(FtpServer::Kind::Pyftpdlib, FtpServer::Kind::Vsftpd),
                         [](const auto& info) { return std::string(FtpServerName(info.param)); });

TEST_F(FtpTransferTest, WrongPasswordOrStoppedServerWritesNothingBack) {
    FtpSettings wrong = m_server->settings();
    wrong.password = QStringLiteral("bad-secret");
    useServer(wrong);
    // The first round has a running server and a wrong password. Its end restores the right
    // settings and stops the server, so the second round fails for the other reason, with no
    // connection at all. Both must look the same to the user.
    for (int round = 0; round < 2; ++round) {
        MessageCapture msgs;
        EXPECT_EQ(upload(QStringLiteral("dlgUpdateCustomer"), m_photo), QString());
        // A failed connection gives two messages in this order: the general error report, then the
        // dialog's own advice. The report must not contain the password, which is checked on its
        // text.
        ASSERT_EQ(msgs.count(), 2);
        EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("Tarvano Ver3 - 오류!!!"));
        EXPECT_FALSE(msgs.shown()[0].text.contains(QStringLiteral("bad-secret")));
        EXPECT_EQ(msgs.shown()[1].text, kConnectionMessage);
        EXPECT_EQ(msgs.shown()[1].title, QStringLiteral("FTP 서비스 연결"));
        EXPECT_EQ(msgs.shown()[1].icon, MsgIcon::Critical);
        useServer(m_server->settings());
        m_server->stop();
    }
    // Download and delete stay open for the user to close.
    MessageCapture msgs;
    // The server is stopped by now, so the download cannot connect. It returns false with the
    // dialog unfinished, whereas the upload helper expects a finished dialog after the same
    // failure.
    dlgFTPFileTrans down;
    down.pType = dlgFTPFileTrans::Download;
    down.LblFileNm()->setText(QStringLiteral("/Customer/x\\a.jpg"));
    down.LblFileSize()->setText(m_local.filePath(QStringLiteral("a.jpg")));
    EXPECT_FALSE(down.runMode());
    EXPECT_FALSE(down.finished());
    EXPECT_FALSE(gBusy);
    EXPECT_EQ(msgs.last().text, kConnectionMessage);
}

TEST_F(FtpTransferTest, FailedDownloadAndDeleteAreReportedAndKeepTheTarget) {
    MessageCapture msgs;
    dlgFTPFileTrans down;
    down.pType = dlgFTPFileTrans::Download;
    const QString target = m_local.filePath(QStringLiteral("none.jpg"));
    // The server is running here and the login works; it is the requested file that does not
    // exist.
    down.LblFileNm()->setText(QStringLiteral("/Customer/20240105_none\\none.jpg"));
    down.LblFileSize()->setText(target);
    EXPECT_FALSE(down.runMode());
    EXPECT_FALSE(down.finished());
    // A failed download must not leave an empty or partial file behind, which the user could take
    // for the real one.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(gBusy);

    // The folder to delete from cannot be listed: reported, target kept, dialog open.
    dlgFTPFileTrans del;
    del.pType = dlgFTPFileTrans::Delete;
    del.LblFileNm()->setText(QStringLiteral("/board/없는폴더\\a.txt"));
    del.LblFileSize()->setText(QStringLiteral("a.txt"));
    bool cleared = false;
    del.pClearTarget = [&] { cleared = true; };
    EXPECT_FALSE(del.runMode());
    EXPECT_FALSE(cleared);
    EXPECT_FALSE(del.finished());
    // The capture spans both dialogs, so a total of two means one message for the download and one
    // for the delete.
    EXPECT_EQ(msgs.count(), 2);
}

TEST_F(FtpTransferTest, EmptyFileNameIsReportedNotWrittenBack) {
    MessageCapture msgs;
    // Starts as true so that the false below must come from runMode().
    bool worked = true;
    EXPECT_EQ(upload(QStringLiteral("frmBoardFree"), QString(), &worked), QString());
    EXPECT_FALSE(worked);
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(FtpTransferTest, NoFoldersSwitchKeepsTheLoginFolder) {
    // Set after SetUp(), which clears it, and cleared again straight after the upload.
    gInstall.ftpNoFolders = true;
    MessageCapture msgs;
    const QString path = upload(QStringLiteral("dlgUpdateAccident"), m_photo);
    gInstall.ftpNoFolders = false;
    // Without folders both the purpose and the day folder drop out, leaving the login folder "/",
    // the usual backslash and the file name. The file lands directly in the server's root.
    EXPECT_EQ(path, QStringLiteral("/\\차량 사진 1.jpg"));
    EXPECT_EQ(ReadFileBytes(m_server->root() + QStringLiteral("/차량 사진 1.jpg")), ReadFileBytes(m_photo));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(FtpTransferTest, RemoteDeleteTakesOnlyTheExactName) {
    QDir(m_server->root()).mkpath(QStringLiteral("board/20240105_a"));
    // The two names differ in case alone, so the server's disk must tell "A.TXT" and "a.txt" apart
    // for this test to work.
    WriteFileBytes(m_server->root() + QStringLiteral("/board/20240105_a/A.TXT"), "upper");
    MessageCapture msgs;
    dlgFTPFileTrans dlg;
    // No entry matches exactly, so nothing is deleted, and this passes silently: the message count
    // checked after the second call is still zero.
    dlg.RemoteDelFile(QStringLiteral("board/20240105_a"), QStringLiteral("a.txt"));
    EXPECT_TRUE(QFile::exists(m_server->root() + QStringLiteral("/board/20240105_a/A.TXT")));
    WriteFileBytes(m_server->root() + QStringLiteral("/board/20240105_a/a.txt"), "lower");
    dlg.RemoteDelFile(QStringLiteral("board/20240105_a"), QStringLiteral("a.txt"));
    EXPECT_FALSE(QFile::exists(m_server->root() + QStringLiteral("/board/20240105_a/a.txt")));
    EXPECT_TRUE(QFile::exists(m_server->root() + QStringLiteral("/board/20240105_a/A.TXT")));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
    // A stored name that is no single name is refused out loud, and nothing is deleted.
    for (const QString& name : {QStringLiteral("a.txt\r\nDELE A.TXT"), QStringLiteral("../20240105_a/A.TXT")}) {
        SCOPED_TRACE(name.toStdString());
        // Cleared for each name, so that exactly one message per refusal can be demanded.
        msgs.clear();
        dlg.RemoteDelFile(QStringLiteral("board/20240105_a"), name);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("파일 서버 : '"))) << msgs.last().text.toStdString();
        EXPECT_TRUE(QFile::exists(m_server->root() + QStringLiteral("/board/20240105_a/A.TXT")));
        EXPECT_FALSE(gBusy);
    }
}

TEST_F(FtpTransferTest, ProgressTextInKilobytes) {
    // The dialog is run here and not through upload(), because that helper destroys its dialog on
    // return and the labels could no longer be read.
    dlgFTPFileTrans dlg;
    dlg.pType = dlgFTPFileTrans::Upload;
    dlg.pFrm = QStringLiteral("M_Img_Path");
    const QString big = m_local.filePath(QStringLiteral("큰 파일.bin"));
    // 353280 bytes are 345 times 1024, so the status must end at exactly 345KB of 345KB, with no
    // rounding involved.
    WriteFileBytes(big, QByteArray(353280, 'b'));
    dlg.LblFileNm()->setText(big);
    ASSERT_TRUE(dlg.runMode());
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("LblStatus"))->text(), QStringLiteral("345KB / 345KB"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblStatusNm"))->text(), QStringLiteral("파일 전송완료!!!"));
}

class VsftpdTransferTest : public FtpTransferTest {
protected:
    FtpServer::Kind kind() const override { return FtpServer::Kind::Vsftpd; }
};

// A picked file's name is the name on the server and its day folder's: one that would end the
// command it stands in is refused before the dialog connects, with a message that names it; a
// name that climbs with ".." and "\" keeps only its last part and stays in the day folder.
TEST_F(VsftpdTransferTest, ANameThatWouldBecomeACommandIsRefusedBeforeConnecting) {
    // The folder exists beforehand so that each command hidden in the first name could succeed:
    // CWD enters it, CDUP returns to the root, and DELE would find victim.txt there.
    QDir(m_server->root()).mkpath(QStringLiteral("board"));
    const QString victim = m_server->root() + QStringLiteral("/victim.txt");
    WriteFileBytes(victim, "keep");
    const struct {
        QString name;
        QString shown; // how the message names it
    } refused[] = {
        // The day folder drops the last extension: its MKD would end in "DELE victim.txt".
        {QStringLiteral("x\r\nCWD board\r\nCDUP\r\nDELE victim.txt.jpg"),
         QStringLiteral("'x\u240D\u240ACWD board\u240D\u240ACDUP\u240D\u240ADELE victim.txt.jpg'")},
        {QStringLiteral("사진\t1.jpg"), QStringLiteral("'사진\u24091.jpg'")},
        {QStringLiteral("사진\x7F.jpg"), QStringLiteral("'사진\u2421.jpg'")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.shown.toStdString());
        const QString local = m_local.filePath(r.name);
        WriteFileBytes(local, "evil");
        // Makes sure that the disk accepted the odd name; otherwise the refusal could be due to a
        // file that does not exist.
        ASSERT_TRUE(QFile::exists(local));
        MessageCapture msgs;
        bool worked = true;
        EXPECT_EQ(upload(QStringLiteral("frmBoardFree"), local, &worked), QString());
        EXPECT_FALSE(worked);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("파일전송"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("파일전송 : ") + r.shown)) << msgs.last().text.toStdString();
    }
    // Not one command reached the server, the login included.
    EXPECT_EQ(m_server->commands(), QStringList());
    EXPECT_EQ(ReadFileBytes(victim), QByteArray("keep"));
    // No day folder may appear either: the root holds just what the test put there. QDir sorts by
    // name, hence the fixed order of the list.
    EXPECT_EQ(QDir(m_server->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("board"), QStringLiteral("victim.txt")}));

    // A backslash is a separator of the local path: the last part names the file and its folder.
    MessageCapture msgs;
    // On a Unix disk a backslash is an ordinary character, so this creates a single file in the
    // local folder. The dialog cuts at the last backslash and keeps "escape.txt".
    const QString climbing = m_local.filePath(QStringLiteral("..\\..\\..\\escape.txt"));
    WriteFileBytes(climbing, "escape");
    const QString path = upload(QStringLiteral("frmBoardFree"), climbing);
    EXPECT_EQ(path, onServer(QStringLiteral("/board/") + dayFolder(QStringLiteral("escape")) + QStringLiteral("\\escape.txt")));
    EXPECT_EQ(ReadFileBytes(m_server->root() + QStringLiteral("/board/") + dayFolder(QStringLiteral("escape")) +
                            QStringLiteral("/escape.txt")),
              QByteArray("escape"));
    const QString plain = m_local.filePath(QStringLiteral("사고사진 1.jpg"));
    WriteFileBytes(plain, "photo");
    EXPECT_FALSE(upload(QStringLiteral("frmBoardFree"), plain).isEmpty());
    EXPECT_EQ(ReadFileBytes(m_server->root() + QStringLiteral("/board/") + dayFolder(QStringLiteral("사고사진 1")) +
                            QStringLiteral("/사고사진 1.jpg")),
              QByteArray("photo"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(ReadFileBytes(victim), QByteArray("keep"));
    // Both uploads went below "board", so the root still shows the same two entries as before.
    EXPECT_EQ(QDir(m_server->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("board"), QStringLiteral("victim.txt")}));
    // Shows that the command log does record traffic, without which the empty log demanded after
    // the refusals would prove nothing.
    EXPECT_FALSE(m_server->commands().isEmpty());
}

// Deleting first leaves exactly one settings row, however often a test switches servers.
// ReadSetupData() must follow, because the dialog works from the cached values and not from the
// table.
void FtpTransferTest::useServer(const FtpSettings& s) {
    shopSql(QStringLiteral("DELETE FROM Setup"));
    shopSql(QStringLiteral("INSERT INTO Setup (RFTP_HOST, RFTP_PORT, RFTP_USER, RFTP_PASS, RFTP_PASSIVE) VALUES (?, ?, ?, ?, ?)"),
            {s.host, s.port, s.user, s.password, s.passive ? QStringLiteral("1") : QStringLiteral("0")});
    ReadSetupData();
}

} // namespace
