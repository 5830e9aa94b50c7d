// The e-invoice service's result messages and our client of the service, against a fake service on
// loopback: what is sent, bad answers, a service that never answers, and the secrets.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "tests/money/TaxTestHelpers.h"

#include "core/files/Desktop.h"
#include "money/tax/ETaxClient.h"
#include "money/tax/ETaxSync.h"
#include "money/tax/TaxResultMsg.h"

#include <QElapsedTimer>

namespace {

// Checks the box shown for each result code. The function returns an empty string for all of them,
// so the box is the only thing that tells them apart.
TEST(TaxResultMsg, CodesAndTheirBoxes) {
    MessageCapture msgs;
    const QString frame = QStringLiteral("전송실패 : 오류번호(%1),  오류메시지 : %2");
    const QString other = QStringLiteral("규정이외 오류가 발생 하였습니다.");
    // The text for 1053 quotes this setting as its example, so it has to be set before the cases
    // run.
    gInstall.etaxEmailExample = QStringLiteral("bill@orvessa.co.kr");
    // 4000 and 4002 share one text. "1000 " with its trailing blank counts as unknown, so the code
    // is compared as it comes, without trimming; the missing code and "zz" get the same general
    // text.
    const struct {
        QString code;
        QString text; // empty: no box
    } cases[] = {
        {QStringLiteral("0000"), {}},
        {QStringLiteral("4007"), QStringLiteral("인증이 실패하였습니다.")},
        {QStringLiteral("4002"), QStringLiteral("존재하지 않는 Domain입니다.")},
        {QStringLiteral("4000"), QStringLiteral("존재하지 않는 Domain입니다.")},
        {QStringLiteral("1012"), QStringLiteral("Document_id 배열 항목이 없습니다")},
        {QStringLiteral("1052"),
         QStringLiteral("일련번호 항목의 형식이 잘못되었습니다.(xxx-xxx 형식입니다)")},
        {QStringLiteral("1053"), QStringLiteral("이메일 형식이 잘못되었습니다.(예:bill@orvessa.co.kr)")},
        {QStringLiteral("1000 "), other},
        {QString(), other},
        {QStringLiteral("zz"), other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        msgs.clear();
        EXPECT_EQ(GetTaxResultMsg(c.code), QString());
        if (c.text.isEmpty()) {
            EXPECT_EQ(msgs.count(), 0);
            continue;
        }
        ASSERT_EQ(msgs.count(), 1);
        // The box shows the code exactly as received. Both values go into one arg call, which
        // fills the two places in a single pass.
        EXPECT_EQ(msgs.last().text, frame.arg(c.code, c.text));
        EXPECT_EQ(msgs.last().title, QStringLiteral("전자세금계산서 - 오류!!!"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    }
}

// The answer is split at the double bar: the first part is the document number, the second the
// state, and a further part is ignored. A single bar does not separate, so "D1|S" is refused.
// StateCode trims and keeps the first character, which turns "  S1 " into "S" and blanks into an
// empty string.
TEST(TaxResultMsg, ParsingTheStatusAnswer) {
    ETaxState s;
    EXPECT_TRUE(ParseBillStatus(QStringLiteral("D1||S완료||x"), &s));
    EXPECT_EQ(s.docNo, QStringLiteral("D1"));
    EXPECT_EQ(s.state, QStringLiteral("S완료"));
    EXPECT_FALSE(ParseBillStatus(QStringLiteral("D1|S"), &s));
    EXPECT_EQ(StateCode(QStringLiteral("  S1 ")), QStringLiteral("S"));
    EXPECT_EQ(StateCode(QStringLiteral("   ")), QString());
}

// Points the client at a fake service on loopback, so the tests decide each answer and can look at
// every request that reached it. Message boxes are captured for the whole test.
class ETaxClientTest : public TaxDbTest {
protected:
    LoopbackHttp fake;
    MessageCapture msgs;

    void SetUp() override {
        TaxDbTest::SetUp();
        SetUpETax(fake.url(QStringLiteral("/svc")));
        // Keeps the case that never answers short. The time limit checked in that test is built on
        // these two seconds.
        gInstall.etaxTimeoutSec = 2;
    }
};

TEST_F(ETaxClientTest, BadAnswersAndAServiceThatNeverAnswersFailClearly) {
    ETaxClient client;
    const QString op = QStringLiteral("/svc/QueryBillStatus");
    QByteArray huge(10 * 1024 * 1024, 'S');
    // Starts the body like a proper answer, so that its length is the only reason to refuse it.
    huge.prepend("D1||");
    // Each case pairs an answer with a piece of the error text that must name the cause.
    const struct {
        const char* name;
        LoopbackHttp::Route route;
        QString why;
    } cases[] = {
        {"10 MB", {huge, "text/plain"}, QStringLiteral("응답이 너무 깁니다")},
        {"not UTF-8", {QByteArray("D1||\xff\xfe S"), "text/plain"}, QStringLiteral("UTF-8")},
        {"never answers", {"D1||S", "text/plain", true}, QStringLiteral("응답이 없습니다")},
        {"error status", {"D1||S", "text/plain", false, -1, 0, false, 500}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.setRoute(op, c.route);
        QElapsedTimer t;
        t.start();
        const ETaxAnswer a = client.QueryBillStatus(QStringLiteral("Q1234"), kUserId, kLinkKey,
                                                    QStringLiteral("orvessa.co.kr"), QStringLiteral("D1"), 1);
        EXPECT_FALSE(a.ok);
        // A failed call hands over no part of the answer, so a caller cannot take a cut or broken
        // text for a state.
        EXPECT_TRUE(a.text.isEmpty());
        EXPECT_TRUE(a.error.isSet());
        EXPECT_TRUE(a.error.description.contains(c.why)) << a.error.description.toStdString();
        // The timeout of two seconds plus 1.5 seconds of slack for a slow machine. It holds for
        // each case, not just the silent one.
        EXPECT_LT(t.elapsed(), 2000 + 1500);
        // Lets go of the answer the fake is holding back before the next case sets its route.
        fake.releaseHeld();
    }
    // A plain http address that is not loopback is refused before anything is sent.
    const int before = fake.received().size();
    gInstall.etaxServiceUrl = QStringLiteral("http://bill.example.kr/svc");
    EXPECT_FALSE(client.RequestBillDelete({}, {}, {}, {}, QStringLiteral("D1")).ok);
    EXPECT_EQ(fake.received().size(), before);
}

// A service that answers with a redirect would get the body, link key included, sent on to the
// address it names: the call fails at the first answer and nothing goes anywhere else.
TEST_F(ETaxClientTest, ARedirectIsAFailureAndIsNeverFollowed) {
    ETaxClient client;
    LoopbackHttp other;
    const QString op = QStringLiteral("/svc/SubmitBill");
    // Both targets would answer like a success. A client that followed the redirect would
    // therefore return ok and also show up in the request counts.
    other.setRoute(op, {"0000-D9", "text/plain"});
    fake.setRoute(QStringLiteral("/moved/SubmitBill"), {"0000-D8", "text/plain"});
    // Covers another server and the same one, full and relative addresses. 307 and 308 matter
    // most, since they ask the client to repeat the POST with its body.
    const struct {
        int status;
        QString target;
    } cases[] = {
        {302, other.url(op)},
        {307, other.url(op)},
        {308, other.url(op)},
        {307, fake.url(QStringLiteral("/moved/SubmitBill"))},
        {301, QStringLiteral("/moved/SubmitBill")},
    };
    // Expected number of requests so far; it grows by one with each case, so a repeated send shows
    // up in the case that caused it.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.target.toStdString());
        LoopbackHttp::Route moved{"", "text/plain"};
        moved.status = c.status;
        moved.location = c.target.toUtf8();
        fake.queueAnswers(op, {moved});
        const ETaxAnswer a = client.SubmitBill(QStringLiteral("orvessa.co.kr"), kLinkKey, kUserId,
                                               QStringLiteral("Q1234"), QStringLiteral("<bill/>"));
        EXPECT_FALSE(a.ok);
        EXPECT_TRUE(a.text.isEmpty());
        EXPECT_TRUE(a.error.description.contains(QStringLiteral("(HTTP %1)").arg(c.status)))
            << a.error.description.toStdString();
        EXPECT_TRUE(a.error.description.contains(QStringLiteral("다른 주소로는 보내지 않았습니다")));
        // The description may end up in front of the user, so it must not carry the key.
        EXPECT_FALSE(a.error.description.contains(kLinkKey));
        EXPECT_EQ(fake.requests(op), ++sent);
    }
    EXPECT_TRUE(other.received().isEmpty());
    EXPECT_EQ(fake.requests(QStringLiteral("/moved/SubmitBill")), 0);
}

// The document number holds quotes and an SQL statement, and the state holds quotes too. Both must
// pass through the lookup and the update as plain values.
TEST_F(ETaxClientTest, AMalformedAnswerWritesOnlyTheFirstCharacterThroughBoundValues) {
    const QString quoted = QStringLiteral("D'1\"; DROP TABLE TaxMst; --");
    TaxRow r;
    r.eTaxNo = quoted;
    const int key = InsertTax(r);
    // The state part is R followed by a quote and more text. Only the R may reach E_Tax_Status.
    fake.setRoute(QStringLiteral("/svc/QueryBillStatus"),
                  {(quoted + QStringLiteral("||R'반려\"||more")).toUtf8(), "text/plain; charset=utf-8"});
    // Two entries go in and one call goes out: the blank number is passed over without asking the
    // service.
    const ETaxSyncOutcome out = SyncETaxStates({quoted, QString()}, [](const QString&) {});
    EXPECT_EQ(out.kind, ETaxSyncOutcome::Written);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.updateFailures, 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT E_Tax_Status FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("R"));
    // The number is sent as it is listed, apart from the blanks around it.
    const auto fields = FormFields(fake.received().last().body);
    ASSERT_EQ(fields.size(), 6);
    // The fifth form field is the document number. After decoding it must equal the original
    // character for character.
    EXPECT_EQ(fields[4].second, quoted);
    EXPECT_EQ(fields[5].second, QStringLiteral("1"));
}

// Everything goes through the fake and the log is captured: the link key is in no address, no log
// line and no message, whatever the service answers.
class LogCapture {
public:
    // The lines are static and outlive an object, so those of an earlier capture are dropped
    // before the handler goes in.
    LogCapture() { s_lines.clear(), m_previous = qInstallMessageHandler(&LogCapture::record); }
    // Puts the former handler back even when a failed ASSERT leaves the test early.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static const QStringList& lines() { return s_lines; }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; }
    // Static because Qt takes a plain function as handler, which knows no object. Two captures at
    // the same time would share this list.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

TEST_F(ETaxClientTest, TheLinkKeyStaysInTheBody) {
    LogCapture log;
    QList<QUrl> opened;
    // Records the address instead of opening a browser, and reports success so that the caller
    // carries on as usual.
    const UrlOpener old = SetUrlOpener([&opened](const QUrl& u) {
        opened << u;
        return true;
    });
    // Three different ends for the three calls: an address to open, a refusal code, and a call
    // that fails. The key must stay hidden in each.
    fake.setRoute(QStringLiteral("/svc/OpenBillSite"), {"https://bill.example.kr/site", "text/plain"});
    fake.setRoute(QStringLiteral("/svc/RequestBillDelete"), {"4007", "text/plain"});
    fake.setRoute(QStringLiteral("/svc/QueryBillStatus"), {"D1||S", "text/plain", false, -1, 0, true});
    OpenETaxSite();
    EXPECT_FALSE(ChkETaxDelete(QStringLiteral("D1")));
    const ETaxSyncOutcome out = SyncETaxStates({QStringLiteral("D1")}, [](const QString&) {});
    EXPECT_EQ(out.kind, ETaxSyncOutcome::CallFailed);
    // Shows the failed call's error as a box, which brings its text under the check of the
    // messages below.
    ShowDBError(out.error);
    // Restored ahead of the assertions, because the opener refers to the local list and a failing
    // ASSERT would return here.
    SetUrlOpener(old);

    const QList<LoopbackHttp::Request> got = fake.received();
    ASSERT_GE(got.size(), 3);
    // Form bodies carry the key percent-encoded, so the plain form alone could miss a leak. Path
    // and log are searched for both.
    const QByteArray encoded = kLinkKey.toUtf8().toPercentEncoding();
    bool inBodies = false;
    for (const LoopbackHttp::Request& r : got) {
        EXPECT_EQ(r.method, QByteArray("POST"));
        EXPECT_FALSE(r.path.contains(kLinkKey) || r.path.toUtf8().contains(encoded)) << r.path.toStdString();
        EXPECT_FALSE(r.path.contains(QLatin1Char('?')));
        inBodies = inBodies || r.body.contains(encoded);
    }
    // Proves that the key was really sent. Without it, finding the key nowhere else would say
    // nothing.
    EXPECT_TRUE(inBodies);
    ASSERT_EQ(msgs.count(), 2); // the refusal of 4007 and the failed call
    for (const MsgRequest& m : msgs.shown())
        EXPECT_FALSE(m.text.contains(kLinkKey) || m.text.contains(kUserId)) << m.text.toStdString();
    for (const QString& line : LogCapture::lines())
        EXPECT_FALSE(line.contains(kLinkKey) || line.toUtf8().contains(encoded)) << line.toStdString();
    for (const QUrl& u : opened)
        EXPECT_FALSE(u.toString().contains(kLinkKey));
}

} // namespace

// A link that closes before any answer would have the network layer send the invoice again, and the
// service issue it twice: the call fails after the one send instead.
TEST_F(ETaxClientTest, ALinkLostBeforeTheAnswerSendsTheInvoiceOnceAndFails) {
    ETaxClient client;
    const QString op = QStringLiteral("/svc/SubmitBill");
    LoopbackHttp::Route hangUp{"", "text/plain"};
    hangUp.drop = true;
    // A standing route, not a single queued answer: a second attempt would meet the same hang-up
    // and be counted as well.
    fake.setRoute(op, hangUp);
    const ETaxAnswer a = client.SubmitBill(QStringLiteral("orvessa.co.kr"), kLinkKey, kUserId,
                                           QStringLiteral("Q1234"), QStringLiteral("<doc/>"));
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.error.isSet());
    // Exactly one request, even though the client cannot know whether the service took the
    // invoice.
    EXPECT_EQ(fake.requests(op), 1);
}
