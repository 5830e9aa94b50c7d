// The open window of a form, by the name it is registered under (also its object name), for
// screens that must refresh another screen without knowing where it lives. The main window serves
// the lookup from its child windows; windows outside it (modeless dialogs, panes) are found among
// the application's windows. Looking up never creates a window.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Where the main window finds a form's open window; an empty lookup unregisters.
using OpenFormLookup = std::function<QWidget*(const QString& form)>;
void SetOpenFormLookup(OpenFormLookup lookup);

// What only the widget side can do, installed by it at start: find a visible window of its own
// (a modeless dialog, a pane) by form name, and call a member on each of some windows while it
// lives, answering how many took the call. Without it only the lookups above find windows, and
// nothing is called.
struct OpenFormWindows {
    std::function<QWidget*(const QString& form)> findTop;
    std::function<int(const QList<QWidget*>& windows, const char* member)> callEach;
};
void SetOpenFormWindows(OpenFormWindows windows);

// The form's open window, or null when it is not open.
QWidget* FindOpenForm(const QString& form);

// Calls `member` (a public slot without arguments, such as "BtnSerch_Click") on the form's open
// window. False when the form is not open or has no such slot.
bool CallOpenForm(const QString& form, const char* member);

// Screens that open a new window per command (the day's dispatch list, the rent-type list) can be
// open more than once: every open window of the form. Without a list lookup, the one window above.
using OpenFormsLookup = std::function<QList<QWidget*>(const QString& form)>;
void SetOpenFormsLookup(OpenFormsLookup lookup);
QList<QWidget*> FindOpenForms(const QString& form);
// Calls `member` on every open window of the form; how many took the call.
int CallOpenForms(const QString& form, const char* member);
