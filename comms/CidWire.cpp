/*
 * Turns the caller-ID dialogue into bytes and back, and runs the challenge-and-proof exchange that
 * comes before calls are passed. Received bytes go through a line buffer, then the CP949 decoder,
 * then either a handshake's feed or one of the readers; the formatters work the other way and end
 * each message with a line feed. Both handshakes collect the same facts (two challenges, user
 * code, server's end) and feed them to one proof function, so a proof holds just when both sides
 * saw the same values under the same key. A handshake belongs to one connection and is fed its
 * lines in the order they came.
 */
#include "comms/CidWire.h"

#include "core/text/Cp949.h"
#include "core/settings/SecretKey.h"

#include <QHostAddress>
#include <QStringList>
#include <sodium.h>

namespace {

const QByteArray kIdPrefix = QByteArrayLiteral("ID");
const QByteArray kProofPrefix = QByteArrayLiteral("IDOK|");
constexpr char kSep = '|';
constexpr char kEnd = '\n';
// The key of the dialogue is its own subkey of the installation's key.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "ORVCIDW1";
// Context and id both enter the derivation, so changing either gives another key, and a changed
// program could no longer prove itself to an unchanged one.
constexpr quint64 kKdfId = 1;

// sodium_init returns 0 the first time, 1 when the library is already running and -1 on failure,
// so both non-negative results count as ready. The static keeps the first result for the life of
// the process.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A field as it may travel: no separator, no line end, no other control character.
QString fieldText(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char(kSep) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return out;
}

// Appends the line end after the conversion. In CP949 the second byte of a character is never a
// line feed, so a receiver can cut the raw bytes at line feeds before decoding them.
QByteArray line(const QString& text) {
    return ToCp949(text) + kEnd;
}

// An empty result means that no code could be made, because of the library or a key of the wrong
// size. Callers must treat it as failure and not as a value to compare.
QByteArray hmac(const QByteArray& message, const QByteArray& key) {
    if (!sodiumReady() || key.size() != crypto_auth_hmacsha256_KEYBYTES)
        return {};
    QByteArray mac(crypto_auth_hmacsha256_BYTES, Qt::Uninitialized);
    crypto_auth_hmacsha256(reinterpret_cast<unsigned char*>(mac.data()),
                           reinterpret_cast<const unsigned char*>(message.constData()),
                           quint64(message.size()), reinterpret_cast<const unsigned char*>(key.constData()));
    return mac;
}

// Hex of exactly `bytes` bytes, or nothing.
std::optional<QByteArray> hexBytes(QStringView text, int bytes) {
    if (text.size() != bytes * 2)
        return std::nullopt;
    for (QChar c : text)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

// "ID|" and a challenge, in either case, blanks around it allowed.
std::optional<QByteArray> readChallenge(const QString& text) {
    const QString t = text.trimmed();
    // The third character tells the two ID messages apart: "IDOK|" has an "O" where the challenge
    // has its separator. With 16 bytes in hex a valid line is 3 + 32 = 35 characters after
    // trimming.
    if (t.left(3).toUpper() != QLatin1String("ID|"))
        return std::nullopt;
    return hexBytes(QStringView(t).mid(3), CidWire::kChallengeBytes);
}

std::optional<QByteArray> readProof(const QString& text) {
    const QString t = text.trimmed();
    if (t.left(kProofPrefix.size()).toUpper() != QLatin1String(kProofPrefix))
        return std::nullopt;
    return hexBytes(QStringView(t).mid(kProofPrefix.size()), crypto_auth_hmacsha256_BYTES);
}

QByteArray formatProof(const QByteArray& proof) {
    return kProofPrefix + proof.toHex() + kEnd;
}

} // namespace

// Compares with '0' to '9' and not with QChar::isDigit, which would also accept the digits of
// other scripts. Signs and blanks fail too, so callers trim first.
bool CidIsDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Both ends must hold the same SECRETKEY text to arrive at the same subkey. The result has exactly
// the length that hmac demands.
std::optional<QByteArray> CidWireKey(const QString& secretKeyText) {
    const auto master = DecodeSecretKey(secretKeyText);
    if (!master || !sodiumReady())
        return std::nullopt;
    QByteArray key(crypto_auth_hmacsha256_KEYBYTES, Qt::Uninitialized);
    crypto_kdf_derive_from_key(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()), kKdfId,
                               kKdfContext, reinterpret_cast<const unsigned char*>(master->constData()));
    return key;
}

QByteArray NewCidChallenge() {
    QByteArray challenge(CidWire::kChallengeBytes, Qt::Uninitialized);
    // The buffer is still uninitialised here. Ending the program is the way out, since a challenge
    // that is not random would let an old proof be used again.
    if (!sodiumReady())
        qFatal("libsodium could not start");
    randombytes_buf(challenge.data(), size_t(challenge.size()));
    return challenge;
}

QByteArray FormatChallenge(const QByteArray& challenge) {
    return kIdPrefix + kSep + challenge.toHex() + kEnd;
}

