// The caller-ID dialogue's wire: the messages as every endpoint writes and reads them, the proof of
// the installation's key, and the line framing of a connection's bytes.
#include "comms/CidWire.h"
#include "core/text/Cp949.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kKeyText = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=");
const QString kOtherKeyText = QStringLiteral("ZmVkY2JhOTg3NjU0MzIxMGZlZGNiYTk4NzY1NDMyMTA=");

QByteArray key(const QString& text = kKeyText) {
    return CidWireKey(text).value();
}

QString textOf(const QByteArray& message) {
    EXPECT_TRUE(message.endsWith('\n'));
    return FromCp949(message.chopped(1)).value();
}

// Every line the buffer gives for these writes, in order; "!" for each TooLong.
QList<QByteArray> framed(const QList<QByteArray>& writes) {
    CidLineBuffer buffer;
    QList<QByteArray> lines;
    for (const QByteArray& w : writes) {
        buffer.append(w);
        QByteArray line;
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
    EXPECT_EQ(notice.size(), 26); // the name's three syllables take two bytes each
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
    const Case cases[] = {
        {"15||3|김", true}, {"15|C1|3|김|extra", true}, {" 15 ||3|김", true},        {"15|x", false},
        {"15||3", false},   {"x||3|김", false},         {"4294967296||3|김", false}, {"-5||3|김", false},
        {"|||", false},
    };
    for (const Case& c : cases) {
        QString why;
        const auto got = ReadCallHandled(QString::fromUtf8(c.text), &why);
        EXPECT_EQ(bool(got), c.read) << c.text;
        EXPECT_EQ(why.isEmpty(), c.read) << c.text;
    }
}

TEST(CidWire, OnlyTheKeyOfTheInstallationAnswersAChallenge) {
    const QByteArray challenge = NewCidChallenge();
    EXPECT_EQ(challenge.size(), CidWire::kChallengeBytes);
    EXPECT_NE(challenge, NewCidChallenge());

    const CidServerMessage id = ReadServerMessage(textOf(FormatChallenge(challenge)));
    ASSERT_EQ(id.kind, CidServerMessage::Kind::Challenge);
    EXPECT_EQ(id.challenge, challenge);
    EXPECT_EQ(ReadServerMessage(QStringLiteral("ID")).kind, CidServerMessage::Kind::Unknown);

    const QString reply = textOf(FormatIdReply(QStringLiteral("12"), challenge, key()));
    EXPECT_TRUE(reply.startsWith(QLatin1String("ID12|")));
    ASSERT_TRUE(LooksLikeIdReply(reply));
    const auto read = ReadIdReply(reply);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userCode, QStringLiteral("12"));
    EXPECT_TRUE(VerifyIdReply(*read, challenge, key()));

    // Another key, another connection's challenge (a replayed reply), another code under the same
    // proof: none proves anything.
    EXPECT_FALSE(VerifyIdReply(*read, challenge, key(kOtherKeyText)));
    EXPECT_FALSE(VerifyIdReply(*read, NewCidChallenge(), key()));
    EXPECT_FALSE(VerifyIdReply({QStringLiteral("13"), read->proof}, challenge, key()));
    // The dialogue's key is not the stored secrets' key itself.
    EXPECT_NE(key(), QByteArray::fromBase64(kKeyText.toLatin1()));
    EXPECT_FALSE(CidWireKey(QStringLiteral("not a key")));

    // A user without a code still proves the key; a code that is no staff code reads as nothing.
    const auto empty = ReadIdReply(textOf(FormatIdReply(QString(), challenge, key())));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(VerifyIdReply(*empty, challenge, key()));
    const QString proof = reply.mid(reply.indexOf(QLatin1Char('|')));
    const QStringList bad = {QStringLiteral("IDx1") + proof, QStringLiteral("ID1234567890") + proof,
                             QStringLiteral("ID12"), QStringLiteral("ID12|abc"),
                             QStringLiteral("ID") + QString(1000, u'9')};
    for (const QString& b : bad)
        EXPECT_FALSE(ReadIdReply(b)) << b.left(20).toStdString();
}

TEST(CidWire, EachCompleteLineIsOneMessageHoweverTheBytesCame) {
    // Two messages in one segment, one message split over two, a CR LF line end.
    EXPECT_EQ(framed({"1|010|a|\n2|011|b|\n"}), (QList<QByteArray>{"1|010|a|", "2|011|b|"}));
    EXPECT_EQ(framed({"15||3|", "김\n"}), (QList<QByteArray>{"15||3|김"}));
    EXPECT_EQ(framed({"R\r\n", "\n"}), (QList<QByteArray>{"R", ""}));
    EXPECT_EQ(framed({"15||3|"}), QList<QByteArray>());

    // More than 1,024 bytes without a line end: dropped once, up to the next line end, and what
    // follows it is read again.
    const QByteArray flood(10 * 1024, 'x');
    EXPECT_EQ(framed({flood, flood, "tail\nR\n"}), (QList<QByteArray>{"!", "R"}));
    EXPECT_EQ(framed({QByteArray(1024, 'y') + '\n'}).value(0).size(), 1024);
    EXPECT_EQ(framed({QByteArray(1025, 'y') + "\nR\n"}), (QList<QByteArray>{"!", "R"}));
}

TEST(CidWire, ALineThatIsNoCp949TextIsRefused) {
    EXPECT_EQ(DecodeCidLine(ToCp949(u"15||3|김")), QStringLiteral("15||3|김"));
    EXPECT_FALSE(DecodeCidLine(QByteArray("15||3|\xb1", 7)));     // a lead byte cut short
    EXPECT_FALSE(DecodeCidLine(QByteArray("\xff\xff|R", 4)));     // no CP949 at all
    EXPECT_FALSE(DecodeCidLine(QByteArray("15||3|\x1b[2J", 10))); // a terminal's control sequence
    EXPECT_FALSE(DecodeCidLine(QByteArray("15\0||3|", 7)));
}
