// The customer's photo against a real FTP server and an HTTP server on loopback: the pick and its
// messages, the upload only at the save into a "Customer" day folder, the removal, a failed
// upload that writes nothing, and the photo fetched back into the cache folder.
#include "CustomerTestHelpers.h"
#include "DialogScript.h"
#include "FtpServer.h"
#include "LoopbackHttp.h"
#include "QStringPrint.h"
#include "TestFiles.h"

#include "core/files/Desktop.h"
#include "core/files/FtpClient.h"
#include "core/settings/OfficeClock.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// The tests drive dlgUpdateCustomer through BtnPic_Click, where 0 picks a photo, 1 removes it and
// 2 opens the stored one. A picked path waits as the Tag of PicImage_0 until save() runs. SetUp
// starts an FTP server for each test and writes its account into the shop settings, and a scripted
// chooser returns the picked member in place of a file dialog. The last two tests point RFTP_HOST
// at a loopback HTTP server instead, since stored photos are read over the web. Results are
// checked in the server's root folder, the Customer table and the cache folder.
QByteArray jpegBytes() {
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(QColor(90, 120, 200));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return out;
}

class CustomerPhotoTest : public CustomerTest {
protected:
    std::unique_ptr<FtpServer> server;
    QTemporaryDir local;
    // The chooser reads this at each click, so a test can change it between two picks on the same
    // dialog.
    QString picked;
    // The chooser is a static hook of the dialog class and outlives the fixture, so the earlier
    // one is kept here for TearDown to put back.
    dlgUpdateCustomer::ImageChooser previousChooser;
    // The transfer dialog runs its upload as showing it would.
    DialogScript script{[](QDialog& d) {
        // runMode() performs the transfer and its bool becomes the dialog's result. Another kind
        // of dialog is answered with Rejected.
        if (auto* ftp = qobject_cast<dlgFTPFileTrans*>(&d))
            return ftp->runMode() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        return int(QDialog::Rejected);
    }};

    void SetUp() override {
        CustomerTest::SetUp();
        server = std::make_unique<FtpServer>();
        ASSERT_TRUE(server->running());
        const FtpSettings s = server->settings();
        // The four-string form of arg() replaces all markers in one pass, so a "%1" inside a
        // password would not be replaced again.
        setup(QStringLiteral("RFTP_HOST = '%1', RFTP_PORT = '%2', RFTP_USER = '%3', RFTP_PASS = '%4', RFTP_PASSIVE = '1'")
                  .arg(s.host, s.port, s.user, s.password));
        // The lambda holds this and reads picked only when called. The title is checked at every
        // pick.
        previousChooser = dlgUpdateCustomer::setImageChooser([this](QWidget*, const QString& title, const QString&) {
            EXPECT_EQ(title, QStringLiteral("이미지 선택"));
            return picked;
        });
    }
    void TearDown() override {
        // The hook goes back first, because the lambda in it points into this fixture.
        dlgUpdateCustomer::setImageChooser(previousChooser);
        CustomerTest::TearDown();
    }
    // Each name gets the same JPEG bytes, so an uploaded or fetched file can be compared with a
    // new call of jpegBytes().
    QString photo(const QString& name) {
        const QString path = local.filePath(name);
        WriteFileBytes(path, jpegBytes());
        return path;
    }
    // Box 1 is the customer name, which the pick asks for, and box 3 the mobile number.
    void fill(dlgUpdateCustomer& d, const QString& name) {
        box(d, 1)->setText(name);
        box(d, 3)->setText(QStringLiteral("010-1234-5678"));
    }
    // The day comes from the office clock, not from the machine's date. On 5 January 2024 the base
    // "x" gives "20240105_x".
    QString dayFolder(const QString& base) const {
        return OfficeToday().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + base;
    }
};

TEST_F(CustomerPhotoTest, PickMessagesWithoutServerOrName) {
    picked = photo(QStringLiteral("얼굴.jpg"));
    {
        // The FTP account is still set here, so the missing name alone explains the message.
        dlgUpdateCustomer d(true);
        d.BtnPic_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("사진 선택"));
        EXPECT_EQ(msgs.last().text, QStringLiteral("이미지 파일 : 고객명을 입력하신후 이미지 파일을 선택하여 주십시오.!"));
        // The chooser had a file ready, yet the refused pick must leave no path in the Tag.
        EXPECT_TRUE(GetTag(child(d, QStringLiteral("PicImage_0"))).isEmpty());
    }
    // The other half turns the case round: the name is filled in and the server is missing.
    setup(QStringLiteral("RFTP_HOST = NULL"));
    msgs.clear();
    dlgUpdateCustomer d(true);
    fill(d, QStringLiteral("홍길동"));
    d.BtnPic_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("첨부파일"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral(
        "파일서버 : 첨부파일을 사용하실 경우 FTP서버를 [환경설정]-[FTP서버 설정]에 관련 계정을 입력하신후 사용하시길 "
        "바랍니다.\r\n\r\n")));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
}

