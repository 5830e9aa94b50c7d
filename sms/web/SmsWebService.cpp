/*
 * Sends and cancels single text messages through a SOAP web service and keeps the shop's log table
 * and prepaid counter in step with the outcome. InitWebService fetches the service's WSDL, and
 * readDescription builds from it the one Client that call() later posts its envelopes with, so it
 * has to succeed before a message can go out. SendWebSMS logs and counts the message first, calls,
 * then settles the row by the reply; CancelWebSMS calls first, then deletes the row and gives the
 * message back. A call that fails on its way drops the client, which WebServiceReady() shows to a
 * bulk run.
 */
#include "sms/web/SmsWebService.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupSecrets.h"
#include "core/db/TypedNull.h"
#include "core/files/WebExchange.h"
#include "sms/web/NerrowStart.h"

#include <QHash>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <memory>
#include <pugixml.hpp>

namespace {

// The numbers under which the reporter shows a failed call.
constexpr long kNoAddress = 9201;
constexpr long kTimedOut = 9202;
constexpr long kTooLong = 9203;
constexpr long kNotText = 9204;
constexpr long kNotReply = 9205;
constexpr long kFault = 9206;
constexpr long kRedirected = 9207;
constexpr long kBadYear = 9208;
constexpr long kNoOperation = 9209;
constexpr long kNetworkBase = 9300; // + QNetworkReply::NetworkError

const QString kSoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The numbers start at 9201, clear of 0 and 91, which the reporter handles in their own way, so
// these texts do get shown.
DbError failure(long number, const QString& why) {
    return DbError{number, QStringLiteral("문자메시지 서비스 : ") + why, QString()};
}

// One call as the description gives it. Values are matched to args by position, so the order in
// the description decides which text lands in which element.
struct Operation {
    QString action;      // the SOAPAction header's value
    QString wrapper;     // the element that carries the arguments
    QString wrapperNs;
    QStringList args;    // the argument elements, in order
    bool qualified = false;
};

// What readDescription took from the WSDL. The endpoint has passed SecureWebAddress, and
// operations is keyed by plain names such as SendSMS.
struct Client {
    QUrl endpoint;
    QString ns;
    QHash<QString, Operation> operations;
};

// The one client that the functions here share. It is empty until InitWebService succeeds and
// again after a release, so its presence doubles as the ready flag.
std::optional<Client>& client() {
    static std::optional<Client> c;
    return c;
}

// An error goes with an empty text. status and bodyLeft are filled even then, because call()
// judges from them whether the request may have reached the service.
struct Fetched {
    QString text;
    int status = 0;
    std::optional<DbError> error;
    bool bodyLeft = false;
};

// One request, within SMSWEBTIMEOUT and `maxBytes`; a redirect is never followed. An answer with
// status 500 is kept: a SOAP fault comes so.
Fetched fetch(const QUrl& url, const QByteArray* body, const QByteArray& action, qint64 maxBytes) {
    Fetched out;
    QNetworkRequest request(url);
    // A body makes this a SOAP 1.1 call with its action header; without one it is the plain read
    // of the description.
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        request.setRawHeader("SOAPAction", action);
    }
    // A call's wait serves the window's keys, so that a bulk run can be stopped while it waits.
    const WebAnswer got = ExchangeWeb(request, body, gInstall.smsWebTimeoutSec, maxBytes, body != nullptr);
    out.bodyLeft = got.bodyLeft;
    const QByteArray& answer = got.body;
    const QNetworkReply::NetworkError netError = got.error;
    out.status = got.status;
    const QString& why = got.why;
    const bool timedOut = got.timedOut;
    const bool tooLong = got.tooLong;

