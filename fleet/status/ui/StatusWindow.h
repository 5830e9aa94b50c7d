// What the status windows built on the list frame share: the first activation once shown, and
// the loading mark in the middle of the window while a read runs.
#pragma once

#include "widgets/screens/FirstActivation.h"
#include "widgets/screens/ListFrame.h"

#include <QWidget>

class QLabel;

class StatusWindow : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit StatusWindow(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    // The loading mark shown in the middle and painted at once, hidden again when this ends.
    class LoadingShown {
    public:
        explicit LoadingShown(StatusWindow* window);
        ~LoadingShown();
        LoadingShown(const LoadingShown&) = delete;
        LoadingShown& operator=(const LoadingShown&) = delete;

    private:
        QLabel* m_mark;
    };

    // The widget (the grid) paints nothing until this ends, then as it did before.
    class PaintPaused {
    public:
        explicit PaintPaused(QWidget* widget);
        ~PaintPaused();
        PaintPaused(const PaintPaused&) = delete;
        PaintPaused& operator=(const PaintPaused&) = delete;

    private:
        QWidget* m_widget;
        bool m_painting;
    };

    void showEvent(QShowEvent* e) override;
    // The loading mark stays in the middle.
    void resizeEvent(QResizeEvent* e) override;
    void centreLoading();

    ListFrame m_frame;
};
