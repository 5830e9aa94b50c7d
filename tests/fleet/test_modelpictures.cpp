/*
 * Exercises the two stored pictures of a car model, slot 0 in M_Img_Path and slot 1 in H_Img_Path,
 * from choosing a file to upload, storage and display. The fixture starts a local FTP server,
 * writes its login into Setup and makes the file chooser answer with a prepared picture. Tests
 * then open the dialog, choose with BtnPic_Click and save with BtnFunc_Click, while a DialogScript
 * drives the transfer dialog. Results are read from the server's folder, the CarCode columns, the
 * widget tags and the recorded messages. Server settings must be in place before the dialog opens,
 * because opening it already fetches stored pictures.
 */
#include "CarCodeTestHelpers.h"
#include "DialogScript.h"
#include "FtpServer.h"
#include "LoopbackHttp.h"
#include "TestFiles.h"

#include "core/settings/OfficeClock.h"
#include "core/files/ServerPhoto.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/ModelPictures.h"
#include "fleet/models/ui/dlgUpdateRent_Image.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

// Encodes a plain 40 by 30 image in memory. The buffer writes straight into the returned array, so
// the bytes can serve as a file's content or as an HTTP reply.
QByteArray pngBytes(const QColor& color) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(color);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

TEST(ModelPictureAddresses, WwwDroppedSlashesForTheWebAndSafeBaseNames) {
    // Both www segments go, the leading one and the one in the middle, and backslashes become
    // slashes.
    EXPECT_EQ(PhotoAddress(QStringLiteral("files.example.com"),
                           QStringLiteral("\\www\\M_Img_Path\\20250101_a\\www\\a.jpg")),
              QStringLiteral("http://files.example.com/M_Img_Path/20250101_a/a.jpg"));
    // The match on www is case-sensitive: an upper-case WWW stays part of the address.
    EXPECT_EQ(PhotoWebPath(QStringLiteral("h"), QStringLiteral("\\WWW\\a.jpg")),
              QStringLiteral("h/WWW/a.jpg"));
    const QString folder = QFileInfo(PictureCachePath(7, QStringLiteral("a.jpg"))).absolutePath();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/temp/7"))) << folder.toStdString();
    EXPECT_EQ(PictureCachePath(7, QStringLiteral("/M_Img_Path/20250101_a\\차 사진.jpg")),
              folder + QStringLiteral("/차 사진.jpg"));
    // Only the text after the last slash or backslash names the cached file, so the .. steps
    // before it cannot lead out of the model's own folder.
    EXPECT_EQ(PictureCachePath(7, QStringLiteral("\\x/../../etc/passwd")),
              folder + QStringLiteral("/passwd"));
    // A last segment of .. is no file name, and the result is an empty path rather than a folder.
    EXPECT_EQ(PictureCachePath(7, QStringLiteral("\\x\\..")), QString());
    // The first argument is the new choice, the second the stored path. An empty choice counts as
    // no change even when a picture is stored, which is why clearing a slot writes nothing.
    EXPECT_TRUE(PictureSlotChanged(QStringLiteral("/tmp/a.jpg"), QString()));
    EXPECT_FALSE(PictureSlotChanged(QString(), QStringLiteral("\\M_Img_Path\\a.jpg")));
}

class ModelPictureTest : public CarCodeTest {
protected:
    std::unique_ptr<FtpServer> ftp;
    QTemporaryDir local;
    // The chooser reads this member at the moment of the pick, so a test may point it at another
    // file, or rewrite the file, after SetUp.
    QString photo;
    FileChooser previous;

