/*
 * Reads, writes, signs and verifies the update list, a tab-separated text under a fixed header
 * line, and holds the version and path rules the installer also uses. The signature covers the
 * list's raw bytes, so VerifyUpdateList() must get the same bytes that ParseUpdateList() reads;
 * the parser itself looks at no signature. Version checks rest on versionSteps(), where an empty
 * result means unreadable. Signing is libsodium's Ed25519, and each function that calls into it
 * goes through sodiumReady() first.
 */
#include "updater/UpdateList.h"

#include "core/files/RemoteName.h"

#include <QCryptographicHash>
#include <QSet>
#include <QStringList>
#include <sodium.h>

namespace {

const QByteArray kHeader = "ORVESSA-UPDATE 1";

// sodium_init() returns 1 when it was already done and a negative number on failure. The static
// runs it once, even with several threads, and keeps the answer for the life of the process.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<UpdateList> refuse(ListFault* fault, ListFault why) {
    if (fault)
        *fault = why;
    return std::nullopt;
}

// "1.2.10" gives 1, 2, 10. One bad part empties the whole result, as in "1..2", "1.x" or empty
// text.
QList<qint64> versionSteps(const QString& version) {
    QList<qint64> steps;
    for (const QString& part : version.split(u'.')) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        // The signs are tested by character because "+1" and "-0" convert to numbers that are not
        // negative. Nine digits at most keep a part below 1000000000.
        if (!ok || n < 0 || part.isEmpty() || part.size() > 9 || part.contains(u'+') || part.contains(u'-'))
            return {};
        steps << n;
    }
    return steps;
}

} // namespace

// A leading slash, a colon or a backslash is refused, which rules out absolute and drive paths.
// Each step must also pass CheckRemoteName() and have no outer spaces, so "docs/ a.txt" fails.
bool IsUpdatePath(const QString& path) {
    if (path.size() > 260 || path.startsWith(u'/') || path.contains(u'\\') || path.contains(u':'))
        return false;
    const QStringList steps = path.split(u'/');
    for (const QString& step : steps) {
        if (CheckRemoteName(step) != NameFault::None || step != step.trimmed())
            return false;
    }
    return true;
}

bool IsVersionText(const QString& version) {
    return !versionSteps(version).isEmpty();
}

// Parts are compared as numbers, so 1.10 is newer than 1.9, where plain text order would say
// otherwise. An unreadable candidate is never newer.
bool IsNewerVersion(const QString& candidate, const QString& installed) {
    const QList<qint64> a = versionSteps(candidate);
    if (a.isEmpty())
        return false;
    const QList<qint64> b = versionSteps(installed);
    if (b.isEmpty())
        return true; // not installed yet, or a version nobody can read
    // value(i) gives 0 past the end, so 1.2 and 1.2.0 count as equal and neither is newer.
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qint64 x = a.value(i), y = b.value(i);
        if (x != y)
            return x > y;
    }
    return false;
}

std::optional<UpdateList> ParseUpdateList(const QByteArray& text, ListFault* fault) {
    if (fault)
        *fault = ListFault::None;
    if (text.size() > kUpdateListMaxBytes)
        return refuse(fault, ListFault::Unreadable);
    QList<QByteArray> lines = text.split('\n');
    // The text's final newline leaves one empty piece, which is dropped. A further blank line
    // stays in and is refused below as an unknown line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.first() != kHeader)
        return refuse(fault, ListFault::Unreadable);
    UpdateList list;
    QSet<QString> seen;
    // A bad path is only noted and reported after the loop, so a list that is also malformed is
    // called Unreadable wherever the two lines stand.
    bool badPath = false;
    qint64 total = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // A list with CRLF line ends is refused; otherwise the carriage return would become part
        // of a line's last field.
        if (line.contains('\r') || line.contains('\0'))
            return refuse(fault, ListFault::Unreadable);
        const QString decoded = QString::fromUtf8(line);
        if (decoded.toUtf8() != line) // not UTF-8
            return refuse(fault, ListFault::Unreadable);
        const QStringList f = decoded.split(u'\t');
        if (f.first() == u"release" && f.size() == 2) {
            // An accepted release is never empty, so a non-empty one here means a second release
            // line.
            if (!list.release.isEmpty() || !IsVersionText(f[1]))
                return refuse(fault, ListFault::Unreadable);
            list.release = f[1];
        } else if (f.first() == u"notes" && f.size() == 2) {
            if (!list.notes.isEmpty() || f[1].isEmpty())
                return refuse(fault, ListFault::Unreadable);
            list.notes = f[1];
            badPath = badPath || !IsUpdatePath(list.notes);
        } else if (f.first() == u"file" && f.size() == 5) {
            UpdateEntry e;
            e.path = f[1];
            e.version = f[2];
            bool ok = false;
            const qulonglong size = f[3].toULongLong(&ok);
            e.sha256 = QByteArray::fromHex(f[4].toLatin1());
            // Each number and hash has one accepted spelling: "007" reads as 7 but is written "7",
            // so it is refused. fromHex() skips characters that are not hex, so writing the hash
            // back catches those, and capital letters too.
            if (!ok || size > 0xFFFFFFFFull || f[3] != QString::number(size) || !IsVersionText(e.version) ||
                f[4].size() != 64 || e.sha256.size() != 32 || e.sha256.toHex() != f[4].toLatin1())
                return refuse(fault, ListFault::Unreadable);
            e.size = quint32(size);
            // Two files of 3000000000 bytes each pass the test above, but their sum is over
            // 4294967295 and refuses the list after the loop.
            total += size;
            if (seen.contains(e.path))
                return refuse(fault, ListFault::Unreadable);
            seen.insert(e.path);
            badPath = badPath || !IsUpdatePath(e.path);
            list.files << e;
        } else {
            return refuse(fault, ListFault::Unreadable);
        }
    }
    // The sizes are told to the launcher as one 32-bit sum.
    if (total > 0xFFFFFFFFll)
        return refuse(fault, ListFault::Unreadable);
    if (badPath)
        return refuse(fault, ListFault::BadPath);
    return list;
}

