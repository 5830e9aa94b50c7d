/*
 * Builds a fixed-size browser window and starts loading its page before the caller shows it;
 * closing deletes it, so nobody else should.
 */
#include "widgets/web/IeWindow.h"

#include <QUrl>
#include <QWebEngineView>

namespace {

constexpr int kIeWindowSize = 800;

} // namespace

QWidget* CreateIeWindow(const QUrl& url) {
    auto* view = new QWebEngineView;
    view->setObjectName(QStringLiteral("IeWindow"));
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    view->setFixedSize(kIeWindowSize, kIeWindowSize);
    // The caption follows the page, changing whenever the document's title does.
    QObject::connect(view, &QWebEngineView::titleChanged, view, &QWidget::setWindowTitle);
    view->load(url);
    return view;
}
