// Staff passwords: stored as Argon2id strings (libsodium's crypto_pwhash_str, cost from the
// installation settings). A stored value without the scheme marker is an older plain-text password:
// it is still accepted, compared in constant time, and stored hashed after a successful check.
// The login and the staff editor both go through here.
#pragma once

#include <QString>

// True when the stored value carries a hash scheme marker ("$argon2id$" or "$argon2i$").
bool IsPasswordHash(const QString& stored);

// The stored form of a new password; empty when the hash could not be made (out of memory).
QString HashPassword(const QString& password);

struct PasswordCheck {
    bool ok = false;      // the typed password matches
    bool restore = false; // it matched a plain-text value, which should now be stored hashed
};
// An empty stored value matches nothing.
PasswordCheck CheckPassword(const QString& stored, const QString& typed);

// The login's check against a staff row: after a plain-text match the row's password is stored
// again hashed (on gConn, which the caller has opened). A failed re-store is reported by the
// database layer and does not change the answer.
bool CheckAdminPassword(int adminCd, const QString& stored, const QString& typed);
