/*
 * Checks a remote folder for a newer release, downloads what is needed and installs it as one set.
 * ConnectUpdateServer fetches the list, CreateUpdateList verifies it and turns it into pending
 * files and records under a handle, and StartUpdate runs the transfer for that handle on a thread
 * of its own. That thread reads the pending files, the records and the server's details without a
 * lock, so closing a list or disconnecting waits for it before changing them. Two atomic flags
 * carry cancels: one for the check, one for the transfer.
 */
#include "updater/UpdateClient.h"

#include "core/files/RemoteName.h"
#include "updater/UpdateHttp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

namespace {

constexpr qint64 kPiece = 1024;
constexpr qint64 kSignatureMaxBytes = 4096;

} // namespace

// A stall limit below one second counts as one: 0 gives 1,000 ms, and the default 30 gives 30,000.
UpdateClient::UpdateClient(QByteArray publicKey, QString programFolder, int stallSeconds, QString builtRelease)
    : m_publicKey(std::move(publicKey)), m_programFolder(std::move(programFolder)),
      m_stallMs(qMax(1, stallSeconds) * 1000), m_builtRelease(std::move(builtRelease)) {}

// The folder's absolute path goes in as the first 16 hex digits of its SHA-256, which keeps the
// name short and free of separators. A relative path and its absolute form give the same prefix.
QString UpdateClient::stagingPrefix() const {
    // One user's launcher for one program folder at a time: what such a prefix leaves is its own.
    const QByteArray folder = QFileInfo(m_programFolder).absoluteFilePath().toUtf8();
    return QStringLiteral("orvessa-update-%1-%2-")
        .arg(::getuid())
        .arg(QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16)));
}

// Must not run during a transfer for the same folder: run() stages under this very prefix, and its
// files would be removed too.
void UpdateClient::RemoveEarlierStaging() const {
    const QDir temp(QDir::tempPath());
    const QFileInfoList found =
        temp.entryInfoList({stagingPrefix() + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : found) {
        // Only a folder of this user's own, never one reached through a link.
        if (f.isSymLink() || !f.isDir() || f.ownerId() != ::getuid())
            continue;
        QDir(f.absoluteFilePath()).removeRecursively();
    }
}

// Writes the release alone, without file versions. The next check then takes each file's version
// from the user's own versions, while the release still sets the floor.
void UpdateClient::restoreRecord(const std::optional<InstalledRelease>& folder, const QString& release) const {
    if (folder || release.isEmpty())
        return;
    const QString path = QDir(m_programFolder).filePath(kInstalledReleaseName);
    // A folder or a link in its place stays as it is.
    const QFileInfo there(path);
    if (there.isSymLink() || there.isDir())
        return;
    // QSaveFile replaces the record only on commit, so a failed or short write leaves the old
    // state. Failure is not reported; a later check that finds no readable record tries again.
    QSaveFile out(path);
    const QByteArray text = InstalledReleaseText({release, {}});
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size())
        out.commit();
}

// The thread works on this object's members, so it has to end before they are destroyed.
UpdateClient::~UpdateClient() {
    m_cancel = true;
    if (m_thread)
        m_thread->wait();
}

QUrl UpdateClient::fileUrl(const QString& path) const {
    QUrl url = m_base;
    // DecodedMode takes the path literally: a percent sign in a file's name stays part of the name
    // and is not read as an escape.
    url.setPath(m_base.path() + path, QUrl::DecodedMode);
    return url;
}

