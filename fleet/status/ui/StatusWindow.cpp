#include "fleet/status/ui/StatusWindow.h"

#include <QLabel>

StatusWindow::Undo StatusWindow::showLoading() {
    QLabel* mark = m_frame.loading;
    centreLoading();
    mark->show();
    mark->raise();
    mark->repaint();
    return qScopeGuard(std::function<void()>([mark] { mark->hide(); }));
}

StatusWindow::Undo StatusWindow::pausePainting(QWidget* widget) {
    const bool painting = widget->updatesEnabled();
    widget->setUpdatesEnabled(false);
    return qScopeGuard(std::function<void()>([widget, painting] { widget->setUpdatesEnabled(painting); }));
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