    void SetUp() override {
        CarCodeTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        ftp = std::make_unique<FtpServer>();
        ASSERT_TRUE(ftp->running());
        useServer(ftp->settings().host, ftp->settings());
        photo = local.filePath(QStringLiteral("모닝 사진.png"));
        WriteFileBytes(photo, pngBytes(Qt::red));
        // The mobile slot starts empty and the other one filled, so a test can tell a new value
        // from one that was left alone.
        shopSql(QStringLiteral("UPDATE CarCode SET M_Img_Path = NULL, H_Img_Path = '\\H_Img_Path\\20240101_old\\old.png' "
                               "WHERE CarSubID = ?"),
                {sm5});
        previous = SetFileChooser([this](QWidget*, const QString&, const QString&) { return photo; });
    }
    void TearDown() override {
        // The installed chooser captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        SetFileChooser(previous);
        CarCodeTest::TearDown();
    }
    // The host is passed apart from the FTP settings so that the web address can carry a port of
    // its own. ReadSetupData must follow the UPDATE, or the program goes on with the values it
    // loaded earlier.
    void useServer(const QString& host, const FtpSettings& s) {
        shopSql(QStringLiteral("UPDATE Setup SET RFTP_HOST = ?, RFTP_PORT = ?, RFTP_USER = ?, RFTP_PASS = ?, "
                               "RFTP_PASSIVE = ?"),
                {host, s.port, s.user, s.password, s.passive ? QStringLiteral("1") : QStringLiteral("0")});
        ReadSetupData();
    }
    std::unique_ptr<dlgUpdateRent_Image> open() {
        auto d = std::make_unique<dlgUpdateRent_Image>();
        d->lblCarCode()->setText(QStringLiteral("SM5"));
        SetTag(d->lblCarCode(), QString::number(sm5));
        d->Sp_GetCodeImg(sm5);
        return d;
    }
    // A column name cannot be a bound parameter, so it is put into the text; the key is bound.
    // Returning a QVariant lets a caller tell NULL from an empty path.
    QVariant path(const char* column) {
        return shopScalar(QStringLiteral("SELECT %1 FROM CarCode WHERE CarSubID = ?").arg(QLatin1String(column)), {sm5});
    }
};

TEST_F(ModelPictureTest, ANewMobilePictureIsUploadedIntoItsDayFolderAndStored) {
    auto d = open();
    DialogScript script([](QDialog& dlg) {
        auto& t = static_cast<dlgFTPFileTrans&>(dlg);
        EXPECT_EQ(t.pFrm, QStringLiteral("M_Img_Path"));
        // The script stands in for the user: runMode does the transfer, and the result it leaves
        // is handed back to the save, which stores the path only after success.
        t.runMode();
        return dlg.result();
    });
    d->BtnPic_Click(0, 0);
    EXPECT_EQ(GetTag(d->PicImage(0)), photo);
    d->BtnFunc_Click(0);
    EXPECT_EQ(script.opened(), QStringList{"dlgFTPFileTrans"});
    // The folder is the office date plus the file's base name: on 1 February 2025 it would be
    // 20250201_모닝 사진.
    const QString day = OfficeToday().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_모닝 사진");
    EXPECT_TRUE(QFile::exists(ftp->root() + QStringLiteral("/M_Img_Path/") + day + QStringLiteral("/모닝 사진.png")));
    // The stored path has slashes up to the day folder but a backslash before the file name; a
    // comparison has to expect both.
    EXPECT_EQ(path("M_Img_Path").toString(), QStringLiteral("/M_Img_Path/") + day + QStringLiteral("\\모닝 사진.png"));
    EXPECT_EQ(path("H_Img_Path").toString(), QStringLiteral("\\H_Img_Path\\20240101_old\\old.png"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("설정완료 : 정상적으로 SM5에 대한 이미지 설정이 완료 되었습니다.!!!"));
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
}

TEST_F(ModelPictureTest, ANameWithALineBreakIsRefusedAtThePickAndNothingIsSent) {
    photo = local.filePath(QStringLiteral("모닝\r\nDELE old.png"));
    WriteFileBytes(photo, pngBytes(Qt::red));
    auto d = open();
    DialogScript script({});
    d->BtnPic_Click(0, 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("파일전송"));
    // CR LF ends an FTP command, so such a name would split in two and its rest, DELE old.png,
    // would read as a command. The message shows the two characters as visible symbols.
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("'모닝\u240D\u240ADELE old.png'")));
    EXPECT_TRUE(GetTag(d->PicImage(0)).isEmpty());
    d->BtnFunc_Click(0);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_TRUE(path("M_Img_Path").isNull());
}

