/*
 * Decides whether an account and a message may go on to sending, and words the refusals. The
 * account and send checks stop at the first rule broken and return it as an enum value, which a
 * text function turns into the message; a passing value gives an empty text. Page addresses are
 * split the same way, into a check that yields a QUrl or nothing and a function that words the
 * refusal. Nothing is kept between calls.
 */
#include "sms/web/NerrowRules.h"

namespace {

const QString kGap = QStringLiteral("\r\n\r\n");

// Format characters count as well as control ones, since they are invisible too: a zero-width
// space inside an address is caught like a line break.
bool hasControl(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

} // namespace

WebAccountCheck CheckWebAccount(const WebSmsAccount& account, bool whole) {
    bool missing = account.svcId.trimmed().isEmpty();
    if (whole)
        missing = missing || account.svcPwd.trimmed().isEmpty() || account.svcDns.trimmed().isEmpty();
    if (missing)
        return WebAccountCheck::NoAccount;
    // A missing account is reported before an empty counter, so no ID with 0 left gives NoAccount.
    // A counter of -3 passes here.
    return account.remainCnt == 0 ? WebAccountCheck::NoneLeft : WebAccountCheck::Ok;
}

QString WebAccountCheckText(WebAccountCheck check) {
    switch (check) {
    case WebAccountCheck::NoAccount:
        return QStringLiteral("문자메시지 서비스 가입이 되질 않았거나 환경설정에 문자메시지 개통정보를 입력하지 않았습니다.!") +
               kGap + QStringLiteral("문자메시지 가입 사이트로 이동합니다. 확인을 누르시면 해당 페이지가 오픈이 됩니다.!!");
    case WebAccountCheck::NoneLeft:
        return QStringLiteral("문자메시지 발송가능 건수가 없습니다. 충전하여 주십시오.!!!") + kGap +
               QStringLiteral("만약 충전을 하셨다면 요금현황에서 충전내역을 등록하시길 바랍니다.") + kGap +
               QStringLiteral("확인을 누르시면 충전 페이지가 오픈이 됩니다.!!");
    case WebAccountCheck::Ok:
        break;
    }
    return QString();
}

QString WebAccountCheckTitle(WebAccountCheck check) {
    // Any value but NoAccount gets the charging title, Ok included, so the result has to be looked
    // at first.
    return check == WebAccountCheck::NoAccount ? QStringLiteral("문자메시지!!!") : QStringLiteral("문자메시지 충전");
}

WebSendCheck CheckWebSend(const QString& message, int numbered, const QString& sender) {
    if (message.trimmed().isEmpty())
        return WebSendCheck::NoMessage;
    if (numbered <= 0)
        return WebSendCheck::NoRecipients;
    const QString from = sender.trimmed();
    if (from.isEmpty())
        return WebSendCheck::NoSender;
    // Length is counted in characters, hyphens included: "010-12345" has 9 and passes, "01012345"
    // has 8 and is refused.
    if (from.size() < kShortestWebSender)
        return WebSendCheck::ShortSender;
    return WebSendCheck::Passed;
}

QString WebSendCheckText(WebSendCheck check) {
    switch (check) {
    case WebSendCheck::NoMessage:
        return QStringLiteral("문자메시지 내용을 입력하여 주십시오.");
    case WebSendCheck::NoRecipients:
        return QStringLiteral("문자메시지를 받는사람 번호를 입력하여 주십시오.");
    case WebSendCheck::NoSender:
        return QStringLiteral("문자메시지를 보내는 사람번호를 입력하여 주십시오.");
    case WebSendCheck::ShortSender:
        return QStringLiteral("올바른 보내는 사람번호를 입력하여 주십시오.");
    case WebSendCheck::Passed:
        break;
    }
    return QString();
}

QString WebShortageText() {
    return QStringLiteral("문자메시지 발송을 위한 발송잔여건수가 부족합니다. 추가 충전 후 사용하여 주십시오.") + kGap +
           QStringLiteral("추가 충전 후 정상적인 문자메시지 발송을 위해 재실행하여 사용해 주시기 바랍니다.") + kGap +
           QStringLiteral("확인을 누르시면 충전 페이지가 오픈이 됩니다.!!");
}

QString WebShortageTitle() {
    return QStringLiteral("경고 - 문자메세지 잔여건수 부족");
}

std::optional<QUrl> WebPageAddress(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty() || hasControl(text))
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address typed without its scheme fails here, as the scheme is then not http or https. One
    // with a user name before the host is refused too, because that part can be mistaken for the
    // host.
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

QString NoWebPageText(int page) {
    const QString which = page == 0 ? QStringLiteral("가입 페이지") : QStringLiteral("충전 페이지");
    return QStringLiteral("문자메시지 서비스의 ") + which +
           QStringLiteral(" 주소가 등록되어 있지 않거나 올바르지 않아 페이지를 열 수 없습니다.") + kGap +
           QStringLiteral("문자메시지 서비스 업체에 가입 및 충전 페이지 주소를 문의하여 주십시오.");
}
