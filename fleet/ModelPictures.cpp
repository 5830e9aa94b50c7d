/*
 * Turns a stored picture path into a web address and a local cache path, and tells whether a slot
 * has a new file, all by text work alone.
 */
#include "fleet/ModelPictures.h"

#include <QDir>
#include <QStandardPaths>

QString PictureWebPath(const QString& host, const QString& storedPath) {
    QString joined = host.trimmed() + storedPath.trimmed();
    // Has to come before the slashes are turned, since it looks for a backslash: \www\car\a.jpg
    // ends up as /car/a.jpg.
    joined.remove(QStringLiteral("\\www"));
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return joined;
}

QString PictureDownloadAddress(const QString& host, const QString& storedPath) {
    return QStringLiteral("http://") + PictureWebPath(host, storedPath);
}

QString PictureBaseName(const QString& storedPath) {
    const QString p = storedPath.trimmed();
    // Without a separator cut is -1, and the whole text is the name.
    const int cut = qMax(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/')));
    const QString name = p.mid(cut + 1);
    // With .. as the name, PictureCachePath would point outside the model's own folder.
    return name == QLatin1String("..") || name == QLatin1String(".") ? QString() : name;
}

QString PictureCachePath(int carSubId, const QString& storedPath) {
    const QString name = PictureBaseName(storedPath);
    if (name.isEmpty())
        return QString();
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    return cache.filePath(QStringLiteral("temp/%1/").arg(carSubId) + name);
}

// A blank choice counts as no change.
bool PictureSlotChanged(const QString& chosenFile, const QString& loadedPath) {
    const QString chosen = chosenFile.trimmed();
    return !chosen.isEmpty() && (loadedPath.trimmed().isEmpty() || loadedPath.trimmed() != chosen);
}
