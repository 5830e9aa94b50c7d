// The caller-ID device on a serial port, through socat pairs of pseudo-terminals: the start
// command's bytes, the frames as the device writes them (in any number of reads), noise, and a
// port that does not open.
#include "CidServerEnv.h"
#include "MessageCapture.h"

#include "callerid/server/CidDevice.h"
#include "callerid/server/CidFrames.h"

#include <QRandomGenerator>

namespace {

// Equality compares both the line and the number, which lets whole lists of calls be checked with
// EXPECT_EQ and the marker be recognised.
struct Call {
    qint16 line;
    QString number;
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Call. A
// failed check then prints a call as 9:9999 instead of raw bytes.
void PrintTo(const Call& c, std::ostream* os) {
    *os << c.line << ":" << c.number.toStdString();
}

// A frame of the device's layout: position 2 the line, 4 to 21 the number padded with blanks.
QByteArray frame(char line, const QByteArray& number) {
    QByteArray f;
    f += '\x02';
    f += line;
    f += ' ';
    // Pads but never cuts: a number of up to 18 bytes gives a frame of 1 + 1 + 1 + 18 + 1 = 22
    // bytes, a longer one gives a longer frame.
    f += number.leftJustified(18, ' ');
    f += '\x03';
    return f;
}

class CidDeviceTest : public ::testing::Test {
protected:
    CidServerEnv env;
    MessageCapture msgs;
    QList<Call> calls;
    QStringList lines;
    // Declared after `calls` and `lines` because members are destroyed in reverse order: both
    // sinks write into those lists through `this`, so the lists must outlive the device.
    CidDevice device{[this](const QString& m, CidEventPicture) { lines << m; }};

