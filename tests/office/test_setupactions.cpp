// The settings dialog's actions: the file-server test, the seal image, the print file, the postcode
// search and the insurer shortcut.
#include "FtpServer.h"
#include "MessageCapture.h"
#include "SetupTestHelpers.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/settings/SetupSecrets.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "office/SetupActions.h"
#include "widgets/inputs/FileChooser.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Gives each test an empty Setup table, a fresh random secret key, a home folder of its own and a
// file chooser that answers with m_pick instead of opening a window. A test sets m_pick, calls the
// dialog's click handlers directly, then reads the labels, the captured messages, the files or the
// saved row.
class SetupActionsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        // The key is 32 bytes, filled as eight 32-bit words (8 × 4 = 32), so the size and the
        // count have to change together.
        QByteArray key(32, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
        gInstall.secretKey = QString::fromLatin1(key.toBase64());
        m_oldHome = qgetenv("ORVESSA_HOME");
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        // The lambda reads m_pick when it is called, so a test can change the pick between two
        // clicks. It holds this fixture's pointer, so TearDown has to put the earlier chooser back
        // before the fixture is destroyed.
        m_chooser = SetFileChooser([this](QWidget*, const QString&, const QString&) { return m_pick; });
    }
    void TearDown() override {
        SetFileChooser(m_chooser);
        qputenv("ORVESSA_HOME", m_oldHome);
        DbTest::TearDown();
    }
    // The file-server settings saved in the row, as the dialog would have saved them.
    void saveServer(const FtpSettings& s) {
        // ASSERT_TRUE leaves only this helper, not the calling test. The row is written between
        // OpenDB and CloseDB, and the helper may be called again when a row is already there.
        ASSERT_TRUE(OpenDB());
        bool inserted = false;
        ASSERT_TRUE(SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral("상호")},
                                  {QStringLiteral("RFTP_HOST"), s.host},
                                  {QStringLiteral("RFTP_PORT"), s.port},
                                  {QStringLiteral("RFTP_USER"), s.user},
                                  {QStringLiteral("RFTP_PASS"), s.password},
                                  {QStringLiteral("RFTP_PASSIVE"), true}},
                                 &inserted));
        CloseDB();
    }
    // Writes a 60 × 60 picture of one colour into m_pickDir, which is apart from m_home, so a move
    // into the home folder can be seen at both ends. It uses EXPECT_TRUE because the ASSERT macros
    // need a function that returns void.
    QString image(const QString& name, const char* format, Qt::GlobalColor colour) {
        QImage seal(60, 60, QImage::Format_RGB32);
        seal.fill(colour);
        const QString path = m_pickDir.filePath(name);
        EXPECT_TRUE(seal.save(path, format));
        return path;
    }

    MessageCapture msgs;
    QTemporaryDir m_home, m_pickDir;
    QByteArray m_oldHome;
    // What the chooser returns next; an empty string plays a cancelled choice.
    QString m_pick;
    FileChooser m_chooser;
};

// Adds the server kind as a parameter, so the whole test runs once for each kind listed in the
// instantiation below.
class FileServerTestTest : public SetupActionsTest, public ::testing::WithParamInterface<FtpServer::Kind> {};

