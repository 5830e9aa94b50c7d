// The caller-ID dialogue between Morrab and its clients (Halvex, Orvessa's received-calls list):
// the five messages as bytes on the wire and back, for all three endpoints.
//
// Every message is CP949 text ending with a line feed; a receiver keeps the bytes of its connection
// in a CidLineBuffer and takes each complete line as one message. Fields are separated by "|".
//   "ID|" challenge            server to a new client: 16 random bytes in hex
//   "ID" code "|" proof        client's answer: its user code (digits, may be empty) and the
//                              HMAC-SHA-256 of the challenge and the code under the installation's key
//   line|number|name|code      server to every identified client, once per call (CallNotice)
//   key|custCd|userCd|userNm   client to server, a call taken (CallHandled)
//   "R"                        server to every identified client after each CallHandled
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace CidWire {
// A connection that sends more than this without a line end is sending no message.
inline constexpr int kMaxLineBytes = 1024;
inline constexpr int kChallengeBytes = 16;
// A user code is a staff code: digits, at most this many.
inline constexpr int kMaxUserCodeDigits = 9;
} // namespace CidWire

struct CidCallNotice {
    qint16 line = 0;
    QString number; // as the device gave it, "?" when withheld
    QString name;   // empty when the look-up found nobody
    QString code;   // customer code, "CID..." or empty
};

struct CidCallHandled {
    qint32 cidSeq = 0;
    QString custCd, adminCd, adminNm;
};

struct CidIdReply {
    QString userCode;
    QByteArray proof; // 32 bytes
};

// The key of the dialogue, derived from the installation's SECRETKEY text (so that the key of the
// stored secrets is never used as it is); none when the text is no key.
std::optional<QByteArray> CidWireKey(const QString& secretKeyText);
// A fresh random challenge for one connection.
QByteArray NewCidChallenge();

// The messages as sent, line feed included. A field's "|" and control characters become blanks,
// so that a stored name can neither add a field nor end the line.
QByteArray FormatChallenge(const QByteArray& challenge);
QByteArray FormatIdReply(const QString& userCode, const QByteArray& challenge, const QByteArray& key);
QByteArray FormatCallNotice(const CidCallNotice& notice);
QByteArray FormatCallHandled(const CidCallHandled& handled);
QByteArray FormatRefresh();

// One received line (its line end taken off) as text: nothing when it is not CP949 or holds a
// control character.
std::optional<QString> DecodeCidLine(const QByteArray& line);

// What a client reads from the server.
struct CidServerMessage {
    enum class Kind { Challenge, Notice, Refresh, Unknown };
    Kind kind = Kind::Unknown;
    QByteArray challenge;
    CidCallNotice notice;
};
CidServerMessage ReadServerMessage(const QString& text);

// What the server reads: an IDReply begins with "ID" in either case, anything else is a CallHandled.
bool LooksLikeIdReply(const QString& text);
// Nothing when the code is not digits or the proof is not 64 hex digits.
std::optional<CidIdReply> ReadIdReply(const QString& text);
// Whether the reply proves the key for this challenge and code (compared in constant time).
bool VerifyIdReply(const CidIdReply& reply, const QByteArray& challenge, const QByteArray& key);
// Fields after the fourth are ignored; nothing with fewer than four or a key that is no number of
// 32 bits, and `why` says which.
std::optional<CidCallHandled> ReadCallHandled(const QString& text, QString* why = nullptr);

// The bytes of one connection, cut into lines.
class CidLineBuffer {
public:
    enum class Take { Line, Wait, TooLong };
    void append(const QByteArray& bytes);
    // The next complete line without its line end ("\r\n" counts as one). TooLong once more than
    // kMaxLineBytes came without a line end: those bytes are dropped, and what follows them up to
    // the next line end as well.
    Take take(QByteArray* line);
    qsizetype pending() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
    bool m_skipping = false;
};
