// Runs one command of the command table: opens its screen in its mode, shows its message, or
// acts on the main window.
#pragma once

#include "shell/CommandTable.h"

#include <functional>

class ChildWindows;
class QWidget;

class CommandDispatcher {
public:
    // `exit` runs the main window's closing question.
    CommandDispatcher(QWidget* mainWindow, ChildWindows* children, std::function<void()> exit);

    // An id that the table does not know does nothing.
    void run(int id);
    void run(const CommandEntry& entry);

    // The one window of a form, created when it is not open (the placeholder when the form is
    // not built), shown and brought to the front.
    QWidget* showSingleForm(const QString& form, const QString& caption);

private:
    void openForm(const CommandEntry& e);
    void runModal(const CommandEntry& e);
    void resetStartPage();

    QWidget* m_main;
    ChildWindows* m_children;
    std::function<void()> m_exit;
};

// Sets a new form's properties, calls its loaders and selects its tab, in table order.
void ApplyPresets(QWidget* form, const QList<FormPreset>& presets);