TEST_F(CustomerPhotoTest, UploadedOnlyAtTheSave) {
    // On Linux a backslash is an ordinary character in a file name, so the file lies in the local
    // folder as "..\x.jpg". The upload has to cut the part up to the backslash: the day folder
    // ends in "_x" and the file is "x.jpg".
    picked = photo(QStringLiteral("..\\x.jpg")); // a name that tries to leave its folder
    dlgUpdateCustomer d(true);
    fill(d, QStringLiteral("사진고객"));
    d.BtnPic_Click(0);
    EXPECT_EQ(GetTag(child(d, QStringLiteral("PicImage_0"))), picked);
    // The pick has stored a local path and nothing else; the Customer folder appears on the server
    // at the save.
    EXPECT_FALSE(QDir(server->root() + QStringLiteral("/Customer")).exists());
    save(d);
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객 등록완료"));
    const QString stored = shopScalar(QStringLiteral("SELECT ImgPath FROM Customer")).toString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Customer")));
    EXPECT_TRUE(stored.endsWith(QStringLiteral("x.jpg")));
    EXPECT_EQ(ReadFileBytes(server->root() + QStringLiteral("/Customer/") + dayFolder(QStringLiteral("x")) +
                            QStringLiteral("/x.jpg")),
              jpegBytes());
}

// A name that would end an FTP command is refused when it is picked; the photo picked before stays.
TEST_F(CustomerPhotoTest, ANameWithALineBreakIsRefusedAtThePick) {
    const QString good = photo(QStringLiteral("얼굴.jpg"));
    // A good photo is picked first, so that the refusal below has something it could wrongly
    // replace.
    picked = good;
    dlgUpdateCustomer d(true);
    fill(d, QStringLiteral("이름검사"));
    d.BtnPic_Click(0);
    // The name holds CR and LF followed by what would read as a second FTP command. Linux allows
    // both characters in a file name.
    picked = photo(QStringLiteral("얼굴\r\nDELE victim.jpg"));
    d.BtnPic_Click(0);
    // One message after two picks means that the good pick was silent.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("파일전송"));
    // The report shows CR and LF as the visible symbols U+240D and U+240A, which keeps the name on
    // one line.
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("'얼굴\u240D\u240ADELE victim.jpg'"))) << msgs.last().text.toStdString();
    EXPECT_EQ(GetTag(child(d, QStringLiteral("PicImage_0"))), good);
    save(d);
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객 등록완료"));
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT ImgPath FROM Customer")).toString().endsWith(QStringLiteral("\\얼굴.jpg")));
    // The whole folder is listed, not just the expected entry, to show that the refused name left
    // nothing on the server.
    EXPECT_EQ(QDir(server->root() + QStringLiteral("/Customer")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{dayFolder(QStringLiteral("얼굴"))});
}

TEST_F(CustomerPhotoTest, RemovedBeforeTheSaveNothingGoesAndNullIsStored) {
    // The customer starts with a stored photo, so a NULL at the end is a real change and not the
    // column's starting value.
    const int id = customer(QStringLiteral("삭제고객"), QStringLiteral("ImgPath"), {QStringLiteral("/Customer/d\\old.jpg")});
    picked = photo(QStringLiteral("새사진"));  // no extension
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(id));
    d.BtnPic_Click(0);
    EXPECT_EQ(GetTag(child(d, QStringLiteral("PicImage_0"))), picked);
    // Removing drops the new pick and the stored photo together; the dialog does not fall back to
    // old.jpg.
    d.BtnPic_Click(1);
    save(d);
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객 수정완료"));
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT ImgPath FROM Customer WHERE CustCd = ?"), {id}).isNull());
    EXPECT_FALSE(QDir(server->root() + QStringLiteral("/Customer")).exists());
}

