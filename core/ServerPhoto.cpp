#include "core/ServerPhoto.h"

#include "core/RegNoPhone.h"

#include <QDir>
#include <QFileInfo>

QString PhotoWebPath(const QString& host, const QString& imgPath) {
    QString joined = host.trimmed() + imgPath.trimmed();
    joined.remove(QStringLiteral("\\www"));
    joined.replace(u'\\', u'/');
    return joined;
}

QString PhotoAddress(const QString& host, const QString& imgPath) {
    return QStringLiteral("http://") + PhotoWebPath(host, imgPath);
}

QString PhotoCachePath(const QString& folder, const QString& imgPath) {
    const QString name = GetFileNm(imgPath.trimmed());
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        return QString();
    const QString path = QDir(folder).absoluteFilePath(name);
    // The name has no separator left; the check still holds should that ever change.
    if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath())
        return QString();
    return path;
}
