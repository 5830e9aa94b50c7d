// Tabs with their own background colour, as the lists colour the tabs of their states. The
// colour is kept as the tab's data; a tab without one keeps the style's look.
#pragma once

#include <QColor>

class QTabBar;

void SetTabColor(QTabBar* bar, int index, const QColor& colour);
QColor TabColor(const QTabBar* bar, int index);
