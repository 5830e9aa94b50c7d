// Orvessa's start as far as the maker's notice, in a process of its own: the steps before the
// application object, the installation settings of ORVESSA_HOME, the notice check and its window.
// Prints "loaded" and ends with 0 once the notice page has loaded in its window; any other end
// (no window, a page that failed, no answer in time, a message box) is a failure.
#include "core/stores/PopupNotice.h"
#include "core/app/PrepareProcess.h"
#include "shell/ProgramStart.h"
#include "widgets/WidgetHandlers.h"
#include "widgets/web/WebHandlers.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    PrepareProcess();
    QApplication app(argc, argv);
    InstallWidgetHandlers();
    InstallWebHandlers();
    QApplication::setApplicationName(QStringLiteral("Orvessa"));
    // A message box would wait for a click that never comes.
    QTimer::singleShot(90000, [] {
        std::fputs("no notice page in time\n", stdout);
        std::fflush(stdout);
        std::_Exit(6);
    });
    if (!StartSession())
        return 3;
    ShowPopupNotice();
    QWebEngineView* view = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("IeWindow"))
            view = qobject_cast<QWebEngineView*>(w);
    if (!view) {
        std::fputs("no notice window\n", stdout);
        return 4;
    }
    QObject::connect(view, &QWebEngineView::loadFinished, [view](bool ok) {
        std::printf("%s %s\n", ok ? "loaded" : "failed", qPrintable(view->title()));
        std::fflush(stdout);
        QApplication::exit(ok ? 0 : 5);
    });
    return app.exec();
}
