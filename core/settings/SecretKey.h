// The installation's key of the stored secrets (SECRETKEY) as its text gives it: read by the
// settings' check (InstallSettings) and by the secrets themselves (SetupSecrets).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The 32-byte key from its base64 text; none when the text is not such a key.
std::optional<QByteArray> DecodeSecretKey(const QString& keyText);
