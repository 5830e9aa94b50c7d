// The caller-ID dialogue's wire: the messages as every endpoint writes and reads them, the proof of
// the installation's key, and the line framing of a connection's bytes.
#include "comms/CidWire.h"
#include "core/text/Cp949.h"

#include <QList>
#include <functional>
#include <optional>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kKeyText = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=");
const QString kOtherKeyText = QStringLiteral("ZmVkY2JhOTg3NjU0MzIxMGZlZGNiYTk4NzY1NDMyMTA=");

// value() needs CidWireKey to have accepted the text, so a case that expects a refusal has to call
// CidWireKey itself, as the "not a key" check does.
QByteArray key(const QString& text = kKeyText) {
    return CidWireKey(text).value();
}

// Turns a framed message back into the text that the readers and both feed() calls take. The line
// end must be there because chopped(1) cuts one byte whatever it is; a missing one is reported,
// but the helper still goes on.
QString textOf(const QByteArray& message) {
    EXPECT_TRUE(message.endsWith('\n'));
    return FromCp949(message.chopped(1)).value();
}

// Every line the buffer gives for these writes, in order; "!" for each TooLong.
QList<QByteArray> framed(const QList<QByteArray>& writes) {
    // One buffer serves all the writes, as on one connection, so a line begun in one write can end
    // in a later one.
    CidLineBuffer buffer;
    QList<QByteArray> lines;
    for (const QByteArray& w : writes) {
        buffer.append(w);
        QByteArray line;
        // One write may complete several lines, so take() is repeated until it says Wait. Stopping
        // after one line would leave the others unread when no further write comes.
        for (;;) {
            const auto took = buffer.take(&line);
            if (took == CidLineBuffer::Take::Wait)
                break;
            lines << (took == CidLineBuffer::Take::Line ? line : QByteArrayLiteral("!"));
        }
    }
    return lines;
}

} // namespace

TEST(CidWire, NoticesAndReportsTravelAsCp949LinesAndReadBack) {
    const QByteArray notice = FormatCallNotice(
        {1, QStringLiteral("01012345678"), QStringLiteral("김민준"), QStringLiteral("1042")});
    EXPECT_EQ(notice, ToCp949(u"1|01012345678|김민준|1042") + '\n');
    // Counted in bytes: 2 for "1|", 12 for the number and its bar, 7 for the name and its bar, 4
    // for the code and 1 for the line end make 26. UTF-8 would need three bytes a syllable and
    // give 29.
    EXPECT_EQ(notice.size(), 26); // the name's three syllables take two bytes each
    // Empty fields keep their bars, so a reader still finds each field by its position.
    EXPECT_EQ(textOf(FormatCallNotice({2, QStringLiteral("0101234567"), {}, {}})),
              QStringLiteral("2|0101234567||"));

    const CidServerMessage read = ReadServerMessage(textOf(notice));
    EXPECT_EQ(read.kind, CidServerMessage::Kind::Notice);
    EXPECT_EQ(read.notice.line, 1);
    EXPECT_EQ(read.notice.name, QStringLiteral("김민준"));
    EXPECT_EQ(read.notice.code, QStringLiteral("1042"));
    EXPECT_EQ(ReadServerMessage(textOf(FormatRefresh())).kind, CidServerMessage::Kind::Refresh);

    // A stored name can neither add a field nor end the line.
    const QString odd =
        textOf(FormatCallNotice({1, QStringLiteral("?"), QStringLiteral("A|B\nC"), QString()}));
    // The bar and the line feed inside the name each become one space, so the text still has
    // exactly four fields on one line.
    EXPECT_EQ(odd, QStringLiteral("1|?|A B C|"));
    EXPECT_EQ(ReadServerMessage(odd).notice.name, QStringLiteral("A B C"));

    const QString handled =
        textOf(FormatCallHandled({15, QString(), QStringLiteral("3"), QStringLiteral("김")}));
    EXPECT_EQ(handled, QStringLiteral("15||3|김"));
    const auto back = ReadCallHandled(handled);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cidSeq, 15);
    EXPECT_TRUE(back->custCd.isEmpty());
    EXPECT_EQ(back->adminCd, QStringLiteral("3"));
    EXPECT_EQ(back->adminNm, QStringLiteral("김"));
}

