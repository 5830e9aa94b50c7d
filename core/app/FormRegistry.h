// The screens that exist, by form name, and the named operations that commands hand over to.
// A command whose form or operation is not registered opens the placeholder window instead.
#pragma once

#include <QString>
#include <functional>

class QWidget;

using FormFactory = std::function<QWidget*(QWidget* parent)>;
using CommandService = std::function<void()>;

// An empty factory or service removes the entry.
void RegisterForm(const QString& form, FormFactory factory);
void RegisterService(const QString& name, CommandService service);

// A new instance of the form, or null when the screen is not built.
QWidget* CreateForm(const QString& form, QWidget* parent = nullptr);
// Runs the operation; false when it is not built.
bool RunService(const QString& name);

// The editor of one stored record, opened by the editor's form name from a screen that does not
// build it (the start page's panes): the record's key, the window it opens over (its object name is
// the editor's opener) and what a save refreshes there. False when the editor did not open.
using RecordOpener = std::function<bool(int key, QWidget* caller, std::function<void()> refresh)>;
void RegisterRecordOpener(const QString& form, RecordOpener opener);
bool OpenRecord(const QString& form, int key, QWidget* caller, std::function<void()> refresh = {});

// The one window of a form in the main window, shown and brought to the front, for an opener that
// shows a list beside the screen it serves; `caption` titles the placeholder while the form is not
// built. The main window installs the shower while it exists; without one nothing opens (false).
using FormShower = std::function<void(const QString& form, const QString& caption)>;
void SetFormShower(FormShower shower);
bool ShowFormWindow(const QString& form, const QString& caption = {});
