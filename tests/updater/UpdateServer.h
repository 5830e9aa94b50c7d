// An update server for a test: the test's own key pair, a folder published by the maker's side of
// the check (PublishUpdateFolder, what orvessa-sign-update runs), served by LoopbackHttp under
// "/TarvanoV3/", and a settings folder and a program folder of the test's own.
#pragma once

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "updater/UpdateInstall.h"
#include "updater/UpdateList.h"
#include "updater/UpdatePublish.h"
#include "updater/UpdateSettings.h"

#include "LoopbackHttp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

inline QByteArray Bytes(int size, char seed) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(seed + i % 53);
    return b;
}

// Every file under a folder with its bytes: what "left as it was" is held to.
inline QMap<QString, QByteArray> FolderBytes(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QString name = QDir(folder).relativeFilePath(path);
        if (QFileInfo(path).isDir())
            files.insert(name + QLatin1Char('/'), QByteArray());
        else if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

class UpdateServer {
public:
    UpdateServer() : m_keys(MakeUpdateKeyPair()), m_oldHome(qgetenv("ORVESSA_HOME")) {
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        setSetting(QStringLiteral("UPDATEURL"), m_http.url(QStringLiteral("/")));
        setSetting(QStringLiteral("UPDATEUSER"), QStringLiteral("quil-user"));
        setSetting(QStringLiteral("UPDATEPASS"), QStringLiteral("s3cret-Pass"));
        setSetting(QStringLiteral("UPDATEKEY"), QString::fromLatin1(m_keys.publicKey.toBase64()));
        setSetting(QStringLiteral("UPDATETIMEOUT"), QStringLiteral("2"));
        setSetting(QStringLiteral("SupportTel"), QStringLiteral("1588-1234"));
    }
    ~UpdateServer() { qputenv("ORVESSA_HOME", m_oldHome); }
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    LoopbackHttp& http() { return m_http; }
    const UpdateKeyPair& keys() const { return m_keys; }
    QString home() const { return m_home.path(); }
    QString published() const { return m_published.path(); }
    // The path a request for `path` of the update folder arrives at.
    static QString route(const QString& path) {
        QUrl url;
        url.setPath(QStringLiteral("/TarvanoV3/") + path, QUrl::DecodedMode);
        return url.path(QUrl::FullyEncoded);
    }
    void setSetting(const QString& key, const QString& value) {
        SetIniValue(QStringLiteral("Install"), key, value, AppFile(kInstallSettingsFile));
    }

    // A file of the update as the maker lays it out.
    void put(const QString& path, const QByteArray& bytes) {
        WriteFile(QDir(published()).filePath(path), bytes);
    }

    // Signs the folder and serves the list, its signature and every file.
    void publish(const QString& version, const QString& notes = {}) {
        QString fault;
        const auto list = PublishUpdateFolder(published(), version, notes, m_keys.secretKey, &fault);
        ASSERT_TRUE(list) << qPrintable(fault);
        serveFolder();
    }
    // Serves a list text of the test's own, signed with `secretKey` (the test's key when empty).
    void serveList(const QByteArray& list, const QByteArray& secretKey = {}) {
        m_http.setRoute(route(kUpdateListName), {list, "text/plain"});
        m_http.setRoute(
            route(kUpdateSignatureName),
            {SignUpdateList(list, secretKey.isEmpty() ? m_keys.secretKey : secretKey), "text/plain"});
    }
    void serveFolder() {
        QDirIterator it(published(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            m_http.setRoute(route(QDir(published()).relativeFilePath(path)),
                            {f.readAll(), "application/octet-stream"});
        }
    }
    // Requests for the files of the update (not the list nor its signature).
    int fileRequests() const {
        int n = 0;
        for (const LoopbackHttp::Request& r : m_http.received()) {
            if (!r.path.endsWith(kUpdateListName) && !r.path.endsWith(kUpdateSignatureName))
                ++n;
        }
        return n;
    }
    QMap<QString, QString> installedVersions() const {
        return ReadInstalledVersions(InstalledVersionsFile(kVersionsKey));
    }
    void setInstalledVersions(const QMap<QString, QString>& versions) {
        ASSERT_TRUE(WriteInstalledVersions(InstalledVersionsFile(kVersionsKey), versions));
    }

private:
    LoopbackHttp m_http;
    UpdateKeyPair m_keys;
    QTemporaryDir m_home;
    QTemporaryDir m_published;
    QByteArray m_oldHome;
};
