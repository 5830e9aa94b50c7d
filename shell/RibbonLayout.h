// What the ribbon holds: the application menu, the six tabs, their groups and controls, each
// control with the command id that it reports. The same for every installation and user.
#pragma once

#include <QList>
#include <QString>

enum class RibbonKind { Button, DropDown };

struct RibbonItem {
    int id;
    QString caption;
};

struct RibbonControl {
    int id;
    RibbonKind kind;
    QString caption;           // exact, blanks kept
    QList<RibbonItem> entries; // a drop-down's list
};

struct RibbonGroup {
    int id; // only a label: two groups may share one
    QString caption;
    QList<RibbonControl> controls;
};

struct RibbonTab {
    int id;
    QString caption;
    QList<RibbonGroup> groups;
};

struct AppMenuEntry {
    int id;
    QString caption;
    bool separatorAbove;
};

inline constexpr int kAppButtonIcon = 1200;
inline constexpr int kRibbonTabIds[] = {130, 131, 132, 133, 134, 135};

const QList<AppMenuEntry>& AppMenuEntries();
const QList<RibbonTab>& RibbonTabs();
