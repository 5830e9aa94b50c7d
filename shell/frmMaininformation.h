// "메인화면": the start page, a child window of eight docking panes. The panes start in two
// columns (1, 2, 3, 7 on the left and 4, 5, 6, 8 on the right); the arrangement the user leaves
// is kept per user where DockingLayout.h says and comes back at the next opening. The first
// activation refreshes the panes shown at that moment, and so does each return to the page from
// another window.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

class DocPane;
class QDockWidget;
class QMainWindow;
class QMdiSubWindow;

class frmMaininformation : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit frmMaininformation(QWidget* parent = nullptr);
    ~frmMaininformation() override;

    // Pane ids 1 to 8; null outside.
    DocPane* pane(int id) const;
    QDockWidget* dock(int id) const;
    QMainWindow* dockingManager() const { return m_docking; }
    bool firstActivationDone() const { return activateCount() > 0; }

    // The pane titles by id.
    static QString paneTitle(int id);

public Q_SLOTS:
    // Keeps the arrangement; runs once, when the start page closes.
    void Form_Unload();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Refreshes the shown panes; a page not visible waits for the next activation.
    bool firstActivation() override;

private:
    void createPanes();
    QByteArray readKeptLayout() const;
    // The kept arrangement, once the page has its size; nothing when there is none or it is applied.
    void applyKeptLayout();
    void refreshShownPanes();
    void saveLayout();
    void evenColumns();
    bool isActivePage() const;

    QMainWindow* m_docking;
    QDockWidget* m_docks[8] = {};
    DocPane* m_panes[8] = {};
    bool m_watching = false;
    bool m_unloaded = false;
    bool m_defaultLayout = true;
    QByteArray m_keptState;
    QPointer<QMdiSubWindow> m_lastActive;
};
