// The main window's child windows: one window per form for screens that have one, any number
// for screens opened anew each time, and the closing of all of them. A form registered as a window
// of its own (KeepTopLevel) is no child of the work area: a top-level window in the taskbar, one
// instance, found again by its form name. Like any window outside the work area it stays when the
// child windows close (the first command after the login, "close all") and goes when the program
// ends or the main window goes.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class ChildWindows : public QObject {
    Q_OBJECT
public:
    explicit ChildWindows(QMdiArea* area);
    ~ChildWindows() override;

    // The form opens as a window of its own wherever it is shown through showSingle.
    static void KeepTopLevel(const QString& form);
    static bool IsTopLevel(const QString& form);

    // The form's one window, created with `create` when it is not open; shown, and brought
    // to the front when asked. Null when `create` gives nothing.
    QWidget* showSingle(const QString& form, bool bringToFront, const std::function<QWidget*()>& create);
    // Adds another window and brings it to the front.
    QWidget* showNew(QWidget* form);
    // The form's one window while it is open, or a form of that name inside an open window.
    QWidget* find(const QString& form) const;
    // Every open window of the form (screens opened anew each time can be open more than once),
    // with forms of that name inside open windows.
    QList<QWidget*> findAll(const QString& form) const;
    // Forgets the form's window; an open window stays open and the next showSingle makes a new one.
    void forget(const QString& form);

    // Asks every child window of the work area once to close, letting pending events run before
    // and after each; a window that refuses stays. Returns how many refused.
    int closeAll();
    // The open child windows' forms, and the active one.
    QList<QWidget*> forms() const;
    QWidget* activeForm() const;

private:
    QMdiSubWindow* add(QWidget* form);
    QWidget* showTopLevel(const QString& form, const std::function<QWidget*()>& create);

    QMdiArea* m_area;
    QHash<QString, QPointer<QMdiSubWindow>> m_single;
    QHash<QString, QPointer<QWidget>> m_own; // the windows of their own, by form
};