bool UpdateClient::ConnectUpdateServer(const QString& url, const QString& user, const QString& password,
                                       const QString& folder, UpdateCallback callback) {
    DisconnectUpdateServer();
    QUrl base(url.endsWith(u'/') ? url : url + u'/');
    // The folder is checked without its closing slash, so "rel" and "rel/" are treated alike. With
    // a base path of "/up", both lead to "/up/rel/".
    if (!IsUpdateServerUrl(base) || !IsUpdatePath(folder.chopped(folder.endsWith(u'/') ? 1 : 0)))
        return false;
    base.setPath(base.path() + folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")));
    m_base = base;
    m_user = user;
    m_password = password;
    // The list answers for the connection: a server that gives no status, or refuses the login, is
    // not reached. Any other answer is read by CreateUpdateList.
    HttpGetLimits limits{kUpdateListMaxBytes, m_stallMs};
    // The list's body is fetched here and kept, so CreateUpdateList has only the signature left to
    // fetch. A 404 still counts as connected, and shows up there as missing version information.
    const HttpGetResult r = HttpGet(fileUrl(kUpdateListName), m_user, m_password, limits, {}, &m_checkCancel);
    if (!r.reached || r.status == 401 || r.status == 403)
        return false;
    m_listBody = r.body;
    m_listComplete = r.complete;
    m_callback = std::move(callback);
    m_connected = true;
    return true;
}

// Returns a handle only after every check has passed. The pending files and records are stored at
// the very end, so a failure leaves no half-made list to start.
quintptr UpdateClient::CreateUpdateList(const QString& versionsKey, int /*mode*/) {
    m_lastError = 0;
    if (!m_connected) {
        m_lastError = kUpdateNotConnected;
        return 0;
    }
    // Ends a transfer still running for the previous list, since its pending files are about to be
    // replaced.
    CloseUpdateList(m_handle);
    if (!m_listComplete) {
        m_lastError = kUpdateNoVersionInfo;
        return 0;
    }
    const HttpGetResult sig = HttpGet(fileUrl(kUpdateSignatureName), m_user, m_password,
                                      HttpGetLimits{kSignatureMaxBytes, m_stallMs}, {}, &m_checkCancel);
    // Asked before the signature is judged; otherwise a cancelled check would be reported as a bad
    // signature.
    if (sig.cancelled) {
        m_lastError = kUpdateCheckCancelled;
        return 0;
    }
    // The signature covers the bytes as received, so it is verified before they are parsed. A
    // signature that could not be fetched in full counts as bad.
    if (!sig.complete || !VerifyUpdateList(m_listBody, sig.body, m_publicKey)) {
        m_lastError = kUpdateBadSignature;
        return 0;
    }
    ListFault fault = ListFault::None;
    const std::optional<UpdateList> list = ParseUpdateList(m_listBody, &fault);
    if (!list) {
        m_lastError = fault == ListFault::BadPath ? kUpdateNoItems : kUpdateNoVersionInfo;
        return 0;
    }
    const QString versionsFile = InstalledVersionsFile(versionsKey);
    if (versionsFile.isEmpty()) {
        m_lastError = kUpdateNoItems;
        return 0;
    }
    UpdateListInfo info;
    if (!list->notes.isEmpty()) {
        if (FileUnderFolder(m_programFolder, list->notes).isEmpty()) {
            m_lastError = kUpdateNoItems;
            return 0;
        }
        info.notesName = list->notes;
    }
    // The floor is the highest of the folder's record, the user's versions and the release this
    // launcher was built as: a record lost or never copied lowers none of them.
    const std::optional<InstalledRelease> folder = ReadInstalledRelease(m_programFolder);
    QMap<QString, QString> versions = ReadInstalledVersions(versionsFile);
    const QString installed = HighestVersion(
        {folder ? folder->release : QString(), HighestVersion(versions.values()), m_builtRelease});
    const QString release = ListRelease(*list);
    m_installedRelease = installed;
    m_listRelease = release;
    // Only a strictly newer installed release refuses the list. With 2.3 installed, a 2.2 list
    // stops here, while a 2.3 list goes on and can bring back missing files.
    if (!release.isEmpty() && !installed.isEmpty() && IsNewerVersion(installed, release)) {
        restoreRecord(folder, installed);
        m_lastError = kUpdateOlderRelease;
        return 0;
    }
    InstalledRelease record = folder.value_or(InstalledRelease{});
    // The recorded release can rise but not fall: a list that is not newer leaves it as it was.
    if (record.release.isEmpty() || IsNewerVersion(release, record.release))
        record.release = release;
    QList<Pending> pending;
    for (const UpdateEntry& e : list->files) {
        const QString target = FileUnderFolder(m_programFolder, e.path);
        // The folder's record is no file of an update.
        if (target.isEmpty() || e.path == kInstalledReleaseName) {
            m_lastError = kUpdateNoItems;
            return 0;
        }
        // A file without a record comes from a list not older than the installed release (above).
        const QString known =
            folder && folder->files.contains(e.path) ? folder->files.value(e.path) : versions.value(e.path);
        // A file is skipped only if its version is not newer and it is still on disk. With 1.4
        // known and 1.4 listed, a deleted file is fetched again.
        if (!IsNewerVersion(e.version, known) && QFile::exists(target))
            continue;
        pending << Pending{e, target};
        // These are working copies of the records; they reach the disk through m_records, together
        // with the files.
        versions.insert(e.path, e.version);
        record.files.insert(e.path, e.version);
        info.fileCount += 1;
        info.totalSize += e.size;
    }
    if (pending.isEmpty()) {
        restoreRecord(folder, installed);
        m_lastError = kUpdateNothingNew;
        return 0;
    }
    m_pending = pending;
    m_records = {{QDir(m_programFolder).filePath(kInstalledReleaseName), InstalledReleaseText(record)},
                 {versionsFile, InstalledVersionsText(versions)}};
    m_info = info;
    // Handles count up from 1, so 0 can mean no list, and a closed handle does not match a later
    // one.
    m_handle = m_nextHandle++;
    return m_handle;
}

UpdateListInfo UpdateClient::GetUpdateListInfo() const {
    return m_info;
}

bool UpdateClient::StartUpdate(quintptr list) {
    // m_thread stays set after the transfer ends, until the list is closed. A handle can thus be
    // started once, and another try needs a new list.
    if (list == 0 || list != m_handle || m_thread)
        return false;
    // Closing a list leaves the flag set, so without this the new transfer would end at once as
    // cancelled.
    m_cancel = false;
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
    return true;
}

void UpdateClient::CancelUpdate() {
    m_cancel = true;
}

// Blocks until the thread has ended. It must not be called from the callback, which runs on that
// thread, and the callback must not wait for the thread calling this.
void UpdateClient::CloseUpdateList(quintptr list) {
    if (list == 0 || list != m_handle)
        return;
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        m_thread.reset();
    }
    m_handle = 0;
    m_pending.clear();
}

