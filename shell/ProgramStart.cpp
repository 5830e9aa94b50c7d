/*
 * Prepares the session before the main window appears. StartSession installs the end handler
 * first, then reads the registration number and the installation settings; only a failure of the
 * settings stops the start. The published version is read last, and failing to get it leaves an
 * empty text.
 */
#include "shell/ProgramStart.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"

#include <QApplication>
#include <QWidget>

QString ReadOwnRegNo(const QString& zodUdirIni) {
    QString regNo = GetIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), zodUdirIni).trimmed();
    return regNo.remove(QLatin1Char('-'));
}

bool ReadInstallation(const QString& settingsFile) {
    InstallSettings s;
    // Loaded into a local value first, so a failed load leaves the session's globals untouched.
    if (const auto error = LoadInstallSettings(settingsFile, s)) {
        MsgBox(error->message, MsgIcon::Critical, MsgButtons::Ok, gProductTitle + QStringLiteral(" - 설정 오류"));
        return false;
    }
    gInstall = s;
    gDBServer = s.shop.host;
    gDBPort = s.shop.port;
    gDBName = s.shop.name;
    gDBUser = s.shop.user;
    gDBPass = s.shop.password;
    return true;
}

void ReadLastAppVer() {
    gLastAppVer.clear();
    // A failed open is tried once more; after a second failure the version stays empty.
    if (!OpenMasterDB() && !OpenMasterDB())
        return;
    if (OpenRs(QStringLiteral("SELECT AppVersion FROM AppVer WHERE ServiceType='11'")) && !gRs.atEnd())
        gLastAppVer = gRs.text(u"AppVersion");
    CloseDB();
}

void InstallProgramEnd() {
    static bool installed = false;
    // A second run would wrap the handler around itself and close the windows twice.
    if (installed)
        return;
    installed = true;
    // The handler in place is taken out first, so that the new one can call it once the windows
    // are closed.
    const ProgramEndHandler endNow = SetProgramEndHandler({});
    SetProgramEndHandler([endNow] {
        // Every window but the main one goes first, as when the user closes them.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            const QWidgetList tops = QApplication::topLevelWidgets();
            for (QWidget* w : tops) {
                if (w->isVisible() && w->objectName() != QLatin1String("MDIForm1"))
                    w->close();
            }
        }
        endNow();
    });
}

bool StartSession() {
    InstallProgramEnd();
    gSqlServer = true;
    gOwnRegNo = ReadOwnRegNo(AppFile(QStringLiteral("ZodUdir.ini")));
    if (!ReadInstallation(AppFile(kInstallSettingsFile)))
        return false;
    ReadLastAppVer();
    return true;
}