// Values are written as given, so they must already meet the parser's rules; a tab inside a path
// would shift the fields. The order of the files is kept and the hash is in lower case, as
// ParseUpdateList() wants it.
QByteArray WriteUpdateList(const UpdateList& list) {
    QByteArray text = kHeader + '\n';
    if (!list.release.isEmpty())
        text += "release\t" + list.release.toUtf8() + '\n';
    if (!list.notes.isEmpty())
        text += "notes\t" + list.notes.toUtf8() + '\n';
    for (const UpdateEntry& e : list.files) {
        text += "file\t" + e.path.toUtf8() + '\t' + e.version.toUtf8() + '\t' + QByteArray::number(e.size) +
                '\t' + e.sha256.toHex() + '\n';
    }
    return text;
}

// Unreadable versions are skipped, and the first of equals stays: 1.2 then 1.2.0 gives 1.2. With
// none readable the result is empty.
QString HighestVersion(const QList<QString>& versions) {
    QString highest;
    for (const QString& v : versions) {
        if (IsVersionText(v) && (highest.isEmpty() || IsNewerVersion(v, highest)))
            highest = v;
    }
    return highest;
}

// A list without a release line counts as the highest version among its files, and as empty text
// when it has no files.
QString ListRelease(const UpdateList& list) {
    if (!list.release.isEmpty())
        return list.release;
    QList<QString> versions;
    for (const UpdateEntry& e : list.files)
        versions << e.version;
    return HighestVersion(versions);
}

// The buffers get their full size first, because the C call writes fixed lengths into them. Both
// keys are empty when libsodium cannot start.
UpdateKeyPair MakeUpdateKeyPair() {
    if (!sodiumReady())
        return {};
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray sk(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pk.data()),
                        reinterpret_cast<unsigned char*>(sk.data()));
    return {pk, sk};
}

// A libsodium secret key carries its public key inside, so this takes it out and computes nothing
// new.
QByteArray PublicKeyOfSecret(const QByteArray& secretKey) {
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, '\0');
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(pk.data()),
                                 reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return pk;
}

// The signature stands apart from the list, as one line of Base64. An empty result means failure,
// so callers must test for it before writing a file.
QByteArray SignUpdateList(const QByteArray& list, const QByteArray& secretKey) {
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(list.constData()), size_t(list.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return sig.toBase64() + '\n';
}

bool VerifyUpdateList(const QByteArray& list, const QByteArray& signatureFile, const QByteArray& publicKey) {
    if (!sodiumReady() || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // Trimming drops the newline SignUpdateList() adds. Decoding must stop at errors, since the
    // default skips bad characters. The size is checked because the verify call takes no signature
    // length and reads a fixed number of bytes.
    const QByteArray text = signatureFile.trimmed();
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                                       reinterpret_cast<const unsigned char*>(list.constData()),
                                       size_t(list.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

// A character outside Latin-1 turns into a question mark, which is no Base64 character, so such
// text is refused too.
std::optional<QByteArray> PublicKeyFromText(const QString& text) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return std::nullopt;
    return decoded.decoded;
}

QByteArray Sha256Of(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The first 16 of the hash's 32 bytes make 32 hex digits, shown as eight groups of four to be
// compared by eye. Empty text for a wrong size is what keyText() tests.
QString UpdateKeyFingerprint(const QByteArray& publicKey) {
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return QString();
    const QByteArray hex = Sha256Of(publicKey).left(16).toHex().toUpper();
    QStringList groups;
    for (qsizetype i = 0; i < hex.size(); i += 4)
        groups << QString::fromLatin1(hex.mid(i, 4));
    return groups.join(u' ');
}
