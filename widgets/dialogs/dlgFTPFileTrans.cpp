/*
 * Sends, fetches or deletes one file over FTP from a modal dialog that starts its work by itself.
 * The caller fills the labels and the public settings before showing it; the first show queues
 * runMode, which chooses upload, download or remove by pType, and these read their paths from the
 * labels. They share the m_ftp connection and the global gBusy flag, which holds back closing
 * during a transfer, and unload ends the dialog. SendFile and SendPostFile wrap an upload and
 * return the server path, which arrives through pWriteBack. RemoteDelFile deletes without running
 * the dialog.
 */
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/files/FtpProcedures.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/text/RegNoPhone.h"
#include "core/files/RemoteName.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

// Maps a caller's name to its top folder on the server. The empty name is a real entry: a caller
// that gives none uploads into notice.
const struct {
    const char* frm;
    const char* folder;
} kPurposeFolders[] = {
    {"", "notice"},
    {"frmBoardFree", "board"},
    {"dlgUpdateCustomer", "Customer"},
    {"dlgUpdateAccident", "CarAcc"},
    {"M_Img_Path", "M_Img_Path"},
    {"H_Img_Path", "H_Img_Path"},
};

// Accepts both separators, and the later one wins, so C:\a/b.txt gives b.txt. With neither, both
// searches return -1 and mid(0) keeps the whole text.
QString fileNameOf(const QString& localPath) {
    const int cut = qMax(localPath.lastIndexOf(QLatin1Char('/')), localPath.lastIndexOf(QLatin1Char('\\')));
    return localPath.mid(cut + 1);
}

void reportFailure(const QString& what) { ShowDBError({DbErr::CommandFailed, what, QString()}); }

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

dlgFTPFileTrans::dlgFTPFileTrans(QWidget* parent)
    : QDialog(parent), m_title(label(QStringLiteral("LblTitle_1"), QStringLiteral("파일전송"), this)),
      m_subtitle(label(QStringLiteral("LblTitle_0"),
                       QStringLiteral("파일을 전송을 시작합니다. (시작 버튼을 눌러 주십시오.!)"), this)),
      m_nameCaption(label(QStringLiteral("Label2_0"), QStringLiteral("파일 이름 : "), this)),
      m_sizeCaption(label(QStringLiteral("Label2_1"), QStringLiteral("파일 크기 :"), this)),
      m_fileNm(label(QStringLiteral("LblFileNm"), QString(), this)),
      m_fileSize(label(QStringLiteral("LblFileSize"), QString(), this)),
      m_statusNm(label(QStringLiteral("lblStatusNm"), QStringLiteral("파일 전송중..."), this)),
      m_status(label(QStringLiteral("LblStatus"), QStringLiteral("파일 전송중..."), this)),
      m_pb(new QProgressBar(this)), m_close(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("dlgFTPFileTrans"));
    setWindowTitle(QStringLiteral("파일전송"));
    setModal(true);
    m_pb->setObjectName(QStringLiteral("PB"));
    m_pb->setRange(0, 100);
    m_close->setObjectName(QStringLiteral("BtnTopFunc_1"));
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_title->setFont(big);
    m_fileNm->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_title, 0, 0, 1, 2);
    grid->addWidget(m_close, 0, 2, Qt::AlignRight);
    grid->addWidget(m_subtitle, 1, 0, 1, 3);
    grid->addWidget(m_nameCaption, 2, 0);
    grid->addWidget(m_fileNm, 2, 1, 1, 2);
    grid->addWidget(m_sizeCaption, 3, 0);
    grid->addWidget(m_fileSize, 3, 1, 1, 2);
    grid->addWidget(m_statusNm, 4, 0);
    grid->addWidget(m_status, 4, 1, 1, 2);
    grid->addWidget(m_pb, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(460);

    connect(m_close, &QPushButton::clicked, this, [this] {
        if (gBusy)
            return;
        FtpDisconnect(m_ftp);
        unload();
    });
    m_ftp.onProgress = [this](qint64 done, qint64 total) { progress(done, total); };
}