QByteArray FormatCallNotice(const CidCallNotice& n) {
    return line(QString::number(n.line) + QLatin1Char(kSep) + fieldText(n.number) + QLatin1Char(kSep) +
                fieldText(n.name) + QLatin1Char(kSep) + fieldText(n.code));
}

QByteArray FormatCallHandled(const CidCallHandled& h) {
    return line(QString::number(h.cidSeq) + QLatin1Char(kSep) + fieldText(h.custCd) + QLatin1Char(kSep) +
                fieldText(h.adminCd) + QLatin1Char(kSep) + fieldText(h.adminNm));
}

QByteArray FormatRefresh() {
    return QByteArrayLiteral("R\n");
}

std::optional<QString> DecodeCidLine(const QByteArray& bytes) {
    auto text = FromCp949(bytes);
    if (!text)
        return std::nullopt;
    // CidLineBuffer has already taken off the line feed and one carriage return before it, so a
    // control character found here stood inside the message. An empty line passes as empty text.
    for (QChar c : *text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
    return text;
}

CidServerMessage ReadServerMessage(const QString& text) {
    CidServerMessage m;
    const QString t = text.trimmed();
    if (t == QLatin1String("R")) {
        m.kind = CidServerMessage::Kind::Refresh;
        return m;
    }
    // ID lines are settled here and never reach the notice reader: one whose challenge or proof
    // does not parse comes back as Unknown.
    if (t.left(2).toUpper() == QLatin1String("ID")) {
        if (auto challenge = readChallenge(t)) {
            m.kind = CidServerMessage::Kind::Challenge;
            m.challenge = *challenge;
        } else if (auto proof = readProof(t)) {
            m.kind = CidServerMessage::Kind::Proof;
            m.proof = *proof;
        }
        return m;
    }
    const QStringList f = text.split(QLatin1Char(kSep));
    bool ok = false;
    const int line = f.value(0).trimmed().toShort(&ok);
    // toShort alone would accept "-1" or "+1", so the digits are checked as well, while "40000"
    // fails because it exceeds 16 bits. The field count must be exactly four; unlike the ID lines,
    // the other three fields keep their blanks.
    if (f.size() != 4 || !ok || !CidIsDigits(f[0].trimmed()))
        return m;
    m.kind = CidServerMessage::Kind::Notice;
    m.notice = {qint16(line), f[1], f[2], f[3]};
    return m;
}

bool LooksLikeIdReply(const QString& text) {
    return text.left(2).toUpper() == QLatin1String("ID");
}

QString CidServerEnd(const QHostAddress& address, quint16 port) {
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    QHostAddress a = v4 ? QHostAddress(ip4) : address;
    // A scope id names a network interface of the local machine, so the two ends could write it
    // differently for the same address. Left in, it would make their proofs disagree.
    a.setScopeId(QString());
    return a.toString() + QLatin1Char('/') + QString::number(port);
}

QByteArray CidProof(CidProver who, const CidProofFacts& f, const QByteArray& key) {
    if (f.serverChallenge.size() != CidWire::kChallengeBytes || f.deskChallenge.size() != CidWire::kChallengeBytes)
        return {};
    const QByteArray label = who == CidProver::Server ? QByteArrayLiteral("cid-server") : QByteArrayLiteral("cid-desk");
    // Both proofs use this exact order, and the separators keep neighbouring fields from running
    // together. Any change to the text, even of letter case in the hex, must reach both ends at
    // once.
    return hmac(label + kSep + f.serverChallenge.toHex() + kSep + f.deskChallenge.toHex() + kSep +
                    f.userCode.toLatin1() + kSep + f.serverEnd.toLatin1(),
                key);
}

bool CidProofHolds(CidProver who, const CidProofFacts& facts, const QByteArray& key, const QByteArray& proof) {
    const QByteArray expected = CidProof(who, facts, key);
    // Without the test for empty, a missing key would make an empty proof match. The sizes must
    // agree before sodium_memcmp, which reads the same number of bytes from both.
    return !expected.isEmpty() && proof.size() == expected.size() &&
           sodium_memcmp(expected.constData(), proof.constData(), size_t(expected.size())) == 0;
}

CidServerHandshake::CidServerHandshake(std::optional<QByteArray> key, const QString& serverEnd)
    : m_key(std::move(key)) {
    m_facts.serverChallenge = NewCidChallenge();
    m_facts.serverEnd = serverEnd;
}

CidServerHandshake::Step CidServerHandshake::feed(const QString& line, QByteArray* send) {
    send->clear();
    if (m_step != Step::Going)
        return m_step;
    // Failure is set first and taken back only where a step succeeds, so each early return below
    // ends the handshake for good. Later calls then return the stored step and send nothing.
    m_step = Step::Failed;
    if (!m_key)
        return m_step;
    if (!m_answered) {
        // "ID", the user code, "|", the client's challenge.
        const QString t = line.trimmed();
        const qsizetype sep = t.indexOf(QLatin1Char(kSep));
        if (!LooksLikeIdReply(t) || sep < 0)
            return m_step;
        // The code lies between "ID" and the first separator: for "ID12|..." sep is 4, so two
        // characters are taken. An empty code is allowed, while ten digits or a letter fail.
        const QString code = t.mid(2, sep - 2).trimmed();
        if (code.size() > CidWire::kMaxUserCodeDigits || (!code.isEmpty() && !CidIsDigits(code)))
            return m_step;
        const auto challenge = hexBytes(QStringView(t).mid(sep + 1).trimmed(), CidWire::kChallengeBytes);
        // A client that hands back the server's own challenge is not a client of its own.
        if (!challenge || *challenge == m_facts.serverChallenge)
            return m_step;
        // The facts must be complete before the proof is made, because it covers the client's code
        // and challenge.
        m_facts.userCode = code;
        m_facts.deskChallenge = *challenge;
        *send = formatProof(CidProof(CidProver::Server, m_facts, *m_key));
        m_answered = true;
        m_step = Step::Going;
        return m_step;
    }
    // The second line must be the client's proof. It is checked under the Desk label, so the
    // server's own proof sent back does not hold.
    const auto proof = readProof(line);
    if (proof && CidProofHolds(CidProver::Desk, m_facts, *m_key, *proof))
        m_step = Step::Identified;
    return m_step;
}

CidDeskHandshake::CidDeskHandshake(const QString& userCode, const QByteArray& key, const QString& serverEnd)
    : m_key(key) {
    m_facts.userCode = userCode.trimmed();
    m_facts.serverEnd = serverEnd;
}

// Mirrors the server's feed, with failure again set before the checks. The first line is the
// server's challenge, the second its proof.
CidDeskHandshake::Step CidDeskHandshake::feed(const QString& line, QByteArray* send) {
    send->clear();
    if (m_step != Step::Going)
        return m_step;
    m_step = Step::Failed;
    if (m_key.size() != crypto_auth_hmacsha256_KEYBYTES)
        return m_step;
    if (!m_answered) {
        const auto challenge = readChallenge(line);
        if (!challenge)
            return m_step;
        m_facts.serverChallenge = *challenge;
        // A new challenge for each connection keeps a server proof recorded earlier from holding
        // here.
        m_facts.deskChallenge = NewCidChallenge();
        *send = kIdPrefix + m_facts.userCode.toLatin1() + kSep + m_facts.deskChallenge.toHex() + kEnd;
        m_answered = true;
        m_step = Step::Going;
        return m_step;
    }
    const auto proof = readProof(line);
    // Returning here leaves `send` empty, so a server that has not proved itself gets no proof
    // from the client. After a good one the client is Trusted at once, without waiting for a
    // reply.
    if (!proof || !CidProofHolds(CidProver::Server, m_facts, m_key, *proof))
        return m_step;
    *send = formatProof(CidProof(CidProver::Desk, m_facts, m_key));
    m_step = Step::Trusted;
    return m_step;
}

std::optional<CidCallHandled> ReadCallHandled(const QString& text, QString* why) {
    const QStringList f = text.split(QLatin1Char(kSep));
    if (f.size() < 4) {
        if (why)
            *why = QStringLiteral("항목이 %1개뿐입니다 (4개 필요)").arg(f.size());
        return std::nullopt;
    }
    const QString key = f[0].trimmed();
    bool ok = false;
    const qint32 seq = key.toInt(&ok);
    // toInt would take "+5", which the digit test refuses; "2147483648" passes the digit test but
    // overflows 32 bits and is refused by `ok`.
    if (!CidIsDigits(key) || !ok) {
        if (why)
            *why = QStringLiteral("번호가 숫자가 아닙니다");
        return std::nullopt;
    }
    return CidCallHandled{seq, f[1], f[2], f[3]};
}

void CidLineBuffer::append(const QByteArray& bytes) {
    if (!m_skipping) {
        m_bytes += bytes;
        return;
    }
    // The rest of an overlong line is dropped up to and including its line feed. If "xyz", a line
    // feed and "R" with its line feed arrive while skipping, just the "R" line is kept.
    const qsizetype end = bytes.indexOf(kEnd);
    if (end < 0)
        return;
    m_skipping = false;
    m_bytes += bytes.mid(end + 1);
}

// One append can bring several lines, so the caller repeats this until Wait. `out` is written for
// Line alone.
CidLineBuffer::Take CidLineBuffer::take(QByteArray* out) {
    const qsizetype end = m_bytes.indexOf(kEnd);
    qsizetype len = end;
    if (len > 0 && m_bytes[len - 1] == '\r')
        --len;
    // A complete line is measured without its line end, so 1024 bytes plus "\r\n" still pass. If
    // the overlong line is already complete, it alone is removed and the next line stays;
    // otherwise everything is dropped and append skips the remainder.
    if (end < 0 ? m_bytes.size() > CidWire::kMaxLineBytes : len > CidWire::kMaxLineBytes) {
        if (end < 0) {
            m_bytes.clear();
            m_skipping = true;
        } else {
            m_bytes.remove(0, end + 1);
        }
        return Take::TooLong;
    }
    if (end < 0)
        return Take::Wait;
    *out = m_bytes.left(len);
    m_bytes.remove(0, end + 1);
    return Take::Line;
}
