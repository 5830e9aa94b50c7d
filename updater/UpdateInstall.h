// The installed versions and the install of a checked update: each file is written beside its
// target and moved over it; when one move fails, the files already moved are put back, and the
// records change only once every file is in place. So an update is all or nothing.
//
// Two records say what is installed: the program folder's own (the release and the versions of
// the files the launcher installed there), which holds for every user of the folder and outlives
// a user's settings, and the user's versions file. The folder's is asked first.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

// The folder's record, in the program folder; the build writes it with the release it builds.
inline const QString kInstalledReleaseName = QStringLiteral(".orvessa-release.json");
// The release this launcher was built as: its folder holds no older one, record or not.
QString BuiltRelease();

struct InstalledRelease {
    QString release;
    QMap<QString, QString> files; // path -> version, the files an update installed
};
// Nothing when the folder has no record, or one that is no record of ours.
std::optional<InstalledRelease> ReadInstalledRelease(const QString& programFolder);
QByteArray InstalledReleaseText(const InstalledRelease& record);

// Where the installation keeps the versions of `key` ("SOFTWARE\Quillon\Quillon TarvanoV3"): a
// file of that name under the settings folder. Empty for a key that is no plain path.
QString InstalledVersionsFile(const QString& key);
// path -> version; empty when the file is missing or unreadable.
QMap<QString, QString> ReadInstalledVersions(const QString& file);
QByteArray InstalledVersionsText(const QMap<QString, QString>& versions);
bool WriteInstalledVersions(const QString& file, const QMap<QString, QString>& versions);

struct StagedFile {
    QString path;   // as the list names it
    QString target; // the file in the program folder
    QString staged; // the checked download
    QString version;
};

// A record file and its new text.
struct InstallRecord {
    QString file;
    QByteArray text;
};

// Installs `files` in order, telling onInstalling each path as it goes, then writes the records in
// order. False, with the program folder and every record as they were, when anything fails.
bool InstallStagedFiles(const QList<StagedFile>& files, const QList<InstallRecord>& records,
                        const std::function<void(const QString& path)>& onInstalling);
