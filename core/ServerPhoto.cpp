/*
 * Builds a photo's web address and its cache path by text work alone.
 */
#include "core/ServerPhoto.h"

#include "core/RegNoPhone.h"
#include "core/RemoteName.h"

QString PhotoWebPath(const QString& host, const QString& imgPath) {
    QString joined = host.trimmed() + imgPath.trimmed();
    // This must come before the slashes change, or "\www" would no longer match: "srv" and
    // "\www\a\b.jpg" give "srv/a/b.jpg".
    joined.remove(QStringLiteral("\\www"));
    joined.replace(u'\\', u'/');
    return joined;
}

QString PhotoAddress(const QString& host, const QString& imgPath) {
    return QStringLiteral("http://") + PhotoWebPath(host, imgPath);
}

QString PhotoCachePath(const QString& folder, const QString& imgPath) {
    return FileInFolder(folder, GetFileNm(imgPath.trimmed()));
}
