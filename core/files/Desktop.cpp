#include "core/files/Desktop.h"

#include "core/app/MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kTitle = QStringLiteral("웹 페이지 열기");
constexpr int kAskMs = 5000;
// xdg-mime's "a required tool could not be found": the desktop was not asked.
constexpr int kToolMissing = 3;

// The graphical browsers the desktop's launcher tries, in its order, when it names none itself.
const char* const kFallbackBrowsers[] = {"x-www-browser", "firefox",  "iceweasel", "seamonkey",       "mozilla",
                                         "epiphany",      "konqueror", "chromium", "chromium-browser", "google-chrome"};

// What xdg-mime names as the default for `mimeType`: empty for none, nothing when it cannot be asked.
std::optional<QString> askDefault(const QString& mimeType) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess ask;
    ask.start(tool, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!ask.waitForFinished(kAskMs)) {
        ask.kill();
        ask.waitForFinished();
        return std::nullopt;
    }
    if (ask.exitStatus() != QProcess::NormalExit || ask.exitCode() == kToolMissing)
        return std::nullopt;
    return QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed();
}

// The desktop's launcher starts and answers true even when it finds no program for a file's type or
// no browser for an address ("no method available"), and then nothing opens: a file or an address
// goes to it only when the desktop has a program for it.
bool desktopOpens(const QUrl& url) {
    if (url.isLocalFile()) {
        const std::optional<QString> program = DesktopProgramFor(url.toLocalFile());
        if (program && program->isEmpty())
            return false;
    } else {
        const std::optional<bool> browser = DesktopHasBrowserFor(url.scheme());
        if (browser && !*browser)
            return false;
    }
    return QDesktopServices::openUrl(url);
}

UrlOpener& opener() {
    static UrlOpener o = desktopOpens;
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

bool OpenWrittenFile(const QString& path, const QString& title) {
    if (OpenWithDesktop(QUrl::fromLocalFile(path)))
        return true;
    MsgBox(QStringLiteral("파일을 저장했지만 이 컴퓨터에서 열 수 있는 프로그램이 없습니다.\r\n\r\n"
                          "스프레드시트 프로그램(LibreOffice Calc 등)을 설치한 뒤 다음 파일을 열어 주십시오.\r\n\r\n"
                          "파일 : ") +
               QDir::toNativeSeparators(path),
           MsgIcon::Warning, MsgButtons::Ok, title);
    return false;
}

std::optional<QString> DesktopProgramFor(const QString& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    if (type.isDefault())
        return std::nullopt;
    return askDefault(type.name());
}

std::optional<bool> DesktopHasBrowserFor(const QString& scheme) {
    const std::optional<QString> named = askDefault(QStringLiteral("x-scheme-handler/") + scheme.toLower());
    if (!named)
        return std::nullopt;
    if (!named->isEmpty() || !qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    for (const char* browser : kFallbackBrowsers) {
        if (!QStandardPaths::findExecutable(QString::fromLatin1(browser)).isEmpty())
            return true;
    }
    return false;
}

bool RunWebPage(const QString& address, const QString& setting) {
    const QString text = address.trimmed();
    const QUrl url = QUrl::fromUserInput(text);
    if (text.isEmpty() || !url.isValid()) {
        const QString where = setting.isEmpty()
                                  ? QStringLiteral("설치 설정에")
                                  : QStringLiteral("설치 설정의 ") + setting + QStringLiteral(" 항목에");
        MsgBox(QStringLiteral("웹 페이지 주소가 설정되어 있지 않습니다.\r\n\r\n") + where +
                   QStringLiteral(" 주소를 넣어 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, kTitle);
        return false;
    }
    if (OpenWithDesktop(url))
        return true;
    MsgBox(QStringLiteral("웹 페이지를 열 웹 브라우저가 없습니다.\r\n\r\n웹 브라우저를 설치한 뒤 다시 하여 "
                          "주십시오.\r\n\r\n주소 : ") +
               text,
           MsgIcon::Warning, MsgButtons::Ok, kTitle);
    return false;
}