    // Time-out and excess length are tested before the status and the network error, so that their
    // own texts win over the general one.
    if (timedOut) {
        out.error = failure(kTimedOut, QStringLiteral("%1초 안에 응답이 없습니다.").arg(gInstall.smsWebTimeoutSec));
        return out;
    }
    if (tooLong || answer.size() > maxBytes) {
        out.error = failure(kTooLong, QStringLiteral("응답이 너무 깁니다."));
        return out;
    }
    if (out.status >= 300 && out.status < 400) {
        out.error = failure(kRedirected, QStringLiteral("응답 대신 다른 주소로 보내라고 합니다 (HTTP %1). 다른 "
                                                        "주소로는 보내지 않았습니다. 서비스 주소(SMSWEBHOST)를 "
                                                        "확인하여 주십시오.")
                                             .arg(out.status));
        return out;
    }
    // A 500 passes just for a call with a non-empty answer, from which call() reads the fault's
    // text. For the description it is an error like other statuses.
    const bool faultAnswer = body && out.status == 500 && !answer.isEmpty();
    if (!faultAnswer && (netError != QNetworkReply::NoError || out.status != 200)) {
        // ConnectionRefusedError is 1 in Qt, so it is shown as 9301. A status 204 without a
        // network error gives 9300 and, when there is no other reason, the text HTTP 204.
        out.error = failure(kNetworkBase + long(netError), why.isEmpty() ? QStringLiteral("HTTP %1").arg(out.status) : why);
        return out;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object; the bytes are converted when it is assigned to the string.
    // hasError() therefore has to be asked after this line.
    out.text = utf8.decode(answer);
    if (utf8.hasError()) {
        out.text.clear();
        out.error = failure(kNotText, QStringLiteral("응답이 올바른 UTF-8 글자가 아닙니다."));
    }
    return out;
}

// Prefixes are chosen by whoever writes the XML, so elements are matched by their local name:
// soap:Body and s:Body both give Body. The namespace itself is not compared.
QString localName(const pugi::xml_node& node) {
    const QString name = QString::fromUtf8(node.name());
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// The same cut for attribute values that refer to something by name: tns:SendIn gives SendIn, the
// form under which messages and elements are stored.
QString withoutPrefix(const char* qualified) {
    const QString name = QString::fromUtf8(qualified);
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// Direct children that are elements, in document order; text and comments are passed over. An
// empty node gives an empty list.
QList<pugi::xml_node> children(const pugi::xml_node& parent, const char* local) {
    QList<pugi::xml_node> out;
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && localName(n) == QLatin1String(local))
            out.append(n);
    }
    return out;
}

// Goes depth first and also looks inside an element that matched, so nested matches are found too.
// The parent itself is not tested.
QList<pugi::xml_node> descendants(const pugi::xml_node& parent, const char* local) {
    QList<pugi::xml_node> out;
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        if (localName(n) == QLatin1String(local))
            out.append(n);
        out.append(descendants(n, local));
    }
    return out;
}

