// What the status windows built on the list frame share: the first activation once shown, and
// the loading mark in the middle of the window while a read runs.
#pragma once

#include "widgets/screens/FirstActivation.h"
#include "widgets/screens/ListFrame.h"

#include <QScopeGuard>
#include <QWidget>
#include <functional>

class StatusWindow : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit StatusWindow(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    // A step undone when its guard ends.
    using Undo = QScopeGuard<std::function<void()>>;
    // The loading mark shown in the middle and painted at once, until the guard ends.
    [[nodiscard]] Undo showLoading();
    // The widget (the grid) paints nothing until the guard ends, then as it did before.
    [[nodiscard]] static Undo pausePainting(QWidget* widget);

    // A page of the tab strip after the others, its Tag `tag`; the grid moves onto the chosen one.
    QWidget* addTabPage(const QString& caption, const QString& tag = QString());

    void showEvent(QShowEvent* e) override;
    // The loading mark stays in the middle.
    void resizeEvent(QResizeEvent* e) override;
    void centreLoading();

    ListFrame m_frame;
};
