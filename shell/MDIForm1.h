// The main window: hosts the child windows, the ribbon and the status bar, and hands each
// ribbon command to the dispatcher once a user has logged in.
#pragma once

#include "shell/MainFrame.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class ChildWindows;
class CommandDispatcher;
class QMdiArea;
class RibbonBar;

class MDIForm1 : public QMainWindow, public MainFrame {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The one main window while it exists.
    static MDIForm1* instance();
    // Shows the window at its own size where the screen holds it with its frame, else maximised:
    // on a 1366x768 screen the default size would put the child windows' buttons below the edge.
    void showOnScreen();

    // Shows the six working tabs; called by the login once it has succeeded.
    void EnableRibbonBar() override;
    // The closing question and, on Yes, the end of the program; on No `cancel` becomes 1.
    void MDIForm_Unload(int& cancel);
    // The window's activation: the first one brings up the login screen.
    void MDIForm_Activate();
    void MDiStatusBar_PaneClick(int paneId);
    // Every ribbon command comes here.
    void CommandBars_Execute(int id);

    // The login writes the company's name into the first pane.
    void SetStatusPaneText(int paneId, const QString& text) override;
    QString statusPaneText(int paneId) const;

    // The one window of a form, shown and brought to the front (the login's start screen);
    // `caption` titles the placeholder while the form is not built.
    QWidget* ShowForm(const QString& form, const QString& caption = {}) override;
    QWidget* ActiveForm() const;
    QMdiArea* mdiArea() const { return m_mdi; }
    RibbonBar* ribbon() const { return m_ribbon; }
    ChildWindows* childWindows() const override { return m_children; }
    QWidget* frameWidget() override { return this; }
    int activateCount() const { return mActivateCnt; }

    // How the program ends after Yes to the closing question; tests replace it.
    void setEndHandler(std::function<void()> end) { m_end = std::move(end); }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void showLoginScreen();
    void closeOtherWindows();
    void writeLogoutRow();

    QMdiArea* m_mdi;
    RibbonBar* m_ribbon;
    ChildWindows* m_children;
    CommandDispatcher* m_dispatcher;
    std::function<void()> m_end;
    // Activations of the main window: 0 before the first, 1 while the login is up, 2 and more
    // afterwards; it stops counting at 2, where nothing reads it any more.
    int mActivateCnt = 0;
    // Whether the window that took the activation was one of the program's own windows.
    bool m_leftForOwnWindow = false;
    bool m_ended = false;
};