// The client that the description names: its address, namespace and the two operations as far as
// it gives them (rpc parts, or the child elements of a document's wrapper element).
std::optional<Client> readDescription(const QString& text, QString* why) {
    pugi::xml_document doc;
    // pugixml nodes are handles into doc, which ends with this function, so whatever the Client
    // keeps is copied into Qt strings.
    const QByteArray bytes = text.toUtf8();
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()))) {
        *why = QStringLiteral("서비스 설명(WSDL)을 읽을 수 없습니다.");
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (localName(root) != QLatin1String("definitions")) {
        *why = QStringLiteral("서비스 설명(WSDL)이 아닙니다.");
        return std::nullopt;
    }
    Client c;
    c.ns = QString::fromUtf8(root.attribute("targetNamespace").value());
    for (const pugi::xml_node& service : children(root, "service")) {
        for (const pugi::xml_node& address : descendants(service, "address")) {
            const QString location = QString::fromUtf8(address.attribute("location").value()).trimmed();
            // The first address that is not blank wins; those of later ports are passed over.
            if (!location.isEmpty() && c.endpoint.isEmpty())
                c.endpoint = QUrl(location, QUrl::StrictMode);
        }
    }
    if (c.endpoint.isEmpty()) {
        *why = QStringLiteral("서비스 설명(WSDL)에 서비스 주소가 없습니다.");
        return std::nullopt;
    }
    // This address comes from the description, not from the settings, and call() posts the
    // account's password to it. It therefore has to pass the same test as the configured host.
    if (!SecureWebAddress(c.endpoint)) {
        *why = QStringLiteral("서비스 설명(WSDL)의 서비스 주소가 https 주소가 아닙니다.");
        return std::nullopt;
    }

    // A message part refers to a schema element in document style and has just a name in rpc
    // style; whether element is filled decides the branch taken under portType.
    struct Part {
        QString name, element;
    };
    QHash<QString, QList<Part>> messages;
    for (const pugi::xml_node& message : children(root, "message")) {
        QList<Part> parts;
        for (const pugi::xml_node& part : children(message, "part"))
            parts.append({QString::fromUtf8(part.attribute("name").value()), withoutPrefix(part.attribute("element").value())});
        messages.insert(QString::fromUtf8(message.attribute("name").value()), parts);
    }
    struct Wrapper {
        QString ns;
        QStringList args;
        bool qualified = false;
    };
    QHash<QString, Wrapper> elements;
    // Collects the top-level schema elements by name. The arguments are the elements nested in
    // each, in document order, and a schema without a target namespace of its own takes that of
    // the description.
    for (const pugi::xml_node& schema : descendants(root, "schema")) {
        const QString schemaNs = QString::fromUtf8(schema.attribute("targetNamespace").value());
        const bool qualified = QString::fromUtf8(schema.attribute("elementFormDefault").value()) == u"qualified";
        for (const pugi::xml_node& element : children(schema, "element")) {
            Wrapper w{schemaNs.isEmpty() ? c.ns : schemaNs, {}, qualified};
            for (const pugi::xml_node& arg : descendants(element, "element"))
                w.args.append(QString::fromUtf8(arg.attribute("name").value()));
            elements.insert(QString::fromUtf8(element.attribute("name").value()), w);
        }
    }
    QHash<QString, QString> actions;
    // The action sits one level down: the binding's operation holds a second element with the same
    // local name under the SOAP prefix. When several bindings name one operation, the last one
    // read stays, since insert() replaces.
    for (const pugi::xml_node& binding : children(root, "binding")) {
        for (const pugi::xml_node& op : children(binding, "operation")) {
            for (const pugi::xml_node& soapOp : children(op, "operation"))
                actions.insert(QString::fromUtf8(op.attribute("name").value()),
                               QString::fromUtf8(soapOp.attribute("soapAction").value()));
        }
    }
    for (const pugi::xml_node& portType : children(root, "portType")) {
        for (const pugi::xml_node& op : children(portType, "operation")) {
            const QString name = QString::fromUtf8(op.attribute("name").value());
            const QList<pugi::xml_node> inputs = children(op, "input");
            // An operation without an input is left out, and call() then answers it with
            // kNoOperation.
            if (inputs.isEmpty())
                continue;
            // A message that is not described gives no parts and so no arguments; call() refuses
            // it later because the number of values differs.
            const QList<Part> parts = messages.value(withoutPrefix(inputs.first().attribute("message").value()));
            Operation o;
            o.action = actions.value(name);
            // With one part that points to an element, that element becomes the wrapper and its
            // nested elements the arguments. Otherwise the operation's name is the wrapper and the
            // parts are the arguments: parts id and pwd give two, in that order.
            if (parts.size() == 1 && !parts.first().element.isEmpty()) {
                const Wrapper w = elements.value(parts.first().element);
                o.wrapper = parts.first().element;
                o.wrapperNs = w.ns;
                o.args = w.args;
                o.qualified = w.qualified;
            } else {
                o.wrapper = name;
                o.wrapperNs = c.ns;
                for (const Part& p : parts)
                    o.args.append(p.name);
            }
            c.operations.insert(name, o);
        }
    }
    return c;
}

