#include "office/SetupActions.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/files/FtpProcedures.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The error the program reports for a file it cannot move or delete.
constexpr long kFileAccessError = 75;

bool reportFileError(const QString& what, const QString& path) {
    ShowDBError(DbError{kFileAccessError,
                        what + QStringLiteral(" (") + QDir::toNativeSeparators(path) + QLatin1Char(')'),
                        QString()});
    return false;
}

const QString kProgramFolder = QStringLiteral("../TARVANO/");

} // namespace

bool TestFileServer(const FtpSettings& settings) {
    FtpClient ftp(settings);
    if (!ftp.connect()) {
        ShowDBError(ftp.lastError());
        return false;
    }
    // A server that lets us in but not at the program's folder is no working file server.
    const bool ready = MakeFtpFolder(ftp, 0);
    FtpDisconnect(ftp);
    return ready;
}

bool MakeFtpFolder(FtpClient& ftp, int kind) {
    Q_UNUSED(kind)
    if (ftp.state() != FtpClient::Connected)
        return false;
    // The folder is looked for among the folders of its parent, by its own name.
    const QString path = ftp.resolve(kProgramFolder);
    const QString parent = path.section(QLatin1Char('/'), 0, -2);
    const QString name = path.section(QLatin1Char('/'), -1);
    QList<FtpEntry> entries;
    if (!ftp.list(parent.isEmpty() ? QStringLiteral("/") : parent, &entries)) {
        ShowDBError(ftp.lastError());
        return false;
    }
    int found = 0;
    for (const FtpEntry& e : std::as_const(entries))
        found += e.isFolder && e.name == name ? 1 : 0;
    if ((found == 0 && !ftp.makeFolder(path)) || !ftp.changeFolder(path)) {
        ShowDBError(ftp.lastError());
        return false;
    }
    return true;
}

bool InstallSealImage(const QString& chosen) {
    const QString target = SealImagePath();
    const QFileInfo source(chosen);
    if (QFileInfo::exists(target) && source.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true; // the seal itself was chosen: it is already in place
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return reportFileError(QStringLiteral("폴더를 만들 수 없습니다."), QFileInfo(target).absolutePath());
    // Beside the seal first, so that a failed move leaves the old seal and the chosen file as they were.
    const QString arriving = target + QStringLiteral(".new");
    QFile::remove(arriving);
    if (!QFile::rename(chosen, arriving))
        return reportFileError(QStringLiteral("도장이미지 파일을 옮길 수 없습니다."), chosen);
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::rename(arriving, chosen);
        return reportFileError(QStringLiteral("도장이미지 파일을 지울 수 없습니다."), target);
    }
    if (!QFile::rename(arriving, target))
        return reportFileError(QStringLiteral("도장이미지 파일을 옮길 수 없습니다."), arriving);
    return true;
}

bool RemoveSealImage() {
    const QString target = SealImagePath();
    if (QFile::exists(target) && !QFile::remove(target))
        return reportFileError(QStringLiteral("도장이미지 파일을 지울 수 없습니다."), target);
    return true;
}
