// The update client: the seven calls the launcher makes, with the records and the callback codes
// it relies on. It reads the maker's signed list of the remote folder from the update server
// (HTTPS with verified certificates), works out what is newer than the installed versions,
// downloads and checks every file on a thread of its own, and installs all of them or none.
#pragma once

#include "updater/UpdateInstall.h"
#include "updater/UpdateList.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// The callback's codes.
enum UpdateCode : int {
    kUpdateFileBegins = 20, // file: the file's text and size
    kUpdateReceived = 21,   // bytes: a piece of at most 1,024 bytes arrived
    kUpdateInstalling = 23, // text: the file being installed
    kUpdateFinished = 25,
    kUpdateCancelled = 30,
    kUpdateFailed = 31,
};

// CreateUpdateList's last error when it gives no list.
enum UpdateListError : int {
    kUpdateNothingNew = 12008,
    kUpdateNoVersionInfo = 12021, // the list cannot be read
    kUpdateNoItems = 12024,       // an item of the list cannot be made (a path outside the program folder)
    kUpdateNotConnected = 12029,
    kUpdateBadSignature = 12045, // the list is not signed by the key the installation trusts
    kUpdateOlderRelease = 12046, // the list is older than the release the installation holds
    kUpdateCheckCancelled = 12047,
};

// Why a transfer failed (code 31).
enum class UpdateFault {
    None,
    Damaged, // a file's bytes are not the list's (size or SHA-256)
    Cut,     // the transfer broke off or stalled before the file's end
    Other,   // anything else: the server's refusal, a file that cannot be written or installed
};

struct UpdateListInfo {
    int fileCount = 0;
    quint32 totalSize = 0;
    QString notesName; // relative to the program folder; empty without notes
};

struct UpdateFileInfo {
    QString text;
    quint32 size = 0;
};

struct UpdateEvent {
    int code = 0;
    UpdateFileInfo file;                   // code 20
    qint64 bytes = 0;                      // code 21
    QString text;                          // code 23; code 31: the file that failed, when one did
    UpdateFault fault = UpdateFault::None; // code 31
};

// Called on the update's own thread; a window hands what it needs to its own thread.
using UpdateCallback = std::function<void(const UpdateEvent&)>;

class UpdateClient {
public:
    // The key lists must verify under, the folder the files go to, the stall limit of a transfer
    // and the release the running launcher was built as (the lowest the folder may hold).
    UpdateClient(QByteArray publicKey, QString programFolder, int stallSeconds = 30,
                 QString builtRelease = BuiltRelease());
    ~UpdateClient();
    UpdateClient(const UpdateClient&) = delete;
    UpdateClient& operator=(const UpdateClient&) = delete;

    // A check waits for the server until CancelCheck; BeginCheck, on the caller's thread before the
    // check starts, takes back an earlier cancel.
    void BeginCheck() { m_checkCancel = false; }
    void CancelCheck() { m_checkCancel = true; }
    bool checkCancelled() const { return m_checkCancel; }
    // True when the server answered for the folder's list (its login accepted).
    bool ConnectUpdateServer(const QString& url, const QString& user, const QString& password,
                             const QString& folder, UpdateCallback callback);
    // A handle when something is newer than the versions kept under `versionsKey`; 0 with
    // lastError() set otherwise. `mode`: 0 the silent check, 1 from the wizard.
    quintptr CreateUpdateList(const QString& versionsKey, int mode);
    int lastError() const { return m_lastError; }
    // Removes the staging folders that earlier runs of this user for this program folder left
    // behind (a launcher killed in a download); the launcher's start calls it.
    void RemoveEarlierStaging() const;
    // With kUpdateOlderRelease: the release installed (the highest of the folder's record, the
    // user's versions and the launcher's own) and the list's.
    QString installedRelease() const { return m_installedRelease; }
    QString listRelease() const { return m_listRelease; }
    // The current list's, or the last one's after it was closed.
    UpdateListInfo GetUpdateListInfo() const;
    // Begins the transfer on the update's own thread and returns; false for a handle that is not
    // the open list's, or a transfer already begun.
    bool StartUpdate(quintptr list);
    // Ends a transfer that has not begun to install; the callback then reports code 30.
    void CancelUpdate();
    void CloseUpdateList(quintptr list);
    void DisconnectUpdateServer();

private:
    struct Pending {
        UpdateEntry entry;
        QString target;
    };
    QUrl fileUrl(const QString& path) const;
    void run();
    UpdateFault download(const Pending& p, const QString& stagedPath);
    // The name the staging folders of this user and program folder start with, in the temporary folder.
    QString stagingPrefix() const;
    // The folder's record, written again where it is missing or unreadable.
    void restoreRecord(const std::optional<InstalledRelease>& folder, const QString& release) const;
    void report(const UpdateEvent& e) const;

    QByteArray m_publicKey;
    QString m_programFolder;
    int m_stallMs;
    QString m_builtRelease;
    QUrl m_base;
    QString m_user, m_password;
    UpdateCallback m_callback;
    bool m_connected = false;
    QByteArray m_listBody;
    bool m_listComplete = false;
    int m_lastError = 0;
    QString m_installedRelease, m_listRelease;

    quintptr m_handle = 0;
    quintptr m_nextHandle = 1;
    QList<Pending> m_pending;
    QList<InstallRecord> m_records;
    UpdateListInfo m_info;
    std::unique_ptr<QThread> m_thread;
    std::atomic_bool m_cancel{false};
    std::atomic_bool m_checkCancel{false};
};