// A text that XML 1.0 can carry: no control character but tab and the line ends.
bool carriable(const QString& text) {
    // XML 1.0 has no way to write these characters, not even escaped, so a single one would make
    // the whole envelope unreadable. U+0001 fails; a tab or a line break passes.
    for (QChar ch : text) {
        if (ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r')
            return false;
        if (ch.unicode() == 0xFFFE || ch.unicode() == 0xFFFF)
            return false;
    }
    return true;
}

QByteArray envelope(const Operation& op, const QStringList& values) {
    // The three texts are filled in by one arg() call and the values are joined on without arg(),
    // so a message that contains %1 goes out as typed. There must be no more values than op.args;
    // call() has compared the sizes.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<soap:Envelope xmlns:soap=\"%1\"><soap:Body><m:%2 xmlns:m=\"%3\">")
                      .arg(kSoapEnvelopeNs, op.wrapper, op.wrapperNs.toHtmlEscaped());
    // A qualified schema puts the arguments in the wrapper's namespace. Otherwise they carry no
    // prefix and, as no default namespace is declared, belong to none.
    const QString prefix = op.qualified ? QStringLiteral("m:") : QString();
    for (int i = 0; i < values.size(); ++i) {
        const QString tag = prefix + op.args[i];
        xml += QLatin1Char('<') + tag + QLatin1Char('>') + values[i].toHtmlEscaped() + QStringLiteral("</") + tag +
               QLatin1Char('>');
    }
    xml += QStringLiteral("</m:%1></soap:Body></soap:Envelope>").arg(op.wrapper);
    return xml.toUtf8();
}

// Either error is set or reply holds the answer's text. requestLeft matters beside an error:
// SendWebSMS takes a message back from the log just when it is false.
struct CallResult {
    QString reply;
    std::optional<DbError> error;
    bool requestLeft = false; // the service may have acted on it, answer or not
};

// One operation with its texts; the reply's text, or why the call failed on its way.
CallResult call(const QString& operation, const QStringList& values) {
    CallResult out;
    if (!client()) {
        out.error = DbError{DbErr::ObjectNotSet, QStringLiteral("문자메시지 서비스에 연결되어 있지 않습니다."), QString()};
        return out;
    }
    const Operation op = client()->operations.value(operation);
    // An unknown operation comes back with an empty wrapper. The values carry no names, so their
    // number has to match: SendWebSMS passes 11 texts and DeleteAtService 7. Leaving here keeps
    // requestLeft false.
    if (op.wrapper.isEmpty() || op.args.size() != values.size()) {
        out.error = failure(kNoOperation, QStringLiteral("서비스 설명(WSDL)에 %1 조작이 %2개의 인자로 없습니다.")
                                              .arg(operation)
                                              .arg(values.size()));
        return out;
    }
    const QByteArray body = envelope(op, values);
    const Fetched answer =
        fetch(client()->endpoint, &body, QByteArray("\"") + op.action.toUtf8() + QByteArray("\""), kMaxSmsWebAnswerBytes);
    // Set before the answer is examined and on the cautious side: the body went out or an HTTP
    // status came back. It stays true when the reply then proves unreadable.
    out.requestLeft = answer.bodyLeft || answer.status != 0;
    if (answer.error) {
        out.error = answer.error;
        return out;
    }
    pugi::xml_document doc;
    const QByteArray bytes = answer.text.toUtf8();
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()))) {
        out.error = failure(kNotReply, QStringLiteral("응답을 읽을 수 없습니다."));
        return out;
    }
    // A root other than Envelope yields no bodies and ends below as kNotReply.
    const pugi::xml_node root = doc.document_element();
    const QList<pugi::xml_node> bodies = localName(root) == QLatin1String("Envelope") ? children(root, "Body")
                                                                                      : QList<pugi::xml_node>();
    pugi::xml_node first;
    if (!bodies.isEmpty()) {
        // Passes over text and comments to the first element of the body, which is the response or
        // a Fault.
        for (first = bodies.first().first_child(); first && first.type() != pugi::node_element;)
            first = first.next_sibling();
    }
    if (!first) {
        out.error = failure(kNotReply, QStringLiteral("응답을 읽을 수 없습니다."));
        return out;
    }
    // The fault's text is joined with that of its detail on a line of its own; when both are blank
    // a general sentence takes their place.
    if (localName(first) == QLatin1String("Fault")) {
        const QList<pugi::xml_node> strings = children(first, "faultstring");
        const QList<pugi::xml_node> details = children(first, "detail");
        QString why = strings.isEmpty() ? QString() : QString::fromUtf8(strings.first().text().get()).trimmed();
        if (!details.isEmpty())
            why += QStringLiteral("\r\n") + QString::fromUtf8(details.first().child_value()).trimmed();
        out.error = failure(kFault, why.trimmed().isEmpty() ? QStringLiteral("서비스가 오류로 응답하였습니다.") : why);
        return out;
    }
    // The reply's text normally sits in the first element inside the response element. When there
    // is none, the response element's own text is taken.
    pugi::xml_node value = first.first_child();
    while (value && value.type() != pugi::node_element)
        value = value.next_sibling();
    out.reply = QString::fromUtf8(value ? value.text().get() : first.text().get());
    return out;
}