TEST(CidWire, ACallHandledNeedsFourFieldsAndA32BitKey) {
    struct Case {
        const char* text;
        bool read;
    };
    // The key may have spaces around it, and a fifth field is ignored. 4294967296 is 2 to the
    // power 32, one more than 32 bits can hold. "|||" does have four fields but fails on its empty
    // key, and -5 fails although it would fit a signed number.
    const Case cases[] = {
        {"15||3|김", true}, {"15|C1|3|김|extra", true}, {" 15 ||3|김", true},        {"15|x", false},
        {"15||3", false},   {"x||3|김", false},         {"4294967296||3|김", false}, {"-5||3|김", false},
        {"|||", false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a reason left by an earlier refusal cannot count for this
        // one. A refusal must give a reason and a successful read must leave the text empty.
        QString why;
        const auto got = ReadCallHandled(QString::fromUtf8(c.text), &why);
        EXPECT_EQ(bool(got), c.read) << c.text;
        EXPECT_EQ(why.isEmpty(), c.read) << c.text;
    }
}

namespace {

const QString kEnd = QStringLiteral("10.0.0.5/5500");

// Runs the dialogue between the two sides until one is done or fails; `tamper` may change each
// line on its way (from the server when `toDesk`).
void converse(CidServerHandshake& server, CidDeskHandshake& desk,
              const std::function<void(QByteArray&, bool toDesk)>& tamper = {}) {
    // The server speaks first and the sides then take turns. An empty reply ends the loop, and it
    // means success as well as failure, so callers must look at step() on both sides afterwards.
    QByteArray line = server.opening();
    bool toDesk = true;
    while (!line.isEmpty()) {
        // Called before delivery and with the line itself, so a change reaches the receiver. A
        // callback that changes nothing serves to record the dialogue.
        if (tamper)
            tamper(line, toDesk);
        // Starts empty in each round; a side that writes no reply therefore ends the dialogue
        // instead of sending the previous line again.
        QByteArray reply;
        if (toDesk)
            desk.feed(textOf(line), &reply);
        else
            server.feed(textOf(line), &reply);
        line = reply;
        toDesk = !toDesk;
    }
}

} // namespace

TEST(CidWire, BothSidesProveTheKeyOverBothChallengesAndTheServersEnd) {
    const QByteArray challenge = NewCidChallenge();
    EXPECT_EQ(challenge.size(), CidWire::kChallengeBytes);
    EXPECT_NE(challenge, NewCidChallenge());
    const CidServerMessage id = ReadServerMessage(textOf(FormatChallenge(challenge)));
    ASSERT_EQ(id.kind, CidServerMessage::Kind::Challenge);
    EXPECT_EQ(id.challenge, challenge);
    // The tag alone, without a bar and a challenge, is not taken for a challenge with empty
    // contents.
    EXPECT_EQ(ReadServerMessage(QStringLiteral("ID")).kind, CidServerMessage::Kind::Unknown);
    // The dialogue's key is not the stored secrets' key itself.
    EXPECT_NE(key(), QByteArray::fromBase64(kKeyText.toLatin1()));
    EXPECT_FALSE(CidWireKey(QStringLiteral("not a key")));

    {
        CidServerHandshake server(key(), kEnd);
        // The spaces around the code must not reach the server: userCode() is "12" below, and the
        // desk's line starts with "ID12|".
        CidDeskHandshake desk(QStringLiteral(" 12 "), key(), kEnd);
        QList<QByteArray> lines;
        converse(server, desk, [&](QByteArray& line, bool) { lines << line; });
        EXPECT_EQ(server.step(), CidServerHandshake::Step::Identified);
        EXPECT_EQ(desk.step(), CidDeskHandshake::Step::Trusted);
        EXPECT_EQ(server.userCode(), QStringLiteral("12"));
        // Stops the test here if lines are missing, since the indexing below needs all four:
        // challenge, user code with the desk's challenge, server's proof, desk's proof.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[0].startsWith("ID|"));
        EXPECT_TRUE(lines[1].startsWith("ID12|"));
        EXPECT_TRUE(lines[2].startsWith("IDOK|"));
        EXPECT_TRUE(lines[3].startsWith("IDOK|"));
        // The two proofs differ though they cover the same facts.
        EXPECT_NE(lines[2], lines[3]);
        EXPECT_EQ(ReadServerMessage(textOf(lines[2])).kind, CidServerMessage::Kind::Proof);
    }
    {
        // A user without a code proves the key all the same.
        CidServerHandshake server(key(), kEnd);
        CidDeskHandshake desk(QString(), key(), kEnd);
        converse(server, desk);
        EXPECT_EQ(server.step(), CidServerHandshake::Step::Identified);
        EXPECT_TRUE(server.userCode().isEmpty());
    }

    // What fails, and on which side: the desk never proves itself to a server that has not.
    using S = CidServerHandshake::Step;
    using D = CidDeskHandshake::Step;
    // The two expected steps show who refused. Failed is the side that rejected a line and sent
    // nothing back; Going is the side left waiting for an answer that never came.
    struct Case {
        const char* what;
        // No value stands for a server that has no key, which is a different case from one holding
        // the wrong key.
        std::optional<QByteArray> serverKey;
        QByteArray deskKey;
        QString deskEnd; // the end the desk dialled
        // Some of these functions keep an earlier line in their own capture and play it back
        // later. Each case runs once, so that capture starts empty.
        std::function<void(QByteArray&, bool)> tamper;
        S server;
        D desk;
    } cases[] = {
        {"a server without the key", key(kOtherKeyText), key(), kEnd, {}, S::Going, D::Failed},
        {"a server with no key at all", std::nullopt, key(), kEnd, {}, S::Failed, D::Going},
        {"a desk without the key", key(), key(kOtherKeyText), kEnd, {}, S::Going, D::Failed},
        {"a relay: the desk dialled another end", key(), key(), QStringLiteral("10.0.0.9/5500"), {}, S::Going,
         D::Failed},
        {"another port of the same host", key(), key(), QStringLiteral("10.0.0.5/5501"), {}, S::Going, D::Failed},
        {"the user code changed on the way", key(), key(), kEnd,
         [](QByteArray& l, bool toDesk) {
             // The changed line is still well formed, so the server accepts it and answers with a
             // proof for user 13. The desk reckons with 12, and that is where the mismatch shows.
             if (!toDesk && l.startsWith("ID12|"))
                 l.replace(0, 4, "ID13");
         },
         S::Going, D::Failed},
        {"the desk's challenge changed on the way", key(), key(), kEnd,
         [](QByteArray& l, bool toDesk) {
             // "ID12|" fills positions 0 to 4, so l[5] is the challenge's first character.
             // Choosing between 'a' and 'b' makes sure that the character really changes, whatever
             // it was.
             if (!toDesk && l.startsWith("ID12|"))
                 l[5] = l[5] == 'a' ? 'b' : 'a';
         },
         S::Going, D::Failed},
        {"the desk handed the server's challenge back", key(), key(), kEnd,
         [challenge = QByteArray()](QByteArray& l, bool toDesk) mutable {
             // The 32 characters after "ID|" are kept and sent back as if the desk had drawn them.
             // The server must refuse its own challenge before it gives any proof, which leaves
             // the desk still Going.
             if (toDesk && l.startsWith("ID|"))
                 challenge = l.mid(3, 32);
             else if (!toDesk && l.startsWith("ID12|"))
                 l = "ID12|" + challenge + "\n";
         },
         S::Failed, D::Going},
        {"the server's proof reflected as the desk's", key(), key(), kEnd,
         [proof = QByteArray()](QByteArray& l, bool toDesk) mutable {
             // The server's proof reaches the desk unchanged, so the desk finishes its part. The
             // server then gets its own proof back and must fail, which works because the two
             // directions have different proofs.
             if (toDesk && l.startsWith("IDOK|"))
                 proof = l;
             else if (!toDesk && l.startsWith("IDOK|"))
                 l = proof;
         },
         S::Failed, D::Trusted},
        {"a notice before any proof", key(), key(), kEnd,
         [](QByteArray& l, bool toDesk) {
             // A notice that would be readable later is refused while the desk still waits for the
             // proof, so no call is taken from an unproven server.
             if (toDesk && l.startsWith("IDOK|"))
                 l = "1|01012345678||1042\n";
         },
         S::Going, D::Failed},
        {"the challenge again instead of the proof", key(), key(), kEnd,
         [first = QByteArray()](QByteArray& l, bool toDesk) mutable {
             // The line is a correct challenge in the wrong place: the desk has already answered
             // one and now accepts nothing but the proof.
             if (toDesk && l.startsWith("ID|"))
                 first = l;
             else if (toDesk && l.startsWith("IDOK|"))
                 l = first;
         },
         S::Going, D::Failed},
    };
    for (const Case& c : cases) {
        CidServerHandshake server(c.serverKey, kEnd);
        CidDeskHandshake desk(QStringLiteral("12"), c.deskKey, c.deskEnd);
        converse(server, desk, c.tamper);
        EXPECT_EQ(int(server.step()), int(c.server)) << c.what;
        EXPECT_EQ(int(desk.step()), int(c.desk)) << c.what;
    }

    // A desk's proof from another connection proves nothing on this one.
    CidServerHandshake first(key(), kEnd);
    // Key, user code and end are the same on both connections. Only the fresh challenges differ,
    // so they alone must make the recorded proof worthless on the second one.
    CidDeskHandshake firstDesk(QStringLiteral("12"), key(), kEnd);
    QByteArray deskProof;
    converse(first, firstDesk, [&](QByteArray& l, bool toDesk) {
        if (!toDesk && l.startsWith("IDOK|"))
            deskProof = l;
    });
    // Without a recorded proof the second run would hand over an empty line and say nothing about
    // replay.
    ASSERT_FALSE(deskProof.isEmpty());
    CidServerHandshake second(key(), kEnd);
    CidDeskHandshake secondDesk(QStringLiteral("12"), key(), kEnd);
    converse(second, secondDesk, [&](QByteArray& l, bool toDesk) {
        if (!toDesk && l.startsWith("IDOK|"))
            l = deskProof;
    });
    EXPECT_EQ(second.step(), CidServerHandshake::Step::Failed);

    // Answers that are no answer.
    const QStringList bad = {QStringLiteral("IDx1|") + QString(32, u'a'), QStringLiteral("ID1234567890|") + QString(32, u'a'),
                             QStringLiteral("ID12"), QStringLiteral("ID12|abc"), QStringLiteral("12||3|x"),
                             QStringLiteral("ID") + QString(1000, u'9')};
    // Each text breaks the answer in its own way: a letter in the user code, a code of ten digits,
    // no bar, a challenge that is too short, a call report before the proof, and a thousand digits
    // without a bar.
    for (const QString& b : bad) {
        CidServerHandshake server(key(), kEnd);
        QByteArray reply;
        EXPECT_EQ(server.feed(b, &reply), CidServerHandshake::Step::Failed) << b.left(20).toStdString();
        // A refusal is silent: nothing goes back that would tell the other side what was wrong.
        EXPECT_TRUE(reply.isEmpty());
        // Failed stays failed, whatever follows.
        EXPECT_EQ(server.feed(QStringLiteral("ID12|") + QString(32, u'a'), &reply), CidServerHandshake::Step::Failed);
    }
}

TEST(CidWire, EachCompleteLineIsOneMessageHoweverTheBytesCame) {
    // Two messages in one segment, one message split over two, a CR LF line end.
    EXPECT_EQ(framed({"1|010|a|\n2|011|b|\n"}), (QList<QByteArray>{"1|010|a|", "2|011|b|"}));
    // The framing looks at bytes and not at characters, so these literals need no conversion to
    // CP949.
    EXPECT_EQ(framed({"15||3|", "김\n"}), (QList<QByteArray>{"15||3|김"}));
    // The CR goes together with the LF, and a bare line end gives an empty line instead of being
    // skipped.
    EXPECT_EQ(framed({"R\r\n", "\n"}), (QList<QByteArray>{"R", ""}));
    EXPECT_EQ(framed({"15||3|"}), QList<QByteArray>());

    // More than 1,024 bytes without a line end: dropped once, up to the next line end, and what
    // follows it is read again.
    const QByteArray flood(10 * 1024, 'x');
    // Both floods and "tail" belong to one line that has no end until after "tail". It gives a
    // single "!" although the limit is passed in the first write, and "R" shows that reading goes
    // on after it.
    EXPECT_EQ(framed({flood, flood, "tail\nR\n"}), (QList<QByteArray>{"!", "R"}));
    // The limit counts the bytes before the line end: 1,024 still pass, while 1,025 are dropped
    // even when the line end came in the same write.
    EXPECT_EQ(framed({QByteArray(1024, 'y') + '\n'}).value(0).size(), 1024);
    EXPECT_EQ(framed({QByteArray(1025, 'y') + "\nR\n"}), (QList<QByteArray>{"!", "R"}));
}

TEST(CidWire, ALineThatIsNoCp949TextIsRefused) {
    EXPECT_EQ(DecodeCidLine(ToCp949(u"15||3|김")), QStringLiteral("15||3|김"));
    // The lengths are written out so that they can be checked: six bytes of "15||3|" and one lead
    // byte make 7.
    EXPECT_FALSE(DecodeCidLine(QByteArray("15||3|\xb1", 7)));     // a lead byte cut short
    EXPECT_FALSE(DecodeCidLine(QByteArray("\xff\xff|R", 4)));     // no CP949 at all
    EXPECT_FALSE(DecodeCidLine(QByteArray("15||3|\x1b[2J", 10))); // a terminal's control sequence
    // Without the length the byte array would end at the NUL, and the test would decode plain "15"
    // instead.
    EXPECT_FALSE(DecodeCidLine(QByteArray("15\0||3|", 7)));
}