// Covers the paths that leave without unload, such as a failed download. Other paths have
// disconnected by now, so FtpDisconnect has to accept a closed connection.
dlgFTPFileTrans::~dlgFTPFileTrans() { FtpDisconnect(m_ftp); }

QString dlgFTPFileTrans::PurposeFolder(const QString& frm) {
    for (const auto& p : kPurposeFolders) {
        if (frm == QLatin1String(p.frm))
            return QString::fromUtf8(p.folder);
    }
    return QString();
}

// Names the folder below the purpose folder: report.v2.pdf on 7 May 2031 gives 20310507_report.v2,
// cut at the last dot. An empty result means the name was refused, which upload checks for.
QString dlgFTPFileTrans::DayFolder(const QString& localPath, const QDate& day) {
    const QString name = fileNameOf(localPath);
    if (CheckRemoteName(name) != NameFault::None)
        return QString();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A name without an extension keeps all of it.
    return day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + (dot > 0 ? name.left(dot) : name);
}

void dlgFTPFileTrans::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show starts the work. The zero timer puts it off until the event loop runs
    // again, so the show event is finished before the transfer begins.
    if (m_activations++ == 0)
        QTimer::singleShot(0, this, [this] { runMode(); });
}

void dlgFTPFileTrans::closeEvent(QCloseEvent* e) {
    if (gBusy) {
        e->ignore();
        return;
    }
    FtpDisconnect(m_ftp);
    QDialog::closeEvent(e);
}

// The result is Accepted after failures too, so callers must judge success by something else, as
// send does by its stored path. gBusy is cleared here because some callers are still inside their
// BusyGuard block.
void dlgFTPFileTrans::unload() {
    gBusy = false;
    FtpDisconnect(m_ftp);
    m_finished = true;
    done(QDialog::Accepted);
}

// The two value labels change meaning with the mode: an upload has the local path and its size, a
// download the server path and the local target, a delete the server path and the file name. The
// upload captions are those set in the constructor.
bool dlgFTPFileTrans::runMode() {
    if (pType == Download) {
        m_title->setText(QStringLiteral("파일 다운로드"));
        m_subtitle->setText(QStringLiteral("파일 다운로드를 시작합니다. (잠시만 기다려 주십시오.!)"));
        m_sizeCaption->setText(QStringLiteral("저장 경로 : "));
    } else if (pType == Delete) {
        m_title->setText(QStringLiteral("파일 삭제"));
        m_subtitle->setText(QStringLiteral("파일 삭제를 시작합니다. (잠시만 기다려 주십시오.!)"));
        m_nameCaption->setText(QStringLiteral("파일 경로 : "));
        m_sizeCaption->setText(QStringLiteral("파일 이름 : "));
    }
    m_pb->setValue(0);
    switch (pType) {
    case Upload:
    case Upload1: return upload();
    case Download: return download();
    case Delete: return remove();
    default: return false;
    }
}

void dlgFTPFileTrans::connectionFailed() {
    MsgBox(QStringLiteral("FTP서비스에 연결되지 않습니다.!!\r\n\r\n환경설정을 확인하시거나 보안프로그램이 있다면 실행하여 주십시오.!!!"),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("FTP 서비스 연결"));
    FtpDisconnect(m_ftp);
}

