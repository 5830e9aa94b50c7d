/*
 * Makes and checks the stored form of staff passwords. HashPassword derives a new hash string, and
 * CheckPassword compares a typed password with either a hash string or a plain value, flagging a
 * matched plain value in its restore field. CheckAdminPassword adds the database step, replacing a
 * matched plain value with its hash. libsodium is initialised on first use by whichever of them
 * runs first.
 */
#include "core/settings/PasswordHash.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"

#include <sodium.h>

namespace {

// sodium_init gives 1 when the library was already initialised, so every result from 0 up counts
// as ready; the static runs it once.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Plain values of any length compared in constant time: equal-length digests of both.
bool sameText(const QByteArray& a, const QByteArray& b) {
    unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()), a.size(),
                       nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()), b.size(),
                       nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

} // namespace

bool IsPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) ||
           stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX));
}

QString HashPassword(const QString& password) {
    if (!sodiumReady())
        return QString();
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The library takes the memory limit in bytes: a setting of 65536 KiB becomes 67108864.
    if (crypto_pwhash_str(out, clear.constData(), clear.size(), gInstall.pwHashOps,
                          size_t(gInstall.pwHashMemKb) * 1024) != 0)
        return QString();
    return QString::fromLatin1(out);
}

PasswordCheck CheckPassword(const QString& stored, const QString& typed) {
    PasswordCheck check;
    if (stored.isEmpty() || !sodiumReady())
        return check;
    const QByteArray pass = typed.toUtf8();
    if (IsPasswordHash(stored)) {
        const QByteArray hash = stored.toLatin1();
        // The string carries its own salt and cost, so hashes made under earlier cost settings
        // still verify.
        check.ok = crypto_pwhash_str_verify(hash.constData(), pass.constData(), pass.size()) == 0;
    } else {
        check.ok = sameText(stored.toUtf8(), pass);
        check.restore = check.ok;
    }
    return check;
}

bool CheckAdminPassword(int adminCd, const QString& stored, const QString& typed) {
    const PasswordCheck check = CheckPassword(stored, typed);
    if (check.restore) {
        const QString hash = HashPassword(typed);
        // Only over the value that was checked: a password changed meanwhile stays as it is.
        if (!hash.isEmpty())
            ExecSQL(QStringLiteral("UPDATE Admin SET Passwd = ? WHERE AdminCd = ? AND Passwd = ?"),
                    {hash, adminCd, stored});
    }
    return check.ok;
}