// For the log alone: a blank text is stored as Null and others trimmed, while the service gets the
// texts as they were handed over.
QVariant logged(const QString& value) {
    const QString text = value.trimmed();
    return text.isEmpty() ? NullText() : QVariant(text);
}

// The account's three texts, the password revealed for this call only.
std::optional<QStringList> account() {
    // A password that cannot be revealed is reported here, so the callers just end. The list's
    // order is that of the first three arguments of both operations.
    SecretError error = SecretError::None;
    const QString password = RevealSecret(gWebSms.svcPwd, &error);
    if (error != SecretError::None) {
        ReportSecretError(error, {QStringLiteral("SMSPWD")});
        return std::nullopt;
    }
    return QStringList{gWebSms.svcId, password, gWebSms.svcDns};
}

// A call that failed on its way: the client goes and the reporter has the error.
void broken(const DbError& error) {
    // The client goes before the box is shown, so a cancel run finds WebServiceReady() false
    // afterwards and stops. The reporter closes the database connection as well, which is why
    // later steps test gConn again.
    ReleaseWebService();
    ShowDBError(error);
}

} // namespace

std::optional<WebSmsReply> ReadWebSmsReply(const QString& reply) {
    // Fields are found by position and confirmed by their prefix: part 1 the flag, 4 the message
    // number, 8 and 9 the error. Fewer than 9 parts is no reply at all, while a text field without
    // its prefix reads as empty.
    const QStringList parts = reply.split(QLatin1Char(';'));
    if (parts.size() < 9)
        return std::nullopt;
    auto valueOf = [&](int part, const QString& prefix) -> std::optional<QString> {
        const QString text = parts[part - 1].trimmed();
        if (!text.startsWith(prefix, Qt::CaseSensitive))
            return std::nullopt;
        return QString(text).remove(prefix);
    };
    WebSmsReply out;
    // "return_value:TRUE" and "return_value:1" mean accepted, "return_value:0" does not. A word
    // such as "ok" voids the whole reply, which SendWebSMS then treats as unconfirmed. A missing
    // prefix leaves the flag at its default.
    if (const std::optional<QString> flag = valueOf(1, QStringLiteral("return_value:"))) {
        const QString v = flag->trimmed();
        bool number = false;
        const double n = v.toDouble(&number);
        if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            out.accepted = true;
        else if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            out.accepted = false;
        else if (number)
            out.accepted = n != 0;
        else
            return std::nullopt;
    }
    out.messageNo = valueOf(4, QStringLiteral("unique_num:")).value_or(QString());
    out.errorCode = valueOf(8, QStringLiteral("error_code:")).value_or(QString());
    out.errorText = valueOf(9, QStringLiteral("error_msg:")).value_or(QString());
    return out;
}