void UpdateClient::DisconnectUpdateServer() {
    // Comes first because a running transfer still uses the password cleared below.
    CloseUpdateList(m_handle);
    m_connected = false;
    m_listBody.clear();
    m_listComplete = false;
    m_password.clear();
}

void UpdateClient::report(const UpdateEvent& e) const {
    if (m_callback)
        m_callback(e);
}

// Writes and hashes the file as it arrives, then sorts the outcome into a fault. The order of the
// tests matters: an exceeded, refused or cancelled transfer is also incomplete, and would
// otherwise be taken for a cut one.
UpdateFault UpdateClient::download(const Pending& p, const QString& stagedPath) {
    QFile out(stagedPath);
    if (!out.open(QIODevice::WriteOnly))
        return UpdateFault::Other;
    QCryptographicHash sha(QCryptographicHash::Sha256);
    qint64 unreported = 0;
    auto onData = [&](const QByteArray& bytes) {
        if (out.write(bytes) != bytes.size())
            return false;
        sha.addData(bytes);
        unreported += bytes.size();
        // Pieces as the file runs, whatever the chunks the network gives.
        for (; unreported >= kPiece; unreported -= kPiece)
            report({kUpdateReceived, {}, kPiece, {}});
        return true;
    };
    // More than the list announces is refused as it arrives.
    const HttpGetResult r = HttpGet(fileUrl(p.entry.path), m_user, m_password,
                                    HttpGetLimits{p.entry.size, m_stallMs}, onData, &m_cancel);
    if (r.exceeded)
        return UpdateFault::Damaged;
    if (r.reached && r.status != 200)
        return UpdateFault::Other;
    if (r.refused || r.cancelled)
        return UpdateFault::Other;
    if (!r.complete)
        return UpdateFault::Cut;
    if (unreported > 0)
        report({kUpdateReceived, {}, unreported, {}});
    // A transfer can be complete and still be shorter than the list says, so the size is compared
    // as well as the hash.
    if (out.size() != qint64(p.entry.size) || sha.result() != p.entry.sha256)
        return UpdateFault::Damaged;
    return UpdateFault::None;
}

// Runs on the update's thread. Each way out goes through end, so the callback gets one closing
// code, and the staging folder is removed as the function returns.
void UpdateClient::run() {
    QTemporaryDir staging(QDir(QDir::tempPath()).filePath(stagingPrefix() + QStringLiteral("XXXXXX")));
    auto end = [this](int code, UpdateFault fault = UpdateFault::None, const QString& path = {}) {
        if (code == kUpdateFailed && fault == UpdateFault::None)
            fault = UpdateFault::Other;
        report({code, {}, 0, path, fault});
    };
    if (!staging.isValid())
        return end(kUpdateFailed);
    QList<StagedFile> staged;
    for (int i = 0; i < m_pending.size(); ++i) {
        const Pending& p = m_pending[i];
        if (m_cancel)
            return end(kUpdateCancelled);
        report({kUpdateFileBegins, {p.entry.path, p.entry.size}, 0, {}});
        // Staged files are named by their index, so paths with subfolders need no folders here and
        // equal file names do not collide.
        const QString path = staging.filePath(QString::number(i));
        const UpdateFault fault = download(p, path);
        // Asked before the fault, because a cancelled download comes back as Other and would be
        // reported as failed.
        if (m_cancel)
            return end(kUpdateCancelled);
        if (fault != UpdateFault::None)
            return end(kUpdateFailed, fault, p.entry.path);
        staged << StagedFile{p.entry.path, p.target, path, p.entry.version};
    }
    // The last point at which a cancel counts; once the installation begins, the flag is not read
    // here again.
    if (m_cancel)
        return end(kUpdateCancelled);
    const bool installed = InstallStagedFiles(staged, m_records, [this](const QString& path) {
        report({kUpdateInstalling, {}, 0, path});
    });
    end(installed ? kUpdateFinished : kUpdateFailed);
}
