/*
 * Puts staged files into the program folder with a way back from each move, and reads and writes
 * the JSON records of what is installed. InstallStagedFiles() drives the rest: it copies each file
 * beside its target, renames the old one to a backup and the copy into place, then writes the
 * records. What it has done so far is kept in local lists, which its fail step replays backwards.
 * The readers turn a missing or malformed record into an empty map or no value, so callers meet no
 * parse errors.
 */
#include "updater/UpdateInstall.h"

#include "core/settings/AppPaths.h"
#include "core/files/RemoteName.h"
#include "updater/UpdateList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

namespace {

// A name beside the target that no list names (a list's steps never start so).
QString besideName(const QString& target, const char* what) {
    // The target /p/bin/tool with "orvnew" gives /p/bin/.tool.orvnew. Staying in the target's own
    // folder keeps both names on one file system, which rename needs.
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QLatin1String(what);
}

// Copies in 64 KB pieces and leaves the staged file where it is. An older file at `beside` is
// removed first, so its permissions do not carry over to the new copy.
bool writeBeside(const QString& staged, const QString& beside, const QString& target) {
    QFile::remove(beside);
    QFile from(staged);
    QFile to(beside);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        // An empty read before the end is a read error; without this test the loop would never
        // finish.
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            return false;
    }
    // Buffered bytes go to the system here, so a full disk shows before the copy is renamed over
    // anything.
    if (!to.flush())
        return false;
    // A file keeps the permissions of the one it replaces; a new one is a program when it starts as one.
    QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (QFileInfo::exists(target)) {
        mode = QFile::permissions(target);
    } else {
        // The copy loop left the position at the end, so the first bytes are read again from the
        // start. A program's start adds the execute bits: 0644 becomes 0755.
        from.seek(0);
        const QByteArray head = from.read(4);
        // The literal is in two parts because E is a hex digit: in one piece, \x7fE would be read
        // as a single escape.
        if (head == "\x7f"
                    "ELF" ||
            head.startsWith("#!"))
            mode |=
                QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    }
    return to.setPermissions(mode);
}

// std::rename replaces an existing file, where QFile::rename refuses to, and putBack() needs that
// to lay a backup over the new file.
bool renameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

struct Moved {
    QString target;
    QString backup; // empty: there was no file before
};

// Undoes the newest move first. A backup is renamed straight over the new file; a target that had
// no file before is just removed.
void putBack(const QList<Moved>& moved) {
    for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
        if (it->backup.isEmpty())
            QFile::remove(it->target);
        else
            renameOver(it->backup, it->target);
    }
}