TEST_F(CustomerPhotoTest, AFailedUploadWritesNothing) {
    picked = photo(QStringLiteral("실패.jpg"));
    dlgUpdateCustomer d(true);
    fill(d, QStringLiteral("업로드실패"));
    d.BtnPic_Click(0);
    // The server stops after the pick, so the pick succeeds and the failure falls in the save's
    // upload.
    server->stop();
    save(d);
    // An ASSERT, because titles()[0] is read next and needs at least one entry.
    ASSERT_GE(msgs.count(), 1);
    // The transfer's own report: its connection message or the error box.
    EXPECT_TRUE(titles()[0] == QStringLiteral("FTP 서비스 연결") || titles()[0].startsWith(gProductTitle)) << titles()[0].toStdString();
    EXPECT_FALSE(titles().contains(QStringLiteral("고객 등록완료")));
    // The dialog must not end as accepted, and the typed name and picked path below must survive,
    // so the user can save again.
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(customers(), 0);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("업로드실패"));
    EXPECT_EQ(GetTag(child(d, QStringLiteral("PicImage_0"))), picked);
    // The failure path has to clear the busy flag too, not just the successful save.
    EXPECT_FALSE(gBusy);
}

TEST_F(CustomerPhotoTest, TheStoredPhotoIsFetchedIntoTheCacheFolder) {
    LoopbackHttp http;
    http.setRoute(QStringLiteral("/Customer/20240105_a/a.jpg"), {jpegBytes(), "image/jpeg"});
    QTemporaryDir cache;
    // On Linux Qt takes the cache location from this variable, so it is set before the dialog
    // loads a customer.
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    setup(QStringLiteral("RFTP_HOST = '127.0.0.1:%1'").arg(http.port()));
    // The stored path mixes separators and starts with "\www". The request expected below is
    // "/Customer/20240105_a/a.jpg": the prefix is dropped and backslashes become slashes.
    const int good = customer(QStringLiteral("사진있음"), QStringLiteral("ImgPath"), {QStringLiteral("\\www/Customer/20240105_a\\a.jpg")});
    // This path ends in ".." and so has no file name to store under. Loading the customer must
    // still succeed and add nothing to the cache folder.
    const int evil = customer(QStringLiteral("경로공격"), QStringLiteral("ImgPath"), {QStringLiteral("/Customer/..")});
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(good));
    EXPECT_EQ(http.requests(QStringLiteral("/Customer/20240105_a/a.jpg")), 1);
    EXPECT_EQ(ReadFileBytes(cache.path() + QStringLiteral("/Orvessa/Customer/a.jpg")), jpegBytes());
    EXPECT_FALSE(child<QLabel>(d, QStringLiteral("PicImage_0"))->pixmap().isNull());
    ASSERT_TRUE(d.Sp_GetCustomer(evil));
    EXPECT_EQ(QDir(cache.path() + QStringLiteral("/Orvessa/Customer")).entryList(QDir::Files), QStringList{QStringLiteral("a.jpg")});
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Its preview fetched quietly, the stored photo that the web does not give says so when it is asked
// to open (크게 보기), naming its address, and opens nothing.
TEST_F(CustomerPhotoTest, AStoredPhotoThatCannotBeOpenedSaysSoAndNamesItsAddress) {
    // No route is set, so the photo's address answers with 404.
    LoopbackHttp http;
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    setup(QStringLiteral("RFTP_HOST = '127.0.0.1:%1'").arg(http.port()));
    const int gone = customer(QStringLiteral("사진없음"), QStringLiteral("ImgPath"), {QStringLiteral("/Customer/20240105_b\\b.jpg")});
    QList<QUrl> opened;
    // The opener is replaced for the whole process. It records the address and reports success, so
    // a wrongly opened URL would show up in the list.
    const UrlOpener previous = SetUrlOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(gone));
    qunsetenv("XDG_CACHE_HOME");
    // The preview did ask the web once, and its failure raised no message.
    EXPECT_EQ(http.requests(QStringLiteral("/Customer/20240105_b/b.jpg")), 1);
    EXPECT_TRUE(msgs.shown().isEmpty());
    d.BtnPic_Click(2);
    // Put back before the checks, since the lambda refers to the local list.
    SetUrlOpener(previous);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("첨부파일"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("HTTP 404"))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("주소 : ") + http.url(QStringLiteral("/Customer/20240105_b/b.jpg"))))
        << msgs.last().text.toStdString();
}

} // namespace
