// What the launcher reads of the installation settings (the [Install] section of Orvessa.conf):
// UPDATEURL, UPDATEUSER, UPDATEPASS, the update server and its login; UPDATEKEY, the maker's public
// key in base64 when it is not the one built in; UPDATETIMEOUT, seconds a transfer may stall;
// SupportTel, the telephone number the messages name.
#pragma once

#include <QByteArray>
#include <QString>

// The maker's public key (Ed25519, base64) that an installation trusts unless UPDATEKEY names
// another. Its secret half stays with the maker and never enters this tree.
inline constexpr char kMakerUpdateKey[] = "PDue9bmOU8DyQjJPexT78kr2d+P2z9tI6QNGXkKCQjE=";

// The remote folder of this product on the update server, and where the installed versions are kept.
inline const QString kUpdateFolder = QStringLiteral("TarvanoV3/");
inline const QString kVersionsKey = QStringLiteral("SOFTWARE\\Quillon\\Quillon TarvanoV3");

struct UpdateSettings {
    QString url, user, password;
    QString keyText; // UPDATEKEY as written; empty: the maker's key
    int stallSeconds = 30;
    QString supportTel;
};

UpdateSettings ReadUpdateSettings();
// The public key the lists must verify under: empty when UPDATEKEY is no key (every list refused).
QByteArray UpdatePublicKey(const UpdateSettings& settings);
