#include "core/settings/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadQtTranslations() {
    static bool loaded = false;
    if (loaded)
        return true;
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Calendars and date pickers name months and weekdays in Korean too, whatever LANG says.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    // The program is Korean whatever the workstation's language: the catalogue is chosen by name.
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(app);
    // "qt_ko" gathers the module catalogues; "qtbase_ko" alone holds the dialogs and buttons.
    if (!translator->load(QStringLiteral("qt_ko"), dir) &&
        !translator->load(QStringLiteral("qtbase_ko"), dir)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loaded = true;
    return true;
}
