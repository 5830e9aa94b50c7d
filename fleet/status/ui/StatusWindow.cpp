#include "fleet/status/ui/StatusWindow.h"

#include <QLabel>

StatusWindow::LoadingShown::LoadingShown(StatusWindow* window) : m_mark(window->m_frame.loading) {
    window->centreLoading();
    m_mark->show();
    m_mark->raise();
    m_mark->repaint();
}

StatusWindow::LoadingShown::~LoadingShown() {
    m_mark->hide();
}

StatusWindow::PaintPaused::PaintPaused(QWidget* widget) : m_widget(widget), m_painting(widget->updatesEnabled()) {
    m_widget->setUpdatesEnabled(false);
}

StatusWindow::PaintPaused::~PaintPaused() {
    m_widget->setUpdatesEnabled(m_painting);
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
