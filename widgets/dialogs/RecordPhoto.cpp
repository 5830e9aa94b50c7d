/*
 * Runs a record editor's photo buttons and carries pictures to and from the file server. The state
 * lies in two Tags: a pick fills the picture's with a local path, and a successful upload fills
 * the source's with the stored path.
 */
#include "widgets/dialogs/RecordPhoto.h"

#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/files/ServerPhoto.h"
#include "core/files/WebHelpers.h"
#include "core/settings/SetupData.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

void RunPhotoButton(const RecordPhoto& photo, int index) {
    if (index == 0) {
        const QString path = photo.choose().trimmed();
        if (path.isEmpty() || !QFileInfo(path).isFile() || !dlgFTPFileTrans::SendableName(path))
            return;
        // read() decodes the picture itself, so a text file renamed to an image's extension is
        // turned down.
        if (QImageReader(path).read().isNull()) {
            MsgBox(QStringLiteral("이미지 파일 : 그림 파일로 읽을 수 없습니다. 다른 파일을 선택하여 주십시오.!"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("사진 선택"));
            return;
        }
        SetTag(photo.picture, QFileInfo(path).absoluteFilePath());
        photo.show(path);
    } else if (index == 1) {
        // Both Tags are emptied: left filled, one would still name a picked file and the other
        // would let button 2 open the old photo.
        SetTag(photo.picture, QString());
        SetTag(photo.source, QString());
        photo.showNone();
    } else if (index == 2) {
        const QString stored = GetTag(photo.source).trimmed();
        const QString host = GetRFTP_HOST().trimmed();
        if (stored.isEmpty() || host.isEmpty())
            return;
        OpenServerFile(PhotoAddress(host, stored));
    }
}

bool SendPickedPhoto(QWidget* owner, const QString& form, const QString& local, QWidget* source) {
    const QString stored = dlgFTPFileTrans::SendFile(owner, form, local, dlgFTPFileTrans::KbText(local));
    // When nothing was sent, the source's Tag keeps its earlier path.
    if (stored.isEmpty())
        return false;
    SetTag(source, stored);
    return true;
}

QString FetchStoredPhoto(const QString& folder, const QString& imgPath) {
    const QString host = GetRFTP_HOST().trimmed();
    if (imgPath.isEmpty() || host.isEmpty())
        return QString();
    const QString local = PhotoCachePath(folder, imgPath);
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // ends here.
    if (local.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return DownloadFile(PhotoAddress(host, imgPath), local) ? local : QString();
}
