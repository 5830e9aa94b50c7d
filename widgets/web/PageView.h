// A web page inside a window. The board, the notices and the help viewer show their pages through
// it, so that only this library includes the web engine.
#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QVariant;
class QWebEngineView;

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void load(const QUrl& url);
    void stop();
    QUrl url() const;
    QString title() const;
    // No context menu, neither the view's own nor one that the page's script opens (in every frame).
    void refuseContextMenu();
    // Runs a script in the page; `done` gets its value.
    void runScript(const QString& script, std::function<void(const QVariant&)> done);

signals:
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);

private:
    QWebEngineView* m_view;
};
