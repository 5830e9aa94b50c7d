/*
 * Reads the [Install] values afresh on each call and chooses the key that lists are verified
 * under.
 */
#include "updater/UpdateSettings.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "updater/UpdateList.h"

UpdateSettings ReadUpdateSettings() {
    const QString file = AppFile(kInstallSettingsFile);
    const QString section = QStringLiteral("Install");
    UpdateSettings s;
    s.url = GetIniValue(section, QStringLiteral("UPDATEURL"), file).trimmed();
    // User and password are kept as read, since a blank at either end may belong to them; the
    // other texts are trimmed.
    s.user = GetIniValue(section, QStringLiteral("UPDATEUSER"), file);
    s.password = GetIniValue(section, QStringLiteral("UPDATEPASS"), file);
    s.keyText = GetIniValue(section, QStringLiteral("UPDATEKEY"), file).trimmed();
    bool ok = false;
    const int stall = GetIniValue(section, QStringLiteral("UPDATETIMEOUT"), file).toInt(&ok);
    // A missing, non-numeric, zero or negative value keeps the default of 30; 900 becomes 600.
    if (ok && stall > 0)
        s.stallSeconds = qMin(stall, 600);
    s.supportTel = GetIniValue(section, QStringLiteral("SupportTel"), file).trimmed();
    return s;
}

QByteArray UpdatePublicKey(const UpdateSettings& settings) {
    // Only an empty text falls back to the built-in key; a malformed one does not.
    const QString text = settings.keyText.isEmpty() ? QString::fromLatin1(kMakerUpdateKey) : settings.keyText;
    return PublicKeyFromText(text).value_or(QByteArray());
}
