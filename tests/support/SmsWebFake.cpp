/*
 * Plays an SMS web service by putting two routes on the loopback server: a WSDL description and
 * the endpoint it names. Calls to the endpoint get a standing acceptance unless a test queues
 * answers or refuses numbers. What the client sent is not parsed on arrival but read back from the
 * server's recorded requests when a test asks. The order of the argument names in the description
 * and the positions read from an envelope belong together, so they must change together.
 */
#include "SmsWebFake.h"

#include <QXmlStreamReader>

namespace {

// The order counts: refuseNumbers() takes the receiver from index 4 and knows a send by its eleven
// texts.
const QStringList kSendArgs = {QStringLiteral("SMSID"),    QStringLiteral("SMSPWD"),    QStringLiteral("SMSDNS"),
                               QStringLiteral("CallBack"), QStringLiteral("Receiver"), QStringLiteral("Message"),
                               QStringLiteral("Subject"),  QStringLiteral("SendTime"), QStringLiteral("UserData1"),
                               QStringLiteral("UserData2"), QStringLiteral("UserData3")};
// Seven names, so a delete is never taken for a send by its number of texts.
const QStringList kDeleteArgs = {QStringLiteral("SMSID"),     QStringLiteral("SMSPWD"),    QStringLiteral("SMSDNS"),
                                 QStringLiteral("UniqueNum"), QStringLiteral("UserData1"), QStringLiteral("UserData2"),
                                 QStringLiteral("UserData3")};

// Describes the request with one string part per name, in the given order, and the response with a
// single part named "return", the element that answer() fills.
QString messageOf(const QString& name, const QStringList& args) {
    QString xml = QStringLiteral("<wsdl:message name=\"%1Request\">").arg(name);
    for (const QString& a : args)
        xml += QStringLiteral("<wsdl:part name=\"%1\" type=\"xsd:string\"/>").arg(a);
    xml += QStringLiteral("</wsdl:message><wsdl:message name=\"%1Response\">"
                          "<wsdl:part name=\"return\" type=\"xsd:string\"/></wsdl:message>")
               .arg(name);
    return xml;
}

} // namespace

SmsWebFake::SmsWebFake() {
    // The endpoint's address holds the port, known only once the server member exists, so the
    // description is built here and not as a constant.
    m_http.setRoute(descriptionPath(), {description(m_http.url(endpointPath())), "text/xml; charset=utf-8"});
    // This route stays in place, so calls without a queued or responder's answer all get the
    // number 1000.
    m_http.setRoute(endpointPath(), answer(accepted(QStringLiteral("1000"))));
}

QString SmsWebFake::host() const {
    return m_http.url(QString());
}

QString SmsWebFake::descriptionPath() {
    return QStringLiteral("/SMSWS/webservice/xSMSWebService.wsdl");
}

QByteArray SmsWebFake::description(const QString& endpoint) {
    // answer() writes the same namespace into its envelopes; change both together.
    const QString ns = QStringLiteral("http://sms.example.kr/xSMSWebService");
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<wsdl:definitions name=\"xSMSWebService\" targetNamespace=\"%1\" xmlns:tns=\"%1\" "
                                 "xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
                                 "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
                                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">")
                      .arg(ns);
    xml += messageOf(QStringLiteral("SendSMS"), kSendArgs) + messageOf(QStringLiteral("DeleteSMS"), kDeleteArgs);
    xml += QStringLiteral("<wsdl:portType name=\"xSMSWebServicePort\">");
    // The message names here must match those messageOf() makes, such as SendSMSRequest and
    // SendSMSResponse.
    for (const QString& op : {QStringLiteral("SendSMS"), QStringLiteral("DeleteSMS")})
        xml += QStringLiteral("<wsdl:operation name=\"%1\"><wsdl:input message=\"tns:%1Request\"/>"
                              "<wsdl:output message=\"tns:%1Response\"/></wsdl:operation>")
                   .arg(op);
    xml += QStringLiteral("</wsdl:portType><wsdl:binding name=\"xSMSWebServiceBinding\" type=\"tns:xSMSWebServicePort\">"
                          "<soap:binding style=\"rpc\" transport=\"http://schemas.xmlsoap.org/soap/http\"/>");
    // Both values go in with one arg() call, the operation as %1 and the namespace as %2, so the
    // action is the namespace followed by "/SendSMS" or "/DeleteSMS".
    for (const QString& op : {QStringLiteral("SendSMS"), QStringLiteral("DeleteSMS")})
        xml += QStringLiteral("<wsdl:operation name=\"%1\"><soap:operation soapAction=\"%2/%1\"/></wsdl:operation>")
                   .arg(op, ns);
    xml += QStringLiteral("</wsdl:binding><wsdl:service name=\"xSMSWebService\">"
                          "<wsdl:port name=\"xSMSWebServicePort\" binding=\"tns:xSMSWebServiceBinding\">");
    // Without an endpoint the port element stays but is empty, which lets a test describe a
    // service that has no address.
    if (!endpoint.isEmpty())
        xml += QStringLiteral("<soap:address location=\"%1\"/>").arg(endpoint.toHtmlEscaped());
    xml += QStringLiteral("</wsdl:port></wsdl:service></wsdl:definitions>");
    return xml.toUtf8();
}