TEST_F(ModelPictureTest, ClearingWithoutANewChoiceWritesNothing) {
    auto d = open();
    DialogScript script({});
    d->BtnPic_Click(1, 1);
    d->BtnFunc_Click(0);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(path("H_Img_Path").toString(), QStringLiteral("\\H_Img_Path\\20240101_old\\old.png"));
}

TEST_F(ModelPictureTest, AStoppedServerGivesTheTransfersFailureAndNoCompletion) {
    shopSql(QStringLiteral("UPDATE CarCode SET M_Img_Path = '\\M_Img_Path\\20240101_a\\a.png' WHERE CarSubID = ?"), {sm5});
    auto d = open();
    d->BtnPic_Click(0, 0);
    // The server stops only after the pick, so the failure falls in the transfer and not in the
    // choice.
    ftp->stop();
    DialogScript script([](QDialog& dlg) {
        static_cast<dlgFTPFileTrans&>(dlg).runMode();
        return dlg.result();
    });
    msgs.clear();
    d->BtnFunc_Click(0);
    // The transfer's own report of the failed connection, and no completion box.
    QStringList titles;
    for (const MsgRequest& m : msgs.shown())
        titles << m.title;
    EXPECT_TRUE(titles.contains(QStringLiteral("FTP 서비스 연결"))) << titles.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("차종 이미지")));
    EXPECT_EQ(path("M_Img_Path").toString(), QStringLiteral("\\M_Img_Path\\20240101_a\\a.png"));
    // The slot's source tag still holds the old path, in step with the unchanged column.
    EXPECT_EQ(GetTag(d->PlImgSource(0)), QStringLiteral("\\M_Img_Path\\20240101_a\\a.png"));
    EXPECT_NE(d->result(), int(QDialog::Accepted));
    EXPECT_FALSE(gBusy);
}

TEST_F(ModelPictureTest, StoredPicturesAreFetchedOverHttpIntoTheCache) {
    LoopbackHttp http;
    http.setRoute(QStringLiteral("/H_Img_Path/20240101_old/old.png"), {pngBytes(Qt::blue), "image/png"});
    useServer(QStringLiteral("127.0.0.1:%1").arg(http.port()), ftp->settings());
    shopSql(QStringLiteral("UPDATE CarCode SET H_Img_Path = '\\www\\H_Img_Path\\20240101_old\\old.png' WHERE CarSubID = ?"),
            {sm5});
    auto d = open();
    // The request arrives without the www of the stored path, and one opening asks for the picture
    // once.
    EXPECT_EQ(http.requests(QStringLiteral("/H_Img_Path/20240101_old/old.png")), 1);
    const QString cached = PictureCachePath(sm5, QStringLiteral("old.png"));
    EXPECT_TRUE(QFile::exists(cached)) << cached.toStdString();
    EXPECT_FALSE(d->PicImage(1)->pixmap().isNull());
    EXPECT_TRUE(d->PicImage(0)->pixmap().isNull()); // no mobile picture stored
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ModelPictureTest, WithoutFileServerSettingsChoosingIsRefused) {
    shopSql(QStringLiteral("UPDATE Setup SET RFTP_HOST = NULL"));
    ReadSetupData();
    auto d = open();
    d->BtnPic_Click(0, 0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("첨부파일"));
    EXPECT_TRUE(GetTag(d->PicImage(0)).isEmpty());
    // A file that is no picture is refused too.
    useServer(ftp->settings().host, ftp->settings());
    auto again = open();
    // The name still ends in .png, so the refusal must come from the content.
    WriteFileBytes(photo, "no picture");
    again->BtnPic_Click(0, 0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("이미지 선택"));
    EXPECT_TRUE(GetTag(again->PicImage(0)).isEmpty());
}

} // namespace
