/*
 * Opens web addresses through one replaceable function, at first QDesktopServices::openUrl, and
 * has RunWebPage warn the user when the address is unusable or that function answers false.
 */
#include "core/Desktop.h"

#include "core/MsgBox.h"

#include <QDesktopServices>

namespace {

const QString kTitle = QStringLiteral("웹 페이지 열기");

UrlOpener& opener() {
    static UrlOpener o = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return o;
}

} // namespace

// An empty function leaves the current opener in place; the returned one lets the caller put it
// back afterwards.
UrlOpener SetUrlOpener(UrlOpener o) {
    UrlOpener previous = opener();
    if (o)
        opener() = std::move(o);
    return previous;
}

bool OpenWithDesktop(const QUrl& url) { return opener()(url); }

void RunWebPage(const QString& address, const QString& setting) {
    const QString text = address.trimmed();
    // fromUserInput also accepts an address typed without a scheme and supplies one, so validity
    // is tested on its result.
    const QUrl url = QUrl::fromUserInput(text);
    if (text.isEmpty() || !url.isValid()) {
        const QString where = setting.isEmpty()
                                  ? QStringLiteral("설치 설정에")
                                  : QStringLiteral("설치 설정의 ") + setting + QStringLiteral(" 항목에");
        MsgBox(QStringLiteral("웹 페이지 주소가 설정되어 있지 않습니다.\r\n\r\n") + where +
                   QStringLiteral(" 주소를 넣어 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, kTitle);
        return;
    }
    // The desktop answers false when it finds no program for web pages.
    if (OpenWithDesktop(url))
        return;
    MsgBox(QStringLiteral("웹 페이지를 열 웹 브라우저가 없습니다.\r\n\r\n웹 브라우저를 설치한 뒤 다시 하여 "
                          "주십시오.\r\n\r\n주소 : ") +
               text,
           MsgIcon::Warning, MsgButtons::Ok, kTitle);
}
