// The maker's list of an update: what the update folder holds (each file's path in the program
// folder, version, size and SHA-256) and the notes file, signed by the maker's key (Ed25519,
// detached). The launcher trusts a list only after its signature verifies, and a file only when it
// matches its line, so that nothing the server sends on its own is ever installed.
//
// The list is UTF-8 text, one record a line, fields split by a tab:
//   ORVESSA-UPDATE 1
//   release <version>
//   notes   <path>
//   file    <path> <version> <size> <sha256 in lower-case hex>
// Its signature is a file of its own: the 64 bytes in base64 on one line. A list without its
// release line (an older one's) is the release of its highest file version.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

inline const QString kUpdateListName = QStringLiteral("update.lst");
inline const QString kUpdateSignatureName = QStringLiteral("update.lst.sig");
// A list larger than this is no list of ours.
inline constexpr qint64 kUpdateListMaxBytes = 1 << 20;

struct UpdateEntry {
    QString path; // relative to the program folder, "/" between steps
    QString version;
    quint32 size = 0;
    QByteArray sha256; // 32 bytes
};

struct UpdateList {
    QString release; // empty when the list has no release line
    QList<UpdateEntry> files;
    QString notes; // a path relative to the program folder; empty without notes
};

// The release line's version, else the highest version of the files; empty without either.
QString ListRelease(const UpdateList& list);
// The highest of `versions` that is a version text; empty when none is.
QString HighestVersion(const QList<QString>& versions);

enum class ListFault {
    None,
    Unreadable, // not a list of ours (header, a broken line, a second line for one path)
    BadPath,    // a path that could leave the program folder
};

// Reads a list (after its signature has verified). `fault` says why nothing came back.
std::optional<UpdateList> ParseUpdateList(const QByteArray& text, ListFault* fault = nullptr);
// The text of a list, lines in the order given.
QByteArray WriteUpdateList(const UpdateList& list);

// Whether `path` may stand in a list: relative, "/" between plain names, no "..", no control
// character. The install checks the folder itself again (FileUnderFolder).
bool IsUpdatePath(const QString& path);
// "3.0.12" against "3.0.9": dotted numbers compared step by step; a version that is no such text
// is never newer.
bool IsNewerVersion(const QString& candidate, const QString& installed);
bool IsVersionText(const QString& version);

// Ed25519 through libsodium. A public key is 32 bytes, a secret key 64; both travel in base64.
struct UpdateKeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};
UpdateKeyPair MakeUpdateKeyPair();
// The public half of a secret key; empty when the key is no secret key.
QByteArray PublicKeyOfSecret(const QByteArray& secretKey);
// The signature file's text for `list`; empty when the key is no secret key.
QByteArray SignUpdateList(const QByteArray& list, const QByteArray& secretKey);
// Whether `signatureFile` (the text SignUpdateList wrote) signs `list` under `publicKey`.
bool VerifyUpdateList(const QByteArray& list, const QByteArray& signatureFile, const QByteArray& publicKey);
// A public key from its base64 text; nothing when the text is no key.
std::optional<QByteArray> PublicKeyFromText(const QString& text);
// What a person compares to tell one key from another: the first 16 bytes of the public key's
// SHA-256 in hexadecimal, in groups of four ("3F2A 91C0 ..."). Empty for no public key.
QString UpdateKeyFingerprint(const QByteArray& publicKey);

QByteArray Sha256Of(const QByteArray& bytes);
