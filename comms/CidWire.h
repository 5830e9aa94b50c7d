// The caller-ID dialogue between Morrab and its clients (Halvex, Orvessa's received-calls list):
// the messages as bytes on the wire and back, and each side's proof, for all three endpoints.
//
// Every message is CP949 text ending with a line feed; a receiver keeps the bytes of its connection
// in a CidLineBuffer and takes each complete line as one message. Fields are separated by "|".
//   "ID|" challenge            server to a new client: 16 random bytes in hex
//   "ID" code "|" challenge    client's answer: its user code (digits, may be empty) and a challenge
//                              of its own
//   "IDOK|" proof              server, then client: HMAC-SHA-256 under the key derived from the
//                              installation's SECRETKEY; the client proves itself only after the
//                              server has (CidServerHandshake, CidDeskHandshake)
//   line|number|name|code      server to every identified client, once per call (CallNotice)
//   key|custCd|userCd|userNm   client to server, a call taken (CallHandled)
//   "R"                        server to every identified client after each CallHandled
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QHostAddress;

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

// The key of the dialogue, derived from the installation's SECRETKEY text (so that the key of the
// stored secrets is never used as it is); none when the text is no key.
// One or more ASCII digits: the form of the dialogue's keys, codes and call numbers.
bool CidIsDigits(QStringView text);

std::optional<QByteArray> CidWireKey(const QString& secretKeyText);
// A fresh random challenge for one connection.
QByteArray NewCidChallenge();

// The messages as sent, line feed included. A field's "|" and control characters become blanks,
// so that a stored name can neither add a field nor end the line.
QByteArray FormatChallenge(const QByteArray& challenge);
QByteArray FormatCallNotice(const CidCallNotice& notice);
QByteArray FormatCallHandled(const CidCallHandled& handled);
QByteArray FormatRefresh();

// One received line (its line end taken off) as text: nothing when it is not CP949 or holds a
// control character.
std::optional<QString> DecodeCidLine(const QByteArray& line);

// What a client reads from the server.
struct CidServerMessage {
    enum class Kind { Challenge, Proof, Notice, Refresh, Unknown };
    Kind kind = Kind::Unknown;
    QByteArray challenge; // of a Challenge
    QByteArray proof;     // of a Proof
    CidCallNotice notice;
};
CidServerMessage ReadServerMessage(const QString& text);

// What the server reads from an identified client: a line that begins with "ID" in either case
// belongs to the proof, anything else is a CallHandled.
bool LooksLikeIdReply(const QString& text);
// Fields after the fourth are ignored; nothing with fewer than four or a key that is no number of
// 32 bits, and `why` says which.
std::optional<CidCallHandled> ReadCallHandled(const QString& text, QString* why = nullptr);

// The server's end of one connection as both sides name it: the address and port the client
// dialled, which are those the server accepted on (an IPv4 address mapped into IPv6 read as IPv4).
// Both proofs cover it, so that an answer relayed from another connection proves nothing.
QString CidServerEnd(const QHostAddress& address, quint16 port);

// What the two proofs of one connection cover: both challenges, the client's user code and the
// server's end. Each side's proof has a label of its own, so that neither can pass for the other.
struct CidProofFacts {
    QByteArray serverChallenge, deskChallenge;
    QString userCode;
    QString serverEnd;
};
enum class CidProver { Server, Desk };
// Empty without a usable key.
QByteArray CidProof(CidProver who, const CidProofFacts& facts, const QByteArray& key);
// Compared in constant time.
bool CidProofHolds(CidProver who, const CidProofFacts& facts, const QByteArray& key, const QByteArray& proof);

// The server's side of the proof on one connection: its challenge, the client's answer with the
// user code and the client's challenge, the server's proof, and the client's proof checked. A line
// out of turn or a proof that does not hold fails it for good.
class CidServerHandshake {
public:
    enum class Step { Going, Identified, Failed };
    // No key: every client fails.
    CidServerHandshake(std::optional<QByteArray> key, const QString& serverEnd);
    // The first message: the challenge.
    QByteArray opening() const { return FormatChallenge(m_facts.serverChallenge); }
    // The next line from the client (decoded, its line end taken off); `send` gets what goes back.
    Step feed(const QString& line, QByteArray* send);
    Step step() const { return m_step; }
    // The code the client answered with (after Identified).
    const QString& userCode() const { return m_facts.userCode; }

private:
    std::optional<QByteArray> m_key;
    CidProofFacts m_facts;
    bool m_answered = false;
    Step m_step = Step::Going;
};

// The client's side: the server's challenge answered with the user code and a challenge of the
// client's own; the server's proof checked before the client proves itself. Anything else before
// the server has proved itself fails it for good.
class CidDeskHandshake {
public:
    enum class Step { Going, Trusted, Failed };
    // Without a key every server fails.
    CidDeskHandshake(const QString& userCode, const QByteArray& key, const QString& serverEnd);
    Step feed(const QString& line, QByteArray* send);
    Step step() const { return m_step; }

private:
    QByteArray m_key;
    CidProofFacts m_facts;
    bool m_answered = false;
    Step m_step = Step::Going;
};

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