    void SetUp() override {
        device.setCallSink([this](qint16 line, const QString& number) { calls.append({line, number}); });
    }
    // Waits until the reader has taken every byte written so far, and `calls` holds `count`.
    bool callsCome(int count) {
        // qWaitFor keeps the event loop running between checks and gives up after 5 seconds. It
        // returns at the first moment there are enough calls, so more may still follow.
        return QTest::qWaitFor([&] { return calls.size() >= count; }, 5000);
    }
};

TEST_F(CidDeviceTest, TheStartCommandReachesTheDeviceByteForByte) {
    PtyPair& com2 = env.pair(2);
    ASSERT_TRUE(device.OpenSerialPort(2));
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(lines.last(), QStringLiteral("CID장비에 연결을 시도합니다. COM 포트 : 2"));
    ASSERT_TRUE(device.SendDeviceCommand(' ', 'P', ' '));
    EXPECT_TRUE(device.DeviceConnected());
    // 4 bytes, 17 blanks and the end byte make 22. The blank after \x02 also ends the hex escape.
    const QByteArray expected = QByteArray("\x02 P ") + QByteArray(17, ' ') + QByteArray("\x03");
    ASSERT_EQ(expected.size(), 22);
    EXPECT_EQ(com2.receive(22), expected);
    EXPECT_EQ(com2.drain(), QByteArray()) << "nothing after the end byte";
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidDeviceTest, FramesBecomeCallsHoweverTheReadsCutThem) {
    PtyPair& com1 = env.pair(1);
    ASSERT_TRUE(device.OpenSerialPort(1));
    // In the case with two writes this frame is cut after 9 bytes: start byte, line, blank and the
    // digits 021234. The second write brings 5678, the padding and the end byte.
    const QByteArray ten = frame('1', "0212345678");
    struct Case {
        const char* what;
        QList<QByteArray> writes;
        QList<Call> calls;
        int eventLines; // lines beyond the calls
    };
    // The literal "\x02" "5 ..." is split because a hex escape takes every hex digit that follows
    // it, so \x025 would be a single byte. The number with NULs is given its length, since a
    // QByteArray made from a plain C string stops at the first NUL.
    const Case cases[] = {
        {"a line digit and ten digits", {ten}, {{1, QStringLiteral("0212345678")}}, 0},
        {"a withheld number", {frame('3', "?")}, {{3, QStringLiteral("?")}}, 0},
        {"a blank at position 2", {frame(' ', "0212345678")}, {}, 1},
        {"two frames in one write", {ten + frame('2', "01098765432")},
         {{1, QStringLiteral("0212345678")}, {2, QStringLiteral("01098765432")}}, 0},
        {"one frame in two writes", {ten.left(9), ten.mid(9)}, {{1, QStringLiteral("0212345678")}}, 0},
        // Dropped whole, up to the frame's start byte.
        {"100 bytes without the end byte, then a frame", {QByteArray(100, 'x'), ten},
         {{1, QStringLiteral("0212345678")}}, 1},
        {"noise before a frame", {QByteArray("\x7f\x01zz"), ten}, {{1, QStringLiteral("0212345678")}}, 1},
        {"a lone end byte", {QByteArray("\x03")}, {}, 1},
        {"NUL bytes after the number", {frame('1', QByteArray("010\0\0", 5))}, {{1, QStringLiteral("010")}}, 0},
        {"letters in the number", {frame('2', "0101234ABCD")}, {}, 1},
        {"a frame shorter than the layout", {QByteArray("\x02" "5 0101234\x03")}, {{5, QStringLiteral("0101234")}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One device serves all the cases, so what the previous case left in the lists has to go
        // before new bytes are sent.
        calls.clear();
        lines.clear();
        // A marker frame behind the case's bytes tells when the reader has taken them all.
        for (const QByteArray& w : c.writes)
            com1.send(w);
        com1.send(frame('9', "9999"));
        ASSERT_TRUE(callsCome(int(c.calls.size()) + 1));
        // Taking the marker off leaves only the case's calls for the exact comparison below. An
        // unexpected extra call arrives before the marker and so fails either here or there.
        ASSERT_EQ(calls.takeLast(), (Call{9, QStringLiteral("9999")}));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(lines.size(), c.eventLines) << lines.join(QLatin1Char('\n')).toStdString();
        for (const QString& l : lines)
            EXPECT_FALSE(l.contains(QChar(0))) << "control bytes are shown, not written";
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidDeviceTest, RandomNoiseNeverStopsTheReader) {
    PtyPair& com1 = env.pair(1);
    ASSERT_TRUE(device.OpenSerialPort(1));
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator random(96);
    for (int round = 0; round < 20; ++round) {
        // The upper bound is exclusive: 1 to 199 bytes a round. The bytes below run from 0 to 255,
        // so start and end bytes can occur among them.
        QByteArray noise(int(random.bounded(1, 200)), '\0');
        for (char& b : noise)
            b = char(random.bounded(256));
        com1.send(noise);
    }
    com1.send(frame('4', "01055556666"));
    // Waits for the last call rather than for a count, because the noise may happen to form calls
    // of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calls.isEmpty() && calls.last() == Call{4, QStringLiteral("01055556666")}; }, 5000));
    // Calls made by chance are allowed, but none may carry an empty number.
    for (const Call& c : calls)
        EXPECT_FALSE(c.number.isEmpty());
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidDeviceTest, APortThatDoesNotOpenIsSaidAndLeavesNothingOpen) {
    PtyPair& com1 = env.pair(1);
    // Opened so that the first pass of the loop, COM 5, starts with an open port and shows that a
    // failed open closes it.
    ASSERT_TRUE(device.OpenSerialPort(1));
    // COM 5 names no device; COM 12 is beyond the settings.
    for (int com : {5, 12}) {
        SCOPED_TRACE(com);
        // Cleared in each pass so that the count of 1 below is one message per failed open.
        msgs.clear();
        EXPECT_FALSE(device.OpenSerialPort(com));
        EXPECT_FALSE(device.isOpen()) << "the port opened before is closed";
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("COM 포트를 열수가 없습니다. 포트를 확인하십시오"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("COM포트 연결에러"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    }
    // Without a port the start command fails into the device's box.
    msgs.clear();
    EXPECT_FALSE(device.SendDeviceCommand(' ', 'P', ' '));
    EXPECT_FALSE(device.DeviceConnected());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Prandel5"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("오류번호 : ")));
    // The pair opened at the start must have received nothing of the failed command.
    EXPECT_EQ(com1.drain(), QByteArray());
}

TEST(CidFrames, TheReaderKeepsAnOpenFrameAndShowsControlBytes) {
    CidFrameReader reader;
    // feed returns only what the new bytes complete. Without an end byte there is no event, and
    // the 7 bytes stay pending for the next feed.
    EXPECT_TRUE(reader.feed("\x02" "1 0101").isEmpty());
    EXPECT_EQ(reader.pending(), QByteArray("\x02" "1 0101"));
    const QList<CidFrameEvent> done = reader.feed("2345678\x03");
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done[0].kind, CidFrameEvent::Call);
    EXPECT_EQ(done[0].number, QStringLiteral("01012345678"));
    EXPECT_TRUE(reader.pending().isEmpty());
    // The length 5 keeps the NUL and the byte after it in the array. Printable characters are
    // shown as they are, others as two hex digits in angle brackets.
    EXPECT_EQ(CidFrameShown(QByteArray("\x02 P\0\xff", 5)), QStringLiteral("<02> P<00><FF>"));
    // 64 bytes are still a frame; the 65th drops them.
    EXPECT_TRUE(reader.feed(QByteArray(64, 'y')).isEmpty());
    // The count starts from an empty buffer, as checked above. The dropped event carries the byte
    // that went over the limit too, hence 65.
    const QList<CidFrameEvent> over = reader.feed("y");
    ASSERT_EQ(over.size(), 1);
    EXPECT_EQ(over[0].kind, CidFrameEvent::Dropped);
    EXPECT_EQ(over[0].bytes.size(), 65);
}

// What each frame becomes, read by a reader of its own.
TEST(CidFrames, AFrameIsACallOnlyWhenItIsOne) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QList<CidFrameEvent::Kind> kinds;
        QString number; // of the last call, when there is one
    };
    // 11 digits and 7 NULs fill the field of 18.
    const QByteArray padded = QByteArray("\x02" "3 01098765432") + QByteArray(7, '\0') + "\x03";
    // 73 bytes without the end byte whose tail reads like a call on line 9.
    const QByteArray overlong = QByteArray("\x02" "1 ") + QByteArray(62, 'x') + QByteArray("99 99999");
    // In the case with a NUL inside, the literal is split after \0 because an octal escape takes
    // up to three digits: \01234 would begin with the byte \012. Length is judged without the
    // padding: 10 digits and 10 blanks exceed 18 bytes and are still a call, while 19 digits are
    // too long.
    const QList<Case> cases = {
        {"digits padded with blanks", "\x02" "1 0212345678        \x03", {CidFrameEvent::Call}, "0212345678"},
        {"digits padded with NULs", padded, {CidFrameEvent::Call}, "01098765432"},
        {"a short number", "\x02" "2 114\x03", {CidFrameEvent::Call}, "114"},
        {"withheld", "\x02" "1 ?                 \x03", {CidFrameEvent::Call}, "?"},
        {"letters", "\x02" "1 0101234ABCD\x03", {CidFrameEvent::Refused}, {}},
        {"SQL-like text", "\x02" "1 1');DROP--\x03", {CidFrameEvent::Refused}, {}},
        {"a NUL inside the number", QByteArray("\x02" "1 010\0" "1234\x03", 12), {CidFrameEvent::Refused}, {}},
        {"a blank inside the number", "\x02" "1 010 1234\x03", {CidFrameEvent::Refused}, {}},
        {"no line digit", "\x02  0101234567\x03", {CidFrameEvent::NotCall}, {}},
        // The field holds 18; a longer number is refused whole, not cut to its first 18 digits.
        {"18 digits fill the field", "\x02" "1 012345678901234567\x03", {CidFrameEvent::Call}, "012345678901234567"},
        {"30 digits", "\x02" "1 012345678901234567890123456789\x03", {CidFrameEvent::TooLong}, {}},
        {"19 digits", "\x02" "1 0123456789012345678\x03", {CidFrameEvent::TooLong}, {}},
        {"padding past the field", "\x02" "1 0212345678          \x03", {CidFrameEvent::Call}, "0212345678"},
        {"an overlong frame up to its end byte, then a frame", overlong + "\x03" "\x02" "4 0311112222\x03",
         {CidFrameEvent::Dropped, CidFrameEvent::Call}, "0311112222"},
        {"an overlong frame up to the next start byte", overlong + "\x02" "4 0311112222\x03",
         {CidFrameEvent::Dropped, CidFrameEvent::Call}, "0311112222"},
        {"an overlong frame alone", overlong + "\x03", {CidFrameEvent::Dropped}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh reader for each case, so that bytes or a skip left by one cannot change the
        // next.
        CidFrameReader reader;
        const QList<CidFrameEvent> events = reader.feed(c.bytes);
        QList<CidFrameEvent::Kind> kinds;
        for (const CidFrameEvent& e : events)
            kinds << e.kind;
        EXPECT_EQ(kinds, c.kinds);
        // The emptiness check comes first because last() must not be called on an empty list. The
        // number is compared only for a closing call; the kinds check above already reports a
        // missing one.
        if (!events.isEmpty() && events.last().kind == CidFrameEvent::Call) {
            EXPECT_EQ(events.last().number, c.number);
        }
        // Every case ends with an end byte, so nothing may stay pending, whether the frame was
        // taken, refused or dropped.
        EXPECT_TRUE(reader.pending().isEmpty());
    }
}

} // namespace
