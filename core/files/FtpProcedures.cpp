#include "core/files/FtpProcedures.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/files/RemoteName.h"
#include "core/settings/SetupData.h"

FtpSettings CurrentFtpSettings() {
    return {GetRFTP_HOST(), GetRFTP_PORT(), GetRFTP_USER(), GetRFTP_PASS(), GetRFTP_PASSIVE() == QLatin1String("1")};
}

bool FtpConnect(FtpClient& ftp) {
    ftp.setSettings(CurrentFtpSettings());
    if (ftp.connect())
        return true;
    ShowDBError(ftp.lastError());
    return false;
}

void FtpDisconnect(FtpClient& ftp) {
    if (ftp.state() != FtpClient::NotConnected)
        ftp.disconnect();
}

bool FtpEnterFolder(FtpClient& ftp, QString& folder) {
    if (ftp.state() != FtpClient::Connected)
        return true;
    if (gInstall.ftpNoFolders) {
        folder.clear();
        return true;
    }
    QList<FtpEntry> entries;
    bool exists = false;
    if (ftp.list(QString(), &entries)) {
        for (const FtpEntry& e : std::as_const(entries))
            exists = exists || (e.isFolder && e.name == folder);
    }
    // A folder made at the same moment by another workstation fails to be made here: the change decides.
    if (!exists)
        ftp.makeFolder(folder);
    return ftp.changeFolder(folder);
}

namespace {

// Enough for every post of a day under one name; a server that refuses every folder stops sooner.
constexpr int kOwnFolderTries = 999;

QString slashed(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool listsFolder(FtpClient& ftp, const QString& name) {
    QList<FtpEntry> entries;
    if (!ftp.list(QString(), &entries))
        return false;
    for (const FtpEntry& e : std::as_const(entries)) {
        if (e.isFolder && e.name == name)
            return true;
    }
    return false;
}

} // namespace

bool FtpEnterOwnFolder(FtpClient& ftp, QString& folder, const QString& ownFolder) {
    if (ftp.state() != FtpClient::Connected)
        return true;
    if (gInstall.ftpNoFolders) {
        folder.clear();
        return true;
    }
    const QString base = folder;
    const QString own = ownFolder.trimmed().isEmpty() ? QString() : slashed(ownFolder.trimmed());
    for (int n = 1; n <= kOwnFolderTries; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('_') + QString::number(n);
        const bool isOwn = !own.isEmpty() && slashed(ftp.resolve(name)) == own;
        // The record's own folder is entered as it stands (made again when it went meanwhile).
        if (isOwn) {
            if (!ftp.changeFolder(name) && !(ftp.makeFolder(name) && ftp.changeFolder(name)))
                return false;
            folder = name;
            return true;
        }
        // The server's MKD is the claim: of two workstations making one folder, one fails.
        if (ftp.makeFolder(name)) {
            if (!ftp.changeFolder(name))
                return false;
            folder = name;
            return true;
        }
        // Not made and not there: the server refuses folders, no use trying further names.
        if (!listsFolder(ftp, name))
            return false;
    }
    return false;
}

bool FtpReceiveFile(FtpClient& ftp, const QString& remotePath, QString& localPath) {
    if (ftp.state() != FtpClient::Connected)
        return false;
    // Paths written back by an upload are absolute; others are taken from the login folder.
    QString path = remotePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path = ftp.loginFolder() + QLatin1Char('/') + path;
    if (ftp.receiveFile(path, localPath)) {
        ftp.changeFolder(QStringLiteral("/"));
        return true;
    }
    const DbError error = ftp.lastError();
    localPath.clear();
    FtpDisconnect(ftp);
    ShowDBError(error);
    return false;
}

bool FtpDeleteFile(FtpClient& ftp, const QString& folder, const QString& fileName) {
    if (ftp.state() != FtpClient::Connected)
        return false;
    // One name inside the folder, never a path that leads out of it.
    if (const NameFault fault = CheckRemoteName(fileName); fault != NameFault::None) {
        ShowDBError({DbErr::CommandFailed, QStringLiteral("파일 서버 : ") + NameFaultText(fileName, fault), QString()});
        return false;
    }
    QList<FtpEntry> entries;
    if (!ftp.list(folder, &entries)) {
        ShowDBError(ftp.lastError());
        return false;
    }
    bool found = false;
    for (const FtpEntry& e : std::as_const(entries))
        found = found || (!e.isFolder && e.name == fileName);
    if (!found)
        return true;
    QString dir = folder;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ftp.deleteFile(ftp.resolve(dir) + QLatin1Char('/') + fileName))
        return true;
    ShowDBError(ftp.lastError());
    return false;
}