// Parts are split by semicolons, so one inside `text` would add a tenth. For accepted("1000") the
// reply is "return_value:true;result:ok;count:1;unique_num:1000;a;b;c;error_code:;error_msg:".
QString SmsWebFake::reply(const QString& flag, const QString& number, const QString& code, const QString& text) {
    return QStringLiteral("return_value:%1;result:ok;count:1;unique_num:%2;a;b;c;error_code:%3;error_msg:%4")
        .arg(flag, number, code, text);
}

// The reply is escaped so that an ampersand or angle bracket in it leaves the envelope well
// formed. The same response element serves sends and deletes.
LoopbackHttp::Route SmsWebFake::answer(const QString& replyText) {
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                       "<soap:Body><m:Response xmlns:m=\"http://sms.example.kr/xSMSWebService\">"
                                       "<return>%1</return></m:Response></soap:Body></soap:Envelope>")
                            .arg(replyText.toHtmlEscaped());
    return {xml.toUtf8(), "text/xml; charset=utf-8"};
}

// The answers belong to the endpoint's path, so reading the description does not use one up.
void SmsWebFake::queue(const QList<LoopbackHttp::Route>& answers) {
    m_http.queueAnswers(endpointPath(), answers);
}

// Each call replaces the numbers given before; an empty list takes the responder away again.
void SmsWebFake::refuseNumbers(const QStringList& numbers) {
    if (numbers.isEmpty()) {
        m_http.setResponder(endpointPath(), {});
        return;
    }
    // The list is captured by copy because the responder runs later, on the server's thread, when
    // the caller's list may be gone.
    m_http.setResponder(endpointPath(), [numbers](const LoopbackHttp::Request& r) -> std::optional<LoopbackHttp::Route> {
        const QStringList args = argsOf(r.body);
        // Numbers are compared as text, so "010-2222-3333" does not match "01022223333".
        if (args.size() == 11 && numbers.contains(args[4]))
            return answer(reply(QStringLiteral("false"), {}, QStringLiteral("E31"), QStringLiteral("수신거부 번호")));
        return std::nullopt;
    });
}

// Collects the texts of the elements at depth four: envelope 1, body 2, operation 3, argument 4.
// Malformed XML ends the loop, leaving what was read up to there.
QStringList SmsWebFake::argsOf(const QByteArray& body) {
    QStringList args;
    QXmlStreamReader xml(body);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 4) {
                // readElementText() also consumes the end tag, so the loop never sees it and the
                // depth is taken back by hand.
                args << xml.readElementText();
                --depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return args;
}

// Walks each envelope as argsOf() does, and also takes the operation's name at depth three,
// without its prefix. A POST whose body cannot be read still gives a call, so the count of calls
// stays that of the POST requests.
QList<SmsWebFake::Call> SmsWebFake::calls() const {
    QList<Call> out;
    for (const LoopbackHttp::Request& r : m_http.received()) {
        if (r.method != "POST")
            continue;
        Call c;
        c.head = r.head;
        c.path = r.path;
        QXmlStreamReader xml(r.body);
        int depth = 0;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::StartElement) {
                ++depth;
                // Envelope, Body, the operation, then its texts.
                if (depth == 3) {
                    c.operation = xml.name().toString();
                } else if (depth == 4) {
                    c.args << xml.readElementText(); // reads through its end
                    --depth;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        out << c;
    }
    return out;
}