// The page's test tries what the boxes hold, saved or not: a right password typed over a wrong
// saved one connects, a wrong one typed over the right saved one is refused.
TEST_P(FileServerTestTest, TriesWhatThePageShows) {
    FtpServer server(GetParam());
    ASSERT_TRUE(server.running());
    // The program's folder sits beside the login folder ("../TARVANO/"); pyftpdlib keeps it inside.
    const QString tarvano = QDir::cleanPath(server.root() + (server.kind() == FtpServer::Kind::Vsftpd
                                                                 ? QStringLiteral("/../TARVANO")
                                                                 : QStringLiteral("/TARVANO")));
    // Only the password differs from the running server's settings, so a refusal or a success
    // depends on that field alone.
    FtpSettings saved = server.settings();
    saved.password = QStringLiteral("not-the-password");
    saveServer(saved);
    dlgSetup dlg;
    auto* status = Child<QLabel>(dlg, QStringLiteral("LblFTPStatus"));
    // Box 24 is the password. Finding the wrong one here proves the dialog loaded the saved row,
    // so the success that follows can only come from the text typed over it.
    ASSERT_EQ(UpdateBox(dlg, 24)->text(), saved.password);

    UpdateBox(dlg, 24)->setText(server.settings().password);
    dlg.BtnFTPServer_Click();
    EXPECT_EQ(status->text(), QStringLiteral("연결되었습니다.!!!"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(QDir(tarvano).exists()) << tarvano.toStdString();
    EXPECT_EQ(msgs.count(), 0);
    // The busy flag has to be down again after a click, on success here and on failure below.
    EXPECT_FALSE(gBusy);

    // A folder that is there already is used as it is.
    WriteFileBytes(tarvano + QStringLiteral("/keep.txt"), "keep");
    dlg.BtnFTPServer_Click();
    EXPECT_EQ(status->text(), QStringLiteral("연결되었습니다.!!!"));
    // A folder deleted and made again would have lost this file.
    EXPECT_EQ(ReadFileBytes(tarvano + QStringLiteral("/keep.txt")), QByteArray("keep"));
    EXPECT_EQ(msgs.count(), 0);

    // Testing saves nothing: the row keeps the password it had.
    EXPECT_TRUE(IsProtectedSecret(shopScalar(QStringLiteral("SELECT RFTP_PASS FROM Setup")).toString()));
    // The column holds the protected form, so the plain password is compared through the getter,
    // after the row has been read again.
    ReadSetupData();
    EXPECT_EQ(GetRFTP_PASS(), saved.password);

    // The roles are now swapped: the row holds the right password and the box a wrong one. The
    // dialog stays open throughout, so the box has to win over the row again.
    saveServer(server.settings());
    UpdateBox(dlg, 24)->setText(QStringLiteral("wrong"));
    dlg.BtnFTPServer_Click();
    EXPECT_EQ(status->text(), QStringLiteral("연결되지 않았습니다.!!!"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(msgs.count(), 1); // the connection's own error report
    EXPECT_FALSE(gBusy);

    // With the messages cleared and the right password back in the box, the single error counted
    // below can only come from the stopped server.
    msgs.clear();
    UpdateBox(dlg, 24)->setText(server.settings().password);
    server.stop();
    dlg.BtnFTPServer_Click();
    EXPECT_EQ(status->text(), QStringLiteral("연결되지 않았습니다.!!!"));
    EXPECT_EQ(msgs.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, FileServerTestTest,
                         ::testing::Values(FtpServer::Kind::Pyftpdlib, FtpServer::Kind::Vsftpd),
                         [](const ::testing::TestParamInfo<FtpServer::Kind>& info) {
                             // The text becomes part of the test's name, so it has to be unique
                             // for each kind and hold only letters, digits and underscores.
                             return std::string(FtpServerName(info.param));
                         });

// The failure comes after a good login, so a status set to connected too early would still be
// showing at the end. The red label and the single message together rule that out.
TEST_F(SetupActionsTest, FileServerTestNeverReportsSuccessAfterAnError) {
    FtpServer server;
    ASSERT_TRUE(server.running());
    saveServer(server.settings());
    // The login works, but the program's folder cannot be made: a file holds its name.
    WriteFileBytes(server.root() + QStringLiteral("/TARVANO"), "not a folder");
    dlgSetup dlg;
    auto* status = Child<QLabel>(dlg, QStringLiteral("LblFTPStatus"));
    dlg.BtnFTPServer_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Tarvano Ver3 - 오류!!!"));
    EXPECT_EQ(status->text(), QStringLiteral("연결되지 않았습니다.!!!"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(gBusy);

    // Once the folder can be made, the test succeeds.
    QFile::remove(server.root() + QStringLiteral("/TARVANO"));
    // The same dialog is clicked again, so nothing of the failed attempt may stick to it.
    msgs.clear();
    dlg.BtnFTPServer_Click();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(status->text(), QStringLiteral("연결되었습니다.!!!"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// The Setup table is empty, so boxes 22 to 25 (address, user, password, port) start blank. Each
// click must name the first blank one and move the focus to it. Round 0 reports the address and
// focuses txtUpdate_22; once that is filled, round 1 reports the user and focuses txtUpdate_23.
// The captions array has to keep the order of the boxes.
TEST_F(SetupActionsTest, FileServerTestWantsItsFourFields) {
    dlgSetup dlg;
    // The focus is checked below, and a widget gets it only in a shown, active window.
    ShowActive(dlg);
    dlg.TreeView1_NodeClick(QStringLiteral("FtpServer"));
    const char* const captions[] = {"FTP주소", "사용자ID", "비밀번호", "포트"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        msgs.clear();
        dlg.BtnFTPServer_Click();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(captions[i]) +
                                        QStringLiteral("은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(captions[i]));
        EXPECT_EQ(FocusName(), Indexed("txtUpdate", 22 + i));
        // Any text satisfies the check, so "21" serves for all four. The last box is filled after
        // the last click, so no connection is tried with these values.
        UpdateBox(dlg, 22 + i)->setText(QStringLiteral("21"));
    }
    EXPECT_EQ(Child<QLabel>(dlg, QStringLiteral("LblFTPStatus"))->text(), QString());
}

TEST_F(SetupActionsTest, TheSealImageMovesIntoReportsAndCanBeDeleted) {
    const QString seal = m_home.filePath(QStringLiteral("Reports/Sign.jpg"));
    EXPECT_EQ(SealImagePath(), seal);
    dlgSetup dlg;
    auto* empty = Child<QLabel>(dlg, QStringLiteral("Label10"));
    auto* picture = Child<QLabel>(dlg, QStringLiteral("PicRptimg"));
    // isVisibleTo asks whether the label would show if its parent did, so the check works although
    // this dialog is never shown.
    EXPECT_TRUE(empty->isVisibleTo(picture));

    // The first pick fills an empty place and the second replaces an existing seal. The BMP also
    // ends up under the name Sign.jpg with its bytes unchanged, and must still load as a picture.
    const struct {
        const char* name;
        const char* format;
        Qt::GlobalColor colour;
    } picks[] = {{"도장.jpg", "JPG", Qt::red}, {"new seal.bmp", "BMP", Qt::blue}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.name);
        msgs.clear();
        m_pick = image(QString::fromUtf8(p.name), p.format, p.colour);
        // Read before the click, because the picked file is gone afterwards.
        const QByteArray bytes = ReadFileBytes(m_pick);
        dlg.BtnReport_Click(0);
        EXPECT_FALSE(QFile::exists(m_pick)); // moved, not copied
        EXPECT_EQ(ReadFileBytes(seal), bytes);
        // No ".new" file may be left beside the seal once the replacement is done.
        EXPECT_FALSE(QFile::exists(seal + QStringLiteral(".new")));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("도장이미지 설정이 완료 되었습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("도장이미지 선택"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
        EXPECT_FALSE(empty->isVisibleTo(picture));
        EXPECT_FALSE(picture->pixmap().isNull());
    }

    // The seal itself chosen again stays; a cancelled or missing choice changes nothing.
    const QByteArray current = ReadFileBytes(seal);
    // Here source and target are one file, where clearing the target before the move would destroy
    // the seal.
    m_pick = seal;
    dlg.BtnReport_Click(0);
    EXPECT_EQ(ReadFileBytes(seal), current);
    msgs.clear();
    for (const QString& pick :
         {QString(), QStringLiteral("   "), m_pickDir.filePath(QStringLiteral("없음.jpg"))}) {
        m_pick = pick;
        dlg.BtnReport_Click(0);
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(ReadFileBytes(seal), current);

    // Argument 0 chooses an image and 1 deletes it; deleting reports nothing.
    dlg.BtnReport_Click(1);
    EXPECT_FALSE(QFile::exists(seal));
    EXPECT_TRUE(empty->isVisibleTo(picture));
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SetupActionsTest, ThePrintFileIsChosenByItsFullPath) {
    const QString workbook = m_pickDir.filePath(QStringLiteral("우리 계약서.xlsx"));
    // Four bytes of plain text are enough, since the click needs the file to exist and not to be a
    // real workbook.
    WriteFileBytes(workbook, "xlsx");
    dlgSetup dlg;
    auto* path = Box(dlg, QStringLiteral("txtReportFilePath"));
    m_pick = workbook;
    dlg.BtnReportsrh_Click();
    EXPECT_EQ(path->text(), workbook);
    for (const QString& pick : {QString(), m_pickDir.filePath(QStringLiteral("없음.xls"))}) {
        m_pick = pick;
        dlg.BtnReportsrh_Click();
        EXPECT_EQ(path->text(), workbook);
    }
    // The required boxes are filled first so that the save in the next line goes through.
    FillRequired(dlg);
    dlg.BtnFunc_Click(0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT ReportFile FROM Setup")).toString(), workbook);
}

TEST_F(SetupActionsTest, PostcodeSearchWritesIntoTheCompanyAddress) {
    TestDatabase post(QStringLiteral("orv_tpl_post"), QStringLiteral("setup"));
    gInstall.post = post.endpoint();
    // Stands in for running the search dialog: it fills the boxes, presses the buttons and returns
    // the dialog's result to the setup dialog. Both returns have to be of type int, because the
    // lambda's return type is deduced.
    const DialogRunner previous = SetDialogRunner([](QDialog& d) {
        auto* search = qobject_cast<dlgAddressSerch*>(&d);
        EXPECT_NE(search, nullptr);
        // Without this return a wrong dialog type would crash the run on a null pointer instead of
        // failing the test.
        if (!search)
            return int(QDialog::Rejected);
        EXPECT_EQ(search->callerId(), QStringLiteral("SETUP"));
        search->findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(QStringLiteral("오포"));
        search->BtnAddressSerch_Click();
        search->findChild<QLineEdit*>(QStringLiteral("txtLastAddress"))
            ->setText(QStringLiteral("123-4 한빛빌딩"));
        search->BtnAddressApply_Click();
        return search->result();
    });
    dlgSetup dlg;
    ShowActive(dlg);
    dlg.BtnSerchJuSo_Click();
    // Put back right after the click, so later dialogs are not driven by this script.
    SetDialogRunner(previous);
    EXPECT_EQ(UpdateBox(dlg, 5)->text(), QStringLiteral("12771"));
    EXPECT_EQ(UpdateBox(dlg, 6)->text(), QStringLiteral("경기도 광주시 오포읍 신현리"));
    EXPECT_EQ(UpdateBox(dlg, 7)->text(), QStringLiteral("123-4 한빛빌딩"));
    EXPECT_EQ(FocusName(), QStringLiteral("txtUpdate_7"));
    // The cursor stands at the end of the detail address, so typing goes on from there.
    EXPECT_EQ(UpdateBox(dlg, 7)->cursorPosition(), UpdateBox(dlg, 7)->text().size());
    FillRequired(dlg);
    dlg.BtnFunc_Click(0);
    // Joined with bars, one comparison covers the three columns; a Null in any of them makes the
    // whole result Null and fails it.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Zipcode || '|' || Address1 || '|' || Address2 FROM Setup"))
                  .toString(),
              QStringLiteral("12771|경기도 광주시 오포읍 신현리|123-4 한빛빌딩"));
}

TEST_F(SetupActionsTest, TheInsurerShortcutClosesWithoutSavingAndShowsTheList) {
    int shown = 0;
    dlgSetup dlg;
    dlg.setInsuListOpener([&shown] { ++shown; });
    ShowActive(dlg);
    dlg.TreeView1_NodeClick(QStringLiteral("INSUAMT"));
    // With the required boxes filled a save could succeed, so the empty table below shows that
    // none was made, not that one was refused.
    FillRequired(dlg);
    dlg.CommandButtonX1_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Setup")).toInt(), 0);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
