/*
 * Lets the user pick, remove and view two pictures of one car model, mobile in slot 0 and homepage
 * in slot 1. Each slot has three pieces of state: the tag of m_source holds its server path, the
 * tag of m_image a local file chosen but not yet uploaded, and m_loaded the path last read from or
 * written to the database. The caller puts the model's name and number into the label's text and
 * tag and calls Sp_GetCodeImg before running the dialog. Saving uploads first and writes both
 * paths afterwards.
 */
#include "fleet/models/ui/dlgUpdateRent_Image.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/files/ServerPhoto.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/files/WebHelpers.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/CarCodeStore.h"
#include "fleet/models/ModelPictures.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by slot, so the order has to stay mobile, then homepage, as in captions and m_loaded.
const char* const kPurpose[2] = {"M_Img_Path", "H_Img_Path"};
const QSize kPictureSize(260, 190);

} // namespace

dlgUpdateRent_Image::dlgUpdateRent_Image(QWidget* parent) : QDialog(parent) {
    (new KeyMap(this))
        ->on(Qt::Key_F2, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_Escape, [this] { reject(); })
        .noDefaultButton();
    setObjectName(QStringLiteral("dlgUpdateRent_Image"));
    setWindowTitle(QStringLiteral("이미지 설정"));
    auto* title = MakeTitleBanner(
        QStringLiteral("이미지 설정  <span style='font-weight:normal'>(홈페이지용, 모바일용 이미지를 "
                       "설정합니다.)</span>"),
        this);
    m_carCode = new QLabel(this);
    m_carCode->setObjectName(QStringLiteral("lblCarCode"));
    m_carCode->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; }"));
    auto* target = new QHBoxLayout;
    target->addWidget(new QLabel(QStringLiteral("이미지 대상 :"), this));
    target->addWidget(m_carCode, 1);

    auto* slotGrid = new QGridLayout;
    const QString captions[2] = {QStringLiteral("모바일"), QStringLiteral("홈페이지")};
    const QString texts[3] = {QStringLiteral("사진 선택하기"), QStringLiteral("사진 삭제"),
                              QStringLiteral("사진 원본보기")};
    for (int slot = 0; slot < 2; ++slot) {
        m_source[slot] = new QFrame(this);
        m_source[slot]->setObjectName(QStringLiteral("PlImgSource_%1").arg(slot));
        m_source[slot]->setFrameShape(QFrame::StyledPanel);
        auto* box = new QVBoxLayout(m_source[slot]);
        auto* caption = new QLabel(captions[slot], m_source[slot]);
        caption->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
        m_image[slot] = new QLabel(m_source[slot]);
        m_image[slot]->setObjectName(QStringLiteral("PicImage_%1").arg(slot));
        m_image[slot]->setFixedSize(kPictureSize);
        m_image[slot]->setAlignment(Qt::AlignCenter);
        m_image[slot]->setStyleSheet(QStringLiteral("QLabel { background: rgb(247, 247, 247); color: gray; "
                                                    "border: 1px solid rgb(223, 223, 223); }"));
        box->addWidget(caption);
        box->addWidget(m_image[slot], 0, Qt::AlignCenter);
        auto* buttons = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto* b =
                MakeButton(QStringLiteral("BtnPic%1_%2").arg(slot + 1).arg(i), texts[i], m_source[slot]);
            buttons->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, slot, i] { BtnPic_Click(slot, i); });
        }
        box->addLayout(buttons);
        slotGrid->addWidget(m_source[slot], 0, slot);
        // Comes after the frame and the label are created, because clear writes a tag on both.
        clear(slot);
    }
    auto* func = new QHBoxLayout;
    func->addStretch();
    auto* saveButton = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("저장(F2)"), this);
    auto* closeButton = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("닫기(E)"), this);
    func->addWidget(saveButton);
    func->addWidget(closeButton);
    connect(saveButton, &QPushButton::clicked, this, [this] { BtnFunc_Click(0); });
    connect(closeButton, &QPushButton::clicked, this, [this] { BtnFunc_Click(1); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(target);
    layout->addLayout(slotGrid);
    layout->addLayout(func);
    {
        BusyGuard busy(this);
        // Read once here, so server settings entered while this dialog is open count only when it
        // is opened anew.
        m_ftpReady = fileServerReady();
    }
}

// Tests that all four settings are filled in, nothing more; true does not mean that the server
// answers.
bool dlgUpdateRent_Image::fileServerReady() const {
    return !GetRFTP_HOST().trimmed().isEmpty() && !GetRFTP_PORT().trimmed().isEmpty() &&
           !GetRFTP_USER().trimmed().isEmpty() && !GetRFTP_PASS().trimmed().isEmpty();
}

// An empty name and a file that can't be loaded end alike, with the placeholder text. A picture is
// fitted into 260 by 190 with its proportions kept, so one of 800 by 600 becomes 253 by 190. The
// tags are left to the callers.
void dlgUpdateRent_Image::showPicture(int slot, const QString& file) {
    QPixmap p;
    if (!file.isEmpty() && p.load(file)) {
        m_image[slot]->setPixmap(p.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        m_image[slot]->setPixmap(QPixmap());
        m_image[slot]->setText(QStringLiteral("이미지 없음"));
    }
}

// The database is closed before the downloads, so a slow file server doesn't hold the connection.
// If the database can't be opened or the record isn't read, the slots stay as they were.
void dlgUpdateRent_Image::Sp_GetCodeImg(int nCarCode) {
    if (gBusy)
        return;
    BusyGuard busy(this);
    if (!OpenDB() && !OpenDB())
        return;
    CarImagePaths paths;
    const WriteResult found = ReadCarImagePaths(nCarCode, &paths);
    CloseDB();
    if (found != WriteResult::Done)
        return;
    m_loaded[0] = paths.mobile;
    m_loaded[1] = paths.homepage;
    const QString host = GetRFTP_HOST().trimmed();
    for (int slot = 0; slot < 2; ++slot) {
        // Set before the download is tried, so a path whose picture can't be fetched still counts
        // as the slot's path in view and save.
        SetTag(m_source[slot], m_loaded[slot]);
        if (m_loaded[slot].isEmpty() || host.isEmpty())
            continue;
        const QString local = PictureCachePath(nCarCode, m_loaded[slot]);
        if (local.isEmpty() || !QDir().mkpath(QFileInfo(local).absolutePath()))
            continue;
        // A picture that cannot be fetched leaves the slot's empty picture, without a message.
        if (DownloadFile(PhotoAddress(host, m_loaded[slot]), local))
            showPicture(slot, local);
    }
}

void dlgUpdateRent_Image::BtnPic_Click(int slot, int index) {
    if (gBusy || slot < 0 || slot > 1)
        return;
    switch (index) {
    case 0:
        choose(slot);
        break;
    case 1:
        clear(slot);
        break;
    case 2:
        view(slot);
        break;
    default:
        break;
    }
}

// Takes a local file without sending it: its path goes into the image label's tag for save to
// upload. The server path isn't touched, so until then view still opens the stored picture, not
// the new one.
void dlgUpdateRent_Image::choose(int slot) {
    if (!m_ftpReady) {
        QString text =
            QStringLiteral("파일서버 : 첨부파일을 사용하실 경우 FTP서버를 [환경설정]-[FTP서버 설정]에 관련 "
                           "계정을 입력하신후 사용하시길 바랍니다.\r\n\r\n");
        text += gInstall.supportTel.trimmed().isEmpty()
                    ? QStringLiteral("파일서버 설정은 고객지원센터에 문의하시길 바랍니다.")
                    : QStringLiteral("파일서버 설정은 고객지원센터(☎ ") + gInstall.supportTel.trimmed() +
                          QStringLiteral(")에 문의하시길 바랍니다.");
        MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("첨부파일"));
        return;
    }
    const QString file = ChooseFile(this, QStringLiteral("이미지 선택"),
                                    QStringLiteral("이미지 파일(*.jpg *.jpeg *.gif *.bmp)"))
                             .trimmed();
    // A cancelled choice and a name that SendableName turns down both leave the slot unchanged,
    // without a message from here.
    if (file.isEmpty() || !QFileInfo(file).isFile() || !dlgFTPFileTrans::SendableName(file))
        return;
    QPixmap probe;
    // The file filter goes by extension alone, so a trial load proves that Qt can read the content
    // as a picture.
    if (!probe.load(file)) {
        MsgBox(QStringLiteral("이미지 선택 : 그림 파일이 아닙니다. 다른 파일을 선택하여 주십시오.!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("이미지 선택"));
        return;
    }
    SetTag(m_image[slot], QFileInfo(file).absoluteFilePath());
    showPicture(slot, file);
}

// Drops the chosen file and the server path together, so view has nothing to open. m_loaded keeps
// the stored path.
void dlgUpdateRent_Image::clear(int slot) {
    SetTag(m_image[slot], QString());
    SetTag(m_source[slot], QString());
    showPicture(slot, QString());
}

void dlgUpdateRent_Image::view(int slot) {
    const QString path = GetTag(m_source[slot]).trimmed();
    const QString host = GetRFTP_HOST().trimmed();
    if (path.isEmpty() || host.isEmpty())
        return;
    OpenServerFile(PhotoAddress(host, path));
}

void dlgUpdateRent_Image::BtnFunc_Click(int index) {
    SaveOrClose(this, index, [this] { save(); });
}

// Works in two stages: an upload for each changed slot, then one database write with both paths.
// If one upload succeeds and the other fails, the new path is still stored and the dialog stays
// open for another try; only a save without failures reports completion and closes.
void dlgUpdateRent_Image::save() {
    bool transferred = false, failed = false;
    for (int slot = 0; slot < 2; ++slot) {
        const QString chosen = GetTag(m_image[slot]).trimmed();
        if (!m_ftpReady || !PictureSlotChanged(chosen, m_loaded[slot]))
            continue;
        transferred = true;
        dlgFTPFileTrans dlg(this);
        dlg.pType = dlgFTPFileTrans::Upload;
        dlg.pControl = 5;
        dlg.pFrm = QString::fromLatin1(kPurpose[slot]);
        dlg.LblFileNm()->setText(chosen);
        // Whole kilobytes, rounded down and grouped by thousands: 1,536,000 bytes show as 1,500KB,
        // anything under 1024 bytes as 0KB.
        dlg.LblFileSize()->setText(QLocale(QLocale::English).toString(QFileInfo(chosen).size() / 1024) +
                                   QStringLiteral("KB"));
        bool uploaded = false;
        // This callback is the only sign of success: if the transfer dialog ends without calling
        // it, the slot counts as failed.
        dlg.pWriteBack = [this, slot, &uploaded](const QString& serverPath) {
            SetTag(m_source[slot], serverPath);
            uploaded = true;
        };
        RunDialog(dlg);
        if (!uploaded) {
            // The transfer has said what went wrong; the slot keeps what is stored for it.
            failed = true;
            SetTag(m_source[slot], m_loaded[slot]);
        } else {
            // The file has been sent, so it is dropped as a choice; a further save from the same
            // dialog then won't send it again.
            SetTag(m_image[slot], QString());
        }
    }
    if (!transferred)
        return;
    const CarImagePaths paths{GetTag(m_source[0]).trimmed(), GetTag(m_source[1]).trimmed()};
    if (failed && paths.mobile == m_loaded[0] && paths.homepage == m_loaded[1])
        return;
    // Starts as Failed so that a database that can't be opened takes the same way out as a failed
    // write.
    WriteResult written = WriteResult::Failed;
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB())
            written = UpdateCarImagePaths(GetTag(m_carCode).trimmed().toInt(), paths);
        CloseDB();
    }
    if (written == WriteResult::Gone)
        ShowRecordGone(QStringLiteral("차종 이미지"));
    if (written != WriteResult::Done)
        return;
    // The written paths become the new baseline, which a repeated save compares against and a
    // failed upload falls back to.
    m_loaded[0] = paths.mobile;
    m_loaded[1] = paths.homepage;
    if (failed)
        return;
    MsgBox(QStringLiteral("설정완료 : 정상적으로 ") + m_carCode->text() +
               QStringLiteral("에 대한 이미지 설정이 완료 되었습니다.!!!"),
           MsgIcon::Information, MsgButtons::Ok, QStringLiteral("차종 이미지"));
    accept();
}

