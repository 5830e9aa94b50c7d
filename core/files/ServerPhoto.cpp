/*
 * Turns a stored server path into a web address or a local cache path, and opens an address for
 * the user. The address is built in layers: web base, then joined path, then scheme. Opening runs
 * in two steps, a probe of the server and then the desktop, and a failure of either ends in the
 * same message box.
 */
#include "core/files/ServerPhoto.h"

#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/text/RegNoPhone.h"
#include "core/files/RemoteName.h"
#include "core/files/WebHelpers.h"

#include <QUrl>

namespace {

bool hasScheme(const QString& address) { return address.contains(QStringLiteral("://")); }

// The address as the user reads it: the file's own name, not its percent-encoding.
void reportUnopened(const QString& address, const QString& why) {
    MsgBox(QStringLiteral("첨부파일 : 파일서버의 파일을 열 수 없습니다.\r\n\r\n") + why +
               QStringLiteral("\r\n\r\n주소 : ") + QUrl(address, QUrl::TolerantMode).toDisplayString(),
           MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("첨부파일"));
}

} // namespace

QString FileServerWebBase(const QString& ftpHost) {
    const QString host = ftpHost.trimmed();
    const QUrl web(gInstall.ftpWebUrl, QUrl::StrictMode);
    // An unset or malformed web address, or one for another host, falls back to the bare host,
    // which carries no scheme.
    if (gInstall.ftpWebUrl.isEmpty() || !web.isValid() || web.host().compare(host, Qt::CaseInsensitive) != 0)
        return host;
    QString base = gInstall.ftpWebUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString PhotoWebPath(const QString& host, const QString& imgPath) {
    QString joined = FileServerWebBase(host) + imgPath.trimmed();
    // Must run before the slashes are turned, since the pattern holds a backslash: "host" with
    // "\www\photo\a.jpg" becomes "host\photo\a.jpg", then "host/photo/a.jpg".
    joined.remove(QStringLiteral("\\www"));
    joined.replace(u'\\', u'/');
    return joined;
}

QString PhotoAddress(const QString& host, const QString& imgPath) {
    const QString path = PhotoWebPath(host, imgPath);
    return hasScheme(path) ? path : QStringLiteral("http://") + path;
}

QString PhotoCachePath(const QString& folder, const QString& imgPath) {
    return FileInFolder(folder, GetFileNm(imgPath.trimmed()));
}

bool OpenServerFile(const QString& address) {
    QString why;
    // The probe blocks until the server answers or is given up, and takes http and https only, so
    // the address needs its scheme.
    if (!ProbeWebFile(address, &why)) {
        reportUnopened(address, why);
        return false;
    }
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || !OpenWithDesktop(url)) {
        reportUnopened(address, QStringLiteral("이 컴퓨터에는 웹 주소를 여는 프로그램(웹 브라우저)이 없습니다. "
                                               "웹 브라우저를 설치한 뒤 다시 하여 주십시오."));
        return false;
    }
    return true;
}
