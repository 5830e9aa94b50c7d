/*
 * Gives the status windows scope guards that undo a temporary state of the screen, along with
 * their tab pages and the placing of the loading mark.
 */
#include "fleet/status/ui/StatusWindow.h"

#include "core/app/WidgetTag.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

StatusWindow::Undo StatusWindow::showLoading() {
    QLabel* mark = m_frame.loading;
    centreLoading();
    mark->show();
    mark->raise();
    // Painted at once, as a read that blocks the event loop would hold back an ordinary update.
    mark->repaint();
    return qScopeGuard(std::function<void()>([mark] { mark->hide(); }));
}

StatusWindow::Undo StatusWindow::pausePainting(QWidget* widget) {
    // The former state is kept so that guards can nest: an inner one restores "off", and only the
    // outermost turns painting on again.
    const bool painting = widget->updatesEnabled();
    widget->setUpdatesEnabled(false);
    return qScopeGuard(std::function<void()>([widget, painting] { widget->setUpdatesEnabled(painting); }));
}

QWidget* StatusWindow::addTabPage(const QString& caption, const QString& tag) {
    auto* page = new QWidget(m_frame.tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    SetTag(page, tag);
    m_frame.tabs->addTab(page, caption);
    return page;
}

void StatusWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activateWhenShown(this);
}

void StatusWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    centreLoading();
}

void StatusWindow::centreLoading() {
    QLabel* loading = m_frame.loading;
    loading->move((width() - loading->width()) / 2, (height() - loading->height()) / 2);
}
