// Where the start page keeps its docking layout: the user's settings of "Quillon"/"Tarvano",
// group "DockingPaneLayouts/MainInfor".
#pragma once

#include <QString>

inline const QString kLayoutOrganization = QStringLiteral("Quillon");
inline const QString kLayoutApplication = QStringLiteral("Tarvano");
inline const QString kMainInforLayoutGroup = QStringLiteral("DockingPaneLayouts/MainInfor");

// Deletes the saved start-page layout, so that the next start page opens with its default one.
// Groups that still hold other entries stay; a missing group is no error.
void ResetDockingLayout();
