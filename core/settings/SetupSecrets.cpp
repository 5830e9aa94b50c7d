/*
 * Encrypts and decrypts the secrets kept in the settings row, using libsodium's secretbox and the
 * installation's key. A protected value is kSecretMarker followed by the base64 of nonce,
 * authentication tag and ciphertext; the marker tells it from plain text. ProtectSecret and
 * RevealSecret report through a SecretError and return an empty text on failure. RowSecrets wraps
 * RevealSecret for a whole row, collecting the failed columns for a single message.
 */
#include "core/settings/SetupSecrets.h"

#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/SecretKey.h"
#include "core/settings/Session.h"

#include <sodium.h>

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Writes to error only on failure, so callers set it to None beforehand.
std::optional<QByteArray> installKey(SecretError* error) {
    if (gInstall.secretKey.isEmpty()) {
        *error = SecretError::NoKey;
        return std::nullopt;
    }
    auto key = DecodeSecretKey(gInstall.secretKey);
    if (!key)
        *error = SecretError::BadKey;
    return key;
}

} // namespace

bool IsProtectedSecret(const QString& stored) {
    return stored.startsWith(kSecretMarker);
}

QString ProtectSecret(const QString& clear, SecretError* error) {
    *error = SecretError::None;
    // An empty secret stays empty and needs no key, so clearing a setting works without one.
    if (clear.isEmpty())
        return QString();
    const auto key = installKey(error);
    if (!key || !sodiumReady()) {
        // Here the key itself was fine but the library failed to initialise; it is reported as
        // BadKey so that the empty result still comes with an error.
        if (*error == SecretError::None)
            *error = SecretError::BadKey;
        return QString();
    }
    const QByteArray message = clear.toUtf8();
    // Layout: 24 bytes of nonce, 16 of tag, then as many as the message has. A 10-byte secret
    // makes 50 bytes, or 68 base64 characters after the marker.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce for each call, since one must not repeat under the same key. The same secret
    // therefore gives a different stored text every time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()), message.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key->constData()));
    return kSecretMarker + QString::fromLatin1(box.toBase64());
}

QString RevealSecret(const QString& stored, SecretError* error) {
    *error = SecretError::None;
    // A value without the marker is taken as plain text and returned unchanged, even when no key
    // is installed.
    if (!IsProtectedSecret(stored))
        return stored;
    const auto key = installKey(error);
    if (!key)
        return QString();
    const auto box = QByteArray::fromBase64Encoding(stored.mid(kSecretMarker.size()).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The length test also keeps the size of the clear buffer below from going negative; exactly
    // 40 bytes would be an empty message.
    if (!box || box.decoded.size() < overhead || !sodiumReady()) {
        *error = SecretError::WrongKey;
        return QString();
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.decoded.constData());
    QByteArray clear(box.decoded.size() - overhead, Qt::Uninitialized);
    // Opening verifies the tag first, so another key and altered data fail alike and can't be told
    // apart.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.decoded.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key->constData())) != 0) {
        *error = SecretError::WrongKey;
        return QString();
    }
    return QString::fromUtf8(clear);
}

void ReportSecretError(SecretError error, const QStringList& columns) {
    if (error == SecretError::None)
        return;
    QString why;
    switch (error) {
    case SecretError::NoKey:
        why = QStringLiteral("설치 설정에 보안키(SECRETKEY)가 없습니다. 설치 설정에 보안키를 넣어 주십시오.");
        break;
    case SecretError::BadKey:
        why = QStringLiteral(
            "설치 설정의 보안키(SECRETKEY)가 올바르지 않습니다. 32바이트 키의 base64 여야 합니다.");
        break;
    // WrongKey ends up here.
    default:
        why = QStringLiteral(
            "설치 설정의 보안키(SECRETKEY)가 저장할 때의 키와 다르거나 저장된 값이 손상되었습니다.");
        break;
    }
    MsgBox(QStringLiteral("보안설정 : 비밀번호를 처리할 수 없습니다. (") +
               columns.join(QStringLiteral(", ")) + QStringLiteral(")\r\n\r\n") + why,
           MsgIcon::Critical, MsgButtons::Ok, gProductTitle);
}

QString RowSecrets::reveal(const QString& column, const QString& stored) {
    SecretError error;
    const QString clear = RevealSecret(stored, &error);
    if (error != SecretError::None) {
        // The last failure decides the explanation shown, while every failed column is listed.
        m_error = error;
        m_unreadable << column;
    }
    return clear;
}

void RowSecrets::report() const {
    ReportSecretError(m_error, m_unreadable);
}
