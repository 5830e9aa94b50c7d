/*
 * Sends one form-encoded POST per operation to the configured e-invoice service and turns the
 * reply into either a text or a numbered error. The public operations only name their fields; post
 * builds the address and body, makes the exchange and checks the reply in a fixed order. An ok
 * answer means that a readable reply arrived, not that the service agreed: the result code inside
 * the text is left to the caller. OpenBillSite goes one step further and opens the address it
 * receives.
 */
#include "money/tax/ETaxClient.h"

#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/files/WebExchange.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The numbers under which the error reporter shows a failed call.
constexpr long kNoAddress = 9001;
constexpr long kTimedOut = 9002;
constexpr long kTooLong = 9003;
// Also used by OpenBillSite when the text it gets is not a usable web address.
constexpr long kNotText = 9004;
constexpr long kRedirected = 9005;
constexpr long kNetworkBase = 9100; // + QNetworkReply::NetworkError

// The error takes the form of a database error, so the common reporter can show it; the prefix
// tells the user which service failed.
DbError failure(long number, const QString& why) {
    return DbError{number, QStringLiteral("전자세금계산서 서비스 : ") + why, QString()};
}

// Form encoding of one value: UTF-8, every byte outside the unreserved set escaped.
QByteArray formValue(const QString& value) {
    // Escaping "&" and "=" keeps a value from being read as a further field: "A&B" becomes
    // "A%26B". A space becomes "%20", not "+".
    return value.toUtf8().toPercentEncoding();
}

} // namespace

ETaxAnswer ETaxClient::post(const QString& operation, const QList<std::pair<QString, QString>>& fields) {
    ETaxAnswer out;
    // Strict mode makes a malformed address invalid instead of letting Qt repair it into a
    // different one.
    const QUrl base(gInstall.etaxServiceUrl, QUrl::StrictMode);
    if (gInstall.etaxServiceUrl.isEmpty() || !SecureWebAddress(base)) {
        out.error = failure(
            kNoAddress, QStringLiteral("서비스 주소(ETAXSERVICEURL)가 설정되지 않았거나 올바르지 않습니다."));
        return out;
    }
    QUrl url = base;
    QString path = url.path();
    // Both "/api" and "/api/" lead to "/api/SubmitBill"; an empty path becomes "/" first.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + operation);
    // Drops any query in the configured address, so the arguments travel in the body alone.
    url.setQuery(QString());

    QByteArray body;
    for (const auto& [name, value] : fields) {
        // The body is empty only before the first field, so the separator falls between pairs, as
        // in a=1&b=2.
        if (!body.isEmpty())
            body += '&';
        body += formValue(name) + '=' + formValue(value);
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    // Sent once at most: an invoice the service got twice would be issued twice.
    const WebAnswer got = ExchangeWeb(request, &body, gInstall.etaxTimeoutSec, kMaxAnswerBytes);
    const QByteArray& answer = got.body;
    const QNetworkReply::NetworkError netError = got.error;
    const int status = got.status;
    const QString& why = got.why;
    const bool timedOut = got.timedOut;
    const bool tooLong = got.tooLong;

    // Timeout, length and redirect are tested before the general failure below, so each is
    // reported under its own number and text.
    if (timedOut) {
        out.error =
            failure(kTimedOut, QStringLiteral("%1초 안에 응답이 없습니다.").arg(gInstall.etaxTimeoutSec));
        return out;
    }
    // The size is compared here as well as the flag; an answer of exactly 65536 bytes still
    // passes.
    if (tooLong || answer.size() > kMaxAnswerBytes) {
        out.error = failure(kTooLong, QStringLiteral("응답이 너무 깁니다."));
        return out;
    }
    if (status >= 300 && status < 400) {
        out.error = failure(kRedirected,
                            QStringLiteral("응답 대신 다른 주소로 보내라고 합니다 (HTTP %1). 다른 주소로는 "
                                           "보내지 않았습니다. 서비스 주소(ETAXSERVICEURL)를 확인하여 "
                                           "주십시오.")
                                .arg(status));
        return out;
    }
    // Both tests are needed: a 204 is no network error, yet it is not the answer expected.
    if (netError != QNetworkReply::NoError || status != 200) {
        // A 404, which Qt reports as error 203, gives 9303. An unexpected status without a network
        // error gives 9100, and the text then names the status if no other reason is known.
        out.error = failure(kNetworkBase + long(netError),
                            why.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : why);
        return out;
    }
    // Stateless makes a character cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens on conversion to QString, so the type must stay spelled out: with auto,
    // hasError would be asked before anything was decoded.
    const QString text = utf8.decode(answer);
    if (utf8.hasError()) {
        out.error = failure(kNotText, QStringLiteral("응답이 올바른 UTF-8 글자가 아닙니다."));
        return out;
    }
    out.ok = true;
    out.text = text;
    return out;
}

// The order of the parameters differs between the operations, and nearly all are QString, so
// swapped arguments would still compile. Check each call against its own signature.
ETaxAnswer ETaxClient::QueryBillStatus(const QString& partnerCode, const QString& userId,
                                       const QString& linkKey, const QString& domain,
                                       const QString& documentNo, qint16 kind) {
    return post(QStringLiteral("QueryBillStatus"), {{QStringLiteral("partner_code"), partnerCode},
                                                    {QStringLiteral("user_id"), userId},
                                                    {QStringLiteral("link_key"), linkKey},
                                                    {QStringLiteral("domain"), domain},
                                                    {QStringLiteral("document_id"), documentNo},
                                                    {QStringLiteral("kind"), QString::number(kind)}});
}

ETaxAnswer ETaxClient::RequestBillDelete(const QString& domain, const QString& linkKey, const QString& userId,
                                         const QString& partnerCode, const QString& documentNo) {
    return post(QStringLiteral("RequestBillDelete"), {{QStringLiteral("domain"), domain},
                                                      {QStringLiteral("link_key"), linkKey},
                                                      {QStringLiteral("user_id"), userId},
                                                      {QStringLiteral("partner_code"), partnerCode},
                                                      {QStringLiteral("document_id"), documentNo}});
}

// After a timeout it is not known whether the service took the invoice, so a caller must not treat
// that failure as proof that nothing was issued.
ETaxAnswer ETaxClient::SubmitBill(const QString& domain, const QString& linkKey, const QString& userId,
                                  const QString& partnerCode, const QString& document) {
    return post(QStringLiteral("SubmitBill"), {{QStringLiteral("domain"), domain},
                                               {QStringLiteral("link_key"), linkKey},
                                               {QStringLiteral("user_id"), userId},
                                               {QStringLiteral("partner_code"), partnerCode},
                                               {QStringLiteral("document"), document}});
}

ETaxAnswer ETaxClient::OpenBillSite(const QString& linkKey, const QString& userId, const QString& domain) {
    ETaxAnswer out = post(QStringLiteral("OpenBillSite"), {{QStringLiteral("link_key"), linkKey},
                                                           {QStringLiteral("user_id"), userId},
                                                           {QStringLiteral("domain"), domain}});
    if (!out.ok)
        return out;
    // Spaces and line ends around the address are removed for this check only; the caller gets the
    // text as it came.
    const QUrl site(out.text.trimmed(), QUrl::StrictMode);
    const QString scheme = site.scheme().toLower();
    if (!site.isValid() || site.host().isEmpty() ||
        !(scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
        // The call itself succeeded, so ok has to be taken back; the text received stays in the
        // answer.
        out.ok = false;
        out.error = failure(kNotText, QStringLiteral("사이트 주소를 받지 못했습니다."));
        return out;
    }
    OpenWithDesktop(site);
    return out;
}
