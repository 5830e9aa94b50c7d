// The installed versions and the install of a checked update: each file is written beside its
// target and moved over it; when one move fails, the files already moved are put back, and the
// versions file changes only once every file is in place. So an update is all or nothing.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

// Where the installation keeps the versions of `key` ("SOFTWARE\Quillon\Quillon TarvanoV3"): a
// file of that name under the settings folder. Empty for a key that is no plain path.
QString InstalledVersionsFile(const QString& key);
// path -> version; empty when the file is missing or unreadable.
QMap<QString, QString> ReadInstalledVersions(const QString& file);
bool WriteInstalledVersions(const QString& file, const QMap<QString, QString>& versions);

struct StagedFile {
    QString path;   // as the list names it
    QString target; // the file in the program folder
    QString staged; // the checked download
    QString version;
};

// Installs `files` in order, telling onInstalling each path as it goes, then writes `versions` to
// the versions file. False, with the program folder and the versions file as they were, when
// anything fails.
bool InstallStagedFiles(const QList<StagedFile>& files, const QString& versionsFile,
                        const QMap<QString, QString>& versions,
                        const std::function<void(const QString& path)>& onInstalling);