std::optional<QString> SmsLogTable(const QString& yearText) {
    // A table name cannot be bound as a parameter and is pasted into the SQL, so nothing but four
    // digits may pass. "2025-03-07 14:30" gives smslog_2025; "25-03-07" is cut to "25-0" and
    // refused.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString year = yearText.trimmed().left(4);
    if (!fourDigits.match(year).hasMatch())
        return std::nullopt;
    return QStringLiteral("smslog_") + year;
}

QString SmsLogSendTime(const QString& sendTime) {
    // The service's form 2025:03:07:14:30 becomes 2025-03-07-14-30. A blank time becomes the
    // present one, for example 2025-03-07 14-30. Either way the year comes first, where
    // SmsLogTable looks for it.
    QString time = sendTime.trimmed();
    if (time.isEmpty())
        time = OfficeNow().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return time.replace(QLatin1Char(':'), QLatin1Char('-'));
}

bool InitWebService() {
    // Dropped first, so that a failed attempt leaves no client from an earlier one.
    client().reset();
    const QUrl base(gInstall.smsWebHost, QUrl::StrictMode);
    QString why;
    if (gInstall.smsWebHost.isEmpty() || !SecureWebAddress(base)) {
        why = QStringLiteral("서비스 주소(SMSWEBHOST)가 설정되지 않았거나 https 주소가 아닙니다.");
    } else {
        QUrl url = base;
        // Slashes at the end are taken off before the description's path is joined on: a host path
        // of /sms// counts as /sms.
        QString path = url.path();
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        url.setPath(path + kSmsWebDescriptionPath);
        url.setQuery(QString());
        const Fetched description = fetch(url, nullptr, QByteArray(), kMaxSmsWebDescriptionBytes);
        if (description.error) {
            why = description.error->description;
        } else if (std::optional<Client> c = readDescription(description.text, &why)) {
            client() = std::move(c);
            return true;
        }
    }
    // Each failed attempt shows its box, so a bulk run whose two tries both fail shows two.
    MsgBox(QStringLiteral("문자메시지 서비스에 연결할 수 없습니다.") + QStringLiteral("\r\n") + why, MsgIcon::None,
           MsgButtons::Ok, QStringLiteral("문자메시지 통신환경 연결실패!!!"));
    return false;
}

void ReleaseWebService() {
    client().reset();
}

bool WebServiceReady() {
    return client().has_value();
}

QString WebSmsReserveSql(const QString& table) {
    // PostgreSQL runs the whole WITH statement as one unit, so a failed insert also undoes the
    // count. At counter 0 the update returns nothing, hence no row is inserted and no key comes
    // back. The nine places are bound by position, and status '3' stands until the reply settles
    // the row.
    return QStringLiteral("WITH taken AS (UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt - 1 "
                          "WHERE SMSRemainCnt > 0 RETURNING 1) "
                          "INSERT INTO %1 (SMSStatus, SMSID, SendNm, SendTelNo, ReceiveTelNo, SMSContent, SendTime, "
                          "UserData1, UserData2, UserData3, ErrMsg, RegDt) "
                          "SELECT '3', ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, getdate() FROM taken RETURNING SMSKey")
        .arg(table);
}

