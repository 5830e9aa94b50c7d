// The checks of Nerrow's window on the shop's web-service account: the account and its counter,
// the send page's checks in this edition's order, too few left, and the provider's two pages.
#pragma once

#include "sms/web/NerrowStart.h"

#include <QString>
#include <QUrl>
#include <optional>

// The load weighs the service ID alone, the send button also the password and the domain; only a
// counter of exactly 0 is empty (a negative one is left to the shortage).
enum class WebAccountCheck { Ok, NoAccount, NoneLeft };
WebAccountCheck CheckWebAccount(const WebSmsAccount& account, bool whole);
QString WebAccountCheckText(WebAccountCheck check);
QString WebAccountCheckTitle(WebAccountCheck check);

// The send page's checks in the order they run; `numbered` counts the rows with a number, removed
// ones included; the sender is weighed trimmed, as typed.
inline constexpr int kShortestWebSender = 9;
enum class WebSendCheck { Passed, NoMessage, NoRecipients, NoSender, ShortSender };
WebSendCheck CheckWebSend(const QString& message, int numbered, const QString& sender);
// The refusal's text (title "문자메시지").
QString WebSendCheckText(WebSendCheck check);

// More messages than the counter allows (warning icon).
QString WebShortageText();
QString WebShortageTitle();

// The provider's page as the browser may be given it: an http or https address with a host and
// no control character. Nothing for an empty or any other address.
std::optional<QUrl> WebPageAddress(const QString& address);
// What the window says instead of opening a page it has no usable address for: 0 the sign-up
// page, any other the charge page.
QString NoWebPageText(int page);
