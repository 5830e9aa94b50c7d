// A session with the company's file server (FTP over libcurl): one control connection kept
// between operations, folders tracked as absolute paths, Hangul names as UTF-8.
#pragma once

#include "core/db/DbError.h"
#include "core/files/FtpListing.h"

#include <QList>
#include <QString>
#include <functional>

struct FtpSettings {
    QString host;
    QString port;
    QString user;
    QString password;
    bool passive = true;
};

class FtpClient {
public:
    enum State { NotConnected = 0, Busy = 1, Connected = 2 };

    explicit FtpClient(FtpSettings settings = {});
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void setSettings(FtpSettings settings) { m_settings = std::move(settings); }
    State state() const { return m_state; }
    // The error of the last failed call, numbered for the error reporter.
    const DbError& lastError() const { return m_error; }

    // Refuses settings that hold a control character before anything is sent.
    bool connect();
    void disconnect();

    // The current folder as an absolute path ("/Customer/20240105_car 1").
    const QString& currentFolder() const { return m_cwd; }
    // The folder the login started in.
    const QString& loginFolder() const { return m_login; }
    // Absolute, or relative to the current folder; ".." goes up.
    QString resolve(const QString& path) const;

    // Every remote path below is refused, with nothing sent, when it holds a control character
    // (RemoteName.h); lastError() then names it.
    bool changeFolder(const QString& path);
    bool makeFolder(const QString& path);
    // With MLSD; a server that does not know it is asked with LIST from then on.
    bool list(const QString& path, QList<FtpEntry>* entries);
    bool sendFile(const QString& localPath, const QString& remotePath);
    // Writes the file only when it arrived whole.
    bool receiveFile(const QString& remotePath, const QString& localPath);
    bool deleteFile(const QString& remotePath);

    // Bytes done and the file's size, during send and receive.
    std::function<void(qint64 done, qint64 total)> onProgress;

private:
    struct Request;
    bool perform(Request& req);
    // `path` checked and resolved; false with the refusal as the last error.
    bool target(const QString& path, QString* absPath);
    QByteArray url(const QString& absPath, bool folder) const;

    FtpSettings m_settings;
    void* m_curl = nullptr;
    State m_state = NotConnected;
    QString m_login = QStringLiteral("/");
    QString m_cwd = QStringLiteral("/");
    DbError m_error;
    long m_reply = 0;      // the server's reply to the last failed request
    bool m_noMlsd = false; // the server refused MLSD
};
