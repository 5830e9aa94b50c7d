/*
 * Builds the cache path of a model's picture and decides, by comparing trimmed paths, whether a
 * slot needs an upload.
 */
#include "fleet/models/ModelPictures.h"

#include "core/files/ServerPhoto.h"

#include <QDir>
#include <QStandardPaths>

QString PictureCachePath(int carSubId, const QString& storedPath) {
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    return PhotoCachePath(cache.filePath(QStringLiteral("temp/%1").arg(carSubId)), storedPath);
}

// An empty choice counts as unchanged, so it uploads nothing.
bool PictureSlotChanged(const QString& chosenFile, const QString& loadedPath) {
    const QString chosen = chosenFile.trimmed();
    return !chosen.isEmpty() && (loadedPath.trimmed().isEmpty() || loadedPath.trimmed() != chosen);
}
