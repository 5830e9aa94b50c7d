// The ribbon of the main window: the application button with its menu, and a tab per ribbon
// tab holding its groups of command buttons. It only reports command ids; it runs nothing.
#pragma once

#include <QWidget>

class QMenu;
class QTabWidget;
class QToolButton;
class RibbonButton;

class RibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit RibbonBar(QWidget* parent = nullptr);

    // The tabs with their pages of groups; hidden while no tab is shown.
    QTabWidget* tabs() const { return m_tabs; }

    void setTabShown(int tabId, bool shown);
    // The ids of the tabs on screen, left to right.
    QList<int> shownTabIds() const;
    int tabId(int index) const;

    QToolButton* appButton() const { return m_appButton; }
    QMenu* appMenu() const { return m_appMenu; }

Q_SIGNALS:
    void execute(int id);

private:
    void BuildRibbon();
    QWidget* buildTab(int tabIndex);
    RibbonButton* commandButton(int id, const QString& caption, QWidget* parent);
    void updateTabsArea();

    QTabWidget* m_tabs = nullptr;
    QToolButton* m_appButton = nullptr;
    QMenu* m_appMenu = nullptr;
};
