// The settings row's secrets (file server password, e-tax password and link key): stored encrypted
// with the installation's key (SECRETKEY, never in the database) and marked, so that a value stored
// in plain text by an older installation is still read and is protected at its next save.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Prefix of a protected value; the rest is base64 of the nonce and the secretbox.
inline const QString kSecretMarker = QStringLiteral("$sb1$");

enum class SecretError { None, NoKey, BadKey, WrongKey };

bool IsProtectedSecret(const QString& stored);

// The stored form of a clear value under gInstall.secretKey; an empty value stays empty.
QString ProtectSecret(const QString& clear, SecretError* error);
// The clear value of a stored one: a protected value decrypted, any other value unchanged.
// On failure the result is empty (never the stored text) and `error` says why.
QString RevealSecret(const QString& stored, SecretError* error);

// Reveals the secret columns of one row, then tells the user once about those it could not read.
class RowSecrets {
public:
    QString reveal(const QString& column, const QString& stored);
    void report() const;
    // The columns that could not be revealed (they read empty).
    const QStringList& unreadable() const { return m_unreadable; }

private:
    SecretError m_error = SecretError::None;
    QStringList m_unreadable;
};

// Tells the user, once, which secret columns could not be read or written and why. Names the
// columns and the setting, never a value.
void ReportSecretError(SecretError error, const QStringList& columns);