WebSendResult SendWebSMS(const QString& recipientName, const QString& recipientNo, const QString& callBackNo,
                         const QString& messageText, const QString& sendTime, const QString& userText1,
                         const QString& userText2, const QString& userText3) {
    WebSendResult out;
    // logTime serves the log and, by its year, the choice of table; the service gets sendTime as
    // it was passed in.
    const QString logTime = SmsLogSendTime(sendTime);
    const std::optional<QString> table = SmsLogTable(logTime);
    if (!table) {
        broken(failure(kBadYear, QStringLiteral("발송시간이 올바르지 않습니다 (") + sendTime + QLatin1Char(')')));
        return out;
    }
    const std::optional<QStringList> login = account();
    if (!login) {
        ReleaseWebService();
        return out;
    }
    // Eleven texts in the order of the operation's arguments, the account's three first. They are
    // checked before the database is touched, so a refusal here costs nothing.
    const QStringList values = *login + QStringList{callBackNo, recipientNo, messageText, QString(), sendTime,
                                                    userText1, userText2, userText3};
    for (const QString& v : values) {
        if (!carriable(v)) {
            // Nothing went out and nothing was taken off: the message is refused here.
            out.end = WebSendEnd::Refused;
            out.errorText = QStringLiteral("보낼 수 없는 제어문자가 들어 있습니다.");
            return out;
        }
    }

    // The message is logged as handed over, and taken off the counter, in one statement before the
    // call: a run killed during the call leaves it counted and logged, never sent twice. Desks
    // sending at once take turns on the counter's row; none takes it below 0.
    if (!gConn.isOpen() && !SmsOpenDBTwice())
        return out;
    // mid(7) drops "smslog_", so smslog_2025 hands over 2025. This comes before the insert into
    // that table, and a failure here leaves the counter untouched.
    if (!ExecSQL(QStringLiteral("SELECT dbo.orv_sms_log_table(?)"), {table->mid(7)}))
        return out;
    DbRecordset reserved;
    if (!ExecSQL(WebSmsReserveSql(*table),
                 {logged(gWebSms.svcId), logged(recipientName), logged(recipientNo), logged(callBackNo),
                  logged(messageText), logTime, logged(QString::number(gAdminCd)), logged(gAdminNm), kUnconfirmedText},
                 &reserved))
        return out;
    // No key came back, so the counter had nothing left to take.
    if (reserved.recordCount() == 0) {
        out.end = WebSendEnd::Exhausted;
        return out;
    }
    reserved.moveFirst();
    out.logKey = reserved.value(u"SMSKey").toInt();

    const CallResult result = call(QStringLiteral("SendSMS"), values);
    std::optional<WebSmsReply> reply;
    if (!result.error)
        reply = ReadWebSmsReply(result.reply);
    // Covers a failed call and an answer that ReadWebSmsReply could not read; in the second case
    // there is no error yet and value_or() supplies one. No box is shown here: the text travels
    // back in errorText for the run's result.
    if (!reply) {
        const DbError why = result.error.value_or(failure(kNotReply, QStringLiteral("응답의 형식이 올바르지 않습니다.")));
        ReleaseWebService();
        if (!gConn.isOpen())
            SmsOpenDBTwice();
        // Status '3' in the statement limits this to a row that is still unsettled, and the
        // counter rises just when that row was really deleted.
        if (!result.requestLeft) {
            // The request never left: the message and its count are taken back.
            ExecSQL(QStringLiteral("WITH gone AS (DELETE FROM %1 WHERE SMSKey = ? AND SMSStatus = '3' RETURNING 1) "
                                   "UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt + 1 WHERE EXISTS (SELECT FROM gone)")
                        .arg(*table),
                    {out.logKey});
            out.end = WebSendEnd::Unreachable;
            out.logKey = 0;
        } else {
            // The service may have sent it: it stays logged as unconfirmed, and counted.
            out.end = WebSendEnd::Unconfirmed;
        }
        out.errorText = why.description;
        return out;
    }
    out.messageNo = reply->messageNo;
    out.errorCode = reply->errorCode;
    out.errorText = reply->errorText;
    // The error fields decide on a refusal; accepted just picks the status written, '1' or '2'.
    const bool refused = !reply->errorCode.trimmed().isEmpty() || !reply->errorText.trimmed().isEmpty();
    // A report earlier in the run closed the connection: the answer is logged all the same.
    if (!gConn.isOpen())
        SmsOpenDBTwice();
    // Both statements below take these five values by position, the row's key last.
    const QVariantList answer = {reply->accepted ? QStringLiteral("1") : QStringLiteral("2"), logged(reply->messageNo),
                                 logged(reply->errorCode), logged(reply->errorText), out.logKey};
    // The test for status '3' lets the message be given back once at most: the first update sets
    // '1' or '2', so a repeat would match no row and leave the counter alone.
    if (refused) {
        // Refused: the row says why and its message goes back to the counter, both or neither.
        ExecSQL(QStringLiteral("WITH told AS (UPDATE %1 SET SMSStatus = ?, SMSNo = ?, ErrCd = ?, ErrMsg = ? "
                               "WHERE SMSKey = ? AND SMSStatus = '3' RETURNING 1) "
                               "UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt + 1 WHERE EXISTS (SELECT FROM told)")
                    .arg(*table),
                answer);
        out.end = WebSendEnd::Refused;
    } else {
        ExecSQL(QStringLiteral("UPDATE %1 SET SMSStatus = ?, SMSNo = ?, ErrCd = ?, ErrMsg = ? WHERE SMSKey = ?").arg(*table),
                answer);
        out.end = WebSendEnd::Sent;
    }
    return out;
}

