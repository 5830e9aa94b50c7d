/*
 * Holds the table of help topics and decides how help is started and which page is opened.
 * ReadHelpSettings() supplies the token that IsHelpStartLine() compares with the command line, and
 * the base address from which HelpPageUrl() builds a page for a key in the table.
 */
#include "help/HelpTopics.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"

#include <QRegularExpression>

namespace {

HelpTopic root(const char* key, const char* caption) {
    return {QString::fromLatin1(key), QString::fromUtf8(caption), QString(), 1};
}

// The parent is the key's first letter with "000": "E003" hangs under "E000". A topic therefore
// needs a root with the same letter, listed before it.
HelpTopic child(const char* key, const char* caption, int image = 3) {
    const QString k = QString::fromLatin1(key);
    return {k, QString::fromUtf8(caption), k.left(1) + QStringLiteral("000"), image};
}

} // namespace

// Built once at the first call and kept until the program ends, so callers may hold the reference.
const QList<HelpTopic>& HelpTopics() {
    // One topic a line, in the order the tree adds them.
    // clang-format off
    static const QList<HelpTopic> topics = {
        root("A000", "프로그램 소개"),
        child("A001", "설치요구사항"),
        child("A002", "설치방법"),
        child("A003", "프로그램 실행및종료"),
        child("A004", "설치제거"),
        child("A005", "업데이트방법", 4),
        root("B000", "환경설정"),
        child("B001", "환경설정"),
        child("B002", "프로그램 정보"),
        root("C000", "사용자관리"),
        child("C001", "사용자관리"),
        child("C002", "권한설정"),
        root("D000", "영업소관리"),
        child("D001", "영업소관리"),
        root("E000", "차량관리"),
        child("E001", "차량분류"),
        child("E002", "차종관리"),
        child("E003", "차량관리"),
        child("E004", "요금관리"),
        child("E005", "보험내역"),
        child("E006", "점검관리"),
        child("E007", "위반관리"),
        root("F000", "고객관리"),
        child("F001", "고객관리"),
        root("G000", "렌트관리"),
        child("G001", "예약관리"),
        child("G002", "대여관리"),
        child("G003", "입금현황"),
        child("G004", "미납현황"),
        root("H000", "스케줄관리"),
        child("H001", "차량 스케줄"),
        child("H002", "업무 스케줄"),
        child("H003", "공휴일 설정"),
        root("I000", "매출현황"),
        child("I001", "월간 매출현황"),
        child("I002", "영업소별 매출현황"),
        child("I003", "차종별 매출현황"),
        child("I004", "차량별 매출현황"),
        root("J000", "부가서비스"),
        child("J001", "현금출납관리"),
        child("J002", "발신자번호관리"),
        child("J003", "세금계산서발행"),
    };
    // clang-format on
    return topics;
}

HelpSettings ReadHelpSettings() {
    const QString file = AppFile(kInstallSettingsFile);
    const QString section = QStringLiteral("Install");
    // The values fill the struct by position, token first and address second.
    return {GetIniValue(section, QStringLiteral("HELPTOKEN"), file).trimmed(),
            GetIniValue(section, QStringLiteral("HELPURL"), file).trimmed()};
}

bool IsHelpStartLine(const QStringList& arguments, const QString& token) {
    // Five letters and four digits. An empty or differently formed token never matches, so a
    // missing setting cannot start help.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]{5}[0-9]{4}$"));
    if (!form.match(token).hasMatch())
        return false;
    const QString line = arguments.join(QLatin1Char(' '));
    // Checked before trimming, because trimmed() would drop a tab or line break at the ends and
    // let the line pass.
    for (QChar c : line) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c == QChar(0x25A0))
            return false;
    }
    // Plain spaces around the token are accepted, but a token split over two arguments is not:
    // "Abcde" and "1234" join to "Abcde 1234".
    return line.trimmed() == token;
}

QUrl HelpPageUrl(const QString& baseUrl, const QString& key) {
    bool known = false;
    for (const HelpTopic& t : HelpTopics())
        known = known || t.key == key;
    // Without the closing slash resolved() would replace the last part of the path: from /help,
    // B001 would become /B001.htm instead of /help/B001.htm.
    const QUrl base(baseUrl.endsWith(QLatin1Char('/')) ? baseUrl : baseUrl + QLatin1Char('/'));
    // An unknown key gives an empty URL, and so does an empty base, which becomes "/" and has no
    // scheme.
    if (!known || !base.isValid() ||
        (base.scheme() != u"http" && base.scheme() != u"https" && base.scheme() != u"file"))
        return QUrl();
    return base.resolved(QUrl(key + QStringLiteral(".htm")));
}
