#include "core/Desktop.h"

#include "core/DBConnect.h"
#include "core/MsgBox.h"

#include <QDesktopServices>

namespace {

// What the program reports when the browser cannot be started.
constexpr long kCannotStartBrowser = 429;

UrlOpener& opener() {
    static UrlOpener o = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return o;
}

} // namespace

UrlOpener SetUrlOpener(UrlOpener o) {
    UrlOpener previous = opener();
    if (o)
        opener() = std::move(o);
    return previous;
}

bool OpenWithDesktop(const QUrl& url) { return opener()(url); }

void RunWebPage(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (url.isValid() && !address.trimmed().isEmpty() && OpenWithDesktop(url))
        return;
    const DbError err{kCannotStartBrowser, QStringLiteral("웹 페이지를 열 수 없습니다. (") + address + QLatin1Char(')'),
                      QString()};
    MsgBox(QStringLiteral("Error 발생 !!!\r\n\r\n에러번호 : ") + QString::number(err.number) +
               QStringLiteral("\r\n에러내용 : ") + err.description,
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("D2RunWebPage - DLL 오류발생!!!"));
    ShowDBError(err);
}
