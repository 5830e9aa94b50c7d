// The open window of a form, by the name it is registered under (also its object name), for
// screens that must refresh another screen without knowing where it lives. The main window serves
// the lookup from its child windows; windows outside it (modeless dialogs, panes) are found among
// the application's windows. Looking up never creates a window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Where the main window finds a form's open window; an empty lookup unregisters.
using OpenFormLookup = std::function<QWidget*(const QString& form)>;
void SetOpenFormLookup(OpenFormLookup lookup);

// The form's open window, or null when it is not open.
QWidget* FindOpenForm(const QString& form);

// Calls `member` (a public slot without arguments, such as "BtnSerch_Click") on the form's open
// window. False when the form is not open or has no such slot.
bool CallOpenForm(const QString& form, const char* member);
