#include "shell/DockingLayout.h"

#include <QSettings>

namespace {

// Removes the group only when nothing but its own keys is left in it.
void removeIfNoSubgroups(QSettings& s, const QString& group) {
    s.beginGroup(group);
    const bool hasSubgroups = !s.childGroups().isEmpty();
    s.endGroup();
    if (!hasSubgroups)
        s.remove(group);
}

} // namespace

void ResetDockingLayout() {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kLayoutOrganization, kLayoutApplication);
    for (int pane = 1; pane <= 20; ++pane)
        s.remove(kMainInforLayoutGroup + QStringLiteral("/Pane-") + QString::number(pane));
    s.remove(kMainInforLayoutGroup + QStringLiteral("/Summary"));
    removeIfNoSubgroups(s, kMainInforLayoutGroup);
    removeIfNoSubgroups(s, QStringLiteral("DockingPaneLayouts"));
    s.sync();
}