QJsonObject versionsObject(const QMap<QString, QString>& versions) {
    QJsonObject o;
    for (auto it = versions.begin(); it != versions.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// QSaveFile writes to a temporary file and swaps it in on commit(), so a failed write leaves the
// old record whole. An empty name, as InstalledVersionsFile() gives for a bad key, counts as a
// failure.
bool writeRecord(const QString& file, const QByteArray& text) {
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

// A record as it was before the install: its text, or none.
struct OldRecord {
    QString file;
    // An empty record differs from none: the first is written back as empty text, the second means
    // the new file is removed.
    std::optional<QByteArray> text;
};

OldRecord readOld(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {file, std::nullopt};
    return {file, f.readAll()};
}

void putBackRecords(const QList<OldRecord>& written) {
    for (auto it = written.crbegin(); it != written.crend(); ++it) {
        if (it->text)
            writeRecord(it->file, *it->text);
        else
            QFile::remove(it->file);
    }
}

} // namespace

QString BuiltRelease() {
    return QStringLiteral(ORVESSA_VERSION);
}

// "SOFTWARE\Quillon\Quillon TarvanoV3" becomes SOFTWARE/Quillon/Quillon TarvanoV3.json under
// AppPath(). The slashes are turned first because IsUpdatePath() refuses a backslash; "C:\x" still
// fails on its colon.
QString InstalledVersionsFile(const QString& key) {
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!IsUpdatePath(path))
        return QString();
    return AppPath() + QLatin1Char('/') + path + QStringLiteral(".json");
}

// Malformed JSON gives an empty object and so an empty map. A value that is not a string becomes
// empty text, which IsNewerVersion() takes as not installed.
QMap<QString, QString> ReadInstalledVersions(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject o = QJsonDocument::fromJson(f.read(kUpdateListMaxBytes)).object();
    QMap<QString, QString> versions;
    for (auto it = o.begin(); it != o.end(); ++it)
        versions.insert(it.key(), it.value().toString());
    return versions;
}

QByteArray InstalledVersionsText(const QMap<QString, QString>& versions) {
    return QJsonDocument(versionsObject(versions)).toJson();
}

bool WriteInstalledVersions(const QString& file, const QMap<QString, QString>& versions) {
    return writeRecord(file, InstalledVersionsText(versions));
}

// Stricter than the versions file: without a readable release the whole record counts as none,
// while a file entry with an unreadable version is only left out.
std::optional<InstalledRelease> ReadInstalledRelease(const QString& programFolder) {
    QFile f(QDir(programFolder).filePath(kInstalledReleaseName));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(f.read(kUpdateListMaxBytes)).object();
    InstalledRelease r;
    r.release = o.value(QStringLiteral("release")).toString();
    if (!IsVersionText(r.release))
        return std::nullopt;
    const QJsonObject files = o.value(QStringLiteral("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (IsVersionText(it.value().toString()))
            r.files.insert(it.key(), it.value().toString());
    }
    return r;
}

QByteArray InstalledReleaseText(const InstalledRelease& record) {
    QJsonObject o;
    o.insert(QStringLiteral("release"), record.release);
    o.insert(QStringLiteral("files"), versionsObject(record.files));
    return QJsonDocument(o).toJson();
}

bool InstallStagedFiles(const QList<StagedFile>& files, const QList<InstallRecord>& records,
                        const std::function<void(const QString& path)>& onInstalling) {
    QList<Moved> moved;
    QStringList leftovers;
    QList<OldRecord> written;
    QStringList madeFolders; // in the order made, each inside the one before or elsewhere
    auto fail = [&] {
        putBackRecords(written);
        putBack(moved);
        for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it)
            QDir().rmdir(*it);
        for (const QString& f : leftovers)
            QFile::remove(f);
        return false;
    };
    for (const StagedFile& f : files) {
        if (onInstalling)
            onInstalling(f.path);
        // isFile() follows links, so a link to a plain file would pass it; the isSymLink() test is
        // there for that case.
        const QFileInfo target(f.target);
        // Only a file is replaced: a folder or anything else in its place stays, and the update fails.
        if (target.exists() && (!target.isFile() || target.isSymLink()))
            return fail();
        // Walks up to the first folder that exists. For /p/a/b/f with only /p there, this gives
        // /p/a, then /p/a/b. They are noted before mkpath(), which may make some and then fail.
        QStringList missing;
        for (QString dir = target.absolutePath(); !QFileInfo::exists(dir);
             dir = QFileInfo(dir).absolutePath())
            missing.prepend(dir);
        madeFolders << missing;
        if (!QDir().mkpath(target.absolutePath()))
            return fail();
        const QString fresh = besideName(f.target, "orvnew");
        // Listed before the write, so that a half-written copy is removed too.
        leftovers << fresh;
        if (!writeBeside(f.staged, fresh, f.target))
            return fail();
        Moved m{f.target, QString()};
        if (target.exists()) {
            m.backup = besideName(f.target, "orvold");
            QFile::remove(m.backup);
            if (!renameOver(f.target, m.backup))
                return fail();
        }
        // The move joins `moved` only once it is done, so a failure here has to put this file's
        // backup back itself; fail() knows only the earlier ones.
        if (!renameOver(fresh, f.target)) {
            if (!m.backup.isEmpty())
                renameOver(m.backup, f.target);
            return fail();
        }
        leftovers.removeAll(fresh);
        moved << m;
    }
    for (const InstallRecord& r : records) {
        // The old text is taken before the write and listed at once, so the record whose write
        // fails is put back along with those before it.
        written << readOld(r.file);
        if (!writeRecord(r.file, r.text))
            return fail();
    }
    // Backups go last, since putBack() needs them until the records are written. One that cannot
    // be deleted does not change the result.
    for (const Moved& m : moved) {
        if (!m.backup.isEmpty())
            QFile::remove(m.backup);
    }
    return true;
}
