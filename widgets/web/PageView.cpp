/*
 * Wraps a web engine view that fills the widget: calls pass down to it, and its load signals come
 * up as the widget's own. Loading is asynchronous, so loadFinished, not the return of load(),
 * tells the outcome.
 */
#include "widgets/web/PageView.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

const char kNoContextMenu[] =
    "document.addEventListener('contextmenu', function (e) { e.preventDefault(); }, true);";

} // namespace

PageView::PageView(QWidget* parent) : QWidget(parent), m_view(new QWebEngineView(this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadStarted, this, &PageView::loadStarted);
    connect(m_view, &QWebEngineView::loadProgress, this, &PageView::loadProgress);
    connect(m_view, &QWebEngineView::loadFinished, this, &PageView::loadFinished);
}

void PageView::load(const QUrl& url) { m_view->load(url); }

void PageView::stop() { m_view->stop(); }

QUrl PageView::url() const { return m_view->url(); }

QString PageView::title() const { return m_view->title(); }

void PageView::refuseContextMenu() {
    setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    QWebEngineScript noMenu;
    noMenu.setName(QStringLiteral("Webpp"));
    noMenu.setSourceCode(QString::fromLatin1(kNoContextMenu));
    // Injected as each document is created, before the page's own scripts run; a document already
    // loaded stays without it, so call this before load().
    noMenu.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noMenu.setWorldId(QWebEngineScript::MainWorld);
    noMenu.setRunsOnSubFrames(true);
    m_view->page()->scripts().insert(noMenu);
}

void PageView::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    // The result arrives after runScript() has returned, so the callback owns `done`; an empty one
    // is skipped, since calling it would throw.
    m_view->page()->runJavaScript(script, [done = std::move(done)](const QVariant& v) {
        if (done)
            done(v);
    });
}