// Shows whole kilobytes and percent, both rounded down: 1,536,000 of 3,072,000 bytes gives 1500KB
// / 3000KB and 50. A total of 0 leaves the bar at 0 instead of dividing by it.
void dlgFTPFileTrans::progress(qint64 done, qint64 total) {
    m_status->setText(QStringLiteral("%1KB / %2KB").arg(done / 1024).arg(total / 1024));
    m_pb->setValue(total > 0 ? int(done * 100 / total) : 0);
    // Lets the dialog repaint during the transfer while clicks and keys are held back, so they
    // can't start anything in the middle of it.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Apart from the busy check, every exit ends in unload, so a modal caller gets control back
// whether the file was sent, refused or failed.
bool dlgFTPFileTrans::upload() {
    if (gBusy)
        return false;
    const QString localPath = m_fileNm->text().trimmed();
    const QString fileName = fileNameOf(localPath);
    // The name goes into the server's commands as the file's and its day folder's: refused before
    // any connection is made.
    if (!localPath.isEmpty() && !SendableName(localPath)) {
        unload();
        return false;
    }
    {
        BusyGuard busy(this);
        if (!FtpConnect(m_ftp)) {
            connectionFailed();
            unload();
            return false;
        }
        if (localPath.isEmpty()) {
            FtpDisconnect(m_ftp);
            reportFailure(QStringLiteral("전송할 파일이 지정되지 않았습니다."));
            unload();
            return false;
        }
        QString purpose = PurposeFolder(pFrm);
        QString day = DayFolder(localPath, OfficeToday());
        if (day.isEmpty()) {
            FtpDisconnect(m_ftp);
            reportFailure(QStringLiteral("'") + fileName + QStringLiteral("' : 서버 폴더 이름으로 쓸 수 없는 파일 이름입니다."));
            unload();
            return false;
        }
        const bool entered = FtpEnterFolder(m_ftp, purpose) &&
                             (pFolderOfItsOwn ? FtpEnterOwnFolder(m_ftp, day, pOwnFolder) : FtpEnterFolder(m_ftp, day));
        if (!entered || m_ftp.state() != FtpClient::Connected) {
            // Copied before the disconnect, so the error shown is the one that stopped the folder
            // step. The fixed text below is used when the client has set none.
            const DbError error = m_ftp.lastError();
            FtpDisconnect(m_ftp);
            ShowDBError(error.isSet() ? error
                                      : DbError{DbErr::CommandFailed, QStringLiteral("서버 폴더를 열 수 없습니다."), QString()});
            unload();
            return false;
        }
        bool send = true;
        bool replace = false;
        QList<FtpEntry> entries;
        // Without a listing, because the setting rules it out or the call failed, no question is
        // asked and send remains true.
        if (!gInstall.ftpNoFolders && m_ftp.list(QString(), &entries)) {
            for (const FtpEntry& e : std::as_const(entries)) {
                if (e.isFolder || e.name != fileName)
                    continue;
                const MsgAnswer a = MsgBox(QStringLiteral("서버에 이미 동일한 파일이 있습니다. '") + e.name +
                                               QStringLiteral("' 기존 파일을 이 파일로 바꾸시겠습니까?"),
                                           MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("파일 바꾸기 확인"));
                replace = a == MsgAnswer::Yes;
                send = replace;
            }
        }
        if (!send) {
            FtpDisconnect(m_ftp);
            unload();
            return false;
        }
        if (replace)
            m_ftp.deleteFile(fileName);
        if (!m_ftp.sendFile(localPath, fileName)) {
            const DbError error = m_ftp.lastError();
            FtpDisconnect(m_ftp);
            ShowDBError(error);
            unload();
            return false;
        }
        // Read while still connected, because the current folder belongs to the session. The name
        // is joined with a backslash, a separator fileNameOf also understands.
        const QString serverPath = m_ftp.currentFolder() + QLatin1Char('\\') + fileName;
        FtpDisconnect(m_ftp);
        if (pWriteBack)
            pWriteBack(serverPath);
        m_statusNm->setText(QStringLiteral("파일 전송완료!!!"));
    }
    unload();
    return true;
}

bool dlgFTPFileTrans::download() {
    BusyGuard busy(this);
    if (!FtpConnect(m_ftp)) {
        connectionFailed();
        return false;
    }
    QString local = m_fileSize->text();
    if (!FtpReceiveFile(m_ftp, m_fileNm->text().trimmed(), local)) {
        FtpDisconnect(m_ftp);
        return false;
    }
    m_statusNm->setText(QStringLiteral("파일 다운로드 완료!!!"));
    gBusy = false;
    QThread::msleep(200);
    unload();
    return true;
}

bool dlgFTPFileTrans::remove() {
    if (gBusy)
        return false;
    {
        BusyGuard busy(this);
        if (!FtpConnect(m_ftp)) {
            connectionFailed();
            return false;
        }
        const QString path = m_fileNm->text().trimmed();
        const QString name = m_fileSize->text();
        if (!path.isEmpty() && m_ftp.state() == FtpClient::Connected) {
            QString folder = path;
            folder.remove(name);
            // A failed delete returns before pClearTarget runs, so the caller's target is not
            // cleared.
            if (!FtpDeleteFile(m_ftp, folder, name)) {
                FtpDisconnect(m_ftp);
                return false;
            }
        }
        FtpDisconnect(m_ftp);
        m_statusNm->setText(QStringLiteral("파일 삭제완료!!!"));
        if (pClearTarget)
            pClearTarget();
    }
    unload();
    return true;
}

void dlgFTPFileTrans::RemoteDelFile(const QString& nFilePath, const QString& nFileNm) {
    if (gBusy)
        return;
    BusyGuard busy(this);
    // The leading slash makes the path start at the server root. A blank file name skips the
    // delete, and the disconnect below runs in either case.
    if (FtpConnect(m_ftp) && !nFileNm.trimmed().isEmpty() && m_ftp.state() == FtpClient::Connected)
        FtpDeleteFile(m_ftp, QLatin1Char('/') + nFilePath, nFileNm);
    FtpDisconnect(m_ftp);
}

// Differs from SendFile only in the second folder level: upload then calls FtpEnterOwnFolder,
// passing ownFolder along with the day folder's name.
QString dlgFTPFileTrans::SendPostFile(QWidget* parent, const QString& frm, const QString& local,
                                      const QString& sizeText, const QString& ownFolder) {
    dlgFTPFileTrans ftp(parent);
    ftp.pFolderOfItsOwn = true;
    ftp.pOwnFolder = ownFolder;
    return ftp.send(frm, local, sizeText);
}

QString dlgFTPFileTrans::SendFile(QWidget* parent, const QString& frm, const QString& local, const QString& sizeText) {
    dlgFTPFileTrans ftp(parent);
    return ftp.send(frm, local, sizeText);
}

QString dlgFTPFileTrans::send(const QString& frm, const QString& local, const QString& sizeText) {
    dlgFTPFileTrans& ftp = *this;
    ftp.pType = Upload;
    ftp.pControl = 5;
    ftp.pFrm = frm;
    ftp.LblFileNm()->setText(local);
    ftp.LblFileSize()->setText(sizeText);
    QString stored;
    // Captures a local by reference, so it may be called only while RunDialog runs. If the upload
    // fails or is declined, stored remains empty, and that is how the caller learns of it.
    ftp.pWriteBack = [&stored](const QString& serverPath) { stored = serverPath; };
    RunDialog(ftp);
    return stored;
}

bool dlgFTPFileTrans::SendableName(const QString& local) {
    const QString name = fileNameOf(local);
    const NameFault fault = CheckRemoteName(name);
    if (fault == NameFault::None)
        return true;
    MsgBox(QStringLiteral("파일전송 : ") + NameFaultText(name, fault) +
               QStringLiteral("\r\n\r\n파일 이름을 바꾼 뒤 다시 선택하여 주십시오."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("파일전송"));
    return false;
}

// Counts whole kilobytes, rounded down: 2,560 bytes is 2 and a file under 1,024 bytes is 0, as is
// a missing one, for which QFileInfo reports size 0.
QString dlgFTPFileTrans::KbText(const QString& local) {
    return FormatAmtStr(QString::number(QFileInfo(local).size() / 1024), QStringLiteral("1")) + QStringLiteral("KB");
}
