// What the windows that the main window opens (the login, the session's start, the start page's
// panes) ask of it. They reach it through this and never include it, since it includes them.
#pragma once

#include <QString>

class ChildWindows;
class QWidget;

class MainFrame {
public:
    // The one main window while it exists.
    static MainFrame* instance();

    // The window itself: the parent of its timers, what a busy guard covers.
    virtual QWidget* frameWidget() = 0;
    virtual ChildWindows* childWindows() const = 0;
    // Shows the six working tabs once a login has succeeded.
    virtual void EnableRibbonBar() = 0;
    virtual void SetStatusPaneText(int paneId, const QString& text) = 0;
    // The one window of a form, shown and brought to the front; `caption` titles the placeholder
    // while the form is not built.
    virtual QWidget* ShowForm(const QString& form, const QString& caption = {}) = 0;

protected:
    MainFrame() = default;
    ~MainFrame() = default;
    // The main window names itself on creation and clears itself on destruction.
    static void setInstance(MainFrame* frame);
};