// Deals with the service alone and leaves the log row and the counter to the caller. A text that
// cannot be carried returns Broken but keeps the client, while an unreadable password or a failed
// call drops it.
ServiceCancel DeleteAtService(const QString& messageNo, const QString& text1, const QString& text2,
                              const QString& text3) {
    const std::optional<QStringList> login = account();
    if (!login) {
        ReleaseWebService();
        return ServiceCancel::Broken;
    }
    const QStringList values = *login + QStringList{messageNo, text1, text2, text3};
    for (const QString& v : values) {
        if (!carriable(v))
            return ServiceCancel::Broken;
    }
    const CallResult result = call(QStringLiteral("DeleteSMS"), values);
    std::optional<WebSmsReply> reply;
    if (!result.error)
        reply = ReadWebSmsReply(result.reply);
    if (!reply) {
        // Unlike the send, a failed cancel goes to the reporter at once, since this result has no
        // room for a text.
        broken(result.error.value_or(failure(kNotReply, QStringLiteral("응답의 형식이 올바르지 않습니다."))));
        return ServiceCancel::Broken;
    }
    // As in the send, an error code or text means refusal; the accepted flag is not consulted.
    if (!reply->errorCode.trimmed().isEmpty() || !reply->errorText.trimmed().isEmpty())
        return ServiceCancel::Refused;
    return ServiceCancel::Confirmed;
}

DbError BadLogYear(const QString& yearText) {
    return failure(kBadYear, QStringLiteral("발송내역의 연도가 올바르지 않습니다 (") + yearText.trimmed() + QLatin1Char(')'));
}

bool CancelWebSMS(const QString& logKey, const QString& messageNo, const QString& yearText, const QString& text1,
                  const QString& text2, const QString& text3) {
    const std::optional<QString> table = SmsLogTable(yearText);
    if (!table) {
        // Not cancelled at all: a cancel whose log row could not be found again would leave it standing.
        ShowDBError(BadLogYear(yearText));
        return false;
    }
    // The service has to confirm first: deleting the row before that would give back a message
    // that may still go out.
    if (DeleteAtService(messageNo, text1, text2, text3) != ServiceCancel::Confirmed)
        return false;
    // A report closes the connection, and one made for an earlier row of the same run may have
    // done so.
    if (!gConn.isOpen())
        SmsOpenDBTwice();
    bool whole = false;
    // A key that is a whole number is bound as a number, anything else as its trimmed text.
    const int key = logKey.trimmed().toInt(&whole);
    // Only a row this desk deleted counts as cancelled here: one another desk cancelled meanwhile
    // was given back there, and giving it back twice would credit a message never bought.
    // The row and its message given back in one statement: a run stopped or killed midway has
    // given back exactly what it deleted.
    DbRecordset deleted;
    // EXISTS ties the counter to the deletion: a deleted row gives one message back, and a key
    // that matches nothing changes nothing and returns no row.
    if (!ExecSQL(QStringLiteral("WITH gone AS (DELETE FROM %1 WHERE SMSKey = ? RETURNING SMSKey), "
                                "back AS (UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt + 1 "
                                "WHERE EXISTS (SELECT FROM gone)) SELECT SMSKey FROM gone")
                     .arg(*table),
                 {whole ? QVariant(key) : QVariant(logKey.trimmed())}, &deleted))
        return false;
    return deleted.recordCount() > 0;
}
