/*
 * Makes the signed list of an update folder: gathers the files, hashes each, builds the text,
 * reads it back as a test, signs it and writes text and signature beside the files. A step that
 * fails returns through refuse, which hands the reason to the caller. Writing comes last, so a
 * refusal from an earlier check leaves the folder as it was.
 */
#include "updater/UpdatePublish.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

std::optional<UpdateList> refuse(QString* fault, const QString& why) {
    if (fault)
        *fault = why;
    return std::nullopt;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves an earlier file of that name whole.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

std::optional<UpdateList> PublishUpdateFolder(const QString& folder, const QString& version,
                                              const QString& notes, const QByteArray& secretKey,
                                              QString* fault) {
    if (!IsVersionText(version))
        return refuse(fault, QStringLiteral("version is no dotted number: ") + version);
    const QDir dir(QFileInfo(folder).absoluteFilePath());
    if (!dir.exists())
        return refuse(fault, QStringLiteral("no such folder: ") + folder);
    QStringList paths;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = dir.relativeFilePath(it.next());
        // Paths are relative to the folder, so only the list and signature at its top are left
        // out; sub/update.lst would be listed like any other file.
        if (path != kUpdateListName && path != kUpdateSignatureName)
            paths << path;
    }
    // The iterator promises no order; sorting gives the same folder the same text, and so the same
    // bytes to sign.
    std::sort(paths.begin(), paths.end());
    UpdateList list;
    list.release = version;
    for (const QString& path : paths) {
        if (!IsUpdatePath(path))
            return refuse(fault, QStringLiteral("a name the launcher refuses: ") + path);
        QFile f(dir.filePath(path));
        // The entry keeps its size in 32 bits: 4294967295 still fits, while 4294967296 would wrap
        // to 0.
        if (!f.open(QIODevice::ReadOnly) || f.size() > 0xFFFFFFFFll)
            return refuse(fault, QStringLiteral("cannot read, or larger than 4 GB: ") + path);
        const QByteArray bytes = f.readAll();
        list.files << UpdateEntry{path, version, quint32(bytes.size()), Sha256Of(bytes)};
    }
    if (!notes.isEmpty()) {
        if (!paths.contains(notes))
            return refuse(fault, QStringLiteral("the notes are not a file of the folder: ") + notes);
        list.notes = notes;
    }
    const QByteArray text = WriteUpdateList(list);
    // The launcher's own parser has to accept the text before it is signed.
    if (!ParseUpdateList(text))
        return refuse(fault, QStringLiteral("the list would not read back (too large?)"));
    const QByteArray signature = SignUpdateList(text, secretKey);
    if (signature.isEmpty())
        return refuse(fault, QStringLiteral("the key is no secret key"));
    if (!writeFile(dir.filePath(kUpdateListName), text) ||
        !writeFile(dir.filePath(kUpdateSignatureName), signature))
        return refuse(fault, QStringLiteral("cannot write the list into ") + folder);
    return list;
}
