#include "widgets/screens/FirstActivation.h"

#include <QTimer>
#include <QWidget>

void FirstActivation::Form_Activate() {
    if (m_activateCnt++ == 0 && !firstActivation())
        m_activateCnt = 0;
}

void FirstActivation::activateWhenShown(QWidget* window) {
    if (activatedBefore())
        return;
    // The window is the timer's context: a window deleted meanwhile is never activated.
    QTimer::singleShot(0, window, [this, window] {
        if (!activatedBefore() && window->isVisible())
            Form_Activate();
    });
}
