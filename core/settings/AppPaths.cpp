/*
 * Resolves the settings folder and the program folder. Settings paths are built on AppPath(),
 * which reads the environment on each call, so nothing is cached; ProgramDir() prefers the folder
 * given to SetProgramDir.
 */
#include "core/settings/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString AppPath() {
    const QString over = qEnvironmentVariable("ORVESSA_HOME");
    if (!over.isEmpty())
        return QDir::cleanPath(over);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(base + QStringLiteral("/Orvessa"));
}

QString AppFile(const QString& name) { return AppPath() + QLatin1Char('/') + name; }

namespace {

QString& programDirOverride() {
    // A local static exists from its first use, whatever the order in which other globals are set
    // up.
    static QString folder;
    return folder;
}

} // namespace

void SetProgramDir(const QString& folder) { programDirOverride() = folder; }

QString ProgramDir() {
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    // Qt knows the program's folder only once an application object exists; before that the
    // working folder stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString SealImagePath() { return AppPath() + QStringLiteral("/Reports/Sign.jpg"); }
