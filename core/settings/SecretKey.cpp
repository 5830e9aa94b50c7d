/*
 * Decodes the key text, ignoring surrounding white space and refusing malformed base64 or any
 * other key length.
 */
#include "core/settings/SecretKey.h"

#include <sodium.h>

std::optional<QByteArray> DecodeSecretKey(const QString& keyText) {
    const auto decoded =
        QByteArray::fromBase64Encoding(keyText.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    return decoded.decoded;
}
