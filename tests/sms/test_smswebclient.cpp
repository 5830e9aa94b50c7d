// The SMS web-service client against the service faked on loopback: the envelopes it posts, the
// reply's four parts, the send log of each year (made by the server when its first message is
// logged), the cancel, and replies that are no reply at all.
#include "NerrowTestEnv.h"
#include "Stations.h"
#include "TestClock.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QTimeZone>

namespace {

// The zone is named, so the expected years and times do not depend on the machine the test runs
// on. The last minute of 31 December in Seoul is 14:59 UTC, still the old year in both, but nine
// hours earlier the two would differ.
QDateTime seoul(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Asia/Seoul"));
}

// Adds two things to the base fixture: a look at the newest log row and a send with fixed
// telephone numbers, where a test names only what it is about.
class SmsWebClientTest : public NerrowTest {
protected:
    // Reads the row with the highest key, so it must be called before another message is logged in
    // that year. Table and column names cannot be bound as values, hence the arg calls; they come
    // from the tests alone.
    QVariant logged(int year, const QString& column) {
        return shopScalar(QStringLiteral("SELECT %1 FROM smslog_%2 ORDER BY SMSKey DESC LIMIT 1").arg(column).arg(year));
    }
    // Keeps only how the send ended and drops the error text. An empty time means sending at once,
    // and the log then takes its time from the clock.
    WebSendEnd sendEnd(const QString& name = QStringLiteral("홍길동"), const QString& text = QStringLiteral("안녕하세요"),
                       const QString& time = QString()) {
        return SendWebSMS(name, QStringLiteral("010-1234-5678"), QStringLiteral("02-555-1234"), text, time, QString(),
                          QString(), QString())
            .end;
    }
    bool send(const QString& name = QStringLiteral("홍길동"), const QString& text = QStringLiteral("안녕하세요"),
              const QString& time = QString()) {
        return sendEnd(name, text, time) == WebSendEnd::Sent;
    }
};

TEST_F(SmsWebClientTest, TheSendGoesAsSoapWithItsElevenTextsInOrderAndThePasswordOnlyInTheBody) {
    // The clock decides both the log table, smslog_2031, and the send time checked below.
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    ASSERT_TRUE(InitWebService());
    ASSERT_TRUE(send());
    const QList<SmsWebFake::Call> calls = fake.calls();
    // InitWebService has fetched the service description by now, but that does not count as a
    // call; only the posted operation does.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].operation, QStringLiteral("SendSMS"));
    // The order differs from the parameters of SendWebSMS: the call gives the 010 number first,
    // the envelope carries the 02 number before it. The five unused values go out as empty texts
    // instead of being left out, which keeps the count at eleven.
    EXPECT_EQ(calls[0].args, (QStringList{QStringLiteral("orvshop"), QString::fromLatin1(kPassword),
                                          QStringLiteral("orvessa.co.kr"), QStringLiteral("02-555-1234"),
                                          QStringLiteral("010-1234-5678"), QStringLiteral("안녕하세요"), QString(),
                                          QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(calls[0].head.contains("SOAPAction: \"http://sms.example.kr/xSMSWebService/SendSMS\""));
    // Header names have no fixed case in HTTP, so the head is lowered before the search.
    EXPECT_TRUE(calls[0].head.toLower().contains("content-type: text/xml"));
    expectPasswordNowhereButTheBody();
    EXPECT_EQ(logged(2031, QStringLiteral("SendTime")).toString(), QStringLiteral("2031-05-10 10-00"));
    EXPECT_EQ(logged(2031, QStringLiteral("UserData1")).toString(), QStringLiteral("7"));
    EXPECT_EQ(logged(2031, QStringLiteral("UserData2")).toString(), QStringLiteral("김직원"));
    // The session's third value is not set up here, and an absent value has to arrive as NULL and
    // not as an empty text.
    EXPECT_TRUE(logged(2031, QStringLiteral("UserData3")).isNull());
    // Reading a year without a log stays the database's error.
    EXPECT_EQ(logRows(2029), -1);
}

TEST_F(SmsWebClientTest, EachReplyIsLoggedAndDecidedByItsFourPartsAndTheCounterKeepsWhatWentOut) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    // The reason written to the log when the reply cannot be read, since the service gave none of
    // its own.
    const QString unconfirmed = QStringLiteral("결과 미확인");
    // The logged status and the end are expected separately because they can differ: a true flag
    // with error code W9 is logged as 1, yet the send ends as refused and costs nothing. A reply
    // also needs its full length: the nine-part one is read although some parts are mere letters,
    // the four-part one is not.
    const struct {
        const char* name;
        QString reply;
        QString recipient;
        QString text;
        WebSendEnd end;
        QString status;
        // An invalid QVariant here means that the column must be NULL.
        QVariant number, code, reason;
        int paid; // taken off the counter
    } cases[] = {
        {"accepted", SmsWebFake::reply(QStringLiteral("true"), QStringLiteral("55501"), {}, {}),
         QStringLiteral("홍길동"), QStringLiteral("안녕"), WebSendEnd::Sent, QStringLiteral("1"), QStringLiteral("55501"),
         QVariant(), QVariant(), 1},
        {"refused", SmsWebFake::reply(QStringLiteral("false"), {}, QStringLiteral("E01"), QStringLiteral("잔액부족")),
         QStringLiteral("홍길동"), QStringLiteral("안녕"), WebSendEnd::Refused, QStringLiteral("2"), QVariant(),
         QStringLiteral("E01"), QStringLiteral("잔액부족"), 0},
        {"flag in capitals", QStringLiteral("RETURN_VALUE:true;b;c;unique_num:9;e;f;g;error_code:;error_msg:"),
         QStringLiteral("홍길동"), QStringLiteral("안녕"), WebSendEnd::Sent, QStringLiteral("2"), QStringLiteral("9"),
         QVariant(), QVariant(), 1},
        {"accepted with a code", SmsWebFake::reply(QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("W9"), {}),
         QStringLiteral("홍길동"), QStringLiteral("안녕"), WebSendEnd::Refused, QStringLiteral("1"), QStringLiteral("7"),
         QStringLiteral("W9"), QVariant(), 0},
        {"blank name, apostrophe", SmsWebFake::accepted(QStringLiteral("8")), QStringLiteral("   "),
         QStringLiteral("it's O'Neil"), WebSendEnd::Sent, QStringLiteral("1"), QStringLiteral("8"), QVariant(),
         QVariant(), 1},
        // An answer that cannot be read came after the request left: the service may have sent it.
        {"four parts", QStringLiteral("return_value:true;unique_num:1;error_code:;error_msg:"),
         QStringLiteral("홍길동"), QStringLiteral("안녕"), WebSendEnd::Unconfirmed, QStringLiteral("3"), QVariant(),
         QVariant(), unconfirmed, 1},
        {"flag no Boolean", SmsWebFake::reply(QStringLiteral("maybe"), QStringLiteral("1"), {}, {}),
         QStringLiteral("홍길동"), QStringLiteral("안녕"), WebSendEnd::Unconfirmed, QStringLiteral("3"), QVariant(),
         QVariant(), unconfirmed, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        // Database and client are opened anew in each round because the round ends by letting both
        // go.
        ASSERT_TRUE(SmsOpenDB());
        ASSERT_TRUE(InitWebService());
        const int before = logRows(2031);
        const int left = remainCnt();
        // The queued answer serves the next call only. The extra send further down has none queued
        // and gets the fake's ordinary acceptance.
        fake.queue({SmsWebFake::answer(c.reply)});
        EXPECT_EQ(sendEnd(c.recipient, c.text), c.end);
        // logRows gives -1 while the year has no table. In the first round that -1 is raised to 0,
        // so one new row counts as 1 - 0 = 1; without qMax it would come out as 2.
        EXPECT_EQ(logRows(2031) - qMax(before, 0), 1);
        EXPECT_EQ(left - remainCnt(), c.paid);
        EXPECT_EQ(logged(2031, QStringLiteral("SMSStatus")).toString(), c.status);
        const std::pair<const char*, QVariant> columns[] = {{"SMSNo", c.number}, {"ErrCd", c.code}, {"ErrMsg", c.reason}};
        for (const auto& [column, expected] : columns) {
            SCOPED_TRACE(column);
            const QVariant value = logged(2031, QString::fromLatin1(column));
            // An empty value is logged as NULL.
            EXPECT_EQ(value.isNull(), !expected.isValid());
            if (expected.isValid()) {
                EXPECT_EQ(value.toString(), expected.toString());
            }
        }
        EXPECT_EQ(logged(2031, QStringLiteral("SMSContent")).toString(), c.text);
        // A name of three blanks counts as no name and is stored as NULL, not as blanks.
        EXPECT_EQ(logged(2031, QStringLiteral("SendNm")).isNull(), c.recipient.trimmed().isEmpty());
        // One message says nothing of its own: the run says its ends once.
        EXPECT_EQ(msgs.count(), 0);
        // A refusal keeps the client for the next message; a reply that is none lets it go.
        EXPECT_EQ(WebServiceReady(), c.end != WebSendEnd::Unconfirmed);
        if (WebServiceReady()) {
            // Proves that the client kept after a refusal still works. This send adds a row and
            // lowers the counter too, which is why both are read afresh at the start of each
            // round.
            EXPECT_TRUE(send());
        }
        ReleaseWebService();
        CloseDB();
    }
    expectPasswordNowhereButTheBody();
}

TEST_F(SmsWebClientTest, ASendAtTheYearsLastMinuteAndOneReservedForTheNextYearLogInTheirOwnYears) {
    // One minute before the year turns in Seoul, so an immediate and a reserved message belong to
    // different tables.
    FixedClock clock(seoul(2030, 12, 31, 23, 59));
    ASSERT_TRUE(SmsOpenDB());
    ASSERT_TRUE(InitWebService());
    ASSERT_TRUE(send());
    EXPECT_EQ(logged(2030, QStringLiteral("SendTime")).toString(), QStringLiteral("2030-12-31 23-59"));
    // No table for 2031 exists yet: the first message of that year makes it, not the turn of the
    // year or the opening of the client.
    EXPECT_EQ(logRows(2031), -1);
    // The year comes from the reserved time and not from the clock, so the row goes to 2031 while
    // the clock still says 2030.
    ASSERT_TRUE(send(QStringLiteral("홍길동"), QStringLiteral("새해"), QStringLiteral("2031:01:01:09:00")));
    EXPECT_EQ(logRows(2031), 1);
    // The log turns the colons of a reserved time into dashes, while the service, checked on the
    // next line, gets the time as it was given. An immediate send is logged with a blank between
    // day and hour, so the column holds two shapes.
    EXPECT_EQ(logged(2031, QStringLiteral("SendTime")).toString(), QStringLiteral("2031-01-01-09-00"));
    EXPECT_EQ(fake.calls().last().args[7], QStringLiteral("2031:01:01:09:00"));
}

TEST(SmsLogYear, OnlyFourDigitsNameATable) {
    // The year is the first four characters once blanks are trimmed, whatever follows them. The
    // result becomes part of a statement as a table name, which cannot be bound, so a value
    // without four leading digits must yield no name at all.
    EXPECT_EQ(SmsLogTable(QStringLiteral(" 2031-05-10 10-00")), QStringLiteral("smslog_2031"));
    EXPECT_FALSE(SmsLogTable(QStringLiteral("20x5")));
    EXPECT_FALSE(SmsLogTable(QStringLiteral("203")));
    EXPECT_FALSE(SmsLogTable(QStringLiteral("1;DROP")));
}

TEST_F(SmsWebClientTest, EightStationsLoggingAYearsFirstMessageAtOnceMakeOneTableAndLoseNoRow) {
    // Each station asks for the table and then inserts its own row, returning an empty text when
    // both went well. Creating the table must therefore stand up to eight requests at the same
    // moment, without one failing because another was first.
    const QStringList failed = RunStationsAtOnce(8, shopDb(), [](int station, QSqlQuery& q) -> QString {
        if (!q.exec(QStringLiteral("SELECT dbo.orv_sms_log_table('2033')")))
            return q.lastError().text();
        // The capitals do no harm: PostgreSQL folds unquoted names to lower case, so this is the
        // smslog_2033 counted below.
        q.prepare(QStringLiteral("INSERT INTO SMSLog_2033 (SMSStatus, SendTime, SMSContent) VALUES ('1', "
                                 "'2033-01-01 00-00', ?)"));
        q.addBindValue(QStringLiteral("station %1").arg(station));
        return q.exec() ? QString() : q.lastError().text();
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(logRows(2033), 8);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'smslog_2033'")).toInt(), 1);
    // The function takes a year and nothing else.
    EXPECT_FALSE(TestConnection(shopDb()).exec(QStringLiteral("SELECT dbo.orv_sms_log_table('20x5')")).isActive());
}

TEST_F(SmsWebClientTest, ACancelDeletesItsLogRowOnlyWhenTheServiceConfirms) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    ASSERT_TRUE(SmsOpenDB());
    ASSERT_TRUE(InitWebService());
    // A reserved message is sent first so that there is a log row to cancel; its key is read
    // before anything else is logged.
    ASSERT_TRUE(send(QStringLiteral("홍길동"), QStringLiteral("예약"), QStringLiteral("2031:06:01:09:00")));
    const QString key = logged(2031, QStringLiteral("SMSKey")).toString();

    fake.queue({SmsWebFake::answer(SmsWebFake::reply(QStringLiteral("false"), {}, QStringLiteral("D1"),
                                                     QStringLiteral("이미 발송됨")))});
    // The service says no, so the row must stay. The third argument supplies the year of the log
    // table, and the refusal is reported by the return value, without a message box.
    EXPECT_FALSE(CancelWebSMS(key, QStringLiteral("1000"), QStringLiteral("2031-06-01 09:00"), {}, {}, {}));
    EXPECT_EQ(logRows(2031), 1);
    EXPECT_EQ(msgs.count(), 0);

    const int callsBefore = int(fake.calls().size());
    // "20x5" names no log table, so the cancel has to stop before the service is asked. Otherwise
    // the message could be cancelled there while its row could not be found here.
    EXPECT_FALSE(CancelWebSMS(key, QStringLiteral("1000"), QStringLiteral("20x5"), {}, {}, {}));
    EXPECT_EQ(fake.calls().size(), callsBefore);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("연도")));

    ASSERT_TRUE(SmsOpenDB());
    // With nothing queued the fake accepts. A bare year is enough to find the table.
    EXPECT_TRUE(CancelWebSMS(key, QStringLiteral("1000"), QStringLiteral("2031"), {}, {}, {}));
    EXPECT_EQ(logRows(2031), 0);
    const SmsWebFake::Call cancel = fake.calls().last();
    EXPECT_EQ(cancel.operation, QStringLiteral("DeleteSMS"));
    // The cancel sends seven texts: the three of the account, the message number and three empty
    // ones.
    EXPECT_EQ(cancel.args, (QStringList{QStringLiteral("orvshop"), QString::fromLatin1(kPassword),
                                        QStringLiteral("orvessa.co.kr"), QStringLiteral("1000"), QString(), QString(),
                                        QString()}));
}

TEST_F(SmsWebClientTest, ADescriptionThatCannotBeReadGivesTheConnectionFailure) {
    // Plain http is good enough for the fake on loopback but not for another host, whether that
    // host stands in the setting or in the address found in the description.
    const struct {
        const char* name;
        QString host;
        std::optional<QByteArray> description;
    } cases[] = {
        {"nothing listens", QStringLiteral("http://127.0.0.1:1"), std::nullopt},
        {"plain http elsewhere", QStringLiteral("http://sms.example.kr"), std::nullopt},
        {"no address in it", fake.host(), SmsWebFake::description(QString())},
        {"address on plain http elsewhere", fake.host(),
         SmsWebFake::description(QStringLiteral("http://sms.example.kr/SMSWS/webservice/xSMSWebService"))},
        {"broken XML", fake.host(), QByteArray("<wsdl:definitions><oops")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        gInstall.smsWebHost = c.host;
        // The first two cases never get as far as the fake, so its route is left alone for them.
        if (c.description)
            fake.http().setRoute(SmsWebFake::descriptionPath(), {*c.description, "text/xml"});
        EXPECT_FALSE(InitWebService());
        EXPECT_FALSE(WebServiceReady());
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 통신환경 연결실패!!!"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::None);
    }
    // In none of the cases was an operation posted, so the password did not leave either.
    EXPECT_EQ(fake.calls().size(), 0);
}

TEST_F(SmsWebClientTest, RepliesThatAreNoReplyEndWithinTheLimitUnconfirmedAndCountedAndLetTheClientGo) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    // Well formed or not, a body of this size must be given up for its length; the expected reason
    // says so.
    QByteArray huge(10 * 1024 * 1024, 'x');
    LoopbackHttp::Route fault{
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>인증 실패</faultstring>"
        "<detail>계정 확인</detail></soap:Fault></soap:Body></soap:Envelope>",
        "text/xml"};
    // SOAP over HTTP delivers a fault with status 500. The client has to read the body in spite of
    // the status, or the fault's own words would be lost.
    fault.status = 500;
    // The held answer is a valid acceptance, so nothing but the waiting time can make this case
    // fail.
    LoopbackHttp::Route silent = SmsWebFake::answer(SmsWebFake::accepted(QStringLiteral("1")));
    silent.hold = true;
    LoopbackHttp::Route dropped;
    // The connection is closed without an answer, so there is no fixed wording to expect. The
    // empty text in its case matches any reason.
    dropped.drop = true;
    const struct {
        const char* name;
        LoopbackHttp::Route route;
        QString why;
    } cases[] = {
        {"10 MB", {huge, "text/xml"}, QStringLiteral("너무 깁니다")},
        {"broken XML", {"<soap:Envelope><soap:Body><m:R>", "text/xml"}, QStringLiteral("읽을 수 없습니다")},
        {"not UTF-8", {QByteArray("<a>\xff\xfe</a>"), "text/xml"}, QStringLiteral("UTF-8")},
        {"SOAP fault", fault, QStringLiteral("인증 실패")},
        {"never answers", silent, QStringLiteral("응답이 없습니다")},
        {"hangs up", dropped, QString()},
    };
    // Counts along with the log: every unreadable reply still adds one row, so after the sixth
    // case the table holds six.
    int rows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        ASSERT_TRUE(SmsOpenDB());
        // The case before has let the client go, so it must be set up again or the send would not
        // leave at all.
        ASSERT_TRUE(InitWebService());
        const int left = remainCnt();
        fake.queue({c.route});
        QElapsedTimer t;
        t.start();
        const WebSendResult r = SendWebSMS(QStringLiteral("홍길동"), QStringLiteral("010-1234-5678"), {},
                                           QStringLiteral("안녕"), {}, {}, {}, {});
        // The bound of 3500 ms holds for the silent route as well. It is released only after the
        // checks, so the client's own limit has to end the wait.
        EXPECT_LT(t.elapsed(), 2000 + 1500);
        EXPECT_EQ(r.end, WebSendEnd::Unconfirmed);
        EXPECT_TRUE(r.errorText.contains(c.why)) << r.errorText.toStdString();
        EXPECT_EQ(logRows(2031), ++rows);
        EXPECT_EQ(logged(2031, QStringLiteral("SMSStatus")).toString(), QStringLiteral("3"));
        EXPECT_EQ(left - remainCnt(), 1);
        EXPECT_FALSE(WebServiceReady());
        EXPECT_EQ(msgs.count(), 0);
        fake.http().releaseHeld();
    }
    // Without a client nothing leaves: nothing is kept, nothing paid, and the shop database is
    // opened again quietly.
    msgs.clear();
    const int left = remainCnt();
    EXPECT_EQ(sendEnd(), WebSendEnd::Unreachable);
    EXPECT_EQ(logRows(2031), rows);
    EXPECT_EQ(remainCnt(), left);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
